#pragma once
// The floating "Dive Computer" window as one host drives it.

#include "FloatingProfileView.h"
#include "display/frmDiveComputerDisplay.h"

#include <QObject>
#include <QPointer>

class FloatingDisplayAdapter : public QObject, public FloatingProfileView {
    Q_OBJECT
public:
    bool isLoaded() const override;
    void show() override;
    void addProfile(const void* host, std::shared_ptr<Profile> profile) override;
    bool isOwnedBy(const void* host) const override;
    void updateDisplay(const void* host, int16_t step) override;
    void updateDepth(const void* host, float metres) override;
    void resetDisplay(const void* host) override;
    void refresh(const void* host) override;
    void hide() override;
    void unload() override;

private:
    QPointer<frmDiveComputerDisplay> m_watched;
};
