#pragma once

#include "media/PhotoGrab.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <functional>

// The photo windows' lists of stills: one row per PhotoGrab, the columns named by identifiers:
// "slateTake" the take's label, "rep" and "discard" check boxes, "photo" the thumbnail. Nothing is
// read while the table paints: the rows carry their thumbnails.
//
// Edits go to the window's handler (row, column identifier, the value: a label text, or a bool for
// a check box), which changes the rows and reloads.
class PhotoListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using EditHandler = std::function<void(int row, const QString& column, const QVariant& value)>;

    PhotoListModel(const QStringList& columns, QObject* parent = nullptr);

    void setRows(const QList<PhotoGrab>& rows);
    const QList<PhotoGrab>& rows() const { return m_rows; }
    const PhotoGrab* rowAt(int row) const;
    void setEditHandler(EditHandler handler) { m_editHandler = std::move(handler); }
    // The columns that take edits; none unless set.
    void setEditableColumns(const QStringList& columns) { m_editable = columns; }
    int columnForId(const QString& id) const { return int(m_columns.indexOf(id)); }
    const QStringList& columnIds() const { return m_columns; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    QStringList m_columns;
    QStringList m_editable;
    QList<PhotoGrab> m_rows;
    EditHandler m_editHandler;
};
