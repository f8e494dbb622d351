#pragma once
// A formatted note as the note editor holds it: paragraphs with an alignment,
// each a list of runs of text with one character format. It is what the RTF
// reader gives and the writer takes; the window maps it to its text editor.

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

struct RichTextFormat {
    QString font;                   // empty: the editor's default face
    double points = 0;              // 0: the editor's default size
    std::optional<uint32_t> color;  // 0xRRGGBB; none: the automatic colour
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;

    bool operator==(const RichTextFormat&) const = default;
};

struct RichTextRun {
    QString text;  // "\t" a tab, U+2028 a line break inside the paragraph
    RichTextFormat format;

    bool operator==(const RichTextRun&) const = default;
};

// The alignment values of the notes tool bar: left 0, right 1, centre 2; justified 3.
enum class RichTextAlignment : int { Left = 0, Right = 1, Center = 2, Justify = 3 };

struct RichTextParagraph {
    RichTextAlignment alignment = RichTextAlignment::Left;
    std::vector<RichTextRun> runs;

    bool operator==(const RichTextParagraph&) const = default;
    // Appends text, merging with the last run when the format is the same.
    void append(const QString& text, const RichTextFormat& format);
};

struct RichTextDocument {
    std::vector<RichTextParagraph> paragraphs;

    bool operator==(const RichTextDocument&) const = default;
    // The text alone, paragraphs separated by "\n".
    QString plainText() const;
};
