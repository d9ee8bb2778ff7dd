/*
 * Keeps scene-heading words as rows of a production's database. A value can be loaded by key, with
 * a query of its own, or from the current row of a list query whose text rowsText() supplies. That
 * text and the reading of the row come from the same record description, which keeps their columns
 * in step.
 */
#include "Shared_Classes/Picklist_Classes/IntExt.h"

#include "store/Production.h"

const record::Description<IntExt>& IntExt::recordDescription()
{
    static const auto description =
        record::Description<IntExt>("tblIntExt", "IntExtID", &IntExt::m_intExtID)
            .ownedBy(&IntExt::m_production)
            .source(record::picklistClassesFolder, "IntExt")
            .statements(
                ProductionStatement::intExt_init_statement, ProductionStatement::intExt_save_statement,
                ProductionStatement::intExt_insert_statement, ProductionStatement::intExt_delete_statement)
            .statement(record::Verb::InsertWithKey, ProductionStatement::intExt_insertWithID_statement)
            .column("Title", &IntExt::m_title, &IntExt::m_title_OV);
    return description;
}

IntExt::IntExt(qint64 primaryKey, Production* production) : m_production(production), m_intExtID(primaryKey)
{
    record::load(*this, recordDescription());
}

IntExt::IntExt(record::Row row, Production* production) : m_production(production)
{
    // The key is not set beforehand as in the other constructor: it is read from the row along
    // with the title.
    record::loadRow(*this, recordDescription(), row);
}

const QByteArray& IntExt::rowsText()
{
    // Held in a static so that the reference handed out outlives the call and the text is put
    // together only once.
    static const QByteArray text = recordDescription().rowsText();
    return text;
}

void IntExt::save()
{
    record::save(*this, recordDescription());
}

void IntExt::insertIntoDatabase(Production* production)
{
    m_production = production;
    record::insert(*this, recordDescription());
}

void IntExt::insertIntoDatabaseWithID(Production* production)
{
    m_production = production;
    record::insertWithKey(*this, recordDescription());
}

void IntExt::deleteFromDatabase()
{
    record::remove(*this, recordDescription());
}

record::Ordering IntExt::sortByTitle(const IntExt& other) const
{
    // A missing title counts as an empty one and so sorts before any non-empty title. EXT. against
    // INT. gives a negative number and Ascending; int. against INT. gives 0 and Same, even when
    // the two are different rows.
    const int order =
        QString::compare(m_title.value_or(QString()), other.m_title.value_or(QString()), Qt::CaseInsensitive);
    if (order < 0)
        return record::Ordering::Ascending;
    return order > 0 ? record::Ordering::Descending : record::Ordering::Same;
}
