#include "LogbookFixture.h"

#include "model/Settings.h"
#include "platform/AppError.h"
#include "platform/ErrorNumberOf.h"
#include "platform/ScriptedMessageService.h"
#include "store/DBVersion.h"
#include "store/DbErrors.h"
#include "store/DiveColumns.h"
#include "store/DiveModule.h"
#include "store/Workspace.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
QStringList addedColumnsPresent(LogbookFixture& fx) {
    QStringList present;
    for (const QLatin1String c : diveColumn::ADDED_IN_2_2)
        if (fx.scalar(QStringLiteral("SELECT count(*) FROM pragma_table_info('DIVE') WHERE name = '%1'").arg(c)) ==
            QLatin1String("1"))
            present << QString(c);
    return present;
}

QString version(LogbookFixture& fx) { return fx.scalar(QStringLiteral("SELECT VERSION FROM VERSION WHERE ID = 0")); }
}  // namespace

TEST(DBVersion, CurrentDatabaseIsNotTouched) {
    LogbookFixture fx("2.2");
    fx.addDive(fx.addLogbook(QStringLiteral("Elba"), 1), QStringLiteral("2009-07-03 09:00:00"),
               QStringLiteral("0010000000000000"));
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
    fx.addDive(book, QStringLiteral("2009-07-02 09:00:00"),
               QStringLiteral("123004005006999000001002"
                              "77"));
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

TEST(DBVersion, DamagedSampleTextIsKeptAndEveryOtherDiveUpgraded) {
    LogbookFixture fx("2.0");
    const auto book = fx.addLogbook(QStringLiteral("Elba"), 1);
    fx.addDive(book, QStringLiteral("2009-07-01 09:00:00"), QStringLiteral("123004005006"));
    const QString damaged = QStringLiteral("12x004005006123004005006");
    const auto damagedID = fx.addDive(book, QStringLiteral("2009-07-02 09:00:00"), damaged);
    // Blanks and a sign are read the long way, field by field.
    fx.addDive(book, QStringLiteral("2009-07-03 09:00:00"), QStringLiteral("+12 04 05  6"));
    fx.addDive(book, QStringLiteral("2009-07-04 09:00:00"), QStringLiteral("999000001002"));
    ScriptedMessageService boxes;
    checkDatabaseVersion();
    EXPECT_EQ(version(fx), QStringLiteral("2.2"));
    EXPECT_EQ(fx.rows(QStringLiteral("SELECT SAMPLE FROM DIVE ORDER BY DATETIME")),
              (QStringList{QStringLiteral("0123000400050006"), damaged, QStringLiteral("0012000400050006"),
                           QStringLiteral("0999000000010002")}));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].style, MsgStyle::Exclamation);
    EXPECT_TRUE(boxes.shown()[0].text.contains(
        QStringLiteral("Logbook 'Elba', dive of 2009-07-02 09:00:00 (number %1)").arg(damagedID)))
        << boxes.shown()[0].text.toStdString();
    EXPECT_EQ(boxes.shown()[0].text.count(QStringLiteral("Logbook '")), 1);
    // Told once: the next start finds the logbook current.
    checkDatabaseVersion();
    EXPECT_EQ(boxes.shown().size(), 1u);
}

