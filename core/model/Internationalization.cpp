/*
 * Turns metric values into the diver's units and picks the matching unit texts. One shared object
 * reads the unit setting when it is constructed, and the converters branch on that value. Volume
 * and pressure can instead follow a measure passed by the caller, which then overrides the
 * setting.
 */
#include "model/Internationalization.h"

#include "platform/AppError.h"
#include "platform/Convert.h"
#include "platform/SettingsStore.h"
#include "texts/Texts.h"

#include <array>
#include <cmath>
#include <memory>

namespace {
// Holds the shared object; as a function-local static it is ready whenever first asked for.
std::unique_ptr<Internationalization>& slot() {
    static std::unique_ptr<Internationalization> s;
    return s;
}

// Metres per foot used for every depth shown in feet (not the exact 0.3048),
// and what is added before the fraction is cut off.
constexpr double kMetresPerFoot = 0.303;
// Just under a half, so a value exactly halfway between two feet goes down.
constexpr double kFeetRounding = 0.4999;
constexpr double kCubicFeetPerLitre = 0.0353157;
constexpr double kPsiPerBar = 14.5038;

float toCubicFeet(float litres) { return static_cast<float>(convert::roundHalfEven(litres * kCubicFeetPerLitre, 1)); }
float toPsi(float bar) { return static_cast<float>(convert::roundHalfEven(bar * kPsiPerBar, 1)); }
}  // namespace

Internationalization& Internationalization::instance() {
    if (!slot()) slot() = std::make_unique<Internationalization>();
    return *slot();
}

bool Internationalization::exists() { return static_cast<bool>(slot()); }
// References obtained from instance() dangle after this; the next instance() call builds a new
// object and reads the setting again.
void Internationalization::release() { slot().reset(); }

Internationalization::Internationalization() {
    try {
        m_measureUnit = convert::textToInt16(settingsStore::get(QStringLiteral("MeasureUnit"), QStringLiteral("0")));
    } catch (const AppError&) {
        // Text that cannot be converted falls back to metric. A number that is neither STANDARD
        // nor IMPERIAL is kept, and then the unit texts are empty and values without a measure
        // become 0.
        m_measureUnit = STANDARD;
    }
}

// Texts come in pairs, the imperial one directly after the metric one: 1080 leads to 1081. The ids
// passed below are therefore two apart.
QString Internationalization::unitText(int32_t metricId) const {
    if (m_measureUnit == STANDARD) return getString(metricId);
    if (m_measureUnit == IMPERIAL) return getString(metricId + 1);
    return QString();
}

QString Internationalization::getDepthString() const { return unitText(1080); }
QString Internationalization::getTemperatureString() const { return unitText(1082); }
QString Internationalization::getPressureString() const { return unitText(1084); }
QString Internationalization::getVolumeString() const { return unitText(1086); }
QString Internationalization::getDepthLongString() const { return unitText(1088); }
QString Internationalization::getDateFormat() const { return unitText(1090); }

float Internationalization::getDepthValue(float metres) const {
    if (m_measureUnit == STANDARD) return metres;
    if (m_measureUnit == IMPERIAL) return static_cast<float>(wholeFeet(metres));
    return 0.0f;
}

// 30 metres give 99.0099 + 0.4999, cut to 99 feet; the exact foot would give 98.
double Internationalization::wholeFeet(double metres) { return std::floor(metres / kMetresPerFoot + kFeetRounding); }

// Builds the wholeFeet formula as SQL from the same constants, so a query and the display agree on
// the feet. The column text is inserted as it stands and must be a valid SQL expression in metres.
QString Internationalization::wholeFeetSql(QLatin1String metresColumn) {
    // CAST cuts toward zero, as floor does for a depth that is never negative.
    return QStringLiteral("CAST(%1 / %2 + %3 AS INTEGER)")
        .arg(metresColumn, QString::number(kMetresPerFoot), QString::number(kFeetRounding));
}

float Internationalization::getTemperatureValue(float celsius) const {
    if (m_measureUnit == STANDARD) return celsius;
    // 32.49 is the offset 32 plus 0.49 for rounding: 21 degrees give 70.29, shown as 70.
    if (m_measureUnit == IMPERIAL) return static_cast<float>(std::floor(celsius * 1.8 + 32.49));
    return 0.0f;
}

float Internationalization::getVolumeValue(float litres, std::optional<int16_t> measure) const {
    if (measure) return *measure == 0 ? litres : toCubicFeet(litres);
    if (m_measureUnit == STANDARD) return litres;
    if (m_measureUnit == IMPERIAL) return toCubicFeet(litres);
    return 0.0f;
}

float Internationalization::getPressureValue(float bar, std::optional<int16_t> measure) const {
    if (measure) {
        if (*measure != 1) return bar;
        // Tank pressures the dive computers offer in round steps show as round psi.
        static constexpr std::array<float, 8> kTankBars{50, 60, 70, 80, 90, 100, 110, 120};
        // Exact comparison works because these whole numbers have exact float forms. 50 bar gives
        // 725 psi here, where toPsi would start from 725.19; a value such as 200 bar falls through
        // to toPsi.
        for (float b : kTankBars)
            if (bar == b) return b * 14.5f;
        return toPsi(bar);
    }
    if (m_measureUnit == STANDARD) return bar;
    if (m_measureUnit == IMPERIAL) return toPsi(bar);
    return 0.0f;
}
