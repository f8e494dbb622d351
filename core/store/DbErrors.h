#pragma once
// Error numbers of the logbook store and the translation of SQLite's result
// codes into them. Callers interpret only the duplicate key (3022); the other
// numbers say to the user what went wrong in the words of an error box.

#include "platform/AppError.h"

#include <QString>

struct sqlite3;

namespace dbError {
inline constexpr int32_t DuplicateKey = ErrorNumber::DuplicateKey;  // 3022
inline constexpr int32_t FileNotFound = 3024;                       // the database file does not exist
inline constexpr int32_t ReadOnly = 3027;                           // the file or its folder cannot be written
inline constexpr int32_t NoTransaction = 3034;                      // commit without a transaction
inline constexpr int32_t FileInUse = 3045;                          // another process holds the file locked
inline constexpr int32_t Corrupt = 3049;                            // the file is damaged
inline constexpr int32_t NullValue = 94;                            // a Null read as a number or a date
inline constexpr int32_t ParameterCount = 3061;                     // a statement given too few or too many values
inline constexpr int32_t RelatedRecordRequired = 3201;              // a dive for a logbook that does not exist
inline constexpr int32_t ItemNotFound = 3265;                       // no such column in the row
inline constexpr int32_t ValidationRule = 3317;                     // a value the column refuses
inline constexpr int32_t NotADatabase = 3343;                       // the file is not a logbook database
inline constexpr int32_t Other = ErrorNumber::DatabaseError;

// The error for a failed SQLite call: `rc` the (extended) result code, `db` for
// its message (may be null), `source` the operation of the store.
AppError fromSqlite(int rc, sqlite3* db, const QString& source);
}  // namespace dbError
