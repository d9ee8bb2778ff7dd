/*
 * Shows a scene's script parts as fields on a page and carries out the edits to their order,
 * dialogue numbers and heading. The parts are borrowed from the production and sorted, and
 * prepScript() lays them out; a field's tag is the part's index in m_scriptParts, so list,
 * selection and layout have to change together. An edit writes inside a named command of the
 * window, brings the list in line with the result, then lays out and highlights again. The
 * read-only state is checked before an edit starts. Parts taken by loadScriptParts() go back
 * through giveBackScriptParts().
 */
#include "editors/SceneScriptPartsPanel.h"

#include "Shared_Classes/Database_Classes/CameraLinePart.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "editors/SceneWindowController.h"
#include "platform/core/LocalizedStrings.h"
#include "queries/DayListEdits.h"
#include "store/Borrowing.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/RecordSort.h"
#include "ui/AlertWindowController.h"
#include "ui/DocumentDelegate.h"
#include "ui/EditorTexts.h"
#include "ui/SceneScriptView.h"
#include "ui/ScriptFieldsView.h"
#include "ui/StatusColors.h"
#include "ui_SceneWindowController.h"

#include <QCheckBox>
#include <QEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>

using editors::text;

namespace
{

// Tells a widget's resizes.
class ResizeFilter : public QObject
{
public:
    // The parent owns the filter, so it goes when the parent goes and the callback may refer to
    // that parent.
    ResizeFilter(QObject* parent, std::function<void()> resized)
        : QObject(parent), m_resized(std::move(resized))
    {
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The callback runs before the watched widget handles the event itself. Returning false
        // lets the event go on to it.
        if (event->type() == QEvent::Resize)
            m_resized();
        return false;
    }

private:
    std::function<void()> m_resized;
};

} // namespace

SceneScriptPartsPanel::SceneScriptPartsPanel(SceneWindowController& window, Ui::SceneWindowController& ui)
    : QObject(&window), m_window(window), m_ui(ui), m_production(window.production())
{
    m_scriptView = new SceneScriptView;
    m_fieldsView = new ScriptFieldsView(m_scriptView);
    m_fieldsView->setClickable(&SceneScriptLayout::clickable);
    m_fieldsView->setHighlightable(&SceneScriptLayout::highlightable);
    // The scroll area must not stretch the view, because placeScriptView() sets its size by hand.
    // setWidget() makes the scroll area the owner of the view, and with it of the fields view
    // inside.
    m_ui.scrScript->setWidgetResizable(false);
    m_ui.scrScript->setWidget(m_scriptView);
    m_fieldsView->setFieldBackground(Qt::white);
    // A resize only centres the page again; the parts are not laid out anew.
    m_ui.scrScript->viewport()->installEventFilter(new ResizeFilter(this, [this] { placeScriptView(); }));
    connect(m_fieldsView, &ScriptFieldsView::fieldClicked, this,
            &SceneScriptPartsPanel::scriptPartSingleClicked);
    connect(m_fieldsView, &ScriptFieldsView::fieldDoubleClicked, this,
            &SceneScriptPartsPanel::scriptPartDoubleClicked);
    connect(m_ui.cmdScriptPartAdd, &QPushButton::clicked, this, &SceneScriptPartsPanel::addScriptPart);
    connect(m_ui.cmdScriptPartDelete, &QPushButton::clicked, this, &SceneScriptPartsPanel::deleteScriptPart);
    connect(m_ui.cmdScriptPartUp, &QPushButton::clicked, this, &SceneScriptPartsPanel::scriptPartUp);
    connect(m_ui.cmdScriptPartDown, &QPushButton::clicked, this, &SceneScriptPartsPanel::scriptPartDown);
    // clicked comes from the user alone, so the setChecked() calls in the handlers below do not
    // start another heading change.
    connect(m_ui.chkHasHeading, &QCheckBox::clicked, this, &SceneScriptPartsPanel::hasHeadingChanged);
}

