/*
 * Runs a window that lists a production's script revisions and edits them together with the
 * production's page layout, paper size and lines per page. The constructor builds the menu, model
 * and connections, then fills the controls. Clicks and edits pass through runGuarded to a handler,
 * which changes the record and saves it; adding and deleting then reload the model. A model reset
 * or a new selection leads to tableViewSelectionDidChange, which works out the buttons and the
 * report item afresh. m_skipIt holds back the combo box and line count handlers during filling. On
 * closing, an open cell edit must be stored before the table lets go of its model.
 */
#include "revisions/ScriptRevisionsWindowController.h"

#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/ScriptRevision.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/print/SharedPrintSettings.h"
#include "platform/widgets/ReportPrintDialog.h"
#include "reports/ReportPaper.h"
#include "reports/script/ReportScriptRevisionDifferential.h"
#include "script/PendingOperations.h"
#include "script/RevisionDeletion.h"
#include "script/ScriptRevisionListModel.h"
#include "store/DatabaseError.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/Utilities.h"
#include "ui/AlertWindowController.h"
#include "ui/ApplicationDelegate.h"
#include "ui/CommandGuard.h"
#include "ui/DocumentDelegate.h"
#include "ui/TableEditing.h"
#include "ui_ScriptRevisionsWindowController.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QTimer>

namespace
{

// Makes a field without a value and an empty text the same to the callers, so their isEmpty tests
// cover both.
QString text(const record::Text& value)
{
    return value.value_or(QString());
}

// The lines per page a page layout sets; 0 for a text that is no layout.
qint64 linesPerPageForLayout(const QString& layout)
{
    // The match is exact and case-sensitive: "TIGHT" gives 57, while "Tight" falls through to 0.
    if (layout == QLatin1String("NORMAL"))
        return 54;
    if (layout == QLatin1String("TIGHT"))
        return 57;
    if (layout == QLatin1String("VERY TIGHT"))
        return 59;
    // comboBoxSelectionDidChange takes 0 as false and then leaves the stored line count alone.
    return 0;
}

// Must agree with what linesPerPageForLayout gives for NORMAL, since fillWindow uses it for a
// production that has no line count.
constexpr qint64 NormalLinesPerPage = 54;
// Upper limit for a typed line count; the alert for a refused entry names the same number.
constexpr int MaximumLinesPerPage = 200;

} // namespace

