#include "TarselRoad.h"

#include "frame/frmMain.h"
#include "frmDownLoad.h"
#include "gui/controls/xpButton.h"
#include "gui/platform/FormRegistry.h"
#include "image_builder.h"
#include "platform/ProgramFolder.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace tarselsim;

namespace {

ScubaDive dive(uint8_t type, uint8_t day, uint16_t maxDepth, int samples) {
    ScubaDive d;
    d.type = type;
    d.day = day;
    d.hour = 9;
    d.minute = 15;
    d.maxDepth = maxDepth;
    d.minTemp = 23;
    const uint8_t settings[10] = {12, 1, 2, 1, 1, 1, 0, 1, 0, 0};
    std::copy(settings, settings + 10, d.settings);
    d.o2 = type == 1 ? 32 : 21;
    d.ppo2 = 14;
    d.cnsStart = 3;
    d.cnsMax = 17;
    for (int s = 0; s < samples; ++s) {
        ScubaSample x;
        // The profile rises and falls in steps of 30: with 30 samples, s = 14 gives 420, s = 15
        // gives 450 and s = 29 gives 30.
        x.depth = static_cast<uint16_t>(s < samples / 2 ? 30 * s : 30 * (samples - s));
        x.deco = s == 4;
        d.samples.push_back(x);
    }
    return d;
}

}  // namespace

TarselRoad::TarselRoad() {
    // Static, so the working folder outlives each road and is shared by every one in the process.
    static QTemporaryDir work;  // the library writes R750.log into the working folder
    QDir::setCurrent(work.path());
    m_env.store("Language", "0");
    m_env.store("SerialPort", "7");
    m_env.store("DiveComputer", "32");
    m_logbook.use();
    programFolder::setOverride(QStringLiteral(VUMO_PROGRAM_DIR));
    xpButton::setCursorProbe([](const xpButton*) { return true; });
    m_confirm = std::make_unique<AutoConfirm>();

    ImageBuilder builder(17, false);
    builder.addScuba(dive(0, 14, 185, 30));  // oldest first
    builder.addScuba(dive(1, 15, 337, 45));
    SimOptions options;
    options.image = builder.image();
    m_sim = std::make_unique<Simulator>(std::move(options));
    EXPECT_TRUE(m_sim->open());
    m_sim->start();
    setenv("VUMO_COM7", m_sim->devicePath().c_str(), 1);
}

TarselRoad::~TarselRoad() {
    forms::unloadAllForms();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_confirm.reset();
    xpButton::setCursorProbe(nullptr);
    programFolder::clearOverride();
    unsetenv("VUMO_COM7");
}

bool TarselRoad::downloadIntoNewLogbook(frmMain& window) {
    boxes.queueInput("Maldives");
    boxes.queueAnswer(MsgResult::Yes);
    // The download dialog is modal: it is driven from the event loop it runs.
    bool driven = false;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* d = qobject_cast<frmDownLoad*>(w);
            // The timer keeps firing while the dialog and its boxes wait, so driven keeps the
            // clicks from being queued twice.
            if (!d || !d->isVisible() || driven) continue;
            driven = true;
            QTimer::singleShot(0, d, [d] {
                d->toolButton("NEW")->trigger();
                QTest::mouseClick(d->btnOk(), Qt::LeftButton);
            });
        }
    });
    driver.start(10);
    // Returns only once the modal dialog has closed, so the answers and the timer must be ready
    // before it.
    window.toolButton(QStringLiteral("DOWNLOAD"))->trigger();
    driver.stop();
    return driven;
}
