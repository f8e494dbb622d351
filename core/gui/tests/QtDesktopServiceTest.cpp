// The desktop service on a machine without any program to open a page: no
// xdg-open and no browser on the PATH. Qt then refuses with a line on
// standard error only; the program names the file or address in a box.
#include "gui/platform/QtDesktopService.h"
#include "platform/PathWithoutOpener.h"
#include "platform/ScriptedMessageService.h"
#include "platform/TestEnvironment.h"
#include "texts/Texts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// The program's own desktop service, installed for one test.
struct InstalledQtDesktop {
    QtDesktopService service;
    DesktopService* previous = DesktopService::install(&service);
    ~InstalledQtDesktop() { DesktopService::install(previous); }
};
}  // namespace

TEST(QtDesktopService, WithoutAnOpenerTheFileOrAddressIsNamed) {
    TestEnvironment env;
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("contents.html"));
    {
        QFile f(page);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html></html>");
    }
    const QString targets[] = {page, QStringLiteral("https://www.vumo.example/support?version=240")};
    PathWithoutOpener noOpener;
    InstalledQtDesktop desktop;
    for (const QString& target : targets) {
        SCOPED_TRACE(target.toStdString());
        ScriptedMessageService boxes;
        EXPECT_FALSE(desktopOpenOrTellWhere(target));
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, getStringReplace(3050, QStringLiteral("|1"), target));
        EXPECT_TRUE(boxes.shown()[0].text.contains(target));
    }
}