void SceneScriptPartsPanel::loadScriptParts()
{
    const std::shared_ptr<Scene> scene = m_window.scene();
    if (!scene || !m_production)
        return;
    // Nothing here gives back parts that are already held, so call giveBackScriptParts() before
    // loading another scene.
    m_production->retainScriptParts(m_scriptParts, scene->sceneID());
    // The order must stand before prepScript(), since clicks come back as positions in this list.
    record::stableSort(m_scriptParts, &ScriptPart::sortByPageOrder);
    m_selectedScriptPartIndex = -1;
    m_visibleSection = QPoint();
    prepScript();
    m_fieldsView->setHighlightedTag(-1, QColor());
}

void SceneScriptPartsPanel::giveBackScriptParts()
{
    // Parts that still exist are released with false; the deleting paths below pass true for the
    // part they removed.
    if (m_production && !m_scriptParts.isEmpty())
        m_production->releaseScriptParts(m_scriptParts, false);
    m_scriptParts.clear();
}

bool SceneScriptPartsPanel::numbersDialogue() const
{
    // Only the exact value Y turns numbering on. Without a production or pick lists dialogue
    // counts as unnumbered.
    const PickLists* lists = m_production ? m_production->pickLists() : nullptr;
    return lists && lists->valueForSetting(QStringLiteral("NUMBERDIALOGUE")) == QLatin1String("Y");
}

// Rebuilds the whole layout from the scene and the held parts; with no scene or production it lays
// out an empty page. It leaves Delete disabled and sets no highlight, so a caller that keeps a
// selection follows it with highlightSelectedScriptPart().
void SceneScriptPartsPanel::prepScript()
{
    if (!m_fieldsView)
        return;
    SceneScriptLayout::Scene data;
    if (m_window.scene() && m_production) {
        const Scene& s = *m_window.scene();
        data.act = text(s.act());
        data.scriptPageNumber = text(s.scriptPageNumber());
        data.omitted = s.includedFlag() == 0;
        if (!data.act.isEmpty()) {
            // The act opens or closes by the scenes of the scene's own list.
            Borrowing<Scene> list(m_production, &ProductionCache::releaseScenes);
            // The neighbours depend on which list the scene belongs to: current scenes in sort
            // order, older versions by number and revision, and scenes without a number in order
            // of entry.
            if (s.currentVersionFlag() == 1) {
                m_production->retainScenesCurrent(list.records());
                record::stableSort(list.records(), &Scene::sortBySortOrder);
            } else if (!text(s.sceneNumber()).isEmpty()) {
                m_production->retainScenesPrevious(list.records());
                record::stableSort(list.records(), &Scene::sortBySceneNumberRevision);
            } else {
                m_production->retainScenesWishList(list.records());
                SceneWindowController::inOrderOfEntry(list.records());
            }
            const auto& scenes = list.records();
            // The search compares shared pointers, so it finds the scene only if the list holds
            // the very object the window shows. If it is not found, the act marks keep their
            // defaults.
            const qsizetype at = scenes.indexOf(m_window.scene());
            if (at >= 0) {
                // With acts 1, 1, 2, 2 the third scene opens act 2, as the one before has act 1,
                // but does not close it; the fourth closes it as the last in the list. A lone
                // scene does both.
                data.actOpens = at == 0 || text(scenes.at(at - 1)->act()) != data.act;
                data.actCloses = at == scenes.size() - 1 || text(scenes.at(at + 1)->act()) != data.act;
            }
        }
        for (const auto& part : m_scriptParts)
            data.parts.append({text(part->pageNumber()), part->partType(), text(part->character()),
                               text(part->dialogueNumber()), text(part->scriptText()), 0});
    }
    const SceneScriptLayout layout(
        m_production ? ScriptViewLayout::Metrics::of(*m_production) : ScriptViewLayout::Metrics(),
        LocalizedStrings::text("OMITTED"), LocalizedStrings::text("ENDOF") + QStringLiteral(" %1"));
    const int areaWidth = m_ui.scrScript->viewport()->width();
    m_scriptLayout = layout.layOut(data, areaWidth);
    // layOut() fills in the line count of each part, which started at 0 above; it is copied back
    // to the records in memory and not saved here.
    for (qsizetype i = 0; i < m_scriptParts.size() && i < data.parts.size(); ++i)
        m_scriptParts.at(i)->setLines(data.parts.at(i).lines);
    m_fieldsView->setFields(m_scriptLayout.layout);
    placeScriptView();
    m_ui.cmdScriptPartDelete->setEnabled(false);
}

