/*
 * Works out what the settings and technical pages show for a dive: the text, visibility, enabled
 * state and view mode of each named control. Two static tables name the controls, the constructor
 * makes one entry for each in m_controls, and the fill functions then write into those same
 * entries, which control() hands out. Entries keep their values from one dive to the next, so
 * whatever a fill function leaves unwritten still holds the earlier dive's value. What is enabled
 * depends both on the dive's mode and on the dive computer chosen in Settings.
 */
#include "pages/DivePagesView.h"

#include "model/DiveModeName.h"
#include "model/Internationalization.h"
#include "model/ModelCodes.h"
#include "model/Settings.h"
#include "platform/NumberText.h"
#include "texts/Texts.h"

#include <cmath>

namespace {
using Item = DivePagesView::Item;
using T = DivePagesView::Item::Type;

// Codes whose screens show no deco or ascent indicators of their own: every
// model but the Tarsel family.
bool hidesDecoIndicators(int32_t code) { return isKnownDiveComputer(code) && !isTarselFamily(code); }

// Rounds half away from zero, working in double: 12.34 becomes 123.4, then 123, then 12.3.
float roundedToTenth(float v) { return static_cast<float>(std::round(static_cast<double>(v) * 10.0) / 10.0); }

// Takes bar and shows it in the program's current unit system, number and unit together. The unit
// system of the dive itself plays no part here.
QString pressure(float bar) {
    const Internationalization& units = Internationalization::instance();
    return numberText::point(units.getPressureValue(bar)) + QLatin1Char(' ') + units.getPressureString();
}
}  // namespace

// The names are the keys of m_controls and are repeated as literals in the constructor, the enable
// functions and the fill functions, so a renamed item has to be renamed there too. A text number
// of 0 means that no text is looked up: values are written by the fill functions, and such frames
// get their captions in the constructor. The list is built on the first call and lives until the
// program ends, so the reference stays valid.
const std::vector<Item>& DivePagesView::settingsItems() {
    static const std::vector<Item> items{
        {"lbl_Program", "frameSettings", 1430, T::Caption},
        {"lblProgram", "frameSettings", 0, T::Value},
        {"lbl_Water", "frameSettings", 1431, T::Caption},
        {"lblWater", "frameSettings", 0, T::Value},
        {"lbl_Mode", "frameSettings", 1432, T::Caption},
        {"lblMode", "frameSettings", 0, T::Value},
        {"Label1", "frameSettings", 1445, T::Caption},
        {"lblPersonalFactor", "frameSettings", 0, T::Value},
        {"frameSettingsNitrox", "frameSettings", 0, T::Frame},
        {"lbl_Mixture", "frameSettingsNitrox", 1433, T::Caption},
        {"lblMixture", "frameSettingsNitrox", 0, T::Value},
        {"lbl_PPO2", "frameSettingsNitrox", 1434, T::Caption},
        {"lblPPO2", "frameSettingsNitrox", 0, T::Value},
        {"scbUncontrolledAscentSet", "frameSettings", 1444, T::Indicator},
        {"scbSoundAlarmSet", "frameSettings", 1462, T::Indicator},
        {"frameSettingsAir", "frameSettings", 0, T::Frame},
        {"lbl_MeasureUnit", "frameSettingsAir", 1438, T::Caption},
        {"lblMeasureUnit", "frameSettingsAir", 0, T::Value},
        {"lbl_TankVolume", "frameSettingsAir", 1439, T::Caption},
        {"lblTankVolume", "frameSettingsAir", 0, T::Value},
        {"lbl_TankPressure", "frameSettingsAir", 1440, T::Caption},
        {"lblTankPressure", "frameSettingsAir", 0, T::Value},
        {"lbl_Reserve50", "frameSettingsAir", 1435, T::Caption},
        {"lblReserve50", "frameSettingsAir", 0, T::Value},
        {"lbl_Reserve100", "frameSettingsAir", 1437, T::Caption},
        {"lblReserve100", "frameSettingsAir", 0, T::Value},
        {"scbReserve100Alarm", "frameSettingsAir", 1436, T::Indicator},
        {"frameSettingsDecoO2", "frameSettings", 0, T::Frame},
        {"scbDecoO2(0)", "frameSettingsDecoO2", 1441, T::Indicator},
        {"lbl_DecoO2Mixture", "frameSettingsDecoO2", 1442, T::Caption},
        {"lblDecoO2Mixture", "frameSettingsDecoO2", 0, T::Value},
    };
    return items;
}

