#include "platform/DriverLibrary.h"
#include "platform/ProgramFolder.h"

#include <QFile>
#include <QTemporaryDir>
#include "platform/ErrorNumberOf.h"

#include <gtest/gtest.h>

namespace {

const QString kFake = QStringLiteral(VUMO_FAKE_DRIVER);

// A program folder of its own per test, so each test loads from a new path.
class DriverLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        programFolder::setOverride(dir.path());
    }
    void TearDown() override { programFolder::clearOverride(); }
    void install(const QString& as) { ASSERT_TRUE(QFile::copy(kFake, dir.filePath(as))); }
    QTemporaryDir dir;
};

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
    const int32_t first = count();
    EXPECT_EQ(driverLibrary::function<int32_t (*)()>("libR750.so", "callCount")(), first + 1);
    // Removing the file does not unload it.
    QFile::remove(dir.filePath("libR750.so"));
    EXPECT_EQ(driverLibrary::function<int32_t (*)()>("libR750.so", "callCount")(), first + 2);
}

TEST_F(DriverLibraryTest, FailuresRaiseTheRunTimeErrors) {
    EXPECT_EQ(symbolError("libKavo.so", "getVersion"), ErrorNumber::FileNotFound);
    install("libKavo.so");
    EXPECT_EQ(symbolError("libKavo.so", "getProgress"), ErrorNumber::EntryPointNotFound);
    EXPECT_EQ(symbolError("libKavo.so", "getVersion"), 0);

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

TEST_F(DriverLibraryTest, AFailedLoadIsTriedAgainAtTheNextCall) {
    EXPECT_EQ(symbolError("libR750.so", "getVersion"), ErrorNumber::FileNotFound);
    install("libR750.so");
    EXPECT_EQ(symbolError("libR750.so", "getVersion"), 0);
}
