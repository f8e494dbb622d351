#pragma once
// What every control of the dive computer settings window shows, without the
// widgets: the presenter computes it and the window only draws it.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

namespace dcform {

struct SliderState {
    int min = 0;
    int max = 10;
    int smallStep = 1;  // arrow keys
    int largeStep = 5;  // page keys and clicks beside the handle
    int value = 0;
    bool enabled = true;

    // A wanted value the slider can hold: rounded with halves to even and kept
    // within the range (a value that is not a number takes the minimum).
    int fit(double wanted) const;
};

struct ListState {
    QStringList entries;
    int selected = -1;  // -1: nothing selected

    QString selectedText() const { return selected >= 0 && selected < entries.size() ? entries[selected] : QString(); }
    // Selects the entry nearest to the wanted index; nothing when the list is empty.
    void selectNearest(long long wanted);
};

// Two option buttons of one row; before the window has shown a record neither
// needs to be selected.
struct OptionPair {
    bool first = false;
    bool second = false;

    void chooseFirst(bool isFirst) {
        first = isFirst;
        second = !isFirst;
    }
};

struct State {
    // Tab 0
    OptionPair depthUnit;             // otpMT "mt", optFT "ft"
    OptionPair temperatureUnit;       // optC "C°", optF "F°"
    ListState program;                // cmbProgram
    OptionPair water;                 // optSalt "Salt", optFresh "Fresh"
    bool uncontrolledAscent = false;  // chkUNCAscent
    bool beep = false;                // chkBeep

    // Tab 1
    ListState mode;  // cmbMode
    SliderState o2;  // sliderO2Mix
    QString o2Text;  // txtO2Mix
    ListState ppo2;  // cmbPPO2Max

    // Tab 2
    OptionPair tankUnit;        // optBAR "lt/bar", optPSI "cu.ft/psi"
    SliderState volume;         // sliderVolume
    QString volumeText;         // txtVolume
    QString volumeTip;          // the volume slider's own tip text while it is dragged
    SliderState pressure;       // sliderPressure
    QString pressureText;       // txtPressure
    bool reserveAlarm = false;  // chkReserveAlarm
    ListState reserve100;       // cmb100Reserve
    ListState reserve50;        // cmb50Reserve

    // Date/Time Setting
    QDate dateDC;
    QTime timeDC;
    QDate dateUser;
    QTime timeUser;
};

}  // namespace dcform
