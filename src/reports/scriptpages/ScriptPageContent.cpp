/*
 * Reads from the production what one script page shows and keeps it for the layout. The
 * constructor takes the titles and settings first, then the parts, and with lines and notes also
 * the notes and the camera lines. gatherParts has to run before the other two, because both work
 * from m_allParts and from the indexes in m_partsOnPage. Scenes, parts and notes are collected in
 * Borrowing members, each paired with the cache's matching release method.
 */
#include "reports/scriptpages/ScriptPageContent.h"

#include "Shared_Classes/Database_Classes/ActionNote.h"
#include "Shared_Classes/Database_Classes/CameraLinePart.h"
#include "Shared_Classes/Database_Classes/DialogChange.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "Shared_Classes/Database_Classes/ScriptRevision.h"
#include "Shared_Classes/Picklist_Classes/CameraType.h"
#include "platform/core/LocalizedStrings.h"
#include "queries/NoteCaptionBatch.h"
#include "queries/ReadBatch.h"
#include "queries/SceneCoverage.h"
#include "queries/ScriptPartIds.h"
#include "store/CorvinaColor.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/RecordSort.h"

#include <QSet>

#include <algorithm>

namespace
{

QString textOf(const std::optional<QString>& text)
{
    return text.value_or(QString());
}

// Scales channels of 0 to 255 down to 0 to 1, so 51 becomes 0.2.
QColor colorOf(const CorvinaColor& c)
{
    return QColor::fromRgbF(float(c.red() / 255.0), float(c.green() / 255.0), float(c.blue() / 255.0),
                            float(c.alpha() / 255.0));
}

// The colour key a dialogue change's box is outlined in.
qint64 changeColorKey(qint64 changeType)
{
    switch (changeType) {
    case -1:
        return 7;
    case 1:
        return 3;
    case 2:
        return 5;
    case 3:
        return 4;
    // 0 is no colour key; gatherNotes turns it into black.
    default:
        return 0;
    }
}

} // namespace

ScriptPageContent::ScriptPageContent(Production* production, const QString& scriptPage,
                                     bool includeLinesAndNotes)
    : m_scriptPage(scriptPage), m_includeLinesAndNotes(includeLinesAndNotes),
      m_scenes(production, &ProductionCache::releaseScenes),
      m_heldParts(production, &ProductionCache::releaseScriptParts),
      m_heldActionNotes(production, &ProductionCache::releaseActionNotes),
      m_heldDialogChanges(production, &ProductionCache::releaseDialogChanges)
{
    // Set before the null test, so the heading exists even without a production. Everything
    // gathered below then stays empty.
    m_style.keyHeading = LocalizedStrings::text("CAMERACOLORKEY");
    if (!production)
        return;
    // Lives to the end of the constructor and so spans all the reads below, those of the gather
    // methods included.
    const ReadBatch batch(production->database());

    const auto& revisions = production->scriptRevisions();
    // Walks from the last revision back and stops at the first one with an import date, even if
    // its watermark is empty. If the last of three has no date and the second has, the second
    // one's watermark is used.
    for (auto revision = revisions.crbegin(); revision != revisions.crend(); ++revision) {
        if (*revision && !textOf((*revision)->importDate()).isEmpty()) {
            m_watermark = textOf((*revision)->watermark());
            break;
        }
    }
    // Unlike the watermark, this takes the last revision whether it was imported or not. With no
    // revisions the title ends in the bare dash.
    m_productionTitle =
        textOf(production->movieTitle()) + QStringLiteral(" - ") +
        (revisions.isEmpty() || !revisions.last() ? QString() : textOf(revisions.last()->description()));

    const PickLists* lists = production->pickLists();
    const auto setting = [lists](const char* key) {
        return lists ? lists->valueForSetting(QString::fromLatin1(key)) : QString();
    };
    // These two are on unless the setting is exactly N, so a missing setting shows them. The two
    // below are off unless it is exactly Y.
    m_style.showShotLook = setting("SHOWSHOTLOOKONCAMERALINES") != QLatin1String("N");
    m_style.showCameraBody = setting("SHOWCAMERABODYONCAMERALINES") != QLatin1String("N");
    m_showActionNotes = setting("SHOWACTIONNOTESONLINEDSCRIPT") == QLatin1String("Y");
    m_showDialogueChanges = setting("SHOWDIALOGUECHANGESONLINEDSCRIPT") == QLatin1String("Y");
    m_elements = scriptpage::ElementGeometry::of(*production);

    gatherParts(*production);
    if (!m_includeLinesAndNotes)
        return;
    if (lists) {
        m_style.wildTrackColor = colorOf(lists->colorForWildTrack());
        for (const auto& type : lists->cameraTypes()) {
            if (!type)
                continue;
            scriptpage::LineStyle::CameraType facts;
            facts.color =
                QColor::fromRgbF(float(type->lineColorRed() / 255.0), float(type->lineColorGreen() / 255.0),
                                 float(type->lineColorBlue() / 255.0), float(type->lineColorAlpha() / 255.0));
            facts.description = textOf(type->description());
            facts.sortOrder = type->sortOrder();
            m_style.cameraTypes.insert(type->cameraTypeID(), facts);
        }
    }
    gatherNotes(*production);
    gatherCameraLines(*production);
}

