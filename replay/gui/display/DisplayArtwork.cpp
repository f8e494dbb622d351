/*
 * Paints the screens' faces and small pictures from shapes and gradients. drawPicture turns a
 * picture index into a call of one drawing helper, and pictureInk runs drawPicture on a scratch
 * image to find which pixels it colours. drawSkin paints a face through paintSkin once and
 * afterwards copies the kept image. The two caches are function statics that are filled on first
 * use and not emptied, so a cached drawing must depend on nothing beyond what selects its entry.
 */
#include "display/DisplayArtwork.h"

#include "display/ScreenFrames.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <map>
#include <tuple>

namespace displayArtwork {
namespace {

// Rate code of a picture-list index: images 1..5 (12..16 on the Lorvek screen)
// are rate codes 5 down to 1.
int rateCodeOf(ScreenFamily family, int index) {
    // On the Lorvek screen index 12 gives code 5 and 16 gives 1; elsewhere index 2 gives 4. Code 0
    // tells drawPicture that the index is not a rate picture.
    const int first = family == ScreenFamily::Lorvek ? 12 : 1;
    if (index < first || index > first + 4) return 0;
    return 5 - (index - first);
}

void drawRate(QPainter& p, const QRect& box, int code) {
    // Up to four bars from the bottom; rate 5 adds the slow-down word above them.
    const int bars = std::min(code, 4);
    const QRectF r = QRectF(box).adjusted(2, 2, -2, -2);
    // The bars are a seventh of the height, spaced 1.25 bar heights apart, so four of them take
    // the lower five sevenths and leave the top for the word.
    const double barH = r.height() / 7.0;
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
        const QRectF bar(r.left(), r.bottom() - (i + 1) * barH * 1.25, r.width() * (0.55 + 0.15 * i), barH);
        // Unlit bars are still drawn, in faint black. Code 2 darkens the two lowest and leaves the
        // upper two pale; the widths grow from 55% at the bottom to the full width at the top.
        p.setBrush(i < bars ? QColor(20, 20, 20) : QColor(0, 0, 0, 30));
        p.drawRect(bar);
    }
    if (code == 5) {
        QFont f(QStringLiteral("Tahoma"));
        // The floor of 6 keeps the size positive in a tiny box. A box 64 high leaves 60 after the
        // inset and gives 10 pixels.
        f.setPixelSize(std::max(6, static_cast<int>(r.height() / 6)));
        f.setBold(true);
        p.setFont(f);
        p.setPen(QColor(180, 0, 0));
        p.drawText(QRectF(r.left() - 2, r.top(), r.width() + 4, r.height() / 3), Qt::AlignCenter,
                   QStringLiteral("SLOW"));
    }
}

void drawAltitude(QPainter& p, const QRect& box, int cls) {
    const QRectF r = QRectF(box).adjusted(1, 2, -1, -1);
    QPainterPath mountain;
    mountain.moveTo(r.left(), r.bottom());
    mountain.lineTo(r.left() + r.width() * 0.45, r.top());
    mountain.lineTo(r.left() + r.width() * 0.65, r.top() + r.height() * 0.35);
    mountain.lineTo(r.left() + r.width() * 0.78, r.top() + r.height() * 0.2);
    mountain.lineTo(r.right(), r.bottom());
    mountain.closeSubpath();
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(mountain);
    // The fill rises with the class.
    p.save();
    // Clipping gives the plain rectangle below the mountain's outline. The restore afterwards
    // removes the clip, which would otherwise cut off later drawing.
    p.setClipPath(mountain);
    // Class 1 fills the lowest third, 2 two thirds and 3 the whole mountain. The extra unit of
    // height reaches below the base line, where the clip trims it.
    const double level = r.height() * cls / 3.0;
    p.fillRect(QRectF(r.left(), r.bottom() - level, r.width(), level + 1), QColor(20, 20, 20));
    p.restore();
}

void drawTriangle(QPainter& p, const QRect& box, bool up) {
    const QRectF r = QRectF(box).adjusted(1, 1, -1, -1);
    QPolygonF t;
    if (up)
        t << QPointF(r.center().x(), r.top()) << r.bottomLeft() << r.bottomRight();
    else
        t << r.topLeft() << r.topRight() << QPointF(r.center().x(), r.bottom());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 20, 20));
    p.drawPolygon(t);
}

