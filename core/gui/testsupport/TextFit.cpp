/*
 * Measures where each text of a window is drawn and how much room it has, then reports texts that
 * are cut, overlap or lie under another control. shownTexts walks the widget tree and hands each
 * visible control to the Collector method for its kind, which works out the layout again from
 * style and font and records it in window coordinates. faults compares these records with each
 * other and with the covering controls, and faultsOnEveryPage repeats that while it switches tabs.
 * Geometry is read as it stands, so layouts have to be done before the call. The records point at
 * the live controls and must not outlast them.
 */
#include "TextFit.h"

#include "gui/controls/SmartCheckBox.h"
#include "gui/controls/XpButtonLook.h"
#include "gui/controls/xpButton.h"
#include "gui/platform/WindowHelpers.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QtMath>
#include <QTreeView>
#include <algorithm>
#include <cstdlib>
#include <functional>

namespace textFit {

namespace {

QRect inWindow(const QWidget& window, const QWidget& w, const QRect& r) {
    // mapTo needs `window` to be `w` itself or one of its ancestors. A rectangle at 2,3 in a
    // control that sits at 10,20 of the window comes out at 12,23.
    return r.translated(w.mapTo(&window, QPoint(0, 0)));
}

// The part of `w` that shows: cut by every control around it and by the window.
QRect shownPart(const QWidget& window, const QWidget& w) {
    QRect r = inWindow(window, w, w.rect());
    for (const QWidget* p = w.parentWidget(); p && p != &window; p = p->parentWidget())
        r &= inWindow(window, *p, p->rect());
    // Rectangles that do not meet give an empty result, which Collector::add takes as the sign to
    // leave the control out.
    return r & window.rect();
}

QString nameOf(const QWidget& w) {
    const QString name = w.objectName();
    // Both markers are filled by one arg call, so a "%1" inside an object name is kept as it is.
    return QStringLiteral("%1 %2").arg(QLatin1String(w.metaObject()->className()),
                                       name.isEmpty() ? QStringLiteral("(unnamed)") : name);
}

// The lines `text` is broken into at word boundaries in `width` pixels.
QStringList wrappedLines(const QString& text, const QFont& font, int width) {
    // QTextLayout breaks at a line separator, not at '\n'. One character replaces one character,
    // so positions in the layout still index `text`.
    QTextLayout layout(QString(text).replace(QLatin1Char('\n'), QChar::LineSeparator), font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width must be set before textLength is read: it decides how many characters the line
        // takes.
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    // A text that stays on one line gives an empty list, so a label that holds just ":" is not
    // taken for a badly wrapped one by faults.
    return lines.size() > 1 ? lines : QStringList();
}

// A text drawn into `area` of `w` with `flags` as the style draws item texts.
QRect itemText(const QWidget& w, const QRect& area, int flags, const QString& text) {
    return w.style()->itemTextRect(w.fontMetrics(), area, flags, w.isEnabled(), text);
}

// Gathers one ShownText for each text, with a method for each kind of control. The methods work in
// the coordinates of the control they hand to add, and add alone turns them into the window's. The
// window is held by reference and must outlive the collector.
class Collector {
public:
    explicit Collector(const QWidget& window) : m_window(window) {}

    void add(const QWidget& w, const QString& what, const QString& text, const QRect& drawn, const QRect& room,
             const QStringList& lines = {}) {
        if (text.trimmed().isEmpty()) return;
        const QRect shown = shownPart(m_window, w);
        if (shown.isEmpty()) return;  // placed outside what the window shows
        // `drawn` stays uncut while `room` is cut to what shows; the difference is what faults
        // looks for. A caption 50 pixels wide in a control of which 30 pixels show keeps its 50 in
        // `drawn` and gets at most 30 in `room`.
        out.push_back({&w, what, text, inWindow(m_window, w, drawn), inWindow(m_window, w, room) & shown, lines});
    }

    void label(const QLabel& l) {
        if (!l.pixmap().isNull() || l.movie()) return;
        const QString text = l.text();
        QRect cr = l.contentsRect().adjusted(l.margin(), l.margin(), -l.margin(), -l.margin());
        // Turns left and right round for a right-to-left layout, so that the indent below is taken
        // from the side the text really starts on.
        const int align = QStyle::visualAlignment(l.layoutDirection(), l.alignment());
        int indent = l.indent();
        // QLabel's own rule for an unset indent with a frame: half the width of an "x" less the
        // margin, so an "x" of 6 pixels and a margin of 1 give 2. Without a frame the indent stays
        // negative and the next step passes it over.
        if (indent < 0 && l.frameWidth()) indent = l.fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - l.margin();
        if (indent > 0) {
            if (align & Qt::AlignLeft) cr.setLeft(cr.left() + indent);
            if (align & Qt::AlignRight) cr.setRight(cr.right() - indent);
            if (align & Qt::AlignTop) cr.setTop(cr.top() + indent);
            if (align & Qt::AlignBottom) cr.setBottom(cr.bottom() - indent);
        }
        const bool rich =
            l.textFormat() == Qt::RichText || (l.textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
        QRect drawn;
        if (rich) {
            QTextDocument doc;
            doc.setDefaultFont(l.font());
            // A text document has a margin of its own by default, which would make the text look
            // larger than the label draws it.
            doc.setDocumentMargin(0);
            doc.setHtml(text);
            doc.setTextWidth(l.wordWrap() ? cr.width() : -1);
            // Once a text width is set, size() reports at least that width, so a wrapped text is
            // measured by idealWidth, the width its lines take. Rounding up keeps a part of a
            // pixel: 80.2 needs 81.
            const QSize size(qCeil(l.wordWrap() ? doc.idealWidth() : doc.size().width()), qCeil(doc.size().height()));
            drawn = QStyle::alignedRect(l.layoutDirection(), l.alignment(), size, cr);
        } else {
            int flags = align | (l.wordWrap() ? Qt::TextWordWrap : 0);
            // A label treats "&" as a shortcut mark only when it has a buddy; otherwise the
            // character is drawn and takes up width.
            if (l.buddy()) flags |= Qt::TextShowMnemonic;
            drawn = itemText(l, cr, flags, text);
        }
        // Rich text gets no line list, so the check for lines of punctuation does not apply to it.
        const QStringList lines = !rich && l.wordWrap() ? wrappedLines(text, l.font(), cr.width()) : QStringList();
        add(l, QStringLiteral("label"), rich ? QTextDocumentFragment::fromHtml(text).toPlainText() : text, drawn, cr,
            lines);
    }

    // Fills the style option from the public getters and asks the style where the contents go,
    // then lays the text out in that rectangle. Other kinds of button, such as tool buttons, leave
    // without a record.
    void button(const QAbstractButton& b) {
        QStyleOptionButton opt;
        opt.initFrom(&b);
        opt.text = b.text();
        opt.icon = b.icon();
        opt.iconSize = b.iconSize();
        const bool check = qobject_cast<const QCheckBox*>(&b) != nullptr;
        const bool radio = qobject_cast<const QRadioButton*>(&b) != nullptr;
        QRect room;
        int flags = Qt::TextShowMnemonic;
        if (check || radio) {
            room = b.style()->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &opt,
                                             &b);
            flags |= Qt::AlignLeft | Qt::AlignVCenter;
            // The icon and a gap of 4 pixels come off the left side: a 16 pixel icon moves the
            // start of the text's room by 20.
            if (!opt.icon.isNull()) room.setLeft(room.left() + opt.iconSize.width() + 4);
        } else if (qobject_cast<const QPushButton*>(&b)) {
            room = b.style()->subElementRect(QStyle::SE_PushButtonContents, &opt, &b);
            flags |= Qt::AlignCenter;
            if (!opt.icon.isNull()) room.setLeft(room.left() + opt.iconSize.width() + 4);
        } else {
            return;  // tool buttons show their pictures
        }
        add(b,
            check   ? QStringLiteral("check box")
            : radio ? QStringLiteral("option")
                    : QStringLiteral("button"),
            b.text(), itemText(b, room, flags, b.text()), room);
    }

    void xp(const xpButton& b) {
        const QRect drawn = xpLook::captionRect(b.width(), b.height(), b.font(), b.Caption());
        // Inside the border; the pressed look moves the caption one pixel right and down.
        const QRect room = b.rect().adjusted(1, 1, -2, -2);
        const QString caption = QString(b.Caption()).remove(QLatin1Char('&'));
        // The wrap width is the width of `room`: one pixel off the left and two off the right
        // leave 72 of a 75 pixel button.
        add(b, QStringLiteral("button"), caption, drawn, room, wrappedLines(caption, b.font(), b.width() - 3));
    }

    // The caption rectangle serves both as the layout area and as the room. boundingRect may
    // return more than the area it is given, and that excess shows up as a cut text.
    void indicator(const SmartCheckBox& c) {
        const QRect room = c.captionRect();
        const QRect drawn =
            c.fontMetrics().boundingRect(room, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, c.Caption());
        add(c, QStringLiteral("indicator"), c.Caption(), drawn, room);
    }

    void group(const QGroupBox& g) {
        if (g.title().isEmpty()) return;
        QStyleOptionGroupBox opt;
        opt.initFrom(&g);
        opt.text = g.title();
        opt.lineWidth = 1;
        opt.midLineWidth = 0;
        opt.textAlignment = g.alignment();
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        // The style moves the title aside for the check box, so the option has to name it before
        // the label's rectangle is asked for.
        if (g.isCheckable()) opt.subControls |= QStyle::SC_GroupBoxCheckBox;
        opt.features = g.isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
        const QRect drawn = g.style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, &g);
        add(g, QStringLiteral("group title"), g.title(), drawn, g.rect());
    }

    // Records each visible tab by itself, all with the bar as their control. Tabs of one bar are
    // therefore checked against each other for overlap.
    void tabs(const QTabBar& bar) {
        for (int i = 0; i < bar.count(); ++i) {
            if (!bar.isTabVisible(i)) continue;
            QStyleOptionTab opt;
            opt.initFrom(&bar);
            opt.rect = bar.tabRect(i);
            opt.text = bar.tabText(i);
            opt.shape = bar.shape();
            opt.icon = bar.tabIcon(i);
            opt.iconSize = bar.iconSize();
            opt.documentMode = bar.documentMode();
            const QRect room = bar.style()->subElementRect(QStyle::SE_TabBarTabText, &opt, &bar);
            const QSize size = bar.fontMetrics().size(Qt::TextShowMnemonic, opt.text);
            // alignedRect centres without clipping, so a text of 60 pixels in a room of 40 starts
            // 10 pixels to the left of it and is found cut.
            const QRect drawn = QStyle::alignedRect(bar.layoutDirection(), Qt::AlignCenter, size, room);
            const auto* owner = qobject_cast<const QTabWidget*>(bar.parentWidget());
            const QString what = owner ? QStringLiteral("tab %1 of %2").arg(i).arg(owner->objectName())
                                       : QStringLiteral("tab %1").arg(i);
            // Tabs can lie partly outside the bar when it scrolls; cutting by the bar's rectangle
            // makes that count as lost room.
            add(bar, what, QString(opt.text).remove(QLatin1Char('&')), drawn, room & bar.rect());
        }
    }

    // Measures the value in the line edit inside the spin box and records that line edit as the
    // control. The spin box is then an ancestor of the text's control, which keeps faults from
    // reporting it as covering its own value.
    void spinBox(const QAbstractSpinBox& s) {
        const QLineEdit* line = s.findChild<const QLineEdit*>();
        if (!line) return;
        // A text line leaves two pixels each side of its text.
        const QMargins m = line->textMargins();
        const QRect room = line->contentsRect().adjusted(2 + m.left(), m.top(), -2 - m.right(), -m.bottom());
        const QRect drawn = itemText(*line, room, Qt::AlignLeft | Qt::AlignVCenter, line->text());
        add(*line, QStringLiteral("value"), line->text(), drawn, room);
    }

    void combo(const QComboBox& c) {
        // An editable combo box shows its text in a line edit of its own, not in the field
        // measured here.
        if (c.isEditable()) return;
        QStyleOptionComboBox opt;
        opt.initFrom(&c);
        opt.currentText = c.currentText();
        opt.frame = c.hasFrame();
        opt.editable = false;
        const QRect room = c.style()
                               ->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, &c)
                               .adjusted(1, 0, -1, 0);
        const QRect drawn = itemText(c, room, Qt::AlignLeft | Qt::AlignVCenter, c.currentText());
        add(c, QStringLiteral("choice"), c.currentText(), drawn, room);
    }

