/*
 * Holds the working values of the dialog from opening to OK. The constructor copies them from
 * Settings and Internationalization, the choose and set methods change the copies, and ok() writes
 * them out. nodeClick() fills a page the first time it is opened, and filling may itself correct a
 * value, such as a port beyond the list; a page never opened therefore hands its value back as it
 * was loaded. The page, language and model tables are indexed by position, so their order matters.
 */
#include "preferences/SettingsPresenter.h"

#include "model/Internationalization.h"
#include "model/Settings.h"
#include "platform/MessageService.h"
#include "platform/SettingsStore.h"
#include "texts/Texts.h"

#include <algorithm>

namespace {
// The language number is what Settings keeps; the list's index is that number.
bool isLanguageIndex(int language) { return language >= 0 && language < SettingsPresenter::kLanguages; }

void notice(int textNumber) { msgBox(getString(textNumber), MsgStyle::Information, getString(1004)); }
}  // namespace

// The last digit of a key is its place in this array; nodeClick() depends on that when it turns
// the key into an index.
const std::array<SettingsPresenter::PageNode, SettingsPresenter::kPages>& SettingsPresenter::pageNodes() {
    static const std::array<PageNode, kPages> nodes{
        {{"A0", 2074}, {"A1", 2075}, {"A2", 2076}, {"A3", 2086}, {"A4", 2087}}};
    return nodes;
}

// The position is the option number that chooseModel() takes and selectedModelOption() returns.
// Codes are compared for equality, so a stored 3 selects nothing although 1 and 2 are both listed.
const std::array<SettingsPresenter::ModelOption, 8>& SettingsPresenter::modelOptions() {
    static const std::array<ModelOption, 8> options{{
        {"optKavo", "Kavo", 1},
        {"optSELKOR", "Selkor", 2},
        {"optKavoRGBM", "Kavo RGBM", 4},
        {"optLORVEK", "Lorvek", 8},
        {"optSELKOR_AIR", "Selkor Air", 16},
        {"optTARSEL", "Tarsel/Mirel", 32},
        {"optTesmo", "Tesmo", 64},
        {"optTarselBrevan", "Tarsel Brevan", 128},
    }};
    return options;
}

const std::array<int, SettingsPresenter::kLanguages>& SettingsPresenter::languageTextNumbers() {
    static const std::array<int, kLanguages> numbers{2067, 2068, 2069, 2070, 2071, 2072};
    return numbers;
}

// With the dialog's design sizes, a banner at 2055, 15 of 4965 by 465, okTop 4080 and scaleWidth
// 7080, the frame gets left 2055, top 530, width 4825 and height 3465. It ends at 3995, 85 twips
// above the buttons.
SettingsPresenter::Rect SettingsPresenter::pageFrameRect(const Rect& banner, int okTop, int scaleWidth) {
    return {banner.left, banner.top + banner.height + 50, scaleWidth - banner.left - 200, okTop - banner.top - 600};
}

// A frame of 4825 by 3465 at 2055, 530 gives a page of 4665 by 3045 at 2135, 730.
SettingsPresenter::Rect SettingsPresenter::pageRect(const Rect& frame) {
    return {frame.left + 80, frame.top + 200, frame.width - 160, frame.height - 420};
}

SettingsPresenter::SettingsPresenter() {
    const Settings& s = Settings::instance();
    const int16_t measureUnit = Internationalization::instance().measureUnit();
    // Settings reads the stored code as a 16-bit value, so it always fits here.
    m_oldDiveComputer = static_cast<int16_t>(s.currentDiveComputer());
    m_oldLanguage = s.currentLanguage();
    m_oldMeasureUnit = measureUnit;
    m_newDiveComputer = s.currentDiveComputer();
    m_newLanguage = s.currentLanguage();
    m_newMeasureUnit = measureUnit;
    m_newComPort = s.comPort();
    m_newDiverIcon = s.currentDiverIcon();
    m_newStatisticsMode = s.currentStatisticsMode();
    m_newProfileColors = s.currentProfileColors();
    m_newPrinterColors = s.currentPrinterColors();
    nodeClick(QStringLiteral("A0"));
}

QStringList SettingsPresenter::nodeKeys() const {
    if (m_onlyGeneral) return {QStringLiteral("A0")};
    QStringList keys;
    for (const auto& n : pageNodes()) keys << n.key;
    return keys;
}

// One-way: nothing sets m_onlyGeneral back. From here nodeKeys() lists A0 alone, so nodeClick()
// ignores the other pages.
void SettingsPresenter::setEnabledOnlyA0() {
    m_onlyGeneral = true;
    m_treeEnabled = false;
    nodeClick(QStringLiteral("A0"));
}

