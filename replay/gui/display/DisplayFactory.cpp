/*
 * Turns a class identifier into a new screen control by comparing it, case-sensitively, with each
 * known one; with a null `parent` the caller has to delete the control.
 */
#include "display/DisplayFactory.h"

#include "display/DisplayControls.h"
#include "model/ModelCodes.h"

DisplayControl* createDisplayByClassIdentifier(const QString& classId, QWidget* parent) {
    if (classId == displayClass::Kavo) return new DisplayKavo(parent);
    if (classId == displayClass::Selkor) return new DisplaySelkor(parent);
    if (classId == displayClass::Lorvek) return new DisplayLorvek(parent);
    if (classId == displayClass::Tarsel) return new DisplayTarsel(parent);
    if (classId == displayClass::TarselBrevan) return new DisplayTarselBrevan(parent);
    return nullptr;
}
