/*
 * Checks the dive computer screens from creation by class identifier through drawing, tooltips,
 * saved properties and mouse input, and then the fonts they are written in. The screen tests first
 * set up a ScreenEnvironment, then make a control; where a dive is needed they attach a profile,
 * and updateDisplay() selects the step to show. Results are read from a rendered image, the
 * element state or the emitted signals. Font substitutions belong to the whole process, so the
 * test that removes them installs them again at its end.
 */
#include "display/DisplayControl.h"
#include "display/DisplayControls.h"
#include "display/DisplayFactory.h"
#include "FakeProfile.h"
#include "display/TarselScreen.h"
#include "gui/platform/FontSubstitutions.h"
#include "gui/platform/PropertyBag.h"
#include "platform/Twips.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {
// Pairs each identifier with the C++ class it must create. The drawing test also derives the
// computer code from the identifier's ending, so a new entry needs a look there too.
const std::vector<std::pair<const char*, const char*>> kClasses{{"VUMO.DisplayKavo", "DisplayKavo"},
                                                                {"VUMO.DisplaySelkor", "DisplaySelkor"},
                                                                {"VUMO.DisplayLorvek", "DisplayLorvek"},
                                                                {"VUMO.DisplayTarsel", "DisplayTarsel"},
                                                                {"VUMO.DisplayTarselBrevan", "DisplayTarselBrevan"}};

// Renders straight into an image, so the control need not be shown. The white fill gives unpainted
// pixels a fixed value; without it two pictures of the same state could differ.
QImage drawn(const DisplayControl& c) {
    QImage img(c.size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    c.render(p);
    return img;
}
}  // namespace

TEST(DisplayFactory, EachIdentifierAndNothingForAnUnknownOne) {
    ScreenEnvironment env(dcKavo);
    QWidget host;
    for (const auto& [id, className] : kClasses) {
        // The host widget owns these controls and deletes them when it goes out of scope.
        DisplayControl* c = createDisplayByClassIdentifier(QLatin1String(id), &host);
        ASSERT_NE(c, nullptr) << id;
        // The meta-object names the most derived class, so a factory that returned another kind of
        // screen would fail here.
        EXPECT_STREQ(c->metaObject()->className(), className);
        EXPECT_EQ(c->classIdentifier(), QLatin1String(id));
        EXPECT_EQ(c->parentWidget(), &host);
    }
    // An unknown identifier and a null string both give a null pointer, which callers have to
    // expect.
    EXPECT_EQ(createDisplayByClassIdentifier(QStringLiteral("VUMO.DisplayNone"), &host), nullptr);
    EXPECT_EQ(createDisplayByClassIdentifier(QString(), &host), nullptr);
}

TEST(DisplayControl, EveryScreenDrawsEachModeAndTheDrawingFollowsTheState) {
    for (const auto& [id, className] : kClasses) {
        // Chooses the code by the identifier's ending: "VUMO.DisplayTarselBrevan" ends with
        // "Brevan" and gives dcTarselBrevan. Kavo and Selkor match none of the endings and share
        // dcKavoRGBM.
        const int32_t code = QLatin1String(id).endsWith(QLatin1String("Brevan"))   ? dcTarselBrevan
                             : QLatin1String(id).endsWith(QLatin1String("Tarsel")) ? dcTARSEL
                             : QLatin1String(id).endsWith(QLatin1String("Lorvek")) ? dcLORVEK
                                                                                   : dcKavoRGBM;
        ScreenEnvironment env(code);
        std::unique_ptr<DisplayControl> c(createDisplayByClassIdentifier(QLatin1String(id), nullptr));
        StepValues v;
        v.depth = 18.4f, v.noDecTime = 27, v.velocity = 3;
        c->addProfile(makeProfile(makeDive({}), {{4, v}}));
        // Taken before any step is selected, so that the comparison below proves that
        // updateDisplay() changes the picture.
        const QImage reset = drawn(*c);
        c->updateDisplay(4);
        const QImage step = drawn(*c);
        EXPECT_NE(reset, step) << id;
        // The same state draws the same picture.
        EXPECT_EQ(step, drawn(*c)) << id;
        // The modes are drawn but not compared with each other; the check is that each one yields
        // an image.
        for (const int32_t mode : {1, 2, 3}) {
            c->addProfile(makeProfile(makeDive({mode}), {{4, v}}));
            c->updateDisplay(4);
            EXPECT_FALSE(drawn(*c).isNull());
        }
    }
}

