/*
 * Maps a scene row to an object, keeps its credit figures in step with its credits, builds its
 * heading text and orders scenes for lists. Loading, saving, logging and xml run through one
 * shared record description, while related rows such as credits, script parts and character links
 * are borrowed from the production and handed back. The production must therefore be set before a
 * scene reaches the database or its related rows. The sort methods are layered: each settles its
 * own key first and passes ties on to another comparison or to the sort order.
 */
#include "Shared_Classes/Database_Classes/Scene.h"

#include "Shared_Classes/Database_Classes/CharacterInScene.h"
#include "Shared_Classes/Database_Classes/SceneCharacterNote.h"
#include "Shared_Classes/Database_Classes/SceneCredited.h"
#include "Shared_Classes/Database_Classes/SceneLocation.h"
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/ShotScene.h"
#include "Shared_Classes/Picklist_Classes/IntExt.h"
#include "queries/CompleteClip.h"
#include "store/Borrowing.h"
#include "store/Production.h"
#include "store/Toolkit.h"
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

// A null held date is turned into empty text before conversion, so the formatter gets a real
// string in either case.
record::Text dateToStored(const record::Text& held)
{
    return Utilities::dateStringForSavingFromFormat(held.value_or(QString()), datePattern);
}

QString textOf(const record::Text& text)
{
    return text.value_or(QString());
}

// Only the sign of the comparison counts, because QString::compare promises a negative, zero or
// positive result and not exactly -1, 0 or 1.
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

// Strips letters from both ends and leaves whatever lies between as the core, letters included.
// "A12B" gives "A", "12" and "B", while "1A2" stays whole as the core.
NumberParts splitNumber(const QString& number)
{
    qsizetype begin = 0;
    qsizetype end = number.size();
    while (begin < end && isLetter(number.at(begin)))
        ++begin;
    while (end > begin && isLetter(number.at(end - 1)))
        --end;
    // A number made of letters alone is used up by the first loop, so it counts as prefix with an
    // empty core and suffix: "AB" gives "AB", "" and "". Empty text ends here too, with all three
    // parts empty.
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
    // The value is read as 64 bits first and bounded afterwards, so 3000000000 becomes 2147483647
    // instead of wrapping to a negative number.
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
    // Empty text never passes, since QString::number gives at least one digit. "007" fails because
    // its value is written back as "7".
    return number == QString::number(Utilities::integerValue(number));
}

// Walks the scene's credits in the store's order, borrowed from the store for the walk.
template <class Visit> void forEachCredit(Production* production, qint64 sceneID, Visit visit)
{
    // Without a production nothing is visited, so the totals and the shoot day worked out by the
    // callers keep their starting value of 0.
    if (!production)
        return;
    Borrowing<SceneCredited> credits(production, &ProductionCache::releaseSceneCrediteds);
    production->retainSceneCrediteds(credits.records(), sceneID);
    for (const auto& credit : std::as_const(credits.records()))
        visit(*credit);
}

} // namespace

// Built on the first call and kept in a function static, so every scene shares one description.
// Each column ties a stored name to the held value and its _OV companion. The change log and the
// xml have lists of their own: CurrentVersionFlag is logged but has no xml element, while
// ShootDayStartedID has one but is not logged. A new persisted field needs a decision for each
// list.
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
                            // The element's text is built here and not taken from a column, so it
                            // is escaped on the spot. The running times below are plain numbers
                            // and hold no character that xml reserves.
                            return XmlText::escape(
                                Utilities::localizedShortDateStringForDays(1, textOf(scene.m_scriptDate)));
                        })
            .xmlColumn("ScriptTime")
            .xmlColumn("ScriptedEighths")
            .xmlElement("ESTIMATEDRUNNINGTIME",
                        [](const Scene& scene) {
                            return QString::number(Toolkit::wholeSeconds(scene.m_estimatedRunningTime));
                        })
            .xmlElement("ACTUALRUNNINGTIME",
                        [](const Scene& scene) {
                            return QString::number(Toolkit::wholeSeconds(scene.m_actualRunningTime));
                        })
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

