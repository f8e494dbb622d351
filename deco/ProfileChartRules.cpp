/*
 * Works out grid spacing, labels and segment colours by plain arithmetic on sample numbers,
 * keeping nothing between calls. Grid steps and intervals are counted in samples: the minutes of a
 * dive give an interval, the interval decides which steps are labelled, and the label turns the
 * step back into time. Only the depth label depends on a setting, the user's unit.
 */
#include "ProfileChartRules.h"

#include "model/Internationalization.h"
#include "model/SampleClock.h"
#include "platform/Convert.h"

#include <algorithm>

namespace profileChart {

int32_t diveMinutes(int32_t diveTime, int32_t samples) {
    if (diveTime != 0 || samples <= 0) return diveTime;
    // Rounds up: at three samples a minute, 7 samples give (7 + 2) / 3 = 3 minutes.
    return (samples + sampleClock::SamplesPerMinute - 1) / sampleClock::SamplesPerMinute;
}

int32_t gridInterval(int32_t diveMinutes) {
    // One more minute between grid lines for every half hour of the dive, at most five.
    constexpr int32_t MinutesPerStep = 30;
    constexpr int32_t MostMinutes = 5;
    // A dive of 95 minutes gives 95 / 30 + 1 = 4. The lower bound keeps a negative dive time from
    // producing a zero or negative interval.
    const int32_t minutes = std::clamp(diveMinutes / MinutesPerStep + 1, 1, MostMinutes);
    return minutes * sampleClock::SamplesPerMinute;
}

int32_t screenFreeDiveGridInterval(int32_t samples) {
    const auto g = static_cast<int32_t>(convert::roundHalfEven(samples / static_cast<double>(ScreenFreeDiveLines)));
    // One or two samples round to 0, which is no usable interval.
    return std::max(g, 1);
}

int32_t pageGridInterval(int32_t diveMinutes, bool freeDive, int32_t points) {
    if (!freeDive || points < PageFreeDiveGridFrom) return gridInterval(diveMinutes);
    const int32_t lines = points <= PageFreeDiveLongFrom ? PageFreeDiveLinesShort : PageFreeDiveLinesLong;
    // No lower bound is needed, as at least 100 points over 10 lines give 10 or more.
    return static_cast<int32_t>(convert::roundHalfEven(points / static_cast<double>(lines)));
}

bool hasTimeLabel(int32_t step, int32_t interval, bool freeDive) {
    // The interval is tested first, so the remainder is never taken by zero.
    if (interval <= 0 || step % interval != 0) return false;
    return freeDive || step % (GridLinesPerTimeLabel * interval) == 0;
}

QString timeLabel(int32_t step, bool freeDive, bool oneSecondSamples) {
    if (!freeDive) return QString::number(sampleClock::minutesOf(step));
    // Multiplied in 64 bits so that a large step cannot overflow. Minutes are not carried into
    // hours: 3725 seconds read "62:05".
    const int64_t seconds = int64_t{step} * sampleClock::freeDiveSampleSeconds(oneSecondSamples);
    return QStringLiteral("%1:%2")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

bool isAscentViolation(int32_t sample, int16_t ascentCode) {
    return sample >= FirstViolationSample && ascentCode == ViolationAscentCode;
}

ColourSlot screenColourSlot(bool scuba, int32_t sample, int16_t decoFlag, int16_t ascentCode) {
    if (!scuba) return Normal;
    const bool violation = isAscentViolation(sample, ascentCode);
    if (decoFlag == 0) return violation ? AscentViolation : Normal;
    return violation ? DecompressionWithAscentViolation : Decompression;
}

std::optional<ColourSlot> pageColourSlot(bool plainColours, bool freeDive, int32_t sample, int16_t decoFlag,
                                         int16_t ascentCode) {
    std::optional<ColourSlot> slot;
    if (plainColours) slot = decoFlag == 0 ? Normal : Decompression;
    const bool violation = isAscentViolation(sample, ascentCode);
    if (violation && !freeDive) slot = AscentViolation;
    // Comes last because it replaces the plain violation colour set above. Without plainColours
    // the deco flag plays no part.
    if (violation && plainColours && decoFlag != 0) slot = DecompressionWithAscentViolation;
    return slot;
}

float rowDepth(float maxDepth, int32_t row, int32_t steps) {
    return steps > 0 ? maxDepth * static_cast<float>(row) / static_cast<float>(steps) : 0.0f;
}

double depthLabelValue(float metres) {
    const double value =
        convert::roundHalfEven(static_cast<double>(Internationalization::instance().getDepthValue(metres)), 1);
    return value == 0.0 ? 0.0 : value;  // no "-0"
}

std::optional<double> labelLeft(double left, double width, double rightBorder, double previousRight) {
    if (left + width <= rightBorder) return left;
    const double moved = rightBorder - width;
    // With the border at 100, a label 20 wide at 95 moves to 80; it is dropped if the one before
    // ends at 85, but kept if that ends at exactly 80.
    if (moved < previousRight) return std::nullopt;
    return moved;
}

}  // namespace profileChart
