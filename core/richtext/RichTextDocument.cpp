/*
 * Merges equal formats as text is appended, so a paragraph built through append has no two
 * neighbouring runs alike, and joins the runs back into plain text.
 */
#include "richtext/RichTextDocument.h"

void RichTextParagraph::append(const QString& text, const RichTextFormat& format) {
    if (text.isEmpty()) return;
    if (!runs.empty() && runs.back().format == format)
        runs.back().text += text;
    else
        runs.push_back({text, format});
}

QString RichTextDocument::plainText() const {
    QString text;
    for (size_t p = 0; p < paragraphs.size(); ++p) {
        if (p > 0) text += QLatin1Char('\n');
        for (const RichTextRun& r : paragraphs[p].runs) text += r.text;
    }
    return text;
}