// Loads the row with the given key and then replaces its credit figures. The production is set
// first because the description finds the record's owner through m_production. When no row is
// found, the credited day and eighths stay 0 and the credits are not read.
Scene::Scene(qint64 primaryKey, Production* production) : m_sceneID(primaryKey)
{
    setProduction(production);
    const bool found = record::load(*this, recordDescription());
    // The credited shoot day and eighths are never taken from the row: a found scene works them
    // out from its credits, and its running time with them, which the next save writes back.
    m_shootDayCreditedID = 0;
    m_eighthsCredited = 0;
    // The _OV companions are zeroed as well, and only the held values receive the worked-out
    // figures below. A scene with 5 eighths credited thus ends up holding 5 beside an _OV of 0,
    // whatever the row said.
    m_shootDayCreditedID_OV = 0;
    m_eighthsCredited_OV = 0;
    if (found) {
        m_shootDayCreditedID = creditedOnShootDayID();
        m_eighthsCredited = totalEighthsCredited();
        setActualRunningTime(totalSecondsCredited()); // actualRunningTime_OV keeps the stored value
        // Comes after the setter above, so that merely loading a scene does not leave it marked as
        // changed.
        setIsDirty(false);
    }
}

Scene::~Scene()
{
    // Links still held have to go back to the production before the object disappears. With an
    // empty list there is nothing to release.
    if (!m_charactersInScene.isEmpty())
        depopulate();
}

// Keeps a weak token beside the raw pointer, because the pointer alone cannot tell whether the
// store is still open. Without a production the token is empty and counts as expired, which also
// keeps depopulate from following a null pointer. Both fields must change together, so set the
// production through this method.
void Scene::setProduction(Production* production)
{
    m_production = production;
    m_storeOpen = production ? production->openToken() : std::weak_ptr<const void>();
}

void Scene::save()
{
    record::save(*this, recordDescription());
}

void Scene::insertIntoDatabase(Production* production)
{
    // Has to come before the insert, which reaches its database through the owner named in the
    // description, m_production.
    setProduction(production);
    record::insert(*this, recordDescription());
}

void Scene::deleteFromDatabase()
{
    record::remove(*this, recordDescription());
}

// Writes this scene's values into other, not the reverse, and goes through other's setters. The
// key, the production, the character links and the imported location title are not copied, so
// other keeps its own identity. The scene height is carried over although it is no column of the
// description.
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

void Scene::populate()
{
    // The flag keeps a second call from retaining the links again. Without a production the flag
    // stays unset, so a later call can still fill the list once one has been set.
    if (m_populated || !m_production)
        return;
    m_production->retainCharacterInScenes(m_charactersInScene, m_sceneID);
    m_populated = true;
}

void Scene::depopulate()
{
    // A closed store has let its records go already; one that has gone cannot be reached.
    if (!m_storeOpen.expired())
        m_production->releaseCharacterInScenes(m_charactersInScene, false);
    // Emptied whether or not the links could be released, and only after the release, which needs
    // the list. Together with the flag this lets populate start afresh.
    m_charactersInScene.clear();
    m_populated = false;
}

qint64 Scene::totalEighthsCredited() const
{
    qint64 total = 0;
    forEachCredit(m_production, m_sceneID,
                  [&total](const SceneCredited& credit) { total += credit.eighthsCredited(); });
    return total;
}

float Scene::totalSecondsCredited() const
{
    float total = 0.0f;
    forEachCredit(m_production, m_sceneID,
                  [&total](const SceneCredited& credit) { total += credit.secondsCredited(); });
    return total;
}

// The shoot day of the credit marked as fully credited, or 0 when none is. The walk does not stop
// at a match, so with several marked credits the last one in the store's order decides.
qint64 Scene::creditedOnShootDayID() const
{
    qint64 shootDayID = 0;
    forEachCredit(m_production, m_sceneID, [&shootDayID](const SceneCredited& credit) {
        if (credit.fullyCreditedThisDay() == 1)
            shootDayID = credit.shootDayID();
    });
    return shootDayID;
}

