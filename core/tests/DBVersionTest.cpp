/*
 * Runs the schema check against real database files: at start-up through checkDatabaseVersion, and
 * before a first write through the store's own handles. A test builds a logbook at a chosen
 * version, notes its rows or its bytes, runs the check and compares. The recurring rule is that an
 * upgrade arrives at 2.2 as a whole or leaves the file at its old version. ScriptedMessageService
 * collects the boxes, so their number and text can be checked. Settings are shared by the whole
 * process, so a test sets the dive computer it depends on before it loads dives.
 */
#include "LogbookFixture.h"

#include "model/Settings.h"
#include "platform/AppError.h"
#include "platform/ErrorNumberOf.h"
#include "platform/LogbookFaults.h"
#include "platform/ScriptedMessageService.h"
#include "store/DBVersion.h"
#include "store/DbErrors.h"
#include "store/DiveColumns.h"
#include "store/DiveModule.h"
#include "store/Workspace.h"
#include "texts/Texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {
// Asks SQLite for the columns DIVE really has, one name at a time, so a step that stopped half-way
// shows up as a shorter list rather than as a plain no.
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
    // The snapshot does not take in the DIVE_TREE index that the check adds to a current logbook;
    // CurrentLogbookGetsTheTreeIndex looks at that.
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
    // The old row gets 0 in IS_SIMUL, which refuses Null, and Null in AUTOZERO. Its sample text
    // already has the four-digit fields of 2.1 and must pass through unchanged.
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
    // One 2.0 sample is four fields of three digits: 123, 004, 005 and 006. The step widens them
    // to four digits, which gives 0123000400050006.
    fx.addDive(book, QStringLiteral("2009-07-01 09:00:00"), QStringLiteral("123004005006"));
    // Two whole samples of 12 characters and two characters left over. Both samples are widened
    // and the 77, too short for a sample, is dropped.
    fx.addDive(book, QStringLiteral("2009-07-02 09:00:00"),
               QStringLiteral("123004005006999000001002"
                              "77"));
    // Texts without a whole sample keep what they have: empty stays empty, the 11 characters stay
    // as they are, and the Null in the last dive stays Null.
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
    // loadDives gives the newest dive first, so index 3 of the five is the dive of 2 July. Samples
    // count from 1; the second one's 0999 is read as tenths, 99.9.
    EXPECT_EQ(dives[3]->getSamplesCount(), 2);
    EXPECT_FLOAT_EQ(dives[3]->getSampleDepth(2), 99.9f);
}

TEST(DBVersion, DatabaseWithoutVersionTableCountsAsCurrent) {
    LogbookFixture fx("2.1");
    fx.exec(QStringLiteral("DROP TABLE VERSION"));
    // DIVE still lacks the columns of 2.2 here, but without a version mark nothing says which step
    // would fit, so the check must not run one.
    const QStringList before = fx.snapshot();
    checkDatabaseVersion();
    EXPECT_EQ(fx.snapshot(), before);
    EXPECT_EQ(readDatabaseVersion(), QString());
}

TEST(DBVersion, AChainThatFailsAtItsColumnStepKeepsNothingOfTheSampleStep) {
    LogbookFixture fx("2.0");
    fx.addDive(fx.addLogbook(QStringLiteral("Elba"), 1), QStringLiteral("2009-07-01 09:00:00"),
               QStringLiteral("123004005006"));
    // The sample step comes first and has nothing against it; the column step then fails because
    // one of its columns already exists. The rewritten samples must be undone with it.
    fx.exec(QStringLiteral("ALTER TABLE DIVE ADD COLUMN DEEP_STOP_1 SMALLINT"));
    const QStringList before = fx.snapshot();
    fx.closeDirect();
    QFile file(fx.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    ScriptedMessageService boxes;
    EXPECT_FALSE(checkDatabaseVersion());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The bytes say more than the rows: SQLite counts up a number in the file header when it
    // commits a change, so a step committed and then reversed would show here even with equal
    // rows.
    EXPECT_EQ(file.readAll(), bytes) << "still 2.0 with its older sample texts, as the box says";
    EXPECT_EQ(fx.snapshot(), before);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.shown()[0].text.contains(QStringLiteral("is at version 2.0 and needs an upgrade")));
}

