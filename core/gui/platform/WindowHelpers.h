#pragma once
// Placing windows: centred on the screen, or kept above all other windows.

#include <QRect>

class QWidget;

// Centres the window on its screen (computed in whole twips, as stored positions are).
void centerForm(QWidget* form);
// Keeps the window above all others and shows it without taking the focus.
// Returns the pixel geometry given to the window system.
QRect makeTopMost(QWidget* form);
// The pixel rectangle for a window placed in twips (15 twips a pixel, halves to even).
QRect twipsRectToPixels(double left, double top, double width, double height);
