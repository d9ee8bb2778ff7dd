/*
 * Runs the shoot-days window, where a list of days stands beside the fields and tables of the
 * chosen day. A selected row goes through dayListSelectionChanged() to
 * setCurrentlyEditingShootDay(), which gives back the old day's rows, loads the new day's and
 * fills the fields. Edits of the day's fields go the other way: a handler called through
 * runGuarded() stores the value in m_currentDay and saves it, and a change that shows in the list
 * also rebuilds the list. m_skipIt is raised while the code itself changes the list or the unit
 * combo, so the handlers do not take that for a user's choice.
 */
#include "shootdays/ShootDaysWindowController.h"

#include "Shared_Classes/Database_Classes/EighthsChanged.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/SceneCredited.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Picklist_Classes/Unit.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/core/NotificationCenter.h"
#include "platform/widgets/ScreenFit.h"
#include "queries/CompleteClip.h"
#include "queries/DayListEdits.h"
#include "queries/ProgressDays.h"
#include "queries/ReadBatch.h"
#include "queries/ReportClipTexts.h"
#include "reports/scriptpages/ReportFacingPage.h"
#include "reports/scriptpages/ScriptPagesPrintRun.h"
#include "shootdays/DayClipListModel.h"
#include "shootdays/DaySceneListModel.h"
#include "shootdays/ShootDayListModel.h"
#include "store/DatabaseError.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/RecordSort.h"
#include "store/Savepoint.h"
#include "store/Toolkit.h"
#include "store/Utilities.h"
#include "ui/AlertWindowController.h"
#include "ui/CommandGuard.h"
#include "ui/DocumentDelegate.h"
#include "ui/DualTableViewScrollView.h"
#include "ui/EditorWindow.h"
#include "ui/TimecodeClock.h"
#include "ui/TimecodeSettings.h"
#include "ui_ShootDaysWindowController.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHash>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStringListModel>

#include <algorithm>
#include <cmath>
#include <functional>

namespace
{

// Folds an absent text into an empty one, so the comparisons and fields below need not tell the
// two apart.
QString text(const record::Text& value)
{
    return value.value_or(QString());
}

QString localized(const char* key)
{
    return LocalizedStrings::text(key);
}

const QString SourcePath = QStringLiteral("shootdays/ShootDaysWindowController");

// Builds the failure description a Savepoint takes, with this window as the source and the
// method's name as the operation.
Savepoint::Failure failure(const char* operation)
{
    return {DatabaseError::SaveFailed, SourcePath, QString::fromLatin1(operation)};
}

// A time field of the day and the day's text it stores.
struct TimeField {
    // The name finds the line edit in the form and also tells the handlers which day value an
    // edited field belongs to.
    const char* objectName;
    const record::Text& (ShootDay::*get)() const;
    void (ShootDay::*set)(const record::Text&);
};

// The connections, the filling of the fields, the end of an edit and the stamp buttons all work
// from this table, so a new time field needs a row here and a line edit of the same name. The
// camera wrap is listed too, but its button goes to recordCameraWrap() because that time also
// triggers an e-mail.
constexpr TimeField TimeFields[] = {
    {"tfCrewCall", &ShootDay::crewCallTime, &ShootDay::setCrewCallTime},
    {"tf2ndCall", &ShootDay::secondCallTime, &ShootDay::setSecondCallTime},
    {"tfStartOfDayFirstShot", &ShootDay::firstShotTime, &ShootDay::setFirstShotTime},
    {"tfLunchOut", &ShootDay::lunchOutTime, &ShootDay::setLunchOutTime},
    {"tfLunchIn", &ShootDay::lunchInTime, &ShootDay::setLunchInTime},
    {"tfLunchFirstShot", &ShootDay::aLFirstShotTime, &ShootDay::setALFirstShotTime},
    {"tfDinnerOut", &ShootDay::dinnerOutTime, &ShootDay::setDinnerOutTime},
    {"tfDinnerIn", &ShootDay::dinnerInTime, &ShootDay::setDinnerInTime},
    {"tfDinnerFirstShot", &ShootDay::aDFirstShotTime, &ShootDay::setADFirstShotTime},
    {"tfCamera", &ShootDay::cameraWrapTime, &ShootDay::setCameraWrapTime},
    {"tfSound", &ShootDay::soundWrapTime, &ShootDay::setSoundWrapTime},
    {"tfScript", &ShootDay::scriptWrapTime, &ShootDay::setScriptWrapTime},
};

// The same pattern as TimeField, kept apart because notes live in QPlainTextEdit views and are
// stored when the focus leaves them.
struct NoteField {
    const char* objectName;
    const record::Text& (ShootDay::*get)() const;
    void (ShootDay::*set)(const record::Text&);
};

constexpr NoteField NoteFields[] = {
    {"tfWeatherNotes", &ShootDay::weatherNotes, &ShootDay::setWeatherNotes},
    {"tfOnSetNotes", &ShootDay::onSetNotes, &ShootDay::setOnSetNotes},
    {"tfEditorNotes", &ShootDay::editorNotes, &ShootDay::setEditorNotes},
    {"tfProductionNotes", &ShootDay::productionNotes, &ShootDay::setProductionNotes},
};

// The stamp buttons and the fields they fill.
constexpr std::pair<const char*, const char*> Stamps[] = {
    {"cmdLunchOut", "tfLunchOut"}, {"cmdLunchIn", "tfLunchIn"}, {"cmdDinnerOut", "tfDinnerOut"},
    {"cmdDinnerIn", "tfDinnerIn"}, {"cmdSound", "tfSound"},     {"cmdScript", "tfScript"},
};

// The distinct slates texts of the rows' shots.
qsizetype distinctSlates(const QList<std::shared_ptr<CompleteClip>>& rows)
{
    // A set counts each text once: clips with the slates "12A", "12A" and "12B" give 2. Rows
    // without a shot are left out, while shots without a slates text count together as one empty
    // text.
    QSet<QString> slates;
    for (const auto& row : rows)
        if (row->shot())
            slates.insert(text(row->shot()->slates()));
    return slates.size();
}

} // namespace