// Runs the query for several scenes on a list of just this one, so both ways of asking follow the
// same rules. Gives 0 without a production or when no clip supplies a day.
qint64 Scene::startedOnShootDayID() const
{
    if (!m_production)
        return 0;
    QList<std::shared_ptr<Scene>> one;
    // A scene of its own for the query: only its key is read.
    auto self = std::make_shared<Scene>();
    self->m_sceneID = m_sceneID;
    one.append(self);
    return startedOnShootDayIDs(*m_production, one).value(m_sceneID, 0);
}

// Answers for many scenes with one fetch of clips. Each scene in the list that is not null gets an
// entry, starting at 0, and the first clip in face sheet order that has a shoot day fills it. An
// entry still at 0 means that no such clip was found.
QHash<qint64, qint64> Scene::startedOnShootDayIDs(Production& production,
                                                  const QList<std::shared_ptr<Scene>>& scenes)
{
    QHash<qint64, qint64> started;
    QList<qint64> sceneIDs;
    for (const auto& scene : scenes)
        if (scene) {
            sceneIDs.append(scene->sceneID());
            started.insert(scene->sceneID(), 0);
        }
    if (sceneIDs.isEmpty())
        return started;
    QList<std::shared_ptr<CompleteClip>> rows;
    production.retainCompleteClips(rows, sceneIDs, QString(), 0, false);
    // The sort must come before the walk, because the first usable row wins for each scene.
    production.sortClipsForFaceSheet(rows);
    for (const auto& row : std::as_const(rows)) {
        if (!row->shot())
            continue;
        for (const auto& shotScene : row->shotScenes()) {
            auto found = started.find(shotScene ? shotScene->sceneID() : 0);
            // Only an entry still at 0 is filled. If a scene's clips carry the days 0, 3 and 5 in
            // this order, the 0 leaves the entry open, 3 is taken and 5 is ignored. Scenes of the
            // shot that were not asked for have no entry and are skipped.
            if (found != started.end() && found.value() == 0)
                found.value() = row->shot()->shootDayID();
        }
    }
    production.releaseCompleteClips(rows, false);
    return started;
}

namespace
{

// Saves a scene whose heading dropped a dangling key. A file that may not be changed (read-only,
// or locked for sync) keeps the key; the heading still reads without it.
void saveClearedHeadingKey(Scene& scene, Production* production)
{
    if (production && production->permanentListsWritable())
        scene.save();
}

} // namespace

// Builds text such as "INT. KITCHEN - DAY" from the interior or exterior title, the location title
// and the extension. It is not const: a key whose record no longer exists is set to 0 on the way
// and the scene may be saved, so calling it can write to the database. Without a production the
// heading is empty.
QString Scene::sceneHeading()
{
    QString heading;
    if (!m_production)
        return heading;
    // A scene without a heading is named by the text of its first script part, or by empty text
    // when it has no part. The keys and the extension play no role then.
    if (m_hasHeading == 0) {
        Borrowing<ScriptPart> parts(m_production, &ProductionCache::releaseScriptParts);
        m_production->retainScriptParts(parts.records(), m_sceneID);
        if (const auto first = parts.first())
            heading = textOf(first->scriptText());
        return heading;
    }
    if (m_intExtID > 0) {
        if (const auto intExt = m_production->intExtForID(m_intExtID)) {
            const QString title = textOf(intExt->title());
            heading += title;
            const qsizetype stop = title.indexOf(QLatin1Char('.'));
            // The title "INT." already ends in its stop and gets only a space, while "INT" gets a
            // stop and a space. Both lead into the location as "INT. ".
            heading += stop >= 0 && stop == title.size() - 1 ? QLatin1String(" ") : QLatin1String(". ");
        } else {
            // The key points at no record. Clearing it makes the next call skip the lookup, even
            // when the file cannot be written.
            setIntExtID(0);
            saveClearedHeadingKey(*this, m_production);
        }
    }
    if (m_sceneLocationID > 0) {
        if (const auto location = m_production->sceneLocationForID(m_sceneLocationID)) {
            heading += textOf(location->title());
        } else {
            setSceneLocationID(0);
            saveClearedHeadingKey(*this, m_production);
        }
    }
    // The dash belongs to the extension, so a null or empty extension leaves no dangling
    // separator.
    if (!textOf(m_extension).isEmpty())
        heading += QLatin1String(" - ") + textOf(m_extension);
    return heading;
}

