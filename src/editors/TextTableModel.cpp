/*
 * Serves a flat table to Qt views from lists held in memory, with data reading through cell so
 * that both share its bounds checks.
 */
#include "editors/TextTableModel.h"

TextTableModel::TextTableModel(QStringList columns, QStringList titles, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns)), m_titles(std::move(titles))
{
}

void TextTableModel::setRows(QList<QStringList> rows)
{
    // The reset tells attached views to drop their old indexes, as the row count may change.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

QString TextTableModel::cell(int row, const QString& identifier) const
{
    const int column = columnForId(identifier);
    // A row may be shorter than the column list; its missing cells read as empty.
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_rows.at(row).size())
        return {};
    return m_rows.at(row).at(column);
}

int TextTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int TextTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant TextTableModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::DisplayRole)
        return {};
    // The column goes through its identifier and back, so identifiers must be unique: a duplicate
    // would show the first column's text.
    return cell(index.row(), m_columns.at(index.column()));
}

QVariant TextTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_titles.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_titles.at(section);
}
