#include "platform/DesktopService.h"

#include <cstdio>

namespace {

class RefusingDesktopService final : public DesktopService {
public:
    bool open(const QString& target) override {
        std::fprintf(stderr, "[open] %s: no desktop service\n", qPrintable(target));
        return false;
    }
};

DesktopService*& installed() {
    static DesktopService* s = nullptr;
    return s;
}

}  // namespace

DesktopService& DesktopService::instance() {
    static RefusingDesktopService refusing;
    DesktopService* s = installed();
    return s ? *s : refusing;
}

DesktopService* DesktopService::install(DesktopService* service) {
    DesktopService* old = installed();
    installed() = service;
    return old;
}
