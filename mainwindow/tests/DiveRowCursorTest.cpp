// The bound dive row: rows of the dive-list query in its order, found by id,
// and pending edits that only ever reach their own row.

#include "BrowserTestSupport.h"
#include "browser/DiveRowCursor.h"

#include <gtest/gtest.h>

namespace {
struct Logbook {
    LogbookFixture fx;
    int64_t book = 0, a = 0, b = 0, c = 0;
    DiveRowCursor cursor;

    Logbook() {
        configure(fx, 32);
        book = fx.addLogbook(QStringLiteral("Elba"), 32);
        a = fx.addDive(
            book, QStringLiteral("2009-07-14 10:30:00"), QStringLiteral("0010000000000000"),
            {{QStringLiteral("DIVER"), QStringLiteral("Anna")}, {QStringLiteral("PICTURE"), QStringLiteral("blob")}});
        b = fx.addDive(book, QStringLiteral("2009-07-16 08:00:00"), QString(), {{QStringLiteral("IS_SIMUL"), 1}});
        c = fx.addDive(book, QStringLiteral("2009-07-15 09:00:00"), QStringLiteral("   "));
        cursor.setDatabaseName(Settings::instance().databaseName());
        cursor.setRecordSource(Settings::instance().currentFilter());
        cursor.requery();
    }
};
}  // namespace

TEST(DiveRowCursor, NarrowQueryKeepsConditionsAndOrderButReadsNoNotesOrPicture) {
    const QString filter =
        QStringLiteral("SELECT * FROM DIVE WHERE DIVE_ID IS NOT NULL AND DECO_FLAG <> 0  ORDER BY [DATETIME] DESC");
    const QString narrow = DiveRowCursor::narrowQuery(filter);
    EXPECT_TRUE(narrow.endsWith(
        QStringLiteral("FROM DIVE WHERE DIVE_ID IS NOT NULL AND DECO_FLAG <> 0  ORDER BY [DATETIME] DESC")));
    for (const char* column : {"*", "PICTURE", "MEMO", "DIVER"})
        EXPECT_FALSE(narrow.contains(QLatin1String(column))) << column;
    // Any other query of DIVE rows is narrowed from outside.
    EXPECT_TRUE(DiveRowCursor::narrowQuery(QStringLiteral("select DIVE.* from DIVE"))
                    .endsWith(QStringLiteral("FROM (select DIVE.* from DIVE)")));
}

TEST(DiveRowCursor, RowsInQueryOrderFoundById) {
    Logbook l;
    ASSERT_EQ(l.cursor.recordCount(), 3);
    const auto& rows = l.cursor.rows();
    EXPECT_EQ(rows[0].diveID, l.b);
    EXPECT_EQ(rows[1].diveID, l.c);
    EXPECT_EQ(rows[2].diveID, l.a);
    EXPECT_TRUE(rows[0].isSimul);
    EXPECT_FALSE(rows[0].hasSampleText);
    EXPECT_TRUE(rows[1].hasSampleText);
    EXPECT_FALSE(rows[1].hasSampleTrimmed);
    EXPECT_TRUE(rows[2].hasSampleTrimmed);
    EXPECT_EQ(rows[2].dateTime, QStringLiteral("2009-07-14 10:30:00"));
    EXPECT_EQ(rows[2].fileID, QString::number(l.book));
    EXPECT_EQ(l.cursor.absolutePosition(), 0);

    int moves = 0;
    l.cursor.repositioned = [&] { ++moves; };
    EXPECT_TRUE(l.cursor.findDive(static_cast<int32_t>(l.a)));
    EXPECT_EQ(l.cursor.absolutePosition(), 2);
    EXPECT_FALSE(l.cursor.findDive(9999));
    EXPECT_EQ(l.cursor.absolutePosition(), 2) << "a dive that is not there moves nothing";
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(l.cursor.field(QStringLiteral("DIVER")).toString(), QStringLiteral("Anna"));
    EXPECT_THROW(l.cursor.field(QStringLiteral("DIVER; DROP TABLE DIVE")), AppError);

    // A row stored since the query ran is there after requery, and the current row stays current.
    const int64_t d = l.fx.addDive(l.book, QStringLiteral("2009-07-20 08:00:00"), QString());
    EXPECT_EQ(l.cursor.positionOf(static_cast<int32_t>(d)), -1);
    l.cursor.requery();
    EXPECT_EQ(l.cursor.positionOf(static_cast<int32_t>(d)), 0);
    EXPECT_EQ(l.cursor.currentRow()->diveID, l.a);
}

