#include "editors/SceneWindowController.h"

#include "Shared_Classes/Database_Classes/CameraLinePart.h"
#include "Shared_Classes/Database_Classes/Character.h"
#include "Shared_Classes/Database_Classes/CharacterInScene.h"
#include "Shared_Classes/Database_Classes/EighthsChanged.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/SceneCharacterNote.h"
#include "Shared_Classes/Database_Classes/SceneCredited.h"
#include "Shared_Classes/Database_Classes/SceneLocation.h"
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "Shared_Classes/Database_Classes/ScriptRevision.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "Shared_Classes/Database_Classes/SmartListItem.h"
#include "Shared_Classes/Picklist_Classes/CharacterInSceneType.h"
#include "Shared_Classes/Picklist_Classes/IntExt.h"
#include "editors/CharacterSelectorWindowController.h"
#include "editors/SceneAttachmentsTab.h"
#include "editors/SceneCharactersModel.h"
#include "editors/SceneNotesModel.h"
#include "editors/ScenePickerWindowController.h"
#include "editors/SceneShotsTab.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/widgets/ModalDialog.h"
#include "platform/widgets/WrappedRowHeights.h"
#include "queries/DayListEdits.h"
#include "store/Borrowing.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/RecordSort.h"
#include "store/Savepoint.h"
#include "store/Toolkit.h"
#include "store/TypedNumbers.h"
#include "store/Utilities.h"
#include "ui/AlertWindowController.h"
#include "ui/CommandGuard.h"
#include "ui/DocumentDelegate.h"
#include "ui/EditJournal.h"
#include "ui/EditorTexts.h"
#include "ui/EditorWindow.h"
#include "ui/SceneListModel.h"
#include "ui/SceneScriptView.h"
#include "ui/ScriptFieldsView.h"
#include "ui/SmartListWindowController.h"
#include "ui/StatusColors.h"
#include "ui/TableEditing.h"
#include "ui_SceneWindowController.h"

#include <QCheckBox>
#include <QDate>
#include <QEvent>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLocale>
#include <QMainWindow>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <optional>

using editors::text;

namespace
{

// The stored "MM/dd/yyyy" as the user's short date; empty when it is no date.
QString shortDateText(const QString& stored)
{
    const QDate date = QDate::fromString(stored, QStringLiteral("MM/dd/yyyy"));
    return date.isValid() ? QLocale().toString(date, QLocale::ShortFormat) : QString();
}

// Today as dates are stored, "MM/dd/yyyy".
QString storedToday()
{
    return Utilities::dateStringForTransportingFromDate(QDateTime::currentDateTime());
}

// A message text with the one value it names; a text without a place for it stands as it is.
QString messageWith(const char* key, const QString& value)
{
    const QString message = LocalizedStrings::text(key);
    return message.contains(QLatin1String("%1")) ? message.arg(value) : message;
}

void notice(const char* titleKey, const QString& message)
{
    AlertWindowController::run(LocalizedStrings::text(titleKey), message, LocalizedStrings::text("OK"));
}

// The eighths of a typed pages text: "1 3/8" is 11, "3/8" 3, "5" 5, "" 0; none for more than two
// pieces, a piece that is no whole number or more eighths than a scene can hold.
std::optional<qint64> eighthsOfPagesText(const QString& typed)
{
    if (typed.trimmed().isEmpty())
        return 0;
    const QStringList pieces = typed.trimmed().split(QLatin1Char(' '));
    const auto beforeSlash = [](const QString& piece) {
        return typednumbers::eighths(piece.section(QLatin1Char('/'), 0, 0));
    };
    std::optional<qint64> eighths;
    if (pieces.size() == 2) {
        const std::optional<qint64> pages = typednumbers::eighths(pieces.at(0));
        const std::optional<qint64> rest = beforeSlash(pieces.at(1));
        if (pages && rest)
            eighths = *pages * 8 + *rest;
    } else if (pieces.size() == 1) {
        eighths = beforeSlash(pieces.at(0));
    }
    if (!eighths || *eighths > typednumbers::MostEighths)
        return std::nullopt;
    return eighths;
}

// The in-scene labels as the type cell offers them: on screen (1), off screen (2), non-speaking (3).
QStringList inSceneLabels()
{
    return {LocalizedStrings::text("ONSCREEN").toUpper(), LocalizedStrings::text("OFFSCREEN").toUpper(),
            LocalizedStrings::text("NONSPEAKING").toUpper()};
}

bool speaksInDialogue(qint64 partType)
{
    return partType == 3 || partType == 5;
}

// Wish-list scenes in the order they were entered. The store's own order moves a scene that was
// read again to its end, so stepping by it could go back and forth between two scenes.
void inOrderOfEntry(QList<std::shared_ptr<Scene>>& scenes)
{
    std::stable_sort(scenes.begin(), scenes.end(),
                     [](const auto& a, const auto& b) { return a->sceneID() < b->sceneID(); });
}

// Each notes row as high as its items or notes need at their columns' widths, never lower than
// the table's row height. The texts are the model's, worked out when the list loaded.
void applyNoteRowHeights(QTableView* table)
{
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

// "<day title>-<unit>" of a shoot day; empty without the day.
QString dayAndUnit(const Production& production, qint64 shootDayID)
{
    const auto day = production.shootDayForID(shootDayID);
    if (!day)
        return {};
    const PickLists* lists = production.pickLists();
    return QStringLiteral("%1-%2").arg(text(day->title()),
                                       lists ? lists->unitDescriptionForID(day->unitID()) : QString());
}

// Paints a status box's background: its colour, with corners rounded by 4 points. The fields in it
// keep their own palettes, so no style sheet is laid over them.
class RoundedBoxPainter : public QObject
{
public:
    RoundedBoxPainter(QObject* parent, const QColor* color) : QObject(parent), m_color(color) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            if (auto* box = qobject_cast<QWidget*>(watched); box && m_color->isValid()) {
                QPainter painter(box);
                painter.setRenderHint(QPainter::Antialiasing);
                painter.setPen(Qt::NoPen);
                painter.setBrush(*m_color);
                painter.drawRoundedRect(QRectF(box->rect()), 4.0, 4.0);
            }
        return false;
    }

private:
    const QColor* m_color;
};

// Blue boxes carry white captions; the lighter status colours carry black ones.
QColor captionColor(const QColor& box)
{
    return qGray(box.rgb()) < 128 ? QColor(Qt::white) : QColor(Qt::black);
}

// A note view tells its end of editing as a focus-out.
class NoteEndFilter : public QObject
{
public:
    NoteEndFilter(QObject* parent, std::function<void(QPlainTextEdit*)> ended)
        : QObject(parent), m_ended(std::move(ended))
    {
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut)
            if (auto* view = qobject_cast<QPlainTextEdit*>(watched))
                m_ended(view);
        return false;
    }

private:
    std::function<void(QPlainTextEdit*)> m_ended;
};

// Tells a widget's resizes.
class ResizeFilter : public QObject
{
public:
    ResizeFilter(QObject* parent, std::function<void()> resized)
        : QObject(parent), m_resized(std::move(resized))
    {
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            m_resized();
        return false;
    }

private:
    std::function<void()> m_resized;
};

} // namespace

