#include "display/ScreenTextLayout.h"

#include "display/DisplayArtwork.h"
#include "display/DisplayFonts.h"
#include "platform/Twips.h"

#include <QFontMetricsF>
#include <QRawFont>
#include <algorithm>
#include <cmath>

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

// The pixels a rectangle of ink touches (anti-aliased edges colour a pixel
// they only reach into).
QRectF pixelsOf(const QRectF& r) {
    return QRectF(QPointF(std::floor(r.left()), std::floor(r.top())),
                  QPointF(std::ceil(r.right()), std::ceil(r.bottom())));
}

// What a legend's pixels must not touch: an obstacle's pixels and the clearance around them.
QRectF keptClear(const QRectF& r) {
    constexpr double c = ScreenTextLayout::Clearance;
    return pixelsOf(r).adjusted(-c, -c, c, c);
}

bool clear(const QRectF& ink, const std::vector<QRectF>& obstacles) {
    const QRectF pixels = pixelsOf(ink);
    return std::none_of(obstacles.begin(), obstacles.end(), [&](const QRectF& o) { return o.intersects(pixels); });
}

bool inside(const QRectF& ink, const QPainterPath& panel) { return panel.isEmpty() || panel.contains(pixelsOf(ink)); }

// A legend is not made smaller than this share of its designed size, nor below this many pixels.
constexpr double SmallestShare = 0.6;
constexpr int SmallestPixels = 5;

// The seven-segment face has a decimal point and no comma: a decimal comma
// is written as its point, which takes no cell of its own.
bool writesCommaAsPoint(const QFont& f) {
    const QRawFont raw = QRawFont::fromFont(f);
    return raw.isValid() && !raw.supportsCharacter(QLatin1Char(',')) && raw.supportsCharacter(QLatin1Char('.'));
}

// The tails that turn the points written for the commas of `caption` into
// commas: each runs from the point's lower right down and to the left, as a
// comma segment of a display does.
QPainterPath commaTails(const QString& caption, const QString& written, const QFont& f, const QPointF& origin) {
    QPainterPath tails;
    const QFontMetricsF fm(f);
    for (qsizetype k = caption.indexOf(QLatin1Char(',')); k >= 0; k = caption.indexOf(QLatin1Char(','), k + 1)) {
        QPainterPath point;
        point.addText(origin + QPointF(fm.horizontalAdvance(written.left(k)), 0), f, QStringLiteral("."));
        const QRectF d = point.boundingRect();
        if (d.isEmpty()) continue;
        const double w = d.width(), h = d.height();
        QPolygonF tail;
        // Half the point's height below the baseline: the rows of a screen stand close.
        tail << QPointF(d.right() - 0.15 * w, d.top() + 0.5 * h) << QPointF(d.right() - 0.25 * w, d.bottom() + 0.2 * h)
             << QPointF(d.left() - 0.1 * w, d.bottom() + 0.5 * h) << QPointF(d.left() + 0.35 * w, d.bottom() - 0.1 * h);
        tails.addPolygon(tail);
        tails.closeSubpath();
    }
    return tails;
}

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

std::vector<ScreenFrame> ScreenTextLayout::frames(const ScreenState& state) const {
    std::vector<ScreenFrame> all;
    for (size_t k = 0; k < m_layout.elements.size(); ++k)
        if (m_layout.elements[k].kind == ElementKind::Shape && state.at(k).visible)
            all.push_back(screenFrames::frameOf(m_elements[k].rect));
    if (const auto glass = screenFrames::glassOf(m_layout)) all.push_back(*glass);
    return all;
}

std::optional<ScreenFrame> ScreenTextLayout::panelOf(size_t element, const ScreenState& state) const {
    return panelAmong(frames(state), element);
}

std::optional<ScreenFrame> ScreenTextLayout::panelAmong(const std::vector<ScreenFrame>& all, size_t element) const {
    const QPointF centre = QRectF(m_elements[element].rect).center();
    // The innermost frame around it (a frame may stand inside a panel), else the glass.
    std::optional<ScreenFrame> panel;
    for (const ScreenFrame& f : all) {
        if (!f.encloses(centre)) continue;
        const auto area = [](const ScreenFrame& g) { return g.line.width() * g.line.height(); };
        if (!panel || (panel->round && !f.round) || (panel->round == f.round && area(f) < area(*panel))) panel = f;
    }
    return panel;
}

QRectF ScreenTextLayout::legendBox(size_t element, const ScreenState& state) const {
    return boxIn(panelOf(element, state), element);
}

QRectF ScreenTextLayout::boxIn(const std::optional<ScreenFrame>& panel, size_t element) const {
    const QRectF box = m_elements[element].rect;
    if (!panel) return box;
    const double in = panel->width / 2;
    return box.intersected(panel->line.adjusted(in, in, -in, -in));
}

PlacedText ScreenTextLayout::placeDigits(size_t i, const ElementState& s,
                                         const std::vector<QRectF>& legendBoxes) const {
    const ElementLayout& e = m_layout.elements[i];
    const Element& el = m_elements[i];
    QFont f = el.font;
    if (displayFonts::isWord(s.caption) && !displayFonts::isWord(e.caption)) f = displayFonts::wordFont(f);
    QString written = s.caption;
    const bool commaAsPoint = written.contains(QLatin1Char(',')) && writesCommaAsPoint(f);
    if (commaAsPoint) written.replace(QLatin1Char(','), QLatin1Char('.'));
    // A blank on a segment screen is an unlit digit, as wide as a lit one (the
    // captions keep room for a legend so: CNS and two blanks before "% cns").
    QString cells = written;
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
    t.text = written;
    // The box's right edge is the pixel after its last one.
    const QRectF box(el.rect.left(), el.rect.top(), el.rect.width(), el.rect.height());
    t.origin = QPointF(lineStart(s.alignment, box, width), el.rect.top() + el.baseline);
    if (commaAsPoint) t.marks = commaTails(s.caption, written, f, t.origin);
    t.ink = QFontMetricsF(f).tightBoundingRect(written).translated(t.origin) | t.marks.boundingRect();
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
        t.marks.translate(-shift, 0);
    }
    return t;
}

