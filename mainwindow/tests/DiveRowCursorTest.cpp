// The bound dive row: a row of the dive-list query found by id, and pending
// edits that only ever reach their own row.

#include "BrowserTestSupport.h"
#include "browser/DiveListQuery.h"
#include "browser/DiveRowCursor.h"

#include "store/Workspace.h"

#include <gtest/gtest.h>

namespace {
// Gives each test a logbook with three dives and a cursor that already has its database and
// filter. The constructor ends with requery but selects no row, so a test picks its current dive
// with findDive first. The ids are 64-bit while findDive takes 32-bit ones, hence the casts
// throughout.
struct Logbook {
    LogbookFixture fx;
    int64_t book = 0, a = 0, b = 0, c = 0;
    DiveRowCursor cursor;

    Logbook() {
        configure(fx, 32);
        book = fx.addLogbook(QStringLiteral("Elba"), 32);
        // The three dives differ in their sample text: sixteen characters for a, none for b and
        // three blanks for c. Their dates run a, c, b, so the order of insertion is not the order
        // of dates. Only a gets a DIVER, which later tests use as the value to change or to find
        // unchanged.
        a = fx.addDive(
            book, QStringLiteral("2009-07-14 10:30:00"), QStringLiteral("0010000000000000"),
            {{QStringLiteral("DIVER"), QStringLiteral("Anna")}, {QStringLiteral("PICTURE"), QStringLiteral("blob")}});
        b = fx.addDive(book, QStringLiteral("2009-07-16 08:00:00"), QString(), {{QStringLiteral("IS_SIMUL"), 1}});
        c = fx.addDive(book, QStringLiteral("2009-07-15 09:00:00"), QStringLiteral("   "));
        // The database name and record source go in before requery, which works from both.
        cursor.setDatabaseName(Settings::instance().databaseName());
        cursor.setRecordSource(Settings::instance().currentFilter());
        cursor.requery();
    }
};
}  // namespace

