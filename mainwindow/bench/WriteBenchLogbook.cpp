// Writes the browser benchmarks' logbook (BenchLogbook.h) where the program
// looks for its logbook, for measuring the real program on it; the program's
// start-up check runs on it, so its first launch adds nothing.
//   XDG_DATA_HOME=<folder> mainwindow_write_bench_logbook <dives> [logbooks]
// The logbook is the data folder's, by the program's own rule. XDG_DATA_HOME
// must name a folder of the measurement's own: without it the place would be
// the diver's real data folder, which a tool never writes. That folder must
// hold no dives.mdb: an existing logbook is never written.

#include "BenchLogbook.h"
#include "model/Settings.h"
#include "store/DBVersion.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool diveCountOk = false, logbookCountOk = true;
    const int dives = args.size() > 1 ? args[1].toInt(&diveCountOk) : 0;
    const int logbooks = args.size() > 2 ? args[2].toInt(&logbookCountOk) : 20;
    if (args.size() < 2 || !diveCountOk || !logbookCountOk || dives < 0 || logbooks < 1) {
        std::fprintf(stderr, "usage: XDG_DATA_HOME=<folder> %s <dives> [logbooks]\n", argv[0]);
        return 2;
    }
    if (!QDir::isAbsolutePath(qEnvironmentVariable("XDG_DATA_HOME"))) {
        std::fprintf(stderr, "XDG_DATA_HOME must name a folder of the measurement's own, as an absolute path\n");
        return 2;
    }
    const QString logbook = Settings::instance().databaseName();
    try {
        if (!QDir().mkpath(Settings::instance().dataPath())) {
            std::fprintf(stderr, "cannot make the folder %s\n", qPrintable(Settings::instance().dataPath()));
            return 1;
        }
        benchLogbook::write(QStringLiteral(VUMO_EMPTY_LOGBOOK), logbook, dives, logbooks);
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