void SceneScriptPartsPanel::placeScriptView()
{
    // The page sits centred in the scroll area, whatever its width.
    const int areaWidth = m_ui.scrScript->viewport()->width();
    // A viewport 800 wide puts the page at 400 - 270 = 130. At 500 the result is -20: the layout
    // keeps that value, while the widget is placed at 0 so that its left edge stays reachable.
    m_scriptLayout.x = double(areaWidth) / 2 - 270;
    const int x = std::max(0, int(m_scriptLayout.x));
    m_fieldsView->move(x, 0);
    // The view is never narrower than the viewport, nor than the page with its offset, so a narrow
    // window scrolls sideways instead of cutting the page off.
    m_scriptView->setFixedSize(std::max(areaWidth, x + int(ScriptViewLayout::ViewWidth)),
                               int(std::ceil(m_scriptLayout.layout.height)));
}

void SceneScriptPartsPanel::setPartButtons()
{
    // The index is checked against the list at both ends, since a click stores its tag unchecked.
    // With three parts, index 0 allows only Down, index 2 only Up and index 1 both.
    const bool selected = m_selectedScriptPartIndex >= 0 && m_selectedScriptPartIndex < m_scriptParts.size();
    const bool writable = !m_window.readOnly();
    m_ui.cmdScriptPartDelete->setEnabled(selected && writable);
    m_ui.cmdScriptPartUp->setEnabled(selected && writable && m_selectedScriptPartIndex > 0);
    m_ui.cmdScriptPartDown->setEnabled(selected && writable &&
                                       m_selectedScriptPartIndex < m_scriptParts.size() - 1);
}

void SceneScriptPartsPanel::highlightSelectedScriptPart()
{
    if (!m_fieldsView)
        return;
    // An index of -1 takes the highlight away, which is how deleteScriptPart() clears the page.
    m_fieldsView->setHighlightedTag(m_selectedScriptPartIndex, StatusColors::yellowColor());
    setPartButtons();
    scrollToVisibleSection();
}

void SceneScriptPartsPanel::scrollToVisibleSection()
{
    // The timer fires after this call has returned, when the area may be gone, hence the guarded
    // pointer. The section is copied so that a later click cannot change the target of this
    // scroll.
    QPointer<QScrollArea> area(m_ui.scrScript);
    const QPoint section = m_visibleSection;
    // A zero timer waits for the event loop, so the scroll bars can take up the new size first.
    // With the panel as context, the call is dropped if the panel is destroyed.
    QTimer::singleShot(0, this, [area, section] {
        if (!area)
            return;
        area->horizontalScrollBar()->setValue(section.x());
        area->verticalScrollBar()->setValue(section.y());
    });
}

void SceneScriptPartsPanel::scriptPartSingleClicked(qint64 tag)
{
    // The position is taken before the highlight, which scrolls to it again, so a click leaves the
    // page where it was.
    m_visibleSection =
        QPoint(m_ui.scrScript->horizontalScrollBar()->value(), m_ui.scrScript->verticalScrollBar()->value());
    m_selectedScriptPartIndex = int(tag);
    highlightSelectedScriptPart();
}

void SceneScriptPartsPanel::scriptPartDoubleClicked(qint64 tag)
{
    // A tag outside the list is ignored here, because it is used as an index at once.
    if (tag < 0 || tag >= m_scriptParts.size())
        return;
    m_selectedScriptPartIndex = int(tag);
    // The editor may change the part's text or type, so the page is laid out again after it.
    editScriptPart(m_scriptParts.at(tag), false);
    prepScript();
    highlightSelectedScriptPart();
}

void SceneScriptPartsPanel::editScriptPart(const std::shared_ptr<ScriptPart>& part, bool isNew)
{
    // The part editor writes; a production that may not be changed opens none.
    if (!part || !m_window.scene() || m_window.readOnly())
        return;
    if (DocumentDelegate* document = m_window.documentDelegate())
        document->runScriptPartEditor(part, m_window.scene(), m_production, isNew, m_window.window());
}

