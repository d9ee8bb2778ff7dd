#include "shootdays/ShootDaysWindowController.h"

#include "Shared_Classes/Database_Classes/Camera.h"
#include "Shared_Classes/Database_Classes/EighthsChanged.h"
#include "Shared_Classes/Database_Classes/Participant.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/SceneCredited.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "Shared_Classes/Picklist_Classes/CameraModeType.h"
#include "Shared_Classes/Picklist_Classes/SelectType.h"
#include "Shared_Classes/Picklist_Classes/ShotLookType.h"
#include "Shared_Classes/Picklist_Classes/ShutterAngleType.h"
#include "Shared_Classes/Picklist_Classes/TakeType.h"
#include "Shared_Classes/Picklist_Classes/Unit.h"
#include "exports/DailyExports.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/core/NotificationCenter.h"
#include "platform/print/PrintInfo.h"
#include "platform/print/ReportPrinting.h"
#include "platform/print/SharedPrintSettings.h"
#include "platform/widgets/FilePanel.h"
#include "platform/widgets/ModalDialog.h"
#include "platform/widgets/ReportPrintDialog.h"
#include "platform/widgets/ScreenFit.h"
#include "platform/widgets/WrappedRowHeights.h"
#include "queries/CompleteClip.h"
#include "queries/DayListEdits.h"
#include "queries/ProgressDays.h"
#include "queries/ReadBatch.h"
#include "queries/ReportClipTexts.h"
#include "reports/ReportPaper.h"
#include "reports/logs/ReportCoverage.h"
#include "reports/logs/ReportEditorLog.h"
#include "reports/logs/ReportEditorLogRed.h"
#include "reports/logs/ReportTimecodeLog.h"
#include "reports/progress/ReportPartialProgressStyle1.h"
#include "reports/progress/ReportProgressReportStyle1.h"
#include "reports/progress/ReportProgressReportStyle2.h"
#include "reports/scriptpages/ReportFacingPage.h"
#include "reports/scriptpages/ReportScriptPage.h"
#include "reports/scriptpages/ScriptPagesPrintRun.h"
#include "shootdays/DailyReportSet.h"
#include "shootdays/DayClipListModel.h"
#include "shootdays/DayListDelegate.h"
#include "shootdays/DaySceneListModel.h"
#include "shootdays/SceneCreditWindowController.h"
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
#include "ui/DualTablePair.h"
#include "ui/DualTableViewScrollView.h"
#include "ui/EditorWindow.h"
#include "ui/TCallScript.h"
#include "ui/TableEditing.h"
#include "ui/TimecodeClock.h"
#include "ui/TimecodeSettings.h"
#include "ui_ShootDaysWindowController.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStringListModel>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>

