// The Lorvek screen: 6960 x 6990 twips without a background picture; only the
// upper left 3975 x 4830 is seen. The right column (temperature, O2, spare
// marks) lies beyond it.
#include "display/LayoutBuilders.h"
#include "model/ModelCodes.h"

using namespace layoutBuilders;

namespace {
constexpr const char* kDigitFace = "DS-Digital";
// Beyond the visible width of 3975, so whatever starts here stays out of sight.
constexpr int kOut = 4200;  // left edge of the right column's spare marks

// Lists the elements from the lowest to the topmost. The names must match those used in
// LorvekScreen letter for letter, "lblDigitConsuption" included, because a name that is not found
// writes to a scratch element and nothing appears. An element that the screen logic never shows
// must be visible from the start.
ScreenLayout makeLorvek() {
    ScreenLayout l;
    l.family = ScreenFamily::Lorvek;
    l.classId = displayClass::Lorvek;
    // Wide enough for the right column too: the temperature digits there end at 5220 + 1200 =
    // 6420.
    l.width = 6960;
    l.height = 6990;
    auto& e = l.elements;
    const Alignment R = Alignment::Right, L = Alignment::Left, C = Alignment::Center;
    // The frames come first so that the digits and words are drawn over them.
    e.push_back(shape("shapeDisplay", {345, 15, 2880, 2790}, true));
    // Hidden until a violation mark is set. It runs from 1695 to 2640 and so encloses both "X"
    // marks, which lie between 1770 and 2160.
    e.push_back(shape("shapeUBA", {570, 1695, 225, 945}, false));
    e.push_back(shape("Shape1", {570, 2865, 2460, 1830}, true));

    // The captions of the digits here are only the design state; update writes the real values.
    e.push_back(digits("lblDigitDepth", {405, 285, 1155, 600}, kDigitFace, 27.75, true, R, "88.8", false, 2100));
    e.push_back(words("lblSelMeter(1)", {1575, 360, 225, 180}, 8.25, false, "m", false));
    e.push_back(words("lblSelFeet(1)", {1575, 570, 225, 180}, 8.25, false, "ft", false));
    e.push_back(digits("lblDigitDiveTime", {2190, 285, 765, 600}, kDigitFace, 27.75, true, R, ":88", false, 2101));
    e.push_back(words("lblMin", {2970, 540, 240, 180}, 8.25, false, "min", false));
    e.push_back(words("lblNitrox(0)", {1620, 15, 900, 330}, 14.25, true, "nitrox", false));
    e.push_back(words("lblSALT(0)", {570, 105, 390, 195}, 8.25, true, " Salt", false, L, kWhite, kBlack));
    e.push_back(words("lblFRESH(0)", {975, 105, 450, 195}, 8.25, true, "Fresh", false, R, kWhite, kBlack));
    e.push_back(words("lblDECO(0)", {525, 720, 600, 255}, 9.75, true, "deco", false));
    // The box starts at 795, above the lower edge of lblDECO(0) at 975, so the two overlap and the
    // digits are drawn over the word.
    e.push_back(digits("lblDigitDeco", {555, 795, 1050, 1000}, kDigitFace, 48, true, L, "88", false));
    // The tool tip 0 is written out only to reach the last argument, which makes the arrow fill
    // its box.
    e.push_back(picture("imageTriangleDown", {1620, 900, 300, 270}, false, designPicture::ArrowDown, 0, true));
    e.push_back(picture("imageTriangleUp", {1605, 1410, 300, 300}, false, designPicture::ArrowUp, 0, true));
    // This pair stands beside the stop digits. It is hidden when those digits show the letters
    // "st", which have no unit.
    e.push_back(words("lblSelMeter(0)", {1710, 1095, 225, 180}, 8.25, false, "m", false));
    e.push_back(words("lblSelFeet(0)", {1710, 1290, 225, 180}, 8.25, false, "ft", false));
    // The tool tip 2110 is a starting value; update replaces it according to whether the field
    // shows no-decompression time, a safety stop or a deep stop.
    e.push_back(digits("lblDigitAscTime(0)", {1935, 795, 1020, 1000}, kDigitFace, 48, true, R, "88", false, 2110));
    e.push_back(words("Label1", {2955, 1215, 240, 180}, 6.75, false, "min", true));
    e.push_back(words("lblNODEC(0)", {2115, 1545, 900, 255}, 9.75, true, "no deco", false));
    // The two marks one under the other across the frame's width, below its round top.
    e.push_back(words("imageAscent", {570, 1770, 225, 195}, 8.25, true, "X", false, C));
    e.push_back(words("imageDecoStop", {570, 1965, 225, 195}, 8.25, true, "X", false, C));
    // Visible from the start but without a picture, so it stays blank until update gives it a rate
    // picture.
    e.push_back(picture("imageSlow", {870, 1710, 390, 900}, true, designPicture::None, 2106));
    e.push_back(picture("imageAltitude", {1365, 1815, 375, 360}, true, designPicture::None, 2108));
    e.push_back(digits("lblDigitMaxDepth", {1845, 1710, 1110, 555}, kDigitFace, 27.75, true, R, "88.8", false, 2112));
    e.push_back(words("lblMaxDepth", {1830, 2190, 900, 180}, 6.75, true, "max Depth", false));
    e.push_back(words("lblASCTIME", {1560, 2580, 600, 165}, 6.75, true, "asc time", false, L, kWhite, kBlack));
    e.push_back(digits("lblDigitAscTime(1)", {2190, 2310, 900, 555}, kDigitFace, 27.75, true, L, "88", false, 2110));
    // Visible here because LorvekScreen writes the tank values without ever showing their fields.
    // The same holds for the consumption, its unit and the tank volume.
    e.push_back(digits("lblDigitTankPressure", {645, 2850, 1170, 555}, kDigitFace, 27.75, true, R, "8888", true));
    // bar and psi both start hidden; reset shows exactly one of them. The liters and cu/ft plates
    // below work the same way.
    e.push_back(words("lblBAR", {1830, 2955, 360, 165}, 6.75, true, " bar", false, L, kWhite, kBlack));
    e.push_back(words("lblPSI", {1830, 3150, 360, 165}, 6.75, true, " psi", false, L, kWhite, kBlack));
    // In gauge mode this field carries seconds, which is why its "cns" legend is a separate
    // element that can be hidden alone.
    e.push_back(digits("lblDigitCNSLimit", {2220, 3360, 480, 420}, kDigitFace, 20.25, true, R, "88", false));
    e.push_back(words("lbl_CNS", {2715, 3525, 270, 165}, 6.75, false, "cns", false, C, kWhite, kBlack));
    e.push_back(digits("lblDigitConsuption", {2010, 3765, 675, 555}, kDigitFace, 27.75, true, R, "88", true));
    e.push_back(words("lbl_litmin", {2700, 4065, 330, 165}, 6.75, false, "l/min", true));
    e.push_back(digits("lblDigitTankVolume", {585, 4185, 960, 480}, kDigitFace, 24, true, R, "88.8", true));
    e.push_back(words("lblLITERS", {1560, 4275, 450, 165}, 6.75, true, " liters", false, L, kWhite, kBlack));
    e.push_back(words("lblCUFT", {1560, 4470, 450, 165}, 6.75, true, " cu/ft", false, L, kWhite, kBlack));

    // The right column, outside the area the hosts show.
    e.push_back(digits("lblDigitTemp", {5220, 915, 1200, 555}, kDigitFace, 27.75, true, R, "88", false, 1452));
    e.push_back(digits("lblDigitNitroxMixture", {5535, 3960, 720, 525}, kDigitFace, 32.25, true, L, "88", true, 2107));
    e.push_back(words("lblSelC", {kOut, 300, 225, 180}, 8.25, false, "°C", false));
    e.push_back(words("lblSelF", {kOut + 300, 300, 225, 180}, 8.25, false, "°F", false));
    e.push_back(words("lblNitrox(1)", {kOut, 1800, 735, 270}, 9.75, true, "nitrox", false));
    e.push_back(words("lblO2(0)", {kOut, 2100, 345, 165}, 6.75, false, "%O2", false));
    e.push_back(words("lblO2(1)", {kOut + 600, 2100, 345, 165}, 6.75, false, "%O2", false));
    e.push_back(words("lblDECO(1)", {kOut, 2400, 915, 255}, 9.75, true, "deco", false));
    e.push_back(words("lblNODEC(1)", {kOut + 1000, 2400, 855, 255}, 9.75, true, "no deco", false));
    e.push_back(words("lblSALT(1)", {kOut, 2700, 480, 195}, 8.25, true, " Salt", false));
    e.push_back(words("lblFRESH(1)", {kOut + 600, 2700, 510, 195}, 8.25, true, "Fresh", false));
    e.push_back(words("lblSelMeter(2)", {kOut, 3000, 225, 180}, 8.25, false, "m", false));
    e.push_back(words("lblSelFeet(2)", {kOut + 300, 3000, 225, 180}, 8.25, false, "ft", false));
    // Must follow the last push_back, since it marks only elements already in the list.
    l.markOpaque({"lblSelMeter(0)", "lblSelMeter(1)", "lblSelFeet(0)", "lblSelFeet(1)", "lblMin", "Label1",
                  "imageAscent", "imageDecoStop", "lbl_litmin", "lblDigitTemp", "lblDigitNitroxMixture"});
    return l;
}
}  // namespace

const ScreenLayout& lorvekLayout() {
    // Built on the first call and kept until the program ends. ScreenState holds a pointer to its
    // layout, so the layout has to outlive every screen.
    static const ScreenLayout l = makeLorvek();
    return l;
}
