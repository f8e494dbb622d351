// Column widths fitted to a list: designed proportions, never below a column's need.
#include "pages/ColumnFit.h"

#include <gtest/gtest.h>
#include <numeric>

namespace {

const std::vector<int> kSampleTable{900, 900, 750, 1900, 1450, 2000};

TEST(ColumnFit, WidthsAsTheCasesWant) {
    struct Case {
        const char* what;
        std::vector<int> design, needed;
        int available;
        std::vector<int> widths;
    };
    const Case cases[] = {
        {"half the designed width: every column halved",
         kSampleTable,
         {0, 0, 0, 0, 0, 0},
         3950,
         {450, 450, 375, 950, 725, 1000}},
        {"twice the designed width: every column doubled",
         kSampleTable,
         {0, 0, 0, 0, 0, 0},
         15800,
         {1800, 1800, 1500, 3800, 2900, 4000}},
        {"a column raised to its need takes it from the others", {100, 100, 100}, {150, 0, 0}, 300, {150, 75, 75}},
        {"raising one column can bring another below its need", {100, 100, 100}, {150, 0, 90}, 300, {150, 60, 90}},
        {"needs wider than the list: each column at its need", {100, 100}, {80, 90}, 150, {80, 90}},
        {"needs exactly the list: each column at its need", {300, 100}, {100, 100}, 200, {100, 100}},
        {"columns without a designed width share equally", {0, 0}, {0, 0}, 100, {50, 50}},
        {"no columns", {}, {}, 100, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(columnFit::fit(c.design, c.needed, c.available), c.widths) << c.what;
}

TEST(ColumnFit, TheSampleTableFillsItsListAndKeepsEveryNeed) {
    // Header widths of about the program's faces; lists from narrow to wide.
    const std::vector<int> needed{500, 550, 500, 1600, 1200, 1800};
    const int totalNeed = std::accumulate(needed.begin(), needed.end(), 0);
    for (int available = totalNeed; available <= 12000; available += 137) {
        const std::vector<int> w = columnFit::fit(kSampleTable, needed, available);
        ASSERT_EQ(w.size(), kSampleTable.size());
        EXPECT_EQ(std::accumulate(w.begin(), w.end(), 0), available) << available;
        for (size_t i = 0; i < w.size(); ++i) EXPECT_GE(w[i], needed[i]) << available << " column " << i;
    }
    // At the main window's size (a list of 6,400 twips) the designed 7,900 do
    // not fit: the wide columns keep their need, the narrow ones give way.
    const std::vector<int> w = columnFit::fit(kSampleTable, needed, 6400);
    EXPECT_EQ(w[5], 1800);
    EXPECT_EQ(w[3], 1600);
    EXPECT_LT(w[0], 900);
}

}  // namespace
