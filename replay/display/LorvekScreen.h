#pragma once
// The Air family's screen (codes 8 and 16): depth, time and stop digits above, a
// tank panel below (tank pressure, consumption, tank volume, CNS). Stops of
// every kind show the letters "st"; the violation marks are "X" letters with a
// frame, shapeUBA.

#include "display/DisplayScreen.h"

class LorvekScreen final : public DisplayScreen {
public:
    LorvekScreen();

    void setIcon(int16_t ascentIcon, int16_t decoStopIcon) override;

    // Picture-list index of rate code 5 (the others follow it).
    static constexpr int kFirstRatePicture = 12;

protected:
    void reset(const Dive& dive) override;
    void update(const Dive& dive, int16_t step) override;
    std::vector<const char*> iconElements() const override;
};
