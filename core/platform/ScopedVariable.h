#pragma once
// For tests: an environment variable set to a value, or unset, while the
// object stands, and given back what it was afterwards.

#include <QByteArray>
#include <QtGlobal>
#include <optional>

class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::optional<QByteArray>& value) : m_name(name) {
        if (qEnvironmentVariableIsSet(name)) m_saved = qgetenv(name);
        set(value);
    }
    ~ScopedVariable() { set(m_saved); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    void set(const std::optional<QByteArray>& value) const {
        if (value)
            qputenv(m_name, *value);
        else
            qunsetenv(m_name);
    }

    const char* m_name;
    std::optional<QByteArray> m_saved;
};
