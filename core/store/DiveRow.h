#pragma once
// The one mapping between a Dive and its row of table DIVE: which member goes
// into which column (write) and back (Reader). Every writer of a dive row (the
// three download stores, the planner's save) and the loader go through it; what
// differs by family of dive computer is passed in as rules, never decided here
// by a model code of its own.
//
// What a writer does not set keeps what the table gives a new row: 0, -1 for
// ACTIVITY, WEATHER and WETSUIT, No for IS_SIMUL, Null for the notes.

#include "model/Dive.h"
#include "model/SampleText.h"

#include <QDateTime>
#include <array>
#include <cstdint>
#include <optional>

class Recordset;
class RowWriter;

namespace diveRow {

// How TISSUE_1 .. TISSUE_11 hold the start tissues.
enum class StartTissues {
    None,         // not at all (a code of neither family)
    Eleven,       // codes 1 and 2: the eleven loads as the model uses them
    TenTimes100,  // the RGBM family: ten loads, each times 100; TISSUE_11 unused
};

// What column TSR holds: the TSR value, or the personal (conservatism) factor
// of the Tarsel family.
enum class TsrColumn { Tsr, PersonalFactor };

// What the rows of one family hold besides the header every row has.
struct FamilyRules {
    StartTissues tissues = StartTissues::None;
    // The columns of schema 2.2 from AUTOZERO to DEEP_STOP_2.
    bool modelValues = false;
    TsrColumn tsr = TsrColumn::Tsr;
};

// The rows of the configured dive computer as the loader reads them: codes 1
// and 2 keep eleven tissues; the RGBM family ten tissues times 100 and the 2.2
// values, TSR holding the personal factor for codes 32 and 128; any other code
// neither.
FamilyRules rulesFor(int32_t configuredCode);

// How one writer writes a dive.
struct WriteRules {
    int32_t fileID = 0;  // FILE_ID: the logbook that receives the dive
    FamilyRules family;
    // A dive of the free-dive code that carries a session (diveFreeInfo) is
    // written as the Tarsel download writes a session: its time and alarms in
    // the tank columns, its free dives as the SAMPLE text, no flags, mix, PPO2,
    // CNS or tissues.
    bool freeSessions = false;
    // A tank pressure of 65535 (the Lorvek devices' "no working pressure set")
    // is written as 0.
    bool unsetTankPressureIsZero = false;
    // IS_SIMUL: a dive saved by the planner.
    bool simulated = false;
    // The SAMPLE text's layout, and what it does with a value four digits
    // cannot hold (the download: an overflow error that ends its store through
    // the error box; the planner: held to the field).
    sampleText::Layout sampleLayout = sampleText::Layout::Ordinary;
    sampleText::FieldRule fieldRule = sampleText::FieldRule::holdToField();
    // Header values a writer gives in place of the dive's own (the planner
    // dates the row at the save and gives a plan the span of its samples).
    std::optional<QDateTime> dateTime;
    std::optional<int16_t> diveTime;
    std::optional<float> maxDepth;
};

// Sets the columns of a new row of DIVE for `dive`.
void write(RowWriter& row, const Dive& dive, const WriteRules& rules);

// Reads dives from the rows of a query over DIVE, joined with FILE for the
// logbook's DIVE_MODEL. A Null, or a column the query lacks, reads as the
// column's default (0; -1 for ACTIVITY, WEATHER and WETSUIT; "" for a text).
class Reader {
public:
    // Finds the columns once for every row of the query.
    explicit Reader(const Recordset& rs);

    // The current row into a new `dive`: ids, header, start tissues and 2.2
    // values by `rules`, the notes when `withInfo`, and the samples decoded by
    // the layout of `configuredCode` (the dive keeps no copy of the text).
    void read(const Recordset& rs, Dive& dive, bool withInfo, const FamilyRules& rules, int32_t configuredCode) const;
    // The current row's DIVE_ID and DATETIME as stored, to name a row that
    // does not make a Dive.
    QString storedDiveID(const Recordset& rs) const;
    QString storedDateTime(const Recordset& rs) const;

private:
    int m_diveID, m_fileID, m_diveModel, m_sample;
    std::array<int, 19> m_header{};
    std::array<int, 9> m_notes{};
    std::array<int, 3> m_choices{};
    // The first seventeen of the 2.2 columns; IS_SIMUL is not read.
    std::array<int, 17> m_added{};
    std::array<int, 11> m_tissues{};
};

}  // namespace diveRow
