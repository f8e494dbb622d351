/*
 * Keeps the choices of the print dialog and turns them into a preview or a printout. A click
 * changes the dives, type or printer choice, recomputes which options are open and then notifies
 * the window, which redraws from the getters. print(), preview(), doPreview() and doPrinter() all
 * end in make(), which checks printer and orientation, builds a job unless the caller brought one
 * and hands it to a hook. Until load() has run, no printer and no filtered dives can be chosen.
 */
#include "dialog/PrintDialogPresenter.h"

#include "Profile.h"
#include "dialog/PrinterSystem.h"
#include "engine/PrinterManager.h"
#include "model/Settings.h"
#include "platform/AppError.h"
#include "platform/ErrorText.h"
#include "platform/MessageService.h"
#include "store/DiveModule.h"
#include "texts/Texts.h"

namespace {

void warning(int text) { msgBox(getString(text), MsgStyle::Critical, getString(1005)); }
void information(int text) { msgBox(getString(text), MsgStyle::Critical, getString(1004)); }

// Ends the busy pointer on every way out of a job.
class BusyScope {
public:
    // Holds the hook by reference, so the hook must outlive the scope; make() passes the
    // presenter's own setBusy.
    explicit BusyScope(const std::function<void(bool)>& hook) : m_hook(hook) {
        if (m_hook) m_hook(true);
    }
    ~BusyScope() {
        if (m_hook) m_hook(false);
    }
    // A copy would switch the pointer off a second time when it was destroyed.
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    const std::function<void(bool)>& m_hook;
};

// The damaged dives a message names one by one; the rest are counted.
constexpr size_t kListedDives = 20;

QString leftOutText(const std::vector<UnreadableDive>& dives) {
    QString text = QStringLiteral("[frmPrint.make] These dives could not be read and were left out of the printout:");
    const size_t listed = std::min(dives.size(), kListedDives);
    for (size_t k = 0; k < listed; ++k) {
        const UnreadableDive& d = dives[k];
        // The four texts are filled in by one arg() call, so a "%1" inside a description is not
        // taken for a placeholder.
        text += QStringLiteral("\nDive of %1 (number %2): [%3] %4")
                    .arg(d.dateTime, d.diveID, QString::number(d.errorNumber), d.description);
    }
    // With 23 damaged dives, 20 are listed and the last line says "... and 3 more".
    if (dives.size() > listed) text += QStringLiteral("\n... and %1 more").arg(dives.size() - listed);
    return text;
}

}  // namespace

PrintDialogPresenter::PrintDialogPresenter(PrinterSystem& printers) : m_printers(printers) {}

void PrintDialogPresenter::notify() {
    if (changed) changed();
}

void PrintDialogPresenter::load() {
    m_printerNames = m_printers.printerNames();
    m_printerIndex = m_printers.currentPrinter();
    m_filteredEnabled = Settings::instance().isFilterOn();
    notify();
}

QString PrintDialogPresenter::printerLabel() const { return getString(2000) + QStringLiteral(": "); }

// m_dives is stored first because clickType() derives the preview option from it. Leaving All
// Dives while Statistics is chosen falls back to Profile, as only All Dives can offer statistics.
void PrintDialogPresenter::clickDives(Dives dives) {
    if (dives == Dives::Filtered && !m_filteredEnabled) return;
    m_dives = dives;
    switch (dives) {
    case Dives::Current:
        m_previewEnabled = true;
        m_statisticsEnabled = false;
        if (m_type == Type::Statistics) clickType(Type::Profile);
        break;
    case Dives::All:
        m_previewEnabled = m_type == Type::Statistics;
        m_statisticsEnabled = statisticsAvailable;
        break;
    case Dives::Filtered:
        // From All Dives with Statistics this is true for a moment; clickType(Profile) below then
        // sets it to false, since m_dives is already Filtered.
        m_previewEnabled = m_type == Type::Statistics;
        m_statisticsEnabled = false;
        if (m_type == Type::Statistics) clickType(Type::Profile);
        break;
    }
    notify();
}

void PrintDialogPresenter::clickType(Type type) {
    if (type == Type::Statistics && !m_statisticsEnabled) return;
    m_type = type;
    m_previewEnabled = type == Type::Statistics || m_dives == Dives::Current;
    notify();
}

