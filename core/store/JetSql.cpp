/*
 * Walks a statement once, gathering plain code until a quote or bracket opens, then rewrites that
 * run with two regular expressions and copies the quoted part through unchanged. Dates pass
 * through a chain: dateLiteral() writes the # form, translate() turns it into the layout of
 * isoText(), and fromIsoText() reads that layout back. A change to one of these formats has to be
 * matched in the others.
 */
#include "store/JetSql.h"

#include "platform/AppError.h"
#include "store/DbErrors.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace jetSql {

namespace {

const QRegularExpression& dateLiteralPattern() {
    // Groups 1 to 3 are month, day and year; 4 to 6 are hour, minute and second, which may be
    // absent. The pattern checks only digit counts, so the ranges are left to the caller.
    static const QRegularExpression re(
        QStringLiteral(R"(#\s*(\d{1,2})/(\d{1,2})/(\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*#)"));
    return re;
}

const QRegularExpression& addColumnPattern() {
    static const QRegularExpression re(QStringLiteral(R"(\bADD\s+COLUMN\s+(\w+)\s+(SHORT|BIT)\b)"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

QString translateDates(const QString& code) {
    QString out;
    qsizetype last = 0;
    auto it = dateLiteralPattern().globalMatch(code);
    while (it.hasNext()) {
        const auto m = it.next();
        // Month comes first in the literal: #3/4/2021 9:05# gives year 2021, month 3, day 4 and
        // ends as '2021-03-04 09:05:00'.
        const QDate date(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
        // An absent group reads as empty text, which toInt() makes 0, so a date without a time
        // means midnight.
        const QTime time(m.captured(4).isEmpty() ? 0 : m.captured(4).toInt(), m.captured(5).toInt(),
                         m.captured(6).toInt());
        // #13/45/2021# fits the pattern but is no date; throwing here keeps it from reaching
        // SQLite half translated.
        if (!date.isValid() || !time.isValid())
            throw AppError(dbError::Other, QStringLiteral("jetSql.translate"),
                           QStringLiteral("Syntax error in date in query expression '%1'.").arg(m.captured(0)));
        out += code.mid(last, m.capturedStart() - last);
        out += QLatin1Char('\'') + isoText(QDateTime(date, time, QTimeZone::utc())) + QLatin1Char('\'');
        last = m.capturedEnd();
    }
    out += code.mid(last);
    return out;
}

QString translateColumnTypes(const QString& code) {
    QString out;
    qsizetype last = 0;
    auto it = addColumnPattern().globalMatch(code);
    while (it.hasNext()) {
        const auto m = it.next();
        const QString name = m.captured(1);
        out += code.mid(last, m.capturedStart() - last);
        // SQLite does not enforce the size of a SMALLINT, so the CHECK is what holds the column to
        // 16 bits.
        if (m.captured(2).compare(QLatin1String("short"), Qt::CaseInsensitive) == 0)
            out += QStringLiteral("ADD COLUMN %1 SMALLINT CHECK (%1 BETWEEN -32768 AND 32767)").arg(name);
        else
            out += QStringLiteral("ADD COLUMN %1 BOOLEAN NOT NULL DEFAULT 0 CHECK (%1 IN (0, 1))").arg(name);
        last = m.capturedEnd();
    }
    out += code.mid(last);
    return out;
}

QString translateCode(const QString& code) {
    if (code.isEmpty()) return code;
    QString t = code.contains(QLatin1Char('#')) ? translateDates(code) : code;
    return translateColumnTypes(t);
}

}  // namespace

QString translate(const QString& jetText) {
    // Split the text into code and quoted parts ('text', "text", [name]); only
    // the code parts are rewritten.
    QString out;
    out.reserve(jetText.size() + 16);
    QString code;
    qsizetype i = 0;
    const qsizetype n = jetText.size();
    while (i < n) {
        const QChar c = jetText[i];
        // Stays null unless c opens a quoted part, in which case it holds the character that ends
        // it.
        QChar close;
        if (c == QLatin1Char('\''))
            close = QLatin1Char('\'');
        else if (c == QLatin1Char('"'))
            close = QLatin1Char('"');
        else if (c == QLatin1Char('['))
            close = QLatin1Char(']');
        if (close.isNull()) {
            code += c;
            ++i;
            continue;
        }
        // Each run of code is translated by itself, so neither pattern can match across a quoted
        // part.
        out += translateCode(code);
        code.clear();
        qsizetype j = i + 1;
        while (j < n) {
            if (jetText[j] == close) {
                // A doubled quote stands for itself inside a quoted text.
                if (close != QLatin1Char(']') && j + 1 < n && jetText[j + 1] == close) {
                    // In 'O''Brien' the pair after the O is stepped over, and the part ends at the
                    // last quote.
                    j += 2;
                    continue;
                }
                break;
            }
            ++j;
        }
        const qsizetype end = j < n ? j + 1 : n;  // an unclosed quote runs to the end; SQLite refuses it
        out += jetText.mid(i, end - i);
        i = end;
    }
    out += translateCode(code);
    return out;
}

QString dateLiteral(const QDateTime& value) {
    // NULL goes out without quotes or # signs, so it is the keyword in the statement and
    // translate() leaves it alone.
    if (!value.isValid()) return QStringLiteral("NULL");
    return value.toString(QStringLiteral("'#'MM'/'dd'/'yyyy' 'HH':'mm'#'"));
}

QString isoText(const QDateTime& value) { return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

QDateTime fromIsoText(const QString& text) {
    // Date and time are read apart so no local zone rule (a daylight-saving gap)
    // can refuse or shift a recorded wall-clock time.
    // The stored form, read by hand: this runs for every dive loaded.
    if (text.size() == 19 && text[4] == QLatin1Char('-') && text[7] == QLatin1Char('-') &&
        text[10] == QLatin1Char(' ') && text[13] == QLatin1Char(':') && text[16] == QLatin1Char(':')) {
        auto number = [&text](int from, int length) {
            int v = 0;
            for (int k = from; k < from + length; ++k) {
                // Characters below '0' wrap to huge unsigned values, so the single test against 9
                // catches those on both sides of the digits.
                const unsigned d = static_cast<unsigned>(text[k].unicode()) - u'0';
                if (d > 9) return -1;
                v = v * 10 + static_cast<int>(d);
            }
            return v;
        };
        const QDate date(number(0, 4), number(5, 2), number(8, 2));
        const QTime time(number(11, 2), number(14, 2), number(17, 2));
        // The zone made once: making it looks it up each time.
        static const QTimeZone utc = QTimeZone::utc();
        if (date.isValid() && time.isValid()) return QDateTime(date, time, utc);
        // A text with the separators of the stored form is decided here and does not fall through
        // to the slower parsing below.
        return QDateTime();
    }
    // The looser forms: blanks around the text, a date alone, a T as separator, or a time without
    // seconds.
    const QString t = text.trimmed();
    const QDate date = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid()) return QDateTime();
    if (t.size() == 10) return QDateTime(date, QTime(0, 0), QTimeZone::utc());
    // A valid date took ten characters and the size of exactly ten has returned, so t[10] exists.
    if (t[10] != QLatin1Char(' ') && t[10] != QLatin1Char('T')) return QDateTime();
    const QString rest = t.mid(11);
    QTime time = QTime::fromString(rest, QStringLiteral("HH:mm:ss"));
    if (!time.isValid()) time = QTime::fromString(rest, QStringLiteral("HH:mm"));
    if (!time.isValid()) return QDateTime();
    return QDateTime(date, time, QTimeZone::utc());
}

}  // namespace jetSql
