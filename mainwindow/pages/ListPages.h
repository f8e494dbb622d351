#pragma once
// The two lists of the list page, without widgets: the logbooks of the dive
// computer (from the tree) and the dives of one logbook (the tree's dive nodes,
// made when needed, their columns read in one query of the logbook's rows).

#include "browser/LogbookTree.h"

#include <QString>
#include <QStringList>
#include <vector>

class Database;

namespace listPages {

struct Item {
    QString key;
    int icon = 0;
    QString text;
    QStringList subItems;
};

// The logbook list for a dive-computer node: name, dive count, "nd", "nd".
std::vector<Item> logbookList(const LogbookTree& tree, const QString& nodeKey);
// The dive list for a logbook node: date, diver, location, activity, mode.
// Throws AppError when the rows cannot be read.
std::vector<Item> diveList(LogbookTree& tree, const QString& nodeKey, const Database& db);
// The mode column of the dive list for a DIVE_MODE value.
QString modeText(int32_t diveMode);

}  // namespace listPages
