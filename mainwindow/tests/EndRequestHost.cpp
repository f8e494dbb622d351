// A test host: the program's own start-up and event loop over a test's
// logbook, with the diver's doing played from inside. Arguments: the program
// folder and data folder (holding dives.mdb and the driver libraries), the settings folder,
// the DIVE_ID of the dive to select, the diver's name to type on its General
// Info page, and the state to bring the program into (default "typing"; the
// states are listed in kStates below).
//
// It writes "ready" on a line of its own once the name is typed (still
// pending), the program waits for events with its handling of termination
// requests in place, and the state is reached; and "box:" and the text of
// every message box shown until then (line feeds written as "\n"), each
// answered with its safe choice, except the download's question, which is
// answered Yes on a line "asked:". The states that show a box or an input box
// on purpose show the real ones.

#include "frame/frmMain.h"
#include "frmDownLoad.h"
#include "gui/controls/xpButton.h"
#include "gui/platform/FormRegistry.h"
#include "gui/platform/QtFileDialogService.h"
#include "gui/platform/QtMessageService.h"
#include "gui/windows/frmPrint.h"
#include "notes/GeneralInfoPage.h"
#include "planner/frmSimulator.h"
#include "platform/EndRequest.h"
#include "platform/MessageService.h"
#include "platform/ProgramFolder.h"
#include "platform/ScriptedFileDialogService.h"
#include "platform/UserFolders.h"
#include "platform/SettingsStore.h"
#include "startup/ProgramStartup.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <unistd.h>

