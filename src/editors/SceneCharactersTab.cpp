/*
 * Keeps the list of characters in the shown scene and runs the user's additions, removals and type
 * changes on it. The list is retained from the production on load and released when given back,
 * and the table model reads it in place, so a change to the list is followed by a reload of the
 * model. Writes go through the window's runCommand(), and its answer decides whether added or
 * removed links are taken into the list. Department notes follow the links: they are created with
 * a new link and dropped or filled up when a type changes.
 */
#include "editors/SceneCharactersTab.h"

#include "Shared_Classes/Database_Classes/Character.h"
#include "Shared_Classes/Database_Classes/CharacterInScene.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/SceneCharacterNote.h"
#include "Shared_Classes/Picklist_Classes/CharacterInSceneType.h"
#include "editors/CharacterSelectorWindowController.h"
#include "editors/SceneCharactersModel.h"
#include "editors/SceneWindowController.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/widgets/ModalDialog.h"
#include "queries/DayListEdits.h"
#include "store/Borrowing.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/RecordSort.h"
#include "ui/AlertWindowController.h"
#include "ui/EditorTexts.h"
#include "ui/TableEditing.h"
#include "ui_SceneWindowController.h"

#include <QHash>
#include <QItemSelectionModel>
#include <QTableView>

#include <algorithm>

using editors::messageWith;
using editors::text;

namespace
{

// The in-scene labels as the type cell offers them: on screen (1), off screen (2), non-speaking (3).
QStringList inSceneLabels()
{
    // The order is part of the data: setInSceneType() takes a label's index plus one as the type
    // ID, so a label moved here would store another type.
    return {LocalizedStrings::text("ONSCREEN").toUpper(), LocalizedStrings::text("OFFSCREEN").toUpper(),
            LocalizedStrings::text("NONSPEAKING").toUpper()};
}

} // namespace

SceneCharactersTab::SceneCharactersTab(SceneWindowController& window, Ui::SceneWindowController& ui)
    : QObject(&window), m_window(window), m_ui(ui), m_production(window.production())
{
    // The model gets the address of the member list, so the list is changed in place and never
    // replaced by another object. The two callbacks turn a type ID into its text, empty for an ID
    // the pick list does not know, and pass cell edits to setInSceneType().
    m_charactersModel = new SceneCharactersModel(
        &m_charactersInScene,
        [this](qint64 type) {
            const PickLists* lists = m_production ? m_production->pickLists() : nullptr;
            const auto found = lists ? lists->characterInSceneTypeForID(type) : nullptr;
            return found ? found->localizedDescription() : QString();
        },
        [this](int row, const QString& label) { setInSceneType(row, label); }, this);
    m_ui.lstCharacters->setModel(m_charactersModel);
    m_ui.lstCharacters->setItemDelegateForColumn(SceneCharactersModel::InSceneType,
                                                 new InSceneTypeDelegate(inSceneLabels(), this));
    m_ui.lstCharacters->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_ui.lstCharacters->setSelectionMode(QAbstractItemView::SingleSelection);
    keepEditsInPlace(m_ui.lstCharacters);
    fitColumnToChoices(m_ui.lstCharacters, SceneCharactersModel::InSceneType, inSceneLabels());
    connect(m_ui.lstCharacters->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        m_ui.cmdCharacterDelete->setEnabled(!m_window.readOnly() &&
                                            !m_ui.lstCharacters->selectionModel()->selectedRows().isEmpty());
    });
    m_ui.cmdCharacterDelete->setEnabled(false);
    connect(m_ui.cmdCharacterAdd, &QPushButton::clicked, this, &SceneCharactersTab::addCharacters);
    connect(m_ui.cmdCharacterDelete, &QPushButton::clicked, this, &SceneCharactersTab::deleteCharacter);
}

void SceneCharactersTab::giveBackCharacters()
{
    // This first reset makes the view drop its selection and any open editor while the rows still
    // exist; the second one shows the emptied list.
    if (m_charactersModel)
        m_charactersModel->reload();
    if (m_production && !m_charactersInScene.isEmpty())
        m_production->releaseCharacterInScenes(m_charactersInScene, false);
    m_charactersInScene.clear();
    if (m_charactersModel)
        m_charactersModel->reload();
    // A model reset clears the selection without a selectionChanged signal, so the handler in the
    // constructor does not run and the button is switched off by hand.
    m_ui.cmdCharacterDelete->setEnabled(false);
}

