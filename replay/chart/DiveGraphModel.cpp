/*
 * Holds the state of the chart between redraws: the layout, the place of the diver marker and a
 * depth drag in progress. redraw() rebuilds the layout from size, profile and modes; marker moves
 * and presses then look up its point arrays, so they have no effect until a redraw has succeeded.
 * In edit mode a press on a marker starts a drag, dragMove returns the rubber band to show, and
 * release turns the final height into a change request that the caller has to apply.
 */
#include "chart/DiveGraphModel.h"

#include "chart/ChartLabels.h"
#include "platform/AppError.h"
#include "platform/Convert.h"

#include <algorithm>

namespace {
constexpr float SurfaceY = 300;
constexpr int32_t DuplicateKeyInCollection = 457;
}  // namespace

void DiveGraphModel::setSize(float widthTwips, float heightTwips) {
    m_width = widthTwips;
    m_height = heightTwips;
}

// A second profile is refused with an error until resetProfile has removed the first.
void DiveGraphModel::addProfile(std::shared_ptr<const Profile> profile) {
    if (m_profile) {
        throw AppError(DuplicateKeyInCollection, QStringLiteral("DiveGraph.addProfile"),
                       QStringLiteral("This key is already associated with an element of this collection"));
    }
    m_profile = std::move(profile);
    m_notElaboratedShown = false;
}

void DiveGraphModel::resetProfile() {
    m_profile.reset();
    endDrag();
}

// Returns true when the host should tell the user that the profile is not computed, once for each
// profile added.
bool DiveGraphModel::redraw() {
    const int32_t previousCount = m_layout.pointCount;
    m_layout = layoutChart(ChartRequest{m_width, m_height, m_profile.get(), m_simulation, m_editMode});
    if (!m_layout.drawn()) {
        // Nothing charted: no step of an earlier drawing may be reached any more.
        m_markerVisible = false;
        endDrag();
    } else {
        // A drag remembers a step and its neighbours' positions, which no longer fit when the
        // number of points changes.
        if (m_layout.pointCount != previousCount) endDrag();
        if (!m_editMode) m_markerVisible = true;
    }
    const bool tell = m_layout.outcome == ChartOutcome::NotElaborated && !m_notElaboratedShown;
    if (tell) m_notElaboratedShown = true;
    return tell;
}

void DiveGraphModel::setDepthChange(bool on) {
    m_editMode = on;
    m_markerVisible = !on;
    if (!on) endDrag();
}

void DiveGraphModel::setDiverOn(bool on) {
    m_diverOn = on;
    m_markerVisible = on;
}

bool DiveGraphModel::moveDiver(int32_t i) {
    if (!m_markerVisible) return false;
    const int32_t n = m_layout.pointCount;
    // Also rejects steps while the arrays are empty, as after a redraw that charted nothing.
    if (i < 0 || i > n || m_layout.pointX.size() < static_cast<size_t>(n) + 2) return false;
    const auto entry = static_cast<size_t>(i) + 1;
    // Right of its point; where that would run off the chart (the last points
    // of a dive, the planner's newest sample), left of it, ending at the point.
    const float x = m_layout.pointX[entry];
    m_markerPlace = QPointF(x + MarkerWidth <= m_width ? x : x - MarkerWidth, m_layout.pointY[entry] - MarkerRaise);
    m_step = static_cast<int16_t>(i);
    return true;
}

// Gives the first point at or right of x, -1 left of the chart and n + 2 beyond the last point.
// With points at 600 and 606.76, x = 605 gives 1; anything from 0 to 600 gives 0, because entry 0
// is 0.
int32_t DiveGraphModel::stepAtX(float x) const {
    const std::vector<float>& px = m_layout.pointX;
    if (px.empty() || x < px.front()) return -1;
    const int32_t n = m_layout.pointCount;
    if (x > px.back()) return n + 2;
    // The lowest a with px[a] <= x <= px[a + 1]: the entries only grow.
    const auto firstNotBelow = std::lower_bound(px.begin() + 1, px.end(), x);
    return static_cast<int32_t>(firstNotBelow - px.begin()) - 1;
}

