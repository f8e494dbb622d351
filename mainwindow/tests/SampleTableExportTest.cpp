// The sample table's exports: the clipboard text character by character, the
// spreadsheet's cells under a comma-decimal locale, a real workbook read back
// from its zip, a write that fails (text 3048 with the reason) and a workbook
// no program opens (text 3043 with the file's path).

#include "BrowserTestSupport.h"
#include "export/SampleTableExport.h"
#include "platform/FileSizeLimit.h"
#include "platform/NumberText.h"
#include "platform/ScriptedDesktopService.h"
#include "platform/ScriptedMessageService.h"
#include "texts/Texts.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {
using sampleTableExport::Cell;

// Each row holds time, depth, two marks and two tank values. The three rows cover what the exports
// must keep apart: a time with a leading space, depths with a decimal comma, a depth of 0, and
// tank fields that are filled, empty or a dash.
const std::vector<sampleTable::Row> kRows{
    {QStringLiteral(" 0:20"), QStringLiteral("1,5"), QStringLiteral(""), QStringLiteral(""), QStringLiteral("200"),
     QStringLiteral("18,2")},
    {QStringLiteral("0:40"), QStringLiteral("0"), QStringLiteral("x"), QStringLiteral(""), QStringLiteral(""),
     QStringLiteral("")},
    {QStringLiteral("1:00"), QStringLiteral("12,3"), QStringLiteral(""), QStringLiteral("x"), QStringLiteral("-"),
     QStringLiteral("-")},
};

struct English {
    LogbookFixture fx;
    English() { configure(fx, 32); }
};

// One file of a zip, as the unzip tool gives it.
QString unzipped(const QString& zip, const QString& member) {
    // A null string comes back when unzip cannot be started or needs more than 30 seconds, because
    // waitForFinished is false in both cases. A member the zip does not hold gives an empty
    // string, so isEmpty() catches either.
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, member});
    if (!p.waitForFinished(30000)) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}
}  // namespace

// Tabs part the six fields and each line, the last one too, ends in a carriage return alone. The
// minus sign goes in front of the depth text as it stands, so "1,5" becomes "-1,5" and "0" becomes
// "-0".
TEST(SampleTableExport, ClipboardTextCharacterByCharacter) {
    English t;
    const QString tab(QChar(9)), cr(QChar(13));
    const QString expected = getString(1470) + tab + getString(1471) + tab + getString(1472) + tab + getString(1473) +
                             tab + getString(1478) + tab + getString(1479) + cr + QStringLiteral(" 0:20") + tab +
                             QStringLiteral("-1,5") + tab + tab + tab + QStringLiteral("200") + tab +
                             QStringLiteral("18,2") + cr + QStringLiteral("0:40") + tab + QStringLiteral("-0") + tab +
                             QStringLiteral("x") + tab + tab + tab + cr + QStringLiteral("1:00") + tab +
                             QStringLiteral("-12,3") + tab + tab + QStringLiteral("x") + tab + QStringLiteral("-") +
                             tab + QStringLiteral("-") + cr;
    const QString text = sampleTableExport::clipboardText(kRows);
    // The lengths are asserted first, because the loop below indexes both texts with one counter.
    ASSERT_EQ(text.size(), expected.size());
    for (qsizetype k = 0; k < text.size(); ++k) ASSERT_EQ(text[k].unicode(), expected[k].unicode()) << "at " << k;
    EXPECT_TRUE(getString(1479).endsWith(QLatin1Char(' ')));
    EXPECT_FALSE(text.contains(QChar(10)));
    EXPECT_EQ(sampleTableExport::clipboardText({}), expected.left(expected.indexOf(cr) + 1))
        << "an empty table: the header line";
}

