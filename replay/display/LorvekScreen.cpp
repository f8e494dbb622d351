/*
 * Writes the state of the Lorvek screen, with the stop digits above and the tank values below.
 * reset sets the visible marks by dive mode and picks the unit plates; update then writes one
 * sample's values and switches the stop marks, relying on that reset for gauge and stop dives.
 * Unlike on the Kavo screen, the letters "st" go into lblDigitDeco and the number of minutes into
 * lblDigitAscTime(0). Violation marks arrive separately through setIcon.
 */
#include "display/LorvekScreen.h"

#include "display/DisplayText.h"
#include "model/Internationalization.h"
#include "model/ModelCodes.h"
#include "model/SampleClock.h"
#include "model/Settings.h"

using namespace displayText;

LorvekScreen::LorvekScreen() : DisplayScreen(lorvekLayout()) {}

std::vector<const char*> LorvekScreen::iconElements() const { return {"imageAscent", "imageDecoStop", "shapeUBA"}; }

// The base class handles the two marks, and the frame follows them: it shows if at least one code
// is not 0. Codes 0 and 1 show it, 0 and 0 hide it.
void LorvekScreen::setIcon(int16_t ascentIcon, int16_t decoStopIcon) {
    DisplayScreen::setIcon(ascentIcon, decoStopIcon);
    m_state.named("shapeUBA").visible = (ascentIcon | decoStopIcon) != 0;
}

void LorvekScreen::reset(const Dive& dive) {
    // Must come before the switch, whose stop case hides the two ascent time fields again.
    m_state.show({"lblDigitDepth", "lblDigitDiveTime", "lblDigitMaxDepth", "lblDigitAscTime(0)", "lblDigitAscTime(1)",
                  "lblDigitTemp"});
    const Mode mode = modeOf(dive, false);
    switch (mode) {
    case Mode::Stop:
        m_state.show({"lblDigitDeco", "lblDigitCNSLimit", "lbl_CNS", "lblMaxDepth"});
        m_state.hide({"lblNitrox(0)", "lblNitrox(1)", "lblO2(0)", "lblO2(1)", "lblDigitNitroxMixture",
                      "lblDigitAscTime(0)", "lblDigitAscTime(1)", "lblASCTIME", "lblNODEC(0)", "lblNODEC(1)",
                      "imageAltitude"});
        break;
    case Mode::Nitrox:
        m_state.show({"lblDigitCNSLimit", "lbl_CNS", "lblNitrox(0)", "lblNitrox(1)", "lblO2(1)", "lblMaxDepth",
                      "lblDigitNitroxMixture"});
        m_state.hide({"lblO2(0)"});
        break;
    case Mode::Gauge:
        m_state.show({"lblMaxDepth"});
        m_state.hide({"lblNitrox(0)", "lblNitrox(1)", "lbl_CNS", "lblO2(0)", "lblO2(1)", "lblDigitNitroxMixture",
                      "imageAltitude"});
        // The seconds of the dive minute are written into the CNS digits: show
        // them there, without the "cns" legend.
        m_state.show({"lblDigitCNSLimit"});
        break;
    case Mode::Air:
    case Mode::FreeDive:
    case Mode::Other:  // a dive of no known mode gets the air marks
        m_state.show({"lblMaxDepth"});
        m_state.hide({"lblNitrox(0)", "lblNitrox(1)", "lblDigitCNSLimit", "lbl_CNS", "lblO2(0)", "lblO2(1)",
                      "lblDigitNitroxMixture"});
        break;
    }
    // The tank and O2 digits belong to the dive as much as the others: a new
    // dive starts without the previous dive's values.
    resetCommonMarks(dive,
                     {"lblDigitTankPressure", "lblDigitConsuption", "lblDigitTankVolume", "lblDigitNitroxMixture"});
    // The stop case above has hidden lblDigitAscTime(0), so it is shown again to carry "op".
    // Label1 reads "min" beside that field and would make no sense next to letters.
    if (!dive.isBottomTime() && dive.hasStop()) {
        m_state.setCaption("lblDigitDeco", QStringLiteral("st"));
        m_state.setCaption("lblDigitAscTime(0)", QStringLiteral("op"));
        m_state.show({"lblDigitAscTime(0)"});
        m_state.hide({"Label1"});
    }
    // Only the value 1 selects cubic feet; anything else gets the liters plate. The pressure
    // plates below depend on the metric setting instead, so a dive can show cubic feet together
    // with bar.
    const bool cubicFeet = dive.getVolumeMeasure() == 1;
    m_state.named("lblCUFT").visible = cubicFeet;
    m_state.named("lblLITERS").visible = !cubicFeet;
    const bool metric = isMetric();
    m_state.named("lblBAR").visible = metric;
    m_state.named("lblPSI").visible = !metric;
}

