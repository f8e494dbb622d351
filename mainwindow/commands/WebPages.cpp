/*
 * Puts together the addresses of the download and support pages and passes addresses on to the
 * desktop.
 */
#include "commands/WebPages.h"

#include "platform/DesktopService.h"
#include "platform/SettingsStore.h"
#include "platform/SupportSite.h"

namespace webPages {

QString upgradeAddress() { return settingsStore::get(DOWNLOAD_PAGE_KEY, DEFAULT_DOWNLOAD_PAGE); }

QString supportAddress() { return supportSite::web() + QStringLiteral("?version=240"); }

}  // namespace webPages

bool OpenBrowser(const QString& url) {
    // Only the first four letters are tested, so an https address also passes unchanged.
    const QString target =
        url.startsWith(QLatin1String("http"), Qt::CaseInsensitive) ? url : QStringLiteral("http://") + url;
    return desktopOpenOrTellWhere(target);
}
