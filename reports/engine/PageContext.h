#pragma once
// What every page routine draws with: the target and the colours loaded for it
// at the start of the job.

#include "engine/DeviceColors.h"
#include "page/PageDevice.h"

struct PageContext {
    PageDevice& device;
    DeviceColors colors;
};

// Sets the target's font whole: every attribute not named keeps its default.
inline void setDeviceFont(PageDevice& device, const QString& name, bool bold, bool italic, double size) {
    device.setFont(DeviceFont{name, bold, italic, size});
}
