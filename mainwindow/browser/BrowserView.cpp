#include "browser/BrowserView.h"

#include "calendar/CalendarPage.h"
#include "editing/EditingCommands.h"
#include "export/SampleExportBar.h"
#include "frame/MainFrameLayout.h"
#include "frame/MainFramePresenter.h"
#include "gui/platform/CachedTextDelegate.h"
#include "gui/platform/Localize.h"
#include "gui/platform/WindowHelpers.h"
#include "pagewidgets/BrowserArtwork.h"
#include "pagewidgets/DiveListModel.h"
#include "pagewidgets/ListColumns.h"
#include "platform/AppError.h"
#include "platform/Twips.h"
#include "store/LogbookChooser.h"

#include <QAbstractItemDelegate>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeView>
#include <QTreeWidget>

namespace {
constexpr int kKeyRole = Qt::UserRole + 1;  // the key an item keeps: a node's, a list column's
// The icon of a logbook node: the closed book, the open one while selected.
constexpr int kLogbookNodeIcon = 100 + LogbookTree::IMAGE_LOGBOOK_OPEN;
constexpr int kPageMargin = mainFrameLayout::kMargin;

QString numbered(int textNumber) { return QString::number(textNumber); }

// The node of a tree item, read from the key it keeps as text.
NodeKey keyOf(const QTreeWidgetItem* item) { return NodeKey::parse(item->data(0, kKeyRole).toString()); }

// A tree or list whose rows are all as high as the first (one face, one icon
// size), so the view measures no row to lay out or draw thousands of them and
// asks only for the rows it shows, each text laid out once.
template <typename View>
View* rowsView(QWidget* parent, const char* name) {
    auto* view = new View(parent);
    view->setObjectName(QLatin1String(name));
    view->setUniformRowHeights(true);
    view->setItemDelegate(new CachedTextDelegate(view));
    return view;
}
}  // namespace

BrowserView::BrowserView(BrowserPresenter& browser, MainFramePresenter& frame, EditingCommands& editing,
                         QTreeWidgetItem*& currentNode, int& drawing)
    : m_browser(browser), m_frame(frame), m_editing(editing), m_currentNode(currentNode), m_drawing(drawing) {}

BrowserView::~BrowserView() {
    m_browser.changed = nullptr;
    m_browser.treeRebuilt = nullptr;
    m_browser.treeChanged = nullptr;
    disconnect(m_labelEdit);
}

void BrowserView::buildTree(QWidget* page) {
    m_tree = rowsView<QTreeWidget>(page, "tvTreeView");
    m_tree->setHeaderHidden(true);
    m_tree->setGeometry(twipsRectToPixels(105, 90, mainFrameLayout::kTreeColumnWidth - 30, 3000));
}

void BrowserView::buildLists(QWidget* page) {
    // The logbook list and the dive list share one place; one shows at a time.
    m_listView = rowsView<QTreeWidget>(page, "lvListView");
    m_listView->setRootIsDecorated(false);
    const std::pair<const char*, int> columns[]{
        {"LOGBOOK", 1490}, {"DIVES_NUMBER", 1491}, {"MAX_DEPTH", 1492}, {"MIN_TEMPERATURE", 1493}};
    m_listView->setColumnCount(4);
    for (int c = 0; c < 4; ++c) {
        m_listView->headerItem()->setData(c, localize::kTagRole, numbered(columns[c].second));
        m_listView->headerItem()->setData(c, kKeyRole, QLatin1String(columns[c].first));
    }
    m_diveRecord = rowsView<QTreeView>(page, "lvDiveRecord");
    m_diveRecord->setRootIsDecorated(false);
    m_diveListModel = new DiveListModel([this]() -> const listPages::DiveList& { return m_browser.diveList(); },
                                        [this](int image) { return logBookIcon(image); }, m_diveRecord);
    for (int c = 0; c < DiveListModel::kColumns; ++c)
        m_diveListModel->setHeaderData(c, Qt::Horizontal, numbered(1500 + c), localize::kTagRole);
    m_diveRecord->setModel(m_diveListModel);
    m_diveRecord->hide();
    m_listView->move(twips::toPixels(kPageMargin), twips::toPixels(kPageMargin));
}