void PrintDialogPresenter::choosePrinter(int index) {
    if (index < 0 || index >= m_printerNames.size()) return;
    m_printers.setCurrentPrinter(index);
    // Read back rather than taken from index, so the dialog shows the printer that is really
    // current.
    m_printerIndex = m_printers.currentPrinter();
    notify();
}

void PrintDialogPresenter::printerSettings() { m_printers.showPrinterSetup(); }

void PrintDialogPresenter::doPreview(PrinterManager* job) {
    // These clicks change the dialog's own choice and redraw it even when the caller brings a job;
    // without one, they make make() build the current dive's profile page.
    clickType(Type::Profile);
    clickDives(Dives::Current);
    make(TO_PREVIEW, job);
}

void PrintDialogPresenter::doPrinter(PrinterManager* job) {
    clickType(Type::Profile);
    clickDives(Dives::Current);
    make(TO_PRINTER, job);
}

std::unique_ptr<PrinterManager> PrintDialogPresenter::loadDefaultPrinterManager() {
    const Settings& s = Settings::instance();
    // Cleared here as well as in make(), because this method can be called on its own and
    // loadReadableDives() fills the list.
    m_leftOut.clear();
    if (m_dives == Dives::Current) {
        if (s.currentDiveID() == -1) {
            information(3001);
            return nullptr;
        }
        // A dive that no longer loads has had its message from the loader; no job.
        DivePtr dive = loadDive(s.currentDiveID(), true);
        if (!dive) return nullptr;
        auto job = std::make_unique<PrinterManager>();
        job->addDive(std::move(dive));
        return job;
    }
    if (s.currentLogbookID() == -1) {
        information(3038);
        return nullptr;
    }
    // All Dives passes an empty filter even while a filter is switched on in the settings.
    const QString filter = m_dives == Dives::Filtered ? s.currentFilter() : QString();
    // A damaged dive is left out and named when the job has run; the others print.
    DiveCollection dives = loadReadableDives(s.currentLogbookID(), true, filter, m_leftOut);
    auto job = std::make_unique<PrinterManager>();
    for (DivePtr& dive : dives) job->addDive(std::move(dive));
    return job;
}

void PrintDialogPresenter::make(int16_t where, PrinterManager* job) {
    BusyScope busy(setBusy);
    // A caller's job never reaches loadDefaultPrinterManager(), so without this the message at the
    // end would name the dives of an earlier run.
    m_leftOut.clear();
    if (m_printers.printerNames().isEmpty()) {
        warning(3037);
        return;
    }
    // A caller's job is laid out as its pages are: a note upright, profiles across.
    if (job ? job->isPortrait() : m_type == Type::Statistics) {
        if (!m_printers.setPortrait()) {
            warning(3025);
            return;
        }
    } else if (!m_printers.setLandscape()) {
        warning(3024);
        return;
    }
    // Owns a job built here until make() returns; the hooks get only a reference and must be done
    // with it by then.
    std::unique_ptr<PrinterManager> own;
    if (!job) {
        try {
            // A statistics job holds no dives: its page is drawn by the statisticsPage function
            // copied into it below.
            own = m_type == Type::Statistics ? std::make_unique<PrinterManager>() : loadDefaultPrinterManager();
        } catch (const AppError& e) {
            // The logbook could not be read: nothing is printed, the dialog stays open.
            msgBox(errorText::trapped(errorText::heading(QStringLiteral("frmPrint.loadDefaultPrinterManager"),
                                                         QStringLiteral("Dives not loaded.")),
                                      e),
                   MsgStyle::Critical, getString(1005));
            return;
        }
        if (!own) return;
        own->setMode(m_type == Type::Profile       ? own->PROFILE_MODE
                     : m_type == Type::ProfileData ? own->PROFILE_DATA_MODE
                                                   : own->STATISTICS_MODE);
        if (m_type == Type::Statistics) own->statisticsPage = statisticsPage;
        job = own.get();
    }
    if (where == TO_PREVIEW) {
        if (openPreview) openPreview(*job);
    } else {
        // Asked only once the job exists, so nobody names a PDF file for a job that could not be
        // built. A cancel also skips the message about left-out dives.
        if (!m_printers.prepareJob()) return;
        if (openMonitor) openMonitor(*job);
    }
    if (!m_leftOut.empty()) msgBox(leftOutText(m_leftOut), MsgStyle::Exclamation, getString(1005));
}
