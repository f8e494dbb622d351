// A staged file takes its target's place only complete: a failed write (a
// full disk made real with a file-size limit), an empty or incomplete file, a
// writer that never finished, all leave the diver's existing file as it was
// and no staged file behind.
#include "platform/FileSizeLimit.h"
#include "platform/StagedFile.h"
#include "platform/TinyDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

// A file that cannot be opened gives the same empty result as an empty file, so comparing with an
// empty text would not tell the two apart.
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed assertion in here leaves this helper and marks the test as failed, but the calling test
// goes on.
void put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Writes `bytes` to the staged file as a writer with a path of its own does,
// passing over its failures as such a writer does.
void writeStaged(const StagedFile& staged, const QByteArray& bytes) {
    QFile f(staged.stagedPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
}

// The completeness check handed to commit: the last five bytes have to be the end marker. "new
// page %%EOF" has 14 bytes, so it seeks to 9 and reads "%%EOF"; "half a page" ends in " page" and
// is refused.
bool endsWithEof(QFile& f) {
    f.seek(f.size() - 5);
    return f.read(5) == "%%EOF";
}

// Hidden files are asked for expressly, since a plain listing passes over names that begin with a
// dot, and a staged file left behind could have such a name.
QStringList filesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System); }

}  // namespace

TEST(StagedFile, ACompleteFileReplacesTheTargetKeepingItsPermissions) {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("keep.pdf"));
    put(target, "old");
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    {
        // The staged file lives in a block of its own, so its destructor has run before the folder
        // is looked at below.
        StagedFile staged(target);
        ASSERT_FALSE(staged.stagedPath().isEmpty()) << staged.errorString().toStdString();
        EXPECT_NE(staged.stagedPath(), target);
        // The staged file has to be in the target's folder: a rename replaces the target in one
        // step only within one file system.
        EXPECT_EQ(QFileInfo(staged.stagedPath()).dir(), QFileInfo(target).dir());
        writeStaged(staged, "new page %%EOF");
        EXPECT_EQ(contents(target), "old") << "untouched while the writer writes";
        ASSERT_TRUE(staged.commit(endsWithEof)) << staged.errorString().toStdString();
    }
    EXPECT_EQ(contents(target), "new page %%EOF");
    // QFile::permissions also reports the rights of the current user in bits of their own. The
    // mask keeps the nine owner, group and other bits, so the result does not depend on who runs
    // the test.
    const QFile::Permissions modeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                        QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                                        QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(target) & modeBits, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("keep.pdf")});
}

TEST(StagedFile, AFailedWriteLeavesTheTargetAsItWasAndNothingBeside) {
    struct Case {
        const char* name;
        QByteArray written;
        bool fullDisk;
        bool commits;
    };
    // 8192 + 5 = 8197 bytes with the marker at the end. Whole, it would pass the check, so in the
    // first case the failure comes from the 1024-byte limit, which cuts the marker off.
    const QByteArray page = QByteArray(8192, 'x') + "%%EOF";
    const Case cases[] = {
        {"a disk that fills while writing", page, true, true},
        {"nothing written", "", false, true},
        {"an incomplete file", "half a page", false, true},
        {"a writer that never finished", page, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("keep.pdf"));
        put(target, "the diver's own file");
        {
            StagedFile staged(target);
            ASSERT_FALSE(staged.stagedPath().isEmpty());
            {
                // Optional, so that the limit is set for one case alone, and held in this inner
                // block, so that it covers the writing and has ended before commit is called.
                std::optional<FileSizeLimit> fullDisk;
                if (c.fullDisk) {
                    ASSERT_TRUE(fullDisk.emplace(1024).isActive());
                }
                writeStaged(staged, c.written);
            }
            // The last case skips commit altogether; the destructor alone then has to remove the
            // staged file, although its content is complete.
            if (c.commits) {
                EXPECT_FALSE(staged.commit(endsWithEof));
                EXPECT_FALSE(staged.errorString().isEmpty());
            }
        }
        EXPECT_EQ(contents(target), "the diver's own file");
        EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("keep.pdf")});
    }
}