PlacedText ScreenTextLayout::placeLegend(size_t i, const ElementState& s, const QRectF& box, const QPainterPath& panel,
                                         const std::vector<QRectF>& obstacles) const {
    const Element& el = m_elements[i];
    const int designed = std::max(1, el.font.pixelSize());
    const int smallest = std::min(designed, std::max(SmallestPixels, qRound(designed * SmallestShare)));
    const bool breakable = s.caption.contains(QLatin1Char(' '));
    const auto fits = [&](const QRectF& ink) {
        return box.contains(ink) && inside(ink, panel) && clear(ink, obstacles);
    };
    PlacedText t;
    t.box = box;
    t.text = s.caption;
    for (int px = designed; px >= smallest; --px) {
        QFont f = el.font;
        f.setPixelSize(px);
        const QFontMetricsF fm(f);
        t.font = f;
        t.wrapped = false;
        const QRectF ink = fm.tightBoundingRect(s.caption);
        // One line where the layout puts it (its alignment, its top); when it
        // does not fit there, the nearest place in its box that is clear: by
        // the box's other edges or right beside what is in the way.
        const QPointF designed(lineStart(s.alignment, box, fm.horizontalAdvance(s.caption)) + ink.left(),
                               box.top() + fm.ascent() + ink.top());
        std::vector<double> lefts{designed.x(), box.left(), box.right() - ink.width()};
        std::vector<double> tops{designed.y(), box.top(), box.bottom() - ink.height()};
        for (const QRectF& o : obstacles) {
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
                if (!fits(candidate)) continue;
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
            if (fits(t.ink)) return t;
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
    const auto shows = [&](size_t i) {
        const ElementLayout& e = m_layout.elements[i];
        return e.kind == ElementKind::Label && !isRateBar(e) && state.at(i).visible && !state.at(i).caption.isEmpty();
    };
    // A cache key: the element, its alignment and caption, and what stands in
    // its way, as raw bytes (building texts of numbers cost more than placing).
    const auto keyOf = [](size_t i, const ElementState& s) {
        QByteArray key;
        const auto add = [&key](const auto& v) { key.append(reinterpret_cast<const char*>(&v), sizeof v); };
        add(i);
        add(s.alignment);
        key.append(reinterpret_cast<const char*>(s.caption.constData()), s.caption.size() * qsizetype(sizeof(QChar)));
        return key;
    };
    const auto addRect = [](QByteArray& key, const QRectF& r) {
        const double v[] = {r.left(), r.top(), r.width(), r.height()};
        key.append(reinterpret_cast<const char*>(v), sizeof v);
    };
    // The panels, looked up once for the state.
    const std::vector<ScreenFrame> all = frames(state);
    std::vector<std::optional<ScreenFrame>> panels(m_elements.size());
    std::vector<QRectF> legendBoxes;
    for (size_t i = 0; i < m_elements.size(); ++i) {
        if (!shows(i) || m_elements[i].digits) continue;
        panels[i] = panelAmong(all, i);
        legendBoxes.push_back(boxIn(panels[i], i));
    }
    // What legends keep clear of: the digits' ink and the pictures shown.
    std::vector<QRectF> obstacles;
    for (size_t i = 0; i < m_elements.size(); ++i) {
        const ElementLayout& e = m_layout.elements[i];
        if (e.kind != ElementKind::Picture || !state.at(i).visible || state.at(i).picture == designPicture::None)
            continue;
        const QRect ink = displayArtwork::pictureInk(m_elements[i].rect, m_layout.family, state.at(i).picture);
        if (!ink.isEmpty()) obstacles.push_back(keptClear(ink));
    }
    for (size_t i = 0; i < m_elements.size(); ++i) {
        if (!shows(i) || !m_elements[i].digits) continue;
        QByteArray key = keyOf(i, state.at(i));
        for (const QRectF& legend : legendBoxes)
            if (legend.intersects(QRectF(m_elements[i].rect))) addRect(key, legend);
        auto it = m_placed.constFind(key);
        if (it == m_placed.constEnd()) it = m_placed.insert(key, placeDigits(i, state.at(i), legendBoxes));
        placed[i] = *it;
        obstacles.push_back(keptClear(placed[i]->ink));
    }
    for (size_t i = 0; i < m_elements.size(); ++i) {
        if (!shows(i) || m_elements[i].digits) continue;
        const std::optional<ScreenFrame>& panel = panels[i];
        const QRectF box = boxIn(panel, i);
        QByteArray key = keyOf(i, state.at(i));
        for (const QRectF& o : obstacles)
            if (o.intersects(box)) addRect(key, o);
        addRect(key, box);
        if (panel) addRect(key, panel->line);
        auto it = m_placed.constFind(key);
        if (it == m_placed.constEnd())
            it = m_placed.insert(
                key, placeLegend(i, state.at(i), box, panel ? panel->inside(Clearance) : QPainterPath(), obstacles));
        placed[i] = *it;
    }
    return placed;
}
