/*
 * Loads the text table from a resource into one hash keyed by base number plus language offset,
 * and answers lookups from it. Each row passes through unescape() and keepMarksWithTheirWords()
 * once, while loading. getString() adds the offset of the configured language at every call, so a
 * change of language needs no reload.
 */
#include "texts/Texts.h"

#include "model/Settings.h"

#include <QFile>
#include <QHash>
#include <QTextStream>
#include <algorithm>

namespace {
// Offsets lie 10000 apart, so base numbers must stay below 10000 or languages would overlap. The
// -1 for an unknown code makes the loader skip the row.
int32_t languageOffset(const QString& code) {
    if (code == QLatin1String("it")) return 0;
    if (code == QLatin1String("en")) return 10000;
    if (code == QLatin1String("fr")) return 20000;
    if (code == QLatin1String("de")) return 30000;
    if (code == QLatin1String("pt")) return 40000;
    if (code == QLatin1String("es")) return 50000;
    return -1;
}

QString unescape(const QString& s) {
    if (!s.contains(QLatin1Char('\\'))) return s;
    QString out;
    out.reserve(s.size());
    for (int i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('\\') && i + 1 < s.size()) {
            // Takes the escaped character along with its backslash, so a doubled backslash
            // followed by n gives a backslash and an n, not a line break. A lone backslash at the
            // end is kept.
            const QChar n = s[++i];
            if (n == QLatin1Char('n'))
                out += QLatin1Char('\n');
            else if (n == QLatin1Char('t'))
                out += QLatin1Char('\t');
            else
                out += n;
        } else {
            out += s[i];
        }
    }
    return out;
}

// French sets a blank before a colon, a semicolon, a question and an
// exclamation mark: no line may end there, or the mark would stand alone on
// the next one. The blank is a no-break space, as wide as a blank.
QString keepMarksWithTheirWords(QString text) {
    for (qsizetype i = 1; i < text.size(); ++i)
        if (text[i - 1] == QLatin1Char(' ') && QStringView(u":;?!").contains(text[i])) text[i - 1] = QChar(0x00A0);
    return text;
}

// The table is compiled into the program; it is read once, on first use.
const QHash<int32_t, QString>& table() {
    static const QHash<int32_t, QString> t = [] {
        QHash<int32_t, QString> h;
        QFile f(QStringLiteral(":/texts/texts.tsv"));
        // An empty table is then kept for the whole run, and every lookup gives "".
        if (!f.open(QIODevice::ReadOnly)) return h;
        QTextStream in(&f);
        in.setEncoding(QStringConverter::Utf8);
        while (!in.atEnd()) {
            const QString line = in.readLine();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
            const int t1 = line.indexOf(QLatin1Char('\t'));
            // Only the first two tabs separate fields; later ones belong to the text.
            const int t2 = t1 < 0 ? -1 : line.indexOf(QLatin1Char('\t'), t1 + 1);
            if (t2 < 0) continue;
            bool ok = false;
            const int base = line.left(t1).toInt(&ok);
            const int32_t offset = languageOffset(line.mid(t1 + 1, t2 - t1 - 1));
            if (!ok || offset < 0) continue;
            // Base 1604 with code en is stored under 11604. A repeated number replaces the earlier
            // text.
            h.insert(base + offset, keepMarksWithTheirWords(unescape(line.mid(t2 + 1))));
        }
        return h;
    }();
    return t;
}
}  // namespace

namespace texts {
QString byNumber(int32_t number) { return table().value(number); }
bool contains(int32_t number) { return table().contains(number); }
QList<int32_t> numbers() {
    QList<int32_t> n = table().keys();
    std::sort(n.begin(), n.end());
    return n;
}
}  // namespace texts

QString getString(int32_t id) {
    const auto offset = Settings::instance().languageResourceOffsetIfKnown();
    if (!offset) return QString();
    return texts::byNumber(id + *offset);
}

QString getStringReplace(int16_t id, const QStringList& pairs) {
    QString text = getString(id);
    for (int i = 0; i + 1 < pairs.size(); i += 2) {
        // An empty search text would match between all characters. Pairs work on the result of
        // earlier ones: a to b, then b to c, turns "a" into "c".
        if (pairs[i].isEmpty()) continue;
        text.replace(pairs[i], pairs[i + 1], Qt::CaseSensitive);
    }
    return text;
}
