// Every label of every dive computer screen, in every mode and both unit
// systems, placed by the screens' text layout (no window) and measured with the
// fonts the screens are drawn with: each legend
// lies in its own box (inside its panel's outline), and no text runs into
// another. The pictures of these faults were the Tarsel's "m" inside the
// no-decompression digits, "%O2" and "% cns" into their digits, and the
// Lorvek's "min" and "l/min" across the outlines and "deco" over the stop depth.
//
// Then the same screens as drawn, measured in their pixels, since boxes and
// font metrics miss a touch of one pixel: every legend's ink stays a pixel
// clear of every other ink (digits, pictures, outlines, other words) and
// inside its panel, its letters stand out from what is drawn under them (the
// Tarsel's "dive time" ran onto the dark bezel), and no ground covers an
// outline. Faults seen so: the Kavo's "Salt" on the top of the depth's last
// digit, the Lorvek's "deco" on the stop depth, the Tarsel's up arrow over the
// "e" of "dec", the frame of the Lorvek's "X X" broken by their grounds.
#include "ScreenModes.h"
#include "display/DisplayControl.h"
#include "display/DisplayFactory.h"
#include "display/ScreenFactory.h"
#include "display/ScreenPainting.h"
#include "display/ScreenTextLayout.h"
#include "display/TarselScreen.h"
#include "gui/platform/FontSubstitutions.h"
#include "platform/Twips.h"

#include <QImage>
#include <QLocale>
#include <QPainter>
#include <cmath>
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

namespace {

// A pixel an element colours: at least a quarter covered.
constexpr int InkAlpha = 64;
// A legend's core pixels, mostly covered: where its contrast is measured.
constexpr int CoreAlpha = 160;
// The least contrast of a legend's letters against what lies under them (the
// ratio of the accessibility guides, 1 to 21; 3 is their least for bold and
// large text).
constexpr double LeastContrast = 3.0;
// An outline's line stays at least this dark where it is drawn (grey 0 to 255).
constexpr int OutlineGrey = 128;

struct Ink {
    std::vector<QPoint> pixels;  // InkAlpha and more
    std::vector<QPoint> core;    // CoreAlpha and more
};

Ink inkOf(const DisplayControl& c, size_t i) {
    QImage image(c.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        screenPainting::paintElement(p, c.screen().state(), c.textLayout(), i, c.placedTexts()[i], c.surface(),
                                     screenPainting::Ink);
    }
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int a = qAlpha(line[x]);
            if (a >= InkAlpha) ink.pixels.emplace_back(x, y);
            if (a >= CoreAlpha) ink.core.emplace_back(x, y);
        }
    }
    return ink;
}

bool isLegend(const DisplayControl& c, size_t i) {
    const auto& placed = c.placedTexts()[i];
    return placed && !placed->digits;
}

