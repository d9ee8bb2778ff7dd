/*
 * Presents rows held elsewhere as a Qt table, fetching every cell through the callbacks of
 * m_source and storing none itself. Columns are known to the source by identifier and to the view
 * by position, and m_identifiers translates between the two. An edit passes through setData to the
 * source, and m_editing tells a reload arriving during that call to keep the view's open editor.
 */
#include "editors/ListTableModel.h"

ListTableModel::ListTableModel(QStringList identifiers, QStringList titles, Source source, QObject* parent)
    : QAbstractTableModel(parent), m_identifiers(std::move(identifiers)), m_titles(std::move(titles)),
      m_source(std::move(source))
{
}

void ListTableModel::reload()
{
    // Inside an edit the view still holds the cell's editor: the rows are redrawn in place (the
    // edit never changes their number) so that the view can close that editor itself.
    if (m_editing) {
        emit layoutAboutToBeChanged();
        emit layoutChanged();
        // An empty table has no corner cells to name, so the signal is left out.
        if (rowCount() > 0 && columnCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        return;
    }
    beginResetModel();
    endResetModel();
}

int ListTableModel::rowCount(const QModelIndex& parent) const
{
    // A flat table has no children, so a valid parent gives 0 rows, as does a source without a row
    // counter.
    return parent.isValid() || !m_source.rowCount ? 0 : m_source.rowCount();
}

int ListTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_identifiers.size());
}

QVariant ListTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() >= m_identifiers.size())
        return {};
    const QString& column = m_identifiers.at(index.column());
    const bool check = m_source.checkColumns.contains(column);
    // A check column holds its state as text: 1 is checked and anything else is unchecked. The
    // display role is withheld from it, so no digit appears beside the box.
    if (check && role == Qt::CheckStateRole)
        return m_source.text(index.row(), column) == QLatin1String("1") ? Qt::Checked : Qt::Unchecked;
    if ((role == Qt::DisplayRole && !check) || role == Qt::EditRole)
        return m_source.text(index.row(), column);
    return {};
}

QVariant ListTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // A section beyond the titles falls back to Qt's default header.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_titles.size())
        return m_titles.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ListTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (!index.isValid())
        return flags;
    const QString& column = m_identifiers.at(index.column());
    // Without an editable callback every column can be changed. A column gets either the check box
    // or the text editor, not both.
    if (m_source.editable && !m_source.editable(column))
        return flags;
    return flags | (m_source.checkColumns.contains(column) ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}

bool ListTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !m_source.setValue)
        return false;
    const QString& column = m_identifiers.at(index.column());
    QVariant taken = value;
    // The view sends a Qt::CheckState, whose checked value is 2, while the source expects the text
    // 1 or 0.
    if (role == Qt::CheckStateRole)
        taken = QString::number(value.toInt() == Qt::Checked ? 1 : 0);
    else if (role != Qt::EditRole)
        return false;
    // Raised around the callback alone, because the source may call reload from inside it and a
    // model reset would then take the editor away from the view.
    m_editing = true;
    m_source.setValue(index.row(), column, taken);
    m_editing = false;
    return true;
}
