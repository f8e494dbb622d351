#include "FloatingDisplayPresenter.h"

#include "model/ModelCodes.h"
#include "model/Settings.h"
#include "platform/SettingsStore.h"

namespace {
const QString kLeftKey = QStringLiteral("DiveComputerDisplayLeft");
const QString kTopKey = QStringLiteral("DiveComputerDisplayTop");

int storedTwips(const QString& key) {
    bool ok = false;
    const int v = settingsStore::get(key, QString::number(FloatingDisplayPresenter::kDefaultPlace)).trimmed().toInt(&ok);
    return ok ? v : FloatingDisplayPresenter::kDefaultPlace;
}
}  // namespace

std::optional<QString> FloatingDisplayPresenter::classIdentifier() {
    return displayClassIdentifier(Settings::instance().currentDiveComputer());
}

int FloatingDisplayPresenter::storedLeft() { return storedTwips(kLeftKey); }
int FloatingDisplayPresenter::storedTop() { return storedTwips(kTopKey); }

void FloatingDisplayPresenter::storePlace(int left, int top) {
    settingsStore::save(kLeftKey, QString::number(left));
    settingsStore::save(kTopKey, QString::number(top));
}
