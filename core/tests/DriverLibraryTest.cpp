/*
 * Tests the loading of driver libraries by name from the program folder. Each test points that
 * folder at a temporary directory and copies a fake driver into it under the name it wants.
 * Lookups then go through driverLibrary, which loads a library when it is first needed and keeps
 * it. The failure tests check which error number and message come out for a missing file, a
 * missing function and a file that cannot be loaded.
 */
#include "platform/DriverLibrary.h"
#include "platform/ProgramFolder.h"

#include <QFile>
#include <QTemporaryDir>
#include "platform/ErrorNumberOf.h"

#include <gtest/gtest.h>

namespace {

// The path of the built fake driver, supplied as a macro by the build.
const QString kFake = QStringLiteral(VUMO_FAKE_DRIVER);

// A program folder of its own per test, so each test loads from a new path.
class DriverLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        programFolder::setOverride(dir.path());
    }
    // The override is global to the process, so it is cleared before the directory is deleted
    // along with the fixture.
    void TearDown() override { programFolder::clearOverride(); }
    // QFile::copy does not overwrite, so a name can be installed only once per test.
    void install(const QString& as) { ASSERT_TRUE(QFile::copy(kFake, dir.filePath(as))); }
    QTemporaryDir dir;
};

// Gives the number of the error raised by the lookup, or 0 if it succeeds.
int32_t symbolError(const QString& file, const char* name) {
    return errorNumberOf([&] { driverLibrary::symbol(file, name); });
}

}  // namespace

TEST_F(DriverLibraryTest, LoadsByFullPathAtFirstCallAndKeepsTheLibrary) {
    install("libR750.so");
    EXPECT_FALSE(driverLibrary::isLoaded("libR750.so"));
    auto version = driverLibrary::function<int32_t (*)()>("libR750.so", "getVersion");
    EXPECT_TRUE(driverLibrary::isLoaded("libR750.so"));
    EXPECT_EQ(version(), 104);
    // Kept loaded: the state of the library survives between lookups.
    auto count = driverLibrary::function<int32_t (*)()>("libR750.so", "callCount");
    // The fake driver counts calls in its own memory. A second lookup that loaded the library
    // afresh would start the count again and not give first + 1.
    const int32_t first = count();
    EXPECT_EQ(driverLibrary::function<int32_t (*)()>("libR750.so", "callCount")(), first + 1);
    // Removing the file does not unload it.
    QFile::remove(dir.filePath("libR750.so"));
    EXPECT_EQ(driverLibrary::function<int32_t (*)()>("libR750.so", "callCount")(), first + 2);
}

TEST_F(DriverLibraryTest, FailuresRaiseTheRunTimeErrors) {
    // The same name goes through the stages in turn: no file, then a file without the wanted
    // function, then a successful lookup.
    EXPECT_EQ(symbolError("libKavo.so", "getVersion"), ErrorNumber::FileNotFound);
    install("libKavo.so");
    EXPECT_EQ(symbolError("libKavo.so", "getProgress"), ErrorNumber::EntryPointNotFound);
    EXPECT_EQ(symbolError("libKavo.so", "getVersion"), 0);

    // A file that exists but is no library must be told apart from a missing one.
    QFile junk(dir.filePath("libR350.so"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a shared library");
    junk.close();
    EXPECT_EQ(symbolError("libR350.so", "getVersion"), ErrorNumber::DllLoadError);
}

TEST_F(DriverLibraryTest, TheMessageNamesTheLibraryAndTheFunction) {
    try {
        driverLibrary::symbol("libR750.so", "getVersion");
        FAIL();
    } catch (const AppError& e) {
        EXPECT_EQ(e.description(), QStringLiteral("File not found: libR750.so"));
    }
    install("libR750.so");
    try {
        driverLibrary::symbol("libR750.so", "stopDownload");
        FAIL();
    } catch (const AppError& e) {
        EXPECT_EQ(e.description(), QStringLiteral("Can't find DLL entry point stopDownload in libR750.so"));
    }
}

// A failure must not be remembered, so that a driver put in place while the program runs is found
// without a restart.
TEST_F(DriverLibraryTest, AFailedLoadIsTriedAgainAtTheNextCall) {
    EXPECT_EQ(symbolError("libR750.so", "getVersion"), ErrorNumber::FileNotFound);
    install("libR750.so");
    EXPECT_EQ(symbolError("libR750.so", "getVersion"), 0);
}

TEST_F(DriverLibraryTest, AFileCutShortIsRefusedLikeAnyUnloadableOneAndNeverLoaded) {
    QFile whole(kFake);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    // Cut inside the headers, the code, the data and the section table: each
    // would be mapped beyond the end of the file, and touching it kill the program.
    int n = 0;
    for (const double keep : {0.02, 0.1, 0.3, 0.5, 0.7, 0.9, 0.99}) {
        // Each cut gets a new name, so no attempt can be answered by the result of an earlier one.
        const QString name = QStringLiteral("libCut%1.so").arg(n++);
        QFile cut(dir.filePath(name));
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        cut.write(bytes.left(static_cast<qsizetype>(bytes.size() * keep)));
        cut.close();
        SCOPED_TRACE(keep);
        try {
            driverLibrary::symbol(name, "getVersion");
            ADD_FAILURE() << "loaded";
        } catch (const AppError& e) {
            EXPECT_EQ(e.number(), ErrorNumber::DllLoadError);
            // The text after the name is left open, and only the fixed beginning is compared.
            EXPECT_TRUE(e.description().startsWith(QStringLiteral("Error in loading DLL: ") + name));
        }
        EXPECT_FALSE(driverLibrary::isLoaded(name));
    }
    // One byte short of the end is enough.
    QFile cut(dir.filePath("libR350.so"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // Nearly the whole file is there, so a check that looked only at the headers would let it
    // through.
    cut.write(bytes.left(bytes.size() - 1));
    cut.close();
    EXPECT_EQ(symbolError("libR350.so", "getVersion"), ErrorNumber::DllLoadError);
}

TEST_F(DriverLibraryTest, ALibraryTellsTheNameItWasBuiltAs) {
    install("libKavo.so");
    // The answer is the name recorded when the library was built, not the name it was installed
    // under. Asking for it also loads the library, as the next check shows.
    EXPECT_EQ(driverLibrary::declaredName("libKavo.so"), QStringLiteral("libvumo_fakedriver.so"));
    EXPECT_TRUE(driverLibrary::isLoaded("libKavo.so"));
    EXPECT_EQ(errorNumberOf([] { driverLibrary::declaredName("libR750.so"); }), ErrorNumber::FileNotFound);
}
