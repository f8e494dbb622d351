/*
 * Creates the widgets of the two dive pages and copies the state of a `DivePagesView` into them.
 * `build` runs first: it walks the view's item lists, makes a widget for each item inside its
 * frame, places it from a table of positions and files it by name. `draw` then goes through the
 * filed widgets and looks up each one's state under the same name. The names therefore tie the
 * item lists, the position table and the view together.
 */
#include "pagewidgets/DivePagesWidgets.h"

#include "gui/controls/SmartCheckBox.h"
#include "gui/platform/FormControls.h"
#include "gui/platform/WindowHelpers.h"
#include "platform/Twips.h"

#include <QGroupBox>
#include <QLabel>

namespace {
using Type = DivePagesView::Item::Type;

// Places in twips, inside the control's own frame. Rows are 360 twips apart.
// The columns hold the longest caption of the six languages ("Reserva de 100
// bar definida:", "Presión inicial de la botella:"); every frame ends at 6900,
// short of the page's right edge.
struct Place {
    // Must match the item's name exactly, including an index such as "(0)", because `placeOf`
    // searches by it.
    const char* name;
    int left, top, width, height;
};
// A row of 360 twips is a quarter of an inch. Texts 285 high leave a gap of 75 to the next row,
// and indicators 345 high leave 15.
constexpr int kRow = 360, kH = 285;
// Tops of the rows placed directly on a page: row(3) is 240 + 3 * 360 = 1320, so a text there ends
// at 1605, above the tank frame at 2100.
constexpr int row(int n) { return 240 + n * kRow; }

// Left and top count from the parent frame, not from the page. "lbl_Mixture" at 120, 280 inside
// "frameSettingsNitrox" at 3650, 120 thus appears at 3770, 400 on the page. Moving a frame carries
// its contents along, and the order of the entries matters only if a name occurs twice, when the
// first one wins.
const Place kPlaces[] = {
    // Settings page: four rows on the left, Nitrox and the alarms on the right, the tank set below.
    {"lbl_Program", 120, row(0), 1700, kH},
    {"lblProgram", 1900, row(0), 1500, kH},
    {"lbl_Water", 120, row(1), 1700, kH},
    {"lblWater", 1900, row(1), 1500, kH},
    {"lbl_Mode", 120, row(2), 1700, kH},
    {"lblMode", 1900, row(2), 1500, kH},
    {"Label1", 120, row(3), 1700, kH},
    {"lblPersonalFactor", 1900, row(3), 1500, kH},
    {"frameSettingsNitrox", 3650, 120, 3250, 1000},
    {"lbl_Mixture", 120, 280, 1500, kH},
    {"lblMixture", 1700, 280, 1500, kH},
    {"lbl_PPO2", 120, 280 + kRow, 1500, kH},
    {"lblPPO2", 1700, 280 + kRow, 1500, kH},
    {"scbUncontrolledAscentSet", 3700, 1250, 3000, 345},
    {"scbSoundAlarmSet", 3700, 1250 + kRow, 3000, 345},
    {"frameSettingsAir", 120, 2100, 6780, 1600},
    {"lbl_MeasureUnit", 120, 280, 1900, kH},
    {"lblMeasureUnit", 2100, 280, 1150, kH},
    {"lbl_TankVolume", 120, 280 + kRow, 1900, kH},
    {"lblTankVolume", 2100, 280 + kRow, 1150, kH},
    {"lbl_TankPressure", 120, 280 + 2 * kRow, 1900, kH},
    {"lblTankPressure", 2100, 280 + 2 * kRow, 1150, kH},
    {"lbl_Reserve50", 3300, 280, 2250, kH},
    {"lblReserve50", 5580, 280, 1080, kH},
    {"lbl_Reserve100", 3300, 280 + kRow, 2250, kH},
    {"lblReserve100", 5580, 280 + kRow, 1080, kH},
    {"scbReserve100Alarm", 3300, 280 + 2 * kRow, 3360, 345},
    {"frameSettingsDecoO2", 120, 4000, 6780, 900},
    {"scbDecoO2(0)", 120, 280, 2000, 345},
    {"lbl_DecoO2Mixture", 2300, 280, 1500, kH},
    {"lblDecoO2Mixture", 3900, 280, 1200, kH},
    // Technical Info page: three rows on the left above the indicators, Nitrox and tank control on the right.
    {"lbl_DiveTime", 120, row(0), 1900, kH},
    {"lblDiveTime", 2100, row(0), 1400, kH},
    {"lbl_MaxDepth", 120, row(1), 1900, kH},
    {"lblMaxDepth", 2100, row(1), 1400, kH},
    {"lbl_MinTemp", 120, row(2), 1900, kH},
    {"lblMinTemp", 2100, row(2), 1400, kH},
    {"Frame3", 120, 1350, 3400, 2700},
    {"scbStop", 120, 240, 3100, 345},
    {"lbl_MaxAscentRate", 120, 240 + kRow, 1900, kH},
    {"lblMaxAscentRate", 2050, 240 + kRow, 1300, kH},
    {"scbViolationDecoStop", 120, 240 + 2 * kRow, 3100, 345},
    {"scbDecoDive", 120, 240 + 3 * kRow, 3100, 345},
    {"scbDecoStopFlag", 120, 240 + 4 * kRow, 3100, 345},
    {"scbUncontrolledAscent", 120, 240 + 5 * kRow, 3100, 345},
    {"scbProfile", 120, 240 + 6 * kRow, 3100, 345},
    {"frameTechnicalNitrox", 3580, 120, 3320, 1750},
    {"lbl_StartCNS", 120, 280, 1500, kH},
    {"lblStartCNS", 1700, 280, 1400, kH},
    {"lbl_MaxCNS", 120, 280 + kRow, 1500, kH},
    {"lblMaxCNS", 1700, 280 + kRow, 1400, kH},
    {"scbViolationCNS", 120, 280 + 2 * kRow, 3000, 345},
    {"scbViolationPPO2", 120, 280 + 3 * kRow, 3000, 345},
    {"frameTechnicalInfoAir", 3580, 2000, 3320, 1400},
    {"lbl_StartTankPressure", 120, 280, 2100, kH},
    {"lblStartTankPressure", 2250, 280, 960, kH},
    {"lbl_StopTankPressure", 120, 280 + kRow, 2100, kH},
    {"lblStopTankPressure", 2250, 280 + kRow, 960, kH},
    {"lbl_AverageConsuption", 120, 280 + 2 * kRow, 2100, kH},
    {"lblAverageConsuption", 2250, 280 + 2 * kRow, 960, kH},
    {"frameTechnicalDecoO2", 3580, 3600, 3320, 700},
    {"scbDecoO2(1)", 120, 280, 3100, 345},
    // Below the visible part of the page.
    {"Frame2", 120, 9000, 7000, 1500},
    {"scbUBAErrors(5)", 120, 280, 3000, 345},
    {"scbUBAErrors(6)", 120, 280 + kRow, 3000, 345},
    {"scbUBAErrors(7)", 120, 280 + 2 * kRow, 3000, 345},
};

QRect placeOf(const QString& name) {
    for (const Place& p : kPlaces)
        if (name == QLatin1String(p.name)) return twipsRectToPixels(p.left, p.top, p.width, p.height);
    // A name without an entry gets an empty rectangle and so no usable size; a new item in the
    // view's lists needs a line in the table too.
    return QRect();
}
}  // namespace

