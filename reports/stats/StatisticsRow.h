#pragma once
// The columns of one dive that the statistics read, as the dive loader reads
// them: a Null number is 0, a Null choice (weather, suit, activity) is -1 (no
// choice), a Null sample text is empty. Letters in the dive time, the depth or
// the temperature read as not a number: a damaged value, not counted.

#include <QByteArray>

struct StatisticsRow {
    double diveTime = 0;  // minutes
    double maxDepth = 0;  // metres
    double minTemp = 0;   // degrees Celsius
    QByteArray sample;    // the sample text
    double tankUse = 0;
    double diveMode = 0;
    double decoFlag = 0;
    double weather = -1;
    double wetsuit = -1;
    double activity = -1;
    double violationStopFlag = 0;
    double ascentFlag = 0;
    double maxCns = 0;     // per cent
    double mixNitrox = 0;  // per cent oxygen
    double ppo2 = 0;       // bar; 0 for a planned air dive (no limit)
};
