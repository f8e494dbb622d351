// The statistics charts and page on the recording device: what a chart draws
// for its counts, empty cells and footnote; the page's rows, value column and
// chart places; the page over a real logbook, empty or after a cancelled question.
#include "LogbookFixture.h"
#include "chart/BarChartPainter.h"
#include "model/Settings.h"
#include "page/RecordingPageDevice.h"
#include "platform/ScriptedMessageService.h"
#include "stats/StatisticsPage.h"
#include "stats/StatisticsPresenter.h"

#include <QRectF>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using Kind = RecordingPageDevice::Kind;
using Op = RecordingPageDevice::Op;

// Grounds, bars, legend swatch and selection marks are all filled boxes, so the colour tells them
// apart. The drawing order is kept, which lets tests match the results by index.
std::vector<Op> filledIn(const RecordingPageDevice& d, int32_t color) {
    std::vector<Op> out;
    for (const Op& op : d.ofKind(Kind::FilledBox))
        if (op.color == color) out.push_back(op);
    return out;
}

// Builds a chart with labels R1, R2 and so on, one for each count. An empty optional is a cell
// without a value, which is not the same as 0. The labels are made before the counts are moved
// away, as the loop needs their size.
BarChartModel chartOf(std::vector<std::optional<int64_t>> counts) {
    CountTable t;
    t.title = QStringLiteral("Depth");
    for (size_t i = 0; i < counts.size(); ++i) t.labels << QStringLiteral("R%1").arg(i + 1);
    t.counts = std::move(counts);
    BarChartModel m;
    m.setData(t);
    return m;
}

class StatisticsChartTest : public ::testing::Test {
protected:
    // The tests compare printed words, so the language is fixed before each one. Derived fixtures
    // with a SetUp of their own must call this one.
    void SetUp() override { Settings::instance().setCurrentLanguage(Settings::LANG_ENGLISH); }
    TestEnvironment env;
};

TEST_F(StatisticsChartTest, ABarForEachCountAndNoneForAnEmptyCell) {
    BarChartModel m = chartOf({3, std::nullopt, 5, 0});
    RecordingPageDevice d;
    const PageRect area{1000, 2000, 5130, 3570};
    paintBarChart(d, m, area);
    // The layout is measured on a second device, so that the first one holds nothing but what
    // painting recorded.
    RecordingPageDevice measuring;
    const BarChartLayout l = m.layout(measuring, area.width, area.height);
    // Two bars and the legend's swatch in the series' colour; the empty cell and the 0 draw nothing.
    const auto bars = filledIn(d, barChart::BAR);
    ASSERT_EQ(bars.size(), 3u);
    for (int row : {0, 2}) {
        const QRect& r = l.bars[static_cast<size_t>(row)];
        const bool found = std::any_of(bars.begin(), bars.end(), [&](const Op& op) {
            // The layout counts from the chart's own corner, so the area's left and top are added.
            // The far edges use left + width because QRect::right() is one less than that, and
            // bottom() likewise.
            return op.x1 == area.left + r.left() && op.y1 == area.top + r.top() &&
                   op.x2 == area.left + r.left() + r.width() && op.y2 == area.top + r.top() + r.height();
        });
        EXPECT_TRUE(found) << row;
    }
    // The slot of the empty cell, R2. No box in the series' colour may lie wholly within its
    // width.
    const QRect& emptySlot = l.labelSlots[1];
    for (const Op& op : bars)
        EXPECT_FALSE(op.x1 >= area.left + emptySlot.left() &&
                     op.x2 <= area.left + emptySlot.left() + emptySlot.width());
    // The labels, the legend and the axis values are there; the blank footnote is not drawn.
    for (const char* text : {"R1", "R2", "R3", "R4", "Depth", "0", "5"})
        EXPECT_NE(d.findText(QLatin1String(text)), nullptr) << text;
    // Four labels, one legend text and the axis values. A blank footnote drawn as a text would
    // make it one more.
    EXPECT_EQ(d.texts().size(), 4u + 1u + l.valueTicks.size());
    // The chart's white ground covers its area.
    const auto ground = filledIn(d, barChart::BACKGROUND);
    ASSERT_FALSE(ground.empty());
    EXPECT_EQ(ground[0].x1, 1000);
    EXPECT_EQ(ground[0].y2, 2000 + 3570);
}

