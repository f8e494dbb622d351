/*
 * Builds a small tool bar with two export buttons and carries out their clicks. Both buttons lead
 * to one handler, which tells them apart by key and asks the row function for the table at the
 * time of the click, so the export takes the rows as they are then. The bar and this object are
 * both children of the frame and are deleted with it.
 */
#include "export/SampleExportBar.h"

#include "export/SampleTableExport.h"
#include "gui/platform/HourglassCursor.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QToolBar>

namespace {
// The two faces: a clipboard, and a sheet with its grid.
QIcon exportIcon(bool spreadsheet) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    if (spreadsheet) {
        p.fillRect(1, 1, 14, 14, Qt::white);
        p.setPen(QColor(0x1D, 0x6F, 0x42));
        p.drawRect(1, 1, 13, 13);
        // k takes the values 4, 8 and 12, which puts the grid lines at 5, 9 and 13, inside the
        // outline.
        for (int k = 4; k < 14; k += 4) {
            p.drawLine(1, k + 1, 14, k + 1);
            p.drawLine(k + 1, 1, k + 1, 14);
        }
        p.fillRect(2, 2, 12, 3, QColor(0x1D, 0x6F, 0x42));
    } else {
        p.fillRect(2, 2, 12, 13, QColor(0xB0, 0x80, 0x40));
        p.fillRect(4, 4, 8, 10, Qt::white);
        p.fillRect(5, 1, 6, 3, QColor(0x60, 0x60, 0x60));
        p.setPen(QColor(0x60, 0x60, 0x60));
        for (int y = 6; y < 14; y += 2) p.drawLine(5, y, 10, y);
    }
    return QIcon(pm);
}
}  // namespace

SampleExportBar::SampleExportBar(QWidget* frame, std::function<const std::vector<sampleTable::Row>&()> rows)
    : QObject(frame), m_rows(std::move(rows)) {
    m_bar = new QToolBar(frame);
    m_bar->setObjectName(QStringLiteral("tlbProfileInfo"));
    m_bar->setIconSize(QSize(16, 16));
    const std::pair<const char*, int> buttons[]{{"EXP_CLIPBOARD", 1476}, {"EXP_EXCEL", 1477}};
    for (const auto& [name, toolTip] : buttons) {
        const QString key = QLatin1String(name);
        QAction* a = m_bar->addAction(exportIcon(key == QLatin1String("EXP_EXCEL")), QString());
        a->setObjectName(key);
        a->setToolTip(QString::number(toolTip));
        a->setProperty("Tag", QString::number(toolTip));
        // The key is captured by value because the loop's variable is gone by the time of a click.
        connect(a, &QAction::triggered, this, [this, key] { tlbProfileInfo_ButtonClick(key); });
        m_buttons.insert(key, a);
    }
    // The size is taken after the buttons are added, so that it has room for both.
    m_bar->adjustSize();
    m_bar->move(0, 0);
}

void SampleExportBar::tlbProfileInfo_ButtonClick(const QString& key) {
    // Calling an empty std::function would throw, so without a row source a click does nothing.
    if (!m_rows) return;
    if (key == QLatin1String("EXP_CLIPBOARD")) {
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        clipboard->setText(sampleTableExport::clipboardText(m_rows()));
    } else if (key == QLatin1String("EXP_EXCEL")) {
        // This object lives to the end of the branch and so spans the whole export.
        HourglassCursor busy;
        sampleTableExport::openInSpreadsheet(m_rows());
    }
}
