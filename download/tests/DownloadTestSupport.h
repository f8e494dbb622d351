#pragma once
// Helpers shared by the download tests: a scripted host, a recording progress
// bar, the fake R750's controls, and builders of Tarsel-family cell records.

#include "DownloadHost.h"
#include "ProgressIndicator.h"
#include "platform/TemporaryLogbook.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

// Readable texts in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class ScriptedDownloadHost final : public DownloadHost {
public:
    bool confirmAnswer = true;
    int confirmations = 0;
    std::vector<bool> pointer;          // every change, in order
    std::function<void(int)> onEvents;  // called with the pass number, from 1
    int eventPasses = 0;
    std::vector<int> waits;  // the milliseconds of every waiting pass

    void setBusyPointer(bool busy) override { pointer.push_back(busy); }
    bool confirmConnection() override {
        ++confirmations;
        return confirmAnswer;
    }
    void letEventsThrough() override {
        ++eventPasses;
        if (onEvents) onEvents(eventPasses);
    }
    // Returns at once: a waiting pass is a pass like any other, noted.
    void letEventsThroughFor(int milliseconds) override {
        waits.push_back(milliseconds);
        letEventsThrough();
    }
    bool busyNow() const { return !pointer.empty() && pointer.back(); }
};

class RecordingProgress final : public ProgressIndicator {
public:
    int32_t max() const override { return m_max; }
    void setMax(int32_t v) override {
        m_max = v;
        log.push_back({'X', v});
    }
    int32_t min() const override { return m_min; }
    void setMin(int32_t v) override {
        m_min = v;
        log.push_back({'N', v});
    }
    int32_t value() const override { return m_value; }
    void setValue(int32_t v) override {
        m_value = v;
        log.push_back({'V', v});
    }
    std::vector<int32_t> values() const {
        std::vector<int32_t> out;
        for (const auto& e : log)
            if (e.first == 'V') out.push_back(e.second);
        return out;
    }
    std::vector<std::pair<char, int32_t>> log;

private:
    int32_t m_max = 100, m_min = 0, m_value = 0;
};

// The controls every fake driver library exports, reached through the same
// binding as the driver functions (so through the same loaded library `file`).
namespace fakeDriver {
void reset(const QString& file);
void setVersion(const QString& file, int32_t v);
void setBusy(const QString& file, int32_t v);
void setStart(const QString& file, int32_t v);
void setPolls(const QString& file, int32_t v);
void setResult(const QString& file, int32_t v);
int32_t calls(const QString& file, const char* name);
int32_t lastPort(const QString& file);
int32_t length(const QString& file, int32_t which);
QString order(const QString& file);
}  // namespace fakeDriver

// The controls of the fake libR750.so.
namespace fakeR750 {
void reset();
void setVersion(int32_t v);
void setBusy(int32_t v);
void setEsisteSeriale(int32_t v);
void setStart(int32_t v);
void setPolls(int32_t v);
void setResult(int32_t v);
void setSizes(int32_t profiles, int32_t freeCells);
void setArrays(const std::array<int32_t, 13>& history, const std::vector<int32_t>& profiles,
               const std::vector<int32_t>& freeSamples);
int32_t calls(const char* name);
int32_t lastPort();
int32_t length(int32_t which);
QString order();
}  // namespace fakeR750

// Cell records as R750 hands them over.
namespace cells {
struct Scuba {
    int32_t mode = 0, year = 9, month = 7, day = 14, hour = 10, minute = 30;
    int32_t maxDepth = 185, minTemp = 18, autozero = 0, water = 0;
    std::array<int32_t, 18> settings{};  // cells 11 to 28
    std::array<int32_t, 10> tissues{};   // cells 29 to 38
    std::vector<std::array<int32_t, 4>> samples;
};
struct FreeDive {
    int32_t depth = 0, diveSec = 0, diveMin = 0, surfSec = 0, surfMin = 0;
};
struct Session {
    int32_t mode = 2, year = 9, month = 7, day = 15, hour = 11, minute = 0;
    int32_t maxDepth = 123, minTemp = 20, autozero = 0, water = 0;
    std::array<int32_t, 12> settings{};  // cells 11 to 22
    std::vector<FreeDive> dives;
};
std::vector<int32_t> of(const Scuba& d);
std::vector<int32_t> of(const Session& s);
void append(std::vector<int32_t>& out, const std::vector<int32_t>& record);
}  // namespace cells

// A program folder holding the fake libR750.so (built with the tests).
QString fakeProgramFolder();

class DiveComputerDownload;
class QTimer;
class frmDownLoad;

// Presses OK in the connection confirmation as soon as it shows (the road
// tests through the dialog), counting how often.
class AutoConfirm {
public:
    AutoConfirm();
    ~AutoConfirm();
    AutoConfirm(const AutoConfirm&) = delete;
    AutoConfirm& operator=(const AutoConfirm&) = delete;
    int confirmations() const { return m_confirmations; }

private:
    QTimer* m_timer;
    int m_confirmations = 0;
};

// Makes the logbook of that name the current item of the dialog's tree.
void selectLogbook(frmDownLoad& dialog, const QString& name);

// The summary box of a store: dives read, with a profile, logged, already there.
QString storeSummary(int total, int withProfile, int logged, int already);

// Stores the dives `d` has counted into logbook `fileID` as the dialog does:
// inside a transaction on the configured database, committed after success,
// rolled back otherwise, and the summary shown after the commit, as the dialog
// does. Expects the store to close its database handle.
bool storeInTransaction(DiveComputerDownload& d, int32_t fileID, ProgressIndicator& bar);