TEST_F(StatisticsChartTest, TheFootnoteAndMarksFollowTheSelection) {
    BarChartModel m = chartOf({3, std::nullopt, 5});
    RecordingPageDevice d;
    const BarChartLayout l = m.layout(d, 5130, 3570);
    // Selects the bar the way a click would: the hit test at its centre gives the element and the
    // bar's index. Bar 2 holds the count 5, which the footnote then shows.
    m.select(m.hitTest(l, l.bars[2].center()).element, m.hitTest(l, l.bars[2].center()).bar);
    paintBarChart(d, m, {0, 0, 5130, 3570});
    const Op* foot = d.findText(QStringLiteral("Selected Dives = 5"));
    ASSERT_NE(foot, nullptr);
    EXPECT_GE(foot->y1, l.footnote.top());
    EXPECT_EQ(filledIn(d, barChart::INK).size(), 8u);  // the selected bar's marks

    // Selecting the legend replaces the bar's selection, and with it the footnote and the marks
    // go.
    m.select(m.hitTest(l, l.legend.center()).element);
    // The device keeps adding to its list, so without this the footnote of the first painting
    // would still be found.
    d.clear();
    paintBarChart(d, m, {0, 0, 5130, 3570});
    EXPECT_EQ(d.findText(QStringLiteral("Selected Dives = 5")), nullptr);
    EXPECT_TRUE(filledIn(d, barChart::INK).empty());
}

// The boxes of every text a chart drew (fixed metrics), horizontal or turned.
std::vector<QRectF> textBoxes(const RecordingPageDevice& d) {
    std::vector<QRectF> boxes;
    for (const Op& op : d.ops()) {
        // A turned text is recorded with both corners. A horizontal one has only its origin here,
        // so its size is worked out from the font: character width times length, by the line
        // height.
        if (op.kind == Kind::TurnedText) boxes.emplace_back(QPointF(op.x1, op.y1), QPointF(op.x2, op.y2));
        if (op.kind == Kind::Text)
            boxes.emplace_back(op.x1, op.y1, RecordingPageDevice::charWidth(op.font.size) * op.text.size(),
                               RecordingPageDevice::lineHeight(op.font.size));
    }
    return boxes;
}

TEST_F(StatisticsChartTest, LabelsGoOnOneLineTwoLinesOrTurnedAndStayInTheirSlots) {
    using Labels = BarChartLayout::Labels;
    struct Case {
        const char* what;
        QString label;
        int rows;
        Labels labels;
        QStringList firstLines;
    };
    // The number of rows sets the slot width, as all of them share the same chart width. Eleven
    // letters without a space cannot be split, so with 13 rows that label is turned; the last
    // label has 39 characters and is broken into lines of 15, 15 and 7.
    const Case cases[] = {
        {"short labels", "R1", 5, Labels::OneLine, {"R1"}},
        {"too wide for one line", "abcdef ghijkl", 5, Labels::TwoLines, {"abcdef", "ghijkl"}},
        {"a word too wide for its slot", "Exploration", 13, Labels::Turned, {"Exploration"}},
        {"turned, longer than the band: lines side by side",
         "aaaaaaa bbbbbbb ccccccc ddddddd eeeeeee",
         4,
         Labels::Turned,
         {"aaaaaaa bbbbbbb", "ccccccc ddddddd", "eeeeeee"}},
    };
    for (const Case& c : cases) {
        CountTable t;
        t.title = QStringLiteral("Activity");
        for (int i = 0; i < c.rows; ++i) {
            t.labels << c.label;
            // Counts start at 1, so that no row is empty or zero.
            t.counts.emplace_back(i + 1);
        }
        BarChartModel m;
        m.setData(t);
        RecordingPageDevice d;
        const QRectF area(0, 0, 5130, 3570);
        paintBarChart(d, m, {0, 0, 5130, 3570});
        const BarChartLayout l = m.layout(d, 5130, 3570);
        EXPECT_EQ(l.labels, c.labels) << c.what;
        // All rows carry the same label, so the lines of the first one stand for the rest.
        EXPECT_EQ(l.labelLines[0], c.firstLines) << c.what;
        const std::vector<QRectF> boxes = textBoxes(d);
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_TRUE(area.contains(boxes[i])) << c.what;
            // Starting j after i compares each pair once and never a box with itself.
            // QRectF::intersects is false for boxes that only share an edge, so texts may touch
            // but not overlap.
            for (size_t j = i + 1; j < boxes.size(); ++j) EXPECT_FALSE(boxes[i].intersects(boxes[j])) << c.what;
        }
        // Each label's texts within its slot, under the plot.
        for (const QRectF& b : boxes) {
            if (b.top() <= l.plot.bottom() + l.lineHeight / 2.0) continue;  // the axis values and the legend
            if (b.top() >= l.footnote.top()) continue;
            // The slot is looked up by the text's centre and the edges are checked afterwards. A
            // text that sticks out a little still finds its slot and then fails on the edge that
            // is crossed.
            const auto slot = std::find_if(l.labelSlots.begin(), l.labelSlots.end(), [&](const QRect& s) {
                return b.center().x() >= s.left() && b.center().x() <= s.left() + s.width();
            });
            ASSERT_NE(slot, l.labelSlots.end()) << c.what;
            EXPECT_GE(b.left(), slot->left()) << c.what;
            EXPECT_LE(b.right(), slot->left() + slot->width()) << c.what;
        }
    }
}

