/*
 * Draws the page primitives on the QPainter that the derived class supplies through painter().
 * Positions and sizes come in twips and are multiplied by m_unitsPerTwip just before Qt sees them;
 * measurements go back the other way, so callers can mix both in twips. Pens, brushes and fonts
 * are set anew by the drawing methods that need them, because the painter is shared and keeps the
 * last state. Rich text takes its own route: printDocument lays out a copy in painter units and
 * draws it page by page.
 */
#include "gui/page/QPainterPageDevice.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPolygonF>
#include <QTextDocument>
#include <cmath>
#include <memory>

QColor toQColor(int32_t color) { return QColor(colorRed(color), colorGreen(color), colorBlue(color)); }

// The size is in points: 12 points are 240 twips, and at 1/15 unit a twip that gives 16 pixels.
// The lower bound of 1 is needed because Qt refuses a pixel size of zero.
QFont QPainterPageDevice::qtFont(const DeviceFont& font, double unitsPerTwip) {
    QFont f(font.name);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    // A point is 20 twips.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(font.size * 20 * unitsPerTwip))));
    return f;
}

// The width goes from device pixels to twips to painter units: with 15 twips a pixel and 1/15 unit
// a twip, a draw width of 2 gives a pen 2 units wide.
QPen QPainterPageDevice::pen(int32_t color) const {
    QPen p(toQColor(color));
    p.setWidthF(drawWidth() * m_twipsPerPixel * m_unitsPerTwip);
    Qt::PenStyle style = Qt::SolidLine;
    if (drawWidth() <= 1) {
        switch (drawStyle()) {
        case LineStyle::Solid: style = Qt::SolidLine; break;
        case LineStyle::Dash: style = Qt::DashLine; break;
        case LineStyle::Dot: style = Qt::DotLine; break;
        case LineStyle::DashDot: style = Qt::DashDotLine; break;
        case LineStyle::DashDotDot: style = Qt::DashDotDotLine; break;
        }
    }
    p.setStyle(style);
    // Qt's default square cap would lengthen a line by half its width at both ends.
    p.setCapStyle(Qt::FlatCap);
    return p;
}

void QPainterPageDevice::drawLine(double x1, double y1, double x2, double y2, int32_t color) {
    QPainter& p = painter();
    p.setPen(pen(color));
    p.drawLine(at(x1, y1), at(x2, y2));
}

void QPainterPageDevice::drawBox(double x1, double y1, double x2, double y2, int32_t color, bool filled) {
    QPainter& p = painter();
    // Corners may come in either order; normalizing avoids a rectangle of negative width or
    // height.
    const QRectF r = QRectF(at(x1, y1), at(x2, y2)).normalized();
    if (filled) {
        p.fillRect(r, toQColor(color));
    } else {
        p.setPen(pen(color));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
    }
}

void QPainterPageDevice::drawCircle(double x, double y, double radius, int32_t color) {
    QPainter& p = painter();
    p.setPen(pen(color));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(at(x, y), radius * m_unitsPerTwip, radius * m_unitsPerTwip);
}

// Callers place text by its top edge but QPainter places it by the baseline, so the returned
// ascent, in painter units, is what they must add to y.
double QPainterPageDevice::textPainter() {
    QPainter& p = painter();
    const QFont f = qtFont(font(), m_unitsPerTwip);
    p.setFont(f);
    p.setPen(toQColor(foreColor()));
    return QFontMetricsF(f).ascent();
}

void QPainterPageDevice::drawText(double x, double y, const QString& text) {
    const double ascent = textPainter();
    painter().drawText(at(x, y) + QPointF(0, ascent), text);
}

void QPainterPageDevice::drawTurnedText(double x, double y, const QString& text) {
    const double ascent = textPainter();
    QPainter& p = painter();
    // Turned about the box's bottom-left corner, the text runs up from there.
    p.save();
    // The turned text is as tall as it is wide when level, so y plus its measured width is the
    // bottom end where it starts; x and y remain the top-left corner of the turned box.
    p.translate(at(x, y + measureWidth(text)));
    p.rotate(-90);
    p.drawText(QPointF(0, ascent), text);
    p.restore();
}

// The three points and the stroke are fractions of size, so the mark keeps its shape at any size:
// at size 200 the stroke is 24 twips wide.
void QPainterPageDevice::drawCheckMark(double x, double y, double size, int32_t color) {
    QPainter& p = painter();
    QPen checkPen(toQColor(color));
    checkPen.setWidthF(size * 0.12 * m_unitsPerTwip);
    checkPen.setCapStyle(Qt::RoundCap);
    checkPen.setJoinStyle(Qt::RoundJoin);
    p.setPen(checkPen);
    const QPolygonF tick{at(x + size * 0.15, y + size * 0.55), at(x + size * 0.4, y + size * 0.8),
                         at(x + size * 0.85, y + size * 0.2)};
    p.drawPolyline(tick);
}

// Measured with the same font that textPainter sets, then divided back to twips, so a width found
// here matches the text drawn later.
double QPainterPageDevice::measureWidth(const QString& text) const {
    return QFontMetricsF(qtFont(font(), m_unitsPerTwip)).horizontalAdvance(text) / m_unitsPerTwip;
}

double QPainterPageDevice::measureHeight(const QString&) const {
    return QFontMetricsF(qtFont(font(), m_unitsPerTwip)).height() / m_unitsPerTwip;
}

void QPainterPageDevice::printDocument(const QTextDocument& document) {
    QPainter& first = painter();
    // A copy laid out for the target: its fonts measured at the target's
    // resolution, its pages the printable area.
    std::unique_ptr<QTextDocument> copy(document.clone());
    copy->documentLayout()->setPaintDevice(first.device());
    const QSizeF page(scaleWidth() * m_unitsPerTwip, scaleHeight() * m_unitsPerTwip);
    copy->setPageSize(page);
    // Even a document that counts no pages takes one pass.
    const int pages = std::max(1, copy->pageCount());
    for (int i = 0; i < pages; ++i) {
        // The break comes before each page but the first, so no blank page follows the last one.
        if (i > 0) newPage();
        QPainter& p = painter();
        p.save();
        const QRectF view(0, i * page.height(), page.width(), page.height());
        // The copy is one tall strip of pages. With a page height of 1000, the second page has its
        // top at 1000 and the painter moves up by 1000 to show it. The clip is set after the move,
        // since view is in the strip's coordinates; save and restore keep both from adding up over
        // the pages.
        p.translate(0, -view.top());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        // Text without a colour of its own would otherwise follow the application's palette, which
        // may be light on dark.
        context.palette.setColor(QPalette::Text, Qt::black);
        p.setClipRect(view);
        copy->documentLayout()->draw(&p, context);
        p.restore();
    }
}