void BrowserView::buildPages(QWidget* frameSettings, QWidget* frameTechnicalInfo) {
    m_pageWidgets.build(frameSettings, frameTechnicalInfo);
}

void BrowserView::buildProfileInfo(QWidget* frame) {
    m_profileInfo = new QTreeWidget(frame);
    m_profileInfo->setObjectName(QStringLiteral("lvProfileInfo"));
    m_profileInfo->setRootIsDecorated(false);
    m_profileInfo->setUniformRowHeights(true);
    // The export toolbar of the sample table stands above it.
    m_sampleExport =
        new SampleExportBar(frame, [this]() -> const std::vector<sampleTable::Row>& { return m_browser.sampleRows(); });
    m_profileInfo->move(twips::toPixels(kPageMargin), twips::toPixels(450));
    const int headers[]{1470, 1471, 1472, 1473, 1478, 1479};
    m_profileInfo->setColumnCount(6);
    for (int c = 0; c < 6; ++c) m_profileInfo->headerItem()->setData(c, localize::kTagRole, numbered(headers[c]));
    listColumns::fitSampleTable(*m_profileInfo, m_sampleLongest);
}

void BrowserView::attach(QTabWidget* diveTabs, CalendarPage* calendar) {
    m_tabDive = diveTabs;
    m_calendar = calendar;
    m_browser.treeRebuilt = [this] { drawTree(); };
    m_browser.treeChanged = [this](const BrowserPresenter::TreeChange& change) { drawTreeChange(change); };
    m_browser.changed = [this] { drawBrowser(); };
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { tvTreeView_NodeClick(item); });
    // A click on the node that is already current selects it again (it does nothing unless the
    // last selection failed, when it retries). A click whose selection failed has the highlight
    // back on the node shown by its release: it asks nothing a second time.
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (item == m_tree->currentItem()) tvTreeView_NodeClick(item);
    });
    // A logbook's dive items are made when it is first opened.
    connect(m_tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { tvTreeView_Expand(item); });
    connect(m_tabDive, &QTabWidget::currentChanged, this, [this](int index) { tabDive_CurrentChanged(index); });
}

void BrowserView::hideListColumns() {
    QHeaderView* header = m_listView->header();
    header->setMinimumSectionSize(0);
    header->setStretchLastSection(false);  // a hidden last column must stay hidden
    for (int c = 0; c < m_listView->columnCount(); ++c) {
        const QString key = m_listView->headerItem()->data(c, kKeyRole).toString();
        if (key == QLatin1String("MAX_DEPTH") || key == QLatin1String("MIN_TEMPERATURE")) header->resizeSection(c, 0);
    }
}

void BrowserView::showFirstDiveTab() {
    m_tabDive->setCurrentIndex(0);
    m_lastShownTab = 0;
}

void BrowserView::fitSampleTable() { listColumns::fitSampleTable(*m_profileInfo, m_sampleLongest); }

void BrowserView::editCurrentLabel() {
    if (!m_currentNode) return;
    QTreeWidgetItem* item = m_currentNode;
    const NodeKey key = keyOf(item);
    const QString oldText = item->text(0);
    disconnect(m_labelEdit);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    // The edit ends when its editor closes: confirmed (also unchanged) or
    // left with Escape. The check runs once the editor has let go of the
    // item, since a stored name rebuilds the tree.
    m_labelEdit = connect(m_tree->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
                          [this, key, oldText](QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
                              disconnect(m_labelEdit);
                              if (QTreeWidgetItem* node = m_treeItems.value(key))
                                  node->setFlags(node->flags() & ~Qt::ItemIsEditable);
                              if (hint == QAbstractItemDelegate::RevertModelCache) return;
                              const QString newText = editor->property("text").toString();
                              QMetaObject::invokeMethod(
                                  this,
                                  [this, key, oldText, newText] {
                                      if (!m_editing.tvTreeView_AfterLabelEdit(newText)) return;
                                      if (QTreeWidgetItem* node = m_treeItems.value(key)) node->setText(0, oldText);
                                  },
                                  Qt::QueuedConnection);
                          });
    m_tree->editItem(item, 0);
    // The label's line takes what a logbook's name holds.
    for (QLineEdit* line : m_tree->viewport()->findChildren<QLineEdit*>()) line->setMaxLength(LogbookChooser::MAX_NAME);
}

