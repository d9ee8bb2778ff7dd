/*
 * Draws a button in a table cell without creating a widget, and turns a left-button release inside
 * the cell into a signal. Painting and clicking share one enabled test, so a cell drawn disabled
 * also ignores clicks. No press is remembered between events: the release alone decides.
 */
#include "ui/CellButtonDelegate.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

CellButtonDelegate::CellButtonDelegate(int enabledRole, QObject* parent)
    : QStyledItemDelegate(parent), m_enabledRole(enabledRole)
{
}

bool CellButtonDelegate::isEnabled(const QModelIndex& index) const
{
    if (m_enabledRole == 0)
        return true;
    const QVariant enabled = index.data(m_enabledRole);
    // A model that answers nothing for the role leaves the button enabled; only a valid value that
    // converts to false disables it.
    return !enabled.isValid() || enabled.toBool();
}

void CellButtonDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    QStyleOptionButton button;
    // One pixel stays free on each side: a 100 by 30 cell gets a 98 by 28 button.
    button.rect = option.rect.adjusted(1, 1, -1, -1);
    button.text = index.data(Qt::DisplayRole).toString();
    button.state = QStyle::State_Raised;
    if (isEnabled(index))
        button.state |= QStyle::State_Enabled;
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_PushButton, &button, painter, widget);
}

bool CellButtonDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                     const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton || !option.rect.contains(mouse->position().toPoint()) ||
        !isEnabled(index))
        return false;
    // The column's identifier is in the header's user role.
    const QString columnId = model->headerData(index.column(), Qt::Horizontal, Qt::UserRole).toString();
    emit cellButtonClicked(columnId, index.row());
    return true;
}
