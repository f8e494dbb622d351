// The General Info page without widgets: reading a dive's page writes
// nothing, the lists store at once and show only what is stored, the picture
// becomes a pending edit of the row, and bad files or rows are refused or
// shown as far as they go.

#include "BrowserTestSupport.h"
#include "browser/BrowserPresenter.h"
#include "browser/DiveRowCursor.h"
#include "browser/GeneralDate.h"
#include "notes/GeneralInfoPresenter.h"
#include "platform/ScriptedFileDialogService.h"
#include "platform/ScriptedMessageService.h"
#include "texts/Texts.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// A logbook with two dives and the browser standing on the first, a. The order of the members
// matters: the browser takes the frame, the cursor is a reference into the browser, and the
// presenter takes the browser, so each must be declared after what it uses. They are destroyed in
// reverse order.
struct Page {
    LogbookFixture fx;
    ScriptedMessageService boxes;
    ScriptedFileDialogService files;
    MainFramePresenter frame;
    BrowserPresenter browser{frame};
    DiveRowCursor& cursor = browser.cursor();
    GeneralInfoPresenter presenter{browser};
    QTemporaryDir dir;
    int64_t book = 0, a = 0, b = 0;

    // The measure unit is configured before the dives and the tree exist. With 0 the page names
    // the air temperature's unit with text 1082, with 1 it uses text 1083.
    explicit Page(int measureUnit = 0) {
        configure(fx, 32, measureUnit);
        book = fx.addLogbook(QStringLiteral("Elba"), 32);
        a = fx.addDive(book, QStringLiteral("2009-07-14 10:30:00"), QString(),
                       {{QStringLiteral("DIVER"), QStringLiteral("Anna")},
                        {QStringLiteral("AIR_TEMPERATURE"), QStringLiteral("28,5")},
                        {QStringLiteral("WEATHER"), 2}});
        b = fx.addDive(book, QStringLiteral("2009-07-15 11:00:00"), QString());
        // A dive added without an activity holds -1, as b does. Setting a's to NULL gives the
        // tests both forms of "no choice".
        fx.exec(QStringLiteral("UPDATE DIVE SET ACTIVITY = NULL WHERE DIVE_ID = %1").arg(a));
        cursor.setDatabaseName(Settings::instance().databaseName());
        browser.loadTreeView(32, QString());
        // The click makes a the cursor's current row; the tests fill, edit and store that row
        // without selecting it themselves.
        browser.tvTreeview_nodeClic(dive(a), false);
    }
    static NodeKey dive(int64_t id) { return NodeKey::dive(static_cast<int32_t>(id)); }
    // The QFile closes when it goes out of scope, so the bytes are on disk before a caller hands
    // the path to the presenter. Empty bytes still create a file, of length zero.
    QString file(const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    }
    // Reads what is stored, so an edit still pending in the cursor does not show here. A database
    // null comes back as the text "NULL", which keeps it apart from an empty string.
    QString column(const char* name, int64_t id) {
        return fx.scalar(QStringLiteral("SELECT %1 FROM DIVE WHERE DIVE_ID = %2").arg(QLatin1String(name)).arg(id));
    }
};

// A stand-in for the window's decoder: a bitmap is what starts as one.
using PictureKind = GeneralInfoPresenter::PictureKind;
// Bitmaps are pictures, a bitmap whose header says "huge" too large for one.
PictureKind bitmapOnly(const QByteArray& bytes) {
    // The start alone is not enough: "BM" with nothing after it counts as no picture, while the 62
    // bytes of kBitmap do count as one.
    if (!bytes.startsWith("BM") || bytes.size() <= 10) return PictureKind::NotAPicture;
    return bytes.contains("huge") ? PictureKind::TooLarge : PictureKind::Picture;
}
const QByteArray kBitmap = QByteArray("BM") + QByteArray(60, '\x01');
}  // namespace

