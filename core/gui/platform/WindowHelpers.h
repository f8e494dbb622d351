#pragma once
// Placing windows: centred on the screen, or kept above all other windows.

#include <QRect>

class QWidget;

// Centres the window on its screen (computed in whole twips, as stored positions are).
void centerForm(QWidget* form);
// Centres the window on `owner`: left = owner's left + (owner's width - window's
// width) \ 2 in whole twips, top likewise. Before its first show a window has
// no frame of its own and is measured with the owner's frame.
void centerOnWindow(QWidget* form, const QWidget* owner);
// Keeps the window above all others and shows it without taking the focus.
// Returns the pixel geometry given to the window system.
QRect makeTopMost(QWidget* form);
// The pixel rectangle for a window placed in twips (15 twips a pixel, halves to even).
QRect twipsRectToPixels(double left, double top, double width, double height);
