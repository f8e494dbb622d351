/*
 * Exercises the database layer on real logbook files: a Workspace opens files and holds the
 * transactions, a Database runs statements, a Recordset walks their rows, and a RowWriter gathers
 * field values that reach the table when update is called. Statements may use Jet date literals
 * and column types, which jetSql turns into SQLite's. Writes are read back through the fixture,
 * and refusals are compared by the number that errorNumberOf takes from the error. Handles open on
 * one file share a transaction, so a pending write of one is seen by another and undone with it.
 */
#include "LogbookFixture.h"

#include "model/Settings.h"
#include "platform/AppError.h"
#include "platform/ErrorNumberOf.h"
#include "store/Connection.h"
#include "store/DbErrors.h"
#include "store/DiveColumns.h"
#include "store/JetSql.h"
#include "store/Workspace.h"

#include <QDir>
#include <QFile>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {
// Each call gives a new handle on the fixture's file, so a test can hold several at once or use
// one for a single statement.
Database open(const LogbookFixture& fx) { return Workspace::defaultWorkspace().openDatabase(fx.path()); }

// Times are built in UTC, so that no clock change or local offset of the machine can shift or
// invalidate them.
QDateTime at(int y, int mo, int d, int h, int mi, int s = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone::utc());
}
}  // namespace

TEST(LogbookSchema, DeliveredDatabaseIsTheEmptySchema22) {
    LogbookFixture fx;
    const QString delivered = QStringLiteral(VUMO_EMPTY_LOGBOOK);
    ASSERT_TRUE(QFile::exists(delivered));
    Database db = Workspace::defaultWorkspace().openDatabase(delivered);
    Recordset version = db.openRecordset(QStringLiteral("SELECT VERSION FROM VERSION WHERE ID = 0"));
    EXPECT_EQ(version.field(0).toText(), QStringLiteral("2.2"));
    // A recordset that stands at eof right after opening has no rows.
    for (const char* table : {"FILE", "DIVE"})
        EXPECT_TRUE(db.openRecordset(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table))).eof()) << table;
    // The CREATE statements of both files are joined and compared as one text, so a difference in
    // a table, an index or even the spelling shows up. Automatic indexes have no SQL text and are
    // left out by group_concat.
    Recordset schema = db.openRecordset(QStringLiteral("SELECT group_concat(sql, ';') FROM sqlite_master"));
    EXPECT_EQ(schema.field(0).toText(), fx.scalar(QStringLiteral("SELECT group_concat(sql, ';') FROM sqlite_master")));
}

TEST(LogbookSchema, DeletingALogbookDeletesItsDives) {
    LogbookFixture fx;
    const auto red = fx.addLogbook(QStringLiteral("Red Sea"), 1);
    const auto elba = fx.addLogbook(QStringLiteral("Elba"), 1);
    fx.addDive(red, QStringLiteral("2009-07-03 09:05:40"), QString());
    fx.addDive(red, QStringLiteral("2009-07-04 09:05:40"), QString());
    fx.addDive(elba, QStringLiteral("2009-07-04 09:05:40"), QString());
    // The count is 1, for the logbook itself; the two dives removed along with it are not counted.
    EXPECT_EQ(open(fx).execute(QStringLiteral("DELETE FROM FILE WHERE FILE_ID = ") + QString::number(red),
                               Database::dbFailOnError),
              1);
    EXPECT_EQ(fx.scalar(QStringLiteral("SELECT count(*) FROM DIVE")), QStringLiteral("1"));
    // The single dive left could still be the wrong one, so this also makes sure that it belongs
    // to a logbook that exists.
    EXPECT_EQ(fx.scalar(QStringLiteral("SELECT count(*) FROM DIVE WHERE FILE_ID NOT IN (SELECT FILE_ID FROM FILE)")),
              QStringLiteral("0"));
    // The Database is a temporary that is gone after this line, so the writer has to keep the
    // connection open itself until update.
    RowWriter orphan = open(fx).addNew(QStringLiteral("DIVE"));
    orphan.setField(QStringLiteral("FILE_ID"), 999);
    // The missing logbook 999 is noticed when the row is written, not when the field is set.
    EXPECT_EQ(errorNumberOf([&] { orphan.update(); }), dbError::RelatedRecordRequired);
}

