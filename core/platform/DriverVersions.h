#pragma once
// The versions of the three download drivers, as the about box shows them. The
// binding of the drivers installs the probe; until one is installed (or when a
// driver cannot be loaded or does not answer) a driver has no version.

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace driverVersions {
// Driver names: "Kavo", "R350", "R750".
using Probe = std::function<std::optional<int32_t>(const QString& driverName)>;
// Installs the probe; returns the one it replaces. An empty probe removes it.
Probe install(Probe probe);
std::optional<int32_t> versionOf(const QString& driverName);
}  // namespace driverVersions
