#pragma once
// One dive in memory: the header values the dive computer recorded, the ids of
// its row and logbook, the start loads of the decompression compartments, the
// raw sample text and the decoded samples, and two optional companions (the
// diver's notes and a free-dive session). A plain holder: it never touches the
// logbook database. Shared by reference (std::shared_ptr); its creator owns it.
//
// Several tests answer for the dive computer configured now
// (Settings::currentDiveComputer), not for the code stored with the dive:
// isBottomTime, isFreeDive, isFreeDive1Sec, hasStop and the start-tissue size
// checks. isKavo, isSELKOR and getMaxAscentRate follow the dive's own code.

#include "model/DiveFreeInfo.h"
#include "model/DiveInfo.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// The date-time of a dive is the wall-clock time the dive computer recorded.
// Dives carry it as a QDateTime in UTC so no time-zone rule (a daylight-saving
// gap) ever shifts it; only its date and time fields mean anything.
QDateTime zeroDateTime();

class Dive {
public:
    static constexpr int16_t MAX_SAMPLES = 32767;  // positions are 16-bit
    // The samples a decompression model computes at most: the Kavo pair's
    // model 900 (300 minutes), the RGBM model 15,000. Neither the profile chart
    // nor the printed profile draws more than the RGBM model's limit.
    static constexpr int16_t MAX_KAVO_MODEL_SAMPLES = 900;
    static constexpr int16_t MAX_RGBM_MODEL_SAMPLES = 15000;
    // The limit of the model that computes the dives of a model code.
    static int16_t computedSampleLimit(int32_t modelCode);
    static constexpr int TISSUE_COUNT = 11;

    Dive();

    // Companions, shared with whoever set them; null until set.
    std::shared_ptr<::diveInfo> diveInfo() const { return m_diveInfo; }
    void setDiveInfo(std::shared_ptr<::diveInfo> info) { m_diveInfo = std::move(info); }
    std::shared_ptr<::diveFreeInfo> diveFreeInfo() const { return m_diveFreeInfo; }
    void setDiveFreeInfo(std::shared_ptr<::diveFreeInfo> info) { m_diveFreeInfo = std::move(info); }

