// The build delivers the empty logbook, in the program folder for the program
// and elsewhere for the tests, and never touches the diver's logbook: a
// dives.mdb that an earlier build left in the program folder (which the
// program copies into the data folder once) stays byte for byte as it is,
// whatever changed and however often the build runs.
//
// The rule is the project's own (EmptyLogbook.cmake) with the real maker, built
// in a scratch project of copies in a temporary folder: the real build tree is
// never rebuilt under the tests that run beside this one, and no file of the
// source tree is touched.

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

const QString kCMake = QStringLiteral(VUMO_CMAKE_COMMAND);

QString sourceFile(const char* relative) { return QStringLiteral(VUMO_SOURCE_DIR) + QLatin1String(relative); }

// Runs cmake with `arguments`; the output on failure.
::testing::AssertionResult cmake(const QStringList& arguments) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(kCMake, arguments);
    if (!p.waitForFinished(300000)) return ::testing::AssertionFailure() << "cmake did not finish";
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return ::testing::AssertionFailure() << p.readAll().toStdString();
    return ::testing::AssertionSuccess();
}

// One value read straight from a database file, read-only.
QString scalar(const QString& path, const char* sql) {
    sqlite3* db = nullptr;
    QString value = QStringLiteral("<error>");
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return value;
}

bool execute(const QString& path, const char* sql) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
              sqlite3_exec(db, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A modification time later than anything the first build wrote.
bool touch(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadWrite) &&
           f.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
}

class BuildKeepsLogbook : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir().mkpath(src()));
        ASSERT_TRUE(QFile::copy(sourceFile("core/store/MakeEmptyLogbook.cpp"), schemaMaker()));
        ASSERT_TRUE(QFile::copy(sourceFile("core/store/schema/logbook-2.2.sql"), schema()));
        QFile lists(src() + QStringLiteral("/CMakeLists.txt"));
        ASSERT_TRUE(lists.open(QIODevice::WriteOnly));
        lists.write(QStringLiteral("cmake_minimum_required(VERSION 3.25)\n"
                                   "project(logbook_rule CXX)\n"
                                   "set(CMAKE_CXX_STANDARD 20)\n"
                                   "find_package(SQLite3 REQUIRED)\n"
                                   "include(\"%1\")\n"
                                   "add_executable(vumo_make_logbook MakeEmptyLogbook.cpp)\n"
                                   "target_link_libraries(vumo_make_logbook PRIVATE SQLite::SQLite3)\n"
                                   "file(MAKE_DIRECTORY \"${CMAKE_BINARY_DIR}/bin\")\n"
                                   "vumo_empty_logbook(TARGET empty_logbook MAKER vumo_make_logbook\n"
                                   "  SCHEMA \"${CMAKE_SOURCE_DIR}/logbook-2.2.sql\"\n"
                                   "  TEMPLATE \"${CMAKE_BINARY_DIR}/template/dives.mdb\"\n"
                                   "  PROGRAM_TEMPLATE \"${CMAKE_BINARY_DIR}/bin/logbook-template.mdb\")\n")
                        .arg(sourceFile("core/EmptyLogbook.cmake"))
                        .toUtf8());
        lists.close();
        ASSERT_TRUE(
            cmake({QStringLiteral("-S"), src(), QStringLiteral("-B"), build(), QStringLiteral("-G"),
                   QStringLiteral(VUMO_CMAKE_GENERATOR), QStringLiteral("-DCMAKE_CXX_COMPILER=" VUMO_CXX_COMPILER),
                   QStringLiteral("-DCMAKE_BUILD_TYPE=Release")}));
    }
    ::testing::AssertionResult buildAll() { return cmake({QStringLiteral("--build"), build()}); }

    QString src() const { return dir.filePath(QStringLiteral("src")); }
    QString build() const { return dir.filePath(QStringLiteral("build")); }
    QString schema() const { return src() + QStringLiteral("/logbook-2.2.sql"); }
    QString schemaMaker() const { return src() + QStringLiteral("/MakeEmptyLogbook.cpp"); }
    QString logbook() const { return build() + QStringLiteral("/bin/dives.mdb"); }
    QString templateFile() const { return build() + QStringLiteral("/template/dives.mdb"); }
    QString programTemplate() const { return build() + QStringLiteral("/bin/logbook-template.mdb"); }
    QStringList programFolder() const {
        return QDir(build() + QStringLiteral("/bin")).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    QTemporaryDir dir;
};

}  // namespace

TEST_F(BuildKeepsLogbook, BothEmptyLogbooksAreMadeAgainWhenTheSchemaChangesAndNoLogbookIsMade) {
    ASSERT_TRUE(buildAll());
    EXPECT_EQ(programFolder(), QStringList{QStringLiteral("logbook-template.mdb")}) << "no dives.mdb, nothing beside";
    for (const QString& made : {templateFile(), programTemplate()}) {
        EXPECT_EQ(scalar(made, "SELECT VERSION FROM VERSION WHERE ID = 0"), QStringLiteral("2.2"));
        EXPECT_EQ(scalar(made, "SELECT count(*) FROM FILE"), QStringLiteral("0"));
    }
    // A template that was written into is the build's own file: made again
    // from the new schema.
    ASSERT_TRUE(execute(programTemplate(), "INSERT INTO FILE (FILE_ID, FILENAME, DIVE_MODEL) VALUES (1, 'Elba', 1)"));
    ASSERT_TRUE(touch(schema()));
    ASSERT_TRUE(buildAll());
    EXPECT_EQ(scalar(programTemplate(), "SELECT count(*) FROM FILE"), QStringLiteral("0"));
    EXPECT_EQ(programFolder(), QStringList{QStringLiteral("logbook-template.mdb")});
}

TEST_F(BuildKeepsLogbook, ALogbookInTheProgramFolderIsNeverTouched) {
    // A logbook with a dive at an older version, a file that is no database,
    // an empty file: none of them is the build's to judge, upgrade or make again.
    struct Case {
        const char* name;
        const char* bytes;  // nullptr: an older logbook with a dive
    };
    const Case cases[] = {{"an older logbook with a dive", nullptr},
                          {"no database", "SQLite format 3 but not really"},
                          {"an empty file", ""}};
    ASSERT_TRUE(buildAll());
    for (const Case& c : cases) {
        QFile::remove(logbook());
        if (c.bytes) {
            QFile f(logbook());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
        } else {
            ASSERT_TRUE(QFile::copy(templateFile(), logbook()));
            QFile::setPermissions(logbook(), QFile::ReadOwner | QFile::WriteOwner);
            ASSERT_TRUE(execute(logbook(),
                                "INSERT INTO FILE (FILE_ID, FILENAME, DIVE_MODEL) VALUES (1, 'Elba', 1);"
                                "INSERT INTO DIVE (FILE_ID, DATETIME) VALUES (1, '2009-07-03 09:05:00');"
                                "UPDATE VERSION SET VERSION = '2.0' WHERE ID = 0"));
        }
        const QByteArray before = contents(logbook());
        const QDateTime written = QFileInfo(logbook()).lastModified();
        ASSERT_TRUE(touch(schema()));
        ASSERT_TRUE(touch(schemaMaker()));
        ASSERT_TRUE(buildAll());
        ASSERT_TRUE(buildAll());
        EXPECT_EQ(contents(logbook()), before) << c.name;
        EXPECT_EQ(QFileInfo(logbook()).lastModified(), written) << c.name;
    }
    ASSERT_TRUE(QFile::remove(logbook()));
    ASSERT_TRUE(buildAll());
    EXPECT_FALSE(QFile::exists(logbook())) << "a deleted logbook is not the build's to bring back";
}
