#include "store/DBVersion.h"

#include "model/SampleText.h"
#include "model/Settings.h"
#include "platform/AppError.h"
#include "platform/ErrorText.h"
#include "platform/MessageService.h"
#include "store/Connection.h"
#include "store/DbErrors.h"
#include "store/DiveColumns.h"
#include "store/DiveQueries.h"
#include "store/SchemaGate.h"
#include "store/Workspace.h"
#include "texts/Texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <exception>
#include <sqlite3.h>
#include <utility>
#include <vector>

namespace {

const QString kSource = QStringLiteral("DBVersion");
const QString kCurrent = QStringLiteral("2.2");
// The old table while the 2.2 step moves its rows into the new one.
constexpr const char* kOldDiveTable = "DIVE_2_1";
// The damaged dives a message names one by one; the rest are counted.
constexpr int kListedDives = 20;

std::function<void(int)>& progressHook() {
    static std::function<void(int)> hook;
    return hook;
}

// What the version row says about a logbook.
enum class Schema { Current, At20, At21, Unknown, InUse, Unreadable };

struct VersionReading {
    Schema schema = Schema::Unknown;
    QString text;    // the version as stored; empty without a version row
    QString detail;  // why it could not be read
    int32_t number = dbError::Other;
    QString description;  // the same as the store's error says it
};

bool inUse(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// The version query. A logbook without the table, its column or its row counts
// as current; one that cannot be read (held by another program, damaged) never does.
VersionReading readVersion(Connection& c) {
    VersionReading r;
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(c.handle(), "SELECT VERSION FROM VERSION WHERE ID = 0", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            r.text = p ? QString::fromUtf8(p, sqlite3_column_bytes(stmt, 0)) : QString();
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            r.schema = Schema::Current;  // no version row
            rc = SQLITE_OK;
        }
    } else if (rc == SQLITE_ERROR) {
        // No table VERSION or no column VERSION: a logbook made without them.
        r.schema = Schema::Current;
        rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK) {
        r.detail = QString::fromUtf8(sqlite3_errmsg(c.handle()));
        const AppError error = dbError::fromSqlite(rc, c.handle(), kSource);
        r.number = error.number();
        r.description = error.description();
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_OK)
        r.schema = inUse(rc) ? Schema::InUse : Schema::Unreadable;
    else if (r.schema == Schema::Current || r.text == kCurrent)
        r.schema = Schema::Current;
    else if (r.text == QLatin1String("2.0"))
        r.schema = Schema::At20;
    else if (r.text == QLatin1String("2.1"))
        r.schema = Schema::At21;
    else
        r.schema = Schema::Unknown;
    return r;
}

void setVersion(Connection& c, const char* version) {
    c.run((QByteArray("update VERSION set VERSION = '") + version + "' where ID = 0").constData(), kSource);
}

// Runs `work` as one transaction of the default workspace: all of it or nothing.
// Inside a transaction already open (a write that found an older logbook) it
// is a nested one, which stands or falls with the outer one.
template <typename Work>
void inTransaction(Connection& c, Work work) {
    Workspace& ws = Workspace::defaultWorkspace();
    ws.beginTrans();
    try {
        work();
        ws.commitTrans();
    } catch (...) {
        ws.rollback();
        c.forgetSchema();
        throw;
    }
    c.forgetSchema();
}

// ---- step 2.1: sample texts ----

// State of one run of the rewrite, reached from SQLite's call of the function.
struct Rewrite {
    QByteArray current;
    std::vector<int64_t> unreadable;
    int done = 0;
};

void rewriteOne(sqlite3_context* context, int, sqlite3_value** argv) {
    auto* job = static_cast<Rewrite*>(sqlite3_user_data(context));
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    const int bytes = sqlite3_value_bytes(argv[1]);
    try {
        switch (sampleText::rewriteOlderForm(QByteArrayView(text, bytes), job->current)) {
        case sampleText::OlderRewrite::Rewritten:
            sqlite3_result_text(context, job->current.constData(), static_cast<int>(job->current.size()),
                                SQLITE_TRANSIENT);
            if (progressHook()) progressHook()(++job->done);
            return;
        case sampleText::OlderRewrite::Unreadable:
            // Kept byte for byte; the diver is told which dive it is.
            job->unreadable.push_back(sqlite3_value_int64(argv[0]));
            break;
        case sampleText::OlderRewrite::Unchanged: break;
        }
        sqlite3_result_value(context, argv[1]);
    } catch (const std::exception& e) {
        // Nothing may cross SQLite's frames; the statement fails and the step rolls back.
        sqlite3_result_error(context, e.what(), -1);
    } catch (...) {
        sqlite3_result_error(context, "the sample text could not be rewritten", -1);
    }
}

// Rewrites every sample text of the older form in one statement that SQLite
// streams row by row: memory stays the same for any number of dives, and no
// row is read after it has been rewritten.
std::vector<int64_t> rewriteSampleTexts(Connection& c) {
    Rewrite job;
    sqlite3* db = c.handle();
    const char* name = "vumo_current_sample_text";
    int rc = sqlite3_create_function_v2(db, name, 2, SQLITE_UTF8 | SQLITE_DIRECTONLY, &job, rewriteOne, nullptr,
                                        nullptr, nullptr);
    if (rc != SQLITE_OK) c.fail(rc, kSource);
    struct Unregister {
        sqlite3* db;
        const char* name;
        ~Unregister() {
            sqlite3_create_function_v2(db, name, 2, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr);
        }
    } unregister{db, name};
    // Texts of fewer than twelve characters hold no sample and keep their text.
    c.run("UPDATE DIVE SET SAMPLE = vumo_current_sample_text(DIVE_ID, SAMPLE) WHERE length(SAMPLE) >= 12", kSource);
    return std::move(job.unreadable);
}

// One line per dive that kept its older text: its logbook, date and id.
QString damagedDivesText(Connection& c, const std::vector<int64_t>& ids) {
    QString lines;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(c.handle(),
                       "SELECT FILE.FILENAME, DIVE.DATETIME FROM DIVE LEFT JOIN FILE ON FILE.FILE_ID = DIVE.FILE_ID "
                       "WHERE DIVE.DIVE_ID = ?1",
                       -1, &stmt, nullptr);
    const size_t listed = std::min(ids.size(), static_cast<size_t>(kListedDives));
    for (size_t k = 0; k < listed && stmt; ++k) {
        if (sqlite3_bind_int64(stmt, 1, ids[k]) != SQLITE_OK) break;
        QString logbook, when;
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            logbook = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
            when = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
        }
        sqlite3_reset(stmt);
        lines += QStringLiteral("\nLogbook '%1', dive of %2 (number %3)").arg(logbook, when).arg(ids[k]);
    }
    sqlite3_finalize(stmt);
    if (ids.size() > listed) lines += QStringLiteral("\n... and %1 more").arg(ids.size() - listed);
    return lines;
}

