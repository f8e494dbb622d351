#include "notes/NotesPresenter.h"

#include "browser/DiveRowCursor.h"
#include "richtext/Rtf.h"
#include "store/DiveColumns.h"

namespace {
const QString kMemo = diveColumn::MEMO;
}

RichTextDocument NotesPresenter::fillNotesPage() {
    m_diveID.reset();
    m_whole = true;
    const DiveRowCursor::Row* row = m_cursor.currentRow();
    if (!row) return {};
    QVariant memo;
    try {
        memo = m_cursor.field(kMemo);
    } catch (const AppError&) {
        // An unreadable row shows an empty note and is not written unless edited.
    }
    m_diveID = row->diveID;
    // A note stored as text holds the RTF as characters; a blob holds its bytes.
    const QByteArray stored = memo.typeId() == QMetaType::QByteArray ? memo.toByteArray() : memo.toString().toUtf8();
    m_whole = stored.size() <= rtf::MAX_STORED_BYTES;
    return rtf::read(stored);
}

void NotesPresenter::noteEdited(const RichTextDocument& note) {
    const DiveRowCursor::Row* row = m_cursor.currentRow();
    if (!m_diveID || !m_whole || !row || row->diveID != *m_diveID) return;
    m_cursor.setPendingEdit(kMemo, QString::fromLatin1(rtf::write(note)));
}
