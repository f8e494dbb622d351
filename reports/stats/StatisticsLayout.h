#pragma once
// Where the statistics window's controls stand for a client size, in twips:
// the buttons keep to the bottom-right corner, the title and the page frame
// take the width, the tree the height. A step whose size would be negative (a
// window shrunk or minimised) keeps that control's previous place and size.

#include <QRect>

struct StatisticsLayout {
    QRect cmdOk{6660, 4920, 1245, 375};
    QRect cmdExpand{5295, 4920, 1245, 375};
    QRect lblSetting{2070, 30, 5895, 480};
    QRect tvSettings{60, 75, 1965, 5340};
    QRect frameBottom;
    QRect page;  // the shown page; a chart fills it

    // Applies the layout steps for a client area of `scaleWidth` × `scaleHeight` twips.
    void resize(int scaleWidth, int scaleHeight);
    // The tree `twips` wider, the title and the page moved right by as much
    // (a window as much wider keeps their sizes).
    void widenTree(int twips);
};

// The window states of the maximise button and its caption text.
enum class StatsWindowState { Normal, Maximized, Minimized };
struct StatsExpand {
    StatsWindowState state;
    int captionText;  // 1970 "Maximize" or 1971 "Minimize"; 0 leaves the caption as it is
};
StatsExpand toggleExpand(StatsWindowState current);
