/*
 * Fills two side-by-side tables from one ListTableModel and one selection, with m_scenes giving
 * the row order and m_noteIndex leading from a scene and department to the note behind a cell. The
 * constructor ties the model's callbacks to objectValue and setObjectValue, then collects the rows
 * once and sorts them. A cell edit is written through an EditJournal and ends in reloadTables,
 * which rereads the model, works out the row heights and puts the selection back. Scenes and notes
 * are borrowed from the production, so the close handler releases them and empties the lists, the
 * lookups and the model together.
 */
#include "editors/CharacterNotesWindowController.h"

#include "Shared_Classes/Database_Classes/Character.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/SceneCharacterNote.h"
#include "Shared_Classes/Database_Classes/SmartListItem.h"
#include "editors/ListTableModel.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/widgets/ModalDialog.h"
#include "platform/widgets/WrappedRowHeights.h"
#include "queries/SmartListLearning.h"
#include "store/Borrowing.h"
#include "store/Production.h"
#include "ui/DocumentDelegate.h"
#include "ui/DualTablePair.h"
#include "ui/DualTableViewScrollView.h"
#include "ui/EditJournal.h"
#include "ui/EditorTexts.h"
#include "ui/EditorWindow.h"
#include "ui/SmartListWindowController.h"
#include "ui_CharacterNotesWindowController.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMainWindow>
#include <QPushButton>
#include <QSet>

using editors::text;

namespace
{

// The department of a wide column and whether it shows the items (else the notes); 0 for none.
qint64 departmentOf(const QString& column, bool* items)
{
    // The order is the numbering: a name's place plus one is its department ID, and it has to
    // agree with the picker buttons and pickerButton().
    static const QStringList departments = {QStringLiteral("wardrobe"), QStringLiteral("hair"),
                                            QStringLiteral("makeup"), QStringLiteral("props")};
    for (int i = 0; i < departments.size(); ++i) {
        // For "hairNotes" the loop matches at i = 1 with the Notes suffix, so *items becomes false
        // and the answer is 2. "hairPick" carries neither suffix and falls through to 0.
        if (column == departments[i] + QLatin1String("Items")) {
            *items = true;
            return i + 1;
        }
        if (column == departments[i] + QLatin1String("Notes")) {
            *items = false;
            return i + 1;
        }
    }
    // *items is left untouched here, so a caller may read it only after seeing a department above
    // 0.
    return 0;
}

} // namespace

const QStringList& CharacterNotesWindowController::fixedColumns()
{
    static const QStringList ids = {QStringLiteral("sceneNumber"), QStringLiteral("scene"),
                                    QStringLiteral("scriptDay")};
    return ids;
}

const QStringList& CharacterNotesWindowController::columns()
{
    // The titles and widths in the constructor are matched to this list by position, fifteen
    // entries each. A column added or moved here has to be added or moved there as well.
    static const QStringList ids =
        fixedColumns() + QStringList{QStringLiteral("wardrobeItems"), QStringLiteral("wardrobePick"),
                                     QStringLiteral("wardrobeNotes"), QStringLiteral("hairItems"),
                                     QStringLiteral("hairPick"),      QStringLiteral("hairNotes"),
                                     QStringLiteral("makeupItems"),   QStringLiteral("makeupPick"),
                                     QStringLiteral("makeupNotes"),   QStringLiteral("propsItems"),
                                     QStringLiteral("propsPick"),     QStringLiteral("propsNotes")};
    return ids;
}