namespace {

void say(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// Boxes as lines on standard output, or the real ones.
class LineMessageService final : public MessageService {
public:
    bool realBoxes = false;
    // The download's "download into ...?" is answered Yes, every other question No.
    bool yesToQuestions = false;

    MsgResult show(const MessageRequest& request) override {
        if (realBoxes) return m_real.show(request);
        QString text = request.text;
        text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
        const bool yes = yesToQuestions && (request.style & MsgStyle::ButtonMask) == MsgStyle::YesNo;
        // The question the state asks for is no surprise: it is told apart.
        std::printf("%s%s\n", yes ? "asked:" : "box:", text.toUtf8().constData());
        std::fflush(stdout);
        switch (request.style & MsgStyle::ButtonMask) {
        case MsgStyle::YesNo: return yes ? MsgResult::Yes : MsgResult::No;
        case MsgStyle::OkOnly: return MsgResult::Ok;
        default: return MsgResult::Cancel;
        }
    }
    std::optional<QString> input(const QString& prompt, const QString& title, const QString& text) override {
        if (realBoxes) return m_real.input(prompt, title, text);
        return std::nullopt;
    }

private:
    QtMessageService m_real;
};

bool terminationHandled() {
    struct sigaction now {};
    sigaction(SIGTERM, nullptr, &now);
    return now.sa_handler != SIG_DFL;
}

QString modalName() {
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal->objectName() : QString();
}

template <class W>
bool modalIs() {
    return qobject_cast<W*>(QApplication::activeModalWidget()) != nullptr;
}

// Runs `action` once control is back in the event loop: an action that opens
// a modal window must not run inside the host's own timer.
void later(std::function<void()> action) { QTimer::singleShot(0, qApp, std::move(action)); }

// The diver's path through a download: the logbook "Elba" chosen, Download,
// Yes, then OK in the connection window.
class DownloadPath {
public:
    // Steps the download on; true once the connection window shows (and, when
    // `confirm`, once OK was pressed there and the download polls the device).
    bool advance(frmMain& window, bool confirm) {
        auto* dialog = window.findChild<frmDownLoad*>();
        if (!dialog || !dialog->isVisible()) return false;
        if (!m_pressed && modalName() == QLatin1String("frmDownLoad")) {
            m_pressed = true;
            later([dialog] {
                for (const auto& node : dialog->presenter().logbooks())
                    if (node.text == QLatin1String("Elba")) dialog->presenter().nodeClick(node.key);
                emit dialog->btnOk()->Click();
            });
            return false;
        }
        const bool confirmShown = modalName() == QLatin1String("frmDownloadConfirmDialog");
        if (!confirm) return confirmShown;
        if (confirmShown && !m_confirmed) {
            m_confirmed = true;
            later([] {
                auto* ok = QApplication::activeModalWidget()->findChild<xpButton*>(QStringLiteral("OKButton"));
                emit ok->Click();
            });
            return false;
        }
        return m_confirmed && !forms::isFormLoaded(QStringLiteral("frmDownloadConfirmDialog")) &&
               dialog->presenter().phase() == DownloadDialogPresenter::Phase::Downloading;
    }
    // The progress bar of the download: the driver's percentage plus 1.
    static int gauge(frmMain& window) {
        auto* dialog = window.findChild<frmDownLoad*>();
        return dialog ? dialog->Gauge1()->value() : 0;
    }

private:
    bool m_pressed = false;
    bool m_confirmed = false;
};

// A state the program is brought into: `enter` starts it (from the event
// loop), `reached` is asked every few milliseconds until it holds. A state
// without `reached` says "ready" itself.
struct State {
    const char* name;
    std::function<void(frmMain&)> enter;
    std::function<bool(frmMain&)> reached;
};

DownloadPath g_download;
LineMessageService g_boxes;
ScriptedFileDialogService* g_files = nullptr;
QtFileDialogService g_realFiles;

std::function<bool(frmMain&)> modal(const char* name) {
    return [name](frmMain&) { return modalName() == QLatin1String(name); };
}

bool downloadPolls(frmMain& w) { return g_download.advance(w, true); }

// Some blocks of the memory have arrived: the driver's percentage is above 1.
bool downloadTransfers(frmMain& w) { return g_download.advance(w, true) && DownloadPath::gauge(w) >= 3; }

void openDownload(frmMain& w) { w.mnuDownloadDCPC_Click(); }

void download(frmMain& w) {
    g_boxes.yesToQuestions = true;
    openDownload(w);
}

void openPlanner(frmMain& w) { w.mnuViewSimulator_Click(); }

// A computation that never looks at anything, nor lets an event through.
[[noreturn]] void computeForever() {
    volatile bool spinning = true;
    while (spinning) {
    }
    std::abort();
}

const State kStates[] = {
    {"typing", [](frmMain&) { say("ready"); }, nullptr},
    {"preferences", [](frmMain& w) { w.mnuViewPreference_Click(); }, modal("frmSettings")},
    {"about", [](frmMain& w) { w.mnuHelpAbout_Click(); }, modal("frmAbout")},
    {"filter", [](frmMain& w) { w.mnuLBFilter_Click(); }, modal("frmFilter")},
    {"dive-time", [](frmMain& w) { w.mnuLBModifyDiveTime_Click(); }, modal("frmModifyDateTime")},
    {"statistics", [](frmMain& w) { w.mnuLBStatistics_Click(); }, modal("frmStatsAskForMode")},
    {"print-dialog", [](frmMain& w) { w.mnuPrint_Click(); }, modal("frmPrint")},
    {"exit-question",
     [](frmMain& w) {
         g_boxes.realBoxes = true;
         w.mnuExit_Click();
     },
     [](frmMain&) { return modalIs<QMessageBox>(); }},
    {"picture-file",
     [](frmMain& w) {
         FileDialogService::install(&g_realFiles);
         w.tabDive()->setCurrentIndex(2);
         w.generalInfoPage()->pictureLocation_DblClick();
     },
     [](frmMain&) { return modalIs<QFileDialog>(); }},
    {"profile-window", [](frmMain& w) { w.mnuViewProfile_Click(); },
     [](frmMain&) { return forms::isFormLoaded(QStringLiteral("frmProfile")); }},
    {"planner", openPlanner, [](frmMain&) { return frmSimulator::loaded() && frmSimulator::loaded()->isVisible(); }},
    {"planner-running", openPlanner,
     [](frmMain&) {
         frmSimulator* planner = frmSimulator::loaded();
         if (!planner || !planner->isVisible()) return false;
         if (planner->state().tickCount() == 0 && !planner->btnStepDown()->isChecked()) {
             planner->button(QStringLiteral("play"))->trigger();
             planner->btnStepDown()->click();
         }
         // The clock has added samples on its own.
         return planner->state().tickCount() > 4;
     }},
    {"planner-settings", openPlanner,
     [](frmMain&) {
         frmSimulator* planner = frmSimulator::loaded();
         if (!planner || !planner->isVisible()) return false;
         static bool pressed = false;
         if (!pressed) {
             pressed = true;
             later([planner] { planner->button(QStringLiteral("SETTINGS"))->trigger(); });
         }
         return modalName() == QLatin1String("frmSimulatorSettings");
     }},
    {"download-dialog", openDownload, modal("frmDownLoad")},
    {"new-logbook-name",
     [](frmMain& w) {
         g_boxes.realBoxes = true;
         openDownload(w);
     },
     [](frmMain& w) {
         auto* dialog = w.findChild<frmDownLoad*>();
         if (!dialog || modalName() != QLatin1String("frmDownLoad")) return modalIs<QInputDialog>();
         static bool pressed = false;
         if (!pressed) {
             pressed = true;
             later([dialog] { dialog->toolButton(QStringLiteral("NEW"))->trigger(); });
         }
         return false;
     }},
    {"connection", download, [](frmMain& w) { return g_download.advance(w, false); }},
    {"download-waiting", download, downloadPolls},
    {"download-transferring", download, downloadTransfers},
    {"printing",
     [](frmMain& w) {
         g_files->queueAnswer(programFolder::path() + QStringLiteral("job.pdf"));
         w.mnuPrint_Click();
     },
     [](frmMain& w) {
         auto* dialog = w.findChild<frmPrint*>();
         static bool pressed = false;
         if (dialog && modalName() == QLatin1String("frmPrint") && !pressed) {
             pressed = true;
             later([dialog] {
                 PrintDialogPresenter& p = dialog->presenter();
                 p.choosePrinter(static_cast<int>(p.printerNames().size()) - 1);
                 p.clickDives(PrintDialogPresenter::Dives::All);
                 p.clickType(PrintDialogPresenter::Type::ProfileData);
                 p.print();
             });
         }
         // The job starts as soon as the monitor is up.
         return forms::isFormLoaded(QStringLiteral("frmPrintMonitor"));
     }},
    {"note-layout",
     [](frmMain& w) {
         // The notes page lays its note out as it is shown.
         say("ready");
         w.tabDive()->setCurrentIndex(6);
     },
     nullptr},
    {"commit",
     [](frmMain&) {
         auto* session = qApp->findChild<QSessionManager*>();
         if (!session) {
             say("no session manager");
             return;
         }
         // What the session sends before it may end the program.
         emit qApp->commitDataRequest(*session);
         say("committed");
         // A line on standard input is answered from the event loop: it only
         // comes while the program runs on.
         auto* input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, qApp);
         QObject::connect(input, &QSocketNotifier::activated, qApp, [input] {
             char buffer[64];
             if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0) input->setEnabled(false);
             if (mainWindow() && mainWindow()->isVisible()) say("running");
         });
     },
     nullptr},
    // For the second request: the first one is noted, and the program goes on
    // with something that never ends.
    {"busy",
     [](frmMain&) {
         say("ready");
         while (!endRequest::pending()) {
         }
         say("noted");
         computeForever();
     },
     nullptr},
    {"nested-loop",
     [](frmMain&) {
         say("ready");
         bool told = false;
         // A loop that lets events through and never ends, whatever they ask.
         for (;;) {
             QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
             if (endRequest::pending() && !told) {
                 told = true;
                 say("noted");
             }
         }
     },
     nullptr},
};

