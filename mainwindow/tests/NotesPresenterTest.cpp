// The note of the Notes page through the codec: read from MEMO, handed back
// to the bound row only when edited, and only for the dive it was read for.

#include "BrowserTestSupport.h"
#include "browser/DiveRowCursor.h"
#include "notes/NotesPresenter.h"
#include "richtext/Rtf.h"

#include <gtest/gtest.h>

namespace {
// Two dives in one logbook, a with an RTF note and b with plain text, under a cursor and presenter
// ready for use. No row is selected for the test, so each one calls findDive before fillNotesPage.
// The presenter is built on the cursor and must follow it in declaration order; it is then also
// destroyed first.
struct Notes {
    LogbookFixture fx;
    DiveRowCursor cursor;
    NotesPresenter presenter{cursor};
    int64_t a = 0, b = 0;

    Notes() {
        // The settings have to be in place before the cursor takes its database name and filter
        // from them below.
        configure(fx, 32);
        const int64_t book = fx.addLogbook(QStringLiteral("Elba"), 32);
        a = fx.addDive(
            book, QStringLiteral("2009-07-14 10:30:00"), QString(),
            {{QStringLiteral("MEMO"),
              QStringLiteral("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Tahoma;}}\\f0 Plain \\b bold\\b0\\par}")}});
        b = fx.addDive(book, QStringLiteral("2009-07-15 11:00:00"), QString(),
                       {{QStringLiteral("MEMO"), QStringLiteral("caff\xe8 not rtf")}});
        cursor.setDatabaseName(Settings::instance().databaseName());
        cursor.setRecordSource(Settings::instance().currentFilter());
        // Runs after both inserts, so that the cursor's rows include a and b.
        cursor.requery();
    }
    // Asks the database directly, past the cursor, so a pending edit does not show here until
    // updateRecord has stored it.
    QString memo(int64_t id) { return fx.scalar(QStringLiteral("SELECT MEMO FROM DIVE WHERE DIVE_ID = %1").arg(id)); }
};
}  // namespace

TEST(NotesPresenter, ReadsTheNoteAndWritesNothing) {
    Notes t;
    const QStringList before = t.fx.snapshot();
    ASSERT_TRUE(t.cursor.findDive(static_cast<int32_t>(t.a)));
    const RichTextDocument note = t.presenter.fillNotesPage();
    ASSERT_EQ(note.paragraphs.size(), 1u);
    // "Plain " and "bold" make the two runs: \b opens the second, and \b0 directly before \par
    // leaves no empty third one. The closing \par does not start another paragraph either.
    ASSERT_EQ(note.paragraphs[0].runs.size(), 2u);
    EXPECT_EQ(note.paragraphs[0].runs[1].text, QStringLiteral("bold"));
    EXPECT_TRUE(note.paragraphs[0].runs[1].format.bold);
    EXPECT_EQ(t.presenter.shownDive(), t.a);

    ASSERT_TRUE(t.cursor.findDive(static_cast<int32_t>(t.b)));
    // \xe8 is one character, U+00E8. It has to come back unchanged although the text has no RTF
    // header to name a code page.
    EXPECT_EQ(t.presenter.fillNotesPage().plainText(), QStringLiteral("caff\xe8 not rtf"))
        << "text that is not RTF reads as text";
    EXPECT_FALSE(t.cursor.hasPendingEdits());
    // Compares the whole snapshot, so a write made merely by showing a note would be noticed in
    // either dive.
    EXPECT_EQ(t.fx.snapshot(), before);
}

TEST(NotesPresenter, EditedNoteBecomesTheRowsPendingMemo) {
    Notes t;
    ASSERT_TRUE(t.cursor.findDive(static_cast<int32_t>(t.b)));
    RichTextDocument note = t.presenter.fillNotesPage();
    // The euro sign is outside Latin-1, so it survives the toLatin1() calls below only if the
    // writer encodes it. The differing colour and italic keep the addition from merging into the
    // first run.
    note.paragraphs[0].append(QStringLiteral(" \u20ac"),
                              RichTextFormat{QString(), 0, 0xFF0000u, false, true, false, false});
    // Only hands the note to the bound row; updateRecord then writes it to the table.
    t.presenter.noteEdited(note);
    ASSERT_TRUE(t.cursor.updateRecord().ok());
    EXPECT_TRUE(rtf::isRtf(t.memo(t.b).toLatin1()));
    const RichTextDocument stored = rtf::read(t.memo(t.b).toLatin1());
    EXPECT_EQ(stored.plainText(), note.plainText());
    ASSERT_EQ(stored.paragraphs.size(), 1u);
    ASSERT_EQ(stored.paragraphs[0].runs.size(), 2u);
    EXPECT_TRUE(stored.paragraphs[0].runs[1].format.italic);
    EXPECT_EQ(stored.paragraphs[0].runs[1].format.color, 0xFF0000u);
    // The unformatted start of the note must not take on the format of the text added after it.
    EXPECT_FALSE(stored.paragraphs[0].runs[0].format.italic);
    EXPECT_TRUE(t.memo(t.a).startsWith(QStringLiteral("{\\rtf1\\ansi\\ansicpg1252{")));
}

TEST(NotesPresenter, EditForADiveNoLongerCurrentIsIgnored) {
    Notes t;
    ASSERT_TRUE(t.cursor.findDive(static_cast<int32_t>(t.a)));
    RichTextDocument note = t.presenter.fillNotesPage();
    // The cursor moves on without a new fillNotesPage, so the presenter still holds the note of a
    // while b is the bound row. Accepting the edit would store a's text in b.
    ASSERT_TRUE(t.cursor.findDive(static_cast<int32_t>(t.b)));
    note.paragraphs[0].append(QStringLiteral("x"), {});
    t.presenter.noteEdited(note);
    EXPECT_FALSE(t.cursor.hasPendingEdits());
}

TEST(NotesPresenter, ANoteLongerThanTheCodecReadsCannotBeEditedIntoAShorterOne) {
    // Another program stored a note of more than the codec reads: the page
    // shows what it reads, and nothing typed there replaces the whole.
    Notes t;
    // Plain x characters take one byte each, so the note is exactly 100 bytes over the limit, and
    // it holds no quote that would break the SQL literal below.
    const QString huge(rtf::MAX_STORED_BYTES + 100, QLatin1Char('x'));
    t.fx.exec(QStringLiteral("UPDATE DIVE SET MEMO = '%1' WHERE DIVE_ID = %2").arg(huge).arg(t.b));
    ASSERT_TRUE(t.cursor.findDive(static_cast<int32_t>(t.b)));
    RichTextDocument note = t.presenter.fillNotesPage();
    EXPECT_FALSE(t.presenter.editable());
    note.paragraphs[0].append(QStringLiteral("typed"), {});
    // The edit is dropped by the presenter itself, not just by a page that respects editable().
    // Otherwise the shortened text would overwrite the full note.
    t.presenter.noteEdited(note);
    EXPECT_FALSE(t.cursor.hasPendingEdits());
    ASSERT_TRUE(t.cursor.findDive(static_cast<int32_t>(t.a)));
    t.presenter.fillNotesPage();
    // Being read-only belongs to the note last read, not to the presenter: the next fillNotesPage
    // decides anew.
    EXPECT_TRUE(t.presenter.editable());
}
