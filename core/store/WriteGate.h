#pragma once
// Whether a logbook may take new rows now. Rows are only ever written into a
// logbook at the current schema version: one that could not be checked or
// upgraded at start-up (another program held it) would otherwise get rows in
// the new form under an old version mark. Writers ask before their first write
// (the download before it reads the dive computer); the answer is the schema
// gate's, which says why not. Tests may install a test of their own.

#include <QString>
#include <functional>

namespace writeGate {

// Answers for the database file at `path`; false after telling the user why.
using Check = std::function<bool(const QString& path)>;

// Installs `check` (null: none); returns the one it replaces.
Check install(Check check);

bool allowsWriting(const QString& path);

}  // namespace writeGate
