/*
 * Shows the logbook tree in which a planned dive is to be saved, and leaves all decisions to
 * m_presenter. Clicks go to the presenter, which answers through three callbacks: redraw, hide the
 * dialog, or move the focus to OK. load() has to run before the dialog is shown, as it fills the
 * tree and settles the size. Every way of dismissing a visible dialog ends in the presenter's
 * cancel(), and its unload() is left for the time after hiding.
 */
#include "planner/frmSimulatorSave.h"

#include "gui/controls/xpButton.h"
#include "gui/platform/FittedFace.h"
#include "gui/platform/FormControls.h"
#include "gui/platform/WindowGrowth.h"
#include "gui/platform/FormRegistry.h"
#include "gui/platform/Localize.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/WindowFrame.h"
#include "gui/windows/LogbookTree.h"
#include "gui/windows/LogbookArtwork.h"
#include "planner/PlannerArtwork.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolBar>
#include <QTreeWidget>

namespace {
constexpr int kWidth = 4620, kHeight = 4545;

QRect px(int l, int t, int w, int h) { return twipsRectToPixels(l, t, w, h); }
}  // namespace

frmSimulatorSave::frmSimulatorSave(QWidget* parent, SimulatorSavePresenter::Clock clock)
    : QDialog(parent), m_presenter(std::move(clock)) {
    setObjectName(QStringLiteral("frmSimulatorSave"));
    setProperty("Tag", QStringLiteral("1872"));
    setWindowTitle(QStringLiteral("1872"));
    setModal(true);
    setFont(formControls::font(QStringLiteral("Tahoma"), 8.25));
    setWindowFrame(*this, WindowFrame::DialogNoControlBox, px(0, 0, kWidth, kHeight).size());

    m_label1 = formControls::captioned<QLabel>(this, "Label1", px(60, 30, 4500, 480), 1872);
    m_label1->setFont(formControls::font(QStringLiteral("Tahoma"), 18, true));
    formControls::fill(m_label1, QColor(128, 128, 128));
    m_label1->setStyleSheet(QStringLiteral("color: #FFFFFF; background: #808080;"));

    m_image1 = formControls::make<QLabel>(this, "Image1", px(0, 570, 1815, 3420));
    m_image1->setPixmap(plannerArtwork::savePicture(m_image1->size()));

    m_toolbar = logbookTree::makeToolbar(this, px(1830, 570, 2760, 330));
    // One key serves as the picture's name and as the argument of the click handler, so it must
    // match the comparisons in Toolbar1_ButtonClick().
    auto addButton = [this](const char* key, int tip) {
        return logbookTree::addButton(m_toolbar, key, logbookArtwork::toolbarIcon(QLatin1String(key)), tip,
                                      [this](const QString& k) { Toolbar1_ButtonClick(k); });
    };
    m_new = addButton("NEW", 1655);
    m_delete = addButton("DELETE", 1656);

    m_tree = logbookTree::makeTree(this, px(1830, 900, 2760, 3030), m_syncing,
                                   [this](QTreeWidgetItem* item) { tvTreeView_NodeClick(item); });

    m_btnOk = formControls::make<xpButton>(this, "btnOk", px(1980, 4080, 1245, 375), 1010);
    m_btnCancel = formControls::make<xpButton>(this, "btnCancel", px(3345, 4080, 1245, 375), 1012);
    connect(m_btnOk, &xpButton::Click, this, &frmSimulatorSave::btnOk_Click);
    connect(m_btnCancel, &xpButton::Click, this, &frmSimulatorSave::btnCancel_Click);

    // Bound last, because sync() and the focus callback use controls created above. Hiding a modal
    // QDialog also ends its exec(), which is how the opener gets control back.
    m_presenter.changed = [this] { sync(); };
    m_presenter.hide = [this] { hide(); };
    m_presenter.focusOk = [this] { m_btnOk->setFocus(); };
}

frmSimulatorSave::~frmSimulatorSave() {
    // Unloading releases the dive and rolls back whatever is still pending.
    m_presenter.unload();
}

// The presenter is loaded first because the caption comes from it, and the caption decides the
// width. Centring waits until the width is final, or the dialog would sit off centre.
void frmSimulatorSave::load(QWidget* mainWindow) {
    localizeForm(this);
    m_presenter.load();
    setWindowTitle(m_presenter.caption());
    // A caption longer than the window manager's bar has room for widens the
    // dialog; the tree and the title banner take the width, the buttons keep
    // to the right.
    windowGrowth::widenAt(*this, m_tree->x() + 1, captionFitWidth(windowTitle()) - width());
    shrinkToFit(*m_label1, 12);
    centerForm(this);
    centerOnWindow(this, mainWindow);
    forms::registerLoaded(this);
    sync();
    // The opener may have set the hourglass before loading the dialog.
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

QAction* frmSimulatorSave::toolButton(const QString& key) const {
    if (key == QLatin1String("NEW")) return m_new;
    if (key == QLatin1String("DELETE")) return m_delete;
    return nullptr;
}

// Redraws the tree from the presenter's data. Rebuilding it changes items and selection, which
// must not pass for a click by the user; hence both the flag and the signal blocker, which holds
// until the method returns.
void frmSimulatorSave::sync() {
    m_syncing = true;
    const QSignalBlocker block(m_tree);
    logbookTree::draw(m_tree, m_presenter.chooser());
    m_new->setEnabled(m_presenter.isNewEnabled());
    m_delete->setEnabled(m_presenter.isDeleteEnabled());
    m_syncing = false;
}

void frmSimulatorSave::btnOk_Click() { m_presenter.ok(); }
void frmSimulatorSave::btnCancel_Click() { m_presenter.cancel(); }

void frmSimulatorSave::Toolbar1_ButtonClick(const QString& key) {
    if (key == QLatin1String("NEW"))
        m_presenter.newLogbook();
    else if (key == QLatin1String("DELETE"))
        m_presenter.deleteLogbook();
}

void frmSimulatorSave::tvTreeView_NodeClick(QTreeWidgetItem* node) {
    // There may be no item to speak of, and keyOf() needs one.
    if (!node) return;
    m_presenter.nodeClick(logbookTree::keyOf(node));
}

// Replaces QDialog's own handling without calling it, so the presenter decides when the dialog is
// hidden.
void frmSimulatorSave::reject() {
    // Escape works as Cancel.
    m_presenter.cancel();
}

void frmSimulatorSave::closeEvent(QCloseEvent* e) {
    // The dialog has no close box; a close of the window system counts as Cancel.
    if (isVisible()) {
        // A visible dialog is cancelled but not closed, so the opener can still read the result
        // after exec() returns. The close that follows once it is hidden reaches the lines below
        // and releases the dive. The destructor calls unload() again, so that must tolerate a
        // second call.
        m_presenter.cancel();
        e->ignore();
        return;
    }
    m_presenter.unload();
    e->accept();
}
