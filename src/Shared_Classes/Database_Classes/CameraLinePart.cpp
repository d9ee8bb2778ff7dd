/*
 * Loads, saves, inserts, restores and deletes the marks of a camera line, and orders and compares
 * them. The database methods and xml() hand the object to the generic record functions with one
 * shared description, so the mapping of fields to columns sits in a single place. Those functions
 * take no production as an argument; they reach it through m_production, which must be set first.
 * For sorting, sortPartsByYStart calls sortByYStart, which turns to the script parts in the store
 * when two positions are equal.
 */
#include "Shared_Classes/Database_Classes/CameraLinePart.h"

#include "Shared_Classes/Database_Classes/RecordRestore.h"
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "store/Borrowing.h"
#include "store/Production.h"

#include <cmath>

const record::Description<CameraLinePart>& CameraLinePart::description()
{
    using P = CameraLinePart;
    // Built on the first call and shared afterwards. The load text lists its own values, so their
    // order matters: counted from 0, TakeNumber is value 11, the index given to display(), and
    // yStart follows as value 12. The LEFT JOIN keeps a part whose take row is gone, and TakeID
    // carries its table name because both tables have that column. The XML order is listed apart
    // because it differs: yStart comes right after SceneID there.
    static const auto description =
        record::Description<P>("tblCameraLinePart", "CameraLinePartID", &P::m_cameraLinePartID)
            .ownedBy(&P::m_production)
            .source(record::databaseClassesFolder, "CameraLinePart")
            .statements(ProductionStatement::cameraLinePart_init_statement,
                        ProductionStatement::cameraLinePart_save_statement,
                        ProductionStatement::cameraLinePart_insert_statement,
                        ProductionStatement::cameraLinePart_delete_statement)
            .statement(record::Verb::InsertWithKey,
                       ProductionStatement::cameraLinePart_insertWithID_statement)
            // The take number comes through the take, as the twelfth value, before yStart.
            .text(record::Verb::Load,
                  "SELECT CameraLineID,SceneID,ScriptPartIDStart,ScriptPartPercentage,LineType,"
                  "ExtendedFromSceneID,ExtendsIntoSceneID,tblCameraLinePart.TakeID,LinkScriptPartID,LinkAtX,"
                  "LinkAtY,TakeNumber,yStart FROM tblCameraLinePart LEFT JOIN tblTake on "
                  "tblCameraLinePart.TakeID "
                  "= tblTake.TakeID WHERE CameraLinePartID=?")
            .column("CameraLineID", &P::m_cameraLineID, &P::m_cameraLineID_OV)
            .column("SceneID", &P::m_sceneID, &P::m_sceneID_OV)
            .column("ScriptPartIDStart", &P::m_scriptPartIDStart, &P::m_scriptPartIDStart_OV)
            .column("ScriptPartPercentage", &P::m_scriptPartPercentage, &P::m_scriptPartPercentage_OV)
            .column("LineType", &P::m_lineType, &P::m_lineType_OV)
            .column("ExtendedFromSceneID", &P::m_extendedFromSceneID, &P::m_extendedFromSceneID_OV)
            .column("ExtendsIntoSceneID", &P::m_extendsIntoSceneID, &P::m_extendsIntoSceneID_OV)
            .column("TakeID", &P::m_takeID, &P::m_takeID_OV)
            .column("LinkScriptPartID", &P::m_linkScriptPartID, &P::m_linkScriptPartID_OV)
            .column("LinkAtX", &P::m_linkAtX, &P::m_linkAtX_OV)
            .column("LinkAtY", &P::m_linkAtY, &P::m_linkAtY_OV)
            .column("yStart", &P::m_yStart, &P::m_yStart_OV)
            .display(11, &P::m_takeNumber)
            .xmlKey()
            .xmlColumn("CameraLineID")
            .xmlColumn("SceneID")
            .xmlColumn("yStart")
            .xmlColumn("ScriptPartIDStart")
            .xmlColumn("ScriptPartPercentage")
            .xmlColumn("LineType")
            .xmlColumn("ExtendedFromSceneID")
            .xmlColumn("ExtendsIntoSceneID")
            .xmlColumn("TakeID")
            .xmlColumn("LinkScriptPartID")
            .xmlColumn("LinkAtX")
            .xmlColumn("LinkAtY");
    return description;
}

// Key and production are set before the load because the row is looked up by that key (WHERE
// CameraLinePartID=?). The production is a plain pointer, not owned, and must outlive its use
// here.
CameraLinePart::CameraLinePart(qint64 primaryKey, Production* production)
    : m_cameraLinePartID(primaryKey), m_production(production)
{
    record::load(*this, description());
}

void CameraLinePart::save()
{
    record::save(*this, description());
}

void CameraLinePart::insertIntoDatabase(Production* production)
{
    // Set before the insert, which finds the production only through this member.
    m_production = production;
    record::insert(*this, description());
}

void CameraLinePart::deleteFromDatabase()
{
    record::remove(*this, description());
}

void CameraLinePart::insertWithIDIntoDatabase(Production* production)
{
    m_production = production;
    // The key must already be in m_cameraLinePartID, as it is in a part made by copy().
    record::restoreUnderKey(*this, description(), "insertWithIDIntoDatabase");
}

