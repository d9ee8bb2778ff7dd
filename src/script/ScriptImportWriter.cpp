/*
 * Writes a parsed script into the database as a script revision. For each imported scene, write()
 * builds a scene with its parts, reads location and speakers from them, and compares it with the
 * current version of the same number. Where nothing relevant changed, or the old version has
 * camera lines, the current version stays in the revision; otherwise a new version is stored that
 * inherits its notes, credits and timings. WriteState carries the look-up map and result lists
 * through these steps, and the characters are held in members for the same time. Sort order, page
 * fitting and eighths come last, since they need the complete list of the revision's scenes.
 */
#include "script/ScriptImportWriter.h"

#include "Shared_Classes/Database_Classes/Character.h"
#include "Shared_Classes/Database_Classes/CharacterInScene.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/SceneCharacterNote.h"
#include "Shared_Classes/Database_Classes/SceneCredited.h"
#include "Shared_Classes/Database_Classes/ScriptElementdb.h"
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "Shared_Classes/Database_Classes/ScriptRevision.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "Shared_Classes/Picklist_Classes/IntExt.h"
#include "import/PDFParsedScript.h"
#include "platform/core/LocalizedStrings.h"
#include "queries/QuerySupport.h"
#include "queries/QueryText.h"
#include "script/RevisionEighths.h"
#include "script/ScriptPageFitting.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/RecordSort.h"
#include "store/Savepoint.h"
#include "store/Utilities.h"

#include <QDateTime>
#include <QHash>
#include <QScopeGuard>

#include <algorithm>

namespace
{

using Scenes = QList<std::shared_ptr<Scene>>;
using query_text::textOf;

QString trimWhite(const QString& text)
{
    return Utilities::trimWhitespaceAndNewlines(text);
}

QString trimPunctuation(const QString& text)
{
    return Utilities::trimmedBy(text, [](QChar c) { return c.isPunct(); });
}

// Trimmed of white space, then of punctuation, then of white space again.
QString trimLocation(const QString& text)
{
    return trimWhite(trimPunctuation(trimWhite(text)));
}

// The element format names of the measured element kinds.
QString formatNameForElementType(qint64 elementType)
{
    switch (elementType) {
    case 1:
        return QStringLiteral("Scene Heading");
    case 2:
        return QStringLiteral("Action");
    case 3:
        return QStringLiteral("Dialogue");
    case 4:
        return QStringLiteral("Transition");
    case 13:
        return QStringLiteral("Character");
    case 15:
        return QStringLiteral("General");
    // A kind without a name gives a null string, and updateElementFormats then leaves the stored
    // formats alone.
    default:
        return QString();
    }
}

const QString sourcePath = QStringLiteral("script/ScriptImportWriter");
// Set on the notes this writer creates; a note taken over from an earlier version keeps the source
// it has.
const QString noteSource = QStringLiteral("Corvina");
// Also the department of the scene's own note, which is the row with character 0.
constexpr qint64 PropsDepartment = 4;

} // namespace

// The current version of each scene number while a write runs, found as the store's
// currentVersionOfScene finds it (the first scene in cache order whose flag is 1 and whose number
// matches ignoring case) without a read of the current scenes per look-up: the map is built once
// from the current scenes, in cache order, and each version the write stores joins it. A version
// the write retires drops out by its flag.
class ScriptImportWriter::CurrentVersions
{
public:
    // A scene without a number is left out, so find may dereference the number of whatever it
    // holds. The case-folded key puts "12a" and "12A" in the same list.
    void add(const std::shared_ptr<Scene>& scene)
    {
        if (scene->sceneNumber())
            m_byNumber[scene->sceneNumber()->toCaseFolded()] << scene;
    }
    // The flag is read at look-up time, not when the scene was added. After a new version of 12
    // joins, the list holds the old one first and the new one behind it, so the old one's flag
    // must be 0 before the new one can be found.
    std::shared_ptr<Scene> find(const QString& sceneNumber) const
    {
        const auto found = m_byNumber.constFind(sceneNumber.toCaseFolded());
        if (found == m_byNumber.cend())
            return nullptr;
        for (const auto& scene : *found)
            if (scene->currentVersionFlag() == 1 &&
                QString::compare(*scene->sceneNumber(), sceneNumber, Qt::CaseInsensitive) == 0)
                return scene;
        return nullptr;
    }

private:
    QHash<QString, Scenes> m_byNumber;
};

// What one call of write() shares with its helpers; it lives no longer than that call.
struct ScriptImportWriter::WriteState {
    CurrentVersions versions;
    // The current scenes as they stood at the start, sorted by sort order. Versions stored during
    // the write go into the map and not into this list.
    Scenes current;
    // Current scenes that no imported number has matched; storeOmittedRange takes the members of
    // an omitted range off it.
    Scenes missing;
    // New and kept scenes alike, in the order of the imported script. The final sort order is
    // counted from this list, so a kept scene has to be added to it too.
    Scenes revisionScenes;
    // Numbers of scenes that differ from the import but keep their current version because it has
    // camera lines.
    QStringList skipped;
    std::shared_ptr<ScriptRevision> revision;
    bool numberDialogue = false;
};

