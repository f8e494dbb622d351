#pragma once
// The logbook tree of the main window, without widgets: the configured dive
// computer at the root, its logbooks in FILE_ID order, and under each logbook
// the dives of the dive-list query in the query's order. Built whole by
// build(); the window draws the nodes as they stand here.
//
// With the tree come the calendar's per-day records: dives per day in the
// whole tree, per logbook, and the set of days that have a dive node. All
// three describe the last build only.

#include "browser/DayCounts.h"
#include "browser/DiveRowCursor.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <cstdint>
#include <vector>

class LogbookTree {
public:
    enum class Kind { DiveComputer, Logbook, Dive, None };

    // Positions in the tree's image list.
    static constexpr int IMAGE_DIVE_COMPUTER = 2;
    static constexpr int IMAGE_LOGBOOK_CLOSED = 3;
    static constexpr int IMAGE_LOGBOOK_OPEN = 4;
    static constexpr int IMAGE_DIVE_NO_PROFILE = 5;
    static constexpr int IMAGE_DIVE_PROFILE = 6;
    static constexpr int IMAGE_DIVE_SIMULATED = 11;

    struct Node {
        QString key;
        QString text;
        int image = 0;
        int selectedImage = 0;
        bool bold = false;
        int parent = -1;            // index of the parent node; -1 for the root
        std::vector<int> children;  // indexes, in order
        QString dateTime;           // a dive's stored DATETIME
    };

    static Kind kindOf(const QString& key);
    // The id after the two kind letters; 0 when it is not a number.
    static int32_t idOf(const QString& key);

    // Rebuilds the tree of `dcModel` from the logbook table and the rows of
    // `rows` (already run). `visibleNodeKey` is the DIVE_ID of a dive to bring
    // into view. Throws AppError when the logbook table cannot be read; the
    // tree then holds the root alone.
    void build(int32_t dcModel, const QString& visibleNodeKey, const QString& databaseName, const DiveRowCursor& rows);

    const std::vector<Node>& nodes() const { return m_nodes; }
    bool isEmpty() const { return m_nodes.empty(); }
    const Node& root() const { return m_nodes.front(); }
    // Index of the node with that key, or -1.
    int indexOf(const QString& key) const;
    const Node* node(const QString& key) const;
    // The node brought into view by the last build (the root or the named dive).
    int nodeInView() const { return m_inView; }

    const DayCounts& dayCounts() const { return m_dayCounts; }
    // A logbook's dives per day; empty for any other key.
    DayCounts logbookDays(const QString& logbookKey) const { return m_logbookDays.value(logbookKey); }
    const QSet<QString>& markedDays() const { return m_markedDays; }

private:
    int add(Node node);

    std::vector<Node> m_nodes;
    QHash<QString, int> m_byKey;     // the root and the logbooks
    QHash<int32_t, int> m_diveById;  // dives by DIVE_ID
    int m_inView = -1;
    DayCounts m_dayCounts;
    QHash<QString, DayCounts> m_logbookDays;
    QSet<QString> m_markedDays;
};
