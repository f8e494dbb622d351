#pragma once
// The dive list of the list page (lvDiveRecord) as a model for its view: the
// rows of the browser's dive list, formatted when the view shows them, so a
// logbook of thousands of dives fills the list at the cost of a screenful.

#include "pages/ListPages.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QIcon>
#include <functional>

class DiveListModel : public QAbstractTableModel {
public:
    static constexpr int kColumns = 5;
    // The key of a row's dive node, in column 0.
    static constexpr int kKeyRole = Qt::UserRole + 1;

    DiveListModel(std::function<const listPages::DiveList&()> list, std::function<QIcon(int)> icon,
                  QObject* parent = nullptr);

    // The browser filled the list anew: every row is asked for again when shown.
    void refill();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;

private:
    std::function<const listPages::DiveList&()> m_list;
    std::function<QIcon(int)> m_icon;
    QHash<QPair<int, int>, QVariant> m_headers;  // (section, role) -> value
};
