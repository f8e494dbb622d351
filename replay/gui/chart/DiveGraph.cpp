/*
 * A widget that shows a dive chart from a cached picture. updateGraph hands the size to the model,
 * lets it lay out the chart and renders the result into m_image; painting then copies that picture
 * and adds the rubber band of a drag. Mouse positions are turned into twips and given to the
 * model, whose answers become signals. The diver marker is a child label that follows the model's
 * step. The rest is a set of stored properties, such as colours and a user scale, that are saved
 * to and read from a property bag.
 */
#include "chart/DiveGraph.h"

#include "chart/ChartPainter.h"
#include "chart/DiverIcons.h"
#include "gui/controls/SmartCheckBox.h"
#include "gui/platform/PropertyBag.h"
#include "platform/MessageService.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace {

// The marker icon is sized in pixels and the model's marker in twips. The build stops if the two
// no longer agree.
static_assert(diverIcons::WidthPixels * twips::PerPixel == DiveGraphModel::MarkerWidth &&
              diverIcons::HeightPixels * twips::PerPixel == DiveGraphModel::MarkerHeight);

const QString NotElaboratedMessage = QStringLiteral("[DiveGraph].drawProfile: Profile non elaborated");
constexpr int16_t ScaleTwips = 1;
constexpr int16_t ScaleUser = 0;

QPointF twipsOf(const QPointF& pixels) { return pixels * twips::PerPixel; }

// A 32-bit number from the bag; anything else reads as the default.
int32_t readInt32(const PropertyBag& b, const QString& key, int32_t def) {
    const double v = bag::readReal(b, key, def);
    // The test is written as a negated range so that NaN, which fails both comparisons, gives the
    // default too. It must precede the cast, which is undefined for a value outside the range. A
    // fraction is cut off: 7.9 reads as 7.
    if (!(v >= -2147483648.0 && v <= 2147483647.0)) return def;
    return static_cast<int32_t>(v);
}

// A 32-bit float from the bag; anything beyond the float range reads as the default.
float readSingle(const PropertyBag& b, const QString& key, float def) {
    const double v = bag::readReal(b, key, def);
    // NaN fails this comparison as well and so gives the default.
    if (!(std::fabs(v) <= 3.4e38)) return def;
    return static_cast<float>(v);
}

}  // namespace

DiveGraph::DiveGraph(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DiveGraph1"));
    // Qt does not erase the widget before painting, so paintEvent has to cover all of it; the
    // cached picture has the widget's size for that.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A drag follows the pointer also after a release it ignored.
    setMouseTracking(true);
    // The same starting font that readProperties falls back to and writeProperties compares with.
    m_storedFont = parent ? parent->font() : font();
    // The label is a child of this widget, so Qt deletes it together with the graph.
    m_diverSprite = new QLabel(this);
    m_diverSprite->setObjectName(QStringLiteral("diverSprite"));
    m_diverSprite->setProperty("Tag", QStringLiteral("0"));
    // Without this, a press on the marker would go to the label and the graph could not start a
    // drag from it.
    m_diverSprite->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_diverSprite->setPixmap(diverIcons::current());
    m_diverSprite->setFixedSize(diverIcons::WidthPixels, diverIcons::HeightPixels);
    m_diverSprite->hide();
    // At least one pixel each way, because a pixmap without area cannot be painted on.
    m_image = QPixmap(std::max(1, width()), std::max(1, height()));
    m_image.fill(Qt::black);
}

DiveGraph::~DiveGraph() = default;

float DiveGraph::widthTwips() const { return static_cast<float>(twips::fromPixels(width())); }
float DiveGraph::heightTwips() const { return static_cast<float>(twips::fromPixels(height())); }

