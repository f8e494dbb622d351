/*
 * Builds the modal download dialog from twip coordinates and connects its widgets to a presenter.
 * Input on the toolbar, the tree and the buttons goes to the presenter, which answers through
 * callbacks: one redraws the dialog through sync(), the others hide it, move the focus or open the
 * preferences. load() has to follow the constructor, because it sets the texts, starts the
 * presenter and draws the tree for the first time. Leaving the dialog ends in the presenter's
 * cancel() or unload().
 */
#include "frmDownLoad.h"

#include "DownloadArtwork.h"
#include "GuiDownloadHost.h"
#include "gui/controls/xpButton.h"
#include "gui/platform/FittedFace.h"
#include "gui/platform/FormControls.h"
#include "gui/platform/FormRegistry.h"
#include "gui/platform/Localize.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/WindowFrame.h"
#include "gui/windows/LogbookTree.h"
#include "platform/Twips.h"

#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QToolBar>
#include <QTreeWidget>
#include <cmath>

namespace {
constexpr int kWidth = 6645, kHeight = 4710;

QRect px(int l, int t, int w, int h) { return twipsRectToPixels(l, t, w, h); }

QFont tahoma(double points, bool bold) { return formControls::font(QStringLiteral("Tahoma"), points, bold); }

QLabel* label(QWidget* parent, const char* name, QRect geometry, int tag) {
    return formControls::make<QLabel>(parent, name, geometry, tag);
}
}  // namespace

// A null host is replaced by one that works on this dialog. The presenter keeps working with the
// host and the gauge indicator, so both are declared before it in the class and are destroyed
// after it.
frmDownLoad::frmDownLoad(QWidget* parent, std::unique_ptr<DownloadHost> host)
    : QDialog(parent), m_host(host ? std::move(host) : std::make_unique<GuiDownloadHost>(this)) {
    setObjectName(QStringLiteral("frmDownLoad"));
    setProperty("Tag", QStringLiteral("1650"));
    setWindowTitle(QStringLiteral("1650 Download"));
    setModal(true);
    setFont(tahoma(8.25, false));
    setWindowFrame(*this, WindowFrame::DialogNoControlBox, px(0, 0, kWidth, kHeight).size());

    m_toolbar = logbookTree::makeToolbar(this, px(0, 0, kWidth, 330));
    // The key serves twice, for the icon and as the argument of Toolbar1_ButtonClick, so a button
    // added here also needs its branch there.
    auto addButton = [this](const char* key, int tip) {
        return logbookTree::addButton(m_toolbar, key, downloadArtwork::toolbarIcon(QLatin1String(key)), tip,
                                      [this](const QString& k) { Toolbar1_ButtonClick(k); });
    };
    m_new = addButton("NEW", 1655);
    m_delete = addButton("DELETE", 1656);
    m_toolbar->addSeparator();
    m_preference = addButton("PREFERENCE", 1654);

    m_tree = logbookTree::makeTree(this, px(0, 330, 2295, 4320), m_syncing,
                                   [this](QTreeWidgetItem* item) { tvTreeView_NodeClick(item); });

    m_label1 = label(this, "Label1", px(2385, 360, 4110, 480), 2076);
    m_label1->setFont(tahoma(18, true));
    m_label1->setAutoFillBackground(true);
    m_label1->setStyleSheet(QStringLiteral("color: #FFFFFF; background: #808080;"));

    // The instructions stand on a black shadow 60 twips right and 90 down.
    m_titleShadow = label(this, "shpTitleShadow", px(2400 + 60, 1050 + 90, 4050, 2220), 0);
    m_titleShadow->setStyleSheet(QStringLiteral("background: #000000;"));
    // Created after its shadow, because Qt stacks later siblings on top.
    m_title = label(this, "lblTitle", px(2400, 1050, 4050, 2220), 1651);
    m_title->setFont(tahoma(9.75, true));
    m_title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_title->setWordWrap(true);
    m_title->setStyleSheet(QStringLiteral("color: #FFFF00; background: #0000C0;"));

    m_gauge = formControls::make<QProgressBar>(this, "Gauge1", px(2400, 3660, 4155, 285));
    m_gauge->setTextVisible(false);
    m_gauge->setRange(0, 100);
    m_gauge->setValue(0);

    m_btnOk = formControls::make<xpButton>(this, "btnOk", px(4020, 4260, 1245, 375), 1653);
    m_btnCancel = formControls::make<xpButton>(this, "btnCancel", px(5355, 4260, 1245, 375), 1012);
    connect(m_btnOk, &xpButton::Click, this, &frmDownLoad::btnOk_Click);
    connect(m_btnCancel, &xpButton::Click, this, &frmDownLoad::btnCancel_Click);

    m_phase = label(this, "lblPhase", px(2490, 4785, 4065, 255), 1652);
    m_phase->hide();

    m_gaugeIndicator = std::make_unique<ProgressBarIndicator>(m_gauge);
    // Needs the indicator made one line above. The null stands where a test can pass its own
    // factory of downloads.
    m_presenter = std::make_unique<DownloadDialogPresenter>(*m_host, *m_gaugeIndicator, nullptr);
    m_presenter->changed = [this] { sync(); };
    m_presenter->hide = [this] { hide(); };
    m_presenter->focusDownload = [this] { m_btnOk->setFocus(); };
    // showPreferences is looked up at the press, since the main window can set it only after this
    // constructor has run. While it is empty the press opens nothing.
    m_presenter->openPreferences = [this] {
        if (showPreferences) showPreferences(this);
    };
}

