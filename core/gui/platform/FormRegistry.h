#pragma once
// The list of loaded windows, in load order. A window is "loaded" from its
// load() step until it is unloaded (closed and deleted); shut-down unloads every
// loaded window, last loaded first.

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace forms {
// Called by a window when it loads. The registry forgets it when it is destroyed.
void registerLoaded(QWidget* window);
// True when a loaded window has exactly this object name (case-sensitive).
bool isFormLoaded(const QString& name);
QList<QWidget*> loaded();
// Closes and deletes one window now; safe on a window already gone.
void unload(QWidget* window);
// Unloads every loaded window, last first, then releases the global settings
// and units objects. Safe to call more than once.
void unloadAllForms();
}  // namespace forms
