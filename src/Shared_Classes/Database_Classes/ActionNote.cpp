/*
 * Ties the note to the record:: functions that load, save, insert, remove and print it. One shared
 * description names the table, key, columns, statements and XML elements, and the database and XML
 * methods pass it on, so a change to the stored shape starts there. The production is reached
 * through m_production, so the constructors and both inserts store it before they call out. Two
 * comparisons order notes by their place in the script.
 */
#include "Shared_Classes/Database_Classes/ActionNote.h"

#include "Shared_Classes/Database_Classes/RecordRestore.h"
#include "store/Production.h"

const record::Description<ActionNote>& ActionNote::description()
{
    using N = ActionNote;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The XML list is separate from the column list and names the key and nine of the ten
    // columns; a new column that should show in the XML has to be added to both.
    static const auto description =
        record::Description<N>("tblActionNote", "ActionNoteID", &N::m_actionNoteID)
            .ownedBy(&N::m_production)
            .source(record::databaseClassesFolder, "ActionNote")
            .statements(ProductionStatement::actionNote_init_statement,
                        ProductionStatement::actionNote_save_statement,
                        ProductionStatement::actionNote_insert_statement,
                        ProductionStatement::actionNote_delete_statement)
            .statement(record::Verb::InsertWithKey, ProductionStatement::actionNote_insertWithID_statement)
            .column("ScriptPartID", &N::m_scriptPartID, &N::m_scriptPartID_OV)
            .column("LinkWord", &N::m_linkWord, &N::m_linkWord_OV)
            .column("LinkWordPosition", &N::m_linkWordPosition, &N::m_linkWordPosition_OV)
            .column("LinkWordRangeLocation", &N::m_linkWordRangeLocation, &N::m_linkWordRangeLocation_OV)
            .column("LinkWordRangeLength", &N::m_linkWordRangeLength, &N::m_linkWordRangeLength_OV)
            .column("Note", &N::m_note, &N::m_note_OV)
            .column("FirstShotFlag", &N::m_firstShotFlag, &N::m_firstShotFlag_OV)
            .column("ChangeType", &N::m_changeType, &N::m_changeType_OV)
            .column("IncludeOnLinedScriptFlag", &N::m_includeOnLinedScriptFlag,
                    &N::m_includeOnLinedScriptFlag_OV)
            .column("ScriptPartVersion", &N::m_scriptPartVersion, &N::m_scriptPartVersion_OV)
            .xmlKey()
            .xmlColumn("ScriptPartID")
            .xmlColumn("LinkWord")
            .xmlColumn("LinkWordPosition")
            .xmlColumn("LinkWordRangeLength")
            .xmlColumn("Note")
            .xmlColumn("FirstShotFlag")
            .xmlColumn("ChangeType")
            .xmlColumn("IncludeOnLinedScriptFlag")
            .xmlColumn("ScriptPartVersion");
    return description;
}

ActionNote::ActionNote(qint64 primaryKey, Production* production)
    : m_actionNoteID(primaryKey), m_production(production)
{
    record::load(*this, description());
}

ActionNote::ActionNote(record::Row row, Production* production) : m_production(production)
{
    record::loadRow(*this, description(), row);
}

const QByteArray& ActionNote::rowsText()
{
    // Kept in a static because the method returns a reference, which would dangle if it pointed at
    // a temporary.
    static const QByteArray text = description().rowsText();
    return text;
}

void ActionNote::save()
{
    record::save(*this, description());
}

void ActionNote::insertIntoDatabase(Production* production)
{
    // The description finds the owner through this member, so it is set before the insert; if the
    // insert throws, the note keeps the new production.
    m_production = production;
    record::insert(*this, description());
}

void ActionNote::deleteFromDatabase()
{
    record::remove(*this, description());
}

void ActionNote::insertIntoDatabaseWithID(Production* production)
{
    m_production = production;
    record::restoreUnderKey(*this, description(), "insertIntoDatabaseWithID");
}

record::Ordering ActionNote::sortByScriptPartIDLinkLocation(const ActionNote& other) const
{
    const record::Ordering part = record::compareValues(m_scriptPartID, other.m_scriptPartID);
    // The location counts only within one script part: a note in part 3 at location 40 and one in
    // part 5 at location 2 are ordered by 3 and 5 alone.
    if (part != record::Ordering::Same)
        return part;
    return record::compareLastKey(m_linkWordRangeLocation, other.m_linkWordRangeLocation);
}

record::Ordering ActionNote::sortByLinkLocation(const ActionNote& other) const
{
    return record::compareLastKey(m_linkWordRangeLocation, other.m_linkWordRangeLocation);
}

QString ActionNote::xml() const
{
    return record::xml(*this, description());
}
