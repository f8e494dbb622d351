#include "chart/ChartLabels.h"

#include "model/Internationalization.h"
#include "platform/Convert.h"

namespace chartLabels {

QString depthLabel(float metres) {
    double value =
        convert::roundHalfEven(static_cast<double>(Internationalization::instance().getDepthValue(metres)), 1);
    if (value == 0.0) value = 0.0;  // no "-0"
    return convert::numberText(value);
}

QString scubaTimeLabel(int32_t step) { return QString::number(step / 3); }

QString freeDiveTimeLabel(int32_t step, bool oneSecondSamples) {
    const int64_t seconds = oneSecondSamples ? int64_t{step} : int64_t{step} * 4;
    return QStringLiteral("%1:%2")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString depthReadout(int32_t metres) {
    const Internationalization& units = Internationalization::instance();
    return QString::number(static_cast<double>(units.getDepthValue(static_cast<float>(metres)))) + QLatin1Char(' ') +
           units.getDepthString();
}

}  // namespace chartLabels
