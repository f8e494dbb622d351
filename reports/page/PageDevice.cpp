/*
 * Keeps the current position and text rules in one place, while the backends do the drawing and
 * measuring. Each public call passes absolute coordinates to a primitive and then moves the
 * position, so page routines can chain calls without tracking it.
 */
#include "page/PageDevice.h"

void PageDevice::setScaleTwips() {
    m_x = 0;
    m_y = 0;
}

// The font name matches in any case, but the text must be exactly that one character; inside a
// longer text it is drawn as ordinary text.
bool PageDevice::isCheckMark(const DeviceFont& font, const QString& text) {
    return font.name.compare(CHECK_FONT, Qt::CaseInsensitive) == 0 && text == CHECK_CHAR;
}

void PageDevice::line(double x1, double y1, double x2, double y2, std::optional<int32_t> color) {
    drawLine(x1, y1, x2, y2, color.value_or(m_foreColor) & 0xFFFFFF);
    m_x = x2;
    m_y = y2;
}

void PageDevice::lineTo(double x2, double y2, std::optional<int32_t> color) { line(m_x, m_y, x2, y2, color); }

void PageDevice::box(double x1, double y1, double x2, double y2, std::optional<int32_t> color) {
    drawBox(x1, y1, x2, y2, color.value_or(m_foreColor) & 0xFFFFFF, false);
    m_x = x2;
    m_y = y2;
}

void PageDevice::filledBox(double x1, double y1, double x2, double y2, std::optional<int32_t> color) {
    drawBox(x1, y1, x2, y2, color.value_or(m_foreColor) & 0xFFFFFF, true);
    m_x = x2;
    m_y = y2;
}

void PageDevice::circle(double x, double y, double radius, std::optional<int32_t> color) {
    drawCircle(x, y, radius, color.value_or(m_foreColor) & 0xFFFFFF);
    m_x = x;
    m_y = y;
}

void PageDevice::print(const QString& text, bool endLine) {
    const double height = textHeight(text);
    if (isCheckMark(m_font, text))
        drawCheckMark(m_x, m_y, height, m_foreColor);
    else if (!text.isEmpty())
        drawText(m_x, m_y, text);
    if (endLine) {
        m_x = 0;
        m_y += height;
    } else {
        m_x += textWidth(text);
    }
}

void PageDevice::printTurned(const QString& text) {
    if (!text.isEmpty()) drawTurnedText(m_x, m_y, text);
    m_x += textHeight(text);
}

double PageDevice::textWidth(const QString& text) const {
    // A check mark fills a square, so its width is the line height.
    if (isCheckMark(m_font, text)) return measureHeight(text);
    return measureWidth(text);
}

double PageDevice::textHeight(const QString& text) const {
    // Empty text measures as one line, so printing an empty string still moves down.
    return measureHeight(text.isEmpty() ? QStringLiteral("X") : text);
}

void PageDevice::newPage() {
    // Without a printer only the position is reset, so the next page is drawn over the same
    // surface.
    if (isPrinter()) doNewPage();
    m_x = 0;
    m_y = 0;
}

void PageDevice::endDoc() {
    if (isPrinter()) doEndDoc();
    m_x = 0;
    m_y = 0;
}

void PageDevice::deliver() {
    if (isPrinter()) doDeliver();
}
