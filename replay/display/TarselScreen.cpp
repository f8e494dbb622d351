/*
 * Turns the samples of a recorded dive into captions, pictures and visibility of the named
 * elements in m_state. A reset chooses the marks that suit the dive's mode and releases both
 * buttons; after it, update rewrites the readings for one step, and it counts on the visibility
 * that the reset left for gauge, stop and free dives. The two click handlers swap fields between
 * updates and record this in flags; showStopLabel reads the lower button's flag to bring back the
 * right field after a stop banner. The last step is kept so that a click can ask the profile about
 * it.
 */
#include "display/TarselScreen.h"

#include "display/DisplayText.h"
#include "model/Internationalization.h"
#include "model/SampleClock.h"

using namespace displayText;

// The flag chooses the layout here and is kept because update needs it again for the time base of
// free-dive samples.
TarselScreen::TarselScreen(bool brevan)
    : DisplayScreen(brevan ? tarselBrevanLayout() : tarselLayout()), m_brevan(brevan) {}

// Flag, button picture and switched field have to change together. The fields that the buttons had
// hidden are not shown again here; reset does that right after the call.
void TarselScreen::releaseButtons() {
    m_topButtonOn = false;
    m_bottomButtonOn = false;
    m_state.named("imgTopRedButton").picture = designPicture::None;
    m_state.named("imgBottomRedButton").picture = designPicture::None;
    m_state.hide({"lblDigitMaxDepth", "lblDigitTemp"});
}

void TarselScreen::reset(const Dive& dive) {
    m_lastStep = 0;
    releaseButtons();
    // This comes before the mode switch because some modes hide part of these fields again; a stop
    // dive, for one, hides three of the four.
    m_state.show({"lblDigitDepth", "lblDigitDiveTime", "lblDigitAscTime(0)", "lblDigitAscTime(1)"});

    switch (modeOf(dive, true)) {
    case Mode::Stop:
        m_state.show({"lblDigitDeco", "lblDigitCNSLimit", "lblMaxDepth"});
        // With lblASCTIME hidden, update treats lblDigitAscTime(1) as free and writes the
        // temperature or dive number into it. Its visibility is therefore more than a matter of
        // looks, here and in the other modes.
        m_state.hide({"lblNitrox(0)", "lblNitrox(1)", "lblMin", "lblDigitDiveTime", "lblO2", "lblCNSO2",
                      "lblDigitNitroxMixture", "lblDigitAscTime(0)", "lblDigitAscTime(1)", "lblASCTIME", "lblNODEC(0)",
                      "lblNODEC(1)", "lblDouble", "imageAltitude"});
        m_state.named("lblDigitAscTime(1)").alignment = Alignment::Left;
        break;
    case Mode::Nitrox:
        m_state.show({"lblDigitCNSLimit", "lblNitrox(0)", "lblNitrox(1)", "lblMin", "lblNODEC(0)", "lblDigitDiveTime",
                      "lblCNSO2", "lblMaxDepth", "lblDigitNitroxMixture"});
        m_state.hide({"lblO2", "lbl_DiveTime"});
        break;
    case Mode::Gauge:
        // In gauge mode lblDigitDeco carries the minutes and lblDigitAscTime(0) the seconds, so
        // the usual dive time field is hidden.
        m_state.show({"lblDigitDeco", "lblMaxDepth"});
        m_state.hide({"lblDigitCNSLimit", "lbl_DiveTime", "lblNitrox(0)", "lblNitrox(1)", "lblMin", "lblNODEC(0)",
                      "lblDigitDiveTime", "lblO2", "lblCNSO2", "lblDigitNitroxMixture", "lblDouble", "imageAltitude",
                      "lblDECO(0)", "imageTriangleUp", "imageTriangleDown", "lblSelMeter(0)", "lblSelFeet(0)",
                      "lblASCTIME"});
        break;
    case Mode::FreeDive:
        // Free dives also count minutes in lblDigitDeco and seconds in lblDigitAscTime(0).
        m_state.show({"lblDigitDeco"});
        m_state.hide({"lblDigitDiveTime", "lblMin", "lblNODEC(0)", "lbl_DiveTime", "lblO2", "lblCNSO2", "lblDECO(0)",
                      "imageTriangleUp", "imageTriangleDown", "lblSelMeter(0)", "lblSelFeet(0)", "lblASCTIME"});
        break;
    case Mode::Air:
    case Mode::Other:  // a dive of no known mode gets the air marks
        m_state.show({"lblMaxDepth", "lblMin", "lblNODEC(0)", "lblDigitDiveTime"});
        m_state.hide(
            {"lblNitrox(0)", "lblNitrox(1)", "lblDigitCNSLimit", "lblO2", "lblCNSO2", "lblDigitNitroxMixture"});
        break;
    }

    // The rate bar is the family's rate picture: it goes with it.
    resetCommonMarks(dive, {"lblVelMaxIcon", "lblVelMaxDepth"});

    // The word "stop" is split over two digit fields. For a dive that is not a free dive either,
    // update leaves both captions alone: it skips the scuba part and does not write the CNS when
    // the dive has a stop.
    if (!dive.isBottomTime() && dive.hasStop()) {
        m_state.setCaption("lblDigitDeco", QStringLiteral("st"));
        m_state.setCaption("lblDigitCNSLimit", QStringLiteral("op"));
    }
}

