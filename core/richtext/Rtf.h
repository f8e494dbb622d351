#pragma once
// The note's stored form: the RTF subset the note editor writes (font and
// colour tables, bold, italic, underline, strike, face, size, colour,
// paragraphs and alignment, line breaks, tabs, 8-bit characters through the
// document's code page, Unicode characters with their fallback). Groups the
// reader does not show (pictures, objects, document information, style
// sheets, anything marked ignorable) are skipped whole.
//
// The reader never fails: a text that is not RTF is read as plain text, an
// unbalanced or truncated document gives the text read so far. It keeps its
// own stack of groups, so deep nesting costs memory, not the call stack, and
// it reads at most MAX_STORED_BYTES bytes.

#include "richtext/RichTextDocument.h"

#include <QByteArray>

namespace rtf {

constexpr qsizetype MAX_STORED_BYTES = 16 * 1024 * 1024;

RichTextDocument read(const QByteArray& stored);
// `defaultFont` and `defaultPoints` stand for a run's empty face and size 0.
QByteArray write(const RichTextDocument& document, const QString& defaultFont = QStringLiteral("Tahoma"),
                 double defaultPoints = 8);
// True when the stored bytes begin as an RTF document does.
bool isRtf(const QByteArray& stored);

}  // namespace rtf
