#pragma once
// The program's desktop service: the desktop's default application for files
// and web addresses.

#include "platform/DesktopService.h"

class QtDesktopService final : public DesktopService {
public:
    bool open(const QString& target) override;
};
