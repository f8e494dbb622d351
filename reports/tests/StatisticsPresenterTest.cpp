// The statistics window's decisions: the category tree, filling a category once,
// the order of computing everything, and the resize layout.
#include "model/Settings.h"
#include "platform/AppError.h"
#include "platform/TestEnvironment.h"
#include "stats/StatisticsLayout.h"
#include "stats/StatisticsPresenter.h"
#include "stats/StatsAskForModePresenter.h"

#include <gtest/gtest.h>

namespace {

// Every test here starts from an English, private environment and a tally of one dive.
// TestEnvironment is a member, so it exists before SetUp writes the language into the global
// Settings.
class StatisticsPresenterTest : public ::testing::Test {
protected:
    void SetUp() override { Settings::instance().setCurrentLanguage(Settings::LANG_ENGLISH); }

    // One dive of 25 m and 45 minutes in a tally outside the Air family. The tests below count on
    // it: 25 m falls in row 1 of the depth chart, and the total time reads 0:45.
    static StatisticsTally tally() {
        StatisticsTally t({false, 2});
        StatisticsRow r;
        r.maxDepth = 25;
        r.diveTime = 45;
        t.add(r);
        return t;
    }
    TestEnvironment env;
};

// The page number comes from the last character of the key, not from the place in the tree: A7
// stands fourth but opens page 7. Before the first click no page is shown, which reads as -1, and
// nothing is computed.
TEST_F(StatisticsPresenterTest, TreeOrderAndPages) {
    StatisticsPresenter p(tally());
    QStringList keys;
    for (const auto& c : p.categories()) {
        keys << c.key;
        EXPECT_EQ(c.page, c.key.right(1).toInt());
        EXPECT_FALSE(c.computed);
    }
    EXPECT_EQ(keys, (QStringList{"A0", "A1", "A2", "A7", "A3", "A4", "A5", "A6"}));
    EXPECT_EQ(p.shownPage(), -1);
}

TEST_F(StatisticsPresenterTest, AClickShowsAndFillsItsCategoryOnce) {
    StatisticsPresenter p(tally());
    p.nodeClick(QStringLiteral("A1"));
    EXPECT_EQ(p.title(), QStringLiteral("Depth "));
    EXPECT_EQ(p.shownPage(), 1);
    EXPECT_EQ(p.chart(1).data().counts.at(1), 1);
    // A selection survives a second click: the category is not filled again.
    p.chart(1).select(BarChartModel::Element::Bar, 1);
    // Leaving for the history and coming back makes the second click on A1 a real change of page.
    // Filling the chart again would drop the selection that the footnote reports.
    p.nodeClick(QStringLiteral("A0"));
    p.nodeClick(QStringLiteral("A1"));
    EXPECT_EQ(p.chart(1).footnote(), QStringLiteral("Selected Dives = 1"));
    EXPECT_EQ(p.history().totTime, QStringLiteral("0:45"));
    // The root changes nothing.
    p.nodeClick(QLatin1String(StatisticsPresenter::ROOT_KEY));
    EXPECT_EQ(p.shownPage(), 1);
    EXPECT_EQ(p.title(), QStringLiteral("Depth "));
}

// The categories are computed in tree order, so the last one, A6, decides the page and title that
// stay. Charts exist for pages 1 to 7; page 0 holds the history and has none, so asking for its
// chart throws.
TEST_F(StatisticsPresenterTest, ComputeAllLeavesTheErrorsPageShown) {
    StatisticsPresenter p(tally());
    p.computeAllStatistics();
    EXPECT_EQ(p.shownPage(), 6);
    EXPECT_EQ(p.title(), QStringLiteral("Errors "));
    for (const auto& c : p.categories()) EXPECT_TRUE(c.computed) << c.key.toStdString();
    EXPECT_EQ(p.chart(7).data().labels, (QStringList{"Deco", "No Deco"}));
    EXPECT_THROW(p.chart(0), AppError);
    EXPECT_THROW(p.chart(8), AppError);
}

// The client area is 7905 by 5085, which puts the OK button at (6605, 4685) and the left edge of
// the expand button at 5345. The page is inset in the bottom frame, so it starts at (2150, 760).
TEST(StatisticsLayoutTest, DesignSizeAndShrunkWindow) {
    StatisticsLayout l;
    l.resize(8025 - 120, 5505 - 420);  // the client area of the design size
    EXPECT_EQ(l.cmdOk.topLeft(), QPoint(8025 - 120 - 1300, 5505 - 420 - 400));
    EXPECT_EQ(l.cmdExpand.left(), l.cmdOk.left() - 135 - 1125);
    EXPECT_EQ(l.frameBottom.top(), 30 + 480 + 50);
    EXPECT_EQ(l.frameBottom.left(), 2070);
    EXPECT_EQ(l.page, QRect(l.frameBottom.left() + 80, l.frameBottom.top() + 200, l.frameBottom.width() - 160,
                            l.frameBottom.height() - 420));
    // A copy is needed because resize changes the layout in place.
    const StatisticsLayout before = l;
    l.resize(1000, 100);  // sizes that would be negative keep their control where it was
    EXPECT_EQ(l.lblSetting, before.lblSetting);
    EXPECT_EQ(l.tvSettings, before.tvSettings);
    EXPECT_EQ(l.page, before.page);
    EXPECT_GE(l.cmdOk.width(), 0);
}

TEST(StatisticsLayoutTest, AWiderTreeMovesTheTitleAndThePageInAWindowAsMuchWider) {
    StatisticsLayout design, wide;
    design.resize(8025, 5505);
    // The tree is widened before the resize, which then places the other controls from its new
    // width. Only the right edge of the tree moves; the title, frame, page and OK button keep
    // their size and shift by 600.
    wide.widenTree(600);
    wide.resize(8025 + 600, 5505);
    EXPECT_EQ(wide.tvSettings, design.tvSettings.adjusted(0, 0, 600, 0));
    for (const auto& [a, b] :
         {std::pair{wide.lblSetting, design.lblSetting}, std::pair{wide.frameBottom, design.frameBottom},
          std::pair{wide.page, design.page}, std::pair{wide.cmdOk, design.cmdOk}})
        EXPECT_EQ(a, b.translated(600, 0));
}

TEST(StatisticsLayoutTest, ExpandButtonCycle) {
    EXPECT_EQ(toggleExpand(StatsWindowState::Normal).state, StatsWindowState::Maximized);
    EXPECT_EQ(toggleExpand(StatsWindowState::Normal).captionText, 1971);
    EXPECT_EQ(toggleExpand(StatsWindowState::Maximized).captionText, 1970);
    EXPECT_EQ(toggleExpand(StatsWindowState::Minimized).state, StatsWindowState::Minimized);
    EXPECT_EQ(toggleExpand(StatsWindowState::Minimized).captionText, 0);
}

}  // namespace

