/*
 * Keeps the notes of the window's scene in one list that the table model reads by pointer.
 * loadSceneCharacterNotes() is the centre: it gives back the old notes, fetches and sorts the new
 * ones, folds a doubled props note into one and then rebuilds the model and the row heights. The
 * editing paths (typing in a cell, the item picker, copying from another scene) finish with that
 * same load, so the table shows what is stored rather than what was typed. Because a load replaces
 * the note objects and resets the model, rows and selections from before it must not be reused
 * unchecked.
 */
#include "editors/SceneNotesTab.h"

#include "Shared_Classes/Database_Classes/Character.h"
#include "Shared_Classes/Database_Classes/CharacterInScene.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/SceneCharacterNote.h"
#include "Shared_Classes/Database_Classes/SmartListItem.h"
#include "editors/SceneNotesModel.h"
#include "editors/ScenePickerWindowController.h"
#include "editors/SceneWindowController.h"
#include "platform/widgets/ModalDialog.h"
#include "platform/widgets/WrappedRowHeights.h"
#include "queries/DayListEdits.h"
#include "queries/SmartListLearning.h"
#include "store/Borrowing.h"
#include "store/Production.h"
#include "store/RecordSort.h"
#include "ui/EditorTexts.h"
#include "ui/SmartListWindowController.h"
#include "ui/TableEditing.h"
#include "ui_SceneWindowController.h"

#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSet>
#include <QTableView>

#include <algorithm>

using editors::text;

namespace
{

// Each notes row as high as its items or notes need at their columns' widths, never lower than
// the table's row height. The texts are the model's, worked out when the list loaded.
void applyNoteRowHeights(QTableView* table)
{
    // The position of a name here is used as the model's column number, so the order must match
    // SceneNotesModel::Column: "characterItems" is at 2, which is Items, and "characterNotes" at
    // 4, which is Notes.
    static const QStringList columns = {QStringLiteral("character"), QStringLiteral("department"),
                                        QStringLiteral("characterItems"), QStringLiteral("spacer"),
                                        QStringLiteral("characterNotes")};
    const QAbstractItemModel* model = table->model();
    if (!model)
        return;
    WrappedRowHeights::apply(
        table, table, {QStringLiteral("characterItems"), QStringLiteral("characterNotes")},
        [model](int row, const QString& column) {
            return model->index(row, int(columns.indexOf(column))).data().toString();
        },
        model->rowCount(), columns);
}

} // namespace

SceneNotesTab::SceneNotesTab(SceneWindowController& window, Ui::SceneWindowController& ui)
    : QObject(&window), m_window(window), m_ui(ui), m_production(window.production())
{
    // The model keeps the address of the member list, so the list is refilled in place and each
    // refill needs a reload(). Edits come back through the lambda, where any column but Items
    // counts as the free notes; the model lets only those two through.
    m_notesModel = new SceneNotesModel(
        &m_sceneCharacterNotes,
        [this](int row, SceneNotesModel::Column column, const QString& typed) {
            setNoteText(row, column == SceneNotesModel::Items, typed);
        },
        this);
    QTableView* table = m_ui.lstSceneCharacterNotes;
    table->setModel(m_notesModel);
    keepEditsInPlace(table);
    table->setWordWrap(true);
    // A note taller than the list is read down to its end.
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->horizontalHeader()->setStretchLastSection(true);
    // Lowered to the width of the spacer column, which is 8 pixels.
    table->horizontalHeader()->setMinimumSectionSize(8);
    table->setColumnWidth(SceneNotesModel::Character, 150);
    table->setColumnWidth(SceneNotesModel::Items, 260);
    table->setColumnWidth(SceneNotesModel::Spacer, 8);
    // Heights follow the items' and notes' widths.
    connect(table->horizontalHeader(), &QHeaderView::sectionResized, this,
            [table] { applyNoteRowHeights(table); });
    connect(m_ui.cmdCopyFromScene, &QPushButton::clicked, this, &SceneNotesTab::copyCharacterNotesFromScene);
    connect(m_ui.cmdSelectItems, &QPushButton::clicked, this, &SceneNotesTab::selectCharacterItems);
    // The connection must follow setModel(), which gives the view a new selection model; one made
    // earlier would listen to the old one.
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        m_ui.cmdSelectItems->setEnabled(
            !m_window.readOnly() && !m_ui.lstSceneCharacterNotes->selectionModel()->selectedRows().isEmpty());
    });
    m_ui.cmdSelectItems->setEnabled(false);
}

void SceneNotesTab::giveBackNotes()
{
    // The model reads through the same list, so it is reset while the notes are still held and
    // again after the list is emptied. The second reload brings the cached texts and tints down to
    // zero rows as well.
    if (m_notesModel)
        m_notesModel->reload({});
    if (m_production && !m_sceneCharacterNotes.isEmpty())
        m_production->releaseSceneCharacterNotes(m_sceneCharacterNotes, false);
    m_sceneCharacterNotes.clear();
    if (m_notesModel)
        m_notesModel->reload({});
    // A model reset clears the selection without sending selectionChanged, so the button would
    // otherwise stay enabled with no row selected.
    m_ui.cmdSelectItems->setEnabled(false);
}

