/*
 * Fills the General Info page from the current dive row and carries the diver's input back along
 * two paths. Typed text and the picture become pending edits on the cursor, while a list choice is
 * written at once. A fill keeps the shown dive and its choices in m_shownDive and m_shownChoices,
 * and listClick returns to them when a write fails, so that fallback needs an earlier fill that
 * found a readable row. The static tables tie controls to columns, and the maps are keyed by
 * column.
 */
#include "notes/GeneralInfoPresenter.h"

#include "browser/BrowserPresenter.h"
#include "browser/DiveRowCursor.h"
#include "model/Internationalization.h"
#include "platform/MessageService.h"
#include "store/DiveColumns.h"
#include "texts/Texts.h"

#include <QFile>
#include <algorithm>

namespace {
const QString kPicture = diveColumn::PICTURE;

// The routine of a list's click, as the error boxes name it.
QString clickRoutine(const QString& column) {
    // The ACTIVITY column gives "cmbActivity_Click"; a column outside the table gets the suffix on
    // its own name.
    for (const GeneralInfoPresenter::ChoiceList& l : GeneralInfoPresenter::choiceLists())
        if (column == QLatin1String(l.column)) return QLatin1String(l.control) + QStringLiteral("_Click");
    return column + QStringLiteral("_Click");
}
}  // namespace

GeneralInfoPresenter::GeneralInfoPresenter(BrowserPresenter& browser)
    : m_browser(browser), m_cursor(browser.cursor()) {}

const std::array<GeneralInfoPresenter::TextField, 8>& GeneralInfoPresenter::textFields() {
    // The columns are bare pointers that are later wrapped in QLatin1String, which measures them
    // up to the terminating null, so the constants must be null-terminated and outlive this table.
    static const std::array<TextField, 8> fields{{
        {"fldDiver", "lblDiver", 1410, diveColumn::DIVER.data()},
        {"fldLocation", "lblLocation", 1411, diveColumn::LOCATION.data()},
        {"fldInstructor", "lblInstructor", 1412, diveColumn::INSTRUCTOR.data()},
        {"fldDiveMaster", "lblDiveMaster", 1413, diveColumn::DIVEMASTER.data()},
        {"fldFriend", "lblDiveBuddy", 1414, diveColumn::FRIEND.data()},
        {"fldAirTemperature", "lblAirTemperature", 1417, diveColumn::AIR_TEMPERATURE.data()},
        {"fldWeight", "lblWeight", 1419, diveColumn::WEIGHT.data()},
        {"fldPoint", "lblPoint", 1420, diveColumn::POINT.data()},
    }};
    return fields;
}

int GeneralInfoPresenter::maxLength(const QString& column, const QString& shown) {
    // With a limit of 50, a shown text of 60 characters gives 60 and one of 10 gives 50. Without a
    // positive limit the result is 0, whatever is shown.
    const int limit = diveColumn::textLength(column);
    return limit > 0 ? std::max(limit, static_cast<int>(shown.size())) : 0;
}

const std::array<GeneralInfoPresenter::ChoiceList, 3>& GeneralInfoPresenter::choiceLists() {
    // The last number bounds the valid positions: Wetsuit has 0 to 2, with texts 1180 to 1182.
    static const std::array<ChoiceList, 3> lists{{
        {"cmbWeather", "lblWeather", 1416, diveColumn::WEATHER.data(), 1150, 6},
        {"cmbActivity", "lblActivity", 1415, diveColumn::ACTIVITY.data(), 1100, 13},
        {"cmbWetsuit", "lblMuta", 1418, diveColumn::WETSUIT.data(), 1180, 3},
    }};
    return lists;
}

GeneralInfoPresenter::Page GeneralInfoPresenter::fillGeneralInfoPage() {
    Page page;
    page.airTemperatureUnit = Internationalization::instance().getTemperatureString();
    // Cleared before the early return, so a page without a row leaves no choice of the previous
    // dive for listClick to return.
    m_shownDive.reset();
    m_shownChoices.clear();
    const DiveRowCursor::Row* row = m_cursor.currentRow();
    if (!row) return page;
    try {
        for (const TextField& f : textFields())
            page.texts.insert(QLatin1String(f.column), m_cursor.field(QLatin1String(f.column)).toString());
        for (const ChoiceList& l : choiceLists()) {
            const QVariant v = m_cursor.field(QLatin1String(l.column));
            // Stays false for a null and for a value that is no number, and both end as -1. A
            // stored 3 in the Wetsuit list of 3 entries also gives -1.
            bool ok = false;
            const int position = v.isNull() ? -1 : v.toInt(&ok);
            // A value that names no entry shows no choice; it stays stored as it is.
            page.choices.insert(QLatin1String(l.column), ok && position >= 0 && position < l.count ? position : -1);
        }
        page.picture = m_cursor.field(kPicture).toByteArray();
        page.hasRow = true;
        // Set after the last read that can throw, so a failed fill leaves nothing remembered.
        m_shownDive = row->diveID;
        m_shownChoices = page.choices;
    } catch (const AppError&) {
        // A row that cannot be read shows an empty page.
        return Page{false, {}, {}, page.airTemperatureUnit, {}};
    }
    return page;
}

