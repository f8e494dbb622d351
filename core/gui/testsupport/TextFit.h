#pragma once
// Finds the texts a window does not show whole. Every control shown with a
// text (label, button, option, check box, group title, tab, the program's own
// buttons and indicators, a spin box's value, a navigation tree's entry) is
// measured with the font it draws with and laid out as it lays itself out
// (its style's margins, its word wrap, its alignment); the text must lie
// inside the part of the control it may draw on, inside every control around
// it, clear of every other text and of every control that covers it.
// The window's caption is measured in the window manager's title font.
//
// For the tests: nothing of the program calls it.

#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

namespace textFit {

struct ShownText {
    const QWidget* control = nullptr;
    // What it is ("label", "option", "tab 2 of tabDive"), for a reader of a failure.
    QString what;
    QString text;
    // Where its lines lie and where the control lets them show, both in the
    // window's coordinates. `room` is already cut by every control around it.
    QRect drawn;
    QRect room;
    // The lines a wrapped text is broken into (empty for a text on one line).
    QStringList lines;
};

// Every text the window shows now (hidden controls and pages left out).
std::vector<ShownText> shownTexts(const QWidget& window);

// One line for each text not whole: cut by its control or by one around it,
// lying over another text, or under (over) another control, or wrapped so
// that a line holds punctuation alone (" :" parted from its words).
QStringList faults(const QWidget& window);

// The same over every page of the window: each page of each tab widget made
// current in turn, the current pages put back at the end. Faults seen on
// several pages are told once.
QStringList faultsOnEveryPage(QWidget& window);

// Empty when the window manager has room for the whole caption in the
// window's frame (captionFitWidth), else what is cut.
QString captionFault(const QWidget& window);

}  // namespace textFit
