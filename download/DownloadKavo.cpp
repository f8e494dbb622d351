/*
 * Downloads a dive computer's memory through the Kavo driver into two arrays, counts the dive
 * records in them, and hands the profile array on to be written to a logbook. A download passes
 * the driver and version gates, checks the port, asks for the connection, starts and polls the
 * driver, then copies out the data and walks it. The walk leaves its count and position in
 * members, which the error text reads too. Storing uses the profile array as the download left it,
 * so it has to come after a successful download on the same object.
 */
#include "DownloadKavo.h"

#include "CaughtError.h"
#include "DownloadHost.h"
#include "KavoFamilyDriver.h"
#include "KavoFamilyStore.h"
#include "ProgressIndicator.h"
#include "DownloadSteps.h"
#include "model/ModelCodes.h"
#include "model/ProgramVersion.h"
#include "model/Settings.h"
#include "platform/AppError.h"
#include "platform/Convert.h"
#include "platform/MessageService.h"
#include "platform/ProgramFolder.h"
#include "texts/Texts.h"

#include <QDateTime>
#include <QFile>
#include <QTextStream>

namespace {
const QString SOURCE = QStringLiteral("DownloadKavo.downloadProfiles");

// A refusal of the library (busy, failed start) after its own box, or a poll
// stopped because the program is asked to end: the common end.
struct CommonEnd {};
}  // namespace

DownloadKavo::DownloadKavo(DownloadHost& host) : m_host(host) {}

bool DownloadKavo::downloadProfiles(ProgressIndicator& progressDownload) {
    // The numbers given to `line` are the steps the error box reports as L.
    int16_t line = 0;
    progressDownload.setMax(101);
    // Index of the cell in the first record from which the walk computes the record's length. It
    // is set again on each call because the walk moves it forward.
    m_recordPos = 51;
    bool result = false;
    try {
        line = 1;
        result = false;
        line = 2;
        m_host.setBusyPointer(true);

        line = 3;
        const int32_t version = KavoDriver.getVersion();
        const int32_t code = Settings::instance().currentDiveComputer();
        line = 4;
        if (!downloadSteps::familyAccepted(KavoDriver.FILE_NAME, m_host)) return false;
        // Step 6 is the gate's box: the step its errors report.
        if (isKavoPair(code)) {
            line = 6;
            if (!downloadSteps::versionAccepted(version, MIN_VERSION_KAVO, m_host)) return false;
        }
        line = 9;
        // A code without a family gives an empty optional, which compares unequal, so this gate is
        // then passed over.
        if (modelFamily(code) == ModelFamily::KavoRGBM) {
            line = 11;
            if (!downloadSteps::versionAccepted(version, MIN_VERSION_RGBM, m_host)) return false;
        }

        const int32_t port = Settings::instance().comPort();
        line = 15;
        const int32_t status = KavoDriver.getDownloadStatus();
        line = 16;
        // The port is checked before the user is asked to connect the device, so an occupied port
        // ends the download without that question.
        if (status == -1) {
            line = 17;
            msgBox(QStringLiteral("Serial port ") + QString::number(port) + QStringLiteral(" already open. Value = ") +
                   QStringLiteral("-1"));
            throw CommonEnd{};
        }

        line = 21;
        if (!downloadSteps::connectionConfirmed(m_host)) return false;

        line = 29;
        const int32_t started = KavoDriver.startDownload(port);
        line = 30;
        if (started != 1) {
            msgBox(QStringLiteral("Error opening serial port ") + QString::number(port) +
                   QStringLiteral(". Value = : ") + QString::number(started));
            throw CommonEnd{};
        }

        // Asked to end: stopped as a failed start ends, without a box.
        if (!downloadSteps::pollKavoFamily(KavoDriver, progressDownload, m_host, line)) throw CommonEnd{};

        line = 37;
        line = 38;
        const int32_t r = KavoDriver.downloadProfile(m_history.data(), LEN_STOR, m_profiles.data(), LEN_PRO);

        line = 42;
        // Only 0 leads to the walk and a true result. Codes 1 and 2 show their own texts, and any
        // other value ends as false without a box.
        if (r == 1) {
            line = 43;
            downloadSteps::criticalBox(getString(3035));
        } else if (r == 2) {
            line = 45;
            downloadSteps::criticalBox(getString(3034));
        } else if (r == 0) {
            line = 47;
            walk(line);
            // True even when the walk counts no dive: the dialog reads the count separately and
            // reports an empty memory itself.
            result = true;
        }
        line = 59;
        m_host.setBusyPointer(false);
        return result;
    } catch (const CommonEnd&) {
    } catch (...) {
        const CaughtError e = describeError(std::current_exception());
        msgBox(errorBlock(line, e.number, e.description));
    }
    // Reached after a common end or a reported error, so the gauge returns to its start and the
    // hourglass goes away on both paths.
    progressDownload.setValue(1);
    m_host.setBusyPointer(false);
    return false;
}

