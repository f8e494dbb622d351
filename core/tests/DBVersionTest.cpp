#include "LogbookFixture.h"

#include "model/Settings.h"
#include "store/DBVersion.h"
#include "store/DiveModule.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
const char* const kAdded[] = {"AUTOZERO", "AIRTIME_FLAG", "VOLUME_MEASURE", "RESERVE100_FLAG", "DEPTH_M_PREC",
                              "DEPTH_M", "DIVE_DAYS", "TSR", "TANK_VOLUME", "TANK_PRESSURE", "TANK_USE",
                              "START_TANK_PRESSURE", "STOP_TANK_PRESSURE", "RESERVE50", "RESERVE100",
                              "DEEP_STOP_1", "DEEP_STOP_2", "IS_SIMUL"};

QStringList addedColumnsPresent(LogbookFixture& fx) {
    QStringList present;
    for (const char* c : kAdded)
        if (fx.scalar(QStringLiteral("SELECT count(*) FROM pragma_table_info('DIVE') WHERE name = '%1'").arg(QLatin1String(c))) ==
            QLatin1String("1"))
            present << QString::fromLatin1(c);
    return present;
}

QString version(LogbookFixture& fx) { return fx.scalar(QStringLiteral("SELECT VERSION FROM VERSION WHERE ID = 0")); }
}  // namespace

TEST(DBVersion, CurrentDatabaseIsNotTouched) {
    LogbookFixture fx("2.2");
    fx.addDive(fx.addLogbook(QStringLiteral("Elba"), 1), QStringLiteral("2009-07-03 09:00:00"), QStringLiteral("0010000000000000"));
    const QStringList before = fx.snapshot();
    checkDatabaseVersion();
    EXPECT_EQ(fx.snapshot(), before);
}

TEST(DBVersion, From21AddsTheColumns) {
    LogbookFixture fx("2.1");
    const auto book = fx.addLogbook(QStringLiteral("Elba"), 4);
    fx.addDive(book, QStringLiteral("2009-07-03 09:00:00"), QStringLiteral("0010000000000000"));
    EXPECT_TRUE(addedColumnsPresent(fx).isEmpty());
    checkDatabaseVersion();
    EXPECT_EQ(version(fx), QStringLiteral("2.2"));
    EXPECT_EQ(addedColumnsPresent(fx).size(), 18);
    EXPECT_EQ(fx.rows(QStringLiteral("SELECT IS_SIMUL, AUTOZERO, SAMPLE FROM DIVE")),
              QStringList{QStringLiteral("0|NULL|0010000000000000")});
    // The added columns hold what the kept types can.
    EXPECT_THROW(fx.exec(QStringLiteral("UPDATE DIVE SET TANK_USE = 40000")), std::runtime_error);
    EXPECT_THROW(fx.exec(QStringLiteral("UPDATE DIVE SET IS_SIMUL = NULL")), std::runtime_error);
    // Old rows read with Nulls in the added columns under an RGBM code.
    Settings::instance().setCurrentDiveComputer(4);
    const DiveCollection dives = loadDives(static_cast<int32_t>(book), false, QString());
    ASSERT_EQ(dives.size(), 1u);
    EXPECT_FLOAT_EQ(dives[0]->getTankVolume(), 0.0f);
}

