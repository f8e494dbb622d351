/*
 * Gives the diver's data folder a logbook at start-up and reports the outcome as a Placement.
 * placeConfiguredLogbook takes the paths from Settings and calls place, which judges the earlier
 * logbook before it creates anything. An EarlierLogbook holds one read transaction from the count
 * to the end of the copy, so the copy can be checked against numbers that still hold. Both the
 * copy and the shipped empty logbook go through a StagedFile and putInPlace, so the final name
 * appears only with finished content.
 */
#include "store/LogbookHome.h"

#include "model/Settings.h"
#include "platform/MessageService.h"
#include "platform/StagedFile.h"
#include "texts/Texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <sqlite3.h>
#include <sys/stat.h>

namespace logbookHome {
namespace {

// An old logbook that is busy this long is reported in use, as the store does.
constexpr int kBusyTimeoutMs = 2000;

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

// A file of that name, even a link that leads nowhere: never written over.
bool nameTaken(const QString& path) {
    // exists() follows a link and is false when its goal is missing, so isSymLink() is asked as
    // well to catch the link itself.
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// Makes the missing folders of `folder`, each private to the diver (the
// base-directory convention asks for 0700); existing ones are left as they are.
bool makeFolders(const QString& folder, QString& why) {
    QStringList missing;
    // Climbs from the wanted folder to the nearest existing one. With only /home/a present,
    // /home/a/x/y gives the list /home/a/x, /home/a/x/y: prepending puts parents first, the order
    // mkdir needs. The root is its own parent, which ends the climb.
    for (QString at = QDir::cleanPath(folder); !QFileInfo::exists(at);) {
        missing.prepend(at);
        const QString parent = QFileInfo(at).path();
        if (parent == at) break;
        at = parent;
    }
    for (const QString& path : std::as_const(missing)) {
        // EEXIST is no failure: another process may have made the folder since the check above.
        if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0 && errno != EEXIST) {
            why = qt_error_string(errno);
            return false;
        }
    }
    return true;
}

// Counts of logbooks and dives, read in one statement.
struct Counts {
    qint64 logbooks = 0;
    qint64 dives = 0;
    bool operator==(const Counts&) const = default;
};

// Returns true only when a row was read. A database without a FILE or DIVE table already fails at
// prepare, so a file that is some other database is not taken for an empty logbook. On failure
// `counts` keeps its old values.
bool readCounts(sqlite3* db, Counts& counts) {
    sqlite3_stmt* st = nullptr;
    int rc =
        sqlite3_prepare_v2(db, "SELECT (SELECT count(*) FROM FILE), (SELECT count(*) FROM DIVE)", -1, &st, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        counts.logbooks = sqlite3_column_int64(st, 0);
        counts.dives = sqlite3_column_int64(st, 1);
    }
    sqlite3_finalize(st);
    return rc == SQLITE_ROW;
}

// The logbook an earlier build kept in the program folder, opened read-only:
// the program never writes it. While it is open, a read transaction keeps
// another program from changing it, so what is counted is what is copied.
class EarlierLogbook {
public:
    enum class State { None, Empty, HoldsDives, InUse, Unreadable };

    explicit EarlierLogbook(const QString& path) {
        const QFileInfo info(path);
        if (!info.exists()) return;  // none, or a link that leads nowhere: nothing to read
        // A file of zero bytes is settled here without SQLite, which would accept it as a database
        // but find no FILE table in it, making it Unreadable instead of Empty.
        if (info.isFile() && info.size() == 0) {
            m_state = State::Empty;
            return;
        }
        // The probe is there for the system's own reason, such as a denied permission, which is
        // then shown to the diver.
        QFile probe(path);
        if (!info.isFile() || !probe.open(QIODevice::ReadOnly)) {
            m_state = State::Unreadable;
            m_why = info.isFile() ? probe.errorString() : QStringLiteral("it is not a file");
            return;
        }
        probe.close();
        const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READONLY, nullptr);
        // SQLite can hand back a handle even when opening fails. It stays in m_db, so fail() can
        // take its message and the destructor closes it.
        if (rc != SQLITE_OK) {
            fail(rc);
            return;
        }
        sqlite3_extended_result_codes(m_db, 1);
        sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
        // A plain BEGIN takes no lock yet; the SELECT in readCounts does, and the lock then stays
        // until the connection closes. Counting must therefore come before copying.
        const int begun = sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr);
        if (begun != SQLITE_OK || !readCounts(m_db, m_counts)) {
            fail(sqlite3_extended_errcode(m_db));
            return;
        }
        // One logbook without a dive is enough for HoldsDives: counts of 1 and 0 lead to a copy,
        // only 0 and 0 to Empty.
        m_state = m_counts.logbooks > 0 || m_counts.dives > 0 ? State::HoldsDives : State::Empty;
    }
    ~EarlierLogbook() { sqlite3_close_v2(m_db); }  // the read transaction ends with it
    EarlierLogbook(const EarlierLogbook&) = delete;
    EarlierLogbook& operator=(const EarlierLogbook&) = delete;

