// The profile page: heading, dive block, tissue bars and the values at the
// diver's sample, on a page 15000 twips wide.
#include "PrintTestSupport.h"
#include "engine/PrinterManager.h"
#include "engine/ProfilePage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using Kind = RecordingPageDevice::Kind;
using Op = RecordingPageDevice::Op;

// Prints the profile page alone onto a recording device and hands the device back, so that a test
// can read the recorded operations. The position is the number of the sample under the marker; -1
// stands for no marker.
std::unique_ptr<RecordingPageDevice> page(const Profile& profile, int16_t position) {
    auto d = std::make_unique<RecordingPageDevice>(15000, 11000, true);
    PageContext context = contextFor(*d);
    printProfileOnly(context, profile, position);
    return d;
}

// Sets the notes on the dive it is given and returns that same dive, not a copy. A test that also
// needs the page without notes has to print that one first.
DivePtr withNotes(DivePtr dive) {
    auto info = std::make_shared<diveInfo>();
    info->setDiver(QStringLiteral("Anna"));
    info->setLocation(QStringLiteral("Blue Hole"));
    dive->setDiveInfo(info);
    return dive;
}

// Finds the first text whose origin is exactly at the given point, or null if none is. The
// coordinates are whole twips, so comparing doubles for equality works here. The pointer leads
// into the device's own list, so the device must outlive it and record nothing more meanwhile.
const Op* textAt(const RecordingPageDevice& d, double x, double y) {
    for (const Op& op : d.ops())
        if (op.kind == Kind::Text && op.x1 == x && op.y1 == y) return &op;
    return nullptr;
}

}  // namespace

