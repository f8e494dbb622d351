/*
 * Passes the replay's view calls on to the real controls, one call for one call, with no state
 * besides the pointer. The chart and tissue adapters use their pointer unchecked, so those
 * controls must exist whenever the replay calls. The screen adapter drops calls while it has no
 * control.
 */
#include "profile/ProfileViewAdapters.h"

#include "DisplayTissue.h"
#include "Profile.h"
#include "chart/DiveGraph.h"
#include "display/DisplayControl.h"

void ChartAdapter::resetProfile() { m_chart->resetProfile(); }
void ChartAdapter::addProfile(std::shared_ptr<Profile> profile) { m_chart->addProfile(std::move(profile)); }
void ChartAdapter::updateGraph() { m_chart->updateGraph(); }
void ChartAdapter::Refresh() { m_chart->Refresh(); }
void ChartAdapter::moveDiver(int16_t step) { m_chart->moveDiver(step); }
void ChartAdapter::moveDiverNext() { m_chart->moveDiverNext(); }
void ChartAdapter::moveDiverPrevious() { m_chart->moveDiverPrevious(); }
int16_t ChartAdapter::getCurrentDiverPosition() const { return m_chart->getCurrentDiverPosition(); }

// The QPointer becomes null when the control is destroyed. Dropped calls are not repeated by
// setControl, so a screen must be set before the dive is shown.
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
