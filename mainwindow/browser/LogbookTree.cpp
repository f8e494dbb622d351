#include "browser/LogbookTree.h"

#include "browser/DiveListQuery.h"
#include "browser/GeneralDate.h"
#include "model/ModelCodes.h"
#include "platform/AppError.h"
#include "store/DiveColumns.h"
#include "store/DiveQueries.h"
#include "store/Workspace.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

namespace {
// What a dive node needs of a row: its id, its date, and for its image whether
// it is simulated and whether its sample text holds anything but blanks. The
// last is an expression the logbook's tree index holds, so SQLite answers the
// whole read from the index without reading the rows' pages.
const QString kDiveColumns =
    QStringLiteral("%1, %2, %3, %4")
        .arg(diveColumn::DIVE_ID, diveColumn::DATETIME, diveColumn::IS_SIMUL, diveQuery::sampleHoldsText());

// Years that the whole tree's days are summed over in a table of their own.
constexpr int kYearsSummedInPlace = 400;

int16_t clampCount(int dives) {
    return static_cast<int16_t>(std::min(dives, int{std::numeric_limits<int16_t>::max()}));
}
}  // namespace

int LogbookTree::diveImage(bool isSimul, bool hasSampleTrimmed) {
    return isSimul ? IMAGE_DIVE_SIMULATED : hasSampleTrimmed ? IMAGE_DIVE_PROFILE : IMAGE_DIVE_NO_PROFILE;
}

LogbookTree::Logbook* LogbookTree::logbook(const NodeKey& key) {
    return const_cast<Logbook*>(std::as_const(*this).logbook(key));
}

const LogbookTree::Logbook* LogbookTree::logbook(const NodeKey& key) const {
    if (!key.isLogbook()) return nullptr;
    const auto it = m_logbookByID.constFind(key.id());
    return it == m_logbookByID.cend() ? nullptr : &m_logbooks[static_cast<size_t>(*it)];
}

const LogbookTree::Node* LogbookTree::node(const NodeKey& key) const {
    switch (key.kind()) {
    case NodeKey::Kind::DiveComputer: return key == m_root.key && !isEmpty() ? &m_root : nullptr;
    case NodeKey::Kind::Logbook: {
        const Logbook* book = logbook(key);
        return book ? &book->node : nullptr;
    }
    case NodeKey::Kind::Dive: {
        const auto owner = m_diveLogbook.constFind(key.id());
        if (owner == m_diveLogbook.cend()) return nullptr;
        const Logbook& book = m_logbooks[static_cast<size_t>(m_logbookByID.value(*owner))];
        for (const Node& n : book.diveNodes)
            if (n.key == key) return &n;
        return nullptr;
    }
    case NodeKey::Kind::None: return nullptr;
    }
    return nullptr;
}

QList<NodeKey> LogbookTree::logbookKeys() const {
    QList<NodeKey> keys;
    keys.reserve(static_cast<qsizetype>(m_logbooks.size()));
    for (const Logbook& book : m_logbooks) keys << book.node.key;
    return keys;
}

int LogbookTree::diveCount(const NodeKey& logbookKey) const {
    const Logbook* book = logbook(logbookKey);
    return book ? book->dives : 0;
}

bool LogbookTree::hasDiveNodes(const NodeKey& logbookKey) const {
    const Logbook* book = logbook(logbookKey);
    return book && book->made;
}

const DayCounts& LogbookTree::dayCounts() const {
    if (!m_daysCounted && !isEmpty()) {
        try {
            countDays();
        } catch (const AppError&) {
            // The build read the same rows a moment before; what reads them
            // next reports the failure. The calendar shows no day meanwhile.
            m_dayCounts.clear();
            for (const Logbook& b : m_logbooks) b.days = DayCounts();
        }
    }
    return m_dayCounts;
}

const DayCounts& LogbookTree::logbookDays(const NodeKey& logbookKey) const {
    static const DayCounts none;
    const Logbook* book = logbook(logbookKey);
    if (!book) return none;
    dayCounts();
    return book->days;
}

const std::vector<LogbookTree::Node>& LogbookTree::dives(const NodeKey& logbookKey) {
    static const std::vector<Node> none;
    Logbook* book = logbook(logbookKey);
    if (!book) return none;
    if (!book->made) makeDives(*book);
    return book->diveNodes;
}

int LogbookTree::positionOf(const NodeKey& diveKey) const {
    const Node* n = node(diveKey);
    if (!n || !diveKey.isDive()) return -1;
    const Logbook* book = logbook(n->parent);
    return static_cast<int>(n - book->diveNodes.data());
}