TEST(LogbookSchema, DuplicateDateTimeInALogbookIsRefused) {
    LogbookFixture fx;
    const auto red = fx.addLogbook(QStringLiteral("Red Sea"), 1);
    const auto elba = fx.addLogbook(QStringLiteral("Elba"), 1);
    Database db = open(fx);
    auto add = [&](int64_t file, int16_t diveTime) {
        RowWriter row = db.addNew(QStringLiteral("DIVE"));
        row.setField(QStringLiteral("FILE_ID"), QVariant::fromValue<qlonglong>(file));
        row.setField(QStringLiteral("DATETIME"), at(2009, 7, 3, 9, 5, 40));
        row.setField(QStringLiteral("DIVE_TIME"), diveTime);
        return row.update();
    };
    add(red, 40);
    // The second dive differs in its duration alone. The logbook and the moment together form the
    // key, so it is refused.
    EXPECT_EQ(errorNumberOf([&] { add(red, 55); }), ErrorNumber::DuplicateKey);
    EXPECT_EQ(fx.rows(QStringLiteral("SELECT DIVE_TIME FROM DIVE")), QStringList{QStringLiteral("40")})
        << "the first row stays as it was";
    EXPECT_NO_THROW(add(elba, 55)) << "another logbook may hold the same moment";
    const auto third = fx.addDive(red, QStringLiteral("2009-07-05 09:00:00"), QString());
    EXPECT_EQ(errorNumberOf([&] {
                  // An update is held to the same rule as a new row. The literal is read month
                  // first and becomes 2009-07-03 09:05:40, the moment of the first dive in this
                  // logbook.
                  db.execute(QStringLiteral("UPDATE DIVE SET [DATETIME] = #07/03/2009 09:05:40# WHERE DIVE_ID = ") +
                                 QString::number(third),
                             Database::dbFailOnError);
              }),
              ErrorNumber::DuplicateKey);
}

TEST(LogbookSchema, NewRowDefaults) {
    LogbookFixture fx;
    const auto red = fx.addLogbook(QStringLiteral("Red Sea"), 32);
    RowWriter row = open(fx).addNew(QStringLiteral("DIVE"));
    row.setField(QStringLiteral("FILE_ID"), QVariant::fromValue<qlonglong>(red));
    row.setField(QStringLiteral("DATETIME"), at(2009, 7, 3, 9, 5, 40));
    // For a new row update returns the key the table gave it; for an edited row it returns the
    // number of rows changed.
    const int64_t id = row.update();
    // The values follow the order of the columns: -1 for the three choices, 0 for the two flags,
    // 0.0 for the three measured values and NULL for the diver, the samples, the note and
    // AUTOZERO.
    EXPECT_EQ(fx.rows(QStringLiteral("SELECT DIVE_ID, ACTIVITY, WEATHER, WETSUIT, IS_SIMUL, MIX_NITROX, PPO2, "
                                     "TISSUE_1, START_CNS, DIVER, SAMPLE, MEMO, AUTOZERO, DATETIME FROM DIVE")),
              QStringList{QString::number(id) + QStringLiteral("|-1|-1|-1|0|0|0.0|0.0|0.0|NULL|NULL|NULL|NULL|"
                                                               "2009-07-03 09:05:40")});
    // IS_SIMUL has the default 0 and refuses a Null, so code that reads the flag need not expect
    // one.
    EXPECT_THROW(fx.exec(QStringLiteral("UPDATE DIVE SET IS_SIMUL = NULL")), std::runtime_error);
}

