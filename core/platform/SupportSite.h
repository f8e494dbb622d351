#pragma once
// Where users report problems: a mail address and the support web site. Both
// are settings ("SupportMail", "SupportWeb" in the program's settings section),
// so a distributor can point them at its own support without a new build.

#include "platform/SettingsStore.h"

#include <QString>

namespace supportSite {
inline const QString MAIL_KEY = QStringLiteral("SupportMail");
inline const QString WEB_KEY = QStringLiteral("SupportWeb");
inline const QString DEFAULT_MAIL = QStringLiteral("support@vumo.example");
inline const QString DEFAULT_WEB = QStringLiteral("https://www.vumo.example/support");

inline QString mail() { return settingsStore::get(MAIL_KEY, DEFAULT_MAIL); }
inline QString web() { return settingsStore::get(WEB_KEY, DEFAULT_WEB); }
}  // namespace supportSite