ScriptImportWriter::ScriptImportWriter(Production& production) : m_production(production) {}

ScriptImportWriter::~ScriptImportWriter() = default;

// Without a receiver the text is dropped, so callers need no check of their own.
void ScriptImportWriter::status(const QString& text) const
{
    if (m_status)
        m_status(text);
}

// Adds a comma after each number and trims the surplus one: 3 and 7A give "3,7A," and then "3,7A".
// An empty list gives an empty string.
QString ScriptImportWriter::joinedNumbers(const QStringList& numbers)
{
    QString joined;
    for (const QString& number : numbers)
        joined += number + QLatin1Char(',');
    return Utilities::trimmedBy(joined, [](QChar c) { return c == QLatin1Char(','); });
}

// ---- the comparison with the current version ----

bool ScriptImportWriter::sceneShouldBeAdded(Scene& scene, const Parts& scriptParts,
                                            CharactersInScene& charactersInScene, QStringList& skippedScenes)
{
    // In the first revision there is nothing to compare with, so the look-up of the current
    // version is skipped.
    if (m_production.isFirstRevision(scene.scriptRevisionID()))
        return true;
    return sceneShouldBeAdded(scene, scriptParts, charactersInScene, skippedScenes,
                              m_production.currentVersionOfScene(textOf(scene.sceneNumber())));
}

// True means the caller must store the scene as a new version, false that the current one stays.
// The call also changes its arguments: before true it fills the scene and charactersInScene with
// what they inherit, and before false it may save changes to the current scene and its parts.
// Parts are compared by index, so scriptParts must come in page order.
bool ScriptImportWriter::sceneShouldBeAdded(Scene& scene, const Parts& scriptParts,
                                            CharactersInScene& charactersInScene, QStringList& skippedScenes,
                                            const std::shared_ptr<Scene>& current)
{
    Production& production = m_production;
    // Nothing is inherited on this path: the scene goes on with just what the import gave it.
    if (production.isFirstRevision(scene.scriptRevisionID()) || !current)
        return true;
    const QString number = textOf(scene.sceneNumber());

    Parts currentParts;
    production.retainScriptParts(currentParts, current->sceneID());
    // Gives the retained parts back on each of the returns below.
    const auto giveBack = qScopeGuard([&] { production.releaseScriptParts(currentParts, false); });
    record::stableSort(currentParts, &ScriptPart::sortByPageOrder);

    // Omitted before and omitted now: no text is compared, and just the page number moves on, for
    // the scene and its parts.
    if (current->includedFlag() == 0 && scene.includedFlag() == 0) {
        current->setScriptPageNumber(scene.scriptPageNumber());
        current->save();
        for (const auto& part : std::as_const(currentParts)) {
            part->setPageNumber(scene.scriptPageNumber());
            part->save();
        }
        return false;
    }

    // A different number of parts already makes the scene changed. The loop is then skipped,
    // because indexes would no longer pair up.
    bool same = currentParts.size() == scriptParts.size();
    if (same) {
        // The loop does not stop at the first difference, because later parts that still match
        // should get their new page numbers.
        for (qsizetype i = 0; i < currentParts.size(); ++i) {
            ScriptPart& old = *currentParts.at(i);
            const ScriptPart& fresh = *scriptParts.at(i);
            const QString oldText = textOf(old.scriptText()).toUpper();
            const QString newText = textOf(fresh.scriptText()).toUpper();
            // Case does not count, and a speaker's name counts only where the old part is a
            // speech. The part type itself is not compared.
            if (oldText != newText ||
                (ScriptPart::isSpeech(old.partType()) &&
                 textOf(old.character()).toUpper() != textOf(fresh.character()).toUpper()))
                same = false;
            // This test is looser than the one above: a part that differs just in surrounding
            // blanks counts as changed, yet still takes the new page number.
            if (Utilities::trimBlanksAndTabs(oldText) == Utilities::trimBlanksAndTabs(newText)) {
                old.setPageNumber(fresh.pageNumber());
                old.save();
            }
        }
    }

    // Both versions must be included. The same text with one side omitted is a real change and
    // goes on towards a new version.
    if (same && current->includedFlag() == 1 && scene.includedFlag() == 1) {
        current->setAct(scene.act());
        current->save();
        return false;
    }
    // Camera lines hold the current version in place even though the script changed. The number is
    // noted once, so the caller can report it.
    if (production.anyCameraLinesForSceneID(current->sceneID())) {
        if (!skippedScenes.contains(number))
            skippedScenes << number;
        return false;
    }

    // A new version: what it inherits from the current one.
    scene.setSlug(current->slug());
    // An act from the import wins; the old act fills in where the import has none.
    if (!textOf(current->act()).isEmpty() && textOf(scene.act()).isEmpty())
        scene.setAct(current->act());
    scene.setSetNotes(current->setNotes());
    scene.setScriptDay(current->scriptDay());
    scene.setScriptDayOfWeek(current->scriptDayOfWeek());
    scene.setScriptDate(current->scriptDate());
    scene.setScriptTime(current->scriptTime());
    scene.setScriptedEighths(current->scriptedEighths());
    scene.setEstimatedRunningTime(current->estimatedRunningTime());
    scene.setActualRunningTime(current->actualRunningTime());
    scene.setEffectNotes(current->effectNotes());
    scene.setTransitionNotes(current->transitionNotes());
    scene.setTrackingNotes(current->trackingNotes());
    scene.setEditorNotes(current->editorNotes());
    scene.setExtrasNotes(current->extrasNotes());
    scene.setQuestions(current->questions());
    scene.setOweNotes(current->oweNotes());
    scene.setOweInserts(current->oweInserts());
    scene.setShootDayStartedID(current->shootDayStartedID());
    scene.setShootDayCreditedID(current->shootDayCreditedID());

    // The note records themselves are handed over, not copies. When storeCharactersAndNotes finds
    // one that matches, it moves that row to the new scene.
    QList<std::shared_ptr<SceneCharacterNote>> notes;
    production.retainSceneCharacterNotesForSceneID(notes, current->sceneID());
    scene.sceneCharacterNotes().append(notes);
    production.releaseSceneCharacterNotes(notes, false);

    // These credits wait in the scene's list and are not rows of the new version yet. They need
    // its ID, so insertCredit makes them after the scene has been inserted.
    QList<std::shared_ptr<SceneCredited>> credits;
    production.retainSceneCrediteds(credits, current->sceneID());
    scene.sceneCredits().append(credits);
    production.releaseSceneCrediteds(credits, false);

    // The non-speaking characters go on as new rows of the new version.
    CharactersInScene rows;
    production.retainCharacterInScenes(rows, current->sceneID());
    // Type 3 marks the non-speaking rows. Types 1 and 2 are left behind because parseSpeaker
    // builds them afresh from the imported speeches. The scene ID is filled in when the rows are
    // stored.
    for (const auto& row : std::as_const(rows))
        if (row->characterInSceneTypeID() == 3) {
            auto copy = std::make_shared<CharacterInScene>();
            copy->setCharacterID(row->characterID());
            copy->setCharacterInSceneTypeID(3);
            charactersInScene << copy;
        }
    production.releaseCharacterInScenes(rows, false);
    return true;
}