void SceneCharactersTab::loadCharactersInScene()
{
    // Giving back first means that a second load, for the same or another scene, does not hold the
    // former rows twice.
    giveBackCharacters();
    if (!m_window.scene() || !m_production)
        return;
    m_production->retainCharacterInScenes(m_charactersInScene, m_window.scene()->sceneID());
    // Numbers and names come from the characters, read once for the list.
    Borrowing<Character> characters(m_production, &ProductionCache::releaseCharacters);
    m_production->retainCharactersAll(characters.records());
    QHash<qint64, std::shared_ptr<Character>> byID;
    for (const auto& character : characters.records())
        byID.insert(character->characterID(), character);
    // The link objects carry a copy of the number and name for display. A link whose character is
    // not found keeps what it had.
    for (const auto& row : std::as_const(m_charactersInScene))
        if (const auto character = byID.value(row->characterID())) {
            row->setCharacterNumber(character->characterNumber());
            row->setCharacterName(character->characterName());
        }
    // The sort goes by the number, so it can only run once the numbers are filled in above.
    record::stableSort(m_charactersInScene, &CharacterInScene::sortByCharacterNumber);
    m_charactersModel->reload();
    const bool writable = !m_window.readOnly();
    m_ui.cmdCharacterAdd->setEnabled(writable);
    m_ui.cmdCharacterDelete->setEnabled(false);
}

void SceneCharactersTab::addCharacters()
{
    m_window.endEditing();
    if (!m_window.scene() || !m_production || m_window.readOnly())
        return;
    CharacterSelectorWindowController selector(
        m_production, text(m_window.scene()->sceneNumber()),
        [this](const QList<int>& rows, qint64 type) { charactersSelected(rows, type); }, m_window.window());
    ModalDialog::run(&selector);
}

// Compares the wanted notes with those the scene already has, by character and department, so a
// repeated call adds no duplicates. A character with notes for departments 1 and 3 gets 2 and 4.
// It opens no savepoint of its own: both callers run it inside runCommand(), together with the
// change to the link.
void SceneCharactersTab::addMissingNotes(qint64 characterID, bool withGeneralProps)
{
    Borrowing<SceneCharacterNote> notes(m_production, &ProductionCache::releaseSceneCharacterNotes);
    m_production->retainSceneCharacterNotesForSceneID(notes.records(), m_window.scene()->sceneID());
    const auto has = [&notes](qint64 character, qint64 department) {
        return std::any_of(notes.records().cbegin(), notes.records().cend(), [&](const auto& note) {
            return note->characterID() == character && note->departmentID() == department;
        });
    };
    const auto add = [&](qint64 character, qint64 department) {
        auto note = std::make_shared<SceneCharacterNote>();
        note->setSceneID(m_window.scene()->sceneID());
        note->setCharacterID(character);
        note->setDepartmentID(department);
        note->setSource(QStringLiteral("Corvina"));
        note->insertIntoDatabase(m_production);
        // An ID still 0 after the insert means that no row was written, so the note joins neither
        // list.
        if (note->sceneCharacterNoteID() == 0)
            return;
        // The count is raised for the note's place in the borrowed list, as if it had been
        // retained with the others. Being in that list also lets has() find it during this call.
        note->setUserCount(note->userCount() + 1);
        m_production->sceneCharacterNotes().append(note);
        notes.records().append(note);
    };
    for (qint64 department = 1; department <= 4; ++department)
        if (!has(characterID, department))
            add(characterID, department);
    // The general props note is stored under character 0 and department 4, so it is shared by the
    // scene and added once, however many characters join.
    if (withGeneralProps && !has(0, 4))
        add(0, 4);
}