TEST(GeneralInfoPresenter, FillingReadsTheRowAndWritesNothing) {
    Page t;
    const QStringList before = t.fx.snapshot();
    const GeneralInfoPresenter::Page page = t.presenter.fillGeneralInfoPage();
    EXPECT_TRUE(page.hasRow);
    EXPECT_EQ(page.texts.value(QStringLiteral("DIVER")), QStringLiteral("Anna"));
    EXPECT_EQ(page.texts.value(QStringLiteral("AIR_TEMPERATURE")), QStringLiteral("28,5"));
    EXPECT_EQ(page.texts.value(QStringLiteral("LOCATION")), QString());
    EXPECT_EQ(page.choices.value(QStringLiteral("ACTIVITY")), -1) << "Null: no choice";
    EXPECT_EQ(page.choices.value(QStringLiteral("WEATHER")), 2);
    EXPECT_EQ(page.choices.value(QStringLiteral("WETSUIT")), -1);
    EXPECT_EQ(page.airTemperatureUnit, getString(1082));
    EXPECT_TRUE(page.picture.isEmpty());
    EXPECT_FALSE(t.cursor.hasPendingEdits());
    EXPECT_EQ(t.fx.snapshot(), before);
    // The page showed -1 for this null. Had filling the page written its choices back, the column
    // would now hold -1.
    EXPECT_EQ(t.column("ACTIVITY", t.a), QStringLiteral("NULL"));
}

TEST(GeneralInfoPresenter, ImperialUnitAndDamagedChoiceShownAsNone) {
    Page t(1);
    // Neither 77 nor -5 is an entry of its list. Both are shown as no choice, and the snapshot
    // comparison proves that the odd values stay in the row as they were.
    t.fx.exec(QStringLiteral("UPDATE DIVE SET WETSUIT = 77, ACTIVITY = -5 WHERE DIVE_ID = %1").arg(t.a));
    const QStringList before = t.fx.snapshot();
    const auto page = t.presenter.fillGeneralInfoPage();
    EXPECT_EQ(page.airTemperatureUnit, getString(1083));
    EXPECT_EQ(page.choices.value(QStringLiteral("WETSUIT")), -1);
    EXPECT_EQ(page.choices.value(QStringLiteral("ACTIVITY")), -1);
    EXPECT_EQ(t.fx.snapshot(), before);
}

TEST(GeneralInfoPresenter, TypingIsPendingForItsOwnRow) {
    Page t;
    t.presenter.fieldEdited(QStringLiteral("LOCATION"), QStringLiteral("Secca"));
    // The page prefers the cursor's pending value to the stored one, so refilling it does not lose
    // what was typed. The column stays null until updateRecord() runs.
    EXPECT_EQ(t.presenter.fillGeneralInfoPage().texts.value(QStringLiteral("LOCATION")), QStringLiteral("Secca"));
    EXPECT_EQ(t.column("LOCATION", t.a), QStringLiteral("NULL"));
    ASSERT_TRUE(t.cursor.updateRecord().ok());
    EXPECT_EQ(t.column("LOCATION", t.a), QStringLiteral("Secca"));
    EXPECT_EQ(t.column("LOCATION", t.b), QStringLiteral("NULL"));
}

TEST(GeneralInfoPresenter, ListChoiceStoresAtOnce) {
    Page t;
    t.presenter.fieldEdited(QStringLiteral("DIVER"), QStringLiteral("Bruno"));
    // listClick() returns the entry the list should show afterwards. When the store succeeds, that
    // is the entry picked.
    EXPECT_EQ(t.presenter.listClick(QStringLiteral("ACTIVITY"), 4), 4);  // "Night"
    EXPECT_EQ(t.column("ACTIVITY", t.a), QStringLiteral("4"));
    EXPECT_EQ(t.column("ACTIVITY", t.b), QStringLiteral("-1"));
    EXPECT_EQ(t.column("DIVER", t.a), QStringLiteral("Anna")) << "typing stays pending";
    // Clearing the choice is stored too, as -1 and not as null.
    EXPECT_EQ(t.presenter.listClick(QStringLiteral("WEATHER"), -1), -1);
    EXPECT_EQ(t.column("WEATHER", t.a), QStringLiteral("-1"));
    EXPECT_TRUE(t.boxes.shown().empty());
}

