// The statistics window offscreen: its tree, pages and history values, the
// footnote of a clicked bar; the main window's command (nothing shown after a
// cancelled question or for an empty logbook); the statistics in the print
// dialog, and a printed page that leaves the clipboard alone.
#include "LogbookFixture.h"
#include "../../tests/FakePrinterSystem.h"
#include "chart/BarChartModel.h"
#include "engine/PrinterManager.h"
#include "gui/controls/xpButton.h"
#include "gui/page/PicturePageDevice.h"
#include "gui/platform/FormRegistry.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/stats/StatChart.h"
#include "gui/stats/StatisticsCommand.h"
#include "gui/stats/frmStats.h"
#include "gui/stats/frmStatsAskForMode.h"
#include "gui/windows/frmPrint.h"
#include "model/Settings.h"
#include "platform/ScriptedMessageService.h"
#include "platform/Twips.h"
#include "stats/StatisticsLayout.h"
#include "stats/StatisticsPage.h"
#include "texts/Texts.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QFontMetricsF>
#include <QStyle>
#include <QTreeWidget>
#include <cmath>
#include <optional>
#include <gtest/gtest.h>

namespace {

// Presses `button` of the modal window that opens next.
void pressInNextModal(const char* button) {
    // Call this before the code that opens the dialog. The timer can't fire until an event loop
    // runs, and the next one is the dialog's own, where it is the active modal window. A failed
    // ASSERT leaves just this lambda, not the test.
    QTimer::singleShot(0, [button] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        auto* b = w->findChild<xpButton*>(QLatin1String(button));
        ASSERT_NE(b, nullptr) << button;
        emit b->Click();
    });
}

// Three dives in one logbook, with a scripted message service in place of real boxes. The members
// exist before the constructor's body runs, so it can already add rows through the logbook.
struct StatsWindowFixture : ::testing::Test {
    StatsWindowFixture() {
        Settings& s = Settings::instance();
        s.setCurrentLanguage(Settings::LANG_ENGLISH);
        s.setCurrentDiveComputer(32);
        first = logbook.addLogbook("First", 32);
        // The tests count on these values: 40 + 50 + 35 minutes give a total of 2:05, the deepest
        // dive is 27 m, 25 and 27 m fall into the second depth bar and 12 m into the first.
        logbook.addDive(first, "2024-05-02 10:00:00", "", {{"DIVE_TIME", 40}, {"MAX_DEPTH", 25.0}});
        logbook.addDive(first, "2024-05-03 10:00:00", "", {{"DIVE_TIME", 50}, {"MAX_DEPTH", 27.0}});
        logbook.addDive(first, "2024-05-04 10:00:00", "", {{"DIVE_TIME", 35}, {"MAX_DEPTH", 12.0}});
        s.setCurrentLogbookID(static_cast<int32_t>(first));
        s.setCurrentStatisticsMode(0);
    }
    // Runs before the members are destroyed, so forms still loaded go away while the logbook and
    // the message service exist.
    ~StatsWindowFixture() override { forms::unloadAllForms(); }
    LogbookFixture logbook;
    ScriptedMessageService boxes;
    int64_t first = 0;
};

