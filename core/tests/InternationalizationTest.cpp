/*
 * Checks the units in which depths, temperatures, pressures and volumes are shown, by comparing
 * converted values with fixed numbers. Every test but the last goes through units(), which resets
 * the globals before it sets language and system, so that no case inherits the choice of another.
 * The feet rule exists twice, as a C++ conversion and as SQL text, and one test runs both on the
 * same depths. The last test puts raw values into the stored settings instead of using the setter.
 */
#include "model/Internationalization.h"
#include "model/Settings.h"
#include "platform/TestEnvironment.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {
Internationalization& units(TestEnvironment& env, int16_t system) {
    env.resetGlobals();
    Settings::instance().setCurrentLanguage(Settings::LANG_ENGLISH);
    Internationalization::instance().setMeasureUnit(system);
    return Internationalization::instance();
}
}  // namespace

TEST(Units, MetricKeepsValues) {
    TestEnvironment env;
    auto& u = units(env, Internationalization::STANDARD);
    EXPECT_FLOAT_EQ(u.getDepthValue(37.5f), 37.5f);
    EXPECT_FLOAT_EQ(u.getTemperatureValue(-1.5f), -1.5f);
    EXPECT_FLOAT_EQ(u.getPressureValue(200), 200);
    EXPECT_FLOAT_EQ(u.getVolumeValue(12), 12);
    EXPECT_EQ(u.getDepthString(), QStringLiteral("m."));
    EXPECT_EQ(u.getDateFormat(), QStringLiteral("dd/mm/yyyy"));
}

TEST(Units, ImperialConversions) {
    TestEnvironment env;
    auto& u = units(env, Internationalization::IMPERIAL);
    struct Case {
        float in;
        float out;
    };
    // The feet are whole and follow 3.3 feet to the metre: 40 m gives 132, where 3.2808 would give
    // 131.
    for (const Case c : {Case{1, 3}, {10, 33}, {40, 132}, {100, 330}, {0, 0}})
        EXPECT_FLOAT_EQ(u.getDepthValue(c.in), c.out) << c.in;
    for (const Case c : {Case{0, 32}, {0.28f, 32}, {0.3f, 33}, {-2, 28}, {25, 77}, {-20, -4}})
        EXPECT_FLOAT_EQ(u.getTemperatureValue(c.in), c.out) << c.in;
    EXPECT_FLOAT_EQ(u.getVolumeValue(12), 0.4f);
    EXPECT_FLOAT_EQ(u.getPressureValue(200), 2900.8f);
    EXPECT_FLOAT_EQ(u.getPressureValue(50), 725.2f);  // no round tank table without `measure`
    EXPECT_EQ(u.getDepthString(), QStringLiteral("ft."));
}

TEST(Units, AFilterInFeetComparesTheFeetShown) {
    // The filter's SQL and the shown depth are one rule: for every depth a
    // logbook holds (a single stored as a REAL), SQLite's feet are the feet shown.
    TestEnvironment env;
    auto& u = units(env, Internationalization::IMPERIAL);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    const QByteArray sql =
        (QStringLiteral("SELECT ") + Internationalization::wholeFeetSql(QLatin1String("?1"))).toUtf8();
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr), SQLITE_OK) << sql.constData();
    // Several of these lie close to where the rounding steps: 0.1515 x 3.3 is 0.49995 and 0.1516 x
    // 3.3 is 0.50028, so a rule that differs slightly in SQL picks another foot.
    std::vector<float> depths{0, 0.1515f, 0.15151f, 0.1516f, 0.4545f, 3.03f, 45.45f, 45.6015f, 150, 999.9f};
    for (int k = 0; k <= 20000; ++k) depths.push_back(static_cast<float>(k) / 100.0f);
    for (const float metres : depths) {
        sqlite3_bind_double(stmt, 1, static_cast<double>(metres));
        ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_double(stmt, 0), static_cast<double>(u.getDepthValue(metres))) << metres;
        // Without the reset SQLite refuses the next bind and the statement keeps the old depth.
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST(Units, MeasureArgumentOverridesTheSystem) {
    TestEnvironment env;
    for (int16_t system : {Internationalization::STANDARD, Internationalization::IMPERIAL}) {
        auto& u = units(env, system);
        EXPECT_FLOAT_EQ(u.getPressureValue(100, 1), 1450);
        EXPECT_FLOAT_EQ(u.getPressureValue(120, 1), 1740);
        EXPECT_FLOAT_EQ(u.getPressureValue(100, 0), 100);
        // 100 and 120 give the round 1450 and 1740, while 105 is computed: 105 x 14.504 is
        // 1522.92, kept to one decimal.
        EXPECT_FLOAT_EQ(u.getPressureValue(105, 1), 1522.9f);
        EXPECT_FLOAT_EQ(u.getVolumeValue(15, 1), 0.5f);
        EXPECT_FLOAT_EQ(u.getVolumeValue(15, 2), 0.5f);
        EXPECT_FLOAT_EQ(u.getVolumeValue(15, 0), 15);
    }
}

TEST(Units, DamagedSystemGivesEmptyTextsAndZero) {
    TestEnvironment env;
    env.store("MeasureUnit", "2");
    auto& u = Internationalization::instance();
    EXPECT_EQ(u.measureUnit(), 2);
    EXPECT_EQ(u.getDepthString(), QString());
    EXPECT_EQ(u.getDateFormat(), QString());
    EXPECT_FLOAT_EQ(u.getDepthValue(10), 0);
    EXPECT_FLOAT_EQ(u.getPressureValue(100, 1), 1450);
    // A text that is no number reads as 0, whereas the number 2 was kept although it has no texts.
    env.store("MeasureUnit", "metric");
    EXPECT_EQ(Internationalization::instance().measureUnit(), 0);
}