TEST(GeneralInfoPresenter, ListClickWithoutRowsStoresNothing) {
    Page t;
    // No dive has a negative number, so the requery leaves the cursor without a row. The click
    // then returns -1 although entry 2 was picked, and the page reports hasRow as false.
    t.cursor.setRecordSource(QStringLiteral("SELECT * FROM DIVE WHERE DIVE_ID < 0"));
    t.cursor.requery();
    const QStringList before = t.fx.snapshot();
    EXPECT_EQ(t.presenter.listClick(QStringLiteral("WETSUIT"), 2), -1);
    EXPECT_EQ(t.fx.snapshot(), before);
    EXPECT_FALSE(t.presenter.fillGeneralInfoPage().hasRow);
    EXPECT_TRUE(t.boxes.shown().empty());
}

TEST(GeneralInfoPresenter, AListChoiceThatCannotBeStoredIsToldForWhatItIsAndNotShown) {
    enum class Fault { Locked, ReadOnlyFile, ReadOnlyFolder, LengthRule };
    // One way for the store to fail. The error number also selects the kind of box: with a number
    // it is the long critical text, without one it is text 3031 as information.
    struct Case {
        Fault fault;
        const char* error;  // the error's number the box names; none: text 3031
    };
    const Case cases[] = {
        {Fault::Locked, "3045"},  // another program holds the file
        {Fault::ReadOnlyFile, "3027"},
        {Fault::ReadOnlyFolder, "3027"},
        // A logbook whose column refuses a value for its length: the one failure that is the diver's.
        {Fault::LengthRule, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fault));
        // Each case gets its own logbook and boxes, so the click can count on exactly one box and
        // a trigger or lock does not reach the next case.
        Page t;
        // The box's text, or its start up to the error's number.
        const QString text = c.error ? QStringLiteral(
                                           "[frmMain.cmbWeather_Click] The changes to the dive could not be stored "
                                           "in the logbook \"%1\".\n[%2]")
                                           .arg(Settings::instance().databaseName(), QLatin1String(c.error))
                                     : getString(3031);
        const int style = c.error ? MsgStyle::Critical : MsgStyle::Information;
        const QString title = getString(c.error ? 1005 : 1004);
        // Makes sure that 2 is the stored choice, since a failed click is expected to return to
        // it.
        ASSERT_EQ(t.presenter.fillGeneralInfoPage().choices.value(QStringLiteral("WEATHER")), 2);
        t.presenter.fieldEdited(QStringLiteral("LOCATION"), QStringLiteral("Secca"));
        // The trigger aborts an update that sets WEATHER, whatever the value, with the message a
        // length check would give. Other columns can still be written.
        if (c.fault == Fault::LengthRule)
            t.fx.exec(
                QStringLiteral("CREATE TRIGGER weather_length BEFORE UPDATE OF WEATHER ON DIVE BEGIN "
                               "SELECT RAISE(ABORT, 'CHECK constraint failed: length(WEATHER) <= 1'); END"));
        const QStringList before = t.fx.snapshot();
        // The click runs while the logbook is locked or read-only, so it collects its findings as
        // bits and returns normally, which lets the fault be lifted before anything is reported. A
        // result of 5, for example, is 1 + 4: the list came back with the wrong entry and the box
        // was not the expected one.
        const auto click = [&] {
            int bits = 0;
            // The diver picks "Stormy"; the list goes back to "Misty", the stored choice.
            if (t.presenter.listClick(QStringLiteral("WEATHER"), 4) != 2) bits |= 1;
            const auto& shown = t.boxes.shown();
            // Without exactly one box there may be no shown[0] to read, so the later checks are
            // skipped and their bits stay unset.
            if (shown.size() != 1) return bits | 2;
            // Only the start of the text is compared, because the box may go on after the error's
            // number.
            if (!shown[0].text.startsWith(text) || shown[0].style != style || shown[0].title != title) bits |= 4;
            // What was typed is neither stored nor lost.
            if (t.cursor.pendingEdit(static_cast<int32_t>(t.a), QStringLiteral("LOCATION")) !=
                QVariant(QStringLiteral("Secca")))
                bits |= 8;
            // A failed store must also leave the browser on the same dive.
            if (t.browser.currentNode() != t.dive(t.a)) bits |= 16;
            return bits;
        };
        int failed = 0;
        switch (c.fault) {
        case Fault::Locked:
            // The lock is held by the fixture's connection, not by the cursor's, so the cursor
            // meets it as it would another program's. The ROLLBACK has to follow on every path,
            // which is why click() must not leave early.
            t.fx.exec(QStringLiteral("BEGIN EXCLUSIVE"));
            failed = click();
            t.fx.exec(QStringLiteral("ROLLBACK"));
            break;
        case Fault::ReadOnlyFile: failed = withLogbookFault(t.fx, t.cursor, LogbookFault::ReadOnlyFile, click); break;
        case Fault::ReadOnlyFolder:
            failed = withLogbookFault(t.fx, t.cursor, LogbookFault::ReadOnlyFolder, click);
            break;
        case Fault::LengthRule: failed = click(); break;
        }
        EXPECT_EQ(failed, 0);
        EXPECT_EQ(t.fx.snapshot(), before);
    }
}

