#pragma once
// Opening a web address or a local file (help page, exported spreadsheet) with
// the desktop's default application goes through one service, so that code
// without windows can ask for it and tests can record what would be opened
// without starting a browser.

#include <QString>

class DesktopService {
public:
    virtual ~DesktopService() = default;
    // A web address ("http://...") or a local file's path. True when the
    // desktop accepted it; what the application then does is its own business.
    virtual bool open(const QString& target) = 0;

    // The installed service. Without one (a tool, a test that installs nothing)
    // nothing is opened: the request is written to standard error and refused.
    static DesktopService& instance();
    // Installs a service; returns the one it replaces. The caller keeps ownership.
    static DesktopService* install(DesktopService* service);
};

inline bool desktopOpen(const QString& target) { return DesktopService::instance().open(target); }

// desktopOpen, and when the desktop refuses (no program to open it, no
// browser), a box that names the file or address (text 3050) so the user can
// open it by hand. True when the desktop accepted it.
bool desktopOpenOrTellWhere(const QString& target);