CharacterNotesWindowController::CharacterNotesWindowController(const QString& windowNibName,
                                                               DocumentDelegate* documentDelegate,
                                                               Production* production,
                                                               std::shared_ptr<Character> character)
    : WindowController(windowNibName), m_ui(std::make_unique<Ui::CharacterNotesWindowController>()),
      m_documentDelegate(documentDelegate), m_production(production), m_character(std::move(character))
{
    auto* form = new QWidget;
    m_ui->setupUi(form);
    QMainWindow* window = editors::makeFormWindow(windowNibName, form);
    setWindow(window);
    m_ui->cmdDone->setText(LocalizedStrings::text("DONE"));

    // The model keeps no rows of its own: its callbacks read the controller's members. Whatever
    // changes m_scenes or a note therefore has to reload the model afterwards.
    ListTableModel::Source source;
    source.rowCount = [this] { return static_cast<int>(m_scenes.size()); };
    source.text = [this](int row, const QString& column) { return objectValue(row, column); };
    source.setValue = [this](int row, const QString& column, const QVariant& value) {
        setObjectValue(row, column, value);
    };
    // The fixed columns and the Pick columns belong to no department by departmentOf, which makes
    // them read-only. Write permission is asked anew at each call.
    source.editable = [this](const QString& column) {
        bool items = false;
        return writable() && departmentOf(column, &items) > 0;
    };
    const QStringList titles = {QStringLiteral("Sc."),
                                QStringLiteral("Scene"),
                                QStringLiteral("Day"),
                                QStringLiteral("Wardrobe"),
                                QString(),
                                QStringLiteral("Wardrobe Notes"),
                                QStringLiteral("Hair"),
                                QString(),
                                QStringLiteral("Hair Notes"),
                                QStringLiteral("Makeup"),
                                QString(),
                                QStringLiteral("Makeup Notes"),
                                QStringLiteral("Props"),
                                QString(),
                                QStringLiteral("Props Notes")};
    m_model = new ListTableModel(columns(), titles, source, this);
    m_selection = new QItemSelectionModel(m_model, this);
    // Both tables share the model and the selection, so a row number means the same scene in
    // either of them.
    dualtable::join(m_ui->lstSceneNotesFixed, m_ui->lstSceneNotes, m_model, m_selection, columns(),
                    fixedColumns());
    // Indexed by the full column list, so the same number fits both tables; the narrow 12s are the
    // Pick columns.
    const QList<int> widths = {50, 210, 70, 150, 12, 150, 110, 12, 110, 110, 12, 110, 150, 12, 150};
    for (int column = 0; column < widths.size(); ++column) {
        m_ui->lstSceneNotesFixed->setColumnWidth(column, widths[column]);
        m_ui->lstSceneNotes->setColumnWidth(column, widths[column]);
    }
    // A new width changes where the text wraps, so the row heights must be worked out again. The
    // connection comes after the initial widths are set, which keeps those calls from reloading a
    // window that has no rows yet.
    for (DualTableViewScrollView* table : {m_ui->lstSceneNotesFixed, m_ui->lstSceneNotes})
        connect(table->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { reloadTables(); });
    m_ui->lstSceneNotesFixed->horizontalHeader()->setSectionsClickable(true);
    // The section is an index into columns(). One out of range yields an empty identifier, which
    // sortBy ignores.
    connect(m_ui->lstSceneNotesFixed->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { sortBy(columns().value(section)); });
    connect(m_ui->lstSceneNotesFixed, &QTableView::clicked, this,
            [this] { m_ui->lstSceneNotes->setFocus(); });

    const QList<QPair<QPushButton*, qint64>> pickers = {{m_ui->cmdWardrobeItems, 1},
                                                        {m_ui->cmdHairItems, 2},
                                                        {m_ui->cmdMakeupItems, 3},
                                                        {m_ui->cmdPropItems, 4}};
    for (const auto& [button, department] : pickers) {
        // A plain copy for the lambda, because a structured binding can't be captured before
        // C++20.
        const qint64 chosen = department;
        connect(button, &QPushButton::clicked, this, [this, chosen] { selectItems(chosen); });
    }
    connect(m_ui->cmdDone, &QPushButton::clicked, this, &CharacterNotesWindowController::done);
    // The order matters throughout: finish the edit, release the records, clear the containers,
    // then reload the model so that it counts no rows before the tables let go of it.
    connect(this, &WindowController::windowWillClose, this, [this] {
        // Taking the focus away makes an open cell editor hand over its text while the scenes and
        // notes are still there to receive it.
        if (QWidget* focus = this->window() ? this->window()->focusWidget() : nullptr)
            focus->clearFocus();
        if (m_production) {
            m_production->releaseSceneCharacterNotes(m_characterNotes, false);
            m_production->releaseScenes(m_scenes, false);
        }
        m_characterNotes.clear();
        m_scenes.clear();
        m_sceneTexts.clear();
        m_noteIndex.clear();
        m_model->reload();
        m_ui->lstSceneNotesFixed->setModel(nullptr);
        m_ui->lstSceneNotes->setModel(nullptr);
    });

    // Rows first, then the sort order, then the sort: sortList works on m_scenes by
    // m_currentSortOrder, and the reload at its end fills the tables for the first time.
    collectRows();
    m_currentSortOrder = QStringLiteral("sceneNumber");
    sortList();
    window->setWindowTitle(windowTitleForDocumentDisplayName());
}

CharacterNotesWindowController::~CharacterNotesWindowController() = default;

