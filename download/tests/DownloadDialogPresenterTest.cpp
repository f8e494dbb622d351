/*
 * Tests the presenter of the download dialog without a window, with scripted message boxes, a
 * scripted host and a temporary logbook database. A test loads a presenter, makes the calls the
 * dialog would make and checks the state, the boxes and the rows left behind. Answers and names
 * have to be queued before the call that asks for them, because that call runs to its end.
 * Downloads come in two kinds: FakeDownload, which forces a chosen outcome, and the program's own
 * class running on the fake R750.
 */
#include "DiveComputerDownload.h"
#include "DownloadDialogPresenter.h"
#include "DownloadKavo.h"
#include "DownloadLORVEK.h"
#include "DownloadTARSEL.h"
#include "DownloadTestSupport.h"
#include "SupportSentence.h"
#include "model/Settings.h"
#include "platform/AppError.h"
#include "platform/EndRequest.h"
#include "platform/ProgramFolder.h"
#include "platform/ScriptedMessageService.h"
#include "platform/TestEnvironment.h"
#include "store/Database.h"
#include "store/Workspace.h"
#include "texts/Texts.h"

#include <gtest/gtest.h>

namespace {

const QChar LF = QLatin1Char('\n');

// A download class whose every answer the test decides.
class FakeDownload final : public DiveComputerDownload {
public:
    std::function<bool(ProgressIndicator&)> onDownload = [](ProgressIndicator&) { return true; };
    // When empty, the store succeeds and writes no row.
    std::function<bool(Database&, int32_t, int16_t&, ProgressIndicator&)> onStore;
    // Above zero by default, so that a successful download goes on to the store.
    int16_t dives = 1;
    // Decides whether the presenter is given an abort flag at all, as only the Tarsel family has
    // one.
    bool cancellable = false;
    bool abortFlag = false;
    // Remains 0 if the store is never reached, which a test can check.
    int32_t storedInto = 0;

    int16_t getDiveImm() const override { return dives; }
    bool downloadProfiles(ProgressIndicator& p) override { return onDownload(p); }
    // Records the logbook first and closes the database whether the store succeeded or not.
    bool storeProfiles(Database& db, int32_t id, int16_t& n, ProgressIndicator& p) override {
        storedInto = id;
        const bool ok = onStore ? onStore(db, id, n, p) : true;
        db.close();
        return ok;
    }
    QVariant loadProfiles() override { return {}; }
    void saveProfiles() override {}
    // Points into this object, so the flag is valid only as long as the download lives.
    bool* abortDownloadFlag() override { return cancellable ? &abortFlag : nullptr; }
};

class DownloadDialogTest : public ::testing::Test {
protected:
    // The settings are written before logbook.use(); a test that changes the model later calls
    // use() again after storing it. The fake R750 is shared by all the tests and therefore reset
    // here.
    void SetUp() override {
        env.store("Language", "0");
        env.store("DiveComputer", "32");
        programFolder::setOverride(fakeProgramFolder());
        logbook.use();
        fakeR750::reset();
    }
    // The override applies to the whole process and would otherwise reach the next test.
    void TearDown() override { programFolder::clearOverride(); }

    // A presenter whose downloads are FakeDownloads prepared by `prepare`.
    std::unique_ptr<DownloadDialogPresenter> withFakes(std::function<void(FakeDownload&)> prepare) {
        // The factory runs once for each download started, not when the presenter is made, so
        // `created` stays 0 until a press has passed all its questions.
        auto p = std::make_unique<DownloadDialogPresenter>(
            host, bar, [this, prepare](int32_t, DownloadHost&) -> std::unique_ptr<DiveComputerDownload> {
                auto d = std::make_unique<FakeDownload>();
                if (prepare) prepare(*d);
                // Does not own the object: it belongs to the presenter, and the pointer is good
                // only while the presenter keeps that download.
                last = d.get();
                ++created;
                return d;
            });
        hook(*p);
        return p;
    }
    // With no factory given, the presenter creates the class that belongs to the configured model.
    std::unique_ptr<DownloadDialogPresenter> real() {
        auto p = std::make_unique<DownloadDialogPresenter>(host, bar, nullptr);
        hook(*p);
        return p;
    }
    // Only counts the calls. A presenter that hides stays usable, so a test can go on and unload
    // it.
    void hook(DownloadDialogPresenter& p) {
        p.hide = [this] { ++hides; };
        p.focusDownload = [this] { ++focuses; };
    }
    // One committed FILE row.
    int32_t logbookOf(const QString& name, int32_t model) { return logbook.addLogbook(name, model); }
    // The id 7 becomes "LB7". Tests get the id back with mid(2), which drops the two letters.
    QString keyOf(int32_t id) { return QStringLiteral("LB") + QString::number(id); }

