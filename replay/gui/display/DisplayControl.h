#pragma once
// A dive computer screen as a control: it holds the widget-free screen logic of
// its class identifier and draws its state, every element at its twips place (15
// twips a pixel). The members of the display family keep their names, so a host
// calls addProfile, setIcon, resetDisplay, updateDisplay and updateDepth without
// knowing which screen it holds. The surface's mouse and key events are raised
// as signals under the family's event names, coordinates in twips.

#include "display/DisplayScreen.h"
#include "display/ScreenPainting.h"
#include "display/ScreenTextLayout.h"

#include <QFont>
#include <QWidget>
#include <memory>
#include <vector>

class PropertyBag;

class DisplayControl : public QWidget {
    Q_OBJECT
public:
    // System colours of the saved properties' defaults: button face and button text.
    static constexpr int32_t kButtonFace = static_cast<int32_t>(0x8000000F);
    static constexpr int32_t kButtonText = static_cast<int32_t>(0x80000012);

    DisplayControl(std::unique_ptr<DisplayScreen> screen, QWidget* parent = nullptr);
    ~DisplayControl() override;

    QString classIdentifier() const { return m_screen->state().layout().classId; }
    DisplayScreen& screen() { return *m_screen; }
    const DisplayScreen& screen() const { return *m_screen; }

    // The delegated properties, kept in the control's saved properties.
    int32_t BackColor() const { return m_backColor; }
    void setBackColor(int32_t colour);
    int32_t ForeColor() const { return m_foreColor; }
    void setForeColor(int32_t colour);
    bool Enabled() const { return isEnabled(); }
    void setEnabledProperty(bool enabled);
    QFont Font() const { return font(); }
    void setFontProperty(const QFont& f);
    int16_t BackStyle() const { return m_backStyle; }
    void setBackStyle(int16_t style);
    int16_t BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int16_t style);
    void readProperties(const PropertyBag& bag);
    void writeProperties(PropertyBag& bag) const;
    // Set by every write through a property, until the saved properties are written.
    bool propertiesChanged() const { return m_propertiesChanged; }

    // The members of the family.
    void Refresh();
    void addProfile(std::shared_ptr<Profile> cProfile);
    void setIcon(int16_t ascentIcon, int16_t decoStopIcon);
    void resetDisplay();
    void updateDisplay(int16_t step);
    void updateDepth(float depth);

    // Draws the whole surface with `p` (the window, a picture, a benchmark).
    void render(QPainter& p) const;
    // The surface the elements are drawn on, as the saved properties make it.
    ScreenSurface surface() const;
    // The element under a point in pixels, top-most first; empty when none.
    QString elementAt(const QPoint& pixel) const;
    // Pixel rectangle of an element of the layout.
    QRect elementRect(const QString& name) const;
    // Where and how the labels of the screen's present state are written.
    const std::vector<std::optional<PlacedText>>& placedTexts() const;
    const ScreenTextLayout& textLayout() const { return m_text; }

signals:
    void KeyUp(int16_t keyCode, int16_t shift);
    void Click();
    void DblClick();
    void KeyDown(int16_t keyCode, int16_t shift);
    void KeyPress(int16_t keyAscii);
    void MouseDown(int16_t button, int16_t shift, float x, float y);
    void MouseMove(int16_t button, int16_t shift, float x, float y);
    void MouseUp(int16_t button, int16_t shift, float x, float y);

protected:
    // A left click, pressed and released at these pixels.
    virtual void surfaceClicked(const QPoint& pressed, const QPoint& released);
    void repaintIfChanged();

    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    void markChanged();

    std::unique_ptr<DisplayScreen> m_screen;
    ScreenTextLayout m_text;
    mutable std::vector<std::optional<PlacedText>> m_placed;
    mutable uint64_t m_placedRevision = 0;
    int32_t m_backColor = kButtonFace;
    int32_t m_foreColor = kButtonText;
    int16_t m_backStyle = 1;
    int16_t m_borderStyle = 0;
    bool m_propertiesChanged = false;
    uint64_t m_paintedRevision = 0;
    QPoint m_pressedAt;
};
