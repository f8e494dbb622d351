// Every window of the program with the frame of its design: what its caption
// bar holds, whether its edges can be dragged, whether it stands in the task
// bar. Offscreen the window's flags and size are checked; on X11 what the
// window manager is told and what it makes of it (CTest runs that part under
// openbox through scripts/with-window-manager.sh; it skips elsewhere): the
// boxes as the window asks for them, and under openbox the boxes its caption
// shows, but for the two it keeps whatever a window asks (the close box, and
// the maximise box beside a minimise box).
#include "BrowserTestSupport.h"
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
#include "gui/platform/ColorAndFontChoosers.h"
#include "gui/platform/FormRegistry.h"
#include "gui/platform/QtFileDialogService.h"
#include "gui/platform/QtMessageService.h"
#include "gui/platform/X11WindowState.h"
#include "gui/stats/frmStats.h"
#include "gui/stats/frmStatsAskForMode.h"
#include "gui/windows/frmAbout.h"
#include "gui/windows/frmImportDB.h"
#include "gui/windows/frmPreview.h"
#include "gui/windows/frmPrint.h"
#include "gui/windows/frmPrintMonitor.h"
#include "gui/windows/frmSplash.h"
#include "page/RecordingPageDevice.h"
#include "planner/PlannerOpening.h"
#include "planner/frmSimulator.h"
#include "planner/frmSimulatorSave.h"
#include "planner/frmSimulatorSettings.h"
#include "preferences/frmSettings.h"
#include "profile/frmProfile.h"
#include "platform/ScriptedMessageService.h"
#include "platform/TestEnvironment.h"
#include "startup/ProgramStartup.h"
#include "store/Workspace.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QInputDialog>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

using Inspect = std::function<void(QWidget&)>;
// Makes the window, hands it to `inspect` while it is up, then unloads it.
using Around = std::function<void(const Inspect&)>;

template <typename Make>
Around window(Make make) {
    return [make](const Inspect& inspect) {
        QPointer<QWidget> w = make();
        ASSERT_TRUE(w);
        inspect(*w);
        forms::unload(w);
        // What a window leaves queued as it closes (the main window unloads
        // every window) runs before the next window is made.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
}

// A box that `ask` opens and waits on: inspected while it waits, then left.
Around modal(std::function<void()> ask) {
    return [ask](const Inspect& inspect) {
        bool seen = false;
        QTimer::singleShot(0, qApp, [&] {
            if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                seen = true;
                inspect(*box);
                box->reject();
            }
        });
        ask();
        EXPECT_TRUE(seen);
    };
}

