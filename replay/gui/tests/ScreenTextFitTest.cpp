// Every label of every dive computer screen, in every mode and both unit
// systems, placed by the screens' text layout (no window) and measured with the
// fonts the screens are drawn with: each legend
// lies in its own box (inside its panel's outline), and no text runs into
// another. The pictures of these faults were the Tarsel's "m" inside the
// no-decompression digits, "%O2" and "% cns" into their digits, and the
// Lorvek's "min" and "l/min" across the outlines and "deco" over the stop depth.
#include "ScreenModes.h"
#include "display/ScreenFactory.h"
#include "display/ScreenTextLayout.h"
#include "display/TarselScreen.h"
#include "platform/Twips.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// What the hosts show of a screen (3975 x 4830 twips); the rest is never seen.
const QRectF Shown(0, 0, twips::toPixels(3975), twips::toPixels(4830));
// Anti-aliased edges may reach a fraction of a pixel further.
constexpr double Tolerance = 0.5;

bool within(const QRectF& inner, const QRectF& outer) {
    return inner.left() >= outer.left() - Tolerance && inner.top() >= outer.top() - Tolerance &&
           inner.right() <= outer.right() + Tolerance && inner.bottom() <= outer.bottom() + Tolerance;
}

std::string rectText(const QRectF& r) {
    return QStringLiteral("(%1, %2 to %3, %4)").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom()).toStdString();
}

bool overlap(const QRectF& a, const QRectF& b) {
    return a.adjusted(Tolerance, Tolerance, -Tolerance, -Tolerance).intersects(b);
}

// Checks the labels of one screen state; `where` names it in the failures.
void expectFits(const ScreenState& state, const std::string& where) {
    const ScreenTextLayout text(state.layout());
    const auto placed = text.place(state);
    const auto name = [&](size_t i) { return state.layout().elements[i].name.toStdString(); };
    std::vector<size_t> seen;
    for (size_t i = 0; i < placed.size(); ++i)
        if (placed[i] && text.pixelRect(i).intersects(Shown.toRect())) seen.push_back(i);
    ASSERT_FALSE(seen.empty()) << where;
    for (const size_t i : seen) {
        const PlacedText& t = *placed[i];
        EXPECT_TRUE(t.digits || within(t.ink, text.legendBox(i, state)))
            << where << ": " << name(i) << " \"" << state.at(i).caption.toStdString() << "\" " << rectText(t.ink)
            << " out of its box " << rectText(text.legendBox(i, state));
        for (const size_t k : seen) {
            if (k <= i) continue;
            EXPECT_FALSE(overlap(t.ink, placed[k]->ink))
                << where << ": " << name(i) << " \"" << state.at(i).caption.toStdString() << "\" " << rectText(t.ink)
                << " runs into " << name(k) << " \"" << state.at(k).caption.toStdString() << "\" "
                << rectText(placed[k]->ink);
        }
    }
}

const std::pair<int32_t, const char*> Families[] = {
    {dcKavoRGBM, "kavo"}, {dcTesmo, "selkor"}, {dcLORVEK, "lorvek"}, {dcTARSEL, "tarsel"}, {dcTarselBrevan, "brevan"}};

}  // namespace

TEST(ScreenTextFit, EveryLegendInItsBoxAndNoTextOverAnotherInEveryMode) {
    ScreenEnvironment env(dcKavo);
    for (const auto& [code, family] : Families) {
        for (const int16_t unit : {Internationalization::STANDARD, Internationalization::IMPERIAL}) {
            env.use(code, unit);
            for (const ScreenMode& m : screenModes(code)) {
                std::unique_ptr<DisplayScreen> screen = createScreen(*displayClassIdentifier(code));
                screen->setIcon(0, 0);
                if (m.dive.stop) screen->setIcon(1, 1);
                screen->addProfile(screenModeProfile(m));
                screen->updateDisplay(m.step);
                const std::string where = std::string(family) + " " + m.name +
                                          (unit == Internationalization::STANDARD ? " metric" : " imperial");
                expectFits(screen->state(), where);
                // The Tarsel's two buttons: the maximum depth up top, the temperature below.
                if (auto* tarsel = dynamic_cast<TarselScreen*>(screen.get())) {
                    tarsel->imgTopRedButton_Click();
                    tarsel->imgBottomRedButton_Click();
                    expectFits(screen->state(), where + " buttons");
                }
            }
        }
    }
}

TEST(ScreenTextFit, ACommaLocaleFitsToo) {
    ScreenEnvironment env(dcKavo);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    for (const auto& [code, family] : Families) {
        env.use(code, Internationalization::STANDARD);
        for (const ScreenMode& m : screenModes(code)) {
            std::unique_ptr<DisplayScreen> screen = createScreen(*displayClassIdentifier(code));
            screen->addProfile(screenModeProfile(m));
            screen->updateDisplay(m.step);
            expectFits(screen->state(), std::string(family) + " " + m.name + " comma");
        }
    }
    QLocale::setDefault(QLocale::c());
}
