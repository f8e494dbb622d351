/*
 * Builds the single settings object from built-in values, lets stored values replace them, and
 * writes chosen groups back on request. Between those two moments the methods work on members in
 * memory, so a change reaches the store only through save(). Language numbers and colour slots
 * index the six-entry tables below, which must stay in step with the LANG_ constants and
 * MAX_COLORS. The family of the current dive computer decides the dive codes.
 */
#include "model/Settings.h"

#include "model/Internationalization.h"
#include "model/ModelCodes.h"
#include "platform/AppError.h"
#include "platform/Convert.h"
#include "platform/ErrorText.h"
#include "platform/MessageService.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"
#include "platform/UserFolders.h"
#include "store/DiveQueries.h"
#include "texts/Texts.h"

#include <memory>

namespace {
// Indexed by language number and added to a base text number: Italian, 3, has offset 0 and uses
// the base numbers themselves, while German, 2, finds text 1000 at 31000.
constexpr std::array<int32_t, 6> kLanguageOffsets{10000, 20000, 30000, 0, 40000, 50000};
// Each language's help is a folder of HTML pages; this is its contents page.
constexpr std::array<const char*, 6> kHelpFiles{"help/VUMO2_e/contents.html", "help/VUMO2_f/contents.html",
                                                "help/VUMO2_d/contents.html", "help/VUMO2_i/contents.html",
                                                "help/VUMO2_p/contents.html", "help/VUMO2_s/contents.html"};
// Windows colour values: red + 256 * green + 65536 * blue.
constexpr std::array<int32_t, 6> kProfileDefaults{16776960, 65535, 255, 8388736, 128, 65280};
constexpr std::array<int32_t, 6> kPrinterDefaults{0, 65535, 255, 8388736, 128, 65280};

std::unique_ptr<Settings>& slot() {
    static std::unique_ptr<Settings> s;
    return s;
}

// A stored number that is missing, not a number or too large for its type falls
// back to the default: a damaged store must never leave the program without settings.
int16_t readInt16(const QString& key, int16_t def) {
    // The default is handed over as text and takes the same route through the parser as a stored
    // value. A stored "40000" overflows 16 bits and yields def, while "2.5" is rounded to 2.
    try {
        return convert::textToInt16(settingsStore::get(key, QString::number(def)));
    } catch (const AppError&) {
        return def;
    }
}

int32_t readInt32(const QString& key, int32_t def) {
    try {
        return convert::textToInt32(settingsStore::get(key, QString::number(def)));
    } catch (const AppError&) {
        return def;
    }
}
}  // namespace

Settings& Settings::instance() {
    // The slot is filled only after the constructor has finished, so the constructor must not call
    // instance(): that would start a second construction.
    if (!slot()) slot() = std::make_unique<Settings>();
    return *slot();
}

bool Settings::exists() { return static_cast<bool>(slot()); }

// References obtained from instance() dangle after this. The next instance() call builds a new
// object from the store, so unsaved changes are gone.
void Settings::release() { slot().reset(); }

// A bad slot makes at() throw std::out_of_range, not AppError; -1 becomes a huge size_t and is
// caught too.
int32_t Settings::defaultProfileColor(int s) { return kProfileDefaults.at(static_cast<size_t>(s)); }
int32_t Settings::defaultPrinterColor(int s) { return kPrinterDefaults.at(static_cast<size_t>(s)); }

Settings::Settings() {
    m_profileColors = kProfileDefaults;
    m_printerColors = kPrinterDefaults;
    m_dbFileName = QStringLiteral("dives.mdb");
    m_dbPath = programFolder::path();
    m_dataPath = userFolders::dataFolder();
    m_currentFile = QString();
    m_defaultFilter = diveQuery::allDives();
    // Has to be composed like unfilteredQuery(), because isFilterOn() compares the two texts.
    m_currentFilter = diveQuery::allDives().trimmed() + diveQuery::newestFirst();
    m_diveID = -1;
    m_logbookID = -1;
    m_diverIcon = readInt16(QStringLiteral("DiverIcon"), 1);
    m_diveComputer = readInt16(QStringLiteral("DiveComputer"), 1);
    m_comPort = readInt16(QStringLiteral("SerialPort"), 1);
    // The number is checked for fitting 16 bits but not for 0 to 5;
    // languageResourceOffsetIfKnown() handles one outside the table.
    m_language = readInt16(QStringLiteral("Language"), 3);
    m_statisticsMode = readInt16(QStringLiteral("Statistics"), 3);
    // Needs the default tables already copied in: the current element is the fallback for its own
    // key, so one damaged colour does not disturb the other slots.
    for (int i = 0; i < MAX_COLORS; ++i) {
        m_profileColors[i] = readInt32(QStringLiteral("proColor%1").arg(i), m_profileColors[i]);
        m_printerColors[i] = readInt32(QStringLiteral("ptrColor%1").arg(i), m_printerColors[i]);
    }
    m_debug = false;
}

