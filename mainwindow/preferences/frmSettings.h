#pragma once
// The preferences dialog: a page tree on the left, the page of the selected
// node on the right under a title banner, OK and Cancel. It draws what
// SettingsPresenter decides and forwards every click to it; it unloads itself
// on OK, Cancel and its close box.

#include "preferences/SettingsPresenter.h"

#include <QColor>
#include <QDialog>
#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
class xpButton;

class frmSettings : public QDialog {
    Q_OBJECT
public:
    explicit frmSettings(QWidget* parent = nullptr);

    // The loading sequence; registers the dialog as loaded.
    void load();
    // Reduces the dialog to its General page.
    void setEnabledOnlyA0();
    // Shows the page of a node of the page tree; the root does nothing.
    void tvSettings_NodeClick(QTreeWidgetItem* node);
    QTreeWidgetItem* node(const QString& key) const;

    // Callers may restyle the banner after loading (the first-start prompt does).
    QLabel* lbl_Setting() const { return m_banner; }
    SettingsPresenter& presenter() { return m_presenter; }
    QTreeWidget* tvSettings() const { return m_tree; }

    // The colour dialog; replaced in tests. Returns nothing when cancelled.
    std::function<std::optional<QColor>(const QColor& preset)> chooseColor;

    static QColor toQColor(int32_t windowsColor);
    static int32_t fromQColor(const QColor& color);

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();
    void picColor_DblClick(int box);

protected:
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPages();
    void buildGeneralPage(QWidget* page);
    void buildMeasurementPage(QWidget* page);
    void buildDownloadPage(QWidget* page);
    void buildProfilePage(QWidget* page);
    void buildStatisticsPage(QWidget* page);
    void buildTree();
    void showCurrentPage();
    void sync();

    SettingsPresenter m_presenter;
    bool m_unloading = false;
    QTreeWidget* m_tree = nullptr;
    QLabel* m_banner = nullptr;
    QFrame* m_frameBottom = nullptr;
    std::array<QWidget*, SettingsPresenter::kPages> m_pages{};
    xpButton* m_ok = nullptr;
    xpButton* m_cancel = nullptr;
    std::array<QRadioButton*, 8> m_models{};
    std::array<QRadioButton*, SettingsPresenter::kLanguages> m_languages{};
    QRadioButton* m_standard = nullptr;
    QRadioButton* m_imperial = nullptr;
    std::array<QLabel*, 4> m_valueLabels{};
    QComboBox* m_ports = nullptr;
    std::array<QRadioButton*, SettingsPresenter::kDiverIcons> m_divers{};
    QListWidget* m_colorList = nullptr;
    std::array<QFrame*, 2> m_colorBoxes{};
    std::array<QLabel*, 2> m_colorLabels{};
    QCheckBox* m_askForStats = nullptr;
    QGroupBox* m_statsMode = nullptr;
    QRadioButton* m_allLogbooks = nullptr;
    QRadioButton* m_onlyLogbook = nullptr;
};