SceneWindowController::SceneWindowController(DocumentDelegate& document, Production* production,
                                             bool isWishList)
    : WindowController(QString::fromLatin1(WindowNibName)),
      m_ui(std::make_unique<Ui::SceneWindowController>()), m_documentDelegate(&document),
      m_production(production), m_wishListScene(isWishList)
{
    auto* form = new QWidget;
    m_ui->setupUi(form);
    QMainWindow* window = editors::makeFormWindow(QString::fromLatin1(WindowNibName), form);
    window->setMaximumSize(878, 100000);
    setWindow(window);
    setDocument(&document);

    m_ui->lblCameraLinesWarning->setText(LocalizedStrings::text("CAMERALINESWARNING"));
    m_ui->cmdDone->setText(LocalizedStrings::text("DONE"));
    m_ui->vScriptBackground->setAutoFillBackground(true);
    QPalette grey = m_ui->vScriptBackground->palette();
    grey.setColor(QPalette::Window, QColor(230, 230, 230));
    m_ui->vScriptBackground->setPalette(grey);
    QFont noteFont = m_ui->tfSlug->font();
    noteFont.setPointSize(13);
    auto* noteEnd = new NoteEndFilter(this, [this](QPlainTextEdit* view) { noteDidEndEditing(view); });
    for (QPlainTextEdit* view : noteViews()) {
        view->setFont(noteFont);
        view->installEventFilter(noteEnd);
    }
    if (m_wishListScene)
        m_ui->tfSceneNumber->setEnabled(false);
    fillComboBoxes();
    auto* boxPainter = new RoundedBoxPainter(this, &m_boxColor);
    m_ui->vChronology->installEventFilter(boxPainter);
    m_ui->vERT->installEventFilter(boxPainter);
    setBoxColor(QColor(0, 0, 255));

    connect(m_ui->cmdDone, &QPushButton::clicked, this, [this] { close(); });
    connect(m_ui->cmdSceneNext, &QPushButton::clicked, this, &SceneWindowController::sceneNext);
    connect(m_ui->cmdScenePrevious, &QPushButton::clicked, this, &SceneWindowController::scenePrevious);
    connect(m_ui->cmdShowScript, &QPushButton::clicked, this, &SceneWindowController::showScript);
    // Every tab stands in the bar, none behind scroll arrows: the window is as wide as they need.
    m_ui->tbTabs->setUsesScrollButtons(false);
    connect(m_ui->tbTabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (!m_skipIt && m_selectedTab >= 0)
            setCurrentTab(index + 1);
    });
    // Re-selecting the shown tab loads it again.
    connect(m_ui->tbTabs, &QTabWidget::tabBarClicked, this, [this](int index) {
        if (index >= 0 && index + 1 == m_selectedTab)
            setCurrentTab(index + 1);
    });
    for (QLineEdit* field :
         {m_ui->tfSceneNumber, m_ui->tfScriptPageNumber, m_ui->tfExtension, m_ui->tfScriptDay,
          m_ui->tfScriptDate, m_ui->tfScriptTime, m_ui->tfScriptedEighths, m_ui->tfScriptedPages,
          m_ui->tfEstimatedMinutes, m_ui->tfEstimatedSeconds, m_ui->tfActualMinutes, m_ui->tfActualSeconds})
        connect(field, &QLineEdit::editingFinished, this, [this, field] { controlTextDidEndEditing(field); });
    for (QComboBox* combo : {m_ui->cmbRevisionDescription, m_ui->cmbAct, m_ui->cmbIntExtDescription,
                             m_ui->cmbLocationDescription, m_ui->cmbScriptDayOfWeek}) {
        connect(combo, &QComboBox::activated, this,
                [this, combo](int index) { comboBoxSelectionDidChange(combo, index); });
        if (!combo->isEditable())
            continue;
        // A typed text is matched by the field's own rule, never added or completed by the box.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setCompleter(nullptr);
        if (combo == m_ui->cmbLocationDescription || combo == m_ui->cmbAct)
            connect(combo->lineEdit(), &QLineEdit::editingFinished, this,
                    [this, combo] { controlTextDidEndEditing(combo->lineEdit()); });
    }
    m_scriptView = new SceneScriptView;
    m_fieldsView = new ScriptFieldsView(m_scriptView);
    m_fieldsView->setClickable(&SceneScriptLayout::clickable);
    m_fieldsView->setHighlightable(&SceneScriptLayout::highlightable);
    m_ui->scrScript->setWidgetResizable(false);
    m_ui->scrScript->setWidget(m_scriptView);
    m_fieldsView->setFieldBackground(Qt::white);
    m_ui->scrScript->viewport()->installEventFilter(new ResizeFilter(this, [this] { placeScriptView(); }));
    connect(m_fieldsView, &ScriptFieldsView::fieldClicked, this,
            &SceneWindowController::scriptPartSingleClicked);
    connect(m_fieldsView, &ScriptFieldsView::fieldDoubleClicked, this,
            &SceneWindowController::scriptPartDoubleClicked);
    connect(m_ui->cmdScriptPartAdd, &QPushButton::clicked, this, &SceneWindowController::addScriptPart);
    connect(m_ui->cmdScriptPartDelete, &QPushButton::clicked, this, &SceneWindowController::deleteScriptPart);
    connect(m_ui->cmdScriptPartUp, &QPushButton::clicked, this, &SceneWindowController::scriptPartUp);
    connect(m_ui->cmdScriptPartDown, &QPushButton::clicked, this, &SceneWindowController::scriptPartDown);
    connect(m_ui->chkHasHeading, &QCheckBox::clicked, this, &SceneWindowController::hasHeadingChanged);
    m_charactersModel = new SceneCharactersModel(
        &m_charactersInScene,
        [this](qint64 type) {
            const PickLists* lists = m_production ? m_production->pickLists() : nullptr;
            const auto found = lists ? lists->characterInSceneTypeForID(type) : nullptr;
            return found ? found->localizedDescription() : QString();
        },
        [this](int row, const QString& label) { setInSceneType(row, label); }, this);
    m_ui->lstCharacters->setModel(m_charactersModel);
    m_ui->lstCharacters->setItemDelegateForColumn(SceneCharactersModel::InSceneType,
                                                  new InSceneTypeDelegate(inSceneLabels(), this));
    m_ui->lstCharacters->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_ui->lstCharacters->setSelectionMode(QAbstractItemView::SingleSelection);
    keepEditsInPlace(m_ui->lstCharacters);
    fitColumnToChoices(m_ui->lstCharacters, SceneCharactersModel::InSceneType, inSceneLabels());
    connect(m_ui->lstCharacters->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        m_ui->cmdCharacterDelete->setEnabled(
            !readOnly() && !m_ui->lstCharacters->selectionModel()->selectedRows().isEmpty());
    });
    m_ui->cmdCharacterDelete->setEnabled(false);
    m_notesModel = new SceneNotesModel(
        &m_sceneCharacterNotes,
        [this](int row, SceneNotesModel::Column column, const QString& typed) {
            setNoteText(row, column == SceneNotesModel::Items, typed);
        },
        this);
    m_ui->lstSceneCharacterNotes->setModel(m_notesModel);
    keepEditsInPlace(m_ui->lstSceneCharacterNotes);
    m_ui->lstSceneCharacterNotes->setWordWrap(true);
    // A note taller than the list is read down to its end.
    m_ui->lstSceneCharacterNotes->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_ui->lstSceneCharacterNotes->horizontalHeader()->setStretchLastSection(true);
    m_ui->lstSceneCharacterNotes->horizontalHeader()->setMinimumSectionSize(8);
    m_ui->lstSceneCharacterNotes->setColumnWidth(SceneNotesModel::Character, 150);
    m_ui->lstSceneCharacterNotes->setColumnWidth(SceneNotesModel::Items, 260);
    m_ui->lstSceneCharacterNotes->setColumnWidth(SceneNotesModel::Spacer, 8);
    // Heights follow the items' and notes' widths.
    connect(m_ui->lstSceneCharacterNotes->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this] { applyNoteRowHeights(m_ui->lstSceneCharacterNotes); });
    connect(m_ui->cmdCopyFromScene, &QPushButton::clicked, this,
            &SceneWindowController::copyCharacterNotesFromScene);
    connect(m_ui->cmdSelectItems, &QPushButton::clicked, this, &SceneWindowController::selectCharacterItems);
    connect(m_ui->lstSceneCharacterNotes->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] {
                m_ui->cmdSelectItems->setEnabled(
                    !readOnly() && !m_ui->lstSceneCharacterNotes->selectionModel()->selectedRows().isEmpty());
            });
    m_ui->cmdSelectItems->setEnabled(false);
    connect(m_ui->cmdCharacterAdd, &QPushButton::clicked, this, &SceneWindowController::addCharacters);
    connect(m_ui->cmdCharacterDelete, &QPushButton::clicked, this, &SceneWindowController::deleteCharacter);
    m_shotsTab = new SceneShotsTab(*this, m_ui->lstShotsForScene, m_ui->lstWildTracksForScene,
                                   m_ui->cmdCircleTakePhotos);
    m_attachmentsTab = new SceneAttachmentsTab(*this, *m_ui);
    connect(m_ui->cmdOmit, &QPushButton::clicked, this, &SceneWindowController::omitIncludeScene);
    connect(m_ui->cmdCreditScene, &QPushButton::clicked, this, &SceneWindowController::creditScene);
    // Owe notes mark the scene as owing inserts while they hold any text.
    connect(m_ui->tfOweNotes, &QPlainTextEdit::textChanged, this, [this] {
        if (m_skipIt || !m_scene || readOnly())
            return;
        const qint64 owed = m_ui->tfOweNotes->toPlainText().isEmpty() ? 0 : 1;
        m_ui->chkOweInserts->setChecked(owed != 0);
        if (m_scene->oweInserts() != owed)
            saveScene([owed](Scene& scene) { scene.setOweInserts(owed); });
    });
    // The extension, location and act are upper-cased as they are typed.
    for (QLineEdit* field :
         {m_ui->tfExtension, m_ui->cmbLocationDescription->lineEdit(), m_ui->cmbAct->lineEdit()})
        if (field)
            connect(field, &QLineEdit::textEdited, this, [field](const QString& typed) {
                const QString upper = typed.toUpper();
                if (upper == typed)
                    return;
                const int cursor = field->cursorPosition();
                field->setText(upper);
                field->setModified(true);
                field->setCursorPosition(cursor);
            });
    connect(m_ui->chkOweInserts, &QCheckBox::clicked, this, [this] {
        endEditing();
        if (!m_scene || readOnly()) {
            m_ui->chkOweInserts->setChecked(m_scene && m_scene->oweInserts() != 0);
            return;
        }
        const qint64 owed = m_scene->oweInserts() != 0 ? 0 : 1;
        saveScene([owed](Scene& scene) { scene.setOweInserts(owed); });
        m_ui->chkOweInserts->setChecked(m_scene->oweInserts() != 0);
        if (m_scene->oweInserts() != 0)
            m_ui->tbTabs->setCurrentWidget(m_ui->oweInserts);
    });
    connect(this, &WindowController::windowDidBecomeKey, this, [this] {
        if (m_documentDelegate)
            m_documentDelegate->configureMenus();
    });
    connect(this, &WindowController::windowWillClose, this, [this] { closing(); });
    window->setWindowTitle(windowTitleForDocumentDisplayName());
}

SceneWindowController::~SceneWindowController()
{
    giveBackScene();
}

DocumentDelegate* SceneWindowController::documentDelegate() const
{
    return m_documentDelegate;
}

bool SceneWindowController::readOnly() const
{
    return !m_production || !m_production->permanentListsWritable();
}

void SceneWindowController::endEditing()
{
    if (QWidget* focus = window() ? window()->focusWidget() : nullptr)
        focus->clearFocus();
}

QString SceneWindowController::windowTitleForDocumentDisplayName() const
{
    if (!m_scene)
        return m_documentDelegate ? QFileInfo(m_documentDelegate->thisFileName()).fileName() : QString();
    return editors::documentWindowTitle(
        m_documentDelegate,
        QStringLiteral("%1 %2").arg(LocalizedStrings::text("SCENE"), text(m_scene->sceneNumber())), true);
}

void SceneWindowController::fillComboBoxes()
{
    if (!m_production)
        return;
    // A box whose list grows (a new act, a new location) keeps showing the scene's value, and so do
    // the others: a refill is no edit, and the boxes save only what the user chooses or types.
    QStringList revisions;
    for (const auto& revision : m_production->scriptRevisions())
        revisions << text(revision->description());
    editors::refillItems(m_ui->cmbRevisionDescription, revisions);
    editors::refillItems(m_ui->cmbAct, m_production->acts());
    QStringList intExts;
    for (const auto& intExt : m_production->intExts())
        intExts << text(intExt->title());
    editors::refillItems(m_ui->cmbIntExtDescription, intExts);
    QStringList locations;
    for (const auto& location : m_production->sceneLocations())
        locations << text(location->title());
    editors::refillItems(m_ui->cmbLocationDescription, locations);
}

void SceneWindowController::giveBackScene()
{
    if (!m_production)
        return;
    giveBackCharacters();
    giveBackNotes();
    if (!m_sceneHolder.isEmpty())
        m_production->releaseScenes(m_sceneHolder, false);
    m_sceneHolder.clear();
    if (!m_scriptParts.isEmpty())
        m_production->releaseScriptParts(m_scriptParts, false);
    m_scriptParts.clear();
}

