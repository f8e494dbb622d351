#include "KavoRow.h"

#include "TarselRow.h"
#include "model/ModelCodes.h"
#include "model/Settings.h"
#include "store/RowWriter.h"

namespace kavoRow {
namespace {
QVariant v16(int16_t v) { return QVariant(static_cast<int>(v)); }
}  // namespace

QString sampleText(KavoFamily family, const Dive& dive) {
    QString text = QStringLiteral("");
    const int16_t n = dive.getSamplesCount();
    text.reserve(n * 4 * kavoFamilySampleCells(family));
    for (int16_t i = 1; i <= n; ++i) {
        text += tarselRow::fourDigits(static_cast<double>(dive.getSampleDepth(i)) * 10.0);
        text += tarselRow::fourDigits(dive.getSampleVRis(i));
        text += tarselRow::fourDigits(dive.getSampleDecoStop(i));
        text += tarselRow::fourDigits(dive.getSampleDeco(i));
        if (family == KavoFamily::Lorvek) text += tarselRow::fourDigits(dive.getSampleMisc(i));
    }
    return text;
}

void fill(RowWriter& row, KavoFamily family, const Dive& dive, int32_t fileID) {
    const Settings& settings = Settings::instance();
    const int32_t code = settings.currentDiveComputer();
    const bool kavoPair = code == dcKavo || code == dcSELKOR;

    row.setField(QStringLiteral("FILE_ID"), fileID);
    row.setField(QStringLiteral("DATETIME"), dive.getDateTime());
    row.setField(QStringLiteral("DIVE_TIME"), v16(dive.getDiveTime()));
    row.setField(QStringLiteral("MAX_DEPTH"), dive.getMaxDepth());
    row.setField(QStringLiteral("MIN_TEMP"), v16(dive.getMinTemperature()));
    row.setField(QStringLiteral("WATER_MODE"), v16(dive.getWater()));
    row.setField(QStringLiteral("ASCENT_MODE"), v16(dive.getAscentMode()));
    row.setField(QStringLiteral("BUZZER_FLAG"), v16(dive.getBuzzer()));
    row.setField(QStringLiteral("STOP_MODE"), v16(dive.getStop()));
    row.setField(QStringLiteral("ALTITUDE_FLAG"), v16(dive.getAltitude()));
    row.setField(QStringLiteral("DIVE_MODE"), dive.getDiveMode());
    row.setField(QStringLiteral("VRIS_FLAG"), v16(dive.getVRis()));
    row.setField(QStringLiteral("DECO_FLAG"), v16(dive.getDeco()));
    row.setField(QStringLiteral("VIOLATION_STOP_FLAG"), v16(dive.getViolationStop()));
    row.setField(QStringLiteral("ASCENT_FLAG"), v16(dive.getAscent()));
    row.setField(QStringLiteral("DECO_STOP_FLAG"), v16(dive.getDecoStop()));
    row.setField(QStringLiteral("MIX_NITROX"), v16(dive.getNitroxMixture()));
    row.setField(QStringLiteral("PPO2"), dive.getPPO2());
    row.setField(QStringLiteral("START_CNS"), dive.getStartCNS());
    row.setField(QStringLiteral("MAX_CNS"), dive.getMaxCNS());
    if (kavoPair) {
        for (int16_t i = 1; i <= 11; ++i) row.setField(QStringLiteral("TISSUE_%1").arg(i), dive.getStartTissue(i));
    } else if (settings.isCurrentDiveComputerRGBM()) {
        // The model works with the start tissue; the logbook keeps it times 100.
        for (int16_t i = 1; i <= 10; ++i)
            row.setField(QStringLiteral("TISSUE_%1").arg(i), static_cast<float>(dive.getStartTissue(i) * 100.0f));
        row.setField(QStringLiteral("AUTOZERO"), v16(dive.getAutozero()));
        row.setField(QStringLiteral("AIRTIME_FLAG"), v16(dive.getAirTime()));
        row.setField(QStringLiteral("DEPTH_M_PREC"), dive.getDepthMeanPrec());
        row.setField(QStringLiteral("DEPTH_M"), dive.getDepthMean());
        row.setField(QStringLiteral("DIVE_DAYS"), v16(dive.getDiveDays()));
        row.setField(QStringLiteral("TSR"), dive.getTSR());
        row.setField(QStringLiteral("DEEP_STOP_1"), dive.getDeepStop1());
        row.setField(QStringLiteral("DEEP_STOP_2"), dive.getDeepStop2());
        row.setField(QStringLiteral("VOLUME_MEASURE"), v16(dive.getVolumeMeasure()));
        row.setField(QStringLiteral("RESERVE100_FLAG"), v16(dive.getReserve100Flag()));
        row.setField(QStringLiteral("TANK_VOLUME"), dive.getTankVolume());
        // 65535 is the Lorvek devices' "no working pressure set".
        const float tankPressure = dive.getTankPressure();
        row.setField(QStringLiteral("TANK_PRESSURE"),
                     family == KavoFamily::Lorvek && tankPressure == 65535.0f ? 0.0f : tankPressure);
        row.setField(QStringLiteral("TANK_USE"), dive.getTankUse());
        row.setField(QStringLiteral("START_TANK_PRESSURE"), dive.getStartTankPressure());
        row.setField(QStringLiteral("STOP_TANK_PRESSURE"), dive.getStopTankPressure());
        row.setField(QStringLiteral("RESERVE50"), dive.getReserve50());
        row.setField(QStringLiteral("RESERVE100"), dive.getReserve100());
    }
    row.setField(QStringLiteral("SAMPLE"), sampleText(family, dive));
}

}  // namespace kavoRow
