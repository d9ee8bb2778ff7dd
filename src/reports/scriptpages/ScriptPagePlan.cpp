/*
 * Turns the gathered content of a script page into a list of printed pages. Every part is measured
 * and its text wrapped first; an outer loop then takes as many parts as fit one page, and an inner
 * loop prints that batch again until its camera lines and note boxes are placed. Parts, lines and
 * notes are passed around as positions in the content's lists, so those lists must keep their
 * order while the plan is made. On each page the parts are placed before anything else, because
 * the lines and boxes are set against their rectangles.
 */
#include "reports/scriptpages/ScriptPagePlan.h"

#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "platform/core/Log.h"
#include "queries/SceneCoverage.h"
#include "reports/scriptpages/ScriptPageContent.h"

#include <QSet>

namespace
{

// The scene numbers in both margins: beside each heading, and for a scene without a heading beside
// its first part on the page.
QList<ScriptPagePlan::SceneNumber> sceneNumbersOf(const QList<scriptpage::PlacedPart>& parts,
                                                  const ScriptPageContent& content)
{
    QList<ScriptPagePlan::SceneNumber> numbers;
    const auto& all = content.allScriptPartsForScenesOnThisPage();
    const scriptpage::ElementGeometry& e = content.elements();
    qint64 previousScene = 0;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const ScriptPart& part = *all[parts[i].part];
        const Scene* scene = content.sceneOf(part.sceneID());
        // The first part on a page counts as a new scene even when its scene began on the page
        // before, so a scene without a heading gets its number again where it continues.
        const bool newScene = i == 0 || part.sceneID() != previousScene;
        // Taken over before the part can be skipped, so that the next part is compared with its
        // direct neighbour.
        previousScene = part.sceneID();
        if (!scene)
            continue;
        double left = 0;
        if (part.partType() == ScriptPart::SceneHeading)
            left = e.headingLeft;
        else if (scene->hasHeading() == 0 && newScene)
            left = e.actionLeft;
        else
            continue;
        const QString number = scene->sceneNumber().value_or(QString());
        const double y = parts[i].rect.y();
        // Two boxes per number, measured from the unshifted indent: with left 108 and an action
        // width of 400 the first spans x 58 to 108 and the second 520 to 570.
        numbers.append({QRectF(left - 50, y, 50, 12), number});
        numbers.append({QRectF(left + e.actionWidth * 0.94 + 36, y, 50, 12), number});
    }
    return numbers;
}

} // namespace

