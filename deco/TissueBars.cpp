#include "TissueBars.h"

#include "Profile.h"

#include <algorithm>

TissueBarsDrawing layoutTissueBars(const TissueBarsRequest& r) {
    TissueBarsDrawing d;
    if (!r.profile) return d;
    const DivePtr dive = r.profile->getCurrentDive();
    if (dive && (dive->hasStop() || dive->isFreeDive() || dive->isBottomTime())) {
        d.outcome = TissueBarsOutcome::BackgroundOnly;
        return d;
    }
    // The chart's closing point after the last sample (End of Dive) has no
    // tissues of its own: the bars keep the last sample's, the most loaded.
    int16_t step = r.step;
    if (dive && step > dive->getSamplesCount())
        step = static_cast<int16_t>(std::max<int32_t>(dive->getSamplesCount(), 0));
    return layoutTissueLoads(r.width, r.height, r.lineBase, r.xInterval, r.tissueCount, r.profile->getTissue(step));
}

TissueBarsDrawing layoutTissueLoads(int32_t width, int32_t height, int16_t lineBase, int16_t xInterval,
                                    int16_t tissueCount, const std::vector<int16_t>& loads) {
    TissueBarsDrawing d;
    const int32_t n = std::max<int32_t>(tissueCount, 0);
    d.base = height - lineBase;
    d.barWidth = (width - (n + 1) * xInterval) / (n + 1);
    d.scale = (height - tissueBars::HeadRoom) / tissueBars::CutPercent;
    // A control too low for one twip a percent would draw its bars downwards.
    if (d.scale <= 0) {
        d.outcome = TissueBarsOutcome::BackgroundOnly;
        return d;
    }
    d.outcome = TissueBarsOutcome::Bars;
    d.limitLineY = d.base - tissueBars::LimitPercent * d.scale;
    // Too narrow for bars: only the 100 % line.
    if (d.barWidth <= 0) return d;

    const size_t count = std::min(static_cast<size_t>(n), loads.size());
    d.bars.reserve(count);
    for (size_t j = 0; j < count; ++j) {
        const int32_t v = std::clamp<int32_t>(loads[j], 0, tissueBars::CutPercent);
        const int32_t left = tissueBars::FirstBarLeft + static_cast<int32_t>(j) * (d.barWidth + xInterval);
        const int32_t high = v * d.scale;
        d.bars.push_back(TissueBar{QRect(left, d.base - high, d.barWidth, high), loads[j] > tissueBars::LimitPercent});
    }
    return d;
}