// Every window with what its frames need: a logbook to open, the settings of
// a dive computer, boxes that answer themselves.
struct Program {
    EmptyDataFolder folder;
    TestEnvironment env;
    ScriptedMessageService boxes;
    ModifyDateTimePresenter dateTime;
    PrinterManager emptyJob;
    Program() {
        env.store(QStringLiteral("Language"), QStringLiteral("0"));
        env.store(QStringLiteral("DiveComputer"), QStringLiteral("32"));
    }
    ~Program() {
        forms::unloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

struct Design {
    const char* window;
    Around around;
    Qt::WindowType type;
    bool caption, closeBox, minimise, maximise, sizable, taskBar;
    bool border = true;
    // False for a window that closes itself as soon as it is shown.
    bool staysUp = true;
};

std::vector<Design> designs(Program& program) {
    using W = Qt::WindowType;
    return {
        {"frmSplash", window([] { return new frmSplash; }), W::SplashScreen, false, false, false, false, false, false,
         false},
        {"frmAbout", window([] { return new frmAbout; }), W::Dialog, true, false, false, false, false, false},
        {"frmImportDB", window([] { return new frmImportDB; }), W::Dialog, true, false, false, false, false, false},
        {"frmDownLoad", window([] { return new frmDownLoad; }), W::Dialog, true, false, false, false, false, false},
        {"new logbook's name box", window([] {
             return makeInputBox(QStringLiteral("Logbook Name:"), QStringLiteral("Creating New Logbook"), {}, nullptr)
                 .release();
         }),
         W::Dialog, true, true, false, false, false, false},
        {"message box", modal([] {
             QtMessageService().show(
                 {QStringLiteral("Dive not found!"), MsgStyle::Critical, QStringLiteral("V.U.M.O 2")});
         }),
         W::Dialog, true, true, false, false, false, false},
        {"file dialog", modal([&program] {
             QtFileDialogService().saveFileName({QStringLiteral("Print"),
                                                 program.folder.path() + QStringLiteral("/dive.pdf"),
                                                 QStringLiteral("PDF (*.pdf)"), true});
         }),
         W::Dialog, true, true, false, false, true, false},
        {"colour chooser", modal([] { chooseColorBox(Qt::blue, nullptr); }), W::Dialog, true, true, false, false, false,
         false},
        {"font chooser", modal([] { chooseFontBox(QFont(), nullptr); }), W::Dialog, true, true, false, false, true,
         false},
        {"frmDownloadConfirmDialog", window([] { return new frmDownloadConfirmDialog; }), W::Dialog, false, false,
         false, false, false, false},
        {"frmDiveComputerSettings", window([] { return new frmDiveComputerSettings; }), W::Window, true, true, true,
         false, false, true},
        {"frmDisplayTissue", window([] { return frmDisplayTissue::instance(); }), W::Tool, true, true, false, false,
         true, false},
        {"frmDiveComputerDisplay", window([] { return frmDiveComputerDisplay::load(); }), W::Tool, true, true, false,
         false, false, false},
        {"frmSimulatorSettings", window([] {
             auto* dialog = new frmSimulatorSettings;
             dialog->load();
             dialog->addDive(std::make_shared<Dive>());
             return dialog;
         }),
         W::Dialog, true, true, false, false, false, false},
        {"frmSimulator", window([] { return openPlanner(nullptr, nullptr); }), W::Window, true, true, true, true, true,
         true},
        {"frmSimulatorSave", window([] { return new frmSimulatorSave; }), W::Dialog, true, false, false, false, false,
         false},
        {"frmMain", window([] {
             auto* main = new frmMain;
             main->load();
             return main;
         }),
         W::Window, true, true, true, false, false, true},
        {"frmModifyDateTime", window([&program] { return new frmModifyDateTime(program.dateTime); }), W::Dialog, true,
         true, false, false, false, false},
        {"frmFilter", window([] { return new frmFilter; }), W::Dialog, true, true, false, false, false, false},
        {"frmProfile", window([] { return new frmProfile; }), W::Window, true, true, true, true, true, true},
        {"frmSettings", window([] { return new frmSettings; }), W::Dialog, true, true, false, false, false, false},
        {"first start's frmSettings", window([] { return loadConfigurationDialog(); }), W::Dialog, true, true, false,
         false, false, false},
        {"frmStats", window([] { return new frmStats; }), W::Window, true, true, true, true, true, true},
        {"frmStatsAskForMode", window([] { return new frmStatsAskForMode; }), W::Dialog, true, false, false, false,
         false, false},
        {"frmPrint", window([] { return new frmPrint; }), W::Dialog, true, false, false, false, false, false},
        {"frmPreview", window([] { return new frmPreview(nullptr, QSizeF(11906, 16838), QRectF(0, 0, 11906, 16838)); }),
         W::Window, true, true, true, true, true, true},
        {"frmPrintMonitor", window([&program] {
             return new frmPrintMonitor(program.emptyJob, [] { return std::make_unique<RecordingPageDevice>(); });
         }),
         W::Dialog, true, true, false, false, false, false, true, false},
    };
}

// The Motif hints a window manager reads: a function or decoration is allowed
// when the hints do not speak of it, or when they name it (named as left out
// when the "all" bit is set).
enum MotifWord { Flags, Functions, Decorations };
constexpr quint32 MotifAll = 1;
constexpr quint32 FunctionMinimise = 1u << 3, FunctionMaximise = 1u << 4, FunctionClose = 1u << 5;
constexpr quint32 DecorationTitle = 1u << 3, DecorationMinimise = 1u << 5, DecorationMaximise = 1u << 6;

bool motifAllows(const QList<quint32>& hints, MotifWord word, quint32 bit) {
    if (hints.size() < 3 || !(hints[Flags] & (1u << (word - 1)))) return true;
    const quint32 value = hints[word];
    return (value & MotifAll) ? !(value & bit) : (value & bit) != 0;
}

// The boxes openbox shows in a window's caption: it draws each part of its
// frame as a window of its own, each box a small square at the caption's
// right end (the window's icon, which opens its window menu, at the left end).
int captionBoxesShown(const X11WindowProperties& x, const QWidget& w) {
    const int frameWidth = w.width() + int(x.frameExtents[0] + x.frameExtents[1]);
    const int captionBottom = int(x.frameExtents[2]);
    int boxes = 0;
    for (const QRect& part : x.frameParts)
        if (part.width() == part.height() && part.height() >= 8 && part.bottom() < captionBottom &&
            part.center().x() > frameWidth / 2)
            ++boxes;
    return boxes;
}

}  // namespace

TEST(WindowFrames, EachWindowCarriesTheFrameOfItsDesign) {
    Program program;
    for (const Design& d : designs(program)) {
        SCOPED_TRACE(d.window);
        d.around([&](QWidget& w) {
            const Qt::WindowFlags flags = w.windowFlags();
            EXPECT_TRUE(w.isWindow());
            EXPECT_EQ(w.windowType(), d.type);
            EXPECT_EQ(flags.testFlag(Qt::WindowTitleHint), d.caption);
            EXPECT_EQ(flags.testFlag(Qt::FramelessWindowHint), !d.caption);
            EXPECT_EQ(flags.testFlag(Qt::WindowCloseButtonHint), d.closeBox);
            EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), d.minimise);
            EXPECT_EQ(flags.testFlag(Qt::WindowMaximizeButtonHint), d.maximise);
            // Boxes the design does not name are not left to the window system to add.
            if (d.caption) {
                EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
            }
            EXPECT_EQ(w.property("ShowInTaskbar").toBool(), d.taskBar);
            // A fixed frame holds the window at one size, from its first show on.
            const bool fixed = w.minimumSize() == w.maximumSize();
            EXPECT_EQ(fixed, !d.sizable) << w.minimumSize().width() << "x" << w.minimumSize().height();
            if (fixed) {
                EXPECT_EQ(w.size(), w.minimumSize());
            }
        });
    }
}