    State state() const { return m_state; }
    const QString& why() const { return m_why; }

    // Copies the logbook into the empty database file `target` and checks the
    // copy: sound, and the same number of logbooks and dives.
    bool copyInto(const QString& target, QString& why) const {
        sqlite3* copy = nullptr;
        // Opened without SQLITE_OPEN_CREATE, so the target must already exist as a file.
        int rc = sqlite3_open_v2(QFile::encodeName(target).constData(), &copy, SQLITE_OPEN_READWRITE, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_backup* backup = sqlite3_backup_init(copy, "main", m_db, "main");
            if (backup) {
                // -1 copies the whole database in one step. Success there is SQLITE_DONE, not
                // SQLITE_OK, so the result of finish takes its place; an error from the step is
                // kept, as it names the real cause.
                rc = sqlite3_backup_step(backup, -1);
                const int finished = sqlite3_backup_finish(backup);
                if (rc == SQLITE_DONE) rc = finished;
            } else {
                rc = sqlite3_errcode(copy);
            }
        }
        bool ok = rc == SQLITE_OK;
        if (!ok) why = QString::fromUtf8(sqlite3_errstr(rc));
        Counts copied;
        // With 2 logbooks and 310 dives in the old file, a copy with 309 dives is refused. The
        // slower integrity check runs only once the counts agree.
        if (ok && (!readCounts(copy, copied) || !(copied == m_counts) || !soundFile(copy))) {
            ok = false;
            why = QStringLiteral("the copy does not hold what the logbook holds");
        }
        sqlite3_close_v2(copy);
        return ok;
    }

private:
    void fail(int rc) {
        // Extended codes carry the primary code in their low byte: SQLITE_BUSY_SNAPSHOT is 517,
        // and 517 & 0xff is 5, SQLITE_BUSY. Without the mask such a code would be reported as
        // Unreadable.
        const int primary = rc & 0xff;
        m_state = primary == SQLITE_BUSY || primary == SQLITE_LOCKED ? State::InUse : State::Unreadable;
        m_why = QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc));
    }

    // quick_check answers a sound database with the single row "ok" and otherwise with rows
    // describing problems, so the first row decides.
    static bool soundFile(sqlite3* db) {
        sqlite3_stmt* st = nullptr;
        bool ok = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK &&
                  sqlite3_step(st) == SQLITE_ROW &&
                  qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok") == 0;
        sqlite3_finalize(st);
        return ok;
    }

    sqlite3* m_db = nullptr;
    State m_state = State::None;
    Counts m_counts;
    QString m_why;
};

Placement failed(const QString& text) { return {Placed::Failed, text}; }

Placement notWritten(const QString& logbook, const QString& why) {
    return failed(QStringLiteral("[main] The logbook \"%1\" could not be written into the folder \"%2\" (%3).")
                      .arg(shown(logbook), shown(QFileInfo(logbook).absolutePath()), why));
}

// Puts the staged file in place of `logbook` unless a file of that name
// appeared meanwhile (a second copy of the program starting at the same
// moment): that one is kept.
Placement putInPlace(StagedFile& staged, const QString& logbook, Placed placed,
                     const std::function<bool(QFile&)>& complete = {}) {
    // A commit can fail because the name was taken or because writing failed. Asking
    // targetExists() tells them apart: the first is a normal start with the other file, the second
    // an error.
    if (staged.commitNew(complete)) return {placed, QString()};
    if (staged.targetExists()) return {Placed::AlreadyThere, QString()};
    return notWritten(logbook, staged.errorString());
}

}  // namespace

