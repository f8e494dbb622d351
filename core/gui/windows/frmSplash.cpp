/*
 * Shows the splash picture with the version text on its dark lower part; the constructor places
 * the controls, and load must follow to translate the caption and then replace it with the real
 * version.
 */
#include "gui/windows/frmSplash.h"

#include "gui/platform/FormControls.h"
#include "gui/platform/FormRegistry.h"
#include "gui/platform/Localize.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/WindowFrame.h"
#include "gui/windows/ProgramArtwork.h"
#include "texts/VersionTexts.h"

#include <QLabel>

frmSplash::frmSplash(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmSplash"));
    // The window is 501 pixels wide and the picture 500, so a one-pixel white strip remains at the
    // right edge.
    setWindowFrame(*this, WindowFrame::Borderless, twipsRectToPixels(0, 0, 7515, 4650).size());
    formControls::whiteWindow(this);

    Image1 = formControls::make<QLabel>(this, "Image1", twipsRectToPixels(0, 0, 7500, 4650));
    Image1->setPixmap(artwork::splashPicture());

    // Two pixels taller than the design, up to the same bottom edge: the bold
    // face's line is 17 pixels high.
    lblVersion = formControls::captioned<QLabel>(this, "lblVersion", twipsRectToPixels(75, 4215, 4095, 255), 1066);
    // Lets the sea show behind the white letters.
    lblVersion->setAttribute(Qt::WA_TranslucentBackground);
    QPalette text = lblVersion->palette();
    text.setColor(QPalette::WindowText, Qt::white);
    lblVersion->setPalette(text);
    lblVersion->setFont(formControls::font(QStringLiteral("Verdana"), 9.75, true));
}

void frmSplash::load() {
    forms::registerLoaded(this);
    // Must precede setText, which would otherwise be at the mercy of the translation of caption
    // 1066.
    localizeForm(this);
    centerForm(this);
    lblVersion->setText(versionTexts::splashVersion());
}
