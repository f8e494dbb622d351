#include "platform/DriverLibrary.h"

#include "platform/LibraryImage.h"
#include "platform/ProgramFolder.h"

#include <QFileInfo>
#include <dlfcn.h>
#include <map>
#include <mutex>

namespace driverLibrary {
namespace {

struct Loaded {
    void* handle = nullptr;
    QString declaredName;
};

struct Registry {
    std::mutex mutex;
    // Full path -> handle. Handles are never closed: a driver keeps global state
    // (an open port, a download in progress) that must outlive any one caller.
    std::map<QString, Loaded> handles;
};

Registry& registry() {
    static Registry r;
    return r;
}

QString fullPath(const QString& fileName) { return programFolder::path() + fileName; }

const Loaded& load(const QString& fileName, const QString& path) {
    auto& r = registry();
    if (auto it = r.handles.find(path); it != r.handles.end()) return it->second;
    const QString source = QStringLiteral("driverLibrary.") + fileName;
    if (!QFileInfo(path).isFile()) {
        throw AppError(ErrorNumber::FileNotFound, source, QStringLiteral("File not found: ") + fileName);
    }
    // A file cut short would load and then kill the program with SIGBUS.
    const LibraryImage image = LibraryImage::inspect(path);
    if (!image.problem.isEmpty())
        throw AppError(ErrorNumber::DllLoadError, source,
                       QStringLiteral("Error in loading DLL: ") + fileName + QStringLiteral(" (") + image.problem +
                           QLatin1Char(')'));
    // RTLD_NOW: an unresolved symbol shows here, at the first call, and not later
    // in the middle of a download. RTLD_LOCAL: the three drivers export the same
    // names and must not resolve into one another.
    void* h = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        const char* why = dlerror();
        throw AppError(ErrorNumber::DllLoadError, source,
                       QStringLiteral("Error in loading DLL: ") + fileName +
                           (why ? QStringLiteral(" (") + QString::fromLocal8Bit(why) + QLatin1Char(')') : QString()));
    }
    return r.handles.emplace(path, Loaded{h, image.declaredName}).first->second;
}

}  // namespace

void* symbol(const QString& fileName, const char* name) {
    const QString path = fullPath(fileName);
    std::lock_guard lock(registry().mutex);
    void* h = load(fileName, path).handle;
    dlerror();
    void* f = dlsym(h, name);
    if (!f) {
        throw AppError(ErrorNumber::EntryPointNotFound, QStringLiteral("driverLibrary.") + fileName,
                       QStringLiteral("Can't find DLL entry point ") + QString::fromLatin1(name) +
                           QStringLiteral(" in ") + fileName);
    }
    return f;
}

QString declaredName(const QString& fileName) {
    const QString path = fullPath(fileName);
    std::lock_guard lock(registry().mutex);
    return load(fileName, path).declaredName;
}

bool isLoaded(const QString& fileName) {
    const QString path = fullPath(fileName);
    std::lock_guard lock(registry().mutex);
    return registry().handles.count(path) != 0;
}

}  // namespace driverLibrary