TEST(LogbookSchema, CountersAreReadBackAndNeverReused) {
    LogbookFixture fx;
    Database db = open(fx);
    auto addLogbook = [&](const char* name) {
        RowWriter row = db.addNew(QStringLiteral("FILE"));
        row.setField(QStringLiteral("FILENAME"), QString::fromUtf8(name));
        row.setField(QStringLiteral("DIVE_MODEL"), 1);
        row.setField(QStringLiteral("CREATION_DATE"), at(2010, 1, 2, 3, 4, 5));
        return row.update();
    };
    const int64_t first = addLogbook("a");
    const int64_t second = addLogbook("b");
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(fx.scalar(QStringLiteral("SELECT FILE_ID FROM FILE WHERE FILENAME = 'b'")), QString::number(second));
    // Removes the row with the highest number. A plain SQLite row id would be given out again
    // here; the table has to remember the number and go on with second + 1.
    db.execute(QStringLiteral("DELETE FROM FILE WHERE FILE_ID = ") + QString::number(second));
    EXPECT_EQ(addLogbook("c"), second + 1);
    RowWriter counter = db.addNew(QStringLiteral("FILE"));
    // A counter column is refused as soon as it is set, before any update, so a caller cannot
    // choose a key. An unknown column name is refused at the same point.
    EXPECT_EQ(errorNumberOf([&] { counter.setField(QStringLiteral("FILE_ID"), 7); }), 3164);
    EXPECT_EQ(errorNumberOf([&] { counter.setField(QStringLiteral("NO_SUCH"), 7); }), dbError::ItemNotFound);
}

TEST(RowWriter, ValuesAreKeptAsTheirColumnsDeclare) {
    LogbookFixture fx;
    const auto red = fx.addLogbook(QStringLiteral("Red Sea"), 8);
    Database db = open(fx);
    RowWriter row = db.addNew(QStringLiteral("DIVE"));
    row.setField(QStringLiteral("FILE_ID"), QVariant::fromValue<qlonglong>(red));
    row.setField(QStringLiteral("DATETIME"), QStringLiteral("2009-07-03 09:05:40"));
    row.setField(QStringLiteral("DIVE_TIME"), 12.5);  // 16-bit: halves to even
    // Text for a number column is trimmed and read as a number, then rounded to the column's type:
    // 13.5 is a half and goes to the even 14, as 12.5 above goes to 12.
    row.setField(QStringLiteral("MIN_TEMP"), QStringLiteral(" 13.5 "));
    row.setField(QStringLiteral("MAX_DEPTH"), 12.3);  // single precision
    row.setField(QStringLiteral("IS_SIMUL"), true);
    row.setField(QStringLiteral("TANK_USE"), -3);
    // The quote and the semicolon must arrive as plain text, since values are not pasted into the
    // statement.
    row.setField(QStringLiteral("DIVER"), QStringLiteral("O'Neil; DROP TABLE DIVE"));
    // 40000 is above 32767, the top of a signed 16-bit column. A refused value must not spoil the
    // writer: the update below still works, and DEPTH_M is NULL in the row.
    EXPECT_EQ(errorNumberOf([&] { row.setField(QStringLiteral("DEPTH_M"), 40000); }), ErrorNumber::Overflow);
    EXPECT_EQ(errorNumberOf([&] { row.setField(QStringLiteral("DIVE_MODE"), QStringLiteral("nitrox")); }),
              ErrorNumber::TypeMismatch);
    EXPECT_EQ(errorNumberOf([&] { row.setField(QStringLiteral("DATETIME"), QStringLiteral("yesterday")); }),
              ErrorNumber::TypeMismatch);
    const int64_t id = row.update();
    EXPECT_EQ(fx.rows(QStringLiteral("SELECT DIVE_TIME, MIN_TEMP, IS_SIMUL, TANK_USE, DIVER, DEPTH_M FROM DIVE")),
              QStringList{QStringLiteral("12|14|1|-3|O'Neil; DROP TABLE DIVE|NULL")});
    // In single precision 12.3 is about 12.3000002, which is not equal to the double 12.3, so both
    // sides are compared as float.
    EXPECT_EQ(static_cast<float>(fx.scalar(QStringLiteral("SELECT MAX_DEPTH FROM DIVE")).toDouble()), 12.3f);

    RowWriter edit = db.edit(QStringLiteral("DIVE"), QStringLiteral("DIVE_ID"), QVariant::fromValue<qlonglong>(id));
    edit.setField(QStringLiteral("ACTIVITY"), 4);
    edit.setField(QStringLiteral("MEMO"), QStringLiteral("{\\rtf1 calm}"));
    // Here update returns 1 because one row was changed, not because of a key.
    EXPECT_EQ(edit.update(), 1);
    EXPECT_EQ(fx.rows(QStringLiteral("SELECT ACTIVITY, MEMO FROM DIVE")),
              QStringList{QStringLiteral("4|{\\rtf1 calm}")});
}

