// The captions of action notes and dialogue changes on the lined script (which takes of which
// slates a note applies to, and where it attaches), and the notes of a list of script parts.
#include "Shared_Classes/Database_Classes/ActionNote.h"
#include "Shared_Classes/Database_Classes/ActionNoteTake.h"
#include "Shared_Classes/Database_Classes/DialogChange.h"
#include "Shared_Classes/Database_Classes/DialogChangeTake.h"
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "platform/core/LocalizedStrings.h"
#include "queries/NoteCaptionBatch.h"
#include "queries/QueryText.h"
#include "queries/ReadBatch.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/RecordSort.h"

#include <QSet>

using query_text::textOf;

namespace
{

QString localized(const char* key)
{
    return LocalizedStrings::text(key);
}

// Punctuation (the Unicode punctuation categories) removed from both ends.
QString withoutEndPunctuation(const QString& text)
{
    return query_text::trimmedOf(text, [](QChar c) { return c.isPunct(); });
}

} // namespace

NoteCaptionBatch::NoteCaptionBatch(Production& store) : m_store(store) {}

const NoteCaptionBatch::SceneTakes& NoteCaptionBatch::sceneTakes(qint64 sceneID)
{
    const auto found = m_scenes.constFind(sceneID);
    if (found != m_scenes.cend())
        return *found;
    const ReadBatch batch(m_store.database());
    QList<std::shared_ptr<Shot>> shots;
    m_store.retainShotsForSceneID(shots, sceneID);
    record::stableSort(shots, &Shot::sortByID);
    SceneTakes scene;
    QList<std::shared_ptr<Take>> takes;
    for (const auto& shot : std::as_const(shots)) {
        m_store.retainTakes(takes, shot->shotID());
        record::stableSort(takes, &Take::sortByTakeNumber);
        ShotTakes listed{textOf(shot->slates()), {}};
        for (const auto& take : std::as_const(takes)) {
            listed.takes.append({take->takeID(), take->takeNumber()});
            scene.takeIDs.insert(take->takeID());
        }
        scene.shots.append(listed);
        m_store.releaseTakes(takes, false);
        takes.clear();
    }
    m_store.releaseShots(shots, false);
    return *m_scenes.insert(sceneID, scene);
}

bool NoteCaptionBatch::hasKeeperClips(qint64 takeID)
{
    const auto found = m_keepers.constFind(takeID);
    if (found != m_keepers.cend())
        return *found;
    const bool keeper = m_store.anyKeeperClipsForTakeID(takeID);
    m_keepers.insert(takeID, keeper);
    return keeper;
}

// The slates of the scene's shots in key order, each followed by the numbers of the note's linked
// takes that still have a keeper clip: "12A:1,3 12B:2". A take linked twice is listed twice. When
// every take of the scene's shots is linked (as a set of take keys), the list reads ALLTAKES.
NoteCaptionBatch::TakeList NoteCaptionBatch::takeListFor(const QList<qint64>& linkedTakeIDs, qint64 sceneID)
{
    // A note linked to no take lists none: the scene's shots and takes need not be read.
    if (linkedTakeIDs.isEmpty())
        return {};
    const ReadBatch batch(m_store.database());
    const SceneTakes& scene = sceneTakes(sceneID);
    TakeList list;
    for (const ShotTakes& shot : scene.shots) {
        bool shotStarted = false;
        for (const auto& [takeID, takeNumber] : shot.takes) {
            for (const qint64 linkedTakeID : linkedTakeIDs) {
                if (linkedTakeID != takeID || !hasKeeperClips(takeID))
                    continue;
                if (!shotStarted) {
                    if (!list.text.isEmpty())
                        list.text = withoutEndPunctuation(list.text) + u' ';
                    list.text += shot.slates + u':';
                    shotStarted = true;
                }
                list.text += QString::number(takeNumber) + u',';
                list.listed = true;
            }
        }
    }
    const QSet<qint64> linked(linkedTakeIDs.cbegin(), linkedTakeIDs.cend());
    if (list.listed && linked.contains(scene.takeIDs))
        list.text = localized("ALLTAKES");
    list.text = withoutEndPunctuation(list.text);
    return list;
}

