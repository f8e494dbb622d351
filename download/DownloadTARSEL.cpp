/*
 * Runs one download through the R750 library, counts the records it brought, and can write the
 * fetched cells to a text dump or read them back. downloadProfiles makes its checks in a fixed
 * order, polls while the library reports 1, sizes the arrays, fetches, stops the library and hands
 * over to walk. The step number goes into walk by reference, so one error box can name the step
 * wherever the exception rose. The three cell arrays are the shared state: a fetch or loadProfiles
 * fills them and saveProfiles writes them.
 */
#include "DownloadTARSEL.h"

#include "CaughtError.h"
#include "DownloadHost.h"
#include "DownloadSteps.h"
#include "ProgressIndicator.h"
#include "R750Driver.h"
#include "TarselCells.h"
#include "model/ModelCodes.h"
#include "model/ProgramVersion.h"
#include "model/Settings.h"
#include "platform/AppError.h"
#include "platform/Convert.h"
#include "platform/EndRequest.h"
#include "platform/MessageService.h"
#include "platform/ProgramFolder.h"
#include "texts/Texts.h"

#include <QDateTime>
#include <QFile>
#include <QTextStream>

namespace {
// A refusal of the library (busy, no port, no start) reaches the error box as
// an error without number or description.
struct Refusal {};

// The dump's cells, one decimal number a line.
void writeCells(QTextStream& out, const int32_t* cells, size_t n) {
    for (size_t i = 0; i < n; ++i) out << cells[i] << '\n';
}
}  // namespace

DownloadTARSEL::DownloadTARSEL(DownloadHost& host) : m_host(host) {}

