#pragma once
// A spreadsheet workbook of one worksheet, as an .xlsx file (Office Open XML):
// texts as shared strings, numbers written as the shortest decimal that reads
// back as the same double, so a cell holds the number the program shows
// (-9.3, never -9.300000000000001).

#include <QString>
#include <variant>
#include <vector>

class QIODevice;

namespace xlsxWorkbook {

// One cell: a text (an empty one leaves the cell empty) or a number (one that
// is not finite leaves it empty too).
using Cell = std::variant<QString, double>;

// The text a number cell holds.
QString numberText(double value);
// Writes the workbook of `rows` (row 1 first) to `out`; false when the device
// refused a write (its errorString() says why).
bool write(QIODevice& out, const std::vector<std::vector<Cell>>& rows);

}  // namespace xlsxWorkbook