void SettingsPresenter::nodeClick(const QString& key) {
    if (!nodeKeys().contains(key)) return;  // the root, or a page no longer in the tree
    const int page = key.right(1).toInt();
    m_banner = getString(pageNodes()[static_cast<size_t>(page)].textNumber) + QLatin1Char(' ');
    // Filled once only: filling again would read the stored port and diver icon and overwrite
    // choices made earlier in the dialog.
    if (!m_filled[static_cast<size_t>(page)]) {
        fillPage(page);
        m_filled[static_cast<size_t>(page)] = true;
    }
    m_currentPage = page;
}

void SettingsPresenter::fillPage(int page) {
    const Settings& s = Settings::instance();
    switch (page) {
    case 0:
        // The model and language choices show the loaded values; a code or language
        // that has no option leaves every option clear.
        for (int i = 0; i < kLanguages; ++i)
            m_languageEnabled[static_cast<size_t>(i)] = s.isLanguageAvailable(static_cast<uint8_t>(i));
        break;
    case 1:
        // An unknown unit is left as it is: no button is selected and the labels stay empty until
        // one is chosen.
        if (m_newMeasureUnit == Internationalization::STANDARD || m_newMeasureUnit == Internationalization::IMPERIAL)
            chooseMeasureUnit(m_newMeasureUnit);
        break;
    case 2:
        // A stored port beyond the list shows the nearest one, which OK then stores.
        choosePortIndex(std::clamp(s.comPort() - 1, 0, kPorts - 1));
        break;
    case 3:
        // A stored icon 9 becomes option 5, which is icon 6; a 0 becomes option 0, icon 1. The
        // corrected number is what ok() then stores.
        chooseDiverOption(std::clamp(s.currentDiverIcon() - 1, 0, kDiverIcons - 1));
        selectColorSlot(0);
        break;
    case 4: break;  // the statistics controls show the mode as it is; filling changes nothing
    default: break;
    }
}

std::optional<int> SettingsPresenter::selectedModelOption() const {
    const auto& options = modelOptions();
    for (size_t i = 0; i < options.size(); ++i)
        if (options[i].code == m_newDiveComputer) return static_cast<int>(i);
    return std::nullopt;
}

bool SettingsPresenter::isLanguageEnabled(int language) const {
    return isLanguageIndex(language) && m_languageEnabled[static_cast<size_t>(language)];
}

// A number without a button gives no selection, yet m_newLanguage keeps it, and ok() writes it
// back unless a language is chosen.
std::optional<int> SettingsPresenter::selectedLanguage() const {
    if (!isLanguageIndex(m_newLanguage)) return std::nullopt;
    return m_newLanguage;
}

void SettingsPresenter::chooseModel(int option) {
    if (option < 0 || option >= static_cast<int>(modelOptions().size())) return;
    m_newDiveComputer = modelOptions()[static_cast<size_t>(option)].code;
}

void SettingsPresenter::chooseLanguage(int language) {
    if (isLanguageIndex(language)) m_newLanguage = static_cast<int16_t>(language);
}

std::optional<int16_t> SettingsPresenter::selectedMeasureUnit() const {
    if (m_newMeasureUnit == Internationalization::STANDARD || m_newMeasureUnit == Internationalization::IMPERIAL)
        return m_newMeasureUnit;
    return std::nullopt;
}

SettingsPresenter::MeasureLabels SettingsPresenter::labelsFor(int16_t unit) {
    // The unit symbols come from the units object in the chosen system; its own
    // system is put back at once, as the program keeps running in it.
    Internationalization& units = Internationalization::instance();
    const int16_t saved = units.measureUnit();
    units.setMeasureUnit(unit);
    // Each text number is followed by its imperial counterpart: temperature is 2059 in the
    // standard system and 2060 in the imperial one.
    const int imperial = unit == Internationalization::IMPERIAL ? 1 : 0;
    const auto symbol = [](const QString& s) { return QStringLiteral(" (") + s + QLatin1Char(')'); };
    MeasureLabels l;
    l.depth = getString(2057 + imperial) + symbol(units.getDepthString());
    l.temperature = getString(2059 + imperial) + symbol(units.getTemperatureString());
    l.pressure = getString(2061 + imperial);
    l.volume = getString(2063 + imperial) + symbol(units.getVolumeString());
    // Must be reached on every path: an early return above would leave the whole program in the
    // previewed system.
    units.setMeasureUnit(saved);
    return l;
}

