#include "display/DisplayControl.h"

#include "display/DisplayArtwork.h"
#include "display/DisplayFonts.h"
#include "gui/platform/InputCodes.h"
#include "gui/platform/PropertyBag.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QToolTip>

namespace {
QRect pixelRect(const ElementLayout& e) {
    return QRect(twips::toPixels(e.left), twips::toPixels(e.top), twips::toPixels(e.width), twips::toPixels(e.height));
}

int alignmentFlags(Alignment a) {
    switch (a) {
    case Alignment::Right: return Qt::AlignRight | Qt::AlignTop;
    case Alignment::Center: return Qt::AlignHCenter | Qt::AlignTop;
    case Alignment::Left: break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

QColor rgb(int32_t v) { return QColor((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF); }

// A saved colour: a system colour (high bit set) or 0x00BBGGRR.
QColor resolveColour(int32_t v, const QPalette& palette) {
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

// Seven-segment digits: the digit "8" of a label stands `heightShare` of the
// label's nominal size tall, below a top margin, and is narrowed until the
// design caption fits the label's width. The layouts' places were drawn for
// these proportions, so the rows of a screen do not run into each other.
struct DigitFont {
    QFont font;
    double baseline = 0;  // pixels below the label's top
};

DigitFont digitFont(QFont f, const QString& face, const QString& caption, const QRect& box) {
    const bool tarsel = face == QLatin1String("Tarsel Ondrel");
    const double nominal = f.pixelSize();
    const double wanted = nominal * (tarsel ? 0.52 : 0.72);
    const double topMargin = nominal * 0.1;
    const double eight = QFontMetricsF(f).tightBoundingRect(QStringLiteral("8")).height();
    if (eight > 0) f.setPixelSize(std::max(1, qRound(nominal * wanted / eight)));
    // The Tarsel face's digits are narrow: about a quarter of the nominal size.
    if (tarsel) {
        const double advance = QFontMetricsF(f).horizontalAdvance(QStringLiteral("8"));
        if (advance > 0) f.setStretch(std::clamp(static_cast<int>(100.0 * nominal * 0.27 / advance), 20, 100));
    }
    const double width = QFontMetricsF(f).horizontalAdvance(caption);
    if (!caption.isEmpty() && width > box.width() && box.width() > 0) {
        const int stretch = f.stretch() > 0 ? f.stretch() : 100;
        f.setStretch(std::clamp(static_cast<int>(stretch * box.width() / width), 20, 100));
    }
    return {f, topMargin + wanted};
}
}  // namespace

DisplayControl::DisplayControl(std::unique_ptr<DisplayScreen> screen, QWidget* parent)
    : QWidget(parent), m_screen(std::move(screen)) {
    const ScreenLayout& layout = m_screen->state().layout();
    m_drawn.reserve(layout.elements.size());
    for (const ElementLayout& e : layout.elements) {
        const QRect r = pixelRect(e);
        QFont f = displayFonts::fontOf(e, layout);
        double baseline = 0;
        if (displayFonts::isDigitFace(e.face)) {
            if (displayFonts::isWord(e.caption)) f = displayFonts::wordFont(f);
            DigitFont d = digitFont(f, e.face, e.caption, r);
            f = d.font;
            baseline = d.baseline;
        }
        m_drawn.push_back({r, f, baseline});
    }
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(false);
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
        return ok && n >= INT32_MIN && n <= static_cast<qlonglong>(UINT32_MAX) ? static_cast<int32_t>(n) : def;
    };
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
    b.write(QStringLiteral("Font"), font().toString());
    bag::writeUnlessDefault(b, QStringLiteral("BackStyle"), static_cast<int>(m_backStyle), 1);
    bag::writeUnlessDefault(b, QStringLiteral("BorderStyle"), static_cast<int>(m_borderStyle), 0);
}

void DisplayControl::Refresh() { repaint(); }

void DisplayControl::repaintIfChanged() {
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
        if (layout.elements[i].name == name) return m_drawn[i].rect;
    return {};
}

QString DisplayControl::elementAt(const QPoint& pixel) const {
    const ScreenState& state = m_screen->state();
    for (size_t i = state.size(); i-- > 0;) {
        if (state.at(i).visible && m_drawn[i].rect.contains(pixel)) return state.layout().elements[i].name;
    }
    return {};
}

void DisplayControl::drawLabel(QPainter& p, size_t i, const ElementState& s) const {
    const ElementLayout& e = m_screen->state().layout().elements[i];
    const QRect& r = m_drawn[i].rect;
    if (e.backColor != kDefaultColor)
        p.fillRect(r, rgb(e.backColor));
    else if (e.opaque && m_backStyle != 0)
        p.fillRect(r, resolveColour(m_backColor, palette()));
    if (s.caption.isEmpty()) return;
    if (e.name == QLatin1String("lblVelMaxIcon") && m_screen->state().layout().hasSkin) {
        displayArtwork::drawRateBar(p, r, s.caption);
        return;
    }
    QFont f = m_drawn[i].font;
    p.setPen(e.foreColor == kDefaultColor ? QColor(Qt::black) : rgb(e.foreColor));
    if (!displayFonts::isDigitFace(e.face)) {
        // Captions the layout breaks over lines ("no dec") wrap; one that only
        // overflows because the substituted face is a little wider stays on one
        // line, narrowed to its place.
        const QFontMetricsF fm(f);
        const double width = fm.horizontalAdvance(s.caption);
        const bool wraps =
            width > r.width() && fm.boundingRect(QRectF(r), Qt::TextWordWrap, s.caption).height() <= r.height() + 1;
        if (!wraps && width > r.width() + 1) f.setStretch(std::max(70, static_cast<int>(100.0 * r.width() / width)));
        p.setFont(f);
        p.drawText(r, alignmentFlags(s.alignment) | (wraps ? Qt::TextWordWrap : Qt::TextDontClip), s.caption);
        return;
    }
    if (displayFonts::isWord(s.caption) && !displayFonts::isWord(e.caption)) f = displayFonts::wordFont(f);
    // A caption wider than the design one is narrowed to stay in its place.
    double width = QFontMetricsF(f).horizontalAdvance(s.caption);
    if (width > r.width() + 1) {
        const int stretch = f.stretch() > 0 ? f.stretch() : 100;
        f.setStretch(std::max(20, static_cast<int>(stretch * r.width() / width)));
        width = QFontMetricsF(f).horizontalAdvance(s.caption);
    }
    double x = r.left();
    if (s.alignment == Alignment::Right)
        x = r.right() + 1 - width;
    else if (s.alignment == Alignment::Center)
        x = r.left() + (r.width() - width) / 2;
    p.setFont(f);
    p.drawText(QPointF(x, r.top() + m_drawn[i].baseline), s.caption);
}

void DisplayControl::render(QPainter& p) const {
    const ScreenState& state = m_screen->state();
    const ScreenLayout& layout = state.layout();
    if (m_backStyle != 0) p.fillRect(QRect(QPoint(0, 0), size()), resolveColour(m_backColor, palette()));
    if (layout.hasSkin) displayArtwork::drawSkin(p, layout.family);
    for (size_t i = 0; i < state.size(); ++i) {
        const ElementState& s = state.at(i);
        if (!s.visible) continue;
        const ElementLayout& e = layout.elements[i];
        switch (e.kind) {
        case ElementKind::Shape:
            p.save();
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(QPen(QColor(20, 20, 20), 1));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(m_drawn[i].rect).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
            p.restore();
            break;
        case ElementKind::Picture:
            if (s.picture != designPicture::None)
                displayArtwork::drawPicture(p, m_drawn[i].rect, layout.family, s.picture);
            break;
        case ElementKind::Label: drawLabel(p, i, s); break;
        }
    }
    if (m_borderStyle != 0) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(QPoint(0, 0), size()).adjusted(0, 0, -1, -1));
    }
}

void DisplayControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    render(p);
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
    m_pressedAt = e->position().toPoint();
    emit MouseDown(static_cast<int16_t>(inputCodes::mouseButton(e->button())),
                   static_cast<int16_t>(inputCodes::shift(e->modifiers())), twipsOf(e->position().x()),
                   twipsOf(e->position().y()));
}

