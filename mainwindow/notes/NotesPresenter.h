#pragma once
// The Notes page's note, without widgets: MEMO of the current dive row read
// through the RTF codec, and handed back as a pending edit of that same dive
// only when the diver changed it. A note that was only looked at is never
// written, whatever its encoding.

#include "richtext/RichTextDocument.h"

#include <cstdint>
#include <optional>

class DiveRowCursor;

class NotesPresenter {
public:
    explicit NotesPresenter(DiveRowCursor& cursor) : m_cursor(cursor) {}

    // The note of the current row (empty without one); remembers its dive.
    RichTextDocument fillNotesPage();
    // The edited note of the dive last filled; ignored when the bound row has
    // moved to another dive since.
    void noteEdited(const RichTextDocument& note);
    std::optional<int32_t> shownDive() const { return m_diveID; }
    // False without a dive, and for a note too long to be shown whole (more
    // than the codec reads): editing it would store what is shown, not all.
    bool editable() const { return m_diveID && m_whole; }

private:
    DiveRowCursor& m_cursor;
    std::optional<int32_t> m_diveID;
    bool m_whole = true;
};
