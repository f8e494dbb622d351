// Draws every dive computer screen in each of its modes, metric and imperial,
// and the floating window over another window, and saves each as a PNG to
// compare with the screens' designed layouts:
//   display_screenshots <folder>   (under Xvfb; offscreen draws no window frames)
#include "WindowShot.h"
#include "display/DisplayControl.h"
#include "display/DisplayControls.h"
#include "display/DisplayFactory.h"
#include "ScreenModes.h"
#include "display/frmDiveComputerDisplay.h"
#include "gui/platform/FontSubstitutions.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <map>
#include <cstdio>

namespace {
// Every saved screen of a family, for one sheet per family.
std::map<QString, std::vector<std::pair<QString, QPixmap>>>& sheets() {
    // Filled by save() and read by main() when it draws the sheets, so a screen saved after that
    // point appears on no sheet. The map keeps the families in alphabetical order.
    static std::map<QString, std::vector<std::pair<QString, QPixmap>>> s;
    return s;
}

// Grabs the widget, files the shot under its family and writes it. The name is split at its first
// hyphen: "tarsel-air-buttons-metric.png" goes to family "tarsel" with the label
// "air-buttons-metric". The shot joins the sheet even when writing the file fails.
bool save(QWidget& w, const QString& path) {
    const QPixmap shot = w.grab();
    const QString base = QFileInfo(path).completeBaseName();
    sheets()[base.section(QLatin1Char('-'), 0, 0)].emplace_back(base.section(QLatin1Char('-'), 1), shot);
    const bool ok = shot.save(path);
    if (!ok)
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
    return ok;
}
}  // namespace

