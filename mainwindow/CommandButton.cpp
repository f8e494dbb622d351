/*
 * Makes a QPushButton, which its parent deletes if one is given.
 */
#include "CommandButton.h"

#include <QPushButton>

QAbstractButton* makeCommandButton(QWidget* parent) { return new QPushButton(parent); }