QString LogbookTree::divesQuery(const QString& recordSource, bool indexed) {
    // Without statistics SQLite may take the smaller key index and read every
    // row for the rest; the tree's index is named so it never does.
    return diveListQuery::select(recordSource, kDiveColumns, QStringLiteral("%1 = ?").arg(diveColumn::FILE_ID), true,
                                 indexed ? QString(diveQuery::TREE_INDEX) : QString());
}

void LogbookTree::makeDives(Logbook& book) {
    Database db = Workspace::defaultWorkspace().openDatabase(m_databaseName);
    Recordset rs = db.openRecordset(divesQuery(m_recordSource, m_treeIndex), {book.id});
    std::vector<Node> nodes;
    nodes.reserve(static_cast<size_t>(book.dives));
    int unreadable = 0;
    while (!rs.eof()) {
        // A DIVE_ID is a 32-bit number, as the selection and the settings hold it.
        const std::optional<int64_t> id = rs.integerOrNull(0);
        Node dive;
        dive.dateTime = QString::fromUtf8(rs.utf8View(1));
        // The node's text is the date: a row whose date is missing or no date
        // of the calendar has none, and is counted instead.
        dive.text = generalDate::text(dive.dateTime);
        if (id && *id == static_cast<int32_t>(*id) && !dive.text.isEmpty()) {
            dive.key = NodeKey::dive(static_cast<int32_t>(*id));
            // Only a stored yes is a simulated dive: a damaged mark is none.
            dive.image = dive.selectedImage =
                diveImage(rs.integerOrNull(2).value_or(0) != 0, rs.integerOrNull(3).value_or(0) != 0);
            dive.parent = book.node.key;
            nodes.push_back(std::move(dive));
        } else {
            ++unreadable;
        }
        rs.moveNext();
    }
    for (const Node& n : nodes) m_diveLogbook.insert(n.key.id(), book.id);
    book.diveNodes = std::move(nodes);
    book.dives = static_cast<int>(book.diveNodes.size());
    book.made = true;
    if (unreadable > 0) m_unreadable.push_back({book.node.key, book.node.text, unreadable});
}

std::vector<LogbookTree::UnreadableDives> LogbookTree::takeUnreadableDives() { return std::exchange(m_unreadable, {}); }

const LogbookTree::Node* LogbookTree::findDive(const NodeKey& diveKey) {
    if (!diveKey.isDive()) return nullptr;
    if (const Node* made = node(diveKey)) return made;
    const int32_t id = diveKey.id();
    std::optional<int64_t> fileID;
    {
        Database db = Workspace::defaultWorkspace().openDatabase(m_databaseName);
        Recordset rs = db.openRecordset(diveListQuery::select(m_recordSource, diveColumn::FILE_ID,
                                                              QStringLiteral("%1 = ?").arg(diveColumn::DIVE_ID), false),
                                        {id});
        if (!rs.eof()) fileID = rs.integerOrNull(0);
    }
    if (!fileID) return nullptr;
    const auto at = m_logbookByID.constFind(static_cast<int32_t>(*fileID));
    // A dive of another model's logbook has no node here.
    if (at == m_logbookByID.cend()) return nullptr;
    Logbook& book = m_logbooks[static_cast<size_t>(*at)];
    if (book.made) return nullptr;  // made without it: the dive has no node
    makeDives(book);
    return node(diveKey);
}

// Dives per logbook, one count of an index range per logbook: SQLite counts
// the entries of a range without handing them out, several times faster than
// a grouped count that compares every row's date. Rows without a date have no
// node and count nowhere (a stored date is NULL or a full date and time).
void LogbookTree::countDives(Database& db) {
    const QString count = diveListQuery::select(
        m_recordSource, QStringLiteral("COUNT(*)"),
        QStringLiteral("%1 = ? AND %2 > ''").arg(diveColumn::FILE_ID, diveColumn::DATETIME), false);
    for (Logbook& book : m_logbooks) {
        Recordset rs = db.openRecordset(count, {book.id});
        book.dives = rs.eof() ? 0 : static_cast<int>(rs.integerOrNull(0).value_or(0));
    }
}

