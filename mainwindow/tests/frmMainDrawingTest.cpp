// The main window draws what a command or a selection changed once: no widget
// is drawn twice for one change, no tab page on the way is shown, and a list
// whose rows did not change is not filled again; what the lists show is what
// the browser holds.

#include "BrowserTestSupport.h"
#include "editing/ModifyDateTimePresenter.h"
#include "frame/frmMain.h"
#include "gui/platform/FormRegistry.h"
#include "pagewidgets/DiveListModel.h"
#include "platform/ScriptedMessageService.h"
#include "texts/Texts.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QTabWidget>
#include <QTreeView>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {
const QString kSamples = QStringLiteral("0010000000000000") + QStringLiteral("0020000000010000");

// Notes that something was drawn, so a wait can end when nothing more is.
struct PaintSeen : QObject {
    bool seen = false;
    // Installed on the application, the filter sees the paint events of every widget, so drawn()
    // need not know which ones will repaint.
    PaintSeen() { qApp->installEventFilter(this); }
    ~PaintSeen() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) seen = true;
        // False lets the event go on to its receiver; true would swallow it and nothing would be
        // drawn.
        return false;
    }
};

struct Window {
    PaintSeen paintSeen;
    LogbookFixture fx;
    ScriptedMessageService boxes;
    QPointer<frmMain> window;
    int64_t elba = 0, ustica = 0, a = 0, b = 0, c = 0, d = 0;

    Window() {
        configure(fx, 32);
        elba = fx.addLogbook(QStringLiteral("Elba"), 32);
        ustica = fx.addLogbook(QStringLiteral("Ustica"), 32);
        a = fx.addDive(elba, QStringLiteral("2009-07-14 10:30:00"), kSamples,
                       {{QStringLiteral("DIVER"), QStringLiteral("Anna")}});
        b = fx.addDive(elba, QStringLiteral("2009-07-15 11:00:00"), kSamples);
        c = fx.addDive(elba, QStringLiteral("2009-07-16 09:15:00"), kSamples,
                       {{QStringLiteral("LOCATION"), QStringLiteral("Secca della Colombara")}});
        d = fx.addDive(ustica, QStringLiteral("2009-07-17 12:00:00"), QString());
        window = new frmMain;
        window->load();
        window->show();
        // Elba is opened and drawn during set-up, so that selecting one of its dives later does
        // not also have to open the branch within the change being measured.
        item("LB", elba)->setExpanded(true);
        drawn();
    }
    ~Window() {
        // The forms go while the logbook fixture and the message service are still alive, because
        // members are destroyed only after this body has run.
        forms::unloadAllForms();
        drawn();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Lets the window draw whatever is pending, until a round draws nothing.
    void drawn() {
        // One round may not be enough, as handling events can ask for further painting. The limit
        // of twenty keeps a widget that repaints endlessly from hanging the test.
        for (int round = 0; round < 20; ++round) {
            paintSeen.seen = false;
            QCoreApplication::processEvents();
            if (!paintSeen.seen) return;
        }
    }
    QTreeWidgetItem* item(const char* kind, int64_t id) const {
        return window->treeItem(NodeKey::parse(QLatin1String(kind) + QString::number(id)));
    }
    void click(QTreeWidgetItem* i) {
        window->treeView()->setCurrentItem(i);
        drawn();
    }
    // What the lists show is what the browser holds.
    void expectListsAsTheBrowserHolds() const {
        const BrowserPresenter& browser = window->browser();
        QTreeWidget* logbooks = window->listView();
        // The row counts must agree before the loop, since it uses the same index on both sides. A
        // failed ASSERT leaves only this helper, and the calling test runs on.
        ASSERT_EQ(logbooks->topLevelItemCount(), static_cast<int>(browser.logbookList().size()));
        for (int r = 0; r < logbooks->topLevelItemCount(); ++r) {
            const listPages::Item& held = browser.logbookList()[static_cast<size_t>(r)];
            EXPECT_EQ(logbooks->topLevelItem(r)->text(0), held.text);
            EXPECT_EQ(logbooks->topLevelItem(r)->text(1), held.subItems.value(0));
        }
        const QAbstractItemModel* dives = window->diveRecord()->model();
        ASSERT_EQ(dives->rowCount(), browser.diveList().size());
        for (int r = 0; r < dives->rowCount(); ++r) {
            const listPages::Item held = browser.diveList().item(r);
            EXPECT_EQ(dives->index(r, 0).data().toString(), held.text) << "row " << r;
            // Column 0 is the item's own text, so the sub-items lag one behind: column 3 is
            // compared with sub-item 2.
            for (int col = 1; col < dives->columnCount(); ++col)
                EXPECT_EQ(dives->index(r, col).data().toString(), held.subItems.value(col - 1))
                    << "row " << r << " column " << col;
        }
    }
};

// Counts, for every widget, the times it is drawn, and the times each page
// of the dive tabs is shown.
struct Drawing : QObject {
    QTabWidget* tabs;
    QHash<QObject*, int> paints;
    QHash<QObject*, int> pagesShown;
    explicit Drawing(QTabWidget* t) : tabs(t) { qApp->installEventFilter(this); }
    ~Drawing() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints[o];
        // An application filter also receives events of objects that are not widgets, so the type
        // is checked before the cast. indexOf() is -1 for a widget that is not a page of these
        // tabs, which leaves out everything else that is shown.
        if (e->type() == QEvent::Show && o->isWidgetType() && tabs->indexOf(static_cast<QWidget*>(o)) >= 0)
            ++pagesShown[o];
        return false;
    }
    // Gives an empty string when no widget was painted more than once. Otherwise each offender is
    // listed with its parents, so that an unnamed viewport can still be found; a parent without a
    // name appears as its class. The length is tested before a parent is added, so a path may pass
    // 200 characters by its last part.
    QString drawnTwice() const {
        QStringList twice;
        for (auto it = paints.cbegin(); it != paints.cend(); ++it)
            if (it.value() > 1) {
                QString name = it.key()->objectName();
                for (QObject* p = it.key()->parent(); p && name.size() < 200; p = p->parent())
                    name +=
                        QLatin1Char('/') + (p->objectName().isEmpty() ? p->metaObject()->className() : p->objectName());
                twice << QStringLiteral("%1 (%2 times)").arg(name).arg(it.value());
            }
        return twice.join(QStringLiteral(", "));
    }
};
}  // namespace

