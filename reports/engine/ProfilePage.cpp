/*
 * Draws the profile page: the graph first, then the banner, model line and dive block above it,
 * and last the tissue bars and decompression values at the diver's sample. Places are fixed in
 * twips or counted back from the page's right edge. The text pairs go through labelAt and valueAt,
 * with valueColumn choosing where the values of a block start. A free dive, or a page without a
 * diver's position, ends after the dive block.
 */
#include "engine/ProfilePage.h"

#include "Profile.h"
#include "engine/PageContext.h"
#include "engine/PageText.h"
#include "engine/ProfileGraph.h"
#include "model/DiveModeName.h"
#include "model/Internationalization.h"
#include "model/ModelCodes.h"
#include "model/SampleClock.h"
#include "texts/Texts.h"

#include <algorithm>
#include <cmath>

namespace {

const QString TAHOMA = QStringLiteral("Tahoma");

// Like valueAt, sets its font on every call, so labels and values can alternate in any order.
void labelAt(PageDevice& d, double x, double y, const QString& text) {
    setDeviceFont(d, TAHOMA, true, false, 8);
    d.moveTo(x, y);
    d.print(text);
}

void valueAt(PageDevice& d, double x, double y, const QString& text) {
    setDeviceFont(d, TAHOMA, false, false, 8);
    d.moveTo(x, y);
    d.print(text);
}

// Where the values written beside `labels` (at `left`) start: at `designed`,
// or further right where a label in the language's words needs it.
double valueColumn(PageDevice& d, double left, double designed, const QStringList& labels) {
    // The widths are measured in the font labelAt writes with, so it has to be set first. From
    // 2400 with 4200 designed, a widest label of 1500 needs only 4000 and the values stay at 4200;
    // one of 1900 moves them to 4400.
    setDeviceFont(d, TAHOMA, true, false, 8);
    double widest = 0;
    for (const QString& label : labels) widest = std::max(widest, d.textWidth(label));
    // A label ends 100 twips before its value.
    return std::max(designed, std::ceil(left + widest + 100));
}

}  // namespace

// The overload test is strict: 100 gives 700 and is no overload, 101 gives 707 and is one. 130
// would give 910 and is cut to 840, still above the test's 700.
TissueBar tissueBar(int percent) {
    const int h = std::min(7 * percent, 840);
    return {h, h > 700};
}