    // Members are destroyed in reverse order, so the environment outlives the logbook, the boxes
    // and the host.
    TestEnvironment env;
    TemporaryLogbook logbook;
    ScriptedMessageService boxes;
    ScriptedDownloadHost host;
    RecordingProgress bar;
    FakeDownload* last = nullptr;
    int created = 0;
    int hides = 0;
    int focuses = 0;
};

// A device with two dives for the fake R750.
void prepareDevice() {
    // The cells of the scuba dive and of the session are joined in one array, in this order.
    // Stored, they give two rows in DIVE.
    cells::Scuba d;
    d.samples = {{10, 0, 0, 0}, {20, 0, 0, 0}, {10, 0, 0, 0}};
    cells::Session s;
    s.dives = {{123, 5, 2, 30, 1}};
    std::vector<int32_t> profiles = cells::of(d);
    cells::append(profiles, cells::of(s));
    fakeR750::setArrays({}, profiles, {0});
}

}  // namespace

TEST_F(DownloadDialogTest, LoadingShowsTheLogbooksOfTheModelInsideATransaction) {
    const int32_t a = logbookOf("Red Sea", 32);
    logbookOf("Other model", 128);
    const int32_t b = logbookOf("Elba", 32);
    auto p = real();
    // Forgets earlier changes of the pointer, so that the check below sees those of load() alone.
    host.pointer.clear();
    p->load();
    // Text 1650 ends with a blank of its own: one blank before the model name.
    EXPECT_EQ(p->caption(), "Download data from Tarsel/Mirel");
    EXPECT_EQ(p->rootKey(), "DCTarsel/Mirel");
    EXPECT_EQ(p->rootText(), "Tarsel/Mirel");
    ASSERT_EQ(p->logbooks().size(), 2u);
    // Red Sea was created before Elba and comes first, so the list is not alphabetical. The
    // logbook of model 128 is left out.
    EXPECT_EQ(p->logbooks()[0].key, keyOf(a));
    EXPECT_EQ(p->logbooks()[0].text, "Red Sea");
    EXPECT_EQ(p->logbooks()[1].key, keyOf(b));
    EXPECT_TRUE(p->ownsTransaction());
    EXPECT_EQ(Workspace::defaultWorkspace().transactionLevel(), 1);
    // Loading changes the pointer exactly once, to not busy.
    EXPECT_EQ(host.pointer, std::vector<bool>{false});
    EXPECT_TRUE(p->isNewEnabled());
    // Delete is meant for a logbook made in this dialog, and there is none yet.
    EXPECT_FALSE(p->isDeleteEnabled());
    EXPECT_TRUE(p->isDownloadEnabled());
    EXPECT_TRUE(p->isCancelEnabled());
    p->unload();
    EXPECT_EQ(Workspace::defaultWorkspace().transactionLevel(), 0);
}

