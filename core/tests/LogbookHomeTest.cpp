// The diver's logbook is kept in the data folder: made from the empty logbook
// on the first start, copied once from where an earlier version kept it, and
// never written over. Faults are real files: folders that cannot be made or
// written (a plain file in the way, read-only folders for the unprivileged
// user), a file that is no logbook, one another program holds locked.
#include "LogbookFixture.h"
#include "platform/LogbookFaults.h"
#include "store/LogbookHome.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

using logbookHome::Placed;

// GoogleTest finds PrintTo through the namespace of the argument's type, so for QString it must
// stand in the global namespace and not in the unnamed one below. It makes failure messages show
// the text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// A path that can't be opened gives the same empty array as an empty file, so comparing bytes
// alone doesn't prove that a file exists.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An ASSERT leaves only this function, so after a failure here the calling test goes on.
void put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Creates the database when the path is free and runs all statements in the text, separated by
// semicolons. A failed open may still leave a handle, so the close runs on both paths; closing a
// null handle does nothing.
bool run(const QString& path, const QString& sql) {
    sqlite3* db = nullptr;
    const int open = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const bool ok = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, open, nullptr) == SQLITE_OK &&
                    sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// Every table of a database, its definition and its rows, read-only.
QStringList tables(const QString& path) {
    sqlite3* db = nullptr;
    QStringList out;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return {QStringLiteral("<cannot open>")};
    }
    const auto rows = [&](const QString& sql) {
        sqlite3_stmt* st = nullptr;
        // If the statement doesn't compile, st stays null: the step returns an error, the loop
        // ends and the finalize does nothing, so the result is no rows.
        sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr);
        QStringList found;
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList cells;
            // A NULL cell gives a null pointer, which fromUtf8() turns into an empty text, so NULL
            // and an empty string look alike in the result.
            for (int k = 0; k < sqlite3_column_count(st); ++k)
                cells << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, k)));
            found << cells.join(QLatin1Char('|'));
        }
        sqlite3_finalize(st);
        return found;
    };
    // Tables are sorted by name and rows by rowid, so the order in which tables were created
    // doesn't matter when two databases are compared. The definitions are in the list too, so an
    // upgraded schema shows as a difference.
    for (const QString& table :
         rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY 1"))) {
        out << rows(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = '%1'").arg(table));
        out << rows(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table));
    }
    sqlite3_close(db);
    return out;
}

// System is needed for links whose target is gone, which Qt leaves out otherwise; without it a
// dangling dives.mdb would be invisible to look() and entries().
constexpr QDir::Filters kEverything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

// The names in a folder, hidden ones too; none when there is no such folder.
QStringList entries(const QString& folder) { return QDir(folder).entryList(kEverything, QDir::Name); }

// What a folder holds, each entry with its kind, bytes and time of change:
// two looks are the same when nothing in it was made, written or removed.
QStringList look(const QString& folder) {
    QStringList out;
    for (const QFileInfo& e : QDir(folder).entryInfoList(kEverything, QDir::Name)) {
        // The link test comes first because isDir() follows links, so a link to a folder would
        // count as a folder.
        const QLatin1String kind(e.isSymLink() ? "link" : e.isDir() ? "dir" : "file");
        // Base64 keeps binary content printable in a failure message, and the time catches a file
        // rewritten with the same bytes. Folders are listed but not entered.
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(e.fileName(), kind, QString::fromLatin1(bytesOf(e.filePath()).toBase64()))
                   .arg(e.lastModified().toMSecsSinceEpoch());
    }
    return out;
}

