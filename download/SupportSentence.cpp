/*
 * Builds the sentence anew on each call from the addresses supportSite returns.
 */
#include "SupportSentence.h"

namespace supportSentence {
QString text() {
    return QStringLiteral("Please, report this error at VUMO Support at ") + supportSite::mail() +
           QStringLiteral(" or visit ") + supportSite::web();
}
}  // namespace supportSentence
