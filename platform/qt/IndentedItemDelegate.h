// Draws list items indented by their level, so the names themselves carry no leading blanks and the
// list's type-ahead finds them.
#pragma once

#include <QStyledItemDelegate>

class IndentedItemDelegate : public QStyledItemDelegate {
public:
    /// The item's level (an int) is read from this data role; each level indents by stepPixels.
    IndentedItemDelegate(int levelRole, int stepPixels, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int indentOf(const QModelIndex& index) const;

    int m_levelRole;
    int m_stepPixels;
};