// Dives per logbook and day in one pass over the rows' logbook and date, in
// logbook order and newest first within a logbook, so each day's dives come
// together and every logbook's days come out in order. Read from the tree's
// index, as the dive counts and the dive nodes are: SQLite's page cache then
// holds one index's pages, where two indexes read in turn would push each
// other out of it (the pass took twice as long).
void LogbookTree::countDays() const {
    m_dayCounts.clear();
    for (const Logbook& b : m_logbooks) b.days = DayCounts();
    Database db = Workspace::defaultWorkspace().openDatabase(m_databaseName);
    Recordset rs = db.openRecordset(
        diveListQuery::select(m_recordSource, QStringLiteral("%1, %2").arg(diveColumn::FILE_ID, diveColumn::DATETIME),
                              QString(), false, m_treeIndex ? QString(diveQuery::TREE_INDEX) : QString()) +
        QStringLiteral(" ORDER BY %1 DESC, %2 DESC").arg(diveColumn::FILE_ID, diveColumn::DATETIME));
    const Logbook* book = nullptr;
    std::optional<int64_t> file;
    std::vector<std::pair<int, int16_t>> days;
    int day = -1, dives = 0;
    std::string lastDate;  // the date of the row before, as stored
    const auto endDay = [&] {
        if (dives > 0 && day >= 0) days.emplace_back(day, clampCount(dives));
        dives = 0;
    };
    const auto endLogbook = [&] {
        endDay();
        if (book) book->days = DayCounts::fromNewestFirst(std::move(days));
        days.clear();
    };
    while (!rs.eof()) {
        const std::optional<int64_t> id = rs.integerOrNull(0);
        const QByteArrayView when = rs.utf8View(1);
        // Rows without a logbook or a date have no node and count nowhere.
        if (id && !when.isEmpty()) {
            if (*id != file) {
                endLogbook();
                file = id;
                const auto at = m_logbookByID.constFind(static_cast<int32_t>(*id));
                // A dive of another model's logbook has no node here.
                book = at == m_logbookByID.cend() ? nullptr : &m_logbooks[static_cast<size_t>(*at)];
                day = -1;
            }
            if (book) {
                // A dive of the day before it in the rows needs no reading of its date.
                if (dives == 0 || when.size() < 10 || static_cast<size_t>(when.size()) != lastDate.size() ||
                    std::memcmp(when.data(), lastDate.data(), 10) != 0) {
                    const int d = DayCounts::dayOfStored(when);
                    if (d != day) {
                        endDay();
                        day = d;
                    }
                    lastDate.assign(when.data(), when.data() + when.size());
                }
                ++dives;
            }
        }
        rs.moveNext();
    }
    endLogbook();

    // The whole tree's days: every logbook's, summed on a calendar of 31-day
    // months from the oldest year to the newest, read back newest first.
    int oldest = std::numeric_limits<int>::max(), newest = -1;
    for (const Logbook& b : m_logbooks) {
        if (b.days.isEmpty()) continue;
        newest = std::max(newest, b.days.entries().front().first);
        oldest = std::min(oldest, b.days.entries().back().first);
    }
    std::vector<std::pair<int, int16_t>> total;
    const int firstYear = oldest / 10000;
    if (newest >= 0 && newest / 10000 - firstYear < kYearsSummedInPlace) {
        const auto slot = [firstYear](int day) {
            return static_cast<size_t>((day / 10000 - firstYear) * 372 + (day / 100 % 100 - 1) * 31 + day % 100 - 1);
        };
        std::vector<int> sums(slot(newest) + 1, 0);
        for (const Logbook& b : m_logbooks)
            for (const auto& [d, n] : b.days.entries()) sums[slot(d)] += n;
        for (size_t k = sums.size(); k-- > 0;)
            if (sums[k] > 0)
                total.emplace_back((firstYear + static_cast<int>(k / 372)) * 10000 +
                                       static_cast<int>(k % 372 / 31 + 1) * 100 + static_cast<int>(k % 31 + 1),
                                   clampCount(sums[k]));
    } else if (newest >= 0) {
        // Dates spread over centuries (damaged rows): every day sorted instead.
        std::vector<std::pair<int, int>> all;
        for (const Logbook& b : m_logbooks)
            for (const auto& [d, n] : b.days.entries()) all.emplace_back(d, n);
        std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& [d, n] : all) {
            if (!total.empty() && total.back().first == d)
                total.back().second = clampCount(total.back().second + n);
            else
                total.emplace_back(d, clampCount(n));
        }
    }
    m_dayCounts = DayCounts::fromNewestFirst(std::move(total));
    m_daysCounted = true;
}