namespace {

// Ticking the box takes the asking out of the setting and keeps its scope: 3 becomes 2 and 1
// becomes 0. The button pressed decides only the mode of this opening, 0 for the current logbook
// and 2 for all of them.
TEST(StatsAskForMode, DontShowAgainStoresTheSettingWhicheverButton) {
    struct Case {
        int16_t setting;
        bool allLogbooks;
        bool dontShow;
        int16_t mode;
        int16_t stored;
    };
    const Case cases[] = {
        {3, false, true, 0, 2},  // "Current Logbook" keeps the stored all-logbooks choice
        {3, true, true, 2, 2},
        {1, true, true, 2, 0},
        {3, true, false, 2, 3},  // unchecked: nothing stored
    };
    for (const Case& c : cases) {
        // A new environment for each case, since Settings is global and a stored value would
        // otherwise reach the next case.
        TestEnvironment env;
        Settings::instance().setCurrentStatisticsMode(c.setting);
        StatsAskForModePresenter p;
        EXPECT_EQ(p.getStatsMode(), 0);
        if (c.allLogbooks)
            p.allLogbooks(c.dontShow);
        else
            p.currentLogbook(c.dontShow);
        EXPECT_EQ(p.getStatsMode(), c.mode);
        EXPECT_EQ(Settings::instance().currentStatisticsMode(), c.stored);
        env.resetGlobals();  // read back what the store holds
        EXPECT_EQ(Settings::instance().currentStatisticsMode(), c.dontShow ? c.stored : 3) << c.setting;
    }
}

// cancel() takes no check box state, so a ticked box cannot change the setting; the mode -1 tells
// the caller that no scope was chosen.
TEST(StatsAskForMode, CancelIgnoresTheCheckBox) {
    TestEnvironment env;
    Settings::instance().setCurrentStatisticsMode(3);
    StatsAskForModePresenter p;
    p.cancel();
    EXPECT_EQ(p.getStatsMode(), -1);
    EXPECT_EQ(Settings::instance().currentStatisticsMode(), 3);
}

}  // namespace