// The child widgets and the host still exist at this point, so callbacks from the presenter can
// still reach them.
frmDownLoad::~frmDownLoad() {
    // Unloading rolls back whatever the dialog left pending.
    m_presenter->unload();
}

void frmDownLoad::load(QWidget* mainWindow) {
    localizeForm(this);
    // A title longer than its banner is written smaller.
    shrinkToFit(*m_label1, 12);
    // This position remains when no main window is given.
    centerForm(this);
    m_presenter->load();
    if (mainWindow) {
        // Centred on the main window, computed in twips as the window positions are kept.
        const QRect main = frameGeometryNow(*mainWindow);
        // Until it is shown the dialog has no frame of its own: take the main window's.
        const QSize own = isVisible() ? frameGeometryNow(*this).size() : size() + (main.size() - mainWindow->size());
        // Halves are rounded to the even number: a main window 9000 twips wide at 300 and a dialog
        // of 6645 give 2355 / 2 = 1177.5, rounded to 1178, so left is 1478.
        const int left =
            twips::fromPixels(main.left()) +
            static_cast<int>(std::nearbyint((twips::fromPixels(main.width()) - twips::fromPixels(own.width())) / 2.0));
        const int top = twips::fromPixels(main.top()) +
                        static_cast<int>(
                            std::nearbyint((twips::fromPixels(main.height()) - twips::fromPixels(own.height())) / 2.0));
        move(twips::toPixels(left), twips::toPixels(top));
    }
    // Has to wait for the presenter's load, and replaces the fixed title of the constructor.
    setWindowTitle(m_presenter->caption());
    forms::registerLoaded(this);
    sync();
}

// Returns null for a key that names no button.
QAction* frmDownLoad::toolButton(const QString& key) const {
    if (key == QLatin1String("NEW")) return m_new;
    if (key == QLatin1String("DELETE")) return m_delete;
    if (key == QLatin1String("PREFERENCE")) return m_preference;
    return nullptr;
}

// Runs at the end of load() and on each change the presenter reports. The flag and the signal
// blocker cover the redrawing, so that a selection made by the program is not taken for a click of
// the user.
void frmDownLoad::sync() {
    m_syncing = true;
    const QSignalBlocker block(m_tree);
    logbookTree::draw(m_tree, m_presenter->chooser());
    m_tree->setEnabled(m_presenter->isTreeEnabled());

    m_new->setEnabled(m_presenter->isNewEnabled());
    m_delete->setEnabled(m_presenter->isDeleteEnabled());
    m_preference->setEnabled(m_presenter->isPreferencesEnabled());
    m_btnOk->setEnabled(m_presenter->isDownloadEnabled());
    m_btnCancel->setEnabled(m_presenter->isCancelEnabled());
    m_syncing = false;
}

void frmDownLoad::btnOk_Click() { m_presenter->download(); }
void frmDownLoad::btnCancel_Click() { m_presenter->cancel(); }

void frmDownLoad::Toolbar1_ButtonClick(const QString& key) {
    if (key == QLatin1String("NEW"))
        m_presenter->newLogbook();
    else if (key == QLatin1String("DELETE"))
        m_presenter->deleteLogbook();
    else if (key == QLatin1String("PREFERENCE"))
        m_presenter->preferences();
}

// Passes on the key and not the item, as the presenter knows nodes by key alone.
void frmDownLoad::tvTreeView_NodeClick(QTreeWidgetItem* node) {
    if (!node) return;
    m_presenter->nodeClick(logbookTree::keyOf(node));
}

// Replaces QDialog's own hiding: the presenter decides whether the dialog goes, and hides it
// through its callback.
void frmDownLoad::reject() { m_presenter->cancel(); }

// A Cancel may only stop a running download and leave the dialog visible; the close is then
// refused. Once hidden, the dialog is unloaded and the close accepted.
void frmDownLoad::closeEvent(QCloseEvent* e) {
    if (isVisible()) {
        // A close request of the window system counts as Cancel.
        m_presenter->cancel();
        if (isVisible()) {
            e->ignore();
            return;
        }
    }
    m_presenter->unload();
    e->accept();
}

// Without this override QDialog would turn Escape into reject() and Enter into a press of the
// default button.
void frmDownLoad::keyPressEvent(QKeyEvent* e) {
    // The dialog previews the keys and does nothing with them, Escape included:
    // it has no close box and is left through Cancel (a close request of the
    // window system counts as Cancel).
    e->ignore();
}