// The order matters: the table needs its model before its selection model can be connected, and
// fillWindow needs the window, the model and the menu item in place.
ScriptRevisionsWindowController::ScriptRevisionsWindowController(const QString& windowNibName,
                                                                 DocumentDelegate* delegate,
                                                                 Production* production)
    : WindowController(windowNibName), m_ui(std::make_unique<Ui::ScriptRevisionsWindowController>()),
      m_documentDelegate(delegate), m_production(production)
{
    auto* window = new QMainWindow;
    auto* form = new QWidget(window);
    m_ui->setupUi(form);
    window->setCentralWidget(form);
    window->setObjectName(windowNibName);
    // Without a shared application delegate the window gets a bare menu bar, and the Reports menu
    // is then made below.
    QMenuBar* bar = ApplicationDelegate::shared() ? ApplicationDelegate::shared()->makeMenuBar(window)
                                                  : new QMenuBar(window);
    // The window's report joins the application's Reports menu, or makes the menu itself.
    m_reportsMenu = bar->findChild<QMenu*>(QStringLiteral("menuReports"), Qt::FindDirectChildrenOnly);
    if (m_reportsMenu) {
        m_reportsMenu->addSeparator();
    } else {
        m_reportsMenu = bar->addMenu(tr("&Reports"));
        m_reportsMenu->setObjectName(QStringLiteral("menuReports"));
    }
    m_differentialItem = m_reportsMenu->addAction(tr("Script Revision Differential…"));
    m_differentialItem->setObjectName(QString::fromLatin1(DifferentialItemName));
    window->setMenuBar(bar);
    window->resize(form->size());
    // From here on window() answers this window, which fillWindow and eventFilter depend on.
    setWindow(window);

    m_model = new ScriptRevisionListModel(m_production, this);
    // taken becomes true only when the handler has returned true, so an edit cut short by a
    // failure is not reported to the model as stored.
    m_model->setEditHandler([this](int row, const QString& identifier, const QString& value) {
        bool taken = false;
        runGuarded([&] { taken = tableViewSetObjectValue(value, identifier, row); });
        return taken;
    });
    QTableView* table = m_ui->lstScriptRevisions;
    table->setModel(m_model);
    keepEditsInPlace(table);
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);

    // Wraps a member function without parameters for connect. The inner lambda takes no arguments,
    // so Qt drops those the signal carries, such as the checked flag of clicked.
    const auto guarded = [this](auto member) {
        return [this, member] { runGuarded([&] { (this->*member)(); }); };
    };
    connect(m_ui->cmdRevisionAdd, &QPushButton::clicked, this,
            guarded(&ScriptRevisionsWindowController::add));
    connect(m_ui->cmdRevisionDelete, &QPushButton::clicked, this,
            guarded(&ScriptRevisionsWindowController::deleteRevision));
    connect(m_ui->cmdDone, &QPushButton::clicked, this, guarded(&ScriptRevisionsWindowController::done));
    connect(m_ui->cmdRevisionImport, &QPushButton::clicked, this,
            guarded(&ScriptRevisionsWindowController::importScript));
    // setModel gives the table a new selection model, so this connection has to come after it and
    // would be lost if the table got another model later.
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            guarded(&ScriptRevisionsWindowController::tableViewSelectionDidChange));
    // A reset clears the selection without emitting selectionChanged, so the buttons would keep
    // their old state if the reset were not connected as well.
    connect(m_model, &QAbstractItemModel::modelReset, this,
            guarded(&ScriptRevisionsWindowController::tableViewSelectionDidChange));
    // currentIndexChanged also fires when code sets the index, which is why the handler tests
    // m_skipIt.
    for (QComboBox* box : {m_ui->cmbScriptPageLayout, m_ui->cmbPaperSize})
        connect(box, &QComboBox::currentIndexChanged, this,
                [this, box] { runGuarded([&] { comboBoxSelectionDidChange(box); }); });
    connect(m_ui->tfLinesPerPage, &QLineEdit::editingFinished, this,
            [this] { runGuarded([&] { controlTextDidEndEditing(m_ui->tfLinesPerPage); }); });
    // Brings the item up to date each time the menu opens, whatever happened since the last
    // selection change.
    connect(m_reportsMenu, &QMenu::aboutToShow, this, [this] { refreshDifferentialItem(); });
    connect(m_differentialItem, &QAction::triggered, this,
            guarded(&ScriptRevisionsWindowController::menuRScriptRevisionDifferential));
    // The signal of the base class and the method of this class share a name; the qualified
    // pointers tell them apart. The same holds for windowWillClose below.
    connect(this, &WindowController::windowDidBecomeKey, this,
            guarded(&ScriptRevisionsWindowController::windowDidBecomeKey));
    connect(this, &WindowController::windowWillClose, this,
            guarded(&ScriptRevisionsWindowController::windowWillClose));

    // Comes last, so that the model's reset during filling already reaches the connected handlers.
    fillWindow();
}

ScriptRevisionsWindowController::~ScriptRevisionsWindowController()
{
    // A parse still running reports to nobody; the queue waits for it as it goes.
    if (m_relay)
        m_relay->detach();
}

// ---- outlets ----

QTableView* ScriptRevisionsWindowController::lstScriptRevisions() const
{
    return m_ui->lstScriptRevisions;
}

QPushButton* ScriptRevisionsWindowController::cmdRevisionAdd() const
{
    return m_ui->cmdRevisionAdd;
}

QPushButton* ScriptRevisionsWindowController::cmdRevisionDelete() const
{
    return m_ui->cmdRevisionDelete;
}

QPushButton* ScriptRevisionsWindowController::cmdRevisionImport() const
{
    return m_ui->cmdRevisionImport;
}