    // Header values (column of table DIVE in brackets).
    void setDateTime(const QDateTime& v) { m_dateTime = v; }  // DATETIME
    QDateTime getDateTime() const { return m_dateTime; }
    // Minutes; for a free-dive session the number of free dives.
    void setDiveTime(int16_t v) { m_diveTime = v; }  // DIVE_TIME
    int16_t getDiveTime() const { return m_diveTime; }
    void setMaxDepth(float v) { m_maxDepth = v; }  // MAX_DEPTH, metres
    float getMaxDepth() const { return m_maxDepth; }
    void setMinTemperature(int16_t v) { m_minTemperature = v; }  // MIN_TEMP, degrees Celsius
    int16_t getMinTemperature() const { return m_minTemperature; }
    void setWater(int16_t v) { m_water = v; }  // WATER_MODE, 0 = salt
    int16_t getWater() const { return m_water; }
    void setAscentMode(int16_t v) { m_ascentMode = v; }  // ASCENT_MODE
    int16_t getAscentMode() const { return m_ascentMode; }
    void setBuzzer(int16_t v) { m_buzzer = v; }  // BUZZER_FLAG
    int16_t getBuzzer() const { return m_buzzer; }
    void setStop(int16_t v) { m_stop = v; }  // STOP_MODE, 1 = safety stop on
    int16_t getStop() const { return m_stop; }
    void setAltitude(int16_t v) { m_altitude = v; }  // ALTITUDE_FLAG
    int16_t getAltitude() const { return m_altitude; }
    void setPersonalFactor(int16_t v) { m_personalFactor = v; }  // TSR for codes 32 and 128
    int16_t getPersonalFactor() const { return m_personalFactor; }
    // 0 air, 1 nitrox, Settings::getBottomTimeCode, Settings::getFreeDiveCode.
    void setDiveMode(int32_t v) { m_diveMode = v; }  // DIVE_MODE
    int32_t getDiveMode() const { return m_diveMode; }
    // An ascent-rate class 1..5, or for codes 32 and 128 a speed in metres per minute.
    void setVRis(int16_t v) { m_vRis = v; }  // VRIS_FLAG
    int16_t getVRis() const { return m_vRis; }
    void setDeco(int16_t v) { m_deco = v; }  // DECO_FLAG
    int16_t getDeco() const { return m_deco; }
    void setViolationStop(int16_t v) { m_violationStop = v; }  // VIOLATION_STOP_FLAG
    int16_t getViolationStop() const { return m_violationStop; }
    void setAscent(int16_t v) { m_ascent = v; }  // ASCENT_FLAG
    int16_t getAscent() const { return m_ascent; }
    void setDecoStop(int16_t v) { m_decoStop = v; }  // DECO_STOP_FLAG
    int16_t getDecoStop() const { return m_decoStop; }
    void setNitroxMixture(int16_t v) { m_nitroxMixture = v; }  // MIX_NITROX, percent O2
    // The kept percentage for a nitrox dive, 21 for any other mode.
    int16_t getNitroxMixture() const;
    void setPPO2(float v) { m_ppo2 = v; }  // PPO2, bar
    float getPPO2() const { return m_ppo2; }
    // Kept as 16-bit whole percentages: halves round to even, overflow error (6) beyond.
    void setStartCNS(float v);  // START_CNS
    float getStartCNS() const { return m_startCNS; }
    void setMaxCNS(float v);  // MAX_CNS
    float getMaxCNS() const { return m_maxCNS; }
    void setAutozero(int16_t v) { m_autozero = v; }  // AUTOZERO
    int16_t getAutozero() const { return m_autozero; }
    void setAirTime(int16_t v) { m_airTime = v; }  // AIRTIME_FLAG
    int16_t getAirTime() const { return m_airTime; }
    // 1 = cubic feet and psi, anything else litres and bar.
    void setVolumeMeasure(int16_t v) { m_volumeMeasure = v; }  // VOLUME_MEASURE
    int16_t getVolumeMeasure() const;
    void setReserve100Flag(int16_t v) { m_reserve100Flag = v; }  // RESERVE100_FLAG
    int16_t getReserve100Flag() const;
    bool hasReserve100Alarm() const;
    void setDepthMeanPrec(float v) { m_depthMeanPrec = v; }  // DEPTH_M_PREC, metres
    float getDepthMeanPrec() const { return m_depthMeanPrec; }
    void setDepthMean(float v) { m_depthMean = v; }  // DEPTH_M, metres
    float getDepthMean() const { return m_depthMean; }
    void setDiveDays(int16_t v) { m_diveDays = v; }  // DIVE_DAYS
    int16_t getDiveDays() const;
    void setTSR(float v) { m_tsr = v; }  // TSR for the other codes
    float getTSR() const { return m_tsr; }
    // Kept as a byte: halves round to even, overflow error (6) outside 0..255.
    void setTankVolume(float v);  // TANK_VOLUME
    float getTankVolume() const { return m_tankVolume; }
    void setTankPressure(float v) { m_tankPressure = v; }  // TANK_PRESSURE
    float getTankPressure() const { return m_tankPressure; }
    void setTankUse(float v) { m_tankUse = v; }  // TANK_USE, litres per minute
    float getTankUse() const { return m_tankUse; }
    void setStartTankPressure(float v) { m_startTankPressure = v; }  // START_TANK_PRESSURE, bar
    float getStartTankPressure() const { return m_startTankPressure; }
    void setStopTankPressure(float v) { m_stopTankPressure = v; }  // STOP_TANK_PRESSURE, bar
    float getStopTankPressure() const { return m_stopTankPressure; }
    void setReserve50(float v) { m_reserve50 = v; }  // RESERVE50, bar
    float getReserve50() const { return m_reserve50; }
    void setReserve100(float v) { m_reserve100 = v; }  // RESERVE100, bar
    float getReserve100() const { return m_reserve100; }
    void setDeepStop1(float v) { m_deepStop1 = v; }  // DEEP_STOP_1, metres
    float getDeepStop1() const { return m_deepStop1; }
    void setDeepStop2(float v) { m_deepStop2 = v; }  // DEEP_STOP_2, metres
    float getDeepStop2() const { return m_deepStop2; }

    // Start tissues. The array size must match the configured computer: eleven
    // values for codes 1 and 2, ten for the RGBM family; a wrong size is a class
    // error and no tissue changes.
    void setStartTissue(const std::vector<double>& aTissues);
    float getStartTissue(int16_t i) const;

    // Ids.
    int32_t diveID() const { return m_diveID; }
    void setDiveID(int32_t v) { m_diveID = v; }
    // The model code of the dive's logbook; only the eight codes are accepted.
    int32_t diveComputer() const { return m_diveComputer; }
    void setDiveComputer(int32_t v);
    int32_t logbookID() const { return m_logbookID; }
    void setLogbookID(int32_t v) { m_logbookID = v; }

    bool isKavo() const;
    bool isSELKOR() const;
    bool isAir() const { return m_diveMode == 0; }
    bool isNitrox() const { return m_diveMode == 1; }
    bool isBottomTime() const;
    bool isFreeDive() const;
    bool isFreeDive1Sec() const;
    bool isStop() const { return m_stop != 0; }
    bool isDeco() const { return m_deco != 0; }
    bool isSalt() const { return m_water == 0; }