// Shares one key space with settingsItems(), so a name may stand in only one of the two lists.
// That is why the Deco O2 indicator carries (0) on one page and (1) on the other.
const std::vector<Item>& DivePagesView::technicalItems() {
    static const std::vector<Item> items{
        {"lbl_DiveTime", "frameTechnicalInfo", 1450, T::Caption},
        {"lblDiveTime", "frameTechnicalInfo", 0, T::Value},
        {"lbl_MaxDepth", "frameTechnicalInfo", 1451, T::Caption},
        {"lblMaxDepth", "frameTechnicalInfo", 0, T::Value},
        {"lbl_MinTemp", "frameTechnicalInfo", 1452, T::Caption},
        {"lblMinTemp", "frameTechnicalInfo", 0, T::Value},
        {"Frame3", "frameTechnicalInfo", 0, T::Frame},
        {"scbStop", "Frame3", 1454, T::Indicator},
        {"lbl_MaxAscentRate", "Frame3", 1455, T::Caption},
        {"lblMaxAscentRate", "Frame3", 0, T::Value},
        {"scbViolationDecoStop", "Frame3", 1456, T::Indicator},
        {"scbDecoDive", "Frame3", 1203, T::Indicator},
        {"scbDecoStopFlag", "Frame3", 1200, T::Indicator},
        {"scbUncontrolledAscent", "Frame3", 1201, T::Indicator},
        {"scbProfile", "Frame3", 1453, T::Indicator},
        {"frameTechnicalNitrox", "frameTechnicalInfo", 0, T::Frame},
        {"lbl_StartCNS", "frameTechnicalNitrox", 1468, T::Caption},
        {"lblStartCNS", "frameTechnicalNitrox", 0, T::Value},
        {"lbl_MaxCNS", "frameTechnicalNitrox", 1457, T::Caption},
        {"lblMaxCNS", "frameTechnicalNitrox", 0, T::Value},
        {"scbViolationCNS", "frameTechnicalNitrox", 1466, T::Indicator},
        {"scbViolationPPO2", "frameTechnicalNitrox", 1467, T::Indicator},
        {"frameTechnicalInfoAir", "frameTechnicalInfo", 0, T::Frame},
        {"lbl_StartTankPressure", "frameTechnicalInfoAir", 1458, T::Caption},
        {"lblStartTankPressure", "frameTechnicalInfoAir", 0, T::Value},
        {"lbl_StopTankPressure", "frameTechnicalInfoAir", 1459, T::Caption},
        {"lblStopTankPressure", "frameTechnicalInfoAir", 0, T::Value},
        {"lbl_AverageConsuption", "frameTechnicalInfoAir", 1460, T::Caption},
        {"lblAverageConsuption", "frameTechnicalInfoAir", 0, T::Value},
        {"frameTechnicalDecoO2", "frameTechnicalInfo", 0, T::Frame},
        {"scbDecoO2(1)", "frameTechnicalDecoO2", 1461, T::Indicator},
        {"Frame2", "frameTechnicalInfo", 1463, T::Frame},
        {"scbUBAErrors(5)", "Frame2", 1205, T::Indicator},
        {"scbUBAErrors(6)", "Frame2", 1206, T::Indicator},
        {"scbUBAErrors(7)", "Frame2", 1207, T::Indicator},
    };
    return items;
}

DivePagesView::DivePagesView() {
    // Both lists have to be entered before the lines below adjust single controls, since a later
    // insert under the same name would replace the adjusted entry.
    for (const auto* list : {&settingsItems(), &technicalItems()})
        for (const Item& item : *list) {
            Control c;
            // Captions are looked up once, when the view is made. Only lbl_DiveTime is looked up
            // again later, because its wording depends on the dive.
            if (item.textNumber != 0) c.text = getString(item.textNumber);
            m_controls.insert(item.name, c);
        }
    // The Deco O2 frames are kept for their enabled state only; the errors frame
    // lies below the visible part of the page.
    for (const char* name : {"frameSettingsDecoO2", "frameTechnicalDecoO2", "Frame2"})
        at(QLatin1String(name)).visible = false;
    // These frames have text number 0 in the tables, so their captions are set here as fixed
    // words.
    at(QStringLiteral("frameSettingsNitrox")).text = QStringLiteral("Nitrox");
    at(QStringLiteral("frameTechnicalNitrox")).text = QStringLiteral("Nitrox");
    at(QStringLiteral("frameSettingsAir")).text = QStringLiteral("Tank Set");
    at(QStringLiteral("frameTechnicalInfoAir")).text = QStringLiteral("Tank Control");
    at(QStringLiteral("frameSettingsDecoO2")).text = QStringLiteral("Deco O2");
    at(QStringLiteral("frameTechnicalDecoO2")).text = QStringLiteral("Deco O2");
    // The two violation indicators start disabled and stay so until a Nitrox dive is filled in;
    // enableNitroxControls() then switches them with the rest of the Nitrox group.
    at(QStringLiteral("scbViolationCNS")).enabled = false;
    at(QStringLiteral("scbViolationPPO2")).enabled = false;
}

