/*
 * Builds the query text for a set of filter choices. buildDiveFilter() starts from the default
 * filter and appends AND parts for the chosen conditions, or collects a message number where a
 * date or depth entry is unusable. The appended parts rely on the default filter already having a
 * WHERE clause. The text is handed back only when no message was collected; otherwise it stays
 * empty.
 */
#include "filter/DiveFilterText.h"

#include "model/Internationalization.h"
#include "store/DiveQueries.h"
#include "store/JetSql.h"

namespace {

// The largest bound, 99999, fits an int, so toInt() in depthPart() cannot fail on a checked bound.
constexpr int MAX_BOUND_DIGITS = 5;

QString decoPart(FilterChoices::Deco deco) {
    switch (deco) {
    case FilterChoices::Deco::InDeco: return QStringLiteral(" AND %1 <> 0 ").arg(diveColumn::DECO_FLAG);
    case FilterChoices::Deco::NoDeco: return QStringLiteral(" AND %1 = 0 ").arg(diveColumn::DECO_FLAG);
    case FilterChoices::Deco::AllDives: break;
    }
    return QStringLiteral(" ");
}

// In feet the bounds compare with the depth as the program shows it, so a dive
// shown as 200 ft passes a filter up to 200 ft.
QString depthPart(const QString& lower, const QString& upper, bool imperial) {
    const QString column =
        imperial ? Internationalization::wholeFeetSql(diveColumn::MAX_DEPTH) : QString(diveColumn::MAX_DEPTH);
    // Writing the parsed number back drops leading zeros: 007 becomes 7.
    return QStringLiteral(" AND ") + column + QStringLiteral(" BETWEEN ") + QString::number(lower.toInt()) +
           QStringLiteral(" AND ") + QString::number(upper.toInt()) + QLatin1Char(' ');
}

}  // namespace

bool isDepthBound(const QString& text) {
    if (text.isEmpty() || text.size() > MAX_BOUND_DIGITS) return false;
    // Comparing with 0 and 9 admits ASCII digits only, so a sign, a decimal separator or a blank
    // fails too.
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

FilterBuild buildDiveFilter(const FilterChoices& c, const FilterContext& context) {
    FilterBuild b;
    QString text = context.defaultFilter.trimmed() + decoPart(c.deco);

    if (c.byDate) {
        // At most one message per condition: a missing start hides a missing stop. No start date
        // together with a lower depth of 12m gives 3015 and 3017.
        if (!c.start) {
            b.messages.push_back(3015);
        } else if (!c.stop) {
            b.messages.push_back(3016);
        } else {
            text += QStringLiteral(" AND [%1] BETWEEN ").arg(diveColumn::DATETIME) + jetSql::dateLiteral(*c.start) +
                    QStringLiteral(" AND ") + jetSql::dateLiteral(*c.stop) + QLatin1Char(' ');
        }
    }
    if (c.byDepth) {
        if (!isDepthBound(c.lowerDepth))
            b.messages.push_back(3017);
        else if (!isDepthBound(c.upperDepth))
            b.messages.push_back(3018);
        else
            text += depthPart(c.lowerDepth, c.upperDepth, context.imperial);
    }
    // Position -1, with nothing chosen, adds no condition and no message.
    if (c.byActivity && c.activity >= 0 && c.activity <= 12)
        text += QStringLiteral(" AND %1 = ").arg(diveColumn::ACTIVITY) + QString::number(c.activity) + QLatin1Char(' ');
    if (c.byGas) {
        const int mode = c.gas == FilterChoices::Gas::Nitrox ? 1
                         : c.gas == FilterChoices::Gas::Air  ? 0
                                                             : context.bottomTimeCode;
        text += QStringLiteral(" AND %1 = ").arg(diveColumn::DIVE_MODE) + QString::number(mode) + QLatin1Char(' ');
    }

    b.ok = b.messages.empty();
    if (b.ok) b.text = text + diveQuery::newestFirst();
    return b;
}