// The setters from here to setScaleHeight store a value and announce its name, even when the value
// is unchanged. They do not redraw: the chart's colours come from the painter and the draw list.
void DiveGraph::setBackColor(int32_t v) {
    m_backColor = v;
    emit PropertyChanged(QStringLiteral("BackColor"));
}
void DiveGraph::setForeColor(int32_t v) {
    m_foreColor = v;
    emit PropertyChanged(QStringLiteral("ForeColor"));
}
void DiveGraph::setEnabledValue(bool v) {
    // Kept as a property value; QWidget's own enabled state is not touched.
    m_enabledValue = v;
    emit PropertyChanged(QStringLiteral("Enabled"));
}
void DiveGraph::setStoredFont(const QFont& f) {
    m_storedFont = f;
    emit PropertyChanged(QStringLiteral("Font"));
}
void DiveGraph::setBackStyle(int16_t v) {
    m_backStyle = v;
    emit PropertyChanged(QStringLiteral("BackStyle"));
}
void DiveGraph::setBorderStyle(int16_t v) {
    m_borderStyle = v;
    emit PropertyChanged(QStringLiteral("BorderStyle"));
}
void DiveGraph::setCurrentX(float v) {
    m_currentX = v;
    emit PropertyChanged(QStringLiteral("CurrentX"));
}
void DiveGraph::setCurrentY(float v) {
    m_currentY = v;
    emit PropertyChanged(QStringLiteral("CurrentY"));
}
void DiveGraph::setScaleLeft(float v) {
    m_scaleLeft = v;
    emit PropertyChanged(QStringLiteral("ScaleLeft"));
}
void DiveGraph::setScaleTop(float v) {
    m_scaleTop = v;
    emit PropertyChanged(QStringLiteral("ScaleTop"));
}
void DiveGraph::setScaleWidth(float v) {
    m_scaleWidth = v;
    emit PropertyChanged(QStringLiteral("ScaleWidth"));
}
void DiveGraph::setScaleHeight(float v) {
    m_scaleHeight = v;
    emit PropertyChanged(QStringLiteral("ScaleHeight"));
}

void DiveGraph::setScaleMode(int16_t v) {
    m_scaleMode = v;
    // Choosing a fixed unit measures the surface in it again.
    if (v != ScaleUser) {
        m_scaleLeft = 0;
        m_scaleTop = 0;
        // Mode 3 stands for pixels here, the unit of width(). The result is the whole surface
        // measured in the new unit, with the origin back at 0.
        m_scaleWidth = ScaleX(static_cast<float>(width()), int16_t{3}, v);
        m_scaleHeight = ScaleY(static_cast<float>(height()), int16_t{3}, v);
    }
    emit PropertyChanged(QStringLiteral("ScaleMode"));
}

void DiveGraph::setSimulationMode(bool on) {
    m_model.setSimulationMode(on);
    emit PropertyChanged(QStringLiteral("setSimulationMode"));
}

void DiveGraph::setDiverOn(bool on) {
    m_model.setDiverOn(on);
    showMarker();
    emit PropertyChanged(QStringLiteral("setDiverOn"));
}

// Sets a user scale from two corners: 10, 0, 110, 50 gives left 10, top 0, width 100 and height
// 50. If one of the four is missing, the scale goes back to twips.
void DiveGraph::Scale_(std::optional<float> x1, std::optional<float> y1, std::optional<float> x2,
                       std::optional<float> y2) {
    if (!x1 || !y1 || !x2 || !y2) {
        setScaleMode(ScaleTwips);
        return;
    }
    m_scaleMode = ScaleUser;
    m_scaleLeft = *x1;
    m_scaleTop = *y1;
    m_scaleWidth = *x2 - *x1;
    m_scaleHeight = *y2 - *y1;
}

// Converts a length, not a position, by way of twips; ScaleLeft plays no part. On a surface 6000
// twips wide with a ScaleWidth of 100, 10 user units are 10 * 6000 / 100 = 600 twips. A missing
// mode means the current one.
float DiveGraph::ScaleX(float width, std::optional<int16_t> fromScale, std::optional<int16_t> toScale) const {
    const int16_t from = fromScale.value_or(m_scaleMode), to = toScale.value_or(m_scaleMode);
    // A user unit is the surface's width shared by ScaleWidth.
    auto inTwips = [&](float v, int16_t mode) {
        if (mode == ScaleUser) return m_scaleWidth != 0 ? v * widthTwips() / m_scaleWidth : 0.0f;
        return static_cast<float>(SmartCheckBox::ScaleX(v, mode, ScaleTwips));
    };
    const float t = inTwips(width, from);
    // A surface or scale without width gives 0 in place of a division by zero.
    if (to == ScaleUser) return widthTwips() != 0 ? t * m_scaleWidth / widthTwips() : 0.0f;
    return static_cast<float>(SmartCheckBox::ScaleX(t, ScaleTwips, to));
}

// Works like ScaleX but measures a user unit by the height, so the two directions may have
// different user units.
float DiveGraph::ScaleY(float height, std::optional<int16_t> fromScale, std::optional<int16_t> toScale) const {
    const int16_t from = fromScale.value_or(m_scaleMode), to = toScale.value_or(m_scaleMode);
    auto inTwips = [&](float v, int16_t mode) {
        if (mode == ScaleUser) return m_scaleHeight != 0 ? v * heightTwips() / m_scaleHeight : 0.0f;
        return static_cast<float>(SmartCheckBox::ScaleY(v, mode, ScaleTwips));
    };
    const float t = inTwips(height, from);
    if (to == ScaleUser) return heightTwips() != 0 ? t * m_scaleHeight / heightTwips() : 0.0f;
    return static_cast<float>(SmartCheckBox::ScaleY(t, ScaleTwips, to));
}

