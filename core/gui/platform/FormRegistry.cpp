#include "gui/platform/FormRegistry.h"

#include "model/Internationalization.h"
#include "model/Settings.h"

#include <QCoreApplication>
#include <QEvent>

namespace forms {
namespace {
QList<QPointer<QWidget>>& registry() {
    static QList<QPointer<QWidget>> list;
    return list;
}

void prune() {
    registry().removeIf([](const QPointer<QWidget>& p) { return p.isNull(); });
}
}  // namespace

void registerLoaded(QWidget* window) {
    prune();
    for (const auto& p : registry())
        if (p == window) return;
    registry().append(window);
}

bool isFormLoaded(const QString& name) {
    prune();
    for (const auto& p : registry())
        if (p->objectName() == name) return true;
    return false;
}

QList<QWidget*> loaded() {
    prune();
    QList<QWidget*> out;
    for (const auto& p : registry()) out << p.data();
    return out;
}

void unload(QWidget* window) {
    QPointer<QWidget> guard(window);
    if (!guard) return;
    registry().removeAll(guard);
    guard->close();
    if (guard) {
        // A window may be inside its own handler when it is unloaded: delete it
        // when control is back in the event loop, never under its own feet.
        guard->hide();
        guard->deleteLater();
    }
}

void unloadAllForms() {
    prune();
    const auto windows = registry();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) unload(it->data());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Settings::release();
    Internationalization::release();
}
}  // namespace forms
