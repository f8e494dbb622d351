#include "display/ScreenFactory.h"

#include "display/KavoScreen.h"
#include "display/LorvekScreen.h"
#include "display/TarselScreen.h"

std::unique_ptr<DisplayScreen> createScreen(const QString& classId) {
    if (classId == QLatin1String("VUMO.DisplayKavo")) return std::make_unique<KavoScreen>();
    if (classId == QLatin1String("VUMO.DisplaySelkor")) return std::make_unique<SelkorScreen>();
    if (classId == QLatin1String("VUMO.DisplayLorvek")) return std::make_unique<LorvekScreen>();
    if (classId == QLatin1String("VUMO.DisplayTarsel")) return std::make_unique<TarselScreen>(false);
    if (classId == QLatin1String("VUMO.DisplayTarselBrevan")) return std::make_unique<TarselScreen>(true);
    return nullptr;
}
