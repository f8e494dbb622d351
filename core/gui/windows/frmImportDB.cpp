/*
 * Builds the import dialog and passes its input to an ImportDbPresenter, which holds the source
 * and target paths and the outcome. Data flows both ways: load and searchFile copy the presenter's
 * paths into the text boxes, and onOk copies the typed source back before the import runs. The
 * window's result follows from hadImported, which stays readable after closing because neither
 * button unloads the form.
 */
#include "gui/windows/frmImportDB.h"

#include "gui/controls/xpButton.h"
#include "gui/platform/FormControls.h"
#include "gui/platform/FormRegistry.h"
#include "gui/platform/Localize.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/WindowFrame.h"
#include "gui/windows/ProgramArtwork.h"

#include "platform/FileDialogService.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QToolButton>

namespace {
QFont tahoma(double points, bool bold = false) { return formControls::font(QStringLiteral("Tahoma"), points, bold); }

QLabel* label(QWidget* parent, const char* name, int tag, QRect place) {
    return formControls::captioned<QLabel>(parent, name, place, tag);
}

// Serves labels and line edits alike: a label paints with WindowText and Window, a line edit with
// Text and Base. The Disabled entry keeps the same background in a box that cannot be edited.
void colours(QWidget* w, const QColor& text, const QColor& back) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, text);
    pal.setColor(QPalette::Window, back);
    pal.setColor(QPalette::Text, text);
    pal.setColor(QPalette::Base, back);
    pal.setColor(QPalette::Disabled, QPalette::Base, back);
    w->setPalette(pal);
    // A label does not paint its Window colour unless this is switched on.
    w->setAutoFillBackground(true);
}

QLineEdit* pathBox(QWidget* parent, const char* name, QRect place) {
    auto* t = formControls::make<QLineEdit>(parent, name, place);
    t->setFrame(false);
    colours(t, Qt::black, QColor(224, 224, 224));
    return t;
}
}  // namespace

// An importer left out by the caller arrives as an empty function and is handed to the presenter
// like that.
frmImportDB::frmImportDB(QWidget* parent, ImportDbPresenter::Importer importer)
    : QDialog(parent), m_presenter(std::move(importer)) {
    setObjectName(QStringLiteral("frmImportDB"));
    setProperty("Tag", QStringLiteral("2200"));
    setWindowTitle(QStringLiteral("2200"));
    setWindowFrame(*this, WindowFrame::DialogNoControlBox, twipsRectToPixels(0, 0, 6345, 4080).size());
    setFont(tahoma(8.25));

    lbl_Title = label(this, "lbl_Title", 2200, twipsRectToPixels(30, 15, 6270, 480));
    lbl_Title->setFont(tahoma(18, true));
    colours(lbl_Title, Qt::white, QColor(128, 128, 128));

    Image1 = formControls::make<QLabel>(this, "Image1", twipsRectToPixels(15, 525, 1815, 3420));
    Image1->setPixmap(artwork::importPicture());

    lblTitle = label(this, "lblTitle", 2203, twipsRectToPixels(1875, 525, 4425, 975));
    lblTitle->setFont(tahoma(9.75, true));
    lblTitle->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblTitle->setWordWrap(true);
    colours(lblTitle, Qt::yellow, QColor(0, 0, 128));

    lblSource = label(this, "lblSource", 2204, twipsRectToPixels(1905, 1590, 3600, 210));
    txtSource = pathBox(this, "txtSource", twipsRectToPixels(1890, 1830, 3915, 250));

    cmdSearchFile = formControls::make<QToolButton>(this, "cmdSearchFile", twipsRectToPixels(5895, 1740, 375, 345));
    cmdSearchFile->setIcon(artwork::folderIcon());
    cmdSearchFile->setIconSize(QSize(16, 16));

    lblTarget = label(this, "lblTarget", 2202, twipsRectToPixels(1905, 2235, 3600, 210));
    txtTarget = pathBox(this, "txtTarget", twipsRectToPixels(1890, 2475, 3915, 250));
    // The target is shown for information; the import goes into the logbook the presenter names,
    // and onOk does not read this box.
    txtTarget->setEnabled(false);

    frameProgress =
        formControls::captioned<QGroupBox>(this, "frameProgress", twipsRectToPixels(1890, 2895, 4410, 645), 2201);
    // The bar is a child of the group box, so its position counts from the corner of the box and
    // not of the window.
    Gauge1 = formControls::make<QProgressBar>(frameProgress, "Gauge1", twipsRectToPixels(105, 270, 4200, 285));
    Gauge1->setRange(0, 100);
    Gauge1->setValue(0);
    Gauge1->setTextVisible(false);

    btnOk = formControls::captioned<xpButton>(this, "btnOk", twipsRectToPixels(3735, 3645, 1245, 375), 1010);
    btnCancel = formControls::captioned<xpButton>(this, "btnCancel", twipsRectToPixels(5055, 3645, 1245, 375), 1012);

    connect(cmdSearchFile, &QToolButton::clicked, this, &frmImportDB::searchFile);
    connect(btnOk, &xpButton::Click, this, &frmImportDB::onOk);
    connect(btnCancel, &xpButton::Click, this, &frmImportDB::reject);
}

void frmImportDB::load() {
    forms::registerLoaded(this);
    centerForm(this);
    localizeForm(this);
    // The presenter has to determine its paths before they are read below. The texts are set after
    // the translation, so it cannot touch them.
    m_presenter.load();
    txtSource->setText(m_presenter.source());
    txtTarget->setText(m_presenter.target());
}

void frmImportDB::searchFile() {
    const QString proposed = QDir(QDir::rootPath()).filePath(ImportDbPresenter::ProposedFileName);
    FileDialogRequest request;
    request.proposed = proposed;
    request.filter = ImportDbPresenter::FileFilter;
    // The file dialog's answer goes to the presenter unchecked, and the box is then filled from
    // the presenter, so both show the same path whatever the presenter made of the answer.
    m_presenter.sourceChosen(FileDialogService::instance().openFileName(request));
    txtSource->setText(m_presenter.source());
}

void frmImportDB::onOk() {
    // Text typed by hand exists just in the box until now, so it must be handed over before ok
    // runs the import.
    m_presenter.setSource(txtSource->text());
    m_presenter.ok();
    // The dialog closes whether or not dives were imported; the result code tells the two apart.
    // Calling done directly bypasses reject, so a failed import does not also count as a cancel.
    QDialog::done(m_presenter.hadImported() ? Accepted : Rejected);
}

// Cancel and the Escape key both end here. The presenter is told first, while the dialog is still
// open.
void frmImportDB::reject() {
    m_presenter.cancel();
    QDialog::reject();
}
