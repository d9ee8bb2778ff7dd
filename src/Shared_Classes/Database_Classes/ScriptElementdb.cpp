/*
 * Moves the page format of a script paragraph kind between memory and tblScriptElement. Both
 * constructors fill the fields through one description: the first looks up a row by key, the
 * second reads a row that a caller has already fetched with the text of rowsText(). The other
 * methods pass the same description on, so a new stored field needs its column added there.
 */
#include "Shared_Classes/Database_Classes/ScriptElementdb.h"

#include "store/Production.h"

const record::Description<ScriptElementdb>& ScriptElementdb::recordDescription()
{
    // The statements go by position: load, save, insert, delete. Each column names a field and an
    // as-loaded copy of the same type, here a text, a float or a whole number.
    static const auto description =
        record::Description<ScriptElementdb>("tblScriptElement", "ScriptElementID",
                                             &ScriptElementdb::m_scriptElementID)
            .ownedBy(&ScriptElementdb::m_production)
            .source(record::databaseClassesFolder, "ScriptElementdb")
            .statements(ProductionStatement::scriptElementdb_init_statement,
                        ProductionStatement::scriptElementdb_save_statement,
                        ProductionStatement::scriptElementdb_insert_statement,
                        ProductionStatement::scriptElementdb_delete_statement)
            .column("ElementType", &ScriptElementdb::m_elementType, &ScriptElementdb::m_elementType_OV)
            .column("LeftIndent", &ScriptElementdb::m_leftIndent, &ScriptElementdb::m_leftIndent_OV)
            .column("RightIndent", &ScriptElementdb::m_rightIndent, &ScriptElementdb::m_rightIndent_OV)
            .column("Alignment", &ScriptElementdb::m_alignment, &ScriptElementdb::m_alignment_OV)
            .column("LinesBeforeText", &ScriptElementdb::m_linesBeforeText,
                    &ScriptElementdb::m_linesBeforeText_OV);
    return description;
}

ScriptElementdb::ScriptElementdb(qint64 primaryKey, Production* production)
    : m_scriptElementID(primaryKey), m_production(production)
{
    record::load(*this, recordDescription());
}

ScriptElementdb::ScriptElementdb(record::Row row, Production* production) : m_production(production)
{
    // Reads the row the caller's statement stands on and does not move to the next one; stepping
    // is the caller's part.
    record::loadRow(*this, recordDescription(), row);
}

const QByteArray& ScriptElementdb::rowsText()
{
    static const QByteArray text = recordDescription().rowsText();
    return text;
}

void ScriptElementdb::save()
{
    record::save(*this, recordDescription());
}

void ScriptElementdb::insertIntoDatabase(Production* production)
{
    m_production = production;
    record::insert(*this, recordDescription());
}

void ScriptElementdb::deleteFromDatabase()
{
    record::remove(*this, recordDescription());
}

QString ScriptElementdb::xml() const
{
    return record::xml(*this, recordDescription());
}