QPushButton* ScriptRevisionsWindowController::cmdDone() const
{
    return m_ui->cmdDone;
}

QComboBox* ScriptRevisionsWindowController::cmbScriptPageLayout() const
{
    return m_ui->cmbScriptPageLayout;
}

QComboBox* ScriptRevisionsWindowController::cmbPaperSize() const
{
    return m_ui->cmbPaperSize;
}

QComboBox* ScriptRevisionsWindowController::cmbShootDay() const
{
    return m_ui->cmbShootDay;
}

QLineEdit* ScriptRevisionsWindowController::tfLinesPerPage() const
{
    return m_ui->tfLinesPerPage;
}

QLabel* ScriptRevisionsWindowController::lblStatus() const
{
    return m_ui->lblStatus;
}

QLabel* ScriptRevisionsWindowController::lblLayout() const
{
    return m_ui->lblLayout;
}

QLabel* ScriptRevisionsWindowController::lblPaperSize() const
{
    return m_ui->lblPaperSize;
}

QLabel* ScriptRevisionsWindowController::lblImportInstructions() const
{
    return m_ui->lblImportInstructions;
}

QLabel* ScriptRevisionsWindowController::lblShootDay() const
{
    return m_ui->lblShootDay;
}

QWidget* ScriptRevisionsWindowController::vImport() const
{
    return m_ui->vImport;
}

int ScriptRevisionsWindowController::selectedRow() const
{
    const QItemSelectionModel* selection = m_ui->lstScriptRevisions->selectionModel();
    if (!selection)
        return -1;
    // selectedRows lists only rows selected across all their columns, so one selected cell alone
    // would count as no selection. selectRow therefore selects with the Rows flag.
    const QModelIndexList rows = selection->selectedRows();
    return rows.isEmpty() ? -1 : rows.constFirst().row();
}

// ---- opening ----

void ScriptRevisionsWindowController::fillWindow()
{
    // Setting the boxes below fires currentIndexChanged; without the flag, merely opening the
    // window would write the layout and paper size back and save the production.
    m_skipIt = true;
    window()->setWindowTitle(windowTitleForDocumentDisplayName());
    m_model->reload();
    if (m_production) {
        // A stored text that is not among the box's items gives -1, which leaves the box with
        // nothing chosen and the stored value untouched.
        m_ui->cmbPaperSize->setCurrentIndex(m_ui->cmbPaperSize->findText(text(m_production->paperSize())));
        m_ui->cmbScriptPageLayout->setCurrentIndex(
            m_ui->cmbScriptPageLayout->findText(text(m_production->scriptPageLayout())));
        if (m_production->averageLinesPerPage() < 1) {
            m_production->setAverageLinesPerPage(NormalLinesPerPage);
            m_production->save();
        }
        m_ui->tfLinesPerPage->setText(QString::number(m_production->averageLinesPerPage()));
    }
    fillShootDays();
    m_skipIt = false;
    configureButtons();
    refreshDifferentialItem();
}

void ScriptRevisionsWindowController::fillShootDays()
{
    // Both are emptied before the production is tested, so without a production the list and the
    // box still agree.
    m_mainUnitShootDays.clear();
    m_ui->cmbShootDay->clear();
    if (!m_production)
        return;
    // Without pick lists the main unit counts as 0, and only days with that unit ID match.
    const PickLists* lists = m_production->pickLists();
    const qint64 mainUnit = lists ? lists->unitIDForMasterUnit() : 0;
    for (const auto& day : m_production->shootDays())
        if (day && day->unitID() == mainUnit)
            m_mainUnitShootDays << day;
    // The fallback takes the days of every unit. With days of units 1, 1 and 2, main unit 1 gives
    // two entries, but main unit 3 matches none and gives all three.
    if (m_mainUnitShootDays.isEmpty())
        m_mainUnitShootDays = m_production->shootDays();
    if (m_mainUnitShootDays.isEmpty())
        return;
    // Items are added in list order, so an index in the box is also the index in
    // m_mainUnitShootDays. Sorting or filtering one without the other would pick the wrong day.
    for (int i = 0; i < numberOfItemsInComboBox(m_ui->cmbShootDay); ++i)
        m_ui->cmbShootDay->addItem(comboBoxObjectValueForItemAtIndex(m_ui->cmbShootDay, i));
    // Chooses the last day: with three items this is index 2.
    m_ui->cmbShootDay->setCurrentIndex(m_ui->cmbShootDay->count() - 1);
}

