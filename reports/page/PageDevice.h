#pragma once
// The surface a printed page is drawn on: the printer, the preview's picture or
// a recording for tests. Every page routine draws through this interface only,
// so one routine gives the same page everywhere.
//
// Units and state, as the page routines expect them:
//  - positions are twips from the top-left corner of the printable area;
//    scaleWidth/scaleHeight give the printable area's size in twips;
//  - a current position (currentX, currentY): a drawn line leaves it at the
//    line's end, a circle at its centre, a text just after the text or, when
//    the text ends its line, at x = 0 one line (the font's height) lower;
//  - a font set whole (name, bold, italic, size in points), a foreground
//    colour (24-bit, red in the low byte), a line width in device pixels and a
//    line style;
//  - new page and end of document only mean something on the printer.
//
// The backends implement the protected primitives; the state and the text
// semantics live here once.

#include <QString>
#include <cstdint>
#include <optional>

struct DeviceFont {
    QString name = QStringLiteral("Tahoma");
    bool bold = false;
    bool italic = false;
    double size = 8;  // points
    bool operator==(const DeviceFont&) const = default;
};

enum class LineStyle { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4 };

// A 24-bit colour with red in the low byte.
constexpr int32_t rgbColor(int r, int g, int b) { return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16); }
constexpr int colorRed(int32_t c) { return c & 0xFF; }
constexpr int colorGreen(int32_t c) { return (c >> 8) & 0xFF; }
constexpr int colorBlue(int32_t c) { return (c >> 16) & 0xFF; }

class PageDevice {
public:
    virtual ~PageDevice() = default;

    // Sets the scale to twips (the only scale the pages use) and puts the
    // current position at the top-left corner.
    void setScaleTwips();
    virtual double scaleWidth() const = 0;
    virtual double scaleHeight() const = 0;
    // True for the printer: page breaks and the end of the document apply.
    virtual bool isPrinter() const = 0;

    double currentX() const { return m_x; }
    double currentY() const { return m_y; }
    void setCurrentX(double x) { m_x = x; }
    void setCurrentY(double y) { m_y = y; }
    void moveTo(double x, double y) {
        m_x = x;
        m_y = y;
    }

    void setFont(const DeviceFont& font) { m_font = font; }
    const DeviceFont& font() const { return m_font; }
    void setForeColor(int32_t color) { m_foreColor = color & 0xFFFFFF; }
    int32_t foreColor() const { return m_foreColor; }
    // Line width in device pixels; values below 1 count as 1.
    void setDrawWidth(int pixels) { m_drawWidth = pixels < 1 ? 1 : pixels; }
    int drawWidth() const { return m_drawWidth; }
    void setDrawStyle(LineStyle style) { m_drawStyle = style; }
    LineStyle drawStyle() const { return m_drawStyle; }

    // A line from (x1, y1) to (x2, y2) in `color` or the foreground colour.
    void line(double x1, double y1, double x2, double y2, std::optional<int32_t> color = std::nullopt);
    // A line from the current position to (x2, y2).
    void lineTo(double x2, double y2, std::optional<int32_t> color = std::nullopt);
    // A box outline, or a filled box, between two corners.
    void box(double x1, double y1, double x2, double y2, std::optional<int32_t> color = std::nullopt);
    void filledBox(double x1, double y1, double x2, double y2, std::optional<int32_t> color = std::nullopt);
    // An unfilled circle around (x, y), radius in twips.
    void circle(double x, double y, double radius, std::optional<int32_t> color = std::nullopt);
    // Writes a text with its top-left corner at the current position. The
    // check-mark character of the symbol font is drawn as a check mark.
    void print(const QString& text, bool endLine = true);
    // Writes a text turned a quarter turn anticlockwise, reading upwards: its
    // box, textHeight wide and textWidth high, has its top-left corner at the
    // current position, and the text ends at the box's top. The current
    // position moves to the box's right.
    void printTurned(const QString& text);
    // Size of a text in the current font, in twips.
    double textWidth(const QString& text) const;
    double textHeight(const QString& text = QStringLiteral("X")) const;

    void newPage();
    void endDoc();
    // After endDoc of a job that ran to its end: puts the document where it
    // belongs (a PDF file in place of the chosen one) once it got there
    // complete; throws AppError otherwise. A failed job is never delivered.
    void deliver();

    // The symbol font and character the pages use for a check mark.
    static inline const QString CHECK_FONT = QStringLiteral("Wingdings");
    static inline const QString CHECK_CHAR = QString(QChar(0x00FC));
    static bool isCheckMark(const DeviceFont& font, const QString& text);

protected:
    virtual void drawLine(double x1, double y1, double x2, double y2, int32_t color) = 0;
    virtual void drawBox(double x1, double y1, double x2, double y2, int32_t color, bool filled) = 0;
    virtual void drawCircle(double x, double y, double radius, int32_t color) = 0;
    virtual void drawText(double x, double y, const QString& text) = 0;
    // A text turned a quarter turn anticlockwise in the box whose top-left corner is (x, y).
    virtual void drawTurnedText(double x, double y, const QString& text) = 0;
    // A check mark in a square of `size` twips whose top-left corner is (x, y).
    virtual void drawCheckMark(double x, double y, double size, int32_t color) = 0;
    virtual double measureWidth(const QString& text) const = 0;
    virtual double measureHeight(const QString& text) const = 0;
    virtual void doNewPage() {}
    virtual void doEndDoc() {}
    virtual void doDeliver() {}

private:
    double m_x = 0;
    double m_y = 0;
    DeviceFont m_font;
    int32_t m_foreColor = 0;
    int m_drawWidth = 1;
    LineStyle m_drawStyle = LineStyle::Solid;
};
