/*
 * Shows one scene at a time in an editor window and writes the user's edits back to its record.
 * setScene borrows the scene from the production, fills the widgets, and sets m_skipIt meanwhile
 * so that the filling is not taken for editing. Small edits go through saveScene and larger ones
 * through runCommand; both put the record back as it was when the write fails. setCurrentTab loads
 * a tab's lists when the tab is shown and gives them back when it is left, while step moves to a
 * neighbouring scene of the same kind. What is borrowed must be given back before another scene
 * takes its place, and again on closing.
 */
#include "editors/SceneWindowController.h"

#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/SceneCredited.h"
#include "Shared_Classes/Database_Classes/SceneLocation.h"
#include "Shared_Classes/Database_Classes/ScriptRevision.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "Shared_Classes/Picklist_Classes/IntExt.h"
#include "editors/SceneAttachmentsTab.h"
#include "editors/SceneCharactersTab.h"
#include "editors/SceneNotesTab.h"
#include "editors/SceneScriptPartsPanel.h"
#include "editors/SceneShotsTab.h"
#include "platform/core/LocalizedStrings.h"
#include "store/Borrowing.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/RecordSort.h"
#include "store/Savepoint.h"
#include "store/Toolkit.h"
#include "ui/CommandGuard.h"
#include "ui/DocumentDelegate.h"
#include "ui/EditJournal.h"
#include "ui/EditorTexts.h"
#include "ui/EditorWindow.h"
#include "ui/SceneListModel.h"
#include "ui/StatusColors.h"
#include "ui_SceneWindowController.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QMainWindow>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

using editors::text;

namespace
{

// "<day title>-<unit>" of a shoot day; empty without the day.
QString dayAndUnit(const Production& production, qint64 shootDayID)
{
    // With a day but no pick lists the unit part stays empty, so a day titled "12" reads "12-".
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
    // Keeps the address of the colour, not a copy, so a later change of the colour shows at the
    // next repaint. The colour must outlive the painting.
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
        // Returning false lets the box do its own painting on top of the background. The QPainter
        // above has ended by then, as its block is closed.
        return false;
    }

private:
    const QColor* m_color;
};

// Blue boxes carry white captions; the lighter status colours carry black ones.
QColor captionColor(const QColor& box)
{
    // qGray weighs red, green and blue as 11, 16 and 5 parts of 32. Pure blue gives 255 * 5 / 32 =
    // 39, which is below 128, so its captions are white.
    return qGray(box.rgb()) < 128 ? QColor(Qt::white) : QColor(Qt::black);
}

// A note view tells its end of editing as a focus-out.
class NoteEndFilter : public QObject
{
public:
    // The filter runs before the view handles the event itself, so the callback sees the text as
    // the user left it. The event is then passed on, as the view needs it too.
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

// Every tab stands in the bar, none behind scroll arrows, while the tabs are as wide as the bar needs
// (the window's layout asks for that width). On a screen narrower than that, the window is fitted
// narrower: then the bar scrolls instead of cutting its last tabs off.
class TabsScrollWhenNarrow : public QObject
{
public:
    // The tab widget is the parent and deletes this filter, so the caller need not keep the
    // pointer.
    explicit TabsScrollWhenNarrow(QTabWidget* tabs) : QObject(tabs) { tabs->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            if (auto* tabs = qobject_cast<QTabWidget*>(watched)) {
                // Compares the width given with the width wanted: 800 against a wanted 850 turns
                // the scroll buttons on, and 850 or more turns them off. The setter runs just when
                // the answer changes, so most resizes leave the bar alone.
                const bool narrow = tabs->width() < tabs->tabBar()->sizeHint().width();
                if (tabs->usesScrollButtons() != narrow)
                    tabs->setUsesScrollButtons(narrow);
            }
        return false;
    }
};

} // namespace

