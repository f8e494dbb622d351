#pragma once
// A text too wide for its place on one line, broken into lines at its blanks:
// into two, at the break that makes the wider line narrowest (not beside the
// dash of a range while there is another), or into as many as a width needs.
// A number and its unit ("20 m.", "100 bar") and a sign and its number ("> 50")
// are never parted.
// Used by list headers, the statistics tree and chart labels, each measuring
// with its own face.

#include <QStringList>
#include <functional>

namespace textLines {

// One or two lines, trimmed; the trimmed text alone when it holds no blank.
// `width` measures a text.
QStringList split(const QString& text, const std::function<double(const QString&)>& width);
// As many lines as `room` needs, each filled with words while they fit (a
// word wider than `room` stands alone on its line), trimmed.
QStringList wrap(const QString& text, double room, const std::function<double(const QString&)>& width);
// The width of the widest of `lines`.
double widest(const QStringList& lines, const std::function<double(const QString&)>& width);

}  // namespace textLines
