/*
 * Turns a stored date and time into locale text or a day key by taking digits from fixed
 * positions, without building a date-time object. text() checks the shape, then the calendar and
 * clock ranges, and hands six numbers to two Format objects. These are split from the system
 * locale's patterns at first use and kept until the program ends, so a later change of locale is
 * not picked up. Each Format is a list of parts that write() walks for every date.
 */
#include "browser/GeneralDate.h"

#include <QDate>
#include <QLocale>
#include <QTime>
#include <vector>

namespace {
bool isStoredForm(const QString& iso) {
    // The length is tested first, so the fixed positions read below exist. A date without a time,
    // or one with milliseconds, fails here.
    if (iso.size() != 19 || iso[4] != QLatin1Char('-') || iso[7] != QLatin1Char('-') || iso[10] != QLatin1Char(' ') ||
        iso[13] != QLatin1Char(':') || iso[16] != QLatin1Char(':'))
        return false;
    for (int k : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18})
        if (!iso[k].isDigit()) return false;
    return true;
}

// Needs text that passed isStoredForm(), as it checks nothing itself. From "2024-05-07 14:30:00",
// start 5 and length 2 give 0, then 0 * 10 + 5 = 5.
int number(const QString& iso, int from, int length) {
    int v = 0;
    for (int k = from; k < from + length; ++k) v = v * 10 + (iso[k].unicode() - u'0');
    return v;
}

// A locale's date or time format, split once into fields and literal text, so
// thousands of tree nodes are written without parsing the format each time.
class Format {
public:
    Format(const QLocale& locale, const QString& format) : m_locale(locale) {
        for (int k = 0; k < format.size();) {
            const QChar c = format[k];
            if (c == QLatin1Char('\'')) {
                // Quoted literal; two quotes stand for one.
                QString text;
                ++k;
                while (k < format.size()) {
                    if (format[k] == QLatin1Char('\'')) {
                        // Inside quotes a doubled quote is text and the literal goes on:
                        // 'o''clock' gives o'clock. A single one ends it, and a literal without an
                        // end runs to the end of the format.
                        if (k + 1 < format.size() && format[k + 1] == QLatin1Char('\'')) {
                            text += QLatin1Char('\'');
                            k += 2;
                            continue;
                        }
                        ++k;
                        break;
                    }
                    text += format[k++];
                }
                m_parts.push_back({QChar(), 0, text});
                continue;
            }
            // Equal letters form one part, since their number chooses the style: dd.MM.yyyy
            // becomes d with run 2, a dot, M with run 2, a dot, y with run 4.
            int run = 1;
            while (k + run < format.size() && format[k + run] == c) ++run;
            if (QStringLiteral("dMyhHmsAazt").contains(c)) {
                // Noted while splitting, because the hour usually stands before the AM/PM mark and
                // write() must already know of it when it reaches the hour.
                if (c == QLatin1Char('A') || c == QLatin1Char('a')) m_twelveHours = true;
                // "AP" and "ap" are one field.
                if ((c == QLatin1Char('A') || c == QLatin1Char('a')) && k + 1 < format.size() &&
                    (format[k + 1] == QLatin1Char('P') || format[k + 1] == QLatin1Char('p')))
                    run = 2;
                m_parts.push_back({c, run, QString()});
            } else {
                m_parts.push_back({QChar(), 0, format.mid(k, run)});
            }
            k += run;
        }
    }

    QString write(int year, int month, int day, int hour, int minute, int second) const {
        QString out;
        out.reserve(24);
        // Takes 0 to 99 only, as it writes exactly two digits: 7 gives 07.
        auto two = [&out](int v) {
            out += QLatin1Char(static_cast<char>('0' + v / 10));
            out += QLatin1Char(static_cast<char>('0' + v % 10));
        };
        for (const Part& p : m_parts) {
            if (p.field.isNull()) {
                out += p.text;
                continue;
            }
            switch (p.field.unicode()) {
            case u'd':
                // Three letters give the short day name and four or more the long one; the month
                // below follows the same rule.
                if (p.run >= 3)
                    out += m_locale.dayName(QDate(year, month, day).dayOfWeek(),
                                            p.run == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
                else if (p.run == 2)
                    two(day);
                else
                    out += QString::number(day);
                break;
            case u'M':
                if (p.run >= 3)
                    out += m_locale.monthName(month, p.run == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
                else if (p.run == 2)
                    two(month);
                else
                    out += QString::number(month);
                break;
            case u'y':
                // 2024 % 100 gives 24; with other runs the year is written in full, without
                // leading zeros.
                if (p.run == 2)
                    two(year % 100);
                else
                    out += QString::number(year);
                break;
            case u'h':
            case u'H': {
                int h = hour;
                // On a twelve-hour clock 0 and 12 both show as 12, and 13 as 1. H keeps the
                // 24-hour value even beside an AM/PM mark.
                if (p.field == QLatin1Char('h') && m_twelveHours) h = hour % 12 == 0 ? 12 : hour % 12;
                if (p.run >= 2)
                    two(h);
                else
                    out += QString::number(h);
                break;
            }
            case u'm':
                if (p.run >= 2)
                    two(minute);
                else
                    out += QString::number(minute);
                break;
            case u's':
                if (p.run >= 2)
                    two(second);
                else
                    out += QString::number(second);
                break;
            case u'A':
            case u'a': {
                // Noon counts as PM and midnight as AM.
                QString ampm = hour < 12 ? m_locale.amText() : m_locale.pmText();
                out += p.field == QLatin1Char('a') ? ampm.toLower() : ampm.toUpper();
                break;
            }
            default: break;  // z and t: a stored time has neither milliseconds nor a zone
            }
        }
        return out;
    }

private:
    struct Part {
        QChar field;  // null for literal text
        int run;
        QString text;
    };
    QLocale m_locale;
    std::vector<Part> m_parts;
    bool m_twelveHours = false;
};

struct Formats {
    // Has to stay the first member: members are initialised in the order they are declared, and
    // both formats below read it.
    QLocale locale = QLocale::system();
    Format date{locale, locale.dateFormat(QLocale::ShortFormat)};
    Format time{locale, [](QString t) {
                    // The long time of the locale without its time-zone name: a stored time has none.
                    t.remove(QLatin1Char('t'));
                    // Drops the blank left where the zone stood: "HH:mm:ss t" becomes "HH:mm:ss".
                    return t.trimmed();
                }(locale.timeFormat(QLocale::LongFormat))};
};
}  // namespace

namespace generalDate {

QString text(const QString& iso) {
    if (!isStoredForm(iso)) return QString();
    const int year = number(iso, 0, 4), month = number(iso, 5, 2), day = number(iso, 8, 2);
    const int hour = number(iso, 11, 2), minute = number(iso, 14, 2), second = number(iso, 17, 2);
    // The shape check lets through 2023-02-30 or an hour of 25; they stop here, so write() gets
    // only real dates and times.
    if (!QDate::isValid(year, month, day) || !QTime::isValid(hour, minute, second)) return QString();
    static const Formats f;
    QString out = f.date.write(year, month, day, hour, minute, second);
    if (hour != 0 || minute != 0 || second != 0)
        out += QLatin1Char(' ') + f.time.write(year, month, day, hour, minute, second);
    return out;
}

QString dayKey(const QString& iso) {
    // Checks the shape alone, so the key is not proof of a calendar day: "2023-02-30 00:00:00"
    // gives 20230230.
    if (!isStoredForm(iso)) return QString();
    return iso.left(4) + iso.mid(5, 2) + iso.mid(8, 2);
}

}  // namespace generalDate
