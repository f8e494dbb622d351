/*
 * Picks the driver binding by its short name and returns the version it reports; matching is
 * exact, so "kavo" ends in error 5.
 */
#include "DriverVersion.h"

#include "KavoFamilyDriver.h"
#include "R750Driver.h"
#include "platform/AppError.h"

int32_t driverVersion(const QString& name) {
    if (name == QLatin1String("R750")) return R750Driver::getVersion();
    if (name == QLatin1String("R350")) return R350Driver.getVersion();
    if (name == QLatin1String("Kavo")) return KavoDriver.getVersion();
    throw AppError(5, QStringLiteral("driverVersion"), QStringLiteral("Invalid procedure call or argument"));
}
