// Every window of the program in every language and unit system, as the diver
// sees it: each text shows whole inside its control, in the font the control
// draws with, and no text lies over another or under a control; the window
// manager has room for the caption. The real faces (DejaVu for the designed
// Tahoma and Verdana) measure the texts.
#include "LogbookFixture.h"
#include "TextFit.h"
#include "dcsettings/frmDiveComputerSettings.h"
#include "display/frmDiveComputerDisplay.h"
#include "editing/ModifyDateTimePresenter.h"
#include "editing/frmModifyDateTime.h"
#include "engine/PrinterManager.h"
#include "filter/frmFilter.h"
#include "frame/frmMain.h"
#include "frmDisplayTissue.h"
#include "frmDownLoad.h"
#include "frmDownloadConfirmDialog.h"
#include "gui/platform/FormRegistry.h"
#include "gui/platform/QtMessageService.h"
#include "gui/stats/frmStats.h"
#include "gui/stats/frmStatsAskForMode.h"
#include "gui/windows/frmAbout.h"
#include "gui/windows/frmImportDB.h"
#include "gui/windows/frmPreview.h"
#include "gui/windows/frmPrint.h"
#include "gui/windows/frmPrintMonitor.h"
#include "gui/windows/frmSplash.h"
#include "model/Internationalization.h"
#include "model/Settings.h"
#include "page/RecordingPageDevice.h"
#include "planner/PlannerOpening.h"
#include "planner/frmSimulator.h"
#include "planner/frmSimulatorSave.h"
#include "planner/frmSimulatorSettings.h"
#include "platform/QtTranslations.h"
#include "platform/ScriptedMessageService.h"
#include "platform/SettingsStore.h"
#include "preferences/frmSettings.h"
#include "profile/frmProfile.h"
#include "startup/ProgramStartup.h"
#include "texts/Texts.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The six languages as the settings number them, and the two unit systems.
const char* const kLanguages[] = {"English", "French", "German", "Italian", "Portuguese", "Spanish"};
// Indexed by the number stored as MeasureUnit, so the order must stay 0 metric, 1 imperial; the
// names serve only the failure messages.
const char* const kUnits[] = {"metric", "imperial"};

// 16-character samples (depth, temperature, two flags) of a dive down to 30 m
// and back, and 20-character ones of an air computer with its tank pressure.
QString samples(int count, bool air) {
    // Samples are joined without separators, so each field must keep its four digits: the reader
    // can find a sample only by its fixed width.
    QString s;
    for (int i = 0; i < count; ++i) {
        const int depth = i < count / 2 ? 20 * i : 20 * (count - i);
        // Each arg fills the lowest place marker left, so the order of the calls is the order of
        // the fields. The last flag is set in the stretch before the turning point: with 141
        // samples, for i from 48 to 69.
        s += QStringLiteral("%1%2%3%4")
                 .arg(depth, 4, 10, QLatin1Char('0'))
                 .arg(20, 4, 10, QLatin1Char('0'))
                 .arg(0, 4, 10, QLatin1Char('0'))
                 .arg(i > count / 3 && i < count / 2 ? 1 : 0, 4, 10, QLatin1Char('0'));
        // The tank pressure falls by one with each sample, from 0200 to 0078 over the 123 samples
        // used here. A count above 201 would bring a minus sign into the field.
        if (air) s += QStringLiteral("%1").arg(200 - i, 4, 10, QLatin1Char('0'));
    }
    return s;
}

// A logbook with a nitrox dive of the Tarsel family and an air dive of the
// Lorvek family, each with the diver's notes, in a settings folder of its own.
struct Program {
    // Declared first, so it is built before the other members and destroyed after them; the
    // constructor and configure both write into what it provides.
    LogbookFixture logbook;
    ScriptedMessageService boxes;
    ModifyDateTimePresenter dateTime;
    PrinterManager emptyJob;
    int64_t tarsel = 0, lorvek = 0;

