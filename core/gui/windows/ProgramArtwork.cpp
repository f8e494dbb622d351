/*
 * Paints the program's pictures in code with QPainter, so no image files are read here. The splash
 * is built in layers from back to front: sky, sea, dive profile, bubbles and title, with the sky
 * and sea meeting along the wave that surfaceAt computes. The import picture and the folder icon
 * are painted in the same way on images of their own, and drawGear paints with a painter that the
 * caller has already set up. The results are QPixmaps, which need a running QGuiApplication.
 */
#include "gui/windows/ProgramArtwork.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace artwork {
namespace {
constexpr int SplashW = 500;
constexpr int SplashH = 310;
// The sea surface: the light upper part carries dark text (the about box's
// labels and notice), the dark lower part light text (the splash's version).
constexpr double SurfaceY = 178;

// Two sine waves of different length make the line look irregular. Their heights add up to at most
// 4.5, so the surface stays between 173.5 and 182.5.
double surfaceAt(double x) { return SurfaceY + 3.0 * std::sin(x / 23.0) + 1.5 * std::sin(x / 9.0 + 1.0); }

void drawSky(QPainter& p) {
    QLinearGradient sky(0, 0, 0, SurfaceY);
    sky.setColorAt(0.0, QColor(255, 255, 255));
    sky.setColorAt(0.7, QColor(236, 246, 252));
    sky.setColorAt(1.0, QColor(205, 231, 246));
    // The sky reaches down to 184, below the lowest possible trough at 182.5, so no white gap
    // shows between it and the sea.
    p.fillRect(QRectF(0, 0, SplashW, SurfaceY + 6), sky);
}

void drawSea(QPainter& p) {
    QPainterPath sea;
    sea.moveTo(0, surfaceAt(0));
    // Steps of two pixels are fine enough for a smooth wave, and as SplashW is even the last point
    // falls exactly on the right edge. The foam line below uses the same steps and so lies on the
    // sea's edge.
    for (int x = 0; x <= SplashW; x += 2) sea.lineTo(x, surfaceAt(x));
    sea.lineTo(SplashW, SplashH);
    sea.lineTo(0, SplashH);
    sea.closeSubpath();
    QLinearGradient water(0, SurfaceY, 0, SplashH);
    water.setColorAt(0.0, QColor(40, 130, 190));
    water.setColorAt(0.35, QColor(18, 78, 145));
    water.setColorAt(1.0, QColor(4, 22, 64));
    p.fillPath(sea, water);

    // Light falling through the surface.
    p.save();
    // The rays start at 174, above parts of the wave, and the clip trims them to the water. The
    // restore afterwards drops the clip again; otherwise it would cut off the upper half of the
    // foam line.
    p.setClipPath(sea);
    for (int i = 0; i < 6; ++i) {
        // The six rays start 85 pixels apart, from 40 to 465. The i * 6 term below turns them: the
        // first one's left edge drifts 20 to the right on its way down, the last one's 10 to the
        // left.
        const double x = 40 + i * 85;
        QPainterPath ray;
        ray.moveTo(x, SurfaceY - 4);
        ray.lineTo(x + 26, SurfaceY - 4);
        ray.lineTo(x + 70 - i * 6, SplashH);
        ray.lineTo(x + 20 - i * 6, SplashH);
        ray.closeSubpath();
        QLinearGradient fade(0, SurfaceY, 0, SplashH);
        fade.setColorAt(0.0, QColor(255, 255, 255, 46));
        fade.setColorAt(1.0, QColor(255, 255, 255, 0));
        p.fillPath(ray, fade);
    }
    p.restore();

    // The foam line of the surface.
    QPainterPath foam;
    foam.moveTo(0, surfaceAt(0));
    for (int x = 0; x <= SplashW; x += 2) foam.lineTo(x, surfaceAt(x));
    p.setPen(QPen(QColor(255, 255, 255, 170), 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(foam);
}

// A dive as the logbook charts it: descent, bottom time, ascent with a stop.
void drawProfile(QPainter& p) {
    const QPointF points[] = {{150, 196}, {196, 276}, {262, 280}, {290, 262}, {322, 266},
                              {352, 236}, {392, 236}, {404, 214}, {436, 214}, {452, 196}};
    QPainterPath path;
    path.moveTo(points[0]);
    for (size_t i = 1; i < std::size(points); ++i) path.lineTo(points[i]);
    // The filled area is a copy, so that the outline path stays open and gets no line along the
    // surface. Closing the copy joins the last point at 452 with the first at 150, both at height
    // 196.
    QPainterPath area = path;
    area.lineTo(452, 196);
    area.closeSubpath();
    p.fillPath(area, QColor(120, 220, 255, 40));
    // A wide translucent stroke goes first and a thin bright one over it, which makes the profile
    // glow.
    p.setPen(QPen(QColor(120, 220, 255, 70), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(QColor(170, 240, 255), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 210, 90));
    p.drawEllipse(QPointF(262, 280), 3.5, 3.5);  // the diver's marker at the deepest point
}

void drawBubbles(QPainter& p) {
    const struct {
        double x, y, r;
    } bubbles[] = {
        {470, 288, 5}, {476, 268, 3.5}, {466, 250, 4},  {474, 232, 2.5}, {468, 216, 3},
        {24, 258, 3},  {30, 240, 2.2},  {22, 222, 2.6}, {300, 300, 2.4}, {306, 286, 1.8},
    };
    for (const auto& b : bubbles) {
        // The highlight sits a third of the radius up and to the left of the middle. For a bubble
        // of radius 5 the gradient reaches 7, so it has not fully faded at the near rim.
        QRadialGradient shine(QPointF(b.x - b.r / 3, b.y - b.r / 3), b.r * 1.4);
        shine.setColorAt(0.0, QColor(255, 255, 255, 150));
        shine.setColorAt(1.0, QColor(255, 255, 255, 20));
        p.setBrush(shine);
        p.setPen(QPen(QColor(255, 255, 255, 190), 0.8));
        p.drawEllipse(QPointF(b.x, b.y), b.r, b.r);
    }
}

void drawTitle(QPainter& p) {
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(50);
    title.setBold(true);
    title.setLetterSpacing(QFont::PercentageSpacing, 104);
    const QRectF box(96, 28, 300, 62);
    p.setFont(title);
    p.setPen(QColor(160, 200, 230));
    // The pale copy, two pixels down and right, is the shadow and must be drawn before the dark
    // letters that cover it.
    p.drawText(box.translated(2, 2), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("V.U.M.O"));
    QLinearGradient ink(0, box.top(), 0, box.bottom());
    ink.setColorAt(0.0, QColor(20, 90, 160));
    ink.setColorAt(1.0, QColor(6, 36, 92));
    p.setPen(QPen(QBrush(ink), 1));
    p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("V.U.M.O"));

    // An underline that dips like a dive.
    QPainterPath dip;
    dip.moveTo(98, 98);
    dip.lineTo(140, 98);
    dip.lineTo(152, 110);
    dip.lineTo(196, 110);
    dip.lineTo(206, 104);
    dip.lineTo(300, 104);
    p.setPen(QPen(QColor(232, 120, 30), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(dip);
}

QPixmap finish(QImage img) { return QPixmap::fromImage(std::move(img)); }

// Draws a standing cylinder that fills r. The caps are ellipses 0.28 times as high as r is wide,
// 16.8 for a width of 60; r must be taller than that for the side walls to have any length.
void drawCylinder(QPainter& p, const QRectF& r, const QColor& body, const QColor& top) {
    const double capH = r.width() * 0.28;
    QLinearGradient side(r.left(), 0, r.right(), 0);
    side.setColorAt(0.0, body.darker(135));
    side.setColorAt(0.45, body.lighter(125));
    side.setColorAt(1.0, body.darker(150));
    QPainterPath shape;
    shape.moveTo(r.left(), r.top() + capH / 2);
    shape.lineTo(r.left(), r.bottom() - capH / 2);
    // Half a turn from the left wall through the lowest point to the right wall, which gives the
    // rounded bottom.
    shape.arcTo(QRectF(r.left(), r.bottom() - capH, r.width(), capH), 180, 180);
    shape.lineTo(r.right(), r.top() + capH / 2);
    shape.closeSubpath();
    p.setPen(QPen(body.darker(180), 1));
    p.setBrush(side);
    p.drawPath(shape);
    // The lid comes after the body because it has to cover the body's straight upper edge.
    p.setBrush(top);
    p.drawEllipse(QRectF(r.left(), r.top(), r.width(), capH));
    // Bands that mark it as a store of records.
    p.setPen(QPen(body.darker(160), 1));
    p.setBrush(Qt::NoBrush);
    for (double f : {0.38, 0.66}) {
        const double y = r.top() + capH / 2 + (r.height() - capH) * f;
        // drawArc counts in sixteenths of a degree, unlike arcTo above, hence the factor 16.
        p.drawArc(QRectF(r.left(), y - capH / 2, r.width(), capH), 180 * 16, 180 * 16);
    }
}
}  // namespace

QPixmap splashPicture() {
    QImage img(SplashW, SplashH, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    drawSky(p);
    drawSea(p);
    drawProfile(p);
    drawBubbles(p);
    drawTitle(p);
    // The painter has to let go of the image before the image is moved away.
    p.end();
    return finish(std::move(img));
}

QPixmap importPicture() {
    const int w = 121, h = 228;
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    QLinearGradient back(0, 0, 0, h);
    back.setColorAt(0.0, QColor(214, 234, 248));
    back.setColorAt(0.55, QColor(40, 120, 185));
    back.setColorAt(1.0, QColor(6, 30, 80));
    // The gradient covers the whole image, whose pixels are undefined until then.
    p.fillRect(img.rect(), back);
    drawCylinder(p, QRectF(30, 18, 60, 62), QColor(150, 150, 150), QColor(205, 205, 205));
    // The arrow carrying the dives down.
    QPainterPath arrow;
    arrow.moveTo(52, 92);
    arrow.lineTo(68, 92);
    arrow.lineTo(68, 118);
    arrow.lineTo(80, 118);
    arrow.lineTo(60, 140);
    arrow.lineTo(40, 118);
    arrow.lineTo(52, 118);
    arrow.closeSubpath();
    p.setPen(QPen(QColor(150, 70, 10), 1));
    p.setBrush(QColor(240, 140, 40));
    p.drawPath(arrow);
    drawCylinder(p, QRectF(26, 150, 68, 64), QColor(30, 110, 190), QColor(120, 190, 240));
    for (const auto& b : {QPointF(100, 196), QPointF(104, 180), QPointF(99, 166)}) {
        p.setPen(QPen(QColor(255, 255, 255, 200), 0.8));
        p.setBrush(QColor(255, 255, 255, 60));
        p.drawEllipse(b, 2.5, 2.5);
    }
    p.end();
    return finish(std::move(img));
}

QPixmap folderIcon() {
    // The format has an alpha channel, so the area around the folder stays transparent on whatever
    // button shows it.
    QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(150, 110, 20), 1));
    p.setBrush(QColor(235, 190, 70));
    QPainterPath back;
    // Coordinates ending in .5 put the one-pixel outline in the middle of a pixel row or column,
    // which keeps it sharp despite antialiasing.
    back.moveTo(1.5, 3.5);
    back.lineTo(6, 3.5);
    back.lineTo(7.5, 5);
    back.lineTo(13.5, 5);
    back.lineTo(13.5, 13.5);
    back.lineTo(1.5, 13.5);
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(QColor(250, 215, 110));
    QPainterPath front;
    front.moveTo(1.5, 13.5);
    front.lineTo(4, 7.5);
    front.lineTo(15, 7.5);
    front.lineTo(13.5, 13.5);
    front.closeSubpath();
    p.drawPath(front);
    p.end();
    return QPixmap::fromImage(img);
}
// The teeth are drawn before the body, which hides their inner ends; for that, toothTop minus
// toothLength must be smaller than bodyRadius. The transformation is restored after each tooth,
// but the brush is still white on return, so a caller that goes on drawing has to set its own
// again.
void drawGear(QPainter& p, const GearShape& gear) {
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.rotate(i * 45.0);
        p.drawRect(QRectF(-gear.toothWidth / 2, -gear.toothTop, gear.toothWidth, gear.toothLength));
        p.restore();
    }
    p.drawEllipse(QPointF(0, 0), gear.bodyRadius, gear.bodyRadius);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(0, 0), gear.hubRadius, gear.hubRadius);
}
}  // namespace artwork
