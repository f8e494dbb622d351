#pragma once
// The program's read-only yes/no indicator: a red symbol chosen by viewMode
// (nothing, a check mark, a filled dot) in front of a text label. The user
// cannot change it; the window drives it through viewMode and setEnabled, and a
// disabled indicator greys its text but keeps its red symbol.

#include <QColor>
#include <QPixmap>
#include <QWidget>
#include <cstdint>

class PropertyBag;

class SmartCheckBox : public QWidget {
    Q_OBJECT
    // "text" lets the window localisation set the caption like any other control's.
    Q_PROPERTY(QString text READ Caption WRITE setCaption)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(int viewMode READ viewModeValue WRITE setViewModeValue)

public:
    explicit SmartCheckBox(QWidget* parent = nullptr);

    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption);

    int16_t viewMode() const { return m_viewMode; }
    void setViewMode(int16_t mode);

    // 0 off, 1 on, 2 grey; other values are refused. Shows nothing.
    int16_t value() const { return m_value; }
    void setValue(int16_t v);

    // An invalid colour means the system's button colours (the defaults).
    QColor BackColor() const { return m_backColor; }
    void setBackColor(const QColor& c);
    QColor ForeColor() const { return m_foreColor; }
    void setForeColor(const QColor& c);

    QString ToolTipText() const { return toolTip(); }
    void setToolTipText(const QString& t) { setToolTip(t); }
    int16_t MousePointer() const { return m_mousePointer; }
    void setMousePointer(int16_t pointer);

    // Drawing position, line style and coordinate system of the surface: kept
    // and stored for the window's design, they change nothing that is drawn.
    double CurrentX() const { return m_currentX; }
    void setCurrentX(double v) { m_currentX = v; }
    double CurrentY() const { return m_currentY; }
    void setCurrentY(double v) { m_currentY = v; }
    int16_t DrawStyle() const { return m_drawStyle; }
    void setDrawStyle(int16_t v) { m_drawStyle = v; }
    double ScaleHeight() const { return m_scaleHeight; }
    void setScaleHeight(double v) { m_scaleHeight = v; }
    double ScaleLeft() const { return m_scaleLeft; }
    void setScaleLeft(double v) { m_scaleLeft = v; }
    double ScaleWidth() const { return m_scaleWidth; }
    void setScaleWidth(double v) { m_scaleWidth = v; }
    double ScaleTop() const { return m_scaleTop; }
    void setScaleTop(double v) { m_scaleTop = v; }

    // The surface as drawn now.
    QPixmap Image() const;
    // Where the caption is written: from 360 twips on, 225 twips high, to the
    // control's right edge.
    QRect captionRect() const;
    // Lengths in twips: the size of a text in the label's font, and resizing.
    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text) const;
    void Size(double widthTwips, double heightTwips);
    // Converts a length between scale modes (1 twips, 2 points, 3 pixels,
    // 4 characters, 5 inches, 6 millimetres, 7 centimetres; 0 is taken as twips).
    static double ScaleX(double width, int16_t fromScale, int16_t toScale);
    static double ScaleY(double height, int16_t fromScale, int16_t toScale);

    // The design-time properties, in their stored order; values equal to their
    // defaults are not stored, and a missing or damaged value reads as its default.
    void readProperties(const PropertyBag& bag);
    void writeProperties(PropertyBag& bag) const;

    QSize sizeHint() const override { return QSize(155, 23); }  // 2325 x 345 twips

signals:
    void MouseDown(int Button, int Shift, double X, double Y);
    void MouseMove(int Button, int Shift, double X, double Y);
    void MouseUp(int Button, int Shift, double X, double Y);
    void Paint();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    int viewModeValue() const { return m_viewMode; }
    void setViewModeValue(int mode);
    QFont containerFont() const;

    QString m_caption = QStringLiteral("smart check");
    int16_t m_viewMode = 0;
    int16_t m_value = 0;
    QColor m_backColor;
    QColor m_foreColor;
    int16_t m_mousePointer = 0;
    double m_currentX = 0;
    double m_currentY = 0;
    int16_t m_drawStyle = 0;
    double m_scaleHeight = 345;
    double m_scaleLeft = 0;
    double m_scaleWidth = 1935;
    double m_scaleTop = 0;
};
