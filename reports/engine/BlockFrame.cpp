/*
 * Fits, frames and fills the titled blocks of the data page. A caller first lets fitColumns()
 * measure its labels and values, stores the resulting width in its rectangle, then calls
 * drawFrame() and writes rows by number. The row functions draw with whatever font is set, so
 * labelFont() or valueFont() has to come before them.
 */
#include "engine/BlockFrame.h"

#include "engine/PageContext.h"
#include "platform/Convert.h"

#include <algorithm>
#include <cmath>

namespace block {

void labelFont(PageDevice& d, double points) { setDeviceFont(d, QStringLiteral("Tahoma"), true, false, points); }
void valueFont(PageDevice& d) { setDeviceFont(d, QStringLiteral("Tahoma"), false, false, 8); }

namespace {
constexpr int LABEL_LEFT = 300;
// A label ends this far before the rule, a value before the block's edge.
constexpr int GAP = 100;

double widestOf(PageDevice& d, const QStringList& texts) {
    double w = 0;
    for (const QString& t : texts) w = std::max(w, d.textWidth(t));
    return w;
}

// Rounded up, so a column is never a fraction narrower than its text.
int whole(double twips) { return static_cast<int>(std::ceil(twips)); }
}  // namespace

Columns fitColumns(PageDevice& d, Columns designed, int widest, const QStringList& labels, const QStringList& values) {
    const DeviceFont before = d.font();
    valueFont(d);
    const int valuesWidth = whole(widestOf(d, values));
    Columns c = designed;
    for (;;) {
        labelFont(d, c.labelPoints);
        // Designed at rule 2900, values 3100 and width 4200, labels 2700 wide need a rule at 300 +
        // 2700 + 100 = 3100. The shift of 200 moves the values to 3300, and values 900 wide then
        // need a width of 4300.
        const int rule = std::max(designed.rule, LABEL_LEFT + whole(widestOf(d, labels)) + GAP);
        const int shift = rule - designed.rule;
        const int width = std::max(designed.width, designed.values + shift + valuesWidth + GAP);
        // Starting from 8 points, the sizes tried are 8, 7.5, 7, 6.5 and 6; the last is accepted
        // even if it does not fit, with the width cut to widest but not below the designed one.
        if (width <= widest || c.labelPoints - 0.5 < 6) {
            c.rule = rule;
            c.values = designed.values + shift;
            c.width = std::max(designed.width, std::min(width, widest));
            break;
        }
        c.labelPoints -= 0.5;
    }
    d.setFont(before);
    return c;
}

int roomOnPage(const PageDevice& d, const PageRect& r) { return static_cast<int>(d.scaleWidth()) - r.left - 100; }

void drawFrame(PageDevice& d, const PageRect& r, const QString& title, int column) {
    const double x = r.left, y = r.top, w = r.width, h = r.height;
    d.setDrawWidth(1);
    d.line(x, y + 600, x + w, y + 600, GREY);
    d.line(x + column, y + 600, x + column, y + h);
    d.setDrawWidth(2);
    d.box(x, y, x + w, y + h);
    setDeviceFont(d, QStringLiteral("Tahoma"), true, false, 18);
    // Both operands rounded to whole twips, the fraction of the quotient dropped.
    const auto th = static_cast<int64_t>(convert::roundHalfEven(d.textHeight(title)));
    // A title 435 twips high starts (600 - 435) / 2 = 82 twips below the top edge.
    d.moveTo(x + 100, y + (600 - th) / 2);
    d.print(title);
}

void label(PageDevice& d, const PageRect& r, int n, const QString& text) {
    d.moveTo(r.left + 300, rowY(r, n));
    d.print(text);
}

void value(PageDevice& d, const PageRect& r, int column, int n, const QString& text) {
    d.moveTo(r.left + column, rowY(r, n));
    d.print(text);
}

void check(PageDevice& d, const PageRect& r, int column, int n, bool yes) {
    d.moveTo(r.left + column, rowY(r, n));
    if (yes) {
        setDeviceFont(d, PageDevice::CHECK_FONT, false, false, 8);
        d.print(PageDevice::CHECK_CHAR);
        // Back to the value font, or the next value would be written in the check mark's face.
        valueFont(d);
    } else {
        d.print(QString());
    }
}

void rule(PageDevice& d, const PageRect& r) {
    // The height comes from where the last print left the device, so this must directly follow the
    // label it belongs under.
    const double y = d.currentY() + 10;
    d.line(r.left + 1, y, r.left + r.width - 1, y, GREY);
}

}  // namespace block
