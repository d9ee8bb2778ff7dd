/*
 * Stores and compares the locations of a production. One description of tblSceneLocation drives
 * the record functions, and also supplies the query text from which many locations can be read in
 * one pass. A caller runs that query, then builds one location from each row; the constructor with
 * a key loads a single one instead.
 */
#include "Shared_Classes/Database_Classes/SceneLocation.h"

#include "store/Production.h"

const record::Description<SceneLocation>& SceneLocation::recordDescription()
{
    static const auto description =
        record::Description<SceneLocation>("tblSceneLocation", "SceneLocationID",
                                           &SceneLocation::m_sceneLocationID)
            .ownedBy(&SceneLocation::m_production)
            .source(record::databaseClassesFolder, "SceneLocation")
            .statements(ProductionStatement::sceneLocation_init_statement,
                        ProductionStatement::sceneLocation_save_statement,
                        ProductionStatement::sceneLocation_insert_statement,
                        ProductionStatement::sceneLocation_delete_statement)
            .column("Title", &SceneLocation::m_title, &SceneLocation::m_title_OV)
            .column("Description", &SceneLocation::m_description, &SceneLocation::m_description_OV)
            .column("Comments", &SceneLocation::m_comments, &SceneLocation::m_comments_OV);
    return description;
}

SceneLocation::SceneLocation(qint64 primaryKey, Production* production)
    : m_sceneLocationID(primaryKey), m_production(production)
{
    record::load(*this, recordDescription());
}

// No key is passed: m_sceneLocationID starts at 0 and comes from the row, which must have the
// columns in the order of rowsText().
SceneLocation::SceneLocation(record::Row row, Production* production) : m_production(production)
{
    record::loadRow(*this, recordDescription(), row);
}

const QByteArray& SceneLocation::rowsText()
{
    // Made once, since the reference returned must stay valid after the call. A caller adding
    // clauses works on its own copy.
    static const QByteArray text = recordDescription().rowsText();
    return text;
}

void SceneLocation::save()
{
    record::save(*this, recordDescription());
}

void SceneLocation::insertIntoDatabase(Production* production)
{
    m_production = production;
    record::insert(*this, recordDescription());
}

void SceneLocation::deleteFromDatabase()
{
    record::remove(*this, recordDescription());
}

record::Ordering SceneLocation::sortByTitle(const SceneLocation& other) const
{
    // An absent title compares as an empty one and so comes before any other title. "Kitchen" and
    // "KITCHEN" give 0, hence Same.
    const int c =
        QString::compare(m_title.value_or(QString()), other.m_title.value_or(QString()), Qt::CaseInsensitive);
    return c < 0   ? record::Ordering::Ascending
           : c > 0 ? record::Ordering::Descending
                   : record::Ordering::Same;
}

QString SceneLocation::xml() const
{
    return record::xml(*this, recordDescription());
}
