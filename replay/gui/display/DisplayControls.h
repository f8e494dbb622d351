#pragma once
// The five dive computer screens as controls, one class per class identifier.

#include "display/DisplayControl.h"

class TarselScreen;

class DisplayKavo final : public DisplayControl {
    Q_OBJECT
public:
    explicit DisplayKavo(QWidget* parent = nullptr);
};

class DisplaySelkor final : public DisplayControl {
    Q_OBJECT
public:
    explicit DisplaySelkor(QWidget* parent = nullptr);
};

class DisplayLorvek final : public DisplayControl {
    Q_OBJECT
public:
    explicit DisplayLorvek(QWidget* parent = nullptr);
};

// The Tarsel family: the red buttons on the case answer the user's clicks.
class DisplayTarsel : public DisplayControl {
    Q_OBJECT
public:
    explicit DisplayTarsel(QWidget* parent = nullptr) : DisplayTarsel(false, parent) {}

    TarselScreen& tarsel();
    void imgTopRedButton_Click();
    void imgBottomRedButton_Click();

protected:
    DisplayTarsel(bool brevan, QWidget* parent);
    void surfaceClicked(const QPoint& pressed, const QPoint& released) override;
};

class DisplayTarselBrevan final : public DisplayTarsel {
    Q_OBJECT
public:
    explicit DisplayTarselBrevan(QWidget* parent = nullptr) : DisplayTarsel(true, parent) {}
};
