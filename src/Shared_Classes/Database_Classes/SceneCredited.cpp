/*
 * Stores and sorts the credits of tblSceneCredited and formats their amounts as text. Record work
 * goes through one shared description, while page and time texts come from Toolkit. The two sort
 * methods compare values that are not in the credit itself: they look up the shoot day or scene by
 * key in this credit's production, with zeros standing in for what is not found.
 */
#include "Shared_Classes/Database_Classes/SceneCredited.h"

#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "store/Production.h"
#include "store/Toolkit.h"

#include <cmath>
#include <limits>

namespace
{

// Whole seconds, cut toward zero; a time that is no number counts as 0.
qint64 wholeSeconds(float seconds)
{
    // Tested first, since a NaN fails both comparisons below and would reach the cast, whose
    // result is then undefined.
    if (std::isnan(seconds))
        return 0;
    // As a float the largest qint64 rounds up to 2^63, one more than the type holds, so equality
    // must be caught here as well.
    if (seconds >= float(std::numeric_limits<qint64>::max()))
        return std::numeric_limits<qint64>::max();
    if (seconds <= float(std::numeric_limits<qint64>::min()))
        return std::numeric_limits<qint64>::min();
    // The value is now within range and the cast drops the fraction: 75.9 gives 75 and -1.5 gives
    // -1.
    return qint64(seconds);
}

} // namespace

const record::Description<SceneCredited>& SceneCredited::recordDescription()
{
    static const auto description =
        record::Description<SceneCredited>("tblSceneCredited", "SceneCreditedID",
                                           &SceneCredited::m_sceneCreditedID)
            .ownedBy(&SceneCredited::m_production)
            .source(record::databaseClassesFolder, "SceneCredited")
            .statements(ProductionStatement::sceneCredited_init_statement,
                        ProductionStatement::sceneCredited_save_statement,
                        ProductionStatement::sceneCredited_insert_statement,
                        ProductionStatement::sceneCredited_delete_statement)
            .column("SceneID", &SceneCredited::m_sceneID, &SceneCredited::m_sceneID_OV)
            .column("ShootDayCreditedID", &SceneCredited::m_shootDayCreditedID,
                    &SceneCredited::m_shootDayCreditedID_OV)
            .column("EighthsCredited", &SceneCredited::m_eighthsCredited,
                    &SceneCredited::m_eighthsCredited_OV)
            .column("SecondsCredited", &SceneCredited::m_secondsCredited,
                    &SceneCredited::m_secondsCredited_OV)
            .column("ShootDayID", &SceneCredited::m_shootDayID, &SceneCredited::m_shootDayID_OV)
            .column("FullyCreditedThisDay", &SceneCredited::m_fullyCreditedThisDay,
                    &SceneCredited::m_fullyCreditedThisDay_OV);
    return description;
}

SceneCredited::SceneCredited(qint64 primaryKey, Production* production)
    : m_sceneCreditedID(primaryKey), m_production(production)
{
    record::load(*this, recordDescription());
}

void SceneCredited::save()
{
    record::save(*this, recordDescription());
}

void SceneCredited::insertIntoDatabase(Production* production)
{
    // Set first, because the description names this member as the record's owner.
    m_production = production;
    record::insert(*this, recordDescription());
}

void SceneCredited::deleteFromDatabase()
{
    record::remove(*this, recordDescription());
}

QString SceneCredited::pagesCredited() const
{
    return Toolkit::stringWithPages(m_eighthsCredited);
}

QString SceneCredited::timeCredited() const
{
    return Toolkit::stringWithMinSec(wholeSeconds(m_secondsCredited));
}

QString SceneCredited::xml() const
{
    return record::xml(*this, recordDescription());
}

record::Ordering SceneCredited::sortByShootDay(const SceneCredited& other) const
{
    // Gives day number and unit key, both for this credit and for the other one. Without a
    // production both credits get {0, 0} and so compare as equal.
    const auto dayOf = [this](qint64 shootDayID) -> std::pair<qint64, qint64> {
        const auto day = m_production ? m_production->shootDayForID(shootDayID) : nullptr;
        return day ? std::pair{day->day(), day->unitID()} : std::pair<qint64, qint64>{0, 0};
    };
    const auto [day, unit] = dayOf(m_shootDayID);
    const auto [otherDay, otherUnit] = dayOf(other.m_shootDayID);
    if (day != otherDay)
        return record::compareValues(day, otherDay);
    // The arguments are swapped to reverse the order: on the same day 3, the credit of unit 2
    // comes before that of unit 1.
    return record::compareValues(otherUnit, unit); // the higher unit first
}

record::Ordering SceneCredited::sortBySceneSortOrder(const SceneCredited& other) const
{
    // A scene that is not found sorts as 0, ahead of scenes with a positive sort order.
    const auto sortOrderOf = [this](qint64 sceneID) -> qint64 {
        const auto scene = m_production ? m_production->sceneForID(sceneID) : nullptr;
        return scene ? scene->sortOrder() : 0;
    };
    return record::compareValues(sortOrderOf(m_sceneID), sortOrderOf(other.m_sceneID));
}