// Follows the chain of records by their lengths and counts them. The loop visits each cell index
// but acts only where it equals the record position, which each counted record moves on to its
// successor.
void DownloadKavo::walk(int16_t& line) {
    const int32_t upperBound = PROFILE_CELLS - 1;
    // A year cell of 0 ends the list, the first record's too: an empty memory
    // holds no dive (counting it would store a dive made of zeros).
    if (m_profiles[0] == 0) return;
    bool counting = false;
    try {
        for (int32_t i = 0; i <= upperBound; ++i) {
            m_walkIndex = static_cast<int16_t>(i);
            line = 49;
            if (i != m_recordPos) continue;
            line = 50;
            m_diveCount = convert::toInt16(m_diveCount + 1.0);
            // From here an error takes this count back instead of failing.
            counting = true;
            line = 51;
            // A record is 52 cells plus 4 for each unit in its length cell. With 10 in cell 51,
            // the next position is 40 + 51 + 52 = 143, so the next record starts at 143 - 51 = 92.
            // The sum is made in 64 bits so that a damaged length cannot overflow before the
            // conversion.
            const int64_t next = 4LL * m_profiles[static_cast<size_t>(i)] + m_recordPos + 52;
            m_recordPos = convert::toInt16(static_cast<double>(next));
            line = 52;
            const int32_t first = m_recordPos - 51;
            // Checked before the cell is read. The error is caught below, where it takes back the
            // count of the current record.
            if (first < 0 || first > upperBound) throw AppError::subscript(SOURCE);
            if (m_profiles[static_cast<size_t>(first)] == 0) break;
            line = 56;
        }
        line = 57;
    } catch (...) {
        if (!counting) throw;
        // The record whose successor cannot be reached is not counted.
        line = 60;
        // The walk then returns normally, so the earlier dives are kept: if the third record is
        // the broken one, the count is 2 and the download still succeeds.
        m_diveCount = static_cast<int16_t>(m_diveCount - 1);
    }
}

QString DownloadKavo::errorBlock(int16_t line, int32_t number, const QString& description) const {
    return downloadSteps::errorBlock(
        QStringLiteral("K.DM.DP"), line, number, description,
        {m_diveCount, m_recordPos, m_walkIndex, m_profiles[static_cast<size_t>(m_walkIndex)], PROFILE_CELLS - 1});
}

bool DownloadKavo::storeProfiles(Database& db, int32_t newFileID, int16_t& nDives,
                                 ProgressIndicator& progressDownload) {
    return kavoFamilyStore::store(KavoFamily::Kavo, m_profiles, db, newFileID, nDives, progressDownload, m_host,
                                  m_storeSummary);
}

void DownloadKavo::saveProfiles() {
    QFile file(programFolder::path() + DUMP_FILE);
    downloadSteps::openDumpForWriting(file, QStringLiteral("DownloadKavo.saveProfiles"));
    QTextStream out(&file);
    const QString dashes(46, QLatin1Char('-'));
    out << "VUMO " << programVersion::kProgramVersion << " - Download Debug File - "
        << QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) << '\n';
    out << dashes << '\n' << "- History\n";
    for (int32_t c : m_history) out << c << '\n';
    out << dashes << '\n' << "- Profile\n";
    for (int32_t c : m_profiles) out << c << '\n';
    out << "END\n" << dashes << '\n';
}