ScriptPagePlan ScriptPagePlan::make(const ScriptPageContent& content, const PrintInfo& printInfo)
{
    ScriptPagePlan plan;
    plan.printInfo = printInfo;
    const double W = printInfo.width;
    const double H = printInfo.height;
    const auto& all = content.allScriptPartsForScenesOnThisPage();
    const scriptpage::ElementGeometry& elements = content.elements();

    // Heights and texts run parallel to the content's parts, with an entry even for those that are
    // not on this script page; placement and painting look them up by position.
    QList<double> heights;
    heights.reserve(all.size());
    plan.texts.reserve(all.size());
    for (const auto& part : all) {
        heights.append(scriptpage::scriptPartHeight(*part, elements));
        const Scene* scene = content.sceneOf(part->sceneID());
        // A part whose scene is not among the current ones keeps its own text.
        plan.texts.append(scriptpage::partText(*part, elements, scene && scene->includedFlag() != 1));
    }

    scriptpage::PageParts page;
    page.setParts(all);
    for (const auto& scene : content.scenesOnThisPage())
        page.sceneIDs.append(scene->sceneID());
    scriptpage::LineStyle style = content.lineStyle();
    style.paperWidth = W;
    style.paperHeight = H;
    const auto& lines = content.cameraLines();
    QList<scriptpage::BoxNote> actionNotes;
    for (const auto& note : content.actionNotes())
        actionNotes.append(note.box);
    QList<scriptpage::BoxNote> dialogueChanges;
    for (const auto& change : content.dialogueChanges())
        dialogueChanges.append(change.box);
    QList<bool> noteIncluded(actionNotes.size(), false);
    QList<bool> changeIncluded(dialogueChanges.size(), false);

    // A copy, since placeParts takes out the parts it has placed.
    QList<qsizetype> partsLeft = content.scriptPartsOnThisPage();
    // Without parts there is nothing to set lines or notes against, yet the script page still gets
    // one page that carries its label.
    if (partsLeft.isEmpty()) {
        Page only;
        only.label = content.scriptPage();
        plan.pages.append(only);
        return plan;
    }

    int p = 0;
    QString label = content.scriptPage();
    bool capped = false;
    while (!partsLeft.isEmpty() && !capped) {
        // At least one part is placed each time, cut if need be, so the outer loop comes to an
        // end.
        const QList<scriptpage::PlacedPart> batch =
            scriptpage::placeParts(partsLeft, all, heights, elements, p, W, H);
        QList<qsizetype> batchPositions;
        for (const scriptpage::PlacedPart& placed : batch)
            batchPositions.append(placed.part);
        const QSet<qsizetype> inBatch(batchPositions.cbegin(), batchPositions.cend());
        // Positions of the notes that belong to a part of this batch and have no box yet.
        const auto offered = [&](const QList<scriptpage::BoxNote>& notes, const QList<bool>& included) {
            QList<qsizetype> here;
            for (qsizetype k = 0; k < notes.size(); ++k)
                if (!included[k] && inBatch.contains(notes[k].part))
                    here.append(k);
            return here;
        };
        QList<qsizetype> linesLeft;
        for (qsizetype k = 0; k < lines.size(); ++k)
            linesLeft.append(k);
        QList<qsizetype> notesHere =
            content.showActionNotes() ? offered(actionNotes, noteIncluded) : QList<qsizetype>();
        QList<qsizetype> changesHere =
            content.showDialogueChanges() ? offered(dialogueChanges, changeIncluded) : QList<qsizetype>();

        // Runs at least once per batch, and again while lines, notes or changes are left over.
        for (;;) {
            Page printed;
            printed.index = p;
            printed.label = label;
            // The same parts at the same offsets on every page of the batch.
            QList<qsizetype> again = batchPositions;
            // The placing empties the list it is given, so each round needs a fresh copy. What
            // fits does not depend on p, which moves the rectangles down by whole paper heights:
            // at 792 points the first part stands at y 50 for p 0 and at 842 for p 1.
            printed.parts = scriptpage::placeParts(again, all, heights, elements, p, W, H);
            for (const scriptpage::PlacedPart& placed : printed.parts)
                page.rects[placed.part] = placed.rect;
            page.setOnPage(batchPositions);
            printed.sceneNumbers = sceneNumbersOf(printed.parts, content);

            if (!linesLeft.isEmpty()) {
                QList<scriptpage::SlotRow> rows;
                for (const qsizetype k : std::as_const(linesLeft)) {
                    // Measured anew each round, as the rectangles have moved with p.
                    const scriptpage::LineSpan span = scriptpage::spanOf(*lines[k], page);
                    rows.append({k, lines[k]->zone(), span.top, span.bottom});
                }
                // One answer per row: a row that got no slot keeps its line for the next repeat,
                // in the same order.
                const QList<bool> dealt = scriptpage::fillSlots(printed.slotColumns, rows);
                scriptpage::arrangeSlots(printed.slotColumns);
                printed.lines = scriptpage::drawCameraLines(printed.slotColumns, lines, page, p, style);
                QList<qsizetype> still;
                for (qsizetype r = 0; r < rows.size(); ++r)
                    if (!dealt[r])
                        still.append(rows[r].line);
                linesLeft = still;
            }
            if (!notesHere.isEmpty()) {
                printed.actionBoxes = scriptpage::placeNoteBoxes(notesHere, actionNotes, page, p, W, H,
                                                                 scriptpage::NoteColumn::Action);
                for (const scriptpage::NoteBox& box : std::as_const(printed.actionBoxes))
                    noteIncluded[box.note] = true;
            }
            if (!changesHere.isEmpty()) {
                printed.dialogueBoxes = scriptpage::placeNoteBoxes(changesHere, dialogueChanges, page, p, W,
                                                                   H, scriptpage::NoteColumn::Dialogue);
                for (const scriptpage::NoteBox& box : std::as_const(printed.dialogueBoxes))
                    changeIncluded[box.note] = true;
            }
            plan.pages.append(printed);
            // Tested before the limit, so a plan that is complete at exactly MaxPages is not
            // reported as cut short.
            if (linesLeft.isEmpty() && notesHere.isEmpty() && changesHere.isEmpty())
                break;
            if (plan.pages.size() >= MaxPages) {
                capped = true;
                break;
            }
            // p stays equal to the number of pages appended so far, so a page's index is its place
            // in the plan.
            ++p;
            // Built from the plain page name, so suffixes do not pile up: page 12 may run 12, 12
            // (dup), 12 (cont), 12 (dup).
            label = content.scriptPage() + QStringLiteral(" (dup)");
        }
        if (!partsLeft.isEmpty() && !capped) {
            if (plan.pages.size() >= MaxPages) {
                capped = true;
                break;
            }
            ++p;
            label = content.scriptPage() + QStringLiteral(" (cont)");
        }
    }
    // The plan keeps the pages made so far; parts and marks still waiting are left out of it.
    if (capped)
        qCWarning(lcCorvina) << "Lined script page" << content.scriptPage() << "stops at" << MaxPages
                             << "printed pages";
    return plan;
}
