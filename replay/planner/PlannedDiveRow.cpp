#include "planner/PlannedDiveRow.h"

#include "model/ModelCodes.h"
#include "model/SampleText.h"
#include "model/Settings.h"
#include "store/RowWriter.h"

#include <algorithm>

namespace plannedDiveRow {
namespace {
QVariant v16(int16_t v) { return QVariant(static_cast<int>(v)); }

// Samples are 20 seconds apart: three a minute.
constexpr int SAMPLES_PER_MINUTE = 3;
}  // namespace

QString sampleText(const Dive& dive, int32_t code) {
    // The one writer of the format; codes 8 and 16 add the tank value.
    const bool air = code == dcLORVEK || code == dcSelkorAir;
    return sampleText::encodeSamples(dive, air ? sampleText::Layout::Air : sampleText::Layout::Ordinary,
                                     sampleText::FieldRule::holdToField());
}

int16_t diveTime(const Dive& dive) {
    if (dive.getDiveTime() != 0) return dive.getDiveTime();
    const int n = dive.getSamplesCount();
    // A started minute counts: a plan of one sample lasted 20 seconds, not 0 minutes.
    return static_cast<int16_t>((n + SAMPLES_PER_MINUTE - 1) / SAMPLES_PER_MINUTE);
}

float maxDepth(const Dive& dive) {
    if (dive.getMaxDepth() != 0.0f) return dive.getMaxDepth();
    float deepest = 0.0f;
    const int16_t n = dive.getSamplesCount();
    for (int16_t i = 1; i <= n; ++i) deepest = std::max(deepest, dive.getSampleDepth(i));
    return deepest;
}

bool isFreeDiveSession(const Dive& dive) { return dive.isFreeDive(); }

void fill(RowWriter& row, const Dive& dive, int32_t fileID, const QDateTime& now) {
    const Settings& settings = Settings::instance();
    const int32_t code = settings.currentDiveComputer();

    row.setField(QStringLiteral("FILE_ID"), fileID);
    row.setField(QStringLiteral("DATETIME"), now);
    row.setField(QStringLiteral("DIVE_TIME"), v16(diveTime(dive)));
    row.setField(QStringLiteral("MAX_DEPTH"), maxDepth(dive));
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
    if (code == dcKavo || code == dcSELKOR) {
        // The plan's own start tissues (fsw), so a continued dive keeps its loads.
        for (int16_t i = 1; i <= 11; ++i) row.setField(QStringLiteral("TISSUE_%1").arg(i), dive.getStartTissue(i));
    } else if (settings.isCurrentDiveComputerRGBM()) {
        // The model works with the start tissue in bar; the logbook keeps it times 100.
        for (int16_t i = 1; i <= 10; ++i)
            row.setField(QStringLiteral("TISSUE_%1").arg(i), static_cast<float>(dive.getStartTissue(i) * 100.0f));
        row.setField(QStringLiteral("AUTOZERO"), v16(dive.getAutozero()));
        row.setField(QStringLiteral("AIRTIME_FLAG"), v16(dive.getAirTime()));
        row.setField(QStringLiteral("VOLUME_MEASURE"), v16(dive.getVolumeMeasure()));
        row.setField(QStringLiteral("RESERVE100_FLAG"), v16(dive.getReserve100Flag()));
        row.setField(QStringLiteral("DEPTH_M_PREC"), dive.getDepthMeanPrec());
        row.setField(QStringLiteral("DEPTH_M"), dive.getDepthMean());
        row.setField(QStringLiteral("DIVE_DAYS"), v16(dive.getDiveDays()));
        row.setField(QStringLiteral("TSR"), dive.getTSR());
        row.setField(QStringLiteral("TANK_VOLUME"), dive.getTankVolume());
        row.setField(QStringLiteral("TANK_PRESSURE"), dive.getTankPressure());
        row.setField(QStringLiteral("TANK_USE"), dive.getTankUse());
        row.setField(QStringLiteral("START_TANK_PRESSURE"), dive.getStartTankPressure());
        row.setField(QStringLiteral("STOP_TANK_PRESSURE"), dive.getStopTankPressure());
        row.setField(QStringLiteral("RESERVE50"), dive.getReserve50());
        row.setField(QStringLiteral("RESERVE100"), dive.getReserve100());
        row.setField(QStringLiteral("DEEP_STOP_1"), dive.getDeepStop1());
        row.setField(QStringLiteral("DEEP_STOP_2"), dive.getDeepStop2());
    }
    row.setField(QStringLiteral("IS_SIMUL"), true);
    row.setField(QStringLiteral("SAMPLE"), sampleText(dive, code));
}

}  // namespace plannedDiveRow
