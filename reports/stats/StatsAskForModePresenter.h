#pragma once
// The statistics-mode question: all logbooks (2), the current logbook (0) or
// cancel (-1). "Do not show this window next time" stops the asking and keeps
// the stored choice between all and current logbook, whichever button.

#include <cstdint>

class StatsAskForModePresenter {
public:
    void allLogbooks(bool dontShowInFuture);
    void currentLogbook(bool dontShowInFuture);
    // The check box is not looked at.
    void cancel() { m_mode = -1; }

    // 0 until a button sets it.
    int16_t getStatsMode() const { return m_mode; }

private:
    void choose(int16_t mode, bool dontShowInFuture);
    int16_t m_mode = 0;
};
