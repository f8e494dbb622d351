/*
 * Builds the statistics window, fills its category tree and switches between its pages. load()
 * must run before the window is used: it obtains the tally, creates m_presenter from it and hands
 * the charts their models. From then on a category choice goes through tvSettings_NodeClick to the
 * presenter, which decides page and title, and applyLayout brings that page into view. All pages
 * exist from the start; the ones not shown are disabled and parked outside the window. m_layout
 * holds the geometry in twips and is recomputed from the window's pixel size whenever that
 * changes.
 */
#include "gui/stats/frmStats.h"

#include "gui/controls/xpButton.h"
#include "gui/platform/FormControls.h"
#include "gui/platform/FormRegistry.h"
#include "gui/platform/Localize.h"
#include "gui/platform/WindowGrowth.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/WindowFrame.h"
#include "gui/stats/StatChart.h"
#include "gui/stats/StatisticsCommand.h"
#include "platform/MessageService.h"
#include "platform/Twips.h"
#include "stats/StatisticsLoad.h"
#include "texts/Texts.h"

#include <QFrame>
#include <QLabel>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>

namespace {

// The presenter's category key is stored on the tree item under this role, so a choice does not
// depend on the translated text.
constexpr int kKeyRole = Qt::UserRole + 1;
constexpr int kTreeIndentation = 12;  // pixels a level
// The 8025 x 5505 twips of the layout are the client area: the tree reaches
// 90 twips above its bottom, the title 60 twips short of its right edge.
constexpr int kClientWidth = 8025;
constexpr int kClientHeight = 5505;
// Pages not shown wait far left of the window.
constexpr int kHiddenLeft = -20000;
// The history page's own size in the design layout.
constexpr int kHistoryWidth = 5610, kHistoryHeight = 4125;

QRect px(const QRect& twipsRect) {
    return twipsRectToPixels(twipsRect.left(), twipsRect.top(), twipsRect.width(), twipsRect.height());
}
QRect px(int l, int t, int w, int h) { return twipsRectToPixels(l, t, w, h); }

// One line of the history page: object names of the caption and value labels, the caption's text
// number, and the tops of the labels and of the rule below them, in twips. The order of kRows is
// also the index into m_values.
struct HistoryRow {
    const char* caption;
    int text;
    const char* value;
    int top;
    int frameTop;
};
// Rows 5 to 7 (consumption) stand 15 twips further right than rows 1 to 4.
constexpr HistoryRow kRows[] = {
    {"Label1", 1966, "lblMaxDepth", 60, 405},          {"Label2", 1967, "lblMinTemp", 675, 1020},
    {"Label3", 1968, "lblTotDives", 1290, 1650},       {"Label4", 1969, "lblTotTime", 1905, 2280},
    {"Label6", 1972, "lblAvgConsuption", 2490, 2865},  {"Label8", 1973, "lblMaxConsuption", 3045, 3420},
    {"Label10", 1974, "lblMinConsuption", 3600, 3975},
};

}  // namespace

// Creates the widgets only; the tree is still empty and m_presenter unset until load().
frmStats::frmStats(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmStats"));
    setModal(true);
    setProperty("Tag", QStringLiteral("1950"));
    setWindowTitle(QStringLiteral("1950"));
    setFont(formControls::font(QStringLiteral("Tahoma"), 8.25));
    setWindowFrame(*this, WindowFrame::Sizable, px(0, 0, kClientWidth, kClientHeight).size());

    m_tree = formControls::make<QTreeWidget>(this, "tvSettings", px(m_layout.tvSettings));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(true);
    // A category is chosen with the mouse or the arrow keys alike.
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { tvSettings_NodeClick(item); });

    m_title = formControls::make<QLabel>(this, "lbl_Setting", px(m_layout.lblSetting));
    m_title->setFont(formControls::font(QStringLiteral("Tahoma"), 18, true));
    formControls::fill(m_title, QColor(0x80, 0x80, 0x80));
    QPalette pal = m_title->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    m_title->setPalette(pal);

    m_frameBottom = formControls::make<QFrame>(this, "frameBottom", px(2070, 560, 5635, 4055));
    m_frameBottom->setFrameShape(QFrame::Box);
    m_frameBottom->setFrameShadow(QFrame::Sunken);

    // Page 0 takes the history labels and the others a chart each, so m_charts[0] stays null.
    // Disabling a parked page keeps the Tab key from moving the focus to something out of sight.
    for (int i = 0; i < StatisticsPresenter::PAGE_COUNT; ++i) {
        auto* page = formControls::make<QWidget>(this, qPrintable(QStringLiteral("picOptions%1").arg(i)),
                                                 px(kHiddenLeft, 630, kHistoryWidth, kHistoryHeight));
        page->setEnabled(false);
        m_pages[static_cast<size_t>(i)] = page;
        if (i == 0) continue;
        page->setProperty("Tag", QStringLiteral("CHART"));
        m_charts[static_cast<size_t>(i)] =
            formControls::make<StatChart>(page, qPrintable(QStringLiteral("chartStat%1").arg(i)), px(0, 0, 5130, 3570));
    }
    buildHistoryPage(m_pages[0]);

    m_ok = formControls::captioned<xpButton>(this, "cmdOk", px(m_layout.cmdOk), 1010);
    m_expand = formControls::captioned<xpButton>(this, "cmdExpand", px(m_layout.cmdExpand), 1970);
    connect(m_ok, &xpButton::Click, this, &frmStats::cmdOk_Click);
    connect(m_expand, &xpButton::Click, this, &frmStats::cmdExpand_Click);
}

