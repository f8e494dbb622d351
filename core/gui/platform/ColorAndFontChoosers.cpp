/*
 * Both choosers run a Qt dialog modally and return its outcome as an optional, so the caller can
 * tell a cancelled choice from a chosen value.
 */
#include "gui/platform/ColorAndFontChoosers.h"

#include "gui/platform/WindowFrame.h"

#include <QColorDialog>
#include <QFontDialog>

std::optional<QColor> chooseColorBox(const QColor& preset, QWidget* parent) {
    QColorDialog chooser(preset, parent);
    chooser.setOption(QColorDialog::DontUseNativeDialog);
    // Its layout holds it at one size.
    setWindowFrame(chooser, WindowFrame::Dialog);
    // An accepted dialog with an invalid colour counts as no choice, so a returned colour is
    // valid.
    if (chooser.exec() != QDialog::Accepted || !chooser.selectedColor().isValid()) return std::nullopt;
    return chooser.selectedColor();
}

std::optional<QFont> chooseFontBox(const QFont& current, QWidget* parent) {
    QFontDialog chooser(current, parent);
    chooser.setOption(QFontDialog::DontUseNativeDialog);
    setWindowFrame(chooser, WindowFrame::SizableDialog);
    if (chooser.exec() != QDialog::Accepted) return std::nullopt;
    return chooser.selectedFont();
}