// The screen as drawn; `legendGrounds` leaves the legends' ink out, so what
// lies under each legend shows (legends are clear of each other).
QImage drawn(const DisplayControl& c, bool legendGrounds = false) {
    QImage image(c.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    const ScreenState& state = c.screen().state();
    screenPainting::paintSurface(p, state.layout(), c.size(), c.surface());
    for (size_t i = 0; i < state.size(); ++i) {
        if (!state.at(i).visible) continue;
        const int parts = legendGrounds && isLegend(c, i) ? screenPainting::Ground : screenPainting::Whole;
        screenPainting::paintElement(p, state, c.textLayout(), i, c.placedTexts()[i], c.surface(), parts);
    }
    return image;
}

double luminance(QRgb c) {
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double contrast(QRgb a, QRgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::string at(const QPoint& p) { return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y()).toStdString(); }

// Checks one drawn screen; `where` names it in the failures.
void expectDrawnClear(const DisplayControl& c, const std::string& where) {
    const ScreenState& state = c.screen().state();
    const ScreenLayout& layout = state.layout();
    const ScreenTextLayout& text = c.textLayout();
    const QRect view = Shown.toRect() & c.rect();
    const auto name = [&](size_t i) {
        const QString caption = state.at(i).caption;
        return layout.elements[i].name.toStdString() +
               (caption.isEmpty() ? std::string() : " \"" + caption.toStdString() + "\"");
    };

    std::vector<std::pair<size_t, Ink>> inks;
    for (size_t i = 0; i < state.size(); ++i) {
        if (!state.at(i).visible || !text.pixelRect(i).intersects(view)) continue;
        Ink ink = inkOf(c, i);
        if (!ink.pixels.empty()) inks.emplace_back(i, std::move(ink));
    }
    const QImage whole = drawn(c);
    const QImage grounds = drawn(c, true);
    const int w = c.width(), h = c.height();
    const auto index = [w](const QPoint& p) { return static_cast<size_t>(p.y()) * static_cast<size_t>(w) + p.x(); };

    for (const auto& [i, ink] : inks) {
        const ElementLayout& e = layout.elements[i];
        if (e.kind == ElementKind::Shape) {
            // The outline is whole: no ground or picture drawn over its line.
            for (const QPoint& p : ink.core) {
                if (qGray(whole.pixel(p)) > OutlineGrey) {
                    ADD_FAILURE() << where << ": the outline " << name(i) << " is covered at " << at(p);
                    break;
                }
            }
            continue;
        }
        if (!isLegend(c, i)) continue;

        // Clear: no other ink on or next to the legend's.
        std::vector<bool> near(static_cast<size_t>(w) * static_cast<size_t>(h), false);
        const int gap = static_cast<int>(ScreenTextLayout::Clearance);
        for (const QPoint& p : ink.pixels)
            for (int dy = -gap; dy <= gap; ++dy)
                for (int dx = -gap; dx <= gap; ++dx)
                    if (const QPoint q(p.x() + dx, p.y() + dy); q.x() >= 0 && q.y() >= 0 && q.x() < w && q.y() < h)
                        near[index(q)] = true;
        for (const auto& [k, other] : inks) {
            if (k == i) continue;
            const auto touch =
                std::find_if(other.pixels.begin(), other.pixels.end(), [&](const QPoint& p) { return near[index(p)]; });
            EXPECT_TRUE(touch == other.pixels.end())
                << where << ": " << name(i) << " touches " << name(k) << " at " << at(*touch);
        }

        // Inside the panel it is designed in.
        if (const std::optional<ScreenFrame> panel = text.panelOf(i, state)) {
            const QPainterPath inside = panel->inside();
            const auto out = std::find_if(ink.pixels.begin(), ink.pixels.end(),
                                          [&](const QPoint& p) { return !inside.contains(QRectF(p, QSizeF(1, 1))); });
            EXPECT_TRUE(out == ink.pixels.end()) << where << ": " << name(i) << " leaves its panel at " << at(*out);
        }

        // Readable: its letters stand out from what lies under them.
        const QImage& ground = grounds;
        const QRgb colour = screenPainting::textColour(e).rgb();
        double least = 21;
        QPoint worst;
        for (const QPoint& p : ink.core) {
            if (const double r = contrast(colour, ground.pixel(p)); r < least) least = r, worst = p;
        }
        EXPECT_GE(least, LeastContrast) << where << ": " << name(i) << " hardly shows at " << at(worst) << " on "
                                        << QColor(ground.pixel(worst)).name().toStdString();
    }
}

std::unique_ptr<DisplayControl> drawnScreen(int32_t code, const ScreenMode& m) {
    std::unique_ptr<DisplayControl> control(createDisplayByClassIdentifier(*displayClassIdentifier(code), nullptr));
    control->setIcon(0, 0);
    if (m.dive.stop) control->setIcon(1, 1);
    control->addProfile(screenModeProfile(m));
    control->updateDisplay(m.step);
    return control;
}

}  // namespace

TEST(ScreenTextFit, AsDrawnEveryLegendIsClearInsideItsPanelAndReadable) {
    installFontSubstitutions();
    ScreenEnvironment env(dcKavo);
    for (const auto& [code, family] : Families) {
        for (const int16_t unit : {Internationalization::STANDARD, Internationalization::IMPERIAL}) {
            env.use(code, unit);
            for (const ScreenMode& m : screenModes(code)) {
                const std::string where = std::string(family) + " " + m.name +
                                          (unit == Internationalization::STANDARD ? " metric" : " imperial");
                std::unique_ptr<DisplayControl> control = drawnScreen(code, m);
                expectDrawnClear(*control, where);
                if (auto* tarsel = dynamic_cast<TarselScreen*>(&control->screen())) {
                    tarsel->imgTopRedButton_Click();
                    tarsel->imgBottomRedButton_Click();
                    expectDrawnClear(*control, where + " buttons");
                }
            }
        }
    }
}

TEST(ScreenTextFit, AsDrawnInACommaLocaleToo) {
    installFontSubstitutions();
    ScreenEnvironment env(dcKavo);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    for (const auto& [code, family] : Families) {
        for (const int16_t unit : {Internationalization::STANDARD, Internationalization::IMPERIAL}) {
            env.use(code, unit);
            for (const ScreenMode& m : screenModes(code))
                expectDrawnClear(*drawnScreen(code, m), std::string(family) + " " + m.name + " comma");
        }
    }
    QLocale::setDefault(QLocale::c());
}

namespace {
// The ink of a screen's depth digits at 18.4 m in the locale in use.
QRect depthInk(int32_t code) {
    std::unique_ptr<DisplayControl> c(createDisplayByClassIdentifier(*displayClassIdentifier(code), nullptr));
    StepValues v;
    v.depth = 18.4f, v.maxDepth = 21.3f;
    c->addProfile(makeProfile(makeDive({}), {{9, v}}));
    c->updateDisplay(9);
    const ScreenLayout& layout = c->screen().state().layout();
    size_t depth = 0;
    while (layout.elements[depth].name != QLatin1String("lblDigitDepth")) ++depth;
    QRect box;
    for (const QPoint& p : inkOf(*c, depth).pixels) box |= QRect(p, QSize(1, 1));
    return box;
}
}  // namespace

// A decimal comma is the face's own point with a tail: the digits keep their
// cells (no gap opens as with the fourteen-segment cut's comma, which fills a
// cell of its own with a tick at mid-height), and it reaches below the point.
TEST(ScreenTextFit, ADecimalCommaTakesNoCellOfItsOwn) {
    installFontSubstitutions();
    ScreenEnvironment env(dcKavo);
    for (const auto& [code, family] : Families) {
        env.use(code, Internationalization::STANDARD);
        QLocale::setDefault(QLocale::c());
        const QRect point = depthInk(code);
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        const QRect comma = depthInk(code);
        QLocale::setDefault(QLocale::c());
        ASSERT_FALSE(point.isEmpty()) << family;
        EXPECT_NEAR(comma.left(), point.left(), 1) << family;
        EXPECT_NEAR(comma.right(), point.right(), 1) << family;
        EXPECT_GT(comma.bottom(), point.bottom()) << family << ": the comma has no tail";
    }
}
