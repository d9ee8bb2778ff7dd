/*
 * Stores the parts of a script, splits the speaker's name from its modifier and puts parts in
 * order. The fields go through one description of tblScriptPart, while the script text can also be
 * fetched alone. Each part carries a copy of its scene's sort order, taken when the part is loaded
 * or its scene key changes, so that sorting needs no scene lookup. Parts that isActLine() picks
 * out skip the save, insert and delete.
 */
#include "Shared_Classes/Database_Classes/ScriptPart.h"

#include "Shared_Classes/Database_Classes/Scene.h"
#include "store/DatabaseError.h"
#include "store/Production.h"

#include <sqlite3.h>

namespace
{

constexpr const char scriptTextQuery[] = "SELECT ScriptText FROM tblScriptPart WHERE ScriptPartID=?";

// Blanks and tabs only: a line break at either end belongs to the text.
QString trimmedOfBlanks(const QString& text)
{
    // For "  ANNA " with a line break at its end, begin stops at 2 and end stays at 8, so the
    // blank before the break is kept too. In a text of blanks alone begin reaches end, and the
    // result is empty.
    qsizetype begin = 0;
    qsizetype end = text.size();
    auto isBlank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

const record::Description<ScriptPart>& ScriptPart::recordDescription()
{
    // The XML has its own list of columns: Height, LeftIndent and RightIndent are stored but not
    // named in it.
    static const auto description =
        record::Description<ScriptPart>("tblScriptPart", "ScriptPartID", &ScriptPart::m_scriptPartID)
            .ownedBy(&ScriptPart::m_production)
            .source(record::databaseClassesFolder, "ScriptPart")
            .statements(ProductionStatement::scriptPart_init_statement,
                        ProductionStatement::scriptPart_save_statement,
                        ProductionStatement::scriptPart_insert_statement,
                        ProductionStatement::scriptPart_delete_statement)
            .column("SceneID", &ScriptPart::m_sceneID, &ScriptPart::m_sceneID_OV)
            .column("PageNumber", &ScriptPart::m_pageNumber, &ScriptPart::m_pageNumber_OV)
            .column("PageOrder", &ScriptPart::m_pageOrder, &ScriptPart::m_pageOrder_OV)
            .column("PartType", &ScriptPart::m_partType, &ScriptPart::m_partType_OV)
            .column("Character", &ScriptPart::m_character, &ScriptPart::m_character_OV)
            .column("ScriptText", &ScriptPart::m_scriptText, &ScriptPart::m_scriptText_OV)
            .column("Height", &ScriptPart::m_height, &ScriptPart::m_height_OV)
            .column("LeftIndent", &ScriptPart::m_leftIndent, &ScriptPart::m_leftIndent_OV)
            .column("RightIndent", &ScriptPart::m_rightIndent, &ScriptPart::m_rightIndent_OV)
            .column("DialogueNumber", &ScriptPart::m_dialogueNumber, &ScriptPart::m_dialogueNumber_OV)
            .xmlKey()
            .xmlColumn("SceneID")
            .xmlColumn("PageNumber")
            .xmlColumn("PageOrder")
            .xmlColumn("PartType")
            .xmlColumn("Character")
            .xmlColumn("ScriptText")
            .xmlColumn("DialogueNumber");
    return description;
}

ScriptPart::ScriptPart(qint64 primaryKey, Production* production)
    : m_scriptPartID(primaryKey), m_production(production)
{
    record::load(*this, recordDescription());
    // The load stores the scene key as the setter would; the sort order of a scene the store holds
    // follows it.
    takeSceneSortOrder();
}

void ScriptPart::save()
{
    // An act line is left out of the table, so nothing is written and no error is raised.
    if (isActLine())
        return;
    record::save(*this, recordDescription());
}

void ScriptPart::insertIntoDatabase(Production* production)
{
    // Returns before the production is set, so an act line keeps the one it had.
    if (isActLine())
        return;
    m_production = production;
    record::insert(*this, recordDescription());
}

void ScriptPart::deleteFromDatabase()
{
    if (isActLine())
        return;
    record::remove(*this, recordDescription());
}

void ScriptPart::setSceneID(qint64 sceneID)
{
    // The same key again neither marks the part dirty nor looks up the scene.
    if (sceneID == m_sceneID)
        return;
    setIsDirty(true);
    m_sceneID = sceneID;
    takeSceneSortOrder();
}

void ScriptPart::takeSceneSortOrder()
{
    // Without a valid key, a production or a scene found there, the former sort order stays. The
    // value is a copy: a later change of the scene's own order does not reach the part by itself.
    if (m_sceneID < 1 || !m_production)
        return;
    if (const auto scene = m_production->sceneForID(m_sceneID))
        m_sceneSortOrder = scene->sortOrder();
}

void ScriptPart::loadScriptText()
{
    const QString sourcePath =
        QString::fromLatin1(record::databaseClassesFolder) + QLatin1String("ScriptPart");
    const QString operation = QStringLiteral("loadScriptText");
    sqlite3* database = m_production ? m_production->database() : nullptr;
    if (!database)
        throw DatabaseError(
            DatabaseError::formatted(DatabaseError::PrepareFailed, QStringLiteral("no database")), sourcePath,
            operation);

    sqlite3_stmt* statement = nullptr;
    // A failed prepare leaves the statement null, and finalizing null does nothing, so the
    // connection still holds the error that is thrown next.
    if (sqlite3_prepare_v2(database, scriptTextQuery, -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        throw DatabaseError::fromConnection(DatabaseError::PrepareFailed, database, sourcePath, operation);
    }
    sqlite3_bind_int64(statement, 1, m_scriptPartID);
    // The mask reduces an extended result code to its primary code. Without a row the text in
    // memory stays as it was.
    if ((sqlite3_step(statement) & 0xff) == SQLITE_ROW) {
        // The text is fetched before its byte count, so that the count is that of the UTF-8 form.
        // SQLite owns this memory; fromUtf8 copies it before the statement is finalized. A NULL
        // column becomes an empty text, not an absent one.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        setScriptText(text ? QString::fromUtf8(text, sqlite3_column_bytes(statement, 0))
                           : QStringLiteral(""));
    }
    sqlite3_finalize(statement);
}

QString ScriptPart::characterOnly() const
{
    // The name ends at the first parenthesis: in "ANNA (V.O.)" that is position 5, which leaves
    // "ANNA " and, trimmed, "ANNA". An absent character gives an empty name.
    const QString speaker = m_character.value_or(QString());
    const qsizetype parenthesis = speaker.indexOf(QLatin1Char('('));
    return trimmedOfBlanks(parenthesis < 0 ? speaker : speaker.left(parenthesis));
}

QString ScriptPart::modifier() const
{
    const QString speaker = m_character.value_or(QString());
    const qsizetype parenthesis = speaker.indexOf(QLatin1Char('('));
    // Starts with the parenthesis itself and is not trimmed: "ANNA (V.O.)" gives "(V.O.)", and a
    // speaker without one gives an empty string.
    return parenthesis < 0 ? QString() : speaker.mid(parenthesis);
}

void ScriptPart::copy(ScriptPart& other) const
{
    other.setCharacter(m_character);
    other.setHeight(m_height);
    other.setLines(m_lines);
    other.setPageNumber(m_pageNumber);
    other.setPageOrder(m_pageOrder);
    other.setPartType(m_partType);
    // This setter looks up the sort order in the production of other, so other needs its
    // production beforehand to get the order of the new scene.
    other.setSceneID(m_sceneID);
    other.setScriptText(m_scriptText);
}

record::Ordering ScriptPart::sortByPageOrder(const ScriptPart& other) const
{
    return record::compareValues(m_pageOrder, other.m_pageOrder);
}

record::Ordering ScriptPart::sortByScenePageOrder(const ScriptPart& other) const
{
    // The page order decides only within equal scene orders: a part with scene order 2 and page
    // order 9 comes before one with 3 and 1.
    if (m_sceneSortOrder == other.m_sceneSortOrder)
        return record::compareValues(m_pageOrder, other.m_pageOrder);
    return m_sceneSortOrder < other.m_sceneSortOrder ? record::Ordering::Ascending
                                                     : record::Ordering::Descending;
}

QString ScriptPart::xml() const
{
    return record::xml(*this, recordDescription());
}