TEST(ProfilePage, TissueBarsAreSevenTwipsAPerCentCappedAt120) {
    struct Case {
        int percent, height;
        // 100 is the last green percentage and 101 the first red one. 130 would be 910 twips high
        // without the cap; it stays at 120 * 7 = 840.
        bool red;
    } cases[] = {{0, 0, false}, {100, 700, false}, {101, 707, true}, {120, 840, true}, {130, 840, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(tissueBar(c.percent).height, c.height) << c.percent;
        EXPECT_EQ(tissueBar(c.percent).overloaded, c.red) << c.percent;
    }
}

TEST(ProfilePage, ElevenOrTenTissuesPlaceTheBarsFrameAndValues) {
    struct Case {
        int32_t code;
        int tissues;
        double frameRight, labelX;
    } cases[] = {{dcKavo, 11, 13500, 7500}, {dcKavoRGBM, 10, 13250, 8000}};
    for (const Case& c : cases) {
        PrintEnvironment env(c.code);
        auto profile = profileOf(squareDive(30, 60, c.code));
        auto d = page(*profile, 30);
        const auto bars = d->ofKind(Kind::FilledBox);
        // Has to be an ASSERT: front(), back() and the indexing below need exactly this many bars.
        ASSERT_EQ(static_cast<int>(bars.size()), c.tissues);
        EXPECT_DOUBLE_EQ(bars.front().x1, 10750);
        EXPECT_DOUBLE_EQ(bars.back().x1, 10750 + 250.0 * (c.tissues - 1));
        // A bar is recorded from its right edge to its left one, so x2 is the smaller value. With
        // 180 of each 250 twips filled, 70 remain as a gap.
        EXPECT_DOUBLE_EQ(bars.front().x2, 10750 - 180);
        const std::vector<int16_t> loads = profile->getTissue(30);
        for (int i = 0; i < c.tissues; ++i) {
            // The expected height and colour come from tissueBar itself, whose values the test
            // above pins down; this loop checks that the page applies them to the right tissue.
            const TissueBar expected = tissueBar(loads[static_cast<size_t>(i)]);
            EXPECT_DOUBLE_EQ(bars[static_cast<size_t>(i)].y1, 2150);
            // y grows downwards, so a bar rises from 2150 by subtracting its height: a load of 100
            // % ends at y 1450.
            EXPECT_DOUBLE_EQ(bars[static_cast<size_t>(i)].y2, 2150 - expected.height);
            EXPECT_EQ(bars[static_cast<size_t>(i)].color,
                      expected.overloaded ? rgbColor(192, 0, 0) : rgbColor(0, 192, 0));
        }
        const auto frames = d->ofKind(Kind::Box);
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_DOUBLE_EQ(frames[0].x1, 10375);
        EXPECT_DOUBLE_EQ(frames[0].x2, c.frameRight);
        ASSERT_NE(textAt(*d, c.labelX, 1300), nullptr);
        EXPECT_EQ(textAt(*d, c.labelX, 1300)->text, QStringLiteral("Time: "));
    }
}

// Bars of 120 % stood on y 2100 and reached y 1260, the frame's top line,
// over which they were drawn. Every bar stays inside its frame, clear of
// its lines, saturated ones included.
TEST(ProfilePage, SaturatedTissueBarsStayInsideTheirFrame) {
    for (const int32_t code : {dcKavo, dcKavoRGBM}) {
        PrintEnvironment env(code);
        auto profile = profileOf(squareDive(60, 120, code));
        int16_t saturated = -1;
        // Samples count from 1. The search stops at the first one where some tissue has reached
        // the 120 % cap, since only a bar of full height tests the frame's top.
        for (int16_t k = 1; k <= profile->getCurrentDive()->getSamplesCount() && saturated < 0; ++k) {
            const std::vector<int16_t> loads = profile->getTissue(k);
            if (*std::max_element(loads.begin(), loads.end()) >= 120) saturated = k;
        }
        // Without this stop a dive that never saturates would be printed at -1, which means no
        // marker and so no bars to check.
        ASSERT_GE(saturated, 0) << code << ": no tissue reaches 120 %";
        auto d = page(*profile, saturated);
        const auto frames = d->ofKind(Kind::Box);
        ASSERT_EQ(frames.size(), 1u);
        // The corners are sorted first, as a box may be recorded from either side; the bars do run
        // from right to left.
        const double top = std::min(frames[0].y1, frames[0].y2), bottom = std::max(frames[0].y1, frames[0].y2);
        const double left = std::min(frames[0].x1, frames[0].x2), right = std::max(frames[0].x1, frames[0].x2);
        bool full = false;
        for (const Op& bar : d->ofKind(Kind::FilledBox)) {
            // Proves that a bar of the capped height, 120 * 7 = 840, was really drawn. Otherwise
            // shorter bars could pass all the bounds below.
            full = full || std::abs(bar.y1 - bar.y2) == 840;
            // The comparisons are strict, so a bar that merely touches a frame line fails. A full
            // bar ends at 2150 - 840 = 1310.
            EXPECT_GT(std::min(bar.y1, bar.y2), top) << code;
            EXPECT_LT(std::max(bar.y1, bar.y2), bottom) << code;
            EXPECT_GT(std::min(bar.x1, bar.x2), left) << code;
            EXPECT_LT(std::max(bar.x1, bar.x2), right) << code;
        }
        EXPECT_TRUE(full) << code;
    }
}

TEST(ProfilePage, TheMarkerPositionGivesTheTimeInWholeMinutes) {
    PrintEnvironment env;
    auto profile = profileOf(squareDive(20, 60));
    // Position 0 is a real marker, with time 0, unlike -1. Each std::pair deduces const char* for
    // its text, so the three share one type although the literals differ in length, which the
    // braced list needs.
    for (auto [position, minutes] : {std::pair{44, "15"}, std::pair{0, "0"}, std::pair{2, "1"}}) {
        auto d = page(*profile, static_cast<int16_t>(position));
        ASSERT_NE(textAt(*d, 9000, 1300), nullptr);
        EXPECT_EQ(textAt(*d, 9000, 1300)->text, QString::fromLatin1(minutes)) << position;
        EXPECT_EQ(textAt(*d, 8000, 1500)->text, QStringLiteral("Dept. : "));
    }
}

TEST(ProfilePage, NoMarkerMeansNoBarsAndNoValues) {
    PrintEnvironment env;
    // The temporary profile is gone after this statement. That does no harm, since the checks read
    // only what the device recorded.
    auto d = page(*profileOf(squareDive(20, 60)), -1);
    EXPECT_TRUE(d->ofKind(Kind::FilledBox).empty());
    EXPECT_EQ(textAt(*d, 8000, 1300), nullptr);
    EXPECT_TRUE(d->ofKind(Kind::Circle).empty());
}

TEST(ProfilePage, AFreeDiveWithAMarkerShowsTheCircleButNoBars) {
    PrintEnvironment env(dcTarselBrevan);
    DivePtr dive = diveOfDepths(std::vector<float>(120, 8.0f), dcTarselBrevan);
    // Mode 2 is the free dive: the marker's circle is still drawn, the tissue bars are not.
    dive->setDiveMode(2);
    auto d = page(*profileOf(dive), 10);
    EXPECT_EQ(d->ofKind(Kind::Circle).size(), 1u);
    EXPECT_TRUE(d->ofKind(Kind::FilledBox).empty());
    // Its mode is printed as the screen shows it.
    auto noted = page(*profileOf(withNotes(dive)), 10);
    // The mode stands in the dive block, which is printed only for a dive with notes, hence the
    // second page.
    ASSERT_NE(textAt(*noted, 4200, 1900), nullptr);
    EXPECT_EQ(textAt(*noted, 4200, 1900)->text, QStringLiteral("Free Dive"));
}

TEST(ProfilePage, TheDiveBlockNeedsTheNotes) {
    PrintEnvironment env;
    DivePtr dive = squareDive(20, 60);
    dive->setDiveMode(1);
    dive->setNitroxMixture(32);
    dive->setPPO2(1.4f);
    // Printed before withNotes is called below, because that call changes this same dive.
    auto without = page(*profileOf(dive), -1);
    EXPECT_EQ(textAt(*without, 2400, 1300), nullptr);
    EXPECT_EQ(textAt(*without, 2400, 1900), nullptr);
    // The product line belongs to the heading and does not depend on the notes.
    EXPECT_NE(without->findText(QStringLiteral("V.U.M.O. ")), nullptr);

    auto with = page(*profileOf(withNotes(dive)), -1);
    EXPECT_EQ(textAt(*with, 2400, 1300)->text, QStringLiteral("Date/Time: "));
    EXPECT_EQ(textAt(*with, 4200, 1500)->text, QStringLiteral("Anna"));
    EXPECT_EQ(textAt(*with, 4200, 1700)->text, QStringLiteral("Blue Hole"));
    EXPECT_EQ(textAt(*with, 4200, 1900)->text, QStringLiteral("Nitrox"));
    EXPECT_EQ(textAt(*with, 4200, 2100)->text, QStringLiteral("32 %"));
    // Captions in the column at 2400 are bold, the values beside them at 4200 are not.
    EXPECT_TRUE(textAt(*with, 2400, 1300)->font.bold);
    EXPECT_FALSE(textAt(*with, 4200, 1300)->font.bold);
}

TEST(ProfilePage, TheHeadingNamesTheDivesOwnModelUnderARule) {
    // The environment and the dive are given different models on purpose, so a heading that took
    // the current computer instead of the dive's own would fail.
    PrintEnvironment env(dcKavoRGBM);
    auto d = page(*profileOf(squareDive(20, 60, dcTARSEL)), -1);
    const Op* caption = textAt(*d, 2400, 900);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text, QStringLiteral("Computer Model: "));
    EXPECT_EQ(caption->font.size, 14);
    const Op* model = d->findText(QStringLiteral("Tarsel/Mirel"));
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->font.italic);
    bool rule = false;
    // The rule's right end is measured from the page's right edge: 15000 - 1450 = 13550.
    for (const Op& op : d->ofKind(Kind::Line))
        rule |= op.x1 == 2400 && op.y1 == 1260 && op.x2 == 15000 - 1450 && op.color == rgbColor(128, 128, 128);
    EXPECT_TRUE(rule);
}

