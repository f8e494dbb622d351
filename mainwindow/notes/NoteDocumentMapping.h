#pragma once
// The note between its codec form and the editor: a RichTextDocument drawn
// into a QTextDocument, and a QTextDocument (or a selection of it) read back.
// Faces and sizes equal to the editor's defaults are kept as "default", so a
// note read and written again without edits keeps its form.
//
// A paragraph longer than noteChunks::MAX_CHUNK characters stands in the
// editor as several paragraphs, each after the first marked as continuing the
// one before; reading joins them again. The mark belongs to the chunk's own
// paragraph of the editor: a paragraph break typed inside a chunk is the
// diver's, and two chunks joined by deleting the break between them are one.

#include "richtext/RichTextDocument.h"

#include <QFont>

class QTextBlock;
class QTextDocument;
class QTextCursor;

namespace noteDocument {

// Replaces the editor document's content with `note`. Fill a document that no
// editor shows yet: an editor lays out what is inserted into its document at
// once, a new document it is given a screen at a time.
void fill(QTextDocument& target, const RichTextDocument& note, const QFont& defaultFont);
// The whole document.
RichTextDocument read(const QTextDocument& source, const QFont& defaultFont);

// Inserts plain text at the cursor in its character format, "\n" ending a
// paragraph, a long paragraph in chunks as fill() makes them.
void insertPlainText(QTextCursor& cursor, const QString& text);
// The selection's text with "\n" between paragraphs of the note, none
// between the chunks of one.
QString selectedText(const QTextCursor& cursor);
// True when the editor's paragraph continues the one before it.
bool continuesParagraph(const QTextBlock& block);

}  // namespace noteDocument
