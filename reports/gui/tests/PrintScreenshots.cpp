// Not a test: saves the print dialog, the preview at 100 % and 50 % and the
// print monitor as pictures into the folder given, to compare with their layouts.
#include "WindowShot.h"
#include "PrintTestSupport.h"
#include "../../tests/FakePrinterSystem.h"
#include "engine/PrinterManager.h"
#include "gui/platform/FontSubstitutions.h"
#include "gui/windows/frmPreview.h"
#include "gui/windows/frmPrint.h"
#include "gui/windows/frmPrintMonitor.h"

#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <cstdio>

namespace {
// The window has to be shown before it is pictured, so that it is laid out at its real size.
bool save(QWidget& w, const QString& file) {
    w.show();
    return saveWindowShot(w, file);
}
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    installFontSubstitutions();
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    PrintEnvironment env(dcTARSEL);
    usePictureSettings();
    bool ok = true;

    // A fixed list of two entries keeps the dialog's picture the same on every machine, whatever
    // printers are installed there.
    FakePrinterSystem printers;
    printers.names = {QStringLiteral("Office LaserJet"), PrinterSystem::PDF_FILE};
    frmPrint dialog(nullptr, &printers);
    dialog.load();
    ok &= save(dialog, folder + QStringLiteral("/print-dialog.png"));
    dialog.hide();

    DivePtr dive = squareDive(36, 90, dcTARSEL);
    dive->setDiveMode(1);
    dive->setNitroxMixture(32);
    dive->setPPO2(1.4f);
    PrinterManager job;
    job.addProfile(profileOf(dive));
    job.iDivePosition = 60;
    // Paper size and printable area are in twips, A4 landscape with a margin of 360 on each side:
    // 360 + 16118 + 360 = 16838 across and 360 + 11186 + 360 = 11906 down.
    frmPreview preview(nullptr, QSizeF(16838, 11906), QRectF(360, 360, 16118, 11186));
    preview.load();
    preview.setPrinterManager(job);
    preview.makeZoom();
    ok &= save(preview, folder + QStringLiteral("/preview-100.png"));
    // Takes the index of an entry in the zoom list, not a percentage; entry 4 is 50 %.
    preview.presenter().selectZoom(4);
    ok &= save(preview, folder + QStringLiteral("/preview-50.png"));
    preview.hide();

    // A manager without any dive or profile is enough here, since the window is pictured and its
    // job is not run. The recording device would keep even a started job away from a real printer.
    PrinterManager nothing;
    frmPrintMonitor monitor(nothing, [] { return std::make_unique<RecordingPageDevice>(); });
    monitor.load();
    // Pictured before its first activation starts (and ends) the job.
    ok &= saveWindowShot(monitor, folder + QStringLiteral("/print-monitor.png"));

    std::printf("%s\n", ok ? "saved" : "failed");
    return ok ? 0 : 1;
}