TEST(WindowFrames, TheWindowManagerIsToldEachWindowsFrame) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X display with a window manager (QT_QPA_PLATFORM=xcb)";
    Program program;
    bool managed = true;
    const bool openbox = x11WindowManagerName() == QLatin1String("Openbox");
    for (const Design& d : designs(program)) {
        if (!d.staysUp) continue;
        SCOPED_TRACE(d.window);
        d.around([&](QWidget& w) {
            if (!w.isVisible()) w.show();
            // Managed: the window manager has put its frame around the window.
            managed = QTest::qWaitFor(
                [&] {
                    return w.windowHandle() && w.windowHandle()->isExposed() &&
                           x11WindowProperties(w).frameExtents.size() == 4;
                },
                10000);
            if (!managed) return;
            const X11WindowProperties x = x11WindowProperties(w);
            EXPECT_EQ(x.states.contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR")), !d.taskBar)
                << x.states.join(' ').toStdString();
            EXPECT_EQ(x.allowedActions.contains(QStringLiteral("_NET_WM_ACTION_RESIZE")), d.sizable);
            // A caption bar is thicker than the side edge; no border, no edge.
            const quint32 left = x.frameExtents[0], top = x.frameExtents[2];
            EXPECT_EQ(top > left, d.caption) << left << " " << top;
            EXPECT_EQ(left > 0, d.border);
            if (d.caption) {
                EXPECT_TRUE(motifAllows(x.motifHints, Decorations, DecorationTitle));
                EXPECT_EQ(motifAllows(x.motifHints, Decorations, DecorationMinimise), d.minimise);
                EXPECT_EQ(motifAllows(x.motifHints, Decorations, DecorationMaximise), d.maximise);
                EXPECT_EQ(motifAllows(x.motifHints, Functions, FunctionMinimise), d.minimise);
                EXPECT_EQ(motifAllows(x.motifHints, Functions, FunctionMaximise), d.maximise);
                EXPECT_EQ(motifAllows(x.motifHints, Functions, FunctionClose), d.closeBox);
            }
            if (openbox && d.caption) {
                // Its close box stays on every caption, and a minimise box
                // brings a maximise box beside it that does nothing on a
                // window of one size; what the boxes do follows the design.
                EXPECT_EQ(captionBoxesShown(x, w), 1 + (d.minimise ? 2 : 0));
                EXPECT_EQ(x.allowedActions.contains(QStringLiteral("_NET_WM_ACTION_MINIMIZE")), d.minimise);
                EXPECT_EQ(x.allowedActions.contains(QStringLiteral("_NET_WM_ACTION_MAXIMIZE_HORZ")), d.maximise);
            }
        });
        if (!managed) GTEST_SKIP() << "no window manager frames the windows";
    }
}

