#pragma once
// The print engine: a job of dives in one of three page modes, drawn on a page
// device (the printer, the preview's picture, a recording).
//
// A job holds two kinds of entries, in the order they were added:
//  - a caller's Profile (addProfile): kept as given, computed here when it is
//    not yet, and never dropped by the job; it stays the caller's;
//  - a dive (addDive): the job creates its Profile right before the page and
//    drops it after, so a job over a whole logbook never holds more than one
//    computed Profile at a time.
//
// doPrint traps every failure of the pages and of the computing: on the
// printer it always ends the document and reports the outcome through
// printerWorkTerminate, after delivering the document (PageDevice::deliver)
// only when the job ran to its end; on any other target it stops drawing and
// keeps the failure in lastError() for the caller to show. A job of several
// pages stops between two of them when the program is asked to end
// (platform/EndRequest.h): a failure numbered ErrorNumber::Interrupted.

#include "page/PageDevice.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Dive;
class Profile;
struct PageContext;

class PrinterManager {
public:
    const int16_t PROFILE_MODE = 0;
    const int16_t PROFILE_DATA_MODE = 1;
    const int16_t STATISTICS_MODE = 2;
    // Sample at which the profile page marks the diver; -1 for none.
    int16_t iDivePosition = -1;

    PrinterManager();
    ~PrinterManager();
    PrinterManager(const PrinterManager&) = delete;
    PrinterManager& operator=(const PrinterManager&) = delete;

    void addProfile(std::shared_ptr<Profile> profile);
    void addDive(std::shared_ptr<Dive> dive);
    // Entries of the job, caller's profiles and dives alike.
    int profileCount() const { return static_cast<int>(m_entries.size()); }
    // The caller's profile of entry i (0-based), or null for a dive entry.
    std::shared_ptr<Profile> profileAt(int i) const;

    int16_t mode() const { return m_mode; }
    void setMode(int16_t mode) { m_mode = mode; }

    // Draws the whole job (every entry, or the statistics page). Returns true
    // when it ran to its end.
    bool doPrint(PageDevice& device);
    // Draws the page of one profile only; `cProfile` is cleared on every way out.
    bool doPrint(PageDevice& device, std::shared_ptr<Profile>& cProfile);

    // Raised on the printer only, once per doPrint, after the document ended.
    std::function<void(bool& done)> printerWorkTerminate;
    // Draws the statistics page; without it a statistics job draws nothing.
    std::function<void(PageDevice& device)> statisticsPage;
    // A caller's own document (the notes page's note), drawn in place of the
    // profiles or the statistics page, its page breaks its own.
    std::function<void(PageDevice& device)> documentPages;
    // A statistics page or a caller's document is printed upright, profiles across.
    bool isPortrait() const { return m_mode == STATISTICS_MODE || documentPages != nullptr; }

    // The failure that ended the last doPrint ("" after a job that ran to its end).
    int32_t lastErrorNumber() const { return m_lastErrorNumber; }
    QString lastErrorDescription() const { return m_lastErrorDescription; }

private:
    struct Entry {
        std::shared_ptr<Profile> profile;
        std::shared_ptr<Dive> dive;
    };
    bool run(PageDevice& device, std::shared_ptr<Profile>* single);
    void drawPage(PageContext& context, Profile& profile);

    std::vector<Entry> m_entries;
    int16_t m_mode = 0;
    int32_t m_lastErrorNumber = 0;
    QString m_lastErrorDescription;
};
