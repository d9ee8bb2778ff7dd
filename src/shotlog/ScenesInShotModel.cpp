/*
 * Presents the scenes of a shot as a table with one row per ShotScene. setRows does the work up
 * front: it pairs each ShotScene with its Scene, looks up whether breakdown notes exist and stores
 * plain values, which data then reads without going back to the production. Notes edited later
 * therefore show only after setRows runs again.
 */
#include "shotlog/ScenesInShotModel.h"

#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/SceneCharacterNote.h"
#include "Shared_Classes/Database_Classes/ShotScene.h"
#include "platform/core/LocalizedStrings.h"
#include "store/Production.h"

namespace
{

// The position here is the column number used by data and headerData.
const QStringList& columnIds()
{
    static const QStringList ids{QStringLiteral("sceneNumber"), QStringLiteral("sceneHeading"),
                                 QStringLiteral("showShotScene"), QStringLiteral("breakdownNotes")};
    return ids;
}

// Absent and empty text both count as not filled, but a text of spaces counts as filled.
bool filled(const record::Text& text)
{
    return text.has_value() && !text->isEmpty();
}

} // namespace

ScenesInShotModel::ScenesInShotModel(Production* production, QObject* parent)
    : QAbstractTableModel(parent), m_production(production)
{
}

// Fetches the scene and its character notes, and one filled field in either is enough. Both lists
// are released at the end, so a return from inside the loops would skip that.
bool ScenesInShotModel::sceneHasBreakdownNotes(qint64 sceneID)
{
    if (!m_production)
        return false;
    QList<std::shared_ptr<SceneCharacterNote>> notes;
    QList<std::shared_ptr<Scene>> scenes;
    m_production->retainSceneCharacterNotesForSceneID(notes, sceneID);
    m_production->retainScene(scenes, sceneID);
    bool found = false;
    for (const auto& note : notes)
        found = found || filled(note->itemsNotes()) || filled(note->generalNotes());
    for (const auto& scene : scenes)
        found = found || filled(scene->extrasNotes()) || filled(scene->setNotes()) ||
                filled(scene->effectNotes()) || filled(scene->trackingNotes()) ||
                filled(scene->transitionNotes());
    m_production->releaseSceneCharacterNotes(notes, false);
    m_production->releaseScenes(scenes, false);
    return found;
}

void ScenesInShotModel::setRows(const QList<std::shared_ptr<ShotScene>>& shotScenes,
                                const QList<std::shared_ptr<Scene>>& scenes)
{
    beginResetModel();
    // Kept in the same order as m_rows, so row 2 of the table belongs to entry 2 here.
    m_shotScenes = shotScenes;
    m_rows.clear();
    for (const auto& shotScene : shotScenes) {
        Row row;
        row.showShotScene = shotScene->sceneNumber().value_or(QString());
        // The first scene with the same ID wins. Without a match the number and heading stay
        // empty, but the row is still added, which keeps the two lists aligned.
        for (const auto& scene : scenes) {
            if (scene && scene->sceneID() == shotScene->sceneID()) {
                row.sceneNumber = scene->sceneNumber().value_or(QString());
                row.sceneHeading = scene->sceneHeading();
                break;
            }
        }
        row.hasBreakdownNotes = sceneHasBreakdownNotes(shotScene->sceneID());
        m_rows.append(row);
    }
    endResetModel();
}

int ScenesInShotModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

int ScenesInShotModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columnIds().size();
}

QVariant ScenesInShotModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& row = m_rows[index.row()];
    const QString& id = columnIds()[index.column()];
    // Only a breakdown button without notes is disabled; every other cell answers true.
    if (role == ButtonEnabledRole)
        return id != QLatin1String("breakdownNotes") || row.hasBreakdownNotes;
    if (role != Qt::DisplayRole)
        return {};
    if (id == QLatin1String("sceneNumber"))
        return row.sceneNumber;
    if (id == QLatin1String("sceneHeading"))
        return row.sceneHeading;
    if (id == QLatin1String("showShotScene"))
        return row.showShotScene;
    return row.hasBreakdownNotes ? QStringLiteral("View") : QStringLiteral("None");
}

QVariant ScenesInShotModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnIds().size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const QString& id = columnIds()[section];
    if (role == ColumnIdRole)
        return id;
    if (role == ButtonRole)
        return id == QLatin1String("showShotScene") || id == QLatin1String("breakdownNotes");
    // The two button columns get an empty title.
    if (role == Qt::DisplayRole)
        return id == QLatin1String("sceneNumber")    ? LocalizedStrings::text("SCENE")
               : id == QLatin1String("sceneHeading") ? LocalizedStrings::text("SCENEHEADING")
                                                     : QString();
    return {};
}