TEST(DBVersion, FailedSampleStepStopsTheChainAndNothingIsWrittenAfterIt) {
    LogbookFixture fx("2.0");
    const auto book = fx.addLogbook(QStringLiteral("Elba"), 1);
    fx.addDive(book, QStringLiteral("2009-07-01 09:00:00"), QStringLiteral("123004005006"));
    // Another program's rule that refuses the rewrite makes the step fail for real.
    fx.exec(
        QStringLiteral("CREATE TRIGGER keep BEFORE UPDATE OF SAMPLE ON DIVE BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    const QStringList before = fx.snapshot();
    ScriptedMessageService boxes;
    checkDatabaseVersion();
    EXPECT_EQ(fx.snapshot(), before) << "still 2.0, older texts, no added columns";
    EXPECT_TRUE(boxes.shown().empty()) << "a failed step is silent at start-up";
    // A download's first write meets a clear refusal, not a missing column.
    Database db = Workspace::defaultWorkspace().openDatabase(Settings::instance().databaseName());
    try {
        db.addNew(QStringLiteral("DIVE"));
        ADD_FAILURE() << "a row writer for a 2.0 logbook";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.description().startsWith(
                        QStringLiteral("The logbook is at version 2.0 and could not be brought to version 2.2 (")) &&
                    e.description().contains(QStringLiteral("kept")))
            << e.description().toStdString();
    }
    EXPECT_NE(errorNumberOf([&] { db.execute(QStringLiteral("DELETE FROM DIVE")); }), 0);
    db.close();
    EXPECT_EQ(fx.snapshot(), before);
}

TEST(DBVersion, LockedLogbookIsCheckedAgainBeforeTheFirstWrite) {
    // Another program holds the file: a write lock, or a read transaction that
    // lets the version be read but keeps the upgrade from committing.
    struct Case {
        const char* from;
        const char* lock;
    };
    for (const Case c : {Case{"2.0", "BEGIN EXCLUSIVE"}, Case{"2.0", "BEGIN; SELECT count(*) FROM DIVE;"},
                         Case{"2.1", "BEGIN; SELECT count(*) FROM DIVE;"}}) {
        SCOPED_TRACE(std::string(c.from) + " " + c.lock);
        const char* const lock = c.lock;
        LogbookFixture fx(c.from);
        const auto book = fx.addLogbook(QStringLiteral("Elba"), 1);
        fx.addDive(book, QStringLiteral("2009-07-01 09:00:00"),
                   QLatin1String(c.from) == QLatin1String("2.0") ? QStringLiteral("123004005006")
                                                                 : QStringLiteral("0123000400050006"));
        const QStringList before = fx.snapshot();
        ScriptedMessageService boxes;
        fx.exec(QString::fromLatin1(lock));
        checkDatabaseVersion();
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_TRUE(boxes.shown()[0].text.contains(QStringLiteral("in use by another program")));
        // Still held: the write is refused and says why.
        EXPECT_EQ(errorNumberOf([] {
                      Database db = Workspace::defaultWorkspace().openDatabase(Settings::instance().databaseName());
                      db.addNew(QStringLiteral("DIVE"));
                  }),
                  dbError::FileInUse);
        fx.exec(QStringLiteral("ROLLBACK"));
        EXPECT_EQ(fx.snapshot(), before);

        // Released: the first write brings the logbook to 2.2, then writes in the current form.
        Database db = Workspace::defaultWorkspace().openDatabase(Settings::instance().databaseName());
        RowWriter row = db.addNew(QStringLiteral("DIVE"));
        row.setField(QStringLiteral("FILE_ID"), QVariant::fromValue<qlonglong>(book));
        row.setField(QStringLiteral("DATETIME"), QDateTime(QDate(2009, 7, 2), QTime(9, 0)));
        row.setField(QStringLiteral("AUTOZERO"), 1);
        row.setField(QStringLiteral("SAMPLE"), QStringLiteral("0050000100000000"));
        row.update();
        db.close();
        EXPECT_EQ(version(fx), QStringLiteral("2.2"));
        EXPECT_EQ(fx.rows(QStringLiteral("SELECT SAMPLE, AUTOZERO FROM DIVE ORDER BY DATETIME")),
                  (QStringList{QStringLiteral("0123000400050006|NULL"), QStringLiteral("0050000100000000|1")}));
    }
}

TEST(DBVersion, UpgradeAtTheFirstWriteStandsOrFallsWithItsTransaction) {
    LogbookFixture fx("2.1");
    const auto book = fx.addLogbook(QStringLiteral("Elba"), 4);
    fx.addDive(book, QStringLiteral("2009-07-01 09:00:00"), QStringLiteral("0123000400050006"));
    const QStringList before = fx.snapshot();
    fx.closeDirect();
    Workspace& ws = Workspace::defaultWorkspace();
    auto addDive = [&](Database& db, int day) {
        RowWriter row = db.addNew(QStringLiteral("DIVE"));
        row.setField(QStringLiteral("FILE_ID"), QVariant::fromValue<qlonglong>(book));
        row.setField(QStringLiteral("DATETIME"), QDateTime(QDate(2009, 7, day), QTime(9, 0)));
        row.setField(QStringLiteral("TANK_USE"), 15);
        row.update();
    };
    {
        // A download's transaction: the upgrade runs inside it, the new rules hold at once.
        ws.beginTrans();
        Database db = ws.openDatabase(Settings::instance().databaseName());
        addDive(db, 2);
        EXPECT_EQ(errorNumberOf([&] { db.execute(QStringLiteral("UPDATE DIVE SET TANK_USE = 40000")); }),
                  dbError::ValidationRule);
        ws.rollback();
    }
    EXPECT_EQ(fx.snapshot(), before) << "the cancelled download takes the upgrade with it";
    fx.closeDirect();
    {
        Database db = ws.openDatabase(Settings::instance().databaseName());
        addDive(db, 2);
    }
    EXPECT_EQ(version(fx), QStringLiteral("2.2"));
    EXPECT_EQ(fx.rows(QStringLiteral("SELECT DATETIME, TANK_USE FROM DIVE ORDER BY DATETIME")),
              (QStringList{QStringLiteral("2009-07-01 09:00:00|NULL"), QStringLiteral("2009-07-02 09:00:00|15")}));
}

TEST(DBVersion, UnknownVersionIsNeverWritten) {
    LogbookFixture fx("2.2");
    fx.addLogbook(QStringLiteral("Elba"), 1);
    fx.exec(QStringLiteral("UPDATE VERSION SET VERSION = '3.0'"));
    const QStringList before = fx.snapshot();
    checkDatabaseVersion();
    Database db = Workspace::defaultWorkspace().openDatabase(Settings::instance().databaseName());
    EXPECT_EQ(errorNumberOf([&] { db.execute(QStringLiteral("DELETE FROM FILE")); }), dbError::Other);
    db.close();
    EXPECT_EQ(fx.snapshot(), before);
}

TEST(DBVersion, UpgradedSchemaIsTheDeliveredOne) {
    LogbookFixture fresh("2.2");
    // Every table and index as delivered; the start-up adds the tree's index to any current logbook.
    const QString query = QStringLiteral(
        "SELECT type, name, tbl_name, sql FROM sqlite_master WHERE name <> 'DIVE_TREE' ORDER BY type, name");
    const QStringList delivered = fresh.rows(query);
    // The third case is a 2.1 logbook whose table was made by another tool
    // (same columns, other layout of the text): DIVE is made anew.
    for (const char* from : {"2.0", "2.1", "2.1 elsewhere"}) {
        SCOPED_TRACE(from);
        LogbookFixture fx(std::string(from).substr(0, 3).c_str());
        if (QLatin1String(from) == QLatin1String("2.1 elsewhere")) {
            QString table = schemaText("2.1");
            table = table.mid(table.indexOf(QStringLiteral("CREATE TABLE DIVE")));
            table = table.left(table.indexOf(QStringLiteral(");")) + 2)
                        .replace(QStringLiteral("\n  "), QStringLiteral(" "));
            fx.exec(QStringLiteral("DROP TABLE DIVE; ") + table);
        }
        const auto book = fx.addLogbook(QStringLiteral("Elba"), 4);
        fx.addDive(book, QStringLiteral("2009-07-01 09:00:00"), QString());
        const auto last = fx.addDive(book, QStringLiteral("2009-07-02 09:00:00"), QString());
        fx.exec(QStringLiteral("DELETE FROM DIVE WHERE DIVE_ID = %1").arg(last));
        checkDatabaseVersion();
        EXPECT_EQ(version(fx), QStringLiteral("2.2"));
        EXPECT_EQ(fx.rows(query), delivered);
        EXPECT_EQ(fx.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'DIVE_TREE'")),
                  QStringLiteral("1"));
        EXPECT_EQ(fx.scalar(QStringLiteral("PRAGMA foreign_key_check")), QString());
        // The counter goes on after the deleted dive; the reference to FILE cascades.
        const auto next = fx.addDive(book, QStringLiteral("2009-07-03 09:00:00"), QString());
        EXPECT_GT(next, last);
        fx.exec(QStringLiteral("DELETE FROM FILE"));
        EXPECT_EQ(fx.scalar(QStringLiteral("SELECT count(*) FROM DIVE")), QStringLiteral("0"));
    }
}

// The logbook tree reads a logbook's dives from an index the start-up adds to
// a current logbook: the tables stay as delivered, and a second start changes
// nothing.
TEST(DBVersion, CurrentLogbookGetsTheTreeIndex) {
    LogbookFixture fx("2.2");
    const auto book = fx.addLogbook(QStringLiteral("Elba"), 32);
    fx.addDive(book, QStringLiteral("2009-07-01 09:00:00"), QStringLiteral("0010000000000000"));
    const QString tables = QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' ORDER BY name");
    const QStringList delivered = fx.rows(tables);
    const QStringList rows = fx.snapshot();
    checkDatabaseVersion();
    EXPECT_EQ(fx.rows(tables), delivered);
    EXPECT_EQ(fx.snapshot(), rows);
    const QString schema = QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY name");
    const QStringList indexed = fx.rows(schema);
    ASSERT_TRUE(indexed.join(QLatin1Char('\n')).contains(QStringLiteral("DIVE_TREE")));
    checkDatabaseVersion();
    EXPECT_EQ(fx.rows(schema), indexed) << "a second start adds nothing";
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
