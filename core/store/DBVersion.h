#pragma once
// The schema check at start-up: reads the logbook's schema version and brings
// an older database to "2.2" in steps, each one transaction that either
// completes or leaves the file exactly as it was. Shows nothing and never stops
// the start: a database that cannot be opened or has no readable version is
// left alone (and counts as current).

#include <QString>
#include <functional>

// Reads the version and runs the steps it needs. Runs the 2.2 step after the
// 2.1 step only when that step succeeded, so a database is never marked "2.2"
// while its sample texts are still in the older form.
void checkDatabaseVersion();
// Runs one step: "2.1" rewrites every sample text from the older twelve-character
// form, "2.2" adds the eighteen columns. A step runs only on a database at the
// version just below it; any other text does nothing. Failures roll back silently.
void upgradeDatabase(const QString& version);

// The version the database reports ("2.0", "2.1", "2.2"), or an empty text
// when it cannot be read.
QString readDatabaseVersion();

// Called inside the 2.1 step after each rewritten dive, with the number done;
// tests stop the process there to prove that a half-done step leaves nothing.
void setUpgradeProgressHook(std::function<void(int)> hook);
