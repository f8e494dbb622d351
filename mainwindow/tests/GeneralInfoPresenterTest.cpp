// The General Info page without widgets: reading a dive's page writes
// nothing, the lists store at once, the picture becomes a pending edit of the
// row, and bad files or rows are refused or shown as far as they go.

#include "BrowserTestSupport.h"
#include "browser/DiveRowCursor.h"
#include "notes/GeneralInfoPresenter.h"
#include "platform/ScriptedFileDialogService.h"
#include "platform/ScriptedMessageService.h"
#include "texts/Texts.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
struct Page {
    LogbookFixture fx;
    ScriptedMessageService boxes;
    ScriptedFileDialogService files;
    DiveRowCursor cursor;
    GeneralInfoPresenter presenter{cursor};
    QTemporaryDir dir;
    int64_t book = 0, a = 0, b = 0;

    explicit Page(int measureUnit = 0) {
        configure(fx, 32, measureUnit);
        book = fx.addLogbook(QStringLiteral("Elba"), 32);
        a = fx.addDive(book, QStringLiteral("2009-07-14 10:30:00"), QString(),
                       {{QStringLiteral("DIVER"), QStringLiteral("Anna")},
                        {QStringLiteral("AIR_TEMPERATURE"), QStringLiteral("28,5")},
                        {QStringLiteral("WEATHER"), 2}});
        b = fx.addDive(book, QStringLiteral("2009-07-15 11:00:00"), QString());
        fx.exec(QStringLiteral("UPDATE DIVE SET ACTIVITY = NULL WHERE DIVE_ID = %1").arg(a));
        cursor.setDatabaseName(Settings::instance().databaseName());
        cursor.setRecordSource(Settings::instance().currentFilter());
        cursor.requery();
        cursor.findDive(static_cast<int32_t>(a));
    }
    QString file(const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    }
    QString column(const char* name, int64_t id) {
        return fx.scalar(QStringLiteral("SELECT %1 FROM DIVE WHERE DIVE_ID = %2").arg(QLatin1String(name)).arg(id));
    }
};

// A stand-in for the window's decoder: a bitmap is what starts as one.
bool bitmapOnly(const QByteArray& bytes) { return bytes.startsWith("BM") && bytes.size() > 10; }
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
    EXPECT_EQ(t.column("ACTIVITY", t.a), QStringLiteral("NULL"));
}

TEST(GeneralInfoPresenter, ImperialUnitAndDamagedChoiceShownAsNone) {
    Page t(1);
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
    EXPECT_EQ(t.presenter.fillGeneralInfoPage().texts.value(QStringLiteral("LOCATION")), QStringLiteral("Secca"));
    EXPECT_EQ(t.column("LOCATION", t.a), QStringLiteral("NULL"));
    ASSERT_TRUE(t.cursor.updateRecord().ok());
    EXPECT_EQ(t.column("LOCATION", t.a), QStringLiteral("Secca"));
    EXPECT_EQ(t.column("LOCATION", t.b), QStringLiteral("NULL"));
}

TEST(GeneralInfoPresenter, ListChoiceStoresAtOnce) {
    Page t;
    t.presenter.fieldEdited(QStringLiteral("DIVER"), QStringLiteral("Bruno"));
    EXPECT_TRUE(t.presenter.listClick(QStringLiteral("ACTIVITY"), 4));  // "Night"
    EXPECT_EQ(t.column("ACTIVITY", t.a), QStringLiteral("4"));
    EXPECT_EQ(t.column("ACTIVITY", t.b), QStringLiteral("-1"));
    EXPECT_EQ(t.column("DIVER", t.a), QStringLiteral("Anna")) << "typing stays pending";
    EXPECT_TRUE(t.presenter.listClick(QStringLiteral("WEATHER"), -1));
    EXPECT_EQ(t.column("WEATHER", t.a), QStringLiteral("-1"));
    EXPECT_TRUE(t.boxes.shown().empty());
}

TEST(GeneralInfoPresenter, ListClickWithoutRowsOrRefusedStoresNothing) {
    Page t;
    t.fx.exec(QStringLiteral("BEGIN EXCLUSIVE"));
    EXPECT_FALSE(t.presenter.listClick(QStringLiteral("WETSUIT"), 2));
    t.fx.exec(QStringLiteral("ROLLBACK"));
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_EQ(t.boxes.shown()[0].text, getString(3031));
    EXPECT_EQ(t.boxes.shown()[0].style, MsgStyle::Information);
    EXPECT_EQ(t.boxes.shown()[0].title, getString(1004));
    EXPECT_EQ(t.column("WETSUIT", t.a), QStringLiteral("-1"));

    t.cursor.setRecordSource(QStringLiteral("SELECT * FROM DIVE WHERE DIVE_ID < 0"));
    t.cursor.requery();
    const QStringList before = t.fx.snapshot();
    EXPECT_FALSE(t.presenter.listClick(QStringLiteral("WETSUIT"), 2));
    EXPECT_EQ(t.fx.snapshot(), before);
    EXPECT_FALSE(t.presenter.fillGeneralInfoPage().hasRow);
}

