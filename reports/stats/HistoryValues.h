#pragma once
// The texts of the statistics' history page, as the window shows and the
// statistics page prints them.

#include <QString>

struct HistoryValues {
    QString maxDepth;
    QString minTemp;
    QString totDives;
    QString totTime;
    // Only the Air family has tank data; for the others these values are hidden.
    bool consumptionShown = false;
    QString avgConsumption;
    QString maxConsumption;
    QString minConsumption;
};