frmStats::~frmStats() = default;

void frmStats::buildHistoryPage(QWidget* page) {
    const QFont rowFont = formControls::font(QStringLiteral("Tahoma"), 12, true);
    for (size_t r = 0; r < std::size(kRows); ++r) {
        const HistoryRow& row = kRows[r];
        const int shift = r < 4 ? 0 : 15;
        auto* caption =
            formControls::captioned<QLabel>(page, row.caption, px(90 + shift, row.top, 3765, 375), row.text);
        caption->setFont(rowFont);
        auto* value = formControls::make<QLabel>(page, row.value, px(3915 + shift, row.top, 1425, 375));
        value->setFont(rowFont);
        value->setAlignment(Qt::AlignCenter);
        formControls::fill(value, QColor(0xE0, 0xE0, 0xE0));
        // drawHistory writes by this index, so its list of texts must follow the order of kRows.
        m_values[r] = value;
        auto* line = formControls::make<QFrame>(page, qPrintable(QStringLiteral("Frame1_%1").arg(r)),
                                                px(90, row.frameTop, 5265, 120));
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
    }
}

// Puts one root item with the categories below it. Signals are blocked because a change of the
// current item would reach tvSettings_NodeClick, which shows an error box while there is no
// presenter.
void frmStats::buildTree() {
    // Filling the tree is no choice of a category.
    const QSignalBlocker quiet(m_tree);
    m_tree->clear();
    auto* root = new QTreeWidgetItem(m_tree, QStringList{getString(StatisticsPresenter::ROOT_TEXT)});
    root->setData(0, kKeyRole, QLatin1String(StatisticsPresenter::ROOT_KEY));
    // The tree's keys and texts are the presenter's; a throwaway one gives them before the dives are read.
    const StatisticsPresenter shape{StatisticsTally({})};
    for (const StatisticsPresenter::Category& c : shape.categories()) {
        auto* item = new QTreeWidgetItem(root, QStringList{getString(c.textId)});
        item->setData(0, kKeyRole, c.key);
    }
    fitTreeTexts();
}

void frmStats::fitTreeTexts() {
    // The tree is narrower than some category names: a small indentation keeps
    // more of them on one line, and a name that still does not fit widens the
    // tree and the window by as much (two lines would read as two entries).
    m_tree->setIndentation(kTreeIndentation);
    const int overflow = windowGrowth::entriesOverflow(*m_tree);
    if (overflow <= 0) return;
    // The layout must learn the new width before the window is resized, as both resizeEvent and
    // applyLayout place the widgets from it. An overflow of 10 pixels adds 150 twips.
    m_layout.widenTree(twips::fromPixels(overflow));
    resize(width() + overflow, height());
    // A window not yet visible gets its resize event only when shown, so the widgets are placed
    // here at once.
    applyLayout();
}

// The tree is built before centring because long category names can widen the window. An AppError
// from reading the dives passes through to the caller, with the window already registered and so
// still to be unloaded.
void frmStats::load() {
    localizeForm(this);
    forms::registerLoaded(this);
    buildTree();
    centerForm(this);

    StatisticsLoad loaded = loadStatistics(askMode ? askMode : [this] { return askStatsModeWithDialog(this); });
    m_statsMode = loaded.statsMode;
    // The mode is kept even when there is nothing to show; m_presenter stays empty, which is what
    // isReady() reports.
    if (loaded.outcome != StatisticsLoad::Outcome::Ready) return;
    // The charts receive pointers obtained from this presenter. Replacing it would leave them
    // pointing at destroyed models until setModel is called again.
    m_presenter.emplace(std::move(*loaded.tally));
    for (int i = 1; i < StatisticsPresenter::PAGE_COUNT; ++i)
        m_charts[static_cast<size_t>(i)]->setModel(&m_presenter->chart(i));

    QTreeWidgetItem* root = m_tree->topLevelItem(0);
    root->setExpanded(true);
    // Called directly, so the first page opens whether or not the tree reports a change of item.
    tvSettings_NodeClick(root->child(0));
}

// Searches the root and the one level below it, by key; null when the key is unknown or the tree
// is still empty.
QTreeWidgetItem* frmStats::node(const QString& key) const {
    QTreeWidgetItem* root = m_tree->topLevelItem(0);
    if (!root) return nullptr;
    if (root->data(0, kKeyRole).toString() == key) return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (root->child(i)->data(0, kKeyRole).toString() == key) return root->child(i);
    return nullptr;
}

