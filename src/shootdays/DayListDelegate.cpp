/*
 * Draws and edits the cells of the day lists, choosing for each column between a push button, a
 * combo box and Qt's standard behaviour. It keeps no state of any cell: the column's identifier
 * and combo tag come from the model's horizontal header, and title, colour and enabled flag from
 * the index. Painting and mouse handling both ask isButton, so the columns drawn as buttons are
 * the ones that report clicks.
 */
#include "shootdays/DayListDelegate.h"

#include "shootdays/DayListRoles.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

DayListDelegate::DayListDelegate(const QStringList& buttonColumns, ComboItems items, QObject* parent)
    : QStyledItemDelegate(parent), m_buttonColumns(buttonColumns), m_items(std::move(items))
{
}

QString DayListDelegate::identifier(const QModelIndex& index) const
{
    if (!index.isValid() || !index.model())
        return QString();
    return index.model()->headerData(index.column(), Qt::Horizontal, DayListRole::Identifier).toString();
}

bool DayListDelegate::isButton(const QModelIndex& index) const
{
    return m_buttonColumns.contains(identifier(index));
}

// A model that does not answer the ComboTag role returns an empty value, which reads as 0, so its
// columns get the standard editor.
int DayListDelegate::comboTag(const QModelIndex& index) const
{
    if (!index.isValid() || !index.model())
        return 0;
    return index.model()->headerData(index.column(), Qt::Horizontal, DayListRole::ComboTag).toInt();
}

void DayListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const
{
    if (!isButton(index)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // Standard painting is skipped for buttons, so the cell's colour is filled in here. It has to
    // come before the button, which is inset by 2 pixels and leaves the colour visible around it.
    const QVariant background = index.data(Qt::BackgroundRole);
    if (background.canConvert<QColor>() && background.value<QColor>().isValid())
        painter->fillRect(option.rect, background.value<QColor>());
    QStyleOptionButton button;
    button.rect = option.rect.adjusted(2, 2, -2, -2);
    button.text = index.data(Qt::DisplayRole).toString();
    // The credit button carries no value of its own; a slate button without a title (a later row
    // of its slate group) is not drawn.
    if (button.text.isEmpty() && identifier(index) == QLatin1String("cmdCreditScene"))
        button.text = tr("Credit");
    if (button.text.isEmpty())
        return;
    button.state = QStyle::State_Raised;
    if (index.data(DayListRole::ButtonEnabled).toBool())
        button.state |= QStyle::State_Enabled;
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_PushButton, &button, painter, widget);
}

bool DayListDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                  const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (isButton(index)) {
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton && option.rect.contains(mouse->position().toPoint()) &&
                index.data(DayListRole::ButtonEnabled).toBool())
                emit buttonClicked(index, identifier(index));
        }
        // True tells the view that the event is dealt with, so a double click opens no editor.
        // This also holds for a release that emitted nothing, such as one on a disabled button.
        return event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick;
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

QWidget* DayListDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const
{
    const int tag = comboTag(index);
    if (tag == 0 || !m_items)
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto* combo = new QComboBox(parent);
    // Free text is allowed beside the listed items, and NoInsert keeps typed text from being added
    // to the list.
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(m_items(tag));
    return combo;
}

void DayListDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // In an editable combo box this sets the text even when no item matches it.
        combo->setCurrentText(index.data(Qt::EditRole).toString());
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void DayListDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        model->setData(index, combo->currentText(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}