// Switches the lower row between the stop banner and its normal fields. Switching off is also the
// regular path for steps without a stop, so it must restore what an earlier step with a banner has
// hidden.
void TarselScreen::showStopLabel(bool on, bool nitrox) {
    m_state.named("lblDigitDeepStop").visible = on;
    if (on) {
        m_state.hide({"lblDigitAscTime(1)", "lblDigitTemp", "lblDigitDiveTime", "lbl_DiveTime", "lblO2", "lblCNSO2"});
        return;
    }
    m_state.show({"lblDigitAscTime(1)"});
    // The banner hides the temperature without releasing the button. The flag still tells which of
    // the two fields belongs here when the banner goes.
    if (m_bottomButtonOn) {
        m_state.show({"lblDigitTemp"});
        m_state.hide({"lblDigitDiveTime", "lbl_DiveTime"});
    } else {
        m_state.hide({"lblDigitTemp"});
        m_state.show({"lblDigitDiveTime", "lbl_DiveTime"});
        if (nitrox) m_state.show({"lblO2", "lblCNSO2"});
    }
}

// Maps a rate code to a bar character and a figure: code 2 gives ";" and "5", codes 4 and 5 both
// give "_" and "12". Code 1 has a figure but no bar, and an unlisted code empties both.
void TarselScreen::showRate(int16_t code, bool freeDive) {
    QString glyph, figure;
    switch (code) {
    case 1: figure = QStringLiteral("3"); break;
    case 2:
        glyph = QStringLiteral(";");
        figure = QStringLiteral("5");
        break;
    case 3:
        glyph = QStringLiteral("-");
        figure = QStringLiteral("8");
        break;
    case 4:
    case 5:
        glyph = QStringLiteral("_");
        figure = QStringLiteral("12");
        break;
    default: break;
    }
    m_state.named("imageSlow").picture = ratePicture(code, 1);
    // A free dive shows the figure without the bar: code 3 then leaves the bar empty and still
    // writes "8".
    m_state.setCaption("lblVelMaxIcon", freeDive ? QString() : glyph);
    m_state.setCaption("lblVelMaxDepth", figure);
}

