#include "browser/GeneralDate.h"

#include "store/JetSql.h"

#include <QDateTime>
#include <QLocale>

namespace {
bool isStoredForm(const QString& iso) {
    if (iso.size() != 19 || iso[4] != QLatin1Char('-') || iso[7] != QLatin1Char('-') || iso[10] != QLatin1Char(' '))
        return false;
    for (int k : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!iso[k].isDigit()) return false;
    return true;
}

struct Formats {
    QLocale locale = QLocale::system();
    QString date = locale.dateFormat(QLocale::ShortFormat);
    QString time = [](QString t) {
        // The long time of the locale without its time-zone name: a stored time has none.
        t.remove(QLatin1Char('t'));
        return t.trimmed();
    }(locale.timeFormat(QLocale::LongFormat));
};
}  // namespace

namespace generalDate {

QString text(const QString& iso) {
    if (!isStoredForm(iso)) return QString();
    const QDateTime dt = jetSql::fromIsoText(iso);
    if (!dt.isValid()) return QString();
    static const Formats f;
    QString out = f.locale.toString(dt.date(), f.date);
    if (dt.time() != QTime(0, 0)) out += QLatin1Char(' ') + f.locale.toString(dt.time(), f.time);
    return out;
}

QString dayKey(const QString& iso) {
    if (!isStoredForm(iso)) return QString();
    return iso.left(4) + iso.mid(5, 2) + iso.mid(8, 2);
}

}  // namespace generalDate
