#pragma once
// The road the main window's end-to-end tests share: a private environment, a
// temporary logbook and a simulated Tarsel dive computer on port 7 holding two
// scuba dives (14 July 2009: air, 18.5 m, 30 samples; 15 July 2009: nitrox
// 32 %, 33.7 m, 45 samples), downloaded into a new logbook "Maldives" through
// the main window's DOWNLOAD button with the real libR750.so.

#include "DownloadTestSupport.h"
#include "platform/ScriptedMessageService.h"
#include "platform/TestEnvironment.h"
#include "simulator.h"

#include <memory>

class frmMain;

class TarselRoad {
public:
    TarselRoad();
    ~TarselRoad();
    TarselRoad(const TarselRoad&) = delete;
    TarselRoad& operator=(const TarselRoad&) = delete;

    // True when the download dialog was met and driven; the dives are then stored.
    bool downloadIntoNewLogbook(frmMain& window);

    ScriptedMessageService boxes;

private:
    TestEnvironment m_env;
    TemporaryLogbook m_logbook;
    std::unique_ptr<AutoConfirm> m_confirm;
    std::unique_ptr<tarselsim::Simulator> m_sim;
};