void SceneScriptPartsPanel::addScriptPart()
{
    m_window.endEditing();
    if (!m_window.scene() || !m_production || m_window.readOnly())
        return;
    // A selected part passes its page number on to the new one. With none selected the last part
    // does, and in an empty scene the page number is empty.
    const bool selected = m_selectedScriptPartIndex >= 0 && m_selectedScriptPartIndex < m_scriptParts.size();
    auto part = std::make_shared<ScriptPart>();
    part->setSceneID(m_window.scene()->sceneID());
    part->setPartType(ScriptPart::Action);
    if (selected)
        part->setPageNumber(m_scriptParts.at(m_selectedScriptPartIndex)->pageNumber());
    else
        part->setPageNumber(m_scriptParts.isEmpty() ? record::Text(QString())
                                                    : m_scriptParts.last()->pageNumber());
    const int at = selected ? m_selectedScriptPartIndex + 1 : int(m_scriptParts.size());
    const bool added = m_window.runCommand("script_part_add", [&](auto&) {
        part->insertIntoDatabase(m_production);
        // An insert that leaves the ID at 0 has failed; stopping here keeps the other parts' page
        // order as it was.
        if (part->scriptPartID() == 0)
            return;
        // With five parts and index 1 selected, at is 2: the first two keep orders 1 and 2, the
        // last three become 4, 5 and 6, and the new part takes the free 3.
        for (qsizetype i = 0; i < m_scriptParts.size(); ++i)
            m_scriptParts.at(i)->setPageOrder(i < at ? i + 1 : i + 2);
        part->setPageOrder(at + 1);
        part->save();
        for (const auto& other : m_scriptParts)
            other->save();
    });
    // The held parts may already carry the shifted page orders, so the scene is shown again and
    // the new part never enters the list.
    if (!added || part->scriptPartID() == 0) {
        m_window.showSceneAgain();
        return;
    }
    // The part did not come through retainScriptParts(), so its use is counted and it is added to
    // the production's list by hand. The panel can then give it back like the others.
    part->setUserCount(part->userCount() + 1);
    m_production->scriptParts().append(part);
    m_scriptParts.insert(at, part);
    m_selectedScriptPartIndex = at;
    prepScript();
    // The view's height is known only after prepScript(). A view of 1500 in a viewport of 600
    // gives 1500 - 600 + 20 = 920, which the scroll bar limits to its end; a page shorter than the
    // viewport gives 0 at the least.
    m_visibleSection =
        QPoint(m_ui.scrScript->horizontalScrollBar()->value(),
               std::max(0, m_scriptView->height() - m_ui.scrScript->viewport()->height() + 20));
    highlightSelectedScriptPart();
    editScriptPart(part, true);
    // The part was created as Action, so whether it is speech can be judged only after the editor
    // has been open. Only then do the later dialogue numbers need to move on.
    if (ScriptPart::isSpeech(part->partType()) && numbersDialogue())
        resetScriptPartsPageOrder(true);
    prepScript();
    highlightSelectedScriptPart();
}

void SceneScriptPartsPanel::deleteScriptPart()
{
    m_window.endEditing();
    if (!m_window.scene() || !m_production || m_window.readOnly() || m_selectedScriptPartIndex < 0 ||
        m_selectedScriptPartIndex >= m_scriptParts.size())
        return;
    // The alert answers with the button's place, counted from 1: NO is 1 and YES is 2. Only YES
    // goes on.
    if (AlertWindowController::run(LocalizedStrings::text("MESSAGE89TITLE"),
                                   LocalizedStrings::text("MESSAGE89"), LocalizedStrings::text("NO"),
                                   LocalizedStrings::text("YES")) != 2)
        return;
    const std::shared_ptr<ScriptPart> part = m_scriptParts.at(m_selectedScriptPartIndex);
    // Removing an action leaves the dialogue numbers without a gap, so renumbering is needed only
    // when a spoken part goes.
    const bool renumber = ScriptPart::isSpeech(part->partType()) && numbersDialogue();
    // The work is done on a copy, so a failed command leaves m_scriptParts with the part still in
    // it.
    QList<std::shared_ptr<ScriptPart>> rest = m_scriptParts;
    rest.removeAt(m_selectedScriptPartIndex);
    const bool deleted = m_window.runCommand("script_part_delete", [&](auto& touched) {
        // The camera line parts that refer to this script part are deleted before it, in the same
        // command, so none is left pointing at a missing part.
        for (const auto& line : m_production->cameralinePartsForScriptPartID(part->scriptPartID()))
            line->deleteFromDatabase();
        part->deleteFromDatabase();
        qint64 dialogue = 0;
        for (qsizetype i = 0; i < rest.size(); ++i) {
            const auto& other = rest.at(i);
            // A reread is registered before the part is changed, so that a refused command can
            // bring memory back to what the file holds. The lambda has its own shared pointer and
            // keeps the part alive.
            touched.push_back([other, production = m_production] {
                DayListEdits::reread(other, other->scriptPartID(), production);
            });
            other->setPageOrder(i + 1);
            // The count covers spoken parts only: when the second of three speeches is deleted,
            // the third becomes number 2.
            if (renumber && ScriptPart::isSpeech(other->partType()))
                other->setDialogueNumber(QString::number(++dialogue));
            other->save();
        }
    });
    if (!deleted) {
        prepScript();
        return;
    }
    QList<std::shared_ptr<ScriptPart>> gone{part};
    // The record is released only after the delete has gone through, with true because it no
    // longer exists in the database.
    m_production->releaseScriptParts(gone, true);
    m_scriptParts = rest;
    m_selectedScriptPartIndex = -1;
    prepScript();
    // No part is selected now, and none shows as selected.
    highlightSelectedScriptPart();
}