void SceneWindowController::setScene(const std::shared_ptr<Scene>& scene)
{
    if (m_scene)
        giveBackScene();
    m_scene = scene;
    if (!m_scene || !m_production) {
        window()->setWindowTitle(windowTitleForDocumentDisplayName());
        return;
    }
    m_skipIt = true;
    // The boxes offer the production's lists as they are now: a location renamed elsewhere shows.
    fillComboBoxes();
    m_production->retainScene(m_sceneHolder, m_scene->sceneID());
    Scene& s = *m_scene;
    Production& production = *m_production;

    m_ui->tfSceneNumber->setText(text(s.sceneNumber()));
    const auto revision = production.scriptRevisionForID(s.scriptRevisionID());
    if (s.scriptRevisionID() < 1 || !revision) {
        m_ui->cmbRevisionDescription->setCurrentIndex(-1);
        m_ui->cmbRevisionDescription->setEditText(QString());
        m_ui->cmbRevisionDescription->setEnabled(true);
    } else {
        m_ui->cmbRevisionDescription->setCurrentIndex(int(production.scriptRevisions().indexOf(revision)));
        m_ui->cmbRevisionDescription->setEnabled(false);
    }
    m_ui->tfScriptPageNumber->setText(text(s.scriptPageNumber()));
    const QString act = text(s.act());
    m_ui->cmbAct->setCurrentIndex(act.isEmpty() ? -1 : int(production.acts().indexOf(act)));
    m_ui->cmbAct->setEditText(act);
    m_ui->chkOweInserts->setChecked(s.oweInserts() != 0);
    m_ui->cmdOmit->setText(LocalizedStrings::text(s.includedFlag() != 0 ? "OMIT" : "INCLUDE"));
    m_ui->cmdOmit->setEnabled(s.currentVersionFlag() == 1 && !readOnly());
    showStatusColours();
    m_ui->chkHasHeading->setChecked(s.hasHeading() != 0);
    const auto intExt = s.intExtID() < 1 ? nullptr : production.intExtForID(s.intExtID());
    m_ui->cmbIntExtDescription->setCurrentIndex(intExt ? int(production.intExts().indexOf(intExt)) : -1);
    if (!intExt)
        m_ui->cmbIntExtDescription->setEditText(QString());
    const auto location =
        s.sceneLocationID() < 1 ? nullptr : production.sceneLocationForID(s.sceneLocationID());
    m_ui->cmbLocationDescription->setCurrentIndex(
        location ? int(production.sceneLocations().indexOf(location)) : -1);
    if (!location)
        m_ui->cmbLocationDescription->setEditText(QString());
    m_ui->tfExtension->setText(text(s.extension()));
    m_ui->tfScriptDay->setText(text(s.scriptDay()));
    m_ui->tfScriptDate->setText(shortDateText(text(s.scriptDate())));
    const qint64 weekday = s.scriptDayOfWeek();
    m_ui->cmbScriptDayOfWeek->setCurrentIndex(
        weekday >= 0 && weekday < m_ui->cmbScriptDayOfWeek->count() ? int(weekday) : -1);
    m_ui->tfScriptTime->setText(text(s.scriptTime()));
    m_ui->tfShootDayStarted->setText(production.anyShotsForSceneID(s.sceneID(), 0)
                                         ? dayAndUnit(production, s.startedOnShootDayID())
                                         : QString());
    m_ui->tfScriptedEighths->setText(QString::number(s.scriptedEighths()));
    m_ui->tfScriptedPages->setText(Toolkit::stringWithPages(s.scriptedEighths()));
    const auto estimated = qint64(s.estimatedRunningTime());
    m_ui->tfEstimatedMinutes->setText(Toolkit::stringWithMin(estimated));
    m_ui->tfEstimatedSeconds->setText(Toolkit::stringWithSec(estimated));

    // Credits: the last row that completed the scene names its day.
    m_ui->tfShootDayCredited->clear();
    {
        Borrowing<SceneCredited> credits(m_production, &ProductionCache::releaseSceneCrediteds);
        production.retainSceneCrediteds(credits.records(), s.sceneID());
        for (const auto& credit : credits.records())
            if (credit->fullyCreditedThisDay() == 1)
                m_ui->tfShootDayCredited->setText(dayAndUnit(production, credit->shootDayID()));
    }
    m_ui->cmdCreditScene->setEnabled(!production.shootDays().isEmpty() && !readOnly());
    const qint64 credited = production.eighthsCreditedForSceneID(s.sceneID(), 0);
    m_ui->tfEighthsCredited->setText(QString::number(credited));
    m_ui->tfPagesCredited->setText(Toolkit::stringWithPages(credited));
    s.setEighthsCredited(credited);
    if (!readOnly())
        runGuarded([&s] { s.save(); });
    const qint64 seconds = production.secondsCreditedForSceneID(s.sceneID(), 0);
    m_ui->tfActualMinutes->setText(Toolkit::stringWithMin(seconds));
    m_ui->tfActualSeconds->setText(Toolkit::stringWithSec(seconds));
    populateVariance();

    const QList<record::Text> notes = {s.slug(),        s.extrasNotes(),     s.setNotes(),
                                       s.effectNotes(), s.transitionNotes(), s.trackingNotes(),
                                       s.editorNotes(), s.oweNotes(),        s.questions()};
    const QList<QPlainTextEdit*> views = noteViews();
    for (int i = 0; i < views.size(); ++i)
        views.at(i)->setPlainText(text(notes.at(i)));

    production.retainScriptParts(m_scriptParts, s.sceneID());
    record::stableSort(m_scriptParts, &ScriptPart::sortByPageOrder);
    m_selectedScriptPartIndex = -1;
    m_visibleSection = QPoint();
    prepScript();
    m_fieldsView->setHighlightedTag(-1, QColor());

    setNavigationButtons(m_documentDelegate ? m_documentDelegate->scenes() : QList<std::shared_ptr<Scene>>());
    if (m_selectedTab > 0) {
        const int former = m_selectedTab;
        setCurrentTab(0);
        setCurrentTab(former);
    } else {
        setCurrentTab(1);
        m_ui->tbTabs->setCurrentIndex(0);
    }
    m_ui->lblCameraLinesWarning->setVisible(production.anyCameraLinesForSceneID(s.sceneID()));
    m_ui->cmdScriptPartDelete->setEnabled(false);
    m_ui->cmdScriptPartDown->setEnabled(false);
    m_ui->cmdScriptPartUp->setEnabled(false);
    lockFieldsForIncludedOmitted();
    m_ui->cmdScriptPartAdd->setEnabled(!readOnly());
    setEighthsCreditedColor();
    m_skipIt = false;
    window()->setWindowTitle(windowTitleForDocumentDisplayName());
}

QColor SceneWindowController::windowColor() const
{
    return m_windowColor;
}

void SceneWindowController::setWindowColor(const QColor& color)
{
    m_windowColor = color;
    QWidget* form = m_ui->tbTabs->parentWidget();
    form->setAutoFillBackground(color.isValid());
    QPalette palette = window()->style() ? window()->style()->standardPalette() : QPalette();
    if (color.isValid())
        palette.setColor(QPalette::Window, color);
    form->setPalette(palette);
}

void SceneWindowController::setBoxColor(const QColor& color)
{
    m_boxColor = color;
    const QColor caption = captionColor(color);
    for (QFrame* box : {m_ui->vChronology, m_ui->vERT}) {
        for (QLabel* label : box->findChildren<QLabel*>()) {
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, caption);
            label->setPalette(palette);
        }
        box->update();
    }
}

void SceneWindowController::showStatusColours()
{
    const Scene& s = *m_scene;
    if (s.currentVersionFlag() == 1) {
        if (s.includedFlag() != 0) {
            setWindowColor(QColor());
            setBoxColor(QColor(0, 0, 255));
        } else {
            setWindowColor(StatusColors::orangeColor());
            setBoxColor(StatusColors::orangeColor());
        }
    } else if (!text(s.sceneNumber()).isEmpty()) {
        setWindowColor(StatusColors::redColor());
    } else {
        setWindowColor(StatusColors::cyanColor());
    }
}

void SceneWindowController::lockFieldsForIncludedOmitted()
{
    const bool included = m_scene && m_scene->includedFlag() != 0;
    const QList<QWidget*> fields = {
        m_ui->cmbIntExtDescription, m_ui->cmbLocationDescription, m_ui->tfExtension,
        m_ui->tfScriptDay,          m_ui->tfScriptDate,           m_ui->cmbScriptDayOfWeek,
        m_ui->tfScriptTime,         m_ui->tfScriptedEighths,      m_ui->tfEstimatedMinutes,
        m_ui->tfEstimatedSeconds,   m_ui->cmdCreditScene,         m_ui->tfSceneNumber,
        m_ui->tfScriptedPages,      m_ui->tfEighthsCredited,      m_ui->tfPagesCredited,
        m_ui->tfVarianceMinutes,    m_ui->tfVarianceSeconds};
    for (QWidget* field : fields)
        field->setEnabled(included);
    // Crediting also needs a shoot day and a file that may be written.
    if (included)
        m_ui->cmdCreditScene->setEnabled(m_production && !m_production->shootDays().isEmpty() && !readOnly());
}

void SceneWindowController::populateVariance()
{
    const qint64 em = m_ui->tfEstimatedMinutes->text().toLongLong();
    const qint64 es = m_ui->tfEstimatedSeconds->text().toLongLong();
    const qint64 am = m_ui->tfActualMinutes->text().toLongLong();
    const qint64 as = m_ui->tfActualSeconds->text().toLongLong();
    const qint64 estimated = em * 60 + es;
    const qint64 actual = am * 60 + as;
    QString minutes = QStringLiteral("0");
    QString seconds = QStringLiteral("00");
    QColor color;
    if (am == 0 && as == 0) {
        color = Qt::white;
    } else if (estimated == actual) {
        color = StatusColors::greenColor();
    } else if (estimated < actual) {
        minutes = Toolkit::stringWithMin(actual - estimated);
        seconds = Toolkit::stringWithSec(actual - estimated);
        color = StatusColors::redColor();
    } else {
        minutes = Toolkit::stringWithMin(estimated - actual);
        seconds = Toolkit::stringWithSec(estimated - actual);
        color = StatusColors::yellowColor();
    }
    for (auto [field, value] :
         {std::pair{m_ui->tfVarianceMinutes, minutes}, {m_ui->tfVarianceSeconds, seconds}}) {
        field->setText(value);
        QPalette palette = field->palette();
        palette.setColor(QPalette::Base, color);
        field->setPalette(palette);
    }
}

void SceneWindowController::setEighthsCreditedColor()
{
    const qint64 credited = m_ui->tfEighthsCredited->text().toLongLong();
    const qint64 scripted = m_ui->tfScriptedEighths->text().toLongLong();
    const QColor color = credited == 0         ? StatusColors::redColor()
                         : credited < scripted ? StatusColors::yellowColor()
                                               : StatusColors::greenColor();
    QPalette palette = m_ui->tfEighthsCredited->palette();
    palette.setColor(QPalette::Base, color);
    m_ui->tfEighthsCredited->setPalette(palette);
}

void SceneWindowController::setNavigationButtons(const QList<std::shared_ptr<Scene>>& list)
{
    m_ui->cmdScenePrevious->setEnabled(false);
    m_ui->cmdSceneNext->setEnabled(false);
    // An empty list, or one without the shown scene, leaves nowhere to step to.
    if (!m_scene || list.isEmpty())
        return;
    const bool listed = std::any_of(list.cbegin(), list.cend(), [this](const std::shared_ptr<Scene>& entry) {
        return entry && entry->sceneID() == m_scene->sceneID();
    });
    if (!listed)
        return;
    m_ui->cmdScenePrevious->setEnabled(list.first()->sceneID() != m_scene->sceneID());
    m_ui->cmdSceneNext->setEnabled(list.last()->sceneID() != m_scene->sceneID());
}

void SceneWindowController::sceneNext()
{
    step(1);
}

void SceneWindowController::scenePrevious()
{
    step(-1);
}

void SceneWindowController::step(int direction)
{
    endEditing();
    if (!m_scene || !m_production)
        return;
    Borrowing<Scene> list(m_production, &ProductionCache::releaseScenes);
    const qint64 flag = m_scene->currentVersionFlag();
    if (flag == 1) {
        m_production->retainScenesCurrent(list.records());
        if (m_documentDelegate)
            SceneListModel::sortScenes(list.records(), m_documentDelegate->scenesCurrentSortOrderIdentifier(),
                                       *m_production);
    } else if (flag == 0 && !text(m_scene->sceneNumber()).isEmpty()) {
        m_production->retainScenesPrevious(list.records());
        record::stableSort(list.records(), &Scene::sortBySceneNumberRevision);
    } else {
        m_production->retainScenesWishList(list.records());
        inOrderOfEntry(list.records());
    }
    const qsizetype at = list.records().indexOf(m_scene);
    const qsizetype next = at + direction;
    if (at >= 0 && next >= 0 && next < list.records().size())
        setScene(list.records().at(next));
    if (direction > 0)
        setNavigationButtons(list.records());
    else
        setNavigationButtons(m_documentDelegate ? m_documentDelegate->scenes()
                                                : QList<std::shared_ptr<Scene>>());
    list.giveBack();
    window()->setWindowTitle(windowTitleForDocumentDisplayName());
}

void SceneWindowController::setCurrentTab(int tab)
{
    // The tabs with lists of their own load them when shown (again) and give them back when left;
    // the others show the scene's fields.
    if (m_selectedTab == 3 && tab != 3)
        giveBackCharacters();
    if (m_selectedTab == 4 && tab != 4)
        giveBackNotes();
    if (m_selectedTab == 10 && tab != 10)
        m_shotsTab->giveBackShots();
    if (m_selectedTab == 11 && tab != 11)
        m_shotsTab->giveBackWildTracks();
    if (m_selectedTab == 15 && tab != 15)
        m_attachmentsTab->giveBack();
    m_selectedTab = tab;
    if (tab == 3)
        loadCharactersInScene();
    else if (tab == 4)
        loadSceneCharacterNotes();
    else if (tab == 10)
        m_shotsTab->loadShots();
    else if (tab == 11)
        m_shotsTab->loadWildTracks();
    else if (tab == 15)
        m_attachmentsTab->load();
}

void SceneWindowController::showScript()
{
    endEditing();
    if (m_documentDelegate && m_scene)
        m_documentDelegate->jumpToSceneIDInScript(m_scene->sceneID());
}

void SceneWindowController::saveScene(const std::function<void(Scene&)>& edit)
{
    if (!m_scene || readOnly())
        return;
    const std::shared_ptr<Scene> scene = m_scene;
    const Scene before = *scene;
    if (!runGuarded([&] {
            edit(*scene);
            scene->save();
        }))
        *scene = before;
}

