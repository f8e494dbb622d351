#include "gui/platform/CachedTextDelegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QtMath>

#include <climits>
#include <unordered_map>

namespace {

// The line width the style measures a text in: wider than any text.
constexpr int kUnbounded = INT_MAX / 256;

QStyle* styleOf(const QStyleOptionViewItem& opt) { return opt.widget ? opt.widget->style() : QApplication::style(); }

// Whether the style draws and measures this item the way it is done here: the
// two styles whose item drawing is the common one, one line of text beside
// its icon. A text with a line break, or with the 0x9c marks of its shorter
// variants, is measured and cut differently, so it goes the style's way.
bool reproduced(const QStyleOptionViewItem& opt, const QStyle* style) {
    const QLatin1String name(style->metaObject()->className());
    if (name != QLatin1String("QFusionStyle") && name != QLatin1String("QWindowsStyle")) return false;
    if ((opt.features & QStyleOptionViewItem::WrapText) || (opt.state & QStyle::State_Editing)) return false;
    if (opt.decorationPosition != QStyleOptionViewItem::Left && opt.decorationPosition != QStyleOptionViewItem::Right)
        return false;
    for (const QChar c : opt.text)
        if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator || c == u'\x9c')
            return false;
    return true;
}

// Lays `layout` out in lines `lineWidth` wide, one under the other, as the
// style does; the widest line's natural width and the lines' height.
QSizeF layOut(QTextLayout& layout, int lineWidth) {
    qreal height = 0;
    qreal widest = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth);
        line.setPosition(QPointF(0, height));
        height += line.height();
        widest = qMax(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return {widest, height};
}

// A text's place: its room in the cell and how it sits there.
struct LineKey {
    QString text;
    int width = 0;
    int height = 0;
    unsigned alignment = 0;
    int direction = 0;
    int elide = 0;
    bool operator==(const LineKey&) const = default;
};
struct LineKeyHash {
    size_t operator()(const LineKey& k) const noexcept {
        return qHashMulti(0, k.text, k.width, k.height, k.alignment, k.direction, k.elide);
    }
};

// A text laid out where the style puts it: cut to the room with the item's
// elide mode when wider, its glyphs kept for drawing it again.
struct Line {
    Line(const QString& shown, const QFont& font) : layout(shown, font) {}
    QTextLayout layout;
    qreal top = 0;  // from the room's top
};

}  // namespace

struct CachedTextDelegate::Face {
    QFont font;
    int lineHeight = -1;           // a line's height as the style measures an empty text
    QHash<QString, QSizeF> sizes;  // a text's natural size as the style measures it
    std::unordered_map<LineKey, std::unique_ptr<Line>, LineKeyHash> lines;
};

CachedTextDelegate::CachedTextDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

CachedTextDelegate::~CachedTextDelegate() = default;

CachedTextDelegate::Face& CachedTextDelegate::face(const QFont& font) const {
    for (const auto& f : m_faces)
        if (f->font == font) return *f;
    // A view shows one or two faces (a bold node); more are passing ones.
    if (m_faces.size() >= 8) m_faces.clear();
    m_faces.push_back(std::make_unique<Face>());
    m_faces.back()->font = font;
    return *m_faces.back();
}

void CachedTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    QStyle* style = styleOf(opt);
    if (opt.text.isEmpty() || !reproduced(opt, style)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QString text = opt.text;
    opt.text.clear();
    // The room the style gives the text is what the check box and the icon
    // leave of the cell, whatever the text; inside it, the text's margins.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, opt.widget) + 1;
    const QRect room =
        style->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget).adjusted(margin, 0, -margin, 0);
    if (room.width() <= 0) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // Background, check box, icon and focus frame: the style's, without the text.
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

    Face& f = face(opt.font);
    LineKey key{text, room.width(), room.height(), opt.displayAlignment.toInt(), opt.direction, opt.textElideMode};
    auto it = f.lines.find(key);
    if (it == f.lines.end()) {
        if (static_cast<int>(f.lines.size()) >= kMaxKept) f.lines.clear();
        QTextOption textOption;
        textOption.setWrapMode(QTextOption::ManualWrap);
        textOption.setTextDirection(opt.direction);
        textOption.setAlignment(QStyle::visualAlignment(opt.direction, opt.displayAlignment));
        // Where the style places the text (by the uncut text's height) and whether it cuts it.
        QTextLayout whole(text, opt.font);
        whole.setTextOption(textOption);
        layOut(whole, room.width());
        const QRect placed = QStyle::alignedRect(Qt::LayoutDirectionAuto, opt.displayAlignment,
                                                 whole.boundingRect().size().toSize(), room);
        const bool cut = whole.lineCount() > 0 && whole.lineAt(0).naturalTextWidth() > room.width();
        auto line = std::make_unique<Line>(
            cut ? QFontMetrics(opt.font).elidedText(text, opt.textElideMode, room.width()) : text, opt.font);
        line->layout.setTextOption(textOption);
        line->layout.setCacheEnabled(true);
        layOut(line->layout, room.width());
        line->top = placed.top() - room.top();
        it = f.lines.emplace(std::move(key), std::move(line)).first;
    }
    // The text's colour as the style chooses it.
    QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(opt.state & QStyle::State_Active)) group = QPalette::Inactive;
    painter->save();
    painter->setClipRect(opt.rect);
    painter->setPen(
        opt.palette.color(group, opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    it->second->layout.draw(painter, QPointF(room.x(), room.top() + it->second->top));
    painter->restore();
}

QSize CachedTextDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (const QVariant given = index.data(Qt::SizeHintRole); given.isValid()) return qvariant_cast<QSize>(given);
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    QStyle* style = styleOf(opt);
    if (opt.text.isEmpty() || !reproduced(opt, style)) return QStyledItemDelegate::sizeHint(option, index);

    Face& f = face(opt.font);
    const auto measured = [&f](const QString& text) {
        auto it = f.sizes.constFind(text);
        if (it != f.sizes.cend()) return *it;
        if (f.sizes.size() >= kMaxKept) f.sizes.clear();
        QTextOption textOption;
        textOption.setWrapMode(QTextOption::WordWrap);
        QTextLayout layout(text, f.font);
        layout.setTextOption(textOption);
        return *f.sizes.insert(text, layOut(layout, kUnbounded));
    };
    if (f.lineHeight < 0) f.lineHeight = qCeil(measured(QString()).height());
    const QSizeF text = measured(opt.text);
    // A text of another height (a glyph from a taller face) is measured by the style.
    if (qCeil(text.height()) != f.lineHeight) return QStyledItemDelegate::sizeHint(option, index);
    // Measured without its text, the item holds the text's margins and a
    // line's height; the text adds its width.
    opt.text.clear();
    QSize size = style->sizeFromContents(QStyle::CT_ItemViewItem, &opt, QSize(), opt.widget);
    size.rwidth() += qCeil(text.width());
    return size;
}
