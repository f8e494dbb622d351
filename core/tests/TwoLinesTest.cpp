// Breaking a label into two lines at the blank that makes the wider line narrowest.
#include "platform/TwoLines.h"

#include <gtest/gtest.h>

namespace {

// One unit a character, so the cases read as character counts.
double characters(const QString& text) { return static_cast<double>(text.size()); }
// Capitals twice as wide: the best break depends on the measure, not on the count.
double capitalsWide(const QString& text) {
    double w = 0;
    for (QChar c : text) w += c.isUpper() ? 2 : 1;
    return w;
}

TEST(TwoLines, BreaksWhereTheWiderLineIsNarrowest) {
    struct Case {
        QString text;
        double (*measure)(const QString&);
        QStringList lines;
    };
    const Case cases[] = {
        {"Consuption (lit/min) ", characters, {"Consuption", "(lit/min)"}},
        {"Deco Stop Violation", characters, {"Deco Stop", "Violation"}},
        {"Violación de parada deco", characters, {"Violación de", "parada deco"}},
        {"ab ABCD", characters, {"ab", "ABCD"}},
        {"AAA bb cccc", characters, {"AAA bb", "cccc"}},
        {"AAA bb cccc", capitalsWide, {"AAA", "bb cccc"}},
        {"Photography", characters, {"Photography"}},
        {"   > 50 m.", characters, {"> 50", "m."}},
        {" 0 - 20 m. ", characters, {"0 -", "20 m."}},
        {"", characters, {""}},
    };
    for (const Case& c : cases) EXPECT_EQ(twoLines::split(c.text, c.measure), c.lines) << c.text.toStdString();
}

TEST(TwoLines, WidestLine) {
    EXPECT_EQ(twoLines::widest({"ab", "abcd"}, characters), 4);
    EXPECT_EQ(twoLines::widest({}, characters), 0);
}

}  // namespace
