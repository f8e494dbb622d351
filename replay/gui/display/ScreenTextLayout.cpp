#include "display/ScreenTextLayout.h"

#include "display/DisplayFonts.h"
#include "platform/Twips.h"

#include <QFontMetricsF>
#include <algorithm>

namespace {

QRect pixelRectOf(const ElementLayout& e) {
    return QRect(twips::toPixels(e.left), twips::toPixels(e.top), twips::toPixels(e.width), twips::toPixels(e.height));
}

// The rate bar of the Tarsel family is a glyph of its digit face, drawn as a picture.
bool isRateBar(const ElementLayout& e) { return e.name == QLatin1String("lblVelMaxIcon"); }

// Seven-segment digits: the digit "8" stands `height` of the label's nominal
// size tall with its baseline `baseline` below the label's top, and is
// narrowed until the design caption fits the label's width. The layouts'
// places were drawn for these proportions, so the rows of a screen do not run
// into each other.
struct DigitProportions {
    double height;
    double baseline;
    double advance;  // of a digit, 0: the face's own
};

DigitProportions proportionsOf(const QString& face) {
    // The Tarsel face is tall and narrow; its digits sit low in their boxes.
    if (face == QLatin1String("Tarsel Ondrel")) return {0.50, 0.85, 0.20};
    return {0.72, 0.82, 0};
}

struct DigitFont {
    QFont font;
    double baseline = 0;  // pixels below the label's top
};

DigitFont digitFont(QFont f, const QString& face, const QString& caption, const QRect& box) {
    const DigitProportions d = proportionsOf(face);
    const double nominal = f.pixelSize();
    const double eight = QFontMetricsF(f).tightBoundingRect(QStringLiteral("8")).height();
    if (eight > 0) f.setPixelSize(std::max(1, qRound(nominal * nominal * d.height / eight)));
    if (d.advance > 0) {
        const double advance = QFontMetricsF(f).horizontalAdvance(QStringLiteral("8"));
        if (advance > 0) f.setStretch(std::clamp(static_cast<int>(100.0 * nominal * d.advance / advance), 20, 100));
    }
    const double width = QFontMetricsF(f).horizontalAdvance(caption);
    if (!caption.isEmpty() && width > box.width() && box.width() > 0) {
        const int stretch = f.stretch() > 0 ? f.stretch() : 100;
        f.setStretch(std::clamp(static_cast<int>(stretch * box.width() / width), 20, 100));
    }
    return {f, nominal * d.baseline};
}

int qtAlignment(Alignment a) {
    switch (a) {
    case Alignment::Right: return Qt::AlignRight;
    case Alignment::Center: return Qt::AlignHCenter;
    case Alignment::Left: break;
    }
    return Qt::AlignLeft;
}

// Where a line of `advance` pixels starts in `box` for an alignment.
double lineStart(Alignment a, const QRectF& box, double advance) {
    switch (a) {
    case Alignment::Right: return box.right() - advance;
    case Alignment::Center: return box.left() + (box.width() - advance) / 2;
    case Alignment::Left: break;
    }
    return box.left();
}

bool clear(const QRectF& ink, const std::vector<QRectF>& obstacles) {
    return std::none_of(obstacles.begin(), obstacles.end(), [&](const QRectF& o) { return o.intersects(ink); });
}

// A legend is not made smaller than this share of its designed size, nor below this many pixels.
constexpr double SmallestShare = 0.6;
constexpr int SmallestPixels = 5;
// The pixel of an outline's line: a legend stays inside it.
constexpr double OutlineWidth = 1;

}  // namespace

ScreenTextLayout::ScreenTextLayout(const ScreenLayout& layout) : m_layout(layout) {
    m_elements.reserve(layout.elements.size());
    for (const ElementLayout& e : layout.elements) {
        const QRect r = pixelRectOf(e);
        QFont f = displayFonts::fontOf(e, layout);
        double baseline = 0;
        const bool digits = displayFonts::isDigitFace(e.face);
        if (digits) {
            if (displayFonts::isWord(e.caption)) f = displayFonts::wordFont(f);
            DigitFont d = digitFont(f, e.face, e.caption, r);
            f = d.font;
            baseline = d.baseline;
        }
        m_elements.push_back({r, f, baseline, digits && !isRateBar(e)});
    }
}

