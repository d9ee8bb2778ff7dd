#include "Shared_Classes/Database_Classes/Scene.h"

#include "store/Production.h"
#include "store/Utilities.h"
#include "store/XmlText.h"

#include <cmath>
#include <limits>

namespace
{

const QString datePattern = QString::fromLatin1(Utilities::DatePattern);

QString dateFromStored(const QString& stored)
{
    return Utilities::dateStringForDisplayWithFormat(stored, datePattern);
}

record::Text dateToStored(const record::Text& held)
{
    return Utilities::dateStringForSavingFromFormat(held.value_or(QString()), datePattern);
}

// Whole seconds, cut toward zero; a time that is no number writes 0.
qint64 wholeSeconds(float seconds)
{
    if (std::isnan(seconds))
        return 0;
    if (seconds >= float(std::numeric_limits<qint64>::max()))
        return std::numeric_limits<qint64>::max();
    if (seconds <= float(std::numeric_limits<qint64>::min()))
        return std::numeric_limits<qint64>::min();
    return qint64(seconds);
}

QString textOf(const record::Text& text)
{
    return text.value_or(QString());
}

record::Ordering orderingOf(int comparison)
{
    return comparison < 0   ? record::Ordering::Ascending
           : comparison > 0 ? record::Ordering::Descending
                            : record::Ordering::Same;
}

record::Ordering compareWithoutCase(const QString& a, const QString& b)
{
    return orderingOf(QString::compare(a, b, Qt::CaseInsensitive));
}

bool isLetter(QChar c)
{
    return c.isLetter();
}

// A scene number split into its leading letters, its middle and its trailing letters.
struct NumberParts {
    QString prefix;
    QString core;
    QString suffix;
};

NumberParts splitNumber(const QString& number)
{
    qsizetype begin = 0;
    qsizetype end = number.size();
    while (begin < end && isLetter(number.at(begin)))
        ++begin;
    while (end > begin && isLetter(number.at(end - 1)))
        --end;
    if (begin == end)
        return {number, QString(), QString()};
    return {number.left(begin), number.mid(begin, end - begin), number.mid(end)};
}

QString trimmedOfLetters(const QString& number)
{
    return splitNumber(number).core;
}

// The integer value of a text read as 32 bits, saturating at the limits.
qint64 value32(const QString& text)
{
    constexpr qint64 lowest = std::numeric_limits<qint32>::min();
    constexpr qint64 highest = std::numeric_limits<qint32>::max();
    return qBound(lowest, Utilities::integerValue(text), highest);
}

bool beginsWithLetter(const QString& number)
{
    return !number.isEmpty() && isLetter(number.front());
}

bool endsWithLetter(const QString& number)
{
    return !number.isEmpty() && isLetter(number.back());
}

// A number that is exactly its own integer value written in decimal: no leading zero, no plus
// sign, nothing after the digits.
bool isPlainInteger(const QString& number)
{
    return number == QString::number(Utilities::integerValue(number));
}

} // namespace

