#include "DownloadLORVEK.h"

#include "DownloadHost.h"
#include "DownloadSteps.h"
#include "KavoFamilyDriver.h"
#include "KavoFamilyStore.h"
#include "ProgressIndicator.h"
#include "model/Settings.h"
#include "platform/AppError.h"
#include "platform/Convert.h"
#include "platform/MessageService.h"
#include "texts/Texts.h"

namespace {
const QString SOURCE = QStringLiteral("DownloadLORVEK.downloadProfiles");
// The library refused (busy, no start): the error box, as for any error.
struct Refusal {};
// The poll stopped because the program is asked to end: no box.
struct Stopped {};
}  // namespace

DownloadLORVEK::DownloadLORVEK(DownloadHost& host) : m_host(host) {}

bool DownloadLORVEK::downloadProfiles(ProgressIndicator& progressDownload) {
    try {
        progressDownload.setMax(101);
        m_sampleCells = 5;
        m_recordPos = 51;
        m_host.setBusyPointer(true);

        // Its value is not tested; this first call is where a missing library shows.
        R350Driver.getVersion();
        if (!downloadSteps::familyAccepted(R350Driver.FILE_NAME, m_host)) return false;

        if (R350Driver.getDownloadStatus() == -1) throw Refusal{};

        if (!downloadSteps::connectionConfirmed(m_host)) return false;

        if (R350Driver.startDownload(Settings::instance().comPort()) != 1) throw Refusal{};

        // This box names no step.
        int16_t line = 0;
        if (!downloadSteps::pollKavoFamily(R350Driver, progressDownload, m_host, line)) throw Stopped{};

        const int32_t r = R350Driver.downloadProfile(m_history.data(), LEN_STOR, m_profiles.data(), LEN_PRO);
        bool result = false;
        if (r == 1) {
            downloadSteps::criticalBox(getString(3035));
        } else if (r == 2) {
            downloadSteps::criticalBox(getString(3034));
        } else if (r == 0) {
            walk();
            result = true;
        }
        m_host.setBusyPointer(false);
        return result;
    } catch (const Stopped&) {
    } catch (...) {
        downloadSteps::criticalBox(
            QStringLiteral("Error accessing serial port or downloading. Retry the previous "
                           "operation. If the problem persists reinstall the VUMO program."));
    }
    progressDownload.setValue(1);
    m_host.setBusyPointer(false);
    return false;
}

void DownloadLORVEK::walk() {
    const int32_t upperBound = PROFILE_CELLS - 1;
    // A year cell of 0 ends the list, the first record's too: an empty memory holds no dive.
    if (m_profiles[0] == 0) return;
    for (int32_t i = 0; i <= upperBound; ++i) {
        if (i != m_recordPos) continue;
        m_diveCount = convert::toInt16(m_diveCount + 1.0);
        const int64_t next =
            static_cast<int64_t>(m_sampleCells) * m_profiles[static_cast<size_t>(i)] + m_recordPos + 52;
        m_recordPos = convert::toInt16(static_cast<double>(next));
        const int32_t first = m_recordPos - 51;
        // No end of its own: a record out of reach fails the download.
        if (first < 0 || first > upperBound) throw AppError::subscript(SOURCE);
        if (m_profiles[static_cast<size_t>(first)] == 0) break;
    }
}

bool DownloadLORVEK::storeProfiles(Database& db, int32_t newFileID, int16_t& nDives,
                                   ProgressIndicator& progressDownload) {
    return kavoFamilyStore::store(KavoFamily::Lorvek, m_profiles, db, newFileID, nDives, progressDownload, m_host,
                                  m_storeSummary);
}
