// The main window's filter switch, calendar page and commands as the diver
// uses them: the real window over a small logbook, modal dialogs driven from
// inside their own event loop.

#include "BrowserTestSupport.h"
#include "calendar/CalendarPage.h"
#include "frame/frmMain.h"
#include "gui/controls/xpButton.h"
#include "gui/platform/FormRegistry.h"
#include "platform/ScriptedDesktopService.h"
#include "platform/ScriptedMessageService.h"
#include "platform/Twips.h"
#include "texts/Texts.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextCharFormat>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct Window {
    LogbookFixture fx;
    ScriptedMessageService boxes;
    QPointer<frmMain> window;
    int64_t elba = 0, ustica = 0, a = 0, b = 0, c = 0, d = 0;

    Window() {
        configure(fx, 32);
        elba = fx.addLogbook(QStringLiteral("Elba"), 32);
        ustica = fx.addLogbook(QStringLiteral("Ustica"), 32);
        a = fx.addDive(elba, QStringLiteral("2009-07-14 10:30:00"), QString(), {{QStringLiteral("DECO_FLAG"), 1}});
        b = fx.addDive(elba, QStringLiteral("2009-07-16 09:00:00"), QString(), {{QStringLiteral("DECO_FLAG"), 0}});
        c = fx.addDive(elba, QStringLiteral("2009-07-16 15:00:00"), QString(), {{QStringLiteral("DECO_FLAG"), 0}});
        d = fx.addDive(ustica, QStringLiteral("2009-07-16 12:00:00"), QString(), {{QStringLiteral("DECO_FLAG"), 1}});
        window = new frmMain;
        window->load();
        window->show();
    }
    ~Window() {
        forms::unloadAllForms();
        settle();
    }
    static void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void click(const char* kind, int64_t id) {
        window->treeView()->setCurrentItem(window->treeItem(NodeKey::parse(QLatin1String(kind) + QString::number(id))));
    }
    // The calendar page as the diver sees it: its tab shown (a hidden page
    // draws what changed when it is shown).
    CalendarPage& calendar() {
        window->tabDive()->setCurrentIndex(1);
        return *window->calendarPage();
    }
    QString diver(int64_t id) { return fx.scalar(QStringLiteral("SELECT DIVER FROM DIVE WHERE DIVE_ID = %1").arg(id)); }
    // The dives the diver sees with every logbook opened.
    int divesInTree() const {
        int n = 0;
        const QTreeWidgetItem* root = window->treeView()->topLevelItem(0);
        for (int i = 0; i < root->childCount(); ++i) {
            root->child(i)->setExpanded(true);
            n += root->child(i)->childCount();
        }
        return n;
    }
    bool filterButton() const { return window->toolButton(QStringLiteral("FILTER"))->isChecked(); }
    bool filterMenu() const { return window->menuItem(QStringLiteral("mnuLBFilter"))->isChecked(); }
};

// Runs `act` on the modal window once it is up (bounded: a dialog that never
// opens gives null, and then there is no event loop left to end).
void onModal(std::function<void(QWidget*)> act) {
    auto* timer = new QTimer(qApp);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, tries, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal && ++*tries < 5000) return;
        timer->stop();
        timer->deleteLater();
        act(modal);
    });
    timer->start(1);
}

QString shortDate(const QDate& d) { return QLocale::system().toString(d, QLocale::ShortFormat); }
// A day label's text as one line: a label too narrow for it breaks it after its caption.
QString shown(const QLabel* label) { return QString(label->text()).replace(QLatin1Char('\n'), QLatin1Char(' ')); }

bool drawnBold(const QCalendarWidget* month, const QDate& day) {
    return month->dateTextFormat(day).fontWeight() == QFont::Bold;
}

