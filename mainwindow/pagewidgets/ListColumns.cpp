#include "pagewidgets/ListColumns.h"

#include "pages/ColumnFit.h"
#include "platform/Twips.h"
#include "platform/TextLines.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>
#include <numeric>
#include <vector>

namespace listColumns {

void fitToContents(QTreeView& list, Measured rows) {
    QHeaderView* header = list.header();
    // -1: every row; 0: the rows in the viewport.
    header->setResizeContentsPrecision(rows == Measured::AllRows ? -1 : 0);
    int stretched = -1;
    if (header->stretchLastSection())
        for (int v = header->count() - 1; v >= 0 && stretched < 0; --v)
            if (!header->isSectionHidden(header->logicalIndex(v))) stretched = header->logicalIndex(v);
    std::vector<int> before;
    for (int c = 0; c < header->count(); ++c) before.push_back(header->sectionSize(c));
    {
        // The view redraws resized columns on a timer of its own, after the
        // window has been drawn: told here instead, it draws them once, with
        // the rest.
        const QSignalBlocker quiet(header);
        int others = 0;
        for (int c = 0; c < header->count(); ++c) {
            if (c == stretched || list.columnWidth(c) == 0) continue;
            list.resizeColumnToContents(c);
            others += list.columnWidth(c);
        }
        // A stretched last column gets the width the others leave, whatever
        // it holds, and keeps its own only when they leave none; the header
        // lays it out now rather than after the list has been drawn.
        if (stretched >= 0) {
            if (others >= list.viewport()->width())
                list.resizeColumnToContents(stretched);
            else
                QMetaObject::invokeMethod(header, "resizeSections");
        }
    }
    for (int c = 0; c < header->count(); ++c)
        if (header->sectionSize(c) != before[static_cast<size_t>(c)]) {
            QMetaObject::invokeMethod(&list, "updateGeometries");
            list.viewport()->update();
            return;
        }
}

void fitSampleTable(QTreeWidget& list, const sampleTable::Row& longest) {
    QHeaderView* header = list.header();
    const QFontMetrics headerFace = header->fontMetrics();
    const auto headerWidth = [&headerFace](const QString& t) { return headerFace.horizontalAdvance(t); };
    // A cell's text stands between the item view's focus-frame margins.
    const int cellMargins = 2 * (list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1);
    std::vector<int> design, oneLine, twoLines;
    for (int c = 0; c < list.columnCount() && c < static_cast<int>(SAMPLE_TABLE_TWIPS.size()); ++c) {
        design.push_back(twips::toPixels(SAMPLE_TABLE_TWIPS[static_cast<size_t>(c)]));
        const int cell = list.fontMetrics().horizontalAdvance(longest[static_cast<size_t>(c)]) + cellMargins;
        const QString text = list.headerItem()->text(c);
        const int headerMargins = header->sectionSizeHint(c) - headerWidth(text);
        const double wrapped = textLines::widest(textLines::split(text, headerWidth), headerWidth);
        oneLine.push_back(std::max(header->sectionSizeHint(c), cell));
        twoLines.push_back(std::max(static_cast<int>(wrapped) + headerMargins + 1, cell));
    }
    const int available =
        list.width() - 2 * list.frameWidth() - list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list);
    // The headers go on two lines only when on one they leave the list too narrow.
    const bool wrap = std::accumulate(oneLine.begin(), oneLine.end(), 0) > available;
    const int alignment = Qt::AlignLeft | Qt::AlignVCenter;
    header->setDefaultAlignment(Qt::Alignment::fromInt(wrap ? alignment | Qt::TextWordWrap : alignment));
    header->setTextElideMode(wrap ? Qt::ElideNone : Qt::ElideRight);
    header->setMinimumHeight(wrap ? header->sizeHint().height() + headerFace.lineSpacing() : 0);
    const std::vector<int> widths = columnFit::fit(design, wrap ? twoLines : oneLine, available);
    for (size_t c = 0; c < widths.size(); ++c) list.setColumnWidth(static_cast<int>(c), widths[c]);
}

}  // namespace listColumns
