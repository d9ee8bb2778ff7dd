// Dialogue numbers of the current script, the versions of the texts that notes and dialogue
// changes were made against, and the first-revision test of the import.
#include "Shared_Classes/Database_Classes/ActionNote.h"
#include "Shared_Classes/Database_Classes/DialogChange.h"
#include "Shared_Classes/Database_Classes/RecordRestore.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "Shared_Classes/Database_Classes/ScriptRevision.h"
#include "queries/QuerySupport.h"
#include "store/Production.h"

#include <algorithm>

namespace
{

// The dialogue numbers of parts as they were before a transaction changed them, put back when
// the transaction is rolled back so that the cached parts match the restored rows.
class NumbersBefore
{
public:
    // Call before the part is changed; it keeps the number and the dirty flag as they are at that
    // moment.
    void remember(const std::shared_ptr<ScriptPart>& part)
    {
        m_parts.append({part, part->dialogueNumber(), part->isDirty()});
    }
    void putBack()
    {
        // Runs backwards so that, if a part was remembered twice, its earliest values are the ones
        // that remain.
        for (auto entry = m_parts.crbegin(); entry != m_parts.crend(); ++entry) {
            entry->part->setDialogueNumber(entry->number);
            // Comes after the number, so that the flag ends as remembered whatever the number
            // setter does to it. Nothing is saved here; the rows themselves are restored by the
            // rollback.
            entry->part->setIsDirty(entry->dirty);
        }
    }

private:
    struct Entry {
        std::shared_ptr<ScriptPart> part;
        record::Text number;
        bool dirty = false;
    };
    QList<Entry> m_parts;
};

bool isModifiedEntry(qint64 changeType)
{
    return changeType == -1 || changeType == 4;
}

// The highest version among the modified entries of the part's notes of one kind.
template <class Note, class Retain, class Release>
qint64 maxVersion(qint64 scriptPartID, Retain retain, Release release)
{
    QList<std::shared_ptr<Note>> notes;
    retain(notes, scriptPartID);
    // Stays 0 when the part has no modified entry.
    qint64 highest = 0;
    for (const auto& note : notes)
        if (isModifiedEntry(note->changeType()))
            highest = std::max(highest, note->scriptPartVersion());
    release(notes, false);
    return highest;
}

// Stamps the part's unstamped notes of one kind, modified entries excepted, with the version.
template <class Note, class Retain, class Release>
void stampVersion(qint64 version, qint64 scriptPartID, Retain retain, Release release)
{
    QList<std::shared_ptr<Note>> notes;
    retain(notes, scriptPartID);
    // Version 0 marks a note not stamped yet, so a repeated call leaves earlier stamps alone:
    // stamping 3 on notes at 0 and 2 gives 3 and 2. Entries of type -1 are left out, while those
    // of type 4 are stamped like the rest.
    for (const auto& note : notes)
        if (note->changeType() != -1 && note->scriptPartVersion() == 0) {
            note->setScriptPartVersion(version);
            note->save();
        }
    release(notes, false);
}

} // namespace

// Numbers the speeches of each current scene from 1 upward in page order, all under one savepoint.
// A scene with a speech, another kind of part and a speech gets 1 and 2; the part between keeps
// whatever number it had.
void Production::numberAllDialogue()
{
    if (queries::isReadOnly(database()))
        return;
    record::RecordSavepoint savepoint(database(), "number_dialogue", DatabaseError::SaveFailed,
                                      QString::fromLatin1(queries::productionSource), "numberAllDialogue");
    NumbersBefore before;
    QList<std::shared_ptr<Scene>> scenes;
    // Declared outside the try block so that the handler can give back the parts held when a step
    // throws.
    QList<std::shared_ptr<ScriptPart>> parts;
    try {
        retainScenesCurrent(scenes);
        for (const auto& scene : scenes) {
            retainScriptParts(parts, scene->sceneID());
            record::stableSort(parts, &ScriptPart::sortByPageOrder);
            qint64 number = 0;
            for (const auto& part : parts) {
                if (!ScriptPart::isSpeech(part->partType()))
                    continue;
                before.remember(part);
                part->setDialogueNumber(QString::number(++number));
                part->save();
            }
            releaseScriptParts(parts, false);
            // Emptied so that a later exception does not make the handler release these parts
            // again.
            parts.clear();
        }
        releaseScenes(scenes, false);
        savepoint.commit();
    } catch (...) {
        // The savepoint is still open here and stays uncommitted; this step brings the cached
        // parts back in line with the rows it restores.
        before.putBack();
        releaseScriptParts(parts, false);
        releaseScenes(scenes, false);
        throw;
    }
}

