#pragma once
// The download host of the running program: the screen pointer, the real
// connection confirmation dialog, and the application's event loop.

#include "DownloadHost.h"

class QWidget;

class GuiDownloadHost final : public DownloadHost {
public:
    // `owner` is the window the confirmation is shown over.
    explicit GuiDownloadHost(QWidget* owner = nullptr) : m_owner(owner) {}
    void setBusyPointer(bool busy) override;
    bool confirmConnection() override;
    void letEventsThrough() override;
    void letEventsThroughFor(int milliseconds) override;

private:
    QWidget* m_owner;
};