TEST_F(DownloadDialogTest, TheCaptionHasOneBlankBeforeTheModelInEveryLanguage) {
    // Counts through the language constants, which therefore have to be consecutive from English
    // to Spanish.
    for (int16_t language = Settings::LANG_ENGLISH; language <= Settings::LANG_SPANISH; ++language) {
        Settings::instance().setCurrentLanguage(language);
        auto p = real();
        p->load();
        // This check asks for at least one blank before the model and the next forbids two in a
        // row; together they leave exactly one.
        EXPECT_TRUE(p->caption().endsWith(QStringLiteral(" Tarsel/Mirel"))) << p->caption().toStdString();
        EXPECT_FALSE(p->caption().contains(QStringLiteral("  "))) << p->caption().toStdString();
        // Trimmed, because the text may bring its own blank at the end.
        EXPECT_TRUE(p->caption().startsWith(getString(1650).trimmed())) << p->caption().toStdString();
    }
}

TEST_F(DownloadDialogTest, NewLogbookNamesAreChecked) {
    logbookOf("Red Sea", 32);
    auto p = real();
    p->load();
    boxes.queueInput("123456789012345678901");   // 21 characters
    boxes.queueInput("Reef & Wreck");            // a forbidden character
    boxes.queueInput("red sea");                 // exists, letter case aside
    boxes.queueInput(" 12345678901234567890 ");  // 20 characters, but blanks count in the column
    boxes.queueInput("Maldives");
    // One call asks until a name is accepted: the four refused names show a box each, and the
    // fifth prompt brings the valid one.
    p->newLogbook();
    // In the order of the names: too long, forbidden character, already there, too long again. The
    // last one has 20 digits and two blanks, 22 characters against a limit of 20.
    EXPECT_EQ(boxes.texts(),
              (QStringList{getString(3012), getString(3013) + ": & ' % *", getString(3014), getString(3012)}));
    for (const auto& b : boxes.shown()) {
        EXPECT_EQ(b.style, MsgStyle::Critical);
        EXPECT_EQ(b.title, getString(1005));
    }
    EXPECT_EQ(boxes.prompts().size(), 5);
    EXPECT_EQ(boxes.prompts()[0], getString(1657) + ":");

    ASSERT_EQ(p->logbooks().size(), 2u);
    EXPECT_EQ(p->logbooks()[1].text, "Maldives");
    // The new logbook is remembered apart from the selection, because only this one may be deleted
    // here.
    EXPECT_EQ(p->newLogbookKey(), p->logbooks()[1].key);
    EXPECT_EQ(p->selectedKey(), p->newLogbookKey());
    // One new logbook at a time: New is off while it exists and Delete takes its place.
    EXPECT_FALSE(p->isNewEnabled());
    EXPECT_TRUE(p->isDeleteEnabled());
    // After the naming the focus moves to Download, the next step for the user.
    EXPECT_EQ(focuses, 1);
    // The row can already be read here although the transaction is still open.
    const auto rows =
        logbook.rows("SELECT FILENAME, DIVE_MODEL FROM FILE WHERE FILE_ID = " + p->newLogbookKey().mid(2));
    EXPECT_EQ(rows, (QList<QStringList>{{"Maldives", "32"}}));
}

TEST_F(DownloadDialogTest, AnEmptyOrCancelledNameChangesNothing) {
    auto p = real();
    p->load();
    // A name of blanks alone counts as empty and ends the call without an error box or a second
    // prompt.
    boxes.queueInput("    ");
    p->newLogbook();
    p->newLogbook();  // the input box cancelled
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_TRUE(p->logbooks().empty());
    EXPECT_TRUE(p->isNewEnabled());
    // Read with the transaction still open, so this shows that no row was written, not that one
    // was rolled back.
    EXPECT_EQ(logbook.count("FILE"), 0);
}

TEST_F(DownloadDialogTest, CancelRollsTheNewLogbookBack) {
    auto p = real();
    p->load();
    boxes.queueInput("Maldives");
    p->newLogbook();
    p->cancel();
    EXPECT_EQ(hides, 1);
    EXPECT_FALSE(p->bOk());
    // Cancel ends the transaction itself and does not wait for unload().
    EXPECT_FALSE(p->ownsTransaction());
    EXPECT_EQ(logbook.count("FILE"), 0);
    // Unloading afterwards rolls back nothing more.
    p->unload();
    EXPECT_EQ(Workspace::defaultWorkspace().transactionLevel(), 0);
}

