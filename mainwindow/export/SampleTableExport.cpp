/*
 * Turns the sample table's rows into two outputs: one string for the clipboard and a workbook file
 * handed to the desktop. Both start from headers(), so their column titles agree. On the workbook
 * route openInSpreadsheet() first has newWorkbookPath() reserve an empty file, then passes the
 * cells of spreadsheetCells() to writeWorkbook() for that path, and calls desktopOpen() only once
 * the file is complete. A reason string travels along this chain, so the message box can name the
 * cause of a failed write.
 */
#include "export/SampleTableExport.h"

#include "platform/DesktopService.h"
#include "platform/MessageService.h"
#include "texts/Texts.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace sampleTableExport {

namespace {
constexpr QChar kTab(9);
constexpr QChar kCr(13);
constexpr int kHeaderTexts[]{1470, 1471, 1472, 1473, 1478, 1479};
}  // namespace

QStringList headers() {
    QStringList h;
    for (const int n : kHeaderTexts) h << getString(n);
    return h;
}

QString clipboardText(const std::vector<sampleTable::Row>& rows) {
    const QStringList h = headers();
    QString text;
    qsizetype size = 0;
    for (const QString& s : h) size += s.size() + 1;
    for (const auto& r : rows) {
        // Seven fixed characters per row: five tabs, the minus sign and the closing CR.
        size += 7;
        for (const QString& s : r) size += s.size();
    }
    text.reserve(size);
    text += h.join(kTab);
    text += kCr;
    for (const auto& r : rows) {
        text += r[0];
        text += kTab;
        text += QLatin1Char('-');
        text += r[1];
        for (size_t c = 2; c < 6; ++c) {
            text += kTab;
            text += r[c];
        }
        text += kCr;
    }
    return text;
}

std::vector<std::vector<Cell>> spreadsheetCells(const std::vector<sampleTable::Row>& rows, const QLocale& locale) {
    std::vector<std::vector<Cell>> cells;
    cells.reserve(rows.size() + 1);
    std::vector<Cell> head;
    for (const QString& s : headers()) head.emplace_back(s);
    cells.push_back(std::move(head));
    for (const auto& r : rows) {
        bool ok = false;
        // Read as the decimal the table shows, so the cell holds that number.
        const double depth = locale.toDouble(r[1].trimmed(), &ok);
        std::vector<Cell> line;
        line.reserve(6);
        line.emplace_back(r[0]);
        // With a point as decimal separator "0.7" becomes -0.7; a text that does not parse gives
        // 0.0, so the column stays numeric throughout.
        line.emplace_back(ok ? -depth + 0.0 : 0.0);  // + 0: a depth of 0 gives zero, not minus zero
        for (size_t c = 2; c < 6; ++c) line.emplace_back(r[c]);
        cells.push_back(std::move(line));
    }
    return cells;
}

bool writeWorkbook(const QString& path, const std::vector<std::vector<Cell>>& cells, QString* reason) {
    // Only a file of our own making may stand there: an empty one reserved for it.
    const QFileInfo existing(path);
    // This check comes before fail() can run, because fail() deletes whatever file stands at the
    // path; one with content is refused and left untouched.
    if (existing.exists() && (existing.size() != 0 || !existing.isFile())) {
        if (reason) *reason = qt_error_string(EEXIST);
        return false;
    }
    QFile file(path);
    const auto fail = [&] {
        // The message is copied before close(), which can reset the file's error state.
        if (reason) *reason = file.errorString();
        file.close();
        QFile::remove(path);
        return false;
    };
    // Unbuffered: the members go out whole, and a refused write carries the system's reason.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return fail();
    if (!xlsxWorkbook::write(file, cells) || !file.flush()) return fail();
    file.close();
    // Closing can itself fail, so the error is looked at once more before the workbook counts as
    // written.
    if (file.error() != QFileDevice::NoError) return fail();
    return true;
}

QString newWorkbookPath(const QString& folder, QString* reason) {
    const QDir dir(folder);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // The stamp is only accurate to a second: another export within it finds the plain name taken,
    // and n = 1 gives the same name with "(1)". After 1000 failed names the function gives up.
    for (int n = 0; n < 1000; ++n) {
        const QString name = n == 0 ? QStringLiteral("VUMO samples %1.xlsx").arg(stamp)
                                    : QStringLiteral("VUMO samples %1 (%2).xlsx").arg(stamp).arg(n);
        // Made here, exclusively, so no file of anyone else's is ever taken over.
        QFile reserved(dir.filePath(name));
        // The destructor closes the handle on return, leaving an empty file that writeWorkbook()
        // accepts.
        if (reserved.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return reserved.fileName();
        if (reason) *reason = reserved.errorString();
        if (!dir.exists()) break;
    }
    return QString();
}

bool openInSpreadsheet(const std::vector<sampleTable::Row>& rows, const QString& folder) {
    const QString where = folder.isEmpty() ? QDir::tempPath() : folder;
    QString reason;
    const QString path = newWorkbookPath(where, &reason);
    // An empty path short-circuits, so reason still holds the cause from newWorkbookPath() and the
    // message names the folder instead of a file.
    if (path.isEmpty() || !writeWorkbook(path, spreadsheetCells(rows), &reason)) {
        const QString file = QDir::toNativeSeparators(path.isEmpty() ? where : path);
        msgBox(getStringReplace(3048, QStringLiteral("|1"), file, QStringLiteral("|2"), reason), MsgStyle::Critical,
               getString(1005));
        return false;
    }
    if (!desktopOpen(path)) {
        // The file is there: the diver can open it by hand.
        msgBox(getString(3043) + QStringLiteral("\n\n") +
                   getStringReplace(3049, QStringLiteral("|1"), QDir::toNativeSeparators(path)),
               MsgStyle::Critical, getString(1005));
        return false;
    }
    return true;
}

}  // namespace sampleTableExport
