#pragma once
// The dive computer screen control of a class identifier ("VUMO.DisplayKavo",
// "VUMO.DisplaySelkor", "VUMO.DisplayLorvek", "VUMO.DisplayTarsel",
// "VUMO.DisplayTarselBrevan"), a child of `parent`; nullptr for any other
// identifier, which every caller checks.

#include <QString>

class DisplayControl;
class QWidget;

DisplayControl* createDisplayByClassIdentifier(const QString& classId, QWidget* parent);
