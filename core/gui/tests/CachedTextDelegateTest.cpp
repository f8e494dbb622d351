// The delegate that keeps laid-out texts draws and measures a list exactly as
// the style's own delegate does, pixel for pixel, also when drawn again from
// what it kept after the texts, the faces or the columns' widths changed.

#include "gui/platform/CachedTextDelegate.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleFactory>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

QIcon square(const QColor& colour) {
    QPixmap p(16, 16);
    p.fill(colour);
    return QIcon(p);
}

// A list as the main window's lists are: icons, a bold row, a right-aligned
// column, a column narrower than its texts, an empty cell, a text with a line
// break, accented letters, a disabled row, and a selected current row.
struct List {
    std::unique_ptr<QStyle> style;
    QTreeWidget view;

    explicit List(const char* styleName) : style(QStyleFactory::create(QLatin1String(styleName))) {
        view.setStyle(style.get());
        view.setColumnCount(4);
        view.setHeaderLabels(
            {QStringLiteral("Date"), QStringLiteral("Diver"), QStringLiteral("Depth"), QStringLiteral("Location")});
        view.setRootIsDecorated(false);
        view.setUniformRowHeights(true);
        const QStringList rows[]{
            {QStringLiteral("14/07/2009 10:30"), QStringLiteral("Anna Maria Rossi"), QStringLiteral("34.5"),
             QStringLiteral("Secca della Colombara")},
            {QStringLiteral("15/07/2009 11:00"), QString(), QStringLiteral("8"), QStringLiteral("Punta Gavazzi")},
            {QStringLiteral("16/07/2009 12:00"), QStringLiteral("Jörg Müller"), QStringLiteral("112.0"),
             QStringLiteral("Two\nlines")},
            {QStringLiteral("17/07/2009 08:05"), QStringLiteral("Élodie Faure"), QStringLiteral("21"),
             QStringLiteral("Scoglio del Corallo, lato nord, parete")},
        };
        int k = 0;
        for (const QStringList& texts : rows) {
            auto* item = new QTreeWidgetItem(&view, texts);
            item->setIcon(0, square(k % 2 ? Qt::darkBlue : Qt::darkGreen));
            item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
            if (k == 0) {
                QFont bold = view.font();
                bold.setBold(true);
                item->setFont(0, bold);
            }
            if (k == 3) item->setDisabled(true);
            ++k;
        }
        view.resize(420, 160);
        view.setColumnWidth(0, 150);
        view.setColumnWidth(1, 90);
        view.setColumnWidth(2, 50);
        view.setCurrentItem(view.topLevelItem(2));
        view.show();
    }
    QImage drawn() { return view.grab().toImage(); }
    int columnWidthHint(int c) const { return static_cast<const QAbstractItemView&>(view).sizeHintForColumn(c); }
};

void expectSameSizes(QTreeWidget& view, const QAbstractItemDelegate& style, const QAbstractItemDelegate& kept) {
    QStyleOptionViewItem option;
    option.initFrom(view.viewport());
    for (int r = 0; r < view.topLevelItemCount(); ++r)
        for (int c = 0; c < view.columnCount(); ++c) {
            const QModelIndex index = view.model()->index(r, c);
            EXPECT_EQ(kept.sizeHint(option, index), style.sizeHint(option, index)) << "row " << r << " column " << c;
        }
}

}  // namespace

TEST(CachedTextDelegate, DrawsAndMeasuresAsTheStyleDoes) {
    for (const char* styleName : {"Fusion", "Windows"}) {
        SCOPED_TRACE(styleName);
        List list(styleName);
        QStyledItemDelegate style;
        CachedTextDelegate kept;
        const auto compare = [&](const char* step) {
            SCOPED_TRACE(step);
            list.view.setItemDelegate(&style);
            const QImage expected = list.drawn();
            std::vector<int> widths;
            for (int c = 0; c < list.view.columnCount(); ++c) widths.push_back(list.columnWidthHint(c));
            list.view.setItemDelegate(&kept);
            EXPECT_TRUE(list.drawn() == expected) << "drawn the first time";
            EXPECT_TRUE(list.drawn() == expected) << "drawn again from what was kept";
            for (int c = 0; c < list.view.columnCount(); ++c)
                EXPECT_EQ(list.columnWidthHint(c), widths[static_cast<size_t>(c)]) << "column " << c;
            expectSameSizes(list.view, style, kept);
        };
        compare("as made");
        // What was kept for a text in one room, face or colour is not what
        // another shows.
        list.view.setColumnWidth(3, 60);
        list.view.setColumnWidth(0, 200);
        compare("columns resized");
        list.view.topLevelItem(1)->setText(1, QStringLiteral("Carla Bianchi"));
        QFont larger = list.view.font();
        larger.setPointSizeF(larger.pointSizeF() * 1.5);
        list.view.topLevelItem(0)->setFont(3, larger);
        list.view.topLevelItem(2)->setTextAlignment(1, Qt::AlignHCenter | Qt::AlignBottom);
        compare("texts, a face and an alignment changed");
        list.view.setCurrentItem(list.view.topLevelItem(0));
        list.view.setEnabled(false);
        compare("another row selected, the list disabled");
    }
}
