#pragma once
// The download of the Tarsel family (codes 32 and 128) through R750: the version
// gate, the busy test, the connection confirmation, the port test, the poll that
// the dialog's Cancel can stop, the fetch into arrays sized by the library, and
// the walk that counts the records. storeProfiles turns the records into rows.

#include "DiveComputerDownload.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class DownloadHost;

class DownloadTARSEL final : public DiveComputerDownload {
public:
    // Cells of the device information.
    static constexpr int32_t HISTORY_CELLS = 13;
    static constexpr int32_t MIN_VERSION = 108;
    // Download results of downloadProfile, and the one this class sets itself.
    static constexpr int32_t RESULT_OK = 0;
    static constexpr int32_t RESULT_TIMEOUT = 1;
    static constexpr int32_t RESULT_PORT_ERROR = 2;
    static constexpr int32_t RESULT_SYNC_ERROR = 3;
    // The diagnostic dump, in the program folder.
    static inline const QString DUMP_FILE = QStringLiteral("TarselDump.out");

    explicit DownloadTARSEL(DownloadHost& host);

    // True while the poll runs; the dialog's Cancel sets it False to ask for a stop.
    bool bAbortDownload = false;

    int16_t getDiveImm() const override { return m_diveCount; }
    bool downloadProfiles(ProgressIndicator& progressDownload) override;
    bool storeProfiles(Database& db, int32_t newFileID, int16_t& nDives, ProgressIndicator& progressDownload) override;
    void saveProfiles() override;
    QVariant loadProfiles() override;
    bool* abortDownloadFlag() override { return &bAbortDownload; }

    // The arrays as the last fetch (or loadProfiles) left them.
    const std::array<int32_t, HISTORY_CELLS>& history() const { return m_history; }
    const std::vector<int32_t>& profiles() const { return m_profiles; }
    const std::vector<int32_t>& freeSamples() const { return m_freeSamples; }

private:
    // Counts the records of m_profiles into m_diveCount.
    void walk(int16_t& line);
    QString errorBlock(int16_t line, int32_t number, const QString& description) const;

    DownloadHost& m_host;
    std::array<int32_t, HISTORY_CELLS> m_history{};
    // One cell each until a fetch sizes them, so the error box always has a cell 0 to show.
    std::vector<int32_t> m_profiles = std::vector<int32_t>(1, 0);
    std::vector<int32_t> m_freeSamples = std::vector<int32_t>(1, 0);
    int16_t m_diveCount = 0;
    // Shown by the error box: where the walk stands, and its loop index.
    int16_t m_recordPos = 51;
    int16_t m_walkIndex = 0;
};
