/*
 * Turns a size and a computed profile into scales, point arrays and a draw list. layoutChart sets
 * the axes first, then leaves early with an outcome if there is no profile, no computed data, no
 * sample or no room. Otherwise it derives the scales and adds axes, time grid, depth rows and
 * level lines before the dive's segments, so the dive is painted over them. The same pass over the
 * points fills the arrays and the edit markers, which keeps the drawn line and the positions used
 * for finding a sample identical.
 */
#include "chart/ChartLayout.h"

#include "Profile.h"
#include "ProfileChartRules.h"
#include "TissueModelBase.h"
#include "chart/ChartLabels.h"
#include "model/Settings.h"
#include "platform/Convert.h"

#include <algorithm>
#include <cmath>

namespace {

// With a chart of 6990 by 4770 the plot runs from x 600 to 6690 and from y 300 to 4170, so it is
// 6090 wide and 3870 high; the time axis is drawn at 4370.
constexpr float AxisX = 600;     // depth axis, time 0
constexpr float SurfaceY = 300;  // 0 m
constexpr float RightMargin = 300;
constexpr float RangeBottomMargin = 600;
constexpr float TimeAxisMargin = 400;  // drawn time axis, 200 below the depth range
// The depth labels end this far left of the depth axis, so that a long one
// ("225.4") stays clear of it as a short one does.
constexpr float DepthLabelGap = 60;
constexpr float MaxDepthLabelMargin = 630;
constexpr float TimeLabelAbove = 10;
constexpr int LabelPoints = 8;
// A grid step that lands on the right border after adding up float steps.
constexpr float BorderTolerance = 0.5f;

const Rgb White{255, 255, 255};
const Rgb Silver{192, 192, 192};
const Rgb Red{255, 0, 0};
const Rgb Yellow{255, 255, 0};
// Labels, edit markers and the rubber band use the chart's designed foreground.
const Rgb Foreground = White;

float roundFloat(float v) { return static_cast<float>(convert::roundHalfEven(static_cast<double>(v))); }

void addLine(ChartLayout& l, ChartLineKind kind, QPointF a, QPointF b, Rgb c, int width, PenStyle style) {
    l.items.lines.push_back(ChartLine{kind, a, b, c, width, style});
}

void addText(ChartLayout& l, ChartTextKind kind, QPointF at, QString text, double rightBorder = 0) {
    l.items.texts.push_back(ChartText{kind, at, LabelPoints, std::move(text), Foreground, rightBorder, 0});
}

// A depth label ending left of the depth axis, its top at `top`.
void addDepthText(ChartLayout& l, ChartTextKind kind, float top, QString text) {
    // The right edge is 600 - 60 = 540. Because it is not 0, it places the text, and the x of 0 in
    // the top-left corner does not count.
    l.items.texts.push_back(
        ChartText{kind, {0, top}, LabelPoints, std::move(text), Foreground, 0, AxisX - DepthLabelGap});
}

}  // namespace

// Serves both the drawing and the hit test of a press, so the square seen is the square that
// reacts.
QRectF editMarkerOf(float x, float y) {
    return QRectF(x - EditMarkerSize / 2, y - EditMarkerSize / 2, EditMarkerSize, EditMarkerSize);
}

// The cast yields null for a model of another type and for no model; both then fall back to the
// general limit.
int32_t modelSampleLimit(const Profile& profile) {
    if (const auto* model = dynamic_cast<const TissueModelBase*>(profile.model())) return model->tableEnd() - 1;
    return profileChart::SampleLimit;
}

