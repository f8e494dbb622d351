/*
 * Each object pushes one override cursor and pops it when destroyed, so nested objects stack.
 */
#include "gui/platform/HourglassCursor.h"

#include <QApplication>
#include <QCursor>

HourglassCursor::HourglassCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
HourglassCursor::~HourglassCursor() { QApplication::restoreOverrideCursor(); }
