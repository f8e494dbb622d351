// Not a test: saves the statistics window (history page, depth chart with a
// selected bar, activity chart), the mode question, the statistics page in the
// preview and as a PDF file, into the folder given, to compare with their layouts.
#include "WindowShot.h"
#include "LogbookFixture.h"
#include "engine/PrinterManager.h"
#include "gui/page/PrinterPageDevice.h"
#include "gui/platform/FontSubstitutions.h"
#include "gui/stats/StatChart.h"
#include "gui/stats/frmStats.h"
#include "gui/stats/frmStatsAskForMode.h"
#include "gui/windows/frmPreview.h"
#include "model/Internationalization.h"
#include "model/Settings.h"
#include "platform/PictureSettings.h"
#include "stats/StatisticsPage.h"

#include <QApplication>
#include <QPrinter>
#include <cstdio>

namespace {

// The window is left visible afterwards, so the caller hides it before the next one. The result is
// that of the shot, which main gathers into its exit code.
bool save(QWidget& w, const QString& file) {
    w.show();
    return saveWindowShot(w, file);
}

// 20-character samples whose tank data (the last four) runs from `from` down.
QString samples(int count, int from) {
    // A sample is 6 digits of counter, 10 zeros and 4 digits of tank data, 20 characters together.
    // samples(30, 200) runs from tank value 0200 down to 0171. The start value must stay above the
    // count, or a minus sign would get into the digits; the lowest value main reaches is 93, from
    // samples(49, 141).
    QString s;
    for (int i = 0; i < count; ++i)
        s += QString::number(i % 100).rightJustified(6, QLatin1Char('0')) + QStringLiteral("0000000000") +
             QString::number(from - i).rightJustified(4, QLatin1Char('0'));
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Installed before the first window is built, so that the windows pick up the substituted
    // faces.
    installFontSubstitutions();
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    LogbookFixture db;
    Settings& s = Settings::instance();
    s.setCurrentLanguage(pictureSettings::language());
    Internationalization::instance().setMeasureUnit(pictureSettings::units());
    s.setCurrentDiveComputer(8);
    const int64_t logbook = db.addLogbook("Red Sea 2024", 8);
    // The remainders have different periods, so the dives spread over the bars of the charts. The
    // start times stay distinct: the day repeats after 28 dives, but the hour then goes up by one,
    // so dive 0 is on day 1 at 08:00 and dive 28 on day 1 at 09:00.
    for (int i = 0; i < 60; ++i) {
        db.addDive(logbook,
                   QStringLiteral("2024-05-%1 %2:00:00")
                       .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                       .arg(8 + i / 28, 2, 10, QLatin1Char('0')),
                   samples(30 + i % 20, 200 - i),
                   {{"DIVE_TIME", 35 + (i * 7) % 30},
                    {"MAX_DEPTH", 8.0 + (i * 13) % 48},
                    {"MIN_TEMP", 19 + i % 7},
                    {"WEATHER", i % 7 == 6 ? -1 : i % 4},
                    {"WETSUIT", i % 3 == 2 ? 1 : 0},
                    {"ACTIVITY", (i * 5) % 13},
                    {"TANK_USE", 45 + i % 25},
                    {"DIVE_MODE", i % 5 == 0 ? 1 : 0},
                    {"MIX_NITROX", i % 5 == 0 ? 32 : 21},
                    {"PPO2", 1.4},
                    {"DECO_FLAG", i % 6 == 0 ? 1 : 0},
                    {"ASCENT_FLAG", i % 17 == 0 ? 1 : 0},
                    {"MAX_CNS", (i * 11) % 90}});
    }
    s.setCurrentLogbookID(static_cast<int32_t>(logbook));
    // Mode 0 stands for the current logbook, so the statistics window loads without asking its
    // question.
    s.setCurrentStatisticsMode(0);
    // Gathered with &= so that a failed picture doesn't keep the later ones from being saved.
    bool ok = true;

    frmStatsAskForMode question;
    question.load();
    ok &= save(question, folder + QStringLiteral("/stats-question.png"));
    question.hide();

    frmStats w;
    w.load();
    ok &= save(w, folder + QStringLiteral("/stats-history.png"));
    w.tvSettings_NodeClick(w.node(QStringLiteral("A1")));
    // Lets pending events run before the bar's position is read and clicked.
    QApplication::processEvents();
    // Bars count from 0, so this selects the second one.
    w.chartStat(1)->clickAt(w.chartStat(1)->barCentre(1));
    ok &= save(w, folder + QStringLiteral("/stats-depth-selected.png"));
    w.tvSettings_NodeClick(w.node(QStringLiteral("A5")));
    ok &= save(w, folder + QStringLiteral("/stats-activity.png"));
    // The other charts, each with its own labels.
    const std::pair<const char*, const char*> others[] = {
        {"A2", "dive-mode"}, {"A7", "deco"}, {"A3", "weather"}, {"A4", "suit"}, {"A6", "errors"}};
    for (const auto& [key, name] : others) {
        w.tvSettings_NodeClick(w.node(QLatin1String(key)));
        ok &= save(w, folder + QStringLiteral("/stats-%1.png").arg(QLatin1String(name)));
    }
    w.hide();

    PrinterManager job;
    job.setMode(job.STATISTICS_MODE);
    // The callback answers the mode question with 0, so no dialog interrupts the preview or the
    // PDF files, which share this job.
    job.statisticsPage = [](PageDevice& d) { printStatistics(d, [] { return int16_t{0}; }); };
    // Sizes are in twips: an A4 sheet of 11906 by 16838 with a margin of 360 on all sides, which
    // leaves 11186 by 16118 to print on.
    frmPreview preview(nullptr, QSizeF(11906, 16838), QRectF(360, 360, 11186, 16118));
    preview.load();
    preview.setPrinterManager(job);
    preview.makeZoom();
    preview.presenter().selectZoom(4);
    ok &= save(preview, folder + QStringLiteral("/stats-preview-50.png"));
    preview.hide();

    // The page as printed, in English and in Spanish (the longest labels); the
    // window and its tree in Spanish too.
    for (const bool spanish : {false, true}) {
        // Spanish comes last and stays set after the loop; the window built below relies on that.
        s.setCurrentLanguage(spanish ? Settings::LANG_SPANISH : pictureSettings::language());
        // A new printer for each file, with its format, name and page set before doPrint starts
        // painting.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(
            folder + (spanish ? QStringLiteral("/stats-page-spanish.pdf") : QStringLiteral("/stats-page.pdf")));
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
        PrinterPageDevice device(printer);
        ok &= job.doPrint(device);
    }
    {
        // A new window, since the one above was loaded with the texts of the earlier language.
        frmStats spanish;
        spanish.load();
        spanish.tvSettings_NodeClick(spanish.node(QStringLiteral("A6")));
        ok &= save(spanish, folder + QStringLiteral("/stats-errors-spanish.png"));
    }
    std::printf("%s\n", ok ? "saved" : "failed");
    return ok ? 0 : 1;
}