void SceneNotesTab::loadSceneCharacterNotes()
{
    // Given back before the checks below, so a window left without a scene ends up with an empty
    // table instead of the previous scene's notes.
    giveBackNotes();
    if (!m_window.scene() || !m_production)
        return;
    m_production->retainSceneCharacterNotesForSceneID(m_sceneCharacterNotes, m_window.scene()->sceneID());
    // Characters are read once for the list: numbers for the order, number and name for the texts.
    QHash<qint64, QPair<qint64, QString>> characters;
    {
        // Borrowed only for this block: the numbers and names are copied into the hash, which the
        // sort and the model texts use afterwards.
        Borrowing<Character> all(m_production, &ProductionCache::releaseCharacters);
        m_production->retainCharactersAll(all.records());
        for (const auto& character : all.records())
            characters.insert(character->characterID(),
                              {character->characterNumber(), text(character->characterName())});
    }
    // By character number, notes of no known character (the general props note) first, then by
    // department.
    std::stable_sort(m_sceneCharacterNotes.begin(), m_sceneCharacterNotes.end(),
                     [&characters](const auto& a, const auto& b) {
                         // A character missing from the hash sorts as -1, ahead of the numbered
                         // ones. With characters numbered 3 and 7, the props note comes first,
                         // then the departments of 3, then those of 7. The model's grouping of
                         // names and its tints depend on this order.
                         const qint64 na = characters.contains(a->characterID())
                                               ? characters.value(a->characterID()).first
                                               : -1;
                         const qint64 nb = characters.contains(b->characterID())
                                               ? characters.value(b->characterID()).first
                                               : -1;
                         if (na != nb)
                             return na < nb;
                         return a->departmentID() < b->departmentID();
                     });
    // One general props note: a second one at the head gives its texts to the first, then goes.
    if (m_sceneCharacterNotes.size() > 1 && SceneNotesModel::isGeneralProps(*m_sceneCharacterNotes.at(0)) &&
        SceneNotesModel::isGeneralProps(*m_sceneCharacterNotes.at(1)) && !m_window.readOnly()) {
        // Held by shared pointers of their own, so both notes stay valid while the list changes
        // below.
        const std::shared_ptr<SceneCharacterNote> first = m_sceneCharacterNotes.at(0);
        const std::shared_ptr<SceneCharacterNote> second = m_sceneCharacterNotes.at(1);
        // The separator goes in only when both sides have text: "hat" and "gun" give "hat,gun",
        // while an empty text and "gun" give "gun".
        const auto joined = [](const QString& a, const QString& b, const QString& between) {
            return a.isEmpty() ? b : b.isEmpty() ? a : a + between + b;
        };
        // Saving the joined texts and deleting the second note belong to one command, so that the
        // texts are not kept twice or lost halfway.
        const bool merged = m_window.runCommand("scene_props_notes_merge", [&](auto& touched) {
            touched.push_back([first, production = m_production] {
                DayListEdits::reread(first, first->sceneCharacterNoteID(), production);
            });
            first->setItemsNotes(
                joined(text(first->itemsNotes()), text(second->itemsNotes()), QStringLiteral(",")));
            first->setGeneralNotes(
                joined(text(first->generalNotes()), text(second->generalNotes()), QStringLiteral("\n")));
            first->save();
            second->deleteFromDatabase();
        });
        // The second note leaves the list only when the command succeeded; otherwise both rows
        // remain and the next load tries again.
        if (merged) {
            m_sceneCharacterNotes.removeOne(second);
            QList<std::shared_ptr<SceneCharacterNote>> gone{second};
            m_production->releaseSceneCharacterNotes(gone, true);
        }
    }
    // The lambda refers to the local hash, which is fine because reload() calls it before
    // returning and does not keep it.
    m_notesModel->reload([&characters](qint64 characterID) {
        const auto found = characters.constFind(characterID);
        return found == characters.cend() ? QString()
                                          : QStringLiteral("%1 - %2").arg(found->first).arg(found->second);
    });
    // Runs after the reload, since the heights are measured from the texts the model returns.
    applyNoteRowHeights(m_ui.lstSceneCharacterNotes);
    m_ui.cmdCopyFromScene->setEnabled(!m_window.readOnly());
}