    Program(int language, int units) {
        // The second argument is the dive computer code the logbook belongs to. configure(32) and
        // configure(8) later choose between these two families, and the returned IDs are kept for
        // adding dives and for the statistics window.
        tarsel = logbook.addLogbook(QStringLiteral("Red Sea 2009"), 32);
        lorvek = logbook.addLogbook(QStringLiteral("Lago di Garda"), 8);
        const QVariantMap notes{{"DIVER", "Anna Rossi"},
                                {"LOCATION", "Elphinstone"},
                                {"POINT", "North plateau"},
                                {"INSTRUCTOR", "Marco"},
                                {"DIVEMASTER", "Ahmed"},
                                {"FRIEND", "Bruno, Carla"},
                                {"ACTIVITY", 3},
                                {"WEATHER", 2},
                                {"WETSUIT", 1},
                                {"AIR_TEMPERATURE", "31"},
                                {"WEIGHT", "4 kg"},
                                {"MAX_DEPTH", 30.0},
                                {"DIVE_TIME", 47},
                                {"MIN_TEMP", 19}};
        // Both dives start from a copy of the shared notes, and each adds only the fields of its
        // own family, so a change to the notes reaches both.
        QVariantMap nitrox = notes;
        nitrox.insert({{"DIVE_MODE", 1},
                       {"MIX_NITROX", 32},
                       {"PPO2", 1.4},
                       {"START_CNS", 3},
                       {"MAX_CNS", 76},
                       {"DECO_FLAG", 1},
                       {"ASCENT_MODE", 1},
                       {"BUZZER_FLAG", 1}});
        logbook.addDive(tarsel, QStringLiteral("2009-07-14 10:30:00"), samples(141, false), nitrox);
        QVariantMap air = notes;
        air.insert({{"VOLUME_MEASURE", 0},
                    {"TANK_VOLUME", 120},
                    {"TANK_PRESSURE", 200},
                    {"RESERVE50", 50},
                    {"RESERVE100", 100},
                    {"RESERVE100_FLAG", 1},
                    {"START_TANK_PRESSURE", 200},
                    {"STOP_TANK_PRESSURE", 70},
                    {"TANK_USE", 19}});
        logbook.addDive(lorvek, QStringLiteral("2009-05-10 10:00:00"), samples(123, true), air);
        // Language and unit system are stored before configure runs at the end, because configure
        // releases the settings and text singletons and the next ones have to meet the new values.
        settingsStore::save(QStringLiteral("Language"), QString::number(language));
        // Qt's own buttons in the language, as the program's start-up has them.
        qtTranslations::install(static_cast<int16_t>(language));
        settingsStore::save(QStringLiteral("MeasureUnit"), QString::number(units));
        configure(32);
    }
    ~Program() {
        // The windows go while the logbook, the presenter and the print job they may refer to
        // still exist, since members are destroyed only after this body. Qt's own texts then
        // return to language 0, so that no translation leaks into the next program.
        forms::unloadAllForms();
        settle();
        qtTranslations::install(0);
    }
    // The configured dive computer: the main window shows its family's logbooks.
    void configure(int code) {
        // The code is stored first and the singletons are released after it; a window made earlier
        // may still hold values of the old model, so configure belongs before the window is
        // created. The data path is set again because it was given to the instance just released.
        settingsStore::save(QStringLiteral("DiveComputer"), QString::number(code));
        Settings::release();
        Internationalization::release();
        Settings::instance().setDataPath(logbook.folder() + QStringLiteral("/"));
        dateTime.open(QStringLiteral("14/07/2009 10:30"), QDateTime(QDate(2009, 7, 14), QTime(10, 30), Qt::UTC));
    }
    static void settle() {
        // processEvents alone leaves objects passed to deleteLater alive when called outside an
        // event loop, so their deferred deletions are sent explicitly. Without that, a closed
        // window could linger among those of the next check.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// Each view of a window is handed to `check` with its name.
using Check = std::function<void(QWidget& window, const QString& view)>;

// One row of the table: show makes the window, calls the check once for each view it offers, and
// takes the window down again. It receives the program as an argument, so the rows hold no
// reference to one.
struct Window {
    const char* name;
    std::function<void(Program&, const Check&)> show;
};

// Turns a factory into a row's show function. The factory runs only when the row is shown, so the
// window is built under the language, units and model configured at that moment.
template <typename Make>
std::function<void(Program&, const Check&)> shown(Make make) {
    return [make](Program& program, const Check& check) {
        // A guarded pointer, because a window may close and delete itself as soon as it is shown;
        // the check is then skipped rather than run on a dead object.
        QPointer<QWidget> w = make(program);
        ASSERT_TRUE(w);
        w->show();
        Program::settle();
        if (w) check(*w, QString());
        forms::unload(w);
        Program::settle();
    };
}

// The window once for each dive computer model: its caption names the model.
std::function<void(Program&, const Check&)> forEveryModel(std::function<void(Program&, const Check&)> show) {
    return [show](Program& program, const Check& check) {
        // Each code is a single bit, from 1 to 128. The window is made anew after each configure,
        // as a caption set for one model would not prove anything about the next.
        for (const int code : {1, 2, 4, 8, 16, 32, 64, 128}) {
            program.configure(code);
            // Puts the model before the view's own name, so a failure under code 8 reads "model 8"
            // and tells which of the eight passes it came from.
            show(program,
                 [&](QWidget& w, const QString& view) { check(w, QStringLiteral("model %1 %2").arg(code).arg(view)); });
        }
        // Back to the code the constructor set, because the rows that follow share this program
        // and expect it.
        program.configure(32);
    };
}

// For dialogs that need nothing but a default constructor and load. The type cannot be deduced and
// is named in the table; load runs before shown makes the dialog visible.
template <typename Dialog>
std::function<void(Program&, const Check&)> loaded() {
    return shown([](Program&) {
        auto* d = new Dialog;
        d->load();
        return d;
    });
}

// A box of the message service, inspected while it waits for its answer.
void box(const std::function<void()>& ask, QWidget*& seen, const Check& check) {
    // The scripted service of the program would answer without a window, so the real one takes its
    // place for this call. It lives on this stack frame, which is why the previous service has to
    // be installed again before returning.
    QtMessageService real;
    MessageService* previous = MessageService::install(&real);
    // Queued before ask, because ask blocks: the shot fires in the event loop the modal box runs.
    // If no box is up at that moment, seen stays null and the caller's expectation fails.
    QTimer::singleShot(0, qApp, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            seen = w;
            check(*w, QString());
            // Rejecting ends the box's loop, and only then does ask return. The box may be gone
            // afterwards, so callers compare seen with null and never use it.
            if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
        }
    });
    ask();
    MessageService::install(previous);
}

