// The shape of the text table: every language block holds the same base numbers
// (1443 only in Italian and English), nothing is stored under 20 and 21, and a
// value placeholder of the English text is kept in every translation.
#include "texts/Texts.h"

#include <gtest/gtest.h>
#include <set>

namespace {
// A text's number is its block's offset plus the base number, so 23103 is base 3103 in the block
// at 20000.
constexpr int kOffsets[] = {0, 10000, 20000, 30000, 40000, 50000};

std::set<int> expectedBaseNumbers() {
    // Both ends of a run are included, and the gaps count too: 2088 must be missing.
    const std::pair<int, int> runs[] = {
        {1000, 1005}, {1010, 1013}, {1055, 1057}, {1080, 1091}, {1100, 1112}, {1150, 1155}, {1180, 1182},
        {1200, 1207}, {1210, 1215}, {1300, 1325}, {1400, 1407}, {1410, 1421}, {1430, 1445}, {1450, 1468},
        {1470, 1479}, {1490, 1493}, {1500, 1504}, {1510, 1518}, {1600, 1604}, {1650, 1659}, {1700, 1718},
        {1750, 1759}, {1800, 1809}, {1850, 1873}, {1900, 1910}, {1950, 1974}, {2000, 2016}, {2050, 2087},
        {2089, 2093}, {2100, 2113}, {2200, 2210}, {3000, 3051}, {3060, 3065}, {3100, 3103}};
    std::set<int> out;
    for (const auto& [first, last] : runs)
        for (int n = first; n <= last; ++n) out.insert(n);
    return out;
}
}  // namespace

TEST(TextTable, EveryLanguageHoldsTheSameBaseNumbers) {
    const std::set<int> bases = expectedBaseNumbers();
    ASSERT_EQ(bases.size(), 431u);
    for (int offset : kOffsets) {
        std::set<int> present;
        // The bounds drop numbers below 1000 in a block and stop before the next one; 11443
        // becomes 1443 under offset 10000.
        for (int n : texts::numbers())
            if (n >= offset + 1000 && n < offset + 10000) present.insert(n - offset);
        std::set<int> expected = bases;
        if (offset != 0 && offset != 10000) expected.erase(1443);
        EXPECT_EQ(present, expected) << "language offset " << offset;
    }
    // Six blocks of 431 make 2586, less 1443 in four languages gives 2582. The total also catches
    // numbers outside the ranges read above, such as offset plus 500.
    EXPECT_EQ(texts::numbers().size(), 2582);
}

TEST(TextTable, NoFontTextsAndNoEmptyTexts) {
    for (int offset : kOffsets) {
        EXPECT_FALSE(texts::contains(offset + 20));
        EXPECT_FALSE(texts::contains(offset + 21));
    }
    for (int n : texts::numbers()) EXPECT_FALSE(texts::byNumber(n).isEmpty()) << n;
}

TEST(TextTable, PlaceholdersSurviveTranslation) {
    for (int base : expectedBaseNumbers()) {
        for (const QLatin1String marker : {QLatin1String("|1"), QLatin1String("|2")}) {
            // The English text, at offset 10000, decides which markers a base number needs; a text
            // with both is checked once for each.
            if (!texts::byNumber(base + 10000).contains(marker)) continue;
            for (int offset : kOffsets) {
                // Base 1443 is absent from four blocks, which the first test already pins.
                if (!texts::contains(base + offset)) continue;
                EXPECT_TRUE(texts::byNumber(base + offset).contains(marker)) << base + offset << " " << marker.data();
            }
        }
    }
}
