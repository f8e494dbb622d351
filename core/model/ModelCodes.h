#pragma once
// The model code: one bit per supported dive computer model. It decides which
// driver, decompression model and display serve a dive.

#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

enum DiveComputerModel : int32_t {
    dcKavo = 1,
    dcSELKOR = 2,
    dcKavoRGBM = 4,
    dcLORVEK = 8,
    dcSelkorAir = 16,
    dcTARSEL = 32,
    dcTesmo = 64,
    dcTarselBrevan = 128,
};

// The class identifiers of the dive computer screens, named once for the
// models' table, the screens' layouts and the factories that make them.
namespace displayClass {
inline constexpr QLatin1String Kavo{"VUMO.DisplayKavo"};
inline constexpr QLatin1String Selkor{"VUMO.DisplaySelkor"};
inline constexpr QLatin1String Lorvek{"VUMO.DisplayLorvek"};
inline constexpr QLatin1String Tarsel{"VUMO.DisplayTarsel"};
inline constexpr QLatin1String TarselBrevan{"VUMO.DisplayTarselBrevan"};
}  // namespace displayClass

// The families the models come in. What a family decides (driver, decompression
// model, sample layout, screens' rules) is asked of it, never of a list of codes:
// a new model is one row of the table in ModelCodes.cpp.
enum class ModelFamily {
    Kavo,      // codes 1 and 2: the Kavo driver and the eleven-compartment model
    KavoRGBM,  // codes 4 and 64: the Kavo driver and the RGBM model
    Air,       // codes 8 and 16: the Lorvek driver, tank data with every sample
    Tarsel,    // codes 32 and 128: the R750 driver, bottom time and free-dive sessions
};

// The family of a model code; none for a code that names no model.
std::optional<ModelFamily> modelFamily(int32_t code);
// Codes 1 and 2.
bool isKavoPair(int32_t code);
// Codes 8 and 16.
bool isAirFamily(int32_t code);
// Codes 32 and 128.
bool isTarselFamily(int32_t code);
// The model that records a free-dive session one sample a second (code 128);
// the other Tarsel model records one every four seconds.
bool isOneSecondFreeDiveModel(int32_t code);

// The name shown for a model code, the same in every language; "" for any other value.
QString getDiveComputerName(int16_t code);
// The code of the model shown under `name`; none for a name no model has.
std::optional<int32_t> modelCodeNamed(const QString& name);
// Any code from 1 to 255 (one byte, not zero) passes, not only the eight models.
bool isValidDiveComputer(int16_t code);
// True for the eight codes of the table above.
bool isKnownDiveComputer(int32_t code);
// The RGBM family: every model but the Kavo pair (codes 4, 8, 16, 32, 64 and 128).
bool isRGBMFamily(int32_t code);
// The class identifier of the dive computer screen of a model code
// ("VUMO.DisplayKavo", ...); none for a code that names no model.
std::optional<QString> displayClassIdentifier(int32_t modelCode);

// Every character one of "0123456789"; true for the empty text.
bool isNumeric(const QString& text);
// a when a > b, otherwise b (so b on a tie). Numbers compare as numbers, dates as
// dates, anything else as text.
QVariant maxValue(const QVariant& a, const QVariant& b);
// The condition part of a dive-list query: from the first "WHERE" to just before
// the blank that precedes the first "ORDER" (both found without regard to case).
QString getWhereClause(const QString& sql);
