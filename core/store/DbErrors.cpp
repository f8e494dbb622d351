/*
 * Turns a failed SQLite call into the store's AppError by trying the exact extended code first and
 * its low byte second; a code that neither switch names becomes Other with SQLite's own message.
 */
#include "store/DbErrors.h"

#include <sqlite3.h>

namespace dbError {

AppError fromSqlite(int rc, sqlite3* db, const QString& source) {
    // The handle keeps only the message of its latest call, so this has to run before anything
    // else uses `db`. Without a handle, the general text for the code stands in.
    const QString detail = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    switch (rc) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return AppError(DuplicateKey, source,
                        QStringLiteral("The changes were not made because they would create duplicate values in "
                                       "the index or primary key (%1).")
                            .arg(detail));
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return AppError(RelatedRecordRequired, source,
                        QStringLiteral("The row was not added or changed because it needs a related row in "
                                       "table 'FILE'."));
    case SQLITE_CONSTRAINT_CHECK:
    case SQLITE_CONSTRAINT_NOTNULL:
        return AppError(ValidationRule, source,
                        QStringLiteral("A value is not allowed in its column (%1).").arg(detail));
    // Other codes fall through to the second switch, which looks at the primary code alone.
    default: break;
    }
    // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
    // 0xff gives 5, SQLITE_BUSY.
    switch (rc & 0xff) {
    case SQLITE_READONLY:
        return AppError(ReadOnly, source, QStringLiteral("Cannot update. Database is read-only (%1).").arg(detail));
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return AppError(FileInUse, source,
                        QStringLiteral("The database is in use by another program (%1).").arg(detail));
    case SQLITE_NOTADB:
        return AppError(NotADatabase, source, QStringLiteral("Unrecognized database format (%1).").arg(detail));
    case SQLITE_CORRUPT: return AppError(Corrupt, source, QStringLiteral("The database is damaged (%1).").arg(detail));
    case SQLITE_CANTOPEN:
        return AppError(FileNotFound, source, QStringLiteral("Could not open the database (%1).").arg(detail));
    // Constraints not named above end here. A duplicate reported as plain 19 would too, so
    // DuplicateKey depends on `rc` being the extended code.
    case SQLITE_CONSTRAINT:
        return AppError(ValidationRule, source,
                        QStringLiteral("A value is not allowed in its column (%1).").arg(detail));
    default: return AppError(Other, source, detail);
    }
}

}  // namespace dbError