// Builds the form, connects the widgets and creates the helpers for the single tabs. No scene is
// shown yet: the window stays unfilled until setScene is called.
SceneWindowController::SceneWindowController(DocumentDelegate& document, Production* production,
                                             bool isWishList)
    : WindowController(QString::fromLatin1(WindowNibName)),
      m_ui(std::make_unique<Ui::SceneWindowController>()), m_documentDelegate(&document),
      m_production(production), m_wishListScene(isWishList)
{
    auto* form = new QWidget;
    m_ui->setupUi(form);
    QMainWindow* window = editors::makeFormWindow(QString::fromLatin1(WindowNibName), form);
    // Limits the width to 878 and leaves the height practically free.
    window->setMaximumSize(878, 100000);
    setWindow(window);
    setDocument(&document);

    m_ui->lblCameraLinesWarning->setText(LocalizedStrings::text("CAMERALINESWARNING"));
    m_ui->cmdDone->setText(LocalizedStrings::text("DONE"));
    // A plain widget does not paint its palette's window colour unless it is told to fill its
    // background.
    m_ui->vScriptBackground->setAutoFillBackground(true);
    QPalette grey = m_ui->vScriptBackground->palette();
    grey.setColor(QPalette::Window, QColor(230, 230, 230));
    m_ui->vScriptBackground->setPalette(grey);
    QFont noteFont = m_ui->tfSlug->font();
    noteFont.setPointSize(13);
    // One filter serves all the note views, since the callback is handed the view that lost the
    // focus.
    auto* noteEnd = new NoteEndFilter(this, [this](QPlainTextEdit* view) { noteDidEndEditing(view); });
    for (QPlainTextEdit* view : noteViews()) {
        view->setFont(noteFont);
        view->installEventFilter(noteEnd);
    }
    if (m_wishListScene)
        m_ui->tfSceneNumber->setEnabled(false);
    fillComboBoxes();
    // The painter reads m_boxColor through its address, so setBoxColor has only to change the
    // member and ask for a repaint.
    auto* boxPainter = new RoundedBoxPainter(this, &m_boxColor);
    m_ui->vChronology->installEventFilter(boxPainter);
    m_ui->vERT->installEventFilter(boxPainter);
    setBoxColor(QColor(0, 0, 255));

    connect(m_ui->cmdDone, &QPushButton::clicked, this, [this] { close(); });
    connect(m_ui->cmdSceneNext, &QPushButton::clicked, this, &SceneWindowController::sceneNext);
    connect(m_ui->cmdScenePrevious, &QPushButton::clicked, this, &SceneWindowController::scenePrevious);
    connect(m_ui->cmdShowScript, &QPushButton::clicked, this, &SceneWindowController::showScript);
    m_ui->tbTabs->setUsesScrollButtons(false);
    new TabsScrollWhenNarrow(m_ui->tbTabs);
    // Qt counts tabs from 0 and m_selectedTab from 1, hence the + 1. The change is ignored while
    // setScene fills the form, and after closing, when m_selectedTab is -1.
    connect(m_ui->tbTabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (!m_skipIt && m_selectedTab >= 0)
            setCurrentTab(index + 1);
    });
    // Re-selecting the shown tab loads it again.
    connect(m_ui->tbTabs, &QTabWidget::tabBarClicked, this, [this](int index) {
        // A click on the bar beside the tabs reports -1. A click on another tab does not match
        // here and is left to the currentChanged handler above.
        if (index >= 0 && index + 1 == m_selectedTab)
            setCurrentTab(index + 1);
    });
    for (QLineEdit* field :
         {m_ui->tfSceneNumber, m_ui->tfScriptPageNumber, m_ui->tfExtension, m_ui->tfScriptDay,
          m_ui->tfScriptDate, m_ui->tfScriptTime, m_ui->tfScriptedEighths, m_ui->tfScriptedPages,
          m_ui->tfEstimatedMinutes, m_ui->tfEstimatedSeconds, m_ui->tfActualMinutes, m_ui->tfActualSeconds})
        connect(field, &QLineEdit::editingFinished, this, [this, field] { controlTextDidEndEditing(field); });
    // The activated signal comes from a user's choice, not from setCurrentIndex, so filling the
    // boxes for a scene does not arrive here as an edit.
    for (QComboBox* combo : {m_ui->cmbRevisionDescription, m_ui->cmbAct, m_ui->cmbIntExtDescription,
                             m_ui->cmbLocationDescription, m_ui->cmbScriptDayOfWeek}) {
        connect(combo, &QComboBox::activated, this,
                [this, combo](int index) { comboBoxSelectionDidChange(combo, index); });
        // A box that is not editable has no line edit, so the settings and the connection below do
        // not apply to it.
        if (!combo->isEditable())
            continue;
        // A typed text is matched by the field's own rule, never added or completed by the box.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setCompleter(nullptr);
        if (combo == m_ui->cmbLocationDescription || combo == m_ui->cmbAct)
            connect(combo->lineEdit(), &QLineEdit::editingFinished, this,
                    [this, combo] { controlTextDidEndEditing(combo->lineEdit()); });
    }
    // giveBackScene and setScene use these helpers without testing the pointers, so they must
    // exist before the first scene is shown. They work on the form's widgets, so setupUi has to
    // come first.
    m_scriptPartsPanel = new SceneScriptPartsPanel(*this, *m_ui);
    m_charactersTab = new SceneCharactersTab(*this, *m_ui);
    m_notesTab = new SceneNotesTab(*this, *m_ui);
    m_shotsTab = new SceneShotsTab(*this, m_ui->lstShotsForScene, m_ui->lstWildTracksForScene,
                                   m_ui->cmdCircleTakePhotos);
    m_attachmentsTab = new SceneAttachmentsTab(*this, *m_ui);
    connect(m_ui->cmdOmit, &QPushButton::clicked, this, &SceneWindowController::omitIncludeScene);
    connect(m_ui->cmdCreditScene, &QPushButton::clicked, this, &SceneWindowController::creditScene);
    // Owe notes mark the scene as owing inserts while they hold any text.
    connect(m_ui->tfOweNotes, &QPlainTextEdit::textChanged, this, [this] {
        // Filling the note with setPlainText fires this signal as well. m_skipIt keeps setScene
        // from being answered here with a save.
        if (m_skipIt || !m_scene || readOnly())
            return;
        const qint64 owed = m_ui->tfOweNotes->toPlainText().isEmpty() ? 0 : 1;
        m_ui->chkOweInserts->setChecked(owed != 0);
        // Saves just when the text changes between empty and not empty. The first letter typed
        // into an empty note stores 1, the second stores nothing, and deleting the last one stores
        // 0.
        if (m_scene->oweInserts() != owed)
            saveScene([owed](Scene& scene) { scene.setOweInserts(owed); });
    });
    // The extension, location and act are upper-cased as they are typed.
    for (QLineEdit* field :
         {m_ui->tfExtension, m_ui->cmbLocationDescription->lineEdit(), m_ui->cmbAct->lineEdit()})
        if (field)
            connect(field, &QLineEdit::textEdited, this, [field](const QString& typed) {
                // setText does not emit textEdited, so this handler does not call itself. It does
                // move the cursor to the end and clear the modified flag, so both are set again: a
                // "b" typed between "A" and "C" becomes "ABC" with the cursor still after the B.
                const QString upper = typed.toUpper();
                if (upper == typed)
                    return;
                const int cursor = field->cursorPosition();
                field->setText(upper);
                field->setModified(true);
                field->setCursorPosition(cursor);
            });
    connect(m_ui->chkOweInserts, &QCheckBox::clicked, this, [this] {
        // Taking the focus away fires the pending focus-out and editingFinished handlers, so
        // unfinished text is dealt with before the flag is changed.
        endEditing();
        if (!m_scene || readOnly()) {
            // The click has already switched the box, so it is set back to what the record says,
            // or to unchecked without a scene.
            m_ui->chkOweInserts->setChecked(m_scene && m_scene->oweInserts() != 0);
            return;
        }
        // The new value is the opposite of the record's, not the state of the box, so a box that
        // was out of step cannot store the wrong flag.
        const qint64 owed = m_scene->oweInserts() != 0 ? 0 : 1;
        saveScene([owed](Scene& scene) { scene.setOweInserts(owed); });
        // saveScene may have put the old value back after a failed save, so the box is set from
        // the record, and the owe tab comes forward just when the flag is really on.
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

// Sorts by ascending ID in place. The entries are dereferenced without a test, so the list must
// hold no null pointers.
void SceneWindowController::inOrderOfEntry(QList<std::shared_ptr<Scene>>& scenes)
{
    std::stable_sort(scenes.begin(), scenes.end(),
                     [](const auto& a, const auto& b) { return a->sceneID() < b->sceneID(); });
}

SceneWindowController::~SceneWindowController()
{
    // After closing() the holder is already empty, so the scene is not released a second time
    // here.
    giveBackScene();
}

DocumentDelegate* SceneWindowController::documentDelegate() const
{
    return m_documentDelegate;
}

// Without a production the window counts as read-only. saveScene and runCommand both ask this
// first and do nothing when it is true.
bool SceneWindowController::readOnly() const
{
    return !m_production || !m_production->permanentListsWritable();
}

void SceneWindowController::endEditing()
{
    // Clearing the focus is what ends an edit: the line edits then send editingFinished and the
    // note views a focus-out. With no focused widget there is nothing to end.
    if (QWidget* focus = window() ? window()->focusWidget() : nullptr)
        focus->clearFocus();
}

QString SceneWindowController::windowTitleForDocumentDisplayName() const
{
    // Until a scene is set the title is just the document's file name, or empty without a
    // document.
    if (!m_scene)
        return m_documentDelegate ? QFileInfo(m_documentDelegate->thisFileName()).fileName() : QString();
    return editors::documentWindowTitle(
        m_documentDelegate,
        QStringLiteral("%1 %2").arg(LocalizedStrings::text("SCENE"), text(m_scene->sceneNumber())), true);
}

// The items must stand in the same order as the production's lists, with none left out, because
// setScene takes a record's position in such a list as the index in the box.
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

// Gives back the scene and the lists that hang on it, but not the shots, wild tracks or
// attachments, which setCurrentTab looks after. m_scene itself stays set, so the callers decide
// what comes next.
void SceneWindowController::giveBackScene()
{
    if (!m_production)
        return;
    // setCurrentTab gives back the characters and the notes too, so both calls can come twice for
    // the same list, for instance when the window closes on one of those tabs.
    m_charactersTab->giveBackCharacters();
    m_notesTab->giveBackNotes();
    if (!m_sceneHolder.isEmpty())
        m_production->releaseScenes(m_sceneHolder, false);
    m_sceneHolder.clear();
    m_scriptPartsPanel->giveBackScriptParts();
}

// Puts a scene in the window in place of the former one, and is also used to show the same scene
// afresh. A null scene changes just the title and leaves the widgets as they are. The former scene
// is given back while m_scene still names it, then the new one is retained.
void SceneWindowController::setScene(const std::shared_ptr<Scene>& scene)
{
    if (m_scene)
        giveBackScene();
    m_scene = scene;
    if (!m_scene || !m_production) {
        window()->setWindowTitle(windowTitleForDocumentDisplayName());
        return;
    }
    // From here until the flag is cleared at the end, tab changes and changes of the owe note are
    // not taken for the user's. The early return above comes before this line, so it cannot leave
    // the flag set.
    m_skipIt = true;
    // The boxes offer the production's lists as they are now: a location renamed elsewhere shows.
    fillComboBoxes();
    m_production->retainScene(m_sceneHolder, m_scene->sceneID());
    Scene& s = *m_scene;
    Production& production = *m_production;

    m_ui->tfSceneNumber->setText(text(s.sceneNumber()));
    const auto revision = production.scriptRevisionForID(s.scriptRevisionID());
    // The revision can be chosen only while the scene has none that is known. Once it has one, the
    // box shows it and is locked.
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
    // An act that is missing from the list gives index -1. The text is set afterwards, so the
    // scene's own act shows even then.
    m_ui->cmbAct->setCurrentIndex(act.isEmpty() ? -1 : int(production.acts().indexOf(act)));
    m_ui->cmbAct->setEditText(act);
    m_ui->chkOweInserts->setChecked(s.oweInserts() != 0);
    // The button names what a click would do, not the present state: an included scene offers
    // OMIT. Only the current version of a scene can be switched.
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
    m_ui->tfScriptDate->setText(editors::shortDateText(text(s.scriptDate())));
    // The stored number is used directly as the index in the box. Anything below 0 or past the
    // last item shows as no choice.
    const qint64 weekday = s.scriptDayOfWeek();
    m_ui->cmbScriptDayOfWeek->setCurrentIndex(
        weekday >= 0 && weekday < m_ui->cmbScriptDayOfWeek->count() ? int(weekday) : -1);
    m_ui->tfScriptTime->setText(text(s.scriptTime()));
    // The day the scene was started on shows only when there are shots for it, even if the record
    // names a day.
    m_ui->tfShootDayStarted->setText(production.anyShotsForSceneID(s.sceneID(), 0)
                                         ? dayAndUnit(production, s.startedOnShootDayID())
                                         : QString());
    m_ui->tfScriptedEighths->setText(QString::number(s.scriptedEighths()));
    m_ui->tfScriptedPages->setText(Toolkit::stringWithPages(s.scriptedEighths()));
    // Any fraction of a second is dropped once, before the split, so the minutes and the seconds
    // come from the same whole number.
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
    // Showing a scene also writes it: the freshly counted sum replaces the stored one and is saved
    // if the file may be written. The save is guarded, so a failure does not stop the rest of the
    // form from being filled. In a read-only file the sum stays in memory.
    s.setEighthsCredited(credited);
    if (!readOnly())
        runGuarded([&s] { s.save(); });
    const qint64 seconds = production.secondsCreditedForSceneID(s.sceneID(), 0);
    m_ui->tfActualMinutes->setText(Toolkit::stringWithMin(seconds));
    m_ui->tfActualSeconds->setText(Toolkit::stringWithSec(seconds));
    // Works from the texts of the minute and second fields, so all four must be filled before this
    // call.
    populateVariance();

    // The texts are paired with the views by position, so this list and noteViews() must keep the
    // same order and length.
    const QList<record::Text> notes = {s.slug(),        s.extrasNotes(),     s.setNotes(),
                                       s.effectNotes(), s.transitionNotes(), s.trackingNotes(),
                                       s.editorNotes(), s.oweNotes(),        s.questions()};
    const QList<QPlainTextEdit*> views = noteViews();
    for (int i = 0; i < views.size(); ++i)
        views.at(i)->setPlainText(text(notes.at(i)));

    m_scriptPartsPanel->loadScriptParts();

    setNavigationButtons(m_documentDelegate ? m_documentDelegate->scenes() : QList<std::shared_ptr<Scene>>());
    // Going through tab 0 leaves the former tab, which gives its lists back, and then loads them
    // for the new scene. With tab 10 showing, the shots of the old scene are given back and those
    // of the new one loaded, while the user stays on the same tab.
    if (m_selectedTab > 0) {
        const int former = m_selectedTab;
        setCurrentTab(0);
        setCurrentTab(former);
    } else {
        // No tab is in use yet, or the window was closed before. The tab is set directly because
        // the signal from setCurrentIndex is ignored while m_skipIt is on.
        setCurrentTab(1);
        m_ui->tbTabs->setCurrentIndex(0);
    }
    m_ui->lblCameraLinesWarning->setVisible(production.anyCameraLinesForSceneID(s.sceneID()));
    m_ui->cmdScriptPartDelete->setEnabled(false);
    m_ui->cmdScriptPartDown->setEnabled(false);
    m_ui->cmdScriptPartUp->setEnabled(false);
    lockFieldsForIncludedOmitted();
    m_ui->cmdScriptPartAdd->setEnabled(!readOnly());
    // Reads the credited and scripted eighths back from their fields, so it has to follow the
    // filling of both.
    setEighthsCreditedColor();
    m_skipIt = false;
    window()->setWindowTitle(windowTitleForDocumentDisplayName());
}

QColor SceneWindowController::windowColor() const
{
    return m_windowColor;
}

// An invalid colour means no tint: the form stops filling its background. The palette is started
// afresh from the style's standard one, so nothing of a former tint remains.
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

// Stores the colour for the painter and adapts the captions. Only the labels are recoloured, and
// update() asks for the repaint that shows the new background.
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

// Needs a scene, as m_scene is not tested. A current scene is untinted when included and orange
// when omitted. One that is not current is red if it has a number and cyan if it has none, which
// is much the same division that step() uses to choose its list.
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

// Locks the scene's data fields when it is omitted or when there is no scene. The omit button is
// not among them, so an omitted scene can be included again.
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

// Compares the estimated with the actual time as shown in the fields, where an empty or unreadable
// text counts as 0. With 2:30 estimated and 3:10 actual, 150 is less than 190, so the 40 seconds
// over show on red. Time left over shows on yellow and an exact match on green.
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
    // An actual time of 0:00 means there is nothing to compare yet, so the variance stays at 0 and
    // 00 on white rather than showing the whole estimate as left over.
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
    // Zero is tested first, so a scene with nothing credited is red even when nothing is scripted.
    // With 8 eighths scripted, 5 credited gives yellow, and 8 or more gives green.
    const QColor color = credited == 0         ? StatusColors::redColor()
                         : credited < scripted ? StatusColors::yellowColor()
                                               : StatusColors::greenColor();
    QPalette palette = m_ui->tfEighthsCredited->palette();
    palette.setColor(QPalette::Base, color);
    m_ui->tfEighthsCredited->setPalette(palette);
}

// Both buttons start off and come on only where there is a neighbour: the first scene has no
// previous one, the last no next one, and a list of one leaves both off. Scenes are compared by
// ID, so another object for the same scene also counts.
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
    // Ends the edit while the old scene is still shown, so that unfinished text is not handled
    // after the next scene has taken its place.
    endEditing();
    if (!m_scene || !m_production)
        return;
    Borrowing<Scene> list(m_production, &ProductionCache::releaseScenes);
    // The list to walk depends on the kind of scene shown: current scenes in the order the
    // document uses, earlier versions by number and revision, and the rest as wish-list scenes in
    // order of ID. Stepping therefore stays within one kind.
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
    // The search compares pointers, so it finds the scene only if the list holds the very object
    // that is shown.
    const qsizetype at = list.records().indexOf(m_scene);
    const qsizetype next = at + direction;
    // Testing the position found is needed as well: a missing scene gives -1, and a step forward
    // from there would land on 0, the first scene. At either end of the list the window stays
    // where it is; from 2 in a list of 3, the next would be 3, which is out of range.
    if (at >= 0 && next >= 0 && next < list.records().size())
        setScene(list.records().at(next));
    if (direction > 0)
        setNavigationButtons(list.records());
    else
        setNavigationButtons(m_documentDelegate ? m_documentDelegate->scenes()
                                                : QList<std::shared_ptr<Scene>>());
    // The list is given back only now, after setScene has retained the new scene for itself and
    // the buttons have been set.
    list.giveBack();
    window()->setWindowTitle(windowTitleForDocumentDisplayName());
}