ScriptPageContent::~ScriptPageContent() = default;

void ScriptPageContent::gatherParts(Production& production)
{
    production.retainScenes(m_scenes.records(), QStringList{m_scriptPage});
    record::stableSort(m_scenes.records(), &Scene::sortBySortOrder);
    // The current scenes serve only to find neighbours and act boundaries. They are held for this
    // method alone, so what is kept from them is copied out as IDs and page texts.
    Borrowing<Scene> current(&production, &ProductionCache::releaseScenes);
    production.retainScenesCurrent(current.records());
    record::stableSort(current.records(), &Scene::sortBySortOrder);
    const auto& order = current.records();

    for (const auto& scene : m_scenes.records()) {
        if (!scene)
            continue;
        // A plain pointer, valid for as long as m_scenes holds the scene.
        m_sceneByID.insert(scene->sceneID(), scene.get());
        for (qsizetype i = 0; i < order.size(); ++i) {
            if (order[i]->sceneID() != scene->sceneID())
                continue;
            // The last scene gets no entry. With the order 10, 20, 30, scene 20 maps to 30 and
            // scene 30 to nothing.
            if (i + 1 < order.size())
                m_style.nextScenes.insert(
                    scene->sceneID(), {order[i + 1]->sceneID(), textOf(order[i + 1]->scriptPageNumber())});
            break;
        }

        const qsizetype before = m_heldParts.records().size();
        production.retainScriptParts(m_heldParts.records(), scene->sceneID());
        // All scenes add to one held list, so the part list of this scene is what lies from the
        // old size on. With 12 held and 5 added, it is indexes 12 to 16. Sorting the copy leaves
        // the held list as it was.
        QList<std::shared_ptr<ScriptPart>> parts = m_heldParts.records().mid(before);
        record::stableSort(parts, &ScriptPart::sortByPageOrder);

        const QString act = textOf(scene->act());
        const SceneActLines actLines = actLinesOf(*scene, order);
        QList<std::shared_ptr<ScriptPart>> withActLines;
        if (actLines.opens)
            withActLines.append(makeActLine(parts, act, scene->sceneID(), textOf(scene->scriptPageNumber())));
        withActLines.append(parts);
        if (actLines.closes) {
            // A closing act line belongs where the scene ends, so it takes the page of the last
            // part. A scene that starts on page 12 and ends on 13 has its opening line on 12 and
            // its closing line on 13.
            const QString page =
                parts.isEmpty() ? textOf(scene->scriptPageNumber()) : textOf(parts.last()->pageNumber());
            withActLines.append(makeActLine(withActLines, endOfActText(act), scene->sceneID(), page));
        }
        // A flag of 1 lets everything through and 0 only parts of the scene heading type. With
        // another value the scene adds nothing.
        const bool included = scene->includedFlag() == 1;
        for (const auto& part : std::as_const(withActLines))
            if (included || (scene->includedFlag() == 0 && part->partType() == ScriptPart::SceneHeading))
                m_allParts.append(part);
    }
    // Indexes are kept instead of parts, so a part's place in the script stays known. The parts of
    // other pages remain in m_allParts because camera lines may start on them.
    for (qsizetype i = 0; i < m_allParts.size(); ++i)
        if (textOf(m_allParts[i]->pageNumber()) == m_scriptPage)
            m_partsOnPage.append(i);
}

