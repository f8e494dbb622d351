#pragma once
// What the preferences dialog shows and stores, without widgets. It works on
// copies of the current settings made when the dialog loads; OK stores them
// (part into Settings, which takes effect at once, part straight into the
// settings store for the next start), Cancel stores nothing.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class SettingsPresenter {
public:
    static constexpr int kPages = 5;
    static constexpr int kPorts = 40;
    static constexpr int kDiverIcons = 6;
    static constexpr int kLanguages = 6;
    static constexpr int kOfferedColorSlots = 4;

    struct PageNode {
        QString key;  // "A0".."A4"
        int textNumber;
    };
    struct ModelOption {
        QString control;
        QString caption;  // fixed, not translated
        int32_t code;
    };
    struct MeasureLabels {
        QString depth, temperature, pressure, volume;
    };

    static const std::array<PageNode, kPages>& pageNodes();
    static const std::array<ModelOption, 8>& modelOptions();
    static const std::array<int, kLanguages>& languageTextNumbers();  // 2067..2072

    // Where the page frame goes, in twips: below the banner, down to just above
    // the buttons, across the rest of the window. A page stands inside it.
    struct Rect {
        int left, top, width, height;
        bool operator==(const Rect&) const = default;
    };
    static Rect pageFrameRect(const Rect& banner, int okTop, int scaleWidth);
    static Rect pageRect(const Rect& frame);
    static constexpr int kHiddenPageLeft = -20000;

    // Copies the current settings (loading step 4); the page tree is whole.
    SettingsPresenter();

    // Page tree.
    QStringList nodeKeys() const;  // the page nodes still in the tree
    bool isTreeEnabled() const { return m_treeEnabled; }
    void setEnabledOnlyA0();
    // Shows the page of a node key; the root ("settings") or an unknown key does nothing.
    void nodeClick(const QString& key);
    std::optional<int> currentPage() const { return m_currentPage; }
    bool isPageFilled(int page) const { return m_filled.at(static_cast<size_t>(page)); }
    QString bannerText() const { return m_banner; }

    // General page.
    std::optional<int> selectedModelOption() const;
    bool isLanguageEnabled(int language) const;
    std::optional<int> selectedLanguage() const;
    void chooseModel(int option);
    void chooseLanguage(int language);

    // Measurement page.
    std::optional<int16_t> selectedMeasureUnit() const;
    void chooseMeasureUnit(int16_t unit);
    MeasureLabels measureLabels() const { return m_measureLabels; }

    // Data Download page: combo item index (port - 1).
    std::optional<int> selectedPortIndex() const { return m_portIndex; }
    void choosePortIndex(int index);

    // Profile page.
    std::optional<int> selectedDiverOption() const { return m_diverOption; }
    void chooseDiverOption(int option);
    QStringList colorSlotNames() const;
    std::optional<int> selectedColorSlot() const { return m_colorSlot; }
    void selectColorSlot(int slot);
    bool areColorBoxesVisible() const { return m_colorSlot.has_value(); }
    // Colour of box 0 (screen) or 1 (printer) for the selected slot, as stored
    // (red + 256 green + 65536 blue).
    int32_t boxColor(int box) const;
    void setBoxColor(int box, int32_t color);
    // What a box can draw: the stored value, or the nearest colour when it is no colour.
    static int32_t drawableColor(int32_t color);

    // Statistics page.
    bool isAskForStatsTicked() const { return (m_newStatisticsMode & 1) != 0; }
    bool isStatsModeEnabled() const { return !isAskForStatsTicked(); }
    bool isAllLogbooksSelected() const { return (m_newStatisticsMode & 2) != 0; }
    void setAskForStats(bool ticked);
    void chooseAllLogbooks();
    void chooseOnlyLogbook();

    // OK: the next-start notices, then Settings, save(120) and the three stored values.
    void ok();

    // The working values.
    int32_t newDiveComputer() const { return m_newDiveComputer; }
    int16_t newLanguage() const { return m_newLanguage; }
    int16_t newMeasureUnit() const { return m_newMeasureUnit; }
    int16_t newComPort() const { return m_newComPort; }
    int16_t newDiverIcon() const { return m_newDiverIcon; }
    int16_t newStatisticsMode() const { return m_newStatisticsMode; }
    const std::vector<int32_t>& newProfileColors() const { return m_newProfileColors; }
    const std::vector<int32_t>& newPrinterColors() const { return m_newPrinterColors; }

private:
    void fillPage(int page);
    static MeasureLabels labelsFor(int16_t unit);

    // Values at loading.
    int16_t m_oldDiveComputer;
    int16_t m_oldLanguage;
    int16_t m_oldMeasureUnit;
    // Choices.
    int32_t m_newDiveComputer;
    int16_t m_newLanguage;
    int16_t m_newMeasureUnit;
    int16_t m_newComPort;
    int16_t m_newDiverIcon;
    int16_t m_newStatisticsMode;
    std::vector<int32_t> m_newProfileColors;
    std::vector<int32_t> m_newPrinterColors;

    bool m_treeEnabled = true;
    bool m_onlyGeneral = false;
    std::array<bool, kPages> m_filled{};
    std::optional<int> m_currentPage;
    QString m_banner;
    std::array<bool, kLanguages> m_languageEnabled{};
    std::optional<int> m_portIndex;
    std::optional<int> m_diverOption;
    std::optional<int> m_colorSlot;
    MeasureLabels m_measureLabels;
};
