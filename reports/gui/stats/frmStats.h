#pragma once
// The statistics window: the category tree, the history page and the seven
// chart pages, the title of the shown category, OK and Maximize. What it shows
// comes from StatisticsPresenter; its place and size from StatisticsLayout.
//
// Loading decides the mode (asking when the setting says so) and reads the
// dives. A cancelled question or an empty scope leaves the window not ready:
// its caller neither shows nor reads it, only unloads it.

#include "stats/StatisticsLayout.h"
#include "stats/StatisticsPresenter.h"

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

class QFrame;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class StatChart;
class xpButton;

class frmStats : public QDialog {
    Q_OBJECT
public:
    explicit frmStats(QWidget* parent = nullptr);
    ~frmStats() override;

    // The question when the setting asks; the mode dialog unless a caller sets it.
    std::function<int16_t()> askMode;

    // The load sequence: centre, translate, build the tree, decide the mode,
    // read the dives and open on the history page.
    void load();
    // 2 all logbooks, 0 the current logbook, -1 the question was cancelled.
    int16_t statsMode() const { return m_statsMode; }
    // True when there are statistics to show.
    bool isReady() const { return m_presenter.has_value(); }

    // Shows every category in tree order and leaves the errors page shown.
    void computeAllStatistics();

    QTreeWidget* tvSettings() const { return m_tree; }
    QTreeWidgetItem* node(const QString& key) const;
    StatChart* chartStat(int index) const;
    QWidget* picOptions(int index) const;
    const StatisticsPresenter* presenter() const { return m_presenter ? &*m_presenter : nullptr; }

public slots:
    void tvSettings_NodeClick(QTreeWidgetItem* node);
    void cmdOk_Click();
    void cmdExpand_Click();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildHistoryPage(QWidget* page);
    void buildTree();
    void fitTreeTexts();
    void drawHistory();
    void applyLayout();

    std::optional<StatisticsPresenter> m_presenter;
    StatisticsLayout m_layout;
    int16_t m_statsMode = 0;

    QTreeWidget* m_tree = nullptr;
    QLabel* m_title = nullptr;
    QFrame* m_frameBottom = nullptr;
    xpButton* m_ok = nullptr;
    xpButton* m_expand = nullptr;
    std::array<QWidget*, StatisticsPresenter::PAGE_COUNT> m_pages{};
    std::array<StatChart*, StatisticsPresenter::PAGE_COUNT> m_charts{};  // index 0 unused
    std::array<QLabel*, 7> m_values{};
};