class StatisticsPageTest : public StatisticsChartTest {
protected:
    // One dive of 25 m and 45 minutes with a tank use of 30. The row has to be added before the
    // tally is moved into the presenter, and the statistics computed before the page is drawn.
    static StatisticsPresenter presenterOf(bool air) {
        StatisticsTally t({air, 2});
        StatisticsRow r;
        r.maxDepth = 25;
        r.diveTime = 45;
        r.tankUse = 30;
        t.add(r);
        StatisticsPresenter p(std::move(t));
        p.computeAllStatistics();
        return p;
    }
};

TEST_F(StatisticsPageTest, FourOrSevenRowsAndTheValueColumnFromTheWidestCaption) {
    struct Case {
        bool air;
        QStringList captions;
    };
    const Case cases[] = {
        {false, {"Maximum depth:", "Minimum temperature:", "Total dives:", "Total time:"}},
        {true,
         {"Maximum depth:", "Minimum temperature:", "Total dives:", "Total time:", "Average Consuption:",
          "Max Consuption:", "Min Consuption:"}},
    };
    for (const Case& c : cases) {
        RecordingPageDevice d(11000, 16000, true);
        statisticsPage::draw(d, presenterOf(c.air), c.air);
        int widest = 0;
        for (qsizetype k = 0; k < c.captions.size(); ++k) {
            const Op* op = d.findText(c.captions[k]);
            ASSERT_NE(op, nullptr) << c.captions[k].toStdString();
            EXPECT_EQ(op->x1, 5500);
            // Rows are 300 twips apart from 2000 down: the fourth stands at 2900, the seventh at
            // 3800.
            EXPECT_EQ(op->y1, 2000 + 300 * k);
            EXPECT_TRUE(op->font.bold);
            EXPECT_EQ(op->font.size, 11);
            // The device's characters are all equally wide, so the longest caption is the widest.
            // In both cases that is "Minimum temperature:" with 20 characters, one more than
            // "Average Consuption:", so the value column stays where it is when the three extra
            // rows appear.
            widest = std::max(widest, static_cast<int>(RecordingPageDevice::charWidth(11) * c.captions[k].size()));
        }
        EXPECT_EQ(d.findText(QStringLiteral("Average Consuption:")) != nullptr, c.air);
        const Op* total = d.findText(QStringLiteral("0:45"));
        ASSERT_NE(total, nullptr);
        // The values start 300 twips after the end of the widest caption, in one column for all
        // rows.
        EXPECT_EQ(total->x1, 5500 + widest + 300) << c.air;
        EXPECT_EQ(total->y1, 2000 + 300 * 3);
        EXPECT_EQ(d.findText(QStringLiteral("30")) != nullptr, c.air);  // the average consumption
    }
}

TEST_F(StatisticsPageTest, SixChartsAtTheirPlacesTheLastRowEnlarged) {
    // A page where the design sizes fit: nothing is cut.
    auto places = statisticsPage::chartPlaces(12000, 24000);
    const int32_t col2 = 4000 + 2000;
    // The last row is 400 twips wider and one and a half times as high: 3570 * 1.5 = 5355. It
    // still fits: 6000 + 5530 = 11530 of 12000 across, and 15000 + 5355 = 20355 of 24000 down.
    const PageRect expected[] = {{100, 6000, 5130, 3570},   {col2, 6000, 5130, 3570}, {100, 10500, 5130, 3570},
                                 {col2, 10500, 5130, 3570}, {100, 15000, 5530, 5355}, {col2, 15000, 5530, 5355}};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(places[i].left, expected[i].left) << i;
        EXPECT_EQ(places[i].top, expected[i].top) << i;
        EXPECT_EQ(places[i].width, expected[i].width) << i;
        EXPECT_EQ(places[i].height, expected[i].height) << i;
    }
    // A portrait sheet: a chart stops where the next row or column begins, or at the edge.
    places = statisticsPage::chartPlaces(11000, 16000);
    // The rows move with the page height: on 16000 the first begins at 4000 and the second at
    // 7000. That leaves 3000 twips, less than the design height of 3570, so the chart is cut.
    EXPECT_EQ(places[0].height, 7000 - 4000);
    // The second column begins at 5499 here, which matches 11000 / 3 + 11000 / 6 in whole numbers,
    // 3666 + 1833, as 4000 + 2000 does for a width of 12000.
    EXPECT_EQ(places[4].width, 5499 - 100);
    // 5499 + 5530 would be 11029, so the last chart loses 29 twips at the page's edge.
    EXPECT_EQ(places[5].left + places[5].width, 11000);
    // The last row begins at 10000 and keeps its full height of 5355, as the page goes on to
    // 16000.
    EXPECT_EQ(places[5].top + places[5].height, 15355);

    RecordingPageDevice d(11000, 16000, true);
    statisticsPage::draw(d, presenterOf(false), false);
    // Each chart paints one ground over its area, so the grounds show how many charts there are
    // and where they stand.
    const auto grounds = filledIn(d, barChart::BACKGROUND);
    ASSERT_EQ(grounds.size(), 6u);  // the deco chart is not on the page
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(grounds[i].x1, places[i].left) << i;
        EXPECT_EQ(grounds[i].y1, places[i].top) << i;
        EXPECT_EQ(grounds[i].x2, places[i].left + places[i].width) << i;
    }
    EXPECT_EQ(d.findText(QStringLiteral("Deco")), nullptr);
    EXPECT_NE(d.findText(QStringLiteral("Errors")), nullptr);
}