TEST(DBVersion, FailedColumnStepLeavesNothing) {
    LogbookFixture fx("2.1");
    fx.exec(QStringLiteral("ALTER TABLE DIVE ADD COLUMN DEEP_STOP_1 SMALLINT"));
    const QStringList before = fx.snapshot();
    checkDatabaseVersion();
    EXPECT_EQ(fx.snapshot(), before);
    // This column was planted by the test; the other 17 of the 18 must be missing.
    EXPECT_EQ(addedColumnsPresent(fx), QStringList{QStringLiteral("DEEP_STOP_1")});
}

TEST(DBVersion, DamagedSampleTextIsKeptAndEveryOtherDiveUpgraded) {
    LogbookFixture fx("2.0");
    const auto book = fx.addLogbook(QStringLiteral("Elba"), 1);
    fx.addDive(book, QStringLiteral("2009-07-01 09:00:00"), QStringLiteral("123004005006"));
    // The x spoils the first of the two samples. The text is kept as a whole, with the readable
    // second sample not widened either, because a text of mixed field widths could not be read
    // back.
    const QString damaged = QStringLiteral("12x004005006123004005006");
    const auto damagedID = fx.addDive(book, QStringLiteral("2009-07-02 09:00:00"), damaged);
    // Blanks and a sign are read the long way, field by field.
    fx.addDive(book, QStringLiteral("2009-07-03 09:00:00"), QStringLiteral("+12 04 05  6"));
    fx.addDive(book, QStringLiteral("2009-07-04 09:00:00"), QStringLiteral("999000001002"));
    ScriptedMessageService boxes;
    checkDatabaseVersion();
    EXPECT_EQ(version(fx), QStringLiteral("2.2"));
    // The third dive's text splits into +12, 04, 05 and 6 with their blanks, which read as numbers
    // and come back as 0012, 0004, 0005 and 0006.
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
    EXPECT_FALSE(checkDatabaseVersion()) << "a logbook still at 2.0 cannot be shown";
    EXPECT_EQ(fx.snapshot(), before) << "still 2.0, older texts, no added columns";
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.shown()[0].text.contains(QStringLiteral("is at version 2.0 and needs an upgrade")) &&
                boxes.shown()[0].text.contains(QStringLiteral("(kept)")))
        << boxes.shown()[0].text.toStdString();
    // A download's first write meets a clear refusal, not a missing column.
    Database db = Workspace::defaultWorkspace().openDatabase(Settings::instance().databaseName());
    // The refusal must come from addNew itself, before a field is set. ADD_FAILURE records a
    // failure without throwing, so the catch below cannot hide it.
    try {
        db.addNew(QStringLiteral("DIVE"));
        ADD_FAILURE() << "a row writer for a 2.0 logbook";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.description().startsWith(
                        QStringLiteral("The logbook is at version 2.0 and could not be brought to version 2.2 (")) &&
                    e.description().contains(QStringLiteral("kept")))
            << e.description().toStdString();
    }
    // The trigger guards updates of SAMPLE and would let this DELETE pass, so the error shows that
    // execute asks for a current schema too.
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
    // A plain BEGIN takes no lock in SQLite until the first read, so the SELECT is needed to
    // obtain the read lock, which the open transaction then keeps.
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
                      // Depending on the lock, the open or the upgrade behind addNew is what
                      // fails. Both calls stand in the measured function because the caller must
                      // get the same error number either way.
                      Database db = Workspace::defaultWorkspace().openDatabase(Settings::instance().databaseName());
                      db.addNew(QStringLiteral("DIVE"));
                  }),
                  dbError::FileInUse);
        fx.exec(QStringLiteral("ROLLBACK"));
        EXPECT_EQ(fx.snapshot(), before);

        // Released: the first write brings the logbook to 2.2, then writes in the current form.
        Database db = Workspace::defaultWorkspace().openDatabase(Settings::instance().databaseName());
        // addNew repeats the check that failed at start-up, so the file is at 2.2 before the row
        // is built. Without that, AUTOZERO below would name a column that does not exist.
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
        // Opened after beginTrans, the new connection is joined to the running transaction by
        // openDatabase. The upgrade that addNew sets off is therefore part of it and goes when the
        // workspace rolls back.
        Database db = ws.openDatabase(Settings::instance().databaseName());
        addDive(db, 2);
        // 40000 is beyond 16 bits. The connection must apply the limits of the columns it has just
        // added, and not what it knew of the 2.1 table.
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
    // No step leads to or from 3.0, so the program cannot know what a write would do to such a
    // file; even a DELETE that the tables would accept is refused.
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
    // The sql column holds the CREATE text as it was stored, so equality covers the layout of the
    // text as well as columns, types and rules.
    const QStringList delivered = fresh.rows(query);
    // The third case is a 2.1 logbook whose table was made by another tool
    // (same columns, other layout of the text): DIVE is made anew.
    for (const char* from : {"2.0", "2.1", "2.1 elsewhere"}) {
        SCOPED_TRACE(from);
        LogbookFixture fx(std::string(from).substr(0, 3).c_str());
        if (QLatin1String(from) == QLatin1String("2.1 elsewhere")) {
            QString table = schemaText("2.1");
            // Cuts the DIVE statement out of the 2.1 schema, up to and including its first closing
            // bracket with semicolon, and joins its indented lines with single blanks. The table
            // means the same, but its stored text differs from the delivered one.
            table = table.mid(table.indexOf(QStringLiteral("CREATE TABLE DIVE")));
            table = table.left(table.indexOf(QStringLiteral(");")) + 2)
                        .replace(QStringLiteral("\n  "), QStringLiteral(" "));
            fx.exec(QStringLiteral("DROP TABLE DIVE; ") + table);
        }
        const auto book = fx.addLogbook(QStringLiteral("Elba"), 4);
        fx.addDive(book, QStringLiteral("2009-07-01 09:00:00"), QString());
        // This dive is added to move the counter on and then deleted, so the highest number handed
        // out is no longer found in the table.
        const auto last = fx.addDive(book, QStringLiteral("2009-07-02 09:00:00"), QString());
        fx.exec(QStringLiteral("DELETE FROM DIVE WHERE DIVE_ID = %1").arg(last));
        checkDatabaseVersion();
        EXPECT_EQ(version(fx), QStringLiteral("2.2"));
        EXPECT_EQ(fx.rows(query), delivered);
        EXPECT_EQ(fx.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'DIVE_TREE'")),
                  QStringLiteral("1"));
        // SQLite returns a row here for a dive whose logbook is missing; a table made anew must
        // not leave one.
        EXPECT_EQ(fx.scalar(QStringLiteral("PRAGMA foreign_key_check")), QString());
        // The counter goes on after the deleted dive; the reference to FILE cascades.
        const auto next = fx.addDive(book, QStringLiteral("2009-07-03 09:00:00"), QString());
        // A rebuilt table that lost its counter would number from the highest remaining dive and
        // hand out the deleted number again.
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
    // Unlike the query above, this one takes in indexes, so a second start that added one, or
    // remade one with another text, would be seen.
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
    // The argument is the version a step leads to, and the step to 2.1 starts from 2.0. Cut by
    // threes, this text would give 012, 300, 040 and 005 in place of 0123, 0004, 0005 and 0006.
    upgradeDatabase(QStringLiteral("2.1"));  // would cut current texts into the wrong groups
    upgradeDatabase(QStringLiteral("3.0"));
    upgradeDatabase(QString());
    EXPECT_EQ(fx.snapshot(), before);
    upgradeDatabase(QStringLiteral("2.2"));
    EXPECT_EQ(version(fx), QStringLiteral("2.2"));
}