// The main window with the dive of logbook `file` shown, page by page.
void mainWindow(Program& program, int code, const Check& check) {
    // The model comes before the window, since the tree lists the logbooks of the configured
    // family: 32 leads to the nitrox dive, 8 to the air dive.
    program.configure(code);
    QPointer<frmMain> w = new frmMain;
    w->load();
    w->show();
    QTreeWidget* tree = w->treeView();
    if (QTreeWidgetItem* top = tree->topLevelItem(0))
        for (int i = 0; i < top->childCount(); ++i) top->child(i)->setExpanded(true);
    QTreeWidgetItem* logbook = tree->topLevelItem(0)->child(0);
    ASSERT_NE(logbook, nullptr);
    // Selecting the logbook and then its first dive brings up different pages of the same window.
    // Events are run after each selection, so the check measures the page once it has been laid
    // out.
    tree->setCurrentItem(logbook);
    Program::settle();
    check(*w, QStringLiteral("logbook"));
    ASSERT_GT(logbook->childCount(), 0);
    tree->setCurrentItem(logbook->child(0));
    Program::settle();
    check(*w, QStringLiteral("dive"));
    forms::unloadAllForms();
    Program::settle();
    program.configure(32);
}

// The table is built afresh for each unit system, but building it creates no window. Rows that
// change the configured model put 32 back, so the order of the rows does not matter to their
// neighbours.
std::vector<Window> windows() {
    return {
        {"frmSplash", loaded<frmSplash>()},
        {"frmAbout", loaded<frmAbout>()},
        {"frmImportDB", loaded<frmImportDB>()},
        {"frmDownLoad", forEveryModel(loaded<frmDownLoad>())},
        {"new logbook's name box",
         [](Program&, const Check& check) {
             // The pointer shows whether the box ever appeared; without the expectation after it,
             // a box that never opened would pass as having no faults.
             QWidget* seen = nullptr;
             box([] { inputBox(getString(1657) + QLatin1Char(':'), getString(1658)); }, seen, check);
             EXPECT_NE(seen, nullptr);
         }},
        {"message box",
         [](Program&, const Check& check) {
             QWidget* seen = nullptr;
             box([] { msgBox(getString(3000), MsgStyle::YesNo + MsgStyle::Question, getString(1002)); }, seen, check);
             EXPECT_NE(seen, nullptr);
         }},
        {"frmDownloadConfirmDialog", loaded<frmDownloadConfirmDialog>()},
        {"frmDiveComputerSettings", loaded<frmDiveComputerSettings>()},
        {"frmDisplayTissue", shown([](Program&) { return frmDisplayTissue::instance(); })},
        {"frmDiveComputerDisplay", shown([](Program&) { return frmDiveComputerDisplay::load(); })},
        {"frmSimulatorSettings", shown([](Program&) {
             auto* dialog = new frmSimulatorSettings;
             dialog->load();
             // The dive is added after load, and a default one is enough for the plain view; the
             // next row fills in a nitrox dive to bring the mixture's values into the texts.
             dialog->addDive(std::make_shared<Dive>());
             return dialog;
         })},
        {"frmSimulatorSettings (nitrox)", shown([](Program&) {
             auto nitrox = std::make_shared<Dive>();
             nitrox->setDiveMode(1);
             nitrox->setNitroxMixture(32);
             nitrox->setPPO2(1.5f);
             nitrox->setAltitude(2);
             auto* dialog = new frmSimulatorSettings;
             dialog->load();
             dialog->addDive(nitrox);
             return dialog;
         })},
        {"frmSimulator", shown([](Program&) { return openPlanner(nullptr, nullptr); })},
        {"frmSimulatorSave", forEveryModel(loaded<frmSimulatorSave>())},
        {"frmMain", [](Program& p, const Check& check) { mainWindow(p, 32, check); }},
        {"frmMain (air)", [](Program& p, const Check& check) { mainWindow(p, 8, check); }},
        {"frmModifyDateTime", shown([](Program& p) {
             auto* d = new frmModifyDateTime(p.dateTime);
             d->load();
             return d;
         })},
        {"frmFilter", loaded<frmFilter>()},
        {"frmProfile", loaded<frmProfile>()},
        {"frmSettings",
         [](Program&, const Check& check) {
             QPointer<frmSettings> w = new frmSettings;
             w->load();
             w->show();
             // The pages are the children of the tree's first item. Each is opened by calling the
             // click handler directly, and its own text becomes the view's name, so a failure
             // names the page.
             QTreeWidgetItem* root = w->tvSettings()->topLevelItem(0);
             ASSERT_NE(root, nullptr);
             for (int i = 0; i < root->childCount(); ++i) {
                 w->tvSettings_NodeClick(root->child(i));
                 Program::settle();
                 check(*w, root->child(i)->text(0));
             }
             forms::unload(w);
             Program::settle();
         }},
        {"frmSettings (first start)", shown([](Program&) { return loadConfigurationDialog(); })},
        {"frmStats",
         [](Program& p, const Check& check) {
             p.configure(8);
             // Set after configure, which releases the settings instance; an ID given earlier
             // would go to the old one. The air logbook matches code 8.
             Settings::instance().setCurrentLogbookID(static_cast<int32_t>(p.lorvek));
             QPointer<frmStats> w = new frmStats;
             // Replaced before load and show, so that a question for the mode is answered with 0
             // at once instead of waiting on a dialog nobody closes.
             w->askMode = [] { return int16_t{0}; };
             w->load();
             w->show();
             QTreeWidgetItem* root = w->tvSettings()->topLevelItem(0);
             ASSERT_NE(root, nullptr);
             for (int i = 0; i < root->childCount(); ++i) {
                 w->tvSettings_NodeClick(root->child(i));
                 Program::settle();
                 check(*w, root->child(i)->text(0));
             }
             forms::unload(w);
             Program::settle();
             p.configure(32);
         }},
        {"frmStatsAskForMode", loaded<frmStatsAskForMode>()},
        {"frmPrint", loaded<frmPrint>()},
        {"frmPreview", shown([](Program&) {
             // The second rectangle starts at the origin with the size of the page, so the
             // printable area is the entire page and no margins come into play.
             auto* w = new frmPreview(nullptr, QSizeF(11906, 16838), QRectF(0, 0, 11906, 16838));
             w->load();
             return w;
         })},
        {"frmPrintMonitor", shown([](Program& p) {
             // The job belongs to the program and outlives the window. The device factory only
             // records, so nothing reaches a printer.
             auto* w = new frmPrintMonitor(p.emptyJob, [] { return std::make_unique<RecordingPageDevice>(); });
             w->load();
             return w;
         })},
    };
}

