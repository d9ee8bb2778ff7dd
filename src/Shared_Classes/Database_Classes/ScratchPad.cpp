/*
 * Stores and compares scratch pad pages. The description of tblScratchPad is the common base: the
 * record functions work from it, and rowsText() derives its query from it, so the row constructor
 * finds the columns where it expects them.
 */
#include "Shared_Classes/Database_Classes/ScratchPad.h"

#include "store/Production.h"

const record::Description<ScratchPad>& ScratchPad::description()
{
    using R = ScratchPad;
    static const auto description =
        record::Description<R>("tblScratchPad", "ScratchPadID", &R::m_scratchPadID)
            .ownedBy(&R::m_production)
            .source(record::databaseClassesFolder, "ScratchPad")
            .statements(ProductionStatement::scratchPad_init_statement,
                        ProductionStatement::scratchPad_save_statement,
                        ProductionStatement::scratchPad_insert_statement,
                        ProductionStatement::scratchPad_delete_statement)
            .column("Topic", &R::m_topic, &R::m_topic_OV)
            .column("Notes", &R::m_notes, &R::m_notes_OV);
    return description;
}

// The key and the production are in place before the body runs, because record::load gets only the
// record and takes both from it.
ScratchPad::ScratchPad(qint64 primaryKey, Production* production)
    : m_scratchPadID(primaryKey), m_production(production)
{
    record::load(*this, description());
}

ScratchPad::ScratchPad(record::Row row, Production* production) : m_production(production)
{
    record::loadRow(*this, description(), row);
}

const QByteArray& ScratchPad::rowsText()
{
    static const QByteArray text = description().rowsText();
    return text;
}

void ScratchPad::save()
{
    record::save(*this, description());
}

void ScratchPad::insertIntoDatabase(Production* production)
{
    // The page keeps this production, so a later save or delete goes to the same one.
    m_production = production;
    record::insert(*this, description());
}

void ScratchPad::deleteFromDatabase()
{
    record::remove(*this, description());
}

record::Ordering ScratchPad::sortByTopic(const ScratchPad& other) const
{
    // An absent topic counts as empty. Only the sign of the result has a meaning, so it is turned
    // into an Ordering below and not passed on as a number.
    const int order =
        QString::compare(m_topic.value_or(QString()), other.m_topic.value_or(QString()), Qt::CaseInsensitive);
    return order < 0 ? record::Ordering::Ascending
                     : (order > 0 ? record::Ordering::Descending : record::Ordering::Same);
}

QString ScratchPad::xml() const
{
    return record::xml(*this, description());
}