TEST(frmMainCommands, FilterOnAndOffKeepsTheTypingAndRedrawsEverything) {
    Window w;
    w.click("DR", w.a);
    w.window->browser().cursor().setPendingEdit(QStringLiteral("DIVER"), QStringLiteral("Anna"));
    bool sawDialog = false;
    onModal([&](QWidget* modal) {
        ASSERT_TRUE(modal);
        sawDialog = modal->objectName() == QLatin1String("frmFilter");
        // The typing was stored before the dialog opened.
        EXPECT_EQ(w.diver(w.a), QStringLiteral("Anna"));
        modal->findChild<QRadioButton*>(QStringLiteral("optNODEC"))->setChecked(true);
        emit modal->findChild<xpButton*>(QStringLiteral("btnOk"))->Click();
    });
    w.window->toolButton(QStringLiteral("FILTER"))->trigger();
    Window::settle();
    EXPECT_TRUE(sawDialog);
    EXPECT_EQ(w.diver(w.a), QStringLiteral("Anna"));
    EXPECT_FALSE(forms::isFormLoaded(QStringLiteral("frmFilter")));
    EXPECT_TRUE(w.filterButton());
    EXPECT_TRUE(w.filterMenu());
    EXPECT_EQ(w.window->infoPanel()->text(), QStringLiteral("Dive filter: Enabled"));
    EXPECT_TRUE(Settings::instance().currentFilter().contains(QStringLiteral("DECO_FLAG = 0")));
    EXPECT_EQ(w.divesInTree(), 2);
    // The tabs for no chosen dive, both tab controls on their first tab, the calendar on today.
    EXPECT_EQ(w.window->tabDive()->currentIndex(), 0);
    EXPECT_EQ(w.window->tabLeft()->currentIndex(), 0);
    EXPECT_TRUE(w.window->tabDive()->isTabVisible(1));
    EXPECT_FALSE(w.window->tabDive()->isTabVisible(2));
    EXPECT_EQ(w.calendar().value(), QDate::currentDate());
    EXPECT_EQ(shown(w.calendar().dateLabel()), QStringLiteral("Current Date: ") + shortDate(QDate::currentDate()));
    // The filter hid 14 July: no longer bold, no longer a walk target.
    w.calendar().setValue(QDate(2009, 7, 15));
    EXPECT_FALSE(drawnBold(w.calendar().months()[0], QDate(2009, 7, 14)));
    EXPECT_TRUE(drawnBold(w.calendar().months()[0], QDate(2009, 7, 16)));
    w.calendar().btnCalendarPrevious_Click();
    EXPECT_EQ(w.boxes.texts().last(), QStringLiteral("No dives before ") + shortDate(QDate(2009, 7, 15)));

    // The menu while the filter is on switches it off, and stores the typing first too.
    w.click("DR", w.b);
    w.window->browser().cursor().setPendingEdit(QStringLiteral("DIVER"), QStringLiteral("Bruno"));
    w.window->menuItem(QStringLiteral("mnuLBFilter"))->trigger();
    Window::settle();
    EXPECT_EQ(w.diver(w.b), QStringLiteral("Bruno"));
    EXPECT_FALSE(w.filterButton());
    EXPECT_FALSE(w.filterMenu());
    EXPECT_EQ(w.window->infoPanel()->text(), QStringLiteral("Dive filter: Disabled"));
    EXPECT_EQ(Settings::instance().currentFilter(), Settings::instance().unfilteredQuery());
    EXPECT_EQ(w.divesInTree(), 4);
}

TEST(frmMainCommands, CancelAfterAFailedOkLeavesTheFilterOff) {
    Window w;
    onModal([&](QWidget* modal) {
        ASSERT_TRUE(modal);
        modal->findChild<QCheckBox*>(QStringLiteral("chkBetween"))->setChecked(true);
        modal->findChild<QLineEdit*>(QStringLiteral("fldStartDepth"))->setText(QStringLiteral("10.5"));
        modal->findChild<QLineEdit*>(QStringLiteral("fldStopDepth"))->setText(QStringLiteral("20"));
        emit modal->findChild<xpButton*>(QStringLiteral("btnOk"))->Click();
        EXPECT_TRUE(modal->isVisible());  // a failed check keeps the dialog open
        emit modal->findChild<xpButton*>(QStringLiteral("btnCancel"))->Click();
    });
    w.window->toolButton(QStringLiteral("FILTER"))->trigger();
    Window::settle();
    EXPECT_EQ(w.boxes.texts(), QStringList{"Invalid start depth."});
    EXPECT_FALSE(w.filterButton());
    EXPECT_FALSE(w.filterMenu());
    EXPECT_EQ(w.window->infoPanel()->text(), QStringLiteral("Dive filter: Disabled"));
    EXPECT_EQ(Settings::instance().currentFilter(), Settings::instance().unfilteredQuery());
    EXPECT_EQ(w.divesInTree(), 4);
}

