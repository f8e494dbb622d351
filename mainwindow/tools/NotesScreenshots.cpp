// Draws the General Info page with a site picture, the Notes page with a
// formatted note (and prints it into note-printout.pdf) and with a 2 MB note
// without a blank, the General Info page
// after 100,000 characters pasted into the diver's name, the box that refuses
// a site picture too large, the in-place rename of a logbook, the delete
// question and the date dialog, and saves each as a PNG to compare with their
// layouts:
//   mainwindow_notes_screenshots <folder> [language index]   (under Xvfb)
// The logbook is a temporary copy of the delivered empty one, filled here.
#include "WindowShot.h"
#include "editing/frmModifyDateTime.h"
#include "frame/frmMain.h"
#include "gui/platform/FontSubstitutions.h"
#include "gui/platform/FormRegistry.h"
#include "gui/platform/QtMessageService.h"
#include "model/Settings.h"
#include "gui/platform/PrinterOrientation.h"
#include "notes/GeneralInfoPage.h"
#include "notes/NotesPage.h"
#include "platform/ProgramFolder.h"
#include "platform/FileDialogService.h"
#include "platform/UserFolders.h"
#include "platform/PictureSettings.h"
#include "platform/QtTranslations.h"
#include "platform/TestEnvironment.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <sqlite3.h>

namespace {

// The shot waits until the window is on the screen and drawn.
void save(QApplication&, QWidget& w, const QString& folder, const QString& name) {
    saveWindowShot(w, folder + QLatin1Char('/') + name);
}

// A site picture: sea, sand, a reef and a boat, as a JPEG file's bytes.
QByteArray sitePicture() {
    QImage image(320, 240, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sea(0, 0, 0, 240);
    sea.setColorAt(0, QColor(0x9C, 0xD8, 0xF0));
    sea.setColorAt(0.25, QColor(0x2A, 0x8C, 0xC8));
    sea.setColorAt(1, QColor(0x0A, 0x30, 0x60));
    p.fillRect(image.rect(), sea);
    p.setBrush(QColor(0xD8, 0xC0, 0x80));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(-60, 190, 440, 120));
    p.setBrush(QColor(0xC0, 0x50, 0x60));
    p.drawEllipse(QRectF(40, 160, 70, 50));
    p.drawEllipse(QRectF(210, 170, 60, 40));
    p.setBrush(QColor(0x50, 0x30, 0x20));
    p.drawPolygon(QPolygonF({QPointF(120, 50), QPointF(220, 50), QPointF(205, 65), QPointF(135, 65)}));
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

const char* kNote =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Tahoma;}{\\f1 Verdana;}}"
    "{\\colortbl ;\\red0\\green0\\blue192;\\red192\\green0\\blue0;}"
    "\\qc\\f1\\fs28\\b Elphinstone, north plateau\\b0\\par"
    "\\ql\\f0\\fs16 Entry from the \\i Blue Horizon\\i0  at 08:40, drift along the \\ul east wall\\ul0 .\\par"
    "\\cf1 Oceanic whitetip\\cf0  circling at 25 m, \\b two\\b0  hammerheads in the blue.\\par"
    "\\cf2\\strike Camera flooded\\strike0\\cf0  - camera housing O-ring to be replaced.\\par"
    "\\qr\\i Anna\\i0\\par}";

// Answers the file dialogs, while it lives, with one file each.
class ShotFile final : public FileDialogService {
public:
    explicit ShotFile(const QString& answer) : m_answer(answer), m_previous(FileDialogService::install(this)) {}
    ~ShotFile() override { FileDialogService::install(m_previous); }
    ShotFile(const ShotFile&) = delete;
    ShotFile& operator=(const ShotFile&) = delete;
    std::optional<QString> openFileName(const FileDialogRequest&) override { return m_answer; }
    std::optional<QString> saveFileName(const FileDialogRequest&) override { return m_answer; }

private:
    QString m_answer;
    FileDialogService* m_previous;
};

