#pragma once
// Where the diver's logbook is kept, and how it first gets there.
//
// The logbook lives in the diver's data folder (Settings::dataPath). The
// program folder holds the empty logbook the program ships (TemplateFileName)
// and, after an earlier build that kept the logbook there, perhaps the diver's
// old dives.mdb. At start-up, while the data folder holds no logbook:
// - an old program-folder logbook with any logbook or dive in it is copied
//   (never moved) into the data folder, and the diver is told where it is now;
// - otherwise the empty logbook is copied there.
// Either copy is written beside its target and takes its place only complete,
// never over a file of that name. Nothing in the program folder is written,
// and an existing data-folder logbook, whatever it holds, is never opened here.
// An old logbook that cannot be read with certainty (unreadable, in use, not a
// logbook) is neither copied nor passed over: nothing is made, so that its
// dives are not hidden behind a new empty logbook, and the diver is told why.

#include <QString>

namespace logbookHome {
// The empty logbook in the program folder.
inline const QString TemplateFileName = QStringLiteral("logbook-template.mdb");

enum class Placed {
    AlreadyThere,             // the data folder held a logbook (or a file of its name): left alone
    MadeEmpty,                // the empty logbook was copied into the data folder
    CopiedFromProgramFolder,  // the old program-folder logbook was copied
    Failed,                   // no logbook was made; `failure` says why
};

struct Placement {
    Placed placed = Placed::Failed;
    QString failure;  // Failed: the text for the diver, naming the file and the reason
};

// Makes `logbook` when no file of that name exists: a copy of `earlier` when
// that file holds any logbook or dive, else of `emptyLogbook`. Missing
// folders of `logbook` are made, private to the diver.
Placement place(const QString& logbook, const QString& earlier, const QString& emptyLogbook);

// The start-up step over Settings: the data folder's logbook from the
// program folder's files, the diver told of a copy or of a failure. False
// when there is no logbook to open: the program ends.
bool placeConfiguredLogbook();
}  // namespace logbookHome