    // An entry of a list, or of a tree without a header row (a list of places
    // to go): on one line, in full.
    void entries(const QAbstractItemView& tree) {
        const auto* asTree = qobject_cast<const QTreeView*>(&tree);
        const auto* asList = qobject_cast<const QListView*>(&tree);
        // Leaves out trees that show their header, views that are neither list nor tree, and views
        // without a model.
        if ((asTree && !asTree->isHeaderHidden()) || (!asTree && !asList) || !tree.model()) return;
        const QAbstractItemModel& model = *tree.model();
        const QWidget& port = *tree.viewport();
        // A std::function, because the lambda has to call itself by name to go down into the
        // children.
        std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
            for (int r = 0; r < model.rowCount(parent); ++r) {
                const QModelIndex index = model.index(r, 0, parent);
                // Skipping a hidden row also skips everything below it.
                if ((asTree && asTree->isRowHidden(r, parent)) || (asList && asList->isRowHidden(r))) continue;
                const QRect item = tree.visualRect(index);
                if (!item.isEmpty()) {
                    const QString text = index.data(Qt::DisplayRole).toString();
                    QFont font = tree.font();
                    // A font given by the model for this entry goes before the view's font, for
                    // instance a bold entry that needs more width.
                    if (const QVariant f = index.data(Qt::FontRole); f.isValid()) font = f.value<QFont>();
                    const QFontMetricsF fm(font);
                    const int margin = tree.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &tree) + 1;
                    int left = item.left() + margin;
                    // An icon pushes the text on by its width and a margin on each side. With a
                    // margin of 3 and a 16 pixel icon the text starts 3 + 16 + 6 = 25 pixels into
                    // the item.
                    if (!index.data(Qt::DecorationRole).isNull()) left += tree.iconSize().width() + 2 * margin;
                    const QStringList lines = text.split(QLatin1Char('\n'));
                    // A view shortens ("...") a text whose exact width is more than its room.
                    int widest = 0;
                    for (const QString& line : lines) widest = std::max(widest, qCeil(fm.horizontalAdvance(line)));
                    // The height counts all lines, while the room is held to one line further
                    // down. Two lines of 13 pixels need 26 and get at most 13, so such an entry is
                    // reported as cut.
                    const QRect drawn(left, item.top(), widest, qCeil(fm.height()) * static_cast<int>(lines.size()));
                    // The room ends one margin before the viewport's right edge, not at the item's
                    // end: a viewport of 100, a start at 25 and a margin of 3 leave 72.
                    QRect room = QRect(left, item.top(), port.width() - margin - left, item.height());
                    // Two lines of one entry read as two entries: an entry has one line.
                    if (lines.size() > 1) room.setHeight(std::min(room.height(), qCeil(fm.height())));
                    // In the tree's coordinates, cut by its viewport.
                    const QPoint at = port.pos();
                    // The line break becomes "|" so that a report stays on one line.
                    add(tree, QStringLiteral("entry"), QString(text).replace(QLatin1Char('\n'), QLatin1Char('|')),
                        drawn.translated(at), room.translated(at) & port.geometry());
                }
                // Children of a collapsed entry are not on show, so the walk goes down only where
                // the tree is expanded.
                if (asTree && asTree->isExpanded(index)) walk(index);
            }
        };
        // Starts at the view's root index, since a view may show just a branch of its model. The
        // root itself is not an entry.
        walk(tree.rootIndex());
    }

    const QWidget& m_window;
    std::vector<ShownText> out;
};