TEST_F(DownloadDialogTest, DeletingTheNewLogbookAsksFirst) {
    auto p = real();
    p->load();
    boxes.queueInput("Maldives");
    p->newLogbook();
    const QString key = p->newLogbookKey();

    boxes.queueAnswer(MsgResult::No);
    p->deleteLogbook();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, getStringReplace(1659, "|1", "Maldives") + "?");
    EXPECT_EQ(boxes.shown()[0].style, MsgStyle::YesNo);
    EXPECT_EQ(boxes.shown()[0].title, ApplicationTitle);
    EXPECT_EQ(p->logbooks().size(), 1u);
    EXPECT_TRUE(p->isNewEnabled());
    EXPECT_FALSE(p->isDeleteEnabled());
    // The root is no logbook, so selecting it does not bring Delete back; only the node of the new
    // logbook does.
    p->nodeClick(p->rootKey());
    EXPECT_FALSE(p->isDeleteEnabled());
    p->nodeClick(key);
    EXPECT_TRUE(p->isDeleteEnabled());

    boxes.queueAnswer(MsgResult::Yes);
    p->deleteLogbook();
    EXPECT_TRUE(p->logbooks().empty());
    // The key is still remembered after the deletion, so it does not prove that the logbook
    // exists.
    EXPECT_EQ(p->newLogbookKey(), key);
    EXPECT_TRUE(p->isNewEnabled());
    EXPECT_FALSE(p->isDeleteEnabled());
    EXPECT_EQ(logbook.count("FILE"), 0);
}

TEST_F(DownloadDialogTest, DownloadNeedsALogbookAndAConfirmation) {
    const int32_t id = logbookOf("Red Sea", 32);
    auto p = withFakes(nullptr);
    p->load();
    // A missing selection is reported before any question, so no answer has to be queued for these
    // two presses.
    p->download();  // nothing selected
    p->nodeClick(p->rootKey());
    p->download();  // the root selected
    EXPECT_EQ(boxes.texts(), (QStringList{getString(3010), getString(3010)}));
    EXPECT_EQ(boxes.shown()[0].style, MsgStyle::Critical);

    // Drops the two error boxes, so that the question is the only one counted below.
    boxes.clear();
    p->nodeClick(keyOf(id));
    boxes.queueAnswer(MsgResult::No);
    p->download();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, getStringReplace(3011, "|1", "Red Sea"));
    EXPECT_EQ(boxes.shown()[0].style, MsgStyle::YesNo + MsgStyle::Question);
    EXPECT_EQ(boxes.shown()[0].title, getString(1003));
    // After No the factory has not been called: the download object is made only once the user has
    // agreed.
    EXPECT_EQ(created, 0);
}

