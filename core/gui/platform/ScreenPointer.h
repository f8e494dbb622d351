#pragma once
// The pointer of the whole screen as one setting, busy or normal, as long
// operations set it: the main window sets it busy before a dialog opens and the
// dialog sets it back to normal when it has loaded. Unlike HourglassCursor (a
// scope), setting it twice does not stack, and setting it normal always ends it.

namespace screenPointer {
void setBusy(bool busy);
bool isBusy();
}  // namespace screenPointer
