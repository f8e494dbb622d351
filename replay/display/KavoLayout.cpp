// The Kavo screen: two framed panels on a 4125 x 5490 twips surface; the strip
// below 4830 twips ("u.b.a.") is never seen.
#include "display/LayoutBuilders.h"
#include "model/ModelCodes.h"

using namespace layoutBuilders;

namespace {
// Shared by the digit fields of both layouts, so a change here alters the Kavo and the Selkor
// screen together.
constexpr const char* kDigitFace = "DS-Digital";

// Builds the element table that DisplayScreen later addresses by name. The names are plain strings
// shared with that code, so renaming one here means renaming it in each place that looks it up.
// Rectangles are left, top, width and height in twips; at 15 twips to a pixel, moving an element
// by 15 shifts it by one pixel.
ScreenLayout makeKavo() {
    ScreenLayout l;
    l.family = ScreenFamily::Kavo;
    l.classId = displayClass::Kavo;
    l.width = 4125;
    l.height = 5490;
    auto& e = l.elements;
    // The upper panel ends at 45 + 2370 = 2415 and the lower one starts at 2520, which leaves a
    // gap of 105 twips. Elements of the current dive state sit above that gap, and the maximum
    // depth and temperature below it.
    e.push_back(shape("shapeDisplay", {0, 45, 3885, 2370}, true));
    e.push_back(shape("Shape1", {0, 2520, 3870, 2190}, true));

    e.push_back(digits("lblDigitDiveTime", {105, 345, 1305, 525}, kDigitFace, 32.25, true, Alignment::Right, "88",
                       false, 2101));
    // Four characters are the widest text updateDepth can write here, because shortDepth cuts
    // anything longer to three.
    e.push_back(
        digits("lblDigitDepth", {2070, 315, 1440, 810}, kDigitFace, 42, true, Alignment::Right, "88.8", false, 2100));
    // The tip given here is only the starting one: showStopDigits replaces it with 2102 when the
    // field carries a decompression time.
    e.push_back(
        digits("lblDigitAscTime(0)", {75, 1140, 915, 750}, kDigitFace, 42, true, Alignment::Left, "88", false, 2110));
    // Has no tip of its own in the table; showStopDigits shows the field and gives it tip 2104
    // together with the stop's depth.
    e.push_back(digits("lblDigitDeco", {1365, 1305, 750, 525}, kDigitFace, 32.25, true, Alignment::Left, "88", false));
    e.push_back(
        digits("lblDigitCNSLimit", {2265, 1305, 720, 525}, kDigitFace, 32.25, true, Alignment::Left, "88", false));
    e.push_back(
        digits("lblDigitTemp", {120, 2880, 1305, 525}, kDigitFace, 32.25, true, Alignment::Right, "88", false, 1452));
    e.push_back(digits("lblDigitMaxDepth", {2055, 2865, 1470, 810}, kDigitFace, 42, true, Alignment::Right, "88.8",
                       false, 2112));
    // The lower time field, which showAscentTime fills. On a bottom-time dive resetCommonMarks
    // writes "bt" here as well as in the upper field.
    e.push_back(
        digits("lblDigitAscTime(1)", {120, 3705, 915, 750}, kDigitFace, 42, true, Alignment::Left, "88", true, 2110));
    // Not among the digits that resetCommonMarks blanks by itself, so a reset has to name it in
    // moreDigits or write its caption.
    e.push_back(digits("lblDigitNitroxMixture", {2265, 3900, 720, 525}, kDigitFace, 32.25, true, Alignment::Left, "88",
                       false, 2107));

    e.push_back(words("lbl_DiveTme", {660, 225, 750, 180}, 9, false, "dive time", true));
    e.push_back(words("Label1", {1440, 765, 240, 180}, 6.75, false, "min", true));
    e.push_back(words("lbl_Depth", {2370, 210, 525, 255}, 9, false, "Depth", true));
    // For the water, deco and nitrox words, index (0) is the upper panel and (1) the lower. Salt
    // ends at 2910 + 480 = 3390 while Fresh starts at 3315, so the two share 75 twips;
    // showWaterMarks shows just one of them.
    e.push_back(words("lblSALT(0)", {2910, 255, 480, 195}, 8.25, false, "Salt", false, Alignment::Center, kBlack));
    e.push_back(words("lblSALT(1)", {2925, 2805, 480, 195}, 8.25, false, "Salt", false, Alignment::Center, kBlack));
    e.push_back(words("lblFRESH(0)", {3315, 255, 510, 195}, 8.25, false, "Fresh", false, Alignment::Left, kBlack));
    e.push_back(words("lblFRESH(1)", {3330, 2805, 435, 195}, 8.25, false, "Fresh", false, Alignment::Left, kBlack));
    // Unit marks are numbered differently from the other words: (1) belongs to the current depth,
    // (2) to the maximum depth in the lower panel and (0) to the stop depth.
    e.push_back(words("lblSelMeter(1)", {3555, 465, 225, 180}, 8.25, false, "m", false));
    e.push_back(words("lblSelFeet(1)", {3555, 675, 225, 180}, 8.25, false, "ft", false));
    // This caption reaches from 135 to 990 and lblDECO(0) starts at 435 on the same line, so the
    // two are readable only one at a time. The lower pair overlaps in the same way.
    e.push_back(words("lblNODEC(0)", {135, 975, 855, 255}, 9.75, true, "no deco", false, Alignment::Left, kBlack));
    e.push_back(words("lblNODEC(1)", {120, 3525, 855, 300}, 9.75, true, "no deco", false, Alignment::Left, kBlack));
    e.push_back(words("lblDECO(0)", {435, 975, 915, 255}, 9.75, true, "deco", false, Alignment::Left, kBlack));
    e.push_back(words("lblDECO(1)", {420, 3525, 915, 300}, 9.75, true, "deco", false, Alignment::Left, kBlack));
    e.push_back(words("lblNitrox(0)", {2280, 1050, 735, 270}, 9.75, true, "nitrox", false));
    e.push_back(words("lblNitrox(1)", {2280, 3660, 735, 270}, 9.75, true, "nitrox", false));
    e.push_back(words("lblMin", {1020, 1500, 240, 180}, 6.75, false, "min", false));
    // Starts at 2115, exactly where the lblDigitDeco field ends (1365 + 750). Widening that field
    // would run it into this mark.
    e.push_back(words("lblSelMeter(0)", {2115, 1350, 225, 180}, 8.25, false, "m", false));
    e.push_back(words("lblSelFeet(0)", {2115, 1545, 225, 180}, 8.25, false, "ft", false));
    e.push_back(words("lblCNSO2(0)", {2970, 1440, 285, 330}, 6.75, false, "% cns", false));
    e.push_back(words("lbl_Dive", {750, 2730, 660, 180}, 9, false, "dive", true));
    e.push_back(words("lblMaxDepth", {1980, 2745, 900, 240}, 9, false, "max Depth", false));
    // The Celsius mark ends at 3180 and the Fahrenheit mark begins at 3165. The overlap does not
    // show, because showUnitMarks makes one visible and hides the other.
    e.push_back(words("lblSelC", {1485, 3000, 225, 180}, 8.25, false, "°C", false));
    e.push_back(words("lblSelF", {1485, 3165, 225, 180}, 8.25, false, "°F", false));
    e.push_back(words("lblSelMeter(2)", {3615, 3000, 225, 180}, 8.25, false, "m", false));
    e.push_back(words("lblSelFeet(2)", {3600, 3225, 225, 180}, 8.25, false, "ft", false));
    e.push_back(words("lblO2(1)", {3030, 4080, 345, 165}, 6.75, false, "%O2", false));
    e.push_back(words("lblASCTIME", {150, 4410, 690, 180}, 9, false, "asc time", false, Alignment::Left, kBlack));
    // Its top of 5160 lies within the 5490 twips of this surface but beyond the display height of
    // 4830 that FloatingDisplayPresenter defines.
    e.push_back(words("lbl_UBA", {1575, 5160, 450, 180}, 8.25, false, "u.b.a.", true));

    // This sign and the altitude one are switched through their picture index, so they start with
    // no picture. The shared reset sets this one back to None, and showAltitude picks the other.
    e.push_back(picture("imageSlow", {3255, 1200, 405, 705}, true, designPicture::None, 2106));
    e.push_back(picture("imageAltitude", {2310, 1935, 375, 360}, true, designPicture::None, 2108));
    // The two violation icons keep a fixed picture and are switched by visibility in setIcon.
    // Together with the altitude picture they occupy separate spans of one row, so all three can
    // show at once.
    e.push_back(picture("imageAscent", {3075, 1935, 135, 360}, false, designPicture::AscentViolation));
    e.push_back(picture("imageDecoStop", {3255, 1935, 375, 360}, false, designPicture::OmittedDecoStop));
    // Both arrows use the same rectangle, one picture filling its upper half and the other its
    // lower half. That lets setArrows show them together when the diver is at the stop.
    e.push_back(picture("imageTriangleUp", {1530, 960, 375, 195}, false, designPicture::ArrowUpUpperHalf));
    e.push_back(picture("imageTriangleDown", {1530, 960, 375, 195}, false, designPicture::ArrowDownLowerHalf));
    // Elements are listed by name, so one that is renamed above has to be renamed here too.
    l.markOpaque({"lblDigitDiveTime", "lblDigitDeco", "lblDigitCNSLimit", "lblDigitTemp", "lblDigitNitroxMixture",
                  "Label1", "lblSelMeter(0)", "lblSelMeter(1)", "lblSelMeter(2)", "lblSelFeet(0)", "lblSelFeet(1)",
                  "lblSelFeet(2)", "lblNitrox(1)", "lblMin", "lblCNSO2(0)", "lblSelC", "lblSelF", "lblO2(1)",
                  "lbl_UBA"});
    return l;
}

// The Selkor screen: the Kavo design on a 3990 x 4830 twips surface of its own.
ScreenLayout makeSelkor() {
    // Uses the Kavo element names, all except lbl_UBA, so code that addresses the elements by name
    // works on either layout. Keep the two sets in step when adding an element that shared code
    // looks up.
    ScreenLayout l;
    l.family = ScreenFamily::Selkor;
    l.classId = displayClass::Selkor;
    l.width = 3990;
    l.height = 4830;
    auto& e = l.elements;
    // The upper panel ends at 30 + 2370 = 2400 and the lower begins at 2505, the same 105 twips of
    // gap as on the Kavo screen.
    e.push_back(shape("shapeDisplay", {30, 30, 3885, 2370}, true));
    e.push_back(shape("Shape1", {0, 2505, 3870, 2205}, true));

    // The columns are swapped against Kavo: depth stands on the left here and dive time on the
    // right. The same holds for maximum depth and temperature in the lower panel.
    e.push_back(
        digits("lblDigitDepth", {105, 690, 1440, 810}, kDigitFace, 42, true, Alignment::Right, "88.8", false, 2100));
    e.push_back(digits("lblDigitDiveTime", {2070, 720, 1305, 525}, kDigitFace, 32.25, true, Alignment::Right, "88",
                       false, 2101));
    e.push_back(
        digits("lblDigitCNSLimit", {1035, 1635, 720, 525}, kDigitFace, 32.25, true, Alignment::Left, "88", false));
    // Ends at 1830 + 705 = 2535, which leaves 60 twips before the stop's unit marks at 2595.
    e.push_back(digits("lblDigitDeco", {1830, 1635, 705, 525}, kDigitFace, 32.25, true, Alignment::Left, "88", false));
    e.push_back(
        digits("lblDigitAscTime(0)", {2790, 1470, 915, 750}, kDigitFace, 42, true, Alignment::Left, "88", false, 2110));
    e.push_back(digits("lblDigitMaxDepth", {135, 3045, 1470, 810}, kDigitFace, 42, true, Alignment::Right, "88.8",
                       false, 2112));
    e.push_back(
        digits("lblDigitTemp", {2070, 3060, 1305, 525}, kDigitFace, 32.25, true, Alignment::Right, "88", false, 1452));
    e.push_back(
        digits("lblDigitAscTime(1)", {2715, 3825, 915, 750}, kDigitFace, 42, true, Alignment::Left, "88", true, 2110));
    e.push_back(digits("lblDigitNitroxMixture", {1110, 3975, 720, 525}, kDigitFace, 32.25, true, Alignment::Left, "88",
                       false, 2107));

    // Salt reaches 555 and Fresh starts at 480, so this pair also depends on showWaterMarks hiding
    // one of the two.
    e.push_back(words("lblSALT(0)", {75, 285, 480, 195}, 9, false, "Salt", false, Alignment::Center, kBlack));
    e.push_back(words("lblSALT(1)", {120, 2670, 480, 195}, 9, false, "Salt", false, Alignment::Center, kBlack));
    e.push_back(words("lblFRESH(0)", {480, 285, 510, 195}, 9, false, "Fresh", false, Alignment::Left, kBlack));
    e.push_back(words("lblFRESH(1)", {525, 2670, 435, 195}, 9, false, "Fresh", false, Alignment::Left, kBlack));
    e.push_back(words("lblNitrox(0)", {1590, 255, 735, 270}, 9.75, true, "nitrox", false));
    e.push_back(words("lblNitrox(1)", {1620, 2640, 735, 270}, 9.75, true, "nitrox", false));
    e.push_back(words("lbl_Depth", {810, 585, 660, 255}, 9.75, true, "Depth", true));
    e.push_back(words("lblSelMeter(1)", {1590, 780, 225, 180}, 8.25, false, "m", false));
    e.push_back(words("lblSelFeet(1)", {1590, 975, 225, 180}, 8.25, false, "ft", false));
    e.push_back(words("lbl_DiveTme", {2625, 600, 750, 180}, 9, false, "dive time", true));
    e.push_back(words("Label1", {3420, 1095, 240, 180}, 6.75, false, "min", true));
    // Spans 2850 to 3705, and lblDECO(0) starts at 3150, so only one of the two may be visible at
    // a time.
    e.push_back(words("lblNODEC(0)", {2850, 1305, 855, 255}, 9.75, true, "no deco", false, Alignment::Left, kBlack));
    e.push_back(words("lblNODEC(1)", {2775, 3660, 855, 300}, 9.75, true, "no deco", false, Alignment::Left, kBlack));
    e.push_back(words("lblDECO(0)", {3150, 1290, 915, 255}, 9.75, true, "deco", false, Alignment::Left, kBlack));
    e.push_back(words("lblDECO(1)", {3075, 3660, 585, 300}, 9.75, true, "deco", false, Alignment::Left, kBlack));
    // The stop depth's metre mark, with the feet mark stacked below it. showUnitMarks leaves both
    // alone, so a family shows the one that stopDepthUnitMark returns.
    e.push_back(words("lblSelMeter(0)", {2595, 1695, 225, 180}, 8.25, false, "m", false));
    e.push_back(words("lblSelFeet(0)", {2595, 1890, 225, 180}, 8.25, false, "ft", false));
    e.push_back(words("lblMin", {3465, 2145, 240, 180}, 6.75, false, "min", false));
    e.push_back(words("lblCNSO2(0)", {1140, 2175, 660, 165}, 6.75, false, "cns% O2", false));
    e.push_back(words("lblMaxDepth", {390, 2925, 1140, 240}, 9.75, true, "max Depth", false));
    e.push_back(words("lbl_Dive", {2670, 2910, 495, 180}, 9, false, "dive", true));
    e.push_back(words("lblSelMeter(2)", {1650, 3165, 225, 180}, 8.25, false, "m", false));
    e.push_back(words("lblSelFeet(2)", {1635, 3375, 225, 180}, 8.25, false, "ft", false));
    e.push_back(words("lblSelC", {3435, 3180, 225, 180}, 8.25, false, "°C", false));
    e.push_back(words("lblSelF", {3435, 3345, 225, 180}, 8.25, false, "°F", false));
    e.push_back(words("lblASCTIME", {2025, 3900, 945, 180}, 9, true, "asc time", false, Alignment::Left, kBlack));
    e.push_back(words("lblO2(1)", {1410, 4515, 345, 165}, 6.75, false, "%O2", false));

    e.push_back(picture("imageAltitude", {990, 105, 510, 360}, true, designPicture::None, 2108));
    e.push_back(picture("imageSlow", {3555, 270, 450, 900}, true, designPicture::None, 2106));
    // As on the Kavo screen, the two halves share one rectangle; moving one arrow without the
    // other would break the combined sign.
    e.push_back(picture("imageTriangleUp", {120, 1425, 870, 360}, false, designPicture::ArrowUpUpperHalf));
    e.push_back(picture("imageTriangleDown", {120, 1425, 870, 360}, false, designPicture::ArrowDownLowerHalf));
    e.push_back(picture("imageDecoStop", {150, 1995, 360, 315}, false, designPicture::OmittedDecoStop));
    e.push_back(picture("imageAscent", {450, 1860, 360, 480}, false, designPicture::AscentViolation));
    l.markOpaque({"lblDigitDiveTime", "lblDigitCNSLimit", "lblDigitDeco", "lblDigitTemp", "lblDigitNitroxMixture",
                  "lblNitrox(1)", "lblSelMeter(0)", "lblSelMeter(1)", "lblSelMeter(2)", "lblSelFeet(0)",
                  "lblSelFeet(1)", "lblSelFeet(2)", "Label1", "lblMin", "lblCNSO2(0)", "lblSelC", "lblSelF",
                  "lblO2(1)"});
    return l;
}
}  // namespace

// The table is built on the first call and then lives until the program ends, so callers may keep
// the reference. Later calls return the same object without building it again.
const ScreenLayout& kavoLayout() {
    static const ScreenLayout l = makeKavo();
    return l;
}

// Built on first use like the Kavo table, but as a separate object, so using one screen does not
// build the other.
const ScreenLayout& selkorLayout() {
    static const ScreenLayout l = makeSelkor();
    return l;
}
