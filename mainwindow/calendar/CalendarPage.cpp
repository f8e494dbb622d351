/*
 * Draws the month grid and the two day labels, and turns clicks, page turns and the walking
 * buttons into one selected day, m_value. A new day passes through showMonths(), which sets each
 * month widget and then has the bold days redrawn, while dateClick() fills the labels on its own.
 * The month widgets emit the same signals whether the page or the user moves them, so m_drawing is
 * raised around the page's own moves and the handlers do nothing while it is above zero. Drawing
 * asked for while the page is hidden is noted and done in showEvent().
 */
#include "calendar/CalendarPage.h"

#include "frame/MainFrameLayout.h"
#include "gui/controls/xpButton.h"
#include "gui/platform/FormControls.h"
#include "gui/platform/WindowHelpers.h"
#include "model/Settings.h"
#include "platform/MessageService.h"
#include "platform/Twips.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QTextCharFormat>
#include <utility>

namespace {

// Places on the page, in twips: the scope box across the top, the buttons,
// the picture and the labels in the left column, the month grid beside them.
constexpr int kMargin = 70;
constexpr int kColumnWidth = 1575;
// The margin, the left column and the margin again: 70 + 1575 + 70.
constexpr int kGridLeft = 1715;
constexpr int kGridTop = 420;
constexpr int kGridGap = 60;
constexpr int kDayLabelHeight = 690;

QRect px(int l, int t, int w, int h) { return twipsRectToPixels(l, t, w, h); }

// The page's picture: a sheet of a wall calendar with its rings.
QPixmap calendarPicture(const QSize& size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const int side = qMin(size.width(), size.height()) - 4;
    const QRectF sheet((size.width() - side) / 2.0, (size.height() - side) / 2.0 + 4, side, side - 6);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(sheet, 4, 4);
    const QRectF header(sheet.left(), sheet.top(), sheet.width(), sheet.height() / 4);
    p.setBrush(QColor(0x1F, 0x4E, 0x9A));
    p.drawRoundedRect(header, 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1F, 0x4E, 0x9A));
    // Paints over the lower half of the header, so that only its upper corners stay round.
    p.drawRect(QRectF(header.left(), header.center().y(), header.width(), header.height() / 2));
    // Days: a grid of small squares, a few of them marked as dive days.
    const int cols = 7, rows = 5;
    const double cw = sheet.width() / (cols + 1), ch = (sheet.height() - header.height()) / (rows + 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // Marks the squares 4, 13, 22 and 31 of the 35, counted from 0 row by row.
            const bool dive = (r * cols + c) % 9 == 4;
            p.setBrush(dive ? QColor(0x1F, 0x4E, 0x9A) : QColor(0xC8, 0xC8, 0xC8));
            p.drawRect(QRectF(sheet.left() + cw * (c + 0.75), header.bottom() + ch * (r + 0.6), cw * 0.6, ch * 0.55));
        }
    // The rings over the header.
    p.setPen(QPen(QColor(0x60, 0x60, 0x60), 2));
    p.setBrush(Qt::NoBrush);
    for (double x : {sheet.left() + sheet.width() * 0.3, sheet.left() + sheet.width() * 0.7})
        p.drawLine(QPointF(x, sheet.top() - 4), QPointF(x, sheet.top() + 5));
    return pixmap;
}

QDate firstOfMonth(const QDate& day) { return QDate(day.year(), day.month(), 1); }

// The left column is narrower than most captions with their date: a text that
// does not fit on one line breaks after its caption, so the date (or the
// count) stays whole on a line of its own instead of being split where it
// wraps; a caption wider than the column wraps at its blanks.
void showCaptioned(QLabel* label, const QString& caption, const QString& text) {
    const QString prefix = caption + QLatin1Char(' ');
    // Measured as one unwrapped line. A text that does not begin with the caption and a blank is
    // shown unchanged even when too wide, since there is no known place to break it.
    const bool fits = label->fontMetrics().horizontalAdvance(text) <= label->contentsRect().width();
    label->setText(fits || !text.startsWith(prefix) ? text : caption + QLatin1Char('\n') + text.mid(prefix.size()));
}

}  // namespace