TEST(RowWriter, TheDiversTextsHoldWhatTheirColumnsHoldAndNoMore) {
    // Each of the diver's text columns takes 255 characters and refuses 256
    // (a refusal for its length: text 3031 to the diver), leaving the row as
    // it was; the note and the other tables have no such limit.
    LogbookFixture fx;
    const auto book = fx.addLogbook(QStringLiteral("Reef"), 32);
    const auto dive = fx.addDive(book, QStringLiteral("2024-05-01 10:00:00"), QString());
    Database db = open(fx);
    for (const QLatin1String& column : diveColumn::NOTE_TEXTS) {
        SCOPED_TRACE(column.data());
        RowWriter edit =
            db.edit(QStringLiteral("DIVE"), QStringLiteral("DIVE_ID"), QVariant::fromValue<qlonglong>(dive));
        // This letter takes two bytes in UTF-8, so 255 of them are 510 bytes. The limit has to
        // count characters, or the longest permitted text would be refused.
        const QString longest(diveColumn::NOTE_TEXT_LENGTH, QChar(0x00E8));
        edit.setField(column, longest);
        EXPECT_EQ(edit.update(), 1);
        // Caught by hand and not through errorNumberOf, because the description is checked as well
        // as the number: it has to name the column.
        try {
            // The refusal comes from setField itself, so nothing has gone to the table by then and
            // no update is needed to see it.
            edit.setField(column, longest + QLatin1Char('x'));
            ADD_FAILURE() << "256 characters were taken";
        } catch (const AppError& e) {
            EXPECT_EQ(e.number(), dbError::ValidationRule);
            EXPECT_TRUE(e.description().contains(QStringLiteral("length(%1)").arg(column)));
        }
        EXPECT_EQ(fx.scalar(QStringLiteral("SELECT %1 FROM DIVE").arg(column)), longest);
    }
    RowWriter edit = db.edit(QStringLiteral("DIVE"), QStringLiteral("DIVE_ID"), QVariant::fromValue<qlonglong>(dive));
    // The note is far beyond 255 characters and is stored whole; the limit belongs to the columns
    // in NOTE_TEXTS.
    edit.setField(QStringLiteral("MEMO"), QString(100000, QLatin1Char('m')));
    EXPECT_EQ(edit.update(), 1);
    EXPECT_EQ(fx.scalar(QStringLiteral("SELECT length(MEMO) FROM DIVE")), QStringLiteral("100000"));
}

// SQLite by itself creates a missing file and takes an empty name for a temporary database.
// Opening a logbook must do neither, or a mistyped path would look like an empty logbook.
TEST(Workspace, OpeningNeverCreatesAFile) {
    TestEnvironment env;
    // Differs from the next path in that its folder is missing too; both have to give the same
    // error.
    const QString missing = env.folder() + QStringLiteral("/none/dives.mdb");
    const QString missingHere = env.folder() + QStringLiteral("/dives.mdb");
    EXPECT_EQ(errorNumberOf([&] { Workspace::defaultWorkspace().openDatabase(missingHere); }), dbError::FileNotFound);
    EXPECT_EQ(errorNumberOf([&] { Workspace::defaultWorkspace().openDatabase(missing); }), dbError::FileNotFound);
    EXPECT_EQ(errorNumberOf([&] { Workspace::defaultWorkspace().openDatabase(QString()); }), dbError::FileNotFound);
    EXPECT_FALSE(QFile::exists(missingHere));
    // A folder exists, so the error is not that of a missing file but of something that is no
    // database.
    EXPECT_EQ(errorNumberOf([&] { Workspace::defaultWorkspace().openDatabase(env.folder()); }), dbError::NotADatabase);
    QFile text(missingHere);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // 27 bytes repeated 200 times make 5400, well over the 100 bytes of an SQLite header. SQLite
    // looks at the header on the first read and not on opening, so openDatabase has to read
    // something to notice.
    text.write(QByteArray("Date;Depth\n2009-07-03;12.5\n").repeated(200));
    text.close();
    EXPECT_EQ(errorNumberOf([&] { Workspace::defaultWorkspace().openDatabase(missingHere); }), dbError::NotADatabase);
}

