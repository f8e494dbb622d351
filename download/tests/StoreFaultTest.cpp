// A download into a logbook that cannot take it: a read-only file, a disk that
// fills up, another program reading the file while the dialog commits. The
// diver is never told that dives are logged unless they are committed, nothing
// half-stored stays behind, and a second press after the fault is gone stores
// every dive and counts it as logged.

#include "DownloadDialogPresenter.h"
#include "DownloadTestSupport.h"
#include "model/Settings.h"
#include "platform/LogbookFaults.h"
#include "platform/ProgramFolder.h"
#include "platform/ScriptedMessageService.h"
#include "platform/TestEnvironment.h"
#include "store/Database.h"
#include "store/DbErrors.h"
#include "store/Workspace.h"
#include "store/WriteGate.h"
#include "texts/Texts.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

const QString kNotStored =
    QStringLiteral("No dive of this download was stored; the dive computer still holds them all.");

// Two scuba dives on the fake R750; the second has a long profile (about 16 KB
// of sample text), so it needs pages of its own.
void prepareDevice() {
    cells::Scuba small;
    small.samples = {{10, 0, 0, 0}, {20, 0, 0, 0}, {10, 0, 0, 0}};
    cells::Scuba large;
    large.day = 15;
    large.samples.assign(1000, {100, 0, 0, 0});
    std::vector<int32_t> profiles = cells::of(small);
    cells::append(profiles, cells::of(large));
    fakeR750::setArrays({}, profiles, {0});
}

// A connection of another program on the same file.
class OtherProgram {
public:
    explicit OtherProgram(const QString& path) {
        sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
    }
    ~OtherProgram() { sqlite3_close(m_db); }
    bool exec(const char* sql) { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

private:
    sqlite3* m_db = nullptr;
};

class StoreFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.store("Language", "0");
        env.store("DiveComputer", "32");
        programFolder::setOverride(fakeProgramFolder());
        logbook.use();
        fakeR750::reset();
        prepareDevice();
    }
    void TearDown() override { programFolder::clearOverride(); }

    std::unique_ptr<DownloadDialogPresenter> dialog() {
        auto p = std::make_unique<DownloadDialogPresenter>(host, bar, nullptr);
        p->hide = [this] { ++hides; };
        return p;
    }
    // Download into the selected logbook, answering Yes to the confirmation.
    void press(DownloadDialogPresenter& p) {
        boxes.clear();
        boxes.queueAnswer(MsgResult::Yes);
        p.download();
    }
    // The dialog is as it was before the press: open, its own transaction, usable.
    void expectReadyForAnotherTry(const DownloadDialogPresenter& p) {
        EXPECT_FALSE(p.bOk());
        EXPECT_EQ(hides, 0);
        EXPECT_TRUE(p.ownsTransaction());
        EXPECT_EQ(Workspace::defaultWorkspace().transactionLevel(), 1);
        EXPECT_TRUE(p.isDownloadEnabled());
        EXPECT_TRUE(p.isCancelEnabled());
        for (const QString& text : boxes.texts()) EXPECT_FALSE(text.startsWith(getString(3026))) << text.toStdString();
    }

    TestEnvironment env;
    TemporaryLogbook logbook;
    ScriptedMessageService boxes;
    ScriptedDownloadHost host;
    RecordingProgress bar;
    int hides = 0;
};

}  // namespace

TEST_F(StoreFaultTest, AFullDiskEndsTheStoreAndNothingIsCountedAsAlreadyLogged) {
    const int32_t id = logbook.addLogbook("Red Sea", 32);
    // The program's own connection may not grow the file: SQLite's limit stands
    // for a disk with a few kilobytes free.
    Database limit = Workspace::defaultWorkspace().openDatabase(logbook.path());
    const QString pages = limit.openRecordset(QStringLiteral("PRAGMA page_count")).field(0).toText();
    limit.openRecordset(QStringLiteral("PRAGMA max_page_count = ") + pages);

    auto p = dialog();
    p->load();
    p->nodeClick(QStringLiteral("LB") + QString::number(id));
    press(*p);
    // The store's own error box for the row, then what it means to the diver.
    ASSERT_EQ(boxes.shown().size(), 3u) << boxes.texts().join("|").toStdString();
    EXPECT_TRUE(boxes.shown()[1].text.startsWith("[TS.DM.SP]: line '36' - Error n. ["))
        << boxes.texts()[1].toStdString();
    EXPECT_EQ(boxes.shown()[1].style, MsgStyle::Critical);
    EXPECT_EQ(boxes.shown()[2].text, kNotStored);
    EXPECT_EQ(boxes.shown()[2].style, MsgStyle::Critical);
    EXPECT_EQ(boxes.shown()[2].title, getString(1005));
    expectReadyForAnotherTry(*p);

    // Room again: the second press logs both dives, none "already in the logbook".
    limit.openRecordset(QStringLiteral("PRAGMA max_page_count = 1000000"));
    limit.close();
    press(*p);
    EXPECT_TRUE(p->bOk());
    EXPECT_EQ(boxes.texts().last(), storeSummary(2, 2, 2, 0));
    EXPECT_EQ(logbook.count("DIVE"), 2);
}