const record::Description<Scene>& Scene::recordDescription()
{
    static const auto description =
        record::Description<Scene>("tblScene", "SceneID", &Scene::m_sceneID)
            .ownedBy(&Scene::m_production)
            .source(record::databaseClassesFolder, "Scene")
            .statements(ProductionStatement::scene_init_statement, ProductionStatement::scene_save_statement,
                        ProductionStatement::scene_insert_statement,
                        ProductionStatement::scene_delete_statement)
            .column("SceneNumber", &Scene::m_sceneNumber, &Scene::m_sceneNumber_OV)
            .column("CurrentVersionFlag", &Scene::m_currentVersionFlag, &Scene::m_currentVersionFlag_OV)
            .column("ScriptPageNumber", &Scene::m_scriptPageNumber, &Scene::m_scriptPageNumber_OV)
            .column("IncludedFlag", &Scene::m_includedFlag, &Scene::m_includedFlag_OV)
            .column("ScriptRevisionID", &Scene::m_scriptRevisionID, &Scene::m_scriptRevisionID_OV)
            .column("HasHeading", &Scene::m_hasHeading, &Scene::m_hasHeading_OV)
            .column("IntExtID", &Scene::m_intExtID, &Scene::m_intExtID_OV)
            .column("SceneLocationID", &Scene::m_sceneLocationID, &Scene::m_sceneLocationID_OV)
            .column("Extension", &Scene::m_extension, &Scene::m_extension_OV)
            .column("Slug", &Scene::m_slug, &Scene::m_slug_OV)
            .column("SetNotes", &Scene::m_setNotes, &Scene::m_setNotes_OV)
            .column("ScriptDay", &Scene::m_scriptDay, &Scene::m_scriptDay_OV)
            .column("ScriptDayOfWeek", &Scene::m_scriptDayOfWeek, &Scene::m_scriptDayOfWeek_OV)
            .column("ScriptDate", &Scene::m_scriptDate, &Scene::m_scriptDate_OV)
            .convert(dateFromStored, dateToStored)
            .column("ScriptTime", &Scene::m_scriptTime, &Scene::m_scriptTime_OV)
            .column("ScriptedEighths", &Scene::m_scriptedEighths, &Scene::m_scriptedEighths_OV)
            .column("EstimatedRunningTime", &Scene::m_estimatedRunningTime, &Scene::m_estimatedRunningTime_OV)
            .column("ActualRunningTime", &Scene::m_actualRunningTime, &Scene::m_actualRunningTime_OV)
            .column("EffectNotes", &Scene::m_effectNotes, &Scene::m_effectNotes_OV)
            .column("TransitionNotes", &Scene::m_transitionNotes, &Scene::m_transitionNotes_OV)
            .column("TrackingNotes", &Scene::m_trackingNotes, &Scene::m_trackingNotes_OV)
            .column("EditorNotes", &Scene::m_editorNotes, &Scene::m_editorNotes_OV)
            .column("Questions", &Scene::m_questions, &Scene::m_questions_OV)
            .column("ExtrasNotes", &Scene::m_extrasNotes, &Scene::m_extrasNotes_OV)
            .column("OweNotes", &Scene::m_oweNotes, &Scene::m_oweNotes_OV)
            .column("ShootDayStartedID", &Scene::m_shootDayStartedID, &Scene::m_shootDayStartedID_OV)
            .column("ShootDayCreditedID", &Scene::m_shootDayCreditedID, &Scene::m_shootDayCreditedID_OV)
            .column("EighthsCredited", &Scene::m_eighthsCredited, &Scene::m_eighthsCredited_OV)
            .column("OweInserts", &Scene::m_oweInserts, &Scene::m_oweInserts_OV)
            .column("Act", &Scene::m_act, &Scene::m_act_OV)
            .column("SortOrder", &Scene::m_sortOrder, &Scene::m_sortOrder_OV)
            // The credit columns are written by every save and never logged.
            .changeRowOrder({"SceneNumber",
                             "CurrentVersionFlag",
                             "ScriptPageNumber",
                             "IncludedFlag",
                             "ScriptRevisionID",
                             "HasHeading",
                             "IntExtID",
                             "SceneLocationID",
                             "Extension",
                             "Slug",
                             "SetNotes",
                             "ScriptDay",
                             "ScriptDayOfWeek",
                             "ScriptDate",
                             "ScriptTime",
                             "ScriptedEighths",
                             "EstimatedRunningTime",
                             "ActualRunningTime",
                             "EffectNotes",
                             "TransitionNotes",
                             "TrackingNotes",
                             "EditorNotes",
                             "Questions",
                             "ExtrasNotes",
                             "OweNotes",
                             "OweInserts",
                             "Act",
                             "SortOrder"})
            .xmlKey()
            .xmlColumn("SceneNumber")
            .xmlColumn("ScriptPageNumber")
            .xmlColumn("IncludedFlag")
            .xmlColumn("ScriptRevisionID")
            .xmlColumn("IntExtID")
            .xmlColumn("SceneLocationID")
            .xmlColumn("Extension")
            .xmlColumn("Slug")
            .xmlColumn("SetNotes")
            .xmlColumn("ScriptDay")
            .xmlColumn("ScriptDayOfWeek")
            .xmlElement("SCRIPTDATE",
                        [](const Scene& scene) {
                            return XmlText::escape(
                                Utilities::localizedShortDateStringForDays(1, textOf(scene.m_scriptDate)));
                        })
            .xmlColumn("ScriptTime")
            .xmlColumn("ScriptedEighths")
            .xmlElement("ESTIMATEDRUNNINGTIME",
                        [](const Scene& scene) {
                            return QString::number(wholeSeconds(scene.m_estimatedRunningTime));
                        })
            .xmlElement(
                "ACTUALRUNNINGTIME",
                [](const Scene& scene) { return QString::number(wholeSeconds(scene.m_actualRunningTime)); })
            .xmlColumn("EffectNotes")
            .xmlColumn("TransitionNotes")
            .xmlColumn("TrackingNotes")
            .xmlColumn("EditorNotes")
            .xmlColumn("Questions")
            .xmlColumn("ExtrasNotes")
            .xmlColumn("OweNotes")
            .xmlColumn("ShootDayStartedID")
            .xmlColumn("ShootDayCreditedID")
            .xmlColumn("EighthsCredited")
            .xmlColumn("OweInserts")
            .xmlColumn("SortOrder")
            .xmlColumn("Act")
            .xmlColumn("HasHeading");
    return description;
}