bool DownloadTARSEL::downloadProfiles(ProgressIndicator& progressDownload) {
    // The numbers given to `line` are the steps the error box reports as L.
    int16_t line = 0;
    progressDownload.setMax(101);
    m_recordPos = 51;
    bool result = false;
    try {
        line = 1;
        result = false;
        line = 3;
        m_host.setBusyPointer(true);

        line = 6;
        // Asked before the family check, but compared only under a Tarsel family code; under
        // another code no minimum applies.
        const int32_t version = R750Driver::getVersion();
        line = 14;
        if (!downloadSteps::familyAccepted(R750Driver::FILE_NAME, m_host)) return false;
        const int32_t code = Settings::instance().currentDiveComputer();
        if (isTarselFamily(code)) {
            // Step 16 is the gate's box: the step its errors report.
            line = 16;
            if (!downloadSteps::versionAccepted(version, MIN_VERSION, m_host)) return false;
        }

        line = 22;
        const int32_t status = R750Driver::getDownloadStatus();
        line = 23;
        // The poll below takes 1 as a running download, so a 1 before the start means the library
        // is busy.
        if (status == 1) throw Refusal{};

        line = 31;
        if (!downloadSteps::connectionConfirmed(m_host)) return false;

        const int32_t port = Settings::instance().comPort();
        line = 49;
        const int32_t exists = R750Driver::EsisteSeriale(port);
        line = 50;
        if (exists != 1) throw Refusal{};

        line = 56;
        const int32_t started = R750Driver::startDownload(port);
        line = 57;
        if (started != 1) throw Refusal{};

        line = 73;
        // Must be true before the first pass: the loop reads false as a request to stop, and false
        // is the member's initial value.
        bAbortDownload = true;
        line = 75;
        while (R750Driver::getDownloadStatus() == 1) {
            line = 76;
            progressDownload.setValue(R750Driver::getProgress() + 1);
            line = 81;
            // The dialog's Cancel, or the program asked to end: the same stop.
            if (!bAbortDownload || endRequest::pending()) {
                line = 82;
                R750Driver::stopDownload();
                line = 165;
                progressDownload.setValue(1);
                m_host.setBusyPointer(false);
                return false;
            }
            line = 86;
            // Pending events run here, a click on Cancel among them; the changed flag is seen on
            // the next pass, if the status is still 1.
            m_host.letEventsThrough();
            line = 75;
        }

        // The library sizes the arrays once it holds the memory: n and m cells,
        // at least one each.
        line = 90;
        const int32_t n = R750Driver::DimensioneProfili();
        line = 91;
        // A size below 2 still gives one cell, because errorBlock reads the first one: n = 1200
        // gives 1200 zeroed cells, n = 0 gives one.
        m_profiles.assign(n >= 2 ? static_cast<size_t>(n) : 1u, 0);
        line = 99;
        const int32_t m = R750Driver::DimensioneFree();
        line = 100;
        m_freeSamples.assign(m >= 2 ? static_cast<size_t>(m) : 1u, 0);

        // Each capacity passed is at most the cells the array holds: n or m when
        // the array was sized from them, else 1 or less.
        int32_t r = 0;
        line = 108;
        // Without profile cells the fetch is skipped and the result set here leads to the box of
        // RESULT_SYNC_ERROR.
        if (n != 0) {
            line = 112;
            r = R750Driver::downloadProfile(m_history.data(), HISTORY_CELLS, m_profiles.data(), n, m_freeSamples.data(),
                                            m);
        } else {
            line = 109;
            r = RESULT_SYNC_ERROR;
        }

        line = 118;
        // Comes once the cells are in the arrays and before the result is judged, so it runs for a
        // failed fetch too.
        R750Driver::stopDownload();

        line = 120;
        // Only RESULT_OK makes the return value true. The three named failures show their own box,
        // and another value returns false without one.
        switch (r) {
        case RESULT_TIMEOUT:
            line = 122;
            downloadSteps::criticalBox(getString(3035));
            break;
        case RESULT_PORT_ERROR:
            line = 126;
            downloadSteps::criticalBox(getString(3034));
            break;
        case RESULT_SYNC_ERROR:
            line = 131;
            downloadSteps::criticalBox(getString(3044));
            break;
        case RESULT_OK:
            line = 134;
            walk(line);
            line = 159;
            result = true;
            break;
        default: break;
        }
        line = 163;
        m_host.setBusyPointer(false);
        return result;
    } catch (const Refusal&) {
        // A Refusal carries no data, so the step alone tells the cases apart: 23 for busy, 50 for
        // the port, 57 for the start.
        msgBox(errorBlock(line, 0, QString()));
    } catch (...) {
        // Must stay inside the handler: outside one, std::current_exception returns null.
        const CaughtError e = describeError(std::current_exception());
        msgBox(errorBlock(line, e.number, e.description));
    }
    progressDownload.setValue(1);
    m_host.setBusyPointer(false);
    return false;
}

// Steps from record to record by computed length until the position reaches the last index. With
// 101 cells the bound is 100: lengths of 60 and 40 move the position from 0 to 60 to 100 and add
// two to the count. The test comes last, so a first record is read before the bound is looked at.
void DownloadTARSEL::walk(int16_t& line) {
    const int32_t code = Settings::instance().currentDiveComputer();
    const int32_t upperBound = static_cast<int32_t>(m_profiles.size()) - 1;
    line = 136;
    m_recordPos = 0;
    do {
        line = 138;
        const int16_t t = tarselCells::cell16(m_profiles, m_recordPos, "DownloadTARSEL.downloadProfiles");
        line = 140;
        // The cell six places after the record's start enters the length, together with whether t
        // marks a free dive session.
        const int16_t k =
            tarselCells::cell16(m_profiles, tarselCells::add16(m_recordPos, 6, "DownloadTARSEL.downloadProfiles"),
                                "DownloadTARSEL.downloadProfiles");
        line = tarselCells::isFreeDiveSession(t, code) ? 143 : 148;
        const int16_t length =
            tarselCells::recordLength(tarselCells::isFreeDiveSession(t, code), k, "DownloadTARSEL.downloadProfiles");
        m_recordPos = tarselCells::add16(m_recordPos, length, "DownloadTARSEL.downloadProfiles");
        line = 154;
        m_diveCount = tarselCells::add16(m_diveCount, 1, "DownloadTARSEL.downloadProfiles");
        line = 155;
    } while (m_recordPos < upperBound);
}

