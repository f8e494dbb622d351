/*
 * Draws a framed block of sixteen numbered rows about one dive, each a label with a value or a
 * check mark beside it. The texts are prepared first, because the columns are fitted to them; the
 * frame, the labels and then the values follow. One row number, counted from 1, picks the label,
 * the value and the row's place. Which rows get content depends on whether the dive is nitrox and
 * on the dive computer chosen in the settings.
 */
#include "engine/TechnicalInfoBlock.h"

#include "engine/BlockFrame.h"
#include "engine/DataPage.h"
#include "engine/PageContext.h"
#include "engine/PageText.h"
#include "model/Dive.h"
#include "model/Internationalization.h"
#include "model/Settings.h"
#include "platform/Convert.h"
#include "texts/Texts.h"

#include <QMap>

bool hasCnsViolation(const Dive& dive) { return dive.getMaxCNS() > 75; }

// Pressure at depth times oxygen fraction: 30 m on 32 % gives 4 x 0.32 = 1.28, within a limit of
// 1.4, while 40 m gives 1.6 and violates it. Reaching the limit exactly is no violation.
bool hasPpo2Violation(const Dive& dive) {
    const double a = static_cast<double>(dive.getMaxDepth()) / 10 + 1;
    const double b = static_cast<double>(dive.getNitroxMixture()) / 100;
    const auto p = static_cast<float>(a * b);
    return p > dive.getPPO2();
}

namespace {
constexpr int TECHNICAL_COLUMN = 2900;
constexpr int TECHNICAL_VALUES = 3000;
}  // namespace

void printTechnicalInfo(PageContext& context, const Dive& dive, PageRect& rect) {
    PageDevice& d = context.device;
    const bool freeDive = dive.isFreeDive();
    const bool nitrox = dive.isNitrox();
    const bool airFamily = Settings::instance().isCurrentDiveComputerAir();

    // The order is the row order: row n takes labels[n - 1], so an id added or moved here shifts
    // the rows that the values and check marks below are written to.
    static constexpr int labelIds[] = {1450, 1451, 1452, 1454, 1455, 1456, 1203, 1200,
                                       1201, 1468, 1457, 1466, 1467, 1458, 1459, 1460};
    QStringList labels;
    for (const int id : labelIds) labels << getString(id);
    if (freeDive) labels[0] = getString(1968);

    // The values by row; the other rows hold a check mark.
    const Internationalization& units = Internationalization::instance();
    QMap<int, QString> values;
    values[1] =
        freeDive ? QString::number(dive.getDiveTime()) : QString::number(dive.getDiveTime()) + QStringLiteral(" min.");
    // Rounded in metres before the conversion, so another unit is worked out from the whole
    // number: 30.4 m counts as 30. The tank pressures are treated the same way in bar.
    const auto depth = static_cast<float>(convert::roundHalfEven(dive.getMaxDepth()));
    values[2] = pageText::number(units.getDepthValue(depth)) + QLatin1Char(' ') + units.getDepthString();
    values[3] = pageText::number(units.getTemperatureValue(dive.getMinTemperature())) + QLatin1Char(' ') +
                units.getTemperatureString();
    values[5] = dive.getVRis() >= 1 ? dive.getMaxAscentRate() : QString();
    if (nitrox) {
        values[10] = pageText::whole(dive.getStartCNS()) + QStringLiteral(" %");
        values[11] = pageText::whole(dive.getMaxCNS()) + QStringLiteral(" %");
    }
    if (airFamily) {
        auto tank = [&](float bar) {
            const auto whole = static_cast<float>(convert::roundHalfEven(bar));
            return pageText::number(units.getPressureValue(whole)) + QLatin1Char(' ') + units.getPressureString();
        };
        values[14] = tank(dive.getStartTankPressure());
        values[15] = tank(dive.getStopTankPressure());
        values[16] = pageText::whole(dive.getTankUse()) + QLatin1Char(' ') + getString(1086) + QStringLiteral("/min");
    }

    // Needs the finished labels and values, so a text changed after this call is not fitted. The
    // room is taken from rect as the caller gave it; its width and height are overwritten just
    // below.
    const block::Columns c = block::fitColumns(d, {TECHNICAL_COLUMN, TECHNICAL_VALUES, 4200},
                                               block::roomOnPage(d, rect), labels, values.values());
    rect.width = c.width;
    rect.height = 4900;
    block::drawFrame(d, rect, getString(1404), c.rule);

    block::labelFont(d, c.labelPoints);
    auto label = [&](int n) { block::label(d, rect, n, labels[n - 1]); };
    label(1);
    label(2);
    label(3);
    // Rows that do not apply keep their label in grey, so the others stay in place. The colour
    // remains on the device until it is set again, hence the return to black before the values.
    if (freeDive) d.setForeColor(block::GREY);
    for (int n = 4; n <= 9; ++n) label(n);
    block::rule(d, rect);
    if (!nitrox) d.setForeColor(block::GREY);
    for (int n = 10; n <= 13; ++n) label(n);
    d.setForeColor(block::BLACK);
    block::rule(d, rect);
    if (!dive.isAir()) d.setForeColor(block::GREY);
    for (int n = 14; n <= 16; ++n) label(n);
    d.setForeColor(block::BLACK);

    block::valueFont(d);
    auto value = [&](int n) { block::value(d, rect, c.values, n, values.value(n)); };
    auto check = [&](int n, bool yes) { block::check(d, rect, c.values, n, yes); };

    value(1);
    value(2);
    value(3);
    check(4, dive.hasStop());
    value(5);
    check(6, dive.hasViolationDecoStop());
    check(7, dive.isDeco());
    check(8, dive.getDecoStop() != 0);
    check(9, dive.getAscent() != 0);
    if (nitrox) {
        value(10);
        value(11);
        check(12, hasCnsViolation(dive));
        check(13, hasPpo2Violation(dive));
    }
    if (airFamily) {
        value(14);
        value(15);
        value(16);
    }
}