void printProfileOnly(PageContext& context, const Profile& profile, int16_t position) {
    PageDevice& d = context.device;
    // The page's width and height below are read in this unit, so it is set before them.
    d.setScaleTwips();
    const int n = profile.getTissueNumber();
    const double sw = d.scaleWidth();
    const double sh = d.scaleHeight();
    const PageRect area{2000, 2400, static_cast<int32_t>(std::lround(sw - 3450)),
                        static_cast<int32_t>(std::lround(sh - 4000))};
    printProfile(context, profile, position, area);

    const DivePtr dive = profile.getCurrentDive();

    // Banner and model line.
    setDeviceFont(d, TAHOMA, false, true, 24);
    d.moveTo(2400, 400);
    d.print(QStringLiteral("V.U.M.O. "));
    setDeviceFont(d, TAHOMA, false, false, 14);
    d.moveTo(2400, 900);
    d.print(getString(2065) + QStringLiteral(": "), false);
    setDeviceFont(d, TAHOMA, false, true, 14);
    d.print(getDiveComputerName(static_cast<int16_t>(dive->diveComputer())));

    d.setDrawWidth(1);
    // Ends at sw - 1450, the right edge of the graph's area.
    d.line(2400, 1260, 2400 + area.width - 400, 1260, rgbColor(128, 128, 128));

    // Dive block, from the diver's notes.
    if (const auto info = dive->diveInfo()) {
        const QString sep = QStringLiteral(": ");
        // The nitrox label is measured on every dive, so the values start at the same place
        // whether or not its row is drawn.
        const QStringList labels{getString(1500) + sep, getString(1501) + sep, getString(1502) + sep, getString(1432),
                                 getString(1433)};
        const double values = valueColumn(d, 2400, 4200, labels);
        labelAt(d, 2400, 1300, labels[0]);
        valueAt(d, values, 1300, pageText::dateTime(dive->getDateTime()));
        labelAt(d, 2400, 1500, labels[1]);
        valueAt(d, values, 1500, info->diver());
        labelAt(d, 2400, 1700, labels[2]);
        valueAt(d, values, 1700, info->location());
        labelAt(d, 2400, 1900, labels[3]);
        valueAt(d, values, 1900, diveModeName(*dive));
        if (dive->isNitrox()) {
            labelAt(d, 2400, 2100, labels[4]);
            valueAt(d, values, 2100, QString::number(dive->getNitroxMixture()) + QStringLiteral(" %"));
        }
    }

    // Everything below looks up the profile at position, so a negative one must not get past this
    // line.
    if (dive->isFreeDive() || position < 0) return;

    // Tissue loads at the diver's sample, in their frame: the bars stand on a
    // base line as far above the frame's bottom as the highest bar (120 %)
    // stays below its top, so that no bar reaches over the frame's line.
    d.setDrawWidth(1);
    const double barX = sw - 4250;
    const std::vector<int16_t> tissues = profile.getTissue(position);
    for (int i = 0; i < n; ++i) {
        const TissueBar bar = tissueBar(tissues.at(static_cast<size_t>(i)));
        // Each bar is 180 twips wide in a step of 250: bar 2 spans barX + 320 to barX + 500, 70 to
        // the right of bar 1.
        const double right = barX + 250.0 * i;
        d.filledBox(right, TissueBarBase, right - 180, TissueBarBase - bar.height,
                    bar.overloaded ? rgbColor(192, 0, 0) : rgbColor(0, 192, 0));
    }
    d.box(barX - 375, TissueFrameTop, barX + 250.0 * n, TissueFrameBottom);

    // Decompression state at the diver's sample.
    const double tx = sw - 2000 - 500.0 * n;
    const Internationalization& units = Internationalization::instance();
    const QString sep = QStringLiteral(": ");
    const QString time = getString(1470) + sep, depth = getString(1471).left(4) + QStringLiteral(". : ");
    const QString stop = QStringLiteral("St.") + sep, noDeco = QStringLiteral("No Deco") + sep,
                  deco = QStringLiteral("Deco") + sep, ascent = QStringLiteral("Asc Time") + sep;
    // One column for every sample's labels: the values stay in place as the marker moves.
    const double values = valueColumn(d, tx, tx + 1000, {time, depth, stop, noDeco, deco, ascent});
    labelAt(d, tx, 1300, time);
    valueAt(d, values, 1300, QString::number(sampleClock::minutesOf(position + 1)));
    labelAt(d, tx, 1500, depth);
    valueAt(
        d, values, 1500,
        pageText::number(units.getDepthValue(profile.getDepth(position))) + QLatin1Char(' ') + units.getDepthString());
    if (profile.getDecoFlag(position) == 0) {
        const int16_t safety = profile.getSafetyTime(position);
        if (safety > 0) {
            labelAt(d, tx, 1700, stop);
            valueAt(d, values, 1700, QString::number(safety));
        } else {
            labelAt(d, tx, 1700, noDeco);
            valueAt(d, values, 1700, pageText::twoDigits(profile.getNoDecTime(position)));
        }
    } else {
        labelAt(d, tx, 1700, deco);
        labelAt(d, tx, 1900, ascent);
        // Capped so that the time fits two digits: 120 minutes shows as 99. The stop's depth
        // beside it is counted in steps of 3 m, so step 2 is 6 m before the conversion to the
        // user's unit.
        const int16_t decoTime = std::min<int16_t>(profile.getDecoTime(position), 99);
        valueAt(d, values, 1700,
                pageText::twoDigits(units.getDepthValue(3.0f * profile.getTappa(position))) + QStringLiteral(" - ") +
                    pageText::twoDigits(decoTime));
        valueAt(d, values, 1900, pageText::twoDigits(profile.getAscentTime(position)));
    }
}
