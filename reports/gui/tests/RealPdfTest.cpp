// A real job: two profile pages through the painter backend into a PDF file,
// the first page turned into a picture with pdftoppm and compared with where
// the recording backend says the graph lies.
#include "PrintTestSupport.h"
#include "engine/PrinterManager.h"
#include "gui/page/PrinterPageDevice.h"

#include <QDir>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Kind = RecordingPageDevice::Kind;

constexpr int DPI = 72;

bool isWhite(QRgb c) { return qRed(c) > 240 && qGreen(c) > 240 && qBlue(c) > 240; }

// True when any pixel within `radius` of (x, y) is not white.
bool inkNear(const QImage& image, int x, int y, int radius) {
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const int px = x + dx, py = y + dy;
            if (px >= 0 && py >= 0 && px < image.width() && py < image.height() && !isWhite(image.pixel(px, py)))
                return true;
        }
    return false;
}

}  // namespace

TEST(RealPdf, TwoProfilePagesGiveTwoPdfPagesWithTheGraphWhereTheRecordingSaysIt) {
    PrintEnvironment env;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("job.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);

    PrinterManager pm;
    pm.addProfile(profileOf(squareDive(30, 90), false));
    pm.addProfile(profileOf(squareDive(18, 60), false));
    pm.setMode(pm.PROFILE_MODE);
    bool reported = false;
    pm.printerWorkTerminate = [&reported](bool& done) { reported = done; };
    PrinterPageDevice device(printer);
    ASSERT_TRUE(pm.doPrint(device));
    EXPECT_TRUE(reported);
    EXPECT_EQ(device.pagesStarted(), 2);

    QProcess convert;
    convert.start(QStringLiteral(VUMO_PDFTOPPM), {QStringLiteral("-r"), QString::number(DPI), QStringLiteral("-png"),
                                                  pdf, dir.filePath(QStringLiteral("page"))});
    ASSERT_TRUE(convert.waitForFinished(60000));
    ASSERT_EQ(convert.exitCode(), 0) << convert.readAllStandardError().toStdString();
    const QStringList pages = QDir(dir.path()).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name);
    ASSERT_EQ(pages.size(), 2);
    const QImage first(dir.filePath(pages[0]));
    ASSERT_FALSE(first.isNull());
    EXPECT_GT(first.width(), first.height());  // landscape

    // The same page on the recording backend, at the printer's printable size.
    RecordingPageDevice recording(device.scaleWidth(), device.scaleHeight(), true);
    PrinterManager again;
    again.addProfile(profileOf(squareDive(30, 90)));
    again.doPrint(recording);
    const QPointF margin = printer.pageLayout().paintRect(QPageLayout::Inch).topLeft() * 1440;
    auto pixel = [&](double x, double y) {
        return QPoint(static_cast<int>((margin.x() + x) * DPI / 1440), static_cast<int>((margin.y() + y) * DPI / 1440));
    };

    // Every profile segment at the bottom of the dive (30 m) shows on paper.
    int checked = 0, inked = 0;
    for (const auto& op : recording.ofKind(Kind::Line)) {
        if (op.width != 6 || op.y1 != op.y2 || op.y1 < 3000) continue;
        const QPoint p = pixel((op.x1 + op.x2) / 2, op.y1);
        ++checked;
        inked += inkNear(first, p.x(), p.y(), 1);
    }
    ASSERT_GT(checked, 50);
    EXPECT_EQ(inked, checked);

    // The banner's text is where the recording put it, and the right margin
    // beyond the graph is empty paper.
    const auto* banner = recording.findText(QStringLiteral("V.U.M.O. "));
    ASSERT_NE(banner, nullptr);
    const QPoint b = pixel(banner->x1 + 300, banner->y1 + 250);
    EXPECT_TRUE(inkNear(first, b.x(), b.y(), 6));
    const QPoint empty = pixel(recording.scaleWidth() - 300, recording.scaleHeight() / 2);
    EXPECT_FALSE(inkNear(first, empty.x(), empty.y(), 3));
}

TEST(RealPdf, AJobWithoutPagesStartsNoPrinterDocument) {
    PrintEnvironment env;
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("empty.pdf")));
    PrinterManager pm;
    PrinterPageDevice device(printer);
    EXPECT_TRUE(pm.doPrint(device));
    EXPECT_EQ(device.pagesStarted(), 0);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("empty.pdf"))));
}