namespace
{

// The keys of the takes a note's links name, in link order.
template <class Link> QList<qint64> linkedTakes(const QList<std::shared_ptr<Link>>& links)
{
    QList<qint64> takeIDs;
    takeIDs.reserve(links.size());
    for (const auto& link : links)
        takeIDs.append(link->takeID());
    return takeIDs;
}

QString positionWord(qint64 linkWordPosition)
{
    switch (linkWordPosition) {
    case 1:
        return localized("NOTEON");
    case 2:
        return localized("NOTEAFTER");
    case 3:
        return localized("NOTEBEFORE");
    default:
        return QString();
    }
}

// The notes of each part in turn, each part's sorted by the comparator, appended to the caller's
// list: all of them, or with ownsRorurIriv only those drawn on the lined script and only while the
// setting is "Y". The holds taken on the way are given back at once.
template <class Note, class Comparator>
void gatherNotes(Production& store, QList<std::shared_ptr<Note>>& notes,
                 const QList<std::shared_ptr<ScriptPart>>& scriptParts, bool ownsRorurIriv,
                 const char* setting, bool (ProductionCache::*retain)(QList<std::shared_ptr<Note>>&, qint64),
                 void (ProductionCache::*release)(const QList<std::shared_ptr<Note>>&, bool),
                 Comparator comparator)
{
    if (ownsRorurIriv && !(store.pickLists() &&
                           store.pickLists()->valueForSetting(QLatin1String(setting)) == QLatin1String("Y")))
        return;
    QList<std::shared_ptr<Note>> ofPart;
    for (const auto& part : scriptParts) {
        if (!part)
            continue;
        (store.*retain)(ofPart, part->scriptPartID());
        record::stableSort(ofPart, comparator);
        for (const auto& note : std::as_const(ofPart))
            if (!ownsRorurIriv || note->includeOnLinedScriptFlag() == 1)
                notes.append(note);
        (store.*release)(ofPart, false);
        ofPart.clear();
    }
}

} // namespace

QString NoteCaptionBatch::forActionNote(const ActionNote& note, qint64 sceneID)
{
    QString text;
    if (note.firstShotFlag() == 0) {
        QList<std::shared_ptr<ActionNoteTake>> links;
        m_store.retainActionNoteTakesForActionNoteID(links, note.actionNoteID());
        const TakeList list = takeListFor(linkedTakes(links), sceneID);
        m_store.releaseActionNoteTakes(links, false);
        if (!list.listed)
            return QString();
        text = list.text + QStringLiteral("   ");
    }
    if (note.changeType() == 1) {
        const QString word = positionWord(note.linkWordPosition());
        if (!word.isEmpty())
            text += word + QStringLiteral(": ");
    }
    return text + textOf(note.linkWord());
}

QString NoteCaptionBatch::forDialogChange(const DialogChange& change, qint64 sceneID)
{
    QList<std::shared_ptr<DialogChangeTake>> links;
    m_store.retainDialogChangeTakesForDialogChangeID(links, change.dialogChangeID());
    const TakeList list = takeListFor(linkedTakes(links), sceneID);
    m_store.releaseDialogChangeTakes(links, false);
    if (!list.listed)
        return QString();

    const QString linkWord = textOf(change.linkWord());
    auto phrase = [](const QString& first, const QString& second) -> QString {
        return first + u' ' + second + QStringLiteral(": ");
    };
    QString prefix;
    switch (change.changeType()) {
    case -1:
        prefix = phrase(localized("SCRIPTED"), localized("NOTEIN"));
        break;
    case 1:
        prefix = phrase(linkWord, localized("NOTEIN"));
        break;
    case 2:
        prefix = phrase(localized("OMITTED"), localized("NOTEIN"));
        break;
    case 3: {
        QString where;
        switch (change.linkWordPosition()) {
        case 1:
            where = localized("NOTEON");
            break;
        case 0:
        case 2:
        case 4:
            where = localized("NOTEAFTER");
            break;
        case 3:
            where = localized("NOTEBEFORE");
            break;
        default:
            break;
        }
        if (!where.isEmpty())
            prefix = phrase(localized("NOTEINSERTED"), where) + phrase(linkWord, localized("NOTEIN"));
        break;
    }
    default:
        break;
    }
    return prefix + list.text;
}

QString Production::slatesTakesForActionNote(const ActionNote& note, qint64 sceneID)
{
    return NoteCaptionBatch(*this).forActionNote(note, sceneID);
}

QString Production::slatesTakesForDialogChange(const DialogChange& change, qint64 sceneID)
{
    return NoteCaptionBatch(*this).forDialogChange(change, sceneID);
}

bool Production::actionNotes(QList<std::shared_ptr<ActionNote>>& notes,
                             const QList<std::shared_ptr<ScriptPart>>& scriptParts, bool ownsRorurIriv)
{
    gatherNotes(*this, notes, scriptParts, ownsRorurIriv, "SHOWACTIONNOTESONLINEDSCRIPT",
                &ProductionCache::retainActionNotes, &ProductionCache::releaseActionNotes,
                &ActionNote::sortByLinkLocation);
    return true;
}

bool Production::dialogChanges(QList<std::shared_ptr<DialogChange>>& changes,
                               const QList<std::shared_ptr<ScriptPart>>& scriptParts, bool ownsRorurIriv)
{
    gatherNotes(*this, changes, scriptParts, ownsRorurIriv, "SHOWDIALOGUECHANGESONLINEDSCRIPT",
                &ProductionCache::retainDialogChanges, &ProductionCache::releaseDialogChanges,
                &DialogChange::sortByScriptPartVersionLinkLocation);
    return true;
}
