/*
 * Presents a PickListRows to a Qt table view, reading each cell from it on demand and keeping no
 * copy. The rows belong to the caller, who must call setRows(nullptr, false) before destroying
 * them. Edits go from setData() through the command guard into the rows, which save them, and then
 * to the view as dataChanged. Changes made to the rows directly have to be announced with reload()
 * or refreshRow().
 */
#include "app/PickListTableModel.h"

#include "app/PickListRows.h"
#include "store/Utilities.h"
#include "ui/CommandGuard.h"

#include <QBrush>
#include <QColor>

PickListTableModel::PickListTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void PickListTableModel::setRows(PickListRows* rows, bool writable)
{
    beginResetModel();
    m_rows = rows;
    m_writable = writable;
    endResetModel();
}

void PickListTableModel::reload()
{
    // The empty reset makes views read everything again. It also drops their selection and current
    // cell, so the caller has to select again.
    beginResetModel();
    endResetModel();
}

void PickListTableModel::refreshRow(int row)
{
    // Only cells are announced, so selection and scroll position survive, unlike after reload().
    if (row >= 0 && row < rowCount())
        emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

int PickListTableModel::columnOf(const QString& identifier)
{
    for (int column = 0; column < ColumnCount; ++column)
        if (identifierOf(column) == identifier)
            return column;
    return -1;
}

QString PickListTableModel::identifierOf(int column)
{
    switch (column) {
    case Description:
        return QStringLiteral("description");
    case SelectColor:
        return QStringLiteral("selectColor");
    case SelectZone:
        return QStringLiteral("selectZone");
    default:
        return QString();
    }
}

int PickListTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent means a cell, and cells of a table have no children. Without rows the table
    // is empty, but its columns remain.
    return parent.isValid() || !m_rows ? 0 : int(m_rows->size());
}

int PickListTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PickListTableModel::data(const QModelIndex& index, int role) const
{
    // checkIndex() also turns away an index of another model or one past the end, which would
    // otherwise reach the list's unchecked positions.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || !m_rows)
        return {};
    const int row = index.row();
    switch (index.column()) {
    case Description:
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return m_rows->description(row);
        break;
    case SelectColor:
        // The colour is offered only as a background; a list without colours answers nothing and
        // the cell stays plain.
        if (role == Qt::BackgroundRole)
            if (const auto c = m_rows->color(row))
                return QBrush(QColor(int(c->red()), int(c->green()), int(c->blue()), int(c->alpha())));
        break;
    case SelectZone:
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            if (const auto zone = m_rows->zone(row))
                return QString::number(*zone);
        break;
    default:
        break;
    }
    return {};
}

QVariant PickListTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    // The identifier has its own role, so columns can be found without depending on the translated
    // titles.
    if (role == IdentifierRole)
        return identifierOf(section);
    if (role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Description:
        return tr("Description");
    case SelectColor:
        return tr("Colour");
    case SelectZone:
        return tr("Zone");
    default:
        return {};
    }
}

Qt::ItemFlags PickListTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The zone cell is editable only where the row has a zone. The colour cell never is, as its
    // colour is changed outside the cell.
    if (m_writable && (index.column() == Description ||
                       (index.column() == SelectZone && m_rows && m_rows->zone(index.row()))))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool PickListTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !m_writable || !m_rows || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return false;
    const int row = index.row();
    // Set only after the setter has returned, so a write that throws leaves it false and the view
    // is not told of a change.
    bool stored = false;
    runGuarded([&] {
        if (index.column() == Description) {
            m_rows->setDescription(row, value.toString());
            stored = true;
        } else if (index.column() == SelectZone && m_rows->zone(row)) {
            m_rows->setZone(row, Utilities::integerValue(value.toString()));
            stored = true;
        }
    });
    if (stored)
        emit dataChanged(index, index);
    return stored;
}