void DisplayControl::mouseMoveEvent(QMouseEvent* e) {
    emit MouseMove(static_cast<int16_t>(inputCodes::mouseButtons(e->buttons())),
                   static_cast<int16_t>(inputCodes::shift(e->modifiers())), twipsOf(e->position().x()),
                   twipsOf(e->position().y()));
}

void DisplayControl::mouseReleaseEvent(QMouseEvent* e) {
    emit MouseUp(static_cast<int16_t>(inputCodes::mouseButton(e->button())),
                 static_cast<int16_t>(inputCodes::shift(e->modifiers())), twipsOf(e->position().x()),
                 twipsOf(e->position().y()));
    const QPoint released = e->position().toPoint();
    if (e->button() == Qt::LeftButton) surfaceClicked(m_pressedAt, released);
    if (rect().contains(released)) emit Click();
}

void DisplayControl::mouseDoubleClickEvent(QMouseEvent* e) {
    emit DblClick();
    QWidget::mouseDoubleClickEvent(e);
}

void DisplayControl::keyPressEvent(QKeyEvent* e) {
    emit KeyDown(static_cast<int16_t>(inputCodes::keyCode(e->key())),
                 static_cast<int16_t>(inputCodes::shift(e->modifiers())));
    if (const int ascii = inputCodes::keyAscii(*e)) emit KeyPress(static_cast<int16_t>(ascii));
}

void DisplayControl::keyReleaseEvent(QKeyEvent* e) {
    emit KeyUp(static_cast<int16_t>(inputCodes::keyCode(e->key())),
               static_cast<int16_t>(inputCodes::shift(e->modifiers())));
}
