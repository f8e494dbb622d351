/*
 * Lets the user choose a printer, the dives and the kind of page, and starts printing or the
 * preview from that. The choices live in the presenter: the controls report clicks to it, and its
 * changed callback leads to refresh, which writes its state back into them. The constructor builds
 * and connects everything, but the printer list, the texts and the final widths come only with
 * load, which must run before the dialog is used. Preview and monitor windows open through
 * callbacks that a caller can replace.
 */
#include "gui/windows/frmPrint.h"

#include "gui/controls/XpButtonLook.h"
#include "gui/controls/xpButton.h"
#include "gui/platform/FormControls.h"
#include "gui/platform/FormRegistry.h"
#include "gui/platform/Localize.h"
#include "gui/platform/PrinterOrientation.h"
#include "gui/platform/ScreenPointer.h"
#include "gui/platform/WindowGrowth.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/WindowFrame.h"
#include "gui/stats/StatisticsCommand.h"
#include "gui/windows/QtPrinterSystem.h"
#include "gui/windows/frmPreview.h"
#include "gui/windows/frmPrintMonitor.h"
#include "stats/StatisticsPage.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

namespace {

// Returns the caller's printers without taking ownership, or creates the machine's own and keeps
// them in own. The reference is good only as long as the object behind it, so own must outlive
// whoever uses it.
PrinterSystem& chosen(PrinterSystem* given, std::unique_ptr<PrinterSystem>& own) {
    if (given) return *given;
    own = std::make_unique<QtPrinterSystem>(currentPrinter());
    return *own;
}

// Radio buttons with the same parent exclude one another, so the group box passed as parent
// decides which options belong together. That is why a choice of dives leaves the choice of page
// type alone.
QRadioButton* option(QWidget* parent, const char* name, int tag, double top) {
    return formControls::captioned<QRadioButton>(parent, name, twipsRectToPixels(180, top, 2250, 255), tag);
}

}  // namespace

// chosen() fills m_ownPrinters while m_presenter is being initialised, so m_ownPrinters must be
// declared ahead of m_presenter.
frmPrint::frmPrint(QWidget* parent, PrinterSystem* printers)
    : QDialog(parent), m_presenter(chosen(printers, m_ownPrinters)) {
    setObjectName(QStringLiteral("frmPrint"));
    setProperty("Tag", QStringLiteral("2007"));
    setWindowTitle(QStringLiteral("2007"));
    setWindowFrame(*this, WindowFrame::DialogNoControlBox, twipsRectToPixels(0, 0, 5460, 3495).size());
    setFont(formControls::font(QStringLiteral("Tahoma"), 8.25));

    lbl_Title = formControls::captioned<QLabel>(this, "lbl_Title", twipsRectToPixels(0, 0, 5460, 480), 2007);
    lbl_Title->setFont(formControls::font(QStringLiteral("Tahoma"), 18, true));
    formControls::fill(lbl_Title, QColor(128, 128, 128));
    QPalette pal = lbl_Title->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    lbl_Title->setPalette(pal);
    lbl_Title->setIndent(6);

    lblPrinter = formControls::captioned<QLabel>(this, "lblPrinter", twipsRectToPixels(120, 660, 1035, 255), 2000);
    Combo1 = formControls::make<QComboBox>(this, "Combo1", twipsRectToPixels(1170, 615, 2700, 315));
    Command3 = formControls::captioned<xpButton>(this, "Command3", twipsRectToPixels(3960, 585, 1380, 375), 2013);

    Frame2 = formControls::captioned<QGroupBox>(this, "Frame2", twipsRectToPixels(120, 1110, 2580, 1530), 2008);
    optCurrentDive = option(Frame2, "optCurrentDive", 2009, 330);
    optAllDives = option(Frame2, "optAllDives", 2010, 720);
    optFilteredDives = option(Frame2, "optFilteredDives", 2011, 1110);

    frame = formControls::captioned<QGroupBox>(this, "frame", twipsRectToPixels(2760, 1110, 2580, 1530), 2001);
    optProfileData = option(frame, "optProfileData", 2002, 330);
    optProfile = option(frame, "optProfile", 2003, 720);
    optStatistics = option(frame, "optStatistics", 2004, 1110);

    cmdPrint = formControls::captioned<xpButton>(this, "cmdPrint", twipsRectToPixels(120, 2880, 1650, 435), 2005);
    cmdPreview = formControls::captioned<xpButton>(this, "cmdPreview", twipsRectToPixels(1905, 2880, 1650, 435), 2006);
    cmdClose = formControls::captioned<xpButton>(this, "cmdClose", twipsRectToPixels(3690, 2880, 1650, 435), 1010);

    using Dives = PrintDialogPresenter::Dives;
    using Type = PrintDialogPresenter::Type;
    auto onDives = [this](QRadioButton* b, Dives d) {
        // The clicked signal is used because setChecked does not raise it, so refresh can set the
        // buttons without this counting as a choice. The m_refreshing test guards the same rule a
        // second time.
        connect(b, &QRadioButton::clicked, this, [this, d] {
            if (!m_refreshing) m_presenter.clickDives(d);
        });
    };
    auto onType = [this](QRadioButton* b, Type t) {
        connect(b, &QRadioButton::clicked, this, [this, t] {
            if (!m_refreshing) m_presenter.clickType(t);
        });
    };
    onDives(optCurrentDive, Dives::Current);
    onDives(optAllDives, Dives::All);
    onDives(optFilteredDives, Dives::Filtered);
    onType(optProfileData, Type::ProfileData);
    onType(optProfile, Type::Profile);
    onType(optStatistics, Type::Statistics);
    connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this](int i) { m_presenter.choosePrinter(i); });
    connect(Command3, &xpButton::Click, this, [this] { m_presenter.printerSettings(); });
    connect(cmdPrint, &xpButton::Click, this, [this] { m_presenter.print(); });
    connect(cmdPreview, &xpButton::Click, this, [this] { m_presenter.preview(); });
    // Only ends the modal loop; unloading the dialog is left to the code that created it.
    connect(cmdClose, &xpButton::Click, this, [this] { done(Accepted); });

    m_presenter.statisticsAvailable = true;
    m_presenter.statisticsPage = [this](PageDevice& device) {
        // The question for the kind of statistics is passed along as a function, so it is asked
        // from within the printing of the page, with this dialog as its parent.
        printStatistics(device, [this] { return askStatsModeWithDialog(this); });
    };
    m_presenter.changed = [this] { refresh(); };
    m_presenter.setBusy = [](bool busy) { screenPointer::setBusy(busy); };
    m_presenter.openPreview = [this](PrinterManager& job) {
        if (openPreview) {
            openPreview(job);
            return;
        }
        // The preview gets its texts and layout first, then the job, then the zoom. The hourglass
        // must go before exec, which returns only when the window is closed; otherwise it would
        // stay over the whole preview.
        auto* preview = new frmPreview();
        preview->load();
        preview->setPrinterManager(job);
        preview->makeZoom();
        screenPointer::setBusy(false);
        preview->exec();
        forms::unload(preview);
    };
    m_presenter.openMonitor = [this](PrinterManager& job) {
        if (openMonitor) {
            openMonitor(job);
            return;
        }
        runPrintMonitor(job);
    };
}