TEST(StagedFile, AWriterLeftShortByAFullDiskGetsTheSystemsReason) {
    // A writer that says nothing of its failure, on a disk of 32 KB: the
    // reason is the system's own; with room, a short file is only that.
    struct Case {
        const char* name;
        QByteArray written;
        bool tinyDisk;
        // The exact text expected from errorString. whyShort gives the same text when the system
        // had a reason, and no value when the disk had room.
        const char* reason;
    };
    const Case cases[] = {
        {"a page larger than the disk", QByteArray(64 * 1024, 'x') + "%%EOF", true, "No space left on device"},
        {"a short page with room to spare", "half a page", false, "The file was not written completely."},
        {"nothing with room to spare", "", false, "Nothing was written."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the staged file, so it is destroyed after it: the staged file can still
        // be removed while the disk is mounted.
        std::optional<TinyDisk> disk;
        QTemporaryDir dir;
        if (c.tinyDisk) {
            // The page of 65536 + 5 bytes is twice the size of this disk, so the write has to run
            // out of space.
            ASSERT_TRUE(disk.emplace(32 * 1024).isMounted());
        }
        const QString target =
            c.tinyDisk ? disk->filePath(QStringLiteral("keep.pdf")) : dir.filePath(QStringLiteral("keep.pdf"));
        StagedFile staged(target);
        ASSERT_FALSE(staged.stagedPath().isEmpty());
        writeStaged(staged, c.written);
        EXPECT_FALSE(staged.commit(endsWithEof));
        EXPECT_EQ(staged.errorString(), QLatin1String(c.reason));
        // This is how a caller tells a full disk from a writer that merely stopped early: both
        // fail the commit, but only the first has a value here.
        EXPECT_EQ(staged.whyShort(), c.tinyDisk ? std::optional<QString>(QLatin1String(c.reason)) : std::nullopt);
    }
}

TEST(StagedFile, WithoutAFolderNothingIsMadeAndTheReasonIsGiven) {
    QTemporaryDir dir;
    // The folder "missing" is not there, and the staged file must not create it. An empty
    // stagedPath is the sign of this failure; the constructor does not throw.
    const QString target = dir.filePath(QStringLiteral("missing/keep.pdf"));
    StagedFile staged(target);
    EXPECT_TRUE(staged.stagedPath().isEmpty());
    EXPECT_FALSE(staged.errorString().isEmpty());
    // Called without a check function and without a staged file, commit has to return false and
    // leave the target absent.
    EXPECT_FALSE(staged.commit());
    EXPECT_FALSE(QFileInfo::exists(target));
}

// A rename onto the link's own name would turn it into an ordinary file and leave real.pdf with
// the old content. The staged file therefore has to replace the file the link points to.
TEST(StagedFile, ASymlinkStaysALinkAndItsFileIsReplaced) {
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("real.pdf"));
    const QString link = dir.filePath(QStringLiteral("link.pdf"));
    put(real, "old");
    ASSERT_TRUE(QFile::link(real, link));
    {
        StagedFile staged(link);
        writeStaged(staged, "new %%EOF");
        ASSERT_TRUE(staged.commit(endsWithEof));
    }
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(contents(real), "new %%EOF");
}

TEST(StagedFile, ANewFileNeverTakesThePlaceOfOneThatAppearedMeanwhile) {
    for (const bool appeared : {false, true}) {
        SCOPED_TRACE(appeared ? "a file appeared" : "no file there");
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("dives.mdb"));
        {
            // The target is absent at this moment in both cases, so a test made on construction
            // could not notice the file that appears later.
            StagedFile staged(target);
            writeStaged(staged, "new logbook");
            // Another writer, a second copy of the program, got there first.
            if (appeared) put(target, "the other writer's logbook");
            // commitNew must not overwrite, where commit replaces. After the refusal, targetExists
            // tells the caller that a file in the way was the reason.
            EXPECT_EQ(staged.commitNew(), !appeared);
            EXPECT_EQ(staged.targetExists(), appeared);
        }
        EXPECT_EQ(contents(target), appeared ? "the other writer's logbook" : "new logbook");
        EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("dives.mdb")}) << "nothing left beside it";
    }
}