// Each case brings a new window into its starting state, then makes one change under a Drawing and
// waits until painting stops. The counts therefore cover the change and all the repainting it
// leads to, but not the set-up.
TEST(frmMainDrawing, EachChangeIsDrawnOnceAndNoPageOnTheWayIsShown) {
    struct Case {
        const char* what;
        std::function<void(Window&)> before;
        std::function<void(Window&)> run;
        int tab;                // the dive tab shown after it
        bool listDrawn = true;  // the dive list shows other rows after it
    };
    const std::vector<Case> cases{
        {"a dive selected from its logbook", [](Window& w) { w.click(w.item("LB", w.elba)); },
         [](Window& w) { w.window->treeView()->setCurrentItem(w.item("DR", w.b)); }, 2},
        {"a logbook selected from one of its dives", [](Window& w) { w.click(w.item("DR", w.b)); },
         [](Window& w) { w.window->treeView()->setCurrentItem(w.item("LB", w.elba)); }, 0},
        {"a dive deleted", [](Window& w) { w.click(w.item("DR", w.b)); },
         [](Window& w) {
             // The answer must be waiting before the trigger, because the question is asked while
             // trigger() is still running.
             w.boxes.queueAnswer(MsgResult::Yes);
             w.window->menuItem(QStringLiteral("mnuLBDelete"))->trigger();
         },
         0},
        {"a logbook deleted", [](Window& w) { w.click(w.item("LB", w.ustica)); },
         [](Window& w) {
             w.boxes.queueAnswer(MsgResult::Yes);
             w.window->menuItem(QStringLiteral("mnuLBDelete"))->trigger();
         },
         0},
        {"a logbook renamed", [](Window& w) { w.click(w.item("LB", w.elba)); },
         [](Window& w) { w.window->editingCommands().tvTreeView_AfterLabelEdit(QStringLiteral("Capri")); }, 0, false},
        {"a dive's time changed", [](Window& w) { w.click(w.item("DR", w.b)); },
         [](Window& w) {
             // The replaced hook works the presenter directly, so no dialog has to be driven. Dive
             // b moves from 15 to 13 July, which puts it before dive a on the 14th, and it is
             // expected to stay the selected dive, on tab 2.
             w.window->showModifyDateTime = [](ModifyDateTimePresenter& p) {
                 p.setDate(QDate(2009, 7, 13));
                 p.OKButton_Click();
             };
             w.window->menuItem(QStringLiteral("mnuLBModifyDiveTime"))->trigger();
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A window and logbook of its own for each case, so a deleted dive or a renamed logbook
        // does not carry over into the next one.
        Window w;
        c.before(w);
        // Created after the set-up, whose painting must not count. Being declared after w, it is
        // also destroyed first and takes its filter away before the window is torn down.
        Drawing drawing(w.window->tabDive());
        c.run(w);
        w.drawn();
        EXPECT_EQ(drawing.drawnTwice().toStdString(), "");
        // Without this, a change that drew nothing at all would also pass the check for double
        // drawing.
        EXPECT_GE(drawing.paints.value(w.window->treeView()->viewport()), 1) << "the tree was drawn";
        if (!c.listDrawn) {
            EXPECT_EQ(drawing.paints.value(w.window->diveRecord()->viewport()), 0) << "the dive list was drawn";
        }
        EXPECT_EQ(w.window->tabDive()->currentIndex(), c.tab);
        // Pages that were shown are compared with the final tab. If the change stays on the same
        // tab the hash may be empty, and that passes too.
        for (auto it = drawing.pagesShown.cbegin(); it != drawing.pagesShown.cend(); ++it)
            EXPECT_EQ(w.window->tabDive()->indexOf(static_cast<QWidget*>(it.key())), c.tab)
                << "a page on the way was shown";
        for (const MessageRequest& box : w.boxes.shown()) EXPECT_EQ(box.title, getString(1003));
        w.expectListsAsTheBrowserHolds();
    }
}

TEST(frmMainDrawing, ListsAreFilledAgainOnlyWhenTheirRowsChanged) {
    Window w;
    QTreeWidget* logbooks = w.window->listView();
    // The row's address serves as the mark of an untouched list: filling it again would replace
    // the items, and row 0 would be another object.
    QTreeWidgetItem* elbaRow = logbooks->topLevelItem(0);
    ASSERT_EQ(elbaRow->text(1), QStringLiteral("3"));
    int resets = 0;
    // The dive list is watched through its model, where filling again shows up as a reset.
    QObject::connect(w.window->diveRecord()->model(), &QAbstractItemModel::modelReset, [&] { ++resets; });

    // The logbook list of the root, shown again unchanged, keeps its rows.
    w.click(w.item("LB", w.elba));
    w.click(w.window->treeView()->topLevelItem(0));
    EXPECT_EQ(logbooks->topLevelItem(0), elbaRow);

    // A renamed logbook keeps its dive list: its rows are the same dives.
    w.click(w.item("LB", w.elba));
    // Selecting Elba may itself fill the dive list, so counting starts from zero just before the
    // rename.
    resets = 0;
    EXPECT_FALSE(w.window->editingCommands().tvTreeView_AfterLabelEdit(QStringLiteral("Capri")));
    EXPECT_EQ(resets, 0);
    w.expectListsAsTheBrowserHolds();

    // What the diver typed for a dive, or chose in a list box, is in the
    // logbook's dive list when the logbook is selected again.
    struct Edit {
        const char* what;
        std::function<void(Window&)> run;
        int column;
        QString shown;
    };
    // The two edits take different ways: the typed text is left pending on the cursor and has to
    // be stored by the selection that follows, while the chosen value goes through editColumn(),
    // which reports its result. In the second entry the first 3 is the value given to ACTIVITY and
    // the second is the list column where its text is expected.
    const std::vector<Edit> edits{
        {"typed",
         [](Window& w) {
             w.window->browser().cursor().setPendingEdit(QStringLiteral("DIVER"), QStringLiteral("Bruno"));
         },
         1, QStringLiteral("Bruno")},
        {"chosen",
         [](Window& w) { ASSERT_TRUE(w.window->browser().cursor().editColumn(QStringLiteral("ACTIVITY"), 3).ok()); }, 3,
         getString(1103)},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        w.click(w.item("DR", w.b));
        e.run(w);
        w.click(w.item("LB", w.elba));
        const QAbstractItemModel* dives = w.window->diveRecord()->model();
        ASSERT_EQ(dives->rowCount(), 3);
        // Row 1 is dive b: Elba's dives are dated 14, 15 and 16 July, and b is the second.
        EXPECT_EQ(dives->index(1, e.column).data().toString(), e.shown) << "row of dive b";
        w.expectListsAsTheBrowserHolds();
    }

    // A deleted dive's logbook shows one dive less in the logbook list.
    w.click(w.item("DR", w.a));
    // Dive a is one of the three that Elba's row counted at the start, so the row must now read 2.
    // The root is selected afterwards to bring the logbook list up to date, and the name Capri
    // from the earlier rename must still be there.
    w.boxes.queueAnswer(MsgResult::Yes);
    w.window->menuItem(QStringLiteral("mnuLBDelete"))->trigger();
    w.click(w.window->treeView()->topLevelItem(0));
    EXPECT_EQ(logbooks->topLevelItem(0)->text(0), QStringLiteral("Capri"));
    EXPECT_EQ(logbooks->topLevelItem(0)->text(1), QStringLiteral("2"));
    w.expectListsAsTheBrowserHolds();
}
