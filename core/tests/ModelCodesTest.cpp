/*
 * Pins down how a numeric dive computer code turns into a name, a family and yes-or-no traits, and
 * how small text and value helpers treat their edge cases. Most tests walk a table whose rows mix
 * real codes with zero, negatives, sums of two codes and numbers past one byte. They share no
 * state, so they can run in any order, and a failing table row prints its code or text.
 */
#include "model/ModelCodes.h"

#include <QDateTime>
#include <gtest/gtest.h>

TEST(ModelCodes, NamesOfTheEightModels) {
    // A code without a name gives an empty string. 3 is 1 + 2 and gets neither name, so codes are
    // compared whole, not bit by bit.
    const std::pair<int16_t, const char*> names[] = {
        {1, "kavo"},
        {2, "Selkor"},
        {4, "kavo RGBM"},
        {8, "Lorvek"},
        {16, "Selkor Air"},
        {32, "Tarsel/Mirel"},
        {64, "Tesmo"},
        {128, "Tarsel Brevan"},
        {0, ""},
        {3, ""},
        {256, ""},
        {-1, ""},
        {-32768, ""},
    };
    for (const auto& [code, name] : names) EXPECT_EQ(getDiveComputerName(code), QString::fromLatin1(name)) << code;
}

TEST(ModelCodes, ValidityIsAnyNonZeroByte) {
    for (int16_t c : {1, 3, 32, 255}) EXPECT_TRUE(isValidDiveComputer(c)) << c;
    // The low byte of -255 is 1 and that of 511 is 255, yet both are refused: the value must lie
    // in 1 to 255 before any narrowing.
    for (int16_t c : {0, 256, -1, 511, -255}) EXPECT_FALSE(isValidDiveComputer(c)) << c;
}

TEST(ModelCodes, IsNumeric) {
    EXPECT_TRUE(isNumeric(""));
    EXPECT_TRUE(isNumeric("12"));
    // Digits outside 0 to 9, such as the fraction and the Arabic digit, do not count as numeric.
    for (const char* t : {"-1", "1.5", " 1", "1 ", "a", "½", "١"}) EXPECT_FALSE(isNumeric(QString::fromUtf8(t))) << t;
}

TEST(ModelCodes, MaxValueReturnsSecondOnTie) {
    const QVariant a(5), b(5.0);
    // The two values are equal, so the type of the result tells which one came back.
    EXPECT_EQ(maxValue(a, b).typeId(), QMetaType::Double);
    EXPECT_EQ(maxValue(7, 5).toInt(), 7);
    EXPECT_EQ(maxValue(5, 7).toInt(), 7);
    EXPECT_EQ(maxValue(QStringLiteral("b"), QStringLiteral("a")).toString(), QStringLiteral("b"));
    const QDateTime d1(QDate(2020, 1, 1), QTime(0, 0)), d2(QDate(2021, 1, 1), QTime(0, 0));
    EXPECT_EQ(maxValue(d1, d2).toDateTime(), d2);
    EXPECT_EQ(maxValue(10, 9.5).toInt(), 10);  // numbers compare as numbers, not as text
}

TEST(ModelCodes, WhereClause) {
    // The clause keeps the case of its text and ends before a following ORDER BY, without the
    // space between them. An ORDER BY that stands before WHERE cuts nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"SELECT * FROM DIVE WHERE DIVE_ID IS NOT NULL ORDER BY [DATETIME] DESC", "WHERE DIVE_ID IS NOT NULL"},
        {"select * from dive where dive_id is not null order by [DATETIME] desc", "where dive_id is not null"},
        {"SELECT * FROM DIVE WHERE MAX_DEPTH > 10", "WHERE MAX_DEPTH > 10"},
        {"SELECT * FROM DIVE", ""},
        {"", ""},
        {"SELECT * FROM DIVE ORDER BY X WHERE A", "WHERE A"},
    };
    for (const auto& [sql, where] : cases)
        EXPECT_EQ(getWhereClause(QString::fromLatin1(sql)), QString::fromLatin1(where)) << sql;
}

TEST(ModelCodes, EachModelsFamilyAndWhatTheFamilyDecides) {
    using F = ModelFamily;
    // 24 is 8 + 16, two codes of the Air family, and still has no family: a sum of known codes is
    // an unknown code.
    const struct {
        int32_t code;
        std::optional<F> family;
        bool kavoPair, rgbm, air, tarsel, oneSecond;
    } cases[] = {
        {1, F::Kavo, true, false, false, false, false},        {2, F::Kavo, true, false, false, false, false},
        {4, F::KavoRGBM, false, true, false, false, false},    {8, F::Air, false, true, true, false, false},
        {16, F::Air, false, true, true, false, false},         {32, F::Tarsel, false, true, false, true, false},
        {64, F::KavoRGBM, false, true, false, false, false},   {128, F::Tarsel, false, true, false, true, true},
        {0, std::nullopt, false, false, false, false, false},  {3, std::nullopt, false, false, false, false, false},
        {24, std::nullopt, false, false, false, false, false}, {256, std::nullopt, false, false, false, false, false},
        {-1, std::nullopt, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(modelFamily(c.code), c.family) << c.code;
        EXPECT_EQ(isKnownDiveComputer(c.code), c.family.has_value()) << c.code;
        EXPECT_EQ(isKavoPair(c.code), c.kavoPair) << c.code;
        EXPECT_EQ(isRGBMFamily(c.code), c.rgbm) << c.code;
        EXPECT_EQ(isAirFamily(c.code), c.air) << c.code;
        EXPECT_EQ(isTarselFamily(c.code), c.tarsel) << c.code;
        EXPECT_EQ(isOneSecondFreeDiveModel(c.code), c.oneSecond) << c.code;
        EXPECT_EQ(displayClassIdentifier(c.code).has_value(), c.family.has_value()) << c.code;
    }
}