// isVisibleTo tells whether a control would show if `window` did, so the window itself need not be
// on the screen.
bool shows(const QWidget& window, const QWidget& w) { return &w == &window || w.isVisibleTo(&window); }

// A control that covers what lies under it: a text drawn there would be hidden or crossed.
bool covers(const QWidget& w) {
    if (qobject_cast<const QAbstractScrollArea*>(&w) || qobject_cast<const QLineEdit*>(&w) ||
        qobject_cast<const QAbstractSpinBox*>(&w) || qobject_cast<const QComboBox*>(&w) ||
        qobject_cast<const QPushButton*>(&w) || qobject_cast<const xpButton*>(&w) ||
        qobject_cast<const SmartCheckBox*>(&w))
        return true;
    // Other controls, a plain panel or a label for instance, count only when they fill their own
    // background.
    return w.autoFillBackground() || w.testAttribute(Qt::WA_StyledBackground);
}

// A control counts as its own ancestor. faults relies on this to keep a control from being checked
// against itself.
bool isAncestor(const QWidget* ancestor, const QWidget* w) {
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (p == ancestor) return true;
    return false;
}

// A control that paints its whole area with a colour one cannot see through.
bool opaque(const QWidget& w) {
    return (w.autoFillBackground() || w.testAttribute(Qt::WA_StyledBackground)) &&
           w.palette().color(w.backgroundRole()).alpha() == 255;
}

