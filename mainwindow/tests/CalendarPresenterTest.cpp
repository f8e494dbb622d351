// The calendar page's decisions over a real tree: counts by scope, bold days,
// and the walk from one dive day to the next.
#include "BrowserTestSupport.h"
#include "browser/LogbookTree.h"
#include "calendar/CalendarPresenter.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// Formats with the same system locale and short format that the expected texts need, so the tests
// hold whatever locale the machine runs under.
QString shortDate(const QDate& d) { return QLocale::system().toString(d, QLocale::ShortFormat); }

// Two logbooks share one dive day so that the scopes can be told apart: 12 May has two dives in
// Elba and one in Ustica, 2 May belongs to Elba alone and 20 May to Ustica alone. `calendar` is
// built from `tree`, so `tree` has to stay declared before it, as members are initialised in the
// order of their declaration.
class CalendarPresenterTest : public ::testing::Test {
protected:
    CalendarPresenterTest() : calendar(tree) {
        // Comes first because it releases and recreates the global settings; `build` later takes
        // the database name and the filter from them.
        configure(fx, 32);
        a = fx.addLogbook(QStringLiteral("Elba"), 32);
        b = fx.addLogbook(QStringLiteral("Ustica"), 32);
        fx.addDive(a, QStringLiteral("2024-05-02 10:00:00"), QString(), {{QStringLiteral("MAX_DEPTH"), 12.0}});
        fx.addDive(a, QStringLiteral("2024-05-12 09:00:00"), QString(), {{QStringLiteral("MAX_DEPTH"), 35.0}});
        fx.addDive(a, QStringLiteral("2024-05-12 15:00:00"), QString(), {{QStringLiteral("MAX_DEPTH"), 18.0}});
        fx.addDive(b, QStringLiteral("2024-05-12 11:00:00"), QString(), {{QStringLiteral("MAX_DEPTH"), 22.0}});
        fx.addDive(b, QStringLiteral("2024-05-20 11:00:00"), QString(), {{QStringLiteral("MAX_DEPTH"), 40.0}});
        build(Settings::instance().currentFilter());
    }
    // The filter is a whole SELECT statement. A test can call this again to change what the
    // calendar sees, without making a new presenter.
    void build(const QString& filter) { tree.build(32, NodeKey(), Settings::instance().databaseName(), filter); }
    LogbookFixture fx;
    int64_t a = 0, b = 0;
    LogbookTree tree;
    CalendarPresenter calendar;
};

TEST_F(CalendarPresenterTest, WalkOverTheDiveDays) {
    struct Case {
        QDate from;
        bool next;
        std::optional<QDate> to;
        const char* message;
    };
    const QDate may2(2024, 5, 2), may10(2024, 5, 10), may12(2024, 5, 12), may20(2024, 5, 20);
    // 10 May has no dive, so a walk may start on any day. The start day itself never counts: from
    // 12 May the next day is 20 May. An empty `to` stands for the end of the walk, and only then
    // is the message compared.
    const Case cases[] = {
        {may10, true, may12, ""},
        {may10, false, may2, ""},
        {may12, true, may20, ""},
        {may12, false, may2, ""},
        {may20, true, {}, "No dives after "},
        {may2, false, {}, "No dives before "},
    };
    for (const Case& c : cases) {
        const auto walk = c.next ? calendar.next(c.from) : calendar.previous(c.from);
        EXPECT_EQ(walk.day, c.to) << c.from.toString().toStdString();
        EXPECT_EQ(walk.message, c.to ? QString() : QLatin1String(c.message) + shortDate(c.from));
    }
}

TEST_F(CalendarPresenterTest, CountsByScopeAndTheScopeCaption) {
    const QDate may12(2024, 5, 12);
    EXPECT_EQ(calendar.currentDateText(may12), QStringLiteral("Current Date: ") + shortDate(may12));
    EXPECT_EQ(calendar.divesNumberText(may12), QStringLiteral("Number of Dives: 3"));
    // A day without dives shows the caption with no number, not a zero.
    EXPECT_EQ(calendar.divesNumberText(QDate(2024, 5, 13)), QStringLiteral("Number of Dives:"));
    calendar.setScopeChecked(true);
    // Checked without a selected logbook: every dive counts.
    EXPECT_EQ(calendar.scopeCaption(), QStringLiteral("Current Logbook"));
    EXPECT_EQ(calendar.divesNumberText(may12), QStringLiteral("Number of Dives: 3"));
    Settings::instance().setCurrentLogbookID(static_cast<int32_t>(a));
    EXPECT_EQ(calendar.scopeCaption(), QStringLiteral("Current Logbook: Elba"));
    EXPECT_EQ(calendar.divesNumberText(may12), QStringLiteral("Number of Dives: 2"));
    // The caption follows the selection.
    Settings::instance().setCurrentLogbookID(static_cast<int32_t>(b));
    // Nothing is rebuilt between the two selections, so the caption has to be looked up when it is
    // asked for.
    EXPECT_EQ(calendar.scopeCaption(), QStringLiteral("Current Logbook: Ustica"));
    // A logbook without records shows the text alone.
    Settings::instance().setCurrentLogbookID(9999);
    EXPECT_EQ(calendar.divesNumberText(may12), QStringLiteral("Number of Dives:"));
    EXPECT_FALSE(calendar.isBold(may12));
}

TEST_F(CalendarPresenterTest, BoldDaysFollowTheLastBuild) {
    const QDate start(2024, 4, 28);
    std::vector<bool> expected(42);
    // The index is the number of days after 28 April: 2 May is 4, 12 May is 14 and 20 May is 22.
    expected[4] = expected[14] = expected[22] = true;  // 2, 12 and 20 May
    EXPECT_EQ(calendar.boldDays(start, 42), expected);
    calendar.setScopeChecked(true);
    Settings::instance().setCurrentLogbookID(static_cast<int32_t>(b));
    // Ustica has dives on 12 and 20 May only, so 2 May loses its mark.
    expected[4] = false;
    EXPECT_EQ(calendar.boldDays(start, 42), expected);

    // A filter that hides 12 May: neither bold nor a walk target.
    calendar.setScopeChecked(false);
    // Only the 40 m dive of 20 May is deeper than 36; the deepest of 12 May is 35. The walk from 1
    // May therefore passes over both 2 and 12 May.
    build(QStringLiteral("SELECT * FROM DIVE WHERE DIVE_ID IS NOT NULL AND MAX_DEPTH > 36 ORDER BY [DATETIME] DESC"));
    EXPECT_FALSE(calendar.isBold(QDate(2024, 5, 12)));
    EXPECT_TRUE(calendar.isBold(QDate(2024, 5, 20)));
    EXPECT_EQ(calendar.next(QDate(2024, 5, 1)).day, QDate(2024, 5, 20));
}

TEST_F(CalendarPresenterTest, NoDivesGiveBothMessages) {
    // No dive is deeper than 100, which leaves the tree without a dive day in either direction.
    build(QStringLiteral("SELECT * FROM DIVE WHERE DIVE_ID IS NOT NULL AND MAX_DEPTH > 100 ORDER BY [DATETIME] DESC"));
    EXPECT_FALSE(calendar.next(QDate(2024, 5, 1)).day.has_value());
    EXPECT_FALSE(calendar.previous(QDate(2024, 5, 1)).day.has_value());
    EXPECT_TRUE(calendar.boldDays(QDate(2024, 5, 1), 0).empty());
}

}  // namespace
