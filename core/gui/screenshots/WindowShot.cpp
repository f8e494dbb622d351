#include "WindowShot.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <cstdio>

namespace {

// Lets the window system catch up until `done` holds or `ms` have passed.
template <typename Done>
void processEventsUntil(Done done, int ms) {
    const QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

}  // namespace

QPixmap windowShot(QWidget& widget) {
    QWidget* window = widget.window();
    const bool framed = QGuiApplication::platformName() == QLatin1String("xcb") && window == &widget &&
                        widget.isVisible() && widget.windowHandle();
    if (!framed) return widget.grab();
    window->raise();
    window->activateWindow();
    // The window manager maps the window, then puts its frame around it.
    processEventsUntil(
        [window] { return window->windowHandle()->isExposed() && window->frameGeometry() != window->geometry(); },
        2000);
    window->repaint();
    // The frame's caption is drawn by the window manager in its own time.
    processEventsUntil([] { return false; }, 150);
    const QRect frame = window->frameGeometry();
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
