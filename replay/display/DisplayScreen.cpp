/*
 * Drives a dive computer screen by writing captions, visibility, pictures and tips into one
 * ScreenState. Attaching a profile restores the layout and runs the family's reset; each later
 * sample goes to the family's update, and the mark and digit helpers below are there for both.
 * Resets, updates, icon changes and depth rewrites raise the revision, so a control can compare it
 * to decide on a repaint.
 */
#include "display/DisplayScreen.h"

#include "display/DisplayText.h"
#include "model/Internationalization.h"

DisplayScreen::DisplayScreen(const ScreenLayout& layout) : m_state(layout) {}

void DisplayScreen::addProfile(std::shared_ptr<Profile> cProfile) {
    // The pointer is replaced before the reset, which reads the dive through it. With a null
    // profile or no dive the reset returns early and the screen keeps its last contents.
    m_profile = std::move(cProfile);
    resetDisplay();
}

void DisplayScreen::setIcon(int16_t ascentIcon, int16_t decoStopIcon) {
    ElementState& ascent = m_state.named("imageAscent");
    ElementState& decoStop = m_state.named("imageDecoStop");
    m_state.setToolTip("imageAscent", 2101);
    m_state.setToolTip("imageDecoStop", 1200);
    ascent.visible = ascentIcon != 0;
    decoStop.visible = decoStopIcon != 0;
    ++m_revision;
}

std::vector<const char*> DisplayScreen::iconElements() const { return {"imageAscent", "imageDecoStop"}; }

void DisplayScreen::resetDisplay() {
    if (!m_profile) return;
    const DivePtr dive = m_profile->getCurrentDive();
    if (!dive) return;
    // Elements the new dive's mode does not name must not keep the previous
    // dive's state, so the whole layout comes back first; only setIcon's marks stay.
    std::vector<std::pair<QString, ElementState>> kept;
    // These are copies taken before restoreLayout, which would otherwise overwrite the very marks
    // to be kept.
    for (const char* name : iconElements()) kept.emplace_back(QLatin1String(name), m_state.named(name));
    m_state.restoreLayout();
    for (const auto& [name, s] : kept) m_state[name] = s;
    reset(*dive);
    ++m_revision;
}

// For a dive of 10 samples, steps 0 to 11 are drawn; step 12 returns without raising the revision.
void DisplayScreen::updateDisplay(int16_t step) {
    if (!m_profile) return;
    const DivePtr dive = m_profile->getCurrentDive();
    if (!dive) return;
    // The getters answer for 0..n + 1 only.
    if (step < 0 || step > dive->getSamplesCount() + 1) return;
    update(*dive, step);
    ++m_revision;
}

// Touches only the caption, so the label's visibility and tip stay as the last reset or update
// left them.
void DisplayScreen::updateDepth(float depth) {
    m_state.named("lblDigitDepth").caption = displayText::depthText(depth);
    ++m_revision;
}

// The first match wins: a nitrox dive with a stop is Stop, not Nitrox. Without withFreeDive, a
// free dive that matches no earlier test ends as Other.
DisplayScreen::Mode DisplayScreen::modeOf(const Dive& dive, bool withFreeDive) {
    if (dive.hasStop()) return Mode::Stop;
    if (dive.isNitrox()) return Mode::Nitrox;
    if (dive.isAir()) return Mode::Air;
    if (dive.isBottomTime()) return Mode::Gauge;
    if (withFreeDive && dive.isFreeDive()) return Mode::FreeDive;
    return Mode::Other;
}

bool DisplayScreen::isMetric() {
    return Internationalization::instance().measureUnit() == Internationalization::STANDARD;
}

void DisplayScreen::showWaterMarks(const Dive& dive) {
    const bool salt = dive.isSalt();
    for (const char* n : {"lblSALT(0)", "lblSALT(1)"}) m_state.named(n).visible = salt;
    for (const char* n : {"lblFRESH(0)", "lblFRESH(1)"}) m_state.named(n).visible = !salt;
}