// Runs from the topmost parent down to `w`, so two controls of one window share the start of their
// chains index by index.
QList<const QWidget*> chainOf(const QWidget* w) {
    QList<const QWidget*> chain;
    for (; w; w = w->parentWidget()) chain.prepend(w);
    return chain;
}

// The control of `text`'s branch that hides `other` where the text is: an
// opaque control holding the whole text, drawn over `other`'s branch.
bool standsOnItsOwnBackground(const QWidget& window, const ShownText& text, const QWidget& other) {
    const QList<const QWidget*> a = chainOf(text.control), b = chainOf(&other);
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    // After the loop, a[i - 1] is the nearest common parent. There is nothing to compare when the
    // chains share no parent or when one control holds the other.
    if (i == 0 || i >= a.size() || i >= b.size()) return false;
    const QObjectList& siblings = a[i - 1]->children();
    // Children are drawn in list order, later ones on top. With the children [list, panel], a text
    // in the panel can hide the list, but a text in the list cannot hide the panel.
    if (siblings.indexOf(a[i]) < siblings.indexOf(b[i])) return false;
    // Goes from the branch's top down to the text's own control. One opaque control is enough, but
    // it must hold the whole visible part of the text.
    for (qsizetype k = i; k < a.size(); ++k)
        if (opaque(*a[k]) && shownPart(window, *a[k]).contains(text.drawn & text.room)) return true;
    return false;
}

