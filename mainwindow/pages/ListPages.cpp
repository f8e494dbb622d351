#include "pages/ListPages.h"

#include "model/Settings.h"
#include "store/DiveColumns.h"
#include "store/Workspace.h"
#include "texts/Texts.h"

#include <QHash>

namespace listPages {

std::vector<Item> logbookList(const LogbookTree& tree, const QString& nodeKey) {
    std::vector<Item> items;
    const LogbookTree::Node* node = tree.node(nodeKey);
    if (!node || LogbookTree::kindOf(nodeKey) != LogbookTree::Kind::DiveComputer) return items;
    items.reserve(node->children.size());
    for (int k : node->children) {
        const LogbookTree::Node& logbook = tree.nodes()[static_cast<size_t>(k)];
        items.push_back({logbook.key,
                         LogbookTree::IMAGE_LOGBOOK_CLOSED,
                         logbook.text,
                         {QString::number(logbook.children.size()), QStringLiteral("nd"), QStringLiteral("nd")}});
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

std::vector<Item> diveList(const LogbookTree& tree, const QString& nodeKey, const QString& databaseName) {
    std::vector<Item> items;
    const LogbookTree::Node* node = tree.node(nodeKey);
    if (!node || LogbookTree::kindOf(nodeKey) != LogbookTree::Kind::Logbook || node->children.empty()) return items;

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
        Database db = Workspace::defaultWorkspace().openDatabase(databaseName);
        Recordset rs = db.openRecordset(
            QStringLiteral("SELECT %1, %2, %3 IS NULL, %4, %5, %6, %7 FROM DIVE WHERE %8 = ?")
                .arg(diveColumn::DIVE_ID, diveColumn::IS_SIMUL, diveColumn::SAMPLE, diveColumn::DIVER,
                     diveColumn::LOCATION, diveColumn::ACTIVITY, diveColumn::DIVE_MODE, diveColumn::FILE_ID),
            {LogbookTree::idOf(nodeKey)});
        byId.reserve(static_cast<int>(node->children.size()));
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
    items.reserve(node->children.size());
    for (int k : node->children) {
        const LogbookTree::Node& dive = tree.nodes()[static_cast<size_t>(k)];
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
