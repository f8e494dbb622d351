/*
 * Builds the XML parts of a one-sheet workbook in memory and packs them into a zip on the given
 * device. write() walks the rows once, filling the sheet XML and the shared string table side by
 * side; text cells hold only an index into that table, while numbers are written in place. The
 * remaining parts are fixed texts whose part names and relationship ids must match each other and
 * the entry names used in write(). Nothing reaches the device until both variable parts are
 * finished.
 */
#include "export/XlsxWorkbook.h"

#include "platform/ZipWriter.h"

#include <QHash>
#include <QLocale>
#include <cmath>

namespace xlsxWorkbook {

namespace {

const QByteArray kXmlHead = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n");
const QByteArray kMain = QByteArrayLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
const QByteArray kRelations = QByteArrayLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

// The column's letters: 0 is A, 25 Z, 26 AA.
QByteArray columnName(size_t column) {
    QByteArray name;
    // Letters come out last one first, hence prepend. This numbering has no zero digit, so each
    // round works on c - 1: column 27 starts with c = 28, gives B, continues with c = 1, gives A
    // and stops at 0, for AB.
    for (size_t c = column + 1; c > 0; c = (c - 1) / 26) name.prepend(static_cast<char>('A' + (c - 1) % 26));
    return name;
}

bool isHex(QChar c) {
    return c.isDigit() || (c >= QLatin1Char('A') && c <= QLatin1Char('F')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
}

// A text as the content of an element: XML's own characters escaped, and a
// character XML cannot carry (a control character, a lone half of a pair) as
// the format's _xHHHH_, with an underscore that would read as one escaped too.
QByteArray xmlText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Pairs are taken first and copied whole, so a surrogate that reaches the later branches
        // is a lone one and gets escaped.
        const bool pair = c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (pair) {
            out += c;
            out += text[++i];
        } else if (c == QLatin1Char('&')) {
            out += QLatin1String("&amp;");
        } else if (c == QLatin1Char('<')) {
            out += QLatin1String("&lt;");
        } else if (c == QLatin1Char('>')) {
            out += QLatin1String("&gt;");
        } else if (c == QLatin1Char('_') && i + 6 < text.size() && text[i + 1] == QLatin1Char('x') &&
                   isHex(text[i + 2]) && isHex(text[i + 3]) && isHex(text[i + 4]) && isHex(text[i + 5]) &&
                   text[i + 6] == QLatin1Char('_')) {
            // The text _x0041_ is written as _x005F_x0041_, which a reader turns back into
            // _x0041_; left alone it would come back as the letter A.
            out += QLatin1String("_x005F_");
        } else if ((c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r')) ||
                   c.isSurrogate() || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF) {
            out += QLatin1String("_x") +
                   QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0')) + QLatin1Char('_');
        } else {
            out += c;
        }
    }
    return out.toUtf8();
}

// The Override names are zip entry names from write() with a leading slash, so renaming or adding
// a part there means changing this list as well.
QByteArray contentTypes() {
    return kXmlHead +
           "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
           "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
           "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
           "<Override PartName=\"/xl/workbook.xml\" "
           "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
           "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
           "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
           "<Override PartName=\"/xl/sharedStrings.xml\" "
           "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>"
           "<Override PartName=\"/xl/styles.xml\" "
           "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
           "</Types>";
}

QByteArray packageRelations() {
    return kXmlHead +
           "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
           "<Relationship Id=\"rId1\" Type=\"" +
           kRelations + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
}

// The targets are relative to the xl folder, where the workbook part lies. rId1 is also the id
// that workbook() gives its sheet, so the two must change together.
QByteArray workbookRelations() {
    return kXmlHead +
           "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
           "<Relationship Id=\"rId1\" Type=\"" +
           kRelations +
           "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
           "<Relationship Id=\"rId2\" Type=\"" +
           kRelations +
           "/sharedStrings\" Target=\"sharedStrings.xml\"/>"
           "<Relationship Id=\"rId3\" Type=\"" +
           kRelations +
           "/styles\" Target=\"styles.xml\"/>"
           "</Relationships>";
}

QByteArray workbook() {
    return kXmlHead + "<workbook xmlns=\"" + kMain + "\" xmlns:r=\"" + kRelations +
           "\"><sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
}

// One font, the two fills every workbook has, one border, one cell format.
QByteArray styles() {
    // Cells from write() carry no style index and so use format 0, the single entry in cellXfs.
    // The count attributes have to follow when an entry is added.
    return kXmlHead + "<styleSheet xmlns=\"" + kMain +
           "\"><fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font></fonts>"
           "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
           "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
           "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
           "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
           "<cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/></cellXfs>"
           "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
           "</styleSheet>";
}

}  // namespace

QString numberText(double value) {
    // Shortest round trip, with a point whatever the program's locale.
    return QString::number(value + 0.0, 'g', QLocale::FloatingPointShortest);
}

bool write(QIODevice& out, const std::vector<std::vector<Cell>>& rows) {
    // Maps each distinct text to its position in strings. Both grow together, so the number stored
    // here is the place of the matching si element.
    QHash<QString, int> index;
    QByteArray strings;
    int stringCount = 0;
    QByteArray sheet = kXmlHead + "<worksheet xmlns=\"" + kMain + "\" xmlns:r=\"" + kRelations + "\"><sheetData>";
    for (size_t r = 0; r < rows.size(); ++r) {
        const QByteArray rowNumber = QByteArray::number(static_cast<qulonglong>(r + 1));
        sheet += "<row r=\"" + rowNumber + "\">";
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const QByteArray ref = columnName(c) + rowNumber;
            if (const auto* text = std::get_if<QString>(&rows[r][c])) {
                // Skipping is harmless to the cells after it: ref is computed from c, so they keep
                // their own columns.
                if (text->isEmpty()) continue;
                ++stringCount;
                auto it = index.find(*text);
                if (it == index.end()) {
                    // The size is taken before the insertion, so the first text gets 0. Cells a,
                    // b, a store 0, 1, 0, with stringCount 3 and two entries in index.
                    it = index.insert(*text, static_cast<int>(index.size()));
                    strings += "<si><t xml:space=\"preserve\">" + xmlText(*text) + "</t></si>";
                }
                sheet += "<c r=\"" + ref + "\" t=\"s\"><v>" + QByteArray::number(*it) + "</v></c>";
            } else {
                const double v = std::get<double>(rows[r][c]);
                // numberText() would give nan or inf here, which is no number for a sheet, so the
                // cell is left out.
                if (!std::isfinite(v)) continue;
                sheet += "<c r=\"" + ref + "\"><v>" + numberText(v).toLatin1() + "</v></c>";
            }
        }
        sheet += "</row>";
    }
    sheet += "</sheetData></worksheet>";
    // Built after the loop, because count is the number of text cells including repeats and
    // uniqueCount the number of distinct texts.
    const QByteArray shared = kXmlHead + "<sst xmlns=\"" + kMain + "\" count=\"" + QByteArray::number(stringCount) +
                              "\" uniqueCount=\"" + QByteArray::number(index.size()) + "\">" + strings + "</sst>";

    ZipWriter zip(out);
    // The chain stops at the first entry that fails, and finish() runs only when every entry was
    // added.
    return zip.add(QStringLiteral("[Content_Types].xml"), contentTypes()) &&
           zip.add(QStringLiteral("_rels/.rels"), packageRelations()) &&
           zip.add(QStringLiteral("xl/workbook.xml"), workbook()) &&
           zip.add(QStringLiteral("xl/_rels/workbook.xml.rels"), workbookRelations()) &&
           zip.add(QStringLiteral("xl/styles.xml"), styles()) &&
           zip.add(QStringLiteral("xl/sharedStrings.xml"), shared) &&
           zip.add(QStringLiteral("xl/worksheets/sheet1.xml"), sheet) && zip.finish();
}

}  // namespace xlsxWorkbook
