#pragma once
// The property store of a window: the program's own controls keep their
// design-time properties in it under fixed keys, read when the window loads and
// written when the window's design is saved. The window decides where the bag
// lives (in memory, a file of its own); the controls only read and write keys.
//
// Reading never fails: a value that is missing, of the wrong kind or out of range
// for its type reads as the default the caller gives, so a damaged store can
// never stop a window from loading.

#include <QColor>
#include <QFont>
#include <QMap>
#include <QPixmap>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

class PropertyBag {
public:
    virtual ~PropertyBag() = default;
    virtual std::optional<QVariant> read(const QString& key) const = 0;
    virtual void write(const QString& key, const QVariant& value) = 0;
    virtual void remove(const QString& key) = 0;
};

// A bag held in memory (also what tests use).
class MemoryPropertyBag final : public PropertyBag {
public:
    std::optional<QVariant> read(const QString& key) const override;
    void write(const QString& key, const QVariant& value) override { m_values.insert(key, value); }
    void remove(const QString& key) override { m_values.remove(key); }
    bool contains(const QString& key) const { return m_values.contains(key); }
    QStringList keys() const { return m_values.keys(); }

private:
    QMap<QString, QVariant> m_values;
};

namespace bag {
QString readText(const PropertyBag& b, const QString& key, const QString& def);
// Booleans accept true/false, "True"/"False" and numbers (0 false, other true).
bool readBool(const PropertyBag& b, const QString& key, bool def);
// Whole numbers that do not fit 16 bits read as the default.
int16_t readInt16(const PropertyBag& b, const QString& key, int16_t def);
double readReal(const PropertyBag& b, const QString& key, double def);
// Colours as QColor or as a 0x00BBGGRR number.
QColor readColor(const PropertyBag& b, const QString& key, const QColor& def);
// Fonts as QFont or as the text of QFont::toString().
QFont readFont(const PropertyBag& b, const QString& key, const QFont& def);
QPixmap readPicture(const PropertyBag& b, const QString& key);

// Writes the value, or removes the key when the value equals its default
// (controls that store only what differs from their defaults).
void writeUnlessDefault(PropertyBag& b, const QString& key, const QVariant& value, const QVariant& def);
}  // namespace bag
