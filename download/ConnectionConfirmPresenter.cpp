#include "ConnectionConfirmPresenter.h"

#include "model/ModelCodes.h"
#include "model/Settings.h"
#include "texts/Texts.h"

void ConnectionConfirmPresenter::load() {
    const Settings& s = Settings::instance();
    // "COM" and the number with no blank between them.
    m_portLine = getStringReplace(3028, QStringLiteral("|1"), QString::number(s.comPort()));
    // Only some languages name the model in this text; the others have no "|1".
    m_instruction = getStringReplace(3029, QStringLiteral("|1"),
                                     getDiveComputerName(static_cast<int16_t>(s.currentDiveComputer())));
    m_picture = pictureFor(s.currentDiveComputer());
    m_okPressed = false;
}

ConnectionConfirmPresenter::Picture ConnectionConfirmPresenter::pictureFor(int32_t code) {
    switch (code) {
    case dcKavo:
    case dcKavoRGBM:
    case dcTesmo: return Picture::Kavo;
    case dcSELKOR: return Picture::Selkor;
    case dcLORVEK:
    case dcSelkorAir: return Picture::Lorvek;
    case dcTARSEL:
    case dcTarselBrevan: return Picture::Tarsel;
    default: return Picture::None;
    }
}