int32_t Settings::getProfileColor(int32_t color) const {
    if (color < 0 || color >= MAX_COLORS) throw AppError::subscript(QStringLiteral("Settings.getProfileColor"));
    return m_profileColors[static_cast<size_t>(color)];
}

int32_t Settings::getPrinterColor(int32_t color) const {
    if (color < 0 || color >= MAX_COLORS) throw AppError::subscript(QStringLiteral("Settings.getPrinterColor"));
    return m_printerColors[static_cast<size_t>(color)];
}

std::vector<int32_t> Settings::currentProfileColors() const { return {m_profileColors.begin(), m_profileColors.end()}; }
std::vector<int32_t> Settings::currentPrinterColors() const { return {m_printerColors.begin(), m_printerColors.end()}; }

void Settings::setColors(std::array<int32_t, MAX_COLORS>& target, const std::vector<int32_t>& colors,
                         const char* member) {
    // Copying goes slot by slot, so a short list is applied in part: with four colours, slots 0 to
    // 3 change, the box appears once, and slots 4 and 5 keep their values. Entries beyond the
    // sixth are ignored without a message.
    for (size_t i = 0; i < target.size(); ++i) {
        if (i >= colors.size()) {
            const AppError e = AppError::subscript();
            msgBox(QStringLiteral("[Settings.%1]: Error setting the array values. Array lengths not match. \n ")
                       .arg(QLatin1String(member)) +
                   errorText::numbered(e, errorText::Joint::Dash));
            return;
        }
        target[i] = colors[i];
    }
}

void Settings::setCurrentProfileColors(const std::vector<int32_t>& c) {
    setColors(m_profileColors, c, "currentProfileColors");
}
void Settings::setCurrentPrinterColors(const std::vector<int32_t>& c) {
    setColors(m_printerColors, c, "currentPrinterColors");
}

std::optional<int32_t> Settings::languageResourceOffsetIfKnown() const {
    if (m_language < 0 || m_language > 5) return std::nullopt;
    return kLanguageOffsets[static_cast<size_t>(m_language)];
}

int32_t Settings::languageResourceOffset() const {
    const auto o = languageResourceOffsetIfKnown();
    if (!o) throw AppError::subscript(QStringLiteral("Settings.languageResourceOffset"));
    return *o;
}

bool Settings::isLanguageAvailable(uint8_t language) const {
    if (language > 5) return false;
    return !texts::byNumber(1000 + kLanguageOffsets[language]).isEmpty();
}

QString Settings::getHelpPathName(int16_t helpID) const {
    if (helpID < 0 || helpID > 5) return QString();
    // The two parts are joined without a separator, so dbPath() has to end in one.
    return dbPath() + QLatin1String(kHelpFiles[static_cast<size_t>(helpID)]);
}

QString Settings::unfilteredQuery() const { return defaultFilter() + diveQuery::newestFirst(); }

bool Settings::isFilterOn() const { return currentFilter() != unfilteredQuery(); }

bool Settings::isCurrentDiveComputerRGBM() const { return isRGBMFamily(m_diveComputer); }

bool Settings::isCurrentDiveComputerAir() const { return isAirFamily(m_diveComputer); }

int16_t Settings::getBottomTimeCode() const { return isTarselFamily(m_diveComputer) ? 3 : 2; }

int16_t Settings::getFreeDiveCode() const { return isTarselFamily(m_diveComputer) ? 2 : 99; }

void Settings::save(int32_t mode) const {
    // One notice for all the values when the file cannot be written.
    settingsStore::SaveGroup group;
    // SAVE_ALL is 0 and has no bit to test, hence the separate comparison. Mode 6 is 2 + 4 and
    // saves the language and the measure unit.
    const auto wants = [mode](int32_t bit) { return mode == SAVE_ALL || (mode & bit) != 0; };
    if (wants(SAVE_DIVE_COMPUTER)) settingsStore::save(QStringLiteral("DiveComputer"), QString::number(m_diveComputer));
    if (wants(SAVE_LANGUAGE)) settingsStore::save(QStringLiteral("Language"), QString::number(m_language));
    if (wants(SAVE_MEASURE_UNIT))
        settingsStore::save(QStringLiteral("MeasureUnit"),
                            QString::number(Internationalization::instance().measureUnit()));
    if (wants(SAVE_SERIAL_PORT)) settingsStore::save(QStringLiteral("SerialPort"), QString::number(m_comPort));
    if (wants(SAVE_DIVER_ICON)) settingsStore::save(QStringLiteral("DiverIcon"), QString::number(m_diverIcon));
    if (wants(SAVE_COLORS)) {
        // These keys must match the ones the constructor reads, or the colours fall back to their
        // defaults at the next start.
        for (int i = 0; i < MAX_COLORS; ++i) {
            settingsStore::save(QStringLiteral("proColor%1").arg(i), QString::number(m_profileColors[i]));
            settingsStore::save(QStringLiteral("ptrColor%1").arg(i), QString::number(m_printerColors[i]));
        }
    }
    if (wants(SAVE_STATISTICS)) settingsStore::save(QStringLiteral("Statistics"), QString::number(m_statisticsMode));
}
