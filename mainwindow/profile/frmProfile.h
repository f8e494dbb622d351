#pragma once
// "Dive Profile": the stand-alone, sizable profile window of one dive. The left
// column holds the toolbar, the dive computer screen and the tissue bars, the
// chart fills the rest; both side views can float in their shared windows,
// and then the toolbar docks to the left edge. One window for the program,
// owned by the main window; it keeps its dive whatever the main window selects.

#include "profile/ProfileReplay.h"
#include "profile/ProfileViewAdapters.h"

#include <QWidget>
#include <memory>

class DisplayControl;
class DisplayTissue;
class DiveGraph;
class QFrame;
class QToolBar;

class frmProfile : public QWidget {
    Q_OBJECT
public:
    explicit frmProfile(QWidget* owner = nullptr);
    ~frmProfile() override;

    // The loaded window, or nullptr.
    static frmProfile* loaded();

    // Form_Load: centred, the screen of the configured model created, laid out.
    void load();
    // Once per opening, after load and before the window shows.
    void addDive(DivePtr cDive, DiveCollectionPtr pDives);
    void DiveGraph1_DiverMovement(int16_t step) { m_replay.diverMovement(step); }
    void toolbarLeft_ButtonClick(const QString& key, bool pressed);
    // The layout of the panes for the window's size and the floating views.
    void Form_Resize();

    ProfileReplay& replay() { return m_replay; }
    DivePtr currentDive() const { return m_replay.currentDive(); }

    QToolBar* toolbarLeft = nullptr;
    DisplayTissue* DisplayTissue1 = nullptr;
    QFrame* horizontalSplitter = nullptr;
    QFrame* verticalSplitter = nullptr;
    DiveGraph* DiveGraph1 = nullptr;
    DisplayControl* DiveComputerDisplay1 = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    std::unique_ptr<ChartAdapter> m_chart;
    ScreenAdapter m_screen;
    std::unique_ptr<TissueAdapter> m_tissue;
    FloatingDisplayAdapter m_floatingDisplay;
    FloatingTissueAdapter m_floatingTissue;
    ProfileReplay m_replay{ProfileReplay::Host::ProfileWindow};
    bool m_loaded = false;
    bool m_unloaded = false;
};
