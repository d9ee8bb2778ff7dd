#pragma once

#include "shootdays/DayListRoles.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class CompleteClip;
class Production;

// The slate or wild-track rows of the current day, one model shared by the wide table and its fixed
// twin (each view shows its own columns). Everything a cell shows — texts, take numbers with runs,
// colours, photo-button state, setup texts — is worked out for every row by setRows and kept, so
// painting asks nothing of the store; reload() works the rows out again after an edit.
//
// Slates are coloured (the slate band, circle and missing-clip marks, new and missing rolls); wild
// tracks are not, and their "openShot" shows the slates on every row.
class DayClipListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum class Kind { Slates, WildTracks };
    // An edit of the wide table: the row, the column's identifier and the text typed.
    using EditHandler = std::function<void(int row, const QString& identifier, const QString& value)>;

    DayClipListModel(Kind kind, Production* production, QObject* parent = nullptr);

    Kind kind() const { return m_kind; }
    static QStringList columnsFor(Kind kind);
    // The columns of the fixed twin; the wide table shows the others.
    static QStringList fixedColumnsFor(Kind kind);
    // The columns whose wrapped text sets a row's height.
    static QStringList wrappingColumnsFor(Kind kind);
    // The combo tag of a column of the kind: 100 shot looks, 101 / 201 clip states, 102 / 202 select
    // types, 103 shutter angles, 104 camera modes, 106 take types; 0 for none.
    static int comboTag(Kind kind, const QString& identifier);

    void setRows(const QList<std::shared_ptr<CompleteClip>>& rows);
    // Works every cell out again from the rows as they are now; the photo-button states and setup
    // texts found by setRows are kept (a cell edit changes neither).
    void reload();
    // Reads the photo-button states again and reloads.
    void refreshPhotos();
    const QList<std::shared_ptr<CompleteClip>>& rows() const { return m_rows; }
    std::shared_ptr<CompleteClip> rowAt(int row) const;
    int columnOf(const QString& identifier) const { return int(m_columns.indexOf(identifier)); }
    const QStringList& columns() const { return m_columns; }
    QString cellText(int row, const QString& identifier) const;
    QColor cellBackground(int row, const QString& identifier) const;
    bool buttonEnabled(int row, const QString& identifier) const;
    void setEditHandler(EditHandler handler) { m_editHandler = std::move(handler); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The light blue of the first row of each slate group.
    static QColor slateBandColor() { return QColor(235, 246, 255); }

private:
    struct Cell {
        QString text;
        QColor background;
        bool enabled = true;
    };

    void build();
    // The photo button's title of each row's take and whether it may be pressed, worked out for
    // every row at once.
    void findPhotoSources();
    QString valueText(const CompleteClip& row, const QString& identifier) const;

    Kind m_kind;
    Production* m_production = nullptr;
    QStringList m_columns;
    QList<std::shared_ptr<CompleteClip>> m_rows;
    QList<QList<Cell>> m_cells;
    // Per take: the photo button's title and whether it may be pressed; per setup camera: its text.
    QHash<qint64, QPair<QString, bool>> m_photoStates;
    QHash<qint64, QString> m_setupTexts;
    EditHandler m_editHandler;
};