// The mask drops the file type and keeps the permission bits, so a private folder reads 0700. A
// path that can't be examined gives 0.
mode_t modeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// A program folder with the empty logbook it ships, and a home folder whose
// data folder (two levels down) does not exist yet.
struct Folders {
    QTemporaryDir dir;
    Folders() {
        QDir().mkpath(program());
        QDir().mkpath(home());
        QFile::copy(QStringLiteral(VUMO_EMPTY_LOGBOOK), emptyLogbook());
        // Readable by others, so that a start without the superuser's rights can read the empty
        // logbook and meets the fault of the folder instead.
        QFile::setPermissions(emptyLogbook(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    }
    QString program() const { return dir.filePath(QStringLiteral("program")); }
    QString home() const { return dir.filePath(QStringLiteral("home")); }
    QString dataFolder() const { return home() + QStringLiteral("/.local/share/V.U.M.O 2"); }
    QString logbook() const { return dataFolder() + QStringLiteral("/dives.mdb"); }
    QString earlier() const { return program() + QStringLiteral("/dives.mdb"); }
    QString emptyLogbook() const { return program() + QStringLiteral("/logbook-template.mdb"); }

    // One call stands for one start of the program; calling it again on the same folders plays the
    // next start.
    logbookHome::Placement place() const { return logbookHome::place(logbook(), earlier(), emptyLogbook()); }

    // A logbook at `path`: the empty one of `version` with `sql` run in it.
    static void makeLogbook(const QString& path, const QString& sql, const char* version = "2.2") {
        // Version 2.2 is copied from the empty logbook file; any other is built from its schema
        // text, where run() creates the file.
        if (QLatin1String(version) == QLatin1String("2.2")) {
            ASSERT_TRUE(QFile::copy(QStringLiteral(VUMO_EMPTY_LOGBOOK), path));
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        } else {
            ASSERT_TRUE(run(path, schemaText(version))) << version;
        }
        if (sql.isEmpty()) return;
        ASSERT_TRUE(run(path, sql)) << sql.toStdString();
    }
};

// The FILE_ID is given outright so that both dives can refer to it. The statements must run on the
// 2.0 schema as well as on 2.2.
const QString kLogbookWithDives = QStringLiteral(
    "INSERT INTO FILE (FILE_ID, FILENAME, DIVE_MODEL, CREATION_DATE) VALUES (1, 'Elba', 32, '2009-01-01 10:00:00');"
    "INSERT INTO DIVE (FILE_ID, DATETIME, MAX_DEPTH, SAMPLE) VALUES (1, '2009-07-03 09:05:00', 18.5, '123004005006');"
    "INSERT INTO DIVE (FILE_ID, DATETIME, MAX_DEPTH, SAMPLE) VALUES (1, '2009-07-04 10:00:00', 31.0, NULL);");

// Makes the folders' faults bind a process without the superuser's rights:
// the temporary folder is entered by everyone, what is in it as the case says.
void openToEveryone(const QString& path) {
    // This comes to 0755. QTemporaryDir makes its folder for the owner alone, so without this
    // another user couldn't reach anything inside, whatever its own rights.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                    QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
}

}  // namespace

TEST(LogbookHome, TheFirstStartMakesThePrivateDataFolderWithTheEmptyLogbook) {
    struct Case {
        const char* name;
        std::function<void(const Folders&)> earlier;
    };
    // None of these holds anything to copy, so each start must end with the empty logbook and
    // leave the program folder as it was.
    const Case cases[] = {
        {"no earlier logbook", [](const Folders&) {}},
        {"an earlier logbook without logbooks or dives",
         [](const Folders& f) { Folders::makeLogbook(f.earlier(), QString()); }},
        {"an empty file", [](const Folders& f) { put(f.earlier(), QByteArray()); }},
        {"a link that leads nowhere", [](const Folders& f) { QFile::link(f.dir.filePath("gone"), f.earlier()); }},
    };
    for (const Case& c : cases) {
        Folders f;
        c.earlier(f);
        const QStringList programBefore = look(f.program());
        const logbookHome::Placement p = f.place();
        EXPECT_EQ(p.placed, Placed::MadeEmpty) << c.name << ": " << p.failure.toStdString();
        EXPECT_EQ(bytesOf(f.logbook()), bytesOf(f.emptyLogbook())) << c.name;
        EXPECT_EQ(entries(f.dataFolder()), QStringList{QStringLiteral("dives.mdb")}) << c.name << ": nothing beside it";
        // All three levels are checked, as creating a path with default rights would leave the
        // upper ones to the umask.
        for (const QString& made : {f.home() + "/.local", f.home() + "/.local/share", f.dataFolder()})
            EXPECT_EQ(modeOf(made), 0700u) << c.name << " " << made.toStdString();
        EXPECT_EQ(look(f.program()), programBefore) << c.name;
    }
}

TEST(LogbookHome, ALogbookInTheDataFolderIsNeverTouched) {
    struct Case {
        const char* name;
        std::function<void(const QString& logbook)> make;
    };
    // The dangling link counts as taken although QFileInfo::exists() is false for it. Its target
    // would be dives.mdb.gone in the same folder, so writing through the link would show up in
    // look().
    const Case cases[] = {
        {"a logbook with dives", [](const QString& path) { Folders::makeLogbook(path, kLogbookWithDives); }},
        {"an empty logbook", [](const QString& path) { Folders::makeLogbook(path, QString()); }},
        {"an empty file", [](const QString& path) { put(path, QByteArray()); }},
        {"a file that is no logbook", [](const QString& path) { put(path, "my notes\n"); }},
        {"a folder", [](const QString& path) { QDir().mkpath(path); }},
        {"a link that leads nowhere", [](const QString& path) { QFile::link(path + ".gone", path); }},
    };
    for (const Case& c : cases) {
        Folders f;
        // An earlier logbook with dives would be copied, if there were room.
        Folders::makeLogbook(f.earlier(), kLogbookWithDives);
        ASSERT_TRUE(QDir().mkpath(f.dataFolder()));
        c.make(f.logbook());
        const QStringList dataBefore = look(f.dataFolder());
        const QStringList programBefore = look(f.program());
        EXPECT_EQ(f.place().placed, Placed::AlreadyThere) << c.name;
        EXPECT_EQ(look(f.dataFolder()), dataBefore) << c.name;
        EXPECT_EQ(look(f.program()), programBefore) << c.name;
    }
}

TEST(LogbookHome, AnEarlierLogbookWithALogbookOrADiveIsCopiedOnceAndLeftAsItWas) {
    struct Case {
        const char* name;
        const char* version;
        QString sql;
    };
    const Case cases[] = {
        {"a logbook without dives", "2.2",
         QStringLiteral("INSERT INTO FILE (FILENAME, DIVE_MODEL, CREATION_DATE) VALUES ('Ustica', 8, "
                        "'2010-05-01 08:00:00')")},
        {"logbooks with dives", "2.2", kLogbookWithDives},
        // Copied as it is: the start-up check upgrades the copy, never the original.
        {"an older logbook with dives", "2.0", kLogbookWithDives},
    };
    for (const Case& c : cases) {
        Folders f;
        Folders::makeLogbook(f.earlier(), c.sql, c.version);
        // Content rather than bytes is compared for the copy, definitions included, so a 2.0
        // logbook must arrive with the 2.0 tables.
        const QStringList kept = tables(f.earlier());
        const QStringList programBefore = look(f.program());

        const logbookHome::Placement first = f.place();
        EXPECT_EQ(first.placed, Placed::CopiedFromProgramFolder) << c.name << ": " << first.failure.toStdString();
        EXPECT_EQ(tables(f.logbook()), kept) << c.name;
        EXPECT_EQ(entries(f.dataFolder()), QStringList{QStringLiteral("dives.mdb")}) << c.name;
        EXPECT_EQ(look(f.program()), programBefore) << c.name << ": the earlier logbook byte for byte as it was";

        // The next start finds the copy, with what the diver did to it since.
        ASSERT_TRUE(run(f.logbook(), QStringLiteral("DELETE FROM DIVE")));
        const QStringList copyBefore = look(f.dataFolder());
        EXPECT_EQ(f.place().placed, Placed::AlreadyThere) << c.name;
        EXPECT_EQ(look(f.dataFolder()), copyBefore) << c.name;
        EXPECT_EQ(look(f.program()), programBefore) << c.name;
    }
}

TEST(LogbookHome, AnEarlierLogbookThatCannotBeReadIsNeitherCopiedNorPassedOver) {
    struct Case {
        const char* name;
        std::function<void(const Folders&)> make;
        // Permission bits don't bind the superuser, so such a case calls place() through
        // runWithoutRights().
        bool withoutRights;
        const char* told;  // part of the text, beside the file's name
    };
    // The three stop at different points: 5600 bytes of plain text fail as a database, the NOTES
    // database opens but has no FILE table, and the last file can't be opened at all.
    const Case cases[] = {
        {"a file that is no database",
         [](const Folders& f) { put(f.earlier(), QByteArray("not a logbook\n").repeated(400)); }, false,
         "could not be read (file is not a database)"},
        {"a database without logbooks",
         [](const Folders& f) { ASSERT_TRUE(run(f.earlier(), QStringLiteral("CREATE TABLE NOTES (TEXT)"))); }, false,
         "could not be read (no such table: FILE)"},
        {"a file the diver may not read",
         [](const Folders& f) {
             Folders::makeLogbook(f.earlier(), kLogbookWithDives);
             QFile::setPermissions(f.earlier(), QFileDevice::Permissions());
         },
         true, "could not be read (Permission denied)"},
    };
    for (const Case& c : cases) {
        Folders f;
        c.make(f);
        const QStringList programBefore = look(f.program());
        QString told;
        if (c.withoutRights) {
            // The folders above are opened up, so that the refusal comes from the file and not
            // from the way to it.
            openToEveryone(f.dir.path());
            openToEveryone(f.program());
            // Just the text comes back from this call, so the result code is checked in the other
            // branch alone.
            const auto report = runWithoutRights([&f] { return f.place().failure.toUtf8(); });
            ASSERT_TRUE(report) << c.name;
            told = QString::fromUtf8(*report);
        } else {
            const logbookHome::Placement p = f.place();
            EXPECT_EQ(p.placed, Placed::Failed) << c.name;
            told = p.failure;
        }
        EXPECT_TRUE(
            told.startsWith(QStringLiteral("[main] The logbook \"%1\" of an earlier version ").arg(f.earlier())))
            << c.name << ": " << told.toStdString();
        EXPECT_TRUE(told.contains(QLatin1String(c.told))) << c.name << ": " << told.toStdString();
        EXPECT_TRUE(told.contains(f.logbook())) << c.name;
        EXPECT_FALSE(QFileInfo::exists(f.dataFolder())) << c.name << ": nothing made, not even the folder";
        EXPECT_EQ(look(f.program()), programBefore) << c.name;
    }
}

TEST(LogbookHome, AnEarlierLogbookInUseIsToldAndNotCopied) {
    Folders f;
    Folders::makeLogbook(f.earlier(), kLogbookWithDives);
    // Another program in the middle of writing it.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(f.earlier()).constData(), &other, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    // EXCLUSIVE takes the lock at once rather than at the first write, so place() finds the file
    // locked though nothing has been changed.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const logbookHome::Placement p = f.place();
    // Released before the checks, so that the same folders can serve the second start below.
    // Nothing was written, so the earlier logbook is unchanged.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(p.placed, Placed::Failed);
    EXPECT_EQ(p.failure, QStringLiteral("[main] The logbook \"%1\" of an earlier version is in use by another program, "
                                        "so it was not copied to \"%2\". Close that program and start this one again.")
                             .arg(f.earlier(), f.logbook()));
    EXPECT_FALSE(QFileInfo::exists(f.dataFolder()));
    // Once the other program is done, the next start copies it.
    EXPECT_EQ(f.place().placed, Placed::CopiedFromProgramFolder);
    EXPECT_EQ(tables(f.logbook()), tables(f.earlier()));
}

TEST(LogbookHome, ADataFolderThatCannotBeMadeOrWrittenIsNamedWithTheReason) {
    struct Case {
        const char* name;
        std::function<void(const Folders&)> fault;
        bool withoutRights;
        const char* told;  // %1 the logbook, %2 the data folder, %3 the empty logbook
    };
    const Case cases[] = {
        {"a plain file in the way",
         [](const Folders& f) {
             // The constructor made the home folder, so it has to go before a file can take its
             // name.
             QDir(f.home()).removeRecursively();
             put(f.home(), "not a folder");
         },
         false,
         "[main] The logbook \"%1\" could not be made: its folder \"%2\" could not be created (Not a directory)."},
        {"a home folder the diver may not write",
         [](const Folders& f) {
             // The other user may enter but not write, so creating .local is what fails.
             QFile::setPermissions(f.home(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
         },
         true,
         "[main] The logbook \"%1\" could not be made: its folder \"%2\" could not be created (Permission denied)."},
        {"a data folder the diver may not write",
         [](const Folders& f) {
             // The whole path is made first and its last folder closed at the end. The ones above
             // must stay open to be entered, or the start would fail before it tries to write.
             QDir().mkpath(f.dataFolder());
             for (const QString& folder : {f.home(), f.home() + "/.local", f.home() + "/.local/share"})
                 openToEveryone(folder);
             QFile::setPermissions(f.dataFolder(),
                                   QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
         },
         true, "[main] The logbook \"%1\" could not be written into the folder \"%2\" (Permission denied)."},
    };
    for (const Case& c : cases) {
        // Each fault is met twice, once when the empty logbook is to be made and once when an
        // earlier one is to be copied; the text must be the same.
        for (const bool copying : {false, true}) {
            Folders f;
            if (copying) Folders::makeLogbook(f.earlier(), kLogbookWithDives);
            c.fault(f);
            const QStringList programBefore = look(f.program());
            QString told;
            if (c.withoutRights) {
                openToEveryone(f.dir.path());
                openToEveryone(f.program());
                const auto report = runWithoutRights([&f] { return f.place().failure.toUtf8(); });
                ASSERT_TRUE(report) << c.name;
                told = QString::fromUtf8(*report);
            } else {
                const logbookHome::Placement p = f.place();
                EXPECT_EQ(p.placed, Placed::Failed) << c.name;
                told = p.failure;
            }
            EXPECT_EQ(told, QString::fromUtf8(c.told).arg(f.logbook(), f.dataFolder()))
                << c.name << (copying ? ", copying" : "");
            // An absent folder, a path below a plain file and an empty folder all give an empty
            // list, so one check fits the three faults.
            EXPECT_EQ(entries(f.dataFolder()), QStringList()) << c.name << ": nothing left behind";
            EXPECT_EQ(look(f.program()), programBefore) << c.name;
        }
    }
}

TEST(LogbookHome, AMissingEmptyLogbookIsNamed) {
    Folders f;
    // There is no earlier logbook either, so the start depends on the empty one.
    ASSERT_TRUE(QFile::remove(f.emptyLogbook()));
    const logbookHome::Placement p = f.place();
    EXPECT_EQ(p.placed, Placed::Failed);
    EXPECT_EQ(p.failure,
              QStringLiteral("[main] The logbook \"%1\" could not be made: the empty logbook \"%2\" that comes "
                             "with the program could not be read (No such file or directory).")
                  .arg(f.logbook(), f.emptyLogbook()));
    EXPECT_FALSE(QFileInfo::exists(f.logbook()));
}