// The rows come from sampleTable::rows here, because the two models fill the tank fields
// differently: code 32 puts a dash in each, code 8 leaves them empty except at whole minutes.
TEST(SampleTableExport, ClipboardTextOfRealTablesOfBothFamilies) {
    const QString tab(QChar(9)), cr(QChar(13));
    // A lambda rather than a constant, since the texts must be read after configure() has set up
    // the fixture of the calling block.
    const auto header = [&] {
        return getString(1470) + tab + getString(1471) + tab + getString(1472) + tab + getString(1473) + tab +
               getString(1478) + tab + getString(1479) + cr;
    };
    {
        SCOPED_TRACE("code 32");
        LogbookFixture fx;
        configure(fx, 32);
        Dive d;
        // Depths are passed in tenths, 12 for 1.2. The third argument marks the fourth column and
        // the fourth argument the third column, so the second sample gives "-" then "*" and the
        // last one "*" then "-".
        d.addSample(12, 0, 0, 0);
        d.addSample(35, 0, 1, 0);
        d.addSample(0, 0, 0, 1);
        const QString expected = header() + QStringLiteral(" 0' 20\"") + tab + QLatin1Char('-') +
                                 numberText::local(1.2f) + tab + QStringLiteral("-\t-\t-\t-") + cr +
                                 QStringLiteral(" 0' 40\"") + tab + QLatin1Char('-') + numberText::local(3.5f) + tab +
                                 QStringLiteral("-\t*\t-\t-") + cr + QStringLiteral(" 1' 00\"") + tab +
                                 QStringLiteral("-0") + tab + QStringLiteral("*\t-\t-\t-") + cr;
        const QString text = sampleTableExport::clipboardText(sampleTable::rows(&d));
        ASSERT_EQ(text.size(), expected.size()) << text.toStdString();
        for (qsizetype k = 0; k < text.size(); ++k) ASSERT_EQ(text[k].unicode(), expected[k].unicode()) << "at " << k;
    }
    {
        SCOPED_TRACE("code 8");
        LogbookFixture fx;
        configure(fx, 8);
        Dive d;
        d.setStartTankPressure(200);
        d.setStopTankPressure(150);
        const int misc[6] = {2, 0, 5, 20, 0, 6};
        for (int i = 0; i < 6; ++i) d.addSample(100, 0, 0, 0, misc[i]);
        const auto rows = sampleTable::rows(&d);
        ASSERT_EQ(rows.size(), 6u);
        QString expected = header();
        for (const auto& r : rows) {
            // At 20 seconds a sample, the third and sixth rows are whole minutes. The third holds
            // 200 - 2 - 5 = 193; for the sixth both the running value 193 - 6 = 187 and the stop
            // pressure 150 are accepted.
            const bool minute =
                r[4] == QLatin1String("193") || r[4] == QLatin1String("187") || r[4] == QLatin1String("150");
            EXPECT_EQ(r[4].isEmpty(), !minute) << "tank fields only at whole minutes";
            expected += r[0] + tab + QLatin1Char('-') + numberText::local(10.0f) + tab + QStringLiteral("-\t-\t") +
                        r[4] + tab + r[5] + cr;
        }
        EXPECT_TRUE(expected.contains(tab + tab + cr)) << "empty tank fields between the tabs";
        EXPECT_EQ(sampleTableExport::clipboardText(rows), expected);
    }
}

TEST(SampleTableExport, HeadersFollowTheLanguage) {
    English t;
    // headers() has to ask for its texts on each call. A list kept from the first call would still
    // be in the old language after the setting changes and fail the comparison below.
    const QString english = sampleTableExport::headers().join(QLatin1Char('|'));
    settingsStore::save(QStringLiteral("Language"), QStringLiteral("3"));
    Settings::release();
    EXPECT_NE(sampleTableExport::headers().join(QLatin1Char('|')), english);
    EXPECT_EQ(sampleTableExport::headers().front(), getString(1470));
}