QString ScriptRevisionsWindowController::windowTitleForDocumentDisplayName() const
{
    const QString file =
        m_documentDelegate ? QFileInfo(m_documentDelegate->thisFileName()).fileName() : QString();
    // Both values go into one arg call, which replaces the markers in a single pass. With chained
    // calls, a file name containing "%2" would be filled in as well.
    QString title = QStringLiteral("%1 - %2").arg(file, LocalizedStrings::text("SCRIPTREVISIONS"));
    if (m_documentDelegate && m_documentDelegate->isReadOnly())
        title += QLatin1String(DocumentDelegate::ReadOnlyMarker);
    return title;
}

// ---- window events ----

void ScriptRevisionsWindowController::windowDidBecomeKey()
{
    // The delegate is held in a QPointer, which turns null when the document is destroyed, so it
    // is tested before each use.
    if (m_documentDelegate)
        m_documentDelegate->configureMenus();
    refreshDifferentialItem();
}

void ScriptRevisionsWindowController::windowDidResignKey()
{
    commitEditing();
}

void ScriptRevisionsWindowController::windowWillClose()
{
    if (m_relay)
        m_relay->detach();
    // The edit is stored through the model and its revision, so this must precede the two lines
    // that take them away. Once the table has no model, a later commitEditing returns at once.
    commitEditing();
    m_ui->lstScriptRevisions->setModel(nullptr);
    m_model->setProduction(nullptr);
    m_mainUnitShootDays.clear();
}

void ScriptRevisionsWindowController::done()
{
    close();
}

bool ScriptRevisionsWindowController::eventFilter(QObject* watched, QEvent* event)
{
    // Losing activation stores an open edit. The event is then passed to the base class and not
    // consumed.
    if (watched == window() && event->type() == QEvent::WindowDeactivate)
        runGuarded([this] { windowDidResignKey(); });
    return WindowController::eventFilter(watched, event);
}

void ScriptRevisionsWindowController::commitEditing()
{
    QTableView* table = m_ui->lstScriptRevisions;
    if (!table->model())
        return;
    // Looks for the open editor cell by cell, since indexWidget also returns an editor the view
    // has opened. Only columns 0 and 1 are searched; the third column is left out.
    for (int row = 0; row < table->model()->rowCount(); ++row)
        for (int column = 0; column < 2; ++column)
            if (QWidget* editor = table->indexWidget(table->model()->index(row, column))) {
                // Committing has to come before closing, because closing discards the editor with
                // its text. NoHint keeps the view from opening the next cell, and the search ends
                // here because the commit may have changed the rows.
                emit table->itemDelegate()->commitData(editor);
                emit table->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
                return;
            }
}

void ScriptRevisionsWindowController::selectRow(int row)
{
    QTableView* table = m_ui->lstScriptRevisions;
    const QModelIndex index = m_model->index(row, 0);
    // Selects the whole row and drops the earlier selection, which is the form selectedRow
    // recognises.
    table->selectionModel()->setCurrentIndex(index,
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    table->scrollTo(index);
}

void ScriptRevisionsWindowController::editCell(int row, int column)
{
    // With this as the context object, the call is dropped if the controller is destroyed before
    // the event loop gets to it.
    QTimer::singleShot(0, this, [this, row, column] {
        QTableView* table = m_ui->lstScriptRevisions;
        // Conditions are tested when the call runs, not when it was queued: by then the window may
        // have closed or the row may have gone.
        if (isClosed() || !table->model() || row >= m_model->rowCount())
            return;
        const QModelIndex index = m_model->index(row, column);
        table->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                            QItemSelectionModel::Rows);
        table->edit(index);
        if (auto* editor = qobject_cast<QLineEdit*>(table->indexWidget(index)))
            editor->selectAll();
    });
}