TEST(DBVersion, MissingOrForeignFileIsLeftAlone) {
    TestEnvironment env;
    Settings::instance().setDataPath(env.folder() + QStringLiteral("/"));
    const QString path = env.folder() + QStringLiteral("/dives.mdb");
    ScriptedMessageService boxes;
    EXPECT_TRUE(checkDatabaseVersion()) << "no file: the first operation that opens it says so";
    // SQLite's plain open makes a missing file, so the check has to leave the folder as it found
    // it.
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(boxes.shown().empty());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 7000 bytes, well past the 100 of an SQLite header, so the file is refused for what it holds
    // and not for being short.
    const QByteArray junk = QByteArray("not a logbook\n").repeated(500);
    f.write(junk);
    f.close();
    EXPECT_FALSE(checkDatabaseVersion()) << "a file that is no logbook is never shown";
    EXPECT_EQ(boxes.shown().size(), 1u);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), junk);
}

namespace {
// A file that cannot be opened reads as empty here, the same as a file of no bytes, so the test
// with an empty file lists the folder as well.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The start-up's box for a logbook that cannot be shown, up to the line that
// gives the cause.
QString notShownBox(int text, const QString& path) {
    // section keeps the part before |2, where the cause is put in, and callers append the cause
    // they expect. The canonical path matches the box text even if the temporary folder is reached
    // through a link.
    return getStringReplace(text, QStringLiteral("|1"),
                            QLatin1Char('"') + QFileInfo(path).canonicalFilePath() + QLatin1Char('"'))
        .section(QStringLiteral("|2"), 0, 0);
}

// A database made with SQLite directly from `sql`, outside any store.
void makeDatabase(const QString& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}
}  // namespace

