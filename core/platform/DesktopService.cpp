/*
 * Routes requests to open a file or address to the installed service, or to a stand-by that
 * refuses them, and tells the user where the target is when opening fails.
 */
#include "platform/DesktopService.h"

#include "platform/MessageService.h"
#include "texts/Texts.h"

#include <QDir>
#include <QFileInfo>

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
    // Only the pointer is kept, so the service must outlive its installation; installing nullptr
    // brings the refusing service back.
    installed() = service;
    return old;
}

bool desktopOpenOrTellWhere(const QString& target) {
    if (desktopOpen(target)) return true;
    // Only an existing local file gets native separators; a web address is shown as given.
    const QString where = QFileInfo::exists(target) ? QDir::toNativeSeparators(target) : target;
    msgBox(getStringReplace(3050, QStringLiteral("|1"), where), MsgStyle::Exclamation, getString(1005));
    return false;
}
