#include "pagewidgets/ListColumns.h"

#include "pages/ColumnFit.h"
#include "platform/Twips.h"
#include "platform/TextLines.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTreeWidget>
#include <numeric>

namespace listColumns {

void fitToContents(QTreeView& list) {
    list.header()->setResizeContentsPrecision(0);
    for (int c = 0; c < list.header()->count(); ++c)
        if (list.columnWidth(c) > 0) list.resizeColumnToContents(c);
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