// A file in the logbook's place that is no logbook, or a logbook whose schema
// cannot be read, is named with the cause and never shown; not one byte of it
// changes, and no journal is left beside it.
TEST(DBVersion, AFileThatIsNoLogbookOrCannotBeReadIsNamedAndLeftByteForByte) {
    struct Case {
        const char* what;
        std::function<void(const QString& path)> make;
        // 3061 is the box for a file that is no logbook, 3063 the one for a logbook whose schema
        // cannot be read.
        int text;
        QString cause;  // the start of the box's line that gives the cause
    };
    const auto bytes = [](QByteArray content) {
        return [content](const QString& path) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(content);
        };
    };
    QByteArray noise(64 * 1024, '\0');
    // A shift-and-xor generator; its start must not be zero, because zero would give zero for
    // good.
    uint32_t x = 2463534242u;  // the same bytes every run
    for (char& c : noise) {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        c = static_cast<char>(x);
    }
    const std::vector<Case> cases{
        {"an empty file", bytes(QByteArray()), 3061, QStringLiteral("[3343]The file is empty.")},
        {"random bytes", bytes(noise), 3061, QStringLiteral("[3343]Unrecognized database format")},
        {"a database without the logbook's tables",
         [](const QString& path) { makeDatabase(path, "CREATE TABLE NOTES (TEXT); INSERT INTO NOTES VALUES ('x');"); },
         3061, QStringLiteral("[3343]The file holds no table of logbooks and dives")},
        {"a database with only a version table",
         [](const QString& path) {
             // The mark 2.1 alone would ask for an upgrade; the missing tables have to be noticed
             // before a step is run.
             makeDatabase(path,
                          "CREATE TABLE VERSION (ID INTEGER PRIMARY KEY, VERSION TEXT);"
                          "INSERT INTO VERSION VALUES (0, '2.1');");
         },
         3061, QStringLiteral("[3343]The file holds no table of logbooks and dives")},
        {"a logbook whose schema is damaged",
         [](const QString& path) {
             makeDatabase(path, schemaText("2.2").toUtf8().constData());
             QFile f(path);
             // ReadWrite keeps the content, where WriteOnly would empty the file first.
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             // The first page holds the list of tables, after the file's header.
             f.seek(100);
             // 100 + 3996 = 4096, one whole page. The header before it stays good, so the file
             // still passes as a database and the failure comes from reading its schema.
             f.write(QByteArray(3996, '\x5a'));
         },
         3063, QStringLiteral("[3049]")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestEnvironment env;
        Settings::instance().setDataPath(env.folder() + QStringLiteral("/"));
        const QString path = env.folder() + QStringLiteral("/dives.mdb");
        c.make(path);
        const QByteArray before = bytesOf(path);
        ScriptedMessageService boxes;
        EXPECT_FALSE(checkDatabaseVersion());
        ASSERT_EQ(boxes.shown().size(), 1u);
        const MessageRequest& box = boxes.shown()[0];
        EXPECT_TRUE(box.text.startsWith(notShownBox(c.text, path) + c.cause)) << box.text.toStdString();
        EXPECT_EQ(box.style, MsgStyle::Critical);
        EXPECT_EQ(bytesOf(path), before);
        EXPECT_EQ(QFileInfo(path).size(), before.size());
        EXPECT_EQ(QDir(env.folder()).entryList(QDir::Files), QStringList{QStringLiteral("dives.mdb")});
    }
}