// An unknown name gives a shared default Control instead of failing, and adds nothing to the map.
// For a known name the reference is to the live entry, so a later fill changes what it shows.
const DivePagesView::Control& DivePagesView::control(const QString& name) const {
    static const Control none;
    const auto it = m_controls.constFind(name);
    return it == m_controls.cend() ? none : it.value();
}

void DivePagesView::setEnabled(std::initializer_list<const char*> names, bool enabled) {
    for (const char* n : names) at(QLatin1String(n)).enabled = enabled;
}
void DivePagesView::setVisible(std::initializer_list<const char*> names, bool visible) {
    for (const char* n : names) at(QLatin1String(n)).visible = visible;
}

// The first match wins, so the order decides for a dive that answers yes to more than one
// question. A dive that answers none gets Mode::None, which disables the Nitrox and tank groups
// but is not treated as a free dive.
DivePagesView::Mode DivePagesView::modeOf(const Dive& dive) {
    if (dive.isNitrox()) return Mode::Nitrox;
    if (dive.isAir()) return Mode::Air;
    if (dive.isBottomTime()) return Mode::BottomTime;
    if (dive.isFreeDive()) return Mode::FreeDive;
    return Mode::None;
}

// Sets the states of both pages at once, whichever page is being filled. A Nitrox dive gets the
// tank group as well as its own; an Air dive gets the tank group only.
void DivePagesView::applyMode(const Dive& dive) {
    const Mode mode = modeOf(dive);
    const bool nitrox = mode == Mode::Nitrox;
    const bool tank = mode == Mode::Nitrox || mode == Mode::Air;
    enableNitroxControls(nitrox);
    enableTankControls(tank);
    // Has to come last: the two calls above both enable scbUncontrolledAscentSet without
    // condition, and this one gives it its final state. Called earlier, its decision would be
    // overwritten.
    enableDecoIndicators(mode == Mode::FreeDive);
}

void DivePagesView::enableNitroxControls(bool enabled) {
    at(QStringLiteral("scbUncontrolledAscentSet")).enabled = true;
    setEnabled({"frameSettingsNitrox", "frameTechnicalNitrox", "lbl_Mixture", "lbl_PPO2", "lbl_MaxCNS", "lbl_StartCNS",
                "scbViolationCNS", "scbViolationPPO2"},
               enabled);
    // Captions are only disabled, but values are hidden. The fill functions write these four texts
    // for Nitrox dives alone, so after a switch to another dive the labels may still hold the
    // previous numbers, and hiding them keeps those off the page.
    setVisible({"lblMixture", "lblPPO2", "lblMaxCNS", "lblStartCNS"}, enabled);
}

void DivePagesView::enableDecoIndicators(bool freeDive) {
    // The argument works in reverse: true switches the indicators off. A code that is not a known
    // dive computer does not count as hiding them, so with such a setting they stay enabled for
    // every dive but a free dive.
    const bool effective = !freeDive && !hidesDecoIndicators(Settings::instance().currentDiveComputer());
    setEnabled(
        {"scbUncontrolledAscentSet", "scbViolationDecoStop", "scbDecoDive", "scbDecoStopFlag", "scbUncontrolledAscent"},
        effective);
}

