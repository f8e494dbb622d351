#pragma once
// Tabs whose texts need more room than their bar has would hide behind the
// bar's scroll buttons: the padding at either side of each text shrinks
// instead, as far as the tabs shown together need (never below 4 pixels).

#include <vector>

class QTabWidget;

// `together`: the indexes of each set of tabs the window shows at one time.
void fitTabs(QTabWidget& tabs, const std::vector<std::vector<int>>& together);
