#pragma once
// The closing sentence of the download error boxes, which tells the user where
// to report the error (the support addresses are settings: see SupportSite).

#include "platform/SupportSite.h"

#include <QString>

namespace supportSentence {
// "Please, report this error at VUMO Support at <mail> or visit <web>"
QString text();
}  // namespace supportSentence
