/*
 * Works out control positions from the window's measures by a fixed list of small assignments on a
 * table of rectangles. sizeControls() wraps the table in Steps, whose get() reads values that
 * earlier steps may already have changed and whose set() writes one back, so the order of the
 * steps is part of the result. Absent values travel as empty optionals through minus() and plus()
 * until set() drops the step. calendarMonths() stands apart and finds the month count by trying
 * sizes.
 */
#include "frame/MainFrameLayout.h"

namespace mainFrameLayout {
namespace {
enum class Field { Left, Top, Width, Height };

class Steps {
public:
    Steps(QHash<QString, TwipsRect>& rects) : m_rects(rects) {}

    std::optional<int> get(const QString& name, Field f) const {
        const auto it = m_rects.constFind(name);
        if (it == m_rects.constEnd()) return std::nullopt;
        switch (f) {
        case Field::Left: return it->left;
        case Field::Top: return it->top;
        case Field::Width: return it->width;
        case Field::Height: return it->height;
        }
        return std::nullopt;
    }

    // One step: skipped when the control or a value it needs is absent, or the
    // window system would refuse the size.
    void set(const QString& name, Field f, std::optional<int> value) {
        auto it = m_rects.find(name);
        if (it == m_rects.end() || !value) return;
        // Left and Top may be negative; only sizes are refused, and the old size then stays in the
        // table for later steps to read.
        if ((f == Field::Width || f == Field::Height) && *value < 0) return;
        switch (f) {
        case Field::Left: it->left = *value; break;
        case Field::Top: it->top = *value; break;
        case Field::Width: it->width = *value; break;
        case Field::Height: it->height = *value; break;
        }
    }

    // Width and height of a control that fills its container less the margins.
    void fill(const QString& name, const QString& container, int widthLess) {
        set(name, Field::Width, minus(get(container, Field::Width), widthLess));
        const auto h = get(container, Field::Height);
        // The control's own Top is read here, so it has to be final before fill() is called.
        const auto t = get(name, Field::Top);
        set(name, Field::Height, h && t ? std::optional<int>(*h - *t - kMargin) : std::nullopt);
    }

    static std::optional<int> minus(std::optional<int> a, int b) {
        return a ? std::optional<int>(*a - b) : std::nullopt;
    }
    static std::optional<int> plus(std::optional<int> a, std::optional<int> b) {
        return a && b ? std::optional<int>(*a + *b) : std::nullopt;
    }

private:
    QHash<QString, TwipsRect>& m_rects;
};
}  // namespace

void sizeControls(const MainFrameMetrics& m, QHash<QString, TwipsRect>& rects) {
    using F = Field;
    Steps s(rects);
    const auto v = [](int x) { return std::optional<int>(x); };
    const QString tabLeft = QStringLiteral("tabLeft"), tabDive = QStringLiteral("tabDive");
    const QString imgTitles = QStringLiteral("imgTitles"), lblTitle = QStringLiteral("lblTitle");
    const QString shadow = QStringLiteral("lblTitleShadow"), tree = QStringLiteral("tvTreeView");

    // With the tree column at 3900 this gives 4170; the banner then starts at 4160 and tabDive at
    // 4190.
    s.set(tabLeft, F::Width, v(kTreeColumnWidth + 270));
    s.set(tabLeft, F::Top, v(m.coolBarHeight - 10));
    s.set(tabLeft, F::Height, v(m.scaleHeight - m.statusBarHeight - m.coolBarHeight));
    s.set(tree, F::Height, Steps::minus(s.get(tabLeft, F::Height), m.tabStripHeight + 200));
    {
        const auto h = s.get(tree, F::Height), t = s.get(QStringLiteral("DisplayTissue1"), F::Top);
        s.set(QStringLiteral("DisplayTissue1"), F::Height, h && t ? v(*h - *t) : std::nullopt);
    }
    s.set(imgTitles, F::Top, v(m.coolBarHeight));
    s.set(imgTitles, F::Left, Steps::minus(s.get(tabLeft, F::Width), 10));
    s.set(lblTitle, F::Top, Steps::plus(s.get(imgTitles, F::Top), s.get(imgTitles, F::Height)));
    s.set(shadow, F::Top, Steps::plus(s.get(lblTitle, F::Top), v(30)));
    s.set(shadow, F::Left, Steps::plus(s.get(lblTitle, F::Left), v(30)));
    s.set(tabDive, F::Top, Steps::plus(s.get(lblTitle, F::Top), s.get(lblTitle, F::Height)));
    s.set(tabDive, F::Left, v(kTreeColumnWidth + 290));
    {
        const auto w = s.get(tabLeft, F::Width);
        // A window 11550 wide leaves 11550 - (4170 + 120) = 7260 for tabDive.
        s.set(tabDive, F::Width, w ? v(m.windowWidth - (*w + 120)) : std::nullopt);
    }
    {
        const auto t = s.get(imgTitles, F::Top), h = s.get(imgTitles, F::Height);
        s.set(tabDive, F::Height,
              t && h ? v(m.scaleHeight - (m.tabStripHeight + m.statusBarHeight + *t + *h)) : std::nullopt);
    }
    {
        // Both tab widths are final by now: 7260 + 4170 - 40 = 11390.
        const auto w = Steps::plus(s.get(tabDive, F::Width), s.get(tabLeft, F::Width));
        s.set(lblTitle, F::Width, Steps::minus(w, 40));
        s.set(shadow, F::Width, Steps::minus(w, 40));
    }
    s.fill(QStringLiteral("lvListView"), tabDive, 4 * kMargin);
    s.fill(QStringLiteral("frameProfileInfo"), tabDive, 4 * kMargin);
    // Must follow the frame's own step, since it measures the frame's new size: a frame 6980 wide
    // gives 6700 here.
    s.fill(QStringLiteral("lvProfileInfo"), QStringLiteral("frameProfileInfo"), 4 * kMargin);
    // The dive record takes the list's place; its Top is copied before fill() works out the height
    // from it.
    s.set(QStringLiteral("lvDiveRecord"), F::Left, s.get(QStringLiteral("lvListView"), F::Left));
    s.set(QStringLiteral("lvDiveRecord"), F::Top, s.get(QStringLiteral("lvListView"), F::Top));
    s.fill(QStringLiteral("lvDiveRecord"), tabDive, 4 * kMargin);
    s.fill(QStringLiteral("frameNotes"), tabDive, 4 * kMargin);
    s.fill(QStringLiteral("txtNotes"), QStringLiteral("frameNotes"), 4 * kMargin);
    s.fill(QStringLiteral("DiveGraph1"), tabDive, 2 * kMargin);
}

std::optional<int> calendarMonths(int tabDiveWidth, int tabDiveHeight, int monthViewTop,
                                  const std::function<std::pair<int, int>(int)>& sizeFor) {
    // Grows the grid until it no longer fits and answers with the count before that. With a width
    // of 7260 and months 2700 wide, n = 2 leaves 7260 - 1785 - 5400 = 75 and passes, while n = 3
    // fails, so the answer is 2 if the height allows it. An exact fit, with 0 left over, counts as
    // not fitting.
    for (int n = 1; n <= 20; ++n) {
        const auto [w, h] = sizeFor(n);
        if (tabDiveWidth - 1785 - w > 0 && tabDiveHeight - monthViewTop - h > 0) continue;
        if (n - 1 < 1) return std::nullopt;
        return n - 1;
    }
    return std::nullopt;
}
}  // namespace mainFrameLayout
