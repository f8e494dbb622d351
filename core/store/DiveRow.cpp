/*
 * Maps a Dive to a row of table DIVE and back. rulesFor derives from a dive computer code which
 * tissue columns count, whether the model values are kept and what the TSR column means; write and
 * Reader::read must work by the same rules for a row to come back unchanged. write sets the
 * columns common to all dives and then takes either the free-dive session path or the ordinary
 * one. A Reader is built once per recordset, finds the column positions, and then fills one Dive
 * per row, decoding the sample text last.
 */
#include "store/DiveRow.h"

#include "model/ModelCodes.h"
#include "model/Settings.h"
#include "platform/Convert.h"
#include "store/DiveColumns.h"
#include "store/Recordset.h"
#include "store/RowWriter.h"

#include <vector>

namespace diveRow {
namespace {

// Widening to int keeps each 16-bit value and its sign, so -1 stays -1.
QVariant v16(int16_t v) { return QVariant(static_cast<int>(v)); }

// 65535: the Lorvek devices' "no working pressure set".
constexpr float UNSET_TANK_PRESSURE = 65535.0f;

// Takes the place of the ordinary half of write for a free-dive session. The same columns mean
// something else here than in writeModelValues, so whoever reads them must know which kind of dive
// the row holds.
void writeSession(RowWriter& row, const Dive& dive, const diveFreeInfo& s, const WriteRules& rules) {
    row.setField(diveColumn::AUTOZERO, v16(dive.getAutozero()));
    // A session keeps its time and alarms in the tank and air-integration columns.
    row.setField(diveColumn::AIRTIME_FLAG, v16(s.sessionTime()));
    // The alarms go in as pairs of switch and value: surface time here and in RESERVE100_FLAG,
    // greatest depth in TANK_VOLUME and TANK_PRESSURE, dive time in the start and stop pressures,
    // and alDepth in RESERVE50 and RESERVE100.
    row.setField(diveColumn::VOLUME_MEASURE, v16(s.surfTimeAlarm()));
    row.setField(diveColumn::RESERVE100_FLAG, v16(s.surfTimeAlarmValue()));
    row.setField(diveColumn::TANK_VOLUME, v16(s.maxDepthAlarm()));
    row.setField(diveColumn::TANK_PRESSURE, s.maxDepthAlarmValue());
    row.setField(diveColumn::START_TANK_PRESSURE, v16(s.diveTimeAlarm()));
    row.setField(diveColumn::STOP_TANK_PRESSURE, v16(s.diveTimeAlarmValue()));
    row.setField(diveColumn::RESERVE50, v16(s.alDepthAlarm()));
    row.setField(diveColumn::RESERVE100, s.alDepthValue());
    // A session has no values for these seven columns. With the ten set above they make up the
    // columns of schema 2.2 except IS_SIMUL, which write handles itself.
    for (const QLatin1String column :
         {diveColumn::DEPTH_M_PREC, diveColumn::DEPTH_M, diveColumn::DIVE_DAYS, diveColumn::DEEP_STOP_1,
          diveColumn::DEEP_STOP_2, diveColumn::TANK_USE, diveColumn::TSR})
        row.setField(column, 0);
    // SAMPLE receives the encoded session where an ordinary dive has its encoded samples.
    row.setField(diveColumn::SAMPLE, sampleText::encodeFreeDiveSession(s, rules.fieldRule));
}

// Start tissues count from 1 in the dive and from 0 in the column array, so tissue 1 goes to
// TISSUE[0], which is TISSUE_1. With any other rule no tissue column is set.
void writeTissues(RowWriter& row, const Dive& dive, StartTissues tissues) {
    if (tissues == StartTissues::Eleven) {
        for (int16_t i = 1; i <= 11; ++i)
            row.setField(diveColumn::TISSUE[static_cast<size_t>(i - 1)], dive.getStartTissue(i));
    } else if (tissues == StartTissues::TenTimes100) {
        // The model works with the start tissue; the logbook keeps it times 100.
        for (int16_t i = 1; i <= 10; ++i)
            row.setField(diveColumn::TISSUE[static_cast<size_t>(i - 1)],
                         static_cast<float>(dive.getStartTissue(i) * 100.0f));
    }
}

// The counterpart of the modelValues block in Reader::read: a column added to one needs its
// partner in the other, with the same meaning.
void writeModelValues(RowWriter& row, const Dive& dive, const WriteRules& rules) {
    row.setField(diveColumn::AUTOZERO, v16(dive.getAutozero()));
    row.setField(diveColumn::AIRTIME_FLAG, v16(dive.getAirTime()));
    row.setField(diveColumn::DEPTH_M_PREC, dive.getDepthMeanPrec());
    row.setField(diveColumn::DEPTH_M, dive.getDepthMean());
    row.setField(diveColumn::DIVE_DAYS, v16(dive.getDiveDays()));
    // One column serves two meanings. A row written as a personal factor and read under the Tsr
    // rule would yield the factor as a TSR, so both sides must choose by the same rule.
    if (rules.family.tsr == TsrColumn::PersonalFactor)
        row.setField(diveColumn::TSR, v16(dive.getPersonalFactor()));
    else
        row.setField(diveColumn::TSR, dive.getTSR());
    row.setField(diveColumn::DEEP_STOP_1, dive.getDeepStop1());
    row.setField(diveColumn::DEEP_STOP_2, dive.getDeepStop2());
    row.setField(diveColumn::VOLUME_MEASURE, v16(dive.getVolumeMeasure()));
    row.setField(diveColumn::RESERVE100_FLAG, v16(dive.getReserve100Flag()));
    row.setField(diveColumn::TANK_VOLUME, dive.getTankVolume());
    // Comparing with == is reliable here because a float holds 65535 exactly. With the rule on,
    // 65535 is stored as 0 and a pressure of 200 stays 200; with it off, 65535 is stored as it is.
    const float tankPressure = dive.getTankPressure();
    row.setField(diveColumn::TANK_PRESSURE,
                 rules.unsetTankPressureIsZero && tankPressure == UNSET_TANK_PRESSURE ? 0.0f : tankPressure);
    row.setField(diveColumn::TANK_USE, dive.getTankUse());
    row.setField(diveColumn::START_TANK_PRESSURE, dive.getStartTankPressure());
    row.setField(diveColumn::STOP_TANK_PRESSURE, dive.getStopTankPressure());
    row.setField(diveColumn::RESERVE50, dive.getReserve50());
    row.setField(diveColumn::RESERVE100, dive.getReserve100());
}

// A Null, or a column the query lacks, reads as `fallback`.
bool absent(const Recordset& rs, int column) { return column < 0 || rs.isNull(column); }
// A negative position means the query lacks the column, so it is tested before the recordset is
// asked.
double doubleAt(const Recordset& rs, int column, double fallback = 0) {
    if (column < 0) return fallback;
    const std::optional<double> v = rs.numberOrNull(column);
    return v ? *v : fallback;
}
// The fallback passes through double and back unchanged, so -1 stays -1. A stored number too large
// for 16 bits is an error, not a cut-off value.
int16_t int16At(const Recordset& rs, int column, int16_t fallback = 0) {
    return convert::toInt16(doubleAt(rs, column, fallback));
}
int32_t int32At(const Recordset& rs, int column) { return convert::toInt32(doubleAt(rs, column)); }
float singleAt(const Recordset& rs, int column) { return convert::toSingle(doubleAt(rs, column)); }
QString textAt(const Recordset& rs, int column) { return column < 0 ? QString() : rs.text(column); }

// The order is fixed: the constructor puts the position of kHeader[k] into m_header[k], and read
// picks by number, so h[9] is DIVE_MODE and h[15] MIX_NITROX. A name inserted in the middle would
// shift later values into the wrong setters.
constexpr std::array<QLatin1String, 19> kHeader{diveColumn::DATETIME,
                                                diveColumn::DIVE_TIME,
                                                diveColumn::MAX_DEPTH,
                                                diveColumn::MIN_TEMP,
                                                diveColumn::WATER_MODE,
                                                diveColumn::ASCENT_MODE,
                                                diveColumn::BUZZER_FLAG,
                                                diveColumn::STOP_MODE,
                                                diveColumn::ALTITUDE_FLAG,
                                                diveColumn::DIVE_MODE,
                                                diveColumn::VRIS_FLAG,
                                                diveColumn::DECO_FLAG,
                                                diveColumn::VIOLATION_STOP_FLAG,
                                                diveColumn::ASCENT_FLAG,
                                                diveColumn::DECO_STOP_FLAG,
                                                diveColumn::MIX_NITROX,
                                                diveColumn::PPO2,
                                                diveColumn::START_CNS,
                                                diveColumn::MAX_CNS};
// Read by number as well: 0 to 5 are the names and places, 6 the air temperature, 7 the weight and
// 8 the memo.
constexpr std::array<QLatin1String, 9> kNotes{diveColumn::DIVER,           diveColumn::LOCATION,   diveColumn::POINT,
                                              diveColumn::INSTRUCTOR,      diveColumn::DIVEMASTER, diveColumn::FRIEND,
                                              diveColumn::AIR_TEMPERATURE, diveColumn::WEIGHT,     diveColumn::MEMO};
// Kept apart from the notes because these are numbers whose missing value is NONE_CHOSEN, not
// empty text.
constexpr std::array<QLatin1String, 3> kChoices{diveColumn::ACTIVITY, diveColumn::WEATHER, diveColumn::WETSUIT};

}  // namespace

// The Kavo pair is tested first and gets eleven unscaled tissues without model values. Codes
// outside the RGBM family get the default rules, and the rest get ten scaled tissues with model
// values.
FamilyRules rulesFor(int32_t configuredCode) {
    if (isKavoPair(configuredCode)) return {StartTissues::Eleven, false, TsrColumn::Tsr};
    if (!isRGBMFamily(configuredCode)) return {};
    // Within the RGBM family this decides nothing but the meaning of the TSR column.
    const bool tarsel = isTarselFamily(configuredCode);
    return {StartTissues::TenTimes100, true, tarsel ? TsrColumn::PersonalFactor : TsrColumn::Tsr};
}

// Sets fields on a row the caller has begun; finishing that row is left to the caller. The columns
// up to IS_SIMUL are set for both kinds of dive, before the paths part.
void write(RowWriter& row, const Dive& dive, const WriteRules& rules) {
    row.setField(diveColumn::FILE_ID, rules.fileID);
    // A value given in the rules wins over the dive's own, even when it is zero: a diveTime of 0
    // is written as 0, and only an absent one falls back to the dive.
    row.setField(diveColumn::DATETIME, rules.dateTime.value_or(dive.getDateTime()));
    row.setField(diveColumn::DIVE_TIME, v16(rules.diveTime.value_or(dive.getDiveTime())));
    row.setField(diveColumn::MAX_DEPTH, rules.maxDepth.value_or(dive.getMaxDepth()));
    row.setField(diveColumn::MIN_TEMP, v16(dive.getMinTemperature()));
    row.setField(diveColumn::WATER_MODE, v16(dive.getWater()));
    row.setField(diveColumn::DIVE_MODE, dive.getDiveMode());
    // For a dive that is not simulated the column is left untouched; no false is written.
    if (rules.simulated) row.setField(diveColumn::IS_SIMUL, true);

    // The session form needs three things: the caller allows it, the dive carries session data,
    // and its mode is the free-dive code in Settings. If one is lacking, the dive is written as an
    // ordinary one.
    const auto session = dive.diveFreeInfo();
    if (rules.freeSessions && session && dive.getDiveMode() == Settings::instance().getFreeDiveCode()) {
        writeSession(row, dive, *session, rules);
        // Going on would overwrite the alarm values and the session text, since the ordinary path
        // sets the same columns.
        return;
    }
    row.setField(diveColumn::ASCENT_MODE, v16(dive.getAscentMode()));
    row.setField(diveColumn::BUZZER_FLAG, v16(dive.getBuzzer()));
    row.setField(diveColumn::STOP_MODE, v16(dive.getStop()));
    row.setField(diveColumn::ALTITUDE_FLAG, v16(dive.getAltitude()));
    row.setField(diveColumn::VRIS_FLAG, v16(dive.getVRis()));
    row.setField(diveColumn::DECO_FLAG, v16(dive.getDeco()));
    row.setField(diveColumn::VIOLATION_STOP_FLAG, v16(dive.getViolationStop()));
    row.setField(diveColumn::ASCENT_FLAG, v16(dive.getAscent()));
    row.setField(diveColumn::DECO_STOP_FLAG, v16(dive.getDecoStop()));
    row.setField(diveColumn::MIX_NITROX, v16(dive.getNitroxMixture()));
    row.setField(diveColumn::PPO2, dive.getPPO2());
    row.setField(diveColumn::START_CNS, dive.getStartCNS());
    row.setField(diveColumn::MAX_CNS, dive.getMaxCNS());
    writeTissues(row, dive, rules.family.tissues);
    // Without model values, an ordinary dive leaves the columns of schema 2.2 unset, apart from
    // IS_SIMUL.
    if (rules.family.modelValues) writeModelValues(row, dive, rules);
    // The layout chosen here must be one that decodeInto understands for the computer code the row
    // is later read with.
    row.setField(diveColumn::SAMPLE, sampleText::encodeSamples(dive, rules.sampleLayout, rules.fieldRule));
}

// Looks up each column name once and keeps its position, negative when the query lacks it. The
// positions hold only for recordsets with the same columns in the same order.
Reader::Reader(const Recordset& rs) {
    auto at = [&rs](QLatin1String name) { return rs.fieldIndex(name); };
    m_diveID = at(diveColumn::DIVE_ID);
    // A join of DIVE with FILE has two FILE_ID columns, so the qualified name is tried first; a
    // query on DIVE alone knows only the plain one.
    m_fileID = at(diveColumn::QUALIFIED_FILE_ID);
    if (m_fileID < 0) m_fileID = at(diveColumn::FILE_ID);
    m_diveModel = at(fileColumn::DIVE_MODEL);
    // The loops run to the size of the position arrays, so each of those must be no longer than
    // its array of names.
    for (size_t k = 0; k < m_header.size(); ++k) m_header[k] = at(kHeader[k]);
    for (size_t k = 0; k < m_notes.size(); ++k) m_notes[k] = at(kNotes[k]);
    for (size_t k = 0; k < m_choices.size(); ++k) m_choices[k] = at(kChoices[k]);
    // The schema order of the added columns becomes the numbering a[0] to a[16] in read;
    // reordering ADDED_IN_2_2 would mix up the values there.
    for (size_t k = 0; k < m_added.size(); ++k) m_added[k] = at(diveColumn::ADDED_IN_2_2[k]);
    for (size_t k = 0; k < m_tissues.size(); ++k) m_tissues[k] = at(diveColumn::TISSUE[k]);
    m_sample = at(diveColumn::SAMPLE);
}

QString Reader::storedDiveID(const Recordset& rs) const { return textAt(rs, m_diveID); }

// Relies on DATETIME being the first name in kHeader.
QString Reader::storedDateTime(const Recordset& rs) const { return textAt(rs, m_header[0]); }

// Fills a dive in place and may throw partway, leaving it half filled. It expects a new Dive,
// because a missing date or model leaves what `d` already holds.
void Reader::read(const Recordset& rs, Dive& d, bool withInfo, const FamilyRules& rules, int32_t configuredCode) const {
    // Without `withInfo` the notes and choices are not looked at, so a bad value in them cannot
    // fail the row.
    if (withInfo) {
        auto info = std::make_shared<diveInfo>();
        info->setDiver(textAt(rs, m_notes[0]));
        info->setLocation(textAt(rs, m_notes[1]));
        info->setPoint(textAt(rs, m_notes[2]));
        info->setInstructor(textAt(rs, m_notes[3]));
        info->setDiveMaster(textAt(rs, m_notes[4]));
        info->friends = textAt(rs, m_notes[5]);
        // A Null choice is none chosen, as a new row holds it.
        info->setActivity(int16At(rs, m_choices[0], diveColumn::NONE_CHOSEN));
        info->setWeather(int16At(rs, m_choices[1], diveColumn::NONE_CHOSEN));
        info->setWetsuit(int16At(rs, m_choices[2], diveColumn::NONE_CHOSEN));
        info->setAirTemperature(textAt(rs, m_notes[6]));
        info->setWeight(textAt(rs, m_notes[7]));
        info->setMemo(textAt(rs, m_notes[8]));
        d.setDiveInfo(std::move(info));
    }

    d.setDiveID(int32At(rs, m_diveID));
    d.setLogbookID(int32At(rs, m_fileID));
    // Skipped when missing instead of set to 0, because the Dive can refuse a model code. The dive
    // gets its logbook's model even though the rules come from the configured computer.
    if (!absent(rs, m_diveModel)) d.setDiveComputer(rs.field(m_diveModel).toInt32());
    const auto& h = m_header;
    // A Null date would raise error 94 in toDateTime, so it is passed over; text that is not a
    // date still fails the row.
    if (!absent(rs, h[0])) d.setDateTime(rs.field(h[0]).toDateTime());
    d.setDiveTime(int16At(rs, h[1]));
    d.setMaxDepth(singleAt(rs, h[2]));
    d.setMinTemperature(int16At(rs, h[3]));
    d.setWater(int16At(rs, h[4]));
    d.setAscentMode(int16At(rs, h[5]));
    d.setBuzzer(int16At(rs, h[6]));
    d.setStop(int16At(rs, h[7]));
    d.setAltitude(int16At(rs, h[8]));
    d.setDiveMode(int32At(rs, h[9]));
    d.setVRis(int16At(rs, h[10]));
    d.setDeco(int16At(rs, h[11]));
    d.setViolationStop(int16At(rs, h[12]));
    d.setAscent(int16At(rs, h[13]));
    d.setDecoStop(int16At(rs, h[14]));
    d.setNitroxMixture(int16At(rs, h[15]));
    d.setPPO2(singleAt(rs, h[16]));
    d.setStartCNS(singleAt(rs, h[17]));
    d.setMaxCNS(singleAt(rs, h[18]));

    // In a table without these columns each position is negative and each value reads as 0, so an
    // older logbook still loads.
    if (rules.modelValues) {
        const auto& a = m_added;
        d.setAutozero(int16At(rs, a[0]));
        d.setAirTime(int16At(rs, a[1]));
        d.setVolumeMeasure(int16At(rs, a[2]));
        d.setReserve100Flag(int16At(rs, a[3]));
        d.setDepthMeanPrec(singleAt(rs, a[4]));
        d.setDepthMean(singleAt(rs, a[5]));
        d.setDiveDays(int16At(rs, a[6]));
        if (rules.tsr == TsrColumn::PersonalFactor)
            d.setPersonalFactor(int16At(rs, a[7]));
        else
            d.setTSR(singleAt(rs, a[7]));
        // In a row written by writeSession, these tank and reserve values are the alarm settings;
        // the tank volume, for one, is the switch of the depth alarm.
        d.setTankVolume(singleAt(rs, a[8]));
        d.setTankPressure(singleAt(rs, a[9]));
        d.setTankUse(singleAt(rs, a[10]));
        d.setStartTankPressure(singleAt(rs, a[11]));
        d.setStopTankPressure(singleAt(rs, a[12]));
        d.setReserve50(singleAt(rs, a[13]));
        d.setReserve100(singleAt(rs, a[14]));
        d.setDeepStop1(singleAt(rs, a[15]));
        d.setDeepStop2(singleAt(rs, a[16]));
    }
    // The dive takes all tissues at once, with TISSUE_1 at index 0; a missing one counts as 0 and
    // keeps its place.
    if (rules.tissues == StartTissues::Eleven) {
        std::vector<double> tissues(11);
        for (size_t k = 0; k < 11; ++k) tissues[k] = doubleAt(rs, m_tissues[k]);
        d.setStartTissue(tissues);
    } else if (rules.tissues == StartTissues::TenTimes100) {
        std::vector<double> tissues(10);
        // Undoes the scaling of writeTissues: a stored 79 becomes 0.79.
        for (size_t k = 0; k < 10; ++k) tissues[k] = doubleAt(rs, m_tissues[k]) / 100.0;
        d.setStartTissue(tissues);
    }

    // The samples are decoded straight from the row; the dive keeps no copy of the text.
    if (m_sample >= 0) sampleText::decodeInto(d, rs.utf8View(m_sample), configuredCode);
}

}  // namespace diveRow