DiveGraphModel::PressOutcome DiveGraphModel::press(QPointF at) {
    PressOutcome outcome;
    if (!m_editMode) {
        if (!m_markerVisible) return outcome;
        const int32_t a = stepAtX(static_cast<float>(at.x()));
        if (a >= 0 && a <= m_layout.pointCount && moveDiver(a)) outcome.movedTo = static_cast<int16_t>(a);
        return outcome;
    }
    if (m_drag || dragScale() <= 0) return outcome;
    const std::vector<float>& px = m_layout.pointX;
    const std::vector<float>& py = m_layout.pointY;
    const int32_t n = m_layout.pointCount;
    // Starts at entry 2, as point 0 has no marker. Squares of 70 twips overlap when points are
    // closer than that, and the earliest one hit wins.
    for (int32_t a = 2; a <= n + 1; ++a) {
        const auto e = static_cast<size_t>(a);
        const QRectF square = editMarkerOf(px[e], py[e]);
        if (at.x() < square.left() || at.x() > square.right() || at.y() < square.top() || at.y() > square.bottom())
            continue;
        Drag d;
        d.pressed = at;
        d.step = static_cast<int16_t>(a - 1);
        d.previous = QPointF(px[e - 1], py[e - 1]);
        // The last marker has no next point: its band returns to the press point.
        d.next = a < n + 1 ? QPointF(px[e + 1], py[e + 1]) : at;
        m_drag = d;
        m_band.reset();
        outcome.dragStarted = true;
        return outcome;
    }
    return outcome;
}

int32_t DiveGraphModel::dragScale() const {
    if (!m_layout.drawn()) return 0;
    // A scale of 1 is what a flat profile gets and is too fine for dragging, so the plot height is
    // divided over the deepest depth allowed. A plot lower than that many twips gives 0, which
    // callers treat as no drag.
    if (m_layout.depthScale == 1.0f) {
        return static_cast<int32_t>(convert::roundHalfEven(static_cast<double>(m_layout.plotHeight))) /
               DeepestDragMetres;
    }
    return static_cast<int32_t>(convert::roundHalfEven(static_cast<double>(m_layout.depthScale)));
}

std::optional<int32_t> DiveGraphModel::depthAt(float y) const {
    const int32_t scale = dragScale();
    if (scale <= 0) return std::nullopt;
    const double offset = convert::roundHalfEven(static_cast<double>(y) - SurfaceY);
    // Keeps the conversion to int32_t within its range.
    if (offset > 2e9 || offset < -2e9) return std::nullopt;
    // Whole metres, cut towards zero: at scale 97, y = 590 is 290 / 97 = 2 m.
    return static_cast<int32_t>(offset) / scale;
}

std::optional<RubberBand> DiveGraphModel::dragMove(float y) {
    if (!m_drag) return std::nullopt;
    const std::optional<int32_t> d = depthAt(y);
    if (!d) return std::nullopt;
    // The point keeps the x of the press; only its depth follows the mouse.
    const QPointF dragged(m_drag->pressed.x(), y);
    m_band = RubberBand{m_drag->previous, dragged, m_drag->next, chartLabels::depthReadout(*d)};
    return m_band;
}

std::optional<DepthChangeRequest> DiveGraphModel::release(float y) {
    if (!m_drag || y <= SurfaceY) return std::nullopt;
    const std::optional<int32_t> d = depthAt(y);
    if (!d || *d < 0 || *d > DeepestDragMetres) return std::nullopt;
    // The request carries tenths of a metre, so 23 m becomes 230. It is built before endDrag,
    // which clears the step it needs.
    const DepthChangeRequest change{static_cast<float>(*d * 10), m_drag->step};
    endDrag();
    return change;
}

void DiveGraphModel::endDrag() {
    m_drag.reset();
    m_band.reset();
}
