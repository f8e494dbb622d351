#pragma once
// The main window's bound dive row: the rows of the dive-list query
// (Settings.currentFilter), one of which is current, and the edits the diver
// typed into the fields bound to it that are not stored yet.
//
// The rows are not read ahead: the cursor reads the one row it stands on, by
// DIVE_ID under the query's conditions, and keeps of it only what the tree and
// the title need (id, logbook, date, simulated, whether it has samples), never
// the notes or the picture. So the cost of a move does not grow with the
// logbook.
//
// The logbook is opened at the first read and stays open while the cursor
// lives: every operation of the window that opens the same file in the
// default workspace shares this one connection.
//
// Pending edits belong to the DIVE_ID they were typed for: moving to another
// row or running the query again never carries them over, and updateRecord()
// writes each only into its own row. An edit for a row that another program
// deleted in the meantime has nowhere to go: it is dropped, and the result
// names the dive so the diver can be told (so does editColumn()).

#include "platform/AppError.h"
#include "store/Database.h"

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

    // A new file closes the one held open.
    void setDatabaseName(const QString& path);
    QString databaseName() const { return m_databaseName; }
    void setRecordSource(const QString& sql) { m_recordSource = sql; }
    QString recordSource() const { return m_recordSource; }
    // The logbook, opened at the first call and held open from then on.
    // Throws AppError when it cannot be opened (and tries again next time).
    Database& database() const;
    // Lets go of the held connection; the next read opens the file again. For
    // a process that must not write through a connection it inherited (a
    // child that gave up the rights to the file).
    void releaseDatabase() { m_db.close(); }

    // Runs the record source again for the current row: it stays current,
    // read anew, when the rows still hold it; otherwise no row is current.
    // Throws AppError when the database cannot be read; no row is current then.
    void requery();

    const Row* currentRow() const { return m_row ? &*m_row : nullptr; }
    // Makes the dive's row current (and tells `repositioned`); false, and no
    // move, when the rows hold no such dive. Throws AppError when the database
    // cannot be read; the current row stays then.
    bool findDive(int32_t diveID);
    // Stands on `row` again, as read before, without reading (and tells `repositioned`).
    void restore(const std::optional<Row>& row);
    // The dive was deleted: the cursor no longer stands on it.
    void forgetDive(int32_t diveID);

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
    // page); a pending edit of that column is replaced by it. When another
    // program deleted the row, the dive's pending edits are dropped with the
    // value and the result names the dive.
    WriteResult editColumn(const QString& column, const QVariant& value);

    // Told whenever the current row changes.
    std::function<void()> repositioned;

private:
    static WriteResult failure(const AppError& e);
    // The row of a dive under the record source, or none.
    std::optional<Row> read(int32_t diveID);
    void moved() {
        if (repositioned) repositioned();
    }

    QString m_databaseName;
    QString m_recordSource;
    mutable Database m_db;  // held open: the window's one connection
    std::optional<Row> m_row;
    std::map<int32_t, std::map<QString, QVariant>> m_pending;  // DIVE_ID -> column -> value
};