TEST(SampleTableExport, SpreadsheetCellsUnderACommaDecimalLocale) {
    English t;
    // The locale says how the depth texts are read: under the Italian one "1,5" is one and a half.
    // Only the depth becomes a double, negated. std::get throws on the wrong alternative, so each
    // line checks a cell's type along with its value.
    const auto cells = sampleTableExport::spreadsheetCells(kRows, QLocale(QLocale::Italian, QLocale::Italy));
    ASSERT_EQ(cells.size(), 4u);
    for (size_t c = 0; c < 6; ++c)
        EXPECT_EQ(std::get<QString>(cells[0][c]), sampleTableExport::headers()[static_cast<qsizetype>(c)]);
    EXPECT_EQ(std::get<QString>(cells[1][0]), QStringLiteral(" 0:20"));
    EXPECT_EQ(std::get<double>(cells[1][1]), -1.5);
    EXPECT_EQ(std::get<double>(cells[2][1]), 0.0);
    // -0.0 compares equal to 0.0, so the line above would let a negated zero through; only the
    // sign bit tells them apart. The clipboard text, by contrast, does show "-0".
    EXPECT_FALSE(std::signbit(std::get<double>(cells[2][1]))) << "a depth of 0 holds zero";
    EXPECT_EQ(std::get<QString>(cells[1][4]), QStringLiteral("200"));
    EXPECT_EQ(std::get<QString>(cells[1][5]), QStringLiteral("18,2"));
    EXPECT_EQ(std::get<QString>(cells[3][4]), QStringLiteral("-"));
    // The same texts read with a point decimal separator give no number.
    EXPECT_EQ(std::get<double>(sampleTableExport::spreadsheetCells(kRows, QLocale::c())[1][1]), 0.0);
}

TEST(SampleTableExport, DepthsAreTheNumbersTheTableShows) {
    // A single-precision depth widened to double carries binary noise
    // (0.7f is 0.699999988079071): the cell holds the decimal shown instead.
    English t;
    for (const char* shown : {"0,7", "12,3", "3,3", "99,9", "0,1", "40"}) {
        const std::vector<sampleTable::Row> row{{QStringLiteral("0:20"), QLatin1String(shown), {}, {}, {}, {}}};
        const auto cells = sampleTableExport::spreadsheetCells(row, QLocale(QLocale::Italian, QLocale::Italy));
        // The expected value is the double nearest to the decimal shown, "0,7" giving -0.7, and
        // EXPECT_EQ compares exactly. A tolerance of single-precision size would accept the very
        // noise this test is about.
        const double expected = -QString::fromLatin1(shown).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        EXPECT_EQ(std::get<double>(cells[1][1]), expected) << shown;
    }
}

