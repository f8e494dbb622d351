#pragma once
// An item delegate that draws and measures an item as QStyledItemDelegate
// does, but lays out each text it shows once. The style lays a cell's text out
// (shapes it) three times every time it draws the cell and once more when it
// measures it, which is most of what drawing a list or a tree costs; here the
// laid-out line is kept, keyed by its text, face and room, and drawn again.
//
// Only where the result is the style's own, pixel for pixel: the Fusion and
// Windows styles, a single line of text beside its icon, not word-wrapped and
// not being edited. Anything else is drawn and measured by the style as usual.

#include <QStyledItemDelegate>

#include <memory>
#include <vector>

class CachedTextDelegate : public QStyledItemDelegate {
public:
    explicit CachedTextDelegate(QObject* parent = nullptr);
    ~CachedTextDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Lines and widths kept at most, per face; past that the face starts afresh.
    static constexpr int kMaxKept = 4096;

private:
    struct Face;
    Face& face(const QFont& font) const;
    mutable std::vector<std::unique_ptr<Face>> m_faces;
};