TEST(DiveRowCursor, PendingEditReachesOnlyItsOwnRow) {
    Logbook l;
    const QStringList before = l.fx.snapshot();
    ASSERT_TRUE(l.cursor.findDive(static_cast<int32_t>(l.a)));
    l.cursor.setPendingEdit(QStringLiteral("DIVER"), QStringLiteral("Bruno"));
    EXPECT_EQ(l.cursor.field(QStringLiteral("DIVER")).toString(), QStringLiteral("Bruno"))
        << "the field shows what was typed";
    ASSERT_TRUE(l.cursor.findDive(static_cast<int32_t>(l.c)));
    l.cursor.requery();
    EXPECT_TRUE(l.cursor.hasPendingEdit(static_cast<int32_t>(l.a)));
    EXPECT_EQ(l.fx.snapshot(), before) << "nothing is written before the store";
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
    EXPECT_TRUE(l.cursor.editColumn(QStringLiteral("ACTIVITY"), 4).ok());
    EXPECT_EQ(l.fx.scalar(QStringLiteral("SELECT ACTIVITY FROM DIVE WHERE DIVE_ID = %1").arg(l.c)),
              QStringLiteral("4"));
}

TEST(DiveRowCursor, EditOfADeletedRowIsDroppedWithoutAWriteAndNamed) {
    Logbook l;
    ASSERT_TRUE(l.cursor.findDive(static_cast<int32_t>(l.b)));
    l.cursor.setPendingEdit(QStringLiteral("DIVER"), QStringLiteral("Carla"));
    l.fx.exec(QStringLiteral("DELETE FROM DIVE WHERE DIVE_ID = %1").arg(l.b));
    const QStringList before = l.fx.snapshot();
    const DiveRowCursor::WriteResult alone = l.cursor.updateRecord();
    EXPECT_TRUE(alone.ok());
    EXPECT_EQ(alone.goneDives, std::vector<int32_t>{static_cast<int32_t>(l.b)});
    EXPECT_FALSE(l.cursor.hasPendingEdits());
    EXPECT_EQ(l.fx.snapshot(), before);
    // Beside an edit of a row that is still there: that one is stored.
    ASSERT_TRUE(l.cursor.findDive(static_cast<int32_t>(l.b)));
    l.cursor.setPendingEdit(QStringLiteral("DIVER"), QStringLiteral("Carla"));
    ASSERT_TRUE(l.cursor.findDive(static_cast<int32_t>(l.c)));
    l.cursor.setPendingEdit(QStringLiteral("DIVER"), QStringLiteral("Dario"));
    const DiveRowCursor::WriteResult both = l.cursor.updateRecord();
    EXPECT_TRUE(both.ok());
    EXPECT_EQ(both.goneDives, std::vector<int32_t>{static_cast<int32_t>(l.b)});
    EXPECT_EQ(l.fx.scalar(QStringLiteral("SELECT DIVER FROM DIVE WHERE DIVE_ID = %1").arg(l.c)),
              QStringLiteral("Dario"));
    EXPECT_FALSE(l.cursor.hasPendingEdits());
}

TEST(DiveRowCursor, FailedStoreKeepsTheEditAndTheRow) {
    Logbook l;
    ASSERT_TRUE(l.cursor.findDive(static_cast<int32_t>(l.a)));
    l.cursor.setPendingEdit(QStringLiteral("DIVER"), QStringLiteral("Dario"));
    const QStringList before = l.fx.snapshot();
    l.fx.exec(QStringLiteral("BEGIN EXCLUSIVE"));  // another program holds the file
    const DiveRowCursor::WriteResult r = l.cursor.updateRecord();
    l.fx.exec(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(r.kind, DiveRowCursor::WriteResult::Kind::Failed);
    ASSERT_TRUE(r.error.has_value());
    EXPECT_EQ(r.error->number(), 3045);
    EXPECT_TRUE(l.cursor.hasPendingEdit(static_cast<int32_t>(l.a)));
    EXPECT_EQ(l.fx.snapshot(), before);
    // A value the column refuses is a failure of its own, not a length.
    l.cursor.cancelUpdate();
    l.cursor.setPendingEdit(QStringLiteral("DIVE_TIME"), 40000);
    EXPECT_EQ(l.cursor.updateRecord().kind, DiveRowCursor::WriteResult::Kind::Failed);
    EXPECT_EQ(l.fx.snapshot(), before);
    // Once the file is free the same edit is stored.
    l.cursor.cancelUpdate();
    l.cursor.setPendingEdit(QStringLiteral("DIVER"), QStringLiteral("Dario"));
    EXPECT_TRUE(l.cursor.updateRecord().ok());
}

TEST(DiveRowCursor, UnreadableDatabaseLeavesNoRows) {
    Logbook l;
    l.cursor.setDatabaseName(l.fx.folder() + QStringLiteral("/missing.mdb"));
    EXPECT_THROW(l.cursor.requery(), AppError);
    EXPECT_TRUE(l.cursor.isEmpty());
    EXPECT_EQ(l.cursor.absolutePosition(), -1);
    EXPECT_EQ(l.cursor.currentRow(), nullptr);
}
