/*
 * Builds the SQL for a set of dives, runs it and turns the rows into Dive objects. The loading
 * functions all end in loadRows: most go through loadDivesBySql, where one bad row ends the load,
 * while loadReadableDives hands in a list that collects such rows. The configured dive computer
 * from Settings decides how the rows are read. The two name checks stand apart and build no dives.
 */
#include "store/DiveModule.h"

#include "model/Settings.h"
#include "platform/AppError.h"
#include "platform/Convert.h"
#include "platform/MessageService.h"
#include "store/DiveQueries.h"
#include "store/DiveRow.h"
#include "store/JetSql.h"
#include "store/Workspace.h"

namespace {

// The name is read from Settings at each call, so a changed setting takes effect with the next
// load.
Database openLogbook() { return Workspace::defaultWorkspace().openDatabase(Settings::instance().databaseName()); }

// One Dive per row of `sql`. With `unreadable`, a row that does not make a
// Dive is named there and passed over; without it, its failure ends the load.
DiveCollection loadRows(const QString& sql, bool withInfo, std::vector<UnreadableDive>* unreadable) {
    const int32_t configured = Settings::instance().currentDiveComputer();
    // The rows are read by the configured dive computer's rules, not by the logbook's code.
    const diveRow::FamilyRules rules = diveRow::rulesFor(configured);
    Database db = openLogbook();
    Recordset rs = db.openRecordset(sql);
    // The reader looks up the column positions of this recordset once, before the loop, and serves
    // each row with them.
    const diveRow::Reader reader(rs);
    DiveCollection dives;
    while (!rs.eof()) {
        try {
            // The dive joins the collection only after a complete read, so one that fails halfway
            // is dropped with its partial values.
            auto dive = std::make_shared<Dive>();
            reader.read(rs, *dive, withInfo, rules, configured);
            dives.push_back(std::move(dive));
        } catch (const AppError& e) {
            // Only errors from reading a row come here. Opening the query and stepping through it
            // lie outside the try and reach the caller even when a list is given.
            if (!unreadable) throw;
            // Both values are fetched as text, so a date that does not convert can still be shown.
            unreadable->push_back({reader.storedDiveID(rs), reader.storedDateTime(rs), e.number(), e.description()});
        }
        // This stands after the catch so that a bad row is stepped over too; inside the try, it
        // would be read again without end.
        rs.moveNext();
    }
    rs.close();
    db.close();
    return dives;
}

}  // namespace

DiveCollection loadDivesBySql(const QString& sql, bool withInfo) { return loadRows(sql, withInfo, nullptr); }

DivePtr loadDive(int32_t diveID, bool withInfo) {
    // The join finds a dive only when its logbook row exists too. The number text may begin with a
    // blank, which SQL ignores here.
    const DiveCollection dives = loadDivesBySql(QStringLiteral("SELECT * FROM DIVE, FILE ") +
                                                    QStringLiteral("WHERE FILE.FILE_ID = DIVE.FILE_ID AND DIVE_ID = ") +
                                                    convert::numberText(static_cast<int64_t>(diveID)),
                                                withInfo);
    if (dives.size() == 1) return dives.front();
    if (dives.empty())
        msgBox(QStringLiteral("[DiveModule.loadDive] Dive not found! Not correct."),
               MsgStyle::OkOnly + MsgStyle::Critical);
    else
        msgBox(QStringLiteral("[DiveModule.loadDive] Dives more than one. Not correct."),
               MsgStyle::OkOnly + MsgStyle::Critical);
    return nullptr;
}

// For logbook 3 without a filter the text ends in "AND DIVE.FILE_ID = 3 ORDER BY [DATETIME] DESC".
// FILE_ID is qualified because both tables have that column.
QString loadDivesQuery(int32_t logbookID, const QString& filter) {
    // The id goes in as bare decimal digits: the number text's leading blank
    // would follow the blank of " = ".
    const QString id = QString::number(logbookID);
    if (filter.isEmpty())
        return QStringLiteral("SELECT * FROM DIVE, FILE ") +
               QStringLiteral("WHERE FILE.FILE_ID = DIVE.FILE_ID AND DIVE.FILE_ID = ") + id + diveQuery::newestFirst();
    // The filter's clause must bring the word WHERE itself, because the join condition and the
    // logbook are appended with AND.
    return QStringLiteral("SELECT * FROM DIVE, FILE ") + getWhereClause(filter) +
           QStringLiteral(" AND FILE.FILE_ID = DIVE.FILE_ID AND DIVE.FILE_ID = ") + id + diveQuery::newestFirst();
}

DiveCollection loadDives(int32_t logbookID, bool withInfo, const QString& filter) {
    return loadDivesBySql(loadDivesQuery(logbookID, filter), withInfo);
}

DiveCollection loadReadableDives(int32_t logbookID, bool withInfo, const QString& filter,
                                 std::vector<UnreadableDive>& unreadable) {
    return loadRows(loadDivesQuery(logbookID, filter), withInfo, &unreadable);
}

DiveCollection loadDivesBefore(const Dive& dive, bool withInfo) {
    // For a dive on 2 May at 10:30 the query takes times after 1 May 10:30 and before 2 May 10:30,
    // so the dive itself stays out. The model compared is the dive's own, though the rows are
    // still read by the configured computer's rules.
    const QDateTime t = dive.getDateTime();
    const QString sql = QStringLiteral("SELECT * FROM FILE INNER JOIN DIVE ON FILE.FILE_ID = DIVE.FILE_ID ") +
                        QStringLiteral("WHERE (((DIVE.DATETIME) < ") + jetSql::dateLiteral(t) +
                        QStringLiteral(" AND (DIVE.DATETIME) > ") + jetSql::dateLiteral(t.addDays(-1)) +
                        QStringLiteral(")") + QStringLiteral(" AND ((FILE.DIVE_MODEL) = ") +
                        convert::numberText(static_cast<int64_t>(dive.diveComputer())) + QStringLiteral(") ") +
                        QStringLiteral(" AND ((DIVE.FILE_ID) = ") +
                        convert::numberText(static_cast<int64_t>(dive.logbookID())) + QStringLiteral("))") +
                        QStringLiteral("ORDER BY DIVE.DATETIME DESC");
    return loadDivesBySql(sql, withInfo);
}

DivePtr getPreviousDive(const Dive& dive, bool withInfo) {
    // The newest earlier dive, also when it is the only one: the carry-over
    // icons belong to it.
    const DiveCollection before = loadDivesBefore(dive, withInfo);
    // The query sorts by falling date, so the first dive is the nearest one before.
    return before.empty() ? nullptr : before.front();
}

bool logbookExists(const QString& name) {
    Database db = openLogbook();
    // The statement narrows by model only and the name is compared row by row, so an apostrophe in
    // it needs no quoting.
    Recordset rs =
        db.openRecordset(QStringLiteral("SELECT FILENAME, FILE_ID ") + QStringLiteral("FROM FILE WHERE DIVE_MODEL = ") +
                         convert::numberText(static_cast<int64_t>(Settings::instance().currentDiveComputer())));
    const bool found = rs.findFirst(QStringLiteral("FILENAME"), name);
    rs.close();
    db.close();
    return found;
}

// An empty name gives false, as it holds none of the four characters; "O'Neil" gives true.
bool hasForbiddenChars(const QString& name) {
    for (const QChar c : name)
        if (c == QLatin1Char('%') || c == QLatin1Char('&') || c == QLatin1Char('\'') || c == QLatin1Char('*'))
            return true;
    return false;
}
