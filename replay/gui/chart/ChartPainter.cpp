/*
 * Draws a list of chart items with a QPainter, turning their twips into pixels on the way. Lines
 * come first, then squares, then texts, so later kinds cover earlier ones. Text places are worked
 * out by textRects for the whole list before any text is drawn, since the place of a bordered
 * label depends on the one before it. The painter's state is saved and restored around the items
 * and the rubber band.
 */
#include "chart/ChartPainter.h"

#include "ProfileChartRules.h"
#include "platform/Twips.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>

namespace {

// A double, so that dividing twips by it keeps fractions of a pixel.
constexpr double TwipsPerPixel = twips::PerPixel;
constexpr int TwipsPerPoint = 20;

Qt::PenStyle qtStyle(PenStyle s) {
    switch (s) {
    case PenStyle::Dot: return Qt::DotLine;
    case PenStyle::DashDotDot: return Qt::DashDotDotLine;
    case PenStyle::Solid: break;
    }
    return Qt::SolidLine;
}

QPointF toPixels(const QPointF& twipsPoint) { return twipsPoint / TwipsPerPixel; }

// A cosmetic pen keeps its width in pixels whatever the painter's transform, and the flat cap ends
// a line exactly at its end points.
QPen pixelPen(const QColor& colour, int widthPixels, Qt::PenStyle style) {
    QPen pen(colour, widthPixels, style, Qt::FlatCap, Qt::MiterJoin);
    pen.setCosmetic(true);
    return pen;
}

}  // namespace

namespace chartPainter {

QColor toColor(const Rgb& c) { return QColor(c.r, c.g, c.b); }

QFont labelFont(int pointSize) {
    QFont f(QStringLiteral("Tahoma"));
    // Adding half a pixel before the whole-number division rounds to the nearest pixel: at 15
    // twips to a pixel, 8 points are 160 twips and (160 + 7) / 15 gives 11. At least 1 is kept
    // because Qt refuses a pixel size of zero.
    f.setPixelSize(std::max(1, (pointSize * TwipsPerPoint + twips::PerPixel / 2) / twips::PerPixel));
    return f;
}

std::vector<QRectF> textRects(const ChartDrawList& items) {
    std::vector<QRectF> rects;
    rects.reserve(items.texts.size());
    double previousRight = 0;
    for (const ChartText& text : items.texts) {
        const QFontMetricsF metrics(labelFont(text.pointSize));
        const QSizeF size(metrics.horizontalAdvance(text.text), metrics.height());
        QPointF at = toPixels(text.topLeft);
        if (text.rightEdge > 0) at.setX(text.rightEdge / TwipsPerPixel - size.width());
        if (text.rightBorder <= 0) {
            rects.emplace_back(at, size);
            continue;
        }
        const auto left =
            profileChart::labelLeft(at.x(), size.width(), text.rightBorder / TwipsPerPixel, previousRight);
        // A label left out still adds an empty rectangle, because paintItems pairs rectangles and
        // texts by index.
        rects.push_back(left ? QRectF(QPointF(*left, at.y()), size) : QRectF());
        // Only a bordered label that was placed moves this mark; one left out, or one without a
        // border, does not push the next.
        if (left) previousRight = *left + size.width();
    }
    return rects;
}

void paintBackground(QPainter& p, const QSize& pixels) {
    QLinearGradient gradient(0, 0, 0, pixels.height());
    gradient.setColorAt(0, QColor(0, 0, 255));
    gradient.setColorAt(1, QColor(0, 0, 0));
    p.fillRect(QRect(QPoint(0, 0), pixels), gradient);
}

void paintItems(QPainter& p, const ChartDrawList& items) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const ChartLine& line : items.lines) {
        p.setPen(pixelPen(toColor(line.colour), line.widthPixels, qtStyle(line.style)));
        p.drawLine(toPixels(line.from), toPixels(line.to));
    }
    for (const ChartSquare& square : items.squares) {
        const QRectF r(toPixels(square.rect.topLeft()), square.rect.size() / TwipsPerPixel);
        p.fillRect(r, toColor(square.colour));
    }
    const std::vector<QRectF> rects = textRects(items);
    for (size_t i = 0; i < items.texts.size(); ++i) {
        if (rects[i].isNull()) continue;
        const ChartText& text = items.texts[i];
        p.setFont(labelFont(text.pointSize));
        p.setPen(toColor(text.colour));
        // The rectangle gives the place; without clipping, a glyph that reaches slightly over its
        // measured size is not cut off.
        p.drawText(rects[i], Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, text.text);
    }
    p.restore();
}

void paintRubberBand(QPainter& p, const RubberBand& band) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor white(255, 255, 255);
    p.setPen(pixelPen(white, 1, Qt::DotLine));
    p.drawLine(toPixels(band.previous), toPixels(band.dragged));
    p.drawLine(toPixels(band.dragged), toPixels(band.next));
    p.setFont(labelFont(8));
    p.setPen(white);
    // The large box merely anchors the readout at the dragged point, with room to run to the
    // right.
    p.drawText(QRectF(toPixels(band.dragged), QSizeF(1000, 100)), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
               band.readout);
    p.restore();
}

}  // namespace chartPainter
