// The diver's folders follow the desktop's base-directory convention: a
// variable that is unset, empty or relative is ignored, and the folder under
// the home folder takes its place.
#include "platform/ScopedVariable.h"
#include "platform/UserFolders.h"

#include <gtest/gtest.h>
#include <optional>

TEST(UserFolders, DataAndSettingsFoldersFollowTheBaseDirectoryConvention) {
    struct Case {
        std::optional<QByteArray> value;  // of XDG_DATA_HOME and XDG_CONFIG_HOME
        const char* data;                 // the program's data folder
        const char* config;
    };
    const Case cases[] = {
        {QByteArray("/srv/anna/data"), "/srv/anna/data/V.U.M.O 2/", "/srv/anna/data"},
        {QByteArray("/srv/anna/data/"), "/srv/anna/data/V.U.M.O 2/", "/srv/anna/data"},
        {std::nullopt, "/home/anna/.local/share/V.U.M.O 2/", "/home/anna/.config"},
        {QByteArray(""), "/home/anna/.local/share/V.U.M.O 2/", "/home/anna/.config"},
        {QByteArray("relative/data"), "/home/anna/.local/share/V.U.M.O 2/", "/home/anna/.config"},
    };
    const ScopedVariable home("HOME", QByteArray("/home/anna"));
    for (const Case& c : cases) {
        const ScopedVariable data("XDG_DATA_HOME", c.value);
        const ScopedVariable config("XDG_CONFIG_HOME", c.value);
        const std::string name = c.value ? '"' + c.value->toStdString() + '"' : "unset";
        EXPECT_EQ(userFolders::dataFolder(), QLatin1String(c.data)) << name;
        EXPECT_EQ(userFolders::configHome(), QLatin1String(c.config)) << name;
    }
}

TEST(UserFolders, AnOverrideNamesTheDataFolderItself) {
    userFolders::setDataFolderOverride(QStringLiteral("/tmp/test-logbook"));
    EXPECT_EQ(userFolders::dataFolder(), QStringLiteral("/tmp/test-logbook/"));
    userFolders::clearDataFolderOverride();
    const ScopedVariable data("XDG_DATA_HOME", QByteArray("/srv/anna/data"));
    EXPECT_EQ(userFolders::dataFolder(), QStringLiteral("/srv/anna/data/V.U.M.O 2/"));
}