CalendarPage::CalendarPage(const LogbookTree& tree, QWidget* parent) : QWidget(parent), m_presenter(tree) {
    setObjectName(QStringLiteral("CalendarPage"));
    m_scope = formControls::captioned<QCheckBox>(this, "chkCurrentLogbook", px(kMargin, kMargin, 5000, 255), 1964);
    m_previous =
        formControls::captioned<xpButton>(this, "btnCalendarPrevious", px(kMargin, kGridTop, kColumnWidth, 375), 3100);
    m_next = formControls::captioned<xpButton>(this, "btnCalendarNext", px(kMargin, kGridTop + 480, kColumnWidth, 375),
                                               3101);
    m_picture = formControls::make<QLabel>(this, "Image2", px(kMargin, kGridTop + 1020, kColumnWidth, 1200));
    m_picture->setPixmap(calendarPicture(m_picture->size()));
    m_picture->setAlignment(Qt::AlignCenter);
    // Three lines each: a caption the column's width wraps, and the date or count.
    m_dateLabel = formControls::captioned<QLabel>(this, "lblCalendarCurrentDate",
                                                  px(kMargin, kGridTop + 2340, kColumnWidth, kDayLabelHeight), 3102);
    m_countLabel = formControls::captioned<QLabel>(
        this, "lblCalendarDivesNumber",
        px(kMargin, kGridTop + 2340 + kDayLabelHeight + 60, kColumnWidth, kDayLabelHeight), 3103);
    for (QLabel* label : {m_dateLabel, m_countLabel}) {
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    m_monthView = new QWidget(this);
    m_monthView->setObjectName(QStringLiteral("MonthView1"));
    m_monthView->move(twips::toPixels(kGridLeft), twips::toPixels(kGridTop));
    // Must be set before setGrid(), which opens the grid on this day's month and selects the day
    // in its widgets.
    m_value = QDate::currentDate();
    setGrid(1);

    // clicked comes from the user alone; setChecked() from code does not emit it.
    connect(m_scope, &QCheckBox::clicked, this, &CalendarPage::chkCurrentLogbook_Click);
    connect(m_previous, &xpButton::Click, this, &CalendarPage::btnCalendarPrevious_Click);
    connect(m_next, &xpButton::Click, this, &CalendarPage::btnCalendarNext_Click);
}

// Replaces the month widgets by columns × columns new ones and starts the grid at the month of
// m_value. The old widgets are deleted at once, so this must not run inside a signal of one of
// them.
void CalendarPage::setGrid(int columns) {
    ++m_drawing;
    for (QCalendarWidget* month : m_months) delete month;
    m_months.clear();
    m_columns = columns;
    QSize size;
    for (int i = 0; i < columns * columns; ++i) {
        auto* month = new QCalendarWidget(m_monthView);
        month->setObjectName(QStringLiteral("MonthView1_%1").arg(i));
        month->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        month->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
        // The first widget's size hint serves for the whole grid, which keeps rows and columns
        // aligned.
        if (size.isEmpty()) size = month->sizeHint();
        const int gap = twips::toPixels(kGridGap);
        // Filled row by row: with 3 columns, widget 5 stands in column 5 % 3 = 2 of row 5 / 3 = 1,
        // both counted from 0.
        month->setGeometry((i % columns) * (size.width() + gap), (i / columns) * (size.height() + gap), size.width(),
                           size.height());
        month->show();
        connect(month, &QCalendarWidget::currentPageChanged, this,
                [this, i](int year, int m) { monthPageChanged(i, year, m); });
        connect(month, &QCalendarWidget::selectionChanged, this, [this, month] { daySelected(month); });
        // A click on the day already selected shows it again.
        connect(month, &QCalendarWidget::clicked, this, [this](QDate day) {
            if (!m_drawing) dateClick(day);
        });
        m_months.push_back(month);
    }
    const int gap = twips::toPixels(kGridGap);
    m_monthView->resize(columns * size.width() + (columns - 1) * gap, columns * size.height() + (columns - 1) * gap);
    --m_drawing;
    showMonths(firstOfMonth(m_value));
}

void CalendarPage::showMonths(const QDate& first) {
    // Without this guard the calls below would come back through monthPageChanged() and
    // daySelected() and start showMonths() again halfway through the loop.
    ++m_drawing;
    m_firstMonth = first;
    for (size_t i = 0; i < m_months.size(); ++i) {
        const QDate month = first.addMonths(static_cast<int>(i));
        // Every month widget holds the selected day; each shows its own month.
        m_months[i]->setSelectedDate(m_value);
        // Turns the page without changing the selection, so a widget can hold a selected day
        // outside the month it shows.
        m_months[i]->setCurrentPage(month.year(), month.month());
    }
    --m_drawing;
    refreshBoldDays();
}

void CalendarPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The page already counts as visible when its show event arrives, so these calls draw instead
    // of noting the work again. exchange() clears each note as it is read. Only the last day asked
    // for was kept.
    if (const std::optional<QDate> day = std::exchange(m_labelsPending, std::nullopt)) dateClick(*day);
    if (std::exchange(m_boldDaysPending, false)) refreshBoldDays();
}