// ---- step 2.2: the eighteen columns ----

// The definition of DIVE in the delivered 2.2 logbook, from the schema file
// itself, so an upgraded logbook enforces exactly the rules of a new one.
QByteArray currentDiveTable() {
    static const QByteArray definition = [] {
        QFile f(QStringLiteral(":/schema/logbook-2.2.sql"));
        if (!f.open(QIODevice::ReadOnly)) return QByteArray();
        const QByteArray schema = f.readAll();
        const qsizetype start = schema.indexOf("CREATE TABLE DIVE (");
        const qsizetype end = start < 0 ? -1 : schema.indexOf(");", start);
        return end < 0 ? QByteArray() : schema.mid(start, end + 2 - start);
    }();
    if (definition.isEmpty())
        throw AppError(dbError::Other, kSource, QStringLiteral("The definition of the 2.2 logbook is missing."));
    return definition;
}

QStringList diveColumnsOf(Connection& c, const char* table) {
    QStringList names;
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(c.handle(), "SELECT name FROM pragma_table_info(?1)", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) c.fail(rc, kSource);
    rc = sqlite3_bind_text(stmt, 1, table, -1, SQLITE_STATIC);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        c.fail(rc, kSource);
    }
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))).toUpper();
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) c.fail(rc, kSource);
    return names;
}