TEST(frmMainCommands, AFailedStoreLeavesTheFilterAsItWas) {
    Window w;
    w.click("DR", w.a);
    w.window->browser().cursor().setPendingEdit(QStringLiteral("DIVER"), QStringLiteral("Anna"));
    w.fx.exec(QStringLiteral("BEGIN EXCLUSIVE"));  // another program holds the logbook
    w.window->toolButton(QStringLiteral("FILTER"))->trigger();
    Window::settle();
    w.fx.exec(QStringLiteral("ROLLBACK"));
    EXPECT_FALSE(forms::isFormLoaded(QStringLiteral("frmFilter")));
    EXPECT_FALSE(w.filterButton());
    EXPECT_EQ(w.boxes.shown().size(), 1u);
    EXPECT_TRUE(w.window->browser().cursor().hasPendingEdit(static_cast<int32_t>(w.a)));
    EXPECT_EQ(Settings::instance().currentDiveID(), w.a);
}

TEST(frmMainCommands, CalendarCountsScopeAndWalk) {
    Window w;
    CalendarPage& cal = w.calendar();
    const QDate day(2009, 7, 16);
    cal.setValue(day);
    const QCalendarWidget* month = cal.months()[0];
    EXPECT_EQ(month->monthShown(), 7);
    EXPECT_TRUE(drawnBold(month, QDate(2009, 7, 14)));
    EXPECT_FALSE(drawnBold(month, QDate(2009, 7, 15)));
    EXPECT_TRUE(drawnBold(month, day));
    cal.dateClick(day);
    EXPECT_EQ(shown(cal.countLabel()), QStringLiteral("Number of Dives: 3"));
    EXPECT_EQ(shown(cal.dateLabel()), QStringLiteral("Current Date: ") + shortDate(day));

    // The root selected: the scope box is disabled and the scope is every logbook.
    EXPECT_FALSE(cal.scopeBox()->isEnabled());
    // A click in the tree shows the list; the diver goes back to the calendar.
    w.click("LB", w.elba);
    w.calendar();
    EXPECT_TRUE(cal.scopeBox()->isEnabled());
    cal.scopeBox()->click();
    EXPECT_EQ(cal.scopeBox()->text(), QStringLiteral("Current Logbook: Elba"));
    // The box shows today; the selected day stays.
    EXPECT_EQ(shown(cal.dateLabel()), QStringLiteral("Current Date: ") + shortDate(QDate::currentDate()));
    EXPECT_EQ(cal.value(), day);
    EXPECT_TRUE(drawnBold(month, QDate(2009, 7, 14)));

    // Another logbook: the caption, the labels and the bold days follow it.
    w.click("LB", w.ustica);
    w.calendar();
    EXPECT_EQ(cal.scopeBox()->text(), QStringLiteral("Current Logbook: Ustica"));
    EXPECT_EQ(shown(cal.dateLabel()), QStringLiteral("Current Date: ") + shortDate(day));
    EXPECT_EQ(shown(cal.countLabel()), QStringLiteral("Number of Dives: 1"));
    EXPECT_FALSE(drawnBold(month, QDate(2009, 7, 14)));
    EXPECT_TRUE(drawnBold(month, day));
    w.click("DR", w.d);
    w.calendar();
    EXPECT_EQ(shown(cal.countLabel()), QStringLiteral("Number of Dives: 1"));

    // The walk uses every dive of the tree and refreshes the labels.
    w.click("LB", w.elba);
    w.calendar();
    cal.setValue(QDate(2009, 7, 15));
    cal.btnCalendarPrevious_Click();
    EXPECT_EQ(cal.value(), QDate(2009, 7, 14));
    EXPECT_EQ(shown(cal.dateLabel()), QStringLiteral("Current Date: ") + shortDate(QDate(2009, 7, 14)));
    EXPECT_EQ(shown(cal.countLabel()), QStringLiteral("Number of Dives: 1"));
    cal.btnCalendarNext_Click();
    EXPECT_EQ(cal.value(), day);
    EXPECT_EQ(shown(cal.countLabel()), QStringLiteral("Number of Dives: 2"));
    w.boxes.clear();
    cal.btnCalendarNext_Click();
    EXPECT_EQ(cal.value(), day);
    ASSERT_EQ(w.boxes.shown().size(), 1u);
    EXPECT_EQ(w.boxes.shown()[0].text, QStringLiteral("No dives after ") + shortDate(day));
    EXPECT_EQ(w.boxes.shown()[0].style, MsgStyle::OkOnly);
}

