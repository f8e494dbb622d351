#include "pages/ListPages.h"

#include "model/Settings.h"
#include "store/Database.h"
#include "texts/Texts.h"

#include <QHash>

namespace listPages {

std::vector<Item> logbookList(const LogbookTree& tree, const QString& nodeKey) {
    std::vector<Item> items;
    if (!tree.node(nodeKey) || LogbookTree::kindOf(nodeKey) != LogbookTree::Kind::DiveComputer) return items;
    const QStringList logbooks = tree.logbookKeys();
    items.reserve(static_cast<size_t>(logbooks.size()));
    for (const QString& key : logbooks) {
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

std::vector<Item> diveList(LogbookTree& tree, const QString& nodeKey, const Database& db) {
    std::vector<Item> items;
    if (LogbookTree::kindOf(nodeKey) != LogbookTree::Kind::Logbook || tree.diveCount(nodeKey) == 0) return items;
    const std::vector<LogbookTree::Node>& dives = tree.dives(nodeKey);
    if (dives.empty()) return items;

    struct Columns {
        bool simulated;
        bool sampleNull;
        QString diver, location;
        int activity;  // -1: none
        int32_t mode;
        bool modeNull;
    };
    QHash<int32_t, Columns> byId;
    {
        // One query for the whole logbook; only the columns the list shows.
        Recordset rs = db.openRecordset(
            QStringLiteral("SELECT DIVE_ID, IS_SIMUL, SAMPLE IS NULL, DIVER, LOCATION, ACTIVITY, DIVE_MODE "
                           "FROM DIVE WHERE FILE_ID = ?"),
            {LogbookTree::idOf(nodeKey)});
        byId.reserve(static_cast<int>(dives.size()));
        while (!rs.eof()) {
            Columns c;
            const auto id = rs.numberOrNull(0);
            c.simulated = rs.numberOrNull(1).value_or(0) != 0;
            c.sampleNull = rs.numberOrNull(2).value_or(1) != 0;
            c.diver = QString::fromUtf8(rs.utf8(3));
            c.location = QString::fromUtf8(rs.utf8(4));
            const auto activity = rs.numberOrNull(5);
            c.activity = activity ? static_cast<int>(*activity) : -1;
            const auto mode = rs.numberOrNull(6);
            c.modeNull = !mode;
            c.mode = mode ? static_cast<int32_t>(*mode) : 0;
            if (id) byId.insert(static_cast<int32_t>(*id), c);
            rs.moveNext();
        }
    }
    items.reserve(dives.size());
    for (const LogbookTree::Node& dive : dives) {
        const auto it = byId.constFind(LogbookTree::idOf(dive.key));
        if (it == byId.cend()) continue;  // deleted since the tree was built
        const Columns& c = it.value();
        const int icon = c.simulated    ? LogbookTree::IMAGE_DIVE_SIMULATED
                         : c.sampleNull ? LogbookTree::IMAGE_DIVE_NO_PROFILE
                                        : LogbookTree::IMAGE_DIVE_PROFILE;
        const QString activity = c.activity == -1 ? QString() : getString(1100 + c.activity);
        items.push_back(
            {dive.key, icon, dive.text, {c.diver, c.location, activity, c.modeNull ? QString() : modeText(c.mode)}});
    }
    return items;
}

}  // namespace listPages
