// Draws the profile chart and the tissue bars as the user sees them and saves
// each as a PNG, to compare with their designed layout:
//   replay_screenshots <folder>   (under Xvfb or with QT_QPA_PLATFORM=offscreen)
#include "ChartFixtures.h"
#include "DiveProfiles.h"
#include "DisplayTissue.h"
#include "chart/DiveGraph.h"
#include "frmDisplayTissue.h"
#include "gui/platform/FontSubstitutions.h"
#include "gui/platform/FormRegistry.h"
#include "model/Settings.h"
#include "platform/PictureSettings.h"
#include "platform/TestEnvironment.h"

#include <QApplication>
#include <QTest>
#include <cstdio>

using namespace chartfixtures;

namespace {

// Renders the chart and tissue widgets with made-up dives and writes one PNG per scene. main()
// first stores the settings, then builds each dive, has its profile computed and hands that to
// chart() or tissueBars(), or sets a DiveGraph up itself for the planner scenes. All of them end
// in save(), which reads this folder, so it must be set before the first picture. The dive
// computer code is shared state too: it changes between scenes and applies to what follows.
QString folder;

void save(QWidget& w, const QString& name) {
    w.show();
    // Handling one round of events can post more, such as a layout that asks for a repaint, so
    // several rounds run before the grab.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    const QString path = folder + QLatin1Char('/') + name;
    // The .png suffix selects the format. QPixmap::save() creates no folders, so the target must
    // exist; a failed write is reported and the run goes on.
    if (!w.grab().save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    else
        std::printf("%s %dx%d\n", qPrintable(path), w.width(), w.height());
}

// A chart of the main window's size showing the profile with the marker on `step`.
void chart(const QString& name, std::shared_ptr<Profile> profile, int16_t step, float w = 6990, float h = 4770) {
    DiveGraph graph;
    graph.Size(w, h);
    graph.addProfile(std::move(profile));
    graph.updateGraph();
    graph.moveDiver(step);
    save(graph, name);
}

DivePtr airDive() {
    std::vector<float> m;
    for (int i = 1; i <= 15; ++i) m.push_back(1.2f * i);
    // A wave with a period of 9 samples: the offset climbs 0, 0.4 ... 1.6, then falls 1.6, 1.2,
    // 0.8, 0.4, which keeps the depth between 18.0 and 19.6 m.
    for (int i = 0; i < 45; ++i) m.push_back(18.0f + (i % 9 < 5 ? 0.4f * (i % 9) : 0.4f * (9 - i % 9)));
    for (int i = 0; i < 30; ++i) m.push_back(18.0f - 0.4f * i);
    for (int i = 0; i < 9; ++i) m.push_back(5.0f);
    for (int i = 4; i >= 0; --i) m.push_back(1.0f * i);
    DivePtr dive = diveOf(m);
    // Samples are 20 seconds apart, three to a minute: 15 + 45 + 30 + 9 + 5 = 104 samples give 34
    // whole minutes.
    dive->setDiveTime(static_cast<int16_t>(m.size() / 3));
    return dive;
}

DivePtr decoDiveWithViolations() {
    DivePtr dive = decompressionDive();
    const int16_t n = dive->getSamplesCount();
    // Too fast at the start (not shown), during the decompression and before the dive.
    auto tooFast = [&](int from, int to) {
        // setSample() takes tenths of a metre while getSampleDepth() returns metres, so the factor
        // of 10 writes the same depth back and leaves the curve unchanged.
        for (int i = from; i <= to; ++i)
            dive->setSample(static_cast<int16_t>(i), dive->getSampleDepth(static_cast<int16_t>(i)) * 10, 5, 0, 0);
    };
    tooFast(2, 3);
    tooFast(n - 30, n - 22);
    tooFast(20, 30);
    return dive;
}

void tissueBars(const QString& name, int wTwips, int hTwips, int16_t lineBase, std::shared_ptr<Profile> p,
                int16_t step) {
    DisplayTissue bars;
    // Sizes arrive in twips, 15 to a pixel: 3870 x 1185 becomes 258 x 79.
    bars.resize(wTwips / 15, hTwips / 15);
    bars.setLineBase(lineBase);
    bars.addProfile(p);
    bars.show();
    QApplication::processEvents();
    bars.updateDisplay(step);
    save(bars, name);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    installFontSubstitutions();
    // QApplication has already removed the options it knows, such as -platform, from argc and
    // argv, so the first one left is the folder.
    if (argc < 2) {
        std::fputs("usage: replay_screenshots <folder>\n", stderr);
        return 2;
    }
    folder = QString::fromLocal8Bit(argv[1]);
    TestEnvironment env;
    env.store("Language", pictureSettings::languageValue());
    env.store("MeasureUnit", pictureSettings::unitsValue());
    env.store("DiveComputer", "4");

    chart("chart-air.png", computed(airDive()), 40);

    DivePtr nitrox = diveprofiles::fromLegs({{38.0f, 8.0f}, {20.0f, 10.0f}, {5.0f, 3.0f}});
    nitrox->setDiveTime(static_cast<int16_t>(nitrox->getSamplesCount() / 3));
    nitrox->setDiveMode(1);
    nitrox->setNitroxMixture(32);
    nitrox->setPPO2(1.4f);
    chart("chart-nitrox.png", computed(nitrox), 30);

    auto deco = computed(decoDiveWithViolations());
    chart("chart-deco.png", deco, 100);

    // Stored before the free dive is built and computed, and set back to 4 afterwards for the
    // remaining scenes.
    env.store("DiveComputer", "128");
    DivePtr freeDive = sawTooth(360, 14);
    freeDive->setDiveMode(2);
    chart("chart-freedive-1s.png", computed(freeDive), 200);

    env.store("DiveComputer", "4");
    {
        // The planner's chart: simulation mode, depth editing on, a drag in progress.
        DivePtr plan = diveOf({3, 6, 9, 12, 15, 18, 18, 18, 18, 15, 12, 9, 6, 5, 5});
        auto profile = computed(plan, true);
        DiveGraph graph;
        graph.Size(7215, 4590);
        graph.setSimulationMode(true);
        graph.addProfile(profile);
        graph.setDepthChange(true);
        graph.updateGraph();
        save(graph, "chart-planner-edit.png");
        const ChartLayout& l = graph.model().layout();
        // Point 0 and point 1 come before sample 1, so index 8 is sample 7, on the 18 m bottom.
        // The layout is in twips and mouse events are in pixels.
        const QPoint marker(static_cast<int>(l.pointX[8] / 15), static_cast<int>(l.pointY[8] / 15));
        QTest::mousePress(&graph, Qt::LeftButton, {}, marker);
        // No release follows: the next picture has to catch the drag while the button is still
        // down, 90 pixels above the start.
        QTest::mouseMove(&graph, QPoint(marker.x(), marker.y() - 90));
        save(graph, "chart-planner-drag.png");
    }

    {
        // Five-character depth labels (112.5) and the marker on the surface after the dive.
        std::vector<float> m;
        for (int i = 1; i <= 30; ++i) m.push_back(5.0f * i);
        for (int i = 0; i < 20; ++i) m.push_back(150.0f);
        for (int i = 29; i >= 0; --i) m.push_back(5.0f * i);
        DivePtr deep = diveOf(m);
        deep->setDiveTime(static_cast<int16_t>(m.size() / 3));
        // The 80 samples end at step 80, so step 81 puts the marker one past the last of them.
        chart("chart-deep-last-point.png", computed(deep), static_cast<int16_t>(m.size() + 1));
    }
    {
        // A plan of 121 minutes as the planner draws it while it runs: no dive
        // time yet, the marker on the newest sample.
        std::vector<float> m(363, 24.0f);
        for (int i = 0; i < 8; ++i) m[static_cast<size_t>(i)] = 3.0f * (i + 1);
        auto profile = computed(diveOf(m), true);
        DiveGraph graph;
        graph.Size(7215, 4590);
        graph.setSimulationMode(true);
        graph.addProfile(profile);
        graph.updateGraph();
        graph.moveDiver(363);
        save(graph, "chart-planner-121-minutes.png");
    }

    // One profile and one step serve all the tissue pictures, so they differ in size and line base
    // but not in data.
    auto tissues = computed(decoDiveWithViolations());
    tissueBars("tissue-main.png", 3870, 1185, 200, tissues, 95);
    tissueBars("tissue-profile.png", 3165, 1950, 400, tissues, 95);
    tissueBars("tissue-planner.png", 3825, 2070, 400, tissues, 95);

    frmDisplayTissue* window = frmDisplayTissue::instance();
    window->DisplayTissue1->addProfile(tissues);
    window->DisplayTissue1->updateDisplay(95);
    save(*window, "frmDisplayTissue.png");
    // Unloaded while the QApplication still exists, as no widget may outlive it.
    forms::unloadAllForms();
    return 0;
}
