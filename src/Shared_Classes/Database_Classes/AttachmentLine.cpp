/*
 * Maps the freehand line record to its table and hands loading, saving, inserting, deleting and
 * the XML text to the shared record functions, all driven by one description. Inserting takes an
 * extra preparation step ahead of the insert itself.
 */
#include "Shared_Classes/Database_Classes/AttachmentLine.h"

#include "Shared_Classes/Database_Classes/RecordRestore.h"
#include "store/Production.h"

const record::Description<AttachmentLine>& AttachmentLine::description()
{
    using R = AttachmentLine;
    // Created once, on the first call, and shared by all lines. The column keeps the spelling
    // "AttachmentID" for the database, while changeRowName supplies the differently cased name
    // used for logged changes.
    static const auto description =
        record::Description<R>("tblAttachmentLine", "AttachmentLineID", &R::m_attachmentLineID)
            .ownedBy(&R::m_production)
            .source(record::databaseClassesFolder, "AttachmentLine")
            .statements(ProductionStatement::attachmentLine_init_statement,
                        ProductionStatement::attachmentLine_save_statement,
                        ProductionStatement::attachmentLine_insert_statement,
                        ProductionStatement::attachmentLine_delete_statement)
            .column("AttachmentID", &R::m_attachmentID, &R::m_attachmentID_OV)
            .column("Percentages", &R::m_percentages, &R::m_percentages_OV)
            .column("Color", &R::m_color, &R::m_color_OV)
            .column("DrawnRatio", &R::m_drawnRatio, &R::m_drawnRatio_OV)
            .changeRowName("AttachmentID", "attachmentID");
    return description;
}

AttachmentLine::AttachmentLine(qint64 primaryKey, Production* production)
    : m_attachmentLineID(primaryKey), m_production(production)
{
    record::load(*this, description());
}

void AttachmentLine::save()
{
    record::save(*this, description());
}

void AttachmentLine::insertIntoDatabase(Production* production)
{
    // Must come first: both calls below get only this object and the description, whose ownedBy
    // member is this pointer.
    m_production = production;
    record::prepareInsertLoggingFailure(*this, description());
    record::insert(*this, description());
}

void AttachmentLine::deleteFromDatabase()
{
    record::remove(*this, description());
}

QString AttachmentLine::xml() const
{
    return record::xml(*this, description());
}
