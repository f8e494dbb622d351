/*
 * Checks the check box control by drawing it into an image and counting red pixels, since the
 * glyph is the only red part, and by passing its properties through a bag in memory. The view mode
 * alone decides which glyph appears; the value is stored but changes nothing on screen. Bad input
 * is treated in two ways: a setter keeps the previous value, while reading a damaged bag gives the
 * default.
 */
#include "gui/controls/SmartCheckBox.h"
#include "gui/controls/SmartCheckGlyph.h"
#include "gui/platform/Localize.h"
#include "gui/platform/PropertyBag.h"
#include "platform/TestEnvironment.h"
#include "texts/Texts.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {
// The margins let the blended pixels at a glyph's edge count only when they are still clearly red.
bool isRed(const QColor& c) { return c.red() > 200 && c.green() < 90 && c.blue() < 90; }

// The area is cut to the image, as the glyph's box begins at y = -1, where pixelColor has nothing
// to read.
int redPixels(const QImage& img, const QRect& area) {
    int n = 0;
    for (int y = std::max(0, area.top()); y <= std::min(img.height() - 1, area.bottom()); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(img.width() - 1, area.right()); ++x)
            if (isRed(img.pixelColor(x, y))) ++n;
    return n;
}

QImage shot(SmartCheckBox& box) { return box.grab().toImage(); }

// The darkest pixel of the label, where the text is drawn.
QColor labelInk(const QImage& img) {
    // Starts at white, so the first darker pixel replaces it. The columns from 24 on lie to the
    // right of the glyph's box, which ends at 16.
    QColor darkest = Qt::white;
    for (int y = 0; y < 15; ++y)
        for (int x = 24; x < img.width(); ++x)
            if (img.pixelColor(x, y).lightness() < darkest.lightness()) darkest = img.pixelColor(x, y);
    return darkest;
}
}  // namespace

TEST(SmartCheckBox, GlyphFollowsViewMode) {
    // Only 1 and 2 name a glyph; numbers beside them and the largest int16_t give none.
    const struct {
        int16_t mode;
        SmartGlyph glyph;
    } cases[] = {
        {0, SmartGlyph::None}, {1, SmartGlyph::Check}, {2, SmartGlyph::Dot},
        {3, SmartGlyph::None}, {-1, SmartGlyph::None}, {32767, SmartGlyph::None},
    };
    for (const auto& c : cases) EXPECT_EQ(smartGlyph::forViewMode(c.mode), c.glyph) << c.mode;

    SmartCheckBox box;
    box.setCaption("Deco");
    const QRect glyphBox = smartGlyph::box();
    EXPECT_EQ(glyphBox, QRect(5, -1, 12, 16));
    for (int16_t mode : {0, 3, -1}) {
        box.setViewMode(mode);
        EXPECT_EQ(redPixels(shot(box), box.rect()), 0) << "no glyph for viewMode " << mode;
    }
    box.setViewMode(1);
    const QImage check = shot(box);
    EXPECT_GT(redPixels(check, glyphBox), 10);
    // The box covers columns 5 to 16, so the count starts at 18 and leaves one column for a soft
    // edge.
    EXPECT_EQ(redPixels(check, QRect(glyphBox.right() + 2, 0, 200, 30)), 0) << "the glyph stays in its place";
    // The centre tells the two glyphs apart: the check mark leaves it free, the dot fills it.
    EXPECT_FALSE(isRed(check.pixelColor(glyphBox.center()))) << "a check mark is open in the middle";
    box.setViewMode(2);
    const QImage dot = shot(box);
    EXPECT_TRUE(isRed(dot.pixelColor(glyphBox.center()))) << "a filled dot";
    EXPECT_GT(redPixels(dot, glyphBox), 30);
}

TEST(SmartCheckBox, DisabledGreysTheTextAndKeepsTheRedGlyph) {
    SmartCheckBox box;
    box.setCaption("Deco dive");
    box.setViewMode(1);
    const QImage enabled = shot(box);
    box.setEnabled(false);
    const QImage disabled = shot(box);
    EXPECT_EQ(redPixels(disabled, smartGlyph::box()), redPixels(enabled, smartGlyph::box()));
    // A higher lightness means greyer text; the margin of 40 rules out a difference too small to
    // see.
    EXPECT_GT(labelInk(disabled).lightness(), labelInk(enabled).lightness() + 40);
}

