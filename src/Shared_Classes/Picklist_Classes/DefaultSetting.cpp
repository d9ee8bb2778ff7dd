/*
 * Stores single settings as pairs of texts, one pair to a row. The description is spelled out in
 * full here, since the class derives straight from the general database object and not from the
 * pick-list item base. The constructor, save, both inserts and the delete run on it.
 */
#include "Shared_Classes/Picklist_Classes/DefaultSetting.h"

#include "store/PickLists.h"

const record::Description<DefaultSetting>& DefaultSetting::recordDescription()
{
    // The four main statements are given by position: load, save, insert, delete. The insert under
    // a given key is a verb of its own and is added separately. The current texts start empty,
    // while their as-loaded copies start as none.
    static const auto description =
        record::Description<DefaultSetting>("tblDefaultSetting", "DefaultSettingID",
                                            &DefaultSetting::m_defaultSettingID)
            .ownedBy(&DefaultSetting::m_pickLists)
            .source(record::picklistClassesFolder, "DefaultSetting")
            .failureTexts(record::FailureTexts::PickLists)
            .keyedInsertFailure(record::KeyedInsertFailure::GenericErrorOnly)
            .statements(PickListStatement::defaultSetting_init_statement,
                        PickListStatement::defaultSetting_save_statement,
                        PickListStatement::defaultSetting_insert_statement,
                        PickListStatement::defaultSetting_delete_statement)
            .statement(record::Verb::InsertWithKey, PickListStatement::defaultSetting_insertWithID_statement)
            .column("Setting", &DefaultSetting::m_setting, &DefaultSetting::m_setting_OV)
            .column("Value", &DefaultSetting::m_value, &DefaultSetting::m_value_OV);
    return description;
}

DefaultSetting::DefaultSetting(qint64 primaryKey, PickLists* pickLists)
    : m_pickLists(pickLists), m_defaultSettingID(primaryKey)
{
    record::load(*this, recordDescription());
}

void DefaultSetting::save()
{
    record::save(*this, recordDescription());
}

void DefaultSetting::insertIntoDatabase(PickLists* pickLists)
{
    m_pickLists = pickLists;
    record::insert(*this, recordDescription());
}

void DefaultSetting::insertIntoDatabaseWithID(PickLists* pickLists)
{
    // Set before the insert, which takes no pick lists as an argument and relies on this member.
    m_pickLists = pickLists;
    record::insertWithKey(*this, recordDescription());
}

void DefaultSetting::deleteFromDatabase()
{
    record::remove(*this, recordDescription());
}