void ScriptPageContent::gatherNotes(Production& production)
{
    if (!m_showActionNotes && !m_showDialogueChanges)
        return;
    QList<qint64> partIDs;
    // Parts without a positive ID are left out of the read here and skipped again in the walk
    // below.
    for (const qsizetype at : std::as_const(m_partsOnPage))
        if (m_allParts[at]->scriptPartID() > 0)
            partIDs.append(m_allParts[at]->scriptPartID());
    NoteCaptionBatch captions(production);
    // The notes of every part are read in one statement each; the walk takes them part by part.
    ProductionCache::ReadAhead ahead(production);
    if (m_showActionNotes)
        ahead.actionNotesForScriptParts(partIDs);
    if (m_showDialogueChanges)
        ahead.dialogChangesForScriptParts(partIDs);
    const PickLists* lists = production.pickLists();
    const auto colorFor = [lists](qint64 key) {
        // Black stands in when there are no pick lists or the key is 0.
        return lists && key > 0 ? colorOf(lists->colorForColorKey(key)) : QColor(Qt::black);
    };
    const QString omitted = LocalizedStrings::text("OMITTED");

    for (const qsizetype at : std::as_const(m_partsOnPage)) {
        const ScriptPart& part = *m_allParts[at];
        if (part.scriptPartID() <= 0)
            continue;
        if (m_showActionNotes) {
            const qsizetype before = m_heldActionNotes.records().size();
            production.retainActionNotes(m_heldActionNotes.records(), part.scriptPartID());
            QList<std::shared_ptr<ActionNote>> notes = m_heldActionNotes.records().mid(before);
            record::stableSort(notes, &ActionNote::sortByScriptPartIDLinkLocation);
            for (const auto& note : std::as_const(notes)) {
                // A note needs both the flag and a caption to get a box. The same two tests apply
                // to dialogue changes further down.
                if (note->includeOnLinedScriptFlag() != 1)
                    continue;
                const QString caption = captions.forActionNote(*note, part.sceneID());
                if (caption.isEmpty())
                    continue;
                Note kept;
                kept.actionNote = note;
                kept.box.part = at;
                kept.box.upper = caption;
                // A change type of 2 shows the word for omitted in place of the note's own text.
                kept.box.lower = note->changeType() == 2 ? omitted : textOf(note->note());
                // The heights are measured from the final texts and for the column's width, so
                // upper and lower must be set first.
                kept.box.upperHeight =
                    scriptpage::noteCellHeight(kept.box.upper, scriptpage::NoteColumn::Action);
                kept.box.lowerHeight =
                    scriptpage::noteCellHeight(kept.box.lower, scriptpage::NoteColumn::Action);
                kept.box.color = colorFor(note->firstShotFlag() == 1 ? 1 : 2);
                m_actionNotes.append(kept);
            }
        }
        if (m_showDialogueChanges) {
            const qsizetype before = m_heldDialogChanges.records().size();
            production.retainDialogChanges(m_heldDialogChanges.records(), part.scriptPartID());
            QList<std::shared_ptr<DialogChange>> changes = m_heldDialogChanges.records().mid(before);
            record::stableSort(changes, &DialogChange::sortByScriptPartVersionLinkLocation);
            for (const auto& change : std::as_const(changes)) {
                if (change->includeOnLinedScriptFlag() != 1)
                    continue;
                const QString caption = captions.forDialogChange(*change, part.sceneID());
                if (caption.isEmpty())
                    continue;
                Note kept;
                kept.dialogChange = change;
                kept.box.part = at;
                kept.box.upper = caption;
                // Type 2 shows only the link word. Type 3 puts the character name, indented by
                // five spaces, on a line above the dialogue. Other types show the dialogue alone.
                switch (change->changeType()) {
                case 2:
                    kept.box.lower = textOf(change->linkWord());
                    break;
                case 3:
                    kept.box.lower = QStringLiteral("     ") + textOf(change->characterName()) + u'\n' +
                                     textOf(change->dialog());
                    break;
                default:
                    kept.box.lower = textOf(change->dialog());
                    break;
                }
                kept.box.upperHeight =
                    scriptpage::noteCellHeight(kept.box.upper, scriptpage::NoteColumn::Dialogue);
                kept.box.lowerHeight =
                    scriptpage::noteCellHeight(kept.box.lower, scriptpage::NoteColumn::Dialogue);
                // The type goes through two steps: type 3 gives key 4, and the pick lists give
                // that key's colour.
                kept.box.color = colorFor(changeColorKey(change->changeType()));
                m_dialogueChanges.append(kept);
            }
        }
    }
}

