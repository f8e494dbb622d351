#include "pages/ListPages.h"

#include "frame/MainFramePresenter.h"
#include "model/Settings.h"
#include "store/DiveColumns.h"
#include "store/Workspace.h"
#include "texts/Texts.h"

#include <QHash>
#include <limits>

namespace listPages {

std::vector<Item> logbookList(const LogbookTree& tree, const NodeKey& nodeKey) {
    std::vector<Item> items;
    if (!tree.node(nodeKey) || !nodeKey.isDiveComputer()) return items;
    const QList<NodeKey> logbooks = tree.logbookKeys();
    items.reserve(static_cast<size_t>(logbooks.size()));
    for (const NodeKey& key : logbooks) {
        items.push_back({key,
                         LogbookTree::IMAGE_LOGBOOK_CLOSED,
                         tree.node(key)->text,
                         {QString::number(tree.diveCount(key)), QStringLiteral("nd"), QStringLiteral("nd")}});
    }
    return items;
}

QString modeText(int32_t diveMode) {
    const Settings& s = Settings::instance();
    if (diveMode == 0) return QStringLiteral("Air");
    if (diveMode == s.getBottomTimeCode()) return QStringLiteral("Bottom Time");
    if (diveMode == 1) return QStringLiteral("Nitrox");
    if (diveMode == s.getFreeDiveCode()) return QStringLiteral("Free Dive");
    return QString();
}

namespace {
// Rows read in one query when one of them is first asked for: more than a
// window's height of the list.
constexpr int kRowsRead = 64;
}  // namespace

DiveList::DiveList(LogbookTree& tree, const NodeKey& logbookKey, const QString& databaseName)
    : m_tree(&tree), m_logbook(logbookKey), m_databaseName(databaseName) {
    if (!logbookKey.isLogbook() || tree.diveCount(logbookKey) == 0) {
        m_tree = nullptr;
        return;
    }
    // The first rows now, so a logbook that cannot be read says so when the list is filled.
    if (size() > 0) read(0);
}

int DiveList::size() const { return m_tree ? static_cast<int>(m_tree->dives(m_logbook).size()) : 0; }

void DiveList::read(int row) const {
    const std::vector<LogbookTree::Node>& dives = m_tree->dives(m_logbook);
    const int first = row - row % kRowsRead;
    const int last = std::min(static_cast<int>(dives.size()), first + kRowsRead);
    static const int activities = static_cast<int>(MainFramePresenter::activityList().size());
    QString marks;
    QVariantList ids;
    for (int k = first; k < last; ++k) {
        const int32_t id = dives[static_cast<size_t>(k)].key.id();
        if (m_columns.contains(id)) continue;
        marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        ids << id;
    }
    if (ids.isEmpty()) return;
    // Only the columns the list shows, all of them ahead of the notes and the
    // picture in the row, so a row with a site picture is read no further
    // than its first page. Whether a dive is simulated its node says.
    Database db = Workspace::defaultWorkspace().openDatabase(m_databaseName);
    Recordset rs =
        db.openRecordset(QStringLiteral("SELECT %1, %2 IS NULL, %3, %4, %5, %6 FROM %7 WHERE %1 IN (%8)")
                             .arg(diveColumn::DIVE_ID, diveColumn::SAMPLE, diveColumn::DIVER, diveColumn::LOCATION,
                                  diveColumn::ACTIVITY, diveColumn::DIVE_MODE, diveColumn::TABLE, marks),
                         ids);
    while (!rs.eof()) {
        Columns c;
        const auto id = rs.integerOrNull(0);
        c.sampleNull = rs.integerOrNull(1).value_or(1) != 0;
        c.diver = QString::fromUtf8(rs.utf8(2));
        c.location = QString::fromUtf8(rs.utf8(3));
        // A damaged number shows as none: one cell never blanks the rows read with it.
        const auto activity = rs.integerOrNull(4);
        c.activity = activity && *activity >= 0 && *activity < activities ? static_cast<int>(*activity)
                                                                          : diveColumn::NONE_CHOSEN;
        const auto mode = rs.integerOrNull(5);
        c.modeNull =
            !mode || *mode < std::numeric_limits<int32_t>::min() || *mode > std::numeric_limits<int32_t>::max();
        c.mode = c.modeNull ? 0 : static_cast<int32_t>(*mode);
        if (id) m_columns.insert(static_cast<int32_t>(*id), c);
        rs.moveNext();
    }
    // A dive deleted since its node was made shows its date alone.
    for (const QVariant& id : std::as_const(ids))
        if (!m_columns.contains(id.toInt())) m_columns.insert(id.toInt(), Columns{});
}

Item DiveList::item(int row) const {
    if (row < 0 || row >= size()) return {};
    const LogbookTree::Node& dive = m_tree->dives(m_logbook)[static_cast<size_t>(row)];
    const int32_t id = dive.key.id();
    if (!m_columns.contains(id)) read(row);
    const Columns& c = m_columns[id];
    const int icon = dive.image == LogbookTree::IMAGE_DIVE_SIMULATED ? LogbookTree::IMAGE_DIVE_SIMULATED
                     : c.sampleNull                                  ? LogbookTree::IMAGE_DIVE_NO_PROFILE
                                                                     : LogbookTree::IMAGE_DIVE_PROFILE;
    const QString activity = c.activity == diveColumn::NONE_CHOSEN ? QString() : getString(1100 + c.activity);
    return {dive.key, icon, dive.text, {c.diver, c.location, activity, c.modeNull ? QString() : modeText(c.mode)}};
}

}  // namespace listPages
