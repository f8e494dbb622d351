#pragma once
// The schema check at start-up: reads the logbook's schema version and brings
// an older database to "2.2" in steps, each one transaction that either
// completes or leaves the file exactly as it was. It stops the start for a
// logbook that cannot be shown: never is one shown as an empty logbook.
//
// A missing file is left alone; one without the table VERSION or its row
// counts as current. A logbook that cannot be shown at all ends the start, as
// one that cannot be upgraded does, after naming the file: a file that is not
// a logbook (empty, not a database, a database without the logbook's tables),
// one still held by another program after the wait every open allows (its
// version, and so its schema, unknown), one that cannot be read (damaged).
// Nothing is written into any of them. The store checks again before its first
// write (SchemaGate), which writes nothing into a logbook that is not current.

#include <QString>
#include <functional>

// Reads the version and runs the steps it needs; a current logbook then gets
// the index the logbook tree reads from (DIVE_TREE), in a transaction of its
// own, when it lacks it. Runs the 2.2 step after the
// 2.1 step only when that step succeeded, so a database is never marked "2.2"
// while its sample texts are still in the older form; the whole chain is kept
// or nothing of it. Dives whose older sample text cannot be read keep it byte
// for byte; one message names them.
// Returns false, after telling the diver which file and why, when the logbook
// cannot be shown: not a logbook, held by another program, unreadable, or at
// an older version that could not be upgraded (a read-only file or folder, a
// full disk). The program then ends.
bool checkDatabaseVersion();
// Runs one step: "2.1" rewrites every sample text from the older twelve-character
// form, "2.2" makes table DIVE anew with the eighteen added columns. A step runs
// only on a database at the version just below it; any other text does nothing.
// A failed step rolls back silently.
void upgradeDatabase(const QString& version);

// The version the database reports ("2.0", "2.1", "2.2"), or an empty text
// when it has none or it cannot be read.
QString readDatabaseVersion();

// Called inside the 2.1 step after each rewritten dive, with the number done;
// tests stop the process there to prove that a half-done step leaves nothing.
void setUpgradeProgressHook(std::function<void(int)> hook);
