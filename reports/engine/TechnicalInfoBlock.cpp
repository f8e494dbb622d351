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

bool hasCnsViolation(const Dive& dive) { return dive.getMaxCNS() > 75; }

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
    rect.width = 4200;
    rect.height = 4900;
    block::drawFrame(d, rect, getString(1404), TECHNICAL_COLUMN);

    const bool freeDive = dive.isFreeDive();
    const bool nitrox = dive.isNitrox();
    const bool airFamily = Settings::instance().isCurrentDiveComputerAir();

    block::labelFont(d);
    auto label = [&](int n, int text) { block::label(d, rect, n, getString(text)); };
    label(1, freeDive ? 1968 : 1450);
    label(2, 1451);
    label(3, 1452);
    if (freeDive) d.setForeColor(block::GREY);
    label(4, 1454);
    label(5, 1455);
    label(6, 1456);
    label(7, 1203);
    label(8, 1200);
    label(9, 1201);
    block::rule(d, rect);
    if (!nitrox) d.setForeColor(block::GREY);
    label(10, 1468);
    label(11, 1457);
    label(12, 1466);
    label(13, 1467);
    d.setForeColor(block::BLACK);
    block::rule(d, rect);
    if (!dive.isAir()) d.setForeColor(block::GREY);
    label(14, 1458);
    label(15, 1459);
    label(16, 1460);
    d.setForeColor(block::BLACK);

    block::valueFont(d);
    const Internationalization& units = Internationalization::instance();
    auto value = [&](int n, const QString& text) { block::value(d, rect, TECHNICAL_VALUES, n, text); };
    auto check = [&](int n, bool yes) { block::check(d, rect, TECHNICAL_VALUES, n, yes); };

    value(1, freeDive ? QString::number(dive.getDiveTime())
                      : QString::number(dive.getDiveTime()) + QStringLiteral(" min."));
    const auto depth = static_cast<float>(convert::roundHalfEven(dive.getMaxDepth()));
    value(2, pageText::number(units.getDepthValue(depth)) + QLatin1Char(' ') + units.getDepthString());
    value(3, pageText::number(units.getTemperatureValue(dive.getMinTemperature())) + QLatin1Char(' ') +
                 units.getTemperatureString());
    check(4, dive.hasStop());
    value(5, dive.getVRis() >= 1 ? dive.getMaxAscentRate() : QString());
    check(6, dive.hasViolationDecoStop());
    check(7, dive.isDeco());
    check(8, dive.getDecoStop() != 0);
    check(9, dive.getAscent() != 0);
    if (nitrox) {
        value(10, pageText::whole(dive.getStartCNS()) + QStringLiteral(" %"));
        value(11, pageText::whole(dive.getMaxCNS()) + QStringLiteral(" %"));
        check(12, hasCnsViolation(dive));
        check(13, hasPpo2Violation(dive));
    }
    if (airFamily) {
        auto tank = [&](float bar) {
            const auto whole = static_cast<float>(convert::roundHalfEven(bar));
            return pageText::number(units.getPressureValue(whole)) + QLatin1Char(' ') + units.getPressureString();
        };
        value(14, tank(dive.getStartTankPressure()));
        value(15, tank(dive.getStopTankPressure()));
        value(16, pageText::whole(dive.getTankUse()) + QLatin1Char(' ') + getString(1086) + QStringLiteral("/min"));
    }
}