namespace
{

QString text(const record::Text& value)
{
    return value.value_or(QString());
}

QString localized(const char* key)
{
    return LocalizedStrings::text(key);
}

const QString SourcePath = QStringLiteral("shootdays/ShootDaysWindowController");

Savepoint::Failure failure(const char* operation)
{
    return {DatabaseError::SaveFailed, SourcePath, QString::fromLatin1(operation)};
}

// A time field of the day and the day's text it stores.
struct TimeField {
    const char* objectName;
    const record::Text& (ShootDay::*get)() const;
    void (ShootDay::*set)(const record::Text&);
};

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

// The day's progress reports, single logs and coverage in the window's Daily Reports menu.
struct DailyReportItem {
    const char* command;
    int tag;
    const char* title;
};

constexpr DailyReportItem DailyReportItems[] = {
    {"menuRDailyProgressReport", 1, "Progress Report"},
    {"menuRDailyPartialProgressReport", 1, "Lunch Report"},
    {"menuRDailyEditorLog", 1, "Editor's Log"},
    {"menuRDailyEditorLog", 2, "Editor's Log by Camera Roll"},
    {"menuRDailyEditorLogRed", 1, "Editor's Log with Clip Numbers"},
    {"menuRDailyEditorLogRed", 2, "Editor's Log with Clip Numbers by Camera Roll"},
    {"menuRDailyTimecodeLog", 1, "Timecode Log"},
    {"menuRDailyTimecodeLog", 2, "Timecode Log by Camera Roll"},
    {"menuRDailyTimecodeLog", 3, "Timecode Log with Photos"},
    {"menuRDailyTimecodeLog", 4, "Timecode Log with Photos by Camera Roll"},
    {"menuRDailyCoverage", 1, "Daily Coverage"},
    {"mnuRDetailedEditorLog", 1, "Detailed Editor's Log"},
    {"menuRDailyFacingAndLinedScriptReport", 1, "Facing Pages and Lined Script"},
    {"menuRDailyFacingAndLinedScriptReport", 2, "Facing Pages"},
    {"menuRDailyFacingAndLinedScriptReport", 3, "Lined Script Pages"},
    {"menuRDailyLinedScriptPage", 1, "Lined Script Page of the Selected Scene"},
};

// The day's files for post-production, after the printed logs.
struct PostExportItem {
    const char* command;
    const char* title;
    void (ShootDaysWindowController::*member)();
};

const PostExportItem PostExportItems[] = {
    {"menuRDailySIMZuraduviFile", "SIM ZuraDuvi Editor's Log File…",
     &ShootDaysWindowController::menuRDailySIMZuraduviFile},
    {"menuRDailyTechnicolorXMLFile", "Technicolor Editor's Log File…",
     &ShootDaysWindowController::menuRDailyTechnicolorXMLFile},
    {"menuRClipBinFile", "Clip Bin File…", &ShootDaysWindowController::menuRClipBinFile},
};

// The day's paperwork in one go, after the files for post-production.
const PostExportItem PaperworkItems[] = {
    {"menuRDailyReportsToFolder", "Daily Reports…", &ShootDaysWindowController::menuRDailyReportsToFolder},
    {"menuEmailLunchReports", "E-mail Lunch Report", &ShootDaysWindowController::menuEmailLunchReports},
    {"menuEmailDailyReports", "E-mail Daily Reports to Participants",
     &ShootDaysWindowController::menuEmailDailyReports},
};

using ClipOrder = record::Ordering (CompleteClip::*)(const CompleteClip&) const;

struct SlateOrder {
    const char* identifier;
    ClipOrder order;
};

constexpr SlateOrder SlateOrders[] = {
    {"cameraTypeDescription", &CompleteClip::sortByCameraStartDateTime},
    {"shotLookDescription", &CompleteClip::sortByShotLookStartDateTime},
    {"vfx", &CompleteClip::sortByVFXStartDateTime},
    {"cameraRoll", &CompleteClip::sortByCameraRoll},
    {"clipNumber", &CompleteClip::sortByClipNumberStartDateTime},
    {"soundRoll", &CompleteClip::sortBySoundRoll},
    {"clipStatus", &CompleteClip::sortByClipStatusStartDateTime},
    {"selectTypeDescription", &CompleteClip::sortBySelectTypeStartDateTime},
    {"lens", &CompleteClip::sortByLensStartDateTime},
    {"filter", &CompleteClip::sortbyFilterStartDateTime},
    {"fOrTStop", &CompleteClip::sortByFOrTStopStartDateTime},
    {"lensHeight", &CompleteClip::sortByLensHeightStartDateTime},
    {"characterDistance", &CompleteClip::sortByCharacterDistanceStartDateTime},
    {"frameRate", &CompleteClip::sortByFrameRateStartDateTime},
    {"shutterAngle", &CompleteClip::sortByShutterAngleStartDateTime},
    {"cameraMode", &CompleteClip::sortByCameraMode},
};

// The distinct slates texts of the rows' shots.
qsizetype distinctSlates(const QList<std::shared_ptr<CompleteClip>>& rows)
{
    QSet<QString> slates;
    for (const auto& row : rows)
        if (row->shot())
            slates.insert(text(row->shot()->slates()));
    return slates.size();
}

template <class Item> QStringList descriptions(const QList<std::shared_ptr<Item>>& items)
{
    QStringList texts;
    for (const auto& item : items)
        texts << text(item->description());
    return texts;
}

} // namespace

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
    if (delegate)
        setFrameAutosaveName(windowNibName + QLatin1Char(' ') + delegate->thisFileName());

    m_dayActions = new QActionGroup(this);
    m_dayActions->setExclusive(false);
    m_dayActions->setEnabled(false);
    m_dailyReportsMenu = window->menuBar()->addMenu(tr("&Daily Reports"));
    m_dailyReportsMenu->setObjectName(QStringLiteral("menuDailyReports"));
    for (const DailyReportItem& item : DailyReportItems) {
        QAction* action = m_dailyReportsMenu->addAction(tr(item.title));
        action->setObjectName(QString::fromLatin1(item.command));
        action->setData(item.tag);
        m_dayActions->addAction(action);
        connect(action, &QAction::triggered, this,
                [this, command = action->objectName(), tag = item.tag] { printDailyReport(command, tag); });
    }
    m_dailyReportsMenu->addSeparator();
    for (const PostExportItem& item : PostExportItems) {
        QAction* action = m_dailyReportsMenu->addAction(tr(item.title));
        action->setObjectName(QString::fromLatin1(item.command));
        m_dayActions->addAction(action);
        connect(action, &QAction::triggered, this, [this, member = item.member] { (this->*member)(); });
    }
    m_dailyReportsMenu->addSeparator();
    for (const PostExportItem& item : PaperworkItems) {
        QAction* action = m_dailyReportsMenu->addAction(tr(item.title));
        action->setObjectName(QString::fromLatin1(item.command));
        m_dayActions->addAction(action);
        connect(action, &QAction::triggered, this, [this, member = item.member] { (this->*member)(); });
    }

    m_dayModel = new ShootDayListModel(m_production, this);
    m_ui->lstShootDays->setModel(m_dayModel);
    m_ui->lstShootDays->setUniformItemSizes(false);
    m_ui->lstShootDays->setWordWrap(true);

    m_slatesModel = new DayClipListModel(DayClipListModel::Kind::Slates, m_production, this);
    m_wildTracksModel = new DayClipListModel(DayClipListModel::Kind::WildTracks, m_production, this);
    m_scenesModel = new DaySceneListModel(m_production, this);
    m_setupsModel = new QStringListModel(this);
    m_ui->lstSetups->setModel(m_setupsModel);
    m_ui->lstSetups->horizontalHeader()->setStretchLastSection(true);
    m_setupsModel->setHeaderData(0, Qt::Horizontal, QStringLiteral("Setup"));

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
        view->installEventFilter(this);
    }

    connectControls();

    if (m_production && m_production->pickLists())
        for (const auto& unit : m_production->pickLists()->units())
            m_ui->cmbUnit->addItem(m_production->pickLists()->unitDescriptionForID(unit->unitID()));
    refreshShootDays();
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