void ScriptRevisionsWindowController::notice(const char* titleKey, const char* messageKey)
{
    AlertWindowController::notice(LocalizedStrings::text(titleKey), LocalizedStrings::text(messageKey));
}

// ---- the revisions ----

void ScriptRevisionsWindowController::configureButtons()
{
    // Starts from a fixed answer for each button and changes it by the rules below, so the result
    // does not depend on the buttons' previous state. An empty list leaves Add on and the other
    // two off.
    bool addOn = true;
    bool deleteOn = false;
    bool importOn = false;
    if (!m_production) {
        m_ui->cmdRevisionAdd->setEnabled(false);
        m_ui->cmdRevisionDelete->setEnabled(false);
        m_ui->cmdRevisionImport->setEnabled(false);
        return;
    }
    const auto& revisions = m_production->scriptRevisions();
    if (!revisions.isEmpty() && text(revisions.constLast()->importDate()).isEmpty())
        addOn = false; // a new revision follows an imported one
    const int row = selectedRow();
    const auto selected = m_model->revisionAt(row);
    // Row and object must both be the last, so a model that is out of step with the production's
    // list cannot offer a different revision for deletion.
    if (selected && row == revisions.size() - 1 && selected == revisions.constLast()) {
        // The latest revision goes while none of its current scenes has been shot.
        QList<std::shared_ptr<Scene>> scenes;
        // The scenes retained here are handed back by releaseScenes below. The loop therefore
        // leaves with break; a return would skip the release.
        m_production->retainScenesCurrent(scenes);
        deleteOn = true;
        // One scene is enough: if ten scenes carry this revision's ID and a single one has shots,
        // Delete stays off. Scenes of other revisions do not count.
        for (const auto& scene : std::as_const(scenes))
            if (scene->scriptRevisionID() == selected->scriptRevisionID() &&
                m_production->anyShotsForSceneID(scene->sceneID(), 0)) {
                deleteOn = false;
                break;
            }
        m_production->releaseScenes(scenes, false);
    }
    if (!revisions.isEmpty() && selected) {
        // An import date hides the import area and leaves Import off, so a revision is imported
        // once. With no revision selected, the area keeps the visibility it had.
        if (!text(selected->importDate()).isEmpty()) {
            m_ui->vImport->setVisible(false);
        } else {
            importOn = true;
            if (!m_production->shootDays().isEmpty())
                m_ui->vImport->setVisible(true);
        }
    }
    m_ui->cmdRevisionAdd->setEnabled(addOn);
    m_ui->cmdRevisionDelete->setEnabled(deleteOn);
    m_ui->cmdRevisionImport->setEnabled(importOn);
}

void ScriptRevisionsWindowController::add()
{
    if (!m_production)
        return;
    // Tested before the record is created, so a refusal leaves nothing behind.
    if (!m_production->isMainUnit()) {
        notice("MESSAGE69TITLE", "SCRIPTREVISIONMAINUNITONLY");
        return;
    }
    auto revision = std::make_shared<ScriptRevision>();
    // The insert must come before the ID test below, since an ID still at 0 afterwards is how a
    // skipped insert shows.
    revision->insertIntoDatabase(m_production);
    // A file opened read-only skipped the insert: there is no revision to list.
    if (revision->scriptRevisionID() == 0)
        return;
    // The revision joins the production's list before the reload, so that the new row is there to
    // be selected. With three rows the new one is row 2.
    m_production->scriptRevisions().append(revision);
    m_model->reload();
    const int row = m_model->rowCount() - 1;
    selectRow(row);
    editCell(row, 0);
    // Add goes off while the new revision has no import date, by the first rule in
    // configureButtons.
    configureButtons();
}

