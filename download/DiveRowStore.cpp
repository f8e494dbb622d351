#include "DiveRowStore.h"

#include "DownloadHost.h"
#include "ProgressIndicator.h"
#include "platform/AppError.h"
#include "platform/Convert.h"
#include "platform/EndRequest.h"
#include "platform/MessageService.h"
#include "store/Database.h"
#include "store/DbErrors.h"
#include "store/DiveColumns.h"
#include "store/RowWriter.h"
#include "texts/Texts.h"

namespace diveRowStore {
namespace {
// Steps of the store, shown after "line" in its error box.
enum StoreStep : int16_t {
    STEP_PROGRESS = 1,
    STEP_READ = 2,
    STEP_OPEN = 30,
    STEP_NEW_ROW = 31,
    STEP_COLUMNS = 32,
    STEP_COUNT = 35,
    STEP_WRITE = 36,
    STEP_NEXT = 37,
    STEP_END = 40,
};

// The program is asked to end: the store stops where it stands, without a box.
struct Stopped {};
}  // namespace

bool store(Database& db, int16_t nDives, ProgressIndicator& progressDownload, DownloadHost& host,
           const ReadDives& readDives, const FillRow& fillRow, const ErrorText& errorText, StoreSummary& summary) {
    int16_t line = 0;
    summary = StoreSummary{};
    try {
        line = STEP_PROGRESS;
        progressDownload.setMax(convert::toInt16(2.0 * nDives + 1));
        progressDownload.setMin(1);
        progressDownload.setValue(1);

        auto step = [&] {
            progressDownload.setValue(progressDownload.value() + 1);
            host.letEventsThrough();
            if (endRequest::pending()) throw Stopped{};
        };

        // Every record becomes a Dive before the first row is written, so a
        // damaged record leaves the logbook untouched.
        line = STEP_READ;
        const DiveCollection dives = readDives(step);

        line = STEP_OPEN;
        int16_t withSamples = 0;
        int16_t stored = 0;
        int16_t refused = 0;
        for (const DivePtr& dive : dives) {
            line = STEP_NEW_ROW;
            RowWriter row = db.addNew(diveColumn::TABLE);
            line = STEP_COLUMNS;
            fillRow(row, *dive);
            line = STEP_COUNT;
            // Counted before the row is written: a refused dive with samples counts too.
            if (dive->getSamplesCount() > 0) withSamples = convert::toInt16(withSamples + 1.0);
            line = STEP_WRITE;
            try {
                row.update();
                stored = convert::toInt16(stored + 1.0);
            } catch (const AppError& e) {
                // Only a dive whose start the logbook already holds is passed
                // over; any other refusal means the dive is not stored.
                if (e.number() != dbError::DuplicateKey) throw;
                refused = convert::toInt16(refused + 1.0);
            }
            line = STEP_NEXT;
            step();
        }

        line = STEP_END;
        db.close();
        summary = StoreSummary{static_cast<int32_t>(dives.size()), withSamples, stored, refused};
        return true;
    } catch (const Stopped&) {
        db.close();
        return false;
    } catch (...) {
        const CaughtError e = describeError(std::current_exception());
        msgBox(errorText(line, e), MsgStyle::Critical, getString(1005));
        db.close();
        return false;
    }
}

}  // namespace diveRowStore