// The definition of DIVE in a delivered 2.1 logbook: the 2.2 one without the
// lines of the added columns.
QByteArray olderDiveTable(const QByteArray& current) {
    QList<QByteArray> kept;
    for (const QByteArray& line : current.split('\n')) {
        bool added = false;
        for (const QLatin1String column : diveColumn::ADDED_IN_2_2)
            added = added || line.trimmed().startsWith(QByteArray(column.data(), column.size()) + ' ');
        if (!added) kept << line;
    }
    return kept.join('\n');
}

QByteArray storedDefinition(Connection& c) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(c.handle(), "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'DIVE'", -1,
                                &stmt, nullptr);
    if (rc != SQLITE_OK) c.fail(rc, kSource);
    QByteArray sql;
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) sql = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) c.fail(rc, kSource);
    return sql;
}

int schemaVersion(Connection& c) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(c.handle(), "PRAGMA schema_version", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) c.fail(rc, kSource);
    rc = sqlite3_step(stmt);
    const int version = rc == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : 0;
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) c.fail(rc, kSource);
    return version;
}

// A delivered 2.1 table: the added columns are appended as SQLite adds any
// column (rows are not rewritten; they read the new columns as Null, IS_SIMUL
// as its default 0), then the table's stored definition becomes the 2.2 one
// word for word, which adds the columns' CHECK and NOT NULL rules. Every row
// meets them already, so no pass over the table is needed; the schema version
// is raised so every connection reads the new definition.
void appendColumns(Connection& c, const QByteArray& definition) {
    for (const QLatin1String column : diveColumn::ADDED_IN_2_2) {
        const QByteArray name(column.data(), column.size());
        const char* type = column == diveColumn::IS_SIMUL ? " BOOLEAN DEFAULT 0" : " SMALLINT";
        c.run(("ALTER TABLE DIVE ADD COLUMN " + name + type).constData(), kSource);
    }
    const int version = schemaVersion(c);
    c.run("PRAGMA writable_schema = ON", kSource);
    struct Off {
        Connection& c;
        ~Off() { sqlite3_exec(c.handle(), "PRAGMA writable_schema = OFF", nullptr, nullptr, nullptr); }
    } off{c};
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(c.handle(), "UPDATE sqlite_master SET sql = ?1 WHERE type = 'table' AND name = 'DIVE'",
                                -1, &stmt, nullptr);
    if (rc != SQLITE_OK) c.fail(rc, kSource);
    rc = sqlite3_bind_text(stmt, 1, definition.constData(), static_cast<int>(definition.size()), SQLITE_STATIC);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) c.fail(rc, kSource);
    c.run(("PRAGMA schema_version = " + QByteArray::number(version + 1)).constData(), kSource);
}

// Any other 2.1 table: DIVE is made anew with the 2.2 definition and every row
// moved into it in one pass, with the same key, uniqueness and reference to FILE.
void rebuildTable(Connection& c, const QByteArray& definition, const QStringList& old) {
    c.run((QByteArray("ALTER TABLE DIVE RENAME TO ") + kOldDiveTable).constData(), kSource);
    c.run(definition.constData(), kSource);
    const QStringList current = diveColumnsOf(c, "DIVE");
    for (const QString& column : old)
        if (!current.contains(column))
            throw AppError(dbError::Other, kSource, QStringLiteral("The column %1 has no place in DIVE.").arg(column));
    const QByteArray columns = old.join(QStringLiteral(", ")).toUtf8();
    c.run(("INSERT INTO DIVE (" + columns + ") SELECT " + columns + " FROM " + kOldDiveTable).constData(), kSource);
    // The counter goes on from the old table's, so the id of a deleted dive is
    // never given again.
    c.run("DELETE FROM sqlite_sequence WHERE name = 'DIVE'", kSource);
    c.run((QByteArray("UPDATE sqlite_sequence SET name = 'DIVE' WHERE name = '") + kOldDiveTable + "'").constData(),
          kSource);
    c.run((QByteArray("DROP TABLE ") + kOldDiveTable).constData(), kSource);
}

