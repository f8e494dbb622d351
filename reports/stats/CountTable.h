#pragma once
// The data of one statistics bar chart: a label and a count per bar. A bar that
// no dive reached has no value (not 0), so the chart can leave its cell empty.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

struct CountTable {
    QString title;  // the series name the legend shows
    QStringList labels;
    std::vector<std::optional<int64_t>> counts;

    void increment(size_t row) {
        auto& cell = counts.at(row);
        cell = cell.value_or(0) + 1;
    }
};