QRectF ScreenTextLayout::legendBox(size_t element, const ScreenState& state) const {
    QRectF box = m_elements[element].rect;
    for (size_t k = 0; k < m_layout.elements.size(); ++k) {
        if (m_layout.elements[k].kind != ElementKind::Shape || !state.at(k).visible) continue;
        const QRectF panel =
            QRectF(m_elements[k].rect).adjusted(OutlineWidth, OutlineWidth, -OutlineWidth, -OutlineWidth);
        if (panel.contains(box.center())) return box.intersected(panel);
    }
    return box;
}

PlacedText ScreenTextLayout::placeDigits(size_t i, const ElementState& s,
                                         const std::vector<QRectF>& legendBoxes) const {
    const ElementLayout& e = m_layout.elements[i];
    const Element& el = m_elements[i];
    QFont f = el.font;
    if (displayFonts::isWord(s.caption) && !displayFonts::isWord(e.caption)) f = displayFonts::wordFont(f);
    // A blank on a segment screen is an unlit digit, as wide as a lit one (the
    // captions keep room for a legend so: CNS and two blanks before "% cns").
    QString cells = s.caption;
    cells.replace(QLatin1Char(' '), QLatin1Char('8'));
    // A caption wider than the design one is narrowed to stay in its place.
    double width = QFontMetricsF(f).horizontalAdvance(cells);
    if (width > el.rect.width() + 1) {
        const int stretch = f.stretch() > 0 ? f.stretch() : 100;
        f.setStretch(std::max(20, static_cast<int>(stretch * el.rect.width() / width)));
        width = QFontMetricsF(f).horizontalAdvance(cells);
    }
    PlacedText t;
    t.font = f;
    t.box = el.rect;
    t.digits = true;
    // The box's right edge is the pixel after its last one.
    const QRectF box(el.rect.left(), el.rect.top(), el.rect.width(), el.rect.height());
    t.origin = QPointF(lineStart(s.alignment, box, width), el.rect.top() + el.baseline);
    t.ink = QFontMetricsF(f).tightBoundingRect(s.caption).translated(t.origin);
    // Right-aligned digits stop short of a legend whose box stands at their end,
    // beside them (the nitrox CNS in decompression has no blanks to keep room
    // for "% cns", as it has without).
    if (s.alignment == Alignment::Right) {
        double shift = 0;
        for (const QRectF& legend : legendBoxes) {
            const double beside = std::min(legend.bottom(), t.ink.bottom()) - std::max(legend.top(), t.ink.top());
            if (beside < legend.height() / 2 || legend.left() >= t.ink.right() || legend.right() < t.ink.right())
                continue;
            shift = std::max(shift, t.ink.right() - legend.left());
        }
        shift = std::min(shift, std::max(0.0, t.ink.left() - box.left()));
        t.origin.rx() -= shift;
        t.ink.translate(-shift, 0);
    }
    return t;
}

