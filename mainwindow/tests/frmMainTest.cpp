/*
 * Runs a real main window on an empty logbook and checks what it shows after loading and how it
 * goes away. A fixture stores a dive computer code, loads and shows the window, and unloads the
 * forms again when the test ends. Message boxes are answered from a queue, so a test queues its
 * answer before the step that raises the question. Unloading deletes through the event loop, so a
 * test has to settle the events before it looks at what is left. Captions are mostly looked up by
 * text number, which ties those checks to the text table and not to one language.
 */
#include "frame/frmMain.h"

#include "BrowserTestSupport.h"
#include "gui/platform/FormRegistry.h"
#include "model/Settings.h"
#include "platform/ScriptedMessageService.h"
#include "platform/TestEnvironment.h"
#include "platform/Twips.h"
#include "texts/Texts.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace {
// Members are destroyed in reverse order after the destructor's body, so the folder, the settings
// and the message service outlive the unloading of the window.
struct Fixture {
    EmptyDataFolder data;  // the logbook the main window opens
    TestEnvironment env;
    ScriptedMessageService boxes;
    // Turns null by itself once the window is deleted; the closing tests rely on this to see
    // whether the window is gone.
    QPointer<frmMain> window;

    Fixture() {
        // Stored before the window is constructed, so that anything read during construction or
        // load() already finds 32.
        env.store(QStringLiteral("DiveComputer"), QStringLiteral("32"));
        window = new frmMain;
        window->load();
        window->show();
    }
    ~Fixture() {
        forms::unloadAllForms();
        settle();
    }
    // Deletions requested with deleteLater() are not carried out by processEvents() when no event
    // loop is running, so they are sent explicitly. Without the second call a closed window would
    // still exist and its QPointer would not be null.
    static void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The user's close box: the window system's close request reaches the
    // native window, not the widget, as a plain close would.
    void closeBox() {
        // The native window exists only once the widget has been shown, so this depends on show()
        // in the constructor.
        QCloseEvent request;
        QCoreApplication::sendEvent(window->windowHandle(), &request);
        settle();
    }
};
}  // namespace

TEST(frmMain, MenusAsLoaded) {
    Fixture f;
    // Visibility and enabled state are separate columns because they differ: mnuDownloadSettings
    // is hidden yet enabled, mnuLBRename is visible yet disabled.
    struct Item {
        const char* name;
        int text;
        const char* shortcut;
        bool visible, enabled;
    };
    // Rename and Delete as the selection of the root leaves them.
    const Item items[] = {
        {"mnuImportDB", 2200, "", false, false},          {"mnuPrint", 1303, "Ctrl+P", true, true},
        {"mnuViewPreference", 1314, "", true, true},      {"mnuExit", 1307, "Ctrl+X", true, true},
        {"mnuLBRename", 1301, "Ctrl+R", true, false},     {"mnuLBDelete", 1302, "Ctrl+D", true, false},
        {"mnuLBStatistics", 1304, "", true, true},        {"mnuLBFilter", 1305, "", true, true},
        {"mnuLBModifyDiveTime", 1306, "", true, true},    {"mnuDownloadDCPC", 1309, "", true, true},
        {"mnuDownloadSettings", 1310, "", false, true},   {"mnuViewProfile", 1312, "Ctrl+G", true, true},
        {"mnuViewSimulator", 1313, "Ctrl+S", true, true}, {"mnuHelpContents", 1316, "", true, true},
        {"mnuHelpSearchForHelpOn", 1317, "", true, true}, {"mnuHelpUpgrade", 1324, "", true, true},
        {"munHelpSupport", 1325, "", true, true},         {"mnuHelpAbout", 1318, "", true, true},
        {"mnuPopupDeleteImage", 1320, "", true, true},
    };
    for (const Item& i : items) {
        QAction* a = f.window->menuItem(QLatin1String(i.name));
        // Fatal, since the checks below dereference the action; a misspelt name ends the test here
        // with that name in the message.
        ASSERT_NE(a, nullptr) << i.name;
        EXPECT_EQ(a->text(), getString(i.text)) << i.name;
        // An empty string gives an empty key sequence, so the rows with "" check that the item has
        // no shortcut.
        EXPECT_EQ(a->shortcut(), QKeySequence(QLatin1String(i.shortcut))) << i.name;
        EXPECT_EQ(a->isVisible(), i.visible) << i.name;
        // A hidden action cannot be chosen whatever its state: the state is the frame's.
        EXPECT_EQ(f.window->presenter().isEnabled(QLatin1String(i.name)), i.enabled) << i.name;
        if (i.visible) {
            EXPECT_EQ(a->isEnabled(), i.enabled) << i.name;
        }
    }
    // The bar: five menus in order; the pop-up menu is not on it.
    QStringList bar;
    for (QAction* a : f.window->menuBar()->actions()) bar << a->objectName();
    EXPECT_EQ(bar, (QStringList{"mnuFile", "mnuLB", "mnuDownload", "mnuView", "mnuHelp"}));
    EXPECT_EQ(f.window->menuItem(QStringLiteral("mnuFile"))->text(), getString(1321));
    // Separators: shown between Preferences and Exit, hidden around the hidden items.
    QStringList file;
    // Flattens the menu into names, with "-" for a visible separator and "(-)" for a hidden one,
    // so that order and visibility are compared in one step.
    for (QAction* a : f.window->menuItem(QStringLiteral("mnuFile"))->menu()->actions())
        file << (a->isSeparator() ? (a->isVisible() ? "-" : "(-)") : a->objectName());
    EXPECT_EQ(file, (QStringList{"mnuImportDB", "(-)", "mnuPrint", "mnuViewPreference", "-", "mnuExit"}));
}