const State* stateNamed(const char* name) {
    for (const State& s : kStates)
        if (std::strcmp(s.name, name) == 0) return &s;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 5 && argc != 6) return 2;
    const State* state = stateNamed(argc == 6 ? argv[5] : "typing");
    if (!state) return 2;
    programFolder::setOverride(QString::fromLocal8Bit(argv[1]));
    userFolders::setDataFolderOverride(QString::fromLocal8Bit(argv[1]));
    settingsStore::setFolderOverride(QString::fromLocal8Bit(argv[2]));
    const NodeKey diveKey = NodeKey::parse(QStringLiteral("DR") + QString::fromLocal8Bit(argv[3]));
    const QString typed = QString::fromLocal8Bit(argv[4]);
    MessageService::install(&g_boxes);
    ScriptedFileDialogService files;
    g_files = &files;

    // Acts once the main window is up and the program is in its event loop,
    // then follows the state; it also runs inside the windows' own loops.
    QTimer diver;
    diver.setInterval(5);
    bool typedIn = false;
    QObject::connect(&diver, &QTimer::timeout, [&] {
        frmMain* window = mainWindow();
        if (!window) return;
        if (!typedIn) {
            if (!window->isVisible() || !terminationHandled()) return;
            typedIn = true;
            window->treeView()->setCurrentItem(window->treeItem(diveKey));
            auto* field = window->findChild<QLineEdit*>(QStringLiteral("fldDiver"));
            field->setFocus();
            QTest::keyClicks(field, typed);
            later([state] {
                if (frmMain* w = mainWindow()) state->enter(*w);
            });
            if (!state->reached) diver.stop();
            return;
        }
        if (state->reached(*window)) {
            diver.stop();
            say("ready");
        }
    });
    diver.start();
    ProgramStartup startup;
    return startup.exec(app);
}