TEST(Recordset, WalkFindAndQualifiedNames) {
    LogbookFixture fx;
    const auto red = fx.addLogbook(QStringLiteral("Red Sea"), 1);
    fx.addLogbook(QStringLiteral("Elba"), 1);
    fx.addDive(red, QStringLiteral("2009-07-03 09:05:40"), QString());
    Database db = open(fx);
    Recordset logbooks =
        db.openRecordset(QStringLiteral("SELECT FILENAME, FILE_ID FROM FILE WHERE DIVE_MODEL = ?"), {1});
    // The search ignores case but compares the whole value: "red sea" finds "Red Sea", while "Red"
    // alone finds nothing.
    EXPECT_TRUE(logbooks.findFirst(QStringLiteral("FILENAME"), QStringLiteral("red sea")));
    EXPECT_EQ(logbooks.field(QStringLiteral("FILENAME")).toText(), QStringLiteral("Red Sea"));
    EXPECT_TRUE(logbooks.findFirst(QStringLiteral("FILENAME"), QStringLiteral("ELBA")));
    EXPECT_FALSE(logbooks.findFirst(QStringLiteral("FILENAME"), QStringLiteral("Red")));
    EXPECT_TRUE(logbooks.noMatch());
    // A search without a match leaves no current row, so reading a field afterwards is error 3021
    // and not the row found before.
    EXPECT_TRUE(logbooks.eof());
    EXPECT_EQ(errorNumberOf([&] { logbooks.field(0); }), 3021);
    // The failed search has to be followed by moveFirst before the rows can be walked again; both
    // logbooks are still there.
    logbooks.moveFirst();
    int count = 0;
    for (; !logbooks.eof(); logbooks.moveNext()) ++count;
    EXPECT_EQ(count, 2);

    Recordset join =
        db.openRecordset(QStringLiteral("SELECT * FROM FILE INNER JOIN DIVE ON FILE.FILE_ID = DIVE.FILE_ID"));
    // Both tables have a FILE_ID, so the join holds two columns of that name and the table name
    // picks one. The lookup ignores case, as the next line shows.
    EXPECT_EQ(join.field(QStringLiteral("DIVE.FILE_ID")).toInt32(), red);
    EXPECT_EQ(join.field(QStringLiteral("file.file_id")).toInt32(), red);
    EXPECT_TRUE(join.field(QStringLiteral("DIVER")).isNull());
    // A Null turns into an empty text without complaint, but asking it for a number raises
    // NullValue. Code that needs a number has to test isNull first.
    EXPECT_EQ(join.field(QStringLiteral("DIVER")).toText(), QString());
    EXPECT_EQ(errorNumberOf([&] { join.field(QStringLiteral("NO_SUCH")); }), dbError::ItemNotFound);
    EXPECT_EQ(errorNumberOf([&] { join.field(QStringLiteral("DIVER")).toInt16(); }), dbError::NullValue);
}

TEST(Database, OneStatementAtATime) {
    LogbookFixture fx;
    fx.addLogbook(QStringLiteral("Red Sea"), 1);
    Database db = open(fx);
    // SQLite compiles the first statement of a text and leaves the rest unread, so without a check
    // the second one would be dropped silently. The whole text is refused.
    EXPECT_EQ(errorNumberOf([&] { db.execute(QStringLiteral("DELETE FROM DIVE; DELETE FROM FILE")); }), dbError::Other);
    EXPECT_EQ(errorNumberOf([&] { db.openRecordset(QStringLiteral("SELECT * FROM NO_SUCH_TABLE")); }), dbError::Other);
    EXPECT_EQ(fx.scalar(QStringLiteral("SELECT count(*) FROM FILE")), QStringLiteral("1"));
    // A name with a quote goes in as a parameter and changes nothing else.
    EXPECT_EQ(db.execute(QStringLiteral("UPDATE FILE SET FILENAME = ? WHERE FILE_ID = 1"), Database::dbFailOnError,
                         {QStringLiteral("it's'; DELETE FILE")}),
              1);
    EXPECT_EQ(fx.scalar(QStringLiteral("SELECT FILENAME FROM FILE")), QStringLiteral("it's'; DELETE FILE"));
}

