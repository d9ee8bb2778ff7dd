/*
 * Implements the classes of three link tables with one template. The kind given as template
 * argument selects a row of a constant table, and that row supplies the names and statements for
 * the record description. From there load, save, insert, delete and XML run the same code for each
 * kind. The member definitions live here, so the kinds in use are instantiated at the end.
 */
#include "Shared_Classes/Database_Classes/TakeLink.h"

#include "store/Production.h"

#include <iterator>

namespace
{

// Each take-link table, in the order of TakeLinkKind: its name, key column, column of the linked
// record's key, class (named in failures) and statements.
struct TakeLinkTable {
    const char* table;
    const char* keyColumn;
    const char* linkedColumn;
    const char* className;
    ProductionStatement load, save, insert, remove;
};

// Rows are found by position, so they must keep the order of TakeLinkKind. The four names share
// one type: swapping the key column and the linked column would still compile.
constexpr TakeLinkTable TakeLinkTables[] = {
    {"tblActionNoteTake", "ActionNoteTakeID", "ActionNoteID", "ActionNoteTake",
     ProductionStatement::actionNoteTake_init_statement, ProductionStatement::actionNoteTake_save_statement,
     ProductionStatement::actionNoteTake_insert_statement,
     ProductionStatement::actionNoteTake_delete_statement},
    {"tblDialogChangeTake", "DialogChangeTakeID", "DialogChangeID", "DialogChangeTake",
     ProductionStatement::dialogChangeTake_init_statement,
     ProductionStatement::dialogChangeTake_save_statement,
     ProductionStatement::dialogChangeTake_insert_statement,
     ProductionStatement::dialogChangeTake_delete_statement},
    {"tblSceneArrowTake", "SceneArrowTakeID", "SceneArrowID", "SceneArrowTake",
     ProductionStatement::sceneArrowTake_init_statement, ProductionStatement::sceneArrowTake_save_statement,
     ProductionStatement::sceneArrowTake_insert_statement,
     ProductionStatement::sceneArrowTake_delete_statement},
};
// Stops the build when the number of rows does not fit the kinds up to SceneArrow; it does not
// check their order. A kind added after SceneArrow needs a row above and its own name in this
// line.
static_assert(std::size(TakeLinkTables) == int(TakeLinkKind::SceneArrow) + 1);

} // namespace

template <TakeLinkKind Kind> const record::Description<TakeLink<Kind>>& TakeLink<Kind>::recordDescription()
{
    using L = TakeLink;
    // DialogChange has the value 1 and so picks the tblDialogChangeTake row. Both statics exist
    // once per kind, so the kinds do not share a description.
    static const TakeLinkTable& t = TakeLinkTables[int(Kind)];
    static const auto description = record::Description<L>(t.table, t.keyColumn, &L::m_linkKey)
                                        .ownedBy(&L::m_production)
                                        .source(record::databaseClassesFolder, t.className)
                                        .statements(t.load, t.save, t.insert, t.remove)
                                        .column(t.linkedColumn, &L::m_linkedKey, &L::m_linkedKey_OV)
                                        .column("TakeID", &L::m_takeID, &L::m_takeID_OV);
    return description;
}

template <TakeLinkKind Kind>
TakeLink<Kind>::TakeLink(qint64 primaryKey, Production* production)
    : m_linkKey(primaryKey), m_production(production)
{
    record::load(*this, recordDescription());
}

template <TakeLinkKind Kind> void TakeLink<Kind>::save()
{
    record::save(*this, recordDescription());
}

template <TakeLinkKind Kind> void TakeLink<Kind>::insertIntoDatabase(Production* production)
{
    m_production = production;
    record::insert(*this, recordDescription());
}

template <TakeLinkKind Kind> void TakeLink<Kind>::deleteFromDatabase()
{
    record::remove(*this, recordDescription());
}

template <TakeLinkKind Kind> QString TakeLink<Kind>::xml() const
{
    return record::xml(*this, recordDescription());
}

// The header declares these instantiations extern, so other units rely on the code generated here.
// A new kind needs a line in both places, or its members stay undefined at link time.
template class TakeLink<TakeLinkKind::ActionNote>;
template class TakeLink<TakeLinkKind::DialogChange>;
template class TakeLink<TakeLinkKind::SceneArrow>;
