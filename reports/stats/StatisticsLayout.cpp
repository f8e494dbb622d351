/*
 * Recomputes the statistics window's control rectangles from its client size and gives the expand
 * button's next state. The steps of resize build on each other: frameBottom reads the lblSetting
 * and cmdOk just placed, and page reads frameBottom, so their order matters.
 */
#include "stats/StatisticsLayout.h"

namespace {

// Moves and sizes a control only when the size is a real one.
void place(QRect& control, int left, int top, int width, int height) {
    if (width < 0 || height < 0) return;
    control = QRect(left, top, width, height);
}

}  // namespace

void StatisticsLayout::resize(int sw, int sh) {
    place(cmdOk, sw - 1300, sh - 400, cmdOk.width(), cmdOk.height());
    place(cmdExpand, sw - 1300 - 135 - 1125, sh - 400, cmdExpand.width(), cmdExpand.height());
    place(lblSetting, lblSetting.left(), lblSetting.top(), sw - lblSetting.left() - 200, lblSetting.height());
    place(tvSettings, tvSettings.left(), tvSettings.top(), tvSettings.width(), sh - tvSettings.top() - 100);
    place(frameBottom, lblSetting.left(), lblSetting.top() + lblSetting.height() + 50, sw - lblSetting.left() - 200,
          cmdOk.top() - lblSetting.top() - 600);
    place(page, frameBottom.left() + 80, frameBottom.top() + 200, frameBottom.width() - 160,
          frameBottom.height() - 420);
}

// frameBottom and page stay put here; they take the title's new left at the next resize.
void StatisticsLayout::widenTree(int twips) {
    tvSettings.setWidth(tvSettings.width() + twips);
    lblSetting.moveLeft(lblSetting.left() + twips);
}

StatsExpand toggleExpand(StatsWindowState current) {
    switch (current) {
    case StatsWindowState::Normal: return {StatsWindowState::Maximized, 1971};
    case StatsWindowState::Maximized: return {StatsWindowState::Normal, 1970};
    // Minimized stays as it is, with caption 0.
    case StatsWindowState::Minimized: break;
    }
    return {StatsWindowState::Minimized, 0};
}