// SQLite treats a mark without a value as Null and would run the statement all the same. Too few
// or too many values are therefore refused before anything runs.
TEST(Database, AStatementRunsOnlyWithOneValueForEachMark) {
    LogbookFixture fx;
    const auto red = fx.addLogbook(QStringLiteral("Red Sea"), 1);
    const qlonglong dive = fx.addDive(red, QStringLiteral("2009-07-03 09:05:40"), QString());
    // Taken before the cases, so that any change a refused statement made to the data shows up in
    // the comparison after each one.
    const QStringList before = fx.snapshot();
    Database db = open(fx);
    const struct {
        const char* sql;
        QVariantList params;
    } cases[] = {
        {"UPDATE DIVE SET DIVE_TIME = ? WHERE DIVE_ID = ?", {55}},       // the key left out: no row would change
        {"UPDATE DIVE SET DIVE_TIME = ? WHERE DIVE_ID = ?", {}},         // nothing given
        {"UPDATE DIVE SET DIVE_TIME = ? WHERE DIVE_ID = ?", {dive}},     // the value left out: a Null written
        {"DELETE FROM DIVE WHERE DIVE_ID = ?", {dive, 7}},               // one value too many
        {"UPDATE DIVE SET DIVE_TIME = 55 WHERE DIVE_ID = 1", {dive}},    // a value for a statement without marks
        {"UPDATE DIVE SET DIVE_TIME = ?1 WHERE DIVE_ID = ?1", {55, 1}},  // one numbered mark, two values
    };
    for (const auto& c : cases) {
        EXPECT_EQ(errorNumberOf([&] { db.execute(QLatin1String(c.sql), Database::dbFailOnError, c.params); }),
                  dbError::ParameterCount)
            << c.sql << " " << c.params.size();
        // openRecordset gets the same writing statements as execute, since it has to count the
        // marks as well and could otherwise change rows through a query.
        EXPECT_EQ(errorNumberOf([&] { db.openRecordset(QLatin1String(c.sql), c.params); }), dbError::ParameterCount)
            << c.sql << " " << c.params.size();
        EXPECT_EQ(fx.snapshot(), before) << c.sql;
    }
    // With one value for each mark the same statement runs, so the refusals above came from the
    // count and not from the SQL.
    EXPECT_EQ(db.execute(QStringLiteral("UPDATE DIVE SET DIVE_TIME = ? WHERE DIVE_ID = ?"), Database::dbFailOnError,
                         {55, dive}),
              1);
}

TEST(Database, EveryIntegerTypeIsBoundAsAnInteger) {
    LogbookFixture fx;
    Database db = open(fx);
    // Qt gives each of these C++ types a type id of its own, so a binding that knew only int and
    // qlonglong would miss short, long or char. The largest qulonglong here, 9223372036854775807,
    // is the last one that fits a signed 64-bit integer.
    const QVariant values[] = {
        QVariant::fromValue<int>(-7),
        QVariant::fromValue<uint>(4000000000u),
        QVariant::fromValue<qlonglong>(-9000000000LL),
        QVariant::fromValue<qulonglong>(9000000000ULL),
        QVariant::fromValue<qulonglong>(9223372036854775807ULL),
        QVariant::fromValue<short>(-3),
        QVariant::fromValue<ushort>(65535),
        QVariant::fromValue<long>(-5L),
        QVariant::fromValue<ulong>(8000000000UL),
        QVariant::fromValue<char>('A'),
        QVariant::fromValue<signed char>(-2),
        QVariant::fromValue<uchar>(200),
        QVariant(true),
    };
    for (const QVariant& v : values) {
        // The mark is numbered and used twice, so one value gives both the storage type and the
        // number as SQLite holds it.
        Recordset rs = db.openRecordset(QStringLiteral("SELECT typeof(?1), ?1"), {v});
        EXPECT_EQ(rs.field(0).toText(), QStringLiteral("integer")) << v.typeName();
        const qlonglong expected = v.typeId() == QMetaType::Bool ? 1 : v.toLongLong();
        EXPECT_EQ(rs.field(1).toText(), QString::number(expected)) << v.typeName();
    }
    // Beyond 64 signed bits no integer holds it: an overflow, nothing run.
    for (const QVariant& v :
         {QVariant::fromValue<qulonglong>(9223372036854775808ULL), QVariant::fromValue<ulong>(18446744073709551615UL)})
        EXPECT_EQ(errorNumberOf([&] { db.openRecordset(QStringLiteral("SELECT ?"), {v}); }), ErrorNumber::Overflow)
            << v.typeName();
}

