#pragma once
// The calendar page of the main window's dive tabs: the month grid MonthView1
// (k × k month widgets, the dive days drawn bold through each month's date
// formats), the selected day's two labels, the scope box and the two walking
// buttons. What it shows is decided by CalendarPresenter; this page draws it.
//
// The labels always describe the selected day: they follow a click on a day,
// a walk with Previous or Next, and a change of the tree's selection (which
// changes the scope). The scope box shows today, and its caption follows the
// selected logbook.
//
// The labels and the bold days need the tree's per-day records, which the
// tree reads only when they are first asked for: while the page is hidden it
// only notes what it has to draw, and draws it when it is shown.

#include "calendar/CalendarPresenter.h"

#include <QDate>
#include <QWidget>
#include <optional>
#include <vector>

class QCalendarWidget;
class QCheckBox;
class QLabel;
class xpButton;

class CalendarPage : public QWidget {
    Q_OBJECT
public:
    CalendarPage(const LogbookTree& tree, QWidget* parent);

    CalendarPresenter& presenter() { return m_presenter; }

    // The calendar's selected day (MonthView1.Value).
    QDate value() const { return m_value; }
    void setValue(const QDate& day);
    // Shows a day in the two labels (the date-click handling).
    void dateClick(const QDate& day);
    // The calendar selects today and shows it (after every filter).
    void showToday();

    // The tree was rebuilt: new counts and bold days.
    void treeRebuilt();
    // The tree's selection changed: the scope box is enabled as `scopeEnabled`
    // says; its caption, the labels and the bold days follow the new scope.
    void selectionChanged(bool scopeEnabled);

    // Sizes the month grid for the dive tabs' size (twips) and the grid's top
    // within them (twips, tab strip included): k × k months, k the largest count
    // of months that fits across; the grid is left as it is when none fits.
    void sizeMonthGrid(int tabDiveWidth, int tabDiveHeight, int monthViewTop);
    int monthColumns() const { return m_columns; }
    // The grid's month widgets, row by row.
    const std::vector<QCalendarWidget*>& months() const { return m_months; }
    QWidget* monthView() const { return m_monthView; }
    QCheckBox* scopeBox() const { return m_scope; }
    QLabel* dateLabel() const { return m_dateLabel; }
    QLabel* countLabel() const { return m_countLabel; }

public slots:
    void chkCurrentLogbook_Click();
    void btnCalendarPrevious_Click();
    void btnCalendarNext_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setGrid(int columns);
    // Shows the grid from the month of `first` on, holding the selected day.
    void showMonths(const QDate& first);
    void refreshBoldDays();
    void refreshScope();
    void walk(const CalendarPresenter::Walk& w);
    void monthPageChanged(int index, int year, int month);
    void daySelected(QCalendarWidget* month);

    CalendarPresenter m_presenter;
    QWidget* m_monthView = nullptr;
    std::vector<QCalendarWidget*> m_months;
    QCheckBox* m_scope = nullptr;
    QLabel* m_dateLabel = nullptr;
    QLabel* m_countLabel = nullptr;
    QLabel* m_picture = nullptr;
    xpButton* m_previous = nullptr;
    xpButton* m_next = nullptr;
    QDate m_value;
    QDate m_firstMonth;  // first day of the grid's first month
    int m_columns = 1;
    int m_drawing = 0;           // the page itself moves the month widgets
    int32_t m_boldLogbook = -2;  // the logbook whose bold days are drawn
    // What the page draws when it is next shown.
    bool m_boldDaysPending = false;
    std::optional<QDate> m_labelsPending;
};
