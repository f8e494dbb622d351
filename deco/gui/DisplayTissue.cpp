/*
 * Draws the compartment loads of one sample into an off-screen picture and shows that picture.
 * addProfile only stores the profile; updateDisplay has layoutTissueBars work out the bars in
 * twips, converts them to pixels and paints them into m_image, and paintEvent just copies m_image
 * to the screen. A resize makes a picture of the new size and draws m_lastStep again, so that step
 * and the profile must stay valid between calls. Keyboard and mouse events are turned into signals
 * with the codes from inputCodes, and the saved properties go through a PropertyBag.
 */
#include "DisplayTissue.h"

#include "Profile.h"
#include "TissueBars.h"
#include "gui/platform/InputCodes.h"
#include "gui/platform/PropertyBag.h"
#include "platform/Twips.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
const QColor LimitLine(208, 208, 208);
const QColor OverLimit(192, 0, 0);
const QColor UnderLimit(0, 192, 0);

// shapeDisplay: a rounded outline over the whole control, above the bars.
class ShapeOutline final : public QWidget {
public:
    explicit ShapeOutline(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("shapeDisplay"));
        // The outline lies over the whole control, so without this it would receive the mouse
        // events meant for DisplayTissue below it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(palette().color(QPalette::Active, QPalette::Mid), 1));
        p.setBrush(Qt::NoBrush);
        // A pen one pixel wide is centred on its path. Moving the path in by half a pixel makes
        // the line cover whole pixels and keeps its right and bottom sides inside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    }
};

// Converts the edges rather than the width and height, so two rectangles that share an edge in
// twips also share it in pixels, without a gap from rounding. The corner given to QRect is
// inclusive, hence the - 1: at 15 twips a pixel, left 300 and width 150 give the edges 20 and 30,
// and so the pixels 20 to 29.
QRect pixelsOf(const QRect& twipsRect) {
    const int left = twips::toPixels(twipsRect.left()), top = twips::toPixels(twipsRect.top());
    const int right = twips::toPixels(twipsRect.left() + twipsRect.width());
    const int bottom = twips::toPixels(twipsRect.top() + twipsRect.height());
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}
}  // namespace

DisplayTissue::DisplayTissue(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DisplayTissue1"));
    // Qt does not erase the widget before paintEvent, so the picture has to cover all of it;
    // fitPicture sees to that.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_shape = new ShapeOutline(this);
    fitPicture();
}

DisplayTissue::~DisplayTissue() = default;

// Like the setters below, this announces every call, even one that changes nothing, and does not
// redraw. A new xInterval, lineBase or BackColor shows at the next updateDisplay or resize.
void DisplayTissue::setTextBase(int16_t v) {
    m_textBase = v;
    emit PropertyChanged(QStringLiteral("textBase"));
}
void DisplayTissue::setXInterval(int16_t v) {
    m_xInterval = v;
    emit PropertyChanged(QStringLiteral("xInterval"));
}
void DisplayTissue::setTextDown(bool v) {
    m_textDown = v;
    emit PropertyChanged(QStringLiteral("textDown"));
}
void DisplayTissue::setLineBase(int16_t v) {
    m_lineBase = v;
    emit PropertyChanged(QStringLiteral("lineBase"));
}
void DisplayTissue::setBackColor(const QColor& c) {
    m_backColor = c;
    emit PropertyChanged(QStringLiteral("BackColor"));
}
void DisplayTissue::setForeColor(const QColor& c) {
    m_foreColor = c;
    emit PropertyChanged(QStringLiteral("ForeColor"));
}
void DisplayTissue::setBackStyle(int16_t v) {
    m_backStyle = v;
    emit PropertyChanged(QStringLiteral("BackStyle"));
}
void DisplayTissue::setBorderStyle(int16_t v) {
    m_borderStyle = v;
    emit PropertyChanged(QStringLiteral("BorderStyle"));
}

QColor DisplayTissue::backgroundColour() const {
    // The Active group is named explicitly so that the colour does not change when the window
    // loses the focus or the control is disabled.
    return m_backColor.isValid() ? m_backColor : palette().color(QPalette::Active, QPalette::Button);
}

void DisplayTissue::fitPicture() {
    // At least 1 x 1, because a pixmap without area is null and cannot be painted on. When the
    // size is unchanged the picture and its drawing are kept.
    const QSize size(std::max(1, width()), std::max(1, height()));
    if (m_image.size() == size) return;
    // A new picture starts in the background colour, as an erased control does.
    m_image = QPixmap(size);
    m_image.fill(backgroundColour());
}

// Paints the existing picture at once; it does not lay out the bars again.
void DisplayTissue::Refresh() { repaint(); }

void DisplayTissue::addProfile(std::shared_ptr<const Profile> profile) {
    m_profile = std::move(profile);
    // The count is taken here and not read again, so a profile whose number of compartments
    // changes must be attached anew. m_lastStep is kept: a resize before the next updateDisplay
    // draws that step of the new profile.
    m_tissueCount = m_profile ? m_profile->getTissueNumber() : int16_t{0};
}

