#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

// A read-only table of texts worked out beforehand: column identifiers with their header titles
// and one list of cell texts per row.
class TextTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    TextTableModel(QStringList columns, QStringList titles, QObject* parent = nullptr);

    void setRows(QList<QStringList> rows);
    const QStringList& columns() const { return m_columns; }
    int columnForId(const QString& identifier) const
    {
        return static_cast<int>(m_columns.indexOf(identifier));
    }
    // The cell of a column by its identifier; "" for another identifier or row.
    QString cell(int row, const QString& identifier) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_columns;
    QStringList m_titles;
    QList<QStringList> m_rows;
};