TEST_F(StatsWindowFixture, TheWindowOpensOnTheHistoryPageWithItsTree) {
    frmStats w;
    // Set before load, which is where the question would be asked; mode 0 must not need it.
    w.askMode = [] {
        ADD_FAILURE() << "not asked";
        return int16_t{-1};
    };
    w.load();
    ASSERT_TRUE(w.isReady());
    EXPECT_EQ(w.statsMode(), 0);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Statistics"));
    QTreeWidgetItem* root = w.tvSettings()->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(0), QStringLiteral("Statistics"));
    EXPECT_TRUE(root->isExpanded());
    QStringList texts;
    for (int i = 0; i < root->childCount(); ++i) texts << root->child(i)->text(0);
    EXPECT_EQ(texts, (QStringList{"History Data", "Depth", "Dive Mode", "Deco", "Weather Conditions",
                                  "Type of Dive Suit", "Activity", "Errors"}));
    // The keys don't follow the order of the tree: A7 is the fourth entry, between A2 and A3.
    EXPECT_EQ(w.node(QStringLiteral("A7")), root->child(3));
    EXPECT_TRUE(boxes.shown().empty());

    EXPECT_EQ(w.findChild<QLabel*>("lbl_Setting")->text(), QStringLiteral("History Data "));
    EXPECT_EQ(w.findChild<QLabel*>("Label1")->text(), QStringLiteral("Maximum depth:"));
    EXPECT_EQ(w.findChild<QLabel*>("Label10")->text(), QStringLiteral("Min Consuption:"));
    EXPECT_EQ(w.findChild<QLabel*>("lblTotTime")->text(), QStringLiteral("2:05"));
    EXPECT_EQ(w.findChild<QLabel*>("lblTotDives")->text(), QStringLiteral("3"));
    EXPECT_EQ(w.findChild<QLabel*>("lblMaxDepth")->text(), QStringLiteral("27 m."));
    // Not an Air model: the consumption values are hidden, their captions stay.
    EXPECT_TRUE(w.findChild<QLabel*>("lblAvgConsuption")->isHidden());
    EXPECT_FALSE(w.findChild<QLabel*>("Label6")->isHidden());

    StatisticsLayout design;
    // The layout calculates in twips, so the window's pixels are converted on the way in and the
    // page's rectangle on the way back.
    design.resize(twips::fromPixels(w.width()), twips::fromPixels(w.height()));
    EXPECT_TRUE(w.picOptions(0)->isEnabled());
    EXPECT_EQ(w.picOptions(0)->geometry(),
              twipsRectToPixels(design.page.left(), design.page.top(), design.page.width(), design.page.height()));
    // A page that isn't chosen is disabled and moved off to the left of the window, so the tests
    // tell the current page by its enabled state and position.
    for (int i = 1; i < 8; ++i) {
        EXPECT_FALSE(w.picOptions(i)->isEnabled()) << i;
        EXPECT_LT(w.picOptions(i)->x(), 0) << i;
    }
    auto* expand = w.findChild<xpButton*>("cmdExpand");
    EXPECT_EQ(expand->Caption(), QStringLiteral("Maximize"));
    w.show();
    // The caption names what the next click will do, so it changes together with the window state.
    emit expand->Click();
    EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(expand->Caption(), QStringLiteral("Minimize"));
    emit expand->Click();
    EXPECT_FALSE(w.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(expand->Caption(), QStringLiteral("Maximize"));
}

TEST_F(StatsWindowFixture, EveryCategoryNameShowsWholeOnOneLineInEveryLanguage) {
    // Both arrays are in the tree's order and belong together by index: A7 is paired with text
    // 1472.
    const char* keys[] = {"A0", "A1", "A2", "A7", "A3", "A4", "A5", "A6"};
    const int texts[] = {1952, 1953, 1954, 1472, 1955, 1956, 1957, 1463};
    std::optional<int> pageWidth;
    // Relies on the language constants being consecutive from English to Spanish.
    for (int16_t language = Settings::LANG_ENGLISH; language <= Settings::LANG_SPANISH; ++language) {
        Settings::instance().setCurrentLanguage(language);
        frmStats w;
        w.load();
        // Shown before measuring, so that the tree has its final row and viewport sizes.
        w.show();
        QTreeWidget* tree = w.tvSettings();
        const QFontMetricsF face(tree->font());
        // The room a Qt item view keeps free on either side of an item's text.
        const int margin = tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1;
        for (size_t k = 0; k < std::size(keys); ++k) {
            QTreeWidgetItem* item = w.node(QLatin1String(keys[k]));
            ASSERT_NE(item, nullptr);
            // The name whole, on one line: two lines would read as two entries.
            EXPECT_EQ(item->text(0), getString(texts[k])) << language << " " << keys[k];
            // Inside the tree: a view shortens ("...") a text wider than its room.
            const QRect row = tree->visualItemRect(item);
            // The text's width is rounded up so that a fraction of a pixel counts as a whole one.
            // A row starting at 20 with a margin of 3 and a text 80.2 wide needs 20 + 3 + 81 + 3 =
            // 107 pixels.
            EXPECT_LE(row.left() + margin + std::ceil(face.horizontalAdvance(item->text(0))) + margin,
                      tree->viewport()->width())
                << language << " " << keys[k];
        }
        // The window is as much wider as the tree: the charts keep their size.
        w.tvSettings_NodeClick(w.node(QStringLiteral("A1")));
        // The first language gives the width that the others are compared with.
        if (!pageWidth) pageWidth = w.picOptions(1)->width();
        EXPECT_EQ(w.picOptions(1)->width(), *pageWidth) << language;
    }
}

