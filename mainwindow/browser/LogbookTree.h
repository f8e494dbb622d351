#pragma once
// The logbook tree of the main window, without widgets: the configured dive
// computer at the root, its logbooks in FILE_ID order, and under each logbook
// the dives of the dive-list query in the query's order (newest first).
//
// build() reads the logbooks and, in one grouped query of the dive-list
// query's rows, how many dives each logbook has: no dive node and no day is
// made then, so the cost of a build hardly grows with the logbook. A
// logbook's dive nodes are made when they are first asked for (the logbook is
// opened, or one of its dives is selected or brought into view).
//
// A dive's node needs its stored date: a row of a logbook of the tree whose
// date cannot be read (none, or not a date) has no node. Such rows are counted
// per logbook as its dive nodes are made, so the diver can be told once.
//
// With the tree come the calendar's per-day records: dives per day in the
// whole tree and per logbook; the days marked bold are the days that have a
// dive node. They are read, in one pass over the (FILE_ID, DATETIME) pairs of
// the same rows, when they are first asked for after a build (the calendar is
// shown), and from then on follow every change made in place (removeNode,
// setLogbookName, setDiveDateTime), so a tree changed in place equals a tree
// built anew after the same change. A change written to the logbook before
// the days are read is found by that read.

#include "browser/DayCounts.h"
#include "browser/NodeKey.h"

#include <QHash>
#include <QList>
#include <QString>
#include <cstdint>
#include <vector>

class Database;

class LogbookTree {
public:
    // Positions in the tree's image list.
    static constexpr int IMAGE_DIVE_COMPUTER = 2;
    static constexpr int IMAGE_LOGBOOK_CLOSED = 3;
    static constexpr int IMAGE_LOGBOOK_OPEN = 4;
    static constexpr int IMAGE_DIVE_NO_PROFILE = 5;
    static constexpr int IMAGE_DIVE_PROFILE = 6;
    static constexpr int IMAGE_DIVE_SIMULATED = 11;

    struct Node {
        NodeKey key;
        QString text;
        int image = 0;
        int selectedImage = 0;
        bool bold = false;
        NodeKey parent;    // the parent's key; none for the root
        QString dateTime;  // a dive's stored DATETIME
        bool operator==(const Node&) const = default;
    };

    // The dive's image: simulated, with a profile, or without.
    static int diveImage(bool isSimul, bool hasSampleTrimmed);

    // The read of one logbook's dive nodes (its FILE_ID bound) from the rows of
    // `recordSource`: what the logbook's tree index (DIVE_TREE) holds, read by
    // that index when the logbook has it (`indexed`).
    static QString divesQuery(const QString& recordSource, bool indexed);

    // Rebuilds the tree of `dcModel` from the logbook table and the rows of the
    // dive-list query `recordSource`. `visibleDive` is a dive to bring into
    // view (none: the root): its logbook's dive nodes are made. Throws AppError
    // when the logbooks or the rows cannot be read; the tree then holds the
    // root alone, never a logbook whose dives were not counted.
    void build(int32_t dcModel, const NodeKey& visibleDive, const QString& databaseName, const QString& recordSource);

    bool isEmpty() const { return m_root.key.isNull(); }
    const Node& root() const { return m_root; }
    // The node with that key, or null. A dive's node exists once its
    // logbook's dive nodes have been made.
    const Node* node(const NodeKey& key) const;
    // The logbooks' keys in order.
    QList<NodeKey> logbookKeys() const;
    // The dive nodes a logbook has, made or not; 0 for any other key.
    int diveCount(const NodeKey& logbookKey) const;
    bool hasDiveNodes(const NodeKey& logbookKey) const;
    // The logbook's dive nodes in order, made at the first call. Throws
    // AppError when they cannot be read; nothing is made then.
    const std::vector<Node>& dives(const NodeKey& logbookKey);
    // The node of a dive of the tree, its logbook's dive nodes made when
    // needed; null when the dive has no node (not among the rows, or in a
    // logbook of another model). Throws AppError when it cannot be read.
    const Node* findDive(const NodeKey& diveKey);
    // A made dive node's place among its logbook's dives; -1 when not made.
    int positionOf(const NodeKey& diveKey) const;
    // The node brought into view by the last build (the root or the named dive).
    NodeKey nodeInView() const { return m_inView; }

    // Rows of a logbook that got no node because their date cannot be read.
    struct UnreadableDives {
        NodeKey logbookKey;
        QString logbookName;
        int dives = 0;
        bool operator==(const UnreadableDives&) const = default;
    };
    // The logbooks whose dive nodes were made since the last call and that
    // have such rows, in the order they were made; each is given once.
    std::vector<UnreadableDives> takeUnreadableDives();

    // The per-day records, read at the first call after a build. When they
    // cannot be read they are empty, and the next call reads them again.
    const DayCounts& dayCounts() const;
    // A logbook's dives per day; empty for any other key.
    const DayCounts& logbookDays(const NodeKey& logbookKey) const;
    // The days with a dive node, bold in the calendar: the days of dayCounts.
    const DayCounts& markedDays() const { return dayCounts(); }

    // Changes in place, as the next build after the same change would find it.
    // A logbook goes with its dives, a dive with its day's count; a dive node
    // must have been made. Unknown keys change nothing.
    void removeNode(const NodeKey& key);
    void setLogbookName(const NodeKey& logbookKey, const QString& name);
    // A dive moved to `iso` (stored DATETIME): its text, its place among its
    // logbook's dives (newest first) and its day's counts. Returns its new place.
    int setDiveDateTime(const NodeKey& diveKey, const QString& iso);

private:
    struct Logbook {
        Node node;
        int32_t id = 0;
        int dives = 0;           // dive nodes, made or not
        mutable DayCounts days;  // read with the tree's days
        bool made = false;
        std::vector<Node> diveNodes;
    };
    Logbook* logbook(const NodeKey& key);
    const Logbook* logbook(const NodeKey& key) const;
    // The logbooks of the model and their dive counts; throws AppError.
    void readLogbooks(int32_t dcModel);
    void makeDives(Logbook& book);
    void countDives(Database& db);
    // Reads the per-day records once after a build; throws AppError.
    void countDays() const;

    Node m_root;
    std::vector<UnreadableDives> m_unreadable;  // not yet taken
    std::vector<Logbook> m_logbooks;
    QHash<int32_t, int> m_logbookByID;      // FILE_ID -> position in m_logbooks
    QHash<int32_t, int32_t> m_diveLogbook;  // DIVE_ID of a made node -> FILE_ID
    NodeKey m_inView;
    mutable DayCounts m_dayCounts;
    mutable bool m_daysCounted = false;
    QString m_databaseName;
    QString m_recordSource;
    bool m_treeIndex = false;  // the logbook has the tree's index
};