void ShootDaysWindowController::setUpPair(DualTableViewScrollView* fixed, DualTableViewScrollView* wide,
                                          QItemSelectionModel* selection, const QStringList& columns,
                                          const QStringList& fixedColumns)
{
    auto* model = selection->model();
    const QStringList buttons = {QStringLiteral("openShot"), QStringLiteral("showPhotos"),
                                 QStringLiteral("cmdCreditScene")};
    auto* delegate = new DayListDelegate(
        buttons, [this](int tag) { return comboItems(tag); }, this);
    connect(delegate, &DayListDelegate::buttonClicked, this,
            [this, model, selection](const QModelIndex& index, const QString& identifier) {
                runGuarded([&] {
                    // The button's row becomes the selected row.
                    selection->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                    if (identifier == QLatin1String("showPhotos"))
                        showTakePhotos();
                    else if (identifier == QLatin1String("openShot") && model == m_slatesModel)
                        editSlateClipSettings(m_ui->lstSlates);
                    else if (identifier == QLatin1String("openShot") && model == m_wildTracksModel)
                        editWildTrackClipSettings(m_ui->lstWildTracks);
                    else if (identifier == QLatin1String("cmdCreditScene"))
                        creditScene();
                });
            });
    dualtable::join(fixed, wide, model, selection, columns, fixedColumns);
    fixed->setItemDelegate(delegate);
    wide->setItemDelegate(delegate);
    // The twins share the delegate: each keeps to its own editors.
    keepEditsInPlace(fixed);
    keepEditsInPlace(wide);
    // The fixed twin shares its width among its columns and never scrolls sideways.
    const int fixedWidth = std::max(fixed->minimumWidth(), 120) - 2 * fixed->frameWidth();
    for (const QString& identifier : fixedColumns)
        fixed->setColumnWidth(int(columns.indexOf(identifier)), fixedWidth / int(fixedColumns.size()));
    fixed->horizontalHeader()->setStretchLastSection(true);
    fixed->setEditTriggers(QAbstractItemView::NoEditTriggers);
    wide->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::SelectedClicked);
    // A column resize changes the wrapped heights only.
    connect(wide->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { updateRowHeights(); });
    for (DualTableViewScrollView* table : {fixed, wide})
        connect(table->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, table](int column) {
            runGuarded([&] { tableViewDidClickTableColumn(table, column); });
        });
    connect(selection, &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_skipIt)
            configureListButtons();
    });
}

void ShootDaysWindowController::connectControls()
{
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
        auto* edit = window()->findChild<QLineEdit*>(QString::fromLatin1(field));
        connect(window()->findChild<QPushButton*>(QString::fromLatin1(button)), &QPushButton::clicked, this,
                [this, edit] { runGuarded([&] { recordTime(edit); }); });
    }
    QList<QLineEdit*> fields = {m_ui->tfTitle, m_ui->tfDate, m_ui->tfLunchDuration, m_ui->tfDinnerDuration};
    for (const TimeField& time : TimeFields)
        fields << window()->findChild<QLineEdit*>(QString::fromLatin1(time.objectName));
    for (QLineEdit* field : std::as_const(fields))
        connect(field, &QLineEdit::editingFinished, this,
                [this, field] { runGuarded([&] { controlTextDidEndEditing(field); }); });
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

    m_slatesModel->setEditHandler([this](int row, const QString& identifier, const QString& value) {
        editClipCell(m_slatesModel, row, identifier, value);
    });
    m_wildTracksModel->setEditHandler([this](int row, const QString& identifier, const QString& value) {
        editClipCell(m_wildTracksModel, row, identifier, value);
    });
    m_scenesModel->setEditHandler([this](int row, const QString& value) {
        runGuarded([&] {
            const auto scene = m_scenesModel->sceneAt(row);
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
                if (name == QLatin1String("RepPhotosChanged"))
                    runGuarded([&] { handleRepPhotosChanged(userInfo); });
            });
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
    const QString file =
        m_documentDelegate ? QFileInfo(m_documentDelegate->thisFileName()).fileName() : QString();
    QString title = QStringLiteral("%1 - %2").arg(file, localized("SHOOTDAYS"));
    if (m_documentDelegate && m_documentDelegate->isReadOnly())
        title += QLatin1String(DocumentDelegate::ReadOnlyMarker);
    return title;
}

bool ShootDaysWindowController::validateMenuItem(const QAction*) const
{
    return selectedShootDayRow() >= 0;
}

int ShootDaysWindowController::selectedRow(const QTableView* table)
{
    const QItemSelectionModel* selection = table ? table->selectionModel() : nullptr;
    if (!selection)
        return -1;
    const QModelIndexList rows = selection->selectedRows();
    return rows.isEmpty() ? -1 : rows.constFirst().row();
}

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
    const bool skip = m_skipIt;
    m_skipIt = true;
    m_dayModel->setWrapWidth(m_ui->lstShootDays->viewport()->width());
    m_dayModel->refresh();
    m_skipIt = skip;
    m_dayActions->setEnabled(selectedShootDayRow() >= 0);
}

void ShootDaysWindowController::dayListSelectionChanged()
{
    m_dayActions->setEnabled(selectedShootDayRow() >= 0);
    if (m_skipIt || !m_production || m_production->shootDays().isEmpty())
        return;
    const int row = selectedShootDayRow();
    if (row < 0)
        return;
    if (m_dayModel->isCaption(row)) {
        m_skipIt = true;
        selectShootDayRow(m_dayModel->dayAt(m_lastSelectedShootDayRow) ? m_lastSelectedShootDayRow : -1);
        m_skipIt = false;
        m_dayActions->setEnabled(selectedShootDayRow() >= 0);
        return;
    }
    configureShootDayButtons();
    m_lastSelectedShootDayRow = row;
    setCurrentlyEditingShootDay(m_dayModel->dayAt(row));
}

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
    m_ui->cmdShootDayUp->setEnabled(day->day() > 1);
    m_ui->cmdShootDayDown->setEnabled(highest >= day->day());
}

