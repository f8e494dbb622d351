#pragma once
// The dive computer settings window: an editor of the settings a diver sets on
// the dive computer itself, over an in-memory record that is discarded when the
// window closes. Modeless; the window only draws what its presenter decides and
// forwards the user's input. It exchanges nothing with a device.

#include "dcsettings/DiveComputerSettingsPresenter.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;
class QTabWidget;
class QTimeEdit;
class xpButton;

class frmDiveComputerSettings : public QDialog {
    Q_OBJECT
public:
    // Closing the window unloads it: it deletes itself and its record.
    explicit frmDiveComputerSettings(QWidget* parent = nullptr);

    // Centres the window, creates the record, shows it and selects the first tab.
    void load();

    dcSettings* currentSettings() { return m_presenter.currentSettings(); }
    const DiveComputerSettingsPresenter& presenter() const { return m_presenter; }

    QLabel* lblTitle = nullptr;
    QLabel* picStrip = nullptr;
    QTabWidget* tabSettings = nullptr;

    // Tab 0
    QRadioButton* otpMT = nullptr;
    QRadioButton* optFT = nullptr;
    QRadioButton* optC = nullptr;
    QRadioButton* optF = nullptr;
    QComboBox* cmbProgram = nullptr;
    QRadioButton* optSalt = nullptr;
    QRadioButton* optFresh = nullptr;
    QCheckBox* chkUNCAscent = nullptr;
    QCheckBox* chkBeep = nullptr;

    // Tab 1
    QComboBox* cmbMode = nullptr;
    QSlider* sliderO2Mix = nullptr;
    QLineEdit* txtO2Mix = nullptr;
    QComboBox* cmbPPO2Max = nullptr;

    // Tab 2
    QRadioButton* optBAR = nullptr;
    QRadioButton* optPSI = nullptr;
    QSlider* sliderVolume = nullptr;
    QLineEdit* txtVolume = nullptr;
    QSlider* sliderPressure = nullptr;
    QLineEdit* txtPressure = nullptr;
    QCheckBox* chkReserveAlarm = nullptr;
    QComboBox* cmb100Reserve = nullptr;
    QComboBox* cmb50Reserve = nullptr;

    QGroupBox* frameDateTime = nullptr;
    QDateEdit* dateDC = nullptr;
    QTimeEdit* timeDC = nullptr;
    QDateEdit* dateUser = nullptr;
    QTimeEdit* timeUser = nullptr;

    xpButton* btnReadData = nullptr;
    xpButton* btnSetData = nullptr;
    xpButton* btnReadDateTime = nullptr;
    xpButton* btnSetDateTime = nullptr;
    xpButton* btnClose = nullptr;

private:
    void buildTankTab(QWidget* page);
    void buildGeneralTab(QWidget* page);
    void buildModeTab(QWidget* page);
    void buildDateFrame();
    void connectInput();
    // Runs one input through the presenter and draws the result.
    template <typename F>
    void input(F&& change);
    void render();

    DiveComputerSettingsPresenter m_presenter;
    bool m_rendering = false;
};
