#include "gui/platform/QtDesktopService.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

bool QtDesktopService::open(const QString& target) {
    // A path that exists is a file; anything else is handed over as an address.
    const QUrl url = QFileInfo::exists(target) ? QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath())
                                               : QUrl(target, QUrl::StrictMode);
    if (!url.isValid()) return false;
    return QDesktopServices::openUrl(url);
}
