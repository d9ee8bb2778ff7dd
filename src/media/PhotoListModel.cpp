/*
 * Serves a list of stills as a table whose columns are chosen by key. data() and flags() decide by
 * that key what a cell shows and how it can be edited. Edits go to m_editHandler and leave the
 * rows here untouched; changed rows come back through setRows().
 */
#include "media/PhotoListModel.h"

#include <QPixmap>

namespace
{

QString titleOf(const QString& column)
{
    if (column == QLatin1String("slateTake"))
        return QObject::tr("Slate / Take");
    if (column == QLatin1String("rep"))
        return QObject::tr("Rep");
    if (column == QLatin1String("discard"))
        return QObject::tr("Discard");
    // Any key not matched above gets this title.
    return QObject::tr("Photo");
}

} // namespace

PhotoListModel::PhotoListModel(const QStringList& columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(columns)
{
}

void PhotoListModel::setRows(const QList<PhotoGrab>& rows)
{
    // The same rows changed (an edit): the views keep their editors and selection.
    if (rows.size() == m_rows.size() && !rows.isEmpty() && !m_columns.isEmpty()) {
        // An equal row count is taken as an edit of the same rows, even if they are different
        // stills. An empty list goes to the reset below, since its last row would be -1 and give
        // no valid index.
        m_rows = rows;
        emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, int(m_columns.size()) - 1));
        return;
    }
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

const PhotoGrab* PhotoListModel::rowAt(int row) const
{
    // The pointer leads into m_rows, so it must not be kept across a setRows() call.
    return row >= 0 && row < m_rows.size() ? &m_rows.at(row) : nullptr;
}

int PhotoListModel::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows, so a valid parent has none.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int PhotoListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant PhotoListModel::data(const QModelIndex& index, int role) const
{
    // An invalid index has row -1, for which rowAt() returns null.
    const PhotoGrab* row = rowAt(index.row());
    if (!row || index.column() < 0 || index.column() >= m_columns.size())
        return {};
    const QString& column = m_columns.at(index.column());
    if (column == QLatin1String("slateTake") && (role == Qt::DisplayRole || role == Qt::EditRole))
        return row->shotDescriptionTakeNumber;
    if (column == QLatin1String("rep") && role == Qt::CheckStateRole)
        return row->flagIt ? Qt::Checked : Qt::Unchecked;
    if (column == QLatin1String("discard") && role == Qt::CheckStateRole)
        return row->discard ? Qt::Checked : Qt::Unchecked;
    if (column == QLatin1String("photo") && role == Qt::DecorationRole && !row->photo.isNull())
        return row->photo;
    // Leaves 8 pixels more each way: a 160 x 90 thumbnail asks for 168 x 98.
    if (column == QLatin1String("photo") && role == Qt::SizeHintRole && !row->photo.isNull())
        return row->photo.size() + QSize(8, 8);
    return {};
}

QVariant PhotoListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= m_columns.size())
        return {};
    return titleOf(m_columns.at(section));
}

Qt::ItemFlags PhotoListModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // value() gives an empty string for a column out of range, where at() would assert.
    if (!index.isValid() || !m_editable.contains(m_columns.value(index.column())))
        return flags;
    const QString& column = m_columns.at(index.column());
    // These two columns get a check box instead of a text editor.
    if (column == QLatin1String("rep") || column == QLatin1String("discard"))
        return flags | Qt::ItemIsUserCheckable;
    return flags | Qt::ItemIsEditable;
}

bool PhotoListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Without a handler, or on a cell that flags() does not open, the edit is refused.
    if (!m_editHandler || !rowAt(index.row()) ||
        !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    const QString& column = m_columns.at(index.column());
    // The handler gets a bool for a check box and a string for text; a partly checked state counts
    // as false.
    if (role == Qt::CheckStateRole)
        m_editHandler(index.row(), column, value.toInt() == Qt::Checked);
    else if (role == Qt::EditRole)
        m_editHandler(index.row(), column, value.toString());
    else
        return false;
    // True means the edit reached the handler, not that a row has changed. No dataChanged is
    // emitted here; that is left to setRows().
    return true;
}
