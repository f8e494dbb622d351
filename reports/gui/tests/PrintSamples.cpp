// Not a test: writes sample printouts as PDF files (a profile page of a nitrox
// Tarsel dive with the marker in decompression, a data page of a Lorvek
// air-family dive and the profile and data pages of a free-dive session) into
// the folder given, to turn into pictures with pdftoppm and compare with the
// page layouts.
#include "PrintTestSupport.h"
#include "engine/PrinterManager.h"
#include "gui/page/PrinterPageDevice.h"
#include "gui/platform/FontSubstitutions.h"

#include <QApplication>
#include <QPrinter>
#include <cstdio>

namespace {

// Prints whatever the manager holds into one A4 landscape PDF and hands back the result of
// doPrint. The printer gets its format, file name and page layout before the device is built on
// it, so the device starts from the final page. The device refers to the local printer and is
// declared after it, so it is destroyed first.
bool writePdf(const QString& file, PrinterManager& pm) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    PrinterPageDevice device(printer);
    return pm.doPrint(device);
}

// The same notes serve all three sample dives; just the diver and the place differ, so the
// printouts can be told apart.
std::shared_ptr<diveInfo> notes(const QString& diver, const QString& location) {
    auto info = std::make_shared<diveInfo>();
    info->setDiver(diver);
    info->setLocation(location);
    info->setPoint(QStringLiteral("43.7102 N, 7.2620 E"));
    info->setInstructor(QStringLiteral("Marco Bianchi"));
    info->setDiveMaster(QStringLiteral("Lena Hoff"));
    info->friends = QStringLiteral("Paul, Ines");
    info->setWeight(QStringLiteral("6 kg"));
    info->setAirTemperature(QStringLiteral("24"));
    info->setWeather(0);
    info->setActivity(1);
    info->setWetsuit(1);
    return info;
}

}  // namespace

// Each printout is made in a block of its own, so that its PrintEnvironment, built for that dive's
// computer model, is gone before the next one is set up. The first argument names the folder, the
// current one when absent.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    installFontSubstitutions();
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    bool ok = true;
    {
        PrintEnvironment env(dcTARSEL);
        usePictureSettings();
        DivePtr dive = squareDive(42, 75, dcTARSEL);
        dive->setDiveMode(1);
        dive->setNitroxMixture(28);
        dive->setPPO2(1.4f);
        dive->setDiveInfo(notes(QStringLiteral("Anna Rossi"), QStringLiteral("Secca del Papa")));
        auto profile = profileOf(dive);
        int16_t marker = -1;
        // Counts samples from 1 up to and including the count, overwriting the marker at each hit.
        for (int16_t k = 1; k <= dive->getSamplesCount(); ++k)
            if (profile->getDecoFlag(k) != 0) marker = k;  // the last sample in decompression
        PrinterManager pm;
        pm.addProfile(profile);
        // Steps six samples back from the end of decompression: if the last such sample were 70,
        // the marker would stand at 64.
        pm.iDivePosition = static_cast<int16_t>(marker - 6);
        // The &= operator does not short-circuit, so a page that fails still lets the later ones
        // be written, and one failure is enough to make the exit code 1.
        ok &= writePdf(folder + QStringLiteral("/profile-page.pdf"), pm);
    }
    {
        PrintEnvironment env(dcLORVEK);
        usePictureSettings();
        DivePtr dive = squareDive(24, 110, dcLORVEK);
        dive->setDiveInfo(notes(QStringLiteral("Jonas Keller"), QStringLiteral("Capo Noli")));
        dive->setVolumeMeasure(0);
        dive->setTankVolume(120);
        dive->setReserve50(50);
        dive->setReserve100(100);
        dive->setReserve100Flag(1);
        dive->setStartTankPressure(200);
        dive->setStopTankPressure(70);
        dive->setTankUse(15.6f);
        dive->setMinTemperature(17);
        dive->setVRis(2);
        dive->setBuzzer(1);
        PrinterManager pm;
        pm.addDive(dive);
        // Selects the data page; the managers left in their initial mode write the profile pages.
        pm.setMode(pm.PROFILE_DATA_MODE);
        ok &= writePdf(folder + QStringLiteral("/data-page.pdf"), pm);
    }
    {
        PrintEnvironment env(dcTarselBrevan);
        usePictureSettings();
        std::vector<float> depths;
        for (int dive = 0; dive < 4; ++dive) {
            // One dive goes down 0.8 a step from 0 to 16.0 at step 20, then up again to 0.8 at
            // step 39. With the 60 zeros of surface time that follow, a dive takes 100 samples and
            // the session 400.
            for (int s = 0; s < 40; ++s) depths.push_back(static_cast<float>(s < 20 ? s : 40 - s) * 0.8f);
            for (int s = 0; s < 60; ++s) depths.push_back(0);
        }
        DivePtr dive = diveOfDepths(depths, dcTarselBrevan);
        dive->setDiveMode(2);
        dive->setDiveTime(4);
        dive->setDiveInfo(notes(QStringLiteral("Sara Neri"), QStringLiteral("Lago di Garda")));
        PrinterManager pm;
        pm.addDive(dive);
        // Puts the marker in the ascent of the first dive, between its deepest point at step 20
        // and the surface at step 40.
        pm.iDivePosition = 30;
        ok &= writePdf(folder + QStringLiteral("/free-dive-page.pdf"), pm);
        PrinterManager data;
        data.addDive(dive);
        data.setMode(data.PROFILE_DATA_MODE);
        ok &= writePdf(folder + QStringLiteral("/free-dive-data-page.pdf"), data);
    }
    std::printf("%s\n", ok ? "written" : "failed");
    return ok ? 0 : 1;
}
