#pragma once
// Column widths for a list of a given width: the columns keep the proportions
// of their designed widths, and none is narrower than its text needs, so that
// no header or cell is cut while the list has room for all of them.

#include <vector>

namespace columnFit {

// `design`: each column's designed width; `needed`: the width its widest text
// (header or cell) needs; `available`: the list's inner width; all in one unit.
// The widths fill `available` in the proportions of `design`; a column whose
// share is below its need gets its need and the others share the rest in their
// proportions. When the needs alone exceed `available`, every column gets its
// need: the list scrolls rather than cutting a text.
std::vector<int> fit(const std::vector<int>& design, const std::vector<int>& needed, int available);

}  // namespace columnFit
