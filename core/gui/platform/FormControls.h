#pragma once
// Making the controls of a window as its layout lists them: a named child at
// its place (a pixel rectangle from twipsRectToPixels), carrying the "Tag"
// that localizeForm reads; the flat backgrounds and the fonts of the layouts.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

namespace formControls {

// Names `w`, places it, and gives it "Tag" `tag` unless tag is 0.
template <typename W>
W* place(W* w, const char* name, const QRect& where, int tag = 0) {
    w->setObjectName(QLatin1String(name));
    w->setGeometry(where);
    if (tag) w->setProperty("Tag", QString::number(tag));
    return w;
}

// A new child W of `parent`, named, placed and tagged as place() does.
template <typename W>
W* make(QWidget* parent, const char* name, const QRect& where, int tag = 0) {
    return place(new W(parent), name, where, tag);
}

// The same for a control with a caption: the caption is the text number
// itself until localizeForm puts the text in its place.
template <typename W>
W* captioned(QWidget* parent, const char* name, const QRect& where, int tag) {
    return place(new W(QString::number(tag), parent), name, where, tag);
}

// An opaque background of colour `back`, filled by the widget itself.
void fill(QWidget* w, const QColor& back);

// The white, auto-filled window of the splash, about and import boxes.
inline void whiteWindow(QWidget* w) { fill(w, Qt::white); }

// A font of the layouts: family, size in points, bold or not.
QFont font(const QString& family, double points, bool bold = false);

}  // namespace formControls
