#include "TarselRecordReader.h"

#include "TarselCells.h"
#include "model/ModelCodes.h"
#include "model/SampleClock.h"
#include "model/Settings.h"
#include "platform/AppError.h"
#include "platform/Convert.h"

#include <QTimeZone>

namespace tarselRecords {
namespace {

constexpr double TISSUE_SCALE = 7845.28;  // mbar x 8 of the device to the model's unit
constexpr const char* SRC = "DownloadTARSEL.storeProfiles";

// The cells of one record, addressed relative to its first cell.
struct Record {
    const std::vector<int32_t>& cells;
    int16_t pos;
    int32_t at(int32_t offset) const { return tarselCells::cell(cells, tarselCells::add16(pos, offset, SRC), SRC); }
    int16_t at16(int32_t offset) const { return tarselCells::cell16(cells, tarselCells::add16(pos, offset, SRC), SRC); }
    // 60 x minutes + seconds, kept as a 16-bit number of seconds.
    int16_t seconds(int32_t minutesCell, int32_t secondsCell) const {
        return convert::toInt16(60.0 * at(minutesCell) + at(secondsCell));
    }
};

int16_t temperature(int32_t cell) {
    // One byte from the device: 128 and above are below zero.
    return convert::toInt16(cell >= 128 ? cell - 256 : cell);
}

void readScuba(Dive& dive, const Record& r) {
    dive.setVRis(r.at16(11));
    dive.setAltitude(r.at16(12));
    dive.setPersonalFactor(r.at16(13));
    dive.setAscentMode(r.at16(14));
    dive.setBuzzer(r.at16(15));
    dive.setStop(r.at16(16));
    dive.setAscent(r.at16(17));
    dive.setDecoStop(r.at16(18));
    dive.setViolationStop(r.at16(19));
    dive.setDeco(r.at16(20));
    dive.setNitroxMixture(r.at16(21));
    dive.setPPO2(static_cast<float>(r.at(22) / 10.0));
    dive.setStartCNS(static_cast<float>(r.at(23)));
    dive.setMaxCNS(static_cast<float>(r.at(24)));
    // The device's decompression-mix oxygen and PPO2 travel in these two columns.
    dive.setDepthMeanPrec(static_cast<float>(r.at(25)));
    dive.setDepthMean(static_cast<float>(r.at(26)));
    dive.setDiveDays(r.at16(27));
    // Both deep stops share one 16-bit word: the low four bits and the rest.
    const int32_t stops = r.at(28);
    dive.setDeepStop1(static_cast<float>(stops & 15));
    dive.setDeepStop2(static_cast<float>((stops - (stops & 15)) / 16));
    std::vector<double> tissues;
    for (int t = 0; t < 10; ++t) tissues.push_back(r.at(29 + t) / TISSUE_SCALE);
    dive.setStartTissue(tissues);

    const int16_t n = dive.getDiveTime();
    for (int32_t a = 0; a < n; ++a) {
        const int32_t base = tarselCells::recordLength(false, a, SRC);
        dive.addSample(static_cast<float>(r.at(base)), r.at16(base + 1), r.at16(base + 2), r.at16(base + 3));
    }
    // Three samples a minute; n / 3 never ends in a half.
    dive.setDiveTime(convert::toInt16(n / static_cast<double>(sampleClock::SamplesPerMinute)));
}

void readSession(Dive& dive, const Record& r, bool takesProfile, const std::vector<int32_t>& freeSamples) {
    auto session = std::make_shared<diveFreeInfo>();
    session->setSessionTime(r.seconds(11, 12));
    session->setSurfTimeAlarm(r.at16(13));
    session->setSurfTimeAlarmValue(r.seconds(14, 15));
    session->setMaxDepthAlarm(r.at16(16));
    session->setMaxDepthAlarmValue(static_cast<float>(r.at(17)));
    session->setDiveTimeAlarm(r.at16(18));
    session->setDiveTimeAlarmValue(r.seconds(19, 20));
    session->setAlDepthAlarm(r.at16(21));
    session->setAlDepthValue(static_cast<float>(r.at(22)));
    const int16_t n = dive.getDiveTime();
    for (int32_t a = 0; a < n; ++a) {
        const int32_t base = tarselCells::recordLength(true, a, SRC);
        session->addFreeDive(static_cast<float>(r.at(base)), r.at16(base + 1), r.at16(base + 2), r.at16(base + 3),
                             r.at16(base + 4));
    }
    if (takesProfile) session->addProfileFree(freeSamples);
    dive.setDiveFreeInfo(std::move(session));
}

}  // namespace

QDateTime recordDateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute) {
    const QString source = QStringLiteral("DownloadTARSEL.storeProfiles");
    const int16_t y16 = convert::toInt16(year);
    const int16_t m16 = convert::toInt16(month);
    const int16_t d16 = convert::toInt16(day);
    int32_t y = y16;
    if (y >= 0 && y <= 29)
        y += 2000;
    else if (y >= 30 && y <= 99)
        y += 1900;
    if (y < 100 || y > 9999 || hour < 0 || hour > 23 || minute < 0 || minute > 59)
        throw AppError(5, source, QStringLiteral("Invalid procedure call or argument"));
    // Month and day carry as calendar arithmetic does: month 13 is January of
    // the next year, day 0 the last day of the month before.
    const QDate date = QDate(y, 1, 1).addMonths(m16 - 1).addDays(d16 - 1);
    if (!date.isValid() || date.year() < 100 || date.year() > 9999)
        throw AppError(5, source, QStringLiteral("Invalid procedure call or argument"));
    return QDateTime(date, QTime(hour, minute), QTimeZone::utc());
}

DiveCollection readRecords(const std::vector<int32_t>& profiles, const std::array<int32_t, 13>& history,
                           const std::vector<int32_t>& freeSamples, int16_t nDives,
                           const std::function<void()>& afterRecord) {
    const int32_t code = Settings::instance().currentDiveComputer();
    DiveCollection dives;
    int16_t pos = 0;
    for (int32_t b = 0; b < nDives; ++b) {
        const Record r{profiles, pos};
        auto dive = std::make_shared<Dive>();
        dive->setDiveComputer(code);
        const int32_t type = r.at(0);
        const bool session = tarselCells::isFreeDiveSession(type, code);
        // A session whose type byte carries high bits is stored with the
        // free-dive code, which is what tells its row apart when it is read.
        dive->setDiveMode(session ? Settings::instance().getFreeDiveCode() : type);
        dive->setDateTime(recordDateTime(r.at(1), r.at(2), r.at(3), r.at(4), r.at(5)));
        dive->setDiveTime(r.at16(6));
        dive->setMaxDepth(static_cast<float>(r.at(7) / 10.0));
        dive->setMinTemperature(temperature(r.at(8)));
        dive->setAutozero(r.at16(9));
        dive->setWater(r.at16(10));
        const int16_t n = r.at16(6);
        if (session) {
            readSession(*dive, r, b + 1 == history[12], freeSamples);
        } else {
            readScuba(*dive, r);
        }
        pos = tarselCells::add16(pos, tarselCells::recordLength(session, n, SRC), SRC);
        dives.push_back(std::move(dive));
        if (afterRecord) afterRecord();
    }
    return dives;
}

}  // namespace tarselRecords
