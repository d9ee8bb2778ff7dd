/*
 * Ties one attachment link to its table row through a single static description, from which load,
 * save, insert, delete and the XML text all work. The constructor stores the key and the
 * production before it loads. Inserting stores the production first, because the description names
 * that member as the owner.
 */
#include "Shared_Classes/Database_Classes/EntityAttachment.h"

#include "Shared_Classes/Database_Classes/RecordRestore.h"
#include "store/Production.h"

const record::Description<EntityAttachment>& EntityAttachment::description()
{
    using R = EntityAttachment;
    // Built once, at the first call, and shared by all instances. Each column pairs the current
    // field with its _OV copy; m_selected has no column, so it stays out of the row.
    static const auto description =
        record::Description<R>("tblEntityAttachment", "EntityAttachmentID", &R::m_entityAttachmentID)
            .ownedBy(&R::m_production)
            .source(record::databaseClassesFolder, "EntityAttachment")
            .statements(ProductionStatement::entityAttachment_init_statement,
                        ProductionStatement::entityAttachment_save_statement,
                        ProductionStatement::entityAttachment_insert_statement,
                        ProductionStatement::entityAttachment_delete_statement)
            .column("AttachmentID", &R::m_attachmentID, &R::m_attachmentID_OV)
            .column("EntityID", &R::m_entityID, &R::m_entityID_OV)
            .column("EntityType", &R::m_entityType, &R::m_entityType_OV)
            .column("SortOrder", &R::m_sortOrder, &R::m_sortOrder_OV);
    return description;
}

EntityAttachment::EntityAttachment(qint64 primaryKey, Production* production)
    : m_entityAttachmentID(primaryKey), m_production(production)
{
    record::load(*this, description());
}

void EntityAttachment::save()
{
    record::save(*this, description());
}

void EntityAttachment::insertIntoDatabase(Production* production)
{
    m_production = production;
    // Must follow the assignment of m_production, since both calls get nothing but this record and
    // its description.
    record::prepareInsertLoggingFailure(*this, description());
    record::insert(*this, description());
}

void EntityAttachment::deleteFromDatabase()
{
    record::remove(*this, description());
}

record::Ordering EntityAttachment::sortEntityAttachmentsBySortOrder(const EntityAttachment& other) const
{
    return record::compareValues(m_sortOrder, other.m_sortOrder);
}

QString EntityAttachment::xml() const
{
    return record::xml(*this, description());
}