// The same text drawn twice a few pixels apart: a shadow, drawn so on purpose.
bool shadowOf(const ShownText& a, const ShownText& b) {
    const QPoint d = a.drawn.topLeft() - b.drawn.topLeft();
    // A copy moved by 1,1 passes as a shadow; one moved by 4 pixels either way is reported as an
    // overlap.
    return a.text == b.text && a.drawn.size() == b.drawn.size() && std::abs(d.x()) <= 3 && std::abs(d.y()) <= 3;
}

QString describe(const ShownText& t) { return QStringLiteral("%1 %2 \"%3\"").arg(t.what, nameOf(*t.control), t.text); }

QString rectText(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

}  // namespace

std::vector<ShownText> shownTexts(const QWidget& window) {
    Collector c(window);
    QList<const QWidget*> all{&window};
    for (const QWidget* w : window.findChildren<const QWidget*>()) all << w;
    for (const QWidget* w : all) {
        // Dialogs and popups that are children of the window have a frame of their own and are
        // left out; `window` itself is let through although it is a window.
        if (!shows(window, *w) || (w != &window && w->isWindow())) continue;
        // The first matching branch wins, so a more special class has to be tested before the
        // class it derives from.
        if (const auto* l = qobject_cast<const QLabel*>(w))
            c.label(*l);
        else if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            c.button(*b);
        else if (const auto* x = qobject_cast<const xpButton*>(w))
            c.xp(*x);
        else if (const auto* s = qobject_cast<const SmartCheckBox*>(w))
            c.indicator(*s);
        else if (const auto* g = qobject_cast<const QGroupBox*>(w))
            c.group(*g);
        else if (const auto* bar = qobject_cast<const QTabBar*>(w))
            c.tabs(*bar);
        else if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(w))
            c.spinBox(*spin);
        else if (const auto* combo = qobject_cast<const QComboBox*>(w))
            c.combo(*combo);
        else if (const auto* view = qobject_cast<const QAbstractItemView*>(w))
            c.entries(*view);
    }
    return c.out;
}

