#pragma once
// What the dive filter dialog shows and allows: which entries each check box
// enables, the depth unit, and OK's checks with their messages. OK stores the
// built filter in Settings only when every check passed; the dialog then hides.

#include "filter/DiveFilterText.h"

#include <QString>

class FilterDialogPresenter {
public:
    FilterDialogPresenter();

    FilterChoices& choices() { return m_choices; }
    const FilterChoices& choices() const { return m_choices; }

    // "(meters)" or "(feet)" beside both depth fields.
    QString depthUnitText() const;

    bool datePickersEnabled() const { return m_choices.byDate; }
    bool depthFieldsEnabled() const { return m_choices.byDepth; }
    // White while the depth fields take input, grey while they are disabled (0xRRGGBB).
    uint32_t depthFieldBackground() const { return m_choices.byDepth ? 0xFFFFFF : 0xC0C0C0; }
    bool activityListEnabled() const { return m_choices.byActivity; }
    bool gasOptionsEnabled() const { return m_choices.byGas; }

    // Runs every check, showing text 3015..3018 for each that fails; true when
    // the filter was stored and the dialog may hide.
    bool ok();
    void cancel() { m_isOk = false; }
    bool isOk() const { return m_isOk; }

private:
    FilterChoices m_choices;
    bool m_isOk = false;
};
