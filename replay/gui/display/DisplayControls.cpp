/*
 * Each constructor hands the shared control base a newly made screen, which the base then owns.
 * Only the Tarsel classes answer clicks here: a click on a red button goes to the screen's own
 * handler, then to repaintIfChanged.
 */
#include "display/DisplayControls.h"

#include "display/KavoScreen.h"
#include "display/LorvekScreen.h"
#include "display/TarselScreen.h"

DisplayKavo::DisplayKavo(QWidget* parent) : DisplayControl(std::make_unique<KavoScreen>(), parent) {}
DisplaySelkor::DisplaySelkor(QWidget* parent) : DisplayControl(std::make_unique<SelkorScreen>(), parent) {}
DisplayLorvek::DisplayLorvek(QWidget* parent) : DisplayControl(std::make_unique<LorvekScreen>(), parent) {}

DisplayTarsel::DisplayTarsel(bool brevan, QWidget* parent)
    : DisplayControl(std::make_unique<TarselScreen>(brevan), parent) {}

// The cast holds because the constructor above passes a TarselScreen to the base.
TarselScreen& DisplayTarsel::tarsel() { return static_cast<TarselScreen&>(screen()); }

void DisplayTarsel::imgTopRedButton_Click() {
    tarsel().imgTopRedButton_Click();
    repaintIfChanged();
}

void DisplayTarsel::imgBottomRedButton_Click() {
    tarsel().imgBottomRedButton_Click();
    repaintIfChanged();
}

void DisplayTarsel::surfaceClicked(const QPoint& pressed, const QPoint& released) {
    // The buttons lie under the digits: they are found by place, not by the top-most element.
    for (const char* name : {"imgTopRedButton", "imgBottomRedButton"}) {
        // Two pixels of slack on each side; press and release must both land on the same button.
        const QRect button = elementRect(QLatin1String(name)).adjusted(-2, -2, 2, 2);
        if (!button.contains(pressed) || !button.contains(released)) continue;
        // Index 3 is the first letter after "img": 'T' for top, 'B' for bottom.
        if (name[3] == 'T')
            imgTopRedButton_Click();
        else
            imgBottomRedButton_Click();
        return;
    }
}