void BrowserView::tvTreeView_NodeClick(QTreeWidgetItem* item) {
    if (m_drawing || !item) return;
    if (m_browser.tvTreeview_nodeClic(keyOf(item), false)) return;
    // The view selects the clicked item (or the one a key moved to) after it
    // has told of the new current item: the highlight goes back to the node
    // shown once the click is done.
    QMetaObject::invokeMethod(
        this,
        [this] {
            QTreeWidgetItem* shown = treeItem(m_browser.treeSelection());
            if (!shown || (m_tree->currentItem() == shown && m_tree->selectedItems() == QList{shown})) return;
            ++m_drawing;
            m_tree->setCurrentItem(shown);
            --m_drawing;
        },
        Qt::QueuedConnection);
}

void BrowserView::tabDive_CurrentChanged(int index) {
    const int left = m_lastShownTab;
    m_lastShownTab = index;
    if (m_drawing || index < 0) return;
    m_browser.tabDive_Click(left, index);
}

QIcon BrowserView::logBookIcon(int image) {
    auto it = m_icons.find(image);
    if (it != m_icons.end()) return it.value();
    QIcon icon;
    if (image == kLogbookNodeIcon) {
        // A logbook node: closed, and open while it is selected.
        icon = browserArtwork::logBookIcon(LogbookTree::IMAGE_LOGBOOK_CLOSED);
        icon.addPixmap(browserArtwork::logBookIcon(LogbookTree::IMAGE_LOGBOOK_OPEN).pixmap(16, 16), QIcon::Selected);
    } else {
        icon = browserArtwork::logBookIcon(image);
    }
    return m_icons.insert(image, icon).value();
}

QTreeWidgetItem* BrowserView::makeTreeItem(const LogbookTree::Node& n) {
    auto* item = new QTreeWidgetItem;
    item->setText(0, n.text);
    item->setData(0, kKeyRole, n.key.text());
    item->setIcon(0, logBookIcon(n.image == LogbookTree::IMAGE_LOGBOOK_CLOSED ? kLogbookNodeIcon : n.image));
    if (n.bold) {
        QFont bold = m_tree->font();
        bold.setBold(true);
        item->setFont(0, bold);
    }
    m_treeItems.insert(n.key, item);
    return item;
}

void BrowserView::drawTree() {
    ++m_drawing;
    LogbookTree& tree = m_browser.tree();
    m_tree->setUpdatesEnabled(false);
    m_tree->clear();
    m_treeItems.clear();
    m_currentNode = nullptr;
    if (!tree.isEmpty()) {
        QTreeWidgetItem* root = makeTreeItem(tree.root());
        QList<QTreeWidgetItem*> logbooks;
        for (const NodeKey& key : tree.logbookKeys()) {
            QTreeWidgetItem* item = makeTreeItem(*tree.node(key));
            // A logbook shows that it can be opened before its dive items exist.
            if (tree.diveCount(key) > 0) item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
            logbooks << item;
        }
        root->addChildren(logbooks);
        m_tree->addTopLevelItem(root);
        for (QTreeWidgetItem* item : std::as_const(logbooks))
            if (tree.hasDiveNodes(keyOf(item))) drawDives(item);
        // The node in view: its logbook opens with it.
        QTreeWidgetItem* inView = m_treeItems.value(tree.nodeInView(), root);
        for (QTreeWidgetItem* p = inView->parent(); p; p = p->parent()) p->setExpanded(true);
        inView->setExpanded(true);
        m_tree->scrollToItem(inView);
    }
    // The dive list reads its rows from the tree built anew.
    m_diveListModel->refill();
    m_diveListFitted = false;
    m_calendar->treeRebuilt();
    m_tree->setUpdatesEnabled(true);
    --m_drawing;
}

