#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QStringList>

#include <memory>

class CompleteClip;
class Production;

// The clips of a scene's shots or of its wild tracks, one row per complete clip in the order given
// (face-sheet order). Every text, colour and photo title is worked out when the rows are set, so
// showing the table asks the store and the disk nothing. The slate is named only on the first row
// of each run of one slate; a row is coloured by its clip's status ("Circle" green, "Ignore" red,
// "Hold" yellow, white otherwise), except the photos cell.
class SceneClipsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum class Kind { Shots, WildTracks };
    // Whether the photos cell's button may be pressed.
    static constexpr int ButtonEnabledRole = Qt::UserRole + 1;

    SceneClipsModel(Kind kind, Production* production, QObject* parent = nullptr);

    static QStringList columnsFor(Kind kind);
    const QStringList& columns() const { return m_columns; }
    int columnOf(const QString& identifier) const { return int(m_columns.indexOf(identifier)); }
    // The width a column starts at.
    int columnWidth(int column) const;

    // Shows the rows (the caller's holder list; the model keeps only pointers to what it shows).
    void setRows(const QList<std::shared_ptr<CompleteClip>>& rows);
    // Works the texts out again, the photo titles included.
    void reload();
    const QList<std::shared_ptr<CompleteClip>>& rows() const { return m_rows; }
    std::shared_ptr<CompleteClip> rowAt(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Cell {
        QString text;
        QColor background;
        bool enabled = true;
    };
    void build();
    QString valueText(const CompleteClip& row, const QString& identifier) const;

    Kind m_kind;
    Production* m_production = nullptr;
    QStringList m_columns;
    QList<std::shared_ptr<CompleteClip>> m_rows;
    QList<QList<Cell>> m_cells;
};