// Clears the numbers in the table with one statement, then does the same to the cached parts, all
// under one savepoint.
void Production::eraseAllNumberedDialogue()
{
    if (queries::isReadOnly(database()))
        return;
    constexpr const char* operation = "eraseAllNumberedDialogue";
    record::RecordSavepoint savepoint(database(), "erase_dialogue_numbers", DatabaseError::SaveFailed,
                                      QString::fromLatin1(queries::productionSource), operation);
    {
        // Every row, previous versions included; a plain statement, not logged in a unit file.
        queries::OneShot erase(database(), "UPDATE tblScriptPart SET DialogueNumber = ''");
        if (!erase.prepared())
            erase.failPrepare(operation);
        // A finished UPDATE reports SQLITE_DONE, so another result is a failure. No cached part
        // has changed yet, which is why this exit needs no putBack.
        if (erase.step() != SQLITE_DONE)
            throw DatabaseError::fromConnection(DatabaseError::SaveFailed, database(),
                                                QString::fromLatin1(queries::productionSource),
                                                QString::fromLatin1(operation));
    }
    // The cached parts follow the table; one whose number was set is written and logged again.
    NumbersBefore before;
    try {
        for (const auto& part : scriptParts()) {
            before.remember(part);
            part->setDialogueNumber(QStringLiteral(""));
            part->save();
        }
        savepoint.commit();
    } catch (...) {
        before.putBack();
        throw;
    }
}

// Gives 0 when no dialogue change of the part counts as modified. The lambdas adapt this class's
// retain and release methods to the shared template.
qint64 Production::maxVersionForScriptPart(qint64 scriptPartID)
{
    return maxVersion<DialogChange>(
        scriptPartID, [this](auto& notes, qint64 id) { return retainDialogChanges(notes, id); },
        [this](const auto& notes, bool also) { releaseDialogChanges(notes, also); });
}

qint64 Production::maxActionNoteVersionForScriptPart(qint64 scriptPartID)
{
    return maxVersion<ActionNote>(
        scriptPartID, [this](auto& notes, qint64 id) { return retainActionNotes(notes, id); },
        [this](const auto& notes, bool also) { releaseActionNotes(notes, also); });
}

// Stamps the dialogue changes that have no version yet. They are saved one by one, with no
// savepoint opened here.
void Production::setDialogChangeVersion(qint64 version, qint64 scriptPartID)
{
    stampVersion<DialogChange>(
        version, scriptPartID, [this](auto& notes, qint64 id) { return retainDialogChanges(notes, id); },
        [this](const auto& notes, bool also) { releaseDialogChanges(notes, also); });
}

void Production::setActionNoteVersion(qint64 version, qint64 scriptPartID)
{
    stampVersion<ActionNote>(
        version, scriptPartID, [this](auto& notes, qint64 id) { return retainActionNotes(notes, id); },
        [this](const auto& notes, bool also) { releaseActionNotes(notes, also); });
}

// Returns the first modified entry with exactly this version, in the order the retain call
// delivers, or null. The holds taken here are given back before the return; the shared pointer
// keeps the object alive but is not counted as a hold.
std::shared_ptr<DialogChange> Production::originalDialogChangeVersion(qint64 version, qint64 scriptPartID)
{
    QList<std::shared_ptr<DialogChange>> changes;
    retainDialogChanges(changes, scriptPartID);
    std::shared_ptr<DialogChange> original;
    for (const auto& change : changes)
        if (isModifiedEntry(change->changeType()) && change->scriptPartVersion() == version) {
            original = change;
            break;
        }
    releaseDialogChanges(changes, false);
    return original;
}

// First means the first place in m_scriptRevisions, whatever the keys are. An empty list or a null
// first entry gives false.
bool Production::isFirstRevision(qint64 scriptRevisionID) const
{
    return !m_scriptRevisions.isEmpty() && m_scriptRevisions.first() &&
           m_scriptRevisions.first()->scriptRevisionID() == scriptRevisionID;
}
