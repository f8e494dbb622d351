/*
 * Shows message boxes and one-line input boxes as modal dialogs over the active window. show
 * splits the style number into icon, buttons and default button, runs the box, and translates the
 * pressed button back through the same list that supplied it. Both input calls build their box
 * with makeInputBox and differ in the length limit; a cancelled box gives no value, which callers
 * can tell from an accepted empty text.
 */
#include "gui/platform/QtMessageService.h"

#include "gui/platform/WindowFrame.h"
#include "gui/platform/WindowHelpers.h"

#include <QApplication>
#include <QInputDialog>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>

namespace {
QMessageBox::Icon iconOf(int style) {
    // The icon is one value within the masked bits, so it is compared whole and not tested bit by
    // bit.
    switch (style & MsgStyle::IconMask) {
    case MsgStyle::Critical: return QMessageBox::Critical;
    case MsgStyle::Question: return QMessageBox::Question;
    case MsgStyle::Exclamation: return QMessageBox::Warning;
    case MsgStyle::Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// Qt buttons paired with their answers. The order matters: show picks the default button by
// position and lets the last entry answer for a closed box.
struct ButtonSet {
    QList<std::pair<QMessageBox::StandardButton, MsgResult>> buttons;
};

ButtonSet buttonsOf(int style) {
    using B = QMessageBox;
    switch (style & MsgStyle::ButtonMask) {
    case MsgStyle::OkCancel: return {{{B::Ok, MsgResult::Ok}, {B::Cancel, MsgResult::Cancel}}};
    case MsgStyle::AbortRetryIgnore:
        return {{{B::Abort, MsgResult::Abort}, {B::Retry, MsgResult::Retry}, {B::Ignore, MsgResult::Ignore}}};
    case MsgStyle::YesNoCancel:
        return {{{B::Yes, MsgResult::Yes}, {B::No, MsgResult::No}, {B::Cancel, MsgResult::Cancel}}};
    case MsgStyle::YesNo: return {{{B::Yes, MsgResult::Yes}, {B::No, MsgResult::No}}};
    case MsgStyle::RetryCancel: return {{{B::Retry, MsgResult::Retry}, {B::Cancel, MsgResult::Cancel}}};
    // An unlisted value gets a lone OK, so the list is never empty and show can rely on its last
    // entry.
    default: return {{{B::Ok, MsgResult::Ok}}};
    }
}
}  // namespace

MsgResult QtMessageService::show(const MessageRequest& request) {
    QMessageBox box(iconOf(request.style), request.title, request.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    setWindowFrame(box, WindowFrame::Dialog);
    const ButtonSet set = buttonsOf(request.style);
    QMessageBox::StandardButtons all;
    for (const auto& [b, r] : set.buttons) all |= b;
    box.setStandardButtons(all);
    // Positions count from 0: with Yes, No and Cancel, DefaultButton2 picks No and DefaultButton3
    // picks Cancel. A position past the end, such as the third of OK and Cancel, leaves the choice
    // to Qt.
    int defaultIndex = 0;
    if (request.style & MsgStyle::DefaultButton2) defaultIndex = 1;
    if (request.style & MsgStyle::DefaultButton3) defaultIndex = 2;
    if (defaultIndex < set.buttons.size()) box.setDefaultButton(set.buttons[defaultIndex].first);
    // With standard buttons, exec returns the value of the pressed button, which is what makes
    // this cast valid.
    const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const auto& [b, r] : set.buttons)
        if (b == pressed) return r;
    // Closed through the window's close box: the answer that changes nothing.
    return set.buttons.size() == 1 ? MsgResult::Ok : set.buttons.back().second;
}

std::optional<QString> QtMessageService::input(const QString& prompt, const QString& title,
                                               const QString& defaultText) {
    // The box has a parent window but is owned here: it is deleted when this call returns, which
    // also takes it off the parent's list of children.
    const auto box = makeInputBox(prompt, title, defaultText, QApplication::activeWindow());
    if (box->exec() != QDialog::Accepted) return std::nullopt;
    return box->textValue();
}

std::optional<QString> QtMessageService::inputAtMost(int maxLength, const QString& prompt, const QString& title,
                                                     const QString& defaultText) {
    const auto box = makeInputBox(prompt, title, defaultText, QApplication::activeWindow(), maxLength);
    if (box->exec() != QDialog::Accepted) return std::nullopt;
    return box->textValue();
}

std::unique_ptr<QInputDialog> makeInputBox(const QString& prompt, const QString& title, const QString& defaultText,
                                           QWidget* parent, int maxLength) {
    auto box = std::make_unique<QInputDialog>(parent);
    setWindowFrame(*box, WindowFrame::Dialog);
    box->setInputMode(QInputDialog::TextInput);
    box->setWindowTitle(title);
    box->setLabelText(prompt);
    box->setTextValue(defaultText);
    // The box builds its layout when first asked for its size; the layout decides
    // the size when it shows: the text line is widened until the caption fits,
    // and the layout holds the box at its own size.
    box->sizeHint();
    if (QLayout* layout = box->layout()) {
        if (auto* line = box->findChild<QLineEdit*>()) {
            // The line cuts a default text that is longer than the limit.
            if (maxLength > 0) line->setMaxLength(maxLength);
            const int width = captionFitWidth(title);
            const QMargins margins = layout->contentsMargins();
            // The line gets what the margins leave: for a caption of 300 pixels and margins of 9
            // at each side it becomes at least 282 wide.
            if (width > layout->sizeHint().width()) line->setMinimumWidth(width - margins.left() - margins.right());
        }
        layout->setSizeConstraint(QLayout::SetFixedSize);
        // Applies the new width and constraint now instead of at the next layout event.
        layout->activate();
    }
    return box;
}