void SceneCharactersTab::charactersSelected(const QList<int>& rows, qint64 inSceneTypeID)
{
    if (!m_window.scene() || !m_production || m_window.readOnly())
        return;
    Borrowing<Character> characters(m_production, &ProductionCache::releaseCharacters);
    m_production->retainCharactersAll(characters.records());
    // The incoming row numbers are positions in the characters sorted by number. Another order
    // here would link the wrong characters.
    record::stableSort(characters.records(), &Character::sortByNumber);
    // New links wait here until the command has succeeded. The duplicate check searches this list
    // as well, so a row chosen twice adds one link.
    QList<std::shared_ptr<CharacterInScene>> added;
    const bool done = m_window.runCommand("scene_characters_add", [&](auto&) {
        for (const int row : rows) {
            if (row < 0 || row >= characters.records().size())
                continue;
            const auto& character = characters.records().at(row);
            // Types 1 and 3 count as one kind and type 2 as the other. For a character already
            // linked with type 3, a choice of type 1 is passed over, while a choice of type 2 adds
            // a second link.
            const auto sameKind = [&](const std::shared_ptr<CharacterInScene>& link) {
                if (link->characterID() != character->characterID())
                    return false;
                const qint64 type = link->characterInSceneTypeID();
                return inSceneTypeID == 2 ? type == 2 : (type == 1 || type == 3);
            };
            // A character is in a scene once on screen or non-speaking, and once off screen.
            if (std::any_of(m_charactersInScene.cbegin(), m_charactersInScene.cend(), sameKind) ||
                std::any_of(added.cbegin(), added.cend(), sameKind))
                continue;
            auto link = std::make_shared<CharacterInScene>();
            link->setCharacterID(character->characterID());
            link->setCharacterNumber(character->characterNumber());
            link->setCharacterName(character->characterName());
            link->setSceneID(m_window.scene()->sceneID());
            link->setCharacterInSceneTypeID(inSceneTypeID);
            link->insertIntoDatabase(m_production);
            // A link without an ID was not stored. It is left out, gets no notes, and the loop
            // goes on with the next character.
            if (link->characterInSceneID() == 0)
                continue;
            added.append(link);
            addMissingNotes(character->characterID(), true);
        }
    });
    // After a refusal the links in added are dropped without having been counted, and the list is
    // read from the store again.
    if (!done) {
        loadCharactersInScene();
        return;
    }
    for (const auto& link : std::as_const(added)) {
        // Counted once for this tab's list, which giveBackCharacters() releases later. The link
        // also joins the production's own list.
        link->setUserCount(link->userCount() + 1);
        m_production->characterInScenes().append(link);
        m_charactersInScene.append(link);
    }
    record::stableSort(m_charactersInScene, &CharacterInScene::sortByCharacterNumber);
    m_charactersModel->reload();
}

void SceneCharactersTab::deleteCharacter()
{
    m_window.endEditing();
    const QModelIndexList selected = m_ui.lstCharacters->selectionModel()
                                         ? m_ui.lstCharacters->selectionModel()->selectedRows()
                                         : QModelIndexList();
    if (!m_window.scene() || m_window.readOnly() || selected.isEmpty() ||
        selected.first().row() >= m_charactersInScene.size())
        return;
    // The answer is the button's place in the call. NO comes first here, so 2 is YES;
    // setInSceneType() passes YES first and tests for 1.
    if (AlertWindowController::run(LocalizedStrings::text("MESSAGE1011TITLE"),
                                   LocalizedStrings::text("MESSAGE1011"), LocalizedStrings::text("NO"),
                                   LocalizedStrings::text("YES")) != 2)
        return;
    // A copy of the pointer, not a reference into the list: removeOne() below would leave a
    // reference dangling, and the link is still needed for the delete and for putting it back.
    const std::shared_ptr<CharacterInScene> link = m_charactersInScene.at(selected.first().row());
    m_charactersModel->reload();
    // Once out of the list the link is no longer released by giveBackCharacters(), so a refused
    // delete has to put it back.
    m_charactersInScene.removeOne(link);
    const bool removed = m_window.runCommand("scene_character_delete",
                                             [&](auto&) { m_window.scene()->deleteCharacterInScene(link); });
    if (!removed) {
        // The row stays held as it was.
        m_charactersInScene.append(link);
        // The link was appended at the end, so sorting returns it to its place by number.
        record::stableSort(m_charactersInScene, &CharacterInScene::sortByCharacterNumber);
    }
    m_charactersModel->reload();
    m_ui.cmdCharacterDelete->setEnabled(false);
}