// Another process holds the logbook with a write lock through the whole wait
// an open allows: its version, and with it its schema, stays unknown. It is
// named and never shown (an older one would show as an empty tree), and not
// one byte changes. Once let go, the next start upgrades it and shows it.
TEST(DBVersion, ALogbookHeldByAnotherProcessIsNamedAndNeitherShownNorWritten) {
    // 2.2 is in the list because the version cannot be read under the lock, so even a current
    // logbook is held back.
    for (const char* from : {"2.0", "2.1", "2.2"}) {
        SCOPED_TRACE(from);
        LogbookFixture fx(from);
        fx.addDive(fx.addLogbook(QStringLiteral("Elba"), 32), QStringLiteral("2009-07-01 09:00:00"),
                   QLatin1String(from) == QLatin1String("2.0") ? QStringLiteral("123004005006")
                                                               : QStringLiteral("0123000400050006"));
        fx.closeDirect();
        const QByteArray before = bytesOf(fx.path());
        {
            LockedByAnotherProcess lock(fx.path());
            ASSERT_TRUE(lock.held());
            ScriptedMessageService boxes;
            EXPECT_FALSE(checkDatabaseVersion());
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_TRUE(boxes.shown()[0].text.startsWith(notShownBox(3062, fx.path()) + QStringLiteral("[3045]")))
                << boxes.shown()[0].text.toStdString();
            EXPECT_EQ(boxes.shown()[0].style, MsgStyle::Critical);
        }
        EXPECT_EQ(bytesOf(fx.path()), before);
        ScriptedMessageService boxes;
        EXPECT_TRUE(checkDatabaseVersion());
        EXPECT_TRUE(boxes.shown().empty());
        EXPECT_EQ(version(fx), QStringLiteral("2.2"));
    }
}

namespace {
// What a schema check said: its result and the texts of its boxes.
struct CheckSeen {
    bool ran = false;
    // Starts as true, the answer the test does not want, so a child that sent no report cannot
    // pass for a refusal.
    bool shown = true;
    QStringList boxes;
};

// Runs the schema check in a child without the superuser's rights, so that
// file permissions bind it; the child sends back what it saw.
CheckSeen checkAsNobody() {
    CheckSeen seen;
    const auto report = runWithoutRights([] {
        ScriptedMessageService boxes;
        const bool shown = checkDatabaseVersion();
        // Result and boxes travel as one text parted by NUL characters, since a box text has line
        // breaks of its own.
        return (QStringList{shown ? "1" : "0"} + boxes.texts()).join(QChar(0)).toUtf8();
    });
    if (!report) return seen;
    // The first part is the result and the rest are the boxes; with no box shown there is a single
    // part and the list stays empty.
    const QStringList parts = QString::fromUtf8(*report).split(QChar(0));
    seen.ran = true;
    seen.shown = parts.value(0) == QLatin1String("1");
    seen.boxes = parts.mid(1);
    return seen;
}
}  // namespace

