/*
 * Draws one computed dive as a depth curve inside a rectangle of the page. Sample depths are first
 * turned into page points, and the same horizontal step and vertical scale then place the ticks,
 * grid, limit lines and diver's circle, so that they line up with the curve. The device keeps pen
 * width, line style, font and current position between calls, so moving one block can change how
 * the next one looks.
 */
#include "engine/ProfileGraph.h"

#include "Profile.h"
#include "ProfileChartRules.h"
#include "engine/PageContext.h"
#include "engine/PageText.h"
#include "model/Settings.h"
#include "platform/MessageService.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

QString depthLabel(float metres) { return pageText::number(profileChart::depthLabelValue(metres)); }

}  // namespace

// A profile that is not computed brings up a message and a dive without samples draws nothing;
// neither case throws from here, so printProfileOnly goes on with its page.
void printProfile(PageContext& context, const Profile& profile, int16_t position, const PageRect& area) {
    PageDevice& d = context.device;
    const DeviceColors& c = context.colors;
    if (!profile.wasElaborated()) {
        msgBox(QStringLiteral("[PrinterManager.printProfile] Profile not computed"), MsgStyle::Critical);
        return;
    }
    const DivePtr dive = profile.getCurrentDive();
    const int n = dive->getSamplesCount();
    const int minutes = profileChart::diveMinutes(dive->getDiveTime(), n);
    if (n <= 0) return;

    // Geometry, in twips, held in single precision.
    const float x0 = static_cast<float>(area.left) + 500;
    // The 500 twips on the left hold the depth labels. The time axis lies 100 twips below the
    // deepest point of the curve and 100 above the bottom of the area.
    const float y0 = static_cast<float>(area.top);
    const float gw = static_cast<float>(area.width) - 500;
    const float gh = static_cast<float>(area.height) - 200;
    const float yAxis = y0 + gh + 100;
    // Points run from 0 to limit: the first and the last lie on the surface, those between carry
    // sample depths. Three samples give a limit of 4 and so five points; a longer dive is cut at
    // SampleLimit and closes there.
    const int limit = std::min(n + 1, profileChart::SampleLimit);
    const float maxDepth = profile.getMaxDepth(static_cast<int16_t>(limit - 1));
    const float xStep = gw / static_cast<float>(limit);
    // A greatest depth of 0 would divide by zero. Otherwise 30 m on a gh of 6000 gives 200 twips a
    // metre, and 12 m lies 2400 below y0.
    const float yScale = maxDepth > 0 ? gh / maxDepth : 1.0f;
    const bool freeDive = dive->isFreeDive();
    const bool printer = d.isPrinter();

    std::vector<float> px(static_cast<size_t>(limit) + 1), py(static_cast<size_t>(limit) + 1);
    px[0] = x0;
    py[0] = y0;
    for (int k = 1; k < limit; ++k) {
        px[static_cast<size_t>(k)] = x0 + static_cast<float>(k) * xStep;
        py[static_cast<size_t>(k)] = y0 + profile.getDepth(static_cast<int16_t>(k)) * yScale;
    }
    px[static_cast<size_t>(limit)] = x0 + static_cast<float>(limit) * xStep;
    py[static_cast<size_t>(limit)] = y0;
    const int tick = profileChart::pageGridInterval(minutes, freeDive, limit);

    // Axes.
    d.setDrawWidth(2);
    d.setDrawStyle(LineStyle::Solid);
    d.line(x0, yAxis, x0 + gw, yAxis, rgbColor(0, 0, 0));
    d.line(x0, y0, x0, yAxis, rgbColor(0, 0, 0));

    // Time ticks and labels; a label that would run past the right border (into
    // the frame and shadow of the data page) ends at it, or is left out.
    setDeviceFont(d, QStringLiteral("Tahoma"), false, true, 8);
    const bool oneSecond = dive->isFreeDive1Sec();
    double previousRight = x0;
    for (int k = 1; k <= limit; ++k) {
        if (k % tick != 0) continue;
        const float x = x0 + static_cast<float>(k) * xStep;
        d.setDrawWidth(1);
        d.line(x, y0, x, yAxis, c.colorGrid);
        d.setDrawWidth(2);
        if (!profileChart::hasTimeLabel(k, tick, freeDive)) continue;
        const QString label = profileChart::timeLabel(k, freeDive, oneSecond);
        const double width = d.textWidth(label);
        if (const auto left = profileChart::labelLeft(x, width, x0 + gw, previousRight)) {
            d.moveTo(*left, yAxis);
            d.print(label);
            // Moved only when a label is printed, so a label left out takes no room from the next
            // one.
            previousRight = *left + width;
        }
    }

    // Right border.
    d.setDrawWidth(1);
    d.line(x0 + gw, y0, x0 + gw, yAxis, c.colorGrid);

    // Depth grid: 15 levels from the surface to the greatest depth.
    setDeviceFont(d, QStringLiteral("Tahoma"), false, false, 8);
    d.setDrawWidth(1);
    float level = y0;
    constexpr int steps = profileChart::PageDepthSteps;
    const float levelStep = (maxDepth / static_cast<float>(steps)) * yScale;
    for (int k = 0; k < steps; ++k) {
        const float y = std::floor(level);
        d.line(x0, y, x0 + gw, y, c.colorGrid);
        d.setCurrentX(x0 - 500);
        d.print(depthLabel(profileChart::rowDepth(maxDepth, k, steps)));
        // The level stays unrounded and only the drawn y is floored, so rounding does not add up
        // over the rows.
        level += levelStep;
    }
    d.setCurrentX(x0 - 500);
    d.setCurrentY(std::floor(level));
    d.print(depthLabel(maxDepth));

    // A horizontal line of the graph, drawn only where it lies inside the graph:
    // a depth above the surface would cross the page's heading.
    auto insideGraph = [&](float y) { return y >= y0 && y < yAxis; };

    // Maximum operating depth of a nitrox dive.
    if (dive->isNitrox() && dive->getNitroxMixture() > 0) {
        d.setDrawWidth(printer ? 4 : 1);
        d.setDrawStyle(LineStyle::DashDotDot);
        // Pressure limit over oxygen fraction, less 1 bar at the surface, at 10 m a bar: 1.4 and
        // 32 % give 4.375 bar, so 33.75 m. At 200 twips a metre that is 6750 below y0; with a gh
        // of 6000 the axis is at 6100, and no line is drawn.
        const float mod = static_cast<float>((dive->getPPO2() / (dive->getNitroxMixture() / 100.0) - 1) * 10);
        const float yMod = y0 + mod * yScale;
        if (insideGraph(yMod)) d.line(x0, yMod, x0 + gw, yMod, c.colorMOD);
    }

    // Deep stops of the RGBM models.
    if (Settings::instance().isCurrentDiveComputerRGBM()) {
        d.setDrawWidth(printer ? 4 : 1);
        d.setDrawStyle(LineStyle::DashDotDot);
        for (const int16_t stop : {profile.getDeepStop1(), profile.getDeepStop2()}) {
            if (stop == -1) continue;
            const float y = y0 + static_cast<float>(stop) * yScale;
            if (insideGraph(y)) d.line(x0, y, x0 + gw, y, c.colorDeepStop);
        }
    }

    // The profile, segment by segment, coloured by the state at its end.
    d.setDrawStyle(LineStyle::Solid);
    d.setDrawWidth(printer ? 6 : 2);
    d.moveTo(x0, y0);
    const bool plainColours = !dive->hasStop() && !dive->isBottomTime();
    // The order must match the slots pageColourSlot returns. An empty answer keeps the colour of
    // the segment before, black at the start.
    const int32_t slotColour[] = {c.colorNormal, c.colorAscent, c.colorDeco, c.colorDecoAscent};
    int32_t color = rgbColor(0, 0, 0);
    for (int k = 1; k <= limit; ++k) {
        const auto step = static_cast<int16_t>(k);
        if (const auto slot = profileChart::pageColourSlot(plainColours, freeDive, k, profile.getDecoFlag(step),
                                                           profile.getMaxVelocity(step)))
            color = slotColour[*slot];
        d.lineTo(px[static_cast<size_t>(k)], py[static_cast<size_t>(k)], color);
    }

    // The diver.
    d.setDrawWidth(2);
    // A negative position means no diver; the upper bound keeps the index inside px and py.
    if (position >= 0 && position <= limit)
        d.circle(px[static_cast<size_t>(position)], py[static_cast<size_t>(position)], 100);
}
