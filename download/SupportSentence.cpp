#include "SupportSentence.h"

#include "platform/SettingsStore.h"

namespace supportSentence {
QString text() {
    return QStringLiteral("Please, report this error at VUMO Support at ") + settingsStore::get(MAIL_KEY, DEFAULT_MAIL) +
           QStringLiteral(" or visit ") + settingsStore::get(WEB_KEY, DEFAULT_WEB);
}
}  // namespace supportSentence
