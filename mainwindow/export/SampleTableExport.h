#pragma once
// The sample table handed to other programs, without widgets: the clipboard
// text (TAB between fields, CR after every line, the depth with a "-" before
// it, the headers looked up again in the current language) and a spreadsheet
// written to a new .xlsx file in the temporary folder and opened with the
// desktop's default application. Both read the rows as the table shows them.

#include "export/XlsxWorkbook.h"
#include "pages/SampleTable.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>
#include <vector>

namespace sampleTableExport {

// The six header texts, looked up now.
QStringList headers();
// The clipboard text of `rows`.
QString clipboardText(const std::vector<sampleTable::Row>& rows);

// One spreadsheet cell: a text or a number.
using Cell = xlsxWorkbook::Cell;
// Row 0 the headers; then per table row the time text, the depth read with
// `locale`'s decimal separator times -1 (0 when it reads as no number), and
// the four marks as texts. The depth is the number the table shows (-0.7), not
// a single-precision value widened with its binary noise (-0.699999988079071),
// and the workbook holds it as the table shows it (xlsxWorkbook::numberText).
std::vector<std::vector<Cell>> spreadsheetCells(const std::vector<sampleTable::Row>& rows,
                                                const QLocale& locale = QLocale());

// Writes the cells to a new workbook at `path`, which must not exist yet or be
// the empty file newWorkbookPath made. False when it cannot be made or
// written, with the system's reason in `reason`; nothing is left at `path`
// then.
bool writeWorkbook(const QString& path, const std::vector<std::vector<Cell>>& cells, QString* reason = nullptr);
// Makes a new empty file in `folder` for a workbook and gives its path; empty,
// with the system's reason in `reason`, when none can be made.
QString newWorkbookPath(const QString& folder, QString* reason = nullptr);

// The spreadsheet button: the workbook in the temporary folder, opened with
// the desktop's default application. A workbook that cannot be written shows
// text 3048 with the file and the system's reason; one written that no program
// opens shows text 3043 and where the file is (text 3049). Gives false after
// either. `folder` replaces the temporary folder (tests).
bool openInSpreadsheet(const std::vector<sampleTable::Row>& rows, const QString& folder = QString());

}  // namespace sampleTableExport
