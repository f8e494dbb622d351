#pragma once
// The note between its codec form and the editor: a RichTextDocument drawn
// into a QTextDocument, and a QTextDocument (or a selection of it) read back.
// Faces and sizes equal to the editor's defaults are kept as "default", so a
// note read and written again without edits keeps its form.

#include "richtext/RichTextDocument.h"

#include <QFont>

class QTextDocument;
class QTextCursor;

namespace noteDocument {

// Replaces the editor document's content with `note`.
void fill(QTextDocument& target, const RichTextDocument& note, const QFont& defaultFont);
// The whole document.
RichTextDocument read(const QTextDocument& source, const QFont& defaultFont);

}  // namespace noteDocument
