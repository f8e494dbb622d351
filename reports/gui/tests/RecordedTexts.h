#pragma once
// The texts of a recorded page as a painter device lays them out: the
// recording device measures with the faces a painter device draws with, at a
// given resolution, and each recorded text gets the box it takes.

#include "gui/page/QPainterPageDevice.h"
#include "page/RecordingPageDevice.h"

#include <QFontMetricsF>
#include <QRectF>
#include <vector>

// The recording device with the metrics of a painter device at `unitsPerTwip`
// (a screen pixel is 1/15 twip; a 600-dot printer 600/1440).
inline void useRealFaces(RecordingPageDevice& d, double unitsPerTwip) {
    d.measureTextWidth = [unitsPerTwip](const DeviceFont& f, const QString& t) {
        return QFontMetricsF(QPainterPageDevice::qtFont(f, unitsPerTwip)).horizontalAdvance(t) / unitsPerTwip;
    };
    d.measureLineHeight = [unitsPerTwip](const DeviceFont& f) {
        return QFontMetricsF(QPainterPageDevice::qtFont(f, unitsPerTwip)).height() / unitsPerTwip;
    };
}

struct RecordedText {
    QRectF box;  // in twips; a turned text's box stands upright
    QString text;
    DeviceFont font;
    // What its glyphs cover (a trailing blank and an empty descent left out);
    // the box itself without the faces' resolution.
    QRectF ink;
};

// Every text and turned text of `d`, measured as `d` measures; the ink of a
// text drawn upright measured at `unitsPerTwip` when it is given.
inline std::vector<RecordedText> recordedTexts(const RecordingPageDevice& d, double unitsPerTwip = 0) {
    using Kind = RecordingPageDevice::Kind;
    std::vector<RecordedText> out;
    RecordingPageDevice measure;  // the same faces as `d`
    measure.measureTextWidth = d.measureTextWidth;
    measure.measureLineHeight = d.measureLineHeight;
    for (const auto& op : d.ops()) {
        if (op.kind == Kind::TurnedText) {
            const QRectF box(QPointF(op.x1, op.y1), QPointF(op.x2, op.y2));
            out.push_back({box, op.text, op.font, box});
        } else if (op.kind == Kind::Text) {
            measure.setFont(op.font);
            const QRectF box(op.x1, op.y1, measure.textWidth(op.text), measure.textHeight(op.text));
            QRectF ink = box;
            if (unitsPerTwip > 0) {
                // The glyphs' own rectangle about the baseline, one ascent below the line's top.
                const QFontMetricsF face(QPainterPageDevice::qtFont(op.font, unitsPerTwip));
                const QRectF glyphs = face.tightBoundingRect(op.text);
                ink =
                    QRectF(op.x1 + glyphs.left() / unitsPerTwip, op.y1 + (face.ascent() + glyphs.top()) / unitsPerTwip,
                           glyphs.width() / unitsPerTwip, glyphs.height() / unitsPerTwip);
            }
            out.push_back({box, op.text, op.font, ink});
        }
    }
    return out;
}