// ---- headings and speakers ----

void ScriptImportWriter::parseHeading(Scene& scene, ScriptPart& part)
{
    // Splits a heading into interior/exterior, location and extension. With the title "INT", the
    // heading "INT. KITCHEN - DAY" gives location "KITCHEN" and extension "DAY". A heading that
    // fits no pattern turns its part into action.
    Production& production = m_production;
    const QString heading = textOf(part.scriptText());
    const QString upper = heading.toUpper();

    const auto setLocation = [&](const QString& location) {
        scene.setSceneLocationID(production.addSceneLocation(location));
        scene.setLocationTitle(location);
    };
    const auto setIntExt = [&](const IntExt& value) {
        scene.setIntExtID(value.intExtID());
        scene.setIntExtDescription(value.title());
    };
    // The text must contain " - ", which both callers check first. The last dash decides: "JOE'S
    // BAR - BACK ROOM - NIGHT" gives the extension "NIGHT" and leaves "JOE'S BAR - BACK ROOM" as
    // the location.
    const auto splitAtDash = [&](QString& rest) {
        const qsizetype dash = rest.lastIndexOf(QLatin1String(" - "));
        scene.setExtension(trimWhite(rest.mid(dash + 3)));
        rest = trimLocation(rest.left(dash));
    };

    // The first title in list order that starts the heading wins, so the order of the list decides
    // between titles that begin alike.
    for (const auto& value : production.intExts()) {
        const QString title = value ? textOf(value->title()) : QString();
        if (title.isEmpty() || !upper.startsWith(title))
            continue;
        setIntExt(*value);
        // The extra 1 skips the character after the title, such as the period in "INT." when the
        // title is "INT".
        QString rest = trimWhite(heading.mid(title.size() + 1));
        if (rest.contains(QLatin1String(" - "))) {
            splitAtDash(rest);
        } else {
            // Outer periods go first, or a closing one would be taken for the separator and leave
            // an empty extension. "KITCHEN. DAY." becomes "KITCHEN. DAY", which splits into
            // location "KITCHEN" and extension "DAY".
            rest = Utilities::trimmedBy(trimWhite(rest), [](QChar c) { return c == QLatin1Char('.'); });
            const qsizetype dot = rest.lastIndexOf(QLatin1Char('.'));
            if (dot >= 0) {
                scene.setExtension(trimWhite(rest.mid(dot + 1)));
                rest = trimLocation(rest.left(dot));
            } else {
                scene.setExtension(QString());
            }
        }
        setLocation(rest);
        return;
    }

    const qsizetype dot = heading.indexOf(QLatin1Char('.'));
    // Without a known title, the text counts as a heading only if it is all upper case and has a
    // period at index 10 or before. Clearing hasHeading also keeps storeNewVersion from treating
    // the scene as omitted or restored.
    if (heading != upper || dot < 0 || dot > 10) {
        part.setPartType(ScriptPart::Action);
        scene.setHasHeading(0);
        return;
    }
    // The text before the period becomes a new entry. It joins the list at once, so the next
    // heading with the same start finds it in the loop above instead of making a second one.
    auto value = std::make_shared<IntExt>();
    value->setTitle(heading.left(dot));
    value->insertIntoDatabase(&production);
    production.intExts().append(value);
    setIntExt(*value);
    QString rest = trimWhite(trimPunctuation(heading.mid(dot + 1)));
    // The last dash must lie beyond index 10. "I/E. TAXI CAB - DAY" has it at 14 and is split;
    // where this test fails, the whole rest becomes the location and no extension is set.
    if (heading.contains(QLatin1String(" - ")) && heading.lastIndexOf(QLatin1Char('-')) > 10 &&
        rest.contains(QLatin1String(" - ")))
        splitAtDash(rest);
    setLocation(rest);
}

