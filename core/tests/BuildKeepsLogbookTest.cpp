// The build delivers an empty logbook beside the program, and the program
// folder's dives.mdb is the diver's logbook from the first run on: building
// again, whatever changed, must never replace it.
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
                                   "  LOGBOOK \"${CMAKE_BINARY_DIR}/bin/dives.mdb\")\n")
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

    QTemporaryDir dir;
};

}  // namespace

TEST_F(BuildKeepsLogbook, ABuildAfterTheSchemaAndItsMakerChangedKeepsTheDives) {
    ASSERT_TRUE(buildAll());
    ASSERT_EQ(scalar(logbook(), "SELECT VERSION FROM VERSION WHERE ID = 0"), QStringLiteral("2.2"));
    ASSERT_TRUE(execute(logbook(),
                        "INSERT INTO FILE (FILE_ID, FILENAME, DIVE_MODEL) VALUES (1, 'Elba', 1);"
                        "INSERT INTO DIVE (FILE_ID, DATETIME) VALUES (1, '2009-07-03 09:05:00');"));
    const QByteArray before = contents(logbook());
    const QDateTime templateMade = QFileInfo(templateFile()).lastModified();

    ASSERT_TRUE(touch(schema()));
    ASSERT_TRUE(touch(schemaMaker()));
    ASSERT_TRUE(buildAll());

    // The rule did run: the build's own template was made again from the new schema.
    EXPECT_GT(QFileInfo(templateFile()).lastModified(), templateMade);
    EXPECT_EQ(scalar(templateFile(), "SELECT count(*) FROM DIVE"), QStringLiteral("0"));
    // The diver's logbook is the same file, byte for byte, with its dive.
    EXPECT_EQ(scalar(logbook(), "SELECT DATETIME FROM DIVE"), QStringLiteral("2009-07-03 09:05:00"));
    EXPECT_EQ(contents(logbook()), before);
}

TEST_F(BuildKeepsLogbook, AnOlderOrForeignFileOfThatNameIsLeftAlone) {
    ASSERT_TRUE(buildAll());
    // An older logbook is upgraded by the program at start-up, not by the build;
    // a file that is no database at all is not the build's to judge either.
    for (const QByteArray& kept : {QByteArray("SQLite format 3 but not really"), QByteArray()}) {
        QFile::remove(logbook());
        QFile f(logbook());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kept);
        f.close();
        ASSERT_TRUE(touch(schema()));
        ASSERT_TRUE(buildAll());
        EXPECT_EQ(contents(logbook()), kept);
    }
}

TEST_F(BuildKeepsLogbook, AMissingLogbookIsMadeEmptyAgain) {
    ASSERT_TRUE(buildAll());
    ASSERT_TRUE(QFile::remove(logbook()));
    ASSERT_TRUE(buildAll());
    EXPECT_EQ(scalar(logbook(), "SELECT VERSION FROM VERSION WHERE ID = 0"), QStringLiteral("2.2"));
    EXPECT_EQ(scalar(logbook(), "SELECT count(*) FROM FILE"), QStringLiteral("0"));
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(build() + QStringLiteral("/bin")).entryList(QDir::Files), QStringList{QStringLiteral("dives.mdb")});
}
