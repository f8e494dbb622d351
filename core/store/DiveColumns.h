#pragma once
// The names of the columns of table DIVE, spelled once for every reader and
// writer of a dive row (the loader, the schema upgrade, the download stores),
// and of table FILE, the logbooks the dives belong to. The tables themselves
// are defined by the schema files in store/schema.

#include <QLatin1String>
#include <QStringView>
#include <array>
#include <cstdint>

namespace diveColumn {

// The table itself.
inline constexpr QLatin1String TABLE{"DIVE"};

inline constexpr QLatin1String DIVE_ID{"DIVE_ID"};
inline constexpr QLatin1String FILE_ID{"FILE_ID"};
// The logbook id in a join of DIVE with FILE, where both tables have FILE_ID.
inline constexpr QLatin1String QUALIFIED_FILE_ID{"DIVE.FILE_ID"};
inline constexpr QLatin1String DATETIME{"DATETIME"};
inline constexpr QLatin1String DIVE_TIME{"DIVE_TIME"};
inline constexpr QLatin1String MAX_DEPTH{"MAX_DEPTH"};
inline constexpr QLatin1String MIN_TEMP{"MIN_TEMP"};
inline constexpr QLatin1String WATER_MODE{"WATER_MODE"};
inline constexpr QLatin1String ASCENT_MODE{"ASCENT_MODE"};
inline constexpr QLatin1String BUZZER_FLAG{"BUZZER_FLAG"};
inline constexpr QLatin1String STOP_MODE{"STOP_MODE"};
inline constexpr QLatin1String ALTITUDE_FLAG{"ALTITUDE_FLAG"};
inline constexpr QLatin1String DIVE_MODE{"DIVE_MODE"};
inline constexpr QLatin1String VRIS_FLAG{"VRIS_FLAG"};
inline constexpr QLatin1String DECO_FLAG{"DECO_FLAG"};
inline constexpr QLatin1String VIOLATION_STOP_FLAG{"VIOLATION_STOP_FLAG"};
inline constexpr QLatin1String ASCENT_FLAG{"ASCENT_FLAG"};
inline constexpr QLatin1String DECO_STOP_FLAG{"DECO_STOP_FLAG"};
inline constexpr QLatin1String MIX_NITROX{"MIX_NITROX"};
inline constexpr QLatin1String PPO2{"PPO2"};
inline constexpr QLatin1String START_CNS{"START_CNS"};
inline constexpr QLatin1String MAX_CNS{"MAX_CNS"};
// TISSUE_1 .. TISSUE_11, by position from 0.
inline constexpr std::array<QLatin1String, 11> TISSUE{
    QLatin1String("TISSUE_1"), QLatin1String("TISSUE_2"),  QLatin1String("TISSUE_3"), QLatin1String("TISSUE_4"),
    QLatin1String("TISSUE_5"), QLatin1String("TISSUE_6"),  QLatin1String("TISSUE_7"), QLatin1String("TISSUE_8"),
    QLatin1String("TISSUE_9"), QLatin1String("TISSUE_10"), QLatin1String("TISSUE_11")};
inline constexpr QLatin1String SAMPLE{"SAMPLE"};
// The diver's notes.
inline constexpr QLatin1String DIVER{"DIVER"};
inline constexpr QLatin1String LOCATION{"LOCATION"};
inline constexpr QLatin1String POINT{"POINT"};
inline constexpr QLatin1String INSTRUCTOR{"INSTRUCTOR"};
inline constexpr QLatin1String DIVEMASTER{"DIVEMASTER"};
inline constexpr QLatin1String FRIEND{"FRIEND"};
inline constexpr QLatin1String ACTIVITY{"ACTIVITY"};
inline constexpr QLatin1String WEATHER{"WEATHER"};
inline constexpr QLatin1String WETSUIT{"WETSUIT"};
// What ACTIVITY, WEATHER and WETSUIT hold when nothing is chosen: a new row's
// default, and what a Null in them reads as.
inline constexpr int16_t NONE_CHOSEN = -1;
inline constexpr QLatin1String AIR_TEMPERATURE{"AIR_TEMPERATURE"};
inline constexpr QLatin1String WEIGHT{"WEIGHT"};
inline constexpr QLatin1String MEMO{"MEMO"};
inline constexpr QLatin1String PICTURE{"PICTURE"};
// The columns of schema 2.2.
inline constexpr QLatin1String AUTOZERO{"AUTOZERO"};
inline constexpr QLatin1String AIRTIME_FLAG{"AIRTIME_FLAG"};
inline constexpr QLatin1String VOLUME_MEASURE{"VOLUME_MEASURE"};
inline constexpr QLatin1String RESERVE100_FLAG{"RESERVE100_FLAG"};
inline constexpr QLatin1String DEPTH_M_PREC{"DEPTH_M_PREC"};
inline constexpr QLatin1String DEPTH_M{"DEPTH_M"};
inline constexpr QLatin1String DIVE_DAYS{"DIVE_DAYS"};
inline constexpr QLatin1String TSR{"TSR"};
inline constexpr QLatin1String TANK_VOLUME{"TANK_VOLUME"};
inline constexpr QLatin1String TANK_PRESSURE{"TANK_PRESSURE"};
inline constexpr QLatin1String TANK_USE{"TANK_USE"};
inline constexpr QLatin1String START_TANK_PRESSURE{"START_TANK_PRESSURE"};
inline constexpr QLatin1String STOP_TANK_PRESSURE{"STOP_TANK_PRESSURE"};
inline constexpr QLatin1String RESERVE50{"RESERVE50"};
inline constexpr QLatin1String RESERVE100{"RESERVE100"};
inline constexpr QLatin1String DEEP_STOP_1{"DEEP_STOP_1"};
inline constexpr QLatin1String DEEP_STOP_2{"DEEP_STOP_2"};
inline constexpr QLatin1String IS_SIMUL{"IS_SIMUL"};

// The most characters each of the diver's text columns holds: one line of
// 255. SQLite would keep a TEXT of any length; the store refuses a longer
// value (RowWriter), and the fields that edit these columns take no more.
inline constexpr int NOTE_TEXT_LENGTH = 255;
inline constexpr std::array<QLatin1String, 8> NOTE_TEXTS{DIVER,      LOCATION, POINT,           INSTRUCTOR,
                                                         DIVEMASTER, FRIEND,   AIR_TEMPERATURE, WEIGHT};
// The most characters `column` of DIVE holds; 0 for a column without a limit of its own.
inline int textLength(QStringView column) {
    for (const QLatin1String& c : NOTE_TEXTS)
        if (column.compare(c, Qt::CaseInsensitive) == 0) return NOTE_TEXT_LENGTH;
    return 0;
}

// The eighteen columns the 2.2 step adds, in the order of the schema.
inline constexpr std::array<QLatin1String, 18> ADDED_IN_2_2{
    AUTOZERO,           AIRTIME_FLAG, VOLUME_MEASURE, RESERVE100_FLAG, DEPTH_M_PREC, DEPTH_M,
    DIVE_DAYS,          TSR,          TANK_VOLUME,    TANK_PRESSURE,   TANK_USE,     START_TANK_PRESSURE,
    STOP_TANK_PRESSURE, RESERVE50,    RESERVE100,     DEEP_STOP_1,     DEEP_STOP_2,  IS_SIMUL};

}  // namespace diveColumn

namespace fileColumn {

// The table itself.
inline constexpr QLatin1String TABLE{"FILE"};

// The logbook's key; DIVE.FILE_ID refers to it by the same name.
inline constexpr QLatin1String FILE_ID = diveColumn::FILE_ID;
inline constexpr QLatin1String FILENAME{"FILENAME"};
inline constexpr QLatin1String DIVE_MODEL{"DIVE_MODEL"};
inline constexpr QLatin1String CREATION_DATE{"CREATION_DATE"};

}  // namespace fileColumn
