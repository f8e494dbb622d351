#pragma once
// The download of the Kavo family (codes 1, 2, 4 and 64) through the Kavo
// driver: the version gate, the busy test, the connection confirmation, the
// start, the poll, the fetch into fixed arrays, and the walk that counts the
// records. storeProfiles turns the records into rows (KavoFamilyStore).

#include "DiveComputerDownload.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class DownloadHost;

class DownloadKavo final : public DiveComputerDownload {
public:
    static constexpr int32_t HISTORY_CELLS = 7;
    static constexpr int32_t PROFILE_CELLS = 30001;
    // Cells the driver may write: 4 of the history, all but the last of the profiles.
    static constexpr int32_t LEN_STOR = 4;
    static constexpr int32_t LEN_PRO = 30000;
    static constexpr int32_t MIN_VERSION_KAVO = 104;  // codes 1 and 2
    static constexpr int32_t MIN_VERSION_RGBM = 200;  // codes 4 and 64
    static inline const QString DUMP_FILE = QStringLiteral("VUMODump.out");

    explicit DownloadKavo(DownloadHost& host);

    int16_t getDiveImm() const override { return m_diveCount; }
    bool downloadProfiles(ProgressIndicator& progressDownload) override;
    bool storeProfiles(Database& db, int32_t newFileID, int16_t& nDives, ProgressIndicator& progressDownload) override;
    // Nothing to read back: an empty value.
    QVariant loadProfiles() override { return QVariant(); }
    // Writes both arrays to VUMODump.out in the program folder.
    void saveProfiles() override;

    const std::array<int32_t, HISTORY_CELLS>& history() const { return m_history; }
    const std::vector<int32_t>& profiles() const { return m_profiles; }

private:
    // Counts the records of m_profiles into m_diveCount; an error inside takes
    // the last count back and still succeeds.
    void walk(int16_t& line);
    QString errorBlock(int16_t line, int32_t number, const QString& description) const;

    DownloadHost& m_host;
    std::array<int32_t, HISTORY_CELLS> m_history{};
    std::vector<int32_t> m_profiles = std::vector<int32_t>(PROFILE_CELLS, 0);
    int16_t m_diveCount = 0;
    int16_t m_recordPos = 51;
    int16_t m_walkIndex = 0;
};
