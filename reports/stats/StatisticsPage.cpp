/*
 * Prints the statistics page: the heading, then the text rows, then six charts. printStatistics
 * sets twips first, because the fixed places are in that unit, loads the tally and has a presenter
 * fill its categories before draw reads them. draw takes its chart rectangles from chartPlaces,
 * which depends on the page size alone.
 */
#include "stats/StatisticsPage.h"

#include "chart/BarChartPainter.h"
#include "engine/PageContext.h"
#include "model/ModelCodes.h"
#include "model/Settings.h"
#include "page/PageDevice.h"
#include "stats/StatisticsLoad.h"
#include "stats/StatisticsMode.h"
#include "stats/StatisticsPresenter.h"
#include "texts/Texts.h"

#include <algorithm>
#include <cmath>

namespace {

const QString TAHOMA = QStringLiteral("Tahoma");

void heading(PageDevice& d) {
    using namespace statisticsPage;
    setDeviceFont(d, TAHOMA, false, true, 24);
    d.moveTo(HEADING_LEFT, HEADING_TOP);
    d.print(QStringLiteral("V.U.M.O. "));
    setDeviceFont(d, TAHOMA, false, false, 14);
    d.moveTo(HEADING_LEFT, MODEL_TOP);
    d.print(getString(2065) + QStringLiteral(": "), false);
    setDeviceFont(d, TAHOMA, false, true, 14);
    d.print(getDiveComputerName(Settings::instance().currentDiveComputer()));
}

void rowFont(PageDevice& d) { setDeviceFont(d, TAHOMA, true, false, 11); }

}  // namespace

std::array<PageRect, 6> statisticsPage::chartPlaces(int32_t sw, int32_t sh) {
    // The second column starts at half the width, built from thirds: sw 12000 gives 4000 + 2000 =
    // 6000. With sh 16000 the rows start at 4000, 7000 and 10000.
    const int32_t secondColumn = sw / 3 + (sw / 3) / 2;
    const int32_t rowTops[] = {sh / 4, static_cast<int32_t>(std::trunc((sh / 4) * 1.75)),
                               static_cast<int32_t>(std::trunc((sh / 4) * 2.5))};
    std::array<PageRect, 6> places;
    for (int i = 0; i < 6; ++i) {
        const int row = i / 2;
        const bool left = i % 2 == 0;
        const bool enlarged = row == 2;
        PageRect& r = places[static_cast<size_t>(i)];
        r.left = left ? MARGIN : secondColumn;
        r.top = rowTops[row];
        r.width = enlarged ? CHART_WIDTH + 400 : CHART_WIDTH;
        r.height = enlarged ? static_cast<int32_t>(std::trunc(CHART_HEIGHT * 1.5)) : CHART_HEIGHT;
        const int32_t rightLimit = left ? std::min(secondColumn, sw) : sw;
        const int32_t bottomLimit = row < 2 ? rowTops[row + 1] : sh;
        // On a page of 12000 x 16000 the first two rows are cut from 3570 to 3000 high, the
        // distance to the next row, while the last keeps its 5355. The outer max turns a limit
        // left of or above the chart's start into size 0 instead of a negative one.
        r.width = std::max(0, std::min(r.width, rightLimit - r.left));
        r.height = std::max(0, std::min(r.height, bottomLimit - r.top));
    }
    return places;
}

void statisticsPage::draw(PageDevice& d, const StatisticsPresenter& statistics, bool air) {
    const HistoryValues& h = statistics.history();
    QStringList captions{getString(1966), getString(1967), getString(1968), getString(1969)};
    QStringList values{h.maxDepth, h.minTemp, h.totDives, h.totTime};
    // Both lists grow together, since row k pairs captions[k] with values[k].
    if (air) {
        captions << getString(1972) << getString(1973) << getString(1974);
        values << h.avgConsumption << h.maxConsumption << h.minConsumption;
    }

    const double sw = d.scaleWidth();
    const double sh = d.scaleHeight();
    const int32_t x = static_cast<int32_t>(sw) / 2;
    int32_t w = 0;
    for (qsizetype k = 0; k < captions.size(); ++k) {
        rowFont(d);
        d.moveTo(x, FIRST_ROW + ROW_PITCH * static_cast<double>(k));
        d.print(captions[k]);
        w = std::max(w, static_cast<int32_t>(std::lround(d.textWidth(captions[k]))));
    }
    // The captions are all printed first because the values line up behind the widest of them.
    const int32_t valueX = x + w + VALUE_GAP;
    for (qsizetype k = 0; k < values.size(); ++k) {
        rowFont(d);
        d.moveTo(valueX, FIRST_ROW + ROW_PITCH * static_cast<double>(k));
        d.print(values[k].trimmed());
    }

    const auto places = chartPlaces(static_cast<int32_t>(sw), static_cast<int32_t>(sh));
    // Chart 7 (deco) is not on the page: six charts, not seven.
    for (int chart = 1; chart <= 6; ++chart)
        paintBarChart(d, statistics.chart(chart), places[static_cast<size_t>(chart - 1)]);
}

void printStatistics(PageDevice& d, const std::function<int16_t()>& askMode) {
    d.setScaleTwips();
    heading(d);
    // The heading is on the page before the question: a cancelled question
    // still prints, over all logbooks of the dive computer.
    const auto ask = [&askMode]() -> int16_t {
        // An empty askMode counts as cancelled too, so it is never called.
        const int16_t mode = askMode ? askMode() : statsmode::CANCELLED;
        return mode == statsmode::CANCELLED ? statsmode::ALL_LOGBOOKS : mode;
    };
    // ask turns a cancelled answer into all logbooks and decide never gives -1 as a fixed mode, so
    // anything but Ready means an empty scope here.
    StatisticsLoad load = loadStatistics(ask, false);
    if (load.outcome != StatisticsLoad::Outcome::Ready) {
        rowFont(d);
        d.moveTo(statisticsPage::HEADING_LEFT, statisticsPage::FIRST_ROW);
        d.print(getString(3021));
        return;
    }
    StatisticsPresenter statistics(std::move(*load.tally));
    // draw reads the history and charts as they stand; without this step they would still be
    // unfilled.
    statistics.computeAllStatistics();
    statisticsPage::draw(d, statistics, Settings::instance().isCurrentDiveComputerAir());
}