// Builds the window in an order that matters: the form first, then the models, then the
// connections, and last the selection of a day. The day is loaded by the selection signal, so
// selecting it before connectControls() would leave the day's side empty.
ShootDaysWindowController::ShootDaysWindowController(const QString& windowNibName, DocumentDelegate* delegate,
                                                     Production* production)
    : WindowController(windowNibName), m_ui(std::make_unique<Ui::ShootDaysWindowController>()),
      m_documentDelegate(delegate), m_production(production),
      m_slatesOrderIdentifier(QStringLiteral("openShot"))
{
    auto* form = new QWidget;
    m_ui->setupUi(form);
    QMainWindow* window = editors::makeFormWindow(windowNibName, form);
    setWindow(window);
    // The file name is part of the key, so each file keeps its own window frame.
    if (delegate)
        setFrameAutosaveName(windowNibName + QLatin1Char(' ') + delegate->thisFileName());

    // The group is not exclusive because it serves only to enable and disable the day's actions
    // together, not to let one be checked at a time. It starts disabled since no day is selected
    // yet.
    m_dayActions = new QActionGroup(this);
    m_dayActions->setExclusive(false);
    m_dayActions->setEnabled(false);
    buildDailyReportsMenu(window);

    m_dayModel = new ShootDayListModel(m_production, this);
    // setModel() gives the view a new selection model, so this has to come before
    // connectControls(), which connects to that selection model.
    m_ui->lstShootDays->setModel(m_dayModel);
    // Day rows take two or more lines and captions one, so the view must ask each row for its
    // size.
    m_ui->lstShootDays->setUniformItemSizes(false);
    m_ui->lstShootDays->setWordWrap(true);

    m_slatesModel = new DayClipListModel(DayClipListModel::Kind::Slates, m_production, this);
    m_wildTracksModel = new DayClipListModel(DayClipListModel::Kind::WildTracks, m_production, this);
    m_scenesModel = new DaySceneListModel(m_production, this);
    m_setupsModel = new QStringListModel(this);
    m_ui->lstSetups->setModel(m_setupsModel);
    m_ui->lstSetups->horizontalHeader()->setStretchLastSection(true);
    m_setupsModel->setHeaderData(0, Qt::Horizontal, QStringLiteral("Setup"));

    // The fixed and the scrolling table of a pair are given one selection model between them, so a
    // row chosen in either is the chosen row of both.
    setUpPair(m_ui->lstSlatesFixed, m_ui->lstSlates, new QItemSelectionModel(m_slatesModel, this),
              DayClipListModel::columnsFor(DayClipListModel::Kind::Slates),
              DayClipListModel::fixedColumnsFor(DayClipListModel::Kind::Slates));
    setUpPair(m_ui->lstWildTracksFixed, m_ui->lstWildTracks, new QItemSelectionModel(m_wildTracksModel, this),
              DayClipListModel::columnsFor(DayClipListModel::Kind::WildTracks),
              DayClipListModel::fixedColumnsFor(DayClipListModel::Kind::WildTracks));
    setUpPair(m_ui->lstScenesFixed, m_ui->lstScenes, new QItemSelectionModel(m_scenesModel, this),
              DaySceneListModel::columns(), DaySceneListModel::fixedColumns());

    for (const NoteField& note : NoteFields) {
        auto* view = form->findChild<QPlainTextEdit*>(QString::fromLatin1(note.objectName));
        QFont font = view->font();
        font.setPointSize(13);
        view->setFont(font);
        // QPlainTextEdit has no signal for the end of an edit, so eventFilter() watches for the
        // loss of focus instead.
        view->installEventFilter(this);
    }

    connectControls();

    // The combo's entries follow the order of units(). comboBoxSelectionDidChange() and
    // unitComboShowsStoredUnit() rely on that to use a combo index as a unit index.
    if (m_production && m_production->pickLists())
        for (const auto& unit : m_production->pickLists()->units())
            m_ui->cmbUnit->addItem(m_production->pickLists()->unitDescriptionForID(unit->unitID()));
    refreshShootDays();
    // Hidden until setCurrentlyEditingShootDay() has a day to show; the selection at the end of
    // the constructor may show it at once.
    m_ui->vShootDayBackground->hide();
    // Without a day the list stands at the window's left, where the day's side begins beside it.
    m_ui->hlMain->setAlignment(m_ui->vShootDays, Qt::AlignLeft);
    configureShootDayButtons();
    configureListButtons();
    window->setWindowTitle(windowTitleForDocumentDisplayName());

    // The window opens on the last day of the file's unit, at its layout's size with or without
    // one: its title and its menus need the room even while the day's side is empty.
    if (m_production)
        if (const auto last = m_production->lastShootDayForUnitID(m_production->unitID()))
            selectShootDayRow(m_dayModel->rowOfDay(last->shootDayID()));
}

ShootDaysWindowController::~ShootDaysWindowController()
{
    // Closing gave the rows back already; a window never closed still holds its day's rows.
    if (m_currentDay)
        giveBackRows();
}

