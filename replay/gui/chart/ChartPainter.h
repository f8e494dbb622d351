#pragma once
// Paints the chart's draw list: the background gradient in pixels, lines,
// squares and texts placed in twips with pens a whole number of pixels wide,
// and the rubber band of a drag over the picture.

#include "chart/ChartDrawList.h"
#include "chart/DiveGraphModel.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <vector>

class QPainter;

namespace chartPainter {
// Blue at the top to black at the bottom, over the whole picture.
void paintBackground(QPainter& p, const QSize& pixels);
void paintItems(QPainter& p, const ChartDrawList& items);
void paintRubberBand(QPainter& p, const RubberBand& band);
// The label face at the given size in points (8 points = 160 twips high).
QFont labelFont(int pointSize);
// Where each text of the list is written, in pixels: at its place; a label
// that would run past its right border moved left to end at it, or left out
// (an empty rectangle) when it would then cover the label before it.
std::vector<QRectF> textRects(const ChartDrawList& items);
QColor toColor(const Rgb& c);
}  // namespace chartPainter
