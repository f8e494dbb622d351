#pragma once
// Where the note editor cuts a long paragraph into chunks it lays out one by
// one. The editor lays out a paragraph whole, and the cost grows with its
// length (with the square of it for a word longer than a line: a pasted link
// list or an encoded picture of 2 MB took minutes), so a paragraph longer than
// MAX_CHUNK characters is shown as chunks of at most that many, each a
// paragraph of the editor that the note reads back as one. A chunk ends after
// a blank, tab or line break when one stands in its last quarter, else at its
// full length, and never inside a character of two UTF-16 units or before a
// combining mark.

#include <QString>
#include <vector>

namespace noteChunks {

inline constexpr qsizetype MAX_CHUNK = 2000;

// The end of each chunk of `text` (exclusive), in order; the last is
// text.size(). A text of at most MAX_CHUNK characters is one chunk.
std::vector<qsizetype> ends(const QString& text);

}  // namespace noteChunks