void ShootDaysWindowController::refreshView()
{
    configureShootDayButtons();
    const auto day = m_dayModel->dayAt(selectedShootDayRow());
    // The same day read again keeps its chosen scene chosen.
    const auto scene =
        day && day == m_currentDay ? m_scenesModel->sceneAt(selectedRow(m_ui->lstScenes)) : nullptr;
    const qint64 sceneID = scene ? scene->sceneID() : 0;
    setCurrentlyEditingShootDay(day);
    if (sceneID == 0)
        return;
    for (int row = 0; row < m_scenesModel->rowCount(); ++row)
        if (m_scenesModel->sceneAt(row)->sceneID() == sceneID)
            selectRow(m_ui->lstScenes, row);
}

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

void ShootDaysWindowController::setCurrentlyEditingShootDay(const std::shared_ptr<ShootDay>& day)
{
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
    m_ui->lstSlates->verticalScrollBar()->setValue(slatesOrigin);
}

void ShootDaysWindowController::loadDay()
{
    // The day's many small loads read the file once.
    const ReadBatch batch(m_production->database());
    const qint64 dayID = m_currentDay->shootDayID();
    m_production->retainCompleteClips(m_shots, dayID, QStringLiteral("SHOT"), true, 0);
    const QList<std::shared_ptr<CompleteClip>> retainedOrder = m_shots;
    sortSlatesList();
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
    const QHash<qint64, qint64> startedOn = Scene::startedOnShootDayIDs(*m_production, m_scenes);
    qint64 creditedScenes = 0;
    qint64 eighths = 0;
    qint64 estimated = 0;
    qint64 actual = 0;
    for (const auto& scene : std::as_const(m_scenes)) {
        QList<std::shared_ptr<SceneCredited>> rows;
        m_production->retainSceneCrediteds(rows, scene->sceneID());
        DaySceneListModel::DayFacts& sceneFacts = facts[scene->sceneID()];
        sceneFacts.startedOnShootDayID = startedOn.value(scene->sceneID());
        bool credited = false;
        for (const auto& credit : std::as_const(rows)) {
            if (credit->shootDayID() != dayID)
                continue;
            credited = true;
            eighths += credit->eighthsCredited();
            sceneFacts.eighthsToday += credit->eighthsCredited();
            actual = qint64(std::trunc(float(actual) + credit->secondsCredited()));
        }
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
    m_ui->lblVariance->setText(
        QStringLiteral("%1: %2").arg(localized("VARIANCE"), Toolkit::stringWithMinSec(actual - estimated)));

    loadSetups(retainedOrder);
    m_slatesModel->setRows(m_shots);
    m_wildTracksModel->setRows(m_wildTracks);
    m_scenesModel->setScenes(m_scenes, facts, dayID);
    m_setupsModel->setStringList(m_setups);
    updateRowHeights();
    configureListButtons();
}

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
    m_ui->cmdStartShooting->setVisible(m_shots.isEmpty() && m_wildTracks.isEmpty());
}

void ShootDaysWindowController::unitComboShowsStoredUnit()
{
    const bool skip = m_skipIt;
    m_skipIt = true;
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
    window()->setFocus();
    const QString today = TimecodeClock::now().date().toString(QStringLiteral("MM/dd/yyyy"));
    const qint64 unit = m_production->unitID();
    qint64 dayNumber = 0;
    qint64 titleNumber = 1;
    for (const auto& day : m_production->shootDays()) {
        if (day->unitID() != unit) {
            if (text(day->shootDate()) == today)
                dayNumber = day->day();
            continue;
        }
        QString title = text(day->title());
        while (!title.isEmpty() && title.front().isLetter())
            title.remove(0, 1);
        while (!title.isEmpty() && title.back().isLetter())
            title.chop(1);
        titleNumber = Utilities::integerValue(title.trimmed()) + 1;
    }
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
    m_production->shootDays().append(day);
    refreshShootDays();
    m_skipIt = true;
    const int row = m_dayModel->rowOfDay(day->shootDayID());
    selectShootDayRow(row);
    m_skipIt = false;
    m_lastSelectedShootDayRow = row;
    m_dayActions->setEnabled(true);
    configureShootDayButtons();
    setCurrentlyEditingShootDay(day);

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
    const auto day = m_currentDay;
    if (!day)
        return;
    // A day keeps every shot of its own, wild tracks among them: their day must not go.
    QList<std::shared_ptr<Shot>> shots;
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

    QList<std::shared_ptr<EighthsChanged>> changes;
    m_production->retainEighthsChangeds(changes, day->shootDayID());
    try {
        Savepoint guard(m_production->database(), "shoot_day_delete", failure("deleteShootDay"));
        for (const auto& change : std::as_const(changes)) {
            change->setShootDayID(0);
            change->save();
        }
        day->deleteFromDatabase();
        guard.commit();
    } catch (...) {
        for (const auto& change : std::as_const(changes))
            DayListEdits::reread(change, change->eighthsChangedID(), m_production);
        m_production->releaseEighthsChangeds(changes, false);
        throw;
    }
    m_production->releaseEighthsChangeds(changes, false);
    m_production->shootDays().removeAll(day);
    setCurrentlyEditingShootDay(nullptr);
    m_lastSelectedShootDayRow = -1;
    refreshShootDays();
    m_ui->lstShootDays->selectionModel()->clearSelection();
    configureShootDayButtons();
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

void ShootDaysWindowController::moveShootDay(qint64 by)
{
    if (!m_currentDay)
        return;
    m_currentDay->setDay(m_currentDay->day() + by);
    m_currentDay->save();
    reselectCurrentDay();
    configureShootDayButtons();
}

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
    if (!m_currentDay || !field || m_skipIt)
        return;
    ShootDay& day = *m_currentDay;
    const QString typed = field->text();
    const QString unit =
        m_production->pickLists() ? m_production->pickLists()->unitDescriptionForID(day.unitID()) : QString();
    if (field == m_ui->tfTitle) {
        if (typed == text(day.title()))
            return;
        if (m_production->title(typed, day.unitID(), day.shootDayID())) {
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
        reselectCurrentDay();
        return;
    }
    if (field == m_ui->tfDate) {
        const QString stored = text(day.shootDate());
        const QString shown =
            stored.isEmpty() ? QString() : Utilities::localizedShortDateStringForDays(1, stored);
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
        const QRegularExpressionMatch match = wholeMinutes.match(trimmed);
        if (!trimmed.isEmpty() && !match.hasMatch()) {
            field->setText(
                QString::number(field == m_ui->tfLunchDuration ? day.lunchDuration() : day.dinnerDuration()));
            AlertWindowController::notice(localized("SHOOTDAY"), localized("MINUTESUNREAD"));
            return;
        }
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
        if (field == m_ui->tfCamera && typed == text(day.cameraWrapTime()))
            return;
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
            if (note->toPlainText() == text(((*m_currentDay).*field.get)()))
                return;
            ((*m_currentDay).*field.set)(note->toPlainText());
            m_currentDay->save();
        }
}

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
    if (m_production->day(m_currentDay->day(), unitID, m_currentDay->shootDayID())) {
        const QString unit = m_production->pickLists()->unitDescriptionForID(unitID);
        unitComboShowsStoredUnit();
        AlertWindowController::notice(localized("SHOOTDAY"),
                                      localized("MESSAGE113").arg(m_ui->tfTitle->text(), unit));
        return;
    }
    m_currentDay->setUnitID(unitID);
    m_currentDay->save();
    reselectCurrentDay();
}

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
    if (stamp.compare(text(m_currentDay->cameraWrapTime()), Qt::CaseInsensitive) != 0)
        sendCameraWrapEmailWithTime(stamp);
    m_ui->tfCamera->setText(stamp);
    m_currentDay->setCameraWrapTime(stamp);
    m_currentDay->save();
}