// The (0) pair is left out because it belongs to the stop depth; stopDepthUnitMark names the right
// one of the two.
void DisplayScreen::showUnitMarks() {
    const bool metric = isMetric();
    for (const char* n : {"lblSelMeter(1)", "lblSelMeter(2)", "lblSelC"}) m_state.named(n).visible = metric;
    for (const char* n : {"lblSelFeet(1)", "lblSelFeet(2)", "lblSelF"}) m_state.named(n).visible = !metric;
}

// Classes 1 to 3 select pictures 6 to 8, so class 2 gives 5 + 2 = 7.
void DisplayScreen::showAltitude(const Dive& dive) {
    ElementState& altitude = m_state.named("imageAltitude");
    const int16_t cls = dive.getAltitude();
    if (cls == 0)
        altitude.picture = designPicture::None;
    else if (cls >= 1 && cls <= 3)
        altitude.picture = 5 + cls;
    // Any other class keeps the picture the element has.
}

void DisplayScreen::resetCommonMarks(const Dive& dive, std::initializer_list<const char*> moreDigits) {
    showWaterMarks(dive);
    showUnitMarks();
    showAltitude(dive);
    m_state.named("imageSlow").picture = designPicture::None;
    for (const char* n : {"lblDigitCNSLimit", "lblDigitDeco", "lblDigitDiveTime", "lblDigitDepth", "lblDigitAscTime(0)",
                          "lblDigitAscTime(1)", "lblDigitMaxDepth", "lblDigitTemp"})
        m_state.setCaption(n, QString());
    for (const char* n : moreDigits) m_state.setCaption(n, QString());
    // Must follow the blanking above, which clears both time fields and would erase the "bt".
    if (dive.isBottomTime()) {
        m_state.setCaption("lblDigitAscTime(0)", QStringLiteral("bt"));
        m_state.setCaption("lblDigitAscTime(1)", QStringLiteral("bt"));
    }
}

// Stops lie 3 metres apart, so index 2 means 6 metres. The cast drops the fraction after
// conversion (19.7 reads "19"), and the time is capped at 99 to stay within two digits.
void DisplayScreen::showStopDigits(int16_t step, int16_t tappa) {
    const Internationalization& units = Internationalization::instance();
    m_state.show({"lblDigitDeco"});
    m_state.setToolTip("lblDigitDeco", 2104);
    m_state.setCaption("lblDigitDeco", displayText::twoDigits(static_cast<int>(units.getDepthValue(3.0f * tappa))));
    m_state.setToolTip("lblDigitAscTime(0)", 2102);
    m_state.setCaption("lblDigitAscTime(0)", displayText::twoDigits(std::min<int>(profile().getDecoTime(step), 99)));
}

void DisplayScreen::showAscentTime(int16_t step) {
    m_state.setToolTip("lblDigitAscTime(1)", 2110);
    m_state.setCaption("lblDigitAscTime(1)", displayText::twoDigits(profile().getAscentTime(step)));
}

const char* DisplayScreen::stopDepthUnitMark() const { return isMetric() ? "lblSelMeter(0)" : "lblSelFeet(0)"; }

// Within half a metre of the stop both arrows show. For index 2 (6 metres), 5.4 shows only the
// down arrow, 5.5 to 6.5 both, and 6.6 only the up arrow.
void DisplayScreen::setArrows(int16_t tappa, float depth) {
    const double c = 3.0 * tappa, d = depth;
    ElementState& up = m_state.named("imageTriangleUp");
    ElementState& down = m_state.named("imageTriangleDown");
    if (d < c - 0.5) {
        down.visible = true;
        up.visible = false;
    } else {
        up.visible = true;
        down.visible = !(d > c + 0.5);
    }
}

// Codes run against the picture order: with first = 10, code 5 gives 10 and code 1 gives 14. Codes
// outside 1 to 5 give no picture.
int DisplayScreen::ratePicture(int16_t code, int first) {
    if (code < 1 || code > 5) return designPicture::None;
    return first + 5 - code;
}
