/*
 * Looks up a system-information program on PATH and launches it detached from this process. start
 * ties the steps together: findProgram walks the candidates, the starter launches the hit, and a
 * single flag decides whether the message is shown.
 */
#include "gui/windows/SystemInfoTool.h"

#include "platform/MessageService.h"
#include "texts/Texts.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace systemInfo {
const QStringList& candidates() {
    static const QStringList names{QStringLiteral("hardinfo2"),
                                   QStringLiteral("hardinfo"),
                                   QStringLiteral("kinfocenter"),
                                   QStringLiteral("gnome-system-monitor"),
                                   QStringLiteral("ksysinfo"),
                                   QStringLiteral("lshw-gtk"),
                                   QStringLiteral("mate-system-monitor"),
                                   QStringLiteral("xfce4-taskmanager")};
    return names;
}

std::optional<QString> findProgram(const QString& pathVariable) {
    const QStringList folders = pathVariable.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    // Names form the outer loop, so preference beats the order of the folders: hardinfo2 in the
    // last folder wins over hardinfo in the first.
    for (const QString& name : candidates()) {
        for (const QString& folder : folders) {
            const QFileInfo file(QDir(folder).filePath(name));
            if (file.isFile() && file.isExecutable()) return file.absoluteFilePath();
        }
    }
    return std::nullopt;
}

bool startDetached(const QString& program) { return QProcess::startDetached(program, {}); }

void start(const QString& pathVariable, const Starter& starter) {
    bool started = false;
    try {
        // An empty starter counts as a failed start, and so does an exception from the search or
        // the starter.
        if (const auto program = findProgram(pathVariable)) started = starter && starter(*program);
    } catch (...) {
        started = false;
    }
    if (!started) msgBox(getString(3030), MsgStyle::OkOnly, getString(1004));
}
}  // namespace systemInfo
