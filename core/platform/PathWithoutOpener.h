#pragma once
// For tests: a desktop without any program to open files or web pages, made
// real. While it stands, PATH names only an empty folder and the variables
// that name a browser are unset, so the desktop service finds no xdg-open and
// no browser, as on a machine without them.

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>
#include <optional>
#include <utility>
#include <vector>

class PathWithoutOpener {
public:
    PathWithoutOpener() {
        for (const char* name : {"PATH", "BROWSER", "DEFAULT_BROWSER"}) {
            m_saved.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
            qunsetenv(name);
        }
        qputenv("PATH", QFile::encodeName(m_empty.path()));
    }
    ~PathWithoutOpener() {
        for (const auto& [name, value] : m_saved) {
            if (value)
                qputenv(name, *value);
            else
                qunsetenv(name);
        }
    }
    PathWithoutOpener(const PathWithoutOpener&) = delete;
    PathWithoutOpener& operator=(const PathWithoutOpener&) = delete;

private:
    QTemporaryDir m_empty;
    std::vector<std::pair<const char*, std::optional<QByteArray>>> m_saved;
};
