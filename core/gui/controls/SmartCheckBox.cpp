/*
 * Draws a symbol and a caption as a display-only control, reports mouse events as signals, and
 * loads and saves its design properties through a PropertyBag. The setters for caption, colours
 * and view mode store a value and request a repaint; paintEvent then reads those fields, the font
 * and the enabled state. readProperties mostly goes through the same setters, and writeProperties
 * uses the same defaults, so a property left out of the bag reads back unchanged. Lengths in the
 * public interface are in twips, while painting and mouse positions are in pixels.
 */
#include "gui/controls/SmartCheckBox.h"

#include "gui/controls/SmartCheckGlyph.h"
#include "gui/platform/InputCodes.h"
#include "gui/platform/MousePointer.h"
#include "gui/platform/PropertyBag.h"
#include "gui/platform/WindowHelpers.h"
#include "platform/Twips.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <limits>

namespace {
// Fallback font for a control without a parent; 8.25 points is 11 pixels at 96 dpi.
QFont designFont() {
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(8.25);
    return f;
}

// Twips in one unit of each scale mode, across (x) and down (y).
double twipsPerUnit(int16_t mode, bool across) {
    // A character is 120 twips wide but 240 high, so mode 4 is the only one where the direction
    // matters. An unknown mode gives NaN, which convertScale turns into 0.
    switch (mode) {
    case 0:
    case 1: return 1.0;
    case 2: return 20.0;
    case 3: return twips::PerPixel;
    case 4: return across ? 120.0 : 240.0;
    case 5: return 1440.0;
    case 6: return 1440.0 / 25.4;
    case 7: return 1440.0 / 2.54;
    default: return std::numeric_limits<double>::quiet_NaN();
    }
}

// Goes through twips: 2 inches to millimetres is 2 * 1440 / (1440 / 25.4) = 50.8. NaN survives the
// arithmetic, so one test at the end covers an unknown mode on either side.
double convertScale(double v, int16_t from, int16_t to, bool across) {
    const double r = v * twipsPerUnit(from, across) / twipsPerUnit(to, across);
    return std::isnan(r) ? 0.0 : r;
}
}  // namespace

SmartCheckBox::SmartCheckBox(QWidget* parent) : QWidget(parent) {
    setFont(designFont());
    setFocusPolicy(Qt::NoFocus);
    resize(sizeHint());
}

void SmartCheckBox::setCaption(const QString& caption) {
    m_caption = caption;
    update();
}

void SmartCheckBox::setViewMode(int16_t mode) {
    m_viewMode = mode;
    update();
}

void SmartCheckBox::setViewModeValue(int mode) {
    // Without this check the cast would wrap, and 65537 would select mode 1; an out-of-range
    // number becomes mode 0 instead.
    if (mode < std::numeric_limits<int16_t>::min() || mode > std::numeric_limits<int16_t>::max()) mode = 0;
    setViewMode(static_cast<int16_t>(mode));
}

void SmartCheckBox::setValue(int16_t v) {
    // A refused value leaves the previous one in place. No repaint is requested, since paintEvent
    // does not use m_value.
    if (v < 0 || v > 2) return;
    m_value = v;
}

void SmartCheckBox::setBackColor(const QColor& c) {
    m_backColor = c;
    update();
}

void SmartCheckBox::setForeColor(const QColor& c) {
    m_foreColor = c;
    update();
}

void SmartCheckBox::setMousePointer(int16_t pointer) {
    m_mousePointer = pointer;
    mousePointer::apply(this, pointer, QPixmap());
}

// grab() is not const because it renders the widget; it runs paintEvent, so taking an image also
// emits Paint.
QPixmap SmartCheckBox::Image() const { return const_cast<SmartCheckBox*>(this)->grab(); }

double SmartCheckBox::TextWidth(const QString& text) const {
    return QFontMetricsF(font()).horizontalAdvance(text) * twips::PerPixel;
}

double SmartCheckBox::TextHeight(const QString& text) const {
    const QFontMetricsF fm(font());
    // Each line break adds a line: "a\nb" counts as 2, and an empty text still has the height of
    // one.
    const auto lines = std::max<qsizetype>(1, text.count(QLatin1Char('\n')) + 1);
    return fm.height() * static_cast<double>(lines) * twips::PerPixel;
}

void SmartCheckBox::Size(double widthTwips, double heightTwips) {
    // Negative lengths are clamped to 0 before the conversion to pixels.
    const QRect r = twipsRectToPixels(0, 0, std::max(0.0, widthTwips), std::max(0.0, heightTwips));
    resize(r.size());
}

double SmartCheckBox::ScaleX(double width, int16_t fromScale, int16_t toScale) {
    return convertScale(width, fromScale, toScale, true);
}

double SmartCheckBox::ScaleY(double height, int16_t fromScale, int16_t toScale) {
    return convertScale(height, fromScale, toScale, false);
}

// The default for the Font property, used by both reading and writing: a control whose font equals
// its parent's stores none, and takes the font of whichever parent it has when read.
QFont SmartCheckBox::containerFont() const { return parentWidget() ? parentWidget()->font() : designFont(); }