void BrowserView::drawDives(QTreeWidgetItem* logbook) {
    if (!logbook || logbook->childCount() > 0) return;
    const NodeKey key = keyOf(logbook);
    LogbookTree& tree = m_browser.tree();
    if (!tree.hasDiveNodes(key)) return;
    const std::vector<LogbookTree::Node>& dives = tree.dives(key);
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(dives.size()));
    // One icon object per image, shared by every item.
    QHash<int, QIcon> icons;
    for (const LogbookTree::Node& n : dives) {
        auto* item = new QTreeWidgetItem;
        item->setText(0, n.text);
        item->setData(0, kKeyRole, n.key.text());
        auto icon = icons.find(n.image);
        if (icon == icons.end()) icon = icons.insert(n.image, logBookIcon(n.image));
        item->setIcon(0, *icon);
        m_treeItems.insert(n.key, item);
        items << item;
    }
    logbook->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    logbook->addChildren(items);
}

void BrowserView::tvTreeView_Expand(QTreeWidgetItem* item) {
    if (!item || item->childCount() > 0) return;
    const NodeKey key = keyOf(item);
    if (!key.isLogbook()) return;
    if (!m_browser.openLogbook(key)) return;
    ++m_drawing;
    m_tree->setUpdatesEnabled(false);
    drawDives(item);
    m_tree->setUpdatesEnabled(true);
    --m_drawing;
}

QTreeWidgetItem* BrowserView::treeItem(const NodeKey& key) {
    if (QTreeWidgetItem* item = m_treeItems.value(key)) return item;
    if (!key.isDive()) return nullptr;
    const LogbookTree::Node* node = nullptr;
    try {
        node = m_browser.tree().findDive(key);
    } catch (const AppError&) {
        return nullptr;
    }
    if (!node) return nullptr;
    ++m_drawing;
    drawDives(m_treeItems.value(node->parent));
    --m_drawing;
    return m_treeItems.value(key);
}

void BrowserView::drawTreeChange(const BrowserPresenter::TreeChange& change) {
    ++m_drawing;
    bool rowsMoved = false;
    QTreeWidgetItem* item = m_treeItems.value(change.key);
    const LogbookTree::Node* node = m_browser.tree().node(change.key);
    switch (change.kind) {
    case BrowserPresenter::TreeChange::Kind::Removed:
        if (item) {
            // The parent becomes the tree's selected node first, then the node
            // goes: the view never looks for another current row among the
            // node's siblings.
            for (QTreeWidgetItem* c = m_tree->currentItem(); c; c = c->parent())
                if (c == item) {
                    m_tree->setCurrentItem(item->parent());
                    break;
                }
            for (int c = 0; c < item->childCount(); ++c) m_treeItems.remove(keyOf(item->child(c)));
            m_treeItems.remove(change.key);
            if (m_currentNode == item) m_currentNode = nullptr;
            delete item;  // leaves its parent, with its children
        }
        break;
    case BrowserPresenter::TreeChange::Kind::Relabelled:
        if (item && node) item->setText(0, node->text);
        break;
    case BrowserPresenter::TreeChange::Kind::Opened:
        if (item) {
            m_tree->setUpdatesEnabled(false);
            drawDives(item);
            m_tree->setUpdatesEnabled(true);
        }
        --m_drawing;
        return;
    case BrowserPresenter::TreeChange::Kind::Moved:
        if (item && node) {
            item->setText(0, node->text);
            if (QTreeWidgetItem* logbook = item->parent(); logbook && logbook->indexOfChild(item) != change.position) {
                const bool selected = m_tree->currentItem() == item;
                logbook->takeChild(logbook->indexOfChild(item));
                logbook->insertChild(change.position, item);
                if (selected) m_tree->setCurrentItem(item);
                rowsMoved = true;
            }
        }
        break;
    }
    // The dive list reads its rows from the tree, where a dive has gone or
    // moved: the view lets go of the rows it held. A logbook's new name is not
    // among them. The selection that follows fits the columns when it fills
    // the list again.
    if (change.kind != BrowserPresenter::TreeChange::Kind::Relabelled) {
        m_diveListModel->refill();
        m_diveListFitted = false;
    }
    // The tree lays out its rows now: laid out while it is drawn, it would ask
    // to be drawn a second time.
    if (change.kind == BrowserPresenter::TreeChange::Kind::Removed || rowsMoved) m_tree->doItemsLayout();
    m_calendar->treeRebuilt();
    --m_drawing;
}

