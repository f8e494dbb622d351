/*
 * Builds the splash window with its picture and version label in the constructor; load() then
 * fills in the texts, centres the window and registers it.
 */
#include "gui/splash/frmSplash.h"

#include "gui/platform/FormRegistry.h"
#include "gui/platform/Localize.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/splash/SplashPicture.h"
#include "model/ProgramVersion.h"
#include "texts/Texts.h"

#include <QLabel>

frmSplash::frmSplash(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmSplash"));
    // 501 by 310 pixels, one column wider than the picture's 500, so the white background shows at
    // the right edge.
    const QRect window = twipsRectToPixels(0, 0, 7515, 4650);
    setFixedSize(window.size());
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("Image1"));
    m_picture->setGeometry(twipsRectToPixels(0, 0, 7500, 4650));
    m_picture->setPixmap(splashPicture(m_picture->size()));

    // Created after the picture, so it is stacked above it; its transparent background lets the
    // water show through.
    m_version = new QLabel(this);
    m_version->setObjectName(QStringLiteral("lblVersion"));
    m_version->setGeometry(twipsRectToPixels(75, 4245, 4095, 225));
    m_version->setProperty("Tag", QStringLiteral("1066"));
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    m_version->setFont(f);
    m_version->setStyleSheet(QStringLiteral("background: transparent; color: white;"));
}

void frmSplash::load() {
    localizeForm(this);
    centerForm(this);
    // Set after localizeForm, so this text stands whatever that call put on the label.
    m_version->setText(getString(1604) + QLatin1Char(' ') +
                       QStringLiteral("%1.%2").arg(programVersion::kMajor).arg(programVersion::kMinor));
    forms::registerLoaded(this);
}
