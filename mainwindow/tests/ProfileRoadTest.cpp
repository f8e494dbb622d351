// A dive downloaded from the simulated dive computer (real libR750.so over a
// pseudo-terminal, through the main window's download command) is selected
// and replayed on the profile page, then opened in the profile window.

#include "DownloadTestSupport.h"
#include "browser/GeneralDate.h"
#include "frame/frmMain.h"
#include "DisplayTissue.h"
#include "Profile.h"
#include "chart/DiveGraph.h"
#include "display/DisplayControl.h"
#include "frmDownLoad.h"
#include "profile/ProfilePage.h"
#include "profile/ProfileToolbar.h"
#include "profile/frmProfile.h"
#include "gui/controls/SmartCheckBox.h"
#include "gui/controls/xpButton.h"
#include "gui/platform/FormRegistry.h"
#include "image_builder.h"
#include "model/Settings.h"
#include "platform/ProgramFolder.h"
#include "platform/ScriptedMessageService.h"
#include "platform/TestEnvironment.h"
#include "simulator.h"
#include "texts/Texts.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace tarselsim;

namespace {
ScubaDive dive(uint8_t type, uint8_t day, uint16_t maxDepth, int samples) {
    ScubaDive d;
    d.type = type;
    d.day = day;
    d.hour = 9;
    d.minute = 15;
    d.maxDepth = maxDepth;
    d.minTemp = 23;
    const uint8_t settings[10] = {12, 1, 2, 1, 1, 1, 0, 1, 0, 0};
    std::copy(settings, settings + 10, d.settings);
    d.o2 = type == 1 ? 32 : 21;
    d.ppo2 = 14;
    d.cnsStart = 3;
    d.cnsMax = 17;
    for (int s = 0; s < samples; ++s) {
        ScubaSample x;
        x.depth = static_cast<uint16_t>(s < samples / 2 ? 30 * s : 30 * (samples - s));
        x.deco = s == 4;
        d.samples.push_back(x);
    }
    return d;
}
}  // namespace

TEST(ProfileRoad, ADownloadedDiveIsReplayedOnTheProfilePageAndKeptByTheProfileWindow) {
    static QTemporaryDir work;  // the library writes R750.log into the working folder
    QDir::setCurrent(work.path());
    TestEnvironment env;
    env.store("Language", "0");
    env.store("SerialPort", "7");
    env.store("DiveComputer", "32");
    TemporaryLogbook logbook;
    logbook.use();
    programFolder::setOverride(QStringLiteral(VUMO_PROGRAM_DIR));
    xpButton::setCursorProbe([](const xpButton*) { return true; });
    ScriptedMessageService boxes;
    auto confirm = std::make_unique<AutoConfirm>();

    ImageBuilder builder(17, false);
    builder.addScuba(dive(0, 14, 185, 30));  // oldest first
    builder.addScuba(dive(1, 15, 337, 45));
    SimOptions options;
    options.image = builder.image();
    Simulator sim(std::move(options));
    ASSERT_TRUE(sim.open());
    sim.start();
    setenv("VUMO_COM7", sim.devicePath().c_str(), 1);

    QPointer<frmMain> window = new frmMain;
    window->load();
    window->show();
    boxes.queueInput("Maldives");
    boxes.queueAnswer(MsgResult::Yes);
    int step = 0;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* d = qobject_cast<frmDownLoad*>(w);
            if (!d || !d->isVisible() || step != 0) continue;
            step = 1;
            QTimer::singleShot(0, d, [d] {
                d->toolButton("NEW")->trigger();
                QTest::mouseClick(d->btnOk(), Qt::LeftButton);
            });
        }
    });
    driver.start(10);
    window->toolButton(QStringLiteral("DOWNLOAD"))->trigger();
    driver.stop();
    ASSERT_EQ(step, 1);
    QTreeWidgetItem* maldives = window->treeView()->topLevelItem(0)->child(0);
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

    forms::unloadAllForms();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    confirm.reset();
    xpButton::setCursorProbe(nullptr);
    programFolder::clearOverride();
    unsetenv("VUMO_COM7");
}