void ShootDaysWindowController::connectControls()
{
    // Wraps a member function so that its slot runs inside runGuarded(). The inner lambda takes no
    // arguments, so signals that carry some, such as clicked or selectionChanged, can use it as
    // well.
    const auto guarded = [this](auto member) {
        return [this, member] { runGuarded([&] { (this->*member)(); }); };
    };
    connect(m_ui->cmdShootDayAdd, &QPushButton::clicked, this,
            guarded(&ShootDaysWindowController::addShootDay));
    connect(m_ui->cmdShootDayDelete, &QPushButton::clicked, this,
            guarded(&ShootDaysWindowController::deleteShootDay));
    connect(m_ui->cmdShootDayUp, &QPushButton::clicked, this,
            guarded(&ShootDaysWindowController::shootDayUp));
    connect(m_ui->cmdShootDayDown, &QPushButton::clicked, this,
            guarded(&ShootDaysWindowController::shootDayDown));
    connect(m_ui->cmdSlateAdd, &QPushButton::clicked, this, guarded(&ShootDaysWindowController::addSlate));
    // Start Shooting starts the day's first slate.
    connect(m_ui->cmdStartShooting, &QPushButton::clicked, this,
            guarded(&ShootDaysWindowController::addSlate));
    connect(m_ui->cmdSlateDelete, &QPushButton::clicked, this,
            guarded(&ShootDaysWindowController::deleteSlate));
    connect(m_ui->cmdWildTrackAdd, &QPushButton::clicked, this,
            guarded(&ShootDaysWindowController::addWildTrack));
    connect(m_ui->cmdWildTrackDelete, &QPushButton::clicked, this,
            guarded(&ShootDaysWindowController::deleteWildTrack));
    connect(m_ui->cmdCamera, &QPushButton::clicked, this,
            guarded(&ShootDaysWindowController::recordCameraWrap));
    for (const auto& [button, field] : Stamps) {
        // The field is looked up once here and captured, so each stamp button keeps the line edit
        // it was paired with in Stamps.
        auto* edit = window()->findChild<QLineEdit*>(QString::fromLatin1(field));
        connect(window()->findChild<QPushButton*>(QString::fromLatin1(button)), &QPushButton::clicked, this,
                [this, edit] { runGuarded([&] { recordTime(edit); }); });
    }
    QList<QLineEdit*> fields = {m_ui->tfTitle, m_ui->tfDate, m_ui->tfLunchDuration, m_ui->tfDinnerDuration};
    for (const TimeField& time : TimeFields)
        fields << window()->findChild<QLineEdit*>(QString::fromLatin1(time.objectName));
    // editingFinished comes on Enter and again when the focus leaves, changed or not, so
    // controlTextDidEndEditing() must cope with a field that still holds the stored value.
    for (QLineEdit* field : std::as_const(fields))
        connect(field, &QLineEdit::editingFinished, this,
                [this, field] { runGuarded([&] { controlTextDidEndEditing(field); }); });
    // activated is sent for a user's choice and not when code sets the index, but it also comes
    // when the same entry is picked again, which the handler filters out.
    connect(m_ui->cmbUnit, &QComboBox::activated, this,
            guarded(&ShootDaysWindowController::comboBoxSelectionDidChange));
    connect(m_ui->lstShootDays->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            guarded(&ShootDaysWindowController::dayListSelectionChanged));
    connect(m_ui->lstSlates, &QAbstractItemView::doubleClicked, this,
            [this] { runGuarded([&] { editShot(m_ui->lstSlates); }); });
    connect(m_ui->lstSlatesFixed, &QAbstractItemView::doubleClicked, this,
            [this] { runGuarded([&] { editShot(m_ui->lstSlatesFixed); }); });
    connect(m_ui->lstWildTracks, &QAbstractItemView::doubleClicked, this,
            guarded(&ShootDaysWindowController::editWildTrack));

    // The model hands over the row, the column's identifier and the typed value; editClipCell()
    // gets the model as well, since slates and wild tracks share it.
    m_slatesModel->setEditHandler([this](int row, const QString& identifier, const QString& value) {
        editClipCell(m_slatesModel, row, identifier, value);
    });
    m_wildTracksModel->setEditHandler([this](int row, const QString& identifier, const QString& value) {
        editClipCell(m_wildTracksModel, row, identifier, value);
    });
    m_scenesModel->setEditHandler([this](int row, const QString& value) {
        runGuarded([&] {
            const auto scene = m_scenesModel->sceneAt(row);
            // A result here means the value was refused, and it carries the title and message to
            // show. Without a scene at the row nothing is applied, and the row is only read again.
            const auto refused =
                scene ? DayListEdits::applyOweInserts(*m_production, *scene, value) : std::nullopt;
            if (refused)
                AlertWindowController::notice(refused->title, refused->message);
            // The row shows what the scene holds, and stays chosen.
            m_scenesModel->reload();
            selectRow(m_ui->lstScenes, row);
        });
    });

    connect(&NotificationCenter::defaultCenter(), &NotificationCenter::posted, this,
            [this](const QString& name, QObject*, const QVariantMap& userInfo) {
                // The notification centre posts all its notices through one signal, so the name
                // has to be tested before acting.
                if (name == QLatin1String("RepPhotosChanged"))
                    runGuarded([&] { handleRepPhotosChanged(userInfo); });
            });
    // The menus are set up again each time this window becomes the active one.
    connect(this, &WindowController::windowDidBecomeKey, this, [this] {
        if (m_documentDelegate)
            runGuarded([&] { m_documentDelegate->configureMenus(); });
    });
    connect(this, &WindowController::windowWillClose, this, guarded(&ShootDaysWindowController::closeWindow));
}

DocumentDelegate* ShootDaysWindowController::documentDelegate() const
{
    return m_documentDelegate;
}

// ---- outlets ----

QListView* ShootDaysWindowController::lstShootDays() const
{
    return m_ui->lstShootDays;
}

DualTableViewScrollView* ShootDaysWindowController::lstSlates() const
{
    return m_ui->lstSlates;
}

DualTableViewScrollView* ShootDaysWindowController::lstSlatesFixed() const
{
    return m_ui->lstSlatesFixed;
}

DualTableViewScrollView* ShootDaysWindowController::lstWildTracks() const
{
    return m_ui->lstWildTracks;
}

DualTableViewScrollView* ShootDaysWindowController::lstWildTracksFixed() const
{
    return m_ui->lstWildTracksFixed;
}

DualTableViewScrollView* ShootDaysWindowController::lstScenes() const
{
    return m_ui->lstScenes;
}

DualTableViewScrollView* ShootDaysWindowController::lstScenesFixed() const
{
    return m_ui->lstScenesFixed;
}

QTableView* ShootDaysWindowController::lstSetups() const
{
    return m_ui->lstSetups;
}

QString ShootDaysWindowController::windowTitleForDocumentDisplayName() const
{
    // Only the last part of the path goes into the title, and the read-only marker is added after
    // the window's name.
    const QString file =
        m_documentDelegate ? QFileInfo(m_documentDelegate->thisFileName()).fileName() : QString();
    QString title = QStringLiteral("%1 - %2").arg(file, localized("SHOOTDAYS"));
    if (m_documentDelegate && m_documentDelegate->isReadOnly())
        title += QLatin1String(DocumentDelegate::ReadOnlyMarker);
    return title;
}

