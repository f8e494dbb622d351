// Numbers as the pages show them.
#include "platform/NumberText.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

TEST(NumberText, PointTable) {
    struct Case {
        double value;
        bool single;
        const char* text;
    };
    // A float is written with the digits a float can hold, so a third ends after seven of them.
    // Negative zero loses its sign, and 1e7 is written out without an exponent.
    const Case cases[] = {
        {23.4, true, "23.4"},
        {50, true, "50"},
        {725.2, true, "725.2"},
        {0, true, "0"},
        {-0.0, true, "0"},
        {-3.5, true, "-3.5"},
        {1e7, true, "10000000"},
        {0.1, false, "0.1"},
        {1.0 / 3, true, "0.3333333"},
        {123456789, false, "123456789"},
        {2.5, false, "2.5"},
    };
    for (const Case& c : cases) {
        const QString text = c.single ? numberText::point(static_cast<float>(c.value)) : numberText::point(c.value);
        EXPECT_EQ(text, QLatin1String(c.text)) << c.value;
    }
}

TEST(NumberText, LocalUsesTheRegionalSeparator) {
    // The default locale belongs to the whole process, so the old one is kept and put back at the
    // end. EXPECT checks do not leave the test early, so a failed one still reaches that line.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    EXPECT_EQ(numberText::local(12.3f), QStringLiteral("12,3"));
    EXPECT_EQ(numberText::point(12.3f), QStringLiteral("12.3"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(numberText::local(12.3f), QStringLiteral("12.3"));
    QLocale::setDefault(before);
}

}  // namespace