void SceneWindowController::noteDidEndEditing(QPlainTextEdit* view)
{
    if (!m_scene)
        return;
    const QString typed = view->toPlainText();
    using Setter = void (Scene::*)(const record::Text&);
    const QList<QPair<QPlainTextEdit*, Setter>> fields = {{m_ui->tfSlug, &Scene::setSlug},
                                                          {m_ui->tfExtras, &Scene::setExtrasNotes},
                                                          {m_ui->tfSet, &Scene::setSetNotes},
                                                          {m_ui->tfEffects, &Scene::setEffectNotes},
                                                          {m_ui->tfTransition, &Scene::setTransitionNotes},
                                                          {m_ui->tfTracking, &Scene::setTrackingNotes},
                                                          {m_ui->tfEditorNotes, &Scene::setEditorNotes},
                                                          {m_ui->tfOweNotes, &Scene::setOweNotes},
                                                          {m_ui->tfQuestions, &Scene::setQuestions}};
    for (const auto& [field, setter] : fields)
        if (field == view) {
            saveScene([&typed, setter = setter](Scene& scene) { (scene.*setter)(typed); });
            break;
        }
    // A note that could not be written shows the stored one again.
    const QList<record::Text> stored = {
        m_scene->slug(),        m_scene->extrasNotes(),     m_scene->setNotes(),
        m_scene->effectNotes(), m_scene->transitionNotes(), m_scene->trackingNotes(),
        m_scene->editorNotes(), m_scene->oweNotes(),        m_scene->questions()};
    const qsizetype at = noteViews().indexOf(view);
    if (at >= 0 && text(stored.at(at)) != typed)
        view->setPlainText(text(stored.at(at)));
}

void SceneWindowController::controlTextDidEndEditing(QLineEdit* field)
{
    if (!m_scene || m_skipIt || m_ending)
        return;
    // Nothing is written to a production that may not be changed, and nothing is asked: what was
    // typed gives way to the stored values at once.
    if (readOnly()) {
        if (field->isModified())
            showSceneAgain();
        return;
    }
    m_ending = true;
    const QString typed = field->text();
    if (field == m_ui->tfSceneNumber) {
        sceneNumberDidEndEditing();
    } else if (field == m_ui->tfScriptPageNumber) {
        scriptPageNumberDidEndEditing();
    } else if (field == m_ui->tfScriptDay) {
        scriptDayDidEndEditing();
    } else if (field == m_ui->tfScriptDate) {
        scriptDateDidEndEditing();
    } else if (field == m_ui->tfScriptedEighths || field == m_ui->tfScriptedPages) {
        scriptedLengthDidEndEditing(field);
    } else if (field == m_ui->cmbLocationDescription->lineEdit()) {
        locationDidEndEditing();
    } else if (field == m_ui->cmbAct->lineEdit()) {
        actDidEndEditing();
    } else if (field == m_ui->tfScriptTime) {
        saveScene([&typed](Scene& scene) { scene.setScriptTime(typed); });
    } else if (field == m_ui->tfExtension) {
        saveScene([&typed](Scene& scene) { scene.setExtension(typed.toUpper()); });
        createSceneHeadingScriptPart();
        refreshSceneInScenesListForColumn(QStringLiteral("extension"));
    } else if (field == m_ui->tfEstimatedMinutes || field == m_ui->tfEstimatedSeconds) {
        runningTimeDidEndEditing(m_ui->tfEstimatedMinutes, m_ui->tfEstimatedSeconds, true);
    } else if (field == m_ui->tfActualMinutes || field == m_ui->tfActualSeconds) {
        runningTimeDidEndEditing(m_ui->tfActualMinutes, m_ui->tfActualSeconds, false);
    }
    m_ending = false;
}

void SceneWindowController::runningTimeDidEndEditing(QLineEdit* minutes, QLineEdit* seconds, bool estimated)
{
    for (QLineEdit* field : {minutes, seconds})
        field->setText(QString::number(field->text().toLongLong()));
    // Seconds past a whole minute move into the minutes; exactly 60 stays as typed.
    const qint64 typedSeconds = seconds->text().toLongLong();
    if (typedSeconds > 60) {
        minutes->setText(QString::number(minutes->text().toLongLong() +
                                         Toolkit::stringWithMin(typedSeconds).toLongLong()));
        seconds->setText(Toolkit::stringWithSec(typedSeconds));
    }
    const auto total = float(minutes->text().toLongLong() * 60 + seconds->text().toLongLong());
    populateVariance();
    saveScene([total, estimated](Scene& scene) {
        if (estimated)
            scene.setEstimatedRunningTime(total);
        else
            scene.setActualRunningTime(total);
    });
    refreshSceneInScenesListForColumn(QStringLiteral("estimatedMinSec"));
    if (m_documentDelegate)
        m_documentDelegate->fillStatistics();
}

void SceneWindowController::refuseEdit(QLineEdit* field, const QString& stored)
{
    field->setText(stored);
    QPointer<QLineEdit> again(field);
    QTimer::singleShot(0, this, [again] {
        if (again)
            again->setFocus();
    });
}

bool SceneWindowController::runCommand(
    const char* name, const std::function<void(std::vector<std::function<void()>>& touched)>& body)
{
    if (!m_scene || !m_production || readOnly())
        return false;
    const std::shared_ptr<Scene> scene = m_scene;
    const Scene before = *scene;
    std::vector<std::function<void()>> touched;
    return runGuarded([&] {
        try {
            Savepoint guard(m_production->database(), name,
                            {DatabaseError::SaveFailed, QStringLiteral("editors/SceneWindowController"),
                             QString::fromLatin1(name)});
            body(touched);
            guard.commit();
        } catch (...) {
            // The savepoint has rolled the file back: the records show it again.
            *scene = before;
            for (const auto& reread : touched)
                reread();
            throw;
        }
    });
}

void SceneWindowController::insertEighthsChange(qint64 changeType, qint64 eighths,
                                                const std::shared_ptr<ShootDay>& day)
{
    EighthsChanged change;
    change.setSceneNumber(m_scene->sceneNumber());
    change.setChangeType(changeType);
    change.setEighths(eighths);
    change.setMethod(QStringLiteral("M"));
    change.setShootDayID(day ? day->shootDayID() : 0);
    change.setChangeDate(day ? day->shootDate() : record::Text(storedToday()));
    change.setScriptRevisionID(m_scene->scriptRevisionID());
    change.insertIntoDatabase(m_production);
}

void SceneWindowController::showSceneAgain()
{
    if (!m_scene || !m_production)
        return;
    Borrowing<Scene> keep(m_production, &ProductionCache::releaseScenes);
    m_production->retainScene(keep.records(), m_scene->sceneID());
    setScene(keep.first() ? keep.first() : m_scene);
}

void SceneWindowController::sceneNumberDidEndEditing()
{
    QLineEdit* field = m_ui->tfSceneNumber;
    const QString typed = field->text().trimmed().toUpper();
    field->setText(typed);
    const QString old = text(m_scene->sceneNumber());
    if (typed == old) {
        saveScene([](Scene&) {});
        return;
    }
    if (!old.isEmpty() && AlertWindowController::run(
                              LocalizedStrings::text("MESSAGE98TITLE"), LocalizedStrings::text("MESSAGE98A"),
                              LocalizedStrings::text("NO"), LocalizedStrings::text("YES")) == 1) {
        refuseEdit(field, old);
        return;
    }
    // A number a current scene bears already is refused, also for a wish-list scene's first one.
    if (!typed.isEmpty() && m_production->sceneNumberInUse(typed)) {
        notice("MESSAGE98TITLE", messageWith("MESSAGE98", typed));
        refuseEdit(field, old);
        return;
    }
    if (!old.isEmpty() || typed.isEmpty() || m_scene->currentVersionFlag() != 0) {
        const bool renumbered = runCommand("scene_renumber", [&](auto& touched) {
            // The eighths history of the old number follows the scene to its new one.
            if (!old.isEmpty()) {
                Borrowing<EighthsChanged> history(m_production, &ProductionCache::releaseEighthsChangeds);
                m_production->retainEighthsChangeds(history.records(), old);
                for (const auto& change : history.records())
                    touched.push_back([change, production = m_production] {
                        DayListEdits::reread(change, change->eighthsChangedID(), production);
                    });
                m_production->updateEighthsChangesForSceneNumber(old, typed);
            }
            m_scene->setSceneNumber(typed);
            m_scene->save();
        });
        if (!renumbered) {
            field->setText(text(m_scene->sceneNumber()));
            return;
        }
        refreshSceneInScenesListForColumn(QStringLiteral("sceneNumber"));
        if (m_documentDelegate)
            m_documentDelegate->fillStatistics();
        window()->setWindowTitle(windowTitleForDocumentDisplayName());
        return;
    }
    // A wish-list scene given its first number becomes the last current scene, one eighth long.
    const bool numbered = runCommand("wish_scene_numbered", [&](auto&) {
        Scene& s = *m_scene;
        s.setCurrentVersionFlag(1);
        s.setSortOrder(m_production->newSceneSortOrder());
        s.setScriptedEighths(1);
        s.setSceneNumber(typed);
        s.save();
        const auto& days = m_production->shootDays();
        insertEighthsChange(1, 1, days.isEmpty() ? nullptr : days.last());
    });
    if (!numbered) {
        field->setText(text(m_scene->sceneNumber()));
        return;
    }
    notice("MESSAGE1009TITLE", messageWith("MESSAGE1009", typed));
    if (m_documentDelegate) {
        // The scene leaves the wish list on show.
        if (m_documentDelegate->currentScenesList() == 3)
            m_documentDelegate->rereadSceneList();
        else
            m_documentDelegate->refreshScenes();
        m_documentDelegate->fillStatistics();
    }
    showSceneAgain();
}

void SceneWindowController::scriptPageNumberDidEndEditing()
{
    const QString typed = m_ui->tfScriptPageNumber->text();
    const bool changed = text(m_scene->scriptPageNumber()) != typed;
    const bool saved = runCommand("scene_page_number", [&](auto& touched) {
        // Parts without a page, and the first part whatever its page, take the scene's page.
        for (qsizetype i = 0; i < m_scriptParts.size(); ++i) {
            const auto& part = m_scriptParts.at(i);
            if (i != 0 && !text(part->pageNumber()).isEmpty())
                continue;
            touched.push_back([part, production = m_production] {
                DayListEdits::reread(part, part->scriptPartID(), production);
            });
            part->setPageNumber(typed);
            part->save();
        }
        m_scene->setScriptPageNumber(typed);
        m_scene->save();
    });
    if (!saved) {
        m_ui->tfScriptPageNumber->setText(text(m_scene->scriptPageNumber()));
        return;
    }
    if (changed)
        notice("MESSAGE1009TITLE", messageWith("MESSAGE1009", m_ui->tfSceneNumber->text()));
}

void SceneWindowController::scriptDayDidEndEditing()
{
    const QString day = m_ui->tfScriptDay->text().toUpper();
    m_ui->tfScriptDay->setText(day);
    // The scene takes the date and weekday of the first current scene of that day in script order.
    QString date;
    qint64 weekday = m_scene->scriptDayOfWeek();
    bool found = false;
    {
        Borrowing<Scene> current(m_production, &ProductionCache::releaseScenes);
        m_production->retainScenesCurrent(current.records());
        record::stableSort(current.records(), &Scene::sortBySortOrder);
        for (const auto& other : current.records()) {
            const QString otherDay = other->sceneID() == m_scene->sceneID() ? day : text(other->scriptDay());
            if (otherDay != day)
                continue;
            found = true;
            const QString stored = text(other->scriptDate());
            date = QDate::fromString(stored, QStringLiteral("MM/dd/yyyy")).isValid() ? stored : QString();
            weekday = other->scriptDayOfWeek();
            break;
        }
    }
    saveScene([&](Scene& scene) {
        scene.setScriptDay(day);
        if (found) {
            scene.setScriptDate(date);
            scene.setScriptDayOfWeek(weekday);
        }
    });
    m_ui->tfScriptDate->setText(shortDateText(text(m_scene->scriptDate())));
    const qint64 shown = m_scene->scriptDayOfWeek();
    m_ui->cmbScriptDayOfWeek->setCurrentIndex(
        shown >= 0 && shown < m_ui->cmbScriptDayOfWeek->count() ? int(shown) : -1);
    refreshSceneInScenesListForColumn(QStringLiteral("scriptDay"));
}

