// A dive downloaded from the simulated dive computer (real libR750.so over a
// pseudo-terminal, through the main window's download command) is selected
// and replayed on the profile page, then opened in the profile window.

#include "TarselRoad.h"
#include "browser/GeneralDate.h"
#include "frame/frmMain.h"
#include "DisplayTissue.h"
#include "Profile.h"
#include "chart/DiveGraph.h"
#include "display/DisplayControl.h"
#include "profile/ProfilePage.h"
#include "profile/ProfileToolbar.h"
#include "profile/frmProfile.h"
#include "gui/controls/SmartCheckBox.h"
#include "model/Settings.h"
#include "platform/ScriptedMessageService.h"
#include "texts/Texts.h"

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

TEST(ProfileRoad, ADownloadedDiveIsReplayedOnTheProfilePageAndKeptByTheProfileWindow) {
    TarselRoad road;
    ScriptedMessageService& boxes = road.boxes;
    QPointer<frmMain> window = new frmMain;
    window->load();
    window->show();
    ASSERT_TRUE(road.downloadIntoNewLogbook(*window));
    QTreeWidgetItem* maldives = window->treeView()->topLevelItem(0)->child(0);
    maldives->setExpanded(true);  // the diver opens it
    ASSERT_EQ(maldives->childCount(), 2);
    boxes.clear();

    // The newer dive, 45 samples, on the profile tab.
    window->treeView()->setCurrentItem(maldives->child(0));
    window->tabDive()->setCurrentIndex(7);
    ProfilePage* page = window->profilePage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(window->tabLeft()->isTabVisible(1));
    const std::shared_ptr<Profile> profile = page->replay().profile();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->getCurrentDive(), window->currentDive());
    EXPECT_EQ(profile->getCurrentDive()->getSamplesCount(), 45);
    EXPECT_TRUE(page->DiveGraph1->model().markerVisible());
    EXPECT_EQ(page->DiveGraph1->getCurrentDiverPosition(), 0);
    auto* screen = qobject_cast<DisplayControl*>(window->diveComputerDisplay());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->screen().currentProfile(), profile);

    // NEXT ten times: the marker and the screen stand on the tenth sample (27.0 m).
    QToolBar* bar = window->findChild<QToolBar*>(QStringLiteral("tblProfile"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(profileToolbar::button(bar, QStringLiteral("NEXT"))->toolTip(), getString(1805));
    for (int i = 0; i < 10; ++i) profileToolbar::button(bar, QStringLiteral("NEXT"))->trigger();
    EXPECT_EQ(page->DiveGraph1->getCurrentDiverPosition(), 10);
    EXPECT_FLOAT_EQ(profile->getDepth(10), 27.0f);
    EXPECT_EQ(screen->screen().state().at(QStringLiteral("lblDigitDepth")).caption, QStringLiteral("27.0"));

    // The profile window opens for this dive and keeps it when the other one is selected.
    const int32_t shown = window->currentDive()->diveID();
    window->toolButton(QStringLiteral("PROFILE"))->trigger();
    QPointer<frmProfile> profileWindow = frmProfile::loaded();
    ASSERT_TRUE(profileWindow);
    EXPECT_TRUE(profileWindow->isVisible());
    EXPECT_EQ(profileWindow->currentDive()->diveID(), shown);
    window->treeView()->setCurrentItem(maldives->child(1));
    EXPECT_NE(window->currentDive()->diveID(), shown);
    EXPECT_EQ(page->replay().currentDive()->getSamplesCount(), 30);  // the page follows the selection
    window->toolButton(QStringLiteral("PROFILE"))->trigger();
    EXPECT_EQ(frmProfile::loaded(), profileWindow.data());
    EXPECT_EQ(profileWindow->currentDive()->diveID(), shown);
    EXPECT_TRUE(boxes.shown().empty()) << boxes.texts().join(" | ").toStdString();
}
