// Dives downloaded from the simulated dive computer (real libR750.so over a
// pseudo-terminal, through the main window's download command) are in the
// tree at once, and their pages show what the device held.

#include "TarselRoad.h"
#include "browser/GeneralDate.h"
#include "frame/frmMain.h"
#include "gui/controls/SmartCheckBox.h"
#include "model/Settings.h"
#include "platform/ScriptedMessageService.h"

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

// Runs the whole way from the device to the labels in a real window. The steps build on each
// other: the download fills the tree, expanding the logbook gives its dives, and selecting a dive
// fills the pages. ASSERT guards the counts and pointers that later lines index or follow.
TEST(BrowserDownloadRoad, DownloadedDivesAreInTheTreeWithTheDevicesValues) {
    TarselRoad road;
    ScriptedMessageService& boxes = road.boxes;
    QPointer<frmMain> window = new frmMain;
    window->load();
    window->show();
    // The root starts without children, so the logbook found below can come from nothing but the
    // download.
    ASSERT_EQ(window->treeView()->topLevelItem(0)->childCount(), 0);

    ASSERT_TRUE(road.downloadIntoNewLogbook(*window));

    // In the tree at once: the new logbook with both dives, newest first.
    QTreeWidgetItem* root = window->treeView()->topLevelItem(0);
    ASSERT_EQ(root->childCount(), 1);
    QTreeWidgetItem* maldives = root->child(0);
    EXPECT_EQ(maldives->text(0), QStringLiteral("Maldives"));
    maldives->setExpanded(true);  // the diver opens it
    ASSERT_EQ(maldives->childCount(), 2);
    // Drops the boxes of the download, so that the last check sees just those raised by browsing.
    boxes.clear();
    // Child 0 is the newer dive, since the dives run newest first.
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
    // Rows count from 0, so row 44, read below, is the last of the 45.
    ASSERT_EQ(table->topLevelItemCount(), 45);
    EXPECT_EQ(table->topLevelItem(1)->text(1), QStringLiteral("3"));
    EXPECT_EQ(table->topLevelItem(4)->text(2), QStringLiteral("*"));
    EXPECT_EQ(table->topLevelItem(44)->text(0), QStringLiteral(" 15' 00\""));

    // The other dive keeps the sample tab open and refills the same table: 30 rows replace the 45,
    // with none of the first dive's left behind.
    window->treeView()->setCurrentItem(maldives->child(1));
    EXPECT_EQ(window->tabDive()->currentIndex(), 5);
    EXPECT_EQ(table->topLevelItemCount(), 30);
    EXPECT_TRUE(boxes.shown().empty()) << boxes.texts().join(" | ").toStdString();
}
