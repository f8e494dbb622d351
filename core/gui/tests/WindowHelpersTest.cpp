#include "gui/platform/QtMessageService.h"
#include "gui/platform/ScreenAreas.h"
#include "gui/platform/WindowHelpers.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputDialog>
#include <QScreen>
#include <QWidget>
#include <QLineEdit>
#include <gtest/gtest.h>

TEST(WindowHelpers, TwipsToPixelRectangle) {
    const QRect r = twipsRectToPixels(1000, 1000, 3165, 1950);
    EXPECT_EQ(r, QRect(67, 67, 211, 130));
}

TEST(WindowHelpers, CenterForm) {
    QWidget w;
    w.resize(200, 100);
    centerForm(&w);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QPoint centre = w.frameGeometry().center();
    EXPECT_NEAR(centre.x(), screen.center().x(), 2);
    EXPECT_NEAR(centre.y(), screen.center().y(), 2);
}

TEST(WindowHelpers, MakeTopMostKeepsGeometryAndStaysOnTop) {
    QWidget w;
    w.setGeometry(30, 40, 211, 130);
    const QRect px = makeTopMost(&w);
    EXPECT_EQ(px.size(), QSize(211, 130));
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(w.isVisible());
}

TEST(WindowHelpers, ScreenAreasInTwips) {
    const QList<QRect> areas = availableScreenAreasInTwips();
    ASSERT_EQ(areas.size(), QGuiApplication::screens().size());
    const QRect px = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(areas.first(), QRect(px.left() * 15, px.top() * 15, px.width() * 15, px.height() * 15));
}

TEST(InputBox, TheLineTakesNoMoreThanItsCallerAllows) {
    // The new logbook's name: the line takes the 20 characters the logbook
    // holds, and a paste of more is cut where the user sees it.
    for (const int limit : {0, 20}) {
        const auto box = makeInputBox(QStringLiteral("Logbook Name:"), QStringLiteral("Creating New Logbook"),
                                      QString(), nullptr, limit);
        auto* line = box->findChild<QLineEdit*>();
        ASSERT_NE(line, nullptr);
        line->insert(QString(1000, QLatin1Char('n')));
        EXPECT_EQ(box->textValue().size(), limit == 0 ? 1000 : 20) << limit;
    }
}

TEST(InputBox, FixedInSizeAndWideEnoughForItsWholeCaption) {
    // A resizable box gets a resize handle under a window manager, and a narrow
    // one gets its caption shortened ("Creati… gbook").
    const QString captions[] = {QStringLiteral("X"), QStringLiteral("Creating New Logbook"),
                                QStringLiteral("Création d'un nouveau carnet de plongée")};
    for (const QString& caption : captions) {
        const auto box = makeInputBox(QStringLiteral("Logbook Name:"), caption, QString(), nullptr);
        EXPECT_EQ(box->minimumSize(), box->maximumSize()) << caption.toStdString();
        EXPECT_GE(box->width(), captionFitWidth(caption)) << caption.toStdString();
        EXPECT_GE(box->width(), box->sizeHint().width()) << caption.toStdString();
        EXPECT_EQ(box->windowTitle(), caption);
    }
}

TEST(CaptionFitWidth, AsOpenboxWritesCaptionsInAFrame) {
    // Captions openbox shortened ("Anlegen eines… uen Logbuchs") in windows of
    // these widths: the rule gives each a wider window.
    const std::pair<const char*, int> cut[] = {{"Anlegen eines neuen Logbuchs", 306},
                                               {"Creación de nueva bitácora", 283},
                                               {"Guardar simulación Tarsel/Mirel", 308}};
    for (const auto& [caption, width] : cut) EXPECT_GT(captionFitWidth(QString::fromUtf8(caption)), width) << caption;
}
