/*
 * These helpers let the download tests steer the fake driver libraries, build device data and
 * operate the dialogs. Each control call looks up an exported function by its "fake_" name in the
 * driver file and calls it, so a test acts on the library by the same file name as the driver
 * class. The cell builders flatten dive structures into the integer layout that the record walk
 * reads. The remaining helpers confirm the connection window, select a logbook and store a
 * download in a transaction.
 */
#include "DownloadTestSupport.h"

#include "R750Driver.h"
#include "platform/DriverLibrary.h"

namespace fakeDriver {
namespace {
// The compiler cannot check F against the exported function, so the signature given here must
// match the one in the fake library exactly.
template <typename F>
F fn(const QString& file, const char* name) {
    return driverLibrary::function<F>(file, name);
}
using SetInt = void (*)(int32_t);
}  // namespace

void reset(const QString& file) { fn<void (*)()>(file, "fake_reset")(); }
void setVersion(const QString& file, int32_t v) { fn<SetInt>(file, "fake_setVersion")(v); }
void setBusy(const QString& file, int32_t v) { fn<SetInt>(file, "fake_setBusy")(v); }
void setStart(const QString& file, int32_t v) { fn<SetInt>(file, "fake_setStart")(v); }
void setPolls(const QString& file, int32_t v) { fn<SetInt>(file, "fake_setPolls")(v); }
void setResult(const QString& file, int32_t v) { fn<SetInt>(file, "fake_setResult")(v); }
int32_t calls(const QString& file, const char* name) { return fn<int32_t (*)(const char*)>(file, "fake_calls")(name); }
int32_t lastPort(const QString& file) { return fn<int32_t (*)()>(file, "fake_lastPort")(); }
int32_t length(const QString& file, int32_t which) { return fn<int32_t (*)(int32_t)>(file, "fake_length")(which); }
// The text is copied into a QString, so the result does not depend on the library's own buffer.
QString order(const QString& file) { return QString::fromLatin1(fn<const char* (*)()>(file, "fake_order")()); }
}  // namespace fakeDriver

namespace fakeR750 {
namespace {
const QString& file() { return R750Driver::FILE_NAME; }
}  // namespace

void reset() { fakeDriver::reset(file()); }
void setVersion(int32_t v) { fakeDriver::setVersion(file(), v); }
void setBusy(int32_t v) { fakeDriver::setBusy(file(), v); }
void setEsisteSeriale(int32_t v) { driverLibrary::function<void (*)(int32_t)>(file(), "fake_setEsisteSeriale")(v); }
void setStart(int32_t v) { fakeDriver::setStart(file(), v); }
void setPolls(int32_t v) { fakeDriver::setPolls(file(), v); }
void setResult(int32_t v) { fakeDriver::setResult(file(), v); }
void setSizes(int32_t profiles, int32_t freeCells) {
    driverLibrary::function<void (*)(int32_t, int32_t)>(file(), "fake_setSizes")(profiles, freeCells);
}
// Callers pass temporaries, so the fake has to keep its own copy of the cells. The history goes
// without a length because its type fixes it at 13.
void setArrays(const std::array<int32_t, 13>& history, const std::vector<int32_t>& profiles,
               const std::vector<int32_t>& freeSamples) {
    driverLibrary::function<void (*)(const int32_t*, const int32_t*, int32_t, const int32_t*, int32_t)>(
        file(), "fake_setArrays")(history.data(), profiles.data(), static_cast<int32_t>(profiles.size()),
                                  freeSamples.data(), static_cast<int32_t>(freeSamples.size()));
}
int32_t calls(const char* name) { return fakeDriver::calls(file(), name); }
int32_t lastPort() { return fakeDriver::lastPort(file()); }
int32_t length(int32_t which) { return fakeDriver::length(file(), which); }
QString order() { return fakeDriver::order(file()); }
}  // namespace fakeR750

