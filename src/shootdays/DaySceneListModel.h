#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class Production;
class Scene;
class ShootDay;

// The scenes worked on the current day, one model for the wide table and its fixed twin. Every
// cell (new today, started and credited days, today's eighths from the day's credits, colours) is
// worked out by setScenes for all rows and kept; the model holds no credit rows of the store. Only
// "oweInserts" is editable.
class DaySceneListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // The row and the text typed into "oweInserts".
    using EditHandler = std::function<void(int row, const QString& value)>;

    explicit DaySceneListModel(Production* production, QObject* parent = nullptr);

    static QStringList columns();
    static QStringList fixedColumns();

    // What the window worked out for a scene from the store: the eighths credited to it on the
    // day, and the day on which its first shot was logged (0 for none).
    struct DayFacts {
        qint64 eighthsToday = 0;
        qint64 startedOnShootDayID = 0;
    };
    // The scenes with their facts by scene key, on the day.
    void setScenes(const QList<std::shared_ptr<Scene>>& scenes, const QHash<qint64, DayFacts>& facts,
                   qint64 shootDayID);
    // Works the cells out again from the scenes as they are now (facts kept).
    void reload();
    std::shared_ptr<Scene> sceneAt(int row) const;
    int columnOf(const QString& identifier) const { return int(columns().indexOf(identifier)); }
    QString cellText(int row, const QString& identifier) const;
    QColor cellBackground(int row, const QString& identifier) const;
    void setEditHandler(EditHandler handler) { m_editHandler = std::move(handler); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    void build();
    QString dayText(qint64 shootDayID) const;

    Production* m_production = nullptr;
    QList<std::shared_ptr<Scene>> m_scenes;
    QHash<qint64, DayFacts> m_facts;
    qint64 m_shootDayID = 0;
    QList<QStringList> m_texts;
    QList<QList<QColor>> m_backgrounds;
    EditHandler m_editHandler;
};