TEST(frmMainCommands, MonthGridIsSquareAndShowsConsecutiveMonths) {
    Window w;
    CalendarPage& cal = w.calendar();
    EXPECT_GE(cal.monthColumns(), 1);
    // Room for two months across: a 2 × 2 grid from the selected day's month on.
    const QSize one = cal.months()[0]->sizeHint();
    cal.sizeMonthGrid(1785 + twips::fromPixels(2 * one.width() + twips::toPixels(60)) + twips::fromPixels(1), 100000,
                      0);
    ASSERT_EQ(cal.monthColumns(), 2);
    ASSERT_EQ(cal.months().size(), 4u);
    cal.setValue(QDate(2009, 6, 20));
    const int shown[] = {6, 7, 8, 9};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(cal.months()[static_cast<size_t>(i)]->monthShown(), shown[i]);
    EXPECT_TRUE(drawnBold(cal.months()[1], QDate(2009, 7, 16)));
    // Every twenty fit: the grid stays.
    cal.sizeMonthGrid(10000000, 10000000, 0);
    EXPECT_EQ(cal.monthColumns(), 2);
}

TEST(frmMainCommands, AboutIsModalAndOwnedByTheWindow) {
    Window w;
    bool checked = false;
    onModal([&](QWidget* modal) {
        ASSERT_TRUE(modal);
        EXPECT_EQ(modal->objectName(), QStringLiteral("frmAbout"));
        EXPECT_EQ(modal->parentWidget(), w.window.data());
        checked = true;
        emit modal->findChild<xpButton*>(QStringLiteral("cmdOK"))->Click();
    });
    w.window->menuItem(QStringLiteral("mnuHelpAbout"))->trigger();
    Window::settle();
    EXPECT_TRUE(checked);
    EXPECT_FALSE(forms::isFormLoaded(QStringLiteral("frmAbout")));
}

TEST(frmMainCommands, HelpAndWebCommandsReachTheirPages) {
    Window w;
    ScriptedDesktopService desktop;
    // The test's program folder has no help: each help command says so.
    w.window->menuItem(QStringLiteral("mnuHelpContents"))->trigger();
    w.window->menuItem(QStringLiteral("mnuHelpSearchForHelpOn"))->trigger();
    w.window->tlbMainToolbar_ButtonClick(QStringLiteral("HELP"));
    w.window->tlbMainToolbar_ButtonMenuClick(QStringLiteral("HELP_E"));
    EXPECT_EQ(w.boxes.texts(), QStringList(4, getString(3007)));
    w.window->menuItem(QStringLiteral("mnuHelpUpgrade"))->trigger();
    w.window->menuItem(QStringLiteral("munHelpSupport"))->trigger();
    ASSERT_EQ(desktop.opened().size(), 2);
    EXPECT_TRUE(desktop.opened()[0].endsWith(QStringLiteral("download_computers.php?region=ALL")));
    EXPECT_TRUE(desktop.opened()[1].endsWith(QStringLiteral("?version=240")));
}

}  // namespace

