/*
 * Carries out the checks, the poll and the error text that the download classes call in turn. Each
 * gate that answers false has already put the normal pointer back, so its caller can leave at
 * once, while pollKavoFamily leaves the pointer to its caller. Nothing is kept between calls: the
 * driver, the host and the step number come in as arguments.
 */
#include "DownloadSteps.h"

#include "DownloadHost.h"
#include "KavoFamilyDriver.h"
#include "ProgressIndicator.h"
#include "SupportSentence.h"
#include "platform/AppError.h"
#include "platform/DriverLibrary.h"
#include "platform/EndRequest.h"
#include "platform/ErrorText.h"
#include "platform/MessageService.h"
#include "texts/Texts.h"

#include <QFile>

namespace downloadSteps {

void criticalBox(const QString& text) { msgBox(text, MsgStyle::Critical, getString(1005)); }

bool versionAccepted(int32_t version, int32_t minimum, DownloadHost& host) {
    // The minimum itself passes: with 104 required, 104 is accepted and 103 brings up the box.
    if (version >= minimum) return true;
    criticalBox(QStringLiteral("Dll Version Error. Must be ") + QString::number(minimum) +
                QStringLiteral(" or greater."));
    host.setBusyPointer(false);
    return false;
}

bool familyAccepted(const QString& fileName, DownloadHost& host) {
    const QString built = driverLibrary::declaredName(fileName);
    // The comparison is exact and case-sensitive, so the caller must pass the name in the spelling
    // the library declares.
    if (built.isEmpty() || built == fileName) return true;
    criticalBox(QStringLiteral("Dll Version Error. ") + fileName + QStringLiteral(" is the driver ") + built +
                QStringLiteral(" of another dive computer family."));
    host.setBusyPointer(false);
    return false;
}

bool connectionConfirmed(DownloadHost& host) {
    // The dialog's own loop ends when the program is asked to end: no OK came.
    if (!host.confirmConnection() || endRequest::pending()) {
        host.setBusyPointer(false);
        return false;
    }
    host.setBusyPointer(true);
    return true;
}

bool pollKavoFamily(const KavoFamilyDriver& driver, ProgressIndicator& progressDownload, DownloadHost& host,
                    int16_t& line) {
    line = 33;
    while (driver.getDownloadStatus() == 1) {
        line = 34;
        // Shifted by one, so a reported 0 shows as 1 and 100 as 101, the maximum DownloadLORVEK
        // gives the bar.
        progressDownload.setValue(driver.getProgress() + 1);
        line = 35;
        host.letEventsThroughFor(POLL_WAIT_MS);
        if (endRequest::pending()) return false;
        // Set again before the loop asks for the status, so an error raised by that call is
        // reported as step 33 and not 35.
        line = 33;
    }
    return true;
}

QString errorBlock(const QString& tag, int16_t line, int32_t number, const QString& description,
                   const WalkPosition& at) {
    const QChar LF = QLatin1Char('\n');
    return QLatin1Char('[') + tag + QStringLiteral("] Error Detail: ") + LF + QStringLiteral("L = '") +
           QString::number(line) + QStringLiteral("' - ") + errorText::errorNumber(number, description) + LF +
           QStringLiteral("DI = '") + QString::number(at.diveCount) + QLatin1Char('\'') + LF +
           QStringLiteral("DP = '") + QString::number(at.recordPos) + QLatin1Char('\'') + LF +
           QStringLiteral("I =  '") + QString::number(at.walkIndex) + QLatin1Char('\'') + LF +
           QStringLiteral("AP = '") + QString::number(at.profileCell) + QLatin1Char('\'') + LF +
           QStringLiteral("UP = '") + QString::number(at.upperBound) + QLatin1Char('\'') + LF + LF +
           supportSentence::text();
}

void openDumpForWriting(QFile& file, const QString& source) {
    // Truncate empties an earlier dump; the file stays open for the caller to write.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        throw AppError(75, source, QStringLiteral("Path/File access error: ") + file.fileName());
}

}  // namespace downloadSteps
