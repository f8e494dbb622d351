/*
 * Decodes a flat array of cells into dives. readRecords walks the array record by record;
 * readRecord decodes one, reading through Record, which checks each index and adds the record's
 * start cell. A record is 52 header cells, the last holding the sample count, followed by that
 * many samples of a family-dependent width. Since records carry no marker, a wrong count or width
 * would misplace the records after it.
 */
#include "KavoRecordReader.h"

#include "TarselRecordReader.h"
#include "model/ModelCodes.h"
#include "model/SampleClock.h"
#include "model/Settings.h"
#include "platform/AppError.h"
#include "platform/Convert.h"

namespace kavoRecords {
namespace {

const QString SOURCE = QStringLiteral("DownloadKavo.storeProfiles");
// The profile array never reaches past this cell.
constexpr int32_t LAST_CELL = 30000;

// Holds a reference to the array, not a copy, so the array must outlive it.
struct Record {
    const std::vector<int32_t>& cells;
    int32_t p;
    int32_t at(int32_t offset) const {
        // Added in 64 bits so that a large offset from a corrupt count cannot wrap round into the
        // valid range.
        const int64_t i = static_cast<int64_t>(p) + offset;
        if (i < 0 || i > LAST_CELL || i >= static_cast<int64_t>(cells.size())) throw AppError::subscript(SOURCE);
        return cells[static_cast<size_t>(i)];
    }
    int16_t at16(int32_t offset) const { return convert::toInt16(at(offset)); }
    float atSingle(int32_t offset) const { return static_cast<float>(at(offset)); }
};

// Undoes an unsigned byte: 20 stays 20, while 250 becomes 250 - 256 = -6.
int16_t temperature(int32_t cell) { return convert::toInt16(cell < 128 ? cell : cell - 256.0); }

}  // namespace

DivePtr readRecord(KavoFamily family, const std::vector<int32_t>& profiles, int32_t p) {
    const Settings& settings = Settings::instance();
    const int32_t code = settings.currentDiveComputer();
    const bool kavoPair = isKavoPair(code);
    const bool rgbm = settings.isCurrentDiveComputerRGBM();
    const bool air = settings.isCurrentDiveComputerAir();
    const Record r{profiles, p};

    auto dive = std::make_shared<Dive>();
    dive->setDiveComputer(code);
    dive->setDateTime(tarselRecords::recordDateTime(r.at(0), r.at(1), r.at(2), r.at(3), r.at(4)));
    // Cell 5 counts samples, not minutes; at three samples a minute, 60 of them make 20 minutes.
    dive->setDiveTime(convert::toInt16(r.at(5) / static_cast<double>(sampleClock::SamplesPerMinute)));
    // Depth arrives in tenths: 183 becomes 18.3.
    dive->setMaxDepth(static_cast<float>(r.at(6) / 10.0));
    dive->setMinTemperature(temperature(r.at(7)));
    // Cells that the configured computer does not use are not read, so an out-of-range value in
    // one cannot fail the record.
    if (rgbm) dive->setAutozero(r.at16(8));
    dive->setWater(r.at16(9));
    dive->setAscentMode(r.at16(10));
    dive->setBuzzer(r.at16(11));
    dive->setStop(r.at16(12));
    if (air) dive->setAirTime(r.at16(13));
    dive->setAltitude(r.at16(14));
    if (air) dive->setVolumeMeasure(r.at16(15));
    if (air) dive->setReserve100Flag(r.at16(16));
    if (rgbm) {
        dive->setDepthMeanPrec(r.atSingle(17));
        dive->setDepthMean(r.atSingle(18));
        dive->setDiveDays(r.at16(19));
        dive->setTSR(r.atSingle(20));
    }
    dive->setDiveMode(r.at(21));
    dive->setVRis(r.at16(22));
    dive->setDeco(r.at16(23));
    dive->setViolationStop(r.at16(24));
    dive->setAscent(r.at16(25));
    dive->setDecoStop(r.at16(26));
    dive->setNitroxMixture(r.at16(28));
    dive->setPPO2(static_cast<float>(r.at(29) / 10.0));
    dive->setStartCNS(r.atSingle(30));
    dive->setMaxCNS(r.atSingle(31));
    if (air) {
        dive->setTankVolume(r.atSingle(32));
        dive->setTankPressure(r.atSingle(33));
        dive->setTankUse(r.atSingle(34));
        dive->setStartTankPressure(r.atSingle(35));
        dive->setStopTankPressure(r.atSingle(36));
        dive->setReserve50(r.atSingle(37));
        dive->setReserve100(r.atSingle(38));
    }
    if (rgbm) dive->setDeepStop1(r.atSingle(39));

    // Tested before rgbm because the layouts overlap: here cell 50 is the eleventh tissue, while
    // the other RGBM computers have ten tissues and use cell 50 for a deep stop.
    if (kavoPair) {
        std::vector<double> tissues;
        // A cell of 2500 gives 2500 / 5000 * 33 = 16.5; the branch below leaves out the factor 33.
        for (int i = 1; i <= 11; ++i) tissues.push_back(r.at(39 + i) / 5000.0 * 33.0);
        dive->setStartTissue(tissues);
    } else if (rgbm) {
        std::vector<double> tissues;
        for (int i = 1; i <= 10; ++i) tissues.push_back(r.at(39 + i) / 5000.0);
        dive->setStartTissue(tissues);
        if (family == KavoFamily::Kavo) {
            // The Kavo driver keeps both deep stops in cell 50, the first in its high byte.
            const int64_t second = static_cast<int64_t>(r.at(50)) - 256LL * r.at(39);
            // With 3 in cell 39 and 773 in cell 50, the second stop is 773 - 768 = 5. The 64-bit
            // difference cannot overflow before this conversion.
            dive->setDeepStop2(static_cast<float>(convert::toInt32(static_cast<double>(second))));
        } else {
            dive->setDeepStop2(r.atSingle(50));
        }
    }

    const int32_t n = r.at(51);
    const int32_t k = kavoFamilySampleCells(family);
    for (int32_t c = 1; c <= n; ++c) {
        // With five cells a sample, the third starts at 52 + 5 * 2 = 62. A count too large for the
        // array ends in a subscript error from at(); zero or less adds no sample.
        const int32_t q = 52 + k * (c - 1);
        const double misc = family == KavoFamily::Lorvek ? r.at(q + 4) : 0.0;
        dive->addSample(r.atSingle(q), r.at16(q + 1), r.at16(q + 2), r.at16(q + 3), misc);
    }
    return dive;
}

DiveCollection readRecords(KavoFamily family, const std::vector<int32_t>& profiles, int16_t nDives,
                           const std::function<void()>& afterRecord) {
    DiveCollection dives;
    int16_t p = 0;
    const int32_t k = kavoFamilySampleCells(family);
    for (int16_t b = 0; b < nDives; ++b) {
        DivePtr dive = readRecord(family, profiles, p);
        // The count gives the start of the next record: at five cells a sample, 10 samples after a
        // record at cell 0 put it at 52 + 50 = 102. readRecord has already read this cell, so the
        // lookup cannot fail here.
        const int32_t n = Record{profiles, p}.at(51);
        dives.push_back(std::move(dive));
        if (afterRecord) afterRecord();
        // The record position is a 16-bit value.
        p = convert::toInt16(p + 52.0 + static_cast<double>(k) * n);
    }
    return dives;
}

}  // namespace kavoRecords
