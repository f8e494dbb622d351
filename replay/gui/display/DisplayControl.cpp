/*
 * Shows a DisplayScreen as a widget and turns user input into signals. Calls that change the
 * screen are passed on to it, and a repaint is asked for when its revision differs from the one
 * last painted. Painting reads the screen's state and reuses text placements kept per revision.
 * Mouse positions leave in twips, while hit tests work in pixels. The saved properties are loaded
 * and stored through a PropertyBag, and their setters also mark the control as changed.
 */
#include "display/DisplayControl.h"

#include "display/ScreenPainting.h"
#include "gui/platform/InputCodes.h"
#include "gui/platform/PropertyBag.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QToolTip>

namespace {
// A saved colour: a system colour (high bit set) or 0x00BBGGRR.
QColor resolveColour(int32_t v, const QPalette& palette) {
    // 0x8000000F has the high bit set, so its low byte picks the palette's button colour; a plain
    // 0x000000FF is red, since red sits in the lowest byte.
    if (v & static_cast<int32_t>(0x80000000)) {
        switch (v & 0xFF) {
        case 0x0F: return palette.color(QPalette::Button);
        case 0x12: return palette.color(QPalette::ButtonText);
        case 0x05: return palette.color(QPalette::Base);
        case 0x08: return palette.color(QPalette::WindowText);
        default: return palette.color(QPalette::Window);
        }
    }
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

}  // namespace

// The screen must not be null, as its layout is read here. The layout comes through m_screen
// because the parameter is empty after the move, and this needs m_screen declared before m_text.
DisplayControl::DisplayControl(std::unique_ptr<DisplayScreen> screen, QWidget* parent)
    : QWidget(parent), m_screen(std::move(screen)), m_text(m_screen->state().layout()) {
    // Painting may leave pixels uncovered, so Qt must still prepare the background first.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setFocusPolicy(Qt::ClickFocus);
    // Without tracking, moves arrive while a button is held, so MouseMove is a drag signal.
    setMouseTracking(false);
    // At 15 twips to a pixel this is 265 x 322 pixels.
    resize(twips::toPixels(3975), twips::toPixels(4830));
}

DisplayControl::~DisplayControl() = default;

void DisplayControl::markChanged() {
    m_propertiesChanged = true;
    update();
}

void DisplayControl::setBackColor(int32_t colour) {
    m_backColor = colour;
    markChanged();
}
void DisplayControl::setForeColor(int32_t colour) {
    m_foreColor = colour;
    markChanged();
}
void DisplayControl::setEnabledProperty(bool enabled) {
    setEnabled(enabled);
    markChanged();
}
void DisplayControl::setFontProperty(const QFont& f) {
    setFont(f);
    markChanged();
}
void DisplayControl::setBackStyle(int16_t style) {
    m_backStyle = style;
    markChanged();
}
void DisplayControl::setBorderStyle(int16_t style) {
    m_borderStyle = style;
    markChanged();
}

void DisplayControl::readProperties(const PropertyBag& b) {
    // Colours are kept as numbers: a system colour has the high bit set.
    auto readColour = [&b](const char* key, int32_t def) {
        const auto v = b.read(QLatin1String(key));
        bool ok = false;
        const qlonglong n = v ? v->toLongLong(&ok) : 0;
        // Accepts a colour stored signed or unsigned: 2147483663 becomes -2147483633, the same
        // bits as 0x8000000F. A missing, unreadable or out-of-range value gives the default.
        return ok && n >= INT32_MIN && n <= static_cast<qlonglong>(UINT32_MAX) ? static_cast<int32_t>(n) : def;
    };
    // Fields are set directly, not through the setters, so loading does not mark the control as
    // changed.
    m_backColor = readColour("BackColor", kButtonFace);
    m_foreColor = readColour("ForeColor", kButtonText);
    setEnabled(bag::readBool(b, QStringLiteral("Enabled"), true));
    setFont(bag::readFont(b, QStringLiteral("Font"), parentWidget() ? parentWidget()->font() : QApplication::font()));
    m_backStyle = bag::readInt16(b, QStringLiteral("BackStyle"), 1);
    m_borderStyle = bag::readInt16(b, QStringLiteral("BorderStyle"), 0);
    update();
}

void DisplayControl::writeProperties(PropertyBag& b) const {
    bag::writeUnlessDefault(b, QStringLiteral("BackColor"), static_cast<qlonglong>(m_backColor),
                            static_cast<qlonglong>(kButtonFace));
    bag::writeUnlessDefault(b, QStringLiteral("ForeColor"), static_cast<qlonglong>(m_foreColor),
                            static_cast<qlonglong>(kButtonText));
    bag::writeUnlessDefault(b, QStringLiteral("Enabled"), isEnabled(), true);
    // Written without a default check, because the default font depends on the parent or the
    // application.
    b.write(QStringLiteral("Font"), font().toString());
    bag::writeUnlessDefault(b, QStringLiteral("BackStyle"), static_cast<int>(m_backStyle), 1);
    bag::writeUnlessDefault(b, QStringLiteral("BorderStyle"), static_cast<int>(m_borderStyle), 0);
}

// Paints before returning, unlike update(), which queues a repaint and merges repeated requests.
void DisplayControl::Refresh() { repaint(); }

void DisplayControl::repaintIfChanged() {
    // Depends on the screen moving its revision whenever its look changes; a call that leaves it
    // alone costs no repaint.
    if (m_screen->revision() != m_paintedRevision) update();
}

void DisplayControl::addProfile(std::shared_ptr<Profile> cProfile) {
    m_screen->addProfile(std::move(cProfile));
    repaintIfChanged();
}
void DisplayControl::setIcon(int16_t ascentIcon, int16_t decoStopIcon) {
    m_screen->setIcon(ascentIcon, decoStopIcon);
    repaintIfChanged();
}
void DisplayControl::resetDisplay() {
    m_screen->resetDisplay();
    repaintIfChanged();
}
void DisplayControl::updateDisplay(int16_t step) {
    m_screen->updateDisplay(step);
    repaintIfChanged();
}
void DisplayControl::updateDepth(float depth) {
    m_screen->updateDepth(depth);
    repaintIfChanged();
}

QRect DisplayControl::elementRect(const QString& name) const {
    const ScreenLayout& layout = m_screen->state().layout();
    for (size_t i = 0; i < layout.elements.size(); ++i)
        if (layout.elements[i].name == name) return m_text.pixelRect(i);
    // An unknown name gives an empty rectangle.
    return {};
}

const std::vector<std::optional<PlacedText>>& DisplayControl::placedTexts() const {
    // Placed once for each state of the screen, then drawn at every repaint.
    if (m_placedRevision != m_screen->revision() || m_placed.empty()) {
        m_placed = m_text.place(m_screen->state());
        m_placedRevision = m_screen->revision();
    }
    return m_placed;
}

QString DisplayControl::elementAt(const QPoint& pixel) const {
    const ScreenState& state = m_screen->state();
    // Runs from last to first because render paints in rising order, so the topmost visible
    // element wins. Testing before the decrement keeps the unsigned index from wrapping at 0.
    for (size_t i = state.size(); i-- > 0;) {
        if (state.at(i).visible && m_text.pixelRect(i).contains(pixel)) return state.layout().elements[i].name;
    }
    return {};
}

ScreenSurface DisplayControl::surface() const {
    // System colours are looked up at each painting, so a palette change shows without touching
    // the saved number.
    return ScreenSurface{resolveColour(m_backColor, palette()), m_backStyle != 0};
}

void DisplayControl::render(QPainter& p) const {
    const ScreenState& state = m_screen->state();
    const ScreenSurface surface = this->surface();
    screenPainting::paintSurface(p, state.layout(), size(), surface);
    // The texts run parallel to the state's elements: texts[i] belongs to element i.
    const std::vector<std::optional<PlacedText>>& texts = placedTexts();
    for (size_t i = 0; i < state.size(); ++i)
        if (state.at(i).visible)
            screenPainting::paintElement(p, state, m_text, i, texts[i], surface, screenPainting::Whole);
    if (m_borderStyle != 0) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        // An outline of pen width 1 covers one pixel more than the rectangle's size, so the
        // rectangle shrinks by 1 to keep the right and bottom lines inside the control.
        p.drawRect(QRect(QPoint(0, 0), size()).adjusted(0, 0, -1, -1));
    }
}

void DisplayControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    render(p);
    // Recorded after drawing, so repaintIfChanged can tell whether the picture is out of date.
    m_paintedRevision = m_screen->revision();
}

bool DisplayControl::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        const ScreenState& state = m_screen->state();
        const QString name = elementAt(help->pos());
        const QString tip = name.isEmpty() ? QString() : state.at(name).toolTip;
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this, elementRect(name));
        return true;
    }
    return QWidget::event(e);
}

void DisplayControl::surfaceClicked(const QPoint&, const QPoint&) {}

namespace {
float twipsOf(double pixels) { return static_cast<float>(pixels * twips::PerPixel); }
}  // namespace

void DisplayControl::mousePressEvent(QMouseEvent* e) {
    // Kept in pixels until the release, where surfaceClicked gets both points.
    m_pressedAt = e->position().toPoint();
    emit MouseDown(static_cast<int16_t>(inputCodes::mouseButton(e->button())),
                   static_cast<int16_t>(inputCodes::shift(e->modifiers())), twipsOf(e->position().x()),
                   twipsOf(e->position().y()));
}

void DisplayControl::mouseMoveEvent(QMouseEvent* e) {
    // A move has no button of its own, so the set of held buttons is sent.
    emit MouseMove(static_cast<int16_t>(inputCodes::mouseButtons(e->buttons())),
                   static_cast<int16_t>(inputCodes::shift(e->modifiers())), twipsOf(e->position().x()),
                   twipsOf(e->position().y()));
}