TEST(MainFramePresenter, ToolTipTextDropsTheAccessKeyMarks) {
    // A doubled mark stands for one literal ampersand and a single one is dropped. In "&&&Both"
    // the first two give "&" and the third marks the B, which leaves "&Both"; a mark at the very
    // end, as in "Last&", simply disappears.
    const std::pair<const char*, const char*> cases[] = {
        {"&Download Data", "Download Data"},
        {"Save &As", "Save As"},
        {"Fish && Chips", "Fish & Chips"},
        {"&&&Both", "&Both"},
        {"Last&", "Last"},
        {"No mark", "No mark"},
        {"", ""},
    };
    for (const auto& [caption, tip] : cases)
        EXPECT_EQ(MainFramePresenter::toolTipText(QString::fromUtf8(caption)), QString::fromUtf8(tip)) << caption;
}

TEST(frmMain, ToolbarButtons) {
    Fixture f;
    QStringList keys;
    // Reads the buttons in toolbar order by their Key property, so a moved, added or missing
    // button fails the comparison.
    for (QAction* a : f.window->findChild<QToolBar*>(QStringLiteral("tlbMainToolbar"))->actions())
        keys << a->property("Key").toString();
    EXPECT_EQ(keys,
              (QStringList{"DOWNLOAD", "SETTINGS", "FILTER", "PRINT", "PREVIEW", "PROFILE", "SIMULATOR", "HELP"}));
    // The menu captions' texts, without their access-key marks.
    EXPECT_EQ(f.window->toolButton(QStringLiteral("DOWNLOAD"))->toolTip(),
              QString(getString(1309)).remove(QLatin1Char('&')));
    // remove() strips every ampersand, while toolTipText() keeps one of a doubled pair; the two
    // agree only as long as these captions contain no "&&".
    EXPECT_EQ(f.window->toolButton(QStringLiteral("PREVIEW"))->toolTip(),
              QString(getString(1319)).remove(QLatin1Char('&')));
    for (QAction* a : f.window->findChild<QToolBar*>(QStringLiteral("tlbMainToolbar"))->actions())
        EXPECT_FALSE(a->toolTip().contains(QLatin1Char('&'))) << a->toolTip().toStdString();
    EXPECT_TRUE(f.window->toolButton(QStringLiteral("FILTER"))->isCheckable());
    EXPECT_FALSE(f.window->toolButton(QStringLiteral("FILTER"))->isChecked());
    for (QAction* a : f.window->findChild<QToolBar*>(QStringLiteral("tlbMainToolbar"))->actions())
        EXPECT_FALSE(a->icon().isNull()) << a->property("Key").toString().toStdString();
    QMenu* help = f.window->toolButton(QStringLiteral("HELP"))->menu();
    ASSERT_NE(help, nullptr);
    QStringList entries;
    // Key and caption are joined, so an entry with the right text under the wrong key fails as
    // well.
    for (QAction* a : help->actions()) entries << a->property("Key").toString() + "=" + a->text();
    EXPECT_EQ(entries,
              (QStringList{"HELP_E=" + getString(2067), "HELP_F=" + getString(2068), "HELP_D=" + getString(2069),
                           "HELP_I=" + getString(2070), "HELP_P=" + getString(2071), "HELP_S=" + getString(2072)}));
}