void ShootDaysWindowController::sendCameraWrapEmailWithTime(const QString& time)
{
    if (!m_currentDay || !m_production)
        return;
    const PickLists* pickLists = m_production->pickLists();
    QList<std::shared_ptr<Participant>> participants;
    m_production->retainParticipantsAll(participants);
    const QString movie = text(m_production->movieTitle());
    QString body =
        QStringLiteral("%1\nShoot Day: %2-%3\nCamera Wrapped at: %4")
            .arg(movie, text(m_currentDay->title()),
                 pickLists ? pickLists->unitDescriptionForID(m_currentDay->unitID()) : QString(), time);
    body += scriptSupervisorSignature(*m_production, participants);
    ScriptDescriptor addresses = ScriptDescriptor::list();
    ScriptDescriptor names = ScriptDescriptor::list();
    int recipients = 0;
    for (const auto& participant : std::as_const(participants))
        if (!text(participant->email()).isEmpty() && participant->emailCameraWrap() != 0) {
            addresses.append(ScriptDescriptor::text(text(participant->email())));
            names.append(ScriptDescriptor::text(text(participant->participantName())));
            ++recipients;
        }
    m_production->releaseParticipants(participants, false);
    if (recipients == 0)
        return;
    TCallScript script(QUrl::fromLocalFile(QStringLiteral("SendMailElCapitan.scpt")));
    script.callHandler(QStringLiteral("send_email_message"),
                       {QVariant::fromValue(addresses), QVariant::fromValue(names),
                        QStringLiteral("%1 - Camera Wrap").arg(movie), body,
                        QVariant::fromValue(ScriptDescriptor::list())});
}

// ---- the lists ----

void ShootDaysWindowController::sortSlatesList()
{
    if (m_slatesOrderIdentifier.isEmpty())
        m_slatesOrderIdentifier = QStringLiteral("openShot");
    if (m_slatesOrderIdentifier == QLatin1String("openShot")) {
        m_production->sortClipsForFaceSheet(m_shots);
        return;
    }
    for (const SlateOrder& order : SlateOrders)
        if (m_slatesOrderIdentifier == QLatin1String(order.identifier)) {
            record::stableSort(m_shots, order.order);
            return;
        }
}

void ShootDaysWindowController::tableViewDidClickTableColumn(QTableView* table, int column)
{
    if (table != m_ui->lstSlates && table != m_ui->lstSlatesFixed)
        return;
    // Only a column that names an order is kept, so the order shown is the one a reload gives.
    const QString identifier = m_slatesModel->columns().value(column);
    const bool named =
        identifier == QLatin1String("openShot") ||
        std::any_of(std::begin(SlateOrders), std::end(SlateOrders),
                    [&](const SlateOrder& order) { return identifier == QLatin1String(order.identifier); });
    if (!named)
        return;
    m_slatesOrderIdentifier = identifier;
    if (!m_currentDay)
        return;
    sortSlatesList();
    m_slatesModel->setRows(m_shots);
    updateRowHeights(m_slatesModel);
}

void ShootDaysWindowController::loadSetups(const QList<std::shared_ptr<CompleteClip>>& dayRows)
{
    // The day's recorded clips: the slate rows already held, in the order they were read, less
    // those of a take or setting without a clip; every clip counts, and a camera joining a setup
    // is used by it even when its slates are listed already.
    QList<std::shared_ptr<CompleteClip>> rows;
    for (const auto& row : dayRows)
        if (row->clip())
            rows << row;
    m_production->sortClipsForFaceSheet(rows);
    progress::SetupWalk walk({QStringLiteral(" - "), false, true});
    m_setups = walk.day(rows);
}

