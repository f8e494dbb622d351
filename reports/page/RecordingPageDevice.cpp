/*
 * Turns each drawing primitive into an Op appended to one list, which the reading helpers then
 * search. The primitives fill in geometry, colour and text; record() adds the pen and font state.
 * Text sizes come from the test's metric hooks when set, otherwise from the fixed ones.
 */
#include "page/RecordingPageDevice.h"

void RecordingPageDevice::record(Op op) {
    // Callers pass placeholders for width, style and font; the device's current state replaces
    // them here.
    op.width = drawWidth();
    op.style = drawStyle();
    op.font = font();
    // Runs before the append, so an operation whose hook throws is not in the list.
    if (beforeOp) beforeOp(op);
    m_ops.push_back(std::move(op));
}

void RecordingPageDevice::drawLine(double x1, double y1, double x2, double y2, int32_t color) {
    record({Kind::Line, x1, y1, x2, y2, color, 1, LineStyle::Solid, {}, {}});
}

void RecordingPageDevice::drawBox(double x1, double y1, double x2, double y2, int32_t color, bool filled) {
    record({filled ? Kind::FilledBox : Kind::Box, x1, y1, x2, y2, color, 1, LineStyle::Solid, {}, {}});
}

void RecordingPageDevice::drawCircle(double x, double y, double radius, int32_t color) {
    record({Kind::Circle, x, y, radius, 0, color, 1, LineStyle::Solid, {}, {}});
}

void RecordingPageDevice::drawText(double x, double y, const QString& text) {
    record({Kind::Text, x, y, 0, 0, foreColor(), 1, LineStyle::Solid, {}, text});
}

void RecordingPageDevice::drawTurnedText(double x, double y, const QString& text) {
    // With the fixed metrics, "abcd" at 8 points from (100, 200) is 192 high and 320 wide, so its
    // turned box ends at (292, 520).
    record({Kind::TurnedText,
            x,
            y,
            x + measureHeight(text),
            y + measureWidth(text),
            foreColor(),
            1,
            LineStyle::Solid,
            {},
            text});
}

void RecordingPageDevice::drawCheckMark(double x, double y, double size, int32_t color) {
    // The character is stored for reference, but the kind keeps check marks out of texts() and
    // findText().
    record({Kind::CheckMark, x, y, x + size, y + size, color, 1, LineStyle::Solid, {}, CHECK_CHAR});
}

double RecordingPageDevice::measureWidth(const QString& text) const {
    if (measureTextWidth) return measureTextWidth(font(), text);
    return charWidth(font().size) * static_cast<double>(text.size());
}

double RecordingPageDevice::measureHeight(const QString&) const {
    if (measureLineHeight) return measureLineHeight(font());
    return lineHeight(font().size);
}

void RecordingPageDevice::doNewPage() { record({Kind::NewPage, 0, 0, 0, 0, 0, 1, LineStyle::Solid, {}, {}}); }

void RecordingPageDevice::doEndDoc() { record({Kind::EndDoc, 0, 0, 0, 0, 0, 1, LineStyle::Solid, {}, {}}); }

void RecordingPageDevice::doDeliver() {
    // A throwing hook leaves the delivery uncounted. Deliveries are not added to the operation
    // list.
    if (onDeliver) onDeliver();
    ++m_deliveries;
}

std::vector<RecordingPageDevice::Op> RecordingPageDevice::ofKind(Kind kind) const {
    std::vector<Op> out;
    for (const Op& op : m_ops)
        if (op.kind == kind) out.push_back(op);
    return out;
}

// Turned texts are not searched. The pointer refers into the list, so it is valid only until the
// next recorded operation or clear().
const RecordingPageDevice::Op* RecordingPageDevice::findText(const QString& text) const {
    for (const Op& op : m_ops)
        if (op.kind == Kind::Text && op.text == text) return &op;
    return nullptr;
}