TEST(frmMain, LoadedState) {
    Fixture f;
    EXPECT_EQ(f.window->windowTitle(), QStringLiteral("V.U.M.O. 2.4"));
    EXPECT_EQ(f.window->infoPanel()->text(), getString(1055) + QStringLiteral(": ") + getString(1057));
    QTabWidget* left = f.window->tabLeft();
    QTabWidget* dive = f.window->tabDive();
    EXPECT_EQ(left->currentIndex(), 0);
    EXPECT_EQ(dive->currentIndex(), 0);
    EXPECT_EQ(left->tabText(0), QLatin1Char(' ') + getString(1322));
    EXPECT_EQ(left->tabText(1), QLatin1Char(' ') + getString(1323));
    EXPECT_FALSE(left->isTabVisible(1)) << "the profile display shows only with the Profile tab";
    const int diveTexts[]{1400, 1407, 1402, 1403, 1404, 1405, 1406, 1453};
    // Tabs 0 and 1 are the only ones visible without a dive; the captions of the hidden ones are
    // checked too, as they are set at load.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(dive->tabText(i), getString(diveTexts[i]));
        EXPECT_EQ(dive->isTabVisible(i), i <= 1) << "no dive is selected at load: tab " << i;
    }
    // Width 11550 twips; height twice the tab strip plus 7700.
    EXPECT_EQ(twips::fromPixels(f.window->width()), 11550);
    // The strip's height depends on font and style, so it is measured. At 96 dpi a pixel is 15
    // twips: a strip of 25 pixels is 375 twips and the sum 8450, which is not a whole number of
    // pixels; hence the tolerance of one pixel.
    const int strip = twips::fromPixels(left->tabBar()->sizeHint().height());
    EXPECT_NEAR(twips::fromPixels(f.window->height()), 2 * strip + 7700, 15);
}

TEST(frmMain, ListColumnsAndPickLists) {
    Fixture f;
    auto* list = f.window->findChild<QTreeWidget*>(QStringLiteral("lvListView"));
    ASSERT_EQ(list->columnCount(), 4);
    EXPECT_GT(list->header()->sectionSize(0), 0);
    EXPECT_GT(list->header()->sectionSize(1), 0);
    // Columns 2 and 3 exist but have no width, so the diver sees only the first two.
    EXPECT_EQ(list->header()->sectionSize(2), 0);
    EXPECT_EQ(list->header()->sectionSize(3), 0);
    EXPECT_EQ(list->headerItem()->text(1), getString(1491));

    QComboBox* activity = f.window->pickList(QStringLiteral("cmbActivity"));
    ASSERT_EQ(activity->count(), 13);
    for (int i = 0; i < 13; ++i) {
        // Each row's data equals its position and its text number is 1100 plus that position, so
        // row 12 carries 12 and text 1112. Reordering the rows would break both.
        EXPECT_EQ(activity->itemData(i).toInt(), i);
        EXPECT_EQ(activity->itemText(i), getString(1100 + i));
    }
    EXPECT_EQ(f.window->pickList(QStringLiteral("cmbWeather"))->count(), 6);
    EXPECT_EQ(f.window->pickList(QStringLiteral("cmbWetsuit"))->count(), 3);
    EXPECT_EQ(f.window->pickList(QStringLiteral("cmbWetsuit"))->itemText(2), getString(1182));
}

TEST(frmMain, TitleAndShadowShowTheSameText) {
    Fixture f;
    f.window->presenter().setTitle(QStringLiteral(" Logbook: Red Sea"));
    auto* title = f.window->findChild<QLabel*>(QStringLiteral("lblTitle"));
    auto* shadow = f.window->findChild<QLabel*>(QStringLiteral("lblTitleShadow"));
    EXPECT_EQ(title->text(), QStringLiteral(" Logbook: Red Sea"));
    EXPECT_EQ(shadow->text(), title->text());
    // 30 twips are 2 pixels at 96 dpi, to the right and downwards.
    EXPECT_EQ(twips::fromPixels(shadow->x() - title->x()), 30);
    EXPECT_EQ(twips::fromPixels(shadow->y() - title->y()), 30);
}

