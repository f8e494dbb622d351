#pragma once
// The download of the Lorvek family (codes 8 and 16) through the R350 driver,
// the twin of DownloadKavo: five cells a sample, no version gate, one fixed
// error box for every failure of the library, and no diagnostic dump.

#include "DiveComputerDownload.h"

#include <array>
#include <cstdint>
#include <vector>

class DownloadHost;

class DownloadLORVEK final : public DiveComputerDownload {
public:
    static constexpr int32_t HISTORY_CELLS = 7;
    static constexpr int32_t PROFILE_CELLS = 30001;
    static constexpr int32_t LEN_STOR = 7;
    static constexpr int32_t LEN_PRO = 30000;

    explicit DownloadLORVEK(DownloadHost& host);

    int16_t getDiveImm() const override { return m_diveCount; }
    bool downloadProfiles(ProgressIndicator& progressDownload) override;
    bool storeProfiles(Database& db, int32_t newFileID, int16_t& nDives, ProgressIndicator& progressDownload) override;
    QVariant loadProfiles() override { return QVariant(); }
    void saveProfiles() override {}

    const std::array<int32_t, HISTORY_CELLS>& history() const { return m_history; }
    const std::vector<int32_t>& profiles() const { return m_profiles; }
    int16_t sampleCells() const { return m_sampleCells; }

private:
    void walk();

    DownloadHost& m_host;
    std::array<int32_t, HISTORY_CELLS> m_history{};
    std::vector<int32_t> m_profiles = std::vector<int32_t>(PROFILE_CELLS, 0);
    int16_t m_diveCount = 0;
    int16_t m_sampleCells = 0;
    int16_t m_recordPos = 51;
};