TEST(DiveRowCursor, NarrowReadsKeepConditionsAndOrderButReadNoNotesOrPicture) {
    // The two blanks before ORDER BY are deliberate input: the expected texts have one blank
    // there, so the clause is cut out and joined on again rather than copied along.
    const QString filter =
        QStringLiteral("SELECT * FROM DIVE WHERE DIVE_ID IS NOT NULL AND DECO_FLAG <> 0  ORDER BY [DATETIME] DESC");
    struct Case {
        QString condition;
        bool ordered;
        QString expected;
    };
    // Without a condition the filter's WHERE stays as it is. With one, the old conditions are put
    // in parentheses before the AND, so that an OR among them could not escape the added
    // condition. With ordered false the ORDER BY is dropped, as in the lookup of a single DIVE_ID.
    const std::vector<Case> cases{
        {QString(), true,
         QStringLiteral(
             "SELECT DIVE_ID FROM DIVE WHERE DIVE_ID IS NOT NULL AND DECO_FLAG <> 0 ORDER BY [DATETIME] DESC")},
        {QStringLiteral("FILE_ID = ?"), true,
         QStringLiteral("SELECT DIVE_ID FROM DIVE WHERE (DIVE_ID IS NOT NULL AND DECO_FLAG <> 0) AND FILE_ID = ? "
                        "ORDER BY [DATETIME] DESC")},
        {QStringLiteral("DIVE_ID = ?"), false,
         QStringLiteral("SELECT DIVE_ID FROM DIVE WHERE (DIVE_ID IS NOT NULL AND DECO_FLAG <> 0) AND DIVE_ID = ?")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(diveListQuery::select(filter, QStringLiteral("DIVE_ID"), c.condition, c.ordered), c.expected);
    // A query without conditions, and any other query of DIVE rows, read from outside.
    EXPECT_EQ(diveListQuery::select(QStringLiteral("select * from DIVE order by DIVE_ID"), QStringLiteral("DIVE_ID"),
                                    QStringLiteral("FILE_ID = ?")),
              QStringLiteral("SELECT DIVE_ID FROM DIVE WHERE FILE_ID = ? order by DIVE_ID"));
    // This text selects DIVE.* instead of *, so it is not taken apart. It becomes a subquery and
    // the condition is applied outside it.
    EXPECT_EQ(diveListQuery::select(QStringLiteral("select DIVE.* from DIVE"), QStringLiteral("DIVE_ID"),
                                    QStringLiteral("FILE_ID = ?")),
              QStringLiteral("SELECT DIVE_ID FROM (select DIVE.* from DIVE) WHERE FILE_ID = ?"));
    // A join is wrapped in the same way. As no condition is given, no outer WHERE is added.
    EXPECT_EQ(diveListQuery::select(QStringLiteral("SELECT * FROM DIVE, FILE WHERE FILE.FILE_ID = DIVE.FILE_ID"),
                                    QStringLiteral("DIVE_ID")),
              QStringLiteral("SELECT DIVE_ID FROM (SELECT * FROM DIVE, FILE WHERE FILE.FILE_ID = DIVE.FILE_ID)"));
}

TEST(DiveRowCursor, RowFoundByIdUnderTheQuery) {
    Logbook l;
    EXPECT_EQ(l.cursor.currentRow(), nullptr) << "no row is read ahead";
    struct Case {
        // A pointer to member lets the table name a dive, whose id is then read from the fixture
        // as l.*c.dive.
        int64_t Logbook::*dive;
        bool isSimul, hasSampleText, hasSampleTrimmed;
    };
    // Dive c is the case that separates the two flags: three blanks count as sample text, but
    // nothing is left of them after trimming.
    for (const Case c : {Case{&Logbook::a, false, true, true}, Case{&Logbook::b, true, false, false},
                         Case{&Logbook::c, false, true, false}}) {
        ASSERT_TRUE(l.cursor.findDive(static_cast<int32_t>(l.*c.dive)));
        // The pointer is used without a null check because the ASSERT above has already ended the
        // test if no row was found.
        const DiveRowCursor::Row* row = l.cursor.currentRow();
        EXPECT_EQ(row->diveID, l.*c.dive);
        EXPECT_EQ(row->isSimul, c.isSimul) << row->diveID;
        EXPECT_EQ(row->hasSampleText, c.hasSampleText) << row->diveID;
        EXPECT_EQ(row->hasSampleTrimmed, c.hasSampleTrimmed) << row->diveID;
        EXPECT_EQ(row->fileID, QString::number(l.book));
    }
    // The loop ended on dive c, so dive a is made current again to give the failed search below a
    // known row to stay on.
    ASSERT_TRUE(l.cursor.findDive(static_cast<int32_t>(l.a)));
    EXPECT_EQ(l.cursor.currentRow()->dateTime, QStringLiteral("2009-07-14 10:30:00"));

    int moves = 0;
    // The callback is set after the successful searches, so the counter covers the failed one
    // alone.
    l.cursor.repositioned = [&] { ++moves; };
    EXPECT_FALSE(l.cursor.findDive(9999));
    EXPECT_EQ(l.cursor.currentRow()->diveID, l.a) << "a dive that is not there moves nothing";
    EXPECT_EQ(moves, 0);
    EXPECT_EQ(l.cursor.field(QStringLiteral("DIVER")).toString(), QStringLiteral("Anna"));
    // The column name carries a second statement after a semicolon. The cursor must refuse such a
    // name with an AppError rather than put it into a query.
    EXPECT_THROW(l.cursor.field(QStringLiteral("DIVER; DROP TABLE DIVE")), AppError);

    // A row stored since is found; the current row stays current through a requery.
    const int64_t d = l.fx.addDive(l.book, QStringLiteral("2009-07-20 08:00:00"), QString());
    l.cursor.requery();
    EXPECT_EQ(l.cursor.currentRow()->diveID, l.a);
    EXPECT_TRUE(l.cursor.findDive(static_cast<int32_t>(d)));
    // Under a filter that leaves it out, a dive is not among the rows.
    l.cursor.setRecordSource(
        QStringLiteral("SELECT * FROM DIVE WHERE DIVE_ID IS NOT NULL AND IS_SIMUL <> 0 "
                       "ORDER BY [DATETIME] DESC"));
    // The new record source is applied by requery. Dive a was stored without IS_SIMUL, so it no
    // longer matches and the cursor is left without a current row, unlike after the requery above,
    // where a still matched.
    l.cursor.requery();
    EXPECT_EQ(l.cursor.currentRow(), nullptr) << "the current row left the rows";
    // Dive a is still in the table; the search fails because it runs under the filter. Dive b,
    // stored with IS_SIMUL 1, is found.
    EXPECT_FALSE(l.cursor.findDive(static_cast<int32_t>(l.a)));
    EXPECT_TRUE(l.cursor.findDive(static_cast<int32_t>(l.b)));
}

TEST(DiveRowCursor, OneConnectionForEveryOperationOnTheFile) {
    Logbook l;
    ASSERT_TRUE(l.cursor.findDive(static_cast<int32_t>(l.a)));
    // This is a further handle on the cursor's connection; closing it below must not close the
    // connection itself.
    Database held = l.cursor.database();
    // Any other operation of the program that opens the file shares it.
    Database other = Workspace::defaultWorkspace().openDatabase(Settings::instance().databaseName());
    EXPECT_EQ(other.sharedConnection(), held.sharedConnection());
    // The connection outlives every other handle: what lives only in it (a
    // temporary table) is still there when the file is opened again.
    other.execute(QStringLiteral("CREATE TEMP TABLE PROBE (X)"));
    other.close();
    held.close();
    // With both handles closed, the cursor is what keeps the connection open. A newly made
    // connection would not know the table PROBE, and the query below would throw.
    Database again = Workspace::defaultWorkspace().openDatabase(Settings::instance().databaseName());
    EXPECT_NO_THROW(again.openRecordset(QStringLiteral("SELECT X FROM PROBE")));
    again.close();
    // A transaction of the default workspace covers the cursor's writes too.
    Workspace::defaultWorkspace().beginTrans();
    l.cursor.setPendingEdit(QStringLiteral("DIVER"), QStringLiteral("Elio"));
    // The write reports success although the transaction is still open; it is the rollback that
    // takes it back.
    ASSERT_TRUE(l.cursor.updateRecord().ok());
    Workspace::defaultWorkspace().rollback();
    // Had the cursor written through a connection of its own, the rollback would have missed the
    // write and this would read Elio.
    EXPECT_EQ(l.fx.scalar(QStringLiteral("SELECT DIVER FROM DIVE WHERE DIVE_ID = %1").arg(l.a)),
              QStringLiteral("Anna"));
}

TEST(DiveRowCursor, PendingEditReachesOnlyItsOwnRow) {
    Logbook l;
    const QStringList before = l.fx.snapshot();
    ASSERT_TRUE(l.cursor.findDive(static_cast<int32_t>(l.a)));
    l.cursor.setPendingEdit(QStringLiteral("DIVER"), QStringLiteral("Bruno"));
    EXPECT_EQ(l.cursor.field(QStringLiteral("DIVER")).toString(), QStringLiteral("Bruno"))
        << "the field shows what was typed";
    // Moving to another row and running the query again are the two steps that could lose or
    // misplace an edit. The edit is held by dive id, so it still belongs to a while c is current.
    ASSERT_TRUE(l.cursor.findDive(static_cast<int32_t>(l.c)));
    l.cursor.requery();
    EXPECT_TRUE(l.cursor.hasPendingEdit(static_cast<int32_t>(l.a)));
    EXPECT_EQ(l.fx.snapshot(), before) << "nothing is written before the store";
    // The store runs with c current, yet it must write to a. An update aimed at the current row
    // would put Bruno into c, which the check of c below rules out.
    EXPECT_TRUE(l.cursor.updateRecord().ok());
    EXPECT_FALSE(l.cursor.hasPendingEdits());
    EXPECT_EQ(l.fx.scalar(QStringLiteral("SELECT DIVER FROM DIVE WHERE DIVE_ID = %1").arg(l.a)),
              QStringLiteral("Bruno"));
    EXPECT_EQ(l.fx.scalar(QStringLiteral("SELECT DIVER FROM DIVE WHERE DIVE_ID = %1").arg(l.c)),
              QStringLiteral("NULL"));

    // Cancel forgets; one-column edits are written at once.
    l.cursor.setPendingEdit(QStringLiteral("LOCATION"), QStringLiteral("Capo"));
    l.cursor.cancelUpdate();
    EXPECT_FALSE(l.cursor.hasPendingEdits());
    // editColumn needs no updateRecord after it. It works on the current row, which is still c.
    EXPECT_TRUE(l.cursor.editColumn(QStringLiteral("ACTIVITY"), 4).ok());
    EXPECT_EQ(l.fx.scalar(QStringLiteral("SELECT ACTIVITY FROM DIVE WHERE DIVE_ID = %1").arg(l.c)),
              QStringLiteral("4"));
}

TEST(DiveRowCursor, EditOfADeletedRowIsDroppedWithoutAWriteAndNamed) {
    Logbook l;
    ASSERT_TRUE(l.cursor.findDive(static_cast<int32_t>(l.b)));
    // A copy is kept rather than the pointer, because the row is restored twice below, after the
    // cursor has moved on or the dive is gone.
    const DiveRowCursor::Row rowB = *l.cursor.currentRow();
    l.cursor.setPendingEdit(QStringLiteral("DIVER"), QStringLiteral("Carla"));
    // The delete goes through the fixture and not the cursor, so the cursor learns of it only when
    // it tries to store.
    l.fx.exec(QStringLiteral("DELETE FROM DIVE WHERE DIVE_ID = %1").arg(l.b));
    // Taken after the delete, so that equality below means the store neither brought the row back
    // nor touched another one.
    const QStringList before = l.fx.snapshot();
    // A vanished row is not a failure: ok() stays true and the id is reported in goneDives, so the
    // caller can tell the diver. The edit is dropped as well, or it would come up again at each
    // later store.
    const DiveRowCursor::WriteResult alone = l.cursor.updateRecord();
    EXPECT_TRUE(alone.ok());
    EXPECT_EQ(alone.goneDives, std::vector<int32_t>{static_cast<int32_t>(l.b)});
    EXPECT_FALSE(l.cursor.hasPendingEdits());
    EXPECT_EQ(l.fx.snapshot(), before);
    // Beside an edit of a row that is still there: that one is stored. (The
    // window still stands on the deleted row, as read before it went.)
    l.cursor.restore(rowB);
    l.cursor.setPendingEdit(QStringLiteral("DIVER"), QStringLiteral("Carla"));
    ASSERT_TRUE(l.cursor.findDive(static_cast<int32_t>(l.c)));
    l.cursor.setPendingEdit(QStringLiteral("DIVER"), QStringLiteral("Dario"));
    // One call handles both edits: b is named as gone, and c is written all the same.
    const DiveRowCursor::WriteResult both = l.cursor.updateRecord();
    EXPECT_TRUE(both.ok());
    EXPECT_EQ(both.goneDives, std::vector<int32_t>{static_cast<int32_t>(l.b)});
    EXPECT_EQ(l.fx.scalar(QStringLiteral("SELECT DIVER FROM DIVE WHERE DIVE_ID = %1").arg(l.c)),
              QStringLiteral("Dario"));
    EXPECT_FALSE(l.cursor.hasPendingEdits());
    // A list's choice for the deleted row: nothing written, the dive named, and
    // what was typed for it dropped with the choice.
    l.cursor.restore(rowB);
    l.cursor.setPendingEdit(QStringLiteral("DIVER"), QStringLiteral("Carla"));
    const QStringList unchanged = l.fx.snapshot();
    // The choice replaces the store here: the DIVER edit typed just before is still pending when
    // editColumn finds the row gone, and both are given up together.
    const DiveRowCursor::WriteResult chosen = l.cursor.editColumn(QStringLiteral("ACTIVITY"), 4);
    EXPECT_TRUE(chosen.ok());
    EXPECT_EQ(chosen.goneDives, std::vector<int32_t>{static_cast<int32_t>(l.b)});
    EXPECT_FALSE(l.cursor.hasPendingEdits());
    EXPECT_EQ(l.fx.snapshot(), unchanged);
}

TEST(DiveRowCursor, FailedStoreKeepsTheEditAndTheRow) {
    Logbook l;
    ASSERT_TRUE(l.cursor.findDive(static_cast<int32_t>(l.a)));
    l.cursor.setPendingEdit(QStringLiteral("DIVER"), QStringLiteral("Dario"));
    const QStringList before = l.fx.snapshot();
    // The fixture takes the lock, so the cursor's write is the one that fails. It is released
    // right after the attempt, before the contents are compared.
    l.fx.exec(QStringLiteral("BEGIN EXCLUSIVE"));  // another program holds the file
    const DiveRowCursor::WriteResult r = l.cursor.updateRecord();
    l.fx.exec(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(r.kind, DiveRowCursor::WriteResult::Kind::Failed);
    // The ASSERT protects the dereference of the optional error in the next check.
    ASSERT_TRUE(r.error.has_value());
    EXPECT_EQ(r.error->number(), 3045);
    EXPECT_TRUE(l.cursor.hasPendingEdit(static_cast<int32_t>(l.a)));
    EXPECT_EQ(l.fx.snapshot(), before);
    // A value the column refuses is a failure of its own, not a length.
    l.cursor.cancelUpdate();
    // The DIVER edit was cancelled first. A failed store keeps its edits, so it would otherwise be
    // stored together with this value and blur which one failed.
    l.cursor.setPendingEdit(QStringLiteral("DIVE_TIME"), 40000);
    EXPECT_EQ(l.cursor.updateRecord().kind, DiveRowCursor::WriteResult::Kind::Failed);
    EXPECT_EQ(l.fx.snapshot(), before);
    // Once the file is free the same edit is stored.
    l.cursor.cancelUpdate();
    // The refused DIVE_TIME has been cancelled for the same reason: left pending, it would make
    // this store fail again.
    l.cursor.setPendingEdit(QStringLiteral("DIVER"), QStringLiteral("Dario"));
    EXPECT_TRUE(l.cursor.updateRecord().ok());
}

TEST(DiveRowCursor, UnreadableDatabaseLeavesNoRow) {
    Logbook l;
    ASSERT_TRUE(l.cursor.findDive(static_cast<int32_t>(l.a)));
    l.cursor.setDatabaseName(l.fx.folder() + QStringLiteral("/missing.mdb"));
    // A failed requery must also clear the row read from the earlier database, or the window would
    // go on showing a dive that cannot be reached.
    EXPECT_THROW(l.cursor.requery(), AppError);
    EXPECT_EQ(l.cursor.currentRow(), nullptr);
    // An unreadable database throws, whereas a dive that is merely absent gives false, so callers
    // can tell the two apart.
    EXPECT_THROW(l.cursor.findDive(static_cast<int32_t>(l.a)), AppError);
}