void run(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", error);
        sqlite3_free(error);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    installFontSubstitutions();
    if (argc < 2) {
        std::fputs("usage: mainwindow_notes_screenshots <folder> [language index]\n", stderr);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    TestEnvironment env;
    env.store("Language", pictureSettings::languageValue());
    // Qt's own buttons in the language, as the program's start-up loads them.
    qtTranslations::install(pictureSettings::language());
    env.store("MeasureUnit", pictureSettings::unitsValue());
    env.store("DiveComputer", "32");
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/dives.mdb");
    QFile::copy(QStringLiteral(VUMO_EMPTY_LOGBOOK), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    userFolders::setDataFolderOverride(dir.path());
    Settings::release();
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        run(db,
            "INSERT INTO FILE (FILENAME, DIVE_MODEL, CREATION_DATE) VALUES ('Red Sea 2009', 32, '2009-01-01 "
            "10:00:00')");
        run(db, "INSERT INTO FILE (FILENAME, DIVE_MODEL, CREATION_DATE) VALUES ('Elba', 32, '2009-01-01 10:00:00')");
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(
            db,
            "INSERT INTO DIVE (FILE_ID, DATETIME, DIVE_MODE, MAX_DEPTH, DIVE_TIME, DIVER, LOCATION, INSTRUCTOR, "
            "DIVEMASTER, FRIEND, ACTIVITY, WEATHER, WETSUIT, AIR_TEMPERATURE, WEIGHT, POINT, MEMO, PICTURE, SAMPLE) "
            "VALUES (1, ?, 0, 27.5, 48, 'Anna Rossi', 'Elphinstone', 'Marco', 'Ahmed', 'Bruno, Carla', 0, 0, 1, "
            "'31', '4 kg', '25 54 N 34 52 E', ?, ?, '0010000000000000')",
            -1, &insert, nullptr);
        const QByteArray picture = sitePicture();
        for (const char* when : {"2009-07-14 10:30:00", "2009-07-15 09:00:00"}) {
            sqlite3_bind_text(insert, 1, when, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, kNote, -1, SQLITE_STATIC);
            sqlite3_bind_blob(insert, 3, picture.constData(), static_cast<int>(picture.size()), SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        // A dive of the second logbook whose note is an encoded picture pasted whole: 2 MB without a blank.
        QByteArray longNote = "{\\rtf1\\ansi\\f0\\fs16 ";
        for (int i = 0; i < 2 * 1024 * 1024; ++i)
            longNote += "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"[(i * 37 + i / 64) % 64];
        longNote += "\\par}";
        sqlite3_stmt* third = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO DIVE (FILE_ID, DATETIME, DIVE_MODE, MAX_DEPTH, DIVE_TIME, MEMO, SAMPLE) "
                           "VALUES (2, '2009-07-16 11:00:00', 0, 18.5, 40, ?, '0010000000000000')",
                           -1, &third, nullptr);
        sqlite3_bind_text(third, 1, longNote.constData(), static_cast<int>(longNote.size()), SQLITE_STATIC);
        sqlite3_step(third);
        sqlite3_finalize(third);
        sqlite3_close(db);
    }
    // A valid picture of 7,000 x 7,000 pixels, more than a site picture may have.
    const QString largePicture = dir.filePath(QStringLiteral("large.png"));
    {
        QImage large(7000, 7000, QImage::Format_Mono);
        large.fill(0);
        large.save(largePicture, "PNG");
    }

    QtMessageService boxes;
    MessageService::install(&boxes);
    frmMain& window = *new frmMain;  // unloading deletes it
    window.load();
    window.show();
    // Every logbook opened, as the diver opens them: their dive items are made then.
    if (QTreeWidgetItem* top = window.treeView()->topLevelItem(0))
        for (int i = 0; i < top->childCount(); ++i) top->child(i)->setExpanded(true);
    QTreeWidgetItem* logbook = window.treeView()->topLevelItem(0)->child(0);
    window.treeView()->setCurrentItem(logbook->child(0));
    window.tabDive()->setCurrentIndex(2);
    save(app, window, folder, "frmMain-general-info.png");
    window.tabDive()->setCurrentIndex(6);
    save(app, window, folder, "frmMain-notes.png");

    // The note printed from its page into a PDF file, through the print path.
    {
        currentPrinter().setOutputFormat(QPrinter::PdfFormat);
        const ShotFile file(folder + QStringLiteral("/note-printout"));  // ".pdf" is added
        QFile::remove(folder + QStringLiteral("/note-printout.pdf"));
        window.notesPage()->tlbNotes_ButtonClick(QStringLiteral("RTF_PRINT"));
    }

    // The 2 MB note: shown whole, the window free while the rest is laid out.
    QElapsedTimer opening;
    opening.start();
    QTreeWidgetItem* elba = window.treeView()->topLevelItem(0)->child(1);
    window.treeView()->setCurrentItem(elba->child(0));
    std::fprintf(stderr, "the 2 MB note's page opened in %lld ms\n", static_cast<long long>(opening.elapsed()));
    save(app, window, folder, "frmMain-notes-2MB.png");

    // 100,000 characters pasted into the diver's name: the field takes 255.
    window.tabDive()->setCurrentIndex(2);
    QLineEdit* diver = window.generalInfoPage()->field(QStringLiteral("fldDiver"));
    diver->setFocus();
    diver->selectAll();
    QApplication::clipboard()->setText(QString(100000, QLatin1Char('W')));
    diver->paste();
    std::fprintf(stderr, "the diver's name holds %lld characters\n", static_cast<long long>(diver->text().size()));
    save(app, window, folder, "frmMain-general-info-pasted.png");
    diver->undo();

    // A picture too large for a site picture: the box says so, with the limits.
    {
        const ShotFile file(largePicture);
        QTimer::singleShot(400, &app, [&] {
            if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                save(app, *box, folder, "picture-too-large.png");
                box->accept();
            }
        });
        window.generalInfoPage()->pictureLocation_DblClick();
    }

    // The delete question, as the real box shows it; answered No.
    QTimer::singleShot(400, &app, [&] {
        if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            save(app, *box, folder, "delete-dive-question.png");
            box->reject();
        }
    });
    window.menuItem(QStringLiteral("mnuLBDelete"))->trigger();

    ModifyDateTimePresenter dates;
    dates.open(logbook->child(0)->text(0), QDateTime(QDate(2009, 7, 15), QTime(9, 0), Qt::UTC));
    auto* dialog = new frmModifyDateTime(dates, &window);
    dialog->load();
    dialog->show();
    save(app, *dialog, folder, "frmModifyDateTime.png");
    forms::unload(dialog);

    window.treeView()->setCurrentItem(logbook);
    window.menuItem(QStringLiteral("mnuLBRename"))->trigger();
    save(app, window, folder, "frmMain-rename-logbook.png");

    MessageService::install(nullptr);
    forms::unloadAllForms();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    userFolders::clearDataFolderOverride();
    return 0;
}
