#pragma once
// How a push button reacts to the mouse, the keyboard and the focus: which face
// it paints, when it clicks, when it hovers. Widget-free: the button widget
// forwards its input here and carries out what the host interface asks.
//
// Mouse buttons and shift states use the program's numbering: button 1 left,
// 2 right, 4 middle (a move reports the buttons held, added up); shift 1 Shift,
// 2 Ctrl, 4 Alt. Key codes: 32 Space, 37 Left, 38 Up, 39 Right, 40 Down.

#include <QString>

class XpButtonBehaviour {
public:
    static constexpr int LeftButton = 1;
    static constexpr int RightButton = 2;
    static constexpr int KeySpace = 32;
    static constexpr int KeyLeft = 37;
    static constexpr int KeyUp = 38;
    static constexpr int KeyRight = 39;
    static constexpr int KeyDown = 40;

    class Host {
    public:
        virtual ~Host() = default;
        // Draws the face in this state now (the decision to skip is made here).
        virtual void renderFace(int state) = 0;
        // Events; a handler may change the arguments, and the button goes on with them.
        virtual void raiseClick() = 0;
        virtual void raiseMouseDown(int& button, int& shift, double& x, double& y) = 0;
        virtual void raiseMouseMove(int& button, int& shift, double& x, double& y) = 0;
        virtual void raiseMouseUp(int& button, int& shift, double& x, double& y) = 0;
        virtual void raiseKeyDown(int& keyCode, int& shift) = 0;
        virtual void raiseKeyUp(int& keyCode, int& shift) = 0;
        virtual void raiseKeyPress(int& keyAscii) = 0;
        virtual void raiseMouseOver() = 0;
        virtual void raiseMouseOut() = 0;
        virtual void startHoverTimer() = 0;
        virtual void stopHoverTimer() = 0;
        // Moves the focus to the next (true) or previous control of the window.
        virtual void moveFocus(bool next) = 0;
    };

    explicit XpButtonBehaviour(Host& host) : m_host(host) {}

    // State changes that repaint the face.
    void resized(int width, int height);
    void setCaption(const QString& caption);
    void setEnabled(bool enabled);
    void focusChanged(bool hasFocus);
    // Paints the face again in the state it was last painted in.
    void refresh() { paint(m_lastState, true); }

    // Mouse input. `inside` for a release tells whether the pointer is still over
    // the button (the platform's click needs press and release on the button).
    void mouseMove(int button, int shift, double x, double y);
    void mousePress(int button, int shift, double x, double y);
    void mouseRelease(int button, int shift, double x, double y);
    // The second press of a double click.
    void doubleClick();
    // The access key (with Alt) acts as a click.
    void accessKey() { click(); }
    void keyDown(int keyCode, int shift);
    void keyUp(int keyCode, int shift);
    void keyPress(int keyAscii);
    // One tick of the hover timer; `cursorOverButton` tells whether the window
    // under the mouse pointer is the button itself.
    void hoverTick(bool cursorOverButton);

    // Asks for a paint in `state`; skipped when not forced and neither the state
    // nor the caption changed since the last paint, or when the button has no height.
    void paint(int state, bool forced);

    bool isHovering() const { return m_hover; }
    bool hasFocus() const { return m_hasFocus; }
    bool isEnabled() const { return m_enabled; }
    int lastMouseButton() const { return m_lastMouseButton; }
    int lastPaintedState() const { return m_lastState; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    const QString& caption() const { return m_caption; }

private:
    void pressHandling(int button, int shift, double x, double y);
    void releaseHandling(int button, int shift, double x, double y);
    void click();
    bool isInside(double x, double y) const { return x >= 0 && x <= m_width && y >= 0 && y <= m_height; }

    Host& m_host;
    QString m_caption;
    bool m_enabled = true;
    int m_width = 0;
    int m_height = 0;
    int m_lastMouseButton = LeftButton;
    int m_lastKey = 0;
    bool m_hasFocus = false;
    bool m_hover = false;
    int m_lastState = 0;
    QString m_lastCaption;
    bool m_painted = false;
    // A press on the button waits for its release to become the platform's click.
    bool m_clickArmed = false;
};