void ShootDaysWindowController::updateRowHeights()
{
    updateRowHeights(m_slatesModel);
    updateRowHeights(m_wildTracksModel);
    WrappedRowHeights::apply(
        m_ui->lstScenesFixed, m_ui->lstScenes, {QStringLiteral("sceneHeading")},
        [this](int row, const QString& id) { return m_scenesModel->cellText(row, id); },
        m_scenesModel->rowCount(), DaySceneListModel::columns());
}

void ShootDaysWindowController::updateRowHeights(DayClipListModel* model)
{
    const bool slates = model == m_slatesModel;
    WrappedRowHeights::apply(
        slates ? m_ui->lstSlatesFixed : m_ui->lstWildTracksFixed,
        slates ? m_ui->lstSlates : m_ui->lstWildTracks, DayClipListModel::wrappingColumnsFor(model->kind()),
        [model](int row, const QString& id) { return model->cellText(row, id); }, model->rowCount(),
        model->columns());
}

void ShootDaysWindowController::configureListButtons()
{
    m_ui->cmdSlateDelete->setEnabled(selectedRow(m_ui->lstSlates) >= 0);
    m_ui->cmdWildTrackDelete->setEnabled(selectedRow(m_ui->lstWildTracks) >= 0);
    // New slates and wild tracks go to the day shown, in a file that may be written.
    const bool canAdd = m_currentDay && m_production && m_production->permanentListsWritable();
    m_ui->cmdSlateAdd->setEnabled(canAdd);
    m_ui->cmdWildTrackAdd->setEnabled(canAdd);
    m_ui->cmdStartShooting->setEnabled(canAdd);
}

void ShootDaysWindowController::editClipCell(DayClipListModel* model, int row, const QString& identifier,
                                             const QString& value)
{
    std::optional<typedcells::Refusal> refused;
    const auto rows = model->rows();
    const bool done = runGuarded(
        [&] { refused = DayListEdits::applyClipEdit(*m_production, rows, row, identifier, value); });
    if (done && refused) {
        AlertWindowController::notice(refused->title, refused->message);
        const int column = model->columnOf(identifier);
        QTimer::singleShot(0, this, [this, model, row, column] {
            model->reload();
            QTableView* table = model == m_slatesModel ? m_ui->lstSlates : m_ui->lstWildTracks;
            const QModelIndex index = model->index(row, column);
            table->setCurrentIndex(index);
            table->edit(index);
        });
        return;
    }
    if (!done) {
        // The edit was rolled back and its records read again; the whole day is read again too.
        QTimer::singleShot(0, this, [this] { refreshView(); });
        return;
    }
    if (const auto clip = model->rowAt(row); clip && clip->shot() && m_documentDelegate)
        runGuarded([&] { m_documentDelegate->refreshShotWindows(*clip->shot()); });
    // Read again at once: the table keeps the edited cell current through it, so that Tab opens the
    // next cell (a reload on the next turn would close that cell's editor under the user).
    reloadClipPair(model, row);
}

void ShootDaysWindowController::reloadClipPair(DayClipListModel* model, int row)
{
    m_skipIt = true;
    model->reload();
    updateRowHeights(model);
    selectRow(model == m_slatesModel ? m_ui->lstSlates : m_ui->lstWildTracks, row);
    m_skipIt = false;
    configureListButtons();
}

QStringList ShootDaysWindowController::comboItems(int tag) const
{
    const PickLists* pickLists = m_production ? m_production->pickLists() : nullptr;
    if (tag == 101 || tag == 201)
        return {localized("ACTIVE"), localized("CIRCLE"), localized("HOLD"), localized("IGNORE")};
    if (!pickLists)
        return {};
    switch (tag) {
    case 100:
        return descriptions(pickLists->shotLookTypes());
    case 102:
    case 202:
        return descriptions(pickLists->selectTypes());
    case 103:
        return descriptions(pickLists->shutterAngleTypes());
    case 104:
        return descriptions(pickLists->cameraModeTypes());
    case 106:
        return descriptions(pickLists->takeTypes());
    default:
        return {};
    }
}

void ShootDaysWindowController::addSlate()
{
    if (m_currentDay && m_documentDelegate)
        m_documentDelegate->openShotWindow(0, m_currentDay, 1);
}

void ShootDaysWindowController::addWildTrack()
{
    if (!m_currentDay)
        return;
    const auto last = m_production->lastShootDayForUnitID(m_production->unitID());
    if (last && last != m_currentDay &&
        !AlertWindowController::question(localized("MESSAGE1019TITLE"), localized("MESSAGE1019")))
        return;
    if (m_documentDelegate)
        m_documentDelegate->openShotWindow(0, m_currentDay, 2);
}

void ShootDaysWindowController::editShot(QTableView* sender)
{
    const auto row = m_slatesModel->rowAt(selectedRow(sender));
    if (row && row->take() && m_documentDelegate)
        m_documentDelegate->openShotWindow(row->take()->takeID(), m_currentDay, 1);
}

void ShootDaysWindowController::editWildTrack()
{
    const auto row = m_wildTracksModel->rowAt(selectedRow(m_ui->lstWildTracks));
    if (row && row->take() && m_documentDelegate)
        m_documentDelegate->openShotWindow(row->take()->takeID(), m_currentDay, 2);
}

void ShootDaysWindowController::editSlateClipSettings(QTableView* sender)
{
    const auto row = m_slatesModel->rowAt(selectedRow(sender));
    if (!row)
        return;
    const qint64 shotID = row->shot() ? row->shot()->shotID() : 0;
    if (m_documentDelegate)
        m_documentDelegate->runClipEditor(m_production, row, m_slatesModel->rows(), false, window());
    refreshView();
    NotificationCenter::defaultCenter().post(QStringLiteral("CompleteClipChanged"), nullptr,
                                             {{QStringLiteral("ShotID"), shotID}});
}