// Makes three passes over one set of records: each text by itself, each pair of texts, and each
// text against the covering controls. An empty list means nothing was found.
QStringList faults(const QWidget& window) {
    QStringList out;
    const std::vector<ShownText> texts = shownTexts(window);
    for (const ShownText& t : texts) {
        if (!t.room.contains(t.drawn))
            out << QStringLiteral("cut: %1 needs %2, shows in %3")
                       .arg(describe(t), rectText(t.drawn), rectText(t.room));
        for (const QString& line : t.lines)
            if (!line.isEmpty() && std::all_of(line.begin(), line.end(), [](QChar c) { return c.isPunct(); }))
                out << QStringLiteral("a line of punctuation alone: %1 broken as %2")
                           .arg(describe(t), t.lines.join(QLatin1Char('|')));
    }
    // Starting j after i takes each pair once and never sets a text against itself.
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j) {
            // Only the parts that show are compared, so texts that would meet outside their rooms
            // are not reported here.
            const QRect a = texts[i].drawn & texts[i].room, b = texts[j].drawn & texts[j].room;
            if (a.intersects(b) && !shadowOf(texts[i], texts[j]))
                out << QStringLiteral("over each other: %1 at %2 and %3 at %4")
                           .arg(describe(texts[i]), rectText(a), describe(texts[j]), rectText(b));
        }
    // A text under (or over) a control that is not its own: a box, a list, a button.
    QList<const QWidget*> solid;
    // findChildren does not return the window itself, so its background never counts as a cover.
    for (const QWidget* w : window.findChildren<const QWidget*>())
        if (!w->isWindow() && shows(window, *w) && covers(*w)) solid << w;
    for (const ShownText& t : texts) {
        const QRect shown = t.drawn & t.room;
        for (const QWidget* w : solid) {
            // A control that holds the text, or is the text's own control, is its background and
            // not an obstacle.
            if (isAncestor(w, t.control)) continue;
            // A control's own parts; a group's controls stay clear of its title.
            if (isAncestor(t.control, w) && !qobject_cast<const QGroupBox*>(t.control)) continue;
            const QRect area = shownPart(window, *w);
            if (!shown.intersects(area) || standsOnItsOwnBackground(window, t, *w)) continue;
            // A shadow label under its text.
            const bool shadow = std::any_of(texts.begin(), texts.end(),
                                            [&](const ShownText& o) { return o.control == w && shadowOf(o, t); });
            if (!shadow)
                out << QStringLiteral("under a control: %1 at %2 and %3 at %4")
                           .arg(describe(t), rectText(shown), nameOf(*w), rectText(area));
        }
    }
    return out;
}

// Checks the window as it stands, then turns each visible tab widget through its other pages. This
// changes the live window, and whatever is connected to the page change runs too, hence the
// non-const reference.
QStringList faultsOnEveryPage(QWidget& window) {
    QStringList out;
    QSet<QString> seen;
    const auto note = [&](const QStringList& found) {
        for (const QString& f : found)
            if (!seen.contains(f)) {
                seen.insert(f);
                out << f;
            }
    };
    note(faults(window));
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
        if (!shows(window, *tabs)) continue;
        const int current = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            // The current page was covered by the first check, and a hidden tab has no page a user
            // could reach.
            if (!tabs->isTabVisible(i) || i == current) continue;
            tabs->setCurrentIndex(i);
            const QStringList found = faults(window);
            for (const QString& f : found)
                if (!seen.contains(f)) {
                    // The text is remembered without its page label; with the label, the same
                    // fault on two pages would look like two faults.
                    seen.insert(f);
                    out << QStringLiteral("[page %1] %2").arg(tabs->tabText(i), f);
                }
        }
        // Put back before the next tab widget is turned, so each one is checked with the others on
        // their original pages.
        tabs->setCurrentIndex(current);
    }
    return out;
}

QString captionFault(const QWidget& window) {
    const QString caption = window.windowTitle();
    // Without a title, or without the window flag for a title bar, there is no caption to cut.
    if (caption.trimmed().isEmpty() || !window.windowFlags().testFlag(Qt::WindowTitleHint)) return {};
    const int needs = captionFitWidth(caption);
    // An exact fit passes: a need of 300 in a window 300 wide gives no fault.
    if (needs <= window.width()) return {};
    return QStringLiteral("caption \"%1\" needs a frame %2 pixels wide, the window is %3")
        .arg(caption)
        .arg(needs)
        .arg(window.width());
}

}  // namespace textFit