// Finds or creates the character of a speech and adds one row per character and type. Type 1 is
// the ordinary case and type 2 a voice marked O.S. or V.O., so somebody heard both ways in a scene
// has two rows.
void ScriptImportWriter::parseSpeaker(const ScriptPart& part, CharactersInScene& charactersInScene)
{
    Production& production = m_production;
    QString name = trimWhite(textOf(part.character()));
    qint64 type = 1;
    const qsizetype open = name.indexOf(QLatin1Char('('));
    if (open >= 0) {
        const QString upper = name.toUpper();
        const QString continued =
            QStringLiteral("(%1").arg(LocalizedStrings::text("CONTINUE").toUpper().left(3));
        // A continuation mark, the bracket plus the first three letters of the localized word,
        // keeps type 1 even beside V.O. So "MARY (V.O.)" gives type 2, and "MARY (CONT'D)" type 1
        // where those letters are CON. Either way the name is cut at the bracket.
        if (!upper.contains(continued) &&
            (upper.contains(QLatin1String("(O.S.")) || upper.contains(QLatin1String("(V.O."))))
            type = 2;
        name = name.left(open);
    }
    name = trimWhite(name);
    // A speech without a speaker names nobody: no nameless character is made for it.
    if (name.isEmpty())
        return;

    // Within a write the characters are the ones held for it: the same answer as the store's
    // characterForName, without a walk of the store per speech.
    std::shared_ptr<Character> character =
        m_characters.isEmpty() ? production.characterForName(name) : m_characterNames.value(name.toUpper());
    // A new character gets the number after the highest in use: with 1, 2 and 7 held, it becomes
    // 8. Outside a write, or while none are held, the highest comes from the store.
    if (!character) {
        qint64 highest = 0;
        if (m_characters.isEmpty())
            highest = production.maxCharacterNumber();
        for (const auto& held : std::as_const(m_characters))
            highest = std::max(highest, held->characterNumber());
        character = std::make_shared<Character>();
        character->setCharacterNumber(highest + 1);
        character->setCharacterName(name);
        character->insertIntoDatabase(&production);
        // An ID still at 0 means no row was stored, so neither the caches nor the scene may refer
        // to this character.
        if (character->characterID() == 0)
            return;
        production.characters().append(character);
        // The flag is needed because an empty list does not tell whether a write is running. In a
        // production without characters the first one must still join the held list, while outside
        // a write nothing may be left in it.
        if (m_holdsCharacters) {
            m_characters << character;
            m_characterNames.insert(name.toUpper(), character);
        }
    }
    // One row is enough however many speeches the character has in the scene.
    for (const auto& row : std::as_const(charactersInScene))
        if (row->characterID() == character->characterID() && row->characterInSceneTypeID() == type)
            return;
    auto row = std::make_shared<CharacterInScene>();
    row->setCharacterID(character->characterID());
    row->setCharacterInSceneTypeID(type);
    charactersInScene << row;
}

// ---- the write ----