namespace cells {
// The count of samples is always in cell 6, and the length of the record follows from it: 39 fixed
// cells plus 4 for each sample, so 10 samples give 79 and an empty dive 39.
std::vector<int32_t> of(const Scuba& d) {
    std::vector<int32_t> c{
        d.mode,     d.year,    d.month,    d.day,  d.hour, d.minute, static_cast<int32_t>(d.samples.size()),
        d.maxDepth, d.minTemp, d.autozero, d.water};
    c.insert(c.end(), d.settings.begin(), d.settings.end());
    c.insert(c.end(), d.tissues.begin(), d.tissues.end());
    for (const auto& s : d.samples) c.insert(c.end(), s.begin(), s.end());
    return c;
}
// The header has the same 11 cells as a scuba dive, with the number of dives in cell 6, but no
// tissues follow. The length is 23 fixed cells plus 5 for each dive, so 3 dives give 38.
std::vector<int32_t> of(const Session& s) {
    std::vector<int32_t> c{
        s.mode,     s.year,    s.month,    s.day,  s.hour, s.minute, static_cast<int32_t>(s.dives.size()),
        s.maxDepth, s.minTemp, s.autozero, s.water};
    c.insert(c.end(), s.settings.begin(), s.settings.end());
    for (const auto& f : s.dives) c.insert(c.end(), {f.depth, f.diveSec, f.diveMin, f.surfSec, f.surfMin});
    return c;
}
// Nothing marks the border between records; a reader finds the next one only from the type and
// count of the one before.
void append(std::vector<int32_t>& out, const std::vector<int32_t>& record) {
    out.insert(out.end(), record.begin(), record.end());
}
}  // namespace cells

QString fakeProgramFolder() { return QStringLiteral(VUMO_FAKE_PROGRAM_DIR); }

#include "DiveComputerDownload.h"
#include "frmDownLoad.h"
#include "frmDownloadConfirmDialog.h"
#include "model/Settings.h"
#include "texts/Texts.h"
#include "store/Workspace.h"

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QTreeWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// While an event loop runs, including that of an open dialog, the timer looks every 10 ms for a
// visible confirmation window and presses its OK. This lets a test go through a window that would
// otherwise wait for a user.
AutoConfirm::AutoConfirm() : m_timer(new QTimer) {
    QObject::connect(m_timer, &QTimer::timeout, [this] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<frmDownloadConfirmDialog*>(w); d && d->isVisible()) {
                ++m_confirmations;
                d->OKButton_Click();
            }
    });
    m_timer->start(10);
}

// The callback uses this object, so the timer must not outlive it. Deleting the timer also removes
// the connection.
AutoConfirm::~AutoConfirm() { delete m_timer; }

// The name must match exactly one entry at any depth of the tree. A failed assertion leaves only
// this helper, and the calling test goes on.
void selectLogbook(frmDownLoad& dialog, const QString& name) {
    const auto items = dialog.tvTreeView()->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(items.size(), 1);
    dialog.tvTreeView()->setCurrentItem(items[0]);
}

// Builds the expected summary: a heading line, then three captions with their numbers and a fourth
// without a line feed after it. The captions come from getString, so they follow the language in
// use.
QString storeSummary(int total, int withProfile, int logged, int already) {
    const QChar LF = QLatin1Char('\n');
    const QChar blank = QLatin1Char(' ');
    return getString(3026) + LF + getString(3027) + blank + QString::number(total) + LF + getString(3040) + blank +
           QString::number(withProfile) + LF + getString(3041) + blank + QString::number(logged) + LF +
           getString(3042) + blank + QString::number(already);
}

bool storeInTransaction(DiveComputerDownload& d, int32_t fileID, ProgressIndicator& bar) {
    int16_t n = d.getDiveImm();
    Workspace& ws = Workspace::defaultWorkspace();
    // The transaction is opened before the database, so that what the store writes can be
    // committed or rolled back as a whole.
    ws.beginTrans();
    Database db = ws.openDatabase(Settings::instance().databaseName());
    const bool ok = d.storeProfiles(db, fileID, n, bar);
    // storeProfiles must have closed the database itself, whether it succeeded or not, before the
    // transaction is ended.
    EXPECT_FALSE(db.isOpen());
    if (ok) {
        ws.commitTrans();
        // As the dialog does: the summary once the rows are committed.
        d.storeSummary().show();
    } else {
        ws.rollback();
    }
    return ok;
}