TEST(SampleTableExport, WorkbookReadBackFromItsZip) {
    English t;
    QTemporaryDir dir;
    ScriptedDesktopService desktop;
    ScriptedMessageService boxes;
    // openInSpreadsheet is given no locale, so the default one is changed around the call. It is
    // set back before the first assertion, because a failed ASSERT leaves the test at once and
    // would hand the Italian locale to the tests after it.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    const bool ok = sampleTableExport::openInSpreadsheet(kRows, dir.path());
    QLocale::setDefault(QLocale::c());
    ASSERT_TRUE(ok);
    EXPECT_TRUE(boxes.shown().empty());
    ASSERT_EQ(desktop.opened().size(), 1);
    const QString path = desktop.opened()[0];
    EXPECT_TRUE(path.startsWith(dir.path() + QLatin1Char('/')));
    EXPECT_TRUE(path.endsWith(QStringLiteral(".xlsx")));

    const QString sheet = unzipped(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    const QString strings = unzipped(path, QStringLiteral("xl/sharedStrings.xml"));
    ASSERT_FALSE(sheet.isEmpty()) << "unzip could not read the workbook";
    // Every shared string in order, then each cell's value by its reference.
    QStringList shared;
    // Attributes are let through because a text with a leading space, such as " 0:20", is normally
    // written with xml:space="preserve" in its t element.
    static const QRegularExpression si(QStringLiteral("<t[^>]*>([^<]*)</t>"));
    for (auto it = si.globalMatch(strings); it.hasNext();) shared << it.next().captured(1);
    QHash<QString, QString> cell;
    static const QRegularExpression c(QStringLiteral("<c r=\"([A-Z]+[0-9]+)\"([^>]*)>\\s*<v>([^<]*)</v>"));
    for (auto it = c.globalMatch(sheet); it.hasNext();) {
        const auto m = it.next();
        // A cell of type "s" holds an index into the shared strings, any other its own value.
        // Numbers get a "=" in front, so that the text in E2 reads "200" while a number would read
        // "=200".
        const bool text = m.captured(2).contains(QStringLiteral("t=\"s\""));
        cell.insert(m.captured(1), text ? shared.value(m.captured(3).toInt()) : QStringLiteral("=") + m.captured(3));
    }
    EXPECT_EQ(cell.value(QStringLiteral("A1")), getString(1470));
    EXPECT_EQ(cell.value(QStringLiteral("F1")), getString(1479));
    EXPECT_EQ(cell.value(QStringLiteral("A2")), QStringLiteral(" 0:20"));
    EXPECT_EQ(cell.value(QStringLiteral("B2")), QStringLiteral("=-1.5"));
    EXPECT_EQ(cell.value(QStringLiteral("B3")), QStringLiteral("=0"));
    EXPECT_EQ(cell.value(QStringLiteral("C3")), QStringLiteral("x"));
    EXPECT_EQ(cell.value(QStringLiteral("E2")), QStringLiteral("200"));
    EXPECT_EQ(cell.value(QStringLiteral("F2")), QStringLiteral("18,2"));
    EXPECT_EQ(cell.value(QStringLiteral("B4")), QStringLiteral("=-12.3")) << "as the table shows it, no float noise";
    EXPECT_FALSE(cell.contains(QStringLiteral("A5")));
}

TEST(SampleTableExport, EveryDepthFrom0To100MetresIsWrittenAsTheTableShowsIt) {
    // Each of the 1,001 depths 0.0 to 100.0 m in steps of 0.1, metric and
    // imperial, under a comma-decimal locale: the workbook's cell holds the
    // number the table shows, character for character (-9.3, never the
    // -9.300000000000001 a 16-digit rendering of the double gives).
    for (const int unit : {0, 1}) {
        SCOPED_TRACE(unit == 0 ? "metric" : "imperial");
        LogbookFixture fx;
        configure(fx, 32, unit);
        Dive d;
        for (int tenths = 0; tenths <= 1000; ++tenths) d.addSample(static_cast<int16_t>(tenths), 0, 0, 0);
        // Both calls below run under the changed locale: the depths are written with a decimal
        // comma, and the export must read them back with the same separator.
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        const auto rows = sampleTable::rows(&d);
        QTemporaryDir dir;
        ScriptedDesktopService desktop;
        ScriptedMessageService boxes;
        const bool ok = sampleTableExport::openInSpreadsheet(rows, dir.path());
        QLocale::setDefault(QLocale::c());
        ASSERT_TRUE(ok);
        ASSERT_EQ(rows.size(), 1001u);
        const QString sheet = unzipped(desktop.opened()[0], QStringLiteral("xl/worksheets/sheet1.xml"));
        QHash<int, QString> depth;  // by row
        static const QRegularExpression b(QStringLiteral("<c r=\"B([0-9]+)\"[^>]*>\\s*<v>([^<]*)</v>"));
        for (auto it = b.globalMatch(sheet); it.hasNext();) {
            const auto m = it.next();
            depth.insert(m.captured(1).toInt(), m.captured(2));
        }
        int differing = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            QString shown = rows[i][1].trimmed();
            shown.replace(QLatin1Char(','), QLatin1Char('.'));
            // Zero is the one depth without a minus sign. In the metric pass "9,3" at index 93
            // becomes "-9.3" and is looked for in sheet row 95: one added for the header, one
            // because sheets count from 1.
            const QString expected = shown == QLatin1String("0") ? shown : QLatin1Char('-') + shown;
            const QString written = depth.value(static_cast<int>(i) + 2);
            // Texts are compared, not numbers, because "-9.3" and "-9.300000000000001" read back
            // as the same double. A row missing from the sheet gives an empty text and counts as a
            // difference. Each difference is counted, but only the first five are printed.
            if (written != expected && ++differing <= 5)
                ADD_FAILURE() << "row " << i + 2 << ": the table shows " << rows[i][1].toStdString()
                              << ", the workbook holds " << written.toStdString();
        }
        EXPECT_EQ(differing, 0);
    }
}