void ScriptImportWriter::updateElementFormats(const PDFParsedScript& parsed)
{
    // Carries the measured layout over to each stored format whose type has the same name; kinds
    // without a name are passed over.
    for (const auto& element : parsed.elements()) {
        if (!element)
            continue;
        const QString name = formatNameForElementType(element->elementType);
        if (name.isEmpty())
            continue;
        for (const auto& format : m_production.scriptElements()) {
            if (!format || textOf(format->elementType()) != name)
                continue;
            // PDF points are 72 to the inch, so a measure of 108 is stored as 1.5.
            format->setLeftIndent(element->leftIndent / 72.0f);
            format->setRightIndent(element->maxRightPosition / 72.0f);
            // The gap is read as whole lines of 12 units, then of 11: 24 and 22 both give 2 lines.
            // A gap that neither divides, such as 30, leaves the stored value as it was.
            if (element->spaceBefore % 12 == 0)
                format->setLinesBeforeText(element->spaceBefore / 12);
            else if (element->spaceBefore % 11 == 0)
                format->setLinesBeforeText(element->spaceBefore / 11);
            format->save();
        }
    }
    // Cleared on each import, whether or not a format matched.
    m_production.setDefaultElementsFlag(0);
    m_production.save();
}

void ScriptImportWriter::cacheScene(const std::shared_ptr<Scene>& scene)
{
    // One instance per row: the new version joins the cache, so later look-ups find this record.
    if (scene->sceneID() != 0 && !m_production.scenes().contains(scene->sceneID()))
        m_production.scenes().append(scene);
}

// The same rule as for scenes: a part joins the cache once it has an ID, and only if that ID is
// not there yet.
void ScriptImportWriter::cachePart(const std::shared_ptr<ScriptPart>& part)
{
    if (part->scriptPartID() != 0 && !m_production.scriptParts().contains(part->scriptPartID()))
        m_production.scriptParts().append(part);
}

// Stores a fresh row, so the credit passed in stays with the scene it belongs to.
void ScriptImportWriter::insertCredit(qint64 sceneID, const SceneCredited& credit)
{
    SceneCredited copy;
    copy.setSceneID(sceneID);
    copy.setShootDayID(credit.shootDayID());
    copy.setShootDayCreditedID(credit.shootDayCreditedID());
    copy.setEighthsCredited(credit.eighthsCredited());
    copy.setSecondsCredited(credit.secondsCredited());
    copy.setFullyCreditedThisDay(credit.fullyCreditedThisDay());
    copy.insertIntoDatabase(&m_production);
}

// The scene must already be inserted, because its ID goes into the rows and notes. With
// sceneNoteAlways the scene gets its own note even when it is omitted.
void ScriptImportWriter::storeCharactersAndNotes(Scene& scene, CharactersInScene& charactersInScene,
                                                 bool sceneNoteAlways)
{
    const qint64 sceneID = scene.sceneID();
    auto& notes = scene.sceneCharacterNotes();
    // A matching note, often one inherited from the previous version, is moved to this scene with
    // its content; otherwise an empty one is made. New notes join the list, so a second request
    // for the same pair finds the first.
    const auto takeOrMakeNote = [&](qint64 characterID, qint64 departmentID) {
        for (const auto& note : std::as_const(notes))
            if (note->characterID() == characterID && note->departmentID() == departmentID) {
                note->setSceneID(sceneID);
                note->save();
                return;
            }
        auto note = std::make_shared<SceneCharacterNote>();
        note->setSceneID(sceneID);
        note->setCharacterID(characterID);
        note->setDepartmentID(departmentID);
        note->setSource(noteSource);
        note->insertIntoDatabase(&m_production);
        notes << note;
    };

    for (const auto& row : std::as_const(charactersInScene)) {
        row->setSceneID(sceneID);
        row->insertIntoDatabase(&m_production);
    }
    // Departments 1 to 4 each get a note per character. A character with rows of type 1 and 2
    // comes by twice, but the second pass meets the notes of the first and makes no duplicates.
    for (const auto& row : std::as_const(charactersInScene))
        for (qint64 department = 1; department <= 4; ++department)
            takeOrMakeNote(row->characterID(), department);
    const bool hasSceneNote = std::any_of(notes.cbegin(), notes.cend(), [](const auto& note) {
        return note->characterID() == 0 && note->departmentID() == PropsDepartment;
    });
    // An omitted scene gets this note only if it inherited one or the caller insists.
    if (hasSceneNote || sceneNoteAlways || scene.includedFlag() != 0)
        takeOrMakeNote(0, PropsDepartment);
    // Emptied so that the same rows cannot be inserted a second time.
    charactersInScene.clear();
}

