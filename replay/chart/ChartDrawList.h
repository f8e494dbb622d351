#pragma once
// What the profile chart draws, as plain data in twips: the widget layer paints
// it, the tests read it. Each item names what it is, so a test can pick out the
// depth rows or the time labels without knowing the drawing order.

#include <QPointF>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <vector>

struct Rgb {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    bool operator==(const Rgb&) const = default;
};

// A colour as the settings keep it: 0x00BBGGRR.
Rgb rgbFromColorValue(int32_t value);

enum class PenStyle { Solid, Dot, DashDotDot };

enum class ChartLineKind { TimeAxis, DepthAxis, RightBorder, TimeGrid, DepthRow, MaxOperatingDepth, DeepStop, Segment };

struct ChartLine {
    ChartLineKind kind;
    QPointF from;
    QPointF to;
    Rgb colour;
    int widthPixels;  // pens are whole pixels whatever the scale
    PenStyle style;
};

// An edit marker: a filled square whose top-left corner is a profile point.
struct ChartSquare {
    QRectF rect;
    Rgb colour;
};

enum class ChartTextKind { TimeLabel, DepthLabel, MaxDepthLabel };

struct ChartText {
    ChartTextKind kind;
    QPointF topLeft;
    int pointSize;
    QString text;
    Rgb colour;
    // A label that would run past this x (twips) is written to end at it
    // (profileChart::labelLeft); 0 for none.
    double rightBorder = 0;
    // A label written to end at this x (twips), whatever its length; 0: it
    // starts at topLeft's x.
    double rightEdge = 0;
};

// Painted in this order: lines, then squares, then texts.
struct ChartDrawList {
    std::vector<ChartLine> lines;
    std::vector<ChartSquare> squares;
    std::vector<ChartText> texts;
    bool empty() const { return lines.empty() && squares.empty() && texts.empty(); }
};
