#pragma once
// The two pages of the program's web site that the Help menu opens, and how an
// address is handed to the user's browser. Both addresses are settings, so a
// distributor can point them elsewhere without a new build.

#include <QString>

namespace webPages {

inline const QString DOWNLOAD_PAGE_KEY = QStringLiteral("DownloadPage");
inline const QString DEFAULT_DOWNLOAD_PAGE =
    QStringLiteral("https://www.vumo.example/download_computers.php?region=ALL");

// The dive-computer download page.
QString upgradeAddress();
// The support site (the address the download errors name) with the program's version.
QString supportAddress();

}  // namespace webPages

// Opens an address in the user's browser; one that does not begin with "http"
// (in any letter case) gets "http://" in front. False when the desktop refused
// it, after a box that names the address (text 3050).
bool OpenBrowser(const QString& url);
