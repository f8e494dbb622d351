#include "TarselRow.h"

#include "model/Settings.h"
#include "platform/AppError.h"
#include "platform/Convert.h"
#include "store/RowWriter.h"

namespace tarselRow {
namespace {

QVariant v16(int16_t v) { return QVariant(static_cast<int>(v)); }

void fillSession(RowWriter& row, const diveFreeInfo& s) {
    // A session keeps its time and alarms in the tank and air-integration columns.
    row.setField(QStringLiteral("AIRTIME_FLAG"), v16(s.sessionTime()));
    row.setField(QStringLiteral("VOLUME_MEASURE"), v16(s.surfTimeAlarm()));
    row.setField(QStringLiteral("RESERVE100_FLAG"), v16(s.surfTimeAlarmValue()));
    row.setField(QStringLiteral("TANK_VOLUME"), v16(s.maxDepthAlarm()));
    row.setField(QStringLiteral("TANK_PRESSURE"), s.maxDepthAlarmValue());
    row.setField(QStringLiteral("START_TANK_PRESSURE"), v16(s.diveTimeAlarm()));
    row.setField(QStringLiteral("STOP_TANK_PRESSURE"), v16(s.diveTimeAlarmValue()));
    row.setField(QStringLiteral("RESERVE50"), v16(s.alDepthAlarm()));
    row.setField(QStringLiteral("RESERVE100"), s.alDepthValue());
    for (const char* column : {"DEPTH_M_PREC", "DEPTH_M", "DIVE_DAYS", "DEEP_STOP_1", "DEEP_STOP_2", "TANK_USE", "TSR"})
        row.setField(QString::fromLatin1(column), 0);
    row.setField(QStringLiteral("SAMPLE"), sessionSampleText(s));
}

void fillScuba(RowWriter& row, const Dive& dive) {
    row.setField(QStringLiteral("VRIS_FLAG"), v16(dive.getVRis()));
    row.setField(QStringLiteral("ALTITUDE_FLAG"), v16(dive.getAltitude()));
    row.setField(QStringLiteral("TSR"), v16(dive.getPersonalFactor()));
    row.setField(QStringLiteral("ASCENT_MODE"), v16(dive.getAscentMode()));
    row.setField(QStringLiteral("BUZZER_FLAG"), v16(dive.getBuzzer()));
    row.setField(QStringLiteral("STOP_MODE"), v16(dive.getStop()));
    row.setField(QStringLiteral("ASCENT_FLAG"), v16(dive.getAscent()));
    row.setField(QStringLiteral("DECO_STOP_FLAG"), v16(dive.getDecoStop()));
    row.setField(QStringLiteral("VIOLATION_STOP_FLAG"), v16(dive.getViolationStop()));
    row.setField(QStringLiteral("DECO_FLAG"), v16(dive.getDeco()));
    row.setField(QStringLiteral("MIX_NITROX"), v16(dive.getNitroxMixture()));
    row.setField(QStringLiteral("PPO2"), dive.getPPO2());
    row.setField(QStringLiteral("START_CNS"), dive.getStartCNS());
    row.setField(QStringLiteral("MAX_CNS"), dive.getMaxCNS());
    row.setField(QStringLiteral("DEPTH_M_PREC"), dive.getDepthMeanPrec());
    row.setField(QStringLiteral("DEPTH_M"), dive.getDepthMean());
    row.setField(QStringLiteral("DIVE_DAYS"), v16(dive.getDiveDays()));
    row.setField(QStringLiteral("DEEP_STOP_1"), dive.getDeepStop1());
    row.setField(QStringLiteral("DEEP_STOP_2"), dive.getDeepStop2());
    // The model works with the start tissue; the logbook keeps it times 100.
    for (int16_t i = 1; i <= 10; ++i)
        row.setField(QStringLiteral("TISSUE_%1").arg(i), static_cast<float>(dive.getStartTissue(i) * 100.0f));
    for (const char* column : {"AIRTIME_FLAG", "VOLUME_MEASURE", "RESERVE100_FLAG", "TANK_VOLUME", "TANK_PRESSURE",
                               "START_TANK_PRESSURE", "STOP_TANK_PRESSURE", "RESERVE50", "RESERVE100", "TANK_USE"})
        row.setField(QString::fromLatin1(column), 0);
    row.setField(QStringLiteral("SAMPLE"), scubaSampleText(dive));
}

}  // namespace

QString fourDigits(double value) {
    const double r = convert::roundHalfEven(value);
    if (!(r >= 0 && r <= 9999)) throw AppError::overflow(QStringLiteral("DownloadTARSEL.storeProfiles"));
    return QStringLiteral("%1").arg(static_cast<int>(r), 4, 10, QLatin1Char('0'));
}

QString scubaSampleText(const Dive& dive) {
    QString text = QStringLiteral("");
    const int16_t n = dive.getSamplesCount();
    text.reserve(n * 16);
    for (int16_t i = 1; i <= n; ++i) {
        text += fourDigits(static_cast<double>(dive.getSampleDepth(i)) * 10.0);
        text += fourDigits(dive.getSampleVRis(i));
        text += fourDigits(dive.getSampleDecoStop(i));
        text += fourDigits(dive.getSampleDeco(i));
    }
    return text;
}

QString sessionSampleText(const diveFreeInfo& session) {
    QString text = session.hasProfileFree() ? session.getProfileFreeDB() : QStringLiteral("");
    for (int16_t i = 1; i <= session.getSamplesCount(); ++i) {
        text += fourDigits(static_cast<double>(session.getFreeDiveMaxDepth(i)) * 10.0);
        text += fourDigits(session.getFreeDiveDiveTime(i));
        text += fourDigits(session.getFreeDiveSurfTime(i));
    }
    return text;
}

void fill(RowWriter& row, const Dive& dive, int32_t fileID) {
    row.setField(QStringLiteral("FILE_ID"), fileID);
    row.setField(QStringLiteral("DIVE_MODE"), dive.getDiveMode());
    row.setField(QStringLiteral("DATETIME"), dive.getDateTime());
    row.setField(QStringLiteral("DIVE_TIME"), v16(dive.getDiveTime()));
    row.setField(QStringLiteral("MAX_DEPTH"), dive.getMaxDepth());
    row.setField(QStringLiteral("MIN_TEMP"), v16(dive.getMinTemperature()));
    row.setField(QStringLiteral("WATER_MODE"), v16(dive.getWater()));
    row.setField(QStringLiteral("AUTOZERO"), v16(dive.getAutozero()));
    const auto session = dive.diveFreeInfo();
    if (dive.getDiveMode() == Settings::instance().getFreeDiveCode() && session) {
        fillSession(row, *session);
    } else {
        fillScuba(row, dive);
    }
}

}  // namespace tarselRow
