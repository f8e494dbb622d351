#pragma once
// For tests: records every target the program asks the desktop to open and
// answers with a queued result (true when none is queued).

#include "platform/DesktopService.h"

#include <QStringList>
#include <deque>

class ScriptedDesktopService final : public DesktopService {
public:
    ScriptedDesktopService() : m_previous(DesktopService::install(this)) {}
    ~ScriptedDesktopService() override { DesktopService::install(m_previous); }
    ScriptedDesktopService(const ScriptedDesktopService&) = delete;
    ScriptedDesktopService& operator=(const ScriptedDesktopService&) = delete;

    void queueResult(bool accepted) { m_results.push_back(accepted); }
    bool open(const QString& target) override {
        m_opened << target;
        if (m_results.empty()) return true;
        const bool r = m_results.front();
        m_results.pop_front();
        return r;
    }
    const QStringList& opened() const { return m_opened; }

private:
    DesktopService* m_previous;
    std::deque<bool> m_results;
    QStringList m_opened;
};
