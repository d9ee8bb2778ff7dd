/*
 * Lists the notes of the scenes in one shot in two tables, character notes and the scenes' own
 * breakdown notes. showForShot finds or creates the window for a shot; the constructor builds the
 * form, collects the notes and turns them into rows, in that order. The notes are collected once,
 * at construction, and held until the window closes. Closing is put off when a list is scrolled:
 * the lists go back to the top first and a timer then closes the window.
 */
#include "editors/BreakdownNotesWindowController.h"

#include "Shared_Classes/Database_Classes/Character.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/SceneCharacterNote.h"
#include "Shared_Classes/Database_Classes/ShotScene.h"
#include "editors/TextTableModel.h"
#include "platform/core/LocalizedStrings.h"
#include "store/Production.h"
#include "store/RecordSort.h"
#include "ui/DocumentDelegate.h"
#include "ui/EditorTexts.h"
#include "ui/EditorWindow.h"
#include "ui_BreakdownNotesWindowController.h"

#include <QHeaderView>
#include <QMainWindow>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

using editors::text;

namespace
{

// IDs start at 1 and the array at 0, so 3 gives keys[2], MAKEUP. The range check keeps other IDs
// from reading outside the array; they show as an empty text.
QString departmentText(qint64 departmentID)
{
    static const char* const keys[] = {"WARDROBE", "HAIR", "MAKEUP", "PROPS"};
    return departmentID >= 1 && departmentID <= 4 ? LocalizedStrings::text(keys[departmentID - 1])
                                                  : QString();
}

// Scrolls a list with rows back to its first row; true when it had to.
bool scrolledBackToTop(QTableView* table)
{
    // The tables lose their models when the window closes, hence the first test; with no rows or
    // the bar at 0 there is nothing to scroll.
    if (!table->model() || table->model()->rowCount() == 0 || table->verticalScrollBar()->value() == 0)
        return false;
    table->scrollToTop();
    return true;
}

} // namespace

BreakdownNotesWindowController::BreakdownNotesWindowController(const QString& windowNibName,
                                                               DocumentDelegate* documentDelegate,
                                                               Production* production,
                                                               QList<std::shared_ptr<ShotScene>> scenesInShot,
                                                               const QString& slate)
    : WindowController(windowNibName), m_ui(std::make_unique<Ui::BreakdownNotesWindowController>()),
      m_documentDelegate(documentDelegate), m_production(production), m_slate(slate),
      m_scenesInShot(std::move(scenesInShot))
{
    auto* form = new QWidget;
    m_ui->setupUi(form);
    QMainWindow* window = editors::makeFormWindow(windowNibName, form);
    setWindow(window);
    m_ui->cmdDone->setText(LocalizedStrings::text("DONE"));

    m_characterNotesModel = new TextTableModel(
        {QStringLiteral("sceneNumber"), QStringLiteral("character"), QStringLiteral("department"),
         QStringLiteral("characterItems"), QStringLiteral("characterNotes")},
        {QStringLiteral("Scene"), QStringLiteral("Character"), QStringLiteral("Department"),
         QStringLiteral("Items"), QStringLiteral("Notes")},
        this);
    m_sceneNotesModel = new TextTableModel(
        {QStringLiteral("sceneNumber"), QStringLiteral("noteType"), QStringLiteral("note")},
        {QStringLiteral("Scene"), QStringLiteral("Type"), QStringLiteral("Note")}, this);
    m_ui->lstSceneCharacterNotes->setModel(m_characterNotesModel);
    m_ui->lstSceneNotes->setModel(m_sceneNotesModel);
    // The last column of each table has no width here, because it stretches over the rest: four
    // widths for five columns, two for three.
    const QList<QPair<QTableView*, QList<int>>> widths = {{m_ui->lstSceneCharacterNotes, {60, 150, 90, 200}},
                                                          {m_ui->lstSceneNotes, {60, 100}}};
    for (const auto& [table, columnWidths] : widths) {
        table->verticalHeader()->hide();
        // A row is never lower than the table's standard row.
        table->verticalHeader()->setMinimumSectionSize(table->verticalHeader()->defaultSectionSize());
        table->setWordWrap(true);
        table->horizontalHeader()->setStretchLastSection(true);
        for (int column = 0; column < columnWidths.size(); ++column)
            table->setColumnWidth(column, columnWidths[column]);
        // Heights follow the wrapped texts whenever a column's width changes.
        QTableView* const resized = table;
        // Connected after the widths are set, so the loop above does not resize the rows once per
        // column. The lambda holds its own copy of the pointer, which outlasts the loop.
        connect(table->horizontalHeader(), &QHeaderView::sectionResized, table,
                [resized] { resized->resizeRowsToContents(); });
    }

    collectNotes();
    fillTables();

    connect(m_ui->cmdDone, &QPushButton::clicked, this, &BreakdownNotesWindowController::done);
    setShouldClose([this] { return windowShouldClose(); });
    // Drops the shared notes and empties the tables as the window closes, so a controller that
    // lives on no longer holds the records.
    connect(this, &WindowController::windowWillClose, this, [this] {
        m_allNotes.clear();
        m_allBreakdownNotes.clear();
        m_characterNotesModel->setRows({});
        m_sceneNotesModel->setRows({});
        m_ui->lstSceneCharacterNotes->setModel(nullptr);
        m_ui->lstSceneNotes->setModel(nullptr);
    });
    window->setWindowTitle(windowTitleForDocumentDisplayName());
}