void DisplayTissue::updateDisplay(int16_t step) {
    TissueBarsRequest request;
    request.width = twips::fromPixels(width());
    request.height = twips::fromPixels(height());
    request.lineBase = m_lineBase;
    request.xInterval = m_xInterval;
    request.profile = m_profile.get();
    request.tissueCount = m_tissueCount;
    request.step = step;
    const TissueBarsDrawing drawing = layoutTissueBars(request);
    // Leaves before anything is touched, so both the old picture and m_lastStep stay as they are.
    if (drawing.outcome == TissueBarsOutcome::Nothing) return;

    // Needed here as well as in resizeEvent, since Qt holds back the resize event of a hidden
    // widget until it is shown.
    fitPicture();
    QPainter p(&m_image);
    p.fillRect(m_image.rect(), backgroundColour());
    if (drawing.outcome == TissueBarsOutcome::Bars) {
        const int lineY = twips::toPixels(drawing.limitLineY);
        p.setPen(QPen(LimitLine, 1));
        // Drawn before the bars, so a bar that reaches the limit covers the line.
        p.drawLine(0, lineY, m_image.width(), lineY);
        for (const TissueBar& bar : drawing.bars) {
            if (bar.rect.height() <= 0) continue;
            p.fillRect(pixelsOf(bar.rect), bar.overLimit ? OverLimit : UnderLimit);
        }
    }
    p.end();
    if (drawing.remembersStep()) m_lastStep = step;
    update();
}

void DisplayTissue::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, m_image);
}

void DisplayTissue::resizeEvent(QResizeEvent*) {
    m_shape->setGeometry(0, 0, width(), height());
    // Comes before updateDisplay, which may return without drawing; the picture then still has the
    // new size, filled with the background.
    fitPicture();
    updateDisplay(m_lastStep);
    emit Resize();
}

void DisplayTissue::keyPressEvent(QKeyEvent* e) {
    emit KeyDown(inputCodes::keyCode(e->key()), inputCodes::shift(e->modifiers()));
    // A key without a character gives 0 and sends KeyDown only.
    if (const int ascii = inputCodes::keyAscii(*e)) emit KeyPress(ascii);
}

void DisplayTissue::keyReleaseEvent(QKeyEvent* e) {
    emit KeyUp(inputCodes::keyCode(e->key()), inputCodes::shift(e->modifiers()));
}

void DisplayTissue::mousePressEvent(QMouseEvent* e) {
    m_pressed = true;
    emit MouseDown(inputCodes::mouseButton(e->button()), inputCodes::shift(e->modifiers()), e->position().x(),
                   e->position().y());
}

void DisplayTissue::mouseMoveEvent(QMouseEvent* e) {
    // Uses buttons(), the buttons held down, because button() is always NoButton for a move.
    emit MouseMove(inputCodes::mouseButtons(e->buttons()), inputCodes::shift(e->modifiers()), e->position().x(),
                   e->position().y());
}

void DisplayTissue::mouseReleaseEvent(QMouseEvent* e) {
    emit MouseUp(inputCodes::mouseButton(e->button()), inputCodes::shift(e->modifiers()), e->position().x(),
                 e->position().y());
    // Click follows MouseUp, and only when the press began here and the release is still inside.
    // Qt reports the second press of a double click to mouseDoubleClickEvent, which leaves
    // m_pressed false, so its release sends MouseUp without another Click.
    if (m_pressed && rect().contains(e->position().toPoint())) emit Click();
    m_pressed = false;
}

void DisplayTissue::mouseDoubleClickEvent(QMouseEvent*) { emit DblClick(); }

// Sets the fields directly, so no PropertyChanged is sent and the bars are not drawn again. The
// defaults here must match those in writeProperties, which leaves default values out of the bag,
// and the initial values in the class.
void DisplayTissue::readProperties(const PropertyBag& b) {
    m_textBase = bag::readInt16(b, QStringLiteral("textBase"), 200);
    m_xInterval = bag::readInt16(b, QStringLiteral("xInterval"), 50);
    m_textDown = bag::readBool(b, QStringLiteral("textDown"), false);
    m_lineBase = bag::readInt16(b, QStringLiteral("lineBase"), 400);
    m_backColor = bag::readColor(b, QStringLiteral("BackColor"), QColor());
    m_foreColor = bag::readColor(b, QStringLiteral("ForeColor"), QColor());
    setEnabled(bag::readBool(b, QStringLiteral("Enabled"), true));
    setFont(bag::readFont(b, QStringLiteral("Font"), parentWidget() ? parentWidget()->font() : font()));
    m_backStyle = bag::readInt16(b, QStringLiteral("BackStyle"), 1);
    m_borderStyle = bag::readInt16(b, QStringLiteral("BorderStyle"), 0);
}

void DisplayTissue::writeProperties(PropertyBag& b) const {
    using bag::writeUnlessDefault;
    writeUnlessDefault(b, QStringLiteral("textBase"), static_cast<int>(m_textBase), 200);
    writeUnlessDefault(b, QStringLiteral("xInterval"), static_cast<int>(m_xInterval), 50);
    writeUnlessDefault(b, QStringLiteral("textDown"), m_textDown, false);
    writeUnlessDefault(b, QStringLiteral("lineBase"), static_cast<int>(m_lineBase), 400);
    // An invalid colour means the system colour and is stored as no entry; remove clears one left
    // in the bag by an earlier save.
    if (m_backColor.isValid())
        b.write(QStringLiteral("BackColor"), m_backColor);
    else
        b.remove(QStringLiteral("BackColor"));
    if (m_foreColor.isValid())
        b.write(QStringLiteral("ForeColor"), m_foreColor);
    else
        b.remove(QStringLiteral("ForeColor"));
    writeUnlessDefault(b, QStringLiteral("Enabled"), isEnabled(), true);
    const QFont ambient = parentWidget() ? parentWidget()->font() : QWidget::font();
    if (font() == ambient)
        b.remove(QStringLiteral("Font"));
    else
        b.write(QStringLiteral("Font"), font().toString());
    writeUnlessDefault(b, QStringLiteral("BackStyle"), static_cast<int>(m_backStyle), 1);
    writeUnlessDefault(b, QStringLiteral("BorderStyle"), static_cast<int>(m_borderStyle), 0);
}