TEST_F(StatsWindowFixture, ABarClickWritesTheFootnoteAnotherElementClearsIt) {
    frmStats w;
    w.load();
    w.show();
    w.tvSettings_NodeClick(w.node(QStringLiteral("A1")));
    EXPECT_EQ(w.findChild<QLabel*>("lbl_Setting")->text(), QStringLiteral("Depth "));
    QWidget* page = w.picOptions(1);
    StatChart* chart = w.chartStat(1);
    EXPECT_TRUE(page->isEnabled());
    EXPECT_GE(page->x(), 0);
    // The chart fills its page from the corner, so chart and page coordinates are the same.
    EXPECT_EQ(chart->geometry(), QRect(QPoint(0, 0), page->size()));
    EXPECT_FALSE(w.picOptions(0)->isEnabled());

    // Two dives between 21 and 30 m: the second bar.
    QTest::mouseClick(chart, Qt::LeftButton, {}, chart->barCentre(1));
    EXPECT_EQ(chart->model()->footnote(), QStringLiteral("Selected Dives = 2"));
    // The selection counts from 0, so the second bar is 1.
    EXPECT_EQ(chart->model()->selectedBar(), 1);
    // The legend, then a category label: another element clears the footnote and the selection.
    const BarChartLayout l = chart->layout();
    // The chart's layout is in twips and the mouse in pixels, 15 twips to one.
    QTest::mouseClick(chart, Qt::LeftButton, {}, l.legend.center() / 15);
    // A cleared footnote is a single blank, not an empty text.
    EXPECT_EQ(chart->model()->footnote(), QStringLiteral(" "));
    EXPECT_FALSE(chart->model()->selectedBar().has_value());
    // Selects a bar again, the one with the 12 m dive, so that the click on a label has something
    // to clear.
    QTest::mouseClick(chart, Qt::LeftButton, {}, chart->barCentre(0));
    EXPECT_EQ(chart->model()->footnote(), QStringLiteral("Selected Dives = 1"));
    QTest::mouseClick(chart, Qt::LeftButton, {}, l.labelSlots[2].center() / 15);
    EXPECT_EQ(chart->model()->footnote(), QStringLiteral(" "));

    // The arrow keys choose a category as a click does.
    w.tvSettings()->setFocus();
    // Down goes from Depth to the entry below it, Dive Mode, and the page must follow without a
    // call to tvSettings_NodeClick.
    QTest::keyClick(w.tvSettings(), Qt::Key_Down);
    EXPECT_EQ(w.findChild<QLabel*>("lbl_Setting")->text(), QStringLiteral("Dive Mode "));
    EXPECT_TRUE(w.picOptions(2)->isEnabled());

    // Computing everything leaves the errors page shown.
    w.computeAllStatistics();
    // Pages are numbered by the digit of their key, not by their place in the tree: errors is A6
    // and so page 6.
    EXPECT_TRUE(w.picOptions(6)->isEnabled());
    EXPECT_EQ(w.findChild<QLabel*>("lbl_Setting")->text(), QStringLiteral("Errors "));
}