void LogbookTree::build(int32_t dcModel, const NodeKey& visibleDive, const QString& databaseName,
                        const QString& recordSource) {
    m_logbooks.clear();
    m_logbookByID.clear();
    m_diveLogbook.clear();
    m_dayCounts.clear();
    m_daysCounted = false;
    m_databaseName = databaseName;
    m_recordSource = recordSource;
    m_treeIndex = false;

    const QString model = getDiveComputerName(static_cast<int16_t>(dcModel));
    m_root = Node();
    m_root.key = NodeKey::diveComputer(dcModel);
    m_root.text = model;
    m_root.image = m_root.selectedImage = IMAGE_DIVE_COMPUTER;
    m_root.bold = true;
    m_inView = m_root.key;

    try {
        readLogbooks(dcModel);
    } catch (...) {
        // A logbook whose dives were not counted would show as empty.
        m_logbooks.clear();
        m_logbookByID.clear();
        m_diveLogbook.clear();
        m_inView = m_root.key;
        throw;
    }
    if (visibleDive.isDive() && findDive(visibleDive)) m_inView = visibleDive;
}

void LogbookTree::readLogbooks(int32_t dcModel) {
    Database db = Workspace::defaultWorkspace().openDatabase(m_databaseName);
    {
        Recordset rs = db.openRecordset(diveQuery::findTreeIndex());
        m_treeIndex = !rs.eof();
    }
    {
        // Logbooks in a stable order: the order they were made in.
        Recordset rs = db.openRecordset(
            QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ? ORDER BY %2")
                .arg(fileColumn::FILENAME, fileColumn::FILE_ID, fileColumn::TABLE, fileColumn::DIVE_MODEL),
            {dcModel});
        while (!rs.eof()) {
            // A FILE_ID is a 32-bit number, as the selection and the settings hold it.
            const std::optional<int64_t> fileID = rs.integerOrNull(1);
            const NodeKey key = NodeKey::logbook(static_cast<int32_t>(fileID.value_or(0)));
            if (fileID && *fileID == key.id() && !m_logbookByID.contains(key.id())) {
                Logbook book;
                book.node.key = key;
                book.node.text = QString::fromUtf8(rs.utf8(0));
                book.node.image = IMAGE_LOGBOOK_CLOSED;
                book.node.selectedImage = IMAGE_LOGBOOK_OPEN;
                book.node.parent = m_root.key;
                book.id = key.id();
                m_logbookByID.insert(book.id, static_cast<int>(m_logbooks.size()));
                m_logbooks.push_back(std::move(book));
            }
            rs.moveNext();
        }
    }
    countDives(db);
}

void LogbookTree::removeNode(const NodeKey& key) {
    if (key.isLogbook()) {
        Logbook* book = logbook(key);
        if (!book) return;
        if (m_daysCounted) m_dayCounts.remove(book->days);
        for (const Node& n : book->diveNodes) m_diveLogbook.remove(n.key.id());
        m_logbooks.erase(m_logbooks.begin() + (book - m_logbooks.data()));
        m_logbookByID.clear();
        for (size_t k = 0; k < m_logbooks.size(); ++k) m_logbookByID.insert(m_logbooks[k].id, static_cast<int>(k));
        if (m_inView.isDive() && !node(m_inView)) m_inView = m_root.key;
        return;
    }
    const int at = positionOf(key);
    if (at < 0) return;
    Logbook* book = logbook(node(key)->parent);
    if (m_daysCounted) {
        const int day = DayCounts::dayOfStored(book->diveNodes[static_cast<size_t>(at)].dateTime.toLatin1());
        book->days.remove(day);
        m_dayCounts.remove(day);
    }
    book->diveNodes.erase(book->diveNodes.begin() + at);
    --book->dives;
    m_diveLogbook.remove(key.id());
    if (m_inView == key) m_inView = m_root.key;
}

void LogbookTree::setLogbookName(const NodeKey& logbookKey, const QString& name) {
    if (Logbook* book = logbook(logbookKey)) book->node.text = name;
}

int LogbookTree::setDiveDateTime(const NodeKey& diveKey, const QString& iso) {
    const int at = positionOf(diveKey);
    if (at < 0) return -1;
    Logbook* book = logbook(node(diveKey)->parent);
    std::vector<Node>& dives = book->diveNodes;
    Node moved = std::move(dives[static_cast<size_t>(at)]);
    dives.erase(dives.begin() + at);
    if (m_daysCounted) {
        const int before = DayCounts::dayOfStored(moved.dateTime.toLatin1());
        book->days.remove(before);
        m_dayCounts.remove(before);
        const int after = DayCounts::dayOfStored(iso.toLatin1());
        book->days.add(after, 1);
        m_dayCounts.add(after, 1);
    }
    moved.dateTime = iso;
    moved.text = generalDate::text(iso);
    // Newest first, as the dive-list query orders them.
    const auto place = std::find_if(dives.begin(), dives.end(), [&](const Node& n) { return n.dateTime < iso; });
    const int position = static_cast<int>(place - dives.begin());
    dives.insert(place, std::move(moved));
    return position;
}
