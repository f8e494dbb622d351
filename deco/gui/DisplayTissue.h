#pragma once
// The tissue bars control: the compartment loads of one sample of a computed
// Profile as a row of bars (layoutTissueBars decides what is drawn). The
// drawing is kept in a picture until the next updateDisplay or resize. Only
// reads the profile and its dive.

#include <QColor>
#include <QPixmap>
#include <QWidget>
#include <cstdint>
#include <memory>

class Profile;
class PropertyBag;

class DisplayTissue : public QWidget {
    Q_OBJECT

public:
    explicit DisplayTissue(QWidget* parent = nullptr);
    ~DisplayTissue() override;

    // Stored and saved only; the control draws no text.
    int16_t textBase() const { return m_textBase; }
    void setTextBase(int16_t v);
    int16_t xInterval() const { return m_xInterval; }
    void setXInterval(int16_t v);
    bool textDown() const { return m_textDown; }
    void setTextDown(bool v);
    int16_t lineBase() const { return m_lineBase; }
    void setLineBase(int16_t v);
    // An invalid colour stands for the system's button face (background) and
    // button text (foreground, not used for drawing).
    QColor BackColor() const { return m_backColor; }
    void setBackColor(const QColor& c);
    QColor ForeColor() const { return m_foreColor; }
    void setForeColor(const QColor& c);
    int16_t BackStyle() const { return m_backStyle; }
    void setBackStyle(int16_t v);
    int16_t BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int16_t v);

    void Refresh();
    // Keeps the profile and its number of compartments; draws nothing.
    void addProfile(std::shared_ptr<const Profile> profile);
    // Draws sample `step` and remembers it (not for the dives shown empty).
    void updateDisplay(int16_t step);
    int16_t lastStep() const { return m_lastStep; }

    void readProperties(const PropertyBag& bag);
    void writeProperties(PropertyBag& bag) const;

    const QPixmap& picture() const { return m_image; }
    QWidget* shapeDisplay() const { return m_shape; }

signals:
    void Resize();
    void KeyUp(int KeyCode, int Shift);
    void Click();
    void DblClick();
    void KeyDown(int KeyCode, int Shift);
    void KeyPress(int KeyAscii);
    void MouseDown(int Button, int Shift, double X, double Y);
    void MouseMove(int Button, int Shift, double X, double Y);
    void MouseUp(int Button, int Shift, double X, double Y);
    void PropertyChanged(const QString& key);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    QColor backgroundColour() const;
    void fitPicture();

    std::shared_ptr<const Profile> m_profile;
    int16_t m_tissueCount = 0;
    int16_t m_lastStep = 0;
    QPixmap m_image;
    QWidget* m_shape = nullptr;
    bool m_pressed = false;

    int16_t m_textBase = 200;
    int16_t m_xInterval = 50;
    bool m_textDown = false;
    int16_t m_lineBase = 400;
    QColor m_backColor;
    QColor m_foreColor;
    int16_t m_backStyle = 1;
    int16_t m_borderStyle = 0;
};