BreakdownNotesWindowController::~BreakdownNotesWindowController() = default;

// A shot is told by the shot ID of the first row, so an empty list or a null first row gives no
// window. An open window for the same shot is shown again and returned, and the slate passed in is
// then not used; a closed one still listed is passed over.
BreakdownNotesWindowController*
BreakdownNotesWindowController::showForShot(DocumentDelegate* document, Production* production,
                                            const QList<std::shared_ptr<ShotScene>>& scenesInShot,
                                            const QString& slate)
{
    if (!document || scenesInShot.isEmpty() || !scenesInShot.first())
        return nullptr;
    const qint64 shotID = scenesInShot.first()->shotID();
    for (WindowController* controller : document->windowControllers()) {
        auto* notes = qobject_cast<BreakdownNotesWindowController*>(controller);
        if (notes && !notes->isClosed() && !notes->scenesInShot().isEmpty() &&
            notes->scenesInShot().first() && notes->scenesInShot().first()->shotID() == shotID) {
            notes->showWindow();
            return notes;
        }
    }
    auto* notes = new BreakdownNotesWindowController(QString::fromLatin1(WindowNibName), document, production,
                                                     scenesInShot, slate);
    document->addWindowController(notes);
    notes->showWindow();
    return notes;
}

QTableView* BreakdownNotesWindowController::lstSceneCharacterNotes() const
{
    return m_ui->lstSceneCharacterNotes;
}
QTableView* BreakdownNotesWindowController::lstSceneNotes() const
{
    return m_ui->lstSceneNotes;
}
QPushButton* BreakdownNotesWindowController::cmdDone() const
{
    return m_ui->cmdDone;
}

QString BreakdownNotesWindowController::windowTitleForDocumentDisplayName() const
{
    return editors::documentWindowTitle(
        m_documentDelegate,
        QStringLiteral("Breakdown Notes %1 %2").arg(LocalizedStrings::text("SLATE"), m_slate), false);
}

// ---- the notes ----

