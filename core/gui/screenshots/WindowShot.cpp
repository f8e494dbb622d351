#include "WindowShot.h"

#include "gui/platform/WindowHelpers.h"
#include "gui/platform/X11WindowState.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <cstdio>

namespace {

bool onXcb() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

bool exposed(const QWidget& w) { return w.windowHandle() && w.windowHandle()->isExposed(); }

// The window manager has put its frame around the window and told its size.
bool framed(const QWidget& w) { return x11WindowProperties(w).frameExtents.size() == 4; }

// The caption bar between the frame's top and the window's, as the screen
// shows it: drawn once it holds more than one colour (a bar not yet drawn is
// one flat colour). A window without a caption, its top edge no thicker than
// its side, has nothing to wait for.
bool captionDrawn(QWidget& w) {
    const QRect frame = frameGeometryNow(w), inner = w.geometry();
    if (inner.top() - frame.top() <= inner.left() - frame.left() || !w.screen()) return true;
    const QImage bar =
        w.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), inner.top() - frame.top()).toImage();
    for (int y = 0; y < bar.height(); ++y)
        for (int x = 0; x < bar.width(); ++x)
            if (bar.pixel(x, y) != bar.pixel(0, 0)) return true;
    return false;
}

QList<QWidget*> shownWindows() {
    QList<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) out << w;
    return out;
}

}  // namespace

bool waitUntilOnScreen(const QList<QWidget*>& windows, int ms) {
    if (!onXcb()) return true;
    // What is already asked of the windows (layouts, updates) first.
    QCoreApplication::processEvents();
    const QDeadlineTimer deadline(ms);
    const bool managed = x11WindowManagerRuns();
    const auto until = [&](auto done) {
        while (!done()) {
            if (deadline.hasExpired()) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return true;
    };
    // Mapped, exposed and framed: nothing moves the window's content any more.
    bool ok = until([&] {
        for (QWidget* w : windows)
            if (!exposed(*w) || (managed && !framed(*w))) return false;
        return true;
    });
    // Drawn now, whatever reached the screen before: the drawing is sent to the
    // X server ahead of any later request to read the screen.
    for (QWidget* w : windows) w->repaint();
    if (managed)
        ok = until([&] {
                 for (QWidget* w : windows)
                     if (!captionDrawn(*w)) return false;
                 return true;
             }) &&
             ok;
    return ok;
}

QPixmap windowShot(QWidget& widget) {
    QWidget* window = widget.window();
    const bool onScreen = onXcb() && window == &widget && widget.isVisible() && widget.windowHandle();
    if (!onScreen) return widget.grab();
    window->raise();
    window->activateWindow();
    if (!waitUntilOnScreen({window}))
        std::fprintf(stderr, "%s: not on the screen in time\n", qPrintable(window->windowTitle()));
    const QRect frame = frameGeometryNow(*window);
    return window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
}

bool saveWindowShot(QWidget& widget, const QString& path) {
    const QPixmap picture = windowShot(widget);
    if (!picture.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s %dx%d \"%s\"\n", qPrintable(path), picture.width(), picture.height(),
                qPrintable(widget.window()->windowTitle()));
    return true;
}

QPixmap screenShot(const QRect& area) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!onXcb() || !screen) return {};
    if (!waitUntilOnScreen(shownWindows())) std::fprintf(stderr, "screen: a window is not on it in time\n");
    const QRect r = area.isEmpty() ? screen->geometry() : area;
    return screen->grabWindow(0, r.x(), r.y(), r.width(), r.height());
}
