/*
 * Checks that a text lookup follows the language currently set and that replacement pairs are
 * applied in order. The tests that depend on settings make a TestEnvironment first, then choose
 * the language, then ask for a text. The last test needs no language, as it walks the whole table
 * by full number.
 */
#include "model/Settings.h"
#include "platform/TestEnvironment.h"
#include "texts/Texts.h"

#include <gtest/gtest.h>

TEST(Texts, LookupFollowsTheLanguage) {
    TestEnvironment env;
    Settings::instance().setCurrentLanguage(Settings::LANG_ENGLISH);
    EXPECT_EQ(getString(1004), QStringLiteral("Information"));
    Settings::instance().setCurrentLanguage(Settings::LANG_ITALIAN);
    EXPECT_EQ(getString(1004), QStringLiteral("Informazione"));
    Settings::instance().setCurrentLanguage(Settings::LANG_FRANCAIS);
    EXPECT_EQ(getString(1443), QString());
    for (int16_t lang = 0; lang <= 5; ++lang) {
        Settings::instance().setCurrentLanguage(lang);
        EXPECT_EQ(getString(20), QString());
        EXPECT_EQ(getString(21), QString());
    }
}

TEST(Texts, UnknownLanguageGivesEmptyTexts) {
    TestEnvironment env;
    // The languages run from 0 to 5, so 7 matches none, and replacing in the resulting empty text
    // must leave it empty.
    env.store("Language", "7");
    EXPECT_EQ(getString(1000), QString());
    EXPECT_EQ(getStringReplace(1659, "|1", "x"), QString());
}

// A replacement that searched its own output would never finish on the pair that turns |1 into
// |1|1.
TEST(Texts, ReplacePairsInOrder) {
    TestEnvironment env;
    Settings::instance().setCurrentLanguage(Settings::LANG_ENGLISH);
    EXPECT_EQ(getStringReplace(1659, "|1", "Red Sea"), QStringLiteral("Delete Logbook Red Sea: are you sure?"));
    // The third argument has no partner and is ignored.
    EXPECT_EQ(getStringReplace(1659, "|1", "A", "Logbook"), QStringLiteral("Delete Logbook A: are you sure?"));
    // Each pair works on the result of the pair before it; inserted text is not searched again.
    EXPECT_EQ(getStringReplace(1659, "|1", "|1|1", "Logbook", "Logbook Logbook"),
              QStringLiteral("Delete Logbook Logbook |1|1: are you sure?"));
}

TEST(Texts, AMarkAfterABlankNeverStandsAloneOnALine) {
    // "Nombre de plongées :" wrapped before its colon read as two lines.
    for (const int32_t n : texts::numbers()) {
        const QString text = texts::byNumber(n);
        for (const QChar mark : {QLatin1Char(':'), QLatin1Char(';'), QLatin1Char('?'), QLatin1Char('!')})
            EXPECT_FALSE(text.contains(QLatin1Char(' ') + mark)) << n << " " << text.toStdString();
    }
    // The no-break space U+00A0 is not the plain blank searched for above, so the colon keeps its
    // gap and still passes.
    EXPECT_EQ(texts::byNumber(23103), QString::fromUtf8("Nombre de plongées\u00A0:"));
}
