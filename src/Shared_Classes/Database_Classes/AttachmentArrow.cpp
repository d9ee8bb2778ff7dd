/*
 * Maps the arrow record to its table and passes each database operation to the shared record
 * functions. One description pairs the table's columns with members and names the owning
 * production and the prepared statements; loading, saving, inserting, deleting and the XML text
 * all work from it. The constructor and the insert set the production first, because the record
 * functions receive no production of their own.
 */
#include "Shared_Classes/Database_Classes/AttachmentArrow.h"

#include "store/Production.h"

const record::Description<AttachmentArrow>& AttachmentArrow::description()
{
    using R = AttachmentArrow;
    // Built on the first call and shared by all arrows afterwards, so it holds member pointers and
    // no values of a particular arrow. Each column names two members, the current value and its
    // _OV copy.
    static const auto description =
        record::Description<R>("tblAttachmentArrow", "AttachmentArrowID", &R::m_attachmentArrowID)
            .ownedBy(&R::m_production)
            .source(record::databaseClassesFolder, "AttachmentArrow")
            .statements(ProductionStatement::attachmentArrow_init_statement,
                        ProductionStatement::attachmentArrow_save_statement,
                        ProductionStatement::attachmentArrow_insert_statement,
                        ProductionStatement::attachmentArrow_delete_statement)
            .column("AttachmentID", &R::m_attachmentID, &R::m_attachmentID_OV)
            .column("End1HorizontalPercentage", &R::m_end1HorizontalPercentage,
                    &R::m_end1HorizontalPercentage_OV)
            .column("End1VerticalPercentage", &R::m_end1VerticalPercentage, &R::m_end1VerticalPercentage_OV)
            .column("End2HorizontalPercentage", &R::m_end2HorizontalPercentage,
                    &R::m_end2HorizontalPercentage_OV)
            .column("End2VerticalPercentage", &R::m_end2VerticalPercentage, &R::m_end2VerticalPercentage_OV)
            .column("Color", &R::m_color, &R::m_color_OV)
            .column("DrawnRatio", &R::m_drawnRatio, &R::m_drawnRatio_OV);
    return description;
}

AttachmentArrow::AttachmentArrow(qint64 primaryKey, Production* production)
    : m_attachmentArrowID(primaryKey), m_production(production)
{
    // The key and the production must already be in place here, as the load gets nothing but this
    // object and the description.
    record::load(*this, description());
}

void AttachmentArrow::save()
{
    record::save(*this, description());
}

void AttachmentArrow::insertIntoDatabase(Production* production)
{
    // Set before the insert, which finds the production through the member named in ownedBy. The
    // arrow stays bound to it, so a later save or delete goes to the same production.
    m_production = production;
    record::insert(*this, description());
}

void AttachmentArrow::deleteFromDatabase()
{
    record::remove(*this, description());
}

QString AttachmentArrow::xml() const
{
    return record::xml(*this, description());
}