void DisplayControl::mouseReleaseEvent(QMouseEvent* e) {
    emit MouseUp(static_cast<int16_t>(inputCodes::mouseButton(e->button())),
                 static_cast<int16_t>(inputCodes::shift(e->modifiers())), twipsOf(e->position().x()),
                 twipsOf(e->position().y()));
    const QPoint released = e->position().toPoint();
    // Runs between MouseUp and Click, for the left button, even when the release falls outside the
    // control. Click needs a release inside but takes any button.
    if (e->button() == Qt::LeftButton) surfaceClicked(m_pressedAt, released);
    if (rect().contains(released)) emit Click();
}

void DisplayControl::mouseDoubleClickEvent(QMouseEvent* e) {
    emit DblClick();
    // Qt's default handler calls mousePressEvent, so MouseDown follows DblClick and the press
    // point is stored for the second release.
    QWidget::mouseDoubleClickEvent(e);
}

void DisplayControl::keyPressEvent(QKeyEvent* e) {
    emit KeyDown(static_cast<int16_t>(inputCodes::keyCode(e->key())),
                 static_cast<int16_t>(inputCodes::shift(e->modifiers())));
    // KeyPress follows KeyDown when the key has a character code; 0 means none. The base handler
    // is not called, so the key is not passed on to the parent.
    if (const int ascii = inputCodes::keyAscii(*e)) emit KeyPress(static_cast<int16_t>(ascii));
}

void DisplayControl::keyReleaseEvent(QKeyEvent* e) {
    emit KeyUp(static_cast<int16_t>(inputCodes::keyCode(e->key())),
               static_cast<int16_t>(inputCodes::shift(e->modifiers())));
}