void drawAscentViolation(QPainter& p, const QRect& box) {
    const QRectF r = QRectF(box).adjusted(1, 1, -1, -1);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 20, 20));
    // The shaft is 35% of the width but at least 2, so it stays visible in a narrow box. The same
    // width is the diameter of the dot, which rests on the bottom edge.
    const double cx = r.center().x(), w = std::max(2.0, r.width() * 0.35);
    QPolygonF head;
    head << QPointF(cx, r.top()) << QPointF(r.left(), r.top() + r.height() * 0.3)
         << QPointF(r.right(), r.top() + r.height() * 0.3);
    p.drawPolygon(head);
    p.drawRect(QRectF(cx - w / 2, r.top() + r.height() * 0.3, w, r.height() * 0.45));
    p.drawEllipse(QPointF(cx, r.bottom() - w / 2), w / 2, w / 2);
}

void drawOmittedStop(QPainter& p, const QRect& box) {
    // The inset of 2 leaves room for the pen, which is 2 wide and reaches 1 to either side of its
    // line.
    const QRectF r = QRectF(box).adjusted(2, 2, -2, -2);
    p.setPen(QPen(QColor(20, 20, 20), 2));
    p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomLeft());
}

void drawPressedButton(QPainter& p, const QRect& box) {
    QLinearGradient g(box.topLeft(), box.bottomLeft());
    g.setColorAt(0, QColor(110, 0, 0));
    g.setColorAt(1, QColor(170, 20, 20));
    p.setPen(QPen(QColor(60, 0, 0), 1));
    p.setBrush(g);
    // Moving the edges in by half a pixel puts the one-pixel outline on pixel centres, so
    // antialiasing does not smear it over two rows.
    p.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
}

}  // namespace

void drawPicture(QPainter& p, const QRect& box, ScreenFamily family, int index) {
    // The helpers change pen, brush and font freely; this save and the restore at the end hand the
    // painter back as it came.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // The rate test has to come first: 12 and 13 are rate pictures on the Lorvek screen but
    // pressed buttons on the two Tarsel families, where rateCodeOf gives 0 for them. An index that
    // matches no branch draws nothing.
    if (const int code = rateCodeOf(family, index); code > 0)
        drawRate(p, box, code);
    else if (index >= 6 && index <= 8)
        drawAltitude(p, box, index - 5);
    else if (index == designPicture::ArrowUp)
        drawTriangle(p, box, true);
    else if (index == designPicture::ArrowDown)
        drawTriangle(p, box, false);
    else if (index == designPicture::ArrowUpUpperHalf)
        drawTriangle(p, QRect(box.left(), box.top(), box.width(), box.height() / 2), true);
    else if (index == designPicture::ArrowDownLowerHalf)
        drawTriangle(p, QRect(box.left(), box.top() + box.height() / 2, box.width(), box.height() - box.height() / 2),
                     false);
    else if (index == designPicture::AscentViolation)
        drawAscentViolation(p, box);
    else if (index == designPicture::OmittedDecoStop)
        drawOmittedStop(p, box);
    else if ((family == ScreenFamily::Tarsel || family == ScreenFamily::TarselBrevan) && (index == 12 || index == 13))
        drawPressedButton(p, box);
    p.restore();
}

QRect pictureInk(const QRect& box, ScreenFamily family, int index) {
    // Drawn once for each picture and place: a screen shows the same few.
    static std::map<std::tuple<int, int, int, int, int, int>, QRect> measured;
    // The place is part of the key as well as the size, because the result is given in the box's
    // own coordinates.
    const auto key = std::make_tuple(static_cast<int>(family), index, box.left(), box.top(), box.width(), box.height());
    if (const auto it = measured.find(key); it != measured.end()) return it->second;
    // Room around the box for what a picture draws beyond it.
    const QRect area = box.adjusted(-box.width(), -box.height(), box.width(), box.height());
    QImage image(area.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter p(&image);
        // Moves the area's corner to the image's origin, so drawPicture can be given the box
        // unchanged.
        p.translate(-area.topLeft());
        drawPicture(p, box, family, index);
    }
    // The bounds start inside out, so the first coloured pixel sets all four; right stays -1 when
    // nothing was drawn.
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Faint pixels count too, so a rate picture's ink takes in its pale bars and
            // antialiased edges.
            if (qAlpha(line[x]) == 0) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    // Shifts the bounds from image back to box coordinates. A picture without ink gives an empty
    // rectangle, which is kept in the cache like the others.
    const QRect ink = right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom)).translated(area.topLeft());
    measured.emplace(key, ink);
    return ink;
}

