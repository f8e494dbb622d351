/*
 * Builds a logbook by copying the empty one and filling the copy through SQLite. write() adds the
 * logbooks first and then the dives, which refer to them by number, all in one transaction. Every
 * dive shares a single sample text, made once before the loop. Failures that are checked surface
 * as std::runtime_error.
 */
#include "BenchLogbook.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTimeZone>
#include <sqlite3.h>

#include <stdexcept>

namespace benchLogbook {
namespace {

constexpr int kSamples = 180;

void run(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // The message is copied before sqlite3_free releases it.
        const std::string text = error ? error : "sqlite";
        sqlite3_free(error);
        throw std::runtime_error(text);
    }
}

}  // namespace

void addLogbooks(sqlite3* db, int count) {
    for (int k = 0; k < count; ++k)
        run(db, QStringLiteral("INSERT INTO FILE (FILENAME, DIVE_MODEL, CREATION_DATE) VALUES ('Book %1', 32, "
                               "'2009-01-01 00:00:00')")
                    .arg(k)
                    .toUtf8()
                    .constData());
}

QByteArray sampleText(int samples) {
    QByteArray text;
    // For 180 samples the leading number rises 0, 4, ... 356, peaks at 360 for s = 90 and falls to
    // 4 at s = 179.
    for (int s = 0; s < samples; ++s)
        text += QStringLiteral("%1000200000000")
                    .arg(s < samples / 2 ? s * 4 : (samples - s) * 4, 4, 10, QLatin1Char('0'))
                    .toUtf8();
    return text;
}

void write(const QString& emptyLogbook, const QString& path, int dives, int logbooks) {
    if (QFile::exists(path)) throw std::runtime_error("the logbook exists already: " + path.toStdString());
    if (!QFile::copy(emptyLogbook, path)) throw std::runtime_error("cannot copy the empty logbook");
    // QFile::copy carries the source's permissions over, so a read-only original would otherwise
    // give a copy that cannot be written.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails, and it still has to be closed.
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + path.toStdString());
    }
    run(db, "BEGIN");
    addLogbooks(db, logbooks);
    const QByteArray sample = sampleText(kSamples);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(
        db,
        "INSERT INTO DIVE (FILE_ID, DATETIME, DIVE_MODE, MAX_DEPTH, DIVE_TIME, DIVER, MEMO, PICTURE, SAMPLE) "
        "VALUES (?, ?, 0, 30.5, 60, 'Diver', 'A memo of some length to read past.', "
        "CASE WHEN ? THEN zeroblob(20000) END, ?)",
        -1, &insert, nullptr);
    const QDateTime start(QDate(1990, 1, 1), QTime(8, 0), QTimeZone::utc());
    for (int i = 0; i < dives; ++i) {
        // The 64-bit product matters: in 32 bits the seconds would overflow after about 85,000
        // dives.
        const QByteArray when =
            start.addSecs(qint64(i) * 7 * 3600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        // Dives go round the logbooks in turn: with 20, dive 19 gets FILE_ID 20 and dive 20 gets 1
        // again. logbooks must not be 0 when there are dives.
        sqlite3_bind_int(insert, 1, 1 + i % logbooks);
        sqlite3_bind_text(insert, 2, when.constData(), -1, SQLITE_TRANSIENT);
        // A false value makes the CASE yield NULL, so dives 0, 10, 20 and so on get the picture.
        sqlite3_bind_int(insert, 3, i % 10 == 0);
        // SQLITE_STATIC avoids a copy per dive, as sample outlives the statement; when does not,
        // hence SQLITE_TRANSIENT above.
        sqlite3_bind_text(insert, 4, sample.constData(), static_cast<int>(sample.size()), SQLITE_STATIC);
        if (sqlite3_step(insert) != SQLITE_DONE) {
            const std::string text = sqlite3_errmsg(db);
            sqlite3_finalize(insert);
            sqlite3_close(db);
            throw std::runtime_error(text);
        }
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    run(db, "COMMIT");
    sqlite3_close(db);
}

}  // namespace benchLogbook