// Retires the current version, inserts the new one and then stores what hangs on it. The order
// matters: the old flag must fall before the next look-up, and credits, notes and parts need the
// ID that the insert gives.
void ScriptImportWriter::storeNewVersion(WriteState& state, const std::shared_ptr<Scene>& scene, Parts& parts,
                                         CharactersInScene& charactersInScene,
                                         const std::shared_ptr<Scene>& current)
{
    Production& production = m_production;
    // The current version of the number, when there is one, is the one the comparison found.
    if (current) {
        current->setCurrentVersionFlag(0);
        current->save();
    }
    state.revisionScenes << scene;

    if (scene->hasHeading() != 0) {
        const QString first = parts.isEmpty() ? QString() : textOf(parts.constFirst()->scriptText());
        const QString omit = LocalizedStrings::text("OMIT").toUpper();
        // The text must begin with the localized upper-case word, so with OMIT a first part
        // "OMITTED" makes the scene omitted. A scene imported as omitted whose text does not begin
        // so counts as restored. Both cases replace the slug taken from the old version.
        if (first.size() >= 4 && first.left(omit.size()) == omit) {
            scene->setIncludedFlag(0);
            scene->setSlug(LocalizedStrings::text("OMITTED").toUpper());
        } else if (scene->includedFlag() == 0) {
            scene->setIncludedFlag(1);
            scene->setSlug(LocalizedStrings::text("RESTORED").toUpper());
        }
    }

    scene->insertIntoDatabase(&production);
    cacheScene(scene);
    state.versions.add(scene);
    if (current) {
        // Needs the IDs of both versions, hence its place after the insert.
        production.updateShotScenes(current->sceneID(), scene->sceneID());
        QList<std::shared_ptr<SceneCredited>> credits;
        production.retainSceneCrediteds(credits, current->sceneID());
        for (const auto& credit : std::as_const(credits))
            insertCredit(scene->sceneID(), *credit);
        production.releaseSceneCrediteds(credits, false);
    }
    // sceneShouldBeAdded had put the same credits here, and they were just stored from a new read
    // of the old version's rows. Dropping the list keeps them from being stored twice.
    scene->sceneCredits().clear();
    storeCharactersAndNotes(*scene, charactersInScene, false);

    qint64 dialogue = 0;
    for (const auto& part : std::as_const(parts)) {
        part->setSceneID(scene->sceneID());
        // With the setting on, speeches are counted from 1 again in each scene; other parts do not
        // advance the count.
        if (state.numberDialogue && ScriptPart::isSpeech(part->partType()))
            part->setDialogueNumber(QString::number(++dialogue));
        if (part->scriptPartID() == 0) {
            part->insertIntoDatabase(&production);
            cachePart(part);
        }
    }
}

// Handles one imported entry that omits several scenes. For "12-14", each current scene from 12 to
// 14 is treated as a separate omitted scene with a single heading part, placed on the page of the
// entry.
void ScriptImportWriter::storeOmittedRange(WriteState& state, const Scene& imported,
                                           const QString& sceneNumber)
{
    Production& production = m_production;
    const qsizetype dash = sceneNumber.indexOf(QLatin1Char('-'));
    const QString first = Utilities::trimBlanksAndTabs(sceneNumber.left(dash));
    const QString last = Utilities::trimBlanksAndTabs(sceneNumber.mid(dash + 1));

    Scenes range;
    bool inRange = false;
    bool lastMet = false;
    // The walk relies on the list being in sort order. Members are found by position and not by
    // counting, so a 12A between 12 and 13 is omitted along with them.
    for (const auto& scene : std::as_const(state.current)) {
        const QString number = textOf(scene->sceneNumber());
        if (!inRange && number == first)
            inRange = true;
        if (inRange)
            range << scene;
        if (number == last) {
            lastMet = inRange;
            break;
        }
    }
    // If the last number never turned up, the range would run to the end of the script. Just the
    // first scene is kept then: "12-14" without a 14 omits 12 alone.
    if (inRange && !lastMet)
        range = {range.constFirst()};

    const auto heading = production.elementForPartType(ScriptPart::SceneHeading);
    for (const auto& member : std::as_const(range)) {
        // The import holds the range as one number, so its members matched nothing and were listed
        // as missing.
        state.missing.removeAll(member);
        const QString number = textOf(member->sceneNumber());
        auto omitted = std::make_shared<Scene>();
        omitted->setSceneNumber(number);
        omitted->setScriptRevisionID(state.revision->scriptRevisionID());
        omitted->setScriptPageNumber(imported.scriptPageNumber());
        omitted->setHasHeading(1);
        omitted->setIncludedFlag(0);
        auto part = std::make_shared<ScriptPart>();
        part->setScriptText(QStringLiteral("OMITTED"));
        part->setPartType(ScriptPart::SceneHeading);
        part->setLines(1);
        part->setPageOrder(1);
        part->setPageNumber(imported.scriptPageNumber());
        // Without a heading format the part keeps its default indents.
        if (heading) {
            part->setLeftIndent(heading->leftIndent());
            part->setRightIndent(heading->rightIndent());
        }

        CharactersInScene charactersInScene;
        const auto current = state.versions.find(number);
        // The current version stays if it was omitted already or has camera lines. It still takes
        // the page of the range and its place in the revision.
        if (!sceneShouldBeAdded(*omitted, {part}, charactersInScene, state.skipped, current)) {
            if (current) {
                current->setScriptPageNumber(imported.scriptPageNumber());
                current->save();
                state.revisionScenes << current;
            }
            continue;
        }
        // Done before the insert, so that the new version is not there to be retired along with
        // the old.
        production.retireSceneNumber(number);
        if (!current)
            omitted->setAct(imported.act());
        state.revisionScenes << omitted;
        // Set again here because the comparison may have copied the slug of the version it
        // replaces.
        omitted->setSlug(QStringLiteral("OMITTED"));
        omitted->setIncludedFlag(0);
        omitted->insertIntoDatabase(&production);
        cacheScene(omitted);
        state.versions.add(omitted);
        // Here the inherited list is what gets stored, unlike in storeNewVersion, which reads the
        // old rows again.
        for (const auto& credit : std::as_const(omitted->sceneCredits()))
            insertCredit(omitted->sceneID(), *credit);
        omitted->sceneCredits().clear();
        storeCharactersAndNotes(*omitted, charactersInScene, true);
        part->setSceneID(omitted->sceneID());
        part->insertIntoDatabase(&production);
        cachePart(part);
    }
}

