#pragma once
// The two lists of the list page, without widgets: the logbooks of the dive
// computer (from the tree) and the dives of one logbook (the tree's dive nodes,
// made when needed, their columns read when a row is first shown).

#include "browser/LogbookTree.h"
#include "store/DiveColumns.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace listPages {

struct Item {
    NodeKey key;
    int icon = 0;
    QString text;
    QStringList subItems;
    bool operator==(const Item&) const = default;
};

// The logbook list for a dive-computer node: name, dive count, "nd", "nd".
std::vector<Item> logbookList(const LogbookTree& tree, const NodeKey& nodeKey);
// The dive list of a logbook node: date, diver, location, activity, mode, a
// row for each of the logbook's dive nodes in their order. A row's columns are
// read when it is first asked for, with the rows around it in one query, so
// the list costs what the window shows of it, whatever the logbook's size.
class DiveList {
public:
    DiveList() = default;
    // The list of `logbookKey` (empty for any other node), its first rows read.
    // Throws AppError when the logbook's dives cannot be read.
    DiveList(LogbookTree& tree, const NodeKey& logbookKey, const QString& databaseName);

    NodeKey logbookKey() const { return m_logbook; }
    int size() const;
    bool empty() const { return size() == 0; }
    // Row `row` (0-based). Throws AppError when its columns cannot be read.
    Item item(int row) const;

private:
    struct Columns {
        bool sampleNull = true;
        QString diver, location;
        int activity = diveColumn::NONE_CHOSEN;
        int32_t mode = 0;
        bool modeNull = true;
    };
    void read(int row) const;

    LogbookTree* m_tree = nullptr;
    NodeKey m_logbook;
    QString m_databaseName;                     // opened through the default workspace: the window's connection
    mutable QHash<int32_t, Columns> m_columns;  // by DIVE_ID
};
// The mode column of the dive list for a DIVE_MODE value.
QString modeText(int32_t diveMode);

}  // namespace listPages
