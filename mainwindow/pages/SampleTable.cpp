/*
 * Builds the text of the sample table in one walk over the dive's samples, which are numbered from
 * 1. Depth and marks come straight from each sample, while tank pressure is a running value: it
 * starts at the dive's start pressure and loses the drops stored in the samples' misc values.
 * Outside free dives three samples make a minute, so the pressure is updated on the first of the
 * three and shown on the third.
 */
#include "pages/SampleTable.h"

#include "model/Internationalization.h"
#include "model/ModelCodes.h"
#include "model/SampleClock.h"
#include "model/Settings.h"
#include "platform/NumberText.h"

#include <cmath>

namespace sampleTable {

// With one second between samples, free-dive sample 75 gives 75 / 60 = 1 and 75 % 60 = 15, written
// 01' 15". `configuredCode` matters for free dives alone.
QString timeText(int i, bool freeDive, int32_t configuredCode) {
    if (freeDive) {
        const int elapsed = i * sampleClock::freeDiveSampleSeconds(isOneSecondFreeDiveModel(configuredCode));
        return QStringLiteral("%1' %2\"")
            .arg(elapsed / 60, 2, 10, QLatin1Char('0'))
            .arg(elapsed % 60, 2, 10, QLatin1Char('0'));
    }
    // The minutes carry the blank of a positive number.
    return QLatin1Char(' ') + QString::number(sampleClock::minutesOf(i)) + QStringLiteral("' ") +
           QStringLiteral("%1").arg(sampleClock::secondsPastMinute(i), 2, 10, QLatin1Char('0')) + QLatin1Char('"');
}

std::vector<Row> rows(const Dive* dive) {
    std::vector<Row> out;
    if (!dive || !dive->hasSamples()) return out;
    const Dive& d = *dive;
    const Settings& settings = Settings::instance();
    const Internationalization& units = Internationalization::instance();
    const int32_t code = settings.currentDiveComputer();
    const bool air = settings.isCurrentDiveComputerAir();
    const bool freeDive = d.isFreeDive();
    const int count = d.getSamplesCount();
    const QString dash = QStringLiteral("-");
    const QString star = QStringLiteral("*");

    // The drop in sample 1 is taken off here because the loop reads only samples 3, 6, 9 and so on
    // for pressure.
    float pressure = d.getStartTankPressure() - static_cast<float>(d.getSampleMisc(1));
    float consumption = 0;
    out.reserve(static_cast<size_t>(count));
    for (int i = 1; i <= count; ++i) {
        const auto k = static_cast<int16_t>(i);
        if (!freeDive && i % 3 == 1) {
            // The first sample of a minute reads the drops and consumption of that minute.
            if (i > count - 3) {
                // The last three samples take the recorded stop pressure, so the lookahead below
                // never runs past the end. With 9 samples, i = 7 lands here and row 9 shows the
                // stop pressure.
                pressure = d.getStopTankPressure();
                consumption = 0;
            } else {
                pressure -= static_cast<float>(d.getSampleMisc(static_cast<int16_t>(i + 2)));
                // With 9 samples, i = 4 takes its drop from sample 6 and its consumption from
                // sample 7. When i + 3 is the very last sample, consumption is 0.
                consumption = i + 4 > count ? 0.0f : static_cast<float>(d.getSampleMisc(static_cast<int16_t>(i + 3)));
            }
        }
        Row r;
        r[0] = timeText(i, freeDive, code);
        r[1] = numberText::local(units.getDepthValue(d.getSampleDepth(k)));
        if (freeDive) {
            r[2] = dash;
            r[3] = dash;
        } else {
            r[2] = d.getSampleDeco(k) == 0 ? dash : star;
            r[3] = d.getSampleDecoStop(k) == 0 ? dash : star;
        }
        if (air) {
            // Air rows between whole minutes keep both cells empty; other models get dashes
            // instead.
            if (i % 3 == 0) {
                // Rounded down before the unit conversion, so the converted figure may still have
                // decimals.
                r[4] = numberText::local(units.getPressureValue(std::floor(pressure)));
                r[5] = numberText::local(consumption);
            }
        } else {
            r[4] = dash;
            r[5] = dash;
        }
        out.push_back(std::move(r));
    }
    return out;
}

// On a tie the earlier row's text stays; without rows all six texts are empty.
Row longestTexts(const std::vector<Row>& rows) {
    Row longest;
    for (const Row& r : rows)
        for (size_t c = 0; c < r.size(); ++c)
            if (r[c].size() > longest[c].size()) longest[c] = r[c];
    return longest;
}

}  // namespace sampleTable
