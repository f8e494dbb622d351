/*
 * Adapts the browser's dive list to a Qt table view. The list is fetched through a callback on
 * each use, so the model holds no rows, only their count and the header values. After the list
 * changes, `refill` must run so that the view drops its old rows and asks again.
 */
#include "pagewidgets/DiveListModel.h"

#include "platform/AppError.h"

DiveListModel::DiveListModel(std::function<const listPages::DiveList&()> list, std::function<QIcon(int)> icon,
                             QObject* parent)
    : QAbstractTableModel(parent), m_list(std::move(list)), m_icon(std::move(icon)) {}

void DiveListModel::refill() {
    beginResetModel();
    // The count changes only between the two reset calls, as Qt requires; `rowCount` returns this
    // stored number and not the list's live size.
    m_rows = m_list().size();
    endResetModel();
}

int DiveListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows; }

int DiveListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant DiveListModel::data(const QModelIndex& index, int role) const {
    // Other roles are turned away before `item` is called, since that call may query the database.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::DecorationRole && role != kKeyRole))
        return QVariant();
    listPages::Item item;
    try {
        item = m_list().item(index.row());
    } catch (const AppError&) {
        // A row that cannot be read shows nothing; the list said so when it was filled.
        return QVariant();
    }
    const int column = index.column();
    if (role == kKeyRole) return column == 0 ? QVariant(item.key.text()) : QVariant();
    if (role == Qt::DecorationRole) return column == 0 && m_icon ? QVariant(m_icon(item.icon)) : QVariant();
    // Column 0 is the node's text, so column 1 takes subItem 0; a missing subItem gives an empty
    // text.
    return column == 0 ? item.text : item.subItems.value(column - 1);
}

QVariant DiveListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return QVariant();
    // Edit and display roles share one entry. `setHeaderData` defaults to the edit role while
    // views ask for the display role, so without this a header set by default would not show.
    return m_headers.value({section, role == Qt::EditRole ? int(Qt::DisplayRole) : role});
}

bool DiveListModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) {
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumns) return false;
    m_headers.insert({section, role == Qt::EditRole ? int(Qt::DisplayRole) : role}, value);
    emit headerDataChanged(orientation, section, section);
    return true;
}