namespace {

TEST(frmMainCommands, WindowsOpenAsTheirCommandsSay) {
    Window w;
    w.click("DR", w.a);
    w.window->browser().cursor().setPendingEdit(QStringLiteral("DIVER"), QStringLiteral("Anna"));
    struct Seen {
        QString name;
        QWidget* owner = nullptr;
        QString diver;
    };
    // Print (menu and toolbar) and Preferences: modal, owned by the main window;
    // the print dialog opens after the typing was stored.
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"frmPrint", [&] { w.window->menuItem(QStringLiteral("mnuPrint"))->trigger(); }},
        {"frmPrint", [&] { w.window->toolButton(QStringLiteral("PRINT"))->trigger(); }},
        {"frmSettings", [&] { w.window->toolButton(QStringLiteral("SETTINGS"))->trigger(); }},
        {"frmSettings", [&] { w.window->menuItem(QStringLiteral("mnuViewPreference"))->trigger(); }},
    };
    for (const auto& [name, run] : commands) {
        SCOPED_TRACE(name);
        Seen seen;
        onModal([&](QWidget* modal) {
            ASSERT_TRUE(modal);
            seen = {modal->objectName(), modal->parentWidget(), w.diver(w.a)};
            modal->close();
        });
        run();
        Window::settle();
        EXPECT_EQ(seen.name, QLatin1String(name));
        EXPECT_EQ(seen.owner, w.window.data());
        if (seen.name == QLatin1String("frmPrint")) {
            EXPECT_EQ(seen.diver, QStringLiteral("Anna"));
        }
        EXPECT_FALSE(forms::isFormLoaded(QLatin1String(name)));
    }

    // The hidden dive computer settings item: modeless, without owner.
    w.window->mnuDownloadSettings_Click();
    QWidget* found = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("frmDiveComputerSettings") && top->isVisible()) found = top;
    ASSERT_TRUE(found);
    EXPECT_EQ(found->parentWidget(), nullptr);
    EXPECT_FALSE(found->isModal());
    // The import item stays hidden and disabled.
    QAction* import = w.window->menuItem(QStringLiteral("mnuImportDB"));
    EXPECT_FALSE(import->isVisible());
    EXPECT_FALSE(import->isEnabled());
}

}  // namespace

TEST(frmMainCommands, TheDayLabelsKeepTheDateAndCountWholeInEveryLanguage) {
    Window w;
    CalendarPage& cal = w.calendar();
    const QDate day(2009, 7, 16);
    for (int16_t language = Settings::LANG_ENGLISH; language <= Settings::LANG_SPANISH; ++language) {
        Settings::instance().setCurrentLanguage(language);
        cal.dateClick(day);
        for (const auto& [label, value] :
             {std::pair{cal.dateLabel(), shortDate(day)}, std::pair{cal.countLabel(), QStringLiteral("3")}}) {
            // The text as the label wraps it: within the label, every line shown.
            const QRect room = label->contentsRect();
            const QRect drawn = label->fontMetrics().boundingRect(QRect(0, 0, room.width(), 10 * room.height()),
                                                                  Qt::AlignLeft | Qt::TextWordWrap, label->text());
            EXPECT_LE(drawn.width(), room.width()) << language << " " << label->text().toStdString();
            EXPECT_LE(drawn.height(), room.height()) << language << " " << label->text().toStdString();
            // The value is never split: on the caption's line, or whole on a line of its own.
            const QStringList lines = label->text().split(QLatin1Char('\n'));
            EXPECT_TRUE(lines.last().endsWith(value)) << language << " " << label->text().toStdString();
            EXPECT_TRUE(lines.size() == 1 || lines.last() == value) << language << " " << label->text().toStdString();
            if (lines.size() == 1) {
                EXPECT_LE(label->fontMetrics().horizontalAdvance(lines[0]), room.width()) << language;
            }
        }
    }
}