bool ShootDaysWindowController::validateMenuItem(const QAction*) const
{
    // The answer depends only on a row being selected, whatever the action, and matches the rule
    // that enables m_dayActions.
    return selectedShootDayRow() >= 0;
}

// Gives the first selected row, or -1 for a null table, a table without a selection model or an
// empty selection. It relies on whole rows being selected, because selectedRows() leaves out rows
// that are only partly selected.
int ShootDaysWindowController::selectedRow(const QTableView* table)
{
    const QItemSelectionModel* selection = table ? table->selectionModel() : nullptr;
    if (!selection)
        return -1;
    const QModelIndexList rows = selection->selectedRows();
    return rows.isEmpty() ? -1 : rows.constFirst().row();
}

// Chooses one whole row and drops any other selection. A row outside the table, including the -1
// that stands for none, clears the selection instead.
void ShootDaysWindowController::selectRow(QTableView* table, int row)
{
    QItemSelectionModel* selection = table->selectionModel();
    if (row < 0 || row >= table->model()->rowCount()) {
        selection->clearSelection();
        return;
    }
    selection->setCurrentIndex(table->model()->index(row, 0),
                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// ---- the day list ----

int ShootDaysWindowController::selectedShootDayRow() const
{
    const QModelIndexList rows = m_ui->lstShootDays->selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.constFirst().row();
}

// Selects a row of the day list and scrolls to it; -1 or a row past the end clears the selection.
// Unless m_skipIt is raised, the change reaches dayListSelectionChanged() and loads the day, so
// callers that only want to move the highlight raise the flag first.
void ShootDaysWindowController::selectShootDayRow(int row)
{
    QItemSelectionModel* selection = m_ui->lstShootDays->selectionModel();
    if (row < 0 || row >= m_dayModel->rowCount()) {
        selection->clearSelection();
        return;
    }
    const QModelIndex index = m_dayModel->index(row);
    selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    m_ui->lstShootDays->scrollTo(index);
}

void ShootDaysWindowController::refreshShootDays()
{
    // The earlier value is kept and put back, not simply cleared, because reselectCurrentDay()
    // calls this with the flag already raised and still needs it afterwards.
    const bool skip = m_skipIt;
    m_skipIt = true;
    // Set before the rows are built, so the new day rows are measured at the list's present width.
    m_dayModel->setWrapWidth(m_ui->lstShootDays->viewport()->width());
    // The reset drops the selection without a selectionChanged signal. The day's actions are
    // therefore updated by hand below, and callers have to select a row again themselves.
    m_dayModel->refresh();
    m_skipIt = skip;
    m_dayActions->setEnabled(selectedShootDayRow() >= 0);
}

void ShootDaysWindowController::dayListSelectionChanged()
{
    // Done before the early returns, so the actions follow the selection even while m_skipIt holds
    // back the rest.
    m_dayActions->setEnabled(selectedShootDayRow() >= 0);
    if (m_skipIt || !m_production || m_production->shootDays().isEmpty())
        return;
    const int row = selectedShootDayRow();
    if (row < 0)
        return;
    // Captions cannot stay selected: the highlight jumps back to the last day chosen. With a day
    // in row 1 chosen, a click on the caption in row 0 selects row 1 again. If the remembered row
    // no longer holds a day, the selection is cleared. The flag keeps this correction from loading
    // the day a second time.
    if (m_dayModel->isCaption(row)) {
        m_skipIt = true;
        selectShootDayRow(m_dayModel->dayAt(m_lastSelectedShootDayRow) ? m_lastSelectedShootDayRow : -1);
        m_skipIt = false;
        m_dayActions->setEnabled(selectedShootDayRow() >= 0);
        return;
    }
    configureShootDayButtons();
    // Remembered for the caption case above; it is a row number, so code that rebuilds the list
    // has to renew it.
    m_lastSelectedShootDayRow = row;
    setCurrentlyEditingShootDay(m_dayModel->dayAt(row));
}

// Sets Delete, Up and Down from the selected row, so it must run after the selection has been put
// right. A caption or no selection disables all three.
void ShootDaysWindowController::configureShootDayButtons()
{
    m_ui->cmdShootDayUp->setEnabled(false);
    m_ui->cmdShootDayDown->setEnabled(false);
    const auto day = m_dayModel->dayAt(selectedShootDayRow());
    m_ui->cmdShootDayDelete->setEnabled(day != nullptr);
    if (!day)
        return;
    qint64 highest = 0;
    for (const auto& other : m_production->shootDays())
        highest = std::max(highest, other->day());
    // Number 1 is the first group, so a day stops there.
    m_ui->cmdShootDayUp->setEnabled(day->day() > 1);
    // The highest day may still move down, into the empty group the model adds at the end: with
    // days 1 to 3, day 3 can go to 4.
    m_ui->cmdShootDayDown->setEnabled(highest >= day->day());
}

// Reads the selected day again from the file and fills its side anew. The chosen scene is
// remembered by key and not by row, because the reload replaces the scene objects and may change
// their order.
void ShootDaysWindowController::refreshView()
{
    configureShootDayButtons();
    const auto day = m_dayModel->dayAt(selectedShootDayRow());
    // The same day read again keeps its chosen scene chosen.
    const auto scene =
        day && day == m_currentDay ? m_scenesModel->sceneAt(selectedRow(m_ui->lstScenes)) : nullptr;
    // Taken before the reload, which empties the scenes model; 0 stands for no scene to choose
    // again.
    const qint64 sceneID = scene ? scene->sceneID() : 0;
    setCurrentlyEditingShootDay(day);
    if (sceneID == 0)
        return;
    for (int row = 0; row < m_scenesModel->rowCount(); ++row)
        if (m_scenesModel->sceneAt(row)->sceneID() == sceneID)
            selectRow(m_ui->lstScenes, row);
}

// Releases the clips and scenes loadDay() retained and empties the lists. Each list is cleared
// right after its release, so a later call has nothing left to release twice. The table models are
// not touched here; setCurrentlyEditingShootDay() empties them.
void ShootDaysWindowController::giveBackRows()
{
    if (!m_production)
        return;
    m_production->releaseCompleteClips(m_shots, false);
    m_shots.clear();
    m_production->releaseCompleteClips(m_wildTracks, false);
    m_wildTracks.clear();
    m_production->releaseScenes(m_scenes, false);
    m_scenes.clear();
    m_setups.clear();
}

// The one way to change the current day. It takes the old day down completely before it loads the
// new one, and null leaves the window without a day. Passing the day that is already current reads
// its rows again, which is how refreshView() uses it.
void ShootDaysWindowController::setCurrentlyEditingShootDay(const std::shared_ptr<ShootDay>& day)
{
    // Read before the rows are removed, because an emptied table loses its scroll position.
    const int slatesOrigin = m_ui->lstSlates->verticalScrollBar()->value();
    if (m_currentDay) {
        giveBackRows();
        m_slatesModel->setRows({});
        m_wildTracksModel->setRows({});
        m_scenesModel->setScenes({}, {}, 0);
        m_setupsModel->setStringList({});
        m_ui->vShootDayBackground->hide();
    }
    m_currentDay = day;
    if (!day)
        return;
    loadDay();
    fillDayFields();
    m_ui->vShootDayBackground->show();
    // The day's side needs more room than the list alone: the window stays inside the screen.
    if (window() && window()->isVisible())
        ScreenFit::fitWindow(window());
    // The scroll bar limits the value to its new range, so a shorter list simply ends at its last
    // position.
    m_ui->lstSlates->verticalScrollBar()->setValue(slatesOrigin);
}

void ShootDaysWindowController::loadDay()
{
    // The day's many small loads read the file once.
    const ReadBatch batch(m_production->database());
    const qint64 dayID = m_currentDay->shootDayID();
    // The day's clips come in two lists by kind, so slates and wild tracks are counted and sorted
    // apart.
    m_production->retainCompleteClips(m_shots, dayID, QStringLiteral("SHOT"), true, 0);
    // A copy of the list as it was loaded, because sortSlatesList() reorders m_shots in place and
    // loadSetups() is given the original order.
    const QList<std::shared_ptr<CompleteClip>> retainedOrder = m_shots;
    sortSlatesList();
    // Slates count distinct texts and clips count rows, so three clips of which two share a slate
    // show 2 and 3.
    m_ui->lblTotalSlateShots->setText(localized("TOTALSLATES").arg(distinctSlates(m_shots)));
    m_ui->lblTotalSlateClips->setText(localized("TOTALCLIPS").arg(m_shots.size()));

    m_production->retainCompleteClips(m_wildTracks, dayID, QStringLiteral("Wild Track"), true, 0);
    record::stableSort(m_wildTracks, &CompleteClip::sortByStartDateTime);
    m_ui->lblTotalWildTracks->setText(localized("TOTALWILDTRACKS").arg(distinctSlates(m_wildTracks)));
    m_ui->lblTotalWildTrackClips->setText(localized("TOTALCLIPS").arg(m_wildTracks.size()));

    m_production->retainScenes(m_scenes, dayID);
    record::stableSort(m_scenes, &Scene::sortBySortOrder);

    // The day's credit totals: each scene credited on the day counts once, with its estimated
    // time once; its eighths and seconds add every credit row of the day. Each scene's row shows
    // its eighths of the day and the day its first shot was logged.
    QHash<qint64, DaySceneListModel::DayFacts> facts;
    // Looked up for all scenes in one call ahead of the loop; a scene missing from the result
    // reads as 0 below.
    const QHash<qint64, qint64> startedOn = Scene::startedOnShootDayIDs(*m_production, m_scenes);
    qint64 creditedScenes = 0;
    qint64 eighths = 0;
    qint64 estimated = 0;
    qint64 actual = 0;
    for (const auto& scene : std::as_const(m_scenes)) {
        QList<std::shared_ptr<SceneCredited>> rows;
        m_production->retainSceneCrediteds(rows, scene->sceneID());
        // The entry is created here even for a scene without credits, so each listed scene has its
        // facts. The reference is used only within this pass, because adding the next scene to the
        // hash may move the entries.
        DaySceneListModel::DayFacts& sceneFacts = facts[scene->sceneID()];
        sceneFacts.startedOnShootDayID = startedOn.value(scene->sceneID());
        bool credited = false;
        for (const auto& credit : std::as_const(rows)) {
            // The scene's credit rows cover all its days, so those of other days are skipped.
            if (credit->shootDayID() != dayID)
                continue;
            credited = true;
            eighths += credit->eighthsCredited();
            sceneFacts.eighthsToday += credit->eighthsCredited();
            // The fraction is cut after each addition, not once at the end: two credits of 10.6
            // seconds go from 0 to 10 and then to 20.
            actual = qint64(std::trunc(float(actual) + credit->secondsCredited()));
        }
        // Scenes count once however many credit rows they have today. A scene with credits of 3
        // and 2 eighths adds 1 scene and 5 eighths, and its estimate a single time.
        if (credited) {
            ++creditedScenes;
            estimated = qint64(std::trunc(float(estimated) + scene->estimatedRunningTime()));
        }
        m_production->releaseSceneCrediteds(rows, false);
    }
    m_ui->lblTotalScenesCredited->setText(localized("TOTALSCENESCREDITED").arg(creditedScenes));
    m_ui->lblTotalPagesCredited->setText(
        localized("TOTALPAGESCREDITED").arg(Toolkit::stringWithPages(eighths)));
    m_ui->lblTotalERT->setText(localized("TOTALERT").arg(Toolkit::stringWithMinSec(estimated)));
    m_ui->lblTotalART->setText(localized("TOTALART").arg(Toolkit::stringWithMinSec(actual)));
    // Actual minus estimated, so a day credited with 300 seconds against an estimate of 360 has a
    // variance of -60 seconds, and a positive figure means it ran longer than estimated.
    m_ui->lblVariance->setText(
        QStringLiteral("%1: %2").arg(localized("VARIANCE"), Toolkit::stringWithMinSec(actual - estimated)));

    // Has to come before the setups model is filled from m_setups below.
    loadSetups(retainedOrder);
    m_slatesModel->setRows(m_shots);
    m_wildTracksModel->setRows(m_wildTracks);
    m_scenesModel->setScenes(m_scenes, facts, dayID);
    m_setupsModel->setStringList(m_setups);
    // The heights depend on the rows, so they are set after the models are filled.
    updateRowHeights();
    configureListButtons();
}

// Shows the current day's stored values and needs m_currentDay set and loadDay() done, since the
// Start Shooting button depends on the loaded clips. Setting a line edit's text from code does not
// send editingFinished, so filling the fields saves nothing.
void ShootDaysWindowController::fillDayFields()
{
    const ShootDay& day = *m_currentDay;
    m_ui->tfTitle->setText(text(day.title()));
    const QString date = text(day.shootDate());
    m_ui->tfDate->setText(date.isEmpty() ? QString() : Utilities::localizedShortDateStringForDays(1, date));
    unitComboShowsStoredUnit();
    for (const TimeField& time : TimeFields)
        window()
            ->findChild<QLineEdit*>(QString::fromLatin1(time.objectName))
            ->setText(text((day.*time.get)()));
    m_ui->tfLunchDuration->setText(QString::number(day.lunchDuration()));
    m_ui->tfDinnerDuration->setText(QString::number(day.dinnerDuration()));
    for (const NoteField& note : NoteFields)
        window()
            ->findChild<QPlainTextEdit*>(QString::fromLatin1(note.objectName))
            ->setPlainText(text((day.*note.get)()));
    // Start Shooting is offered only while the day has no clip of either kind.
    m_ui->cmdStartShooting->setVisible(m_shots.isEmpty() && m_wildTracks.isEmpty());
}

// Puts the combo on the current day's stored unit, both when a day is shown and when a chosen unit
// is refused. The day's unit key is turned into a position in units(), which is also the position
// in the combo.
void ShootDaysWindowController::unitComboShowsStoredUnit()
{
    const bool skip = m_skipIt;
    m_skipIt = true;
    // Stays -1 for a day without a unit or a production without pick lists, and the combo then
    // shows no entry and no text.
    int index = -1;
    if (m_currentDay && m_currentDay->unitID() >= 1 && m_production->pickLists()) {
        const auto unit = m_production->pickLists()->unitForUnitID(m_currentDay->unitID());
        index = int(m_production->pickLists()->units().indexOf(unit));
    }
    m_ui->cmbUnit->setCurrentIndex(index);
    if (index < 0)
        m_ui->cmbUnit->setEditText(QString());
    m_skipIt = skip;
}

void ShootDaysWindowController::addShootDay()
{
    if (!m_production)
        return;
    // Moving the focus away ends an edit in progress, so its text is stored in the day that is
    // still current and not in the new one.
    window()->setFocus();
    const QString today = TimecodeClock::now().date().toString(QStringLiteral("MM/dd/yyyy"));
    const qint64 unit = m_production->unitID();
    qint64 dayNumber = 0;
    qint64 titleNumber = 1;
    // One pass finds two numbers. Days of other units dated today supply the day number, so units
    // shooting on the same date share a report group. Days of this unit supply the title number;
    // each overwrites the one before, so the last in list order counts.
    for (const auto& day : m_production->shootDays()) {
        if (day->unitID() != unit) {
            if (text(day->shootDate()) == today)
                dayNumber = day->day();
            continue;
        }
        // Letters are cut from both ends to reach the number: "Day 12A" becomes " 12", which gives
        // 12, and the new title gets 13.
        QString title = text(day->title());
        while (!title.isEmpty() && title.front().isLetter())
            title.remove(0, 1);
        while (!title.isEmpty() && title.back().isLetter())
            title.chop(1);
        titleNumber = Utilities::integerValue(title.trimmed()) + 1;
    }
    // No other unit has a day today, so the new day goes after the last one in the list, or gets
    // number 1 as the first day of all.
    if (dayNumber == 0)
        dayNumber =
            m_production->shootDays().isEmpty() ? 1 : m_production->shootDays().constLast()->day() + 1;
    if (titleNumber == 0)
        titleNumber = dayNumber;

    auto day = std::make_shared<ShootDay>();
    day->setDay(dayNumber);
    day->setShootDate(today);
    day->setUnitID(unit);
    day->setTitle(QStringLiteral("%1 %2").arg(localized("Day")).arg(titleNumber));
    day->insertIntoDatabase(m_production);
    // A file opened read-only inserts nothing: there is no day to show.
    if (day->shootDayID() == 0)
        return;
    day->setProduction(m_production);
    // Appended only once it has a key, because rowOfDay() below finds the day by that key. The
    // refresh then sorts it into place.
    m_production->shootDays().append(day);
    refreshShootDays();
    // The selection is made with the flag raised, so the signal does not load the day; the direct
    // call below does it once.
    m_skipIt = true;
    const int row = m_dayModel->rowOfDay(day->shootDayID());
    selectShootDayRow(row);
    m_skipIt = false;
    m_lastSelectedShootDayRow = row;
    m_dayActions->setEnabled(true);
    configureShootDayButtons();
    setCurrentlyEditingShootDay(day);

    // The new day opens ready for its first entry: the times tab in front, the cursor in the crew
    // call and Start Shooting as the default button.
    m_ui->tbTabs->setCurrentIndex(TimesTab);
    m_ui->cmdStartShooting->show();
    m_ui->cmdStartShooting->setDefault(true);
    TimecodeSettings::setTimecodeType(0);
    if (m_documentDelegate)
        m_documentDelegate->refreshSceneWindowsForLocationChanges();
    m_ui->tfCrewCall->setFocus();
}

void ShootDaysWindowController::deleteShootDay()
{
    // A copy of the pointer keeps the day alive through the steps below, which take it out of
    // m_currentDay and out of the production's list.
    const auto day = m_currentDay;
    if (!day)
        return;
    // A day keeps every shot of its own, wild tracks among them: their day must not go.
    QList<std::shared_ptr<Shot>> shots;
    // The shots are loaded only to see whether there are any, and are given back before the answer
    // is used.
    m_production->retainShotsForShootDayID(shots, day->shootDayID());
    const bool hasShots = !shots.isEmpty();
    m_production->releaseShots(shots, false);
    if (hasShots || m_production->anyShotsForShootDayID(day->shootDayID())) {
        AlertWindowController::notice(localized("MESSAGE111TITLE"), localized("MESSAGE111"));
        return;
    }
    const QString unit = m_production->pickLists()
                             ? m_production->pickLists()->unitDescriptionForID(day->unitID())
                             : QString();
    const QString name = QStringLiteral("%1 - %2").arg(text(day->title()), unit);
    if (!AlertWindowController::question(localized("MESSAGE111TITLE"), localized("MESSAGE112").arg(name)))
        return;

    // Declared outside the try block so that the handler can still read these records again and
    // release them.
    QList<std::shared_ptr<EighthsChanged>> changes;
    m_production->retainEighthsChangeds(changes, day->shootDayID());
    try {
        // Detaching the changes and deleting the day belong to one savepoint, and commit() is
        // reached only if no save and no delete has thrown.
        Savepoint guard(m_production->database(), "shoot_day_delete", failure("deleteShootDay"));
        for (const auto& change : std::as_const(changes)) {
            // Key 0 detaches the change from the day, so the record outlives the day without
            // pointing at a deleted one.
            change->setShootDayID(0);
            change->save();
        }
        day->deleteFromDatabase();
        guard.commit();
    } catch (...) {
        // Some of the records may already carry key 0 in memory, so they are read again to match
        // the file before the error is passed on.
        for (const auto& change : std::as_const(changes))
            DayListEdits::reread(change, change->eighthsChangedID(), m_production);
        m_production->releaseEighthsChangeds(changes, false);
        throw;
    }
    m_production->releaseEighthsChangeds(changes, false);
    // The lists in memory change only after the commit, so a failed delete leaves the day listed
    // and current.
    m_production->shootDays().removeAll(day);
    setCurrentlyEditingShootDay(nullptr);
    // The remembered row belonged to the deleted day; left as it was, a click on a caption could
    // select whichever day moved into that row.
    m_lastSelectedShootDayRow = -1;
    refreshShootDays();
    m_ui->lstShootDays->selectionModel()->clearSelection();
    configureShootDayButtons();
    // Scene windows are told only when the last day has gone.
    if (m_production->shootDays().isEmpty() && m_documentDelegate)
        m_documentDelegate->refreshSceneWindowsForLocationChanges();
}

void ShootDaysWindowController::shootDayUp()
{
    moveShootDay(-1);
}

void ShootDaysWindowController::shootDayDown()
{
    moveShootDay(1);
}

// Changes the day's number by one step, -1 for up and 1 for down, which moves it to the
// neighbouring report group: day 2 moved up becomes 1. Other days keep their numbers, so two days
// can end up in one group. The limits are not tested here; they rest on the buttons that
// configureShootDayButtons() enables.
void ShootDaysWindowController::moveShootDay(qint64 by)
{
    if (!m_currentDay)
        return;
    m_currentDay->setDay(m_currentDay->day() + by);
    m_currentDay->save();
    // Comes first, because the button states are worked out from the selected row and the new
    // number.
    reselectCurrentDay();
    configureShootDayButtons();
}

// Rebuilds the list after a change to the current day and puts the highlight back on it, wherever
// sorting has moved it. The flag stays raised throughout, so the day's rows and fields are not
// loaded again. It needs a current day, since it reads that day's key.
void ShootDaysWindowController::reselectCurrentDay()
{
    const bool skip = m_skipIt;
    m_skipIt = true;
    refreshShootDays();
    m_lastSelectedShootDayRow = m_dayModel->rowOfDay(m_currentDay->shootDayID());
    selectShootDayRow(m_lastSelectedShootDayRow);
    m_skipIt = skip;
    m_dayActions->setEnabled(selectedShootDayRow() >= 0);
}

// ---- the day's fields ----

void ShootDaysWindowController::controlTextDidEndEditing(QLineEdit* field)
{
    // Stores one finished field of the current day. Title, date and durations are checked first
    // and have their own branches; what remains is matched by name against TimeFields and stored
    // as typed.
    if (!m_currentDay || !field || m_skipIt)
        return;
    ShootDay& day = *m_currentDay;
    const QString typed = field->text();
    const QString unit =
        m_production->pickLists() ? m_production->pickLists()->unitDescriptionForID(day.unitID()) : QString();
    if (field == m_ui->tfTitle) {
        if (typed == text(day.title()))
            return;
        // A title the production already has for this unit is refused; the day's own key goes
        // along with the question.
        if (m_production->title(typed, day.unitID(), day.shootDayID())) {
            // The stored title goes back before the notice opens. The notice takes the focus,
            // which can end the edit once more, and the text then equals the stored title and
            // stops at the test above.
            field->setText(text(day.title()));
            AlertWindowController::notice(localized("SHOOTDAY"), localized("MESSAGE113").arg(typed, unit));
            return;
        }
        if (typed.isEmpty()) {
            field->setText(text(day.title()));
            AlertWindowController::notice(localized("SHOOTDAY"), localized("MESSAGE114"));
            return;
        }
        day.setTitle(typed);
        day.save();
        // The title is part of the day's row text, so the list is built again; the date branch
        // does this for the same reason.
        reselectCurrentDay();
        return;
    }
    if (field == m_ui->tfDate) {
        const QString stored = text(day.shootDate());
        const QString shown =
            stored.isEmpty() ? QString() : Utilities::localizedShortDateStringForDays(1, stored);
        // Compared in the form the field shows, not the stored one, so leaving an untouched date
        // saves nothing.
        if (typed == shown)
            return;
        const QDateTime date = Utilities::dateFromShortDateText(typed);
        if (!date.isValid()) {
            field->setText(shown);
            AlertWindowController::notice(localized("SHOOTDAY"),
                                          localized("MESSAGE81").arg(Utilities::shortDateExample()));
            return;
        }
        field->setText(QLocale().toString(date.date(), QLocale::ShortFormat));
        // The field shows the date in the user's locale while the day keeps one fixed form: 5
        // March 2024 is stored as "03/05/2024" whatever the locale.
        day.setShootDate(date.toString(QStringLiteral("MM/dd/yyyy")));
        day.save();
        reselectCurrentDay();
        return;
    }
    if (field == m_ui->tfLunchDuration || field == m_ui->tfDinnerDuration) {
        // Whole minutes, with or without a unit after them ("45", "45 min"); an empty field is 0.
        // Anything else ("abc", "1:05") is refused with the reason, and the stored minutes stay.
        static const QRegularExpression wholeMinutes(QStringLiteral("^([0-9]+)\\s*(m|min|mins|minutes)?$"),
                                                     QRegularExpression::CaseInsensitiveOption);
        const QString trimmed = typed.trimmed();
        // The first group holds the digits alone, so "45 min" yields "45" and the field is then
        // rewritten as 45. The pattern is anchored at both ends, so extra text makes it fail as a
        // whole.
        const QRegularExpressionMatch match = wholeMinutes.match(trimmed);
        if (!trimmed.isEmpty() && !match.hasMatch()) {
            field->setText(
                QString::number(field == m_ui->tfLunchDuration ? day.lunchDuration() : day.dinnerDuration()));
            AlertWindowController::notice(localized("SHOOTDAY"), localized("MINUTESUNREAD"));
            return;
        }
        // An empty field has no match to read from, so it is handled first and means 0.
        const qint64 minutes = trimmed.isEmpty() ? 0 : Utilities::integerValue(match.captured(1));
        field->setText(QString::number(minutes));
        if (field == m_ui->tfLunchDuration)
            day.setLunchDuration(minutes);
        else
            day.setDinnerDuration(minutes);
        day.save();
        return;
    }
    for (const TimeField& time : TimeFields) {
        if (field->objectName() != QLatin1String(time.objectName))
            continue;
        // An unchanged camera time stops here, so leaving the field again neither saves nor sends
        // anything.
        if (field == m_ui->tfCamera && typed == text(day.cameraWrapTime()))
            return;
        // Must run before the new time is stored, because it compares with the old one. Clearing
        // the field sends nothing, and neither does a change of case alone: "6:30 pm" retyped as
        // "6:30 PM" is saved without an e-mail.
        if (field == m_ui->tfCamera && !typed.isEmpty() &&
            typed.compare(text(day.cameraWrapTime()), Qt::CaseInsensitive) != 0)
            sendCameraWrapEmailWithTime(typed);
        (day.*time.set)(typed);
        day.save();
        return;
    }
}

void ShootDaysWindowController::textDidEndEditing(QPlainTextEdit* note)
{
    if (!m_currentDay || !note)
        return;
    for (const NoteField& field : NoteFields)
        if (note->objectName() == QLatin1String(field.objectName)) {
            // The focus can leave a note without any typing, so an equal text ends here and the
            // day is not saved.
            if (note->toPlainText() == text(((*m_currentDay).*field.get)()))
                return;
            ((*m_currentDay).*field.set)(note->toPlainText());
            m_currentDay->save();
        }
}

// Moves the current day to the unit chosen in the combo. The combo index is used directly as an
// index into units(), and an index outside that list is ignored.
void ShootDaysWindowController::comboBoxSelectionDidChange()
{
    if (m_skipIt || !m_currentDay || !m_production->pickLists())
        return;
    const int index = m_ui->cmbUnit->currentIndex();
    const auto& units = m_production->pickLists()->units();
    if (index < 0 || index >= units.size())
        return;
    const qint64 unitID = units.at(index)->unitID();
    if (unitID == m_currentDay->unitID())
        return;
    // Asks whether the chosen unit already has a day with this number; if so the change is
    // refused, and the combo returns to the stored unit before the notice opens.
    if (m_production->day(m_currentDay->day(), unitID, m_currentDay->shootDayID())) {
        const QString unit = m_production->pickLists()->unitDescriptionForID(unitID);
        unitComboShowsStoredUnit();
        AlertWindowController::notice(localized("SHOOTDAY"),
                                      localized("MESSAGE113").arg(m_ui->tfTitle->text(), unit));
        return;
    }
    m_currentDay->setUnitID(unitID);
    m_currentDay->save();
    // The row text names the unit and the sort may depend on it, so the list is rebuilt and the
    // day selected again.
    reselectCurrentDay();
}

// Writes the present time into a field and into the day. Setting the text does not send
// editingFinished, so the value has to be stored and saved here as well. The time is kept as text
// in the locale's short form, just as a typed time is kept as typed.
void ShootDaysWindowController::recordTime(QLineEdit* field)
{
    if (!m_currentDay || !field)
        return;
    const QString stamp = QLocale().toString(TimecodeClock::now().time(), QLocale::ShortFormat);
    for (const TimeField& time : TimeFields)
        if (field->objectName() == QLatin1String(time.objectName)) {
            field->setText(stamp);
            ((*m_currentDay).*time.set)(stamp);
            m_currentDay->save();
        }
}

void ShootDaysWindowController::recordCameraWrap()
{
    if (!m_currentDay)
        return;
    const QString stamp = QLocale().toString(TimecodeClock::now().time(), QLocale::ShortFormat);
    // Compared before the new stamp is stored, so pressing the button again while the stamp reads
    // the same sends no second e-mail.
    if (stamp.compare(text(m_currentDay->cameraWrapTime()), Qt::CaseInsensitive) != 0)
        sendCameraWrapEmailWithTime(stamp);
    m_ui->tfCamera->setText(stamp);
    m_currentDay->setCameraWrapTime(stamp);
    m_currentDay->save();
}

// Gives back the day's rows while the window object may live on, and leaves no current day, so the
// destructor finds nothing more to release. Cutting the link to the notification centre keeps
// later photo notices from reaching a closed window.
void ShootDaysWindowController::closeWindow()
{
    setCurrentlyEditingShootDay(nullptr);
    disconnect(&NotificationCenter::defaultCenter(), nullptr, this, nullptr);
}

bool ShootDaysWindowController::eventFilter(QObject* watched, QEvent* event)
{
    // A note is kept when its view loses the focus.
    if (event->type() == QEvent::FocusOut)
        if (auto* note = qobject_cast<QPlainTextEdit*>(watched))
            runGuarded([&] { textDidEndEditing(note); });
    // The event is passed on in every case, so the note view still handles its own loss of focus.
    return WindowController::eventFilter(watched, event);
}
