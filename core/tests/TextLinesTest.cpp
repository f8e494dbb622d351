// Breaking a label into two lines at the blank that makes the wider line
// narrowest, never between a number and its unit.
#include "platform/TextLines.h"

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

TEST(TextLines, BreaksWhereTheWiderLineIsNarrowest) {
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
        // A number keeps its unit, a sign its number.
        {"   > 50 m.", characters, {"> 50 m."}},
        {" 0 - 20 m. ", characters, {"0 -", "20 m."}},
        {"20 - 30 m.", characters, {"20 -", "30 m."}},
        {" 0 - 65 ft.", characters, {"0 -", "65 ft."}},
        {"Reserve 100 bar eingestellt", characters, {"Reserve 100 bar", "eingestellt"}},
        {"Nitrox 32 % O2", characters, {"Nitrox", "32 % O2"}},
        {"min. 19 °C", characters, {"min.", "19 °C"}},
        {"2 4 6 8", characters, {"2 4", "6 8"}},
        {"PPO2 Violation", characters, {"PPO2", "Violation"}},
        {"Nitrox 1.4 bar", characters, {"Nitrox", "1.4 bar"}},
        {"- -", characters, {"-", "-"}},
        {"", characters, {""}},
    };
    for (const Case& c : cases) EXPECT_EQ(textLines::split(c.text, c.measure), c.lines) << c.text.toStdString();
}

TEST(TextLines, WrapsAsManyLinesAsTheRoomNeeds) {
    struct Case {
        QString text;
        double room;
        QStringList lines;
    };
    const Case cases[] = {
        {"Paragem de descompressão omitida", 14, {"Paragem de", "descompressão", "omitida"}},
        {"Paragem de descompressão omitida", 40, {"Paragem de descompressão omitida"}},
        {"Halbtrockenanzug", 5, {"Halbtrockenanzug"}},
        {" a  b c ", 3, {"a b", "c"}},
        {"Alarme de reserva de 100 bar definido", 20, {"Alarme de reserva de", "100 bar definido"}},
        {"0 - 65 ft.", 5, {"0 -", "65 ft."}},
        {"", 10, {""}},
    };
    for (const Case& c : cases) EXPECT_EQ(textLines::wrap(c.text, c.room, characters), c.lines) << c.text.toStdString();
}

TEST(TextLines, WidestLine) {
    EXPECT_EQ(textLines::widest({"ab", "abcd"}, characters), 4);
    EXPECT_EQ(textLines::widest({}, characters), 0);
}

}  // namespace
