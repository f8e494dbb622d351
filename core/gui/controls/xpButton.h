#pragma once
// The program's own push button: it draws its whole face itself (gradient, dark
// blue border with cut corners, bevel, orange hover frame, blue focus frame,
// pressed and disabled looks), wraps and centres its caption, and clicks on a
// left-button release, on the release of Space and on its access key.
//
// Hosts use Caption, Enabled (QWidget::setEnabled) and the Click signal. The
// caption may carry "&" before its access key; "&&" shows one ampersand.

#include "gui/controls/XpButtonBehaviour.h"

#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>

class PropertyBag;

class xpButton : public QWidget, private XpButtonBehaviour::Host {
    Q_OBJECT
    // "text" lets the window localisation set the caption like any other control's.
    Q_PROPERTY(QString text READ Caption WRITE setCaption)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(bool Default READ isDefault WRITE setDefault)

public:
    // The hover timer's interval.
    static constexpr int HoverIntervalMs = 5;

    explicit xpButton(QWidget* parent = nullptr);
    xpButton(const QString& caption, QWidget* parent = nullptr);
    ~xpButton() override;

    QString Caption() const { return m_behaviour.caption(); }
    void setCaption(const QString& caption);

    // The window's default button shows the focus frame and is clicked by Enter.
    bool isDefault() const { return m_default; }
    void setDefault(bool isDefault);

    // Draw the focus frame when focused or default (persisted, no other way to set it).
    bool showFocusRect() const { return m_showFocus; }
    void setShowFocusRect(bool show);

    bool FontBold() const { return font().bold(); }
    void setFontBold(bool v);
    bool FontItalic() const { return font().italic(); }
    void setFontItalic(bool v);
    bool FontUnderline() const { return font().underline(); }
    void setFontUnderline(bool v);
    int16_t FontSize() const;
    void setFontSize(double points);
    QString FontName() const { return font().family(); }
    void setFontName(const QString& name);

    int16_t MousePointer() const { return m_mousePointer; }
    void setMousePointer(int16_t pointer);
    QPixmap MouseIcon() const { return m_mouseIcon; }
    void setMouseIcon(const QPixmap& icon);

    // Paints the face again in the state it was last painted in.
    void Refresh() { m_behaviour.refresh(); }

    // The six design-time properties ("TX", "ENAB", "FONT", "FOCUSR", "MPTR",
    // "MICON"): read when the window loads (a missing or damaged value gives its
    // default), all six written when the window's design is saved.
    void readProperties(const PropertyBag& bag);
    void writeProperties(PropertyBag& bag) const;

    // What the drawing routine produced last, exactly as shown.
    const QImage& faceImage() const { return m_face; }
    const XpButtonBehaviour& behaviour() const { return m_behaviour; }

    // Finds whether the window under the mouse pointer is this button; replaced
    // by tests that have no real pointer.
    using CursorProbe = std::function<bool(const xpButton*)>;
    static void setCursorProbe(CursorProbe probe);

    QSize sizeHint() const override;

signals:
    void Click();
    void MouseDown(int& Button, int& Shift, double& X, double& Y);
    void MouseMove(int& Button, int& Shift, double& X, double& Y);
    void MouseUp(int& Button, int& Shift, double& X, double& Y);
    void KeyPress(int& KeyAscii);
    void KeyDown(int& KeyCode, int& Shift);
    void KeyUp(int& KeyCode, int& Shift);
    void MouseOver();
    void MouseOut();

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    // XpButtonBehaviour::Host
    void renderFace(int state) override;
    void raiseClick() override;
    void raiseMouseDown(int& button, int& shift, double& x, double& y) override { emit MouseDown(button, shift, x, y); }
    void raiseMouseMove(int& button, int& shift, double& x, double& y) override { emit MouseMove(button, shift, x, y); }
    void raiseMouseUp(int& button, int& shift, double& x, double& y) override { emit MouseUp(button, shift, x, y); }
    void raiseKeyDown(int& keyCode, int& shift) override { emit KeyDown(keyCode, shift); }
    void raiseKeyUp(int& keyCode, int& shift) override { emit KeyUp(keyCode, shift); }
    void raiseKeyPress(int& keyAscii) override { emit KeyPress(keyAscii); }
    void raiseMouseOver() override { emit MouseOver(); }
    void raiseMouseOut() override { emit MouseOut(); }
    void startHoverTimer() override { m_overTimer.start(); }
    void stopHoverTimer() override { m_overTimer.stop(); }
    void moveFocus(bool next) override;

    void updateAccessKey();
    void calcCaptionRect();
    void onOverTimer();
    void fontChanged();

    XpButtonBehaviour m_behaviour;
    QTimer m_overTimer;
    QImage m_face;
    QRect m_captionRect;
    bool m_default = false;
    bool m_showFocus = true;
    int16_t m_mousePointer = 0;
    QPixmap m_mouseIcon;
    int m_shortcutId = 0;
    int m_defaultShortcutId = 0;
};
