/*
 * Answers the calendar's questions from the day records of the logbook tree, looking each date up
 * as a number such as 20240305. The count and the bold tests first ask logbookScope() whether one
 * logbook or the whole tree applies, while the walk to the next or previous dive day uses the
 * whole tree's counts. No result is kept between calls, so the answers follow the tree and
 * Settings as they stand at that moment.
 */
#include "calendar/CalendarPresenter.h"

#include "browser/LogbookTree.h"
#include "model/Settings.h"
#include "texts/Texts.h"

#include <QLocale>

namespace {
QString shortDate(const QDate& day) { return QLocale::system().toString(day, QLocale::ShortFormat); }
// The day's number yyyymmdd, as the per-day records hold it.
int dayNumber(const QDate& day) { return day.year() * 10000 + day.month() * 100 + day.day(); }
}  // namespace

bool CalendarPresenter::logbookScope() const { return m_scopeChecked && Settings::instance().currentLogbookID() != -1; }

NodeKey CalendarPresenter::logbookKey() const { return NodeKey::logbook(Settings::instance().currentLogbookID()); }

QString CalendarPresenter::scopeCaption() const {
    if (!logbookScope()) return getString(1964);
    const LogbookTree::Node* node = m_tree.node(logbookKey());
    // A selected logbook that has no node in the tree gets the plain caption.
    return node ? getString(1964) + QStringLiteral(": ") + node->text : getString(1964);
}

QString CalendarPresenter::currentDateCaption() { return getString(3102); }
QString CalendarPresenter::divesNumberCaption() { return getString(3103); }

QString CalendarPresenter::currentDateText(const QDate& day) const {
    return currentDateCaption() + QLatin1Char(' ') + shortDate(day);
}

QString CalendarPresenter::divesNumberText(const QDate& day) const {
    const DayCounts& counts = logbookScope() ? m_tree.logbookDays(logbookKey()) : m_tree.dayCounts();
    const int16_t dives = counts.count(dayNumber(day));
    if (dives == 0) return divesNumberCaption();
    return divesNumberCaption() + QLatin1Char(' ') + QString::number(dives);
}

bool CalendarPresenter::isBold(const QDate& day) const {
    if (!day.isValid()) return false;
    if (logbookScope()) return m_tree.logbookDays(logbookKey()).contains(dayNumber(day));
    return m_tree.markedDays().contains(dayNumber(day));
}

std::vector<bool> CalendarPresenter::boldDays(const QDate& start, int count) const {
    // A negative count gives an empty vector: the size is clamped to 0 and neither loop runs.
    std::vector<bool> bold(static_cast<size_t>(std::max(0, count)));
    if (logbookScope()) {
        // The logbook's records are looked up once for the whole range instead of once per day.
        const DayCounts& days = m_tree.logbookDays(logbookKey());
        for (int i = 0; i < count; ++i) bold[static_cast<size_t>(i)] = days.contains(dayNumber(start.addDays(i)));
    } else {
        for (int i = 0; i < count; ++i) bold[static_cast<size_t>(i)] = isBold(start.addDays(i));
    }
    return bold;
}

CalendarPresenter::Walk CalendarPresenter::next(const QDate& selected) const {
    // With the year first and the day last, numeric order is date order: 20231231 is less than
    // 20240101 although its month and day are larger.
    const std::optional<int> day = m_tree.dayCounts().dayAfter(dayNumber(selected));
    if (!day) return {std::nullopt, QStringLiteral("No dives after ") + shortDate(selected)};
    return {QDate::fromString(DayCounts::dayKey(*day), QStringLiteral("yyyyMMdd")), QString()};
}

CalendarPresenter::Walk CalendarPresenter::previous(const QDate& selected) const {
    const std::optional<int> day = m_tree.dayCounts().dayBefore(dayNumber(selected));
    if (!day) return {std::nullopt, QStringLiteral("No dives before ") + shortDate(selected)};
    return {QDate::fromString(DayCounts::dayKey(*day), QStringLiteral("yyyyMMdd")), QString()};
}