void SmartCheckBox::readProperties(const PropertyBag& b) {
    setBackColor(bag::readColor(b, QStringLiteral("BackColor"), QColor()));
    setCaption(bag::readText(b, QStringLiteral("Caption"), QStringLiteral("smart check")));
    m_currentX = bag::readReal(b, QStringLiteral("CurrentX"), 0);
    m_currentY = bag::readReal(b, QStringLiteral("CurrentY"), 0);
    m_drawStyle = bag::readInt16(b, QStringLiteral("DrawStyle"), 0);
    setFont(bag::readFont(b, QStringLiteral("Font"), containerFont()));
    setForeColor(bag::readColor(b, QStringLiteral("ForeColor"), QColor()));
    setMousePointer(bag::readInt16(b, QStringLiteral("MousePointer"), 0));
    m_scaleHeight = bag::readReal(b, QStringLiteral("ScaleHeight"), 345);
    m_scaleLeft = bag::readReal(b, QStringLiteral("ScaleLeft"), 0);
    m_scaleWidth = bag::readReal(b, QStringLiteral("ScaleWidth"), 1935);
    m_scaleTop = bag::readReal(b, QStringLiteral("ScaleTop"), 0);
    setToolTip(bag::readText(b, QStringLiteral("ToolTipText"), QString()));
    const int16_t v = bag::readInt16(b, QStringLiteral("Value"), 0);
    // setValue would ignore a stored 5 and keep the old value, so out-of-range numbers are mapped
    // to the default 0 here.
    setValue(v >= 0 && v <= 2 ? v : 0);
    setViewMode(bag::readInt16(b, QStringLiteral("viewMode"), 0));
    setEnabled(bag::readBool(b, QStringLiteral("Enabled"), true));
}

void SmartCheckBox::writeProperties(PropertyBag& b) const {
    using bag::writeUnlessDefault;
    // An invalid colour is the default and is removed rather than skipped, so that a bag written
    // before does not keep its old entry.
    if (m_backColor.isValid())
        b.write(QStringLiteral("BackColor"), m_backColor);
    else
        b.remove(QStringLiteral("BackColor"));
    writeUnlessDefault(b, QStringLiteral("Caption"), m_caption, QStringLiteral("smart check"));
    writeUnlessDefault(b, QStringLiteral("CurrentX"), m_currentX, 0.0);
    writeUnlessDefault(b, QStringLiteral("CurrentY"), m_currentY, 0.0);
    writeUnlessDefault(b, QStringLiteral("DrawStyle"), static_cast<int>(m_drawStyle), 0);
    if (font() == containerFont())
        b.remove(QStringLiteral("Font"));
    else
        b.write(QStringLiteral("Font"), font().toString());
    if (m_foreColor.isValid())
        b.write(QStringLiteral("ForeColor"), m_foreColor);
    else
        b.remove(QStringLiteral("ForeColor"));
    writeUnlessDefault(b, QStringLiteral("MousePointer"), static_cast<int>(m_mousePointer), 0);
    writeUnlessDefault(b, QStringLiteral("ScaleHeight"), m_scaleHeight, 345.0);
    writeUnlessDefault(b, QStringLiteral("ScaleLeft"), m_scaleLeft, 0.0);
    writeUnlessDefault(b, QStringLiteral("ScaleWidth"), m_scaleWidth, 1935.0);
    writeUnlessDefault(b, QStringLiteral("ScaleTop"), m_scaleTop, 0.0);
    writeUnlessDefault(b, QStringLiteral("ToolTipText"), toolTip(), QString());
    writeUnlessDefault(b, QStringLiteral("Value"), static_cast<int>(m_value), 0);
    writeUnlessDefault(b, QStringLiteral("viewMode"), static_cast<int>(m_viewMode), 0);
    writeUnlessDefault(b, QStringLiteral("Enabled"), isEnabled(), true);
}

QRect SmartCheckBox::captionRect() const {
    // Only the left edge and the height are taken from this rectangle. At 15 twips a pixel they
    // are 24 and 15, so a control 155 pixels wide leaves 131 for the caption; one narrower than 24
    // gets width 0.
    const QRect r = twipsRectToPixels(360, 0, 0, 225);
    return QRect(r.left(), r.top(), std::max(0, width() - r.left()), r.height());
}

void SmartCheckBox::paintEvent(QPaintEvent*) {
    // Emitted before the painter opens, so directly connected slots run before anything is drawn
    // and can still change what this pass shows.
    emit Paint();
    QPainter p(this);
    // The Active colour group is named explicitly, so the background stays the same when the
    // window loses focus or the control is disabled.
    p.fillRect(rect(), m_backColor.isValid() ? m_backColor : palette().color(QPalette::Active, QPalette::Button));
    smartGlyph::draw(p, smartGlyph::forViewMode(m_viewMode), smartGlyph::box());
    QColor ink = m_foreColor.isValid() ? m_foreColor : palette().color(QPalette::Active, QPalette::ButtonText);
    // The disabled colour replaces even a ForeColor that was set.
    if (!isEnabled()) ink = palette().color(QPalette::Disabled, QPalette::WindowText);
    p.setPen(ink);
    p.setFont(font());
    // With TextShowMnemonic an "&" underlines the next letter, and "&&" draws one ampersand.
    p.drawText(captionRect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, m_caption);
}

// The event is not passed to QWidget, whose handler would ignore it, so it stays accepted and does
// not reach the parent.
void SmartCheckBox::mousePressEvent(QMouseEvent* e) {
    emit MouseDown(inputCodes::mouseButton(e->button()), inputCodes::shift(e->modifiers()), e->position().x(),
                   e->position().y());
}

void SmartCheckBox::mouseMoveEvent(QMouseEvent* e) {
    // A move reports all buttons held, whereas press and release report the one that changed.
    // Mouse tracking is not turned on here, and without it Qt sends moves only while a button is
    // down.
    emit MouseMove(inputCodes::mouseButtons(e->buttons()), inputCodes::shift(e->modifiers()), e->position().x(),
                   e->position().y());
}

void SmartCheckBox::mouseReleaseEvent(QMouseEvent* e) {
    emit MouseUp(inputCodes::mouseButton(e->button()), inputCodes::shift(e->modifiers()), e->position().x(),
                 e->position().y());
}