TEST(GeneralInfoPresenter, PictureDialogAsksWithItsTitleAndFilter) {
    Page t;
    t.files.queueAnswer(std::nullopt);
    QByteArray loaded;
    EXPECT_EQ(t.presenter.pictureLocation_DblClick(bitmapOnly, &loaded),
              GeneralInfoPresenter::PictureChoice::Cancelled);
    ASSERT_EQ(t.files.requests().size(), 1u);
    EXPECT_EQ(t.files.requests()[0].title, getString(3002));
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
    EXPECT_EQ(t.presenter.fillGeneralInfoPage().picture, kBitmap);
    ASSERT_TRUE(t.cursor.updateRecord().ok());
    EXPECT_EQ(t.fx.scalar(QStringLiteral("SELECT hex(PICTURE) FROM DIVE WHERE DIVE_ID = %1").arg(t.a)),
              QString::fromLatin1(kBitmap.toHex().toUpper()));

    // A text file is no picture: 3006 and the stored one kept.
    t.files.queueAnswer(t.file(QStringLiteral("notes.txt"), QByteArray("just some words")));
    EXPECT_EQ(t.presenter.pictureLocation_DblClick(bitmapOnly, &loaded), GeneralInfoPresenter::PictureChoice::Invalid);
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_EQ(t.boxes.shown()[0].text, getString(3006));
    EXPECT_EQ(t.boxes.shown()[0].style, MsgStyle::Critical);
    EXPECT_EQ(t.boxes.shown()[0].title, getString(1005));
    EXPECT_FALSE(t.cursor.hasPendingEdits());
    EXPECT_EQ(t.presenter.fillGeneralInfoPage().picture, kBitmap);

    t.presenter.mnuPopupDeleteImage_Click();
    EXPECT_TRUE(t.presenter.fillGeneralInfoPage().picture.isEmpty());
    EXPECT_EQ(t.fx.scalar(QStringLiteral("SELECT length(PICTURE) FROM DIVE WHERE DIVE_ID = %1").arg(t.a)),
              QString::number(kBitmap.size()));
    ASSERT_TRUE(t.cursor.updateRecord().ok());
    EXPECT_EQ(t.column("PICTURE", t.a), QStringLiteral("NULL"));
}

TEST(GeneralInfoPresenter, MissingEmptyAndOversizedFilesAreRefused) {
    Page t;
    QFile big(t.dir.filePath(QStringLiteral("huge.bmp")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write("BM");
    ASSERT_TRUE(big.resize(GeneralInfoPresenter::kMaxPictureBytes + 1));
    big.close();
    for (const QString& path :
         {big.fileName(), t.dir.filePath(QStringLiteral("gone.bmp")), t.file(QStringLiteral("empty.bmp"), {})}) {
        SCOPED_TRACE(path.toStdString());
        t.boxes.clear();
        t.files.queueAnswer(path);
        EXPECT_EQ(t.presenter.pictureLocation_DblClick(bitmapOnly, nullptr),
                  GeneralInfoPresenter::PictureChoice::Invalid);
        EXPECT_EQ(t.boxes.texts(), QStringList{getString(3006)});
        EXPECT_FALSE(t.cursor.hasPendingEdits());
    }
}

TEST(GeneralInfoPresenter, PictureInsideAnOlderHeaderIsFound) {
    const QByteArray jpeg = QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(32, 'j');
    EXPECT_EQ(GeneralInfoPresenter::imageData(jpeg), jpeg);
    EXPECT_EQ(GeneralInfoPresenter::imageData(QByteArray("lt\0\0\x24\0\0\0", 8) + jpeg), jpeg);
    EXPECT_EQ(GeneralInfoPresenter::imageData(QByteArray(12, '\0') + QByteArray("GIF89a")), QByteArray("GIF89a"));
    const QByteArray noise(100, 'x');
    EXPECT_EQ(GeneralInfoPresenter::imageData(noise), noise);
    EXPECT_TRUE(GeneralInfoPresenter::imageData({}).isEmpty());
}