TEST(GeneralInfoPresenter, AListChoiceForADiveAnotherProgramDeletedIsToldAndTheDiveLeftOut) {
    Page t;
    t.presenter.fillGeneralInfoPage();
    // Typed for the dive that goes, and for one that stays.
    t.presenter.fieldEdited(QStringLiteral("LOCATION"), QStringLiteral("Secca"));
    // An edit belongs to the row the cursor stands on. Moving to b and back gives each dive its
    // own pending edit: LOCATION for a, DIVER for b.
    ASSERT_TRUE(t.cursor.findDive(static_cast<int32_t>(t.b)));
    t.presenter.fieldEdited(QStringLiteral("DIVER"), QStringLiteral("Carla"));
    ASSERT_TRUE(t.cursor.findDive(static_cast<int32_t>(t.a)));
    // Another program deletes the dive (a connection of the test's own).
    t.fx.exec(QStringLiteral("DELETE FROM DIVE WHERE DIVE_ID = %1").arg(t.a));
    // Taken after the deletion, so the later comparison covers only what remains, b above all.
    const QStringList before = t.fx.snapshot();

    EXPECT_EQ(t.presenter.listClick(QStringLiteral("WETSUIT"), 2), -1) << "no choice of a dive that is gone";
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    const MessageRequest& box = t.boxes.shown()[0];
    // The row is gone, so the box can name the dive only by a date known from before. It also says
    // that the typed text is lost, as a's pending edit is dropped below.
    EXPECT_EQ(box.text, QStringLiteral("[frmMain.cmbWetsuit_Click] The dive of %1 is no longer in the logbook: "
                                       "another program deleted it. What was typed for it could not be stored.")
                            .arg(generalDate::text(QStringLiteral("2009-07-14 10:30:00"))));
    EXPECT_EQ(box.style, MsgStyle::Exclamation);
    EXPECT_EQ(box.title, getString(1005));
    EXPECT_EQ(t.browser.tree().node(t.dive(t.a)), nullptr) << "the tree was rebuilt without it";
    // With its node gone the selection falls back to the root, not to a neighbouring dive that the
    // next click could then change by mistake.
    EXPECT_EQ(t.browser.currentNode(), t.browser.tree().root().key);
    EXPECT_EQ(t.fx.snapshot(), before) << "no other dive took the choice";
    // If this edit stayed, the next store would try the deleted dive again and report it a second
    // time.
    EXPECT_FALSE(t.cursor.hasPendingEdit(static_cast<int32_t>(t.a)));

    // The dive is told once: the next store keeps quiet about it and stores the other dive's typing.
    EXPECT_TRUE(t.browser.storePendingEdits(QStringLiteral("mnuFileExit_Click")));
    EXPECT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_EQ(t.column("DIVER", t.b), QStringLiteral("Carla"));
}

