/*
 * Builds the about box from fixed positions in twips and fills it in two stages. The constructor
 * creates the controls with text numbers as captions; load then has them translated and writes the
 * version texts over them, so it must run before the box is shown. Both ways out, a button or the
 * window system, end in done, which also unloads the form.
 */
#include "gui/windows/frmAbout.h"

#include "gui/controls/xpButton.h"
#include "gui/platform/FormControls.h"
#include "gui/platform/FormRegistry.h"
#include "gui/platform/Localize.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/WindowFrame.h"
#include "gui/windows/ProgramArtwork.h"
#include "gui/windows/SystemInfoTool.h"
#include "texts/VersionTexts.h"

#include <QFrame>
#include <QLabel>

namespace {
// Black text straight on the white window.
QLabel* label(QWidget* parent, const char* name, int tag, QRect place) {
    auto* l = formControls::captioned<QLabel>(parent, name, place, tag);
    // Without a background of its own the label lets the picture behind it show through.
    l->setAttribute(Qt::WA_TranslucentBackground);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(pal);
    return l;
}

QFrame* line(QWidget* parent, const char* name, QRect place, const QColor& colour) {
    auto* f = formControls::make<QFrame>(parent, name, place);
    formControls::fill(f, colour);
    return f;
}
}  // namespace

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setProperty("Tag", QStringLiteral("1600"));
    setWindowTitle(QStringLiteral("1600"));
    setWindowFrame(*this, WindowFrame::DialogNoControlBox, twipsRectToPixels(0, 0, 6345, 2940).size());
    formControls::whiteWindow(this);

    // At 15 twips to the pixel the picture starts 76 pixels left of the window, so its left part
    // is cut off and the light area on the right lies behind the notice. It is created first
    // because later siblings are stacked above it.
    Image1 = formControls::make<QLabel>(this, "Image1", twipsRectToPixels(-1140, 0, 7500, 4650));
    Image1->setPixmap(artwork::splashPicture());

    lblDisclaimer = label(this, "lblDisclaimer", 1601, twipsRectToPixels(3990, 30, 2265, 2205));
    lblDisclaimer->setFont(formControls::font(QStringLiteral("Tahoma"), 6.75));
    lblDisclaimer->setWordWrap(true);
    lblDisclaimer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblDescription = label(this, "lblDescription", 1602, twipsRectToPixels(4530, 1800, 1785, 255));
    lblDescription->hide();
    lblVersion = label(this, "lblVersion", 1066, twipsRectToPixels(90, 1995, 2220, 225));
    lblVersion->setFont(formControls::font(QStringLiteral("Verdana"), 6.75, true));
    lblDllVersion = label(this, "lblDllVersion", 1066, twipsRectToPixels(90, 2190, 2220, 225));
    lblDllVersion->setFont(formControls::font(QStringLiteral("Verdana"), 6.75, true));

    // An etched separator: a grey line over a white one.
    const int w = width();
    // The grey line is one pixel high at 164 and the white one starts at 165, so the two touch.
    Line1_1 = line(this, "Line1_1", QRect(0, twipsRectToPixels(0, 2460, 0, 0).top(), w, 1), QColor(128, 128, 128));
    Line1_0 = line(this, "Line1_0", QRect(0, twipsRectToPixels(0, 2475, 0, 0).top(), w, 2), Qt::white);

    cmdSysInfo = formControls::captioned<xpButton>(this, "cmdSysInfo", twipsRectToPixels(30, 2520, 1245, 375), 1603);
    cmdOK = formControls::captioned<xpButton>(this, "cmdOK", twipsRectToPixels(5025, 2520, 1245, 375), 1010);

    connect(cmdSysInfo, &xpButton::Click, this, &frmAbout::StartSysInfo);
    connect(cmdOK, &xpButton::Click, this, &QDialog::accept);
}

void frmAbout::load() {
    forms::registerLoaded(this);
    centerForm(this);
    // Translation has to come before the texts below: it works on the numbered captions, and
    // aboutCaption takes the window title that it leaves behind.
    localizeForm(this);
    lblVersion->setText(versionTexts::aboutVersion());
    lblDllVersion->setText(versionTexts::driverVersions());
    setWindowTitle(versionTexts::aboutCaption(windowTitle()));
    cmdOK->setFocus();
}

void frmAbout::done(int result) {
    QDialog::done(result);
    // However it closes (OK, Escape, the window system), the box is unloaded, so
    // its version texts are computed anew the next time it opens.
    if (m_unloading) return;
    // Set before the unload, so that a close triggered by unloading returns above instead of
    // unloading a second time.
    m_unloading = true;
    forms::unload(this);
}

// PATH is read at the press of the button. An unset one gives an empty string, hence no folders to
// search, and the user gets the message.
void frmAbout::StartSysInfo() { systemInfo::start(qEnvironmentVariable("PATH")); }
