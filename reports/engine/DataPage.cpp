/*
 * Lays out and draws the data and profile page. printProfileData() sets the scale to twips, writes
 * the banner and computer model, takes the corners of the three blocks from dataPageBlocks() and
 * has each block drawn, then adds the graph in its shadowed box. The General Info and Settings
 * routines share one course: collect labels, fit the columns, fill in the rectangle's size, draw
 * the frame, then labels, then values. A value belongs to its label only by row number, so both
 * lists must keep the same order.
 */
#include "engine/DataPage.h"

#include "Profile.h"
#include "engine/BlockFrame.h"
#include "engine/PageContext.h"
#include "engine/PageText.h"
#include "engine/ProfileGraph.h"
#include "model/DiveModeName.h"
#include "model/Internationalization.h"
#include "model/ModelCodes.h"
#include "model/Settings.h"
#include "platform/Convert.h"
#include "texts/Texts.h"

#include <QMap>

namespace {

const QString TAHOMA = QStringLiteral("Tahoma");

// A sum holding half the page's width or height, rounded to a whole twip.
int32_t twip(double value) { return static_cast<int32_t>(convert::roundHalfEven(value)); }

// The text of a list position, or "" for no choice and for a position past the
// list (a damaged row must not pick an unrelated text of the table).
QString choiceText(int base, int count, int16_t index) {
    // With base 1150 and count 6, index 5 gives text 1155 and index 6 gives the empty text.
    if (index < 0 || index >= count) return QString();
    return getString(base + index);
}

// In both blocks the values start 200 twips right of the rule; fitColumns() shifts the two
// together, so that gap stays.
constexpr int GENERAL_COLUMN = 1850;
constexpr int GENERAL_VALUES = 2050;
constexpr int SETTINGS_COLUMN = 2900;
constexpr int SETTINGS_VALUES = 3100;

}  // namespace

// Gives only the corners; width and height stay 0 until a block's print routine sets them. On a
// page of 16000 x 12000 twips the right-hand blocks start at x = 8000 + 3100 = 11100, and the
// technical block at y = 6000 + 300 = 6300.
DataPageBlocks dataPageBlocks(double scaleWidth, double scaleHeight) {
    return {{2000, 1600, 0, 0},
            {twip(scaleWidth / 2 + 3100), 1600, 0, 0},
            {twip(scaleWidth / 2 + 3100), twip(scaleHeight / 2 + 300), 0, 0}};
}

// The profile must already hold its current dive, which is dereferenced for the model name and for
// every block.
void printProfileData(PageContext& context, const Profile& profile) {
    PageDevice& d = context.device;
    const DivePtr dive = profile.getCurrentDive();
    // Set before the page size is read, because all offsets below are in twips.
    d.setScaleTwips();
    const double sw = d.scaleWidth();
    const double sh = d.scaleHeight();

    setDeviceFont(d, TAHOMA, false, true, 24);
    d.moveTo(2000, 500);
    d.print(QStringLiteral("V.U.M.O. "));
    setDeviceFont(d, TAHOMA, false, false, 14);
    d.moveTo(2000, 1100);
    // The line is left open so that the model name follows on it in italics.
    d.print(getString(2065) + QStringLiteral(": "), false);
    setDeviceFont(d, TAHOMA, false, true, 14);
    // The model of the dive's own logbook, not the configured one.
    d.print(getDiveComputerName(static_cast<int16_t>(dive->diveComputer())) + QLatin1Char(' '));

    DataPageBlocks blocks = dataPageBlocks(sw, sh);
    printGeneralInfo(context, *dive, blocks.general);
    printSettingsInfo(context, *dive, blocks.settings);
    printTechnicalInfo(context, *dive, blocks.technical);

    // The box around this area starts at 2100 - 100 = 2000 and ends at half the page plus 2600,
    // which are the left and right edges of the General Info block above.
    const PageRect area{2100, twip(sh / 2 - 100), twip(sw / 2 + 300), 5200};
    printProfile(context, profile, -1, area);

    const double gx = area.left, gy = area.top, gw = area.width, gh = area.height;
    d.setDrawWidth(2);
    d.box(gx - 100, gy, gx - 100 + gw + 300, gy + gh + 250);
    // The two filled strips form the shadow, 100 twips wide and set off by 100 twips down and to
    // the right. With a page width of 16000 the box spans 2000 to 10600 and the right strip 10600
    // to 10700.
    d.filledBox(gx + gw + 200, gy + 100, gx + gw + 300, gy + 100 + gh + 250);
    d.filledBox(gx, gy + gh + 250, gx + gw + 300, gy + gh + 350);
}