// The copy has no production, so until one is set sortByScriptPartPageOrderPercentage on it
// answers Descending without looking anything up. The insert methods set it themselves.
std::shared_ptr<CameraLinePart> CameraLinePart::copy() const
{
    auto part = std::make_shared<CameraLinePart>();
    part->setCameraLinePartID(m_cameraLinePartID);
    part->setCameraLineID(m_cameraLineID);
    part->setSceneID(m_sceneID);
    part->setYStart(m_yStart);
    part->setScriptPartIDStart(m_scriptPartIDStart);
    part->setScriptPartPercentage(m_scriptPartPercentage);
    part->setLineType(m_lineType);
    part->setExtendedFromSceneID(m_extendedFromSceneID);
    part->setExtendsIntoSceneID(m_extendsIntoSceneID);
    part->setTakeID(m_takeID);
    part->setTakeNumber(m_takeNumber);
    part->setLinkScriptPartID(m_linkScriptPartID);
    part->setLinkAtY(m_linkAtY);
    part->setLinkAtX(m_linkAtX);
    return part;
}

record::Ordering CameraLinePart::sortByYStart(const CameraLinePart& other) const
{
    // A NaN on either side makes the > false, so the answer is Ascending whichever part is asked.
    // sortPartsByYStart settles NaN before it calls this.
    if (m_yStart != other.m_yStart || std::isnan(m_yStart) || std::isnan(other.m_yStart))
        return m_yStart > other.m_yStart ? record::Ordering::Descending : record::Ordering::Ascending;
    return sortByScriptPartPageOrderPercentage(other);
}

record::Ordering CameraLinePart::sortByScriptPartPageOrderPercentage(const CameraLinePart& other) const
{
    // The start script parts are borrowed from the store for the comparison and given back
    // before it answers; a part that cannot be found places this part after the other.
    if (!m_production)
        return record::Ordering::Descending;
    // Two separate borrowings keep the lookups apart, so first() on each tells which part's script
    // part is missing.
    Borrowing<ScriptPart> mine(m_production, &ProductionCache::releaseScriptParts);
    Borrowing<ScriptPart> theirs(m_production, &ProductionCache::releaseScriptParts);
    m_production->retainScriptPart(mine.records(), m_scriptPartIDStart);
    m_production->retainScriptPart(theirs.records(), other.m_scriptPartIDStart);
    const std::shared_ptr<ScriptPart> a = mine.first();
    const std::shared_ptr<ScriptPart> b = theirs.first();
    if (!a || !b)
        return record::Ordering::Descending;
    // Compares the objects, not the keys: percentages count only when both lookups gave the same
    // ScriptPart. At 0.25 against 0.5 this part comes first.
    if (a == b) {
        if (m_scriptPartPercentage != other.m_scriptPartPercentage)
            return m_scriptPartPercentage > other.m_scriptPartPercentage ? record::Ordering::Descending
                                                                         : record::Ordering::Ascending;
        // Equal line types answer Descending, so Same is never returned from this method.
        return m_lineType < other.m_lineType ? record::Ordering::Ascending : record::Ordering::Descending;
    }
    // Page order 3 against 5 gives Ascending; equal page orders of different script parts do too.
    return a->pageOrder() > b->pageOrder() ? record::Ordering::Descending : record::Ordering::Ascending;
}

record::Ordering CameraLinePart::sortByCameraLineIDYStart(const CameraLinePart& other) const
{
    if (m_cameraLineID != other.m_cameraLineID)
        return m_cameraLineID > other.m_cameraLineID ? record::Ordering::Descending
                                                     : record::Ordering::Ascending;
    return m_yStart > other.m_yStart ? record::Ordering::Descending : record::Ordering::Ascending;
}

void CameraLinePart::sortPartsByYStart(QList<std::shared_ptr<CameraLinePart>>& parts)
{
    record::stableSort(
        parts, [](const std::shared_ptr<CameraLinePart>& a, const std::shared_ptr<CameraLinePart>& b) {
            // NaN is sorted out first to give the sort a consistent order: two NaN parts count as
            // Same and keep their order, so 30, NaN, 10 becomes 10, 30, NaN. The list must hold no
            // null pointers, as both are dereferenced.
            const bool aNaN = std::isnan(a->yStart());
            const bool bNaN = std::isnan(b->yStart());
            if (aNaN || bNaN)
                return aNaN == bNaN ? record::Ordering::Same
                                    : (aNaN ? record::Ordering::Descending : record::Ordering::Ascending);
            return a->sortByYStart(*b);
        });
}

// The key, take number, production and as-loaded copies are left out. A NaN equals nothing, so a
// part holding one differs even from its own copy.
bool CameraLinePart::hasSameColumns(const CameraLinePart& other) const
{
    return m_cameraLineID == other.m_cameraLineID && m_sceneID == other.m_sceneID &&
           m_scriptPartIDStart == other.m_scriptPartIDStart &&
           m_scriptPartPercentage == other.m_scriptPartPercentage && m_lineType == other.m_lineType &&
           m_extendedFromSceneID == other.m_extendedFromSceneID &&
           m_extendsIntoSceneID == other.m_extendsIntoSceneID && m_takeID == other.m_takeID &&
           m_linkScriptPartID == other.m_linkScriptPartID && m_linkAtX == other.m_linkAtX &&
           m_linkAtY == other.m_linkAtY && m_yStart == other.m_yStart;
}

QString CameraLinePart::xml() const
{
    return record::xml(*this, description());
}
