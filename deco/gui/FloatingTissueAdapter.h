#pragma once
// The floating tissue window "Tissue Display" as one host drives it.

#include "FloatingProfileView.h"
#include "frmDisplayTissue.h"

#include <QObject>
#include <QPointer>

class FloatingTissueAdapter : public QObject, public FloatingProfileView {
    Q_OBJECT
public:
    bool isLoaded() const override;
    void show() override;
    void addProfile(const void* host, std::shared_ptr<Profile> profile) override;
    bool isOwnedBy(const void* host) const override;
    void updateDisplay(const void* host, int16_t step) override;
    void updateDepth(const void*, float) override {}
    void resetDisplay(const void*) override {}
    void refresh(const void* host) override;
    void hide() override;
    void unload() override;

private:
    QPointer<frmDisplayTissue> m_watched;
};