void SceneWindowController::scriptDateDidEndEditing()
{
    const QString typed = m_ui->tfScriptDate->text().trimmed();
    if (typed.isEmpty()) {
        saveScene([](Scene& scene) { scene.setScriptDate(QString()); });
        return;
    }
    const QDateTime date = Utilities::dateFromShortDateText(typed);
    if (!date.isValid()) {
        // The message shows the form a date takes here.
        notice("MESSAGE99TITLE", messageWith("MESSAGE81", Utilities::shortDateExample()));
        m_ui->tfScriptDate->setText(shortDateText(text(m_scene->scriptDate())));
        return;
    }
    const QString stored = date.toString(QStringLiteral("MM/dd/yyyy"));
    const qint64 weekday = Toolkit::weekDayForDate(date);
    m_ui->tfScriptDate->setText(QLocale().toString(date.date(), QLocale::ShortFormat));
    // Every current scene of the same script day shares the date.
    runCommand("scene_script_date", [&](auto& touched) {
        Borrowing<Scene> current(m_production, &ProductionCache::releaseScenes);
        m_production->retainScenesCurrent(current.records());
        const record::Text day = m_scene->scriptDay();
        for (const auto& other : current.records()) {
            if (other->sceneID() == m_scene->sceneID() || text(other->scriptDay()) != text(day))
                continue;
            touched.push_back([other, production = m_production] {
                DayListEdits::reread(other, other->sceneID(), production);
            });
            other->setScriptDate(stored);
            other->setScriptDayOfWeek(weekday);
            other->save();
        }
        m_scene->setScriptDate(stored);
        m_scene->setScriptDayOfWeek(weekday);
        m_scene->save();
    });
    m_ui->tfScriptDate->setText(shortDateText(text(m_scene->scriptDate())));
    const qint64 shown = m_scene->scriptDayOfWeek();
    m_ui->cmbScriptDayOfWeek->setCurrentIndex(
        shown >= 0 && shown < m_ui->cmbScriptDayOfWeek->count() ? int(shown) : -1);
}

void SceneWindowController::scriptedLengthDidEndEditing(QLineEdit* field)
{
    // A length that is no whole number of eighths from 0 is refused: nothing is logged or saved.
    // An emptied field is a length of 0.
    std::optional<qint64> typed = 0;
    if (field == m_ui->tfScriptedPages)
        typed = eighthsOfPagesText(m_ui->tfScriptedPages->text());
    else if (!m_ui->tfScriptedEighths->text().trimmed().isEmpty())
        typed = typednumbers::eighths(m_ui->tfScriptedEighths->text());
    if (!typed) {
        const qint64 stored = m_scene->scriptedEighths();
        notice("SCRIPTED",
               field == m_ui->tfScriptedPages
                   ? messageWith("PAGESRANGE", Toolkit::stringWithPages(typednumbers::MostEighths))
                   : messageWith("EIGHTHSRANGE", QString::number(typednumbers::MostEighths)));
        m_ui->tfScriptedEighths->setText(QString::number(stored));
        m_ui->tfScriptedPages->setText(Toolkit::stringWithPages(stored));
        refuseEdit(field, field->text());
        return;
    }
    const qint64 length = *typed;
    m_ui->tfScriptedEighths->setText(QString::number(length));
    m_ui->tfScriptedPages->setText(Toolkit::stringWithPages(length));
    // A scene without an estimate is estimated at 7.5 seconds an eighth.
    const bool estimate = m_scene->estimatedRunningTime() == 0;
    const qint64 estimated = length * 60 / 8;
    if (estimate) {
        m_ui->tfEstimatedMinutes->setText(Toolkit::stringWithMin(estimated));
        m_ui->tfEstimatedSeconds->setText(Toolkit::stringWithSec(estimated));
    }
    populateVariance();
    const qint64 unit = m_production->unitID();
    std::shared_ptr<ShootDay> day = m_production->shootDayForDate(storedToday(), unit);
    if (!day)
        day = m_production->lastShootDayForUnitID(unit);
    const qint64 old = m_scene->scriptedEighths();
    const bool saved = runCommand("scene_scripted_length", [&](auto&) {
        if (length > old)
            insertEighthsChange(3, length - old, day);
        else if (length < old)
            insertEighthsChange(4, old - length, day);
        if (estimate)
            m_scene->setEstimatedRunningTime(float(estimated));
        m_scene->setScriptedEighths(length);
        m_scene->save();
    });
    if (!saved) {
        showSceneAgain();
        return;
    }
    setEighthsCreditedColor();
    refreshSceneInScenesListForColumn(QStringLiteral("scriptedEighths"));
    if (m_documentDelegate)
        m_documentDelegate->fillStatistics();
}

void SceneWindowController::locationDidEndEditing()
{
    QComboBox* combo = m_ui->cmbLocationDescription;
    const QString typed = combo->currentText();
    if (typed.isEmpty()) {
        saveScene([](Scene&) {});
        return;
    }
    const QString upper = typed.toUpper();
    if (!m_production->sceneLocationAlreadyInUse(upper)) {
        const int answer = AlertWindowController::run(
            LocalizedStrings::text("NEWLOCATION"), messageWith("NEWLOCATIONMESSAGE", upper),
            LocalizedStrings::text("YES"), LocalizedStrings::text("NO"));
        if (answer != 1) {
            const auto present = m_production->sceneLocationForID(m_scene->sceneLocationID());
            combo->setCurrentIndex(present ? int(m_production->sceneLocations().indexOf(present)) : -1);
            if (!present)
                combo->setEditText(QString());
            QPointer<QComboBox> again(combo);
            QTimer::singleShot(0, this, [again] {
                if (again)
                    again->setFocus();
            });
            return;
        }
        qint64 locationID = 0;
        if (!runGuarded([&] { locationID = m_production->addSceneLocation(upper); }) || locationID == 0)
            return;
        fillComboBoxes();
        m_skipIt = true;
        const auto added = m_production->sceneLocationForID(locationID);
        combo->setCurrentIndex(added ? int(m_production->sceneLocations().indexOf(added)) : -1);
        m_skipIt = false;
        saveScene([locationID](Scene& scene) { scene.setSceneLocationID(locationID); });
        createSceneHeadingScriptPart();
        refreshSceneInScenesListForColumn(QStringLiteral("locationTitle"));
        return;
    }
    const auto location = m_production->sceneLocationForLocation(typed);
    if (!location)
        return;
    if (location->sceneLocationID() == m_scene->sceneLocationID())
        return;
    saveScene([&location](Scene& scene) { scene.setSceneLocationID(location->sceneLocationID()); });
    createSceneHeadingScriptPart();
    if (m_documentDelegate)
        m_documentDelegate->refreshScenes();
}

void SceneWindowController::actDidEndEditing()
{
    QComboBox* combo = m_ui->cmbAct;
    const QString typed = combo->currentText();
    if (typed == text(m_scene->act()))
        return;
    QString act = typed;
    if (!typed.isEmpty() && !m_production->acts().contains(typed)) {
        act = typed.toUpper();
        if (!m_production->acts().contains(act))
            m_production->acts().append(act);
        fillComboBoxes();
    }
    m_skipIt = true;
    combo->setCurrentIndex(act.isEmpty() ? -1 : int(m_production->acts().indexOf(act)));
    combo->setEditText(act);
    m_skipIt = false;
    saveScene([&act](Scene& scene) { scene.setAct(act); });
    // The script tab's heading names the act.
    prepScript();
    setPartButtons();
    if (m_documentDelegate)
        m_documentDelegate->refreshScenes();
}

void SceneWindowController::comboBoxSelectionDidChange(QComboBox* comboBox, int index)
{
    if (m_skipIt || !m_scene || !m_production || readOnly() || index < 0)
        return;
    const int list = m_documentDelegate ? m_documentDelegate->currentScenesList() : 0;
    if (list != 1 && list != 3)
        return;
    Production& production = *m_production;
    bool refresh = true;
    if (comboBox == m_ui->cmbRevisionDescription) {
        if (index >= production.scriptRevisions().size())
            return;
        const qint64 key = production.scriptRevisions().at(index)->scriptRevisionID();
        saveScene([key](Scene& scene) { scene.setScriptRevisionID(key); });
    } else if (comboBox == m_ui->cmbAct) {
        if (index >= production.acts().size())
            return;
        const QString act = production.acts().at(index);
        saveScene([&act](Scene& scene) { scene.setAct(act); });
        prepScript();
        setPartButtons();
    } else if (comboBox == m_ui->cmbIntExtDescription) {
        if (index >= production.intExts().size())
            return;
        const qint64 key = production.intExts().at(index)->intExtID();
        saveScene([key](Scene& scene) { scene.setIntExtID(key); });
        createSceneHeadingScriptPart();
    } else if (comboBox == m_ui->cmbLocationDescription) {
        if (index >= production.sceneLocations().size())
            return;
        const qint64 key = production.sceneLocations().at(index)->sceneLocationID();
        saveScene([key](Scene& scene) { scene.setSceneLocationID(key); });
        createSceneHeadingScriptPart();
    } else if (comboBox == m_ui->cmbScriptDayOfWeek) {
        saveScene([index](Scene& scene) { scene.setScriptDayOfWeek(index); });
        refresh = false;
    }
    if (refresh && m_documentDelegate)
        m_documentDelegate->refreshScenes();
}

void SceneWindowController::omitIncludeScene()
{
    endEditing();
    if (!m_scene || !m_production || readOnly() || m_scene->currentVersionFlag() != 1)
        return;
    const bool omitting = m_scene->includedFlag() != 0;
    int answer = 0;
    if (omitting)
        answer = AlertWindowController::run(
            LocalizedStrings::text("MESSAGE92TITLE"),
            LocalizedStrings::text(m_production->anyShotsForSceneID(m_scene->sceneID(), 0) ? "MESSAGE92A"
                                                                                           : "MESSAGE92"),
            LocalizedStrings::text("YES"), LocalizedStrings::text("NO"));
    else
        answer = AlertWindowController::run(LocalizedStrings::text("MESSAGE91TITLE"),
                                            LocalizedStrings::text("MESSAGE91"),
                                            LocalizedStrings::text("YES"), LocalizedStrings::text("NO"));
    if (answer == 1) {
        std::shared_ptr<ShootDay> day;
        if (!m_production->shootDays().isEmpty()) {
            const qint64 chosen =
                m_documentDelegate ? m_documentDelegate->chooseShootDay(m_production, window()) : 0;
            // A cancelled choice changes nothing.
            if (chosen == 0)
                return;
            day = m_production->shootDayForID(chosen);
        }
        const bool done = runCommand(omitting ? "scene_omit" : "scene_include", [&](auto&) {
            m_scene->setIncludedFlag(omitting ? 0 : 1);
            m_scene->save();
            insertEighthsChange(omitting ? 2 : 1, m_scene->scriptedEighths(), day);
        });
        if (done) {
            showStatusColours();
            m_ui->cmdOmit->setText(LocalizedStrings::text(omitting ? "INCLUDE" : "OMIT"));
            // An omitted scene's heading reads OMITTED.
            prepScript();
        }
    }
    lockFieldsForIncludedOmitted();
    if (m_documentDelegate)
        m_documentDelegate->refillCurrentScenes();
}

