/*
 * Turns depths in metres into the chart's label and drag read-out texts.
 */
#include "chart/ChartLabels.h"

#include "ProfileChartRules.h"
#include "model/Internationalization.h"
#include "platform/Convert.h"

namespace chartLabels {

QString depthLabel(float metres) { return convert::numberText(profileChart::depthLabelValue(metres)); }

// QString::number keeps at most six significant digits and drops trailing zeros.
QString depthReadout(int32_t metres) {
    const Internationalization& units = Internationalization::instance();
    return QString::number(static_cast<double>(units.getDepthValue(static_cast<float>(metres)))) + QLatin1Char(' ') +
           units.getDepthString();
}

}  // namespace chartLabels