void CalendarPage::refreshBoldDays() {
    if (!isVisible()) {
        m_boldDaysPending = true;
        return;
    }
    // -1 stands for the whole tree. The value is kept so that selectionChanged() can tell whether
    // the drawn bold days still fit the scope; while the page is hidden it keeps describing what
    // was last drawn.
    m_boldLogbook = m_presenter.logbookScope() ? Settings::instance().currentLogbookID() : -1;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    for (size_t i = 0; i < m_months.size(); ++i) {
        QCalendarWidget* widget = m_months[i];
        // The month and the days of its neighbours that its six weeks show.
        const QDate month = m_firstMonth.addMonths(static_cast<int>(i));
        // Six weeks are 42 cells, and a 28-day month leaves 14 of them to its neighbours, so 14
        // days on either side are enough. March of a common year is read from 15 February for 31 +
        // 28 = 59 days, to 14 April.
        const QDate start = month.addDays(-14);
        const int count = month.daysInMonth() + 28;
        const std::vector<bool> days = m_presenter.boldDays(start, count);
        // A null date clears all the widget's date formats; otherwise days made bold for an
        // earlier month or scope would stay bold.
        widget->setDateTextFormat(QDate(), QTextCharFormat());
        for (int d = 0; d < count; ++d)
            if (days[static_cast<size_t>(d)]) widget->setDateTextFormat(start.addDays(d), bold);
    }
}

// Selects the day without touching the labels; callers follow with dateClick(). The grid stays put
// when it already shows the day's month: a 2 × 2 grid starting in March keeps its place for May,
// but starts anew at July for a day in July. An invalid day changes nothing.
void CalendarPage::setValue(const QDate& day) {
    if (!day.isValid()) return;
    m_value = day;
    const QDate month = firstOfMonth(day);
    const int shown = static_cast<int>(m_months.size());
    const bool inGrid = month >= m_firstMonth && month < m_firstMonth.addMonths(shown);
    showMonths(inGrid ? m_firstMonth : month);
}

// Fills the labels only: neither m_value nor the grid moves.
void CalendarPage::dateClick(const QDate& day) {
    if (!isVisible()) {
        m_labelsPending = day;
        return;
    }
    showCaptioned(m_dateLabel, CalendarPresenter::currentDateCaption(), m_presenter.currentDateText(day));
    showCaptioned(m_countLabel, CalendarPresenter::divesNumberCaption(), m_presenter.divesNumberText(day));
}

void CalendarPage::showToday() {
    const QDate today = QDate::currentDate();
    setValue(today);
    dateClick(today);
}

void CalendarPage::treeRebuilt() {
    // Comes first so that the presenter has the box's state before the bold days are asked of it.
    refreshScope();
    refreshBoldDays();
}

void CalendarPage::selectionChanged(bool scopeEnabled) {
    m_scope->setEnabled(scopeEnabled);
    refreshScope();
    dateClick(m_value);
    const int32_t logbook = m_presenter.logbookScope() ? Settings::instance().currentLogbookID() : -1;
    // Moving between dives within one scope changes only the labels, which spares a redraw of the
    // whole grid.
    if (logbook != m_boldLogbook) refreshBoldDays();
}

void CalendarPage::refreshScope() {
    m_presenter.setScopeChecked(m_scope->isChecked());
    m_scope->setText(m_presenter.scopeCaption());
}

void CalendarPage::chkCurrentLogbook_Click() {
    refreshScope();
    dateClick(QDate::currentDate());
    refreshBoldDays();
}

void CalendarPage::walk(const CalendarPresenter::Walk& w) {
    // A walk without a day carries a message instead, and the selected day stays.
    if (!w.day) {
        msgBox(w.message);
        return;
    }
    setValue(*w.day);
    dateClick(*w.day);
}

void CalendarPage::btnCalendarPrevious_Click() { walk(m_presenter.previous(m_value)); }
void CalendarPage::btnCalendarNext_Click() { walk(m_presenter.next(m_value)); }

void CalendarPage::monthPageChanged(int index, int year, int month) {
    // Also keeps the page turns made by showMonths() from shifting the grid.
    if (m_drawing) return;
    // The user turned one month's page: the whole grid turns with it.
    showMonths(QDate(year, month, 1).addMonths(-index));
}

void CalendarPage::daySelected(QCalendarWidget* month) {
    if (m_drawing) return;
    // Must be stored before showMonths(), which writes m_value into each widget and would
    // otherwise put the old day back.
    m_value = month->selectedDate();
    dateClick(m_value);
    // The other months hold the same day.
    showMonths(m_firstMonth);
}

void CalendarPage::sizeMonthGrid(int tabDiveWidth, int tabDiveHeight, int monthViewTop) {
    if (m_months.empty()) return;
    const QSize month = m_months.front()->sizeHint();
    const auto k = mainFrameLayout::calendarMonths(tabDiveWidth, tabDiveHeight, monthViewTop, [&](int n) {
        // n months have n - 1 gaps between them, so three take 3 widths and 2 gaps. The sum is
        // made in pixels, as setGrid() places the widgets, and then given in twips; the height
        // passed on is that of one month.
        const int width = n * month.width() + (n - 1) * twips::toPixels(kGridGap);
        return std::pair{twips::fromPixels(width), twips::fromPixels(month.height())};
    });
    // setGrid() makes all the widgets anew and moves the grid to the selected day's month, so it
    // runs only when the count really changes.
    if (k && *k != m_columns) setGrid(*k);
}
