#pragma once
// The one global settings object: what the user configured (dive computer,
// port, language, icon, statistics mode, colours), where the logbook and the
// program's own files are, and what the main window has selected. Persistent
// values are read at creation and written only by save(mode).

#include "model/ModelCodes.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class Settings {
public:
    static constexpr int16_t LANG_ENGLISH = 0;
    static constexpr int16_t LANG_FRANCAIS = 1;
    static constexpr int16_t LANG_GERMAN = 2;
    static constexpr int16_t LANG_ITALIAN = 3;
    static constexpr int16_t LANG_PORTUGUESE = 4;
    static constexpr int16_t LANG_SPANISH = 5;
    static constexpr int MAX_COLORS = 6;

    // Groups of save(mode).
    enum SaveGroup : int32_t {
        SAVE_ALL = 0,
        SAVE_DIVE_COMPUTER = 1,
        SAVE_LANGUAGE = 2,
        SAVE_MEASURE_UNIT = 4,
        SAVE_SERIAL_PORT = 8,
        SAVE_DIVER_ICON = 16,
        SAVE_COLORS = 32,
        SAVE_STATISTICS = 64,
    };

    // Created on first use; released at shut-down (and by tests).
    static Settings& instance();
    static bool exists();
    static void release();

    Settings();

    int16_t currentStatisticsMode() const { return m_statisticsMode; }
    void setCurrentStatisticsMode(int16_t v) { m_statisticsMode = v; }

    int32_t getMaxProfileColor() const { return MAX_COLORS; }
    // A slot outside 0..5 raises the subscript error (9).
    int32_t getProfileColor(int32_t color) const;
    int32_t getPrinterColor(int32_t color) const;
    std::vector<int32_t> currentProfileColors() const;
    std::vector<int32_t> currentPrinterColors() const;
    void setCurrentProfileColors(const std::vector<int32_t>& colors);
    void setCurrentPrinterColors(const std::vector<int32_t>& colors);

    int16_t currentDiverIcon() const { return m_diverIcon; }
    void setCurrentDiverIcon(int16_t v) { m_diverIcon = v; }

    // Raises the subscript error when the language index is outside 0..5.
    int32_t languageResourceOffset() const;
    std::optional<int32_t> languageResourceOffsetIfKnown() const;
    bool isLanguageAvailable(uint8_t language) const;
    QString getHelpPathName(int16_t helpID) const;
    bool isFilterOn() const;

    int32_t currentLogbookID() const { return m_logbookID; }
    void setCurrentLogbookID(int32_t v) { m_logbookID = v; }
    int32_t currentDiveID() const { return m_diveID; }
    void setCurrentDiveID(int32_t v) { m_diveID = v; }
    int16_t currentLanguage() const { return m_language; }
    void setCurrentLanguage(int16_t v) { m_language = v; }

    // The logbook lives in the diver's data folder; the program folder holds
    // only the program's own files (help, drivers, the empty logbook).
    QString databaseName() const { return dataPath() + dbFileName(); }
    QString dataPath() const { return m_dataPath.trimmed(); }
    void setDataPath(const QString& v) { m_dataPath = v; }
    QString dbPath() const { return m_dbPath.trimmed(); }
    void setDbPath(const QString& v) { m_dbPath = v; }
    void setDebugMode(bool v) { m_debug = v; }
    bool isDebugMode() const { return m_debug; }
    QString dbFileName() const { return m_dbFileName.trimmed(); }
    void setDbFileName(const QString& v) { m_dbFileName = v; }

    int16_t comPort() const { return m_comPort; }
    void setComPort(int16_t v) { m_comPort = v; }
    int32_t currentDiveComputer() const { return m_diveComputer; }
    void setCurrentDiveComputer(int32_t v) { m_diveComputer = v; }
    bool isCurrentDiveComputerRGBM() const;
    bool isCurrentDiveComputerAir() const;
    int16_t getBottomTimeCode() const;
    int16_t getFreeDiveCode() const;

    QString measureUnit() const { return m_measureUnit.trimmed(); }
    void setMeasureUnit(const QString& v) { m_measureUnit = v; }
    QString currentFile() const { return m_currentFile.trimmed(); }
    void setCurrentFile(const QString& v) { m_currentFile = v; }
    QString currentFilter() const { return m_currentFilter.trimmed(); }
    void setCurrentFilter(const QString& v) { m_currentFilter = v; }
    QString defaultFilter() const { return m_defaultFilter.trimmed(); }
    void setDefaultFilter(const QString& v) { m_defaultFilter = v; }
    // The unfiltered dive-list query: defaultFilter followed by the date order.
    QString unfilteredQuery() const;

    void save(int32_t mode) const;

    static int32_t defaultProfileColor(int slot);
    static int32_t defaultPrinterColor(int slot);

private:
    void setColors(std::array<int32_t, MAX_COLORS>& target, const std::vector<int32_t>& colors, const char* member);

    int16_t m_statisticsMode = 3;
    std::array<int32_t, MAX_COLORS> m_profileColors{};
    std::array<int32_t, MAX_COLORS> m_printerColors{};
    int16_t m_diverIcon = 1;
    int32_t m_logbookID = -1;
    int32_t m_diveID = -1;
    int16_t m_language = LANG_ITALIAN;
    QString m_dbPath;
    QString m_dataPath;
    bool m_debug = false;
    QString m_dbFileName;
    int16_t m_comPort = 1;
    int32_t m_diveComputer = dcKavo;
    QString m_measureUnit;
    QString m_currentFile;
    QString m_currentFilter;
    QString m_defaultFilter;
};