Scene::Scene(qint64 primaryKey, Production* production) : m_sceneID(primaryKey), m_production(production)
{
    record::load(*this, recordDescription());
    // The credited shoot day and eighths are worked out from the scene's credits, not taken from
    // the row; until the store hands out credits they keep their defaults. The next save writes
    // them back.
    m_shootDayCreditedID = 0;
    m_eighthsCredited = 0;
    m_shootDayCreditedID_OV = 0;
    m_eighthsCredited_OV = 0;
}

void Scene::save()
{
    record::save(*this, recordDescription());
}

void Scene::insertIntoDatabase(Production* production)
{
    m_production = production;
    record::insert(*this, recordDescription());
}

void Scene::deleteFromDatabase()
{
    record::remove(*this, recordDescription());
}

void Scene::copy(Scene& other) const
{
    other.setSceneNumber(m_sceneNumber);
    other.setCurrentVersionFlag(m_currentVersionFlag);
    other.setScriptPageNumber(m_scriptPageNumber);
    other.setIncludedFlag(m_includedFlag);
    other.setScriptRevisionID(m_scriptRevisionID);
    other.setHasHeading(m_hasHeading);
    other.setIntExtID(m_intExtID);
    other.setSceneLocationID(m_sceneLocationID);
    other.setExtension(m_extension);
    other.setSlug(m_slug);
    other.setSetNotes(m_setNotes);
    other.setScriptDay(m_scriptDay);
    other.setScriptDayOfWeek(m_scriptDayOfWeek);
    other.setScriptDate(m_scriptDate);
    other.setScriptTime(m_scriptTime);
    other.setScriptedEighths(m_scriptedEighths);
    other.setEstimatedRunningTime(m_estimatedRunningTime);
    other.setActualRunningTime(m_actualRunningTime);
    other.setEffectNotes(m_effectNotes);
    other.setTransitionNotes(m_transitionNotes);
    other.setTrackingNotes(m_trackingNotes);
    other.setEditorNotes(m_editorNotes);
    other.setQuestions(m_questions);
    other.setExtrasNotes(m_extrasNotes);
    other.setOweNotes(m_oweNotes);
    other.setShootDayStartedID(m_shootDayStartedID);
    other.setShootDayCreditedID(m_shootDayCreditedID);
    other.setEighthsCredited(m_eighthsCredited);
    other.setOweInserts(m_oweInserts);
    other.setAct(m_act);
    other.setSortOrder(m_sortOrder);
    other.setSceneHeight(m_sceneHeight);
}

void Scene::depopulate()
{
    if (m_production && m_production->isOpen())
        m_production->releaseCharacterInScenes(m_charactersInScene, false);
    m_charactersInScene.clear();
    m_populated = false;
}

QString Scene::xml() const
{
    return record::xml(*this, recordDescription());
}

record::Ordering Scene::compareSceneNumber(const Scene& other) const
{
    const QString x = textOf(m_sceneNumber);
    const QString y = textOf(other.m_sceneNumber);
    if (x.isEmpty() != y.isEmpty())
        return x.isEmpty() ? record::Ordering::Descending : record::Ordering::Ascending;