namespace {
void paintSkin(QPainter& p, const ScreenLayout& layout) {
    const bool brevan = layout.family == ScreenFamily::TarselBrevan;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF face(0, 0, 255, 317);
    // The ground.
    p.fillRect(face, brevan ? QColor(70, 74, 80) : QColor(28, 64, 140));
    // The case: silver and black on the Tarsel, brushed metal on the Brevan.
    const QRectF caseRect(6, 4, 243, 309);
    QLinearGradient metal(caseRect.topLeft(), caseRect.topRight());
    if (brevan) {
        // Eleven stops alternate between two greys, the odd ones lighter, which makes the stripes
        // of the brushed metal.
        for (int i = 0; i <= 10; ++i)
            // Dark enough for the white model name on it.
            metal.setColorAt(i / 10.0, (i % 2) ? QColor(116, 120, 126) : QColor(96, 100, 106));
    } else {
        metal.setColorAt(0, QColor(120, 124, 130));
        metal.setColorAt(0.5, QColor(222, 224, 228));
        metal.setColorAt(1, QColor(120, 124, 130));
    }
    p.setPen(QPen(QColor(30, 30, 30), 2));
    p.setBrush(metal);
    p.drawRoundedRect(caseRect, 60, 60);
    // The bezel around the round screen, with red dots on the Tarsel.
    const ScreenFrame rim = screenFrames::glassOf(layout).value_or(ScreenFrame{QRectF(22, 33, 212, 212), true});
    const QPointF centre = rim.line.center();
    const double radius = rim.line.width() / 2;
    constexpr double Bezel = 118;
    p.setBrush(brevan ? QColor(60, 62, 66) : QColor(24, 24, 26));
    p.drawEllipse(centre, Bezel, Bezel);
    if (!brevan) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(210, 30, 30));
        // Halfway between glass and bezel edge: a radius of 106 puts the dots at 112, 30 degrees
        // apart.
        const double dots = (radius + Bezel) / 2;
        for (int i = 0; i < 12; ++i) {
            const double a = i * M_PI / 6;
            p.drawEllipse(QPointF(centre.x() + dots * std::cos(a), centre.y() + dots * std::sin(a)), 2.5, 2.5);
        }
    }
    // The screen.
    QRadialGradient glass(centre, radius);
    if (brevan) {
        glass.setColorAt(0, QColor(150, 228, 222));
        glass.setColorAt(1, QColor(92, 196, 190));
    } else {
        glass.setColorAt(0, QColor(226, 228, 224));
        glass.setColorAt(1, QColor(196, 200, 196));
    }
    p.setPen(QPen(QColor(40, 40, 40), rim.width));
    p.setBrush(glass);
    // The glass is painted over the middle of the bezel disc, which leaves the bezel showing as a
    // ring.
    p.drawPath(rim.path());
    // The red buttons on the case, released (their pressed look is a picture).
    p.setPen(QPen(QColor(90, 0, 0), 1));
    p.setBrush(QColor(214, 36, 36));
    p.drawRoundedRect(QRectF(101, 38, 53, 11), 4, 4);
    p.drawRoundedRect(QRectF(102, 274, 55, 14), 5, 5);
    p.restore();
}
}  // namespace

void drawSkin(QPainter& p, const ScreenLayout& layout) {
    // The skins never change: each is drawn once and kept.
    static QImage tarsel, brevan;
    // Families other than TarselBrevan share one image. The layout is read just when an image is
    // first painted, so layouts that share it must have their glass in the same place.
    QImage& skin = layout.family == ScreenFamily::TarselBrevan ? brevan : tarsel;
    if (skin.isNull()) {
        skin = QImage(255, 317, QImage::Format_ARGB32_Premultiplied);
        skin.fill(Qt::transparent);
        QPainter painter(&skin);
        paintSkin(painter, layout);
    }
    p.drawImage(0, 0, skin);
}

void drawRateBar(QPainter& p, const QRect& box, const QString& glyph) {
    int segments = 0;
    if (glyph == QLatin1String("_"))
        segments = 3;
    else if (glyph == QLatin1String("-"))
        segments = 2;
    else if (glyph == QLatin1String(";"))
        segments = 1;
    if (segments == 0) return;
    // Segments stacked along the right of the round screen, from the bottom up.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 20, 20));
    // The bar is placed in face coordinates, around the centre of paintSkin's fallback glass; its
    // outer radius of 97 stays within that glass's 106.
    const QPointF centre(128, 139);
    const double inner = 86, outer = 97;
    for (int i = 0; i < segments; ++i) {
        // Each segment spans 14 degrees, starting 20 degrees below the horizontal.
        const double from = (20 - i * 18) * M_PI / 180.0, to = from - 14 * M_PI / 180.0;
        QPainterPath seg;
        seg.moveTo(centre.x() + inner * std::cos(from), centre.y() + inner * std::sin(from));
        seg.lineTo(centre.x() + outer * std::cos(from), centre.y() + outer * std::sin(from));
        seg.lineTo(centre.x() + outer * std::cos(to), centre.y() + outer * std::sin(to));
        seg.lineTo(centre.x() + inner * std::cos(to), centre.y() + inner * std::sin(to));
        seg.closeSubpath();
        p.drawPath(seg);
    }
    Q_UNUSED(box);
    p.restore();
}

}  // namespace displayArtwork