TEST(frmMain, CloseBoxAnsweredNoKeepsEverything) {
    Fixture f;
    f.boxes.queueAnswer(MsgResult::No);
    f.closeBox();
    // Fatal, because the checks below read the first box; exactly one question may have been
    // asked.
    ASSERT_EQ(f.boxes.shown().size(), 1u);
    EXPECT_EQ(f.boxes.shown()[0].text, getString(3000));
    // A box whose title text is missing from the table carries the program's title.
    EXPECT_EQ(f.boxes.shown()[0].title, getString(1002).isEmpty() ? ApplicationTitle : getString(1002));
    EXPECT_EQ(f.boxes.shown()[0].style, MsgStyle::YesNo + MsgStyle::Question);
    EXPECT_FALSE(f.window.isNull());
    EXPECT_TRUE(f.window->isVisible());
    EXPECT_TRUE(forms::isFormLoaded(QStringLiteral("frmMain")));
}

TEST(frmMain, ClosingUnloadsEveryWindowLastLoadedFirst) {
    enum Way { CloseBoxYes, FromCode, ExitYes };
    for (Way way : {CloseBoxYes, FromCode, ExitYes}) {
        QStringList unloaded;
        // Records the name when the object is destroyed. The name is captured by value and the
        // list by reference, so the list has to outlive the windows; it is declared before them
        // for that reason.
        const auto watch = [&unloaded](QWidget* w, const char* name) {
            w->setObjectName(QLatin1String(name));
            QObject::connect(w, &QObject::destroyed, [&unloaded, name] { unloaded << QLatin1String(name); });
        };
        // Registered before the fixture loads the main window, so it is the oldest form and has to
        // be the last to go.
        auto* first = new QWidget;
        watch(first, "frmSplash");
        forms::registerLoaded(first);
        Fixture f;
        watch(f.window, "frmMain");
        for (const char* name : {"frmProfile", "frmDisplayTissue"}) {
            auto* w = new QWidget;
            watch(w, name);
            forms::registerLoaded(w);
        }
        if (way == CloseBoxYes) {
            f.boxes.queueAnswer(MsgResult::Yes);
            f.closeBox();
        } else if (way == FromCode) {
            // No answer is queued on this path, because a close from code must not ask.
            f.window->close();
            Fixture::settle();
        } else {
            f.boxes.queueAnswer(MsgResult::Yes);
            f.window->mnuExit_Click();
            Fixture::settle();
        }
        EXPECT_EQ(f.boxes.shown().size(), way == FromCode ? 0u : 1u) << "asked once, and never for a close from code";
        // Exactly the reverse of the loading order: frmSplash, frmMain, frmProfile,
        // frmDisplayTissue.
        EXPECT_EQ(unloaded, (QStringList{"frmDisplayTissue", "frmProfile", "frmMain", "frmSplash"})) << way;
        EXPECT_TRUE(forms::loaded().isEmpty()) << way;
        EXPECT_FALSE(Settings::exists()) << "the global settings are released";
    }
}

// The same refusal as for the close box, but through the menu handler, which asks its own way into
// the unloading.
TEST(frmMain, ExitAnsweredNoDoesNothing) {
    Fixture f;
    f.boxes.queueAnswer(MsgResult::No);
    f.window->mnuExit_Click();
    Fixture::settle();
    EXPECT_FALSE(f.window.isNull());
    EXPECT_TRUE(forms::isFormLoaded(QStringLiteral("frmMain")));
}

TEST(frmMain, ClosingTwiceOrAfterUnloadIsSafe) {
    Fixture f;
    f.window->close();
    // Comes before the events are settled, so the first close must not have deleted the window at
    // once; the pointer is still used here.
    f.window->close();
    Fixture::settle();
    forms::unloadAllForms();
    // By now nothing is loaded, so this call and the one in the fixture's destructor must cope
    // with an empty list.
    forms::unloadAllForms();
    EXPECT_TRUE(f.window.isNull());
}

TEST(frmMain, NoDisplayForACodeWithoutModel) {
    // Built by hand and not with Fixture, which would store 32 and so a code that does have a
    // model.
    TestEnvironment env;
    env.store(QStringLiteral("DiveComputer"), QStringLiteral("3"));
    QPointer<frmMain> w = new frmMain;
    w->load();
    EXPECT_EQ(w->diveComputerDisplay(), nullptr);
    forms::unloadAllForms();
    Fixture::settle();
    EXPECT_TRUE(w.isNull());
}