TEST(DisplayControl, ToolTipsAreTheElementsTexts) {
    ScreenEnvironment env(dcKavo);
    DisplayKavo c;
    c.show();
    // The rectangle comes from the layout and is valid even while the element is hidden, so it can
    // be read before a dive is attached.
    const QRect depth = c.elementRect(QStringLiteral("lblDigitMaxDepth"));
    ASSERT_TRUE(depth.isValid());
    // lblDigitMaxDepth is hidden until a dive is attached: nothing to tell there yet.
    c.addProfile(makeProfile(makeDive({})));
    EXPECT_EQ(c.elementAt(depth.center()), QStringLiteral("lblDigitMaxDepth"));
    EXPECT_EQ(c.screen().state().at(QStringLiteral("lblDigitMaxDepth")).toolTip, QStringLiteral("Maximum Depth"));
    // The event carries the widget position, which finds the element, and the global one, which a
    // tooltip needs for its place on the screen. sendEvent() delivers at once, so the text can be
    // read on the next line.
    QHelpEvent help(QEvent::ToolTip, depth.center(), c.mapToGlobal(depth.center()));
    QCoreApplication::sendEvent(&c, &help);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Maximum Depth"));
    // The tooltip is shared by the application and would otherwise stay up into later tests.
    QToolTip::hideText();
}

TEST(DisplayControl, SavedPropertiesWithTheirDefaults) {
    ScreenEnvironment env(dcKavo);
    DisplayLorvek c;
    EXPECT_EQ(c.BackColor(), DisplayControl::kButtonFace);
    EXPECT_EQ(c.ForeColor(), DisplayControl::kButtonText);
    EXPECT_TRUE(c.Enabled());
    EXPECT_EQ(c.BackStyle(), 1);
    EXPECT_EQ(c.BorderStyle(), 0);
    EXPECT_FALSE(c.propertiesChanged());
    c.setBackColor(0x00FF00);
    c.setBorderStyle(1);
    EXPECT_TRUE(c.propertiesChanged());
    MemoryPropertyBag bag;
    c.writeProperties(bag);
    // A second control proves that the values travel through the bag. ForeColor was never changed,
    // so it must come back as its default.
    DisplayLorvek other;
    other.readProperties(bag);
    EXPECT_EQ(other.BackColor(), 0x00FF00);
    EXPECT_EQ(other.BorderStyle(), 1);
    EXPECT_EQ(other.ForeColor(), DisplayControl::kButtonText);
    // A damaged store reads as the defaults.
    MemoryPropertyBag damaged;
    // One value is not a number and the other is a number that BackStyle does not accept. The
    // control still holds 0x00FF00 from the first bag, so the check also shows that a bad entry
    // resets the colour instead of keeping the old one.
    damaged.write(QStringLiteral("BackColor"), QStringLiteral("green"));
    damaged.write(QStringLiteral("BackStyle"), 99999);
    other.readProperties(damaged);
    EXPECT_EQ(other.BackColor(), DisplayControl::kButtonFace);
    EXPECT_EQ(other.BackStyle(), 1);
}

