#pragma once
// The common face of the three download classes, through which the download
// dialog drives whichever one the configured model needs: downloadProfiles,
// then getDiveImm, then storeProfiles. loadProfiles and saveProfiles are
// diagnostics nothing in the program calls.

#include "StoreSummary.h"

#include <QVariant>
#include <cstdint>
#include <memory>

class Database;
class ProgressIndicator;

class DiveComputerDownload {
public:
    virtual ~DiveComputerDownload() = default;
    // Dives counted by the last successful downloadProfiles; 0 before.
    virtual int16_t getDiveImm() const = 0;
    // Fetches the memory through the driver; true when the arrays hold dive
    // records and the count is set. Reports its own failures to the user.
    virtual bool downloadProfiles(ProgressIndicator& progressDownload) = 0;
    // Writes the counted dives as rows of DIVE of logbook newFileID. Closes the
    // caller's handle `db` whatever the outcome; the rows stay in the caller's
    // pending transaction, which the caller rolls back after a false result.
    // Shows no summary: the caller shows storeSummary() once it has committed.
    virtual bool storeProfiles(Database& db, int32_t newFileID, int16_t& nDives,
                               ProgressIndicator& progressDownload) = 0;
    // The counts of the last storeProfiles that returned true.
    const StoreSummary& storeSummary() const { return m_storeSummary; }
    virtual QVariant loadProfiles() = 0;
    virtual void saveProfiles() = 0;
    // The public flag of a class whose poll the dialog's Cancel can stop; null
    // for a class that cannot be cancelled.
    virtual bool* abortDownloadFlag() { return nullptr; }

protected:
    StoreSummary m_storeSummary;
};