TEST(SmartCheckBox, ValueShowsNothingAndRefusesOtherValues) {
    SmartCheckBox box;
    box.setViewMode(2);
    const QImage before = shot(box);
    box.setValue(1);
    EXPECT_EQ(box.value(), 1);
    EXPECT_EQ(shot(box), before);
    // Refused values leave the 1 set before; they do not reset it to 0.
    box.setValue(5);
    box.setValue(-1);
    EXPECT_EQ(box.value(), 1);
}

TEST(SmartCheckBox, StoresOnlyWhatDiffersFromTheDefaults) {
    QWidget window;
    auto* fresh = new SmartCheckBox(&window);
    fresh->setFont(window.font());
    MemoryPropertyBag empty;
    fresh->writeProperties(empty);
    EXPECT_TRUE(empty.keys().isEmpty()) << empty.keys().join(",").toStdString();

    auto* loaded = new SmartCheckBox(&window);
    loaded->setViewMode(1);
    loaded->setCaption("other");
    // Reading an empty bag resets what was set before, because a missing key means the default.
    loaded->readProperties(empty);
    EXPECT_EQ(loaded->Caption(), "smart check");
    EXPECT_EQ(loaded->viewMode(), 0);

    auto* source = new SmartCheckBox(&window);
    source->setCaption("Stop");
    source->setViewMode(2);
    source->setValue(1);
    source->setEnabled(false);
    source->setToolTipText("tip");
    source->setBackColor(QColor(10, 20, 30));
    source->setScaleWidth(2000);
    MemoryPropertyBag saved;
    source->writeProperties(saved);
    // Each property of the source differs from its default, so a key lost on the way would show in
    // the copy.
    auto* copy = new SmartCheckBox(&window);
    copy->readProperties(saved);
    EXPECT_EQ(copy->Caption(), "Stop");
    EXPECT_EQ(copy->viewMode(), 2);
    EXPECT_EQ(copy->value(), 1);
    EXPECT_FALSE(copy->isEnabled());
    EXPECT_EQ(copy->ToolTipText(), "tip");
    EXPECT_EQ(copy->BackColor(), QColor(10, 20, 30));
    EXPECT_EQ(copy->ScaleWidth(), 2000);
}

TEST(SmartCheckBox, DamagedStoredValuesReadAsDefaults) {
    MemoryPropertyBag damaged;
    // 70000 does not fit an int16_t; cut to 16 bits it would become 4464 instead of the default 0.
    damaged.write("viewMode", "70000");
    damaged.write("Value", 9);
    damaged.write("Enabled", "perhaps");
    damaged.write("BackColor", "not a colour");
    damaged.write("ScaleHeight", "x");
    damaged.write("Font", QVariant());
    SmartCheckBox box;
    box.readProperties(damaged);
    EXPECT_EQ(box.viewMode(), 0);
    EXPECT_EQ(box.value(), 0);
    EXPECT_TRUE(box.isEnabled());
    EXPECT_FALSE(box.BackColor().isValid());
    EXPECT_EQ(box.ScaleHeight(), 345);
    box.grab();  // still draws
}

TEST(SmartCheckBox, CaptionIsLocalisedFromItsTag) {
    TestEnvironment env;
    QWidget window;
    auto* box = new SmartCheckBox(&window);
    box->setProperty("Tag", "1000");
    localizeForm(&window);
    EXPECT_EQ(box->Caption(), getString(1000));
    // Without this check, two empty texts would also compare equal above.
    EXPECT_FALSE(box->Caption().isEmpty());
}

TEST(SmartCheckBox, ScaleConversions) {
    // The arguments are the value, its mode and the wanted mode. 1440 units of mode 1 make one of
    // mode 5, and 30 make two of mode 3, so 15 each. Vertically, one unit of mode 4 is 240 of mode
    // 1, hence 2 * 240 = 480.
    EXPECT_DOUBLE_EQ(SmartCheckBox::ScaleX(1440, 1, 5), 1.0);
    EXPECT_DOUBLE_EQ(SmartCheckBox::ScaleX(30, 1, 3), 2.0);
    EXPECT_DOUBLE_EQ(SmartCheckBox::ScaleY(2, 4, 1), 480.0);
    EXPECT_DOUBLE_EQ(SmartCheckBox::ScaleX(10, 42, 1), 0.0) << "an unknown scale mode gives 0, not a failure";
}