TEST_F(DownloadDialogTest, EachModelCodeGetsTheClassOfItsFamily) {
    struct Case {
        int32_t code;
        const char* family;
    };
    // The codes are single bits and are compared whole. A sum such as 3 = 1 + 2 belongs to no
    // family, though both its parts are Kavo codes.
    const Case cases[] = {{1, "Kavo"},    {2, "Kavo"},     {4, "Kavo"}, {64, "Kavo"}, {8, "Lorvek"}, {16, "Lorvek"},
                          {32, "Tarsel"}, {128, "Tarsel"}, {0, "none"}, {3, "none"},  {255, "none"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const auto d = DownloadDialogPresenter::createDownloader(c.code, host);
        // A null pointer is tested first, and "other" makes the test fail for a class outside the
        // three families.
        const char* family = !d                                       ? "none"
                             : dynamic_cast<DownloadKavo*>(d.get())   ? "Kavo"
                             : dynamic_cast<DownloadLORVEK*>(d.get()) ? "Lorvek"
                             : dynamic_cast<DownloadTARSEL*>(d.get()) ? "Tarsel"
                                                                      : "other";
        EXPECT_STREQ(family, c.family);
        // Only the Tarsel family has a poll that Cancel can stop.
        if (d) {
            EXPECT_EQ(d->abortDownloadFlag() != nullptr, std::string(c.family) == "Tarsel");
        }
    }
}

TEST_F(DownloadDialogTest, AModelWithoutADownloadClassGetsTheDeveloperBox) {
    // Any code of one byte is a valid setting; 3 names no model.
    env.store("DiveComputer", "3");
    // Both settings come before logbook.use(), in the order SetUp also follows.
    env.store("Language", "0");
    logbook.use();
    const int32_t id = logbookOf("Lake", 3);
    auto p = real();
    p->load();
    p->nodeClick(keyOf(id));
    boxes.queueAnswer(MsgResult::Yes);
    p->download();
    // The first box is the question of the download, the second the message for the missing class.
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[1].text, "DEBUG: GESTIONE DOWNLOAD NON PREVISTA PER TALE MODELLO. TODO");
    EXPECT_EQ(boxes.shown()[1].style, MsgStyle::OkOnly);
    EXPECT_EQ(boxes.shown()[1].title, ApplicationTitle);
    EXPECT_EQ(p->downloader(), nullptr);
    // The buttons are enabled again although no download ever ran.
    EXPECT_TRUE(p->isDownloadEnabled());
    EXPECT_TRUE(p->isCancelEnabled());
}

TEST_F(DownloadDialogTest, AStoredDownloadCommitsAndHides) {
    prepareDevice();
    auto p = real();
    p->load();
    boxes.queueInput("Maldives");
    p->newLogbook();
    // Removes the boxes shown so far, so that those checked below come from the download alone.
    boxes.clear();
    boxes.queueAnswer(MsgResult::Yes);
    p->download();
    EXPECT_TRUE(p->bOk());
    EXPECT_EQ(hides, 1);
    // The commit closes the transaction at once, which is why the later unload() finds nothing to
    // undo.
    EXPECT_FALSE(p->ownsTransaction());
    EXPECT_EQ(Workspace::defaultWorkspace().transactionLevel(), 0);
    EXPECT_TRUE(p->isDownloadEnabled());
    // The summary of the store is the last box.
    EXPECT_TRUE(boxes.texts().last().startsWith(getString(3026)));
    // Unloading after the commit undoes nothing.
    p->unload();
    EXPECT_EQ(logbook.count("FILE"), 1);
    EXPECT_EQ(logbook.count("DIVE"), 2);
    // DISTINCT leaves a single row only if both dives carry the same logbook, here the one created
    // in the dialog.
    EXPECT_EQ(logbook.rows("SELECT DISTINCT FILE_ID FROM DIVE"), (QList<QStringList>{{p->newLogbookKey().mid(2)}}));
}

TEST_F(DownloadDialogTest, AFailedDownloadLeavesTheDialogReadyForAnotherTry) {
    prepareDevice();
    // Any call that follows fails until the result is set back to 0 further down.
    fakeR750::setResult(1);
    const int32_t id = logbookOf("Red Sea", 32);
    auto p = real();
    p->load();
    p->nodeClick(keyOf(id));
    boxes.queueAnswer(MsgResult::Yes);
    p->download();
    EXPECT_EQ(boxes.texts().last(), getString(3035));
    EXPECT_FALSE(p->bOk());
    EXPECT_EQ(hides, 0);
    EXPECT_TRUE(p->isDownloadEnabled());
    EXPECT_TRUE(p->isCancelEnabled());
    EXPECT_EQ(p->selectedKey(), keyOf(id));
    // The transaction stays open after a failure, so a logbook created in the dialog would still
    // be there for the next try.
    EXPECT_TRUE(p->ownsTransaction());
    // The failed download is kept after the press and replaced only by the next one.
    DiveComputerDownload* first = p->downloader();
    ASSERT_NE(first, nullptr);

    // A second press starts a fresh download object, which now succeeds.
    fakeR750::setResult(0);
    boxes.queueAnswer(MsgResult::Yes);
    p->download();
    // One call for each press, so two in all: the second press did not reuse the first object.
    EXPECT_EQ(fakeR750::calls("getVersion"), 2);
    EXPECT_TRUE(p->bOk());
    EXPECT_EQ(logbook.count("DIVE"), 2);
}