TEST_F(StatsWindowFixture, TheCommandShowsNothingAfterCancelOrForAnEmptyLogbook) {
    Settings& s = Settings::instance();
    // Cancel: no query, no window, no box.
    s.setCurrentStatisticsMode(3);
    const QString logbookFile = s.dbFileName();
    // With no logbook file under this name, a query made before the answer could not go unnoticed.
    s.setDbFileName(QStringLiteral("missing.mdb"));
    bool shown = false;
    // Queued first, because runStatisticsCommand doesn't return until the question is closed.
    pressInNextModal("btnCancel");
    runStatisticsCommand(nullptr, {[&](frmStats&) { shown = true; }});
    EXPECT_FALSE(shown);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_FALSE(forms::isFormLoaded(QStringLiteral("frmStats")));

    // An empty logbook: text 3021 and no window.
    s.setDbFileName(logbookFile);
    s.setCurrentStatisticsMode(0);
    s.setCurrentLogbookID(static_cast<int32_t>(logbook.addLogbook("Empty", 32)));
    runStatisticsCommand(nullptr, {[&](frmStats&) { shown = true; }});
    EXPECT_FALSE(shown);
    // The cancelled run left no box, so this one comes from the empty logbook.
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("The selected Logbook contains no dives."));
    EXPECT_FALSE(forms::isFormLoaded(QStringLiteral("frmStats")));

    // Dives to show: the window is shown modally, then unloaded.
    s.setCurrentLogbookID(static_cast<int32_t>(first));
    runStatisticsCommand(nullptr, {[&](frmStats& w) {
                             shown = true;
                             // The hook runs before the modal loop starts, so the press on cmdOk
                             // is queued for that loop; without it the command would wait forever.
                             // With the window as its context, the timer is dropped if the window
                             // goes first.
                             QTimer::singleShot(0, &w, [&w] { emit w.findChild<xpButton*>("cmdOk")->Click(); });
                         }});
    EXPECT_TRUE(shown);
    EXPECT_FALSE(forms::isFormLoaded(QStringLiteral("frmStats")));
}

TEST_F(StatsWindowFixture, ThePrintDialogOffersStatisticsAndThePageLeavesTheClipboard) {
    // Declared before the dialog, which keeps a pointer to it, so that it is destroyed after the
    // dialog.
    FakePrinterSystem printers;
    frmPrint dialog(nullptr, &printers);
    dialog.load();
    EXPECT_FALSE(dialog.optStatistics->isEnabled());
    // The order of the clicks matters: statistics can't be chosen until all dives are.
    dialog.optAllDives->click();
    EXPECT_TRUE(dialog.optStatistics->isEnabled());
    dialog.optStatistics->click();
    EXPECT_TRUE(dialog.cmdPreview->isEnabled());
    bool previewed = false;
    // Takes the place of the preview window and looks at the job instead. The flag proves that
    // these checks ran at all.
    dialog.openPreview = [&](PrinterManager& job) {
        previewed = true;
        EXPECT_EQ(job.mode(), job.STATISTICS_MODE);
        EXPECT_TRUE(static_cast<bool>(job.statisticsPage));
    };
    emit dialog.cmdPreview->Click();
    EXPECT_TRUE(previewed);

    // A known text goes onto the clipboard first, so that a page copied through it would show up
    // in the last comparison.
    QApplication::clipboard()->setText(QStringLiteral("the user's own text"));
    PrinterManager job;
    job.setMode(job.STATISTICS_MODE);
    // The answer here is -1, the one a cancelled question gives; the job must still succeed and
    // leave a picture.
    job.statisticsPage = [](PageDevice& d) { printStatistics(d, [] { return int16_t{-1}; }); };
    // An A4 sheet in twips with a margin of 300 all round: 11906 - 600 = 11306 and 16838 - 600 =
    // 16238.
    PicturePageDevice page(QSizeF(11906, 16838), QRectF(300, 300, 11306, 16238));
    EXPECT_TRUE(job.doPrint(page));
    EXPECT_FALSE(page.picture().isNull());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("the user's own text"));
}

}  // namespace