TEST(Database, AValueSQLiteRefusesIsTheStoresErrorAndNothingIsWritten) {
    // Texts longer than the connection allows are refused by the bind: a
    // statement run anyway would write a Null in their place.
    LogbookFixture fx;
    const auto red = fx.addLogbook(QStringLiteral("Red Sea"), 1);
    const qlonglong dive = fx.addDive(
        red, QStringLiteral("2009-07-03 09:05:40"), QString(),
        {{QStringLiteral("DIVER"), QStringLiteral("Bruno")}, {QStringLiteral("LOCATION"), QStringLiteral("Dahab")}});
    Database db = open(fx);
    // Set on the connection the Database itself uses, since the limit belongs to a connection and
    // not to the file. At 4096 it lies below the 5000 characters used next.
    sqlite3_limit(db.sharedConnection()->handle(), SQLITE_LIMIT_LENGTH, 4096);
    const QString tooLong(5000, QLatin1Char('x'));
    // Goes through execute, which binds the text directly and leaves the refusal to SQLite.
    EXPECT_EQ(errorNumberOf([&] {
                  db.execute(QStringLiteral("UPDATE DIVE SET DIVER = ? WHERE DIVE_ID = ?"), Database::dbFailOnError,
                             {tooLong, dive});
              }),
              dbError::Other);
    // The note has no length of its own: only the connection's limit refuses it.
    RowWriter edit = db.edit(QStringLiteral("DIVE"), QStringLiteral("DIVE_ID"), dive);
    edit.setField(QStringLiteral("MEMO"), tooLong);
    // Setting the field was accepted; the error comes with update, when the text is bound.
    EXPECT_EQ(errorNumberOf([&] { edit.update(); }), dbError::Other);
    // The old diver and place are still there and the note is still Null, so neither failed
    // statement wrote a part of its row.
    EXPECT_EQ(fx.rows(QStringLiteral("SELECT DIVER, LOCATION, MEMO IS NULL FROM DIVE")),
              QStringList{QStringLiteral("Bruno|Dahab|1")});
}

TEST(Workspace, TransactionCoversEveryHandleOnTheFile) {
    LogbookFixture fx;
    Workspace& ws = Workspace::defaultWorkspace();
    // Opened before the transaction begins, and still covered by it.
    Database dialog = open(fx);
    ws.beginTrans();
    {
        Database store = open(fx);  // a second handle on the same file, closed before the commit
        RowWriter row = store.addNew(QStringLiteral("FILE"));
        row.setField(QStringLiteral("FILENAME"), QStringLiteral("Red Sea"));
        row.update();
        // Closing a handle must neither commit nor roll back: the row is still pending and still
        // visible to the other handle on the next line.
        store.close();
    }
    EXPECT_EQ(dialog.openRecordset(QStringLiteral("SELECT count(*) FROM FILE")).field(0).toInt32(), 1)
        << "pending rows are visible inside the transaction";
    // Undoes the row although the handle that wrote it has been closed.
    ws.rollback();
    EXPECT_EQ(fx.scalar(QStringLiteral("SELECT count(*) FROM FILE")), QStringLiteral("0"));

    ws.beginTrans();
    dialog.execute(QStringLiteral("INSERT INTO FILE (FILENAME) VALUES ('Elba')"));
    // A second begin opens a level inside the first. Giglio is written in the inner one and undone
    // with it, while Elba belongs to the outer one and is committed.
    ws.beginTrans();
    dialog.execute(QStringLiteral("INSERT INTO FILE (FILENAME) VALUES ('Giglio')"));
    ws.rollback();  // the inner level only
    ws.commitTrans();
    EXPECT_EQ(fx.rows(QStringLiteral("SELECT FILENAME FROM FILE")), QStringList{QStringLiteral("Elba")});
    EXPECT_EQ(ws.transactionLevel(), 0);
    // Without a transaction a commit is an error, since the caller believes that something was
    // saved. A rollback is let pass, so clean-up code may call it at any time.
    EXPECT_EQ(errorNumberOf([&] { ws.commitTrans(); }), dbError::NoTransaction);
    EXPECT_NO_THROW(ws.rollback());
}

