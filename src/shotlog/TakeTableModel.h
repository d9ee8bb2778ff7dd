#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>

class CompleteClip;
class Production;
class ShotWindowHost;

// One column of a take table: its identifier (what the cell shows and what an edit writes), its
// title, and for a combo-box cell the tag that chooses its items (0 for a plain cell).
struct TakeColumn {
    QString id;
    QString title;
    int tag = 0;
};

// The rows of one of the shot window's four take tables: complete-clip rows, one per clip (or per
// take and camera without a clip). Every cell's text, check state, button title and background is
// worked out when the rows are handed over, so showing and scrolling the table reads no record and
// runs no query. An edited cell goes to the edit handler, which writes the records; the table then
// reads its rows again through refresh.
class TakeTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // Header roles: the column's identifier, its combo-box tag, and whether it is a button.
    static constexpr int ColumnIdRole = Qt::UserRole;
    static constexpr int TagRole = Qt::UserRole + 1;
    static constexpr int ButtonRole = Qt::UserRole + 2;

    using EditHandler = std::function<void(int row, const QString& columnId, const QVariant& value)>;

    TakeTableModel(Production* production, ShotWindowHost* host, const QList<TakeColumn>& columns,
                   QObject* parent = nullptr);

    void setClips(const QList<std::shared_ptr<CompleteClip>>& clips);
    const QList<std::shared_ptr<CompleteClip>>& clips() const { return m_clips; }
    // Works every cell out again from the rows' records.
    void refresh();
    void setEditHandler(EditHandler handler) { m_editHandler = std::move(handler); }

    const QList<TakeColumn>& columns() const { return m_columns; }
    // The column's position, -1 when the table has none of that identifier.
    int columnForId(const QString& columnId) const;

    // The text a row shows in a column (the runs of the take text need the whole table: use the
    // model's data for "displayTakeNumber").
    static QString cellText(const CompleteClip& row, const QString& columnId, Production* production);
    static bool isCheckColumn(const QString& columnId);
    static bool isButtonColumn(const QString& columnId);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    struct Cell {
        QString text;
        int check = -1; // -1 no check box, else 0 or 1
        QColor background;
    };
    void fillCells();

    Production* m_production = nullptr;
    ShotWindowHost* m_host = nullptr;
    QList<TakeColumn> m_columns;
    QList<std::shared_ptr<CompleteClip>> m_clips;
    QVector<QVector<Cell>> m_cells;
    EditHandler m_editHandler;
};
