#pragma once
// The command buttons of the dialogs (OK, Cancel, ...): one place makes them,
// so every dialog gets the program's own push button.

class QAbstractButton;
class QWidget;

QAbstractButton* makeCommandButton(QWidget* parent);