void SettingsPresenter::chooseMeasureUnit(int16_t unit) {
    if (unit != Internationalization::STANDARD && unit != Internationalization::IMPERIAL) return;
    m_measureLabels = labelsFor(unit);
    m_newMeasureUnit = unit;
}

void SettingsPresenter::choosePortIndex(int index) {
    if (index < 0 || index >= kPorts) return;
    m_portIndex = index;
    m_newComPort = static_cast<int16_t>(index + 1);
}

void SettingsPresenter::chooseDiverOption(int option) {
    if (option < 0 || option >= kDiverIcons) return;
    m_diverOption = option;
    m_newDiverIcon = static_cast<int16_t>(option + 1);
}

QStringList SettingsPresenter::colorSlotNames() const {
    QStringList names;
    for (int slot = 0; slot < kOfferedColorSlots; ++slot) names << getString(1210 + slot);
    return names;
}

void SettingsPresenter::selectColorSlot(int slot) {
    if (slot >= 0 && slot < kOfferedColorSlots) m_colorSlot = slot;
}

int32_t SettingsPresenter::boxColor(int box) const {
    if (!m_colorSlot) return 0;
    const auto& colors = box == 0 ? m_newProfileColors : m_newPrinterColors;
    // Both colour lists need an entry for each offered slot, as at() throws when the slot lies
    // past the end.
    return colors.at(static_cast<size_t>(*m_colorSlot));
}

void SettingsPresenter::setBoxColor(int box, int32_t color) {
    if (!m_colorSlot || (box != 0 && box != 1)) return;
    auto& colors = box == 0 ? m_newProfileColors : m_newPrinterColors;
    colors.at(static_cast<size_t>(*m_colorSlot)) = color;
}

// For drawing only: -1 is shown as 0 (black) and 0x1000000 as 0xFFFFFF (white), while the stored
// number stays.
int32_t SettingsPresenter::drawableColor(int32_t color) { return std::clamp(color, 0, 0xFFFFFF); }

// The bit of value 1 carries the tick and the bit of value 2 the logbook choice, so each changes
// without disturbing the other: ticking turns 2 into 3, unticking turns 3 back into 2.
void SettingsPresenter::setAskForStats(bool ticked) {
    if (ticked)
        m_newStatisticsMode = static_cast<int16_t>(m_newStatisticsMode | 1);
    else
        m_newStatisticsMode = static_cast<int16_t>(m_newStatisticsMode & ~1);
}

void SettingsPresenter::chooseAllLogbooks() { m_newStatisticsMode = static_cast<int16_t>(m_newStatisticsMode | 2); }
void SettingsPresenter::chooseOnlyLogbook() { m_newStatisticsMode = static_cast<int16_t>(m_newStatisticsMode & ~2); }

void SettingsPresenter::ok() {
    bool stored = false;
    {
        // One box for every value of this OK when the file cannot be written.
        settingsStore::SaveGroup group;
        Settings& s = Settings::instance();
        s.setCurrentDiverIcon(m_newDiverIcon);
        s.setComPort(m_newComPort);
        s.setCurrentStatisticsMode(m_newStatisticsMode);
        s.setCurrentProfileColors(m_newProfileColors);
        s.setCurrentPrinterColors(m_newPrinterColors);
        s.save(Settings::SAVE_SERIAL_PORT | Settings::SAVE_DIVER_ICON | Settings::SAVE_COLORS |
               Settings::SAVE_STATISTICS);

        // For the next start only: the running program keeps its model, language and units.
        settingsStore::save(QStringLiteral("DiveComputer"), QString::number(m_newDiveComputer));
        settingsStore::save(QStringLiteral("Language"), QString::number(m_newLanguage));
        settingsStore::save(QStringLiteral("MeasureUnit"), QString::number(m_newMeasureUnit));
        // Read after the last save and before the group goes out of scope, so it covers every
        // value written above.
        stored = !group.hasFailed();
    }
    // A change takes effect next time only when it was stored: after a
    // failure, the failure alone is told.
    if (!stored) return;
    // Units and language share one notice, the model has its own. Changing units and language
    // gives 2079, units alone 2078, language alone 2077; a changed model adds 2080 after it.
    if (m_newMeasureUnit != m_oldMeasureUnit)
        notice(m_newLanguage != m_oldLanguage ? 2079 : 2078);
    else if (m_newLanguage != m_oldLanguage)
        notice(2077);
    if (m_newDiveComputer != m_oldDiveComputer) notice(2080);
}
