#include "gui/platform/TabsFit.h"

#include <QProxyStyle>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

namespace {
// The style of the application, with the padding of a tab's text set.
class TabPadding final : public QProxyStyle {
public:
    explicit TabPadding(int space) : m_space(space) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        return metric == PM_TabBarTabHSpace ? m_space : QProxyStyle::pixelMetric(metric, option, widget);
    }

private:
    int m_space;
};
}  // namespace

void fitTabs(QTabWidget& tabs, const std::vector<std::vector<int>>& together) {
    QTabBar& bar = *tabs.tabBar();
    const int space = bar.style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, &bar);
    int fitting = space;
    for (const std::vector<int>& shown : together) {
        if (shown.empty()) continue;
        int texts = 0;
        for (const int i : shown) texts += bar.fontMetrics().size(Qt::TextShowMnemonic, bar.tabText(i)).width();
        // A tab is its text and its padding; the bar keeps a pixel at each end.
        const int room = tabs.width() - 2;
        fitting = std::min(fitting, (room - texts) / static_cast<int>(shown.size()));
    }
    if (fitting >= space) return;
    auto* padding = new TabPadding(std::max(4, fitting));
    padding->setParent(&bar);
    bar.setStyle(padding);
}