void ScriptRevisionsWindowController::deleteRevision()
{
    // Stores an open edit before the revision is looked up, so no editor is left open on a row
    // about to disappear.
    commitEditing();
    const auto revision = m_model->revisionAt(selectedRow());
    if (!m_production || !revision)
        return;
    // A unit file neither adds nor deletes revisions: a deletion would be merged into the main file.
    if (!m_production->isMainUnit()) {
        notice("MESSAGE69TITLE", "SCRIPTREVISIONMAINUNITONLY");
        return;
    }
    if (!AlertWindowController::question(LocalizedStrings::text("MESSAGE77TITLE"),
                                         LocalizedStrings::text("MESSAGE78")))
        return;
    // The deletion runs on this thread and holds up the event loop, so repaint draws the status
    // text at once; an ordinary update would appear only after the work was done.
    m_ui->lblStatus->setText(LocalizedStrings::text("DELETINGREVISION"));
    window()->repaint();

    try {
        RevisionDeletion(*m_production).deleteRevision(revision);
    } catch (const DatabaseError&) {
        // Nothing was deleted: the lists show the file as it is, and the alert tells why.
        m_ui->lblStatus->clear();
        // A second failure is swallowed in its own block. When that block has ended, the bare
        // throw below raises the deletion's error again, not this one.
        try {
            if (m_documentDelegate)
                m_documentDelegate->rereadSceneList();
        } catch (const DatabaseError&) {
            // The deletion's own failure is the one the user hears of.
        }
        m_model->reload();
        configureButtons();
        throw;
    }
    m_model->reload();
    if (m_documentDelegate)
        m_documentDelegate->refillCurrentScenes();
    m_ui->lblStatus->clear();
    // Runs after the reload because the deleted row's selection is gone, and Add, Delete and the
    // report item depend on what is selected now.
    tableViewSelectionDidChange();
}

int ScriptRevisionsWindowController::numberOfRowsInTableView() const
{
    return m_model->rowCount();
}

bool ScriptRevisionsWindowController::tableViewSetObjectValue(const QString& value, const QString& identifier,
                                                              int row)
{
    const auto revision = m_model->revisionAt(row);
    if (!revision)
        return false;
    // Looked up here so that a refused value can reopen the same cell.
    const int column = ScriptRevisionListModel::columnOf(identifier);
    if (identifier == QLatin1String("description")) {
        if (value.isEmpty()) {
            AlertWindowController::notice(LocalizedStrings::text("MESSAGE1002TITLE"),
                                          LocalizedStrings::text("MESSAGE1002"));
            // The new edit is deferred, so this call first returns false and the old editor can
            // close.
            editCell(row, column);
            return false;
        }
        // "Blue draft" is stored as "BLUE DRAFT".
        revision->setDescription(value.toUpper());
        revision->save();
        return true;
    }
    if (identifier == QLatin1String("revisionDate")) {
        // Blanks alone count as no date and clear the stored one, which is allowed; only text that
        // cannot be read as a date is refused.
        const QString typed = value.trimmed();
        if (typed.isEmpty()) {
            revision->setRevisionDate(QString());
            revision->save();
            return true;
        }
        const QDateTime date = Utilities::dateFromShortDateText(typed);
        if (!date.isValid()) {
            AlertWindowController::notice(
                LocalizedStrings::text("MESSAGE1002TITLE"),
                LocalizedStrings::text("MESSAGE81").arg(Utilities::shortDateExample()));
            editCell(row, column);
            return false;
        }
        // The parsed date is stored in the transport form, not as typed, so the record does not
        // depend on the locale's short style.
        revision->setRevisionDate(Utilities::dateStringForTransportingFromDate(date));
        revision->save();
        return true;
    }
    return false;
}

// Serves selection changes, model resets and the end of a deletion alike, so the buttons and the
// report item are refreshed together.
void ScriptRevisionsWindowController::tableViewSelectionDidChange()
{
    configureButtons();
    refreshDifferentialItem();
}

// ---- layout, paper, lines per page ----

