// A download killed in the middle of its store leaves the logbook as it was:
// the rows written so far lie in the dialog's transaction, which never commits.

#include "DownloadTARSEL.h"
#include "DownloadTestSupport.h"
#include "model/Settings.h"
#include "platform/ProgramFolder.h"
#include "platform/ScriptedMessageService.h"
#include "platform/TestEnvironment.h"
#include "store/Workspace.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

TEST(StoreKilled, TheLogbookStaysAsItWas) {
    TestEnvironment env;
    env.store("DiveComputer", "32");
    programFolder::setOverride(fakeProgramFolder());
    TemporaryLogbook logbook;
    const int32_t fileID = logbook.addLogbook("Red Sea", 32);
    // Five dives, with one already committed in the logbook.
    std::vector<int32_t> profiles;
    for (int i = 0; i < 5; ++i) {
        cells::Scuba d;
        d.day = 1 + i;
        d.samples.assign(30, {100, 0, 0, 0});
        cells::append(profiles, cells::of(d));
    }
    fakeR750::reset();
    fakeR750::setArrays({}, profiles, {0});
    {
        ScriptedMessageService boxes;
        ScriptedDownloadHost host;
        RecordingProgress bar;
        fakeR750::setArrays({}, std::vector<int32_t>(profiles.begin(), profiles.begin() + 39 + 120), {0});
        DownloadTARSEL first(host);
        ASSERT_TRUE(first.downloadProfiles(bar));
        int16_t n = 1;
        Database db = Workspace::defaultWorkspace().openDatabase(logbook.path());
        ASSERT_TRUE(first.storeProfiles(db, fileID, n, bar));
        fakeR750::setArrays({}, profiles, {0});
    }
    const auto before = logbook.rows("SELECT * FROM DIVE ORDER BY DIVE_ID");
    ASSERT_EQ(before.size(), 1);

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        ScriptedMessageService boxes;
        ScriptedDownloadHost host;
        RecordingProgress bar;
        DownloadTARSEL d(host);
        if (!d.downloadProfiles(bar)) _exit(2);
        // After the third row written (five records read first), tell the parent and wait to be killed.
        host.onEvents = [&](int pass) {
            if (pass < 5 + 3) return;
            const char c = 'x';
            if (write(fds[1], &c, 1) != 1) _exit(3);
            for (;;) pause();
        };
        host.eventPasses = 0;
        Workspace::defaultWorkspace().beginTrans();
        Database db = Workspace::defaultWorkspace().openDatabase(logbook.path());
        int16_t n = d.getDiveImm();
        d.storeProfiles(db, fileID, n, bar);
        _exit(4);  // never reached the point
    }
    close(fds[1]);
    char c = 0;
    const bool reached = read(fds[0], &c, 1) == 1;
    close(fds[0]);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(reached);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    EXPECT_EQ(logbook.rows("SELECT * FROM DIVE ORDER BY DIVE_ID"), before);
    EXPECT_EQ(logbook.rows("PRAGMA integrity_check"), (QList<QStringList>{{"ok"}}));
    programFolder::clearOverride();
}