namespace {

// The windows without a close box: their own buttons close them. Escape does
// what the design gives it (nothing in the download dialog, whose keys all do
// nothing; the window's Cancel elsewhere); a window manager that still offers a
// close box or Alt+F4 gets the window's Cancel, never a half-closed dialog.
struct Leaving {
    const char* window;
    std::function<QDialog*(Program&)> open;  // loaded, not shown
    bool escapeLeaves;
    // True when the dialog answers as its Cancel leaves it (no check when empty).
    std::function<bool(QDialog&)> cancelled;
};

template <typename Dialog>
std::function<QDialog*(Program&)> loaded() {
    return [](Program&) {
        auto* dialog = new Dialog;
        dialog->load();
        return dialog;
    };
}

bool downloadRolledBack(QDialog& d) {
    return !static_cast<frmDownLoad&>(d).bOk() && Workspace::defaultWorkspace().transactionLevel() == 0;
}

std::vector<Leaving> leavings() {
    return {
        {"frmAbout", loaded<frmAbout>(), true, {}},
        {"frmImportDB", loaded<frmImportDB>(), true,
         [](QDialog& d) { return !static_cast<frmImportDB&>(d).hadImported(); }},
        {"frmDownLoad", loaded<frmDownLoad>(), false, downloadRolledBack},
        {"frmDownloadConfirmDialog", loaded<frmDownloadConfirmDialog>(), true,
         [](QDialog& d) { return !static_cast<frmDownloadConfirmDialog&>(d).isOk(); }},
        {"frmSimulatorSave", loaded<frmSimulatorSave>(), true,
         [](QDialog& d) { return !static_cast<frmSimulatorSave&>(d).bOk(); }},
        {"frmStatsAskForMode", loaded<frmStatsAskForMode>(), true,
         [](QDialog& d) { return static_cast<frmStatsAskForMode&>(d).getStatsMode() == -1; }},
        {"frmPrint", loaded<frmPrint>(), true, {}},
    };
}

void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Shows each dialog, leaves it the way `leave` does, and hands `check` what is
// left of it (nothing when the dialog unloaded itself).
void leaveEach(const std::function<void(QDialog&)>& leave, const std::function<void(const Leaving&, QDialog*)>& check) {
    Program program;
    for (const Leaving& l : leavings()) {
        SCOPED_TRACE(l.window);
        QPointer<QDialog> w = l.open(program);
        w->show();
        settle();
        ASSERT_TRUE(w) << "closed itself when shown";
        leave(*w);
        settle();
        check(l, w);
        forms::unload(w);
        settle();
    }
}

}  // namespace

TEST(WindowFrames, EscapeInAWindowWithoutCloseBoxDoesWhatItsDesignSays) {
    leaveEach([](QDialog& w) { QTest::keyClick(&w, Qt::Key_Escape); },
              [](const Leaving& l, QDialog* w) {
                  const bool left = !w || !w->isVisible();
                  EXPECT_EQ(left, l.escapeLeaves);
                  if (w && left && l.cancelled) {
                      EXPECT_TRUE(l.cancelled(*w));
                  }
                  // The download dialog stays as it was: its transaction still open.
                  if (w && !left) {
                      EXPECT_GT(Workspace::defaultWorkspace().transactionLevel(), 0);
                  }
              });
}

TEST(WindowFrames, AWindowManagersCloseOfAWindowWithoutCloseBoxIsItsCancel) {
    leaveEach(
        [](QDialog& w) {
            // The window system's close request reaches the native window.
            QCloseEvent request;
            QCoreApplication::sendEvent(w.windowHandle(), &request);
        },
        [](const Leaving& l, QDialog* w) {
            EXPECT_TRUE(!w || !w->isVisible());
            if (w && l.cancelled) {
                EXPECT_TRUE(l.cancelled(*w));
            }
        });
}