// The order of the sections matters. The lower left field depends on whether the scuba part left
// lblASCTIME visible, and the nitrox part at the end overwrites the temperature and dive time
// written before it.
void TarselScreen::update(const Dive& dive, int16_t step) {
    const Profile& p = profile();
    const Internationalization& units = Internationalization::instance();
    const bool gauge = dive.isBottomTime();
    const bool stop = dive.hasStop();
    const bool freeDive = dive.isFreeDive();
    const bool nitrox = dive.isNitrox();
    const int16_t decoFlag = p.getDecoFlag(step);

    // Shared by the branches with and without decompression. It must run after lblDigitDeco has
    // been hidden for a no-decompression step, because it shows that field again for the depth of
    // the stop.
    auto deepStop = [&] {
        m_state.setCaption("lblDigitDeepStop", QStringLiteral("DEEPSTOP"));
        m_state.hide({"lblNODEC(0)", "lblNODEC(1)", "lblASCTIME"});
        m_state.show({"lblDigitDeco"});
        // The deep stop is kept in metres; it is shown in the user's unit like every stop.
        const int depth = static_cast<int>(units.getDepthValue(p.getDeepStop1()));
        m_state.setCaption("lblDigitDeco", atLeastTwoDigits(depth));
        m_state.setToolTip("lblDigitAscTime(0)", 2113);
        m_state.setCaption("lblDigitAscTime(0)", QStringLiteral("1"));
        showStopLabel(true, nitrox);
    };

    // 2. The scuba screen.
    if (!gauge && !stop && !freeDive) {
        if (decoFlag == 0) {
            m_state.hide({stopDepthUnitMark(), "lblASCTIME", "lblDECO(0)", "lblDECO(1)", "lblDigitDeco",
                          "imageTriangleUp", "imageTriangleDown"});
            m_state.show({"lblNODEC(0)", "lblNODEC(1)", "lblMin"});
            // A running safety stop wins over a deep stop: getVerticalDeep is asked only when the
            // safety time is zero or less. A result of 0 from it stands for a deep stop, here and
            // in the click handler.
            if (const int16_t safety = p.getSafetyTime(step); safety > 0) {
                m_state.hide({"lblNODEC(0)", "lblNODEC(1)", "lblDigitDeco"});
                m_state.setCaption("lblDigitAscTime(0)", QString::number(safety));
                m_state.setCaption("lblDigitDeepStop", QStringLiteral("SAFESTOP"));
                showStopLabel(true, nitrox);
            } else if (p.getVerticalDeep(step) == 0) {
                deepStop();
            } else {
                showStopLabel(false, nitrox);
                // The deep stop gives this field another tool tip, so the normal one has to be set
                // again.
                m_state.setToolTip("lblDigitAscTime(0)", 2103);
                m_state.setCaption("lblDigitAscTime(0)", twoDigits(p.getNoDecTime(step)));
                if (nitrox) m_state.show({"lblO2", "lblCNSO2"});
            }
        } else {
            if (nitrox) m_state.show({"lblO2"});
            m_state.show({stopDepthUnitMark()});
            setArrows(p.getTappa(step), p.getDepth(step));
            m_state.show({"lblDECO(0)", "lblDECO(1)", "lblMin"});
            m_state.hide({"lblNODEC(0)", "lblNODEC(1)"});
            if (p.getVerticalDeep(step) == 0) {
                deepStop();
            } else {
                showStopLabel(false, nitrox);
                showStopDigits(step, p.getTappa(step));
                m_state.show({"lblASCTIME"});
            }
            // Both temperature unit marks go off in decompression; section 9 turns one of them on
            // again when the flag is back to 0.
            m_state.hide({"lblSelC", "lblSelF"});
            showAscentTime(step);
        }
    }

    // 3. The temperature field of the lower left, when no ascent time is shown there.
    const bool bannerOn = m_state.at(QStringLiteral("lblDigitDeepStop")).visible;
    if (!m_state.at(QStringLiteral("lblASCTIME")).visible) {
        ElementState& lowerLeft = m_state.named("lblDigitAscTime(1)");
        // At the surface a free dive shows a number in place of the temperature: a sample value of
        // 3 reads "n°3".
        if (freeDive && p.getDepth(step) == 0) {
            lowerLeft.alignment = Alignment::Left;
            lowerLeft.caption = QStringLiteral("n°") + QString::number(dive.getSampleVRis(step));
        } else {
            lowerLeft.alignment = freeDive ? Alignment::Right : Alignment::Left;
            m_state.setToolTip("lblDigitAscTime(1)", 1452);
            lowerLeft.caption = temperatureText(dive.getMinTemperature());
        }
    }

    // 4. Time digits.
    if (freeDive) {
        m_state.show({"lblDigitDeco"});
        m_state.setCaption("lblDigitDiveTime", QString());
        // Step 0 counts as zero without reading a sample. A count of 95 seconds is split into 1
        // minute and 35 seconds for the two fields.
        const int seconds = step == 0 ? 0 : sampleClock::freeDiveCountSeconds(dive.getSampleDecoStop(step), m_brevan);
        m_state.setCaption("lblDigitDeco", atLeastTwoDigits(seconds / 60));
        m_state.setCaption("lblDigitAscTime(0)", atLeastTwoDigits(seconds % 60));
    } else if (gauge) {
        m_state.setCaption("lblDigitDeco", atLeastTwoDigits(sampleClock::minutesOf(step)));
    } else {
        m_state.setCaption("lblDigitDiveTime", QString::number(sampleClock::minutesOf(step)));
    }

    // 5. Gauge seconds, or the CNS.
    if (gauge)
        m_state.setCaption("lblDigitAscTime(0)", twoDigits(sampleClock::secondsPastMinute(step)));
    else if (!stop)
        m_state.setCaption("lblDigitCNSLimit", QString::number(p.getCNS(step)));

    // 6. and 7. Depth and maximum depth.
    m_state.setCaption("lblDigitDepth", tarselDepthText(p.getDepth(step)));
    // The free-dive sample holds tenths, so 123 becomes 12.3. Other dives take the running maximum
    // from the profile.
    if (freeDive)
        m_state.setCaption("lblDigitMaxDepth",
                           step == 0 ? tarselDepthText(0) : tarselDepthText(dive.getSampleDeco(step) / 10.0f));
    else
        m_state.setCaption("lblDigitMaxDepth", tarselDepthText(p.getMaxDepth(step)));

    // 8. Ascent rate.
    showRate(p.getMaxVelocity(step), freeDive);

    // 9. Temperature digits.
    if (decoFlag == 0) {
        const bool metric = isMetric();
        m_state.named("lblSelC").visible = metric;
        m_state.named("lblSelF").visible = !metric;
        m_state.setToolTip("lblDigitTemp", 1452);
        m_state.setCaption("lblDigitTemp", temperatureText(dive.getMinTemperature()));
    }

    // 10. Nitrox digits.
    if (nitrox) {
        const QString cns = QString::number(p.getCNS(step));
        if (decoFlag == 0) {
            m_state.hide({"lbl_DiveTime"});
            // Replaces the temperature that section 3 has just put into this field with the nitrox
            // mixture.
            m_state.setCaption("lblDigitAscTime(1)", atLeastTwoDigits(dive.getNitroxMixture()));
            // The field is aligned right, so the two trailing spaces move the CNS figure to the
            // left. It replaces the dive time written in section 4.
            m_state.setCaption("lblDigitDiveTime", cns + QStringLiteral("  "));
        } else {
            // This takes back the lblO2 and lbl_DiveTime marks that the scuba part may have shown
            // for the same step, so it has to come after it.
            m_state.hide({"lblO2", "lbl_DiveTime"});
            // The banner alone fills the lower row while it shows.
            if (!bannerOn) m_state.show({"lblCNSO2"});
            m_state.setCaption("lblDigitDiveTime", cns);
        }
    }

    // Kept for imgBottomRedButton_Click, which has no step of its own to ask about.
    m_lastStep = step;
}

