#pragma once
// What the date dialog shows and gives back: the dive's present date and time
// as the tree shows it, the two pickers started on the stored value, and after
// OK the chosen date joined with the chosen time. bOk is false whenever the
// dialog opens, so a Cancel never counts as the OK of an earlier use.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

class ModifyDateTimePresenter {
public:
    // Readies the dialog for a dive; clears bOk.
    void open(const QString& currentText, const QDateTime& current) {
        m_currentText = currentText;
        m_date = current.date();
        m_time = current.time();
        bOk = false;
        newDateTime = QDateTime();
    }
    QString currentText() const { return m_currentText; }
    QDate date() const { return m_date; }
    QTime time() const { return m_time; }
    void setDate(const QDate& d) { m_date = d; }
    void setTime(const QTime& t) { m_time = t; }

    void OKButton_Click() {
        newDateTime = QDateTime(m_date, m_time, Qt::UTC);  // wall-clock time: no zone rule applies
        bOk = true;
    }
    void CancelButton_Click() { bOk = false; }

    QDateTime newDateTime;
    bool bOk = false;

private:
    QString m_currentText;
    QDate m_date;
    QTime m_time;
};