void SceneNotesTab::setNoteText(int row, bool items, const QString& typed)
{
    if (!m_window.scene() || !m_production || m_window.readOnly() || row < 0 ||
        row >= m_sceneCharacterNotes.size())
        return;
    // A copy of the pointer keeps the note alive through the command and in the reread callback,
    // even after the list has been replaced.
    const std::shared_ptr<SceneCharacterNote> note = m_sceneCharacterNotes.at(row);
    // The reread is registered before the first setter, so that a note changed in memory can be
    // read back from the store.
    m_window.runCommand("scene_note_edit", [&](auto& touched) {
        touched.push_back([note, production = m_production] {
            DayListEdits::reread(note, note->sceneCharacterNoteID(), production);
        });
        if (!items) {
            note->setGeneralNotes(typed);
            note->save();
            return;
        }
        // Only items go on to the smart list; the branch above returns early for free notes. The
        // note is saved first, within the same command.
        note->setItemsNotes(typed);
        note->save();
        // The character's smart list of the department learns the items it lacks.
        learnSmartListItems(m_production, note->characterID(), note->departmentID(), typed);
    });
    // Loads whatever the command returned, so a failed edit does not leave the typed text standing
    // in the table.
    loadSceneCharacterNotes();
}

void SceneNotesTab::selectCharacterItems()
{
    // Open edits are ended before the selection is read, because an edit that lands reloads the
    // list and may change which row, if any, is selected.
    m_window.endEditing();
    const QItemSelectionModel* selection = m_ui.lstSceneCharacterNotes->selectionModel();
    const QModelIndexList rows = selection ? selection->selectedRows() : QModelIndexList();
    if (!m_window.scene() || !m_production || m_window.readOnly() || rows.isEmpty() ||
        rows.first().row() >= m_sceneCharacterNotes.size())
        return;
    // Kept as a number, because the reload below replaces the notes and clears the selection.
    const int row = rows.first().row();
    {
        // The picker writes the note itself; the table shows it afresh afterwards.
        SmartListWindowController picker(m_production, m_sceneCharacterNotes.at(row), m_window.window());
        ModalDialog::run(&picker);
    }
    loadSceneCharacterNotes();
    // The row is selected again by position if it still exists, which also enables the item button
    // through selectionChanged.
    if (row < m_notesModel->rowCount())
        m_ui.lstSceneCharacterNotes->selectRow(row);
}

void SceneNotesTab::copyCharacterNotesFromScene()
{
    m_window.endEditing();
    if (!m_window.scene() || !m_production || m_window.readOnly())
        return;
    // Candidates: the other current scenes, in script order, that share a character with the notes.
    QSet<qint64> characterIDs;
    // The set comes from the notes in the list, so a scene without notes has nothing to match and
    // the picker opens empty.
    for (const auto& note : std::as_const(m_sceneCharacterNotes))
        characterIDs.insert(note->characterID());
    Borrowing<Scene> current(m_production, &ProductionCache::releaseScenes);
    m_production->retainScenesCurrent(current.records());
    record::stableSort(current.records(), &Scene::sortBySortOrder);
    QList<std::shared_ptr<Scene>> candidates;
    for (const auto& other : current.records()) {
        if (other->sceneID() == m_window.scene()->sceneID())
            continue;
        // The links are borrowed anew for each scene and released at the end of its turn, so only
        // one scene's links are held at a time.
        Borrowing<CharacterInScene> links(m_production, &ProductionCache::releaseCharacterInScenes);
        m_production->retainCharacterInScenes(links.records(), other->sceneID());
        if (std::any_of(links.records().cbegin(), links.records().cend(), [&characterIDs](const auto& link) {
                return characterIDs.contains(link->characterID());
            }))
            candidates.append(other);
    }
    // Holds the chosen scene's id; 0 means nothing was chosen, and only a positive value starts
    // the copy.
    qint64 chosen = 0;
    {
        ScenePickerWindowController picker(candidates, m_window.window());
        chosen = ModalDialog::run(&picker);
    }
    if (chosen > 0) {
        m_window.runCommand("scene_notes_copy", [&](auto& touched) {
            Borrowing<SceneCharacterNote> source(m_production, &ProductionCache::releaseSceneCharacterNotes);
            m_production->retainSceneCharacterNotesForSceneID(source.records(), chosen);
            for (const auto& from : source.records())
                for (const auto& note : std::as_const(m_sceneCharacterNotes)) {
                    // Notes pair up by character and department, and only notes this scene already
                    // has are written. A source note for character 12 in department 2 is skipped
                    // if this scene has no such note, and a note here without a counterpart keeps
                    // its texts.
                    if (note->characterID() != from->characterID() ||
                        note->departmentID() != from->departmentID())
                        continue;
                    touched.push_back([note, production = m_production] {
                        DayListEdits::reread(note, note->sceneCharacterNoteID(), production);
                    });
                    // Both texts are replaced, not joined, so an empty source text blanks the one
                    // here. If the source has two notes for the same pair, the later one wins.
                    note->setGeneralNotes(from->generalNotes());
                    note->setItemsNotes(from->itemsNotes());
                    note->save();
                }
        });
    }
    loadSceneCharacterNotes();
}