// Checks first and writes last: an unchanged type ends at once, a move to off screen asks the
// user, and a clash with another link of the character is refused. Only then does the command save
// the type and adjust the notes.
void SceneCharactersTab::setInSceneType(int row, const QString& label)
{
    if (!m_window.scene() || !m_production || m_window.readOnly() || row < 0 ||
        row >= m_charactersInScene.size())
        return;
    const std::shared_ptr<CharacterInScene> link = m_charactersInScene.at(row);
    const QStringList labels = inSceneLabels();
    // The second label, at index 1, gives type 2; text that is not found gives -1 + 1 = 0. The
    // match is exact, upper case included.
    const qint64 type = labels.indexOf(label) + 1; // 0 for any other text
    const qint64 old = link->characterInSceneTypeID();
    if (type == old)
        return;
    bool dropNotes = false;
    // Going off screen deletes the character's notes in this scene, hence the question. Leaving
    // type 0 for off screen asks nothing and deletes none.
    if (type == 2 && (old == 1 || old == 3)) {
        if (AlertWindowController::run(LocalizedStrings::text("MESSAGE1029TITLE"),
                                       messageWith("MESSAGE1029", labels.at(1)),
                                       LocalizedStrings::text("YES"), LocalizedStrings::text("NO")) != 1) {
            // The link is still unchanged, so reading the cell again brings back the old label in
            // place of the edited text.
            m_charactersModel->reload();
            return;
        }
        dropNotes = true;
    }
    // With two links of one character, of types 1 and 2, turning the first into type 2 stops here
    // before anything is written.
    for (qsizetype i = 0; i < m_charactersInScene.size(); ++i) {
        const auto& other = m_charactersInScene.at(i);
        if (i != row && other->characterID() == link->characterID() &&
            other->characterInSceneTypeID() == type) {
            // Labels count from 0 and types from 1, so type 2 reads labels.at(1). Type 0 has no
            // label, and index -1 would be out of range.
            AlertWindowController::notice(
                LocalizedStrings::text("MESSAGE1010TITLE"),
                messageWith("MESSAGE1010", type > 0 ? labels.at(type - 1) : QString()));
            m_charactersModel->reload();
            return;
        }
    }
    const bool saved = m_window.runCommand("scene_character_type", [&](auto& touched) {
        // The function handed over rereads the link by its ID. Number and name were filled in from
        // the character on load, so they are set aside and put back after the reread.
        touched.push_back([link, production = m_production] {
            const qint64 number = link->characterNumber();
            const record::Text name = link->characterName();
            DayListEdits::reread(link, link->characterInSceneID(), production);
            link->setCharacterNumber(number);
            link->setCharacterName(name);
        });
        link->setCharacterInSceneTypeID(type);
        link->save();
        if (dropNotes) {
            Borrowing<SceneCharacterNote> notes(m_production, &ProductionCache::releaseSceneCharacterNotes);
            m_production->retainSceneCharacterNotesForSceneID(notes.records(), m_window.scene()->sceneID());
            // The deleted notes are collected first, because removing them from the list while the
            // loop walks over it would invalidate the iteration.
            QList<std::shared_ptr<SceneCharacterNote>> gone;
            for (const auto& note : notes.records())
                if (note->characterID() == link->characterID()) {
                    note->deleteFromDatabase();
                    gone.append(note);
                }
            // The deleted notes leave the borrowed list before they are released below, so they
            // are not released a second time with the rest of it.
            for (const auto& note : std::as_const(gone))
                notes.records().removeOne(note);
            if (!gone.isEmpty())
                m_production->releaseSceneCharacterNotes(gone, true);
        } else if (old == 2 && (type == 1 || type == 3)) {
            // A character coming back from off screen gets the department notes it lacks; notes it
            // still has stay as they are. The scene's general props note is left out here.
            addMissingNotes(link->characterID(), false);
        }
    });
    // The outcome makes no difference to the next step: the cell is read again from the link,
    // whichever type it now holds.
    Q_UNUSED(saved);
    m_charactersModel->reload();
}