// Brings DIVE to the 2.2 definition of the delivered logbook, so an upgraded
// logbook enforces exactly the rules of a new one.
void addColumns(Connection& c) {
    QByteArray definition = currentDiveTable();
    definition.chop(1);  // the stored definition has no closing semicolon
    const QStringList old = diveColumnsOf(c, "DIVE");
    // None of the added columns may be there already: no value is ever dropped
    // or read under another rule.
    QSet<QString> added;
    for (const QLatin1String column : diveColumn::ADDED_IN_2_2) added.insert(QString(column));
    for (const QString& column : old)
        if (added.contains(column))
            throw AppError(dbError::Other, kSource, QStringLiteral("The column %1 already exists.").arg(column));
    if (storedDefinition(c) == olderDiveTable(definition))
        appendColumns(c, definition);
    else
        rebuildTable(c, definition, old);
}

// ---- the tree's index ----

// The logbook tree reads one logbook's dives in date order with, for each, its
// id, whether it is simulated and whether its sample text holds anything but
// blanks. This index holds exactly that, so SQLite answers the read from the
// index alone and never reads a dive's row (3 KB and more, with the notes and
// the picture) to draw its node. The expression must stay word for word the
// one the tree's query uses (both take it from store/DiveQueries.h). The tables
// stay as they were delivered.
bool hasTreeIndex(Connection& c) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(c.handle(), diveQuery::findTreeIndex().toUtf8().constData(), -1, &stmt, nullptr);
    if (rc != SQLITE_OK) c.fail(rc, kSource);
    rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) c.fail(rc, kSource);
    return rc == SQLITE_ROW;
}

// Adds the tree's index to a current logbook that lacks it, in a transaction
// of its own. It only speeds reading up: a logbook that cannot take it (read
// only, held by another program) is read without it, and nothing is said.
void addTreeIndex(Connection& c) {
    try {
        if (hasTreeIndex(c)) return;
        inTransaction(c, [&] { c.run(diveQuery::createTreeIndex().toUtf8().constData(), kSource); });
    } catch (const std::exception&) {
    }
}

// ---- the steps and the chain ----

enum class Step { To21, To22 };

// Runs one step as one transaction, after checking inside it that the logbook
// is still at the version just below. Returns the lines naming the dives whose
// texts stayed as they were (step 2.1), for the diver once the step is kept.
// Throws when the step did not complete.
QString runStep(Connection& c, Step step) {
    std::vector<int64_t> unreadable;
    QString damaged;
    inTransaction(c, [&] {
        const VersionReading now = readVersion(c);
        if (now.schema == Schema::InUse || now.schema == Schema::Unreadable)
            throw AppError(now.schema == Schema::InUse ? dbError::FileInUse : dbError::Other, kSource, now.detail);
        // Run on another version, the 2.1 step would cut current sample texts
        // into the wrong groups; the 2.2 step would mark a 2.0 logbook current.
        if (now.schema != (step == Step::To21 ? Schema::At20 : Schema::At21))
            throw AppError(dbError::Other, kSource, QStringLiteral("The logbook is at version '%1'.").arg(now.text));
        if (step == Step::To21) {
            unreadable = rewriteSampleTexts(c);
            if (!unreadable.empty()) damaged = damagedDivesText(c, unreadable);
            setVersion(c, "2.1");
        } else {
            addColumns(c);
            setVersion(c, "2.2");
        }
    });
    return damaged;
}

