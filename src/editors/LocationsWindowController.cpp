/*
 * Lists, adds, edits and deletes the scene locations directly in the production's own list, with
 * no copy in the window. Each cell is read through objectValue and written through setObjectValue,
 * and every database change runs inside runEdit with an EditJournal. The list is changed only
 * after an insert or delete has succeeded, and the model is then reloaded. Since committing an
 * edit can re-sort the list, methods end a pending edit before they look at row numbers.
 */
#include "editors/LocationsWindowController.h"

#include "Shared_Classes/Database_Classes/SceneLocation.h"
#include "editors/ListTableModel.h"
#include "editors/ListWindow.h"
#include "platform/core/LocalizedStrings.h"
#include "store/Production.h"
#include "ui/AlertWindowController.h"
#include "ui/DocumentDelegate.h"
#include "ui/EditJournal.h"
#include "ui/EditorTexts.h"
#include "ui_LocationsWindowController.h"

#include <QHeaderView>
#include <QMainWindow>
#include <QTableView>

using editors::text;

LocationsWindowController::LocationsWindowController(const QString& windowNibName,
                                                     DocumentDelegate* documentDelegate,
                                                     Production* production)
    : ListWindowController(windowNibName, documentDelegate, production, "LOCATIONS"),
      m_ui(std::make_unique<Ui::LocationsWindowController>())
{
    QMainWindow* window = setUpForm(*m_ui);

    // The model must exist before setUpList uses it. Its row count is read from the production's
    // list at each call, and is 0 without a production.
    m_model = new ListTableModel(
        {QStringLiteral("title"), QStringLiteral("description"), QStringLiteral("comments")},
        {QStringLiteral("Title"), QStringLiteral("Description"), QStringLiteral("Comments")},
        listwindow::tableSource(
            this,
            [this] { return m_production ? static_cast<int>(m_production->sceneLocations().size()) : 0; },
            &LocationsWindowController::objectValue, &LocationsWindowController::setObjectValue,
            &LocationsWindowController::writable),
        this);
    QTableView* table = m_ui->lstLocations;
    // There is no giveBack, because the rows belong to the production and must stay in its list
    // when the window closes.
    setUpList(
        table, [this] { configureButtons(); }, nullptr);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setColumnWidth(0, 220);
    table->setColumnWidth(1, 200);
    connect(m_ui->cmdAdd, &QPushButton::clicked, this, &LocationsWindowController::addLocation);
    connect(m_ui->cmdDelete, &QPushButton::clicked, this, &LocationsWindowController::deleteLocation);
    window->setWindowTitle(windowTitleForDocumentDisplayName());
    configureButtons();
}

LocationsWindowController::~LocationsWindowController() = default;

QTableView* LocationsWindowController::lstLocations() const
{
    return m_ui->lstLocations;
}
QPushButton* LocationsWindowController::cmdAdd() const
{
    return m_ui->cmdAdd;
}
QPushButton* LocationsWindowController::cmdDelete() const
{
    return m_ui->cmdDelete;
}
QPushButton* LocationsWindowController::cmdDone() const
{
    return m_ui->cmdDone;
}

void LocationsWindowController::configureButtons()
{
    m_ui->cmdAdd->setEnabled(writable());
    m_ui->cmdDelete->setEnabled(writable() && selectedRow() >= 0);
}

void LocationsWindowController::addLocation()
{
    // Ending the edit first lets its sort finish before the new row is appended.
    endEditing();
    auto location = std::make_shared<SceneLocation>();
    EditJournal journal;
    // writable is tested first, so runEdit is not reached with a null production.
    if (!writable() || !runEdit(m_production, journal, [&] { location->insertIntoDatabase(m_production); }))
        return;
    m_production->sceneLocations().append(location);
    m_model->reload();
    // The new location is last because nothing has sorted it yet: with 4 locations before, row 4
    // is opened at the title. Committing the cell moves it to its sorted place.
    listwindow::beginEditing(m_ui->lstLocations, m_model->rowCount() - 1, 0);
    configureButtons();
}