TEST(DBVersion, From20RewritesSamplesThenAddsTheColumns) {
    LogbookFixture fx("2.0");
    const auto book = fx.addLogbook(QStringLiteral("Elba"), 1);
    fx.addDive(book, QStringLiteral("2009-07-01 09:00:00"), QStringLiteral("123004005006"));
    fx.addDive(book, QStringLiteral("2009-07-02 09:00:00"), QStringLiteral("123004005006999000001002" "77"));
    fx.addDive(book, QStringLiteral("2009-07-03 09:00:00"), QString());
    fx.addDive(book, QStringLiteral("2009-07-04 09:00:00"), QStringLiteral("12300400500"));
    fx.addDive(book, QStringLiteral("2009-07-05 09:00:00"), QString(), {{"SAMPLE", QVariant()}});
    checkDatabaseVersion();
    EXPECT_EQ(version(fx), QStringLiteral("2.2"));
    EXPECT_EQ(addedColumnsPresent(fx).size(), 18);
    EXPECT_EQ(fx.rows(QStringLiteral("SELECT SAMPLE FROM DIVE ORDER BY DATETIME")),
              (QStringList{QStringLiteral("0123000400050006"), QStringLiteral("01230004000500060999000000010002"),
                           QString(), QStringLiteral("12300400500"), QStringLiteral("NULL")}));
    Settings::instance().setCurrentDiveComputer(1);
    const DiveCollection dives = loadDives(static_cast<int32_t>(book), false, QString());
    ASSERT_EQ(dives.size(), 5u);
    EXPECT_EQ(dives[3]->getSamplesCount(), 2);
    EXPECT_FLOAT_EQ(dives[3]->getSampleDepth(2), 99.9f);
}

TEST(DBVersion, DatabaseWithoutVersionTableCountsAsCurrent) {
    LogbookFixture fx("2.1");
    fx.exec(QStringLiteral("DROP TABLE VERSION"));
    const QStringList before = fx.snapshot();
    checkDatabaseVersion();
    EXPECT_EQ(fx.snapshot(), before);
    EXPECT_EQ(readDatabaseVersion(), QString());
}

TEST(DBVersion, FailedColumnStepLeavesNothing) {
    LogbookFixture fx("2.1");
    fx.exec(QStringLiteral("ALTER TABLE DIVE ADD COLUMN DEEP_STOP_1 SMALLINT"));
    const QStringList before = fx.snapshot();
    checkDatabaseVersion();
    EXPECT_EQ(fx.snapshot(), before);
    EXPECT_EQ(addedColumnsPresent(fx), QStringList{QStringLiteral("DEEP_STOP_1")});
}

TEST(DBVersion, FailedSampleStepStopsTheChain) {
    LogbookFixture fx("2.0");
    const auto book = fx.addLogbook(QStringLiteral("Elba"), 1);
    fx.addDive(book, QStringLiteral("2009-07-01 09:00:00"), QStringLiteral("123004005006"));
    fx.addDive(book, QStringLiteral("2009-07-02 09:00:00"), QStringLiteral("12x004005006"));
    const QStringList before = fx.snapshot();
    checkDatabaseVersion();
    EXPECT_EQ(fx.snapshot(), before) << "still 2.0, older texts, no added columns";
}

TEST(DBVersion, StepsRunOnlyOnTheVersionBelowThem) {
    LogbookFixture fx("2.1");
    fx.addDive(fx.addLogbook(QStringLiteral("Elba"), 1), QStringLiteral("2009-07-01 09:00:00"),
               QStringLiteral("0123000400050006"));
    const QStringList before = fx.snapshot();
    upgradeDatabase(QStringLiteral("2.1"));  // would cut current texts into the wrong groups
    upgradeDatabase(QStringLiteral("3.0"));
    upgradeDatabase(QString());
    EXPECT_EQ(fx.snapshot(), before);
    upgradeDatabase(QStringLiteral("2.2"));
    EXPECT_EQ(version(fx), QStringLiteral("2.2"));
}

TEST(DBVersion, MissingOrForeignFileIsLeftAlone) {
    TestEnvironment env;
    Settings::instance().setDbPath(env.folder() + QStringLiteral("/"));
    const QString path = env.folder() + QStringLiteral("/dives.mdb");
    checkDatabaseVersion();
    EXPECT_FALSE(QFile::exists(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QByteArray junk = QByteArray("not a logbook\n").repeated(500);
    f.write(junk);
    f.close();
    checkDatabaseVersion();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), junk);
}
