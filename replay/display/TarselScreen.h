#pragma once
// The Tarsel family's screen (codes 32 and 128): large digits on a round face,
// a rate bar, the stop banner and two red buttons on the case that switch the
// upper field to the maximum depth and the lower right field to the temperature.
// The Brevan variant differs only in its skin, its model caption and the time
// base of free-dive samples (one second apart, the counter in quarter seconds).

#include "display/DisplayScreen.h"

class TarselScreen final : public DisplayScreen {
public:
    explicit TarselScreen(bool brevan = false);

    bool isBrevan() const { return m_brevan; }
    int16_t lastStep() const { return m_lastStep; }
    bool topButtonOn() const { return m_topButtonOn; }
    bool bottomButtonOn() const { return m_bottomButtonOn; }

    // The user's clicks on the two red buttons.
    void imgTopRedButton_Click();
    void imgBottomRedButton_Click();

    // Picture-list indexes of the buttons' pressed looks.
    static constexpr int kTopPressed = 12;
    static constexpr int kBottomPressed = 13;

protected:
    void reset(const Dive& dive) override;
    void update(const Dive& dive, int16_t step) override;

private:
    void releaseButtons();
    void showStopLabel(bool on, bool nitrox);
    void showRate(int16_t code, bool freeDive);

    bool m_brevan;
    int16_t m_lastStep = 0;
    bool m_topButtonOn = false;
    bool m_bottomButtonOn = false;
};