TEST(ProfilePage, ValuesAtTheMarkerFollowTheDecompressionStateAndUnits) {
    PrintEnvironment env;
    auto profile = profileOf(squareDive(45, 90));
    int16_t inDeco = -1, noDeco = -1;
    for (int16_t k = 1; k <= profile->getCurrentDive()->getSamplesCount(); ++k) {
        if (profile->getDecoFlag(k) != 0 && inDeco < 0) inDeco = k;
        // The second sample must have neither a decompression flag nor a safety stop time, and the
        // first three samples are passed over.
        if (profile->getDecoFlag(k) == 0 && profile->getSafetyTime(k) == 0 && noDeco < 0 && k > 3) noDeco = k;
    }
    ASSERT_GT(inDeco, 0);
    ASSERT_GT(noDeco, 0);
    auto deco = page(*profile, inDeco);
    EXPECT_EQ(textAt(*deco, 8000, 1700)->text, QStringLiteral("Deco: "));
    EXPECT_EQ(textAt(*deco, 8000, 1900)->text, QStringLiteral("Asc Time: "));
    const QString stop = textAt(*deco, 9000, 1700)->text;
    EXPECT_TRUE(stop.contains(QStringLiteral(" - "))) << stop.toStdString();
    EXPECT_EQ(textAt(*deco, 9000, 1500)->text, QStringLiteral("45 m."));

    auto plain = page(*profile, noDeco);
    EXPECT_EQ(textAt(*plain, 8000, 1700)->text, QStringLiteral("No Deco: "));
    // Outside decompression the value is just two characters long, without the " - " that the
    // decompression value contains.
    EXPECT_EQ(textAt(*plain, 9000, 1700)->text.size(), 2);

    // The unit is read while the page is drawn: the same profile and sample now give feet without
    // being built again.
    Internationalization::instance().setMeasureUnit(Internationalization::IMPERIAL);
    auto feet = page(*profile, inDeco);
    EXPECT_EQ(textAt(*feet, 9000, 1500)->text, QStringLiteral("149 ft."));
}

TEST(ProfilePageBadInput, AMarkerPastTheDiveEndsTheJobOrDrawsNeverCrashes) {
    PrintEnvironment env;
    // 32767 is the largest int16_t, so adding one to the position in that type would not fit.
    for (const int16_t position : {int16_t(200), int16_t(15001), int16_t(32767)}) {
        PrinterManager pm;
        pm.addProfile(profileOf(squareDive(20, 60), false));
        pm.iDivePosition = position;
        RecordingPageDevice d;
        pm.doPrint(d);
        // Whether a page was drawn is left open. What counts is that the job is closed exactly
        // once and that no marker circle appears.
        EXPECT_EQ(d.endDocs(), 1) << position;
        EXPECT_TRUE(d.ofKind(Kind::Circle).empty()) << position;
    }
}