CharacterNotesWindowController*
CharacterNotesWindowController::showForCharacter(DocumentDelegate* document, Production* production,
                                                 const std::shared_ptr<Character>& character)
{
    if (!document || !character)
        return nullptr;
    // Windows are matched by character ID, not by object, so another Character instance with the
    // same ID finds the same window. A closed controller has already given its records back and is
    // passed over.
    for (WindowController* controller : document->windowControllers()) {
        auto* notes = qobject_cast<CharacterNotesWindowController*>(controller);
        if (notes && !notes->isClosed() && notes->characterID() == character->characterID()) {
            notes->showWindow();
            return notes;
        }
    }
    auto* notes = new CharacterNotesWindowController(QString::fromLatin1(WindowNibName), document, production,
                                                     character);
    document->addWindowController(notes);
    notes->showWindow();
    return notes;
}

qint64 CharacterNotesWindowController::characterID() const
{
    return m_character ? m_character->characterID() : 0;
}

DualTableViewScrollView* CharacterNotesWindowController::lstSceneNotes() const
{
    return m_ui->lstSceneNotes;
}
DualTableViewScrollView* CharacterNotesWindowController::lstSceneNotesFixed() const
{
    return m_ui->lstSceneNotesFixed;
}
QPushButton* CharacterNotesWindowController::cmdDone() const
{
    return m_ui->cmdDone;
}
QPushButton* CharacterNotesWindowController::pickerButton(qint64 departmentID) const
{
    switch (departmentID) {
    case 1:
        return m_ui->cmdWardrobeItems;
    case 2:
        return m_ui->cmdHairItems;
    case 3:
        return m_ui->cmdMakeupItems;
    case 4:
        return m_ui->cmdPropItems;
    // Other IDs have no button, so the caller has to allow for null.
    default:
        return nullptr;
    }
}

QString CharacterNotesWindowController::windowTitleForDocumentDisplayName() const
{
    return editors::documentWindowTitle(m_documentDelegate,
                                        m_character ? text(m_character->characterName()) : QString(), true);
}

bool CharacterNotesWindowController::writable() const
{
    return m_production && m_production->permanentListsWritable();
}

void CharacterNotesWindowController::collectRows()
{
    // Without a production or a character the lists stay empty and the window has no rows.
    if (!m_production || !m_character)
        return;
    // The character's notes name its scenes: the rows are the included current scenes among them.
    const qint64 characterID = m_character->characterID();
    // The notes must come before the scenes, since the set of scene IDs built from them decides
    // which scenes become rows.
    m_production->retainSceneCharacterNotesForCharacterID(m_characterNotes, characterID);
    QSet<qint64> withNotes;
    for (const auto& note : std::as_const(m_characterNotes)) {
        withNotes.insert(note->sceneID());
        // If scene 7 has two notes in department 2, the first one read is indexed. The second
        // stays in m_characterNotes, so it is released with the rest, but no cell shows it.
        const QPair<qint64, qint64> key{note->sceneID(), note->departmentID()};
        if (!m_noteIndex.contains(key))
            m_noteIndex.insert(key, note);
    }
    // Holds the current scenes for this method only and is given releaseScenes to hand them back
    // with.
    Borrowing<Scene> current(m_production, &ProductionCache::releaseScenes);
    m_production->retainScenesCurrent(current.records());
    for (const auto& scene : current.records()) {
        if (scene->includedFlag() != 1 || !withNotes.contains(scene->sceneID()))
            continue;
        // The scenes that become rows outlive the Borrowing, so each takes one more user. The
        // releaseScenes call in the close handler is the counterpart; dropping either side would
        // upset the count.
        scene->setUserCount(scene->userCount() + 1);
        m_scenes.append(scene);
        const QString slug = text(scene->slug());
        const QString heading = scene->sceneHeading();
        // Heading and slug go on separate lines, and an empty slug adds no blank one. The key is
        // the scene ID, so sorting the rows leaves the texts valid.
        m_sceneTexts.insert(scene->sceneID(), slug.isEmpty() ? heading : heading + QLatin1Char('\n') + slug);
    }
}

std::shared_ptr<SceneCharacterNote> CharacterNotesWindowController::noteForSceneID(qint64 sceneID,
                                                                                   qint64 departmentID) const
{
    // A scene without a note in that department gives a null pointer, which the callers test for.
    return m_noteIndex.value({sceneID, departmentID});
}

QString CharacterNotesWindowController::objectValue(int row, const QString& column) const
{
    if (row < 0 || row >= m_scenes.size())
        return {};
    Scene& scene = *m_scenes[row];
    if (column == QLatin1String("sceneNumber"))
        return text(scene.sceneNumber());
    if (column == QLatin1String("scene"))
        return m_sceneTexts.value(scene.sceneID());
    if (column == QLatin1String("scriptDay"))
        return text(scene.scriptDay());
    bool items = false;
    const qint64 department = departmentOf(column, &items);
    // The Pick columns and unknown identifiers give department 0 and so no note, and the cell
    // stays blank. The same happens where a scene has notes in some departments but not in this
    // one.
    const auto note = department > 0 ? noteForSceneID(scene.sceneID(), department) : nullptr;
    if (!note)
        return {};
    return text(items ? note->itemsNotes() : note->generalNotes());
}

