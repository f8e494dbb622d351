#pragma once
// The main window's profile page: the chart DiveGraph1 on the Profile tab, and
// on the left "Profile Display" tab the toolbar tblProfile, the screen the
// window created (DiveComputerDisplay1) and the tissue bars DisplayTissue1.
// The window builds it with its pages and forwards setProfileDive to it.

#include "profile/ProfileReplay.h"
#include "profile/ProfileViewAdapters.h"

#include <QObject>
#include <memory>

class DisplayControl;
class DisplayTissue;
class DiveGraph;
class QToolBar;
class QWidget;

class ProfilePage : public QObject {
    Q_OBJECT
public:
    // `chartPage`: the Profile tab's page; `displayPage`: the left tab's page
    // that holds `toolbar`.
    ProfilePage(QWidget* owner, QToolBar* toolbar, QWidget* chartPage, QWidget* displayPage);
    ~ProfilePage() override;

    // The screen the main window created when it loaded (none for a code without one).
    void setDisplay(DisplayControl* display);
    void setProfileDive(DivePtr cDive, DiveCollectionPtr pDives);
    void DiveGraph1_DiverMovement(int16_t step) { m_replay.diverMovement(step); }
    void tblProfile_ButtonClick(const QString& key, bool pressed);

    ProfileReplay& replay() { return m_replay; }
    DiveGraph* DiveGraph1 = nullptr;
    DisplayTissue* DisplayTissue1 = nullptr;

private:
    QWidget* m_owner;
    QToolBar* m_toolbar;
    std::unique_ptr<ChartAdapter> m_chart;
    ScreenAdapter m_screen;
    std::unique_ptr<TissueAdapter> m_tissue;
    FloatingDisplayAdapter m_floatingDisplay;
    FloatingTissueAdapter m_floatingTissue;
    ProfileReplay m_replay;
};
