#pragma once
// The profile chart control: draws a computed Profile as a depth profile over a
// blue-to-black background, shows the diver marker at the replayed sample and,
// on the planner's chart, lets the user drag a sample to a new depth.
//
// What is drawn and what the pointer does is decided by DiveGraphModel; this
// control keeps the drawing in a picture between repaints, draws a drag's
// rubber band over it, moves the marker icon and raises the events. Events are
// Qt signals delivered synchronously: a DiverMovement handler runs before
// moveDiver returns. Coordinates are twips, 15 to a pixel.
//
// The stored-only properties are kept for the host's design and change nothing
// drawn: the chart always draws in white and its own font.

#include "chart/DiveGraphModel.h"

#include <QFont>
#include <QPixmap>
#include <QVariant>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>

class PropertyBag;
class QLabel;

class DiveGraph : public QWidget {
    Q_OBJECT

public:
    explicit DiveGraph(QWidget* parent = nullptr);
    ~DiveGraph() override;

    // Stored-only properties. `Enabled` and `font` are kept apart from the
    // widget's own enabled state and font, which they must not change.
    int32_t BackColor() const { return m_backColor; }
    void setBackColor(int32_t v);
    int32_t ForeColor() const { return m_foreColor; }
    void setForeColor(int32_t v);
    bool Enabled() const { return m_enabledValue; }
    void setEnabledValue(bool v);
    QFont storedFont() const { return m_storedFont; }
    void setStoredFont(const QFont& f);
    int16_t BackStyle() const { return m_backStyle; }
    void setBackStyle(int16_t v);
    int16_t BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int16_t v);
    float CurrentX() const { return m_currentX; }
    void setCurrentX(float v);
    float CurrentY() const { return m_currentY; }
    void setCurrentY(float v);

    int16_t getCurrentDiverPosition() const { return m_model.markerStep(); }
    // Places the marker on point i and raises DiverMovement(i); nothing when
    // the marker is hidden or i is outside 0..n.
    void moveDiver(int16_t i);
    void moveDiverNext();
    void moveDiverPrevious();
    void Refresh();
    // Lays out and draws everything again for the held profile.
    void updateGraph();
    // Holds the profile (only read). A second add before resetProfile raises
    // the duplicate-key error (457).
    void addProfile(std::shared_ptr<const Profile> profile);
    void resetProfile();
    void setDepthChange(bool on);
    // The persistent picture the chart draws into.
    QPaintDevice* hDc() { return &m_image; }

    float ScaleLeft() const { return m_scaleLeft; }
    void setScaleLeft(float v);
    float ScaleTop() const { return m_scaleTop; }
    void setScaleTop(float v);
    float ScaleWidth() const { return m_scaleWidth; }
    void setScaleWidth(float v);
    float ScaleHeight() const { return m_scaleHeight; }
    void setScaleHeight(float v);
    int16_t ScaleMode() const { return m_scaleMode; }
    void setScaleMode(int16_t v);
    // Stores the value and shows or hides the marker at once.
    void setDiverOn(bool on);
    bool SimulationMode() const { return m_model.simulationMode(); }
    void setSimulationMode(bool on);
    // A user scale: the surface's corners get these coordinates (scale mode 0).
    void Scale_(std::optional<float> x1 = {}, std::optional<float> y1 = {}, std::optional<float> x2 = {},
                std::optional<float> y2 = {});
    // Converts a length between scale modes (0 user, 1 twips, 3 pixels, ...);
    // without a mode, the control's own scale mode.
    float ScaleX(float width, std::optional<int16_t> fromScale = {}, std::optional<int16_t> toScale = {}) const;
    float ScaleY(float height, std::optional<int16_t> fromScale = {}, std::optional<int16_t> toScale = {}) const;
    // Resizes the control to twips.
    void Size(float widthTwips, float heightTwips);

    // The saved properties, read in their stored order; defaults are not stored.
    void readProperties(const PropertyBag& bag);
    void writeProperties(PropertyBag& bag) const;

    // For the hosts' tests and the screenshots.
    const DiveGraphModel& model() const { return m_model; }
    const QPixmap& picture() const { return m_image; }
    QLabel* diverSprite() const { return m_diverSprite; }

    QSize sizeHint() const override { return QSize(466, 318); }  // 6990 x 4770 twips

signals:
    // Raised: DepthChange, DiverMovement, Click and DblClick. The others are
    // declared for the hosts' designs and never raised.
    void DepthChange(float depth, int16_t step);
    void DiverMovement(int16_t step);
    void MouseDown(int Button, int Shift, double X, double Y);
    void MouseMove(int Button, int Shift, double X, double Y);
    void Resize();
    void Paint();
    void Click();
    void DblClick();
    void KeyDown(int KeyCode, int Shift);
    void KeyPress(int KeyAscii);
    void KeyUp(int KeyCode, int Shift);
    void MouseUp(int Button, int Shift, double X, double Y);
    // A saved property changed, under its saved key, so the host's design saves it.
    void PropertyChanged(const QString& key);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void render();
    void showMarker();
    void placeMarker();
    float widthTwips() const;
    float heightTwips() const;

    DiveGraphModel m_model;
    QPixmap m_image;
    QLabel* m_diverSprite = nullptr;
    bool m_pressed = false;

    int32_t m_backColor = 0;
    int32_t m_foreColor = 0;
    bool m_enabledValue = false;
    QFont m_storedFont;
    int16_t m_backStyle = 0;
    int16_t m_borderStyle = 0;
    float m_currentX = 0;
    float m_currentY = 0;
    float m_scaleLeft = 0;
    float m_scaleTop = 0;
    float m_scaleWidth = 384;
    float m_scaleHeight = 290;
    int16_t m_scaleMode = 3;
    QVariant m_modifyProfile = 0;
    QVariant m_removeProfile = 0;
};