TEST(Workspace, DatabaseOpenedDuringATransactionJoinsIt) {
    LogbookFixture fx;
    Workspace& ws = Workspace::defaultWorkspace();
    // Begun before this test has opened the file, so the database opened next has to join a
    // transaction already under way.
    ws.beginTrans();
    // The handle is a temporary and closes at the end of this statement, yet its row must still be
    // undone by the rollback.
    open(fx).execute(QStringLiteral("INSERT INTO FILE (FILENAME) VALUES ('Elba')"));
    ws.rollback();
    EXPECT_EQ(fx.scalar(QStringLiteral("SELECT count(*) FROM FILE")), QStringLiteral("0"));
}

TEST(JetSql, Translation) {
    struct Case {
        const char* jet;
        const char* sqlite;
    };
    // Date literals are read month first and padded: #1/2/2009# is the second of January at
    // 00:00:00. Text in quotes is left as it is, also after a doubled quote. The types short and
    // bit are replaced where a column is added, with a CHECK because SQLite does not enforce a
    // range by type; the bit also needs its default 0, since a NOT NULL column cannot be added
    // without one.
    const Case cases[] = {
        {"UPDATE DIVE SET [DATETIME] = #07/03/2009 09:05# WHERE DIVE_ID =  5",
         "UPDATE DIVE SET [DATETIME] = '2009-07-03 09:05:00' WHERE DIVE_ID =  5"},
        {"WHERE [DATETIME] BETWEEN #1/2/2009# AND #12/31/2009 23:59:59#",
         "WHERE [DATETIME] BETWEEN '2009-01-02 00:00:00' AND '2009-12-31 23:59:59'"},
        {"SELECT * FROM FILE WHERE FILENAME = '#07/03/2009 09:05#'",
         "SELECT * FROM FILE WHERE FILENAME = '#07/03/2009 09:05#'"},
        {"SELECT 'it''s #01/01/2000#' AS x, #01/01/2000#", "SELECT 'it''s #01/01/2000#' AS x, '2000-01-01 00:00:00'"},
        {"alter table DIVE add column AUTOZERO short;",
         "alter table DIVE ADD COLUMN AUTOZERO SMALLINT CHECK (AUTOZERO BETWEEN -32768 AND 32767);"},
        {"alter table DIVE add column IS_SIMUL bit;",
         "alter table DIVE ADD COLUMN IS_SIMUL BOOLEAN NOT NULL DEFAULT 0 CHECK (IS_SIMUL IN (0, 1));"},
        {"UPDATE FILE SET FILENAME = 'short bit' WHERE FILE_ID = 1",
         "UPDATE FILE SET FILENAME = 'short bit' WHERE FILE_ID = 1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(jetSql::translate(QString::fromUtf8(c.jet)), QString::fromUtf8(c.sqlite)) << c.jet;
    // There is no month 13 or day 45. Such a literal is an error; it is not passed on to SQLite,
    // which would compare it as something else.
    EXPECT_EQ(errorNumberOf([] { jetSql::translate(QStringLiteral("WHERE [DATETIME] > #13/45/2009 10:00#")); }),
              dbError::Other);
}

TEST(JetSql, DateLiteralDropsSecondsMonthFirst) {
    // The 40 seconds are lost, and translate turns the literal into 09:05:00. A comparison for
    // equality with a stored 09:05:40 would therefore find nothing.
    EXPECT_EQ(jetSql::dateLiteral(at(2009, 7, 3, 9, 5, 40)), QStringLiteral("#07/03/2009 09:05#"));
    EXPECT_EQ(jetSql::dateLiteral(at(2010, 12, 31, 23, 59, 59)), QStringLiteral("#12/31/2010 23:59#"));
    // A null date becomes the word NULL without number signs, so it can stand in a statement where
    // a literal would.
    EXPECT_EQ(jetSql::dateLiteral(QDateTime()), QStringLiteral("NULL"));
    // The stored text is read as UTC, the same way the times in these tests are built, so no
    // offset is added between writing and reading.
    EXPECT_EQ(jetSql::fromIsoText(QStringLiteral("2009-07-03 09:05:40")), at(2009, 7, 3, 9, 5, 40));
    // Text in another order of day, month and year is not guessed at: the result is an invalid
    // QDateTime and not an exception, so the caller has to check it.
    EXPECT_FALSE(jetSql::fromIsoText(QStringLiteral("03/07/2009")).isValid());
}
