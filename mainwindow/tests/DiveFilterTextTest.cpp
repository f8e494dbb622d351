// The dive filter's statement text: the exact texts of each choice, the checks
// of typed bounds, and the filter run against a real logbook.
#include "LogbookFixture.h"
#include "filter/DiveFilterText.h"
#include "store/Workspace.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const QString DEFAULT = QStringLiteral("SELECT * FROM DIVE WHERE DIVE_ID IS NOT NULL");
// The base statement, metric depths, and 2 as the family number. The number decides the code for
// bottom time: the case below with 3 expects DIVE_MODE = 3.
const FilterContext METRIC{DEFAULT, false, 2};

// Compares whole statements character by character, spaces included. The double spaces belong to
// the expected text, because neighbouring clauses each bring a space of their own.
TEST(DiveFilterText, ExactTexts) {
    struct Case {
        const char* name;
        FilterChoices choices;
        FilterContext context;
        const char* text;
    };
    FilterChoices none;
    FilterChoices decoDepth;
    decoDepth.deco = FilterChoices::Deco::InDeco;
    decoDepth.byDepth = true;
    decoDepth.lowerDepth = QStringLiteral("10");
    decoDepth.upperDepth = QStringLiteral("30");
    FilterChoices noDecoActivity;
    noDecoActivity.deco = FilterChoices::Deco::NoDeco;
    noDecoActivity.byActivity = true;
    noDecoActivity.activity = 4;
    noDecoActivity.byGas = true;
    noDecoActivity.gas = FilterChoices::Gas::BottomTime;
    // The activity box is checked but no activity is set, which must add no clause rather than one
    // with an unusable number.
    FilterChoices noActivityChosen;
    noActivityChosen.byActivity = true;
    FilterChoices dates;
    dates.byDate = true;
    // The 59 seconds check that the time is cut to the minute, not rounded: the literal reads
    // 14:05, not 14:06.
    dates.start = QDateTime(QDate(2024, 3, 15), QTime(14, 5, 59));
    dates.stop = QDateTime(QDate(2024, 12, 1), QTime(9, 0));
    FilterChoices nitrox;
    nitrox.byGas = true;
    nitrox.gas = FilterChoices::Gas::Nitrox;

    const Case cases[] = {
        {"nothing checked", none, METRIC, "SELECT * FROM DIVE WHERE DIVE_ID IS NOT NULL  ORDER BY [DATETIME] DESC"},
        {"deco with depths", decoDepth, METRIC,
         "SELECT * FROM DIVE WHERE DIVE_ID IS NOT NULL AND DECO_FLAG <> 0  AND MAX_DEPTH BETWEEN 10 AND 30  ORDER BY "
         "[DATETIME] DESC"},
        {"no deco, activity, bottom time of the Tarsel family", noDecoActivity, FilterContext{DEFAULT, false, 3},
         "SELECT * FROM DIVE WHERE DIVE_ID IS NOT NULL AND DECO_FLAG = 0  AND ACTIVITY = 4  AND DIVE_MODE = 3  ORDER "
         "BY [DATETIME] DESC"},
        {"activity without a choice", noActivityChosen, METRIC,
         "SELECT * FROM DIVE WHERE DIVE_ID IS NOT NULL  ORDER BY [DATETIME] DESC"},
        {"date range to the minute", dates, METRIC,
         "SELECT * FROM DIVE WHERE DIVE_ID IS NOT NULL  AND [DATETIME] BETWEEN #03/15/2024 14:05# AND #12/01/2024 "
         "09:00#  ORDER BY [DATETIME] DESC"},
        {"nitrox", nitrox, METRIC,
         "SELECT * FROM DIVE WHERE DIVE_ID IS NOT NULL  AND DIVE_MODE = 1  ORDER BY [DATETIME] DESC"},
    };
    for (const Case& c : cases) {
        const FilterBuild b = buildDiveFilter(c.choices, c.context);
        EXPECT_TRUE(b.ok) << c.name;
        EXPECT_EQ(b.text, QLatin1String(c.text)) << c.name;
    }
}

