#pragma once
// Qt's colour and font choosers in the frames of the program's dialogs (a
// caption with a close box), in the program's language: Qt's own windows, not
// the desktop's, which neither take a frame nor follow the language chosen.

#include <QColor>
#include <QFont>
#include <optional>

class QWidget;

// The colour chosen, starting from `preset`; nothing when the chooser is left.
std::optional<QColor> chooseColorBox(const QColor& preset, QWidget* parent);
// The font chosen, starting from `current`; nothing when the chooser is left.
std::optional<QFont> chooseFontBox(const QFont& current, QWidget* parent);
