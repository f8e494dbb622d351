/*
 * Rewrites a query for dive rows so that it reads only the wanted columns and meets one more
 * condition. A plain select of everything from the dive table is taken apart into conditions and
 * order and built anew on the table itself; any other query is wrapped whole as a subquery, where
 * the index and the ordered flag have no effect.
 */
#include "browser/DiveListQuery.h"

#include "store/DiveColumns.h"
#include <QRegularExpression>

namespace diveListQuery {

QString select(const QString& recordSource, const QString& columns, const QString& condition, bool ordered,
               const QString& index) {
    // The lookahead refuses a longer table name that merely begins the same, and leaves the space
    // after the name in the rest, which the ORDER BY pattern needs in front of it.
    static const QRegularExpression selectAll(
        QStringLiteral("^\\s*SELECT\\s+\\*\\s+FROM\\s+%1(?=\\s|$)").arg(diveColumn::TABLE),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression where(QStringLiteral("^\\s*WHERE\\s"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression orderBy(QStringLiteral("\\sORDER\\s+BY\\s"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QString trimmed = recordSource.trimmed();
    const auto whole = [&] {
        // Any other query of DIVE rows keeps its own conditions and order.
        QString sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM (") + trimmed + QLatin1Char(')');
        if (!condition.isEmpty()) sql += QStringLiteral(" WHERE ") + condition;
        return sql;
    };
    const auto head = selectAll.match(trimmed);
    if (!head.hasMatch()) return whole();
    QString rest = trimmed.mid(head.capturedLength());
    QString order;
    // The order is the last clause of the dive-list query.
    qsizetype at = -1;
    // The loop ends on the last match, so an ORDER BY inside an earlier subquery is not taken for
    // the final one.
    for (auto it = orderBy.globalMatch(rest); it.hasNext();) at = it.next().capturedStart();
    if (at >= 0) {
        order = rest.mid(at).trimmed();
        rest.truncate(at);
    }
    QString conditions;
    const auto w = where.match(rest);
    if (w.hasMatch())
        conditions = rest.mid(w.capturedLength()).trimmed();
    else if (!rest.trimmed().isEmpty())
        return whole();
    QString sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + diveColumn::TABLE;
    if (!index.isEmpty()) sql += QStringLiteral(" INDEXED BY ") + index;
    // The parentheses keep an OR in the old conditions together: "a OR b" with "c" becomes "(a OR
    // b) AND c". The added condition goes in bare, so it must bring its own parentheses if it
    // holds an OR.
    if (!conditions.isEmpty() && !condition.isEmpty())
        sql += QStringLiteral(" WHERE (") + conditions + QStringLiteral(") AND ") + condition;
    else if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions;
    else if (!condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + condition;
    if (ordered && !order.isEmpty()) sql += QLatin1Char(' ') + order;
    return sql;
}

}  // namespace diveListQuery