// Reads the first profile cell without a test, which holds because the constructor, the fetch and
// loadProfiles each leave at least one cell. A one-cell array shows UP as 0.
QString DownloadTARSEL::errorBlock(int16_t line, int32_t number, const QString& description) const {
    return downloadSteps::errorBlock(
        QStringLiteral("TS.DM.DP"), line, number, description,
        {m_diveCount, m_recordPos, m_walkIndex, m_profiles.front(), static_cast<int64_t>(m_profiles.size()) - 1});
}

void DownloadTARSEL::saveProfiles() {
    QFile file(programFolder::path() + DUMP_FILE);
    downloadSteps::openDumpForWriting(file, QStringLiteral("DownloadTARSEL.saveProfiles"));
    QTextStream out(&file);
    out << "Tarsel " << programVersion::kMajor << '.' << programVersion::kMinor << '.' << programVersion::kRevision
        << " - Download Debug File - " << QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
        << '\n';
    // The markers must keep their exact text: no cell counts are written, so loadProfiles finds
    // where each section ends by them.
    out << "- History\n";
    writeCells(out, m_history.data(), m_history.size());
    out << "- Profile\n";
    writeCells(out, m_profiles.data(), m_profiles.size());
    out << "- Profile Free\n";
    writeCells(out, m_freeSamples.data(), m_freeSamples.size());
    out << "END\n";
}

QVariant DownloadTARSEL::loadProfiles() {
    const QString source = QStringLiteral("DownloadTARSEL.loadProfiles");
    QFile file(programFolder::path() + DUMP_FILE);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw AppError(ErrorNumber::FileNotFound, source, QStringLiteral("File not found: ") + DUMP_FILE);
    QTextStream in(&file);
    auto nextLine = [&]() {
        // Turns a missing marker into error 62; without it the counting loops would go on reading
        // empty lines for ever.
        if (in.atEnd()) throw AppError(62, source, QStringLiteral("Input past end of file"));
        return in.readLine();
    };

    // First pass: count the cells of the two sized arrays.
    nextLine();
    nextLine();
    while (nextLine() != QLatin1String("- Profile")) {
    }
    int32_t a = 0;
    // The marker line is counted too, hence the minus one below: three cells and the marker give a
    // = 4 and an array of three.
    do ++a;
    while (nextLine().trimmed() != QLatin1String("- Profile Free"));
    int32_t b = 0;
    do ++b;
    while (nextLine().trimmed() != QLatin1String("END"));
    // Read into new arrays so a damaged file leaves the arrays as they were.
    std::array<int32_t, HISTORY_CELLS> history{};
    std::vector<int32_t> profiles(static_cast<size_t>(a - 1), 0);
    std::vector<int32_t> freeSamples(static_cast<size_t>(b - 1), 0);
    msgBox(QStringLiteral("Lettura file OK"));

    // Second pass: the cells.
    in.seek(0);
    // This pass skips title and markers without comparing them, so it relies on the history
    // holding exactly HISTORY_CELLS lines, as saveProfiles writes it.
    nextLine();
    nextLine();
    for (auto& c : history) c = convert::textToInt32(nextLine().trimmed());
    nextLine();
    for (auto& c : profiles) c = convert::textToInt32(nextLine().trimmed());
    nextLine();
    for (auto& c : freeSamples) c = convert::textToInt32(nextLine().trimmed());
    m_history = history;
    m_profiles = std::move(profiles);
    m_freeSamples = std::move(freeSamples);
    // A section without cells gives an empty array; one zero cell is put back so that errorBlock
    // can read the first.
    if (m_profiles.empty()) m_profiles.assign(1, 0);
    if (m_freeSamples.empty()) m_freeSamples.assign(1, 0);
    msgBox(QStringLiteral("Lettura file OK"));
    return true;
}
