#pragma once
// The Kavo screen (codes 1 and 4): two framed panels, the state at the sample
// above (dive time, depth, no-decompression time or stop, CNS, rate picture,
// altitude and violation icons), the minimum temperature, maximum depth, second
// time field and nitrox mixture below. The Selkor screen is this logic on its
// own layout, without deep stops and with the stop-dive letters swapped.

#include "display/DisplayScreen.h"

class KavoScreen : public DisplayScreen {
public:
    KavoScreen();

protected:
    explicit KavoScreen(const ScreenLayout& layout);
    void reset(const Dive& dive) override;
    void update(const Dive& dive, int16_t step) override;

    // Whether a sample near a deep stop shows "st" and "1" (code 4 only here).
    virtual bool showsDeepStops() const;
    // The stop dive's letters and whether its reset hides the nitrox words.
    virtual const char* stopFieldOf_st() const { return "lblDigitDeco"; }
    virtual const char* stopFieldOf_op() const { return "lblDigitCNSLimit"; }
    virtual bool stopHidesNitroxWords() const { return true; }
};

class SelkorScreen final : public KavoScreen {
public:
    SelkorScreen();

protected:
    bool showsDeepStops() const override { return false; }
    const char* stopFieldOf_st() const override { return "lblDigitCNSLimit"; }
    const char* stopFieldOf_op() const override { return "lblDigitDeco"; }
    bool stopHidesNitroxWords() const override { return false; }
};