TEST(DBVersion, AnOlderLogbookThatCannotBeUpgradedIsNamedAndLeftByteForByte) {
    enum class Fault { ReadOnlyFile, ReadOnlyFolder, FullDisk };
    struct Case {
        const char* version;
        Fault fault;
        QString reason;  // what the box says of the cause
    };
    const QString readOnly = QStringLiteral("\n[%1]").arg(dbError::ReadOnly);
    const QString full = QStringLiteral("database or disk is full");
    const Case cases[] = {
        {"2.0", Fault::ReadOnlyFile, readOnly},   {"2.1", Fault::ReadOnlyFile, readOnly},
        {"2.0", Fault::ReadOnlyFolder, readOnly}, {"2.1", Fault::ReadOnlyFolder, readOnly},
        {"2.0", Fault::FullDisk, full},           {"2.1", Fault::FullDisk, full},
    };
    const auto all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::WriteGroup |
                     QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // SQLite puts its journal beside the database, so a folder that cannot be written to stops the
    // upgrade even when the file itself can be.
    const auto readAndEnter =
        QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.version) + " fault " + std::to_string(static_cast<int>(c.fault)));
        LogbookFixture fx(c.version);
        const auto book = fx.addLogbook(QStringLiteral("Elba"), 1);
        // Enough dives that the upgrade needs room of its own.
        const QString sample = QLatin1String(c.version) == QLatin1String("2.0") ? QStringLiteral("123004005006")
                                                                                : QStringLiteral("0123000400050006");
        // 60 dives from 10:00 to 10:59, with 40 samples each. From 2.0 the step lengthens a text
        // from 40 x 12 = 480 to 40 x 16 = 640 characters.
        for (int k = 0; k < 60; ++k)
            fx.addDive(book,
                       QStringLiteral("2009-07-01 %1:%2:00").arg(k / 60 + 10).arg(k % 60, 2, 10, QLatin1Char('0')),
                       sample.repeated(40));
        fx.closeDirect();
        const QString path = fx.path();
        const QByteArray before = bytesOf(path);

        CheckSeen seen;
        if (c.fault == Fault::FullDisk) {
            // Inside this block full is the simulated full disk and hides the text of the same
            // name; the case already holds its own copy of that text.
            FullDisk full(path);
            ScriptedMessageService boxes;
            seen.ran = true;
            seen.shown = checkDatabaseVersion();
            seen.boxes = boxes.texts();
        } else {
            const bool fileWritable = c.fault == Fault::ReadOnlyFolder;
            // The rights are set alike for owner, group and others, because the child runs with
            // reduced rights and may not count as the owner.
            QFile::setPermissions(path, fileWritable ? all & ~(QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther)
                                                     : QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
            QFile::setPermissions(fx.folder(), fileWritable ? readAndEnter : all);
            seen = checkAsNobody();
            // Given back before the checks below, so that a failed one still leaves a folder that
            // can be cleared away.
            QFile::setPermissions(fx.folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        }
        ASSERT_TRUE(seen.ran);
        EXPECT_FALSE(seen.shown);
        ASSERT_EQ(seen.boxes.size(), 1) << seen.boxes.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(seen.boxes[0].startsWith(
            QStringLiteral("[DBVersion] The logbook \"%1\" is at version %2 and needs an upgrade to version 2.2 "
                           "before it can be shown, but the upgrade could not be written. Nothing in the file was "
                           "changed. The program ends now; start it again once the logbook can be written.\n[")
                .arg(QFileInfo(path).canonicalFilePath(), QLatin1String(c.version))))
            << seen.boxes[0].toStdString();
        EXPECT_TRUE(seen.boxes[0].contains(c.reason)) << seen.boxes[0].toStdString();
        EXPECT_EQ(bytesOf(path), before) << "the file stays as it was";

        // Writable again: the next start upgrades it.
        ScriptedMessageService boxes;
        // Nothing but the fault has changed, so this also shows that the refused attempt left
        // nothing behind that stands in the way.
        EXPECT_TRUE(checkDatabaseVersion());
        EXPECT_EQ(version(fx), QStringLiteral("2.2"));
        EXPECT_TRUE(boxes.shown().empty());
    }
}
