#include "store/WriteGate.h"

#include "platform/AppError.h"
#include "platform/MessageService.h"
#include "store/Connection.h"
#include "store/Database.h"
#include "store/SchemaGate.h"
#include "store/Workspace.h"
#include "texts/Texts.h"

#include <utility>

namespace writeGate {
namespace {

Check& installed() {
    static Check check;
    return check;
}

// The schema gate asked ahead of the first write, so a download does not read
// the dive computer only to find that nothing can be stored. A file that does
// not open is left to the caller, whose own open reports it.
bool logbookIsCurrent(const QString& path) {
    Database db;
    try {
        db = Workspace::defaultWorkspace().openDatabase(path);
    } catch (...) {
        return true;
    }
    try {
        requireCurrentSchema(*db.sharedConnection());
        return true;
    } catch (const AppError& e) {
        msgBox(e.description(), MsgStyle::Critical, getString(1005));
        return false;
    }
}

}  // namespace

Check install(Check check) { return std::exchange(installed(), std::move(check)); }

bool allowsWriting(const QString& path) { return installed() ? installed()(path) : logbookIsCurrent(path); }

}  // namespace writeGate
