// Draws list items indented by their level.
#include "platform/qt/IndentedItemDelegate.h"

// The delegate is parented to the given object, which deletes it along with itself.
IndentedItemDelegate::IndentedItemDelegate(int levelRole, int stepPixels, QObject* parent)
    : QStyledItemDelegate(parent), m_levelRole(levelRole), m_stepPixels(stepPixels)
{
}

void IndentedItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const
{
    QStyleOptionViewItem indented(option);
    // Only the copy's rectangle is narrowed from the left, so the base class draws icon, text and
    // selection shifted in by the indent.
    indented.rect.setLeft(option.rect.left() + indentOf(index));
    QStyledItemDelegate::paint(painter, indented, index);
}

QSize IndentedItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The hint is widened by the indent so the list's scroll width covers the shifted text.
    return QStyledItemDelegate::sizeHint(option, index) + QSize(indentOf(index), 0);
}

int IndentedItemDelegate::indentOf(const QModelIndex& index) const
{
    // An item without level data gives 0 and is drawn flush; level 2 with 12-pixel steps gives 24.
    return m_stepPixels * index.data(m_levelRole).toInt();
}