void DivePagesView::enableTankControls(bool enabled) {
    // The dive's mode alone is not enough: the dive computer set in Settings must belong to the
    // air family too. An Air dive viewed with another model selected has its tank group disabled
    // and its values hidden.
    const bool effective = enabled && isAirFamily(Settings::instance().currentDiveComputer());
    at(QStringLiteral("scbUncontrolledAscentSet")).enabled = true;
    setEnabled({"frameSettingsAir", "frameSettingsDecoO2", "frameTechnicalInfoAir", "frameTechnicalDecoO2",
                "scbReserve100Alarm", "scbDecoO2(0)", "scbDecoO2(1)", "lbl_Reserve50", "lbl_Reserve100",
                "lbl_MeasureUnit", "lbl_TankVolume", "lbl_TankPressure", "lbl_DecoO2Mixture", "lbl_StartTankPressure",
                "lbl_StopTankPressure", "lbl_AverageConsuption"},
               effective);
    setVisible({"lblReserve50", "lblReserve100", "lblMeasureUnit", "lblTankVolume", "lblTankPressure",
                "lblDecoO2Mixture", "lblStartTankPressure", "lblStopTankPressure", "lblAverageConsuption"},
               effective);
}

void DivePagesView::fillSettingsPage(const Dive* dive) {
    // Without a dive nothing is cleared; the page keeps what it showed before.
    if (!dive) return;
    const Dive& d = *dive;
    at(QStringLiteral("lblProgram")).text = QLatin1Char('P') + numberText::point(static_cast<double>(d.getAltitude()));
    at(QStringLiteral("lblPersonalFactor")).text = numberText::point(static_cast<double>(d.getPersonalFactor()));
    at(QStringLiteral("lblWater")).text = d.isSalt() ? QStringLiteral("Salt") : QStringLiteral("Fresh");
    const QString mode = diveModeName(d);
    at(QStringLiteral("lblMode")).text = mode.isEmpty() ? QStringLiteral("---") : mode;
    // Comes before the tank block below, which hides the tank pressure again for a dive in litres.
    // Run after it, enableTankControls() would undo that.
    applyMode(d);
    // The settings switches use view mode 2 for on, while the events on the technical page use 1;
    // 0 is off for both.
    at(QStringLiteral("scbUncontrolledAscentSet")).viewMode = d.getAscentMode() != 0 ? 2 : 0;
    at(QStringLiteral("scbSoundAlarmSet")).viewMode = d.getBuzzer() != 0 ? 2 : 0;

    if (Settings::instance().isCurrentDiveComputerAir()) {
        // The tank's units follow the dive's own volume measure, not the program's unit system.
        // The two reserves below go through pressure() and follow the program's, so the units on
        // this page can differ from each other.
        const bool imperialDive = d.getVolumeMeasure() == 1;
        const QString volumeUnit = getString(imperialDive ? 1087 : 1086);
        const QString pressureUnit = getString(imperialDive ? 1085 : 1084);
        at(QStringLiteral("lblMeasureUnit")).text = volumeUnit + QLatin1Char('/') + pressureUnit;
        at(QStringLiteral("lblReserve50")).text = pressure(d.getReserve50());
        at(QStringLiteral("scbReserve100Alarm")).viewMode = d.hasReserve100Alarm() ? 2 : 0;
        at(QStringLiteral("lblReserve100")).text = pressure(d.getReserve100());
        Control& tankPressure = at(QStringLiteral("lblTankPressure"));
        if (imperialDive) {
            // An imperial volume is shown as stored, only rounded; a volume in litres is divided
            // by 10 first, so a stored 153 shows as 15.3.
            at(QStringLiteral("lblTankVolume")).text =
                numberText::point(roundedToTenth(d.getTankVolume())) + QLatin1Char(' ') + volumeUnit;
            tankPressure.visible = true;
            at(QStringLiteral("lbl_TankPressure")).enabled = true;
            tankPressure.text = numberText::point(d.getTankPressure()) + QLatin1Char(' ') + pressureUnit;
        } else {
            // Litres are stored in tenths.
            at(QStringLiteral("lblTankVolume")).text =
                numberText::point(roundedToTenth(d.getTankVolume() / 10.0f)) + QLatin1Char(' ') + volumeUnit;
            // The tank pressure belongs to imperial dives only. For litres the value is hidden and
            // its caption disabled, and the text in it is left as it was.
            tankPressure.visible = false;
            at(QStringLiteral("lbl_TankPressure")).enabled = false;
        }
    }
    if (d.isNitrox()) {
        const Internationalization& units = Internationalization::instance();
        at(QStringLiteral("lblMixture")).text =
            numberText::point(static_cast<double>(d.getNitroxMixture())) + QStringLiteral(" %");
        at(QStringLiteral("lblPPO2")).text =
            numberText::local(units.getPressureValue(d.getPPO2())) + QLatin1Char(' ') + units.getPressureString();
    }
}

