/*
 * Maps a frame kind to Qt window flags and applies them to a window with its size, its task-bar
 * property and its X11 state. setWindowFrame asks the other three functions, so a new kind needs
 * its case in the flag switch and, where it applies, a place in the two predicates.
 */
#include "gui/platform/WindowFrame.h"

#include "gui/platform/X11WindowState.h"

#include <QWidget>

Qt::WindowFlags windowFlagsOf(WindowFrame frame) {
    // Every caption names its boxes itself: without CustomizeWindowHint the
    // window system adds the boxes it thinks fit.
    constexpr Qt::WindowFlags caption = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    constexpr Qt::WindowFlags closeBox = Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    constexpr Qt::WindowFlags fixed = Qt::MSWindowsFixedSizeDialogHint;
    switch (frame) {
    case WindowFrame::Borderless: return Qt::SplashScreen | Qt::FramelessWindowHint;
    case WindowFrame::DialogNoCaption: return Qt::Dialog | Qt::FramelessWindowHint | fixed;
    case WindowFrame::DialogNoControlBox: return Qt::Dialog | caption | fixed;
    case WindowFrame::Dialog: return Qt::Dialog | caption | closeBox | fixed;
    case WindowFrame::SizableDialog: return Qt::Dialog | caption | closeBox;
    case WindowFrame::FixedToolWindow: return Qt::Tool | caption | closeBox | fixed;
    case WindowFrame::SizableToolWindow: return Qt::Tool | caption | closeBox;
    // This kind carries no fixed-size hint: its edges are held by setFixedSize in setWindowFrame,
    // when a size is given.
    case WindowFrame::FixedSingle: return Qt::Window | caption | closeBox | Qt::WindowMinimizeButtonHint;
    case WindowFrame::Sizable: return Qt::Window | caption | closeBox | Qt::WindowMinMaxButtonsHint;
    }
    // The switch has no default, so a compiler can warn about a kind without a case.
    return Qt::Window;
}

bool isSizable(WindowFrame frame) {
    return frame == WindowFrame::SizableDialog || frame == WindowFrame::SizableToolWindow ||
           frame == WindowFrame::Sizable;
}

bool showsInTaskBar(WindowFrame frame) { return frame == WindowFrame::FixedSingle || frame == WindowFrame::Sizable; }

void setWindowFrame(QWidget& window, WindowFrame frame, QSize size) {
    // Changing the flags hides a window that is already visible, hence the call before the first
    // show.
    window.setWindowFlags(windowFlagsOf(frame));
    // The default QSize is -1 by -1, which is not valid, so the window keeps the size it has.
    if (size.isValid()) {
        if (isSizable(frame))
            window.resize(size);
        else
            window.setFixedSize(size);
    }
    window.setProperty("ShowInTaskbar", showsInTaskBar(frame));
    followX11WindowState(window, frame);
}