TEST(GeneralInfoPresenter, PictureDialogAsksWithItsTitleAndFilter) {
    Page t;
    // An empty answer stands for a dialog closed without a file. It must leave neither a pending
    // edit nor a box.
    t.files.queueAnswer(std::nullopt);
    QByteArray loaded;
    EXPECT_EQ(t.presenter.pictureLocation_DblClick(bitmapOnly, &loaded),
              GeneralInfoPresenter::PictureChoice::Cancelled);
    ASSERT_EQ(t.files.requests().size(), 1u);
    EXPECT_EQ(t.files.requests()[0].title, getString(3002));
    // The filter is a chain of label and pattern pairs separated by bars. The comparison is exact,
    // down to the last label, which is joined without a space of its own.
    EXPECT_EQ(t.files.requests()[0].filter,
              getString(3003) + QStringLiteral(" (*.bmp)|*.bmp|") + getString(3004) +
                  QStringLiteral(" (*.gif)|*.gif|") + getString(3005) + QStringLiteral(" (*.jpg)|*.jpg|") +
                  getString(3046) + QStringLiteral(" (*.png)|*.png|") + getString(3036) + QStringLiteral("(*.*)|*.*"));
    EXPECT_FALSE(t.cursor.hasPendingEdits());
    EXPECT_TRUE(t.boxes.shown().empty());
}

TEST(GeneralInfoPresenter, PictureStoredAsTheFilesBytesAndDeleted) {
    Page t;
    t.files.queueAnswer(t.file(QStringLiteral("site.bmp"), kBitmap));
    QByteArray loaded;
    EXPECT_EQ(t.presenter.pictureLocation_DblClick(bitmapOnly, &loaded), GeneralInfoPresenter::PictureChoice::Loaded);
    EXPECT_EQ(loaded, kBitmap);
    // The picture is shown from the pending edit here; it reaches the row only with updateRecord()
    // below.
    EXPECT_EQ(t.presenter.fillGeneralInfoPage().picture, kBitmap);
    ASSERT_TRUE(t.cursor.updateRecord().ok());
    // SQLite's hex() gives capital letters, hence toUpper(). Comparing all 62 bytes as 124 digits
    // shows that the file is stored as it is and not converted.
    EXPECT_EQ(t.fx.scalar(QStringLiteral("SELECT hex(PICTURE) FROM DIVE WHERE DIVE_ID = %1").arg(t.a)),
              QString::fromLatin1(kBitmap.toHex().toUpper()));

    // A text file is no picture: 3006 and the stored one kept.
    t.files.queueAnswer(t.file(QStringLiteral("notes.txt"), QByteArray("just some words")));
    EXPECT_EQ(t.presenter.pictureLocation_DblClick(bitmapOnly, &loaded), GeneralInfoPresenter::PictureChoice::Invalid);
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_EQ(t.boxes.shown()[0].text, getString(3006));
    EXPECT_EQ(t.boxes.shown()[0].style, MsgStyle::Critical);
    EXPECT_EQ(t.boxes.shown()[0].title, getString(1005));
    // The earlier picture was stored already, so nothing is pending here unless the refused file
    // left something behind.
    EXPECT_FALSE(t.cursor.hasPendingEdits());
    EXPECT_EQ(t.presenter.fillGeneralInfoPage().picture, kBitmap);

    t.presenter.mnuPopupDeleteImage_Click();
    EXPECT_TRUE(t.presenter.fillGeneralInfoPage().picture.isEmpty());
    // Deleting is a pending edit like loading: the page is empty at once, while the row still
    // holds its 62 bytes until updateRecord() turns the column to null.
    EXPECT_EQ(t.fx.scalar(QStringLiteral("SELECT length(PICTURE) FROM DIVE WHERE DIVE_ID = %1").arg(t.a)),
              QString::number(kBitmap.size()));
    ASSERT_TRUE(t.cursor.updateRecord().ok());
    EXPECT_EQ(t.column("PICTURE", t.a), QStringLiteral("NULL"));
}

