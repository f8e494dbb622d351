#pragma once
// The rules that the profile chart on the screen and the profile graph on a
// printed page share: how many samples are drawn, where the time grid falls
// and which of its lines carry a label, what the time and depth labels say and
// when a segment shows an ascent violation. Where the screen and the page
// follow different rules, both are here under their own names.
//
// Widget-free: the chart's layout and the page's graph draw what these say.

#include "model/Dive.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace profileChart {

// Neither draws more than this: the screen at most this many samples, the page
// at most this many points (the samples and the return to the surface). The
// RGBM model computes no more samples either.
inline constexpr int32_t SampleLimit = Dive::MAX_RGBM_MODEL_SAMPLES;

// An ordinary dive's time label stands under every fifth grid line.
inline constexpr int32_t GridLinesPerTimeLabel = 5;

// The ascent-rate code that is a violation; it counts from this sample on (the
// first minute of a dive never shows one).
inline constexpr int16_t ViolationAscentCode = 5;
inline constexpr int32_t FirstViolationSample = 4;

// The screen's depth rows: at 0, 1/4, 1/2 and 3/4 of the maximum depth.
inline constexpr int32_t ScreenDepthRows = 4;
// The page's depth levels: 15 from the surface to the maximum depth, 14 steps apart.
inline constexpr int32_t PageDepthSteps = 14;

// The page draws a free dive's grid by its length from this many points on.
inline constexpr int32_t PageFreeDiveGridFrom = 100;
// Above this many points the page's free-dive grid is a fifteenth of them, else a tenth.
inline constexpr int32_t PageFreeDiveLongFrom = 10000;
inline constexpr int32_t PageFreeDiveLinesShort = 10;
inline constexpr int32_t PageFreeDiveLinesLong = 15;
// The screen's free-dive grid is a quarter of the samples.
inline constexpr int32_t ScreenFreeDiveLines = 4;

// A dive's length in whole minutes: its dive time, or for a dive without one
// (a plan not saved yet) the minutes its samples span, a started minute
// counting. A plan is saved with it, so the plan and the saved dive are
// charted alike.
int32_t diveMinutes(int32_t diveTime, int32_t samples);
// The grid interval of an ordinary dive, in samples, from its minutes
// (diveMinutes): a line every 1, 2, 3, 4 or 5 minutes (below 30, 60, 90, 120 minutes
// and from 120 minutes on).
int32_t gridInterval(int32_t diveMinutes);
// The screen's grid interval of a free-dive session: a quarter of its samples
// (halves to even), at least 1.
int32_t screenFreeDiveGridInterval(int32_t samples);
// The page's grid interval: a free dive of at least PageFreeDiveGridFrom
// points gets a tenth of them (a fifteenth above PageFreeDiveLongFrom), halves
// to even; every other dive the interval of its dive time.
int32_t pageGridInterval(int32_t diveMinutes, bool freeDive, int32_t points);

// Whether grid step `step` (a multiple of `interval`) carries a time label:
// every grid line of a free dive, every fifth of any other dive.
bool hasTimeLabel(int32_t step, int32_t interval, bool freeDive);
// The time label of a grid step: whole minutes of an ordinary dive ("5",
// "10"), or "mm:ss" of a free dive with at least two digits each.
QString timeLabel(int32_t step, bool freeDive, bool oneSecondSamples);

// Whether the segment to sample `sample` shows an ascent violation.
bool isAscentViolation(int32_t sample, int16_t ascentCode);

// The profile colours, as the settings number them.
enum ColourSlot { Normal = 0, AscentViolation = 1, Decompression = 2, DecompressionWithAscentViolation = 3 };

// The screen's colour of the segment to `sample`: a free, gauge or stop dive
// (`scuba` false) is drawn normal throughout; a scuba dive by its deco flag and
// ascent violation.
ColourSlot screenColourSlot(bool scuba, int32_t sample, int16_t decoFlag, int16_t ascentCode);
// The page's colour of the segment to `sample`; nothing when the segment keeps
// the colour of the one before. A dive without the stop setting and not in
// gauge mode (`plainColours`) takes normal or decompression; from the fourth
// sample an ascent violation overrides it (not on a free dive, unless in
// decompression). So a stop or gauge dive keeps the page's starting colour
// until its first violation and the violation colour from there.
std::optional<ColourSlot> pageColourSlot(bool plainColours, bool freeDive, int32_t sample, int16_t decoFlag,
                                         int16_t ascentCode);

// The depth a row stands for: `row` steps of `steps` down to the maximum depth.
float rowDepth(float maxDepth, int32_t row, int32_t steps);
// The value a depth label shows for a depth in metres: in the user's unit,
// rounded to one decimal, halves to even. A row's label shows the depth the row
// stands for (rowDepth), not the depth under the whole twip it is drawn at, so
// that every size of chart and page labels the same dive alike.
double depthLabelValue(float metres);

// Where a time label of `width` whose left edge belongs at `left` is written:
// there, unless it would run past `rightBorder`; then it ends at the border.
// Moved so, a label that would reach back over the one before it (which ends
// at `previousRight`) is left out: nothing.
std::optional<double> labelLeft(double left, double width, double rightBorder, double previousRight);

}  // namespace profileChart