void printGeneralInfo(PageContext& context, const Dive& dive, PageRect& rect) {
    PageDevice& d = context.device;
    // The position in this list is the row: the first text labels row 1, the twelfth row 12, and
    // the value() calls below count the same way.
    static constexpr int labelIds[] = {1410, 1500, 1411, 1420, 1416, 1415, 1418, 1412, 1413, 1414, 1419, 1417};
    QStringList labels;
    for (const int id : labelIds) labels << getString(id) + QStringLiteral(": ");
    // The values are the diver's own: the block keeps its width, the column moves for the labels.
    const int width = twip(d.scaleWidth() / 2 + 600);
    // Designed and widest width are equal, so the block cannot grow; this keeps it 500 twips clear
    // of the right-hand blocks. The empty value list means long values are not measured.
    const block::Columns c = block::fitColumns(d, {GENERAL_COLUMN, GENERAL_VALUES, width}, width, labels, {});
    rect.width = c.width;
    rect.height = 3950;
    block::drawFrame(d, rect, getString(1402), c.rule);

    block::labelFont(d, c.labelPoints);
    for (int n = 1; n <= 12; ++n) block::label(d, rect, n, labels[n - 1]);

    block::valueFont(d);
    const auto info = dive.diveInfo();
    auto value = [&](int n, const QString& text) { block::value(d, rect, c.values, n, text); };
    // Written ahead of row 1 because the date comes from the dive itself and not from its notes.
    value(2, pageText::dateTime(dive.getDateTime()));
    // A dive loaded without its notes shows the date alone.
    if (!info) return;
    value(1, pageText::first50(info->diver()));
    value(3, pageText::first50(info->location()));
    value(4, pageText::first50(info->point()));
    if (info->weather() != -1) value(5, choiceText(1150, 6, info->weather()));
    if (info->activity() != -1) value(6, choiceText(1100, 13, info->activity()));
    if (info->wetsuit() != -1) value(7, choiceText(1180, 3, info->wetsuit()));
    value(8, pageText::first50(info->instructor()));
    value(9, pageText::first50(info->diveMaster()));
    value(10, pageText::first50(info->friends));
    value(11, info->weight());
    const QString air = info->airTemperature();
    // The unit is added only to a temperature that was entered, so a blank one does not print a
    // lone unit.
    value(12, air.trimmed().isEmpty()
                  ? air
                  : air + QLatin1Char(' ') + Internationalization::instance().getTemperatureString());
}

// All values are gathered before anything is drawn, since the frame's width depends on the widest
// of them.
void printSettingsInfo(PageContext& context, const Dive& dive, PageRect& rect) {
    PageDevice& d = context.device;
    static constexpr int airLabels[] = {1438, 1439, 1440, 1435, 1436, 1437};
    QStringList labels{getString(1430), getString(1431), getString(1432), getString(1444) + QLatin1Char(':'),
                       getString(1462) + QLatin1Char(':')};
    for (const int id : airLabels) labels << getString(id);

    // The values by row; rows 4, 5 and 10 hold a check mark, the tank's rows
    // only the air family's values.
    QMap<int, QString> values;
    values[1] = QStringLiteral("P") + QString::number(dive.getAltitude());
    values[2] = dive.isSalt() ? QStringLiteral("Salt") : QStringLiteral("Fresh");
    // The mode the dive's page on the screen shows, a free-dive session's too.
    if (const QString mode = diveModeName(dive); !mode.isEmpty()) values[3] = mode;
    const bool airFamily = Settings::instance().isCurrentDiveComputerAir();
    if (airFamily) {
        const int16_t m = dive.getVolumeMeasure();
        const QString volume = getString(m == 1 ? 1087 : 1086);
        const QString pressure = getString(m == 1 ? 1085 : 1084);
        const Internationalization& units = Internationalization::instance();
        values[6] = volume + QLatin1Char('/') + pressure;
        // With measure 1 the volume is printed as a whole number; otherwise it is held in tenths,
        // so 117 prints as 11.7.
        values[7] = m == 1 ? pageText::whole(dive.getTankVolume()) + QLatin1Char(' ') + volume
                           : pageText::number(convert::roundHalfEven(dive.getTankVolume() / 10.0, 1)) +
                                 QLatin1Char(' ') + volume;
        values[8] = m == 1 ? pageText::whole(dive.getTankPressure()) + QLatin1Char(' ') + pressure : QString();
        auto reserve = [&](float bar) {
            // Rounded before the conversion, halves to even: 50.5 becomes 50, and that is what
            // getPressureValue() receives.
            const auto whole = static_cast<float>(convert::roundHalfEven(bar));
            return pageText::number(units.getPressureValue(whole, m)) + QLatin1Char(' ') + pressure;
        };
        values[9] = reserve(dive.getReserve50());
        values[11] = reserve(dive.getReserve100());
    }

    // rect.left must be final here, as the room is measured from it. On a page 16000 wide with the
    // block at 11100, it may grow from 4200 to 16000 - 11100 - 100 = 4800.
    const block::Columns c = block::fitColumns(d, {SETTINGS_COLUMN, SETTINGS_VALUES, 4200}, block::roomOnPage(d, rect),
                                               labels, values.values());
    rect.width = c.width;
    rect.height = 4050;
    block::drawFrame(d, rect, getString(1403), c.rule);

    block::labelFont(d, c.labelPoints);
    for (int n = 1; n <= 5; ++n) block::label(d, rect, n, labels[n - 1]);
    block::rule(d, rect);
    block::rule(d, rect);
    d.setForeColor(block::BLACK);
    // The tank labels stay on the page for a dive without air, but in grey.
    if (!dive.isAir()) d.setForeColor(block::GREY);
    for (int n = 6; n <= 11; ++n) block::label(d, rect, n, labels[n - 1]);
    // Without this reset the values would come out grey too.
    d.setForeColor(block::BLACK);

    block::valueFont(d);
    auto value = [&](int n) {
        // A row with no entry is skipped, such as row 3 when the dive has no mode name.
        if (values.contains(n)) block::value(d, rect, c.values, n, values[n]);
    };
    value(1);
    value(2);
    value(3);
    block::check(d, rect, c.values, 4, dive.getAscentMode() != 0);
    block::check(d, rect, c.values, 5, dive.getBuzzer() != 0);

    // The tank rows then keep their labels and stay without values.
    if (!airFamily) return;
    for (int n = 6; n <= 9; ++n) value(n);
    block::check(d, rect, c.values, 10, dive.hasReserve100Alarm());
    value(11);
}