void CharacterNotesWindowController::setObjectValue(int row, const QString& column, const QVariant& value)
{
    bool items = false;
    const qint64 department = departmentOf(column, &items);
    // The guards are repeated here because the method is public and can be called without asking
    // the model's editable callback first.
    if (row < 0 || row >= m_scenes.size() || department == 0 || !writable())
        return;
    const auto note = noteForSceneID(m_scenes[row]->sceneID(), department);
    // An edit changes an existing note and doesn't create one.
    if (!note)
        return;
    const QString typed = value.toString();
    EditJournal journal;
    runEdit(m_production, journal, [&] {
        // The journal has to meet the note before the first setter, while it still has its old
        // texts.
        journal.keep(note);
        if (!items) {
            note->setGeneralNotes(typed);
            note->save();
            return;
        }
        // Only items feed the smart list; general notes have returned above. The learning runs
        // inside the same runEdit as the save, so both belong to one edit.
        note->setItemsNotes(typed);
        note->save();
        learnSmartListItems(m_production, note->characterID(), note->departmentID(), typed);
    });
    // Runs whether or not the edit went through, since the cells should show what the note now
    // holds and a longer text may need a taller row.
    reloadTables();
}

void CharacterNotesWindowController::sortBy(const QString& identifier)
{
    if (!fixedColumns().contains(identifier))
        return;
    m_currentSortOrder = identifier;
    sortList();
}

int CharacterNotesWindowController::selectedRow() const
{
    const QModelIndexList rows = m_selection->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void CharacterNotesWindowController::sortList()
{
    // The selection is remembered as a scene, because its row number means something else after
    // the sort.
    const int row = selectedRow();
    const std::shared_ptr<Scene> selected = row >= 0 ? m_scenes[row] : nullptr;
    // An order that matches none of the three leaves the rows as they are.
    if (m_currentSortOrder == QLatin1String("sceneNumber"))
        record::stableSort(m_scenes, &Scene::sortBySortOrder);
    else if (m_currentSortOrder == QLatin1String("scene"))
        record::stableSort(m_scenes, &Scene::sortByLocationScriptDay);
    else if (m_currentSortOrder == QLatin1String("scriptDay"))
        record::stableSort(m_scenes, &Scene::sortByScriptDayLocation);
    reloadTables();
    // reloadTables has just reselected the old row number, so the scene must be looked up again.
    // If it moved from row 2 to row 5, row 2 is selected for a moment and this changes it to 5.
    if (selected) {
        const int now = static_cast<int>(m_scenes.indexOf(selected));
        m_selection->select(m_model->index(now, 0),
                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // Column 3 is wardrobeItems, the first column past the fixed ones.
        m_ui->lstSceneNotes->scrollTo(m_model->index(now, 3));
    }
}

void CharacterNotesWindowController::reloadTables()
{
    // Read before the reload, which can drop the selection; it is put back by number at the end.
    const int row = selectedRow();
    m_model->reload();
    // The columns whose text may run over several lines. Scene number, script day and the Pick
    // columns have no say in the row height.
    static const QStringList wrapping = {
        QStringLiteral("scene"),       QStringLiteral("wardrobeItems"), QStringLiteral("wardrobeNotes"),
        QStringLiteral("hairItems"),   QStringLiteral("hairNotes"),     QStringLiteral("makeupItems"),
        QStringLiteral("makeupNotes"), QStringLiteral("propsItems"),    QStringLiteral("propsNotes")};
    // Both tables go into one call, so that a row can be given the same height on either side. It
    // follows the reload because the heights depend on the current texts and row count.
    WrappedRowHeights::apply(
        m_ui->lstSceneNotesFixed, m_ui->lstSceneNotes, wrapping,
        [this](int r, const QString& column) { return objectValue(r, column); },
        static_cast<int>(m_scenes.size()), columns());
    if (row >= 0 && row < m_scenes.size())
        m_selection->select(m_model->index(row, 0),
                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void CharacterNotesWindowController::selectItems(qint64 departmentID)
{
    const int row = selectedRow();
    if (row < 0)
        return;
    const auto note = noteForSceneID(m_scenes[row]->sceneID(), departmentID);
    if (!note)
        return;
    // The local pointer keeps the note alive while the modal picker runs. The tables are reread
    // afterwards because the picker was given the note itself.
    auto* picker = new SmartListWindowController(m_production, note, window());
    ModalDialog::run(picker);
    delete picker;
    reloadTables();
}

void CharacterNotesWindowController::done()
{
    close();
}