// Without a revision, or on a read-only database, nothing is touched and written stays false. The
// revision needs its ID beforehand, since each new scene refers to it.
ScriptImportWriter::Outcome ScriptImportWriter::write(const PDFParsedScript& parsed,
                                                      const std::shared_ptr<ScriptRevision>& revision,
                                                      const std::shared_ptr<ShootDay>& shootDay)
{
    Outcome outcome;
    Production& production = m_production;
    if (!revision || queries::isReadOnly(production.database()))
        return outcome;

    WriteState state;
    state.revision = revision;
    const PickLists* lists = production.pickLists();
    state.numberDialogue =
        lists && lists->valueForSetting(QStringLiteral("NUMBERDIALOGUE")) == QLatin1String("Y");
    Parts revisionParts;
    // Declared before the savepoint, so it runs after the savepoint is destroyed, on whichever way
    // the method ends. Emptying the held characters sends parseSpeaker back to the store.
    const auto giveBack = qScopeGuard([&] {
        production.releaseScriptParts(revisionParts, false);
        production.releaseScenes(state.current, false);
        production.releaseCharacters(m_characters, false);
        m_characters.clear();
        m_characterNames.clear();
        m_holdsCharacters = false;
    });

    production.retainScenesCurrent(state.current);
    for (const auto& scene : std::as_const(state.current))
        state.versions.add(scene);
    // Sorted only now because the map above had to be filled in cache order. Omitted ranges depend
    // on this sort.
    record::stableSort(state.current, &Scene::sortBySortOrder);
    production.retainCharactersAll(m_characters);
    m_holdsCharacters = true;
    // A name may list aliases with commas: "MARY,MARIA" is found under both. If two characters
    // share an alias, the first keeps it. Keys are trimmed and in upper case, as parseSpeaker
    // looks them up.
    for (const auto& character : std::as_const(m_characters))
        for (const QString& alias : textOf(character->characterName()).split(QLatin1Char(',')))
            if (!m_characterNames.contains(alias.toUpper().trimmed()))
                m_characterNames.insert(alias.toUpper().trimmed(), character);
    // Each imported number takes the first current scene of that number off the missing list.
    QHash<QString, qsizetype> importedNumbers;
    for (const auto& imported : parsed.scenes())
        ++importedNumbers[imported->sceneNumber.toUpper()];
    for (const auto& scene : std::as_const(state.current)) {
        // A number the script lacks starts at 0 here, so its scene is missing. Counting handles
        // duplicates: with two current scenes 12 and one imported, the first is matched and the
        // second is listed.
        qsizetype& unmatched = importedNumbers[textOf(scene->sceneNumber()).toUpper()];
        if (unmatched > 0)
            --unmatched;
        else
            state.missing << scene;
    }

    // The parts of each imported scene, in script order.
    QHash<qint64, QList<const ScriptImportScriptPart*>> partsOfScene;
    for (const auto& part : parsed.scriptParts())
        if (part)
            partsOfScene[part->sceneID].append(part.get());

    // The changes from here to commit() belong together. The preparation above only reads, so it
    // can stay outside.
    Savepoint savepoint(production.database(), "script_import",
                        {DatabaseError::SaveFailed, sourcePath, QStringLiteral("write")},
                        Savepoint::Start::Immediate);
    updateElementFormats(parsed);
    revision->setWatermark(parsed.waterMark());
    revision->save();
    if (production.shootDays().isEmpty())
        production.loadShootDays();

    const QString writing = LocalizedStrings::text("MESSAGE76");
    for (const auto& imported : parsed.scenes()) {
        if (!imported)
            continue;
        status(QStringLiteral("%1 %2...").arg(writing, imported->sceneNumber));
        auto scene = std::make_shared<Scene>();
        scene->setScriptRevisionID(revision->scriptRevisionID());
        scene->setSceneNumber(imported->sceneNumber);
        scene->setSortOrder(imported->sortOrder);
        scene->setAct(imported->act);
        scene->setScriptPageNumber(imported->scriptPageNumber);
        scene->setIncludedFlag(imported->includedFlag);
        scene->setSlug(imported->slug);
        scene->setHasHeading(imported->hasHeading);

        Parts parts;
        CharactersInScene charactersInScene;
        // The key is the scene ID within the parsed script, not a database ID. The parts get their
        // real scene ID when they are stored.
        for (const ScriptImportScriptPart* source : partsOfScene.value(imported->sceneID)) {
            auto part = std::make_shared<ScriptPart>();
            part->setPageNumber(source->pageNumber);
            part->setPageOrder(source->pageOrder);
            part->setPartType(source->partType);
            part->setScriptText(source->scriptText);
            part->setCharacter(source->character);
            parts << part;
            // This runs before the comparison, so new locations, interior/exterior entries and
            // characters are stored even if the scene proves unchanged. An omitted scene has no
            // location to read.
            if (part->partType() == ScriptPart::SceneHeading && imported->includedFlag != 0)
                parseHeading(*scene, *part);
            else if (ScriptPart::isSpeech(part->partType()))
                parseSpeaker(*part, charactersInScene);
        }

        const QString number = imported->sceneNumber;
        // A dash alone does not make a range, since a current scene may itself bear such a number.
        // The first number must also be current; otherwise the entry is handled as a single scene.
        if (scene->includedFlag() == 0 && number.contains(QLatin1Char('-')) && !state.versions.find(number)) {
            const QString first = Utilities::trimBlanksAndTabs(number.left(number.indexOf(QLatin1Char('-'))));
            const bool firstIsCurrent =
                std::any_of(state.current.cbegin(), state.current.cend(),
                            [&](const auto& current) { return textOf(current->sceneNumber()) == first; });
            if (firstIsCurrent) {
                storeOmittedRange(state, *scene, number);
                continue;
            }
        }

        const auto current = state.versions.find(number);
        if (!sceneShouldBeAdded(*scene, parts, charactersInScene, state.skipped, current)) {
            if (current) {
                // A kept version still moves to its new page and takes its place in the revision's
                // order.
                current->setScriptPageNumber(scene->scriptPageNumber());
                current->save();
                state.revisionScenes << current;
            }
            continue;
        }
        storeNewVersion(state, scene, parts, charactersInScene, current);
    }
    // One walk of the current scenes, which lists the acts of the stored versions in the store's
    // acts as the look-ups of the store would have.
    Scenes walked;
    production.retainScenesCurrent(walked);
    production.releaseScenes(walked, false);

    qint64 sortOrder = 0;
    // Counts from 1 through new and kept scenes together, replacing the sort order from the
    // import.
    for (const auto& scene : std::as_const(state.revisionScenes)) {
        scene->setSortOrder(++sortOrder);
        scene->save();
    }
    for (const auto& scene : std::as_const(state.revisionScenes)) {
        if (scene->includedFlag() == 0)
            continue;
        Parts parts;
        production.retainScriptParts(parts, scene->sceneID());
        // Sorted within each scene and then appended, so the combined list follows the whole
        // script. Omitted scenes add no parts to it.
        record::stableSort(parts, &ScriptPart::sortByPageOrder);
        revisionParts << parts;
    }
    ScriptPageFitting(production).pageFactorForScriptParts(revisionParts);
    RevisionEighths(production)
        .calculateEighths(*revision, shootDay, state.revisionScenes, revisionParts, m_status);
    // An empty text ends the progress messages.
    status(QString());

    // The import is dated by the shoot day it belongs to, or by the present day if none was given.
    revision->setImportDate(shootDay
                                ? textOf(shootDay->shootDate())
                                : Utilities::dateStringForTransportingFromDate(QDateTime::currentDateTime()));
    revision->save();
    savepoint.commit();

    outcome.written = true;
    // These numbers are reported and nothing more; the write makes no change on their account.
    for (const auto& scene : std::as_const(state.missing))
        outcome.missing << textOf(scene->sceneNumber());
    outcome.skipped = state.skipped;
    return outcome;
}

// Stores what sceneShouldBeAdded left waiting in the scene: credits, characters and notes. The
// scene must be inserted first so that it has an ID. Clearing the credits keeps a second call from
// storing them again.
void ScriptImportWriter::storeVersionRows(Scene& scene, CharactersInScene& charactersInScene)
{
    for (const auto& credit : std::as_const(scene.sceneCredits()))
        insertCredit(scene.sceneID(), *credit);
    scene.sceneCredits().clear();
    storeCharactersAndNotes(scene, charactersInScene, true);
}
