/*
 * Reads typed values out of a store of variants. The readers fetch the variant, look at the type
 * it was stored with, convert it, and fall back when a step fails: to the caller's default, or to
 * a null picture in readPicture. Booleans, whole numbers, reals and colours share asNumber, so
 * they accept numeric text as well as numbers.
 */
#include "gui/platform/PropertyBag.h"

#include <cmath>
#include <limits>

std::optional<QVariant> MemoryPropertyBag::read(const QString& key) const {
    const auto it = m_values.constFind(key);
    if (it == m_values.constEnd()) return std::nullopt;
    return *it;
}

namespace bag {
namespace {
// Text is trimmed first, so " 12 " gives 12. NaN and infinity count as no number, which lets the
// callers compare and cast the result.
std::optional<double> asNumber(const QVariant& v) {
    bool ok = false;
    const double d = v.typeId() == QMetaType::QString ? v.toString().trimmed().toDouble(&ok) : v.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return std::nullopt;
    return d;
}
}  // namespace

QString readText(const PropertyBag& b, const QString& key, const QString& def) {
    const auto v = b.read(key);
    if (!v || !v->canConvert<QString>()) return def;
    return v->toString();
}

bool readBool(const PropertyBag& b, const QString& key, bool def) {
    const auto v = b.read(key);
    if (!v) return def;
    if (v->typeId() == QMetaType::Bool) return v->toBool();
    if (v->typeId() == QMetaType::QString) {
        const QString t = v->toString().trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
    }
    // Text that is neither word is tried as a number: "-1" gives true, "0" false and "yes" the
    // default.
    if (const auto n = asNumber(*v)) return *n != 0.0;
    return def;
}

int16_t readInt16(const PropertyBag& b, const QString& key, int16_t def) {
    const auto v = b.read(key);
    if (!v) return def;
    const auto n = asNumber(*v);
    if (!n) return def;
    // Rounding comes before the range check: 32767.4 is kept as 32767, while 32768 gives the
    // default. The check works on the double because casting a value out of range is undefined.
    const double r = std::nearbyint(*n);
    if (r < std::numeric_limits<int16_t>::min() || r > std::numeric_limits<int16_t>::max()) return def;
    return static_cast<int16_t>(r);
}

double readReal(const PropertyBag& b, const QString& key, double def) {
    const auto v = b.read(key);
    if (!v) return def;
    return asNumber(*v).value_or(def);
}

QColor readColor(const PropertyBag& b, const QString& key, const QColor& def) {
    const auto v = b.read(key);
    if (!v) return def;
    if (v->typeId() == QMetaType::QColor) {
        const QColor c = v->value<QColor>();
        return c.isValid() ? c : def;
    }
    const auto n = asNumber(*v);
    if (!n || *n < 0 || *n > 0xFFFFFF) return def;
    const auto bgr = static_cast<uint32_t>(*n);
    // Red is the lowest byte: 255 reads as pure red and 0xFF0000 as pure blue.
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

QFont readFont(const PropertyBag& b, const QString& key, const QFont& def) {
    const auto v = b.read(key);
    if (!v) return def;
    if (v->typeId() == QMetaType::QFont) return v->value<QFont>();
    if (v->typeId() == QMetaType::QString) {
        QFont f;
        if (f.fromString(v->toString())) return f;
    }
    return def;
}

QPixmap readPicture(const PropertyBag& b, const QString& key) {
    const auto v = b.read(key);
    if (!v) return {};
    if (v->typeId() == QMetaType::QPixmap) return v->value<QPixmap>();
    if (v->typeId() == QMetaType::QImage) return QPixmap::fromImage(v->value<QImage>());
    return {};
}

void writeUnlessDefault(PropertyBag& b, const QString& key, const QVariant& value, const QVariant& def) {
    // A removed key later reads as the default its reader passes, so writer and reader have to
    // name the same one.
    if (value == def)
        b.remove(key);
    else
        b.write(key, value);
}
}  // namespace bag