void BreakdownNotesWindowController::collectNotes()
{
    // Without a production both lists stay empty, which also keeps characterNoteRows from using
    // the null pointer, as it does so only inside its loop over the notes.
    if (!m_production)
        return;
    for (const auto& row : m_scenesInShot) {
        if (!row)
            continue;
        QList<std::shared_ptr<SceneCharacterNote>> notes;
        m_production->retainSceneCharacterNotesForSceneID(notes, row->sceneID());
        // Sorted within the scene, which puts a character's notes next to each other;
        // characterNoteRows relies on that to show the name once. The scenes themselves keep the
        // order of the shot's rows.
        record::stableSort(notes, &SceneCharacterNote::sortByCharacterNumber);
        for (const auto& note : notes)
            if (!text(note->itemsNotes()).isEmpty() || !text(note->generalNotes()).isEmpty())
                m_allNotes.append(note);
        // The notes kept in m_allNotes are shared pointers, so they stay alive after this list is
        // given back.
        m_production->releaseSceneCharacterNotes(notes, false);

        QList<std::shared_ptr<Scene>> scenes;
        if (m_production->retainScene(scenes, row->sceneID()) && !scenes.isEmpty()) {
            const Scene& scene = *scenes.first();
            const QList<QPair<const char*, QString>> kinds = {{"Extras", text(scene.extrasNotes())},
                                                              {"Set", text(scene.setNotes())},
                                                              {"Effects", text(scene.effectNotes())},
                                                              {"Tracking", text(scene.trackingNotes())},
                                                              {"Transition", text(scene.transitionNotes())}};
            for (const auto& [kind, note] : kinds)
                if (!note.isEmpty())
                    m_allBreakdownNotes.append({text(scene.sceneNumber()), QString::fromLatin1(kind), note});
        }
        // Released only here because scene refers into this list; the breakdown notes hold their
        // own texts. The call is made even if no scene was found.
        m_production->releaseScenes(scenes, false);
    }
}

// A name stands only on the first of consecutive notes for a character: characters 5, 5 and 7 give
// a name, a blank and a name. The comparison runs on from one scene to the next.
QList<QStringList> BreakdownNotesWindowController::characterNoteRows()
{
    QList<QStringList> rows;
    qint64 previousCharacter = -1;
    for (const auto& note : m_allNotes) {
        QString sceneNumber;
        for (const auto& row : m_scenesInShot)
            if (row && row->sceneID() == note->sceneID()) {
                sceneNumber = text(row->sceneNumber());
                break;
            }
        QString character;
        // General scene props belong to no character, so each such row gets a label instead of a
        // lookup of ID 0.
        if (note->departmentID() == SceneCharacterNote::Props && note->characterID() == 0) {
            character = LocalizedStrings::text("GENERALSCENEPROPS");
        } else if (note->characterID() != previousCharacter) {
            QList<std::shared_ptr<Character>> characters;
            if (m_production->retainCharacter(characters, note->characterID()) && !characters.isEmpty())
                character = QStringLiteral("%1 - %2")
                                .arg(characters.first()->characterNumber())
                                .arg(text(characters.first()->characterName()));
            m_production->releaseCharacters(characters, false);
        }
        previousCharacter = note->characterID();
        rows.append({sceneNumber, character, departmentText(note->departmentID()), text(note->itemsNotes()),
                     text(note->generalNotes())});
    }
    return rows;
}

void BreakdownNotesWindowController::fillTables()
{
    m_characterNotesModel->setRows(characterNoteRows());
    QList<QStringList> sceneRows;
    for (const BreakdownNote& note : std::as_const(m_allBreakdownNotes))
        sceneRows.append({note.sceneNumber, note.noteType, note.note});
    m_sceneNotesModel->setRows(sceneRows);
    // The resize connection answers only to width changes, so new rows need their heights set
    // here.
    m_ui->lstSceneCharacterNotes->resizeRowsToContents();
    m_ui->lstSceneNotes->resizeRowsToContents();
}

// ---- closing ----

bool BreakdownNotesWindowController::windowShouldClose()
{
    // Both calls are made before the test, since joining them with || would leave the second list
    // unscrolled when the first had moved.
    const bool characterNotes = scrolledBackToTop(m_ui->lstSceneCharacterNotes);
    const bool sceneNotes = scrolledBackToTop(m_ui->lstSceneNotes);
    if (!characterNotes && !sceneNotes)
        return true;
    // The flag keeps repeated attempts to close during the wait from starting further timers.
    if (!m_closePending) {
        m_closePending = true;
        QTimer::singleShot(DelayedCloseMs, this, &BreakdownNotesWindowController::closeSelf);
    }
    return false;
}

// The flag is cleared before close, which asks windowShouldClose again: with both lists at the top
// it agrees, and if one was scrolled meanwhile a new timer can start.
void BreakdownNotesWindowController::closeSelf()
{
    m_closePending = false;
    close();
}

void BreakdownNotesWindowController::done()
{
    close();
}
