#include "engine/BlockFrame.h"

#include "engine/PageContext.h"
#include "platform/Convert.h"

namespace block {

void labelFont(PageDevice& d) { setDeviceFont(d, QStringLiteral("Tahoma"), true, false, 8); }
void valueFont(PageDevice& d) { setDeviceFont(d, QStringLiteral("Tahoma"), false, false, 8); }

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
        valueFont(d);
    } else {
        d.print(QString());
    }
}

void rule(PageDevice& d, const PageRect& r) {
    const double y = d.currentY() + 10;
    d.line(r.left + 1, y, r.left + r.width - 1, y, GREY);
}

}  // namespace block
