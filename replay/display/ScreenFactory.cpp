/*
 * Turns a class identifier into a new screen object owned by the caller.
 */
#include "display/ScreenFactory.h"

#include "display/KavoScreen.h"
#include "display/LorvekScreen.h"
#include "display/TarselScreen.h"
#include "model/ModelCodes.h"

std::unique_ptr<DisplayScreen> createScreen(const QString& classId) {
    if (classId == displayClass::Kavo) return std::make_unique<KavoScreen>();
    if (classId == displayClass::Selkor) return std::make_unique<SelkorScreen>();
    if (classId == displayClass::Lorvek) return std::make_unique<LorvekScreen>();
    // Both Tarsel identifiers use one class and differ only in this flag.
    if (classId == displayClass::Tarsel) return std::make_unique<TarselScreen>(false);
    if (classId == displayClass::TarselBrevan) return std::make_unique<TarselScreen>(true);
    // Callers must test for null before using the result.
    return nullptr;
}
