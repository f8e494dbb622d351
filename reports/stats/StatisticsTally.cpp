#include "stats/StatisticsTally.h"

#include "model/Internationalization.h"
#include "platform/NumberText.h"
#include "texts/Texts.h"

#include <QStringList>
#include <cmath>
#include <limits>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whole numbers round halves to even (20.5 -> 20, 21.5 -> 22). A value beyond
// 64 bits or not a number is held at the nearest end, so a damaged row lands in
// a row of its own or in none, never in the middle of the others.
int64_t whole(double value) {
    if (std::isnan(value)) return 0;
    const double r = std::nearbyint(value);
    if (r >= 9.2e18) return std::numeric_limits<int64_t>::max();
    if (r <= -9.2e18) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(r);
}

QStringList textRange(int first, int count) {
    QStringList labels;
    for (int i = 0; i < count; ++i) labels << getString(first + i);
    return labels;
}

CountTable makeTable(int titleId, QStringList labels) {
    CountTable t;
    t.title = getString(titleId);
    t.counts.resize(labels.size());
    t.labels = std::move(labels);
    return t;
}

QStringList depthLabels() {
    const Internationalization& units = Internationalization::instance();
    // The bins are metric in both unit systems; only their labels change.
    static const char* const metric[] = {" 0 - 20 ", "20 - 30 ", "30 - 40 ", "40 - 50 ", "   > 50 "};
    static const char* const imperial[] = {"  0 - 65 ", " 65 - 98 ", " 98 - 131 ", "131 - 164 ", "    > 164 "};
    const bool isMetric = units.measureUnit() == Internationalization::STANDARD;
    QStringList labels;
    for (int i = 0; i < 5; ++i)
        labels << QString::fromLatin1(isMetric ? metric[i] : imperial[i]) + units.getDepthString();
    return labels;
}

int depthRow(int64_t metres) {
    if (metres <= 20) return 0;
    if (metres <= 30) return 1;
    if (metres <= 40) return 2;
    if (metres <= 50) return 3;
    return 4;
}

// Counts a choice code (0 = first row); -1 and codes outside the table count nowhere.
void countChoice(CountTable& table, double value) {
    const int64_t v = whole(value);
    if (v >= 0 && v < static_cast<int64_t>(table.counts.size())) table.increment(static_cast<size_t>(v));
}

}  // namespace

using namespace statisticsRange;

StatisticsTally::StatisticsTally(Model model) : m_model(model) {
    m_tables[CHART_DEPTH] = makeTable(1953, depthLabels());
    QStringList modes{QStringLiteral("Air"), QStringLiteral("Nitrox")};
    if (!m_model.air) modes << QStringLiteral("Bottom Time");
    m_tables[CHART_DIVE_MODE] = makeTable(1954, modes);
    m_tables[CHART_WEATHER] = makeTable(1955, textRange(1150, 6));
    m_tables[CHART_SUIT] = makeTable(1956, textRange(1180, 3));
    m_tables[CHART_ACTIVITY] = makeTable(1957, textRange(1100, 13));
    m_tables[CHART_ERRORS] =
        makeTable(1463, QStringList{getString(1200), getString(1201), getString(1466), getString(1467)});
    m_tables[CHART_DECO] = makeTable(1472, QStringList{QStringLiteral("Deco"), QStringLiteral("No Deco")});
}