void SceneWindowController::creditScene()
{
    endEditing();
    if (!m_scene || !m_production || readOnly())
        return;
    if (m_documentDelegate)
        m_documentDelegate->runSceneCredits(m_production, m_scene, window());
    showSceneAgain();
    if (m_documentDelegate) {
        m_documentDelegate->refreshScenes();
        m_documentDelegate->refreshShootDaysWindow();
    }
}

void SceneWindowController::refreshSceneInScenesListForColumn(const QString& name)
{
    static const QStringList shownColumns = {
        QStringLiteral("sceneNumber"),    QStringLiteral("intExtDescription"),
        QStringLiteral("locationTitle"),  QStringLiteral("extension"),
        QStringLiteral("scriptDay"),      QStringLiteral("scriptedEighths"),
        QStringLiteral("estimatedMinSec")};
    if (!m_documentDelegate || !m_scene || !shownColumns.contains(name))
        return;
    const int list = m_documentDelegate->currentScenesList();
    if (list != 1 && list != 2)
        return;
    m_documentDelegate->refreshSceneRow(m_scene->sceneID());
}

// ---- the script tab ----

bool SceneWindowController::numbersDialogue() const
{
    const PickLists* lists = m_production ? m_production->pickLists() : nullptr;
    return lists && lists->valueForSetting(QStringLiteral("NUMBERDIALOGUE")) == QLatin1String("Y");
}

