#include "store/DBVersion.h"

#include "model/Dive.h"
#include "model/SampleText.h"
#include "model/Settings.h"
#include "platform/Convert.h"
#include "store/Workspace.h"

#include <exception>
#include <utility>
#include <vector>

namespace {

std::function<void(int)>& progressHook() {
    static std::function<void(int)> hook;
    return hook;
}

const char* const kAddedColumns[] = {
    "alter table DIVE add column AUTOZERO short;",          "alter table DIVE add column AIRTIME_FLAG short;",
    "alter table DIVE add column VOLUME_MEASURE short;",    "alter table DIVE add column RESERVE100_FLAG short;",
    "alter table DIVE add column DEPTH_M_PREC short;",      "alter table DIVE add column DEPTH_M short;",
    "alter table DIVE add column DIVE_DAYS short;",         "alter table DIVE add column TSR short;",
    "alter table DIVE add column TANK_VOLUME short;",       "alter table DIVE add column TANK_PRESSURE short;",
    "alter table DIVE add column TANK_USE short;",          "alter table DIVE add column START_TANK_PRESSURE short;",
    "alter table DIVE add column STOP_TANK_PRESSURE short;", "alter table DIVE add column RESERVE50 short;",
    "alter table DIVE add column RESERVE100 short;",        "alter table DIVE add column DEEP_STOP_1 short;",
    "alter table DIVE add column DEEP_STOP_2 short;",       "alter table DIVE add column IS_SIMUL bit;",
};

QString versionOf(const Database& db) {
    Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM VERSION where ID = ") + convert::numberText(int64_t{0}));
    return rs.eof() ? QString() : rs.field(QStringLiteral("VERSION")).toText();
}

void setVersion(const Database& db, const QString& version) {
    db.execute(QStringLiteral("update VERSION set VERSION = '") + version + QStringLiteral("' where ID = 0"),
               Database::dbFailOnError);
}

// Rewrites every sample text of the older form. All dives are read before any
// is written, so the rewrite never reads a row it has already changed.
void rewriteSampleTexts(const Database& db) {
    std::vector<std::pair<int32_t, QString>> rewritten;
    {
        Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM DIVE"));
        const int idColumn = rs.fieldIndex(QStringLiteral("DIVE_ID"));
        const int sampleColumn = rs.fieldIndex(QStringLiteral("SAMPLE"));
        while (!rs.eof()) {
            Dive dive;
            dive.setDiveID(rs.field(idColumn).toInt32());
            dive.setSAMPLES(rs.field(sampleColumn).toText());
            if (!dive.SAMPLES().isEmpty()) sampleText::decodeOlderForm(dive, dive.SAMPLES());
            if (dive.hasSamples())
                rewritten.emplace_back(dive.diveID(), sampleText::encodeSamples(dive, sampleText::Layout::Ordinary));
            rs.moveNext();
        }
    }
    int done = 0;
    for (const auto& [id, text] : rewritten) {
        // The text holds digits only, so it cannot end its quotes early.
        db.execute(QStringLiteral("update DIVE set SAMPLE = '") + text + QStringLiteral("' WHERE DIVE_ID = ") +
                       QString::number(id),
                   Database::dbFailOnError);
        if (progressHook()) progressHook()(++done);
    }
}

}  // namespace

void setUpgradeProgressHook(std::function<void(int)> hook) { progressHook() = std::move(hook); }

QString readDatabaseVersion() {
    try {
        Database db = Workspace::defaultWorkspace().openDatabase(Settings::instance().databaseName());
        return versionOf(db);
    } catch (const std::exception&) {
        return QString();
    }
}

void upgradeDatabase(const QString& version) {
    QString from;
    if (version == QLatin1String("2.1")) from = QStringLiteral("2.0");
    else if (version == QLatin1String("2.2")) from = QStringLiteral("2.1");
    else return;

    Workspace& ws = Workspace::defaultWorkspace();
    try {
        ws.beginTrans();
    } catch (const std::exception&) {
        return;
    }
    try {
        Database db = ws.openDatabase(Settings::instance().databaseName());
        // Run on a database at another version, the 2.1 step would cut current
        // sample texts into the wrong groups; the 2.2 step would mark a 2.0
        // database current.
        if (versionOf(db) != from) {
            db.close();
            ws.rollback();
            return;
        }
        if (version == QLatin1String("2.1")) {
            rewriteSampleTexts(db);
        } else {
            for (const char* statement : kAddedColumns)
                db.execute(QString::fromLatin1(statement), Database::dbFailOnError);
        }
        setVersion(db, version);
        db.close();
        ws.commitTrans();
    } catch (const std::exception&) {
        ws.rollback();
    }
}

void checkDatabaseVersion() {
    QString version = readDatabaseVersion();
    if (version.isEmpty()) version = QStringLiteral("2.2");
    if (version == QLatin1String("2.0")) {
        upgradeDatabase(QStringLiteral("2.1"));
        if (readDatabaseVersion() != QLatin1String("2.1")) return;
        upgradeDatabase(QStringLiteral("2.2"));
    } else if (version == QLatin1String("2.1")) {
        upgradeDatabase(QStringLiteral("2.2"));
    }
}
