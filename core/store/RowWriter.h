#pragma once
// Adds a row to a table or changes one row, field by field, then stores it with
// update(). Each value is kept the way its column declares (16-bit and 32-bit
// whole numbers rounded halves to even, overflow error 6 when out of range;
// REAL as single precision; BOOLEAN as 0 or 1; DATETIME as ISO text), so what
// is stored is what the program's types can hold. Values are bound to the
// statement, never written into its text.

#include "store/DbValue.h"

#include <QString>
#include <QVariant>
#include <map>
#include <memory>
#include <vector>

class Connection;
struct ColumnInfo;

class RowWriter {
public:
    enum class Mode { AddNew, Edit };
    RowWriter(std::shared_ptr<Connection> connection, const QString& table, Mode mode,
              const QString& keyColumn = QString(), const QVariant& key = QVariant());

    // An unknown column is error 3265; the counter cannot be written (3164).
    void setField(const QString& column, const QVariant& value);
    // Stores the row. For a new row returns the counter the database gave it,
    // for an edit the number of rows changed. A refused row (duplicate DATETIME
    // of a logbook: 3022) leaves the table as it was.
    int64_t update();

    // How `value` is kept in a column of that declared type.
    static DbValue keptValue(const ColumnInfo& column, const QVariant& value);

private:
    std::shared_ptr<Connection> m_connection;
    QString m_table;
    Mode m_mode;
    const std::vector<ColumnInfo>* m_columns;
    QString m_keyColumn;
    QVariant m_key;
    std::map<size_t, DbValue> m_values;  // by column position, so the statement text is stable
};