void DiveGraph::Size(float widthTwips, float heightTwips) {
    // Negative sizes are raised to 0 before they reach Qt.
    resize(std::max(0, twips::toPixels(widthTwips)), std::max(0, twips::toPixels(heightTwips)));
    // A hidden widget gets its resize event only when shown; the chart is laid
    // out for its new size now, as the hosts expect.
    if (!isVisible()) updateGraph();
}

void DiveGraph::moveDiver(int16_t i) {
    // The model decides whether the step is accepted. If it refuses, the marker stays and no
    // signal is sent.
    if (!m_model.moveDiver(i)) return;
    placeMarker();
    emit DiverMovement(i);
}

// The sum is an int and is narrowed back to the step type; the limits are left to the model, as
// for a direct call.
void DiveGraph::moveDiverNext() { moveDiver(static_cast<int16_t>(m_model.markerStep() + 1)); }

void DiveGraph::moveDiverPrevious() { moveDiver(static_cast<int16_t>(m_model.markerStep() - 1)); }

void DiveGraph::Refresh() { repaint(); }

// The order counts: the model needs the size before it lays out the chart, and render draws that
// layout. The message comes last, when picture and marker are already up to date.
void DiveGraph::updateGraph() {
    m_model.setSize(widthTwips(), heightTwips());
    const bool tell = m_model.redraw();
    render();
    showMarker();
    update();
    if (tell) msgBox(NotElaboratedMessage, MsgStyle::Critical);
}

// Hands the profile to the model without drawing. The picture changes when updateGraph runs next,
// so call that after adding profiles.
void DiveGraph::addProfile(std::shared_ptr<const Profile> profile) { m_model.addProfile(std::move(profile)); }

void DiveGraph::resetProfile() {
    m_model.resetProfile();
    // Repaints from the picture already rendered; a new layout is drawn by the next updateGraph.
    update();
}

void DiveGraph::setDepthChange(bool on) {
    m_model.setDepthChange(on);
    showMarker();
    update();
}

void DiveGraph::render() {
    const QSize size(std::max(1, width()), std::max(1, height()));
    // The pixmap is replaced only when the size has changed. An old one needs no clearing, since
    // the background covers every pixel.
    if (m_image.size() != size) m_image = QPixmap(size);
    QPainter p(&m_image);
    chartPainter::paintBackground(p, size);
    chartPainter::paintItems(p, m_model.layout().items);
}

void DiveGraph::showMarker() { m_diverSprite->setVisible(m_model.markerVisible()); }

void DiveGraph::placeMarker() {
    const QPointF at = m_model.markerPlace() / twips::PerPixel;
    // Rounded to whole pixels, as a widget cannot stand between them. The Tag property next to it
    // carries the model's step as text.
    m_diverSprite->move(at.toPoint());
    m_diverSprite->setProperty("Tag", QString::number(m_model.markerStep()));
}

void DiveGraph::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, m_image);
    // The band is drawn on the widget and never into m_image, so a drag needs just a repaint and
    // leaves no traces in the picture.
    if (const std::optional<RubberBand>& band = m_model.rubberBand()) chartPainter::paintRubberBand(p, *band);
}

void DiveGraph::resizeEvent(QResizeEvent*) { updateGraph(); }

void DiveGraph::mousePressEvent(QMouseEvent* e) {
    m_pressed = true;
    const DiveGraphModel::PressOutcome outcome = m_model.press(twipsOf(e->position()));
    // A press need not move the marker; the signal is sent only when the model reports a new step.
    if (outcome.movedTo) {
        placeMarker();
        emit DiverMovement(*outcome.movedTo);
    }
}

void DiveGraph::mouseMoveEvent(QMouseEvent* e) {
    // With mouse tracking on, this also runs while no button is held, so the model has to tell
    // whether anything changed. Only the height of the pointer matters to a drag.
    if (m_model.dragMove(static_cast<float>(twipsOf(e->position()).y()))) update();
}

void DiveGraph::mouseReleaseEvent(QMouseEvent* e) {
    // Read before release, which may end the drag. Comparing before and after shows whether a
    // rubber band has to be wiped from the screen.
    const bool wasDragging = m_model.dragging();
    const std::optional<DepthChangeRequest> change = m_model.release(static_cast<float>(twipsOf(e->position()).y()));
    if (wasDragging && !m_model.dragging()) update();
    if (change) emit DepthChange(change->depth, change->step);
    // A click needs a press on this widget and a release inside it. When a release also changes a
    // depth, DepthChange is sent before Click.
    if (m_pressed && rect().contains(e->position().toPoint())) emit Click();
    m_pressed = false;
}

