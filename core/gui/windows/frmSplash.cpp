#include "gui/windows/frmSplash.h"

#include "gui/platform/FormRegistry.h"
#include "gui/platform/Localize.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/windows/ProgramArtwork.h"
#include "gui/windows/VersionTexts.h"

#include <QLabel>

frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(twipsRectToPixels(0, 0, 7515, 4650).size());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(twipsRectToPixels(0, 0, 7500, 4650));
    Image1->setPixmap(artwork::splashPicture());

    lblVersion = new QLabel(QStringLiteral("1066"), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setProperty("Tag", QStringLiteral("1066"));
    lblVersion->setGeometry(twipsRectToPixels(75, 4245, 4095, 225));
    lblVersion->setAttribute(Qt::WA_TranslucentBackground);
    QPalette text = lblVersion->palette();
    text.setColor(QPalette::WindowText, Qt::white);
    lblVersion->setPalette(text);
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    lblVersion->setFont(f);
}

void frmSplash::load() {
    forms::registerLoaded(this);
    localizeForm(this);
    centerForm(this);
    lblVersion->setText(versionTexts::splashVersion());
}
