/*
 * Ties a stored phrase to its row in tblSmartListItem. A single static description pairs the
 * columns with the current members and their _OV copies. The load, save, insert, delete and XML
 * calls hand that description to the record functions, so a new column is added there and not in
 * each method.
 */
#include "Shared_Classes/Database_Classes/SmartListItem.h"

#include "store/Production.h"

const record::Description<SmartListItem>& SmartListItem::recordDescription()
{
    using R = SmartListItem;
    static const auto description =
        record::Description<R>("tblSmartListItem", "SmartListItemID", &R::m_smartListItemID)
            .ownedBy(&R::m_production)
            .source(record::databaseClassesFolder, "SmartListItem")
            .statements(ProductionStatement::smartListItem_init_statement,
                        ProductionStatement::smartListItem_save_statement,
                        ProductionStatement::smartListItem_insert_statement,
                        ProductionStatement::smartListItem_delete_statement)
            .column("ItemType", &R::m_itemType, &R::m_itemType_OV)
            .column("CharacterID", &R::m_characterID, &R::m_characterID_OV)
            .column("Description", &R::m_description, &R::m_description_OV);
    return description;
}

SmartListItem::SmartListItem(qint64 primaryKey, Production* production)
    : m_smartListItemID(primaryKey), m_production(production)
{
    record::load(*this, recordDescription());
}

void SmartListItem::save()
{
    record::save(*this, recordDescription());
}

void SmartListItem::insertIntoDatabase(Production* production)
{
    // The owner goes in first: record::insert is given only this object and its description, which
    // names m_production as the owning field.
    m_production = production;
    record::insert(*this, recordDescription());
}

void SmartListItem::deleteFromDatabase()
{
    record::remove(*this, recordDescription());
}

record::Ordering SmartListItem::sortByDescription(const SmartListItem& other) const
{
    // An absent phrase is compared as an empty one, so the two rank the same. "Hat" against "hat"
    // yields 0, hence Same.
    const int order = QString::compare(m_description.value_or(QString()),
                                       other.m_description.value_or(QString()), Qt::CaseInsensitive);
    return order < 0 ? record::Ordering::Ascending
                     : (order > 0 ? record::Ordering::Descending : record::Ordering::Same);
}

QString SmartListItem::xml() const
{
    return record::xml(*this, recordDescription());
}