PlacedText ScreenTextLayout::placeLegend(size_t i, const ElementState& s, const QRectF& box,
                                         const std::vector<QRectF>& digitInk) const {
    const Element& el = m_elements[i];
    const int designed = std::max(1, el.font.pixelSize());
    const int smallest = std::min(designed, std::max(SmallestPixels, qRound(designed * SmallestShare)));
    const bool breakable = s.caption.contains(QLatin1Char(' '));
    PlacedText t;
    t.box = box;
    for (int px = designed; px >= smallest; --px) {
        QFont f = el.font;
        f.setPixelSize(px);
        const QFontMetricsF fm(f);
        t.font = f;
        t.wrapped = false;
        const QRectF ink = fm.tightBoundingRect(s.caption);
        // One line where the layout puts it (its alignment, its top); when it
        // does not fit there, the nearest place in its box that is clear: by
        // the box's other edges or right beside the digits in the way.
        const QPointF designed(lineStart(s.alignment, box, fm.horizontalAdvance(s.caption)) + ink.left(),
                               box.top() + fm.ascent() + ink.top());
        std::vector<double> lefts{designed.x(), box.left(), box.right() - ink.width()};
        std::vector<double> tops{designed.y(), box.top(), box.bottom() - ink.height()};
        for (const QRectF& o : digitInk) {
            lefts.push_back(o.right());
            lefts.push_back(o.left() - ink.width());
            tops.push_back(o.bottom());
            tops.push_back(o.top() - ink.height());
        }
        std::optional<QRectF> best;
        double bestMove = 0;
        for (const double left : lefts) {
            for (const double top : tops) {
                const QRectF candidate(left, top, ink.width(), ink.height());
                if (!box.contains(candidate) || !clear(candidate, digitInk)) continue;
                const double move = std::abs(left - designed.x()) + std::abs(top - designed.y());
                if (!best || move < bestMove) best = candidate, bestMove = move;
            }
        }
        if (best) {
            t.ink = *best;
            t.origin = best->topLeft() - ink.topLeft();
            return t;
        }
        // Broken over lines, as the layout breaks the captions it gives two lines.
        if (breakable) {
            t.wrapped = true;
            t.flags = qtAlignment(s.alignment) | Qt::AlignTop | Qt::TextWordWrap;
            t.ink = fm.boundingRect(box, t.flags, s.caption);
            if (box.contains(t.ink) && clear(t.ink, digitInk)) return t;
        }
    }
    // Nothing fits: the smallest size at the designed place (the tests say which).
    t.wrapped = false;
    const QFontMetricsF fm(t.font);
    t.origin = QPointF(lineStart(s.alignment, box, fm.horizontalAdvance(s.caption)), box.top() + fm.ascent());
    t.ink = fm.tightBoundingRect(s.caption).translated(t.origin);
    return t;
}

std::vector<std::optional<PlacedText>> ScreenTextLayout::place(const ScreenState& state) const {
    // Enough for every text a long replay shows; past it, measured afresh.
    constexpr qsizetype MostRemembered = 4096;
    if (m_placed.size() > MostRemembered) m_placed.clear();
    std::vector<std::optional<PlacedText>> placed(m_elements.size());
    std::vector<QRectF> digitInk;
    const auto shows = [&](size_t i) {
        const ElementLayout& e = m_layout.elements[i];
        return e.kind == ElementKind::Label && !isRateBar(e) && state.at(i).visible && !state.at(i).caption.isEmpty();
    };
    const auto keyOf = [](size_t i, const ElementState& s) {
        return QString::number(i) + QLatin1Char('|') + QString::number(static_cast<int>(s.alignment)) +
               QLatin1Char('|') + s.caption;
    };
    std::vector<QRectF> legendBoxes;
    for (size_t i = 0; i < m_elements.size(); ++i)
        if (shows(i) && !m_elements[i].digits) legendBoxes.push_back(legendBox(i, state));
    const auto rectKey = [](const QRectF& r) {
        return QStringLiteral("|%1,%2,%3,%4").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height());
    };
    for (size_t i = 0; i < m_elements.size(); ++i) {
        if (!shows(i) || !m_elements[i].digits) continue;
        QString key = keyOf(i, state.at(i));
        for (const QRectF& legend : legendBoxes)
            if (legend.intersects(QRectF(m_elements[i].rect))) key += rectKey(legend);
        auto it = m_placed.constFind(key);
        if (it == m_placed.constEnd()) it = m_placed.insert(key, placeDigits(i, state.at(i), legendBoxes));
        placed[i] = *it;
        digitInk.push_back(placed[i]->ink);
    }
    for (size_t i = 0; i < m_elements.size(); ++i) {
        if (!shows(i) || m_elements[i].digits) continue;
        const QRectF box = legendBox(i, state);
        QString key = keyOf(i, state.at(i));
        for (const QRectF& d : digitInk)
            if (d.intersects(box)) key += rectKey(d);
        key += rectKey(box);
        auto it = m_placed.constFind(key);
        if (it == m_placed.constEnd()) it = m_placed.insert(key, placeLegend(i, state.at(i), box, digitInk));
        placed[i] = *it;
    }
    return placed;
}
