#pragma once
// The version a download driver reports, asked by its short name: "Kavo",
// "R350" or "R750". Loads the driver at this first call like any other call.
// Throws AppError: the binding's errors, or 5 for a name that is no driver.
// The about box reaches it through its version probe (gui/DriverVersionProbe.h).

#include <QString>
#include <cstdint>

int32_t driverVersion(const QString& name);
