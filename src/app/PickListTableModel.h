#pragma once

#include <QAbstractTableModel>

class PickListRows;

// The rows of the pick-list editor's table: the list in memory, read as it is on every call (the
// list is the editor's own, so nothing is queried per cell). Three columns, found by their
// identifiers (IdentifierRole of the header): "description" (editable text), "selectColor" (a swatch
// drawn through BackgroundRole in the camera type's colour, not editable) and "selectZone" (the shot
// look's zone, editable). While the list may not be written nothing is editable.
class PickListTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int IdentifierRole = Qt::UserRole + 1;
    enum Column { Description = 0, SelectColor = 1, SelectZone = 2, ColumnCount = 3 };

    explicit PickListTableModel(QObject* parent = nullptr);

    // The list shown (none: no rows); reloads.
    void setRows(PickListRows* rows, bool writable);
    PickListRows* rows() const { return m_rows; }
    // The whole list read again.
    void reload();
    // One row's cells read again.
    void refreshRow(int row);
    // The column with that identifier, -1 for none.
    static int columnOf(const QString& identifier);
    static QString identifierOf(int column);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // An edit of a description or a zone is stored and saved at once, inside the command guard.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    PickListRows* m_rows = nullptr;
    bool m_writable = false;
};
