/*
 * Builds the profile toolbar from a fixed table and copies the state of a ProfileReplay onto its
 * two toggles. The key ties the parts together: it becomes the action's name and its "Key"
 * property, by which button finds it again, and it is the text passed to the click handler.
 */
#include "profile/ProfileToolbar.h"

#include "profile/ProfileReplay.h"
#include "profile/ProfileToolbarArtwork.h"

#include <QAction>
#include <QToolBar>

namespace profileToolbar {
namespace {
struct Button {
    const char* key;
    int toolTip;
    bool check;
};
constexpr Button kButtons[]{
    {"DiveComputer", 1801, true}, {"Tissue", 1802, true},     {"PRINT", 1807, false},
    {"PREVIEW", 1808, false},     {"SIMULATOR", 1809, false}, {"FIRST", 1803, false},
    {"PREVIOUS", 1804, false},    {"NEXT", 1805, false},      {"LAST", 1806, false},
};
}  // namespace

void build(QToolBar* bar, bool withSimulator, std::function<void(const QString&, bool)> clicked) {
    bar->setIconSize(QSize(16, 16));
    bar->setMovable(false);
    bar->setFloatable(false);
    for (const Button& b : kButtons) {
        const QString key = QLatin1String(b.key);
        if (key == QLatin1String("SIMULATOR") && !withSimulator) continue;
        // The toggles start with their OFF pictures, matching a replay whose two flags start as
        // false; for the other buttons the key is also the picture's name.
        const QString picture = key == QLatin1String("DiveComputer") ? QStringLiteral("dcOFF")
                                : key == QLatin1String("Tissue")     ? QStringLiteral("tissueOFF")
                                                                     : key;
        QAction* a = bar->addAction(profileToolbarArtwork::icon(picture), QString());
        a->setObjectName(key);
        a->setProperty("Key", key);
        // A bare text number: localizeForm translates it.
        a->setToolTip(QString::number(b.toolTip));
        a->setCheckable(b.check);
        // triggered fires on a user's click but not on setChecked, so drawToggles does not come
        // back here. Buttons that are not checkable pass false.
        QObject::connect(a, &QAction::triggered, bar, [clicked, key](bool checked) { clicked(key, checked); });
    }
}

QAction* button(const QToolBar* bar, const QString& key) {
    for (QAction* a : bar->actions())
        if (a->property("Key").toString() == key) return a;
    return nullptr;
}

void drawToggles(QToolBar* bar, const ProfileReplay& replay) {
    using F = ProfileReplay::Floating;
    for (auto [key, which] :
         {std::pair{QStringLiteral("DiveComputer"), F::Display}, std::pair{QStringLiteral("Tissue"), F::Tissue}}) {
        QAction* a = button(bar, key);
        if (!a) continue;
        // Keeps the action from emitting toggled or changed while the replay's state is copied
        // onto it.
        const QSignalBlocker quiet(a);
        a->setChecked(replay.isFloating(which));
        a->setIcon(profileToolbarArtwork::icon(replay.toggleImage(which)));
    }
}
}  // namespace profileToolbar
