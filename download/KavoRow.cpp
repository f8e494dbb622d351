#include "KavoRow.h"

#include "model/ModelCodes.h"
#include "model/SampleText.h"
#include "model/Settings.h"
#include "store/DiveColumns.h"
#include "store/RowWriter.h"

namespace kavoRow {
namespace {
QVariant v16(int16_t v) { return QVariant(static_cast<int>(v)); }
}  // namespace

QString sampleText(KavoFamily family, const Dive& dive) {
    // A value that four digits cannot hold ends the store through its error path.
    return sampleText::encodeSamples(
        dive, family == KavoFamily::Lorvek ? sampleText::Layout::Air : sampleText::Layout::Ordinary,
        sampleText::FieldRule::overflowError(QStringLiteral("DownloadKavo.storeProfiles")));
}

void fill(RowWriter& row, KavoFamily family, const Dive& dive, int32_t fileID) {
    const Settings& settings = Settings::instance();
    const int32_t code = settings.currentDiveComputer();
    const bool kavoPair = code == dcKavo || code == dcSELKOR;

    row.setField(diveColumn::FILE_ID, fileID);
    row.setField(diveColumn::DATETIME, dive.getDateTime());
    row.setField(diveColumn::DIVE_TIME, v16(dive.getDiveTime()));
    row.setField(diveColumn::MAX_DEPTH, dive.getMaxDepth());
    row.setField(diveColumn::MIN_TEMP, v16(dive.getMinTemperature()));
    row.setField(diveColumn::WATER_MODE, v16(dive.getWater()));
    row.setField(diveColumn::ASCENT_MODE, v16(dive.getAscentMode()));
    row.setField(diveColumn::BUZZER_FLAG, v16(dive.getBuzzer()));
    row.setField(diveColumn::STOP_MODE, v16(dive.getStop()));
    row.setField(diveColumn::ALTITUDE_FLAG, v16(dive.getAltitude()));
    row.setField(diveColumn::DIVE_MODE, dive.getDiveMode());
    row.setField(diveColumn::VRIS_FLAG, v16(dive.getVRis()));
    row.setField(diveColumn::DECO_FLAG, v16(dive.getDeco()));
    row.setField(diveColumn::VIOLATION_STOP_FLAG, v16(dive.getViolationStop()));
    row.setField(diveColumn::ASCENT_FLAG, v16(dive.getAscent()));
    row.setField(diveColumn::DECO_STOP_FLAG, v16(dive.getDecoStop()));
    row.setField(diveColumn::MIX_NITROX, v16(dive.getNitroxMixture()));
    row.setField(diveColumn::PPO2, dive.getPPO2());
    row.setField(diveColumn::START_CNS, dive.getStartCNS());
    row.setField(diveColumn::MAX_CNS, dive.getMaxCNS());
    if (kavoPair) {
        for (int16_t i = 1; i <= 11; ++i)
            row.setField(diveColumn::TISSUE[static_cast<size_t>(i - 1)], dive.getStartTissue(i));
    } else if (settings.isCurrentDiveComputerRGBM()) {
        // The model works with the start tissue; the logbook keeps it times 100.
        for (int16_t i = 1; i <= 10; ++i)
            row.setField(diveColumn::TISSUE[static_cast<size_t>(i - 1)],
                         static_cast<float>(dive.getStartTissue(i) * 100.0f));
        row.setField(diveColumn::AUTOZERO, v16(dive.getAutozero()));
        row.setField(diveColumn::AIRTIME_FLAG, v16(dive.getAirTime()));
        row.setField(diveColumn::DEPTH_M_PREC, dive.getDepthMeanPrec());
        row.setField(diveColumn::DEPTH_M, dive.getDepthMean());
        row.setField(diveColumn::DIVE_DAYS, v16(dive.getDiveDays()));
        row.setField(diveColumn::TSR, dive.getTSR());
        row.setField(diveColumn::DEEP_STOP_1, dive.getDeepStop1());
        row.setField(diveColumn::DEEP_STOP_2, dive.getDeepStop2());
        row.setField(diveColumn::VOLUME_MEASURE, v16(dive.getVolumeMeasure()));
        row.setField(diveColumn::RESERVE100_FLAG, v16(dive.getReserve100Flag()));
        row.setField(diveColumn::TANK_VOLUME, dive.getTankVolume());
        // 65535 is the Lorvek devices' "no working pressure set".
        const float tankPressure = dive.getTankPressure();
        row.setField(diveColumn::TANK_PRESSURE,
                     family == KavoFamily::Lorvek && tankPressure == 65535.0f ? 0.0f : tankPressure);
        row.setField(diveColumn::TANK_USE, dive.getTankUse());
        row.setField(diveColumn::START_TANK_PRESSURE, dive.getStartTankPressure());
        row.setField(diveColumn::STOP_TANK_PRESSURE, dive.getStopTankPressure());
        row.setField(diveColumn::RESERVE50, dive.getReserve50());
        row.setField(diveColumn::RESERVE100, dive.getReserve100());
    }
    row.setField(diveColumn::SAMPLE, sampleText(family, dive));
}

}  // namespace kavoRow
