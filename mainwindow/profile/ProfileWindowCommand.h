#pragma once
// The main window's Profile window command (menu "Graph of Current Dive",
// Ctrl+G, and the main toolbar's PROFILE): brings the open profile window to
// the front, or opens one for the selected dive.

#include <functional>

class QWidget;

// `storePendingEdits` stores the main window's bound row; false stops the command.
void runProfileWindowCommand(QWidget* mainWindow, const std::function<bool()>& storePendingEdits);