TEST_F(StoreFaultTest, AReadOnlyLogbookStoresNothingAndSaysSo) {
    const int32_t id = logbook.addLogbook("Red Sea", 32);
    const QStringList before = [&] {
        QStringList rows;
        for (const QStringList& r : logbook.snapshot()) rows << r.join(',');
        return rows;
    }();
    const QString folder = QFileInfo(logbook.path()).absolutePath();
    QFile::setPermissions(logbook.path(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther |
                                      QFile::ReadGroup | QFile::ExeGroup);
    // Permissions do not bind the superuser: the download runs in a child that
    // gives up its rights first, and sends back the texts of its boxes.
    const auto report = runWithoutRights([&] {
        auto p = dialog();
        p->load();
        p->nodeClick(QStringLiteral("LB") + QString::number(id));
        press(*p);
        QString texts = boxes.texts().join(QStringLiteral("|"));
        texts += QStringLiteral("|ok=%1 open=%2 enabled=%3")
                     .arg(p->bOk())
                     .arg(p->ownsTransaction())
                     .arg(p->isDownloadEnabled());
        return texts.toUtf8();
    });
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(logbook.path(), QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(report.has_value());

    const QStringList texts = QString::fromUtf8(*report).split(QLatin1Char('|'));
    ASSERT_EQ(texts.size(), 4) << report->toStdString();
    EXPECT_TRUE(texts[1].startsWith(QStringLiteral("[TS.DM.SP]: line '36' - Error n. [%1]").arg(dbError::ReadOnly)))
        << texts[1].toStdString();
    EXPECT_EQ(texts[2], kNotStored);
    EXPECT_EQ(texts[3], QStringLiteral("ok=0 open=1 enabled=1"));
    QStringList after;
    for (const QStringList& r : logbook.snapshot()) after << r.join(',');
    EXPECT_EQ(after, before);
}

TEST_F(StoreFaultTest, ACommitRefusedWhileAnotherProgramReadsRollsBackAndASecondTryLogsEveryDive) {
    auto p = dialog();
    p->load();
    // A logbook created in the dialog goes with the failed transaction and is made again.
    boxes.queueInput("Maldives");
    p->newLogbook();
    const QString created = p->newLogbookKey();
    ASSERT_FALSE(created.isEmpty());

    auto reader = std::make_unique<OtherProgram>(logbook.path());
    ASSERT_TRUE(reader->exec("BEGIN; SELECT count(*) FROM DIVE;"));  // holds the file for reading
    press(*p);
    ASSERT_EQ(boxes.shown().size(), 2u) << boxes.texts().join("|").toStdString();
    EXPECT_EQ(boxes.shown()[1].text,
              QStringLiteral("The dives could not be stored in the logbook: Error n. [%1] - ").arg(dbError::FileInUse) +
                  QStringLiteral("The database is in use by another program (database is locked).\n") + kNotStored +
                  QStringLiteral(" Press Download to try again."));
    EXPECT_EQ(boxes.shown()[1].style, MsgStyle::Critical);
    expectReadyForAnotherTry(*p);
    // The rollback came at once: the dialog's fresh transaction (seen through
    // its own connection) holds none of the rows.
    EXPECT_EQ(logbook.count("DIVE"), 0);
    ASSERT_TRUE(reader->exec("COMMIT"));
    reader.reset();
    // The logbook is in the tree and selected, under the key of its new row.
    ASSERT_EQ(p->logbooks().size(), 1u);
    EXPECT_EQ(p->logbooks()[0].text, "Maldives");
    EXPECT_EQ(p->logbooks()[0].key, p->newLogbookKey());
    EXPECT_EQ(p->selectedKey(), p->newLogbookKey());
    EXPECT_TRUE(p->isDeleteEnabled());

    press(*p);
    EXPECT_TRUE(p->bOk());
    EXPECT_EQ(hides, 1);
    // The summary comes after the commit, and counts every dive as logged.
    EXPECT_EQ(boxes.texts().last(), storeSummary(2, 2, 2, 0));
    EXPECT_EQ(logbook.rows("SELECT FILENAME FROM FILE"), (QList<QStringList>{{"Maldives"}}));
    EXPECT_EQ(logbook.rows("SELECT DISTINCT FILE_ID FROM DIVE"), (QList<QStringList>{{p->newLogbookKey().mid(2)}}));
    EXPECT_EQ(logbook.count("DIVE"), 2);
}

TEST_F(StoreFaultTest, ADiveAlreadyInTheLogbookIsStillCountedAndTheRestLogged) {
    const int32_t id = logbook.addLogbook("Red Sea", 32);
    auto first = dialog();
    first->load();
    first->nodeClick(QStringLiteral("LB") + QString::number(id));
    press(*first);
    ASSERT_TRUE(first->bOk());
    first.reset();

    auto again = dialog();
    again->load();
    again->nodeClick(QStringLiteral("LB") + QString::number(id));
    press(*again);
    EXPECT_TRUE(again->bOk());
    EXPECT_EQ(boxes.texts().last(), storeSummary(2, 2, 0, 2));
    EXPECT_EQ(logbook.count("DIVE"), 2);
}

TEST_F(StoreFaultTest, ALogbookTheGateRefusesIsNeitherReadIntoNorWritten) {
    const int32_t id = logbook.addLogbook("Red Sea", 32);
    QStringList asked;
    const writeGate::Check previous = writeGate::install([&asked](const QString& path) {
        asked << path;
        msgBox(QStringLiteral("not now"));
        return false;
    });
    auto p = dialog();
    p->load();
    boxes.queueInput("Maldives");
    p->newLogbook();
    EXPECT_TRUE(p->newLogbookKey().isEmpty());
    p->nodeClick(QStringLiteral("LB") + QString::number(id));
    press(*p);
    writeGate::install(previous);

    EXPECT_EQ(asked, QStringList(2, Settings::instance().databaseName()));
    EXPECT_EQ(boxes.texts().last(), "not now");
    EXPECT_EQ(fakeR750::calls("getVersion"), 0);  // the dive computer was not read
    EXPECT_TRUE(p->isDownloadEnabled());
    EXPECT_EQ(logbook.count("FILE"), 1);
    EXPECT_EQ(logbook.count("DIVE"), 0);
}
