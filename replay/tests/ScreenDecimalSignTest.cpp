// One decimal sign on a screen, the locale's: every number a screen writes in
// its digits, the depth and the maximum depth alike, in every mode and unit
// system. The Lorvek screen wrote its maximum depth with a point beside a
// depth with a comma ("18,4" over "21.3").
#include "ScreenModes.h"
#include "display/LorvekScreen.h"
#include "display/ScreenFactory.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// Limits the test to elements drawn in a digit face; a comma or point in any other caption is not
// looked at.
bool isDigitFace(const QString& face) {
    return face == QLatin1String("DS-Digital") || face == QLatin1String("Tarsel Ondrel");
}

// The code selects the screen; the name only labels a failure.
const std::pair<int32_t, const char*> Families[] = {
    {dcKavoRGBM, "kavo"}, {dcTesmo, "selkor"}, {dcLORVEK, "lorvek"}, {dcTARSEL, "tarsel"}, {dcTarselBrevan, "brevan"}};

// `sign` is the mark the locale should produce, `other` the one that must not appear.
struct Locale {
    QLocale locale;
    QChar sign;
    QChar other;
};

TEST(ScreenDecimalSign, EveryNumberOfAScreenTakesTheLocalesSign) {
    ScreenEnvironment env(dcKavo);
    const Locale locales[] = {{QLocale::c(), QLatin1Char('.'), QLatin1Char(',')},
                              {QLocale(QLocale::Italian, QLocale::Italy), QLatin1Char(','), QLatin1Char('.')},
                              {QLocale(QLocale::German, QLocale::Germany), QLatin1Char(','), QLatin1Char('.')}};
    for (const Locale& l : locales) {
        // Set before the screen is built and updated. The default holds for the whole process, so
        // the test puts the C locale back at its end.
        QLocale::setDefault(l.locale);
        for (const auto& [code, family] : Families) {
            for (const int16_t unit : {Internationalization::STANDARD, Internationalization::IMPERIAL}) {
                env.use(code, unit);
                for (const ScreenMode& m : screenModes(code)) {
                    // A new screen for each mode, so no caption is left over from the mode before.
                    std::unique_ptr<DisplayScreen> screen = createScreen(*displayClassIdentifier(code));
                    screen->addProfile(screenModeProfile(m));
                    screen->updateDisplay(m.step);
                    const ScreenState& state = screen->state();
                    // Finding no wrong sign is not enough: a screen that showed whole numbers only
                    // would pass that check, so the right sign must also turn up once.
                    bool signSeen = false;
                    for (size_t i = 0; i < state.size(); ++i) {
                        const ElementLayout& e = state.layout().elements[i];
                        if (!isDigitFace(e.face) || !state.at(i).visible) continue;
                        const QString& caption = state.at(i).caption;
                        EXPECT_FALSE(caption.contains(l.other))
                            << l.locale.name().toStdString() << " " << family << " " << m.name << " "
                            << e.name.toStdString() << " \"" << caption.toStdString() << "\"";
                        signSeen = signSeen || caption.contains(l.sign);
                    }
                    // The modes' depths have a decimal; the imperial ones are whole feet.
                    if (unit == Internationalization::STANDARD && std::string(m.name) != "freedive-surface") {
                        // The surface sample of a free dive is exempt because its depth is 0 and
                        // no other value is set for it.
                        EXPECT_TRUE(signSeen) << l.locale.name().toStdString() << " " << family << " " << m.name;
                    }
                }
            }
        }
    }
    QLocale::setDefault(QLocale::c());
}

TEST(ScreenDecimalSign, TheLorvekMaximumDepthInACommaLocale) {
    ScreenEnvironment env(dcLORVEK);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Decimals are cut, not rounded, so 9.87 gives "9,8"; below 1 the leading zero is dropped, and
    // 100.5 shows whole metres only.
    const std::pair<float, const char*> cases[] = {{21.3f, "21,3"}, {9.87f, "9,8"}, {0.5f, ",5"}, {100.5f, "100"}};
    for (const auto& [metres, text] : cases) {
        LorvekScreen screen;
        StepValues v;
        v.depth = 1, v.maxDepth = metres;
        // The values belong to step 3, the same step the display is then asked to show.
        screen.addProfile(makeProfile(makeDive({}), {{3, v}}));
        screen.updateDisplay(3);
        EXPECT_EQ(screen.state().at(QStringLiteral("lblDigitMaxDepth")).caption, QLatin1String(text)) << metres;
    }
    QLocale::setDefault(QLocale::c());
}

}  // namespace