// Null for page 0, which has no chart, and for an index out of range; applyLayout relies on this
// to skip the history page.
StatChart* frmStats::chartStat(int index) const {
    if (index < 1 || index >= StatisticsPresenter::PAGE_COUNT) return nullptr;
    return m_charts[static_cast<size_t>(index)];
}

QWidget* frmStats::picOptions(int index) const {
    if (index < 0 || index >= StatisticsPresenter::PAGE_COUNT) return nullptr;
    return m_pages[static_cast<size_t>(index)];
}

// The one way to change category, used by the tree's signal, load() and computeAllStatistics()
// alike.
void frmStats::tvSettings_NodeClick(QTreeWidgetItem* item) {
    if (!m_presenter) {
        msgBox(QStringLiteral("[frmStats.tvSettings_NodeClick] Recordset not set!"), MsgStyle::Critical);
        return;
    }
    // Qt reports a null current item when the tree loses its selection; the shown page then stays.
    if (!item) return;
    m_presenter->nodeClick(item->data(0, kKeyRole).toString());
    // Below zero no page has been chosen, so title and layout stay as they are.
    if (m_presenter->shownPage() < 0) return;
    m_title->setText(m_presenter->title());
    // A chart paints itself from its model, but the history labels hold copies of the values and
    // must be filled again.
    if (m_presenter->shownPage() == 0) drawHistory();
    if (m_tree->currentItem() != item) {
        // Needed when the call did not come from the tree: unblocked, selecting the item would
        // call this slot a second time.
        const QSignalBlocker quiet(m_tree);
        m_tree->setCurrentItem(item);
    }
    applyLayout();
}

// Takes each category through the same slot as a click; the last child remains the shown one.
void frmStats::computeAllStatistics() {
    if (!m_presenter) return;
    QTreeWidgetItem* root = m_tree->topLevelItem(0);
    for (int i = 0; i < root->childCount(); ++i) tvSettings_NodeClick(root->child(i));
}

void frmStats::drawHistory() {
    const HistoryValues& h = m_presenter->history();
    // Same order as kRows: texts[2], the total of dives, goes to lblTotDives.
    const QString texts[] = {h.maxDepth,       h.minTemp,        h.totDives,      h.totTime,
                             h.avgConsumption, h.maxConsumption, h.minConsumption};
    for (size_t r = 0; r < m_values.size(); ++r) {
        m_values[r]->setText(texts[r]);
        // Only the Air family has tank data; the captions stay.
        if (r >= 4) m_values[r]->setVisible(h.consumptionShown);
    }
}

void frmStats::cmdOk_Click() { done(QDialog::Accepted); }

void frmStats::cmdExpand_Click() {
    // Minimized is tested first because Qt can report a window as minimized and maximized at once.
    const StatsWindowState state = isMinimized()   ? StatsWindowState::Minimized
                                   : isMaximized() ? StatsWindowState::Maximized
                                                   : StatsWindowState::Normal;
    const StatsExpand next = toggleExpand(state);
    if (next.state == StatsWindowState::Maximized)
        showMaximized();
    else if (next.state == StatsWindowState::Normal)
        showNormal();
    // A text number of 0 leaves the caption unchanged.
    if (next.captionText) m_expand->setCaption(getString(next.captionText));
}

void frmStats::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    applyLayout();
}

// Recomputes the layout from the window's size and places every widget, then shows one page and
// parks the rest. At the design size of 535 x 367 pixels it works from 8025 x 5505 twips. It uses
// all the widgets without testing them, so it must not run before the constructor has made them.
void frmStats::applyLayout() {
    m_layout.resize(twips::fromPixels(width()), twips::fromPixels(height()));
    m_ok->setGeometry(px(m_layout.cmdOk));
    m_expand->setGeometry(px(m_layout.cmdExpand));
    m_title->setGeometry(px(m_layout.lblSetting));
    m_tree->setGeometry(px(m_layout.tvSettings));
    m_frameBottom->setGeometry(px(m_layout.frameBottom));
    // Without a presenter -1 matches no index, so all the pages are parked.
    const int shown = m_presenter ? m_presenter->shownPage() : -1;
    for (int i = 0; i < StatisticsPresenter::PAGE_COUNT; ++i) {
        QWidget* page = m_pages[static_cast<size_t>(i)];
        const bool on = i == shown;
        page->setEnabled(on);
        if (!on) {
            // Only the left edge moves, to about -1333 pixels; the geometry is set in full when
            // the page is shown again.
            page->move(twips::toPixels(kHiddenLeft), page->y());
            continue;
        }
        page->setGeometry(px(m_layout.page));
        // The frame around the page is a sibling widget, so the page is put on top of it.
        page->raise();
        if (StatChart* chart = chartStat(i)) chart->setGeometry(0, 0, page->width(), page->height());
    }
}
