#pragma once
// Placing windows: centred on the screen, or kept above all other windows.

#include <QFont>
#include <QRect>
#include <QString>

class QWidget;

// The window's outer frame as the window system knows it now.
// QWidget::frameGeometry() keeps the frame known at the window's last move or
// resize, and a window manager may tell the frame's size after both.
QRect frameGeometryNow(const QWidget& window);
// Centres the window on its screen (computed in whole twips, as stored positions are).
void centerForm(QWidget* form);
// Centres the window on `owner`: left = owner's left + (owner's width - window's
// width) \ 2 in whole twips, top likewise. Before its first show a window has
// no frame of its own and is measured with the owner's frame.
void centerOnWindow(QWidget* form, const QWidget* owner);
// Keeps the window above all others and shows it without taking the focus.
// Returns the pixel geometry given to the window system.
QRect makeTopMost(QWidget* form);
// The face the window manager writes captions in: the sans face, 8 points,
// bold (openbox's own theme, under which the windows are checked).
QFont captionFont();
// The width in pixels a window needs for the window manager to write `caption`
// in full in its title bar: the caption in captionFont(), beside the rest of
// the bar (the window's icon, its three boxes, the padding between them) less
// the frame's edges. Measured under openbox: the caption has the frame's
// width less 115 pixels, and its own layout of a caption may be a few pixels
// wider than Qt's.
int captionFitWidth(const QString& caption);
// The pixel rectangle for a window placed in twips (15 twips a pixel, halves to even).
QRect twipsRectToPixels(double left, double top, double width, double height);
// A window's place as a floating window stores and restores it: the top-left
// corner and size of its inner area, the window manager's frame lying around
// it, in twips. The frame's size is only known once the window manager has
// framed the window, so the place is kept without it: restoring what was
// stored puts the window back exactly where it was.
// A coordinate still on the pixel that `restored` put it on keeps its twips
// (1000 twips lie on no whole pixel: it is not written back as 1005).
QRect innerPlaceInTwips(const QWidget* window, const QRect& restored);
void setInnerPlaceInTwips(QWidget* window, const QRect& place);