// Deletes the link, and with a character's last link in the scene also the notes on that
// character. Database rows, borrowed lists and the scene's own lists are all updated, so that none
// goes on holding a deleted record. A null link or a missing production makes it do nothing.
void Scene::deleteCharacterInScene(const std::shared_ptr<CharacterInScene>& link)
{
    if (!link || !m_production)
        return;
    Borrowing<CharacterInScene> links(m_production, &ProductionCache::releaseCharacterInScenes);
    m_production->retainCharacterInScenes(links.records(), link->sceneID());
    // Counts the link being deleted too, so 1 means that no other remains. With two links of the
    // same character the count is 2 and the notes stay.
    qsizetype linksOfCharacter = 0;
    for (const auto& other : std::as_const(links.records()))
        if (other->characterID() == link->characterID())
            ++linksOfCharacter;

    if (linksOfCharacter < 2) {
        // The character's only link: its notes of the scene go with it.
        Borrowing<SceneCharacterNote> fetched(m_production, &ProductionCache::releaseSceneCharacterNotes);
        // Notes the scene already holds are used as they are; otherwise they are borrowed for this
        // call. The flag remembers which, because a borrowed list must not stay behind in the
        // member afterwards.
        const bool fetchedHere = m_sceneCharacterNotes.isEmpty();
        if (fetchedHere) {
            m_production->retainSceneCharacterNotesForSceneID(fetched.records(), m_sceneID);
            m_sceneCharacterNotes = fetched.records();
        }
        // The matches are gathered first, because the next loop removes entries from
        // m_sceneCharacterNotes, which must not happen while that list is being iterated.
        QList<std::shared_ptr<SceneCharacterNote>> deleted;
        for (const auto& note : std::as_const(m_sceneCharacterNotes))
            if (note->characterID() == link->characterID())
                deleted.append(note);
        for (const auto& note : std::as_const(deleted)) {
            note->deleteFromDatabase();
            m_sceneCharacterNotes.removeAll(note);
            // Deleted notes leave the borrowed list because they are released separately below;
            // left in, they would be given back twice. If the scene held the notes already, the
            // borrowed list is empty and nothing happens here.
            fetched.records().removeAll(note);
        }
        if (fetchedHere)
            m_sceneCharacterNotes.clear(); // the rest goes back with fetched
        m_production->releaseSceneCharacterNotes(deleted, true);
    }

    link->deleteFromDatabase();
    // The link is released on its own in the next step, so it must leave the borrowed list before
    // giveBack returns the others.
    links.records().removeAll(link);
    m_production->releaseCharacterInScenes({link}, true);
    links.giveBack();
    // Without this a later depopulate would hand the deleted link to the production for a second
    // release.
    m_charactersInScene.removeAll(link);
}

QString Scene::xml() const
{
    return record::xml(*this, recordDescription());
}

// Orders by the numeric core, then by leading letters, then by trailing letters, ignoring case.
// This gives "9", "A12", "12", "12A", where comparing plain text would put "12" before "9". A
// scene without a number comes after the numbered ones.
record::Ordering Scene::compareSceneNumber(const Scene& other) const
{
    const QString x = textOf(m_sceneNumber);
    const QString y = textOf(other.m_sceneNumber);
    if (x.isEmpty() != y.isEmpty())
        return x.isEmpty() ? record::Ordering::Descending : record::Ordering::Ascending;

