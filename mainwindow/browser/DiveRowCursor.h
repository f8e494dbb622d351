#pragma once
// The main window's bound dive row: the rows of the dive-list query
// (Settings.currentFilter), one of which is current, and the edits the diver
// typed into the fields bound to it that are not stored yet.
//
// requery() keeps only what the tree and the title need of each row (id,
// logbook, date, simulated, whether it has samples), never the notes or the
// picture. Rows are found by DIVE_ID in constant time.
//
// Pending edits belong to the DIVE_ID they were typed for: moving to another
// row or running the query again never carries them over, and updateRecord()
// writes each only into its own row. An edit for a row that another program
// deleted in the meantime has nowhere to go: it is dropped, and the result
// names the dive so the diver can be told.

#include "platform/AppError.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class DiveRowCursor {
public:
    struct Row {
        int32_t diveID = 0;
        QString fileID;    // as stored, so a blank or damaged logbook id can be told apart
        QString dateTime;  // ISO text; empty when the column is Null
        bool isSimul = false;
        bool hasSampleText = false;     // SAMPLE neither Null nor empty
        bool hasSampleTrimmed = false;  // ... nor only blanks
    };

    // What a store of the pending edits came to.
    struct WriteResult {
        enum class Kind { Stored, TooLong, Failed };
        Kind kind = Kind::Stored;
        std::optional<AppError> error;
        // Stored: the dives whose rows were gone, whose edits were dropped.
        std::vector<int32_t> goneDives;
        bool ok() const { return kind == Kind::Stored; }
    };

    void setDatabaseName(const QString& path) { m_databaseName = path; }
    QString databaseName() const { return m_databaseName; }
    void setRecordSource(const QString& sql) { m_recordSource = sql; }
    QString recordSource() const { return m_recordSource; }

    // Runs the record source again. The row that was current stays current when
    // it is still there, otherwise the first row is (none when there are no rows).
    // Throws AppError when the database cannot be read; the rows are then empty.
    void requery();
    // The narrow statement requery() runs for a dive-list query.
    static QString narrowQuery(const QString& recordSource);

    const std::vector<Row>& rows() const { return m_rows; }
    bool isEmpty() const { return m_rows.empty(); }
    int recordCount() const { return static_cast<int>(m_rows.size()); }
    // 0-based position of the current row; -1 when it stands on none.
    int absolutePosition() const { return m_position; }
    const Row* currentRow() const;
    // The position of a dive's row, or -1.
    int positionOf(int32_t diveID) const { return m_byId.value(diveID, -1); }
    // Makes the dive's row current (and tells `repositioned`); false, and no
    // move, when the rows hold no such dive.
    bool findDive(int32_t diveID);
    void moveTo(int position);

    // A column of the current row as the bound fields show it: a pending edit
    // when there is one, else the stored value (a Null as an invalid QVariant).
    // Throws AppError for a name that is not a column or an unreadable database.
    QVariant field(const QString& column) const;

    // Typing into a bound field of the current row; nothing without a current row.
    void setPendingEdit(const QString& column, const QVariant& value);
    bool hasPendingEdits() const { return !m_pending.empty(); }
    bool hasPendingEdit(int32_t diveID) const { return m_pending.count(diveID) != 0; }
    std::optional<QVariant> pendingEdit(int32_t diveID, const QString& column) const;
    // Forgets what was typed for the current row.
    void cancelUpdate();
    // Forgets every pending edit, of every row (the diver chose to discard them).
    void discardPendingEdits() { m_pending.clear(); }
    // Stores every pending edit into its own row. On failure the edits stay
    // pending and the rows are as they were. Edits of rows deleted behind the
    // window are dropped and named in the result.
    WriteResult updateRecord();
    // Writes one column of the current row at once (the list boxes of the notes
    // page); a pending edit of that column is replaced by it.
    WriteResult editColumn(const QString& column, const QVariant& value);

    // Told whenever the current row changes.
    std::function<void()> repositioned;

private:
    static WriteResult failure(const AppError& e);
    void index();

    QString m_databaseName;
    QString m_recordSource;
    std::vector<Row> m_rows;
    QHash<int32_t, int> m_byId;
    int m_position = -1;
    std::map<int32_t, std::map<QString, QVariant>> m_pending;  // DIVE_ID -> column -> value
};