void SceneScriptPartsPanel::scriptPartUp()
{
    moveScriptPart(-1);
}

void SceneScriptPartsPanel::scriptPartDown()
{
    moveScriptPart(1);
}

void SceneScriptPartsPanel::moveScriptPart(int by)
{
    m_window.endEditing();
    const int from = m_selectedScriptPartIndex;
    const int to = from + by;
    // Both ends are checked, so Up on the first part and Down on the last do nothing.
    if (!m_window.scene() || m_window.readOnly() || from < 0 || from >= m_scriptParts.size() || to < 0 ||
        to >= m_scriptParts.size())
        return;
    m_scriptParts.move(from, to);
    m_selectedScriptPartIndex = to;
    // Dialogue is renumbered only if the moved part is speech; moving any other part leaves the
    // speeches in the same order among themselves.
    resetScriptPartsPageOrder(ScriptPart::isSpeech(m_scriptParts.at(to)->partType()) && numbersDialogue());
    prepScript();
    highlightSelectedScriptPart();
}

// Writes every part again, not just those that moved, in one command. For action, speech, action,
// speech the page orders are 1 to 4, and with renumber the speeches get dialogue numbers 1 and 2.
void SceneScriptPartsPanel::resetScriptPartsPageOrder(bool renumber)
{
    const bool saved = m_window.runCommand("script_part_order", [&](auto& touched) {
        qint64 dialogue = 0;
        for (qsizetype i = 0; i < m_scriptParts.size(); ++i) {
            const auto& part = m_scriptParts.at(i);
            touched.push_back([part, production = m_production] {
                DayListEdits::reread(part, part->scriptPartID(), production);
            });
            part->setPageOrder(i + 1);
            if (renumber && ScriptPart::isSpeech(part->partType()))
                part->setDialogueNumber(QString::number(++dialogue));
            part->save();
        }
    });
    // A refused order shows the parts as the file holds them.
    if (!saved)
        record::stableSort(m_scriptParts, &ScriptPart::sortByPageOrder);
}

// The box has already changed when this runs, so each path that refuses or declines must set it
// back to the scene's real state.
void SceneScriptPartsPanel::hasHeadingChanged()
{
    m_window.endEditing();
    if (!m_window.scene() || m_window.readOnly()) {
        m_ui.chkHasHeading->setChecked(m_window.scene() && m_window.scene()->hasHeading() == 1);
        return;
    }
    // Taking the heading away deletes its script part, so it is always confirmed first.
    if (m_window.scene()->hasHeading() == 1) {
        if (AlertWindowController::run(LocalizedStrings::text("MESSAGE94TITLE"),
                                       LocalizedStrings::text("MESSAGE94"), LocalizedStrings::text("NO"),
                                       LocalizedStrings::text("YES")) == 2)
            changeHasHeading();
        else
            m_ui.chkHasHeading->setChecked(true);
        return;
    }
    // createSceneHeadingScriptPart() makes no part without a location, so the flag is not set
    // either.
    if (m_window.scene()->sceneLocationID() == 0) {
        AlertWindowController::notice(LocalizedStrings::text("MESSAGE95TITLE"),
                                      LocalizedStrings::text("MESSAGE95"));
        m_ui.chkHasHeading->setChecked(false);
        return;
    }
    // With int/ext and extension both filled in, the heading is added without a question; if
    // either is missing, the user is asked first.
    if (m_window.scene()->intExtID() != 0 && !text(m_window.scene()->extension()).isEmpty()) {
        changeHasHeading();
        return;
    }
    if (AlertWindowController::run(LocalizedStrings::text("MESSAGE94TITLE"),
                                   LocalizedStrings::text("MESSAGE96"), LocalizedStrings::text("NO"),
                                   LocalizedStrings::text("YES")) == 1)
        m_ui.chkHasHeading->setChecked(false);
    else
        changeHasHeading();
}