    const NumberParts a = splitNumber(x);
    const NumberParts b = splitNumber(y);
    // A number of letters alone has no core and counts as 0, so "A" comes before "1". Cores beyond
    // the 32-bit range are held at the limit, so two such numbers tie here and are told apart by
    // their letters only.
    const qint64 aValue = a.core.isEmpty() ? 0 : value32(a.core);
    const qint64 bValue = b.core.isEmpty() ? 0 : value32(b.core);
    if (aValue != bValue)
        return record::compareValues(aValue, bValue);

    // Prefix and suffix follow opposite rules. A number with a prefix comes before the bare one,
    // as "A12" before "12", whereas the bare number comes before one with a suffix, as "12" before
    // "12A".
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
    // The operands are swapped, so among scenes with equal sort order the higher revision comes
    // first.
    return record::compareValues(other.m_scriptRevisionID, m_scriptRevisionID);
}

// Scenes whose numbers are equal apart from case, such as "12a" and "12A", are ordered by revision
// with the higher first. Numbers that differ in any other way are left to compareSceneNumber and
// their revisions are not looked at.
record::Ordering Scene::sortBySceneNumberAndRevisionDesc(const Scene& other) const
{
    if (QString::compare(textOf(m_sceneNumber), textOf(other.m_sceneNumber), Qt::CaseInsensitive) == 0)
        return record::compareValues(other.m_scriptRevisionID, m_scriptRevisionID);
    return compareSceneNumber(other);
}

// Works through the pairs case by case, and the order of the tests matters, since each branch
// relies on the earlier ones having been ruled out. Identical texts go by revision, lower first,
// unlike in sortBySceneNumberAndRevisionDesc. The match is exact, so "12a" and "12A" do not reach
// the revision.
record::Ordering Scene::sortBySceneNumberRevision(const Scene& other) const
{
    const QString x = textOf(m_sceneNumber);
    const QString y = textOf(other.m_sceneNumber);
    if (x == y)
        return record::compareValues(m_scriptRevisionID, other.m_scriptRevisionID);
    // Two plain integers go by value, so "9" comes before "10"; as text, "10" would come first.
    if (isPlainInteger(x) && isPlainInteger(y))
        return record::compareValues(Utilities::integerValue(x), Utilities::integerValue(y));
    const bool xLetter = beginsWithLetter(x);
    const bool yLetter = beginsWithLetter(y);
    if (xLetter && yLetter)
        return compareWithoutCase(x, y);
    // Only one side starts with a letter here, so its letters are removed and the values decide:
    // "A12" against "13" compares 12 with 13.
    if (xLetter)
        return record::compareValues(Utilities::integerValue(trimmedOfLetters(x)),
                                     Utilities::integerValue(y));
    if (yLetter)
        return record::compareValues(Utilities::integerValue(x),
                                     Utilities::integerValue(trimmedOfLetters(y)));
    // Numbers such as "9A" and "10B" are compared by value before text, because text alone would
    // put "10B" first. Equal values fall through to the text comparison.
    if (endsWithLetter(x) && endsWithLetter(y)) {
        const record::Ordering byValue =
            record::compareValues(Utilities::integerValue(x), Utilities::integerValue(y));
        if (byValue != record::Ordering::Same)
            return byValue;
    }
    // Mixed pairs end here as well: "12" and "12A" share their first characters, so the shorter
    // one comes first.
    return compareWithoutCase(x, y);
}

record::Ordering Scene::sortByScriptDate(const Scene& other) const
{
    const record::Ordering byDate =
        orderingOf(QString::compare(textOf(m_scriptDate), textOf(other.m_scriptDate)));
    if (byDate != record::Ordering::Same)
        return byDate;
    // Scenes with the same date, or with none on either side, follow their scene numbers.
    return compareSceneNumber(other);
}

// Looks the title up through the production and gives empty text when there is no production or no
// such location. Unlike sceneHeading it leaves a dangling key alone, so sorting does not change
// any scene.
QString Scene::storedLocationTitle() const
{
    const auto location = m_production ? m_production->sceneLocationForID(m_sceneLocationID) : nullptr;
    return location ? textOf(location->title()) : QString();
}

