#pragma once
// A text too wide for its place on one line, broken into two at a blank: the
// break that makes the wider line narrowest. Used by list headers and chart
// labels, each measuring with its own face.

#include <QStringList>
#include <functional>

namespace twoLines {

// One or two lines, trimmed; the trimmed text alone when it holds no blank.
// `width` measures a text.
QStringList split(const QString& text, const std::function<double(const QString&)>& width);
// The width of the widest of `lines`.
double widest(const QStringList& lines, const std::function<double(const QString&)>& width);

}  // namespace twoLines
