/*
 * Works out window places in whole twips and hands them to Qt in pixels. Centring measures the
 * outer frame, while storing and restoring a place uses the inner area alone. Rounding comes on
 * the way back to pixels, so the order of halving and converting decides which pixel a window
 * lands on.
 */
#include "gui/platform/WindowHelpers.h"

#include "platform/Convert.h"
#include "platform/Twips.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

QRect frameGeometryNow(const QWidget& window) {
    // Until the native window exists there is no handle, and the widget's own figure has to do.
    return window.windowHandle() ? window.windowHandle()->frameGeometry() : window.frameGeometry();
}

void centerForm(QWidget* form) {
    if (!form) return;
    QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect avail = screen->geometry();
    const QSize size = frameGeometryNow(*form).size();
    const int screenW = twips::fromPixels(avail.width()), screenH = twips::fromPixels(avail.height());
    const int formW = twips::fromPixels(size.width()), formH = twips::fromPixels(size.height());
    // Each half is cut to whole twips before the subtraction: on a screen 1920 pixels wide a frame
    // of 501 gives 14400 - 3757 = 10643 twips, which rounds to pixel 710, where halving the pixels
    // would give 709.
    const int left = screenW / 2 - formW / 2;
    const int top = screenH / 2 - formH / 2;
    form->move(avail.left() + twips::toPixels(left), avail.top() + twips::toPixels(top));
}

void centerOnWindow(QWidget* form, const QWidget* owner) {
    if (!form || !owner) return;
    const QRect main = frameGeometryNow(*owner);
    const QSize own = form->isVisible() ? frameGeometryNow(*form).size() : form->size() + (main.size() - owner->size());
    const int left =
        twips::fromPixels(main.left()) + (twips::fromPixels(main.width()) - twips::fromPixels(own.width())) / 2;
    const int top =
        twips::fromPixels(main.top()) + (twips::fromPixels(main.height()) - twips::fromPixels(own.height())) / 2;
    form->move(twips::toPixels(left), twips::toPixels(top));
}

QFont captionFont() {
    QFont font(QStringLiteral("Sans Serif"), 8, QFont::Bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

int captionFitWidth(const QString& caption) {
    // The bar's other parts and padding take 115 pixels of the frame, whose
    // edges add one pixel each side of the window. The window manager lays
    // the caption out itself: some captions come out a pixel or two wider
    // than here, and six pixels more leave them room.
    constexpr int kRestOfTheBar = 115 - 2 + 6;
    return QFontMetrics(captionFont()).horizontalAdvance(caption) + kRestOfTheBar;
}

QRect twipsRectToPixels(double left, double top, double width, double height) {
    // Each number is rounded by itself: left 8 and width 8 twips become pixel 1 and width 1,
    // ending at 2, though 16 twips alone round to 1.
    return QRect(twips::toPixels(left), twips::toPixels(top), twips::toPixels(width), twips::toPixels(height));
}

QRect makeTopMost(QWidget* form) {
    if (!form) return {};
    const QRect g = form->geometry();
    const QRect px = twipsRectToPixels(twips::fromPixels(g.left()), twips::fromPixels(g.top()),
                                       twips::fromPixels(g.width()), twips::fromPixels(g.height()));
    form->setAttribute(Qt::WA_ShowWithoutActivating, true);
    form->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    form->setGeometry(px);
    // Changing a window flag hides the widget, so the show has to come after it.
    form->show();
    return px;
}

QRect innerPlaceInTwips(const QWidget* window, const QRect& restored) {
    const QRect g = window->geometry();
    const auto keep = [](int pixels, int twipsRestored) {
        // Each coordinate is judged alone: one restored at 1000 twips and still on pixel 67 stays
        // 1000, but moved to pixel 68 it becomes 1020.
        return twips::toPixels(twipsRestored) == pixels ? twipsRestored : twips::fromPixels(pixels);
    };
    return QRect(keep(g.x(), restored.x()), keep(g.y(), restored.y()), keep(g.width(), restored.width()),
                 keep(g.height(), restored.height()));
}

void setInnerPlaceInTwips(QWidget* window, const QRect& place) {
    // setGeometry places the inner area (move would place the frame, whose size is not known yet).
    window->setGeometry(twipsRectToPixels(place.left(), place.top(), place.width(), place.height()));
}