void StatisticsTally::add(const StatisticsRow& row) {
    ++m_dives;

    // History: only values within their ranges, so no total can run away.
    const bool depthKnown = DEPTH.holds(row.maxDepth);
    if (DIVE_TIME.holds(row.diveTime)) m_totalMinutes += whole(row.diveTime);
    if (depthKnown && row.maxDepth > static_cast<double>(m_maxDepth)) m_maxDepth = whole(row.maxDepth);
    if (WATER_TEMPERATURE.holds(row.minTemp) && row.minTemp < static_cast<double>(m_minTemp))
        m_minTemp = whole(row.minTemp);
    if (m_model.air) {
        addConsumption(row.sample);
        if (CONSUMPTION.holds(row.tankUse)) {
            m_tankUseSum += whole(row.tankUse);
            ++m_tankUses;
        }
    }

    if (depthKnown) m_tables[CHART_DEPTH].increment(static_cast<size_t>(depthRow(whole(row.maxDepth))));

    const int64_t mode = whole(row.diveMode);
    if (mode == 0)
        m_tables[CHART_DIVE_MODE].increment(0);
    else if (mode == 1)
        m_tables[CHART_DIVE_MODE].increment(1);
    else if (!m_model.air && mode == m_model.bottomTimeCode)
        m_tables[CHART_DIVE_MODE].increment(2);

    const int64_t deco = whole(row.decoFlag);
    if (deco == 1)
        m_tables[CHART_DECO].increment(0);
    else if (deco == 0)
        m_tables[CHART_DECO].increment(1);

    countChoice(m_tables[CHART_WEATHER], row.weather);
    countChoice(m_tables[CHART_SUIT], row.wetsuit);
    countChoice(m_tables[CHART_ACTIVITY], row.activity);

    CountTable& errors = m_tables[CHART_ERRORS];
    if (FLAG.holds(row.violationStopFlag) && whole(row.violationStopFlag) != 0) errors.increment(0);
    if (FLAG.holds(row.ascentFlag) && whole(row.ascentFlag) != 0) errors.increment(1);
    if (CNS.holds(row.maxCns) && whole(row.maxCns) > 75) errors.increment(2);
    // A dive without a PPO2 limit (a planned air dive is stored with 0) cannot
    // break it.
    const float ppo2AtDepth = static_cast<float>((row.maxDepth / 10.0 + 1.0) * (row.mixNitrox / 100.0));
    if (depthKnown && OXYGEN.holds(row.mixNitrox) && PPO2_LIMIT.holds(row.ppo2) && row.ppo2 > 0 &&
        ppo2AtDepth > static_cast<float>(row.ppo2))
        errors.increment(3);
}

// The tank-data field of the second sample of each minute (samples 2, 5, 8, ...
// of 20 characters each, the field at 1-based position 20k - 3). A field that
// is not a number, or one outside the consumption's range ("-999"), is passed
// over.
void StatisticsTally::addConsumption(const QByteArray& sample) {
    const qsizetype samples = sample.size() / 20;
    const char* text = sample.constData();
    for (qsizetype k = 2; k <= samples; k += 3) {
        const char* f = text + 20 * k - 4;
        int64_t v = 0;
        if (isDigit(f[0]) && isDigit(f[1]) && isDigit(f[2]) && isDigit(f[3])) {
            // The usual field: four decimal digits, read without building a text.
            v = (f[0] - '0') * 1000 + (f[1] - '0') * 100 + (f[2] - '0') * 10 + (f[3] - '0');
        } else {
            bool ok = false;
            const double value = QString::fromLatin1(f, 4).trimmed().toDouble(&ok);
            if (!ok) continue;
            if (!CONSUMPTION.holds(value)) continue;
            v = whole(value);
        }
        if (v > m_maxConsumption) m_maxConsumption = v;
        if (v < m_minConsumption) m_minConsumption = v;
    }
}

HistoryValues StatisticsTally::history() const {
    const Internationalization& units = Internationalization::instance();
    HistoryValues h;
    h.maxDepth = numberText::local(units.getDepthValue(static_cast<float>(m_maxDepth))) + QLatin1Char(' ') +
                 units.getDepthString();
    // Like the consumption: no temperature counted shows 0, not the start value.
    const int64_t minTemp = m_minTemp == 9999 ? 0 : m_minTemp;
    h.minTemp = numberText::local(units.getTemperatureValue(static_cast<float>(minTemp))) + QLatin1Char(' ') +
                units.getTemperatureString();
    h.totDives = QString::number(m_dives);
    const int64_t minutes = m_totalMinutes % 60;
    h.totTime = QString::number((m_totalMinutes - minutes) / 60) + QLatin1Char(':') +
                QString::number(minutes).rightJustified(2, QLatin1Char('0'));
    h.consumptionShown = m_model.air;
    if (m_model.air) {
        // Over the dives whose tank use counts: a damaged one is neither a
        // litre nor a dive of the average.
        h.avgConsumption = QString::number(m_tankUses > 0 ? m_tankUseSum / m_tankUses : 0);
        h.maxConsumption = QString::number(m_maxConsumption);
        h.minConsumption = QString::number(m_minConsumption == 9999 ? 0 : m_minConsumption);
    }
    return h;
}

CountTable StatisticsTally::table(int chart) const {
    if (chart < CHART_DEPTH || chart > CHART_DECO) return {};
    return m_tables[chart];
}
