#pragma once
// The closing sentence of the download error boxes, which tells the user where
// to report the error. Both addresses are settings ("SupportMail",
// "SupportWeb" in the program's settings section), so a distributor can point
// them at its own support without a new build.

#include <QString>

namespace supportSentence {
inline const QString MAIL_KEY = QStringLiteral("SupportMail");
inline const QString WEB_KEY = QStringLiteral("SupportWeb");
inline const QString DEFAULT_MAIL = QStringLiteral("support@vumo.example");
inline const QString DEFAULT_WEB = QStringLiteral("https://www.vumo.example/support");

// "Please, report this error at VUMO Support at <mail> or visit <web>"
QString text();
}  // namespace supportSentence