Placement place(const QString& logbook, const QString& earlier, const QString& emptyLogbook) {
    // Comes before the earlier logbook is opened, so a later start neither waits on that file nor
    // fails because of it.
    if (nameTaken(logbook)) return {Placed::AlreadyThere, QString()};

    // Lives until place returns, which keeps the read transaction open across copyInto.
    const EarlierLogbook old(earlier);
    switch (old.state()) {
    case EarlierLogbook::State::InUse:
        return failed(QStringLiteral("[main] The logbook \"%1\" of an earlier version is in use by another program, "
                                     "so it was not copied to \"%2\". Close that program and start this one again.")
                          .arg(shown(earlier), shown(logbook)));
    case EarlierLogbook::State::Unreadable:
        return failed(QStringLiteral("[main] The logbook \"%1\" of an earlier version could not be read (%2), so it "
                                     "was not copied to \"%3\"; it was left as it was. Make it readable, or move it "
                                     "out of the program folder to start with an empty logbook, then start the "
                                     "program again.")
                          .arg(shown(earlier), old.why(), shown(logbook)));
    // None, Empty and HoldsDives go on. The folders are made only after this switch, so a refusal
    // above leaves nothing behind on disk.
    default: break;
    }

    QString why;
    const QString folder = QFileInfo(logbook).absolutePath();
    if (!makeFolders(folder, why))
        return failed(QStringLiteral("[main] The logbook \"%1\" could not be made: its folder \"%2\" could not be "
                                     "created (%3).")
                          .arg(shown(logbook), shown(folder), why));

    if (old.state() == EarlierLogbook::State::HoldsDives) {
        StagedFile staged(logbook);
        if (staged.stagedPath().isEmpty()) return notWritten(logbook, staged.errorString());
        if (!old.copyInto(staged.stagedPath(), why)) {
            return failed(QStringLiteral("[main] The logbook \"%1\" of an earlier version could not be copied to "
                                         "\"%2\" (%3); it was left as it was.")
                              .arg(shown(earlier), shown(logbook), why));
        }
        return putInPlace(staged, logbook, Placed::CopiedFromProgramFolder);
    }

    QFile source(emptyLogbook);
    // A failed open and a file of zero bytes both arrive here as an empty array; source.error()
    // then separates the system's reason from "it is empty".
    const QByteArray empty = source.open(QIODevice::ReadOnly) ? source.readAll() : QByteArray();
    if (empty.isEmpty()) {
        why = source.error() != QFileDevice::NoError ? source.errorString() : QStringLiteral("it is empty");
        return failed(QStringLiteral("[main] The logbook \"%1\" could not be made: the empty logbook \"%2\" that "
                                     "comes with the program could not be read (%3).")
                          .arg(shown(logbook), shown(emptyLogbook), why));
    }
    StagedFile staged(logbook);
    if (staged.stagedPath().isEmpty()) return notWritten(logbook, staged.errorString());
    QFile out(staged.stagedPath());
    // A short write counts as a failure, and flush() brings out errors, such as a full disk, that
    // buffering would otherwise hide until close.
    if (!out.open(QIODevice::WriteOnly) || out.write(empty) != empty.size() || !out.flush())
        return notWritten(logbook, out.errorString());
    out.close();
    // The check reads the written file back and compares it byte for byte with the source. It
    // captures `empty` by reference, which is sound because the array outlives this call.
    return putInPlace(staged, logbook, Placed::MadeEmpty,
                      [&empty](QFile& written) { return written.readAll() == empty; });
}

bool placeConfiguredLogbook() {
    const Settings& s = Settings::instance();
    const QString logbook = s.databaseName();
    // The folder and the file name are joined without a separator, so dbPath() has to end with
    // one.
    const QString earlier = s.dbPath() + s.dbFileName();
    const Placement p = place(logbook, earlier, s.dbPath() + TemplateFileName);
    // Of the four outcomes only Failed stops the start. AlreadyThere and MadeEmpty pass without a
    // message, and a copy is announced because the diver's file now lives elsewhere.
    if (p.placed == Placed::Failed) {
        msgBox(p.failure, MsgStyle::Critical);
        return false;
    }
    if (p.placed == Placed::CopiedFromProgramFolder)
        msgBox(getStringReplace(3060, QStringLiteral("|1"), shown(logbook), QStringLiteral("|2"), shown(earlier)),
               MsgStyle::Information, getString(1004));
    return true;
}

}  // namespace logbookHome