void GeneralInfoPresenter::fieldEdited(const QString& column, const QString& text) {
    m_cursor.setPendingEdit(column, text);
}

int GeneralInfoPresenter::listClick(const QString& column, int position) {
    const DiveRowCursor::Row* row = m_cursor.currentRow();
    if (!row) return -1;
    // Copied before the write, so nothing below reads through the row pointer once the rows may
    // have changed.
    const int32_t diveID = row->diveID;
    const int chosen = position < 0 ? -1 : position;
    const DiveRowCursor::WriteResult r = m_cursor.editColumn(column, chosen);
    // Tested before ok(), because a deleted dive has no stored choice to go back to.
    if (!r.goneDives.empty()) {
        m_shownDive.reset();
        m_shownChoices.clear();
        m_browser.leaveOutGoneDives(clickRoutine(column), r.goneDives);
        return -1;
    }
    if (r.ok()) {
        // After a fill of another dive the map is not this dive's, and the choice must not be
        // mixed into it.
        if (m_shownDive == diveID) m_shownChoices.insert(column, chosen);
        // A choice the dive filter asks about (the activity) may leave the dive
        // out of the filtered rows: it then leaves the tree, and the page.
        if (!m_browser.diveRowChanged(diveID, clickRoutine(column))) {
            m_shownDive.reset();
            m_shownChoices.clear();
        }
        return chosen;
    }
    // If the page showed 2 and the diver picked 4, a failed write returns 2 and the list goes back
    // to it.
    m_browser.tellWriteFailure(clickRoutine(column), r);
    // Nothing was written: the stored choice is the one the page showed.
    return m_shownDive == diveID ? m_shownChoices.value(column, -1) : -1;
}

FileDialogRequest GeneralInfoPresenter::pictureDialog() {
    FileDialogRequest r;
    r.title = getString(3002);
    r.filter = getString(3003) + QStringLiteral(" (*.bmp)|*.bmp|") + getString(3004) +
               QStringLiteral(" (*.gif)|*.gif|") + getString(3005) + QStringLiteral(" (*.jpg)|*.jpg|") +
               getString(3046) + QStringLiteral(" (*.png)|*.png|") + getString(3036) + QStringLiteral("(*.*)|*.*");
    return r;
}

QString GeneralInfoPresenter::tooLargeText() {
    return getStringReplace(3051, QStringLiteral("|1"), QString::number(kMaxPictureBytes / (1024 * 1024)),
                            QStringLiteral("|2"), QString::number(kMaxPicturePixels / 1'000'000));
}

GeneralInfoPresenter::PictureChoice GeneralInfoPresenter::pictureLocation_DblClick(
    const std::function<PictureKind(const QByteArray&)>& inspect, QByteArray* loaded) {
    const std::optional<QString> chosen = FileDialogService::instance().openFileName(pictureDialog());
    if (!chosen || chosen->isEmpty()) return PictureChoice::Cancelled;
    QByteArray bytes;
    QFile file(*chosen);
    // The starting value also covers a file that cannot be opened, an empty one and a missing
    // inspect function, which all end in text 3006.
    PictureKind kind = PictureKind::NotAPicture;
    if (file.open(QIODevice::ReadOnly)) {
        if (file.size() > kMaxPictureBytes) {
            kind = PictureKind::TooLarge;
        } else {
            // One byte past the limit is enough to notice growth without reading the rest; a file
            // of exactly 16 MB still passes.
            bytes = file.read(kMaxPictureBytes + 1);
            // A file that grew while it was read is refused as too large too.
            if (bytes.size() > kMaxPictureBytes)
                kind = PictureKind::TooLarge;
            else if (!bytes.isEmpty() && inspect)
                kind = inspect(bytes);
        }
    }
    if (kind != PictureKind::Picture) {
        msgBox(kind == PictureKind::TooLarge ? tooLargeText() : getString(3006), MsgStyle::Critical, getString(1005));
        return PictureChoice::Invalid;
    }
    m_cursor.setPendingEdit(kPicture, bytes);
    if (loaded) *loaded = bytes;
    return PictureChoice::Loaded;
}

void GeneralInfoPresenter::mnuPopupDeleteImage_Click() { m_cursor.setPendingEdit(kPicture, QVariant()); }

QByteArray GeneralInfoPresenter::imageData(const QByteArray& stored) {
    if (stored.isEmpty()) return stored;
    static const QByteArray signatures[]{QByteArray("BM"), QByteArray("GIF8"), QByteArray("\xFF\xD8\xFF", 3),
                                         QByteArray("\x89PNG", 4)};
    for (const QByteArray& s : signatures)
        if (stored.startsWith(s)) return stored;
    // Older logbooks keep a small header before the picture's own bytes.
    constexpr qsizetype kHeaderSearch = 64;
    // The lowest offset among the signatures wins: GIF8 at 12 beats BM at 30, and the result
    // starts at byte 12. Offset 0 was handled above, so 0 never counts as a find.
    qsizetype best = -1;
    for (const QByteArray& s : signatures) {
        // The window is widened by the signature's length, so one that starts at offset 64 is
        // still found whole.
        const qsizetype at = stored.left(kHeaderSearch + s.size()).indexOf(s);
        if (at > 0 && (best < 0 || at < best)) best = at;
    }
    return best > 0 ? stored.mid(best) : stored;
}
