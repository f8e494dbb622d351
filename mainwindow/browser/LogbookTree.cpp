#include "browser/LogbookTree.h"

#include "browser/GeneralDate.h"
#include "model/ModelCodes.h"
#include "store/DiveColumns.h"
#include "store/Workspace.h"

LogbookTree::Kind LogbookTree::kindOf(const QString& key) {
    const QStringView kind = QStringView(key).left(2);
    if (kind == u"DC") return Kind::DiveComputer;
    if (kind == u"LB") return Kind::Logbook;
    if (kind == u"DR") return Kind::Dive;
    return Kind::None;
}

int32_t LogbookTree::idOf(const QString& key) {
    bool ok = false;
    const int32_t id = QStringView(key).mid(2).toInt(&ok);
    return ok ? id : 0;
}

int LogbookTree::indexOf(const QString& key) const {
    if (kindOf(key) == Kind::Dive) {
        bool ok = false;
        const int32_t id = QStringView(key).mid(2).toInt(&ok);
        return ok ? m_diveById.value(id, -1) : -1;
    }
    return m_byKey.value(key, -1);
}

const LogbookTree::Node* LogbookTree::node(const QString& key) const {
    const int k = indexOf(key);
    return k < 0 ? nullptr : &m_nodes[static_cast<size_t>(k)];
}

int LogbookTree::add(Node node) {
    const int k = static_cast<int>(m_nodes.size());
    if (kindOf(node.key) != Kind::Dive) m_byKey.insert(node.key, k);
    if (node.parent >= 0) m_nodes[static_cast<size_t>(node.parent)].children.push_back(k);
    m_nodes.push_back(std::move(node));
    return k;
}

void LogbookTree::build(int32_t dcModel, const QString& visibleNodeKey, const QString& databaseName,
                        const DiveRowCursor& rows) {
    m_nodes.clear();
    m_byKey.clear();
    m_diveById.clear();
    m_dayCounts.clear();
    m_logbookDays.clear();
    m_markedDays.clear();
    m_inView = 0;
    m_nodes.reserve(static_cast<size_t>(rows.recordCount()) + 64);
    m_diveById.reserve(rows.recordCount());

    const QString model = getDiveComputerName(static_cast<int16_t>(dcModel));
    Node root;
    root.key = QStringLiteral("DC") + model;
    root.text = model;
    root.image = root.selectedImage = IMAGE_DIVE_COMPUTER;
    root.bold = true;
    add(std::move(root));

    {
        Database db = Workspace::defaultWorkspace().openDatabase(databaseName);
        // Logbooks in a stable order: the order they were made in.
        Recordset rs = db.openRecordset(QStringLiteral("SELECT %1, %2 FROM FILE WHERE %3 = ? ORDER BY %2")
                                            .arg(fileColumn::FILENAME, fileColumn::FILE_ID, fileColumn::DIVE_MODEL),
                                        {dcModel});
        while (!rs.eof()) {
            const QString fileID = QString::fromUtf8(rs.utf8(1)).trimmed();
            if (!fileID.isEmpty()) {
                Node logbook;
                logbook.key = QStringLiteral("LB") + fileID;
                logbook.text = QString::fromUtf8(rs.utf8(0));
                logbook.image = IMAGE_LOGBOOK_CLOSED;
                logbook.selectedImage = IMAGE_LOGBOOK_OPEN;
                logbook.parent = 0;
                if (!m_byKey.contains(logbook.key)) {
                    m_logbookDays.insert(logbook.key, DayCounts());
                    add(std::move(logbook));
                }
            }
            rs.moveNext();
        }
    }

    // Logbook nodes by their FILE_ID as stored, and their day records by node.
    QHash<QString, int> logbookNode;
    std::vector<DayCounts*> logbookDays(m_nodes.size(), nullptr);
    for (const int k : m_nodes.front().children) {
        logbookNode.insert(m_nodes[static_cast<size_t>(k)].key.mid(2), k);
        logbookDays[static_cast<size_t>(k)] = &m_logbookDays[m_nodes[static_cast<size_t>(k)].key];
    }
    const QString diveKind = QStringLiteral("DR");
    int remembered = -1;
    QString lastDay;
    for (const DiveRowCursor::Row& row : rows.rows()) {
        if (row.dateTime.isEmpty()) continue;
        const QString fileID = row.fileID.trimmed();
        if (fileID.isEmpty()) continue;
        const int image = row.isSimul            ? IMAGE_DIVE_SIMULATED
                          : row.hasSampleTrimmed ? IMAGE_DIVE_PROFILE
                                                 : IMAGE_DIVE_NO_PROFILE;
        // A dive of another model's logbook has no logbook node here.
        const int parent = logbookNode.value(fileID, -1);
        if (parent < 0) continue;
        Node dive;
        const QString id = QString::number(row.diveID);
        dive.key = diveKind + id;
        dive.text = generalDate::text(row.dateTime);
        dive.image = dive.selectedImage = image;
        dive.parent = parent;
        dive.dateTime = row.dateTime;
        // DIVE_ID is the table's key: no two rows share it.
        const int k = add(std::move(dive));
        m_diveById.insert(row.diveID, k);
        if (!visibleNodeKey.isEmpty() && id == visibleNodeKey) remembered = k;

        const QString day = generalDate::dayKey(row.dateTime);
        if (day.isEmpty()) continue;
        // Rows come in date order: a day's dives follow one another.
        if (day != lastDay) m_markedDays.insert(day);
        lastDay = day;
        m_dayCounts.add(day);
        logbookDays[static_cast<size_t>(parent)]->add(day);
    }
    m_inView = remembered >= 0 ? remembered : 0;
}
