// Writes the browser benchmarks' logbook (BenchLogbook.h) into a folder, for
// measuring the real program on it; the program's start-up check runs on it,
// so its first launch adds nothing.
//   mainwindow_write_bench_logbook <folder> <dives> [logbooks]
// The folder must hold no dives.mdb: an existing logbook is never written.

#include "BenchLogbook.h"
#include "model/Settings.h"
#include "platform/ProgramFolder.h"
#include "store/DBVersion.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool diveCountOk = false, logbookCountOk = true;
    const int dives = args.size() > 2 ? args[2].toInt(&diveCountOk) : 0;
    const int logbooks = args.size() > 3 ? args[3].toInt(&logbookCountOk) : 20;
    if (args.size() < 3 || !diveCountOk || !logbookCountOk || dives < 0 || logbooks < 1) {
        std::fprintf(stderr, "usage: %s <folder> <dives> [logbooks]\n", argv[0]);
        return 2;
    }
    const QString folder = QDir(args[1]).absolutePath();
    try {
        benchLogbook::write(QStringLiteral(VUMO_EMPTY_LOGBOOK), folder + QStringLiteral("/dives.mdb"), dives, logbooks);
        programFolder::setOverride(folder);
        Settings::instance().setDbPath(folder + QStringLiteral("/"));
        if (!checkDatabaseVersion()) {
            std::fprintf(stderr, "the start-up check failed on the new logbook\n");
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