// Each bad field has its own number: 3015 for the start date, 3016 for the stop date, 3017 for the
// lower depth and 3018 for the upper one. They are collected in that order instead of stopping at
// the first, so a bad date and a bad depth are reported together.
TEST(DiveFilterText, BadEntriesGiveTheirMessagesAllTogether) {
    struct Case {
        const char* lower;
        const char* upper;
        bool byDate;
        std::vector<int> messages;
    };
    // A bound must be one to five plain digits: 123456 is refused for its length, while 12345
    // passes. The pair 12345 and 7 also shows that a lower bound above the upper one is accepted.
    // In the last case neither date is set, yet only 3015 comes, so a missing start hides the
    // missing stop.
    const Case cases[] = {
        {"10.5", "20", false, {3017}},
        {"-5", "20", false, {3017}},
        {"", "20", false, {3017}},
        {"10", "", false, {3018}},
        {"10", "1234567890123456789012345678901234567890", false, {3018}},
        {"123456", "7", false, {3017}},
        {"12345", "7", false, {}},
        {"10", "x", true, {3015, 3018}},
    };
    for (const Case& c : cases) {
        FilterChoices f;
        f.byDepth = true;
        f.lowerDepth = QLatin1String(c.lower);
        f.upperDepth = QLatin1String(c.upper);
        f.byDate = c.byDate;  // with no date in the start picker
        const FilterBuild b = buildDiveFilter(f, METRIC);
        EXPECT_EQ(b.messages, c.messages) << c.lower << " " << c.upper;
        EXPECT_EQ(b.ok, c.messages.empty());
        // A refused filter gives no statement at all, so a caller can't run half of one by
        // mistake.
        EXPECT_EQ(b.text.isEmpty(), !b.ok);
    }
    FilterChoices noStop;
    noStop.byDate = true;
    noStop.start = QDateTime::currentDateTime();
    EXPECT_EQ(buildDiveFilter(noStop, METRIC).messages, std::vector<int>{3016});
}

// Typed text never reaches the statement: whatever is in the depth fields,
// the text holds only fixed words, digits and date literals.
TEST(DiveFilterText, NoTypedTextReachesTheStatement) {
    // Anchored at both ends, so nothing may stand before, between or after the listed pieces. The
    // depth clause has a metric and an imperial form, each with bounds of one to five digits. By
    // default `\d` matches ASCII digits only, so full-width digits would fail the match.
    const QRegularExpression allowed(QStringLiteral(
        R"(^SELECT \* FROM DIVE WHERE DIVE_ID IS NOT NULL( AND DECO_FLAG (<> 0|= 0))? (( AND \[DATETIME\] BETWEEN #\d\d/\d\d/\d{4} \d\d:\d\d# AND #\d\d/\d\d/\d{4} \d\d:\d\d# )|( AND (MAX_DEPTH|CAST\(MAX_DEPTH / 0\.303 \+ 0\.4999 AS INTEGER\)) BETWEEN \d{1,5} AND \d{1,5} )|( AND ACTIVITY = \d{1,2} )|( AND DIVE_MODE = \d ))* ORDER BY \[DATETIME\] DESC$)"));
    // The fixed seed gives the same 4000 combinations on each run, so a failure can be repeated.
    QRandomGenerator rng(17);
    // Mixes usable numbers with SQL fragments, hexadecimal and exponent forms, surrounding spaces,
    // full-width digits, an empty text and leading zeros.
    const QStringList typed{
        "10", "'; DROP TABLE DIVE; --", "1 OR 1=1", "0x10", "99999", "１２", "1e3", " 5", "5 ", "", "00007"};
    int built = 0;
    for (int i = 0; i < 4000; ++i) {
        FilterChoices f;
        f.deco = static_cast<FilterChoices::Deco>(rng.bounded(3));
        f.byDate = rng.bounded(2);
        // One time in four the date stays unset, so the refusal of missing dates is exercised
        // along with the valid ranges.
        if (rng.bounded(4))
            f.start = QDateTime(QDate(2000 + rng.bounded(30), 1 + rng.bounded(12), 1), QTime(rng.bounded(24), 0));
        if (rng.bounded(4)) f.stop = QDateTime(QDate(2000 + rng.bounded(30), 1 + rng.bounded(12), 28), QTime(23, 59));
        f.byDepth = rng.bounded(2);
        f.lowerDepth = typed[rng.bounded(typed.size())];
        f.upperDepth = typed[rng.bounded(typed.size())];
        f.byActivity = rng.bounded(2);
        // Runs from -2 to 13, so negative values occur as well. The pattern has no minus sign, so
        // such a value must not show up in the statement.
        f.activity = rng.bounded(16) - 2;
        f.byGas = rng.bounded(2);
        f.gas = static_cast<FilterChoices::Gas>(rng.bounded(3));
        const FilterBuild b =
            buildDiveFilter(f, FilterContext{DEFAULT, rng.bounded(2) == 1, int16_t(2 + rng.bounded(2))});
        if (!b.ok) continue;
        ++built;
        EXPECT_TRUE(allowed.match(b.text).hasMatch()) << b.text.toStdString();
    }
    // Refused choices are skipped above. Without this check the test would also pass if the
    // builder refused everything.
    EXPECT_GT(built, 100);
}