void ShootDaysWindowController::editWildTrackClipSettings(QTableView* sender)
{
    const auto row = m_wildTracksModel->rowAt(selectedRow(sender));
    if (!row)
        return;
    if (m_documentDelegate)
        m_documentDelegate->runClipEditor(m_production, row, m_wildTracksModel->rows(), true, window());
    refreshView();
}

void ShootDaysWindowController::showTakePhotos()
{
    const auto row = m_slatesModel->rowAt(selectedRow(m_ui->lstSlates));
    if (row && row->take() && m_documentDelegate)
        m_documentDelegate->showPhotosForTakeID(row->take()->takeID());
}

void ShootDaysWindowController::deleteSlate()
{
    deleteShotOfSelectedRow(m_slatesModel, m_ui->lstSlates, "MESSAGE121TITLE", "MESSAGE121");
}

void ShootDaysWindowController::deleteWildTrack()
{
    deleteShotOfSelectedRow(m_wildTracksModel, m_ui->lstWildTracks, "MESSAGE121ATITLE", "MESSAGE121A");
}

void ShootDaysWindowController::deleteShotOfSelectedRow(DayClipListModel* model, QTableView* table,
                                                        const char* titleKey, const char* messageKey)
{
    const auto row = model->rowAt(selectedRow(table));
    if (!row || !row->shot() || !AlertWindowController::question(localized(titleKey), localized(messageKey)))
        return;
    m_production->deleteShot(row->shot()->shotID());
    setCurrentlyEditingShootDay(m_currentDay);
    configureListButtons();
}

void ShootDaysWindowController::creditScene()
{
    const auto scene = m_scenesModel->sceneAt(selectedRow(m_ui->lstScenes));
    if (!scene)
        return;
    window()->setFocus();
    {
        SceneCreditWindowController dialog(m_production, scene, m_currentDay, window());
        ModalDialog::run(&dialog);
    }
    // The day's totals and its scenes' rows follow the credits made, changed or removed.
    refreshView();
    if (m_documentDelegate)
        m_documentDelegate->refreshScenes();
}

void ShootDaysWindowController::printDailyReport(const QString& command, int tag)
{
    if (!m_production || !m_currentDay)
        return;
    if (command == QLatin1String("menuRDailyFacingAndLinedScriptReport")) {
        menuRDailyFacingAndLinedScriptReport(tag);
        return;
    }
    if (command == QLatin1String("mnuRDetailedEditorLog")) {
        if (tag == 1)
            mnuRDetailedEditorLog();
        return;
    }
    // The paper and margins go into the shared settings, which the next print dialog offers again.
    std::unique_ptr<ReportView> view;
    runGuarded([&] {
        if (command == QLatin1String("menuRDailyEditorLog") && (tag == 1 || tag == 2))
            view = std::make_unique<ReportEditorLog>(m_production, m_currentDay, 0, tag,
                                                     sharedPrintInfoFor(*m_production, 20, 30, 45, 35));
        else if (command == QLatin1String("menuRDailyEditorLogRed") && (tag == 1 || tag == 2))
            view = std::make_unique<ReportEditorLogRed>(m_production, m_currentDay, 0, tag,
                                                        sharedPrintInfoFor(*m_production, 20, 30, 45, 35));
        else if (command == QLatin1String("menuRDailyTimecodeLog") && tag >= 1 && tag <= 4)
            view = std::make_unique<ReportTimecodeLog>(m_production, m_currentDay, 0, tag % 2 == 1 ? 1 : 2,
                                                       sharedPrintInfoFor(*m_production, 20, 30, 35, 35),
                                                       tag >= 3);
        else if (command == QLatin1String("menuRDailyCoverage"))
            view = std::make_unique<ReportCoverage>(m_production, m_currentDay, 0,
                                                    sharedPrintInfoFor(*m_production, 20, 30, 35, 35));
        else if (command == QLatin1String("menuRDailyLinedScriptPage") && tag == 1)
            view = linedScriptPageOfSelectedScene();
        else if (command == QLatin1String("menuRDailyProgressReport") ||
                 command == QLatin1String("menuRDailyPartialProgressReport"))
            view = progressReport(command == QLatin1String("menuRDailyPartialProgressReport"));
    });
    if (!view)
        return;
    runGuarded([&] { ReportPrintDialog::printWithDialog(*view, sharedPrinter(), window()); });
    // Whatever the outcome, the window comes back to the front.
    bringWindowBack();
}

bool ShootDaysWindowController::otherUnitsShotByThisDay() const
{
    const auto& days = m_production->shootDays();
    return std::any_of(days.cbegin(), days.cend(), [this](const auto& day) {
        return day && day->unitID() != m_currentDay->unitID() && day->day() <= m_currentDay->day();
    });
}

std::unique_ptr<ReportView> ShootDaysWindowController::progressReport(bool lunch) const
{
    // The layout the production's style ticks in the menu: 1 for "1", 2 for any other value.
    // Other units that have shot a day numbered up to this one may be taken in; the user says.
    const bool includeOtherUnits =
        otherUnitsShotByThisDay() &&
        AlertWindowController::run(localized("MESSAGE1021TITLE"), localized("MESSAGE1021"), localized("YES"),
                                   localized("NO"), QString(), 1) == 1;
    const PrintInfo& info = sharedPrintInfoFor(*m_production, 20, 30, 35, 35);
    if (lunch)
        return std::make_unique<ReportPartialProgressStyle1>(m_production, m_currentDay, includeOtherUnits, 0,
                                                             info);
    if (progressReportStyle(*m_production) == 1)
        return std::make_unique<ReportProgressReportStyle1>(m_production, m_currentDay, includeOtherUnits, 0,
                                                            info);
    return std::make_unique<ReportProgressReportStyle2>(m_production, m_currentDay, includeOtherUnits, 0,
                                                        info);
}

