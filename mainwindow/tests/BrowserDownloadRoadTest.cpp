// Dives downloaded from the simulated dive computer (real libR750.so over a
// pseudo-terminal, through the main window's download command) are in the
// tree at once, and their pages show what the device held.

#include "DownloadTestSupport.h"
#include "browser/GeneralDate.h"
#include "frame/frmMain.h"
#include "frmDownLoad.h"
#include "gui/controls/SmartCheckBox.h"
#include "gui/controls/xpButton.h"
#include "gui/platform/FormRegistry.h"
#include "image_builder.h"
#include "model/Settings.h"
#include "platform/ProgramFolder.h"
#include "platform/ScriptedMessageService.h"
#include "platform/TestEnvironment.h"
#include "simulator.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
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

TEST(BrowserDownloadRoad, DownloadedDivesAreInTheTreeWithTheDevicesValues) {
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
    ASSERT_EQ(window->treeView()->topLevelItem(0)->childCount(), 0);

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

    // In the tree at once: the new logbook with both dives, newest first.
    QTreeWidgetItem* root = window->treeView()->topLevelItem(0);
    ASSERT_EQ(root->childCount(), 1);
    QTreeWidgetItem* maldives = root->child(0);
    EXPECT_EQ(maldives->text(0), QStringLiteral("Maldives"));
    ASSERT_EQ(maldives->childCount(), 2);
    boxes.clear();
    window->treeView()->setCurrentItem(maldives->child(0));
    ASSERT_NE(window->currentDive(), nullptr);
    EXPECT_EQ(window->currentDive()->getDateTime().date(), QDate(2009, 7, 15));
    EXPECT_TRUE(window->findChild<QLabel*>(QStringLiteral("lblTitle"))
                    ->text()
                    .endsWith(generalDate::text(QStringLiteral("2009-07-15 09:15:00"))));

    auto label = [&](const char* name) {
        return qobject_cast<QLabel*>(window->pageControl(QLatin1String(name)))->text();
    };
    window->tabDive()->setCurrentIndex(3);
    EXPECT_EQ(label("lblMode"), QStringLiteral("Nitrox"));
    EXPECT_EQ(label("lblMixture"), QStringLiteral("32 %"));
    window->tabDive()->setCurrentIndex(4);
    EXPECT_EQ(label("lblMaxDepth"), QStringLiteral("33.7 m."));
    EXPECT_EQ(label("lblMinTemp"), QStringLiteral("23 °C"));
    EXPECT_EQ(label("lblMaxCNS"), QStringLiteral("17 %"));
    window->tabDive()->setCurrentIndex(5);
    QTreeWidget* table = window->profileInfo();
    ASSERT_EQ(table->topLevelItemCount(), 45);
    EXPECT_EQ(table->topLevelItem(1)->text(1), QStringLiteral("3"));
    EXPECT_EQ(table->topLevelItem(4)->text(2), QStringLiteral("*"));
    EXPECT_EQ(table->topLevelItem(44)->text(0), QStringLiteral(" 15' 00\""));

    window->treeView()->setCurrentItem(maldives->child(1));
    EXPECT_EQ(window->tabDive()->currentIndex(), 5);
    EXPECT_EQ(table->topLevelItemCount(), 30);
    EXPECT_TRUE(boxes.shown().empty()) << boxes.texts().join(" | ").toStdString();

    forms::unloadAllForms();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    confirm.reset();
    xpButton::setCursorProbe(nullptr);
    programFolder::clearOverride();
    unsetenv("VUMO_COM7");
}