// Takes tab numbers counted from 1. The values 0 and -1 match no tab, so they only give back what
// the former tab held. Passing the tab already in use loads it again without giving it back first.
// The visible tab is not changed here; that is left to the caller.
void SceneWindowController::setCurrentTab(int tab)
{
    // The tabs with lists of their own load them when shown (again) and give them back when left;
    // the others show the scene's fields.
    if (m_selectedTab == 3 && tab != 3)
        m_charactersTab->giveBackCharacters();
    if (m_selectedTab == 4 && tab != 4)
        m_notesTab->giveBackNotes();
    if (m_selectedTab == 10 && tab != 10)
        m_shotsTab->giveBackShots();
    if (m_selectedTab == 11 && tab != 11)
        m_shotsTab->giveBackWildTracks();
    if (m_selectedTab == 15 && tab != 15)
        m_attachmentsTab->giveBack();
    m_selectedTab = tab;
    if (tab == 3)
        m_charactersTab->loadCharactersInScene();
    else if (tab == 4)
        m_notesTab->loadSceneCharacterNotes();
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

// Applies one edit to the shown scene and saves it. Without a scene, or in a read-only file, it
// does nothing and reports nothing, so callers that need the outcome read the record again, as the
// owe box does.
void SceneWindowController::saveScene(const std::function<void(Scene&)>& edit)
{
    if (!m_scene || readOnly())
        return;
    const std::shared_ptr<Scene> scene = m_scene;
    // A copy of all the values, put back into the same object if the edit or the save fails, so
    // that everyone who shares the record sees the old values again. The widgets are not refilled
    // here.
    const Scene before = *scene;
    if (!runGuarded([&] {
            edit(*scene);
            scene->save();
        }))
        *scene = before;
}

// Runs several writes as one: either all of them stay or none does. The body adds to touched a
// function that reads again each further record it changes. It should add it before the step that
// may fail, as only those already in the list are run. False means either that the command was not
// allowed to start or that it failed.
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
            // The guard lives inside the try block, so it is destroyed before the catch block
            // runs. The functions that read records again therefore find the file as it was before
            // the command.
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
            // Passed on so that runGuarded learns of the failure and the caller gets false.
            throw;
        }
    });
}