void SceneScriptPartsPanel::changeHasHeading()
{
    if (m_window.scene()->hasHeading() == 1) {
        const auto heading = std::find_if(m_scriptParts.cbegin(), m_scriptParts.cend(), [](const auto& part) {
            return part->partType() == ScriptPart::SceneHeading;
        });
        const std::shared_ptr<ScriptPart> part = heading == m_scriptParts.cend() ? nullptr : *heading;
        const bool removed = m_window.runCommand("scene_heading_remove", [&](auto&) {
            // A scene may have the flag but no heading part; the flag is then cleared all the
            // same.
            if (part)
                part->deleteFromDatabase();
            m_window.scene()->setHasHeading(0);
            m_window.scene()->save();
        });
        // The list is changed only after the command succeeded. The remaining parts are then
        // numbered from 1 again to close the gap at the heading's place.
        if (removed && part) {
            m_scriptParts.removeOne(part);
            QList<std::shared_ptr<ScriptPart>> gone{part};
            m_production->releaseScriptParts(gone, true);
            resetScriptPartsPageOrder(false);
        }
    } else {
        // The flag has to be set first, because createSceneHeadingScriptPart() returns at once
        // unless the scene has a heading.
        m_window.saveScene([](Scene& scene) { scene.setHasHeading(1); });
        createSceneHeadingScriptPart();
    }
    // The box is set from the scene rather than from the click, so it agrees with the flag the
    // scene holds now.
    m_ui.chkHasHeading->setChecked(m_window.scene()->hasHeading() == 1);
    prepScript();
}

void SceneScriptPartsPanel::createSceneHeadingScriptPart()
{
    if (!m_window.scene() || !m_production || m_window.readOnly() || m_window.scene()->sceneID() < 1 ||
        m_window.scene()->hasHeading() != 1 || m_window.scene()->sceneLocationID() < 1)
        return;
    const auto found = std::find_if(m_scriptParts.cbegin(), m_scriptParts.cend(), [](const auto& part) {
        return part->partType() == ScriptPart::SceneHeading;
    });
    // An existing heading is reused and only its text is replaced, so repeated calls do not pile
    // up headings.
    std::shared_ptr<ScriptPart> heading = found == m_scriptParts.cend() ? nullptr : *found;
    const bool isNew = !heading;
    if (isNew) {
        heading = std::make_shared<ScriptPart>();
        heading->setSceneID(m_window.scene()->sceneID());
        heading->setPartType(ScriptPart::SceneHeading);
        heading->setPageNumber(m_window.scene()->scriptPageNumber());
    }
    const QString headingText = m_window.scene()->sceneHeading();
    const bool saved = m_window.runCommand("scene_heading_part", [&](auto&) {
        if (isNew) {
            heading->insertIntoDatabase(m_production);
            // Without an ID there is no record to save the text to; the same test after the
            // command ends the method.
            if (heading->scriptPartID() == 0)
                return;
        }
        heading->setScriptText(headingText);
        heading->save();
    });
    if (!saved || heading->scriptPartID() == 0)
        return;
    if (isNew) {
        heading->setUserCount(heading->userCount() + 1);
        m_production->scriptParts().append(heading);
        // The heading goes to the front, and the order reset below makes that lasting: it gets
        // page order 1 and a part that had 1 gets 2. Dialogue numbers stay, as a heading is not
        // counted among them.
        m_scriptParts.prepend(heading);
    }
    resetScriptPartsPageOrder(false);
    prepScript();
}