frmPrint::~frmPrint() = default;

// The order matters: the texts and the printer names must be in place before fitTexts measures
// them, and the dialog is centred last because fitTexts may have widened it.
void frmPrint::load() {
    forms::registerLoaded(this);
    localizeForm(this);
    m_presenter.load();
    // Emptied first, so that loading again does not list the printers twice.
    Combo1->clear();
    Combo1->addItems(m_presenter.printerNames());
    lblPrinter->setText(m_presenter.printerLabel());
    // Comes after the list is filled, since the current index can only be set on entries that
    // exist.
    refresh();
    fitTexts();
    centerForm(this);
    screenPointer::setBusy(false);
}

void frmPrint::fitTexts() {
    // The dialog widens, every control in proportion, as far as the longest
    // option of the two groups needs.
    double factor = 1;
    for (QRadioButton* o : {optCurrentDive, optAllDives, optFilteredDives, optProfileData, optProfile, optStatistics}) {
        QStyleOptionButton opt;
        opt.initFrom(o);
        opt.text = o->text();
        const QRect text = o->style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, o);
        // The left edge of the contents is where the text starts, right of the round button.
        // Adding the text's width and one spare pixel gives the width the option needs.
        const int needs = text.left() + o->fontMetrics().horizontalAdvance(o->text()) + 1;
        // Keeps the largest ratio of needed to present width. An option 150 wide that needs 180
        // gives 1.2; as the factor starts at 1, short texts never make the dialog narrower.
        factor = std::max(factor, static_cast<double>(needs) / o->width());
    }
    windowGrowth::widenInProportion(*this, factor);
    // The printer settings' button then takes what its caption still needs
    // from the printer list beside it: one line, four pixels clear of its
    // border at either side.
    const int needs = xpLook::oneLineWidth(Command3->font(), Command3->Caption()) + 6;
    // Measured after the widening, which may already have given the button enough room. If it
    // needs 110 and has 92, the list gives up 18 pixels and the button starts 18 further left, so
    // its right edge stays where it was.
    const int more = needs - Command3->width();
    if (more > 0) {
        Combo1->resize(Combo1->width() - more, Combo1->height());
        Command3->setGeometry(Command3->x() - more, Command3->y(), needs, Command3->height());
    }
}

// Writes the presenter's choices into the controls and disables what it does not allow at present.
// Nothing is decided here, so a new rule on what can be chosen belongs in the presenter.
void frmPrint::refresh() {
    using Dives = PrintDialogPresenter::Dives;
    using Type = PrintDialogPresenter::Type;
    m_refreshing = true;
    Combo1->setCurrentIndex(m_presenter.printerIndex());
    // The order of these calls does not matter. Qt ignores setChecked(false) on the checked button
    // of an exclusive group, and checking the new one clears the old.
    optCurrentDive->setChecked(m_presenter.dives() == Dives::Current);
    optAllDives->setChecked(m_presenter.dives() == Dives::All);
    optFilteredDives->setChecked(m_presenter.dives() == Dives::Filtered);
    optFilteredDives->setEnabled(m_presenter.isFilteredEnabled());
    optProfileData->setChecked(m_presenter.type() == Type::ProfileData);
    optProfile->setChecked(m_presenter.type() == Type::Profile);
    optStatistics->setChecked(m_presenter.type() == Type::Statistics);
    optStatistics->setEnabled(m_presenter.isStatisticsEnabled());
    cmdPreview->setEnabled(m_presenter.isPreviewEnabled());
    m_refreshing = false;
}
