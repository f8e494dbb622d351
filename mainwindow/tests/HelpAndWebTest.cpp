// The Help menu's pages and the two web pages, through a recording desktop.
#include "commands/HelpCommands.h"
#include "commands/WebPages.h"
#include "model/Settings.h"
#include "platform/ScriptedDesktopService.h"
#include "platform/ScriptedMessageService.h"
#include "platform/TestEnvironment.h"
#include "texts/Texts.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

TEST(OpenBrowserTest, AddressTable) {
    // OpenBrowser() is a free function that is handed no service, yet its calls are recorded here,
    // so this object has to exist before the first call.
    ScriptedDesktopService desktop;
    struct Case {
        const char* url;
        const char* opened;
    };
    const Case cases[] = {{"HTTP://x", "HTTP://x"},
                          {"https://a.b/c", "https://a.b/c"},
                          {"www.x", "http://www.x"},
                          {"ftp.x.org", "http://ftp.x.org"},
                          {"", "http://"}};
    for (const Case& c : cases) {
        EXPECT_TRUE(OpenBrowser(QLatin1String(c.url)));
        EXPECT_EQ(desktop.opened().last(), QLatin1String(c.opened));
    }
    // The queued refusal answers the next open, and OpenBrowser() passes it on as its own result.
    desktop.queueResult(false);
    EXPECT_FALSE(OpenBrowser(QStringLiteral("www.x")));
}

TEST(OpenBrowserTest, WebPagesFromSettingsWithDefaults) {
    TestEnvironment env;
    EXPECT_EQ(webPages::upgradeAddress(), QStringLiteral("https://www.vumo.example/download_computers.php?region=ALL"));
    EXPECT_EQ(webPages::supportAddress(), QStringLiteral("https://www.vumo.example/support?version=240"));
    // The setting is stored after the address was already asked for once, so it must be read at
    // each call. It replaces only the part before the question mark; the version is still
    // appended.
    env.store(QStringLiteral("SupportWeb"), QStringLiteral("https://dive.example/help"));
    EXPECT_EQ(webPages::supportAddress(), QStringLiteral("https://dive.example/help?version=240"));
}

// Runs the help commands against a temporary folder, with Italian as the program's language. No
// help exists until a test calls makeHelp(), so a test that leaves it out gets the case of the
// missing page.
class HelpCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The path is stored with its closing slash, and the expected addresses have exactly one
        // slash before "help".
        Settings::instance().setDbPath(env.folder() + QLatin1Char('/'));
        Settings::instance().setCurrentLanguage(Settings::LANG_ITALIAN);
    }
    // Creates both pages for one language letter, such as "i" for VUMO2_i. A failed ASSERT_TRUE
    // ends only this helper, not the test that called it.
    void makeHelp(const char* code) {
        const QString folder = env.folder() + QStringLiteral("/help/VUMO2_") + QLatin1String(code);
        QDir().mkpath(folder);
        for (const char* page : {"/contents.html", "/index.html"}) {
            QFile f(folder + QLatin1String(page));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("<html></html>");
        }
    }
    TestEnvironment env;
    ScriptedDesktopService desktop;
    ScriptedMessageService boxes;
};

TEST_F(HelpCommandsTest, ContentsAndIndexOfTheProgramLanguage) {
    makeHelp("i");
    helpCommands::showContents();
    helpCommands::showIndex();
    EXPECT_EQ(desktop.opened(),
              (QStringList{env.folder() + "/help/VUMO2_i/contents.html", env.folder() + "/help/VUMO2_i/index.html"}));
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(HelpCommandsTest, AnItalianProgramOpensTheEnglishHelpWhenAsked) {
    makeHelp("e");
    // The program stays Italian and only the English help exists, so the page opened must come
    // from the argument and not from the current language.
    helpCommands::showLanguage(Settings::LANG_ENGLISH);
    EXPECT_EQ(desktop.opened(), QStringList{env.folder() + "/help/VUMO2_e/contents.html"});
}

TEST_F(HelpCommandsTest, AMissingHelpSaysSoAndOpensNothing) {
    // Three ways to have no page: a known language whose files were not made, a language number
    // passed in that has no help, and a current language without one. Each must give its own box,
    // hence the count of three.
    Settings::instance().setCurrentLanguage(Settings::LANG_ENGLISH);
    helpCommands::showContents();   // no file
    helpCommands::showLanguage(9);  // no language
    Settings::instance().setCurrentLanguage(7);
    helpCommands::showIndex();  // no name
    EXPECT_TRUE(desktop.opened().isEmpty());
    ASSERT_EQ(boxes.shown().size(), 3u);
    EXPECT_EQ(boxes.shown()[0].style, MsgStyle::Information);
}

TEST_F(HelpCommandsTest, WhenTheDesktopCannotOpenAPageTheBoxNamesIt) {
    // Contents, index, a language's help (the HELP button's menu) and the two
    // web pages: a desktop without a browser refuses, and the box says which
    // file or address to open by hand.
    makeHelp("i");
    // The files must exist here. Without them the help commands would stop at the box for a
    // missing help and not reach the desktop's refusal.
    makeHelp("e");
    const QString help = env.folder() + QStringLiteral("/help/VUMO2_");
    struct Case {
        const char* name;
        // Wrapping each command as void() lets help pages and web pages share one table; the
        // result of OpenBrowser() is dropped, since the box is what counts here.
        std::function<void()> command;
        QString target;
    };
    const Case cases[] = {
        {"contents", [] { helpCommands::showContents(); }, help + QStringLiteral("i/contents.html")},
        {"index", [] { helpCommands::showIndex(); }, help + QStringLiteral("i/index.html")},
        {"English help", [] { helpCommands::showLanguage(Settings::LANG_ENGLISH); }, help + "e/contents.html"},
        {"upgrade page", [] { OpenBrowser(webPages::upgradeAddress()); }, webPages::upgradeAddress()},
        {"support page", [] { OpenBrowser(webPages::supportAddress()); }, webPages::supportAddress()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        // One refusal is queued for each round and the first call uses it up, so the second call
        // below meets a desktop that accepts.
        desktop.queueResult(false);
        c.command();
        // A refused address is recorded as well, which shows that the desktop was really asked
        // before the box came up.
        EXPECT_EQ(desktop.opened().last(), c.target);
        ASSERT_EQ(boxes.shown().size(), 1u);
        // Text 3050 carries the marker |1, which is replaced by the full path or address, so the
        // box names exactly what was tried.
        EXPECT_EQ(boxes.shown()[0].text, getStringReplace(3050, QStringLiteral("|1"), c.target));
        EXPECT_EQ(boxes.shown()[0].title, getString(1005));
        // A desktop that takes it shows nothing.
        boxes.clear();
        c.command();
        EXPECT_TRUE(boxes.shown().empty());
    }
}

}  // namespace
