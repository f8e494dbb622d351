#pragma once
// The logbook the browser's speed is measured on: a copy of the delivered
// empty logbook with `dives` dives of 180 samples of code 32, seven hours
// apart, spread over `logbooks` logbooks; a diver name and a memo on every
// dive and a 20 KB site picture on every tenth. Shared by the benchmarks and
// by the program that writes the same logbook for measuring the real program.

#include <QByteArray>
#include <QString>

struct sqlite3;

namespace benchLogbook {

// Logbooks 'Book 0' to 'Book <count - 1>' of code 32 added to an open logbook.
void addLogbooks(sqlite3* db, int count);
// A sample text of `samples` samples of code 32: down at 4 m a sample, then up.
QByteArray sampleText(int samples);

// Copies the empty logbook `emptyLogbook` to `path` and fills it. Refuses
// (throws std::runtime_error) when `path` exists: it never writes a logbook
// it did not make.
void write(const QString& emptyLogbook, const QString& path, int dives, int logbooks);

}  // namespace benchLogbook
