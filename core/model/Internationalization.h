#pragma once
// The unit system of the user. Values are stored metric; this object turns a
// stored value into the number and unit text shown, and gives the date mask.

#include <QString>
#include <cstdint>
#include <optional>

class Internationalization {
public:
    static constexpr int16_t STANDARD = 0;  // metric
    static constexpr int16_t IMPERIAL = 1;

    static Internationalization& instance();
    static bool exists();
    static void release();

    Internationalization();

    int16_t measureUnit() const { return m_measureUnit; }
    void setMeasureUnit(int16_t v) { m_measureUnit = v; }

    QString getTemperatureString() const;
    float getTemperatureValue(float celsius) const;
    QString getDepthString() const;
    QString getDepthLongString() const;
    float getDepthValue(float metres) const;
    // Whole feet of a depth in metres, as every depth in feet is shown: 0.303 m
    // a foot (not the exact 0.3048), a fraction from .5001 up counts whole.
    static double wholeFeet(double metres);
    // The same rule as an SQL expression over a column of metres (never
    // negative), so that a filter compares its bounds with the depths shown.
    static QString wholeFeetSql(QLatin1String metresColumn);
    QString getVolumeString() const;
    // `measure` replaces the unit system for one call: 0 litres, anything else cubic feet.
    float getVolumeValue(float litres, std::optional<int16_t> measure = std::nullopt) const;
    QString getPressureString() const;
    // `measure` 1 converts to psi (with the round tank-pressure table), anything else keeps bar.
    float getPressureValue(float bar, std::optional<int16_t> measure = std::nullopt) const;
    QString getDateFormat() const;

private:
    QString unitText(int32_t metricId) const;
    int16_t m_measureUnit = STANDARD;
};
