#pragma once
// The access key of a push button from its caption: "&" marks the key, "&&" is
// a literal ampersand. The key is the marked character, lower-cased.

#include <QChar>
#include <QString>
#include <optional>

std::optional<QChar> xpButtonAccessKey(const QString& caption);
