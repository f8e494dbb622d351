#pragma once
// Column widths of the main window's lists, measured with the lists' own faces:
// the logbook and dive lists take their columns' contents, the sample table
// keeps the proportions of its designed widths within the list.

#include "pages/SampleTable.h"

#include <array>

class QTreeView;
class QTreeWidget;

namespace listColumns {

// The sample table's designed column widths, in twips.
inline constexpr std::array<int, 6> SAMPLE_TABLE_TWIPS{900, 900, 750, 1900, 1450, 2000};

// Which rows a list's columns are measured by.
enum class Measured {
    AllRows,    // a short list held whole: a row scrolled out of view, or a list
                // filled while hidden, is measured all the same
    RowsInView  // a list whose rows are read as they are shown: fitting it reads
                // no more of the logbook than showing it does
};
// Every shown column as wide as its widest text, header and icon included; a
// column of width 0 (hidden by the window) stays hidden.
void fitToContents(QTreeView& list, Measured rows);
// The sample table's columns in their designed proportions across the list's
// inner width (room kept for the vertical scroll bar), none narrower than its
// header or its `longest` text. Headers too wide for the list on one line
// are written on two.
void fitSampleTable(QTreeWidget& list, const sampleTable::Row& longest);

}  // namespace listColumns