void DivePagesView::fillTechnicalInfoPage(const Dive* dive) {
    if (!dive) return;
    const Dive& d = *dive;
    const Internationalization& units = Internationalization::instance();
    if (d.isFreeDive()) {
        at(QStringLiteral("lblDiveTime")).text = numberText::point(static_cast<double>(d.getDiveTime()));
        // The caption is set in both branches because the control keeps its text between dives:
        // without the other branch, a free dive's caption would stay on the next dive. A free
        // dive's time also goes without the " min." ending.
        at(QStringLiteral("lbl_DiveTime")).text = getString(1968);
    } else {
        at(QStringLiteral("lblDiveTime")).text =
            numberText::point(static_cast<double>(d.getDiveTime())) + QStringLiteral(" min.");
        at(QStringLiteral("lbl_DiveTime")).text = getString(1450);
    }
    at(QStringLiteral("lblMaxDepth")).text =
        numberText::point(units.getDepthValue(d.getMaxDepth())) + QLatin1Char(' ') + units.getDepthString();
    at(QStringLiteral("lblMinTemp")).text =
        numberText::point(units.getTemperatureValue(static_cast<float>(d.getMinTemperature()))) + QLatin1Char(' ') +
        units.getTemperatureString();

    at(QStringLiteral("scbStop")).viewMode = d.hasStop() ? 1 : 0;
    at(QStringLiteral("lblMaxAscentRate")).text = d.getMaxAscentRate();
    at(QStringLiteral("scbViolationDecoStop")).viewMode = d.hasViolationDecoStop() ? 1 : 0;
    at(QStringLiteral("scbDecoDive")).viewMode = d.isDeco() ? 1 : 0;
    at(QStringLiteral("scbDecoStopFlag")).viewMode = d.getDecoStop() != 0 ? 1 : 0;
    at(QStringLiteral("scbUncontrolledAscent")).viewMode = d.getAscent() != 0 ? 1 : 0;
    // Unlike the other indicators on this page, this one uses view mode 2 when on, as the settings
    // switches do.
    at(QStringLiteral("scbProfile")).viewMode = d.hasSamples() ? 2 : 0;

    applyMode(d);

    Control& cns = at(QStringLiteral("scbViolationCNS"));
    Control& ppo2 = at(QStringLiteral("scbViolationPPO2"));
    if (d.isNitrox()) {
        at(QStringLiteral("lblStartCNS")).text = numberText::point(d.getStartCNS()) + QStringLiteral(" %");
        at(QStringLiteral("lblMaxCNS")).text = numberText::point(d.getMaxCNS()) + QStringLiteral(" %");
        // The limit itself is not yet a violation: 75 gives 0, anything above it gives 1.
        cns.viewMode = d.getMaxCNS() > 75.0f ? 1 : 0;
        // Depth in stored metres and PPO2 unconverted, whatever the unit system.
        const double partial = (static_cast<double>(d.getMaxDepth()) / 10.0 + 1.0) * (d.getNitroxMixture() / 100.0);
        // At 40 m with 28 % the partial pressure is (4 + 1) * 0.28 = 1.4. Narrowing to float
        // before comparing matters at the limit: 1.4 held as a float is slightly below 1.4 in
        // double, so an uncast comparison with it would report a violation where the two are
        // equal.
        ppo2.viewMode = static_cast<float>(partial) > d.getPPO2() ? 1 : 0;
    } else {
        // Disabling an indicator leaves its view mode alone, so both are reset here; otherwise a
        // violation from an earlier Nitrox dive would remain set.
        cns.viewMode = 0;
        ppo2.viewMode = 0;
    }

    if (Settings::instance().isCurrentDiveComputerAir()) {
        // Written whatever the dive's mode. For a dive that is neither Nitrox nor Air, applyMode()
        // has already hidden these labels, so the texts are set but not shown.
        at(QStringLiteral("lblStartTankPressure")).text = pressure(d.getStartTankPressure());
        at(QStringLiteral("lblStopTankPressure")).text = pressure(d.getStopTankPressure());
        at(QStringLiteral("lblAverageConsuption")).text =
            numberText::point(d.getTankUse()) + QLatin1Char(' ') + getString(1086) + QStringLiteral("/min");
    }
}
