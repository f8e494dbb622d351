#pragma once
// The tissue bars of one sample: one bar per compartment in percent of its
// M-value, dark green up to 100 % and dark red above, cut at 120 %, standing on
// a base line `lineBase` twips above the bottom edge, with a light grey line at
// 100 %. Widget-free: the DisplayTissue control paints what this computes.
//
// Twips throughout, x to the right and y downwards from the top-left corner.

#include <QRect>
#include <cstdint>
#include <vector>

class Profile;

struct TissueBarsRequest {
    int32_t width = 0;   // twips
    int32_t height = 0;  // twips
    int16_t lineBase = 400;
    int16_t xInterval = 50;
    const Profile* profile = nullptr;
    int16_t tissueCount = 0;  // as the profile gave it when it was added
    int16_t step = 0;
};

enum class TissueBarsOutcome {
    Nothing,         // no profile: the last drawing stays
    BackgroundOnly,  // stop, free-dive and gauge dives; a height too small for the scale
    Bars,
};

struct TissueBar {
    QRect rect;      // twips; the top edge is the bar's height above the base line
    bool overLimit;  // above 100 %: drawn red
};

struct TissueBarsDrawing {
    TissueBarsOutcome outcome = TissueBarsOutcome::Nothing;
    int32_t base = 0;   // y of the base line
    int32_t scale = 0;  // twips per percent
    int32_t barWidth = 0;
    int32_t limitLineY = 0;  // y of the 100 % line, drawn across the whole width
    std::vector<TissueBar> bars;
    // Whether the drawing counts as the last step shown (not for the dives
    // that show an empty control).
    bool remembersStep() const { return outcome == TissueBarsOutcome::Bars; }
};

// The drawing of the profile's sample: the dive decides whether bars are shown.
// A step past the last sample shows the last sample's loads.
TissueBarsDrawing layoutTissueBars(const TissueBarsRequest& request);
// The bars of the given loads (percent), one per compartment, n = tissueCount.
TissueBarsDrawing layoutTissueLoads(int32_t width, int32_t height, int16_t lineBase, int16_t xInterval,
                                    int16_t tissueCount, const std::vector<int16_t>& loads);

namespace tissueBars {
inline constexpr int32_t CutPercent = 120;
inline constexpr int32_t LimitPercent = 100;
inline constexpr int32_t FirstBarLeft = 200;
// Height kept free above the bars whatever the base line: 120 % spans the rest.
inline constexpr int32_t HeadRoom = 400;
}  // namespace tissueBars
