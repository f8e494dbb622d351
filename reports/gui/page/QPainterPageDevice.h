#pragma once
// The page device on a QPainter. Positions and sizes arrive in twips and are
// turned into the painter's units here, once: fonts are sized in those units
// (pixel sizes), so no scale of the painter enlarges them a second time.
//
// A line width is given in device pixels of the target: a 600-dot printer's
// dot on paper, a screen pixel in the preview. As on the platform the pages
// were made for, a dashed style is drawn solid once the line is wider than one
// pixel.

#include "page/PageDevice.h"

#include <QFont>
#include <QPainter>

class QPaintDevice;
class QTextDocument;

class QPainterPageDevice : public PageDevice {
public:
    // `unitsPerTwip`: painter units per twip; `twipsPerPixel`: twips of one
    // device pixel for line widths; `size`: the printable area in twips.
    QPainterPageDevice(double unitsPerTwip, double twipsPerPixel, QSizeF size)
        : m_unitsPerTwip(unitsPerTwip), m_twipsPerPixel(twipsPerPixel), m_size(size) {}

    double scaleWidth() const override { return m_size.width(); }
    double scaleHeight() const override { return m_size.height(); }

    // The family a page font name is drawn with (program substitutions applied by Qt).
    static QFont qtFont(const DeviceFont& font, double unitsPerTwip);

    // A rich text, which the page primitives do not cover: `document` laid
    // out on the printable area's width for the target's resolution, one
    // page after another with a page break between them.
    void printDocument(const QTextDocument& document);

protected:
    // The painter to draw with, started when needed.
    virtual QPainter& painter() = 0;

    void drawLine(double x1, double y1, double x2, double y2, int32_t color) override;
    void drawBox(double x1, double y1, double x2, double y2, int32_t color, bool filled) override;
    void drawCircle(double x, double y, double radius, int32_t color) override;
    void drawText(double x, double y, const QString& text) override;
    void drawTurnedText(double x, double y, const QString& text) override;
    void drawCheckMark(double x, double y, double size, int32_t color) override;
    double measureWidth(const QString& text) const override;
    double measureHeight(const QString& text) const override;

    QPointF at(double x, double y) const { return {x * m_unitsPerTwip, y * m_unitsPerTwip}; }

private:
    QPen pen(int32_t color) const;
    // Sets the painter's font and text colour from the device's; gives the font's ascent.
    double textPainter();

    double m_unitsPerTwip;
    double m_twipsPerPixel;
    QSizeF m_size;
};

QColor toQColor(int32_t color);
