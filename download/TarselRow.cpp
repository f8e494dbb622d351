#include "TarselRow.h"

#include "model/SampleText.h"
#include "model/Settings.h"
#include "platform/AppError.h"
#include "platform/Convert.h"
#include "store/DiveColumns.h"
#include "store/RowWriter.h"

namespace tarselRow {
namespace {

QVariant v16(int16_t v) { return QVariant(static_cast<int>(v)); }

void fillSession(RowWriter& row, const diveFreeInfo& s) {
    // A session keeps its time and alarms in the tank and air-integration columns.
    row.setField(diveColumn::AIRTIME_FLAG, v16(s.sessionTime()));
    row.setField(diveColumn::VOLUME_MEASURE, v16(s.surfTimeAlarm()));
    row.setField(diveColumn::RESERVE100_FLAG, v16(s.surfTimeAlarmValue()));
    row.setField(diveColumn::TANK_VOLUME, v16(s.maxDepthAlarm()));
    row.setField(diveColumn::TANK_PRESSURE, s.maxDepthAlarmValue());
    row.setField(diveColumn::START_TANK_PRESSURE, v16(s.diveTimeAlarm()));
    row.setField(diveColumn::STOP_TANK_PRESSURE, v16(s.diveTimeAlarmValue()));
    row.setField(diveColumn::RESERVE50, v16(s.alDepthAlarm()));
    row.setField(diveColumn::RESERVE100, s.alDepthValue());
    for (const QLatin1String column :
         {diveColumn::DEPTH_M_PREC, diveColumn::DEPTH_M, diveColumn::DIVE_DAYS, diveColumn::DEEP_STOP_1,
          diveColumn::DEEP_STOP_2, diveColumn::TANK_USE, diveColumn::TSR})
        row.setField(column, 0);
    row.setField(diveColumn::SAMPLE, sessionSampleText(s));
}

void fillScuba(RowWriter& row, const Dive& dive) {
    row.setField(diveColumn::VRIS_FLAG, v16(dive.getVRis()));
    row.setField(diveColumn::ALTITUDE_FLAG, v16(dive.getAltitude()));
    row.setField(diveColumn::TSR, v16(dive.getPersonalFactor()));
    row.setField(diveColumn::ASCENT_MODE, v16(dive.getAscentMode()));
    row.setField(diveColumn::BUZZER_FLAG, v16(dive.getBuzzer()));
    row.setField(diveColumn::STOP_MODE, v16(dive.getStop()));
    row.setField(diveColumn::ASCENT_FLAG, v16(dive.getAscent()));
    row.setField(diveColumn::DECO_STOP_FLAG, v16(dive.getDecoStop()));
    row.setField(diveColumn::VIOLATION_STOP_FLAG, v16(dive.getViolationStop()));
    row.setField(diveColumn::DECO_FLAG, v16(dive.getDeco()));
    row.setField(diveColumn::MIX_NITROX, v16(dive.getNitroxMixture()));
    row.setField(diveColumn::PPO2, dive.getPPO2());
    row.setField(diveColumn::START_CNS, dive.getStartCNS());
    row.setField(diveColumn::MAX_CNS, dive.getMaxCNS());
    row.setField(diveColumn::DEPTH_M_PREC, dive.getDepthMeanPrec());
    row.setField(diveColumn::DEPTH_M, dive.getDepthMean());
    row.setField(diveColumn::DIVE_DAYS, v16(dive.getDiveDays()));
    row.setField(diveColumn::DEEP_STOP_1, dive.getDeepStop1());
    row.setField(diveColumn::DEEP_STOP_2, dive.getDeepStop2());
    // The model works with the start tissue; the logbook keeps it times 100.
    for (int16_t i = 1; i <= 10; ++i)
        row.setField(diveColumn::TISSUE[static_cast<size_t>(i - 1)],
                     static_cast<float>(dive.getStartTissue(i) * 100.0f));
    for (const QLatin1String column :
         {diveColumn::AIRTIME_FLAG, diveColumn::VOLUME_MEASURE, diveColumn::RESERVE100_FLAG, diveColumn::TANK_VOLUME,
          diveColumn::TANK_PRESSURE, diveColumn::START_TANK_PRESSURE, diveColumn::STOP_TANK_PRESSURE,
          diveColumn::RESERVE50, diveColumn::RESERVE100, diveColumn::TANK_USE})
        row.setField(column, 0);
    row.setField(diveColumn::SAMPLE, scubaSampleText(dive));
}

}  // namespace

sampleText::FieldRule fieldRule() {
    return sampleText::FieldRule::overflowError(QStringLiteral("DownloadTARSEL.storeProfiles"));
}

QString scubaSampleText(const Dive& dive) {
    return sampleText::encodeSamples(dive, sampleText::Layout::Ordinary, fieldRule());
}

QString sessionSampleText(const diveFreeInfo& session) {
    return sampleText::encodeFreeDiveSession(session, fieldRule());
}

void fill(RowWriter& row, const Dive& dive, int32_t fileID) {
    row.setField(diveColumn::FILE_ID, fileID);
    row.setField(diveColumn::DIVE_MODE, dive.getDiveMode());
    row.setField(diveColumn::DATETIME, dive.getDateTime());
    row.setField(diveColumn::DIVE_TIME, v16(dive.getDiveTime()));
    row.setField(diveColumn::MAX_DEPTH, dive.getMaxDepth());
    row.setField(diveColumn::MIN_TEMP, v16(dive.getMinTemperature()));
    row.setField(diveColumn::WATER_MODE, v16(dive.getWater()));
    row.setField(diveColumn::AUTOZERO, v16(dive.getAutozero()));
    const auto session = dive.diveFreeInfo();
    if (dive.getDiveMode() == Settings::instance().getFreeDiveCode() && session) {
        fillSession(row, *session);
    } else {
        fillScuba(row, dive);
    }
}

}  // namespace tarselRow