TEST(DisplayControl, RedButtonsAnswerTheMouse) {
    ScreenEnvironment env(dcTARSEL);
    DisplayTarsel c;
    c.show();
    StepValues v;
    v.depth = 12, v.maxDepth = 20;
    c.addProfile(makeProfile(makeDive({}), {{3, v}}));
    c.updateDisplay(3);
    QSignalSpy clicks(&c, &DisplayControl::Click);
    // Click points are taken from the element rectangles, so the test follows the layout if a
    // button moves.
    const QPoint top = c.elementRect(QStringLiteral("imgTopRedButton")).center();
    QTest::mouseClick(&c, Qt::LeftButton, Qt::NoModifier, top);
    EXPECT_TRUE(c.tarsel().topButtonOn());
    EXPECT_EQ(clicks.count(), 1);
    // A second click on the same button switches it off again: the buttons toggle and do not
    // spring back.
    QTest::mouseClick(&c, Qt::LeftButton, Qt::NoModifier, top);
    EXPECT_FALSE(c.tarsel().topButtonOn());
    const QPoint bottom = c.elementRect(QStringLiteral("imgBottomRedButton")).center();
    QTest::mouseClick(&c, Qt::LeftButton, Qt::NoModifier, bottom);
    EXPECT_TRUE(c.tarsel().bottomButtonOn());
    // Elsewhere on the face nothing toggles.
    QTest::mouseClick(&c, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    // The two buttons are in opposite states here, so a stray toggle of either one would show.
    EXPECT_TRUE(c.tarsel().bottomButtonOn());
    EXPECT_FALSE(c.tarsel().topButtonOn());
}

TEST(DisplayControl, MouseEventsAreRaisedInTwips) {
    ScreenEnvironment env(dcKavo);
    DisplayKavo c;
    c.show();
    QSignalSpy down(&c, &DisplayControl::MouseDown);
    QTest::mousePress(&c, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 20));
    ASSERT_EQ(down.count(), 1);
    // Button and shift state come first and are both 1 for the left button with Shift. The
    // position follows at 15 twips a pixel: 10 and 20 pixels become 150 and 300.
    EXPECT_EQ(down[0][0].value<int16_t>(), 1);
    EXPECT_EQ(down[0][1].value<int16_t>(), 1);
    EXPECT_FLOAT_EQ(down[0][2].toFloat(), 150.0f);
    EXPECT_FLOAT_EQ(down[0][3].toFloat(), 300.0f);
    // Ends the press, so that no mouse button stays down for later tests.
    QTest::mouseRelease(&c, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 20));
}

TEST(DisplayFonts, EveryCaptionTheScreensWriteHasADsegGlyph) {
    installFontSubstitutions();
    if (!QFontDatabase::families().contains(QStringLiteral("DSEG7 Classic")))
        GTEST_SKIP() << "fonts-dseg is not installed";
    const QFontMetrics seven{QFont(QStringLiteral("DSEG7 Classic"))};
    const QFontMetrics fourteen{QFont(QStringLiteral("DSEG14 Classic"))};
    const QString captions = QStringLiteral("0123456789.,-:_; st op bt n°3 °C °F SAFESTOP DEEPSTOP");
    for (const QChar c : captions) {
        if (c == QLatin1Char(' ')) continue;
        // A character may come from either cut, since the seven-segment one lacks some of them;
        // the test fails only when both do.
        EXPECT_TRUE(seven.inFontUcs4(c.unicode()) || fourteen.inFontUcs4(c.unicode())) << QString(c).toStdString();
    }
    // The layouts' faces resolve to the seven-segment cut.
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("DS-Digital"))).family(), QStringLiteral("DSEG7 Classic"));
    // QFontInfo reports the face really used, while QFont::family() would just repeat the name
    // asked for.
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Tarsel Ondrel"))).family(), QStringLiteral("DSEG7 Classic"));
}

TEST(DisplayFonts, AMissingFaceStillDraws) {
    ScreenEnvironment env(dcKavo);
    // Without the substitutions the designed faces exist nowhere: another face stands in.
    for (const char* face : {"DS-Digital", "Tarsel Ondrel"}) QFont::removeSubstitutions(QLatin1String(face));
    for (const auto& [id, className] : kClasses) {
        std::unique_ptr<DisplayControl> c(createDisplayByClassIdentifier(QLatin1String(id), nullptr));
        StepValues v;
        v.depth = 18.4f;
        c->addProfile(makeProfile(makeDive({}), {{2, v}}));
        c->updateDisplay(2);
        EXPECT_FALSE(drawn(*c).isNull()) << id;
    }
    // The substitutions are global to the process, so they are put back for whatever test runs
    // next.
    installFontSubstitutions();
}