class StatisticsPageLogbookTest : public StatisticsChartTest {
protected:
    void SetUp() override {
        // The base SetUp fixes the language, which the texts compared below rely on.
        StatisticsChartTest::SetUp();
        Settings& s = Settings::instance();
        // The same number as both logbooks are added with below, so they belong to the current
        // dive computer.
        s.setCurrentDiveComputer(32);
        first = db.addLogbook("First", 32);
        second = db.addLogbook("Second", 32);
        // One dive in each logbook, of 40 and 35 minutes. Only a page over both can show 75
        // minutes, printed as 1:15, and a total of 2 dives.
        db.addDive(first, "2024-05-02 10:00:00", "", {{"DIVE_TIME", 40}, {"MAX_DEPTH", 25.0}});
        db.addDive(second, "2024-05-04 10:00:00", "", {{"DIVE_TIME", 35}, {"MAX_DEPTH", 45.0}});
    }
    // As a member of the derived class it is built after the inherited environment and destroyed
    // before it.
    LogbookFixture db;
    int64_t first = 0, second = 0;
};

TEST_F(StatisticsPageLogbookTest, TheHeadingComesFirstAndACancelledQuestionPrintsAllLogbooks) {
    ScriptedMessageService boxes;
    Settings& s = Settings::instance();
    // In mode 3 the page asks for a logbook through the callback; in mode 0, used by the next
    // test, it does not.
    s.setCurrentStatisticsMode(3);
    // A current logbook is set, yet the cancelled question must still give the totals of both, not
    // of this one.
    s.setCurrentLogbookID(static_cast<int32_t>(first));
    RecordingPageDevice d(11000, 16000, true);
    // Stays 0 if the callback is never called, so the check for 3 also proves that the question
    // was asked.
    size_t textsWhenAsked = 0;
    // The callback notes how many texts are on the page at the moment of the question, then
    // returns -1, the answer for a cancelled one.
    printStatistics(d, [&] {
        textsWhenAsked = d.texts().size();
        return int16_t{-1};
    });
    ASSERT_EQ(textsWhenAsked, 3u);  // the product line and the dive computer line
    EXPECT_EQ(d.texts()[0].text, QStringLiteral("V.U.M.O. "));
    EXPECT_EQ(d.texts()[1].text, QStringLiteral("Computer Model: "));
    EXPECT_NE(d.findText(QStringLiteral("1:15")), nullptr);  // both logbooks
    EXPECT_NE(d.findText(QStringLiteral("2")), nullptr);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(StatisticsPageLogbookTest, AnEmptyLogbookPrintsTheHeadingAndTheNotice) {
    ScriptedMessageService boxes;
    const int64_t empty = db.addLogbook("Empty", 32);
    Settings& s = Settings::instance();
    s.setCurrentStatisticsMode(0);
    s.setCurrentLogbookID(static_cast<int32_t>(empty));
    RecordingPageDevice d(11000, 16000, true);
    printStatistics(d, [] {
        // ADD_FAILURE marks the test as failed but goes on, so the lambda can still return its
        // value. The fatal macros return nothing and would not compile here.
        ADD_FAILURE() << "not asked";
        return int16_t{-1};
    });
    // The three texts of the heading and then the notice, with no captions or values after it.
    ASSERT_EQ(d.texts().size(), 4u);
    EXPECT_EQ(d.texts()[3].text, QStringLiteral("The selected Logbook contains no dives."));
    EXPECT_TRUE(filledIn(d, barChart::BACKGROUND).empty());
    EXPECT_TRUE(boxes.shown().empty());  // the page says it; no box on top
}

}  // namespace
