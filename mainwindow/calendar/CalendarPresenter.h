#pragma once
// What the calendar page shows, without the month widgets: the selected day's
// two labels, the scope caption, which days are bold, and the walk to the
// previous or next dive day. It only reads the per-day records of the last
// tree build, so a day hidden by the filter is neither bold nor a walk target.
//
// Scope: the selected logbook's dives while the box is checked and a logbook
// (or one of its dives) is selected; every dive of the tree otherwise.

#include "browser/NodeKey.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

class LogbookTree;

class CalendarPresenter {
public:
    explicit CalendarPresenter(const LogbookTree& tree) : m_tree(tree) {}

    void setScopeChecked(bool checked) { m_scopeChecked = checked; }
    bool scopeChecked() const { return m_scopeChecked; }
    bool logbookScope() const;

    // Text 1964, and in the logbook scope ": " and the selected logbook's name.
    QString scopeCaption() const;
    // "Current Date:" and "Number of Dives:", the captions the two day labels begin with.
    static QString currentDateCaption();
    static QString divesNumberCaption();
    // "Current Date: " and the day in the short date form.
    QString currentDateText(const QDate& day) const;
    // "Number of Dives: " and the day's count in the scope; the text alone
    // for a day without dives (also when the logbook has no records).
    QString divesNumberText(const QDate& day) const;

    bool isBold(const QDate& day) const;
    // The bold state of `count` days from `start`; a request never fails.
    std::vector<bool> boldDays(const QDate& start, int count) const;

    struct Walk {
        std::optional<QDate> day;  // the dive day reached
        QString message;           // "No dives after <date>" when there is none
    };
    // Over every dive day of the tree, whatever the scope.
    Walk next(const QDate& selected) const;
    Walk previous(const QDate& selected) const;

    static QString dayKey(const QDate& day) { return day.toString(QStringLiteral("yyyyMMdd")); }

private:
    NodeKey logbookKey() const;

    const LogbookTree& m_tree;
    bool m_scopeChecked = false;
};