// The parameter is the language number, used both as the stored setting and as the index into
// kLanguages.
class TextFit : public ::testing::TestWithParam<int> {};

TEST_P(TextFit, EveryTextOfEveryWindowShowsWhole) {
    const int language = GetParam();
    for (int units = 0; units < 2; ++units) {
        // A new program for each unit system, destroyed at the end of the pass, so that no window
        // or cached text of the metric round survives into the imperial one.
        Program program(language, units);
        for (const Window& window : windows()) {
            SCOPED_TRACE(std::string(window.name) + ", " + kUnits[units]);
            // The expectation does not stop the test, so one run lists the faults of every view. A
            // fatal assertion inside a row leaves only that row's function, and the loop goes on
            // with the next window.
            window.show(program, [&](QWidget& w, const QString& view) {
                QStringList found = textFit::faultsOnEveryPage(w);
                if (const QString caption = textFit::captionFault(w); !caption.isEmpty()) found << caption;
                EXPECT_TRUE(found.isEmpty()) << kLanguages[language] << " " << view.toStdString() << ":\n  "
                                             << found.join(QStringLiteral("\n  ")).toStdString();
            });
        }
    }
}

// Range leaves out its end, giving 0 to 5, one for each entry of kLanguages. The names become part
// of the test names, which allow only letters, digits and underscores and must differ: language 2
// runs as "German".
INSTANTIATE_TEST_SUITE_P(EveryLanguage, TextFit, ::testing::Range(0, 6),
                         [](const ::testing::TestParamInfo<int>& info) { return kLanguages[info.param]; });

}  // namespace
