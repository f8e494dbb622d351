#include "store/DiveModule.h"

#include "model/ModelCodes.h"
#include "model/SampleText.h"
#include "model/Settings.h"
#include "platform/AppError.h"
#include "platform/Convert.h"
#include "platform/MessageService.h"
#include "store/DiveColumns.h"
#include "store/JetSql.h"
#include "store/Workspace.h"

#include <array>

namespace {

Database openLogbook() { return Workspace::defaultWorkspace().openDatabase(Settings::instance().databaseName()); }

// Column positions, found once per query rather than by name for every row.
struct Columns {
    explicit Columns(const Recordset& rs) {
        auto at = [&rs](QLatin1String name) { return rs.fieldIndex(name); };
        diveID = at(diveColumn::DIVE_ID);
        fileID = at(diveColumn::QUALIFIED_FILE_ID);
        if (fileID < 0) fileID = at(diveColumn::FILE_ID);
        diveModel = at(QLatin1String("DIVE_MODEL"));
        for (size_t k = 0; k < header.size(); ++k) header[k] = at(kHeader[k]);
        for (size_t k = 0; k < notes.size(); ++k) notes[k] = at(kNotes[k]);
        for (size_t k = 0; k < choices.size(); ++k) choices[k] = at(kChoices[k]);
        for (size_t k = 0; k < added.size(); ++k) added[k] = at(diveColumn::ADDED_IN_2_2[k]);
        for (size_t k = 0; k < tissues.size(); ++k) tissues[k] = at(diveColumn::TISSUE[k]);
        sample = at(diveColumn::SAMPLE);
    }

