#include "commands/HelpCommands.h"

#include "model/Settings.h"
#include "platform/DesktopService.h"
#include "platform/MessageService.h"
#include "texts/Texts.h"

#include <QFileInfo>

namespace helpCommands {
namespace {

void open(const QString& page) {
    if (page.isEmpty() || !QFileInfo(page).isFile()) {
        msgBox(getString(3007), MsgStyle::Information, getString(1004));
        return;
    }
    // The browser shows the help on its own; without one the user is told where the page is.
    desktopOpenOrTellWhere(page);
}

QString currentHelpFile() {
    const Settings& s = Settings::instance();
    return s.getHelpPathName(s.currentLanguage());
}

}  // namespace

QString indexPageOf(const QString& contentsPage) {
    if (contentsPage.isEmpty()) return QString();
    return QFileInfo(contentsPage).path() + QStringLiteral("/index.html");
}

void showContents() { open(currentHelpFile()); }

void showIndex() { open(indexPageOf(currentHelpFile())); }

void showLanguage(int16_t language) { open(Settings::instance().getHelpPathName(language)); }

}  // namespace helpCommands