QString Scene::storedIntExtTitle() const
{
    const auto intExt = m_production ? m_production->intExtForID(m_intExtID) : nullptr;
    return intExt ? textOf(intExt->title()) : QString();
}

// Compares titles and not keys, so two locations with the same title fall together. A scene
// without a location counts as having empty text and comes before the titled ones. Ties go by sort
// order.
record::Ordering Scene::sortByLocation(const Scene& other) const
{
    const record::Ordering byLocation =
        compareWithoutCase(storedLocationTitle(), other.storedLocationTitle());
    if (byLocation != record::Ordering::Same)
        return byLocation;
    return record::compareValues(m_sortOrder, other.m_sortOrder);
}

// The extension decides first, then the location title and finally the sort order, the last two
// through sortByLocation.
record::Ordering Scene::sortByExtensionSortOrder(const Scene& other) const
{
    const record::Ordering byExtension = compareWithoutCase(textOf(m_extension), textOf(other.m_extension));
    if (byExtension != record::Ordering::Same)
        return byExtension;
    return sortByLocation(other);
}

record::Ordering Scene::sortByLocationScriptDay(const Scene& other) const
{
    const record::Ordering byLocation =
        compareWithoutCase(storedLocationTitle(), other.storedLocationTitle());
    if (byLocation != record::Ordering::Same)
        return byLocation;
    // Supplies both remaining keys, the script day and then the sort order.
    return sortByScriptDay(other);
}

record::Ordering Scene::sortByScriptDayLocation(const Scene& other) const
{
    const record::Ordering byDay = compareScriptDays(other);
    if (byDay != record::Ordering::Same)
        return byDay;
    return sortByLocation(other);
}

record::Ordering Scene::sortByIntExtLocation(const Scene& other) const
{
    // With no interior or exterior key on either side, the scenes are compared by m_locationTitle,
    // the text held on the scene itself, and not by the stored location's title.
    if (m_intExtID == 0 && other.m_intExtID == 0) {
        const record::Ordering byImported =
            compareWithoutCase(textOf(m_locationTitle), textOf(other.m_locationTitle));
        if (byImported != record::Ordering::Same)
            return byImported;
        return record::compareValues(m_sortOrder, other.m_sortOrder);
    }
    // Exactly one of the two has a key here, and that scene comes first.
    if ((m_intExtID == 0) != (other.m_intExtID == 0))
        return m_intExtID != 0 ? record::Ordering::Ascending : record::Ordering::Descending;
    const record::Ordering byIntExt = compareWithoutCase(storedIntExtTitle(), other.storedIntExtTitle());
    if (byIntExt != record::Ordering::Same)
        return byIntExt;
    // Reached when both titles match, so the location and then the sort order settle scenes of the
    // same kind.
    return sortByLocation(other);
}

// Puts the script day ahead of sortByIntExtLocation, whose own rules for scenes without a key then
// apply within each day.
record::Ordering Scene::sortByScriptDayIntExtLocation(const Scene& other) const
{
    const record::Ordering byDay = compareScriptDays(other);
    if (byDay != record::Ordering::Same)
        return byDay;
    return sortByIntExtLocation(other);
}

// Compares the number left after removing letters from both ends, then the whole text without
// case. "2" comes before "10" by value, and "2" before "2A" by text, since both have the value 2.
// It can answer Same for different scenes, so each caller adds its own tie-breaker.
record::Ordering Scene::compareScriptDays(const Scene& other) const
{
    const QString x = textOf(m_scriptDay);
    const QString y = textOf(other.m_scriptDay);
    const record::Ordering byNumber = record::compareValues(Utilities::integerValue(trimmedOfLetters(x)),
                                                            Utilities::integerValue(trimmedOfLetters(y)));
    if (byNumber != record::Ordering::Same)
        return byNumber;
    return compareWithoutCase(x, y);
}

record::Ordering Scene::sortByScriptDay(const Scene& other) const
{
    const record::Ordering byDay = compareScriptDays(other);
    if (byDay != record::Ordering::Same)
        return byDay;
    return record::compareValues(m_sortOrder, other.m_sortOrder);
}
