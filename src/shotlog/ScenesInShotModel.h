#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QVector>

#include <memory>

class Production;
class Scene;
class ShotScene;

// The shot's scenes in shot order: the scene's number and heading, and two buttons, one titled
// with the shot scene's number and one that reads "View" (enabled) when the scene has breakdown
// notes and "None" (disabled) otherwise. Everything is worked out when the rows are handed over.
class ScenesInShotModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int ColumnIdRole = Qt::UserRole;
    static constexpr int ButtonRole = Qt::UserRole + 2;
    // On a button cell: whether the button is enabled.
    static constexpr int ButtonEnabledRole = Qt::UserRole + 3;

    explicit ScenesInShotModel(Production* production, QObject* parent = nullptr);

    // scenes are the Scene records the window holds for the shot's scenes.
    void setRows(const QList<std::shared_ptr<ShotScene>>& shotScenes,
                 const QList<std::shared_ptr<Scene>>& scenes);
    const QList<std::shared_ptr<ShotScene>>& shotScenes() const { return m_shotScenes; }

    // Whether the scene has breakdown notes: a department note with items or notes, or one of the
    // scene's extras, set, effects, tracking or transition notes.
    bool sceneHasBreakdownNotes(qint64 sceneID);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Row {
        QString sceneNumber;
        QString sceneHeading;
        QString showShotScene;
        bool hasBreakdownNotes = false;
    };

    Production* m_production = nullptr;
    QList<std::shared_ptr<ShotScene>> m_shotScenes;
    QVector<Row> m_rows;
};
