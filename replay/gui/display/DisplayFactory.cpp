#include "display/DisplayFactory.h"

#include "display/DisplayControls.h"

DisplayControl* createDisplayByClassIdentifier(const QString& classId, QWidget* parent) {
    if (classId == QLatin1String("VUMO.DisplayKavo")) return new DisplayKavo(parent);
    if (classId == QLatin1String("VUMO.DisplaySelkor")) return new DisplaySelkor(parent);
    if (classId == QLatin1String("VUMO.DisplayLorvek")) return new DisplayLorvek(parent);
    if (classId == QLatin1String("VUMO.DisplayTarsel")) return new DisplayTarsel(parent);
    if (classId == QLatin1String("VUMO.DisplayTarselBrevan")) return new DisplayTarselBrevan(parent);
    return nullptr;
}