TEST_F(DownloadDialogTest, NoDivesMeansNoStoreAndTheSummarySaysSo) {
    const int32_t id = logbookOf("Red Sea", 32);
    // The download itself succeeds; only the number of dives is zero.
    auto p = withFakes([](FakeDownload& d) { d.dives = 0; });
    p->load();
    p->nodeClick(keyOf(id));
    boxes.queueAnswer(MsgResult::Yes);
    p->download();
    // Still the initial value, so the store was never called.
    EXPECT_EQ(last->storedInto, 0);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[1].text, storeSummary(0, 0, 0, 0));
    EXPECT_EQ(boxes.shown()[1].style, MsgStyle::Information);
    // Without a stored dive the dialog stays open and another logbook or try is possible.
    EXPECT_EQ(hides, 0);
    EXPECT_TRUE(p->isDownloadEnabled());
}

TEST_F(DownloadDialogTest, CancelIsAvailableDuringTheDownloadForTheTarselFamilyOnly) {
    struct Case {
        const char* code;
        bool cancelDuringDownload;
    };
    // None of these fakes offers an abort flag, yet Cancel is expected for 32 and 128: its state
    // depends on the model code and not on the download object.
    for (const Case c : {Case{"32", true}, Case{"128", true}, Case{"4", false}, Case{"16", false}}) {
        SCOPED_TRACE(c.code);
        env.store("DiveComputer", c.code);
        env.store("Language", "0");
        logbook.use();
        const int32_t id = logbookOf(QStringLiteral("Log ") + c.code, QString(c.code).toInt());
        // Both start opposite to what the Tarsel cases expect, so a download that never ran would
        // fail the test.
        bool downloadEnabled = true, cancelEnabled = false;
        // Filled in after withFakes returns, because the lambda is written before the presenter
        // exists.
        DownloadDialogPresenter* presenter = nullptr;
        auto p = withFakes([&](FakeDownload& d) {
            d.dives = 0;
            // Runs in the middle of the download, the only moment at which the buttons have this
            // state.
            d.onDownload = [&](ProgressIndicator&) {
                downloadEnabled = presenter->isDownloadEnabled();
                cancelEnabled = presenter->isCancelEnabled();
                return true;
            };
        });
        presenter = p.get();
        p->load();
        p->nodeClick(keyOf(id));
        boxes.queueAnswer(MsgResult::Yes);
        p->download();
        EXPECT_FALSE(downloadEnabled);
        EXPECT_EQ(cancelEnabled, c.cancelDuringDownload);
        EXPECT_TRUE(p->isDownloadEnabled());
        EXPECT_TRUE(p->isCancelEnabled());
        // Ends this pass's transaction before the next pass opens the logbook for another model.
        p->unload();
    }
}

TEST_F(DownloadDialogTest, CancelDuringThePollStopsTheDownloadAndTheNextCancelCloses) {
    prepareDevice();
    // Enough polls that the download is still waiting when the third pass cancels it.
    fakeR750::setPolls(50);
    const int32_t id = logbookOf("Red Sea", 32);
    auto p = real();
    p->load();
    p->nodeClick(keyOf(id));
    host.onEvents = [&](int pass) {
        // This Cancel arrives inside download(), before that call has returned, as a click during
        // the poll would.
        if (pass == 3) p->cancel();
    };
    boxes.queueAnswer(MsgResult::Yes);
    p->download();
    EXPECT_EQ(fakeR750::calls("stopDownload"), 1);
    // The stop comes before any profile is fetched, so there is nothing to store.
    EXPECT_EQ(fakeR750::calls("downloadProfile"), 0);
    EXPECT_EQ(bar.value(), 1);
    EXPECT_EQ(hides, 0);
    EXPECT_TRUE(p->isDownloadEnabled());
    EXPECT_TRUE(p->isCancelEnabled());
    // Stopping the poll is not leaving the dialog: the transaction goes on until the second
    // Cancel.
    EXPECT_TRUE(p->ownsTransaction());
    host.onEvents = nullptr;
    p->cancel();
    EXPECT_EQ(hides, 1);
    EXPECT_FALSE(p->ownsTransaction());
    EXPECT_EQ(logbook.count("DIVE"), 0);
}

