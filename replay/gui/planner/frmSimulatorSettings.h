#pragma once
// The planner's settings dialog: air or nitrox, the O2 percentage and PPO2
// limit of the mix, and the altitude program of the planned dive. It draws
// what SimulatorSettingsPresenter decides and forwards every click to it.
// The planner loads it, gives it the dive with addDive, shows it modally,
// reads isOk once it has hidden itself, and unloads it.

#include "planner/SimulatorSettingsPresenter.h"

#include <QDialog>
#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSlider;
class xpButton;

class frmSimulatorSettings : public QDialog {
    Q_OBJECT
public:
    explicit frmSimulatorSettings(QWidget* parent = nullptr);

    // The load step: localises and sets the loading defaults.
    void load();
    void addDive(DivePtr cDive) { m_presenter.addDive(std::move(cDive)); }
    DivePtr getCurrentDive() const { return m_presenter.getCurrentDive(); }
    bool isOk() const { return m_presenter.isOk(); }
    SimulatorSettingsPresenter& presenter() { return m_presenter; }

    QRadioButton* optionAir() const { return m_optionAir; }
    QRadioButton* optionNitrox() const { return m_optionNitrox; }
    QRadioButton* optionP(int i) const { return m_optionP[static_cast<size_t>(i)]; }
    QSlider* sliderPercO2() const { return m_slider; }
    QComboBox* cmbPPO2Max() const { return m_ppo2; }
    QGroupBox* frame(int n) const { return m_frames[static_cast<size_t>(n - 1)]; }
    xpButton* cmdOk() const { return m_ok; }
    xpButton* cmdCancel() const { return m_cancel; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void sync();

    SimulatorSettingsPresenter m_presenter;
    QLabel* m_title = nullptr;
    std::array<QGroupBox*, 4> m_frames{};
    QRadioButton* m_optionAir = nullptr;
    QRadioButton* m_optionNitrox = nullptr;
    std::array<QRadioButton*, 4> m_optionP{};
    QSlider* m_slider = nullptr;
    QComboBox* m_ppo2 = nullptr;
    xpButton* m_ok = nullptr;
    xpButton* m_cancel = nullptr;
    bool m_syncing = false;
};