    // Samples: five parallel lists, positions from 1. Depths are kept in tenths
    // of a metre as given; misc is kept as given (tank data of the Air family).
    void addSample(float depth, int16_t vRis, int16_t decoStop, int16_t deco, double misc = 0);
    // A sample as a decoder reads it, with its fifth value.
    struct DecodedSample {
        float depth;
        int16_t vRis, decoStop, deco;
        float misc;
    };
    // Adds `count` samples as addSample would one after the other, in one
    // pass: the loader adds every sample of every dive it reads through here.
    void addSamples(const DecodedSample* samples, size_t count);
    void setSample(int16_t step, float depth, int16_t vRis, int16_t decoStop, int16_t deco, double misc = 0);
    void removeSample(int16_t i);
    // Metres. A position outside 1..count is a subscript error (9).
    float getSampleDepth(int16_t i) const;
    // 0 for position 0 or past the last sample; a negative position is a subscript error.
    int16_t getSampleVRis(int16_t i) const;
    int16_t getSampleDecoStop(int16_t i) const;
    int16_t getSampleDeco(int16_t i) const;
    // misc rounded to a 16-bit whole number (halves to even; overflow error beyond).
    int16_t getSampleMisc(int16_t i) const;
    int16_t getSamplesCount() const;
    bool hasSamples() const { return !m_sampleList.empty(); }
    // Room for n samples, so decoding a long text does not reallocate.
    void reserveSamples(size_t n);

    // The raw sample text; never decoded by the dive itself. The loader leaves
    // it empty (a loaded dive holds its decoded samples only); writers such as
    // the planner set it. Kept as UTF-8 (the text is digits and asterisks).
    QString getSamples() const { return QString::fromUtf8(m_samples); }
    QString SAMPLES() const { return QString::fromUtf8(m_samples); }
    void setSAMPLES(const QString& text) { m_samples = text.toUtf8(); }
    const QByteArray& samplesUtf8() const { return m_samples; }
    void setSamplesUtf8(const QByteArray& text) { m_samples = text; }

    // The maximum ascent rate as shown: a speed with its unit for codes 32 and
    // 128 (the dive's own code), otherwise the class as a percentage text.
    QString getMaxAscentRate() const;
    bool hasViolationDecoStop() const { return m_violationStop != 0; }
    bool hasStop() const;

private:
    // The fifth values up to the samples kept so far, with room for the samples reserved.
    void startMisc();
    size_t sampleIndex(int16_t i, const char* member) const;
    bool smallValueInRange(int16_t i, const char* member) const;

    std::shared_ptr<::diveInfo> m_diveInfo;
    std::shared_ptr<::diveFreeInfo> m_diveFreeInfo;

    QDateTime m_dateTime;
    int16_t m_diveTime = 0;
    float m_maxDepth = 0;
    int16_t m_minTemperature = 0;
    int16_t m_water = 0;
    int16_t m_ascentMode = 0;
    int16_t m_buzzer = 0;
    int16_t m_stop = 0;
    int16_t m_altitude = 0;
    int16_t m_personalFactor = 0;
    int32_t m_diveMode = 0;
    int16_t m_vRis = 0;
    int16_t m_deco = 0;
    int16_t m_violationStop = 0;
    int16_t m_ascent = 0;
    int16_t m_decoStop = 0;
    int16_t m_nitroxMixture = 0;
    float m_ppo2 = 0;
    int16_t m_startCNS = 0;
    int16_t m_maxCNS = 0;
    int16_t m_autozero = 0;
    int16_t m_airTime = 0;
    float m_volumeMeasure = 0;
    float m_reserve100Flag = 0;
    float m_depthMeanPrec = 0;
    float m_depthMean = 0;
    float m_diveDays = 0;
    float m_tsr = 0;
    uint8_t m_tankVolume = 0;
    float m_tankPressure = 0;
    float m_tankUse = 0;
    float m_startTankPressure = 0;
    float m_stopTankPressure = 0;
    float m_reserve50 = 0;
    float m_reserve100 = 0;
    float m_deepStop1 = 0;
    float m_deepStop2 = 0;

    std::array<float, TISSUE_COUNT> m_tissues{};

    int32_t m_diveID = 0;
    int32_t m_diveComputer = 0;
    int32_t m_logbookID = 0;

    QByteArray m_samples;
    // Four values of a sample side by side, without padding: one allocation
    // per dive and 10 bytes a sample, which matters when a whole logbook is
    // loaded at once. Members are only read and written whole, never through
    // a pointer, so the packing needs no care elsewhere.
    struct [[gnu::packed]] Sample {
        float depth;  // tenths of a metre, as given
        int16_t vRis;
        int16_t decoStop;
        int16_t deco;
    };
    static_assert(sizeof(Sample) == 10);
    std::vector<Sample> m_sampleList;
    // The fifth value, only the Air family has one: empty while every misc so
    // far is 0, otherwise one per sample. A float holds every value a 16-bit
    // read can give back.
    std::vector<float> m_misc;
};

using DivePtr = std::shared_ptr<Dive>;
// An ordered list of dives, first row first; the caller owns it and the dives.
using DiveCollection = std::vector<DivePtr>;
