/*
 * Pins down how numbers are narrowed, rounded, read from text and written as text, and how twips
 * become pixels. A tie goes to the even neighbour throughout, and a result outside the target type
 * throws an AppError instead of wrapping.
 */
#include "platform/AppError.h"
#include "platform/Convert.h"
#include "platform/Twips.h"

#include <gtest/gtest.h>

TEST(Convert, NarrowingRoundsHalvesToEven) {
    struct Case {
        double in;
        int16_t out;
    };
    // 32767.4 rounds back into range, and the tie -32768.5 goes to the even -32768, the lowest
    // value the type holds.
    for (const Case c : {Case{2.5, 2},
                         {3.5, 4},
                         {-2.5, -2},
                         {-3.5, -4},
                         {2.4999, 2},
                         {2.5001, 3},
                         {32767.4, 32767},
                         {-32768.5, -32768}}) {
        EXPECT_EQ(convert::toInt16(c.in), c.out) << c.in;
    }
}

TEST(Convert, NarrowingBeyondTheTypeIsOverflow) {
    // 32767.5 is a tie whose even neighbour is 32768, one past the type, so the range has to be
    // judged after rounding.
    for (double v : {32767.5, 32768.0, -32768.6, 1e20}) {
        try {
            convert::toInt16(v);
            FAIL() << v;
        } catch (const AppError& e) {
            EXPECT_EQ(e.number(), ErrorNumber::Overflow);
        }
    }
    EXPECT_THROW(convert::toByte(-1), AppError);
    EXPECT_THROW(convert::toByte(255.5), AppError);  // rounds to 256
    EXPECT_EQ(convert::toByte(254.5), 254);
    EXPECT_THROW(convert::toInt32(2147483647.5), AppError);
}

TEST(Convert, DecimalRoundingHalfEven) {
    EXPECT_DOUBLE_EQ(convert::roundHalfEven(1.25, 1), 1.2);
    EXPECT_DOUBLE_EQ(convert::roundHalfEven(1.35, 1), 1.4);
    EXPECT_DOUBLE_EQ(convert::roundHalfEven(2900.76, 1), 2900.8);
    EXPECT_DOUBLE_EQ(convert::roundHalfEven(-0.25, 1), -0.2);
}

TEST(Convert, TextToNumber) {
    struct Case {
        const char* text;
        bool ok;
        int16_t value;
    };
    // 2.5 becomes 2 by the same tie rule; 99999 is a proper number but exceeds 16 bits, and an
    // exponent is refused.
    const Case cases[] = {
        {"32", true, 32},    {" 128 ", true, 128}, {"-1", true, -1}, {"2.5", true, 2},  {"+7", true, 7},
        {"abc", false, 0},   {"", false, 0},       {"  ", false, 0}, {"1e3", false, 0}, {"12a", false, 0},
        {"99999", false, 0}, {"1.2.3", false, 0},  {"-", false, 0},  {".", false, 0},
    };
    for (const Case& c : cases) {
        if (c.ok) {
            EXPECT_EQ(convert::textToInt16(QString::fromLatin1(c.text)), c.value) << c.text;
        } else {
            EXPECT_THROW(convert::textToInt16(QString::fromLatin1(c.text)), AppError) << c.text;
        }
    }
}

TEST(Convert, NumberTextHasLeadingBlankWhenNotNegative) {
    // The blank stands where a minus sign would, zero included.
    EXPECT_EQ(convert::numberText(int64_t{12}), QStringLiteral(" 12"));
    EXPECT_EQ(convert::numberText(int64_t{0}), QStringLiteral(" 0"));
    EXPECT_EQ(convert::numberText(int64_t{-3}), QStringLiteral("-3"));
}

TEST(Twips, FifteenPerPixelHalvesToEven) {
    // 3165 / 15 = 211 exactly.
    EXPECT_EQ(twips::toPixels(3165), 211);
    EXPECT_EQ(twips::toPixels(1950), 130);
    EXPECT_EQ(twips::toPixels(22.5), 2);  // 1.5 -> 2
    EXPECT_EQ(twips::toPixels(37.5), 2);  // 2.5 -> 2
}
