#pragma once
// The sample table's export tool bar tlbProfileInfo: EXP_CLIPBOARD puts the
// shown table on the clipboard as text, EXP_EXCEL opens it as a new
// spreadsheet with the desktop's default application.

#include "pages/SampleTable.h"

#include <QHash>
#include <QObject>
#include <functional>
#include <vector>

class QAction;
class QToolBar;
class QWidget;

class SampleExportBar : public QObject {
public:
    // Builds the bar at the top of `frame`; `rows` gives the table as shown.
    SampleExportBar(QWidget* frame, std::function<const std::vector<sampleTable::Row>&()> rows);

    void tlbProfileInfo_ButtonClick(const QString& key);
    QToolBar* toolBar() const { return m_bar; }
    QAction* button(const QString& key) const { return m_buttons.value(key); }

private:
    std::function<const std::vector<sampleTable::Row>&()> m_rows;
    QToolBar* m_bar = nullptr;
    QHash<QString, QAction*> m_buttons;
};
