#include "Shared_Classes/Database_Classes/CharacterOnSet.h"

#include "store/Production.h"

const record::Description<CharacterOnSet>& CharacterOnSet::recordDescription()
{
    static const auto description =
        record::Description<CharacterOnSet>("tblCharacterOnSet", "CharacterOnSetID",
                                            &CharacterOnSet::m_characterOnSetID)
            .ownedBy(&CharacterOnSet::m_production)
            .source(record::databaseClassesFolder, "CharacterOnSet")
            .statements(ProductionStatement::characterOnSet_init_statement,
                        ProductionStatement::characterOnSet_save_statement,
                        ProductionStatement::characterOnSet_insert_statement,
                        ProductionStatement::characterOnSet_delete_statement)
            .column("ShootDayID", &CharacterOnSet::m_shootDayID, &CharacterOnSet::m_shootDayID_OV)
            .column("CharacterID", &CharacterOnSet::m_characterID, &CharacterOnSet::m_characterID_OV);
    return description;
}

CharacterOnSet::CharacterOnSet(qint64 primaryKey, Production* production)
    : m_characterOnSetID(primaryKey), m_production(production)
{
    record::load(*this, recordDescription());
}

void CharacterOnSet::save()
{
    record::save(*this, recordDescription());
}

void CharacterOnSet::insertIntoDatabase(Production* production)
{
    m_production = production;
    record::insert(*this, recordDescription());
}

void CharacterOnSet::deleteFromDatabase()
{
    record::remove(*this, recordDescription());
}
