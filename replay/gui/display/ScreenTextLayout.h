#pragma once
// Where and in which font the labels of a dive computer screen are written,
// measured with the faces actually used. The layouts were drawn for the
// designed faces; the faces that stand in for them are wider, so a legend
// (a word or a unit mark) that fitted its box there may run out of it here,
// over the digits or across a panel's outline. So:
//  - digits stand in their boxes as their face's proportions put them,
//    right-aligned ones short of a legend standing at their end;
//  - every legend is fitted into its own box, inside the outline of the panel
//    it lies in (a frame or the glass of a round face) and a pixel clear of
//    the line, of the digits and of the pictures: at its designed size and
//    place when it fits there, else wrapped as its layout breaks it, else
//    placed by its box's other edge, else a little smaller, until it fits;
//  - a decimal comma is written as the digit face's own decimal point with a
//    tail (the seven-segment face has a point and no comma), so the digits
//    keep their cells whichever sign the locale uses.
//
// No widgets: fonts and their metrics only. The display control draws what
// this says; the tests measure it against the boxes.

#include "display/ScreenFrames.h"
#include "display/ScreenLayout.h"
#include "display/ScreenState.h"

#include <QFont>
#include <QHash>
#include <QPainterPath>
#include <QRect>
#include <QRectF>
#include <optional>
#include <vector>

struct PlacedText {
    QFont font;
    // The label's box in pixels, inside its panel's outline: what an opaque
    // label fills and what a legend's text must stay in.
    QRectF box;
    // Single line: the text's baseline starts here. Wrapped: written in `box`.
    QPointF origin;
    bool wrapped = false;
    int flags = 0;  // alignment of a wrapped text
    // What is written: the caption, a decimal comma on digits written as the face's point.
    QString text;
    // Drawn with the text in its colour: the tails that make those points commas.
    QPainterPath marks;
    // The pixels the text covers, marks included.
    QRectF ink;
    bool digits = false;
};

class ScreenTextLayout {
public:
    explicit ScreenTextLayout(const ScreenLayout& layout);

    // The text of every label of `state` that shows one, by element index; an
    // element that shows no text has none.
    std::vector<std::optional<PlacedText>> place(const ScreenState& state) const;

    // An element's box in pixels (15 twips a pixel).
    QRect pixelRect(size_t element) const { return m_elements[element].rect; }
    // A legend's box: its own, inside the outline of the visible panel around it.
    QRectF legendBox(size_t element, const ScreenState& state) const;
    // The visible panel an element lies in (its box's centre inside the
    // outline): a frame, else the glass; none outside every outline.
    std::optional<ScreenFrame> panelOf(size_t element, const ScreenState& state) const;
    // Every visible outline: the frames, then the glass.
    std::vector<ScreenFrame> frames(const ScreenState& state) const;
    // Pixels kept clear between a legend and any other ink or line.
    static constexpr double Clearance = 1;
    // Whether an element's text is digits (a seven- or fourteen-segment face).
    bool isDigits(size_t element) const { return m_elements[element].digits; }

private:
    struct Element {
        QRect rect;
        QFont font;       // at the designed size; digits in their face's proportions
        double baseline;  // digits: pixels from the box's top to the baseline
        bool digits;
    };
    std::optional<ScreenFrame> panelAmong(const std::vector<ScreenFrame>& all, size_t element) const;
    QRectF boxIn(const std::optional<ScreenFrame>& panel, size_t element) const;
    PlacedText placeDigits(size_t i, const ElementState& s, const std::vector<QRectF>& legendBoxes) const;
    PlacedText placeLegend(size_t i, const ElementState& s, const QRectF& box, const QPainterPath& inside,
                           const std::vector<QRectF>& obstacles) const;

    const ScreenLayout& m_layout;
    std::vector<Element> m_elements;
    // Measuring text is the costly part of a step; a screen shows the same
    // few texts again and again. Keyed by element, text and what is in the way.
    mutable QHash<QByteArray, PlacedText> m_placed;
};
