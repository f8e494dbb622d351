#include "profile/ProfileViewAdapters.h"

#include "DisplayTissue.h"
#include "Profile.h"
#include "chart/DiveGraph.h"
#include "display/DisplayControl.h"
#include "display/frmDiveComputerDisplay.h"
#include "frmDisplayTissue.h"
#include "gui/platform/FormRegistry.h"
#include "gui/platform/HourglassCursor.h"

void ChartAdapter::resetProfile() { m_chart->resetProfile(); }
void ChartAdapter::addProfile(std::shared_ptr<Profile> profile) { m_chart->addProfile(std::move(profile)); }
void ChartAdapter::updateGraph() { m_chart->updateGraph(); }
void ChartAdapter::Refresh() { m_chart->Refresh(); }
void ChartAdapter::moveDiver(int16_t step) { m_chart->moveDiver(step); }
void ChartAdapter::moveDiverNext() { m_chart->moveDiverNext(); }
void ChartAdapter::moveDiverPrevious() { m_chart->moveDiverPrevious(); }
int16_t ChartAdapter::getCurrentDiverPosition() const { return m_chart->getCurrentDiverPosition(); }

void ScreenAdapter::setIcon(int16_t ascentIcon, int16_t decoStopIcon) {
    if (m_control) m_control->setIcon(ascentIcon, decoStopIcon);
}
void ScreenAdapter::addProfile(std::shared_ptr<Profile> profile) {
    if (m_control) m_control->addProfile(std::move(profile));
}
void ScreenAdapter::updateDisplay(int16_t step) {
    if (m_control) m_control->updateDisplay(step);
}
void ScreenAdapter::setVisible(bool visible) {
    if (m_control) m_control->setVisible(visible);
}

void TissueAdapter::addProfile(std::shared_ptr<Profile> profile) { m_bars->addProfile(std::move(profile)); }
void TissueAdapter::updateDisplay(int16_t step) { m_bars->updateDisplay(step); }
void TissueAdapter::setVisible(bool visible) { m_bars->setVisible(visible); }

bool FloatingDisplayAdapter::isLoaded() const { return forms::isFormLoaded(QStringLiteral("frmDiveComputerDisplay")); }

void FloatingDisplayAdapter::showFor(const void* host, std::shared_ptr<Profile> profile, int16_t step) {
    HourglassCursor busy;
    frmDiveComputerDisplay* window = frmDiveComputerDisplay::load();
    if (window != m_watched) {
        m_watched = window;
        connect(window, &frmDiveComputerDisplay::closed, this, [this] {
            if (closed) closed();
        });
    }
    window->addProfileFrom(host, std::move(profile));
    window->updateDisplayFrom(host, step);
    window->show();
}

bool FloatingDisplayAdapter::isOwnedBy(const void* host) const {
    const frmDiveComputerDisplay* window = frmDiveComputerDisplay::loaded();
    return window && window->isOwner(host);
}

void FloatingDisplayAdapter::updateFrom(const void* host, int16_t step) {
    if (frmDiveComputerDisplay* window = frmDiveComputerDisplay::loaded()) window->updateDisplayFrom(host, step);
}

void FloatingDisplayAdapter::hide() {
    if (frmDiveComputerDisplay* window = frmDiveComputerDisplay::loaded()) window->hide();
}

void FloatingDisplayAdapter::unload() {
    if (frmDiveComputerDisplay* window = frmDiveComputerDisplay::loaded()) forms::unload(window);
}

bool FloatingTissueAdapter::isLoaded() const { return frmDisplayTissue::loaded() != nullptr; }

void FloatingTissueAdapter::showFor(const void* host, std::shared_ptr<Profile> profile, int16_t step) {
    HourglassCursor busy;
    frmDisplayTissue* window = frmDisplayTissue::instance();
    if (window != m_watched) {
        m_watched = window;
        connect(window, &frmDisplayTissue::closed, this, [this] {
            if (closed) closed();
        });
    }
    window->addProfileFrom(host, std::move(profile));
    window->updateDisplayFrom(host, step);
    window->show();
}

bool FloatingTissueAdapter::isOwnedBy(const void* host) const {
    const frmDisplayTissue* window = frmDisplayTissue::loaded();
    return window && window->isOwner(host);
}

void FloatingTissueAdapter::updateFrom(const void* host, int16_t step) {
    if (frmDisplayTissue* window = frmDisplayTissue::loaded()) window->updateDisplayFrom(host, step);
}

void FloatingTissueAdapter::hide() {
    if (frmDisplayTissue* window = frmDisplayTissue::loaded()) window->hide();
}

void FloatingTissueAdapter::unload() {
    if (frmDisplayTissue* window = frmDisplayTissue::loaded()) forms::unload(window);
}
