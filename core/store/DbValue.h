#pragma once
// The value of one field of a row, which may be Null. The conversions follow
// the kept types of the program: 16-bit and 32-bit whole numbers round halves
// to even and overflow (6) when they do not fit; a text that is not a number is
// a type mismatch (13); a Null read as a number or a date is error 94.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <cstdint>

class DbValue {
public:
    enum class Type { Null, Integer, Real, Text, Blob };

    DbValue() = default;
    static DbValue integer(int64_t v) {
        DbValue d;
        d.m_type = Type::Integer;
        d.m_int = v;
        return d;
    }
    static DbValue real(double v) {
        DbValue d;
        d.m_type = Type::Real;
        d.m_real = v;
        return d;
    }
    static DbValue text(QString v) {
        DbValue d;
        d.m_type = Type::Text;
        d.m_text = std::move(v);
        return d;
    }
    static DbValue blob(QByteArray v) {
        DbValue d;
        d.m_type = Type::Blob;
        d.m_blob = std::move(v);
        return d;
    }

    Type type() const { return m_type; }
    bool isNull() const { return m_type == Type::Null; }

    double toDouble() const;
    int64_t toInt64() const;
    int16_t toInt16() const;
    int32_t toInt32() const;
    float toSingle() const;
    bool toBool() const;
    // A Null text is the empty text; numbers give their decimal text.
    QString toText() const;
    QDateTime toDateTime() const;
    QByteArray toBlob() const;
    QVariant toVariant() const;

private:
    Type m_type = Type::Null;
    int64_t m_int = 0;
    double m_real = 0;
    QString m_text;
    QByteArray m_blob;
};
