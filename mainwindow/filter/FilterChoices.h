#pragma once
// What the user chose in the dive filter dialog, as the dialog's controls hold it.

#include <QDateTime>
#include <QString>
#include <optional>

struct FilterChoices {
    enum class Deco { AllDives, InDeco, NoDeco };
    enum class Gas { Air, Nitrox, BottomTime };

    Deco deco = Deco::AllDives;

    bool byDate = false;
    std::optional<QDateTime> start;  // none: the picker holds no date
    std::optional<QDateTime> stop;

    bool byDepth = false;
    QString lowerDepth;  // as typed, in the user's unit
    QString upperDepth;

    bool byActivity = false;
    int activity = -1;  // list position 0..12; -1: none chosen

    bool byGas = false;
    Gas gas = Gas::Air;
};