void tellDamagedDives(const QString& damaged) {
    if (damaged.isEmpty()) return;
    msgBox(QStringLiteral("[DBVersion] The samples of these dives could not be converted to the current form "
                          "and were kept as they were:") +
               damaged,
           MsgStyle::Exclamation);
}

struct Outcome {
    VersionReading reading;  // what the logbook is at now
    QString failure;         // why a step did not complete
    int32_t failureNumber = dbError::Other;
};

// Reads the version and runs the steps the logbook needs, each one
// transaction; the 2.2 step runs only after the 2.1 step has completed. The
// chain itself is one transaction too: a 2.0 logbook whose 2.2 step fails
// keeps its 2.1 step neither, so a logbook that cannot be brought to the
// current version stays byte for byte as it was.
Outcome bringToCurrent(Connection& c) {
    Outcome out;
    out.reading = readVersion(c);
    if (out.reading.schema != Schema::At20 && out.reading.schema != Schema::At21) return out;
    QString damaged;
    try {
        inTransaction(c, [&] {
            if (out.reading.schema == Schema::At20) damaged = runStep(c, Step::To21);
            runStep(c, Step::To22);
        });
        out.reading = readVersion(c);
    } catch (const AppError& e) {
        out.failure = e.description();
        out.failureNumber = e.number();
    } catch (const std::exception& e) {
        out.failure = QString::fromUtf8(e.what());
    }
    if (out.failure.isEmpty()) tellDamagedDives(damaged);
    return out;
}

std::shared_ptr<Connection> openLogbook() {
    return Workspace::defaultWorkspace().openDatabase(Settings::instance().databaseName()).sharedConnection();
}

// ---- a logbook that cannot be shown at all ----

// Why a file that opens as a database is no logbook; empty when it is one. A
// logbook holds the tables of its logbooks and dives (the version table may be
// missing: such a logbook counts as current). Only read: a file that is not a
// logbook is never written.
QString whyNotALogbook(Connection& c) {
    if (QFileInfo(c.path()).size() == 0) return QStringLiteral("The file is empty.");
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(
        c.handle(), "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND upper(name) IN ('FILE', 'DIVE')", -1,
        &stmt, nullptr);
    int tables = 2;  // a schema that cannot be read is told by the version check
    if (rc == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) tables = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    if (tables < 2) return QStringLiteral("The file holds no table of logbooks and dives (FILE and DIVE).");
    return QString();
}

enum class NotShown { NotALogbook, InUse, Unreadable };

// The start-up's box for a logbook that cannot be shown: which file, what is
// wrong with it (`detail`: the error's number and text), and that the program
// ends.
void tellNotShown(NotShown why, const QString& path, const QString& detail) {
    const int text = why == NotShown::NotALogbook ? 3061 : why == NotShown::InUse ? 3062 : 3063;
    const QString canonical = QFileInfo(path).canonicalFilePath();
    msgBox(getStringReplace(
               text, QStringLiteral("|1"),
               QLatin1Char('"') + QDir::toNativeSeparators(canonical.isEmpty() ? path : canonical) + QLatin1Char('"'),
               QStringLiteral("|2"), detail),
           MsgStyle::Critical);
}

QString errorLine(int32_t number, const QString& description) {
    return QStringLiteral("[%1]%2").arg(number).arg(description);
}

}  // namespace

void setUpgradeProgressHook(std::function<void(int)> hook) { progressHook() = std::move(hook); }

QString readDatabaseVersion() {
    try {
        const VersionReading r = readVersion(*openLogbook());
        return r.schema == Schema::InUse || r.schema == Schema::Unreadable ? QString() : r.text;
    } catch (const std::exception&) {
        return QString();
    }
}