TEST(GeneralInfoPresenter, MissingEmptyAndTooLargeFilesAreRefusedSayingWhy) {
    // A file past 16 MB or a picture past the pixels the program shows is told
    // as too large, with both limits; a missing or empty file is no picture.
    Page t;
    QFile big(t.dir.filePath(QStringLiteral("big.bmp")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write("BM");
    // Growing the file by resize() puts it one byte past the limit without building the content in
    // memory. It starts with "BM", so the decoder would accept it and only the size can be the
    // reason for refusing it.
    ASSERT_TRUE(big.resize(GeneralInfoPresenter::kMaxPictureBytes + 1));
    big.close();
    const QString tooLarge =
        QStringLiteral("The picture is too large: a site picture can have at most 16 MB and 32 million pixels.");
    struct Case {
        QString path;
        QString text;
    };
    // The two large cases fail for different reasons: big.bmp by its length, wide.bmp, with only
    // 54 bytes, by the decoder's answer TooLarge. The path gone.bmp is never created, and
    // empty.bmp exists without content.
    const Case cases[] = {
        {big.fileName(), tooLarge},
        {t.file(QStringLiteral("wide.bmp"), QByteArray("BM huge header") + QByteArray(40, '\1')), tooLarge},
        {t.dir.filePath(QStringLiteral("gone.bmp")), getString(3006)},
        {t.file(QStringLiteral("empty.bmp"), {}), getString(3006)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // The page is shared by all cases, so the boxes of the previous one must go before this
        // one's are counted.
        t.boxes.clear();
        t.files.queueAnswer(c.path);
        EXPECT_EQ(t.presenter.pictureLocation_DblClick(bitmapOnly, nullptr),
                  GeneralInfoPresenter::PictureChoice::Invalid);
        EXPECT_EQ(t.boxes.texts(), QStringList{c.text});
        ASSERT_EQ(t.boxes.shown().size(), 1u);
        EXPECT_EQ(t.boxes.shown()[0].style, MsgStyle::Critical);
        EXPECT_EQ(t.boxes.shown()[0].title, getString(1005));
        EXPECT_FALSE(t.cursor.hasPendingEdits());
    }
    EXPECT_EQ(GeneralInfoPresenter::tooLargeText(), tooLarge);
}

TEST(GeneralInfoPresenter, PictureInsideAnOlderHeaderIsFound) {
    const QByteArray jpeg = QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(32, 'j');
    // Data that already begins with a picture's signature comes back unchanged.
    EXPECT_EQ(GeneralInfoPresenter::imageData(jpeg), jpeg);
    // The length 8 must be given, because the header contains zero bytes and a plain C string
    // would end at the first. The result starts at the JPEG signature, so these 8 bytes are cut
    // off.
    EXPECT_EQ(GeneralInfoPresenter::imageData(QByteArray("lt\0\0\x24\0\0\0", 8) + jpeg), jpeg);
    // Here the picture starts at offset 12, so the header's length is not fixed; the signature
    // decides where the data begins.
    EXPECT_EQ(GeneralInfoPresenter::imageData(QByteArray(12, '\0') + QByteArray("GIF89a")), QByteArray("GIF89a"));
    const QByteArray noise(100, 'x');
    // When no signature is found the bytes are returned whole, not emptied, and it is left to the
    // decoder to refuse them.
    EXPECT_EQ(GeneralInfoPresenter::imageData(noise), noise);
    EXPECT_TRUE(GeneralInfoPresenter::imageData({}).isEmpty());
}
