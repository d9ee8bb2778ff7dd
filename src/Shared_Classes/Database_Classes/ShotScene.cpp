/*
 * Stores, loads, exports and orders the links between shots and scenes. The work runs through one
 * shared table description, whose load statement is replaced by a join so that the scene's number
 * arrives together with the link. Moving a link to another shot also notifies the production,
 * which indexes its cached links by shot.
 */
#include "Shared_Classes/Database_Classes/ShotScene.h"

#include "store/Production.h"

const record::Description<ShotScene>& ShotScene::recordDescription()
{
    // The custom load text joins tblScene, so SceneID needs its table name in front: both tables
    // have that column. Result columns count from 0, with ShotID 0, SceneID 1, ShotOrder 2 and
    // SceneNumber 3, hence display(3). Reordering the SELECT means changing that index too.
    static const auto description =
        record::Description<ShotScene>("tblShotScene", "ShotSceneID", &ShotScene::m_shotSceneID)
            .ownedBy(&ShotScene::m_production)
            .source(record::databaseClassesFolder, "ShotScene")
            .statements(ProductionStatement::shotScene_init_statement,
                        ProductionStatement::shotScene_save_statement,
                        ProductionStatement::shotScene_insert_statement,
                        ProductionStatement::shotScene_delete_statement)
            .column("ShotID", &ShotScene::m_shotID, &ShotScene::m_shotID_OV)
            .column("SceneID", &ShotScene::m_sceneID, &ShotScene::m_sceneID_OV)
            .column("ShotOrder", &ShotScene::m_shotOrder, &ShotScene::m_shotOrder_OV)
            .text(record::Verb::Load,
                  "SELECT ShotID,tblShotScene.SceneID,ShotOrder,SceneNumber FROM tblShotScene "
                  "INNER JOIN tblScene ON tblShotScene.SceneID = tblScene.SceneID WHERE ShotSceneID=? ORDER "
                  "BY ShotOrder")
            .display(3, &ShotScene::m_sceneNumber);
    return description;
}

ShotScene::ShotScene(qint64 primaryKey, Production* production)
    : m_shotSceneID(primaryKey), m_production(production)
{
    // Needs m_shotSceneID from the initializer list, as it is the value bound to the WHERE clause.
    record::load(*this, recordDescription());
}

void ShotScene::save()
{
    record::save(*this, recordDescription());
}

void ShotScene::insertIntoDatabase(Production* production)
{
    // Set first, since the description reaches the owner through this member.
    m_production = production;
    record::insert(*this, recordDescription());
}

void ShotScene::deleteFromDatabase()
{
    record::remove(*this, recordDescription());
}

record::Ordering ShotScene::sortByShotOrder(const ShotScene& other) const
{
    // Grouping by shot comes before the place: shot 2 at place 5 sorts ahead of shot 3 at place 1.
    if (const auto byShot = record::compareValues(m_shotID, other.m_shotID); byShot != record::Ordering::Same)
        return byShot;
    return record::compareValues(m_shotOrder, other.m_shotOrder);
}

record::Ordering ShotScene::sortByID(const ShotScene& other) const
{
    return record::compareValues(m_shotSceneID, other.m_shotSceneID);
}

QString ShotScene::xml() const
{
    return record::xml(*this, recordDescription());
}

void ShotScene::setShotID(qint64 value)
{
    // Read before the assignment, so that the index can be told the shot under which this link was
    // filed.
    const qint64 old = m_shotID;
    record::assign(*this, m_shotID, value);
    if (m_production)
        m_production->shotScenes().fieldChanged(*this, &ShotScene::shotID, old);
}
