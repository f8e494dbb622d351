/*
 * Puts together the version lines shown to the user from localised text 1604, the program's
 * version constants and the numbers the drivers report. Nothing is stored here, so each call reads
 * the texts and asks for the driver versions again.
 */
#include "texts/VersionTexts.h"

#include "platform/DriverVersions.h"
#include "model/ProgramVersion.h"
#include "texts/Texts.h"

namespace versionTexts {
namespace {
QString driverVersion(const char* name) {
    const auto v = driverVersions::versionOf(QString::fromLatin1(name));
    return v ? QString::number(*v) : QString::fromLatin1(MissingDriver);
}
}  // namespace

QString splashVersion() {
    return getString(1604) + QLatin1Char(' ') + QString::number(programVersion::kMajor) + QLatin1Char('.') +
           QString::number(programVersion::kMinor);
}

QString aboutVersion() {
    return getString(1604) + QLatin1Char(' ') + QString::number(programVersion::kMajor) + QLatin1Char('.') +
           QString::number(programVersion::kMinor) + QLatin1Char('.') + QString::number(programVersion::kRevision);
}

QString driverVersions() {
    // Asked one after the other in this order: asking loads each driver.
    const QString kavo = driverVersion("Kavo");
    // Each answer is held in a local because the operands of one long + expression may be
    // evaluated in any order. If R350 gives no version, the line reads like "Dll: Version 104, ?,
    // 104".
    const QString r350 = driverVersion("R350");
    const QString r750 = driverVersion("R750");
    return QStringLiteral("Dll: ") + getString(1604) + QLatin1Char(' ') + kavo + QStringLiteral(", ") + r350 +
           QStringLiteral(", ") + r750;
}

QString aboutCaption(const QString& localisedCaption) { return localisedCaption + QStringLiteral(" V.U.M.O"); }
}  // namespace versionTexts