ChartLayout layoutChart(const ChartRequest& request) {
    ChartLayout l;
    const float W = request.width, H = request.height;
    // Set before the first early return, so the axes are valid for every outcome.
    l.asseY = QLineF(AxisX, SurfaceY, AxisX, H - RangeBottomMargin);
    l.asseX = QLineF(AxisX, H - RangeBottomMargin, W - RightMargin, H - RangeBottomMargin);
    if (!request.profile) return l;

    const Profile& profile = *request.profile;
    if (!profile.wasElaborated()) {
        l.outcome = ChartOutcome::NotElaborated;
        return l;
    }
    const DivePtr dive = profile.getCurrentDive();
    const int32_t allSamples = dive ? dive->getSamplesCount() : 0;
    // Steps beyond the model's table must not be read, so a longer dive is charted only up to the
    // smallest of the three limits.
    const int32_t samples = std::min({allSamples, profileChart::SampleLimit, modelSampleLimit(profile)});
    if (samples <= 0) {
        l.outcome = ChartOutcome::NoSamples;
        return l;
    }

    // 900 samples give n = 901 in normal mode, the extra point being the return to the surface,
    // and n = 900 in the planner.
    const int32_t n = request.simulationMode ? samples : samples + 1;
    const float maxDepth = profile.getMaxDepth(static_cast<int16_t>(samples));
    const float plotWidth = static_cast<float>(l.asseX.x2() - l.asseX.x1());
    const float plotHeight = static_cast<float>(l.asseY.y2() - l.asseY.y1());
    l.plotHeight = plotHeight;
    l.pointCount = n;
    // The scale is a whole number of twips: 3870 / 40 m = 96.75 becomes 97, so the deepest point
    // lies at 300 + 40 * 97 = 4180, slightly below the end of the depth range. A dive that never
    // leaves the surface gets 1 instead of a division by zero.
    l.depthScale = maxDepth > 0 ? roundFloat(plotHeight / maxDepth) : 1.0f;
    l.timeStep = plotWidth / static_cast<float>(n);
    if (plotWidth <= 0 || plotHeight <= 0 || l.depthScale <= 0 || l.timeStep <= 0) {
        l.outcome = ChartOutcome::TooSmall;
        // The count was already set above; it goes back to 0 because the point arrays stay empty.
        l.pointCount = 0;
        return l;
    }
    l.outcome = ChartOutcome::Drawn;
    const float scale = l.depthScale;
    const float right = W - RightMargin;
    const float timeAxisY = H - TimeAxisMargin;

    constexpr auto rows = static_cast<int32_t>(std::tuple_size_v<decltype(l.depthRows)>);
    static_assert(rows == profileChart::ScreenDepthRows);
    l.depthRows[0] = static_cast<int32_t>(roundFloat(SurfaceY));
    // Each row lies a quarter of the maximum depth below the rounded row before it. At 40 m and
    // scale 97 the rows are 300, 1270, 2240 and 3210; the maximum depth itself has only its label.
    for (size_t k = 1; k < l.depthRows.size(); ++k) {
        l.depthRows[k] = static_cast<int32_t>(
            roundFloat(static_cast<float>(l.depthRows[k - 1]) + maxDepth / static_cast<float>(rows) * scale));
    }

    const bool freeDive = dive->isFreeDive();
    l.gridInterval = freeDive ? profileChart::screenFreeDiveGridInterval(allSamples)
                              : profileChart::gridInterval(profileChart::diveMinutes(dive->getDiveTime(), allSamples));
    // The interval counts point steps and divides G below, so it must not be 0.
    const int32_t g = l.gridInterval;

    addLine(l, ChartLineKind::TimeAxis, {AxisX, timeAxisY}, {right, timeAxisY}, White, 2, PenStyle::Solid);
    addLine(l, ChartLineKind::DepthAxis, {AxisX, SurfaceY}, {AxisX, timeAxisY}, White, 2, PenStyle::Solid);
    addLine(l, ChartLineKind::RightBorder, {right, SurfaceY}, {right, timeAxisY}, Silver, 2, PenStyle::Solid);

    // Grid lines stop at the right border, and a label that would run past it ends there.
    const bool oneSecond = dive->isFreeDive1Sec();
    float x = AxisX + l.timeStep;
    for (int32_t G = 1; G <= n + 1; ++G, x += l.timeStep) {
        if (G % g != 0) continue;
        // Point n belongs exactly on the right border, but the summed float steps may end a
        // fraction beyond it. The tolerance keeps that line and still stops the one a full step
        // further.
        if (x > right + BorderTolerance) break;
        addLine(l, ChartLineKind::TimeGrid, {x, SurfaceY}, {x, timeAxisY}, Silver, 1, PenStyle::Solid);
        if (profileChart::hasTimeLabel(G, g, freeDive))
            addText(l, ChartTextKind::TimeLabel, {x, timeAxisY - TimeLabelAbove},
                    profileChart::timeLabel(G, freeDive, oneSecond), right);
    }

    for (int32_t k = 0; k < rows; ++k) {
        const auto y = static_cast<float>(l.depthRows[static_cast<size_t>(k)]);
        addLine(l, ChartLineKind::DepthRow, {AxisX, y}, {right, y}, Silver, 1, PenStyle::Solid);
        addDepthText(l, ChartTextKind::DepthLabel, y,
                     chartLabels::depthLabel(profileChart::rowDepth(maxDepth, k, rows)));
    }
    addDepthText(l, ChartTextKind::MaxDepthLabel, H - MaxDepthLabelMargin, chartLabels::depthLabel(maxDepth));

    // A level line is drawn only between the surface and the drawn time axis.
    auto levelInPlot = [&](float y) { return y >= SurfaceY && y < timeAxisY; };
    if (dive->isNitrox() && dive->getNitroxMixture() > 0) {
        // The depth at which the oxygen pressure reaches its limit: with 1.4 and a 32 % mixture,
        // 10 * (1.4 / 0.32 - 1) = 33.75 m. The check for a mixture above 0 protects the division.
        const float mod = 10.0f * (dive->getPPO2() / (static_cast<float>(dive->getNitroxMixture()) / 100.0f) - 1.0f);
        const float y = SurfaceY + mod * scale;
        if (levelInPlot(y))
            addLine(l, ChartLineKind::MaxOperatingDepth, {AxisX, y}, {right, y}, Red, 1, PenStyle::DashDotDot);
    }
    if (Settings::instance().isCurrentDiveComputerRGBM() && !freeDive) {
        for (const int16_t stop : {profile.getDeepStop1(), profile.getDeepStop2()}) {
            // -1 means that there is no such stop.
            if (stop == -1) continue;
            const float y = SurfaceY + static_cast<float>(stop) * scale;
            if (levelInPlot(y))
                addLine(l, ChartLineKind::DeepStop, {AxisX, y}, {right, y}, Yellow, 1, PenStyle::DashDotDot);
        }
    }

    const bool scuba = !(freeDive || dive->isBottomTime() || dive->hasStop());
    std::array<Rgb, 4> slotColour;
    for (int slot = 0; slot < 4; ++slot)
        slotColour[static_cast<size_t>(slot)] = rgbFromColorValue(Settings::instance().getProfileColor(slot));

    // Points 0..n take entries 1..n + 1, and the unused entry 0 makes n + 2.
    l.pointX.assign(static_cast<size_t>(n) + 2, 0.0f);
    l.pointY.assign(static_cast<size_t>(n) + 2, 0.0f);
    l.items.lines.reserve(l.items.lines.size() + static_cast<size_t>(n));
    if (request.editMode) l.items.squares.reserve(static_cast<size_t>(n));
    float startX = AxisX, startY = SurfaceY;
    for (int32_t i = 1; i <= n; ++i) {
        const auto step = static_cast<int16_t>(i);
        const float endX = startX + l.timeStep;
        const float endY = SurfaceY + profile.getDepth(step) * scale;
        // Entry i receives the start of segment i, which is point i - 1; the end of the segment
        // becomes the start of the next one.
        l.pointX[static_cast<size_t>(i)] = startX;
        l.pointY[static_cast<size_t>(i)] = startY;
        const int slot =
            profileChart::screenColourSlot(scuba, i, profile.getDecoFlag(step), profile.getMaxVelocity(step));
        addLine(l, ChartLineKind::Segment, {startX, startY}, {endX, endY}, slotColour[static_cast<size_t>(slot)], 2,
                PenStyle::Solid);
        // Point 0, the start at the surface, gets no marker. The press test skips it too, so both
        // must change together.
        if (request.editMode && i > 1) {
            l.items.squares.push_back(ChartSquare{editMarkerOf(startX, startY), Foreground});
        }
        startX = endX;
        startY = endY;
    }
    const size_t last = static_cast<size_t>(n) + 1;
    l.pointX[last] = startX;
    // The loop stores only segment starts, so the last point is added here: the surface in normal
    // mode, the depth of the newest sample in the planner.
    l.pointY[last] = request.simulationMode ? SurfaceY + profile.getDepth(static_cast<int16_t>(n)) * scale : SurfaceY;
    if (request.editMode) {
        l.items.squares.push_back(ChartSquare{editMarkerOf(l.pointX[last], l.pointY[last]), Foreground});
    }
    return l;
}
