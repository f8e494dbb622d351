#pragma once
// What the print dialog shows and allows, and the jobs it builds: the printer
// list, the dives option (current dive, all dives of the logbook, filtered
// dives), the type of printout and the rules between them, and the way a
// choice becomes a job for the preview or for the printer through the monitor.
// The window draws this state and forwards its clicks; tests drive it directly.
//
// A job built here lives for one print or preview; a job a caller passes to
// doPreview or doPrinter stays the caller's.

#include "store/DiveModule.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class PageDevice;
class PrinterManager;
class PrinterSystem;

class PrintDialogPresenter {
public:
    enum class Dives { Current, All, Filtered };
    enum class Type { ProfileData, Profile, Statistics };
    enum Where : int16_t { TO_PREVIEW = 0, TO_PRINTER = 1 };

    explicit PrintDialogPresenter(PrinterSystem& printers);

    // The window's Load: the printer list and the filtered-dives option.
    void load();

    QStringList printerNames() const { return m_printerNames; }
    int printerIndex() const { return m_printerIndex; }
    QString printerLabel() const;
    Dives dives() const { return m_dives; }
    Type type() const { return m_type; }
    bool isFilteredEnabled() const { return m_filteredEnabled; }
    bool isStatisticsEnabled() const { return m_statisticsEnabled; }
    bool isPreviewEnabled() const { return m_previewEnabled; }

    // Clicks forwarded by the window. A click on a disabled option does nothing.
    void clickDives(Dives dives);
    void clickType(Type type);
    void choosePrinter(int index);
    void printerSettings();
    void print() { make(TO_PRINTER, nullptr); }
    void preview() { make(TO_PREVIEW, nullptr); }

    // For callers that want the current dive's profile page, or hold a job,
    // without the dialog being seen. `job` may be null.
    void doPreview(PrinterManager* job);
    void doPrinter(PrinterManager* job);

    // The job of the chosen dives, or null after a message. Damaged dives of
    // All or Filtered Dives are left out of it and named by leftOut().
    std::unique_ptr<PrinterManager> loadDefaultPrinterManager();
    const std::vector<UnreadableDive>& leftOut() const { return m_leftOut; }

    // Hooks the window sets: redraw; show the preview or the monitor modally
    // with the job; the busy pointer on or off.
    std::function<void()> changed;
    std::function<void(PrinterManager& job)> openPreview;
    std::function<void(PrinterManager& job)> openMonitor;
    std::function<void(bool busy)> setBusy;

    // The statistics option is offered only with a page to draw it: the
    // window sets both. A statistics job built here draws with `statisticsPage`.
    bool statisticsAvailable = false;
    std::function<void(PageDevice& device)> statisticsPage;

private:
    void make(int16_t where, PrinterManager* job);
    void notify();

    PrinterSystem& m_printers;
    QStringList m_printerNames;
    int m_printerIndex = -1;
    Dives m_dives = Dives::Current;
    Type m_type = Type::Profile;
    bool m_filteredEnabled = false;
    bool m_statisticsEnabled = false;
    bool m_previewEnabled = true;
    std::vector<UnreadableDive> m_leftOut;
};