    static constexpr std::array<QLatin1String, 19> kHeader{diveColumn::DATETIME,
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
    static constexpr std::array<QLatin1String, 9> kNotes{
        diveColumn::DIVER,           diveColumn::LOCATION,   diveColumn::POINT,
        diveColumn::INSTRUCTOR,      diveColumn::DIVEMASTER, diveColumn::FRIEND,
        diveColumn::AIR_TEMPERATURE, diveColumn::WEIGHT,     diveColumn::MEMO};
    static constexpr std::array<QLatin1String, 3> kChoices{diveColumn::ACTIVITY, diveColumn::WEATHER,
                                                           diveColumn::WETSUIT};

    int diveID, fileID, diveModel, sample;
    std::array<int, 19> header{};
    std::array<int, 9> notes{};
    std::array<int, 3> choices{};
    // The first seventeen of the 2.2 columns; IS_SIMUL is not read.
    std::array<int, 17> added{};
    std::array<int, 11> tissues{};
};

// A Null, or a column the query lacks, reads as `fallback`.
bool absent(const Recordset& rs, int column) { return column < 0 || rs.isNull(column); }
double doubleAt(const Recordset& rs, int column, double fallback = 0) {
    if (column < 0) return fallback;
    const std::optional<double> v = rs.numberOrNull(column);
    return v ? *v : fallback;
}
int16_t int16At(const Recordset& rs, int column, int16_t fallback = 0) {
    return convert::toInt16(doubleAt(rs, column, fallback));
}
int32_t int32At(const Recordset& rs, int column) { return convert::toInt32(doubleAt(rs, column)); }
float singleAt(const Recordset& rs, int column) { return convert::toSingle(doubleAt(rs, column)); }
QString textAt(const Recordset& rs, int column) { return column < 0 ? QString() : rs.text(column); }

std::shared_ptr<diveInfo> readNotes(const Recordset& rs, const Columns& c) {
    auto info = std::make_shared<diveInfo>();
    info->setDiver(textAt(rs, c.notes[0]));
    info->setLocation(textAt(rs, c.notes[1]));
    info->setPoint(textAt(rs, c.notes[2]));
    info->setInstructor(textAt(rs, c.notes[3]));
    info->setDiveMaster(textAt(rs, c.notes[4]));
    info->friends = textAt(rs, c.notes[5]);
    // A Null choice is none chosen, as a new row holds it.
    info->setActivity(int16At(rs, c.choices[0], -1));
    info->setWeather(int16At(rs, c.choices[1], -1));
    info->setWetsuit(int16At(rs, c.choices[2], -1));
    info->setAirTemperature(textAt(rs, c.notes[6]));
    info->setWeight(textAt(rs, c.notes[7]));
    info->setMemo(textAt(rs, c.notes[8]));
    return info;
}

void readHeader(const Recordset& rs, const Columns& c, Dive& d) {
    d.setDiveID(int32At(rs, c.diveID));
    d.setLogbookID(int32At(rs, c.fileID));
    if (!absent(rs, c.diveModel)) d.setDiveComputer(rs.field(c.diveModel).toInt32());
    const auto& h = c.header;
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
}

// Start tissues and the values of the 2.2 columns, by the configured model code.
void readByModel(const Recordset& rs, const Columns& c, Dive& d, int32_t configured) {
    if (configured == dcKavo || configured == dcSELKOR) {
        std::vector<double> tissues(11);
        for (size_t k = 0; k < 11; ++k) tissues[k] = doubleAt(rs, c.tissues[k]);
        d.setStartTissue(tissues);
        return;
    }
    if (!Settings::instance().isCurrentDiveComputerRGBM()) return;
    const auto& a = c.added;
    d.setAutozero(int16At(rs, a[0]));
    d.setAirTime(int16At(rs, a[1]));
    d.setVolumeMeasure(int16At(rs, a[2]));
    d.setReserve100Flag(int16At(rs, a[3]));
    d.setDepthMeanPrec(singleAt(rs, a[4]));
    d.setDepthMean(singleAt(rs, a[5]));
    d.setDiveDays(int16At(rs, a[6]));
    if (configured == dcTARSEL || configured == dcTarselBrevan)
        d.setPersonalFactor(int16At(rs, a[7]));
    else
        d.setTSR(singleAt(rs, a[7]));
    d.setTankVolume(singleAt(rs, a[8]));
    d.setTankPressure(singleAt(rs, a[9]));
    d.setTankUse(singleAt(rs, a[10]));
    d.setStartTankPressure(singleAt(rs, a[11]));
    d.setStopTankPressure(singleAt(rs, a[12]));
    d.setReserve50(singleAt(rs, a[13]));
    d.setReserve100(singleAt(rs, a[14]));
    d.setDeepStop1(singleAt(rs, a[15]));
    d.setDeepStop2(singleAt(rs, a[16]));
    // The logbook keeps RGBM start tissues times 100.
    std::vector<double> tissues(10);
    for (size_t k = 0; k < 10; ++k) tissues[k] = doubleAt(rs, c.tissues[k]) / 100.0;
    d.setStartTissue(tissues);
}

// One Dive per row of `sql`. With `unreadable`, a row that does not make a
// Dive is named there and passed over; without it, its failure ends the load.
DiveCollection loadRows(const QString& sql, bool withInfo, std::vector<UnreadableDive>* unreadable) {
    const int32_t configured = Settings::instance().currentDiveComputer();
    Database db = openLogbook();
    Recordset rs = db.openRecordset(sql);
    const Columns columns(rs);
    DiveCollection dives;
    while (!rs.eof()) {
        try {
            auto dive = std::make_shared<Dive>();
            if (withInfo) dive->setDiveInfo(readNotes(rs, columns));
            readHeader(rs, columns, *dive);
            readByModel(rs, columns, *dive, configured);
            // The samples are decoded straight from the row; the dive keeps no copy of the text.
            if (columns.sample >= 0) sampleText::decodeInto(*dive, rs.utf8View(columns.sample), configured);
            dives.push_back(std::move(dive));
        } catch (const AppError& e) {
            if (!unreadable) throw;
            unreadable->push_back(
                {textAt(rs, columns.diveID), textAt(rs, columns.header[0]), e.number(), e.description()});
        }
        rs.moveNext();
    }
    rs.close();
    db.close();
    return dives;
}

}  // namespace

DiveCollection loadDivesBySql(const QString& sql, bool withInfo) { return loadRows(sql, withInfo, nullptr); }

DivePtr loadDive(int32_t diveID, bool withInfo) {
    const DiveCollection dives = loadDivesBySql(QStringLiteral("SELECT * FROM DIVE, FILE ") +
                                                    QStringLiteral("WHERE FILE.FILE_ID = DIVE.FILE_ID AND DIVE_ID = ") +
                                                    convert::numberText(static_cast<int64_t>(diveID)),
                                                withInfo);
    if (dives.size() == 1) return dives.front();
    if (dives.empty())
        msgBox(QStringLiteral("[DiveModule.loadDive] Dive not found! Not correct."),
               MsgStyle::OkOnly + MsgStyle::Critical);
    else
        msgBox(QStringLiteral("[DiveModule.loadDive] Dives more than one. Not correct."),
               MsgStyle::OkOnly + MsgStyle::Critical);
    return nullptr;
}

QString loadDivesQuery(int32_t logbookID, const QString& filter) {
    // The id goes in as bare decimal digits: the number text's leading blank
    // would follow the blank of " = ".
    const QString id = QString::number(logbookID);
    if (filter.isEmpty())
        return QStringLiteral("SELECT * FROM DIVE, FILE ") +
               QStringLiteral("WHERE FILE.FILE_ID = DIVE.FILE_ID AND DIVE.FILE_ID = ") + id +
               QStringLiteral(" ORDER BY [DATETIME] DESC");
    return QStringLiteral("SELECT * FROM DIVE, FILE ") + getWhereClause(filter) +
           QStringLiteral(" AND FILE.FILE_ID = DIVE.FILE_ID AND DIVE.FILE_ID = ") + id +
           QStringLiteral(" ORDER BY [DATETIME] DESC");
}

DiveCollection loadDives(int32_t logbookID, bool withInfo, const QString& filter) {
    return loadDivesBySql(loadDivesQuery(logbookID, filter), withInfo);
}

DiveCollection loadReadableDives(int32_t logbookID, bool withInfo, const QString& filter,
                                 std::vector<UnreadableDive>& unreadable) {
    return loadRows(loadDivesQuery(logbookID, filter), withInfo, &unreadable);
}

DiveCollection loadDivesBefore(const Dive& dive, bool withInfo) {
    const QDateTime t = dive.getDateTime();
    const QString sql = QStringLiteral("SELECT * FROM FILE INNER JOIN DIVE ON FILE.FILE_ID = DIVE.FILE_ID ") +
                        QStringLiteral("WHERE (((DIVE.DATETIME) < ") + jetSql::dateLiteral(t) +
                        QStringLiteral(" AND (DIVE.DATETIME) > ") + jetSql::dateLiteral(t.addDays(-1)) +
                        QStringLiteral(")") + QStringLiteral(" AND ((FILE.DIVE_MODEL) = ") +
                        convert::numberText(static_cast<int64_t>(dive.diveComputer())) + QStringLiteral(") ") +
                        QStringLiteral(" AND ((DIVE.FILE_ID) = ") +
                        convert::numberText(static_cast<int64_t>(dive.logbookID())) + QStringLiteral("))") +
                        QStringLiteral("ORDER BY DIVE.DATETIME DESC");
    return loadDivesBySql(sql, withInfo);
}

DivePtr getPreviousDive(const Dive& dive, bool withInfo) {
    // The newest earlier dive, also when it is the only one: the carry-over
    // icons belong to it.
    const DiveCollection before = loadDivesBefore(dive, withInfo);
    return before.empty() ? nullptr : before.front();
}

bool logbookExists(const QString& name) {
    Database db = openLogbook();
    Recordset rs =
        db.openRecordset(QStringLiteral("SELECT FILENAME, FILE_ID ") + QStringLiteral("FROM FILE WHERE DIVE_MODEL = ") +
                         convert::numberText(static_cast<int64_t>(Settings::instance().currentDiveComputer())));
    const bool found = rs.findFirst(QStringLiteral("FILENAME"), name);
    rs.close();
    db.close();
    return found;
}

bool hasForbiddenChars(const QString& name) {
    for (const QChar c : name)
        if (c == QLatin1Char('%') || c == QLatin1Char('&') || c == QLatin1Char('\'') || c == QLatin1Char('*'))
            return true;
    return false;
}