void DivePagesWidgets::build(QWidget* frameSettings, QWidget* frameTechnicalInfo) {
    // The two page frames come from the caller and are filed first, because the items placed
    // directly on a page find their parent under these names.
    m_controls.insert(QStringLiteral("frameSettings"), frameSettings);
    m_controls.insert(QStringLiteral("frameTechnicalInfo"), frameTechnicalInfo);
    for (const auto* items : {&DivePagesView::settingsItems(), &DivePagesView::technicalItems()}) {
        for (const DivePagesView::Item& item : *items) {
            // A frame has to come before its contents in the item lists. If it is not filed yet,
            // the lookup gives null, and the widget would have neither a place on the page nor a
            // parent to delete it.
            QWidget* parent = m_controls.value(item.frame);
            QWidget* w = nullptr;
            switch (item.type) {
            case Type::Frame: w = new QGroupBox(parent); break;
            case Type::Caption: {
                auto* l = new QLabel(parent);
                l->setAttribute(Qt::WA_TranslucentBackground);
                w = l;
                break;
            }
            case Type::Value: {
                auto* l = new QLabel(parent);
                // Red text over a pale grey band.
                l->setStyleSheet(QStringLiteral("QLabel { color: #FF0000; background: #E0E0E0; padding-left: 3px; }"));
                w = l;
                break;
            }
            case Type::Indicator: w = new SmartCheckBox(parent); break;
            }
            // The Latin-1 bytes of the name live only until this statement ends, so the pointer is
            // good for the duration of the call and no longer.
            formControls::place(w, item.name.toLatin1().constData(), placeOf(item.name), item.textNumber);
            // Filed for `draw` and as a possible parent for later items. Qt's parent owns the
            // widget; a second item of the same name would replace the first here, leaving that
            // one on the page but no longer updated.
            m_controls.insert(item.name, w);
        }
    }
}

// Writes the whole state each time, changed or not, so it can be called after any fill of the
// view. It reads from the view and never alters it.
void DivePagesWidgets::draw(const DivePagesView& view) {
    for (auto it = m_controls.cbegin(); it != m_controls.cend(); ++it) {
        const QString& name = it.key();
        // The page frames belong to the caller, so their title, enabled state and visibility are
        // left alone.
        if (name == QLatin1String("frameSettings") || name == QLatin1String("frameTechnicalInfo")) continue;
        const DivePagesView::Control& c = view.control(name);
        QWidget* w = it.value();
        // The map knows its entries only as plain widgets, so the cast finds out which kind of
        // text setter applies.
        if (auto* box = qobject_cast<QGroupBox*>(w))
            box->setTitle(c.text);
        else if (auto* label = qobject_cast<QLabel*>(w))
            label->setText(c.text);
        else if (auto* indicator = qobject_cast<SmartCheckBox*>(w)) {
            indicator->setCaption(c.text);
            indicator->setViewMode(static_cast<int16_t>(c.viewMode));
        }
        // The hash has no fixed order, which does no harm: Qt keeps a child disabled or hidden
        // while its frame is, and lets the child's own setting take effect once the frame is
        // enabled or shown.
        w->setEnabled(c.enabled);
        w->setVisible(c.visible);
    }
}