// Qt sends press, release, double click and release. This handler does not set m_pressed, so the
// second release gives no further Click.
void DiveGraph::mouseDoubleClickEvent(QMouseEvent*) { emit DblClick(); }

// Fills the members directly, so no PropertyChanged is sent. The defaults must equal those in
// writeProperties: a value left out there because it is the default has to come back the same
// here.
void DiveGraph::readProperties(const PropertyBag& b) {
    m_backColor = readInt32(b, QStringLiteral("BackColor"), 0);
    m_foreColor = readInt32(b, QStringLiteral("ForeColor"), 0);
    m_enabledValue = bag::readBool(b, QStringLiteral("Enabled"), false);
    m_storedFont = bag::readFont(b, QStringLiteral("Font"), parentWidget() ? parentWidget()->font() : font());
    m_backStyle = bag::readInt16(b, QStringLiteral("BackStyle"), 0);
    m_borderStyle = bag::readInt16(b, QStringLiteral("BorderStyle"), 0);
    m_currentX = readSingle(b, QStringLiteral("CurrentX"), 0);
    m_currentY = readSingle(b, QStringLiteral("CurrentY"), 0);
    m_scaleLeft = readSingle(b, QStringLiteral("ScaleLeft"), 0);
    m_scaleTop = readSingle(b, QStringLiteral("ScaleTop"), 0);
    m_scaleWidth = readSingle(b, QStringLiteral("ScaleWidth"), 384);
    m_scaleHeight = readSingle(b, QStringLiteral("ScaleHeight"), 290);
    m_scaleMode = bag::readInt16(b, QStringLiteral("ScaleMode"), 3);
    m_modifyProfile = b.read(QStringLiteral("modifyProfile")).value_or(QVariant(0));
    m_removeProfile = b.read(QStringLiteral("removeProfile")).value_or(QVariant(0));
    // Stored only: reading it neither shows nor hides the marker.
    m_model.setDiverOnValue(bag::readBool(b, QStringLiteral("setDiverOn"), false));
    // Goes straight to the model, unlike the widget's own setter, which would also send a signal.
    m_model.setSimulationMode(bag::readBool(b, QStringLiteral("setSimulationMode"), false));
}

void DiveGraph::writeProperties(PropertyBag& b) const {
    using bag::writeUnlessDefault;
    writeUnlessDefault(b, QStringLiteral("BackColor"), m_backColor, 0);
    writeUnlessDefault(b, QStringLiteral("ForeColor"), m_foreColor, 0);
    writeUnlessDefault(b, QStringLiteral("Enabled"), m_enabledValue, false);
    // The surrounding font is the default. When the stored font equals it, the entry is removed,
    // so an older one cannot linger and the next reading takes whatever font the parent has then.
    const QFont ambient = parentWidget() ? parentWidget()->font() : font();
    if (m_storedFont == ambient)
        b.remove(QStringLiteral("Font"));
    else
        b.write(QStringLiteral("Font"), m_storedFont.toString());
    writeUnlessDefault(b, QStringLiteral("BackStyle"), static_cast<int>(m_backStyle), 0);
    writeUnlessDefault(b, QStringLiteral("BorderStyle"), static_cast<int>(m_borderStyle), 0);
    writeUnlessDefault(b, QStringLiteral("CurrentX"), static_cast<double>(m_currentX), 0.0);
    writeUnlessDefault(b, QStringLiteral("CurrentY"), static_cast<double>(m_currentY), 0.0);
    writeUnlessDefault(b, QStringLiteral("ScaleLeft"), static_cast<double>(m_scaleLeft), 0.0);
    writeUnlessDefault(b, QStringLiteral("ScaleTop"), static_cast<double>(m_scaleTop), 0.0);
    writeUnlessDefault(b, QStringLiteral("ScaleWidth"), static_cast<double>(m_scaleWidth), 384.0);
    writeUnlessDefault(b, QStringLiteral("ScaleHeight"), static_cast<double>(m_scaleHeight), 290.0);
    writeUnlessDefault(b, QStringLiteral("ScaleMode"), static_cast<int>(m_scaleMode), 3);
    writeUnlessDefault(b, QStringLiteral("modifyProfile"), m_modifyProfile, QVariant(0));
    writeUnlessDefault(b, QStringLiteral("removeProfile"), m_removeProfile, QVariant(0));
    writeUnlessDefault(b, QStringLiteral("setDiverOn"), m_model.diverOn(), false);
    writeUnlessDefault(b, QStringLiteral("setSimulationMode"), m_model.simulationMode(), false);
}
