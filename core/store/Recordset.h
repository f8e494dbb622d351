#pragma once
// The rows of one query, walked forward: eof(), moveNext(), moveFirst(), and
// fields read by name or by position. A name may be qualified by its table
// ("DIVE.FILE_ID") when a join holds two columns of that name; a plain name
// gives the first of them. The record set keeps its database connection alive
// until it is closed or destroyed.

#include "store/DbValue.h"

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class Connection;
struct sqlite3_stmt;

class Recordset {
public:
    Recordset() = default;
    Recordset(std::shared_ptr<Connection> connection, sqlite3_stmt* statement);
    ~Recordset();
    Recordset(Recordset&& other) noexcept;
    Recordset& operator=(Recordset&& other) noexcept;
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    bool isOpen() const { return m_stmt != nullptr; }
    // True past the last row (and for a query without rows).
    bool eof() const { return m_eof; }
    void moveNext();
    void moveFirst();
    void close();

    int fieldCount() const { return m_names.size(); }
    QString fieldName(int index) const { return m_names.value(index); }
    // The position of a column, or -1 when the rows have no such column.
    int fieldIndex(const QString& name) const;
    // A field of the current row. An unknown name is error 3265; reading at eof is error 3021.
    DbValue field(int index) const;
    DbValue field(const QString& name) const;
    bool isNull(int index) const;
    // A numeric field without building a DbValue: nullopt for a Null, a text
    // that is a number read as one, any other text a type mismatch (13).
    std::optional<double> numberOrNull(int index) const;
    // A field stored as a whole number; nullopt for a Null and for any value
    // of another kind (a text, a real, a blob).
    std::optional<int64_t> integerOrNull(int index) const;
    // A text field as the database holds it (UTF-8); a Null gives an empty array.
    QByteArray utf8(int index) const;
    // The same without a copy: valid until the record set moves or closes.
    QByteArrayView utf8View(int index) const;
    // A field as text, as field(index).toText() gives it (a Null as "").
    QString text(int index) const;

    // Moves to the first row whose `column` equals `value`, letters compared
    // without regard to case; returns false (and stands at eof) when no row matches.
    bool findFirst(const QString& column, const QString& value);
    bool noMatch() const { return m_noMatch; }

private:
    void step();
    void checkRow(int index) const;

    std::shared_ptr<Connection> m_connection;
    sqlite3_stmt* m_stmt = nullptr;
    bool m_eof = true;
    bool m_noMatch = false;
    QStringList m_names;
    QHash<QString, int> m_index;  // upper-case plain and qualified names
};
