#pragma once
// The steps the download classes share: the critical box, the version gate,
// the connection confirmation, the poll of a Kavo-family driver, the error
// block that ends with the support sentence, and the diagnostic dump's file.

#include <QString>
#include <cstdint>

class DownloadHost;
class KavoFamilyDriver;
class ProgressIndicator;
class QFile;

namespace downloadSteps {

// A critical box titled with text 1005.
void criticalBox(const QString& text);

// False after "Dll Version Error. Must be <minimum> or greater." and with the
// normal pointer back, when `version` is below `minimum`; true otherwise.
bool versionAccepted(int32_t version, int32_t minimum, DownloadHost& host);

// False after "Dll Version Error. <fileName> is the driver <name> of another
// dive computer family." and with the normal pointer back, when the loaded
// library was built as another driver (libKavo.so copied over libR350.so: the
// versions of the two families overlap, so the version alone cannot tell);
// true otherwise, also for a library that gives no name.
bool familyAccepted(const QString& fileName, DownloadHost& host);

// The connection dialog. False with the normal pointer back when the user
// cancels, or when the program was asked to end while it showed; true with the
// busy pointer when the download may start.
bool connectionConfirmed(DownloadHost& host);

// Follows a running download of a Kavo-family driver on the progress bar until
// the driver no longer reports it running. The driver acquires on its own
// thread, so each pass waits POLL_WAIT_MS letting window messages through
// rather than asking again at once. `line` takes the steps the Kavo error box
// reports: 33 the status, 34 the progress, 35 the window messages. False when
// the program was asked to end (platform/EndRequest.h): the poll stops there
// and nothing is fetched; the driver's acquisition ends with the library.
inline constexpr int POLL_WAIT_MS = 10;
bool pollKavoFamily(const KavoFamilyDriver& driver, ProgressIndicator& progressDownload, DownloadHost& host,
                    int16_t& line);

// Where the record walk stood when the error came, as the error block shows it.
struct WalkPosition {
    int16_t diveCount = 0;    // DI
    int16_t recordPos = 0;    // DP
    int16_t walkIndex = 0;    // I
    int32_t profileCell = 0;  // AP
    int64_t upperBound = 0;   // UP
};

// "[<tag>] Error Detail: " with the step, the error and the walk position,
// closed by the support sentence.
QString errorBlock(const QString& tag, int16_t line, int32_t number, const QString& description,
                   const WalkPosition& at);

// Opens `file` (the dump in the program folder) for writing from the start.
// Throws AppError 75 from `source` when it cannot.
void openDumpForWriting(QFile& file, const QString& source);

}  // namespace downloadSteps