void LorvekScreen::update(const Dive& dive, int16_t step) {
    const Profile& p = profile();
    const Internationalization& units = Internationalization::instance();
    const bool gauge = dive.isBottomTime();
    const bool stop = dive.hasStop();
    const int32_t code = Settings::instance().currentDiveComputer();
    // Computers outside the Air family never show a deep stop, and for them getVerticalDeep is not
    // even called.
    const bool deepStopAt = isAirFamily(code) && p.getVerticalDeep(step) == 0;

    // Shared by safety and deep stops; the caller then writes the number into lblDigitAscTime(0).
    // It must run after the depth unit is shown, because it hides that unit again: "st" is not a
    // depth.
    auto stopLetters = [&] {
        m_state.hide({"lblNODEC(0)", "lblNODEC(1)"});
        m_state.show({"lblDigitDeco"});
        m_state.setToolTip("lblDigitDeco", 0);
        m_state.setCaption("lblDigitDeco", QStringLiteral("st"));
        m_state.hide({"lblSelMeter(0)", "lblSelFeet(0)"});
    };

    if (!gauge && !stop) {
        if (p.getDecoFlag(step) == 0) {
            // Undoes what a decompression sample or reset left visible. The second ascent time
            // field goes too, as there is no ascent time to show in this branch.
            m_state.hide({stopDepthUnitMark(), "lblASCTIME", "lblDECO(0)", "lblDECO(1)", "lblDigitDeco",
                          "lblDigitAscTime(1)", "imageTriangleUp", "imageTriangleDown"});
            m_state.show({"lblNODEC(0)", "lblNODEC(1)", "lblMin"});
            // The safety stop is tested first, so a safety time of 2 shows "st" and "2" even at a
            // deep stop.
            if (const int16_t safety = p.getSafetyTime(step); safety > 0) {
                stopLetters();
                m_state.setToolTip("lblDigitAscTime(0)", 2111);
                m_state.setCaption("lblDigitAscTime(0)", QString::number(safety));
            } else if (deepStopAt) {
                stopLetters();
                m_state.setToolTip("lblDigitAscTime(0)", 2113);
                m_state.setCaption("lblDigitAscTime(0)", QStringLiteral("1"));
            } else {
                m_state.setToolTip("lblDigitAscTime(0)", 2103);
                m_state.setCaption("lblDigitAscTime(0)", twoDigits(p.getNoDecTime(step)));
            }
        } else {
            const int16_t tappa = p.getTappa(step);
            m_state.show({stopDepthUnitMark()});
            // Set before the deep stop is tested, so the arrows are handled for both kinds of
            // stop.
            setArrows(tappa, p.getDepth(step));
            m_state.show({"lblDECO(0)", "lblDECO(1)", "lblMin"});
            m_state.hide({"lblNODEC(0)", "lblNODEC(1)"});
            if (deepStopAt) {
                stopLetters();
                m_state.setToolTip("lblDigitAscTime(0)", 2113);
                m_state.setCaption("lblDigitAscTime(0)", QStringLiteral("1"));
            } else {
                showStopDigits(step, tappa);
            }
            showAscentTime(step);
            // Brings back the field that the no-decompression branch hides, needed when a dive
            // passes from one state to the other.
            m_state.show({"lblASCTIME", "lblDigitAscTime(1)"});
        }
    }

    m_state.setCaption("lblDigitDiveTime", QString::number(sampleClock::minutesOf(step)));
    // Gauge is tested first, so a gauge dive that also has a stop still gets its seconds here.
    if (gauge)
        m_state.setCaption("lblDigitCNSLimit", twoDigits(sampleClock::secondsPastMinute(step)));
    else if (!stop)
        m_state.setCaption("lblDigitCNSLimit", QString::number(p.getCNS(step)));
    m_state.setCaption("lblDigitDepth", depthText(p.getDepth(step)));
    m_state.setCaption("lblDigitMaxDepth", lorvekMaxDepth(p.getMaxDepth(step)));
    if (dive.isNitrox()) m_state.setCaption("lblDigitNitroxMixture", QString::number(dive.getNitroxMixture()));
    m_state.named("imageSlow").picture = ratePicture(p.getMaxVelocity(step), kFirstRatePicture);
    m_state.setCaption("lblDigitTemp", temperatureValue(dive.getMinTemperature()));

    // Converted to the user's unit first and cut to a whole number afterwards, so 199.9 reads
    // "199". Cutting before the conversion could give a different figure.
    const float pressure = units.getPressureValue(p.getProgressiveTankPressure(step));
    m_state.setCaption("lblDigitTankPressure", QString::number(static_cast<int64_t>(std::trunc(pressure))));
    m_state.setCaption("lblDigitConsuption", QString::number(p.getTankConsuption(step)));
    // Litres are stored in tenths; a volume in cubic feet is stored as it is shown.
    const float stored = dive.getTankVolume();
    // With measure 0 the stored value is made whole and then divided as an integer: 125 tenths
    // give 12, not 12.5. For another measure only the fraction is dropped, so 80.7 gives 80.
    const int64_t volume =
        dive.getVolumeMeasure() == 0 ? static_cast<int64_t>(stored) / 10 : static_cast<int64_t>(std::trunc(stored));
    m_state.setCaption("lblDigitTankVolume", QString::number(volume));
}
