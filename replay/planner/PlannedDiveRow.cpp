#include "planner/PlannedDiveRow.h"

#include "ProfileChartRules.h"
#include "model/ModelCodes.h"
#include "model/SampleClock.h"
#include "model/SampleText.h"
#include "model/Settings.h"

#include <algorithm>

namespace plannedDiveRow {
namespace {
// Codes 8 and 16 add the tank value to every sample.
sampleText::Layout sampleLayout(int32_t code) {
    return isAirFamily(code) ? sampleText::Layout::Air : sampleText::Layout::Ordinary;
}
}  // namespace

QString sampleText(const Dive& dive, int32_t code) {
    return sampleText::encodeSamples(dive, sampleLayout(code), sampleText::FieldRule::holdToField());
}

int16_t diveTime(const Dive& dive) {
    // A started minute counts: a plan of one sample lasted 20 seconds, not 0
    // minutes. The chart takes the same minutes for the plan it draws.
    return static_cast<int16_t>(profileChart::diveMinutes(dive.getDiveTime(), dive.getSamplesCount()));
}

float maxDepth(const Dive& dive) {
    if (dive.getMaxDepth() != 0.0f) return dive.getMaxDepth();
    float deepest = 0.0f;
    const int32_t n = dive.getSamplesCount();
    for (int32_t i = 1; i <= n; ++i) deepest = std::max(deepest, dive.getSampleDepth(static_cast<int16_t>(i)));
    return deepest;
}

bool isFreeDiveSession(const Dive& dive) { return dive.isFreeDive(); }

diveRow::WriteRules rules(const Dive& dive, int32_t fileID, const QDateTime& now) {
    const int32_t code = Settings::instance().currentDiveComputer();
    diveRow::WriteRules r;
    r.fileID = fileID;
    // Under codes 1 and 2 the plan's own start tissues (fsw), so a continued dive keeps its loads.
    // Column TSR as the configured family keeps it (under codes 32 and 128 the
    // personal factor), so the saved plan is read back as it was computed.
    r.family = diveRow::rulesFor(code);
    r.simulated = true;
    r.sampleLayout = sampleLayout(code);
    r.fieldRule = sampleText::FieldRule::holdToField();
    r.dateTime = now;
    r.diveTime = diveTime(dive);
    r.maxDepth = maxDepth(dive);
    return r;
}

}  // namespace plannedDiveRow