TEST(SampleTableExport, AWorkbookThatCannotBeWrittenSaysWhereAndWhy) {
    // A full disk (made real with a file-size limit) and a folder that is not
    // there: text 3048 with the file or folder and the system's reason, not
    // 3043, no program asked to open anything and nothing left behind.
    English t;
    struct Case {
        const char* name;
        bool fullDisk;
        const char* folder;  // below the temporary folder
        const char* reason;
    };
    const Case cases[] = {
        {"a full disk", true, "", "File too large"},
        {"no such folder", false, "no/such/folder", "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QLatin1String(c.folder));
        ScriptedMessageService boxes;
        ScriptedDesktopService desktop;
        std::vector<sampleTable::Row> rows;
        // The rows are repeated to 3,000 so that the workbook is too large for the 4,096 bytes the
        // full-disk case allows.
        for (int k = 0; k < 3000; ++k) rows.push_back(kRows[static_cast<size_t>(k % 3)]);
        bool ok = true;
        {
            // The limit is meant for the export alone, so its scope ends right after the call and
            // the checks below run without it. In the other case the optional stays empty and no
            // limit is set.
            std::optional<FileSizeLimit> fullDisk;
            if (c.fullDisk) {
                ASSERT_TRUE(fullDisk.emplace(4096).isActive());
            }
            ok = sampleTableExport::openInSpreadsheet(rows, folder);
        }
        EXPECT_FALSE(ok);
        EXPECT_TRUE(desktop.opened().isEmpty());
        ASSERT_EQ(boxes.shown().size(), 1u);
        const QString text = boxes.shown()[0].text;
        EXPECT_FALSE(text.contains(getString(3043)));
        // Text 3048 has the placeholder |1 in it, so only the part before that can be compared
        // with the start of the message.
        EXPECT_TRUE(text.startsWith(getString(3048).section(QStringLiteral("|1"), 0, 0))) << text.toStdString();
        EXPECT_TRUE(text.contains(QDir::toNativeSeparators(folder))) << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String(c.reason))) << text.toStdString();
        EXPECT_EQ(boxes.shown()[0].style, MsgStyle::Critical);
        EXPECT_EQ(boxes.shown()[0].title, getString(1005));
        EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.xlsx")}, QDir::Files).isEmpty());
    }
}

TEST(SampleTableExport, AWrittenWorkbookThatNoProgramOpensIsNamedWith3043) {
    English t;
    QTemporaryDir dir;
    ScriptedMessageService boxes;
    ScriptedDesktopService desktop;
    // The refusal is queued before the export runs. The path is recorded all the same, which is
    // how the test learns the file's name.
    desktop.queueResult(false);  // no application takes the file
    EXPECT_FALSE(sampleTableExport::openInSpreadsheet(kRows, dir.path()));
    ASSERT_EQ(desktop.opened().size(), 1);
    const QString path = desktop.opened()[0];
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, getString(3043) + QStringLiteral("\n\n") +
                                         getStringReplace(3049, QStringLiteral("|1"), QDir::toNativeSeparators(path)));
    EXPECT_EQ(boxes.shown()[0].style, MsgStyle::Critical);
    EXPECT_EQ(boxes.shown()[0].title, getString(1005));
    // The file named is the whole workbook, for the diver to open by hand.
    EXPECT_FALSE(unzipped(path, QStringLiteral("xl/worksheets/sheet1.xml")).isEmpty());
}

TEST(SampleTableExport, AFileAlreadyThereIsNeverTakenOver) {
    English t;
    QTemporaryDir dir;
    const QString taken = dir.filePath(QStringLiteral("mine.xlsx"));
    {
        QFile f(taken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep me");
    }
    // An existing path has to be refused with false before it is opened for writing, since that
    // alone could empty the file, and the read below would show it.
    EXPECT_FALSE(sampleTableExport::writeWorkbook(taken, sampleTableExport::spreadsheetCells(kRows)));
    QFile f(taken);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("keep me"));
    // Two exports in the same second get two files.
    const QString first = sampleTableExport::newWorkbookPath(dir.path());
    const QString second = sampleTableExport::newWorkbookPath(dir.path());
    EXPECT_FALSE(first.isEmpty());
    EXPECT_NE(first, second);
}
