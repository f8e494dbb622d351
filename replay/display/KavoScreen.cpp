/*
 * Writes the state of the Kavo and Selkor screens for one dive and one of its samples. reset
 * chooses the marks that the dive's mode shows; update then fills in the sample's values and
 * switches between the no-decompression and stop marks. update leaves the letters of a stop dive
 * as reset wrote them, so it needs a reset for the same dive first. Both screens run these same
 * two methods, and the virtual hooks decide deep stops and letter fields.
 */
#include "display/KavoScreen.h"

#include "display/DisplayText.h"
#include "model/Internationalization.h"
#include "model/SampleClock.h"
#include "model/Settings.h"

using namespace displayText;

KavoScreen::KavoScreen() : DisplayScreen(kavoLayout()) {}
KavoScreen::KavoScreen(const ScreenLayout& layout) : DisplayScreen(layout) {}
SelkorScreen::SelkorScreen() : KavoScreen(selkorLayout()) {}

bool KavoScreen::showsDeepStops() const { return Settings::instance().currentDiveComputer() == dcKavoRGBM; }

void KavoScreen::reset(const Dive& dive) {
    // Shown before the switch because its stop case hides both ascent time fields again.
    m_state.show({"lblDigitDepth", "lblDigitDiveTime", "lblDigitMaxDepth", "lblDigitAscTime(0)", "lblDigitAscTime(1)",
                  "lblDigitTemp"});
    switch (modeOf(dive, false)) {
    case Mode::Stop:
        m_state.show({"lblDigitDeco", "lblDigitCNSLimit", "lblMaxDepth"});
        if (stopHidesNitroxWords()) m_state.hide({"lblNitrox(0)", "lblNitrox(1)"});
        m_state.hide({"lblCNSO2(0)", "lblO2(1)", "lblDigitNitroxMixture", "lblDigitAscTime(0)", "lblDigitAscTime(1)",
                      "lblASCTIME", "lblNODEC(0)", "lblNODEC(1)", "imageAltitude"});
        break;
    case Mode::Nitrox:
        m_state.show({"lblDigitCNSLimit", "lblNitrox(0)", "lblNitrox(1)", "lblMaxDepth", "lblCNSO2(0)", "lblO2(1)",
                      "lblDigitNitroxMixture"});
        break;
    case Mode::Gauge:
        m_state.show({"lblDigitCNSLimit", "lblMaxDepth"});
        m_state.hide(
            {"lblNitrox(0)", "lblNitrox(1)", "lblCNSO2(0)", "lblO2(1)", "lblDigitNitroxMixture", "imageAltitude"});
        break;
    case Mode::Air:
    case Mode::FreeDive:
    case Mode::Other:  // a dive of no known mode gets the air marks
        m_state.show({"lblMaxDepth"});
        m_state.hide(
            {"lblDigitCNSLimit", "lblNitrox(0)", "lblNitrox(1)", "lblCNSO2(0)", "lblO2(1)", "lblDigitNitroxMixture"});
        break;
    }
    resetCommonMarks(dive);
    // A stop dive that is also a bottom-time dive gets no letters, since update writes seconds
    // into one of these two fields. With the base hooks "st" lands in lblDigitDeco and "op" in
    // lblDigitCNSLimit.
    if (!dive.isBottomTime() && dive.hasStop()) {
        m_state.setCaption(stopFieldOf_st(), QStringLiteral("st"));
        m_state.setCaption(stopFieldOf_op(), QStringLiteral("op"));
    }
}

void KavoScreen::update(const Dive& dive, int16_t step) {
    const Profile& p = profile();
    const bool gauge = dive.isBottomTime();
    const bool stop = dive.hasStop();

    // The "1" is fixed text, not read from the profile. The no-deco words are hidden here because
    // one of the two callers has just shown them.
    auto deepStop = [&] {
        m_state.hide({"lblNODEC(0)", "lblNODEC(1)"});
        m_state.show({"lblDigitDeco"});
        m_state.setCaption("lblDigitAscTime(0)", QStringLiteral("st"));
        m_state.setToolTip("lblDigitAscTime(0)", 0);
        m_state.setToolTip("lblDigitDeco", 2113);
        m_state.setCaption("lblDigitDeco", QStringLiteral("1"));
    };
    const bool deepStopShown = showsDeepStops();

    if (!gauge && !stop) {
        if (p.getDecoFlag(step) == 0) {
            // Clears what an earlier decompression sample left visible, since the state carries
            // over from one update to the next.
            m_state.hide({stopDepthUnitMark(), "lblASCTIME", "lblDECO(0)", "lblDECO(1)", "lblDigitDeco",
                          "imageTriangleUp", "imageTriangleDown"});
            m_state.show({"lblNODEC(0)", "lblNODEC(1)", "lblMin"});
            // A safety stop comes before a deep stop: with a safety time of 3 the fields read "st"
            // and "3" even if getVerticalDeep is 0.
            if (const int16_t safety = p.getSafetyTime(step); safety > 0) {
                m_state.hide({"lblNODEC(0)", "lblNODEC(1)"});
                m_state.show({"lblDigitDeco"});
                m_state.setCaption("lblDigitAscTime(0)", QStringLiteral("st"));
                m_state.setToolTip("lblDigitAscTime(0)", 0);
                m_state.setToolTip("lblDigitDeco", 2111);
                m_state.setCaption("lblDigitDeco", QString::number(safety));
            } else if (deepStopShown && p.getVerticalDeep(step) == 0) {
                deepStop();
            } else {
                const QString noDec = twoDigits(p.getNoDecTime(step));
                for (const char* n : {"lblDigitAscTime(0)", "lblDigitAscTime(1)"}) {
                    m_state.setToolTip(n, 2103);
                    m_state.setCaption(n, noDec);
                }
            }
        } else {
            const int16_t tappa = p.getTappa(step);
            m_state.show({stopDepthUnitMark()});
            setArrows(tappa, p.getDepth(step));
            m_state.show({"lblDECO(0)", "lblDECO(1)", "lblMin"});
            m_state.hide({"lblNODEC(0)", "lblNODEC(1)"});
            if (deepStopShown && p.getVerticalDeep(step) == 0) {
                deepStop();
            } else {
                showStopDigits(step, tappa);
            }
            showAscentTime(step);
            m_state.show({"lblASCTIME"});
        }
    }

    m_state.setCaption("lblDigitDiveTime", QString::number(sampleClock::minutesOf(step)));
    // One field, three uses: a gauge dive gets the seconds of the current minute, a stop dive
    // keeps its letter from reset, and the others get the CNS value, even in air mode where reset
    // has hidden the field.
    if (gauge)
        m_state.setCaption("lblDigitCNSLimit", twoDigits(sampleClock::secondsPastMinute(step)));
    else if (!stop)
        m_state.setCaption("lblDigitCNSLimit", QString::number(p.getCNS(step)));
    m_state.setCaption("lblDigitDepth", depthText(p.getDepth(step)));
    m_state.setCaption("lblDigitMaxDepth", kavoMaxDepth(p.getMaxDepth(step)));
    if (dive.isNitrox()) m_state.setCaption("lblDigitNitroxMixture", QString::number(dive.getNitroxMixture()));
    // The 1 is where the rate pictures start in this screen's picture list; LorvekScreen passes
    // its own start, 12.
    m_state.named("imageSlow").picture = ratePicture(p.getMaxVelocity(step), 1);
    // The temperature belongs to the whole dive, so it is the same at every step.
    m_state.setCaption("lblDigitTemp", temperatureValue(dive.getMinTemperature()));
}