void SceneWindowController::showSceneAgain()
{
    if (!m_scene || !m_production)
        return;
    // setScene first gives back the scene it is showing. This second borrowing keeps the record
    // held across that moment.
    Borrowing<Scene> keep(m_production, &ProductionCache::releaseScenes);
    m_production->retainScene(keep.records(), m_scene->sceneID());
    setScene(keep.first() ? keep.first() : m_scene);
}

// Brings the visible tab up to date after a change to the characters. The two list tabs are loaded
// again, and three note tabs take their text from the record. Other tabs need nothing here, as
// nothing of theirs is refreshed by this call.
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
        // Setting this text fires textChanged outside setScene, so the owe flag is checked against
        // the new text as well.
        if (m_scene)
            m_ui->tfOweNotes->setPlainText(text(m_scene->oweNotes()));
        break;
    default:
        break;
    }
}

QTableView* SceneWindowController::lstCharacters() const
{
    // This and the accessors below hand out widgets that belong to the form, so callers must not
    // delete them.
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

void SceneWindowController::closing()
{
    // The order matters: open edits end while the scene is still borrowed, then the scene is given
    // back. The last call gives back the shots, wild tracks or attachments if their tab was
    // showing, and its -1 makes later tab changes load nothing.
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
    // setScene fills these views by position, so a view added or moved here needs the same change
    // in its list of notes.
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
    // The background comes from the event filter installed in the constructor, not from the box's
    // palette.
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
    // Read back as a whole number when the credited eighths are coloured, so it must hold plain
    // digits; anything else counts as 0.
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
    // The background colour carries the result, as the text shows the difference without a sign.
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
    // The widget's index is one less than the matching m_selectedTab.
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
    // Switched off for each scene shown, like the up and down buttons, while the add button is on
    // whenever the file may be written.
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