// Runs the built statements through the database layer on a real logbook file, which shows whether
// the engine understands them and not just whether the text looks right.
class DiveFilterRun : public ::testing::Test {
protected:
    // Returns the MAX_DEPTH texts of the dives found, which the tests use to tell the dives apart.
    // They come newest first, because the statement sorts by descending date.
    QStringList datesOf(const FilterChoices& f, bool imperial) {
        const FilterBuild b = buildDiveFilter(f, FilterContext{DEFAULT, imperial, 3});
        EXPECT_TRUE(b.ok);
        Database d = Workspace::defaultWorkspace().openDatabase(db.path());
        Recordset rs = d.openRecordset(b.text);
        QStringList dates;
        for (; !rs.eof(); rs.moveNext()) dates << rs.field(QStringLiteral("MAX_DEPTH")).toText();
        return dates;
    }
    LogbookFixture db;
};

TEST_F(DiveFilterRun, ImperialBoundsIncludeTheDivesShownAtTheBounds) {
    const int64_t lb = db.addLogbook("Feet", 32);
    // 30.3 m shows as 100 ft, 60.6 m as 200 ft; 30.1 m as 99 ft, 60.8 m as 201 ft.
    db.addDive(lb, "2024-01-01 10:00:00", "", {{"MAX_DEPTH", 30.3}});
    db.addDive(lb, "2024-01-02 10:00:00", "", {{"MAX_DEPTH", 60.6}});
    db.addDive(lb, "2024-01-03 10:00:00", "", {{"MAX_DEPTH", 30.1}});
    db.addDive(lb, "2024-01-04 10:00:00", "", {{"MAX_DEPTH", 60.8}});
    FilterChoices f;
    f.byDepth = true;
    f.lowerDepth = QStringLiteral("100");
    f.upperDepth = QStringLiteral("200");
    EXPECT_EQ(datesOf(f, true).size(), 2);
    EXPECT_EQ(datesOf(f, true), (QStringList{"60.6", "30.3"}));
}

// The statement writes dates as month/day/year between # signs while the dives are stored in ISO
// form, so the engine has to bring the two together. The dives at 14:04 and 09:01 lie one minute
// outside the range, and the one at 14:05 lies exactly on its start, which is included.
TEST_F(DiveFilterRun, DateRangeReachesTheStoredIsoDates) {
    const int64_t lb = db.addLogbook("Dates", 32);
    db.addDive(lb, "2024-03-15 14:04:00", "", {{"MAX_DEPTH", 1.0}});
    db.addDive(lb, "2024-03-15 14:05:00", "", {{"MAX_DEPTH", 2.0}});
    db.addDive(lb, "2024-06-01 08:00:00", "", {{"MAX_DEPTH", 3.0}});
    db.addDive(lb, "2024-12-01 09:01:00", "", {{"MAX_DEPTH", 4.0}});
    FilterChoices f;
    f.byDate = true;
    f.start = QDateTime(QDate(2024, 3, 15), QTime(14, 5));
    f.stop = QDateTime(QDate(2024, 12, 1), QTime(9, 0));
    // June comes before March because of the descending order, and whole depths are given without
    // decimals.
    EXPECT_EQ(datesOf(f, false), (QStringList{"3", "2"}));
}

}  // namespace
