/*
 * Builds one window carrying text numbers in each place localizeForm looks, runs it over the
 * window and compares the results with the texts of the chosen language. Widgets, header sections
 * and menu entries may carry the number in a tag; menus and tabs may also have it at the start of
 * their own text. What has no number keeps its design text.
 */
#include "gui/platform/Localize.h"
#include "model/Settings.h"
#include "platform/TestEnvironment.h"

#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
// The window owns everything the pointers name, through Qt's parents, so they stay valid as long
// as this object does.
struct MarkedWindow {
    QMainWindow window;
    QLabel* tagged;
    QLabel* untagged;
    QLabel* missingText;
    QPushButton* button;
    QPushButton* numberTip;
    QAction* menuItem;
    QAction* separator;
    QAction* subItem;
    QTabWidget* tabs;
    QTabBar* strip;
    QAction* toolAction;
    QAction* dropEntry;
    QStandardItemModel* model;

    MarkedWindow() {
        window.setProperty("Tag", "1000");
        auto* central = new QWidget(&window);
        auto* layout = new QVBoxLayout(central);
        tagged = new QLabel("1004 Information", central);
        // The blanks around the number must not keep it from being read.
        tagged->setProperty("Tag", " 1004 ");
        untagged = new QLabel("Design", central);
        untagged->setProperty("Tag", "");
        missingText = new QLabel("1066 Sample", central);
        missingText->setProperty("Tag", "1066");
        button = new QPushButton("1000 Dive", central);
        // Only the leading number of a tag counts: "1000 extra words" gives text 1000, "Dive".
        button->setProperty("Tag", "1000 extra words");
        button->setToolTip("ordinary words");
        numberTip = new QPushButton("x", central);
        // A tooltip is replaced only when it is a number; the ordinary words on the button above
        // stay.
        numberTip->setToolTip("1004");
        tabs = new QTabWidget(central);
        tabs->addTab(new QWidget, "1000 Dive");
        tabs->addTab(new QWidget, "1004 Info");
        tabs->addTab(new QWidget, "Plain");
        strip = new QTabBar(central);
        strip->addTab("tab");
        strip->setTabData(0, "1004");
        strip->setTabToolTip(0, "1000");
        auto* view = new QTreeView(central);
        model = new QStandardItemModel(0, 2, view);
        // The number sits in a role of its own, apart from the displayed "Column". The second
        // section has none and keeps its title.
        model->setHeaderData(0, Qt::Horizontal, "1000", localize::kTagRole);
        model->setHeaderData(0, Qt::Horizontal, "Column", Qt::DisplayRole);
        model->setHeaderData(1, Qt::Horizontal, "Second", Qt::DisplayRole);
        view->setModel(model);
        for (QWidget* w :
             std::initializer_list<QWidget*>{tagged, untagged, missingText, button, numberTip, tabs, strip, view})
            layout->addWidget(w);
        window.setCentralWidget(central);
        QMenu* file = window.menuBar()->addMenu("1004 File");
        menuItem = file->addAction("1000 Open");
        separator = file->addSeparator();
        QMenu* sub = file->addMenu("1000 More");
        subItem = sub->addAction("1004 Deep");
        QToolBar* bar = window.addToolBar("tools");
        toolAction = bar->addAction("T");
        toolAction->setToolTip("1000");
        // This menu is not in the menu bar; it hangs on the tool button's action and has to be
        // found from there.
        auto* drop = new QMenu(&window);
        dropEntry = drop->addAction("Excel");
        dropEntry->setProperty("Tag", "1004");
        toolAction->setMenu(drop);
    }
};
}  // namespace

TEST(LocalizeForm, ReplacesEveryKindOfMark) {
    TestEnvironment env;
    Settings::instance().setCurrentLanguage(Settings::LANG_ENGLISH);
    MarkedWindow w;
    localizeForm(&w.window);
    EXPECT_EQ(w.window.windowTitle(), "Dive");
    EXPECT_EQ(w.tagged->text(), "Information");
    EXPECT_EQ(w.untagged->text(), "Design") << "an empty Tag keeps the design caption";
    EXPECT_EQ(w.missingText->text(), "") << "a number without text gives the empty text";
    EXPECT_EQ(w.button->text(), "Dive");
    EXPECT_EQ(w.button->toolTip(), "ordinary words");
    EXPECT_EQ(w.numberTip->toolTip(), "Information");
    EXPECT_EQ(w.window.menuBar()->actions().at(0)->text(), "Information");
    EXPECT_EQ(w.menuItem->text(), "Dive");
    EXPECT_TRUE(w.separator->isSeparator());
    EXPECT_EQ(w.subItem->text(), "Information");
    EXPECT_EQ(w.tabs->tabText(0), "Dive");
    EXPECT_EQ(w.tabs->tabText(1), "Information");
    EXPECT_EQ(w.tabs->tabText(2), "Plain");
    EXPECT_EQ(w.strip->tabText(0), "Information");
    EXPECT_EQ(w.strip->tabToolTip(0), "Dive");
    EXPECT_EQ(w.toolAction->toolTip(), "Dive");
    EXPECT_EQ(w.dropEntry->text(), "Information");
    EXPECT_EQ(w.model->headerData(0, Qt::Horizontal).toString(), "Dive");
    EXPECT_EQ(w.model->headerData(1, Qt::Horizontal).toString(), "Second");
}

TEST(LocalizeForm, ItalianAndUnknownLanguage) {
    TestEnvironment env;
    {
        // No language is stored in this environment, and the texts come out Italian.
        MarkedWindow w;
        localizeForm(&w.window);
        EXPECT_EQ(w.tagged->text(), "Informazione");
    }
    env.store("Language", "7");
    // A new window is needed, because localizing the first one overwrote the numbers in its menu
    // and tab texts.
    MarkedWindow w;
    localizeForm(&w.window);
    // Without texts for language 7 a tagged label becomes empty, while an untagged one is left
    // alone.
    EXPECT_EQ(w.tagged->text(), "");
    EXPECT_EQ(w.untagged->text(), "Design");
    localizeForm(nullptr);
}