void BrowserView::drawList(QTreeWidget* list, const std::vector<listPages::Item>& items) {
    list->setUpdatesEnabled(false);
    list->clear();
    QList<QTreeWidgetItem*> rows;
    rows.reserve(static_cast<qsizetype>(items.size()));
    for (const listPages::Item& i : items) {
        auto* row = new QTreeWidgetItem;
        row->setText(0, i.text);
        row->setData(0, kKeyRole, i.key.text());
        row->setIcon(0, logBookIcon(i.icon));
        for (int c = 0; c < i.subItems.size(); ++c) row->setText(c + 1, i.subItems[c]);
        rows << row;
    }
    list->addTopLevelItems(rows);
    listColumns::fitToContents(*list, listColumns::Measured::AllRows);
    list->setUpdatesEnabled(true);
}

void BrowserView::refillDiveList() {
    m_diveListModel->refill();
    m_diveListFitted = false;
    fitDiveList();
}

void BrowserView::fitDiveList() {
    // Measured only while shown: a hidden list would read rows nobody sees.
    if (m_diveListFitted || !m_diveRecord->isVisible()) return;
    listColumns::fitToContents(*m_diveRecord, listColumns::Measured::RowsInView);
    m_diveListFitted = true;
}

void BrowserView::drawSampleTable() {
    m_profileInfo->setUpdatesEnabled(false);
    m_profileInfo->clear();
    QList<QTreeWidgetItem*> rows;
    const auto& samples = m_browser.sampleRows();
    rows.reserve(static_cast<qsizetype>(samples.size()));
    for (const sampleTable::Row& r : samples) {
        auto* row = new QTreeWidgetItem;
        for (int c = 0; c < 6; ++c) row->setText(c, r[static_cast<size_t>(c)]);
        rows << row;
    }
    m_profileInfo->addTopLevelItems(rows);
    // Sized for the longest texts, not by measuring every row.
    m_sampleLongest = sampleTable::longestTexts(samples);
    listColumns::fitSampleTable(*m_profileInfo, m_sampleLongest);
    m_profileInfo->setUpdatesEnabled(true);
}

void BrowserView::drawBrowser() {
    ++m_drawing;
    QTreeWidgetItem* selected = treeItem(m_browser.treeSelection());
    if (selected && m_tree->currentItem() != selected) m_tree->setCurrentItem(selected);
    m_currentNode = m_browser.currentNode() ? treeItem(*m_browser.currentNode()) : nullptr;

    const bool logbooks = m_browser.listShown() == BrowserPresenter::ListShown::Logbooks;
    m_listView->setVisible(logbooks);
    m_diveRecord->setVisible(!logbooks);
    if (m_drawnLogbooks != m_browser.logbookListVersion()) {
        m_drawnLogbooks = m_browser.logbookListVersion();
        drawList(m_listView, m_browser.logbookList());
    }
    if (m_drawnDives != m_browser.diveListVersion()) {
        m_drawnDives = m_browser.diveListVersion();
        refillDiveList();
    }
    if (m_drawnPages != m_browser.pagesVersion()) {
        m_drawnPages = m_browser.pagesVersion();
        m_pageWidgets.draw(m_browser.pages());
    }
    if (m_drawnSamples != m_browser.samplesVersion()) {
        m_drawnSamples = m_browser.samplesVersion();
        drawSampleTable();
    }
    if (m_tabDive->isTabEnabled(7) != m_browser.isProfileTabEnabled())
        m_tabDive->setTabEnabled(7, m_browser.isProfileTabEnabled());
    if (m_tabDive->currentIndex() != m_browser.shownDiveTab()) m_tabDive->setCurrentIndex(m_browser.shownDiveTab());
    m_lastShownTab = m_tabDive->currentIndex();
    // A list filled while it was hidden is fitted when it shows.
    fitDiveList();
    m_calendar->selectionChanged(m_frame.isEnabled(QStringLiteral("chkCurrentLogbook")));
    // Widgets just shown (a page, a tab bar's scroll buttons) ask to be drawn
    // through posted events, which come after the window's next drawing and
    // would draw them a second time: they join that drawing now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    --m_drawing;
}