// Returns 2 without a folder argument, 1 when a screen could not be written, and 0 otherwise. The
// application object comes first because fonts, pixmaps and widgets need it.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    installFontSubstitutions();
    if (argc < 2) {
        std::fputs("usage: display_screenshots <folder>\n", stderr);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    ScreenEnvironment env(dcKavo);
    bool ok = true;
    const std::vector<std::pair<int32_t, const char*>> codes{{dcKavoRGBM, "kavo"},
                                                             {dcTesmo, "selkor"},
                                                             {dcLORVEK, "lorvek"},
                                                             {dcTARSEL, "tarsel"},
                                                             {dcTarselBrevan, "brevan"}};
    for (const auto& [code, family] : codes) {
        for (const int16_t unit : {Internationalization::STANDARD, Internationalization::IMPERIAL}) {
            // The environment is switched before the control is made, so that construction,
            // profile and drawing all happen under the same code and unit.
            env.use(code, unit);
            for (const ScreenMode& m : screenModes(code)) {
                // The identifier is dereferenced directly, so every code in the table above must
                // have one.
                std::unique_ptr<DisplayControl> control(
                    createDisplayByClassIdentifier(*displayClassIdentifier(code), nullptr));
                // 3975 by 4830 twips make 265 by 322 pixels, the size the sheet cells below are
                // built around.
                control->resize(twips::toPixels(3975), twips::toPixels(4830));
                control->setIcon(0, 0);
                if (m.dive.stop) control->setIcon(1, 1);
                control->addProfile(screenModeProfile(m));
                control->updateDisplay(m.step);
                const QString name = QStringLiteral("%1/%2-%3-%4.png")
                                         .arg(folder, QLatin1String(family), QLatin1String(m.name),
                                              unit == Internationalization::STANDARD ? QStringLiteral("metric")
                                                                                     : QStringLiteral("imperial"));
                // save() stands before && so that it still runs after an earlier failure; the
                // other way round, one bad file would stop all later ones.
                ok = save(*control, name) && ok;
                // One extra picture with both red buttons pressed, taken only for the metric "air"
                // mode. The cast relies on dcTARSEL creating a DisplayTarsel.
                if (code == dcTARSEL && unit == Internationalization::STANDARD &&
                    QLatin1String(m.name) == QLatin1String("air")) {
                    auto* tarsel = static_cast<DisplayTarsel*>(control.get());
                    tarsel->imgTopRedButton_Click();
                    tarsel->imgBottomRedButton_Click();
                    ok = save(*control, folder + QStringLiteral("/tarsel-air-buttons-metric.png")) && ok;
                }
            }
        }
    }

    // A comma locale: the decimal separator DSEG's seven-segment cut lacks.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The controls are made anew after the locale change, so nothing formatted earlier with a
    // point is carried over. The depths 18.4 and 21.3 have a decimal to show.
    for (const auto& [code, family] : codes) {
        env.use(code, Internationalization::STANDARD);
        std::unique_ptr<DisplayControl> control(createDisplayByClassIdentifier(*displayClassIdentifier(code), nullptr));
        StepValues v;
        v.depth = 18.4f, v.maxDepth = 21.3f, v.noDecTime = 27;
        control->addProfile(makeProfile(makeDive({}), {{9, v}}));
        control->updateDisplay(9);
        ok = save(*control, QStringLiteral("%1/%2-comma-metric.png").arg(folder, QLatin1String(family))) && ok;
    }
    // The C locale writes a decimal point again, which the floating window's picture below depends
    // on.
    QLocale::setDefault(QLocale::c());

    // One sheet per family: its screens side by side with their names.
    for (const auto& [family, shots] : sheets()) {
        // A family with a single shot has nothing to set side by side.
        if (shots.size() < 2) continue;
        const int cols = 6, cellW = 275, cellH = 345;
        // Rounds up to whole rows: 13 shots in 6 columns give (13 + 5) / 6 = 3.
        const int rows = static_cast<int>((shots.size() + cols - 1) / cols);
        QImage sheet(cols * cellW, rows * cellH, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        QPainter p(&sheet);
        for (size_t i = 0; i < shots.size(); ++i) {
            const int x = static_cast<int>(i % cols) * cellW, y = static_cast<int>(i / cols) * cellH;
            // A cell of 275 by 345 holds the 265 by 322 shot with 5 pixels free at the left, right
            // and bottom, under an 18 pixel strip for the name.
            p.drawPixmap(x + 5, y + 18, shots[i].second);
            p.drawText(QRect(x, y, cellW, 18), Qt::AlignCenter, shots[i].first);
        }
        // Painting has to be finished before the image is written.
        p.end();
        const QString path = folder + QStringLiteral("/sheet-%1.png").arg(family);
        if (sheet.save(path)) std::printf("%s\n", qPrintable(path));
    }

    // The floating window over another window.
    env.use(dcTARSEL, Internationalization::STANDARD);
    QLabel under(QStringLiteral("The main window"));
    under.setAlignment(Qt::AlignCenter);
    under.setStyleSheet(QStringLiteral("background: #d8dde6; font-size: 20px;"));
    under.setGeometry(20, 20, 640, 480);
    under.show();
    frmDiveComputerDisplay* floating = frmDiveComputerDisplay::load();
    StepValues v;
    v.depth = 22.4f, v.maxDepth = 25.1f, v.noDecTime = 14, v.velocity = 3;
    // Only the address is used: it identifies the caller, and both calls below must pass the same
    // one. The value 0 means nothing.
    int host = 0;
    floating->addProfileFrom(&host, makeProfile(makeDive({}), {{9, v}}));
    floating->updateDisplayFrom(&host, 9);
    floating->show();
    floating->raise();
    // Both windows as the screen shows them, once the window system has
    // mapped, framed and drawn them (off X11 there is no screen to take).
    if (const QPixmap screen = screenShot(QRect(0, 0, 720, 560)); !screen.isNull()) {
        const QString path = folder + QStringLiteral("/floating-over-window.png");
        if (!screen.save(path))
            ok = false;
        else
            std::printf("%s\n", qPrintable(path));
    }
    ok = save(*floating, folder + QStringLiteral("/frmDiveComputerDisplay.png")) && ok;
    floating->close();
    // No event loop runs in this program, so deletions that closing the window may have posted are
    // delivered by hand while the application object still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ok ? 0 : 1;
}
