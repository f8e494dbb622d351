#pragma once
// "Dive Simulator", the dive planner: a modeless window in which the user
// dives a planned profile in simulated time. On the left the toolbar of the
// window's commands, the dive computer screen of the configured model and the
// tissue bars; on the right the profile chart and, under it, the recorder
// toolbar, the simulated time, the two step buttons and the speed and clock
// sliders. What it shows and allows is PlannerState's; this window draws it,
// lays the panes out (layoutPanes) and forwards every input and clock tick.
//
// One planner for the whole program. Closing it unloads the floating screen
// and tissue windows and a settings dialog still open; the clock ends with it.

#include "FloatingTissueAdapter.h"
#include "display/FloatingDisplayAdapter.h"
#include "planner/PlannerState.h"
#include "planner/PlannerViews.h"
#include "planner/SimulationSavedListener.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

class DiveGraph;
class DisplayControl;
class DisplayTissue;
class PrinterSystem;
class QAction;
class QFrame;
class QLabel;
class QSlider;
class QToolBar;
class QToolButton;
class frmPrint;
class frmSimulatorSave;
class frmSimulatorSettings;

class frmSimulator : public QWidget, private PlannerViews {
    Q_OBJECT
public:
    // Design size of the client area and the pieces the layout needs, twips.
    static constexpr int kDesignWidth = 11655;
    static constexpr int kDesignHeight = 7545;
    static constexpr int kFrameHeight = 1635;

    // The loaded planner, or nullptr.
    static frmSimulator* loaded();

    explicit frmSimulator(QWidget* owner = nullptr);
    ~frmSimulator() override;

    // The main window, told after every use of the save dialog; it also
    // places the save dialog.
    void setMainForm(QWidget* window, std::function<void(const QString& diveID)> simulationSaved);
    // The dive to continue; only before load().
    void setCurrentDive(DivePtr dive) { m_state.setCurrentDive(std::move(dive)); }
    // The opening. False, after telling the user, when the configured dive
    // computer has no screen and no model: the window must then be unloaded.
    bool load();
    void updateAllControls(int16_t step) { m_state.updateAllControls(step); }

    bool bSimulationSaved() const { return m_state.saved().bSimulationSaved; }
    QString diveID() const { return m_state.saved().diveID; }
    QString logbookID() const { return m_state.saved().logbookID; }
    QString diveLabel() const { return m_state.saved().diveLabel; }

    PlannerState& state() { return m_state; }

    // Controls, for the tests and the screenshots.
    QToolBar* toolbarLeft() const { return m_toolbarLeft; }
    QToolBar* Toolbar1() const { return m_toolbar1; }
    QAction* button(const QString& key) const;
    DisplayControl* DiveComputerDisplay1() const { return m_display; }
    DisplayTissue* DisplayTissue1() const { return m_tissue; }
    DiveGraph* DiveGraph1() const { return m_chart; }
    QFrame* frameSimulator() const { return m_frame; }
    QFrame* verticalSplitter() const { return m_vSplitter; }
    QFrame* horizontalSplitter() const { return m_hSplitter; }
    QLabel* lblRealTime() const { return m_lblRealTime; }
    QLabel* lblTimer() const { return m_lblTimer; }
    QLabel* lblModTimer() const { return m_lblModTimer; }
    QSlider* sliderVelocity() const { return m_sliderVelocity; }
    QSlider* sliderModTimer() const { return m_sliderModTimer; }
    QToolButton* btnStepUp() const { return m_btnStepUp; }
    QToolButton* btnStepDown() const { return m_btnStepDown; }
    QTimer& Timer1() { return m_timer; }

    // Tests and screenshots: called with each dialog after it is loaded and
    // before it is shown or used; the printers the print dialog offers.
    std::function<void(frmSimulatorSave&)> beforeSaveShown;
    std::function<void(frmSimulatorSettings&)> beforeSettingsShown;
    std::function<void(frmPrint&)> beforePrint;
    PrinterSystem* printers = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    class MainFormLink : public SimulationSavedListener {
    public:
        std::function<void(const QString&)> saved;
        void frmSimulator_SimulationSaved(const QString& diveID) override {
            if (saved) saved(diveID);
        }
    };

    void build();
    void buildFrame();
    void sync();
    void leftToolbarClicked(const QString& key, bool down);
    void recorderClicked(const QString& key);
    void clockTick();

    // PlannerViews.
    void chartAddProfile(std::shared_ptr<Profile> profile) override;
    void chartUpdateGraph() override;
    void chartRefresh() override;
    void chartMoveDiver(int16_t step) override;
    void chartMoveDiverNext() override;
    void chartMoveDiverPrevious() override;
    int16_t chartDiverPosition() const override;
    void chartSetDiverOn(bool on) override;
    void chartSetDepthChange(bool on) override;
    void displayAddProfile(std::shared_ptr<Profile> profile) override;
    void displayReset() override;
    void displayUpdate(int16_t step) override;
    void displayUpdateDepth(float metres) override;
    void displaySetVisible(bool visible) override;
    void tissueAddProfile(std::shared_ptr<Profile> profile) override;
    void tissueUpdate(int16_t step) override;
    void tissueRefresh() override;
    void tissueSetVisible(bool visible) override;
    FloatingProfileView& floatingDisplay() override { return m_floatingDisplay; }
    FloatingProfileView& floatingTissue() override { return m_floatingTissue; }
    void relayout() override;
    SaveOutcome runSaveDialog(DivePtr dive) override;
    bool runSettingsDialog(DivePtr dive) override;
    void printProfile(std::shared_ptr<Profile> profile, bool preview) override;

    PlannerState m_state{*this};
    MainFormLink m_mainForm;
    QPointer<QWidget> m_mainWindow;
    bool m_loaded = false;
    bool m_unloading = false;
    QTimer m_timer;

    QToolBar* m_toolbarLeft = nullptr;
    QToolBar* m_toolbar1 = nullptr;
    DisplayControl* m_display = nullptr;
    DisplayTissue* m_tissue = nullptr;
    DiveGraph* m_chart = nullptr;
    QFrame* m_vSplitter = nullptr;
    QFrame* m_hSplitter = nullptr;
    QFrame* m_frame = nullptr;
    QLabel* m_lblRealTime = nullptr;
    QLabel* m_lblTimer = nullptr;
    QLabel* m_lblModTimer = nullptr;
    QSlider* m_sliderVelocity = nullptr;
    QSlider* m_sliderModTimer = nullptr;
    QToolButton* m_btnStepUp = nullptr;
    QToolButton* m_btnStepDown = nullptr;
    FloatingDisplayAdapter m_floatingDisplay;
    FloatingTissueAdapter m_floatingTissue;
    QPointer<frmSimulatorSettings> m_settings;
};