TEST_F(DownloadDialogTest, AfterAnEndedTarselDownloadTheFirstCancelOnlyClearsTheFlag) {
    const int32_t id = logbookOf("Red Sea", 32);
    // The poll leaves its flag set; the download itself failed.
    auto p = withFakes([](FakeDownload& d) {
        d.cancellable = true;
        // Capturing d by reference works because the lambda is a member of that same object and
        // cannot outlive it.
        d.onDownload = [&d](ProgressIndicator&) {
            d.abortFlag = true;
            return false;
        };
    });
    p->load();
    p->nodeClick(keyOf(id));
    boxes.queueAnswer(MsgResult::Yes);
    p->download();
    // The flag is still set, so this Cancel is spent on clearing it. The next one finds it clear,
    // rolls back and hides.
    p->cancel();
    EXPECT_EQ(hides, 0);
    EXPECT_FALSE(last->abortFlag);
    EXPECT_TRUE(p->ownsTransaction());
    p->cancel();
    EXPECT_EQ(hides, 1);
}

TEST_F(DownloadDialogTest, CancelDuringTheStoreNeverRollsBackUnderIt) {
    const int32_t id = logbookOf("Red Sea", 32);
    DownloadDialogPresenter* presenter = nullptr;
    // Starts as true, so that only a store that really ran can turn it to false.
    bool cancelEnabledWhileStoring = true;
    auto p = withFakes([&](FakeDownload& d) {
        d.cancellable = true;
        d.onDownload = [&d](ProgressIndicator&) {
            // Left set on purpose, so that the first Cancel in the store has a flag to clear.
            d.abortFlag = true;
            return true;
        };
        d.onStore = [&](Database& db, int32_t fileID, int16_t&, ProgressIndicator&) {
            // Cancel is disabled while storing even for a download that has an abort flag.
            cancelEnabledWhileStoring = presenter->isCancelEnabled();
            // Two Cancels while the store writes: the first clears the flag, the second must do nothing.
            presenter->cancel();
            // With the flag already clear, this would roll back and hide if the presenter did not
            // take the running store into account.
            presenter->cancel();
            // Written after both Cancels: the row survives only if the transaction is still the
            // one the presenter commits.
            RowWriter row = db.addNew("DIVE");
            row.setField("FILE_ID", fileID);
            row.setField("DATETIME", QDateTime(QDate(2009, 7, 14), QTime(10, 30)));
            row.update();
            return true;
        };
    });
    presenter = p.get();
    p->load();
    p->nodeClick(keyOf(id));
    boxes.queueAnswer(MsgResult::Yes);
    p->download();
    EXPECT_FALSE(cancelEnabledWhileStoring);
    EXPECT_EQ(hides, 1);  // the hide of the stored download, none before
    EXPECT_TRUE(p->bOk());
    p->unload();
    // Counted after unload(), so the row was committed and not just pending.
    EXPECT_EQ(logbook.count("DIVE"), 1);
}