void ScriptPageContent::gatherCameraLines(Production& production)
{
    // Also guards the first() below, which needs a list that is not empty.
    if (m_partsOnPage.isEmpty())
        return;
    scriptpage::PageParts positions;
    // Positions are taken over all gathered parts, not just those of the page, so a mark above the
    // page can be compared with the page's first part.
    positions.setParts(m_allParts);
    const qsizetype first = m_partsOnPage.first();
    QSet<qint64> onPage;
    for (const qsizetype at : std::as_const(m_partsOnPage))
        onPage.insert(m_allParts[at]->scriptPartID());
    QSet<qint64> lineIDs;
    for (const auto& scene : m_scenes.records()) {
        QList<std::shared_ptr<SceneCoverage>> rows;
        production.getSceneCoverage(rows, scene->sceneID(), 0);
        for (const auto& row : std::as_const(rows)) {
            // A camera line can turn up under more than one scene of the page and is kept once.
            // Its ID is noted only when it is shown, so a row rejected for one scene is tested
            // again under the next.
            if (!row || lineIDs.contains(row->cameraLineID()))
                continue;
            const auto& marks = row->cameraLineParts();
            bool shown = std::any_of(marks.cbegin(), marks.cend(), [&](const auto& mark) {
                return mark && onPage.contains(mark->scriptPartIDStart());
            });
            // A line passes over the page: a stroke begins above it and runs on to a mark at or
            // below its first part, or to the end of the scene.
            for (qsizetype i = 0; !shown && i < marks.size(); ++i) {
                const auto& x = marks[i];
                if (!x || !scriptpage::isStrokeMark(x->lineType()) ||
                    positions.positionOf(x->scriptPartIDStart()) >= first)
                    continue;
                bool later = false;
                // Say the page's first part is at position 10 and a stroke begins at 4. Later
                // course marks at 7 and 12 show the line, because 12 is reached. With a mark at 7
                // alone this stroke does not count, and with no later mark in its scene it does.
                // The marks are taken in their list order, and those of another scene are passed
                // over.
                for (qsizetype k = i + 1; k < marks.size() && !shown; ++k) {
                    const auto& y = marks[k];
                    if (!y || !scriptpage::isCourseMark(y->lineType()) || y->sceneID() != x->sceneID())
                        continue;
                    later = true;
                    shown = positions.positionOf(y->scriptPartIDStart()) >= first;
                }
                shown = shown || !later;
            }
            if (!shown)
                continue;
            lineIDs.insert(row->cameraLineID());
            m_cameraLines.append(row);
        }
    }
    record::stableSort(m_cameraLines, &SceneCoverage::sortByShotIDCamera);
    // A zone of 0 becomes the shot looks' first zone; one outside 1 to 5 is placed as zone 5.
    const qint64 firstZone = production.pickLists() ? production.pickLists()->firstZoneForShootLooks() : 5;
    for (const auto& row : std::as_const(m_cameraLines)) {
        // The 0 is replaced before the range test, so a first zone outside 1 to 5 is caught as
        // well. With a first zone of 3, a row's 0 becomes 3, 2 stays 2 and 7 becomes 5.
        qint64 zone = row->zone() == 0 ? firstZone : row->zone();
        if (zone < 1 || zone > 5)
            zone = 5;
        // Written into the row itself, so whoever reads m_cameraLines afterwards finds a zone from
        // 1 to 5.
        row->setZone(zone);
    }
}