void ScriptRevisionsWindowController::controlTextDidEndEditing(QObject* control)
{
    if (m_skipIt || !m_production || control != m_ui->tfLinesPerPage)
        return;
    bool isNumber = false;
    // toInt clears isNumber for text that is not a whole number. " 57 " is stored as 57, while
    // "5.5", "0" and "201" are refused.
    const int lines = m_ui->tfLinesPerPage->text().trimmed().toInt(&isNumber);
    // No page holds no lines: 0 or less would give endless eighths.
    if (!isNumber || lines < 1 || lines > MaximumLinesPerPage) {
        // The stored number goes back before the alert opens, so if editing ends again meanwhile,
        // the handler reads that number and not the refused text.
        m_ui->tfLinesPerPage->setText(QString::number(m_production->averageLinesPerPage()));
        AlertWindowController::notice(LocalizedStrings::text("SCRIPTREVISIONS"),
                                      LocalizedStrings::text("LINESPERPAGEUNREAD").arg(MaximumLinesPerPage));
        return;
    }
    m_production->setAverageLinesPerPage(lines);
    m_production->save();
}

int ScriptRevisionsWindowController::numberOfItemsInComboBox(const QComboBox* comboBox) const
{
    return comboBox == m_ui->cmbShootDay ? int(m_mainUnitShootDays.size()) : 0;
}

QString ScriptRevisionsWindowController::comboBoxObjectValueForItemAtIndex(const QComboBox* comboBox,
                                                                           int index) const
{
    // An index outside the list, another box or a missing production gives an empty text, so
    // callers need not check the range first.
    if (comboBox != m_ui->cmbShootDay || index < 0 || index >= m_mainUnitShootDays.size() || !m_production)
        return QString();
    const auto& day = m_mainUnitShootDays.at(index);
    const PickLists* lists = m_production->pickLists();
    return QStringLiteral("%1 - %2").arg(text(day->title()),
                                         lists ? lists->unitDescriptionForID(day->unitID()) : QString());
}

void ScriptRevisionsWindowController::comboBoxSelectionDidChange(QComboBox* comboBox)
{
    // Stops the changes fillWindow makes from being treated as the user's choice.
    if (m_skipIt || !m_production)
        return;
    if (comboBox == m_ui->cmbScriptPageLayout) {
        const QString layout = comboBox->currentText();
        m_production->setScriptPageLayout(layout);
        // TIGHT sets 57 lines, replacing a number typed by hand; a layout without a count keeps
        // the current one. The field is then rewritten from the production, so it shows what is
        // stored.
        if (const qint64 lines = linesPerPageForLayout(layout))
            m_production->setAverageLinesPerPage(lines);
        m_ui->tfLinesPerPage->setText(QString::number(m_production->averageLinesPerPage()));
        m_production->save();
    } else if (comboBox == m_ui->cmbPaperSize) {
        m_production->setPaperSize(comboBox->currentText());
        m_production->save();
    }
}

// ---- the revision differential report ----

bool ScriptRevisionsWindowController::validateMenuItem(QAction* item) const
{
    // The first revision has nothing before it to compare with, and -1 for no selection fails the
    // same test.
    return item && item == m_differentialItem && selectedRow() > 0;
}

void ScriptRevisionsWindowController::refreshDifferentialItem()
{
    m_differentialItem->setEnabled(revisionDifferentialAvailable() && validateMenuItem(m_differentialItem));
}

void ScriptRevisionsWindowController::menuRScriptRevisionDifferential()
{
    // Repeats the tests behind the item's enabled state, since a direct call does not go through
    // the menu.
    if (!m_production || !revisionDifferentialAvailable() || !validateMenuItem(m_differentialItem))
        return;
    const auto& revisions = m_production->scriptRevisions();
    const int row = selectedRow();
    // The row comes from the table but indexes the production's list, so it is checked against
    // that list too; at least 1 keeps row - 1 valid.
    if (row < 1 || row >= revisions.size())
        return;
    // The later revision is passed first and the one before it second: row 2 is reported against
    // row 1.
    ReportScriptRevisionDifferential report(m_production, revisions.at(row), revisions.at(row - 1),
                                            sharedPrintInfoFor(*m_production, 20, 30, 35, 35));
    ReportPrintDialog::printWithDialog(report, sharedPrinter(), window());
    if (window()) {
        window()->raise();
        window()->activateWindow();
    }
}