// The program asked to end while the device is read, or half-way through the
// store: the press ends as Cancel ends the dialog, nothing of the download nor
// the logbook made in the dialog is kept, and no box is shown.
TEST_F(DownloadDialogTest, AnEndRequestEndsThePressAsCancelEndsTheDialog) {
    using Phase = DownloadDialogPresenter::Phase;
    struct Case {
        const char* moment;
        Phase phase;
        int pass;  // the pass of that phase that lets the request through
    };
    for (const Case c :
         {Case{"reading the device", Phase::Downloading, 3}, Case{"after the first row stored", Phase::Storing, 3}}) {
        SCOPED_TRACE(c.moment);
        // Each case starts with a logbook of its own, and the counters it shares with the previous
        // case are reset below.
        logbook.use();
        prepareDevice();
        fakeR750::setPolls(50);
        hides = 0;
        auto p = real();
        p->load();
        boxes.clear();
        boxes.queueInput("Maldives");
        p->newLogbook();
        int passes = 0;
        host.onEvents = [&](int) {
            // The phase is tested first, so only passes of that phase are counted. For the store
            // this means the third pass while storing, whatever number of passes the download took
            // before.
            if (p->phase() == c.phase && ++passes == c.pass) endRequest::note();
        };
        boxes.queueAnswer(MsgResult::Yes);
        p->download();
        // The request is global and would otherwise end the download of the next case as well.
        endRequest::forget();
        host.onEvents = nullptr;
        EXPECT_EQ(hides, 1);
        EXPECT_FALSE(p->bOk());
        EXPECT_FALSE(p->ownsTransaction());
        EXPECT_EQ(Workspace::defaultWorkspace().transactionLevel(), 0);
        // The download's question, and nothing after it.
        EXPECT_EQ(boxes.texts(), QStringList{getStringReplace(3011, QStringLiteral("|1"), "Maldives")});
        EXPECT_EQ(logbook.count("DIVE"), 0);
        // The logbook was created before the download but in the same transaction, so it goes with
        // the dives.
        EXPECT_EQ(logbook.count("FILE"), 0);
        p->unload();
    }
}

TEST_F(DownloadDialogTest, ARunTimeErrorShowsTheDialogsErrorBox) {
    const int32_t id = logbookOf("Red Sea", 32);
    auto p = withFakes([](FakeDownload& d) {
        d.onDownload = [](ProgressIndicator&) -> bool {
            // Thrown out of the download itself, so the presenter has to catch it; nothing between
            // the two does.
            throw AppError(ErrorNumber::FileNotFound, "test", "File not found: libR750.so");
        };
    });
    p->load();
    p->nodeClick(keyOf(id));
    boxes.queueAnswer(MsgResult::Yes);
    host.pointer.clear();
    p->download();
    ASSERT_EQ(boxes.shown().size(), 2u);
    // The box carries the number and the message of the error, here 53 for FileNotFound, followed
    // by the support sentence.
    EXPECT_EQ(boxes.shown()[1].text, "[FD.OK.CL] Error Detail: " + QString(LF) +
                                         "L = '41' - Error n. [53] - File not found: libR750.so" + LF +
                                         supportSentence::text());
    EXPECT_EQ(boxes.shown()[1].style, MsgStyle::OkOnly);
    EXPECT_EQ(boxes.shown()[1].title, ApplicationTitle);
    // The error path has to put the pointer back as well, or the hourglass would remain.
    EXPECT_FALSE(host.busyNow());
    EXPECT_TRUE(p->isDownloadEnabled());
    EXPECT_TRUE(p->isCancelEnabled());
    // An error does not roll back: the dialog stays loaded and the user can try again or cancel.
    EXPECT_TRUE(p->ownsTransaction());
}

TEST_F(DownloadDialogTest, TheStoreGetsTheSelectedLogbooksId) {
    logbookOf("Red Sea", 32);
    const int32_t id = logbookOf("Elba", 32);
    // Any number above zero would do; it only has to lead to the store.
    auto p = withFakes([](FakeDownload& d) { d.dives = 3; });
    p->load();
    p->nodeClick(keyOf(id));
    boxes.queueAnswer(MsgResult::Yes);
    p->download();
    // The second logbook is selected, so a presenter that took the first in the list would fail
    // here.
    EXPECT_EQ(last->storedInto, id);
}
