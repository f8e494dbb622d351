#pragma once
// The pane layout shared by the dive planner and the profile window: a left
// column with the toolbar, the dive computer screen and the tissue bars below
// it, the chart to its right, and (planner only) a frame of controls under the
// chart. When both the screen and the tissue bars float in their own windows
// the toolbar docks vertically along the left edge and the chart takes the
// room. All values are twips of the host's client area.
//
// A window made smaller than its panes must never hand a control a negative
// size: every width and height that comes out is at least 0.

#include <QRect>
#include <cstdint>

struct PaneLayoutInput {
    // The client area: ScaleTop, ScaleWidth, ScaleHeight.
    int32_t scaleTop = 0;
    int32_t scaleWidth = 0;
    int32_t scaleHeight = 0;
    // The window's outer height (the vertical separator runs down all of it).
    int32_t windowHeight = 0;
    // The screen's place as it stands before the layout (its left and width
    // decide where the column ends; its size never changes).
    QRect display;
    // The left toolbar: its width when docked vertically, its height when laid
    // across the top of the column.
    int32_t dockedToolbarWidth = 0;
    int32_t toolbarHeight = 0;
    // The views moved out to floating windows.
    bool displayHidden = false;
    bool tissueHidden = false;
    // Height of the frame under the chart; 0 when the window has none.
    int32_t bottomFrameHeight = 0;
};

struct PaneLayoutResult {
    bool toolbarDocked = false;
    QRect toolbar;  // undocked: left 0, top ScaleTop, the column's width
    int32_t verticalSplitterLeft = 0;
    int32_t verticalSplitterHeight = 0;
    QRect horizontalSplitter;  // its height is not laid out (0 here)
    QRect display;
    QRect tissue;
    QRect bottomFrame;  // its height is the frame's own
    QRect chart;
};

// Gap between the left column and the chart, on each side of the chart, twips.
inline constexpr int32_t kPaneGap = 100;

PaneLayoutResult layoutPanes(const PaneLayoutInput& in);