void SceneWindowController::prepScript()
{
    if (!m_fieldsView)
        return;
    SceneScriptLayout::Scene data;
    if (m_scene && m_production) {
        const Scene& s = *m_scene;
        data.act = text(s.act());
        data.scriptPageNumber = text(s.scriptPageNumber());
        data.omitted = s.includedFlag() == 0;
        if (!data.act.isEmpty()) {
            // The act opens or closes by the scenes of the scene's own list.
            Borrowing<Scene> list(m_production, &ProductionCache::releaseScenes);
            if (s.currentVersionFlag() == 1) {
                m_production->retainScenesCurrent(list.records());
                record::stableSort(list.records(), &Scene::sortBySortOrder);
            } else if (!text(s.sceneNumber()).isEmpty()) {
                m_production->retainScenesPrevious(list.records());
                record::stableSort(list.records(), &Scene::sortBySceneNumberRevision);
            } else {
                m_production->retainScenesWishList(list.records());
                inOrderOfEntry(list.records());
            }
            const auto& scenes = list.records();
            const qsizetype at = scenes.indexOf(m_scene);
            if (at >= 0) {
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
    const int areaWidth = m_ui->scrScript->viewport()->width();
    m_scriptLayout = layout.layOut(data, areaWidth);
    for (qsizetype i = 0; i < m_scriptParts.size() && i < data.parts.size(); ++i)
        m_scriptParts.at(i)->setLines(data.parts.at(i).lines);
    m_fieldsView->setFields(m_scriptLayout.layout);
    placeScriptView();
    m_ui->cmdScriptPartDelete->setEnabled(false);
}

void SceneWindowController::placeScriptView()
{
    // The page sits centred in the scroll area, whatever its width.
    const int areaWidth = m_ui->scrScript->viewport()->width();
    m_scriptLayout.x = double(areaWidth) / 2 - 270;
    const int x = std::max(0, int(m_scriptLayout.x));
    m_fieldsView->move(x, 0);
    m_scriptView->setFixedSize(std::max(areaWidth, x + int(ScriptViewLayout::ViewWidth)),
                               int(std::ceil(m_scriptLayout.layout.height)));
}

void SceneWindowController::setPartButtons()
{
    const bool selected = m_selectedScriptPartIndex >= 0 && m_selectedScriptPartIndex < m_scriptParts.size();
    const bool writable = !readOnly();
    m_ui->cmdScriptPartDelete->setEnabled(selected && writable);
    m_ui->cmdScriptPartUp->setEnabled(selected && writable && m_selectedScriptPartIndex > 0);
    m_ui->cmdScriptPartDown->setEnabled(selected && writable &&
                                        m_selectedScriptPartIndex < m_scriptParts.size() - 1);
}

void SceneWindowController::highlightSelectedScriptPart()
{
    if (!m_fieldsView)
        return;
    m_fieldsView->setHighlightedTag(m_selectedScriptPartIndex, StatusColors::yellowColor());
    setPartButtons();
    scrollToVisibleSection();
}

void SceneWindowController::scrollToVisibleSection()
{
    QPointer<QScrollArea> area(m_ui->scrScript);
    const QPoint section = m_visibleSection;
    QTimer::singleShot(0, this, [area, section] {
        if (!area)
            return;
        area->horizontalScrollBar()->setValue(section.x());
        area->verticalScrollBar()->setValue(section.y());
    });
}

void SceneWindowController::scriptPartSingleClicked(qint64 tag)
{
    m_visibleSection = QPoint(m_ui->scrScript->horizontalScrollBar()->value(),
                              m_ui->scrScript->verticalScrollBar()->value());
    m_selectedScriptPartIndex = int(tag);
    highlightSelectedScriptPart();
}

void SceneWindowController::scriptPartDoubleClicked(qint64 tag)
{
    if (tag < 0 || tag >= m_scriptParts.size())
        return;
    m_selectedScriptPartIndex = int(tag);
    editScriptPart(m_scriptParts.at(tag), false);
    prepScript();
    highlightSelectedScriptPart();
}

void SceneWindowController::editScriptPart(const std::shared_ptr<ScriptPart>& part, bool isNew)
{
    // The part editor writes; a production that may not be changed opens none.
    if (!part || !m_scene || readOnly())
        return;
    if (m_documentDelegate)
        m_documentDelegate->runScriptPartEditor(part, m_scene, m_production, isNew, window());
}

void SceneWindowController::addScriptPart()
{
    endEditing();
    if (!m_scene || !m_production || readOnly())
        return;
    const bool selected = m_selectedScriptPartIndex >= 0 && m_selectedScriptPartIndex < m_scriptParts.size();
    auto part = std::make_shared<ScriptPart>();
    part->setSceneID(m_scene->sceneID());
    part->setPartType(2);
    if (selected)
        part->setPageNumber(m_scriptParts.at(m_selectedScriptPartIndex)->pageNumber());
    else
        part->setPageNumber(m_scriptParts.isEmpty() ? record::Text(QString())
                                                    : m_scriptParts.last()->pageNumber());
    const int at = selected ? m_selectedScriptPartIndex + 1 : int(m_scriptParts.size());
    const bool added = runCommand("script_part_add", [&](auto&) {
        part->insertIntoDatabase(m_production);
        if (part->scriptPartID() == 0)
            return;
        for (qsizetype i = 0; i < m_scriptParts.size(); ++i)
            m_scriptParts.at(i)->setPageOrder(i < at ? i + 1 : i + 2);
        part->setPageOrder(at + 1);
        part->save();
        for (const auto& other : m_scriptParts)
            other->save();
    });
    if (!added || part->scriptPartID() == 0) {
        showSceneAgain();
        return;
    }
    part->setUserCount(part->userCount() + 1);
    m_production->scriptParts().append(part);
    m_scriptParts.insert(at, part);
    m_selectedScriptPartIndex = at;
    prepScript();
    m_visibleSection =
        QPoint(m_ui->scrScript->horizontalScrollBar()->value(),
               std::max(0, m_scriptView->height() - m_ui->scrScript->viewport()->height() + 20));
    highlightSelectedScriptPart();
    editScriptPart(part, true);
    if (speaksInDialogue(part->partType()) && numbersDialogue())
        resetScriptPartsPageOrder(true);
    prepScript();
    highlightSelectedScriptPart();
}

void SceneWindowController::deleteScriptPart()
{
    endEditing();
    if (!m_scene || !m_production || readOnly() || m_selectedScriptPartIndex < 0 ||
        m_selectedScriptPartIndex >= m_scriptParts.size())
        return;
    if (AlertWindowController::run(LocalizedStrings::text("MESSAGE89TITLE"),
                                   LocalizedStrings::text("MESSAGE89"), LocalizedStrings::text("NO"),
                                   LocalizedStrings::text("YES")) != 2)
        return;
    const std::shared_ptr<ScriptPart> part = m_scriptParts.at(m_selectedScriptPartIndex);
    const bool renumber = speaksInDialogue(part->partType()) && numbersDialogue();
    QList<std::shared_ptr<ScriptPart>> rest = m_scriptParts;
    rest.removeAt(m_selectedScriptPartIndex);
    const bool deleted = runCommand("script_part_delete", [&](auto& touched) {
        for (const auto& line : m_production->cameralinePartsForScriptPartID(part->scriptPartID()))
            line->deleteFromDatabase();
        part->deleteFromDatabase();
        qint64 dialogue = 0;
        for (qsizetype i = 0; i < rest.size(); ++i) {
            const auto& other = rest.at(i);
            touched.push_back([other, production = m_production] {
                DayListEdits::reread(other, other->scriptPartID(), production);
            });
            other->setPageOrder(i + 1);
            if (renumber && speaksInDialogue(other->partType()))
                other->setDialogueNumber(QString::number(++dialogue));
            other->save();
        }
    });
    if (!deleted) {
        prepScript();
        return;
    }
    QList<std::shared_ptr<ScriptPart>> gone{part};
    m_production->releaseScriptParts(gone, true);
    m_scriptParts = rest;
    m_selectedScriptPartIndex = -1;
    prepScript();
    // No part is selected now, and none shows as selected.
    highlightSelectedScriptPart();
}

void SceneWindowController::scriptPartUp()
{
    moveScriptPart(-1);
}

void SceneWindowController::scriptPartDown()
{
    moveScriptPart(1);
}

void SceneWindowController::moveScriptPart(int by)
{
    endEditing();
    const int from = m_selectedScriptPartIndex;
    const int to = from + by;
    if (!m_scene || readOnly() || from < 0 || from >= m_scriptParts.size() || to < 0 ||
        to >= m_scriptParts.size())
        return;
    m_scriptParts.move(from, to);
    m_selectedScriptPartIndex = to;
    resetScriptPartsPageOrder(speaksInDialogue(m_scriptParts.at(to)->partType()) && numbersDialogue());
    prepScript();
    highlightSelectedScriptPart();
}

void SceneWindowController::resetScriptPartsPageOrder(bool renumber)
{
    const bool saved = runCommand("script_part_order", [&](auto& touched) {
        qint64 dialogue = 0;
        for (qsizetype i = 0; i < m_scriptParts.size(); ++i) {
            const auto& part = m_scriptParts.at(i);
            touched.push_back([part, production = m_production] {
                DayListEdits::reread(part, part->scriptPartID(), production);
            });
            part->setPageOrder(i + 1);
            if (renumber && speaksInDialogue(part->partType()))
                part->setDialogueNumber(QString::number(++dialogue));
            part->save();
        }
    });
    // A refused order shows the parts as the file holds them.
    if (!saved)
        record::stableSort(m_scriptParts, &ScriptPart::sortByPageOrder);
}

void SceneWindowController::hasHeadingChanged()
{
    endEditing();
    if (!m_scene || readOnly()) {
        m_ui->chkHasHeading->setChecked(m_scene && m_scene->hasHeading() == 1);
        return;
    }
    if (m_scene->hasHeading() == 1) {
        if (AlertWindowController::run(LocalizedStrings::text("MESSAGE94TITLE"),
                                       LocalizedStrings::text("MESSAGE94"), LocalizedStrings::text("NO"),
                                       LocalizedStrings::text("YES")) == 2)
            changeHasHeading();
        else
            m_ui->chkHasHeading->setChecked(true);
        return;
    }
    if (m_scene->sceneLocationID() == 0) {
        notice("MESSAGE95TITLE", LocalizedStrings::text("MESSAGE95"));
        m_ui->chkHasHeading->setChecked(false);
        return;
    }
    if (m_scene->intExtID() != 0 && !text(m_scene->extension()).isEmpty()) {
        changeHasHeading();
        return;
    }
    if (AlertWindowController::run(LocalizedStrings::text("MESSAGE94TITLE"),
                                   LocalizedStrings::text("MESSAGE96"), LocalizedStrings::text("NO"),
                                   LocalizedStrings::text("YES")) == 1)
        m_ui->chkHasHeading->setChecked(false);
    else
        changeHasHeading();
}

void SceneWindowController::changeHasHeading()
{
    if (m_scene->hasHeading() == 1) {
        const auto heading = std::find_if(m_scriptParts.cbegin(), m_scriptParts.cend(),
                                          [](const auto& part) { return part->partType() == 1; });
        const std::shared_ptr<ScriptPart> part = heading == m_scriptParts.cend() ? nullptr : *heading;
        const bool removed = runCommand("scene_heading_remove", [&](auto&) {
            if (part)
                part->deleteFromDatabase();
            m_scene->setHasHeading(0);
            m_scene->save();
        });
        if (removed && part) {
            m_scriptParts.removeOne(part);
            QList<std::shared_ptr<ScriptPart>> gone{part};
            m_production->releaseScriptParts(gone, true);
            resetScriptPartsPageOrder(false);
        }
    } else {
        saveScene([](Scene& scene) { scene.setHasHeading(1); });
        createSceneHeadingScriptPart();
    }
    m_ui->chkHasHeading->setChecked(m_scene->hasHeading() == 1);
    prepScript();
}

void SceneWindowController::createSceneHeadingScriptPart()
{
    if (!m_scene || !m_production || readOnly() || m_scene->sceneID() < 1 || m_scene->hasHeading() != 1 ||
        m_scene->sceneLocationID() < 1)
        return;
    const auto found = std::find_if(m_scriptParts.cbegin(), m_scriptParts.cend(),
                                    [](const auto& part) { return part->partType() == 1; });
    std::shared_ptr<ScriptPart> heading = found == m_scriptParts.cend() ? nullptr : *found;
    const bool isNew = !heading;
    if (isNew) {
        heading = std::make_shared<ScriptPart>();
        heading->setSceneID(m_scene->sceneID());
        heading->setPartType(1);
        heading->setPageNumber(m_scene->scriptPageNumber());
    }
    const QString headingText = m_scene->sceneHeading();
    const bool saved = runCommand("scene_heading_part", [&](auto&) {
        if (isNew) {
            heading->insertIntoDatabase(m_production);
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
        m_scriptParts.prepend(heading);
    }
    resetScriptPartsPageOrder(false);
    prepScript();
}

// ---- the characters tab ----

QTableView* SceneWindowController::lstCharacters() const
{
    return m_ui->lstCharacters;
}

QPushButton* SceneWindowController::cmdCharacterAdd() const
{
    return m_ui->cmdCharacterAdd;
}

QPushButton* SceneWindowController::cmdCharacterDelete() const
{
    return m_ui->cmdCharacterDelete;
}

void SceneWindowController::giveBackCharacters()
{
    if (m_charactersModel)
        m_charactersModel->reload();
    if (m_production && !m_charactersInScene.isEmpty())
        m_production->releaseCharacterInScenes(m_charactersInScene, false);
    m_charactersInScene.clear();
    if (m_charactersModel)
        m_charactersModel->reload();
    m_ui->cmdCharacterDelete->setEnabled(false);
}

void SceneWindowController::loadCharactersInScene()
{
    giveBackCharacters();
    if (!m_scene || !m_production)
        return;
    m_production->retainCharacterInScenes(m_charactersInScene, m_scene->sceneID());
    // Numbers and names come from the characters, read once for the list.
    Borrowing<Character> characters(m_production, &ProductionCache::releaseCharacters);
    m_production->retainCharactersAll(characters.records());
    QHash<qint64, std::shared_ptr<Character>> byID;
    for (const auto& character : characters.records())
        byID.insert(character->characterID(), character);
    for (const auto& row : std::as_const(m_charactersInScene))
        if (const auto character = byID.value(row->characterID())) {
            row->setCharacterNumber(character->characterNumber());
            row->setCharacterName(character->characterName());
        }
    record::stableSort(m_charactersInScene, &CharacterInScene::sortByCharacterNumber);
    m_charactersModel->reload();
    const bool writable = !readOnly();
    m_ui->cmdCharacterAdd->setEnabled(writable);
    m_ui->cmdCharacterDelete->setEnabled(false);
}

void SceneWindowController::charactersDidChange()
{
    switch (m_selectedTab) {
    case 3:
    case 4:
        setCurrentTab(m_selectedTab);
        break;
    case 9:
        if (m_scene)
            m_ui->tfTracking->setPlainText(text(m_scene->trackingNotes()));
        break;
    case 12:
        if (m_scene)
            m_ui->tfEditorNotes->setPlainText(text(m_scene->editorNotes()));
        break;
    case 13:
        if (m_scene)
            m_ui->tfOweNotes->setPlainText(text(m_scene->oweNotes()));
        break;
    default:
        break;
    }
}

void SceneWindowController::addCharacters()
{
    endEditing();
    if (!m_scene || !m_production || readOnly())
        return;
    CharacterSelectorWindowController selector(
        m_production, text(m_scene->sceneNumber()),
        [this](const QList<int>& rows, qint64 type) { charactersSelected(rows, type); }, window());
    ModalDialog::run(&selector);
}

void SceneWindowController::addMissingNotes(qint64 characterID, bool withGeneralProps)
{
    Borrowing<SceneCharacterNote> notes(m_production, &ProductionCache::releaseSceneCharacterNotes);
    m_production->retainSceneCharacterNotesForSceneID(notes.records(), m_scene->sceneID());
    const auto has = [&notes](qint64 character, qint64 department) {
        return std::any_of(notes.records().cbegin(), notes.records().cend(), [&](const auto& note) {
            return note->characterID() == character && note->departmentID() == department;
        });
    };
    const auto add = [&](qint64 character, qint64 department) {
        auto note = std::make_shared<SceneCharacterNote>();
        note->setSceneID(m_scene->sceneID());
        note->setCharacterID(character);
        note->setDepartmentID(department);
        note->setSource(QStringLiteral("Corvina"));
        note->insertIntoDatabase(m_production);
        if (note->sceneCharacterNoteID() == 0)
            return;
        note->setUserCount(note->userCount() + 1);
        m_production->sceneCharacterNotes().append(note);
        notes.records().append(note);
    };
    for (qint64 department = 1; department <= 4; ++department)
        if (!has(characterID, department))
            add(characterID, department);
    if (withGeneralProps && !has(0, 4))
        add(0, 4);
}

void SceneWindowController::charactersSelected(const QList<int>& rows, qint64 inSceneTypeID)
{
    if (!m_scene || !m_production || readOnly())
        return;
    Borrowing<Character> characters(m_production, &ProductionCache::releaseCharacters);
    m_production->retainCharactersAll(characters.records());
    record::stableSort(characters.records(), &Character::sortByNumber);
    QList<std::shared_ptr<CharacterInScene>> added;
    const bool done = runCommand("scene_characters_add", [&](auto&) {
        for (const int row : rows) {
            if (row < 0 || row >= characters.records().size())
                continue;
            const auto& character = characters.records().at(row);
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
            link->setSceneID(m_scene->sceneID());
            link->setCharacterInSceneTypeID(inSceneTypeID);
            link->insertIntoDatabase(m_production);
            if (link->characterInSceneID() == 0)
                continue;
            added.append(link);
            addMissingNotes(character->characterID(), true);
        }
    });
    if (!done) {
        loadCharactersInScene();
        return;
    }
    for (const auto& link : std::as_const(added)) {
        link->setUserCount(link->userCount() + 1);
        m_production->characterInScenes().append(link);
        m_charactersInScene.append(link);
    }
    record::stableSort(m_charactersInScene, &CharacterInScene::sortByCharacterNumber);
    m_charactersModel->reload();
}

void SceneWindowController::deleteCharacter()
{
    endEditing();
    const QModelIndexList selected = m_ui->lstCharacters->selectionModel()
                                         ? m_ui->lstCharacters->selectionModel()->selectedRows()
                                         : QModelIndexList();
    if (!m_scene || readOnly() || selected.isEmpty() || selected.first().row() >= m_charactersInScene.size())
        return;
    if (AlertWindowController::run(LocalizedStrings::text("MESSAGE1011TITLE"),
                                   LocalizedStrings::text("MESSAGE1011"), LocalizedStrings::text("NO"),
                                   LocalizedStrings::text("YES")) != 2)
        return;
    const std::shared_ptr<CharacterInScene> link = m_charactersInScene.at(selected.first().row());
    m_charactersModel->reload();
    m_charactersInScene.removeOne(link);
    const bool removed =
        runCommand("scene_character_delete", [&](auto&) { m_scene->deleteCharacterInScene(link); });
    if (!removed) {
        // The row stays held as it was.
        m_charactersInScene.append(link);
        record::stableSort(m_charactersInScene, &CharacterInScene::sortByCharacterNumber);
    }
    m_charactersModel->reload();
    m_ui->cmdCharacterDelete->setEnabled(false);
}

void SceneWindowController::setInSceneType(int row, const QString& label)
{
    if (!m_scene || !m_production || readOnly() || row < 0 || row >= m_charactersInScene.size())
        return;
    const std::shared_ptr<CharacterInScene> link = m_charactersInScene.at(row);
    const QStringList labels = inSceneLabels();
    const qint64 type = labels.indexOf(label) + 1; // 0 for any other text
    const qint64 old = link->characterInSceneTypeID();
    if (type == old)
        return;
    bool dropNotes = false;
    if (type == 2 && (old == 1 || old == 3)) {
        if (AlertWindowController::run(LocalizedStrings::text("MESSAGE1029TITLE"),
                                       messageWith("MESSAGE1029", labels.at(1)),
                                       LocalizedStrings::text("YES"), LocalizedStrings::text("NO")) != 1) {
            m_charactersModel->reload();
            return;
        }
        dropNotes = true;
    }
    for (qsizetype i = 0; i < m_charactersInScene.size(); ++i) {
        const auto& other = m_charactersInScene.at(i);
        if (i != row && other->characterID() == link->characterID() &&
            other->characterInSceneTypeID() == type) {
            notice("MESSAGE1010TITLE",
                   messageWith("MESSAGE1010", type > 0 ? labels.at(type - 1) : QString()));
            m_charactersModel->reload();
            return;
        }
    }
    const bool saved = runCommand("scene_character_type", [&](auto& touched) {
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
            m_production->retainSceneCharacterNotesForSceneID(notes.records(), m_scene->sceneID());
            QList<std::shared_ptr<SceneCharacterNote>> gone;
            for (const auto& note : notes.records())
                if (note->characterID() == link->characterID()) {
                    note->deleteFromDatabase();
                    gone.append(note);
                }
            for (const auto& note : std::as_const(gone))
                notes.records().removeOne(note);
            if (!gone.isEmpty())
                m_production->releaseSceneCharacterNotes(gone, true);
        } else if (old == 2 && (type == 1 || type == 3)) {
            addMissingNotes(link->characterID(), false);
        }
    });
    Q_UNUSED(saved);
    m_charactersModel->reload();
}

// ---- the department notes tab ----

QTableView* SceneWindowController::lstSceneCharacterNotes() const
{
    return m_ui->lstSceneCharacterNotes;
}

QPushButton* SceneWindowController::cmdCopyFromScene() const
{
    return m_ui->cmdCopyFromScene;
}

QPushButton* SceneWindowController::cmdSelectItems() const
{
    return m_ui->cmdSelectItems;
}

void SceneWindowController::giveBackNotes()
{
    if (m_notesModel)
        m_notesModel->reload({});
    if (m_production && !m_sceneCharacterNotes.isEmpty())
        m_production->releaseSceneCharacterNotes(m_sceneCharacterNotes, false);
    m_sceneCharacterNotes.clear();
    if (m_notesModel)
        m_notesModel->reload({});
    m_ui->cmdSelectItems->setEnabled(false);
}

void SceneWindowController::loadSceneCharacterNotes()
{
    giveBackNotes();
    if (!m_scene || !m_production)
        return;
    m_production->retainSceneCharacterNotesForSceneID(m_sceneCharacterNotes, m_scene->sceneID());
    // Characters are read once for the list: numbers for the order, number and name for the texts.
    QHash<qint64, QPair<qint64, QString>> characters;
    {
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
        SceneNotesModel::isGeneralProps(*m_sceneCharacterNotes.at(1)) && !readOnly()) {
        const std::shared_ptr<SceneCharacterNote> first = m_sceneCharacterNotes.at(0);
        const std::shared_ptr<SceneCharacterNote> second = m_sceneCharacterNotes.at(1);
        const auto joined = [](const QString& a, const QString& b, const QString& between) {
            return a.isEmpty() ? b : b.isEmpty() ? a : a + between + b;
        };
        const bool merged = runCommand("scene_props_notes_merge", [&](auto& touched) {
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
        if (merged) {
            m_sceneCharacterNotes.removeOne(second);
            QList<std::shared_ptr<SceneCharacterNote>> gone{second};
            m_production->releaseSceneCharacterNotes(gone, true);
        }
    }
    m_notesModel->reload([&characters](qint64 characterID) {
        const auto found = characters.constFind(characterID);
        return found == characters.cend() ? QString()
                                          : QStringLiteral("%1 - %2").arg(found->first).arg(found->second);
    });
    applyNoteRowHeights(m_ui->lstSceneCharacterNotes);
    m_ui->cmdCopyFromScene->setEnabled(!readOnly());
}

void SceneWindowController::setNoteText(int row, bool items, const QString& typed)
{
    if (!m_scene || !m_production || readOnly() || row < 0 || row >= m_sceneCharacterNotes.size())
        return;
    const std::shared_ptr<SceneCharacterNote> note = m_sceneCharacterNotes.at(row);
    runCommand("scene_note_edit", [&](auto& touched) {
        touched.push_back([note, production = m_production] {
            DayListEdits::reread(note, note->sceneCharacterNoteID(), production);
        });
        if (!items) {
            note->setGeneralNotes(typed);
            note->save();
            return;
        }
        note->setItemsNotes(typed);
        note->save();
        // The character's smart list of the department learns the items it lacks.
        Borrowing<SmartListItem> known(m_production, &ProductionCache::releaseSmartListItems);
        m_production->retainSmartListItems(known.records(), note->characterID(), note->departmentID());
        const auto simplified = [](const QString& item) { return item.trimmed().toUpper(); };
        QStringList knownItems;
        for (const auto& item : known.records())
            knownItems << simplified(text(item->description()));
        for (const QString& piece : typed.split(QLatin1Char(','))) {
            if (knownItems.contains(simplified(piece)))
                continue;
            SmartListItem item;
            item.setCharacterID(note->characterID());
            item.setItemType(note->departmentID());
            item.setDescription(piece.trimmed());
            item.insertIntoDatabase(m_production);
        }
    });
    loadSceneCharacterNotes();
}

void SceneWindowController::selectCharacterItems()
{
    endEditing();
    const QItemSelectionModel* selection = m_ui->lstSceneCharacterNotes->selectionModel();
    const QModelIndexList rows = selection ? selection->selectedRows() : QModelIndexList();
    if (!m_scene || !m_production || readOnly() || rows.isEmpty() ||
        rows.first().row() >= m_sceneCharacterNotes.size())
        return;
    const int row = rows.first().row();
    {
        // The picker writes the note itself; the table shows it afresh afterwards.
        SmartListWindowController picker(m_production, m_sceneCharacterNotes.at(row), window());
        ModalDialog::run(&picker);
    }
    loadSceneCharacterNotes();
    if (row < m_notesModel->rowCount())
        m_ui->lstSceneCharacterNotes->selectRow(row);
}

void SceneWindowController::copyCharacterNotesFromScene()
{
    endEditing();
    if (!m_scene || !m_production || readOnly())
        return;
    // Candidates: the other current scenes, in script order, that share a character with the notes.
    QSet<qint64> characterIDs;
    for (const auto& note : std::as_const(m_sceneCharacterNotes))
        characterIDs.insert(note->characterID());
    Borrowing<Scene> current(m_production, &ProductionCache::releaseScenes);
    m_production->retainScenesCurrent(current.records());
    record::stableSort(current.records(), &Scene::sortBySortOrder);
    QList<std::shared_ptr<Scene>> candidates;
    for (const auto& other : current.records()) {
        if (other->sceneID() == m_scene->sceneID())
            continue;
        Borrowing<CharacterInScene> links(m_production, &ProductionCache::releaseCharacterInScenes);
        m_production->retainCharacterInScenes(links.records(), other->sceneID());
        if (std::any_of(links.records().cbegin(), links.records().cend(), [&characterIDs](const auto& link) {
                return characterIDs.contains(link->characterID());
            }))
            candidates.append(other);
    }
    qint64 chosen = 0;
    {
        ScenePickerWindowController picker(candidates, window());
        chosen = ModalDialog::run(&picker);
    }
    if (chosen > 0) {
        runCommand("scene_notes_copy", [&](auto& touched) {
            Borrowing<SceneCharacterNote> source(m_production, &ProductionCache::releaseSceneCharacterNotes);
            m_production->retainSceneCharacterNotesForSceneID(source.records(), chosen);
            for (const auto& from : source.records())
                for (const auto& note : std::as_const(m_sceneCharacterNotes)) {
                    if (note->characterID() != from->characterID() ||
                        note->departmentID() != from->departmentID())
                        continue;
                    touched.push_back([note, production = m_production] {
                        DayListEdits::reread(note, note->sceneCharacterNoteID(), production);
                    });
                    note->setGeneralNotes(from->generalNotes());
                    note->setItemsNotes(from->itemsNotes());
                    note->save();
                }
        });
    }
    loadSceneCharacterNotes();
}

void SceneWindowController::closing()
{
    endEditing();
    giveBackScene();
    setCurrentTab(-1);
}

QTableView* SceneWindowController::lstShotsForScene() const
{
    return m_ui->lstShotsForScene;
}
QTableView* SceneWindowController::lstWildTracksForScene() const
{
    return m_ui->lstWildTracksForScene;
}
QPushButton* SceneWindowController::cmdCircleTakePhotos() const
{
    return m_ui->cmdCircleTakePhotos;
}

QList<QPlainTextEdit*> SceneWindowController::noteViews() const
{
    return {m_ui->tfSlug,     m_ui->tfExtras,      m_ui->tfSet,      m_ui->tfEffects,  m_ui->tfTransition,
            m_ui->tfTracking, m_ui->tfEditorNotes, m_ui->tfOweNotes, m_ui->tfQuestions};
}

// ---- outlets ----
QLineEdit* SceneWindowController::tfSceneNumber() const
{
    return m_ui->tfSceneNumber;
}
QComboBox* SceneWindowController::cmbRevisionDescription() const
{
    return m_ui->cmbRevisionDescription;
}
QLineEdit* SceneWindowController::tfScriptPageNumber() const
{
    return m_ui->tfScriptPageNumber;
}
QComboBox* SceneWindowController::cmbAct() const
{
    return m_ui->cmbAct;
}
QCheckBox* SceneWindowController::chkOweInserts() const
{
    return m_ui->chkOweInserts;
}
QPushButton* SceneWindowController::cmdOmit() const
{
    return m_ui->cmdOmit;
}
QPushButton* SceneWindowController::cmdDone() const
{
    return m_ui->cmdDone;
}
QCheckBox* SceneWindowController::chkHasHeading() const
{
    return m_ui->chkHasHeading;
}
QComboBox* SceneWindowController::cmbIntExtDescription() const
{
    return m_ui->cmbIntExtDescription;
}
QComboBox* SceneWindowController::cmbLocationDescription() const
{
    return m_ui->cmbLocationDescription;
}
QLineEdit* SceneWindowController::tfExtension() const
{
    return m_ui->tfExtension;
}
QFrame* SceneWindowController::vChronology() const
{
    return m_ui->vChronology;
}
QFrame* SceneWindowController::vERT() const
{
    return m_ui->vERT;
}
QLineEdit* SceneWindowController::tfScriptDay() const
{
    return m_ui->tfScriptDay;
}
QLineEdit* SceneWindowController::tfScriptDate() const
{
    return m_ui->tfScriptDate;
}
QComboBox* SceneWindowController::cmbScriptDayOfWeek() const
{
    return m_ui->cmbScriptDayOfWeek;
}
QLineEdit* SceneWindowController::tfScriptTime() const
{
    return m_ui->tfScriptTime;
}
QLineEdit* SceneWindowController::tfShootDayStarted() const
{
    return m_ui->tfShootDayStarted;
}
QLineEdit* SceneWindowController::tfScriptedEighths() const
{
    return m_ui->tfScriptedEighths;
}
QLineEdit* SceneWindowController::tfScriptedPages() const
{
    return m_ui->tfScriptedPages;
}
QLineEdit* SceneWindowController::tfEstimatedMinutes() const
{
    return m_ui->tfEstimatedMinutes;
}
QLineEdit* SceneWindowController::tfEstimatedSeconds() const
{
    return m_ui->tfEstimatedSeconds;
}
QLineEdit* SceneWindowController::tfShootDayCredited() const
{
    return m_ui->tfShootDayCredited;
}
QPushButton* SceneWindowController::cmdCreditScene() const
{
    return m_ui->cmdCreditScene;
}
QLineEdit* SceneWindowController::tfEighthsCredited() const
{
    return m_ui->tfEighthsCredited;
}
QLineEdit* SceneWindowController::tfPagesCredited() const
{
    return m_ui->tfPagesCredited;
}
QLineEdit* SceneWindowController::tfActualMinutes() const
{
    return m_ui->tfActualMinutes;
}
QLineEdit* SceneWindowController::tfActualSeconds() const
{
    return m_ui->tfActualSeconds;
}
QLineEdit* SceneWindowController::tfVarianceMinutes() const
{
    return m_ui->tfVarianceMinutes;
}
QLineEdit* SceneWindowController::tfVarianceSeconds() const
{
    return m_ui->tfVarianceSeconds;
}
QPushButton* SceneWindowController::cmdSceneNext() const
{
    return m_ui->cmdSceneNext;
}
QPushButton* SceneWindowController::cmdScenePrevious() const
{
    return m_ui->cmdScenePrevious;
}
QPushButton* SceneWindowController::cmdShowScript() const
{
    return m_ui->cmdShowScript;
}
QTabWidget* SceneWindowController::tbTabs() const
{
    return m_ui->tbTabs;
}
QLabel* SceneWindowController::lblCameraLinesWarning() const
{
    return m_ui->lblCameraLinesWarning;
}
QPushButton* SceneWindowController::cmdScriptPartAdd() const
{
    return m_ui->cmdScriptPartAdd;
}
QPushButton* SceneWindowController::cmdScriptPartDelete() const
{
    return m_ui->cmdScriptPartDelete;
}
QPushButton* SceneWindowController::cmdScriptPartUp() const
{
    return m_ui->cmdScriptPartUp;
}
QPushButton* SceneWindowController::cmdScriptPartDown() const
{
    return m_ui->cmdScriptPartDown;
}