// Swaps the depth and the maximum depth in the upper field. Because update writes both captions
// whichever is visible, the field that appears already holds the figure for the current step.
void TarselScreen::imgTopRedButton_Click() {
    ElementState& button = m_state.named("imgTopRedButton");
    if (m_topButtonOn) {
        button.picture = designPicture::None;
        m_topButtonOn = false;
        m_state.hide({"lblDigitMaxDepth"});
        m_state.show({"lblDigitDepth"});
    } else {
        button.picture = kTopPressed;
        m_topButtonOn = true;
        m_state.show({"lblDigitMaxDepth"});
        m_state.hide({"lblDigitDepth"});
    }
    changed();
}

void TarselScreen::imgBottomRedButton_Click() {
    const std::shared_ptr<Profile>& p = currentProfile();
    if (!p) return;
    const DivePtr dive = p->getCurrentDive();
    // These dives use the lower row differently: nitrox writes the CNS into the dive time field,
    // and gauge and free dives keep that field hidden. Swapping in the temperature would break
    // their display.
    if (!dive || dive->isNitrox() || dive->isFreeDive() || dive->isBottomTime()) return;
    // The deep stop is asked for again at the last step shown. Step 0 is left out because that is
    // also the value after a reset, before any update.
    if (m_lastStep != 0 && p->getVerticalDeep(m_lastStep) == 0) return;
    // The temperature would be drawn over the stop banner.
    if (m_state.at(QStringLiteral("lblDigitDeepStop")).visible) return;
    ElementState& button = m_state.named("imgBottomRedButton");
    // The same pairs of fields are switched in showStopLabel, so a change to one place has to be
    // made in the other.
    if (m_bottomButtonOn) {
        button.picture = designPicture::None;
        m_bottomButtonOn = false;
        m_state.hide({"lblDigitTemp"});
        m_state.show({"lblDigitDiveTime", "lbl_DiveTime"});
    } else {
        button.picture = kBottomPressed;
        m_bottomButtonOn = true;
        m_state.show({"lblDigitTemp"});
        m_state.hide({"lblDigitDiveTime", "lbl_DiveTime"});
    }
    changed();
}
