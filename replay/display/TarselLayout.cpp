// The Tarsel screen: a round face of 255 x 317 pixels drawn from the top left
// corner of an 8055 x 5490 twips surface. What lies beyond 3975 x 4830 twips is
// never seen; the family's marks that this face lacks are kept there.
#include "display/LayoutBuilders.h"
#include "model/ModelCodes.h"

using namespace layoutBuilders;

namespace {
// The face of the digit fields in view; the two digit fields kept out of view name another one.
constexpr const char* kDigitFace = "Tarsel Ondrel";
// These repeat TarselScreen::kTopPressed and kBottomPressed, the numbers that the click handlers
// put into the button pictures, so the two pairs have to stay equal.
constexpr int kTopPressed = 12, kBottomPressed = 13;
// It lies past 3975, the right edge of the visible part. The element farthest to the right ends at
// 4200 + 1800 + 510 = 6510, which still fits the surface width of 8055.
constexpr int kOut = 4200;  // left edge of the elements kept out of view

// Builds the layout for both models: the flag decides the family, the class id and the lbl_Dive
// caption, and the rest is common. The names are the keys by which TarselScreen finds the
// elements, with the index in brackets as part of the name, so a name changed here must be changed
// there too.
ScreenLayout makeTarsel(bool brevan) {
    ScreenLayout l;
    l.family = brevan ? ScreenFamily::TarselBrevan : ScreenFamily::Tarsel;
    l.classId = brevan ? displayClass::TarselBrevan : displayClass::Tarsel;
    l.width = 8055;
    l.height = 5490;
    l.hasSkin = true;
    // Centre 1920, 2085, radius 1620: the bezel around it is dark, and no
    // legend may stand on it.
    l.glass = QRect(300, 465, 3240, 3240);
    auto& e = l.elements;
    // The buttons first: the depth digits reach over the top one.
    e.push_back(picture("imgTopRedButton", {1515, 570, 795, 165}, true, kTopPressed));
    e.push_back(picture("imgBottomRedButton", {1530, 4110, 825, 210}, true, kBottomPressed));
    e.push_back(
        digits("lblDigitDepth", {1395, 615, 1035, 1425}, kDigitFace, 72, false, Alignment::Right, "88.8", false, 2100));
    // Nearly the same box as lblDigitDepth, because the two figures take turns in one place: the
    // top button hides one when it shows the other.
    e.push_back(digits("lblDigitMaxDepth", {1320, 660, 1065, 1410}, kDigitFace, 72, false, Alignment::Right, "88.8",
                       false, 2112));
    e.push_back(words("lblSelFeet(1)", {2475, 1590, 225, 180}, 8.25, false, "ft", false));
    e.push_back(words("lblSelMeter(1)", {2445, 1740, 225, 180}, 8.25, false, "m", false));
    // The rate bar is a character of the digit face, not a picture: showRate writes ";", "-" or
    // "_" here. The box runs from y -345 to -345 + 2250 = 1905, so its top part lies above the
    // surface.
    e.push_back(digits("lblVelMaxIcon", {2595, -345, 2670, 2250}, kDigitFace, 120, false, Alignment::Left, "_", true));
    e.push_back(
        digits("lblVelMaxDepth", {2910, 1590, 720, 645}, kDigitFace, 26.25, false, Alignment::Left, "88", false));
    e.push_back(digits("lblDigitDeco", {1080, 1395, 750, 1380}, kDigitFace, 72, false, Alignment::Right, "88", false));
    // This field serves many readings: no-stop minutes, safety stop time, the deep stop's "1", and
    // the seconds of gauge and free dives.
    e.push_back(digits("lblDigitAscTime(0)", {1995, 1410, 780, 1320}, kDigitFace, 72, false, Alignment::Right, "88",
                       false, 2110));
    // Above the up arrow, which its designed place ran into.
    e.push_back(words("lblDECO(0)", {705, 2010, 330, 255}, 8.25, true, "dec", false));
    e.push_back(words("lblNODEC(0)", {2790, 2175, 315, 465}, 8.25, true, "no dec", false));
    e.push_back(picture("imageTriangleUp", {675, 2205, 375, 195}, false, designPicture::ArrowUp));
    e.push_back(picture("imageTriangleDown", {675, 2430, 375, 195}, false, designPicture::ArrowDown));
    e.push_back(words("lblSelFeet(0)", {1845, 2340, 225, 180}, 8.25, false, "ft", false));
    e.push_back(words("lblSelMeter(0)", {1815, 2505, 225, 180}, 8.25, false, "m", false));
    e.push_back(words("lblMin", {2805, 2550, 240, 180}, 6.75, false, "min", false));
    e.push_back(digits("lblDigitAscTime(1)", {1125, 2475, 1410, 900}, kDigitFace, 48, false, Alignment::Left, "88",
                       true, 2110));
    // Aligned right, while lblDigitAscTime(1) is aligned left: their boxes overlap between x 1935
    // and 2535, and the opposite alignments keep short figures apart.
    e.push_back(digits("lblDigitDiveTime", {1935, 2475, 855, 930}, kDigitFace, 48, false, Alignment::Right, ":88",
                       false, 2101));
    e.push_back(
        digits("lblDigitTemp", {1905, 2475, 885, 930}, kDigitFace, 48, false, Alignment::Right, "88", false, 1452));
    // The banner spans x 1080 to 2850 and so covers the ascent time, dive time and temperature
    // boxes of the lower row. That is why showStopLabel hides those fields while the banner is on.
    e.push_back(digits("lblDigitDeepStop", {1080, 2490, 1770, 975}, kDigitFace, 48, false, Alignment::Left, "DEEPSTOP",
                       false, 2107));
    e.push_back(words("lblO2", {1530, 2880, 345, 165}, 6.75, false, "%O2", false));
    e.push_back(words("lblCNSO2", {2400, 2880, 525, 210}, 6.75, false, "% cns", false));
    e.push_back(words("lblASCTIME", {1110, 3315, 690, 180}, 8.25, false, "asc time", false));
    e.push_back(words("lbl_DiveTime", {2055, 3315, 750, 180}, 8.25, false, "dive time", true));
    // The Brevan carries its name at the top of the face. The other model's caption starts at x
    // 4830, beyond the visible 3975.
    if (brevan)
        e.push_back(words("lbl_Dive", {1365, 165, 1260, 450}, 14.25, true, "Brevan", true, Alignment::Left, kWhite));
    else
        e.push_back(words("lbl_Dive", {4830, 1980, 810, 180}, 9, false, "dive", true));

    // Out of view: written by the family's logic, never seen on this face.
    e.push_back(picture("imageSlow", {kOut, 120, 405, 705}, true, designPicture::None, 2106));
    // These elements must exist although nobody sees them, since TarselScreen addresses several of
    // them by name, such as imageSlow in showRate and lblDigitCNSLimit in update.
    e.push_back(picture("imageAscent", {kOut + 480, 120, 135, 360}, false, designPicture::AscentViolation));
    e.push_back(picture("imageDecoStop", {kOut + 720, 120, 375, 360}, false, designPicture::OmittedDecoStop));
    e.push_back(picture("imageAltitude", {kOut + 1200, 120, 375, 360}, true, designPicture::None, 2108));
    e.push_back(
        digits("lblDigitCNSLimit", {kOut, 900, 720, 525}, "DS-Digital", 32.25, true, Alignment::Left, "88", false));
    e.push_back(digits("lblDigitNitroxMixture", {kOut + 900, 900, 720, 525}, "DS-Digital", 32.25, true, Alignment::Left,
                       "88", false, 2107));
    e.push_back(words("lblNODEC(1)", {kOut, 1500, 855, 255}, 9.75, true, "no deco", false));
    e.push_back(words("lblDECO(1)", {kOut + 900, 1500, 915, 255}, 9.75, true, "deco", false));
    e.push_back(words("lblNitrox(0)", {kOut, 1800, 735, 270}, 9.75, true, "nitrox", false));
    e.push_back(words("lblNitrox(1)", {kOut + 900, 1800, 735, 270}, 9.75, true, "nitrox", false));
    e.push_back(words("lblMaxDepth", {kOut, 2100, 900, 240}, 9, false, "max Depth", false));
    e.push_back(words("lblSALT(0)", {kOut, 2400, 480, 195}, 8.25, false, "Salt", false, Alignment::Center));
    e.push_back(words("lblSALT(1)", {kOut + 600, 2400, 480, 195}, 8.25, false, "Salt", false, Alignment::Center));
    e.push_back(words("lblFRESH(0)", {kOut + 1200, 2400, 510, 195}, 8.25, false, "Fresh", false));
    e.push_back(words("lblFRESH(1)", {kOut + 1800, 2400, 510, 195}, 8.25, false, "Fresh", false));
    e.push_back(words("lblSelMeter(2)", {kOut, 2700, 225, 180}, 8.25, false, "m", false));
    e.push_back(words("lblSelFeet(2)", {kOut + 300, 2700, 225, 180}, 8.25, false, "ft", false));
    e.push_back(words("lblSelC", {kOut + 600, 2700, 225, 180}, 8.25, false, "°C", false));
    e.push_back(words("lblSelF", {kOut + 900, 2700, 225, 180}, 8.25, false, "°F", false));
    e.push_back(words("lblDouble", {kOut + 1200, 2700, 105, 180}, 8.25, false, ":", false));
    return l;
}
}  // namespace

// The layout is built at the first call and then lives until the program ends, so the reference
// stays valid for every screen that takes it.
const ScreenLayout& tarselLayout() {
    static const ScreenLayout l = makeTarsel(false);
    return l;
}

// A separate static object, so both models can be on display at once without sharing a layout.
const ScreenLayout& tarselBrevanLayout() {
    static const ScreenLayout l = makeTarsel(true);
    return l;
}