void LocationsWindowController::deleteLocation()
{
    endEditing();
    // Read after endEditing, since a committed title may have moved the selected location to
    // another row.
    const int row = selectedRow();
    if (row < 0 || !writable())
        return;
    // The shared pointer keeps the record alive after it leaves the list, and lets removeOne find
    // it without relying on the row.
    const std::shared_ptr<SceneLocation> location = m_production->sceneLocations().at(row);
    // A location still used by a scene is refused before the question is asked.
    if (m_production->sceneLocationInScene(location->sceneLocationID())) {
        AlertWindowController::notice(LocalizedStrings::text("MESSAGE28TITLE"),
                                      LocalizedStrings::text("MESSAGE28"));
        return;
    }
    if (!listwindow::askYes(LocalizedStrings::text("MESSAGE28TITLE"),
                            LocalizedStrings::text("MESSAGE29").arg(text(location->title()))))
        return;
    EditJournal journal;
    if (!runEdit(m_production, journal, [&] { location->deleteFromDatabase(); }))
        return;
    m_production->sceneLocations().removeOne(location);
    m_model->reload();
    configureButtons();
}

QString LocationsWindowController::objectValue(int row, const QString& column) const
{
    if (!m_production || row < 0 || row >= m_production->sceneLocations().size())
        return {};
    const SceneLocation& location = *m_production->sceneLocations().at(row);
    if (column == QLatin1String("title"))
        return text(location.title());
    if (column == QLatin1String("description"))
        return text(location.description());
    if (column == QLatin1String("comments"))
        return text(location.comments());
    return {};
}

void LocationsWindowController::setObjectValue(int row, const QString& column, const QVariant& value)
{
    // writable also rules out a null production, so the list can be read after it.
    if (!writable() || row < 0 || row >= m_production->sceneLocations().size())
        return;
    const std::shared_ptr<SceneLocation> location = m_production->sceneLocations().at(row);
    const QString typed = value.toString();
    if (column == QLatin1String("title")) {
        const QString upper = typed.toUpper();
        // An unchanged title skips the in-use test: typing "beach" over "BEACH" gives the same
        // upper-case text and is not refused as a duplicate of itself.
        if (upper != text(location->title()) && m_production->sceneLocationAlreadyInUse(upper)) {
            AlertWindowController::notice(LocalizedStrings::text("MESSAGE1015TITLE"),
                                          LocalizedStrings::text("MESSAGE1015").arg(upper));
            // Nothing was stored, so the reload shows the old title again, and the order is
            // unchanged, so the row number still fits.
            m_model->reload();
            selectRow(row);
            return;
        }
    }
    EditJournal journal;
    const bool written = runEdit(m_production, journal, [&] {
        // The location is handed to the journal before any setter touches it.
        journal.keep(location);
        if (column == QLatin1String("title") && typed.toUpper() != text(location->title()))
            location->setTitle(typed.toUpper());
        else if (column == QLatin1String("description"))
            location->setDescription(typed);
        else if (column == QLatin1String("comments"))
            location->setComments(typed);
        // Reached even if no setter ran, as when a title is retyped unchanged.
        location->save();
    });
    // The sort and reload run whether or not the write succeeded, so the table matches the records
    // either way.
    record::stableSort(m_production->sceneLocations(), &SceneLocation::sortByTitle);
    m_model->reload();
    // The location is looked up again by pointer, as a new title may have moved it, for example
    // from row 3 to row 0.
    selectRow(static_cast<int>(m_production->sceneLocations().indexOf(location)));
    configureButtons();
    // Scenes are refreshed only for a stored edit. The delegate is a QPointer and becomes null if
    // the document goes first.
    if (written && m_documentDelegate) {
        m_documentDelegate->refreshScenes();
        m_documentDelegate->refreshSceneWindowsForLocationChanges();
    }
}