void upgradeDatabase(const QString& version) {
    Step step;
    if (version == QLatin1String("2.1"))
        step = Step::To21;
    else if (version == QLatin1String("2.2"))
        step = Step::To22;
    else
        return;
    try {
        tellDamagedDives(runStep(*openLogbook(), step));
    } catch (const std::exception&) {
        // A failed step leaves the logbook as it was; the check before the
        // first write finds it there.
    }
}

bool checkDatabaseVersion() {
    const QString path = Settings::instance().databaseName();
    std::shared_ptr<Connection> c;
    try {
        // Held by another program, the file is waited for as long as every
        // open waits; then its version is still unknown, and an older logbook
        // read under the current schema would show as an empty tree.
        c = openLogbook();
    } catch (const AppError& e) {
        // No file at all: the first operation that opens it reports that.
        if (e.number() == dbError::FileNotFound && !QFileInfo::exists(path)) return true;
        tellNotShown(e.number() == dbError::FileInUse      ? NotShown::InUse
                     : e.number() == dbError::NotADatabase ? NotShown::NotALogbook
                                                           : NotShown::Unreadable,
                     path, errorLine(e.number(), e.description()));
        return false;
    } catch (const std::exception& e) {
        tellNotShown(NotShown::Unreadable, path, errorLine(dbError::Other, QString::fromUtf8(e.what())));
        return false;
    }
    if (const QString why = whyNotALogbook(*c); !why.isEmpty()) {
        tellNotShown(NotShown::NotALogbook, c->path(), errorLine(dbError::NotADatabase, why));
        return false;
    }
    const Outcome out = bringToCurrent(*c);
    switch (out.reading.schema) {
    case Schema::Current:
        c->schemaConfirmed = true;
        addTreeIndex(*c);
        return true;
    case Schema::InUse:
    case Schema::Unreadable:
        tellNotShown(out.reading.schema == Schema::InUse ? NotShown::InUse : NotShown::Unreadable, c->path(),
                     errorLine(out.reading.number, out.reading.description));
        return false;
    case Schema::At20:
    case Schema::At21:
        // Read under the current schema, an older logbook would show as a
        // column error and an empty tree: nothing is shown of it.
        msgBox(QStringLiteral("[DBVersion] The logbook \"%1\" is at version %2 and needs an upgrade to version %3 "
                              "before it can be shown, but the upgrade could not be written. Nothing in the file was "
                              "changed. The program ends now; start it again once the logbook can be written.")
                       .arg(QDir::toNativeSeparators(c->path()), out.reading.text, kCurrent) +
                   QLatin1Char('\n') + errorText::numbered(out.failureNumber, out.failure),
               MsgStyle::Critical);
        return false;
    default: return true;
    }
}

void requireCurrentSchema(Connection& c) {
    if (c.schemaConfirmed) return;
    const Outcome out = bringToCurrent(c);
    const VersionReading& r = out.reading;
    if (r.schema == Schema::Current) {
        c.schemaConfirmed = true;
        return;
    }
    switch (r.schema) {
    case Schema::InUse:
        throw AppError(dbError::FileInUse, kSource,
                       QStringLiteral("The logbook is in use by another program, so its version could not be "
                                      "checked: nothing was written. Close the other program and try again."));
    case Schema::Unreadable:
        throw AppError(
            dbError::Other, kSource,
            QStringLiteral("The version of the logbook could not be read (%1): nothing was written.").arg(r.detail));
    case Schema::Unknown:
        throw AppError(dbError::Other, kSource,
                       r.text.isEmpty()
                           ? QStringLiteral("The logbook holds an empty version: nothing was written.")
                           : QStringLiteral("The logbook is at version '%1', which this program does not know: "
                                            "nothing was written.")
                                 .arg(r.text));
    default:
        // The number of the failure itself (a read-only file, a full disk), with its text.
        throw AppError(out.failureNumber, kSource,
                       QStringLiteral("The logbook is at version %1 and could not be brought to version %2 (%3): "
                                      "nothing was written.")
                           .arg(r.text, kCurrent, out.failure));
    }
}