    const NumberParts a = splitNumber(x);
    const NumberParts b = splitNumber(y);
    const qint64 aValue = a.core.isEmpty() ? 0 : value32(a.core);
    const qint64 bValue = b.core.isEmpty() ? 0 : value32(b.core);
    if (aValue != bValue)
        return record::compareValues(aValue, bValue);

    if (a.prefix.isEmpty() != b.prefix.isEmpty())
        return a.prefix.isEmpty() ? record::Ordering::Descending : record::Ordering::Ascending;
    const record::Ordering prefixes = compareWithoutCase(a.prefix, b.prefix);
    if (prefixes != record::Ordering::Same)
        return prefixes;

    if (a.suffix.isEmpty() != b.suffix.isEmpty())
        return a.suffix.isEmpty() ? record::Ordering::Ascending : record::Ordering::Descending;
    return compareWithoutCase(a.suffix, b.suffix);
}

record::Ordering Scene::sortBySceneID(const Scene& other) const
{
    return record::compareValues(m_sceneID, other.m_sceneID);
}

record::Ordering Scene::sortBySortOrder(const Scene& other) const
{
    return record::compareValues(m_sortOrder, other.m_sortOrder);
}

record::Ordering Scene::sortBySortOrderRevision(const Scene& other) const
{
    const record::Ordering bySortOrder = record::compareValues(m_sortOrder, other.m_sortOrder);
    if (bySortOrder != record::Ordering::Same)
        return bySortOrder;
    return record::compareValues(other.m_scriptRevisionID, m_scriptRevisionID);
}

record::Ordering Scene::sortBySceneNumberAndRevisionDesc(const Scene& other) const
{
    if (QString::compare(textOf(m_sceneNumber), textOf(other.m_sceneNumber), Qt::CaseInsensitive) == 0)
        return record::compareValues(other.m_scriptRevisionID, m_scriptRevisionID);
    return compareSceneNumber(other);
}

record::Ordering Scene::sortBySceneNumberRevision(const Scene& other) const
{
    const QString x = textOf(m_sceneNumber);
    const QString y = textOf(other.m_sceneNumber);
    if (x == y)
        return record::compareValues(m_scriptRevisionID, other.m_scriptRevisionID);
    if (isPlainInteger(x) && isPlainInteger(y))
        return record::compareValues(Utilities::integerValue(x), Utilities::integerValue(y));
    const bool xLetter = beginsWithLetter(x);
    const bool yLetter = beginsWithLetter(y);
    if (xLetter && yLetter)
        return compareWithoutCase(x, y);
    if (xLetter)
        return record::compareValues(Utilities::integerValue(trimmedOfLetters(x)),
                                     Utilities::integerValue(y));
    if (yLetter)
        return record::compareValues(Utilities::integerValue(x),
                                     Utilities::integerValue(trimmedOfLetters(y)));
    if (endsWithLetter(x) && endsWithLetter(y)) {
        const record::Ordering byValue =
            record::compareValues(Utilities::integerValue(x), Utilities::integerValue(y));
        if (byValue != record::Ordering::Same)
            return byValue;
    }
    return compareWithoutCase(x, y);
}

record::Ordering Scene::sortByScriptDate(const Scene& other) const
{
    const record::Ordering byDate =
        orderingOf(QString::compare(textOf(m_scriptDate), textOf(other.m_scriptDate)));
    if (byDate != record::Ordering::Same)
        return byDate;
    return compareSceneNumber(other);
}

record::Ordering Scene::sortByScriptDay(const Scene& other) const
{
    const QString x = textOf(m_scriptDay);
    const QString y = textOf(other.m_scriptDay);
    const record::Ordering byNumber = record::compareValues(Utilities::integerValue(trimmedOfLetters(x)),
                                                            Utilities::integerValue(trimmedOfLetters(y)));
    if (byNumber != record::Ordering::Same)
        return byNumber;
    const record::Ordering byText = compareWithoutCase(x, y);
    if (byText != record::Ordering::Same)
        return byText;
    return record::compareValues(m_sortOrder, other.m_sortOrder);
}