export_text::WriteOutcome
ShootDaysWindowController::simZuraduviEditorLogXM(const QList<std::shared_ptr<CompleteClip>>& clips,
                                                  const QString& path)
{
    return daily_exports::simZuraduviEditorLogXM(*m_production, clips, path, TimecodeClock::now());
}

export_text::WriteOutcome
ShootDaysWindowController::technicolorEditorLogXML(const QList<std::shared_ptr<CompleteClip>>& clips,
                                                   const QString& path)
{
    return daily_exports::technicolorEditorLogXML(*m_production, clips, path, TimecodeClock::now());
}

export_text::WriteOutcome
ShootDaysWindowController::editorLoginXML(const QList<std::shared_ptr<CompleteClip>>& clips,
                                          const QString& path)
{
    return daily_exports::editorLoginXML(*m_production, clips, path, TimecodeClock::now());
}

QString ShootDaysWindowController::editorLogInFileFormat(const QList<std::shared_ptr<CompleteClip>>& clips)
{
    return daily_exports::editorLogInFileFormat(*m_production, clips);
}

QString ShootDaysWindowController::reportShootDay() const
{
    return m_production && m_currentDay ? daily_exports::reportShootDay(*m_production, *m_currentDay)
                                        : QString();
}

void ShootDaysWindowController::menuRDailySIMZuraduviFile()
{
    exportCurrentDay(PostExport::SimZuraduvi);
}

void ShootDaysWindowController::menuRDailyTechnicolorXMLFile()
{
    exportCurrentDay(PostExport::Technicolor);
}

void ShootDaysWindowController::menuRClipBinFile()
{
    exportCurrentDay(PostExport::ClipBin);
}

void ShootDaysWindowController::exportCurrentDay(PostExport kind)
{
    if (!m_production || !m_currentDay)
        return;
    FilePanelRequest request;
    request.kind = FilePanelRequest::Kind::Folder;
    request.title = localized("SAVEREPORTSSELECTLOCATION");
    if (m_documentDelegate)
        request.folder = QFileInfo(m_documentDelegate->thisFileName()).absolutePath();
    const QString folder = FilePanel::run(window(), request);
    if (folder.isEmpty())
        return;

    const auto clean = [](const QString& part) {
        return Utilities::stringByStrippingIllegalFileNameCharacters(part);
    };
    const QString movie = clean(text(m_production->movieTitle()));
    QString name;
    if (kind == PostExport::ClipBin) {
        name = QStringLiteral("%1 ClipBin Day %2.txt").arg(movie, reportShootDay());
    } else {
        const QString unit = m_production->pickLists()
                                 ? m_production->pickLists()->unitDescriptionForID(m_currentDay->unitID())
                                 : QString();
        const QString day = clean(text(m_currentDay->title())) + QLatin1Char(' ') + clean(unit);
        name = (kind == PostExport::SimZuraduvi ? QStringLiteral("%1 DAY %2 SIM Zuraduvi.xml")
                                                : QStringLiteral("%1 DAY %2.xml"))
                   .arg(movie, day);
    }
    const QString path = QDir(folder).filePath(name);

    export_text::WriteOutcome outcome;
    runGuarded([&] {
        QList<std::shared_ptr<CompleteClip>> clips;
        // The rows go back to the store on every way out, a database failure included.
        const std::unique_ptr<void, std::function<void(void*)>> giveBack(
            this, [&](void*) { m_production->releaseCompleteClips(clips, false); });
        m_production->retainCompleteClips(clips, m_currentDay->shootDayID(), QString(), false, 0);
        if (kind == PostExport::ClipBin) {
            record::stableSort(clips, &CompleteClip::sortByStartDateTime);
            outcome = export_text::writeWholeFile(path, editorLogInFileFormat(clips).toUtf8());
            return;
        }
        m_production->sortClipsForFaceSheet(clips);
        clip_texts::numberSetups(clips);
        outcome = kind == PostExport::SimZuraduvi ? simZuraduviEditorLogXM(clips, path)
                                                  : technicolorEditorLogXML(clips, path);
    });
    if (!outcome)
        AlertWindowController::notice(localized("EXPORTFAILEDTITLE"),
                                      localized("EXPORTFAILED").arg(outcome.path, outcome.reason));
}

std::unique_ptr<ReportView> ShootDaysWindowController::linedScriptPageOfSelectedScene() const
{
    const auto scene = m_scenesModel->sceneAt(selectedRow(m_ui->lstScenes));
    if (!scene)
        return nullptr;
    // The script page the scene starts on, with its camera lines and notes.
    return std::make_unique<ReportScriptPage>(m_production, m_currentDay,
                                              scene->scriptPageNumber().value_or(QString()), scene->sceneID(),
                                              true, 0, printInfoForProduction(*m_production, 20, 30, 35, 35));
}

void ShootDaysWindowController::handleRepPhotosChanged(const QVariantMap& userInfo)
{
    const qint64 takeID = userInfo.value(QStringLiteral("TakeID")).toString().toLongLong();
    const bool ofThisDay = std::any_of(m_shots.cbegin(), m_shots.cend(), [takeID](const auto& row) {
        return row->take() && row->take()->takeID() == takeID;
    });
    if (!ofThisDay)
        return;
    const int selected = selectedRow(m_ui->lstSlates);
    m_skipIt = true;
    m_slatesModel->refreshPhotos();
    updateRowHeights(m_slatesModel);
    if (selected >= 0)
        selectRow(m_ui->lstSlates, selected);
    m_skipIt = false;
}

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
    return WindowController::eventFilter(watched, event);
}
