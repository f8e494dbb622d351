/*
 * Registers a callback that passes the requested name on to driverVersion.
 */
#include "DriverVersionProbe.h"

#include "DriverVersion.h"
#include "platform/DriverVersions.h"

void installDriverVersionProbe() {
    driverVersions::install([](const QString& name) -> std::optional<int32_t> { return driverVersion(name); });
}
