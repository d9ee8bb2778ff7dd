// The scene commands of the production window: add, open, delete, revise, move, make current, the
// wish list and the run of scenes for a commercial. Each command's writes are one transaction: a
// failure takes them all back and the user sees the database's message.
#include "Shared_Classes/Database_Classes/CharacterInScene.h"
#include "Shared_Classes/Database_Classes/EighthsChanged.h"
#include "Shared_Classes/Database_Classes/RecordRestore.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/SceneCharacterNote.h"
#include "Shared_Classes/Database_Classes/SceneCredited.h"
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "Shared_Classes/Database_Classes/ScriptRevision.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "Shared_Classes/Picklist_Classes/DefaultSetting.h"
#include "app/Document.h"
#include "app/ScenesForCommercialWindowController.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/widgets/WindowController.h"
#include "store/DatabaseError.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/RecordSort.h"
#include "store/Savepoint.h"
#include "store/Utilities.h"
#include "ui/AlertWindowController.h"
#include "ui/CommandGuard.h"
#include "ui/DocumentWindowKinds.h"
#include "ui/DualTableViewScrollView.h"
#include "ui/SceneListModel.h"
#include "ui_Document.h"

#include <QAction>
#include <QDateTime>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <exception>

namespace
{

// Names the place of failure in the savepoints below. It stays the same for every command; the
// operation string passed beside it tells them apart.
const QString sourcePath = QStringLiteral("app/Document");

// The present date and time in the text form that Utilities uses for stored dates, so it can be
// passed to shootDayForDate and written to date columns without further conversion.
QString today()
{
    return Utilities::dateStringForTransportingFromDate(QDateTime::currentDateTime());
}

// Turns a null column into an empty string, so a caller's isEmpty() test covers both a scene with
// no number and one whose number is blank.
QString text(const record::Text& value)
{
    return value.value_or(QString());
}

// One command's writes as one transaction: a command that fails before it commits takes its
// writes back.
class SceneCommandTransaction
{
public:
    // The name labels the savepoint, and the operation goes into the failure details next to
    // sourcePath. Create the object just before the first write and after the questions to the
    // user, so that no transaction stays open while an alert waits for an answer.
    SceneCommandTransaction(Document& document, const char* name, const char* operation)
        : m_savepoint(
              document.database(), name,
              Savepoint::Failure{DatabaseError::SaveFailed, sourcePath, QString::fromLatin1(operation)})
    {
    }
    // Must be the last step of the writes. Leaving the scope without it, by an exception or an
    // early return, undoes them.
    void commit() { m_savepoint.commit(); }

private:
    Savepoint m_savepoint;
};

// The end of a scene command, however it ends: the document's one refresh runs. A failed command
// has its list read again; a read that fails as well (the file still locked by another program)
// is tried again once the failure's alert has been answered, so the window is never left blank.
class SceneCommandEnd
{
public:
    // Declare this first in a command, ahead of its transaction. C++ destroys locals in reverse
    // order, so the transaction is committed or taken back before the refresh reads the file; the
    // other way round, a failed command would read its own unfinished writes. The exception count
    // is noted here so that the destructor can compare against it.
    explicit SceneCommandEnd(Document& document)
        : m_document(&document), m_exceptions(std::uncaught_exceptions())
    {
    }
    ~SceneCommandEnd()
    {
        // More exceptions in flight than at construction means this scope is being left by a
        // throw. A plain return leaves 0 against 0 and counts as success; a throw gives 1 against
        // 0. Comparing counts rather than testing for non-zero keeps the answer right if the
        // command itself runs during another unwinding.
        const bool failed = std::uncaught_exceptions() > m_exceptions;
        // A destructor that lets an exception out ends the program, so a DatabaseError from the
        // refresh has to be caught here.
        try {
            m_document->sceneCommandEnded(failed);
        } catch (const DatabaseError&) {
            // A zero timer fires from the event loop, after the stack that is now unwinding has
            // finished. The document is the timer's context object and is also held by a QPointer,
            // so a document closed in the meantime is not touched. runGuarded surrounds the retry
            // because no command is left above it to catch a second failure.
            QTimer::singleShot(0, m_document, [document = m_document] {
                if (document)
                    runGuarded([&] { document->sceneCommandEnded(true); });
            });
        }
    }
    // A copy would run the end of the same command twice.
    SceneCommandEnd(const SceneCommandEnd&) = delete;
    SceneCommandEnd& operator=(const SceneCommandEnd&) = delete;

private:
    // Becomes null if the document is destroyed, which the delayed retry tests before using it.
    QPointer<Document> m_document;
    int m_exceptions;
};

// The columns a new scene takes; every other column keeps the record's default.
struct NewScene {
    QString sceneNumber;
    // 1 for a scene in the script; the wish list sets 0.
    qint64 currentVersionFlag = 1;
    QString scriptPageNumber;
    qint64 scriptRevisionID = 0;
    // Stays 0 unless the caller has a location to give; the scenes for a commercial do.
    qint64 sceneLocationID = 0;
    qint64 sortOrder = 0;
    qint64 hasHeading = 1;
};

// Inserts the scene and its one part, the scene heading "UNSPECIFIED" on the scene's page.
std::shared_ptr<Scene> insertScene(Production& production, const NewScene& columns)
{
    // Made as a shared pointer because the caller may go on to hold the same object in the
    // document's list. The function opens no transaction of its own and relies on the one its
    // caller has open.
    auto scene = std::make_shared<Scene>();
    scene->setSceneNumber(columns.sceneNumber);
    scene->setCurrentVersionFlag(columns.currentVersionFlag);
    scene->setScriptPageNumber(columns.scriptPageNumber);
    scene->setIncludedFlag(1);
    scene->setScriptRevisionID(columns.scriptRevisionID);
    scene->setSceneLocationID(columns.sceneLocationID);
    scene->setSortOrder(columns.sortOrder);
    // A new scene counts as one eighth. The callers that log the addition pass the same 1 to
    // recordEighthsChange, so the two must be changed together.
    scene->setScriptedEighths(1);
    scene->setHasHeading(columns.hasHeading);
    // The scene's ID is valid only after this call, and an ID still at 0 means that nothing was
    // inserted, which holdNewScene checks.
    scene->insertIntoDatabase(&production);
    return scene;
}

// Call it after insertScene, in the same transaction: the part takes its scene ID and page number
// from the inserted scene, and the two rows should stand or fall together.
void insertHeadingPart(Production& production, const Scene& scene)
{
    ScriptPart part;
    part.setSceneID(scene.sceneID());
    part.setPageNumber(scene.scriptPageNumber());
    part.setPageOrder(1);
    part.setPartType(ScriptPart::SceneHeading);
    part.setScriptText(LocalizedStrings::text("UNSPECIFIED"));
    part.insertIntoDatabase(&production);
}

// Numbering starts at 101 in a production without numbered scenes and otherwise goes one past the
// highest: a highest number of 117 gives 118. It is a proposal made from the current contents of
// the file, so it is read just before the scene is inserted.
qint64 newSceneNumber(Production& production)
{
    const qint64 highest = production.highestSceneNumber();
    return highest == 0 ? 101 : highest + 1;
}

} // namespace

// ---- helpers ----

std::shared_ptr<ShootDay> Document::todaysShootDay() const
{
    // Prefers the unit's shoot day dated today and falls back on the unit's last one. The result
    // can be null when the unit has no shoot days, and recordEighthsChange accepts that.
    const qint64 unit = m_production->unitID();
    if (auto day = m_production->shootDayForDate(today(), unit))
        return day;
    return m_production->lastShootDayForUnitID(unit);
}

// Logs one change in the script's length. As the commands use it, type 1 is a scene coming into
// the count, 2 a scene leaving it, 3 a scene grown longer and 4 a scene grown shorter. The eighths
// are passed as a positive amount, because the type carries the direction. Call it inside the
// command's transaction, so that the log and the scene change together.
void Document::recordEighthsChange(const QString& sceneNumber, qint64 changeType, qint64 eighths,
                                   qint64 scriptRevisionID, const std::shared_ptr<ShootDay>& day)
{
    EighthsChanged row;
    row.setSceneNumber(sceneNumber);
    row.setChangeType(changeType);
    row.setEighths(eighths);
    row.setMethod(QStringLiteral("M"));
    row.setScriptRevisionID(scriptRevisionID);
    // Without a shoot day the row gets ID 0 and today's date; with one, it takes the date of that
    // day, which need not be today.
    row.setShootDayID(day ? day->shootDayID() : 0);
    row.setChangeDate(day ? day->shootDate() : record::Text(today()));
    row.insertIntoDatabase(m_production.get());
}

// Puts a freshly inserted scene into both the production's list and the document's own. Call it
// after the commit, so that a failed command leaves neither list with a scene the file lacks. The
// list on show must be the one the scene belongs to, since m_scenes holds whichever list that is.
// False tells the caller to stop before it selects or opens anything.
bool Document::holdNewScene(const std::shared_ptr<Scene>& scene)
{
    // In a file opened read-only the insert was skipped: there is no scene to show.
    if (scene->sceneID() == 0)
        return false;
    scene->setProduction(m_production.get());
    // The document's hold on the scene, given up again through releaseScenes when the list changes
    // or the scene is deleted.
    scene->setUserCount(scene->userCount() + 1);
    m_production->scenes().append(scene);
    m_scenes.append(scene);
    return true;
}

// Makes the row both current and the one selected row, then brings it into view. A negative row,
// as selectedRow and rowOfScene give when there is none, does nothing.
void Document::selectSceneRow(QTableView* table, int row)
{
    if (!m_sceneListModel || row < 0)
        return;
    const QModelIndex index = m_sceneListModel->index(row, 0);
    table->selectionModel()->setCurrentIndex(index,
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    table->scrollTo(index);
}

void Document::showSceneTab(const char* identifier)
{
    if (!m_ui)
        return;
    if (QWidget* tab = m_ui->tbScenes->findChild<QWidget*>(QString::fromLatin1(identifier)))
        m_ui->tbScenes->setCurrentWidget(tab);
    // Called directly as well, so the right list is loaded even when the tab was already in front
    // or could not be found. If switching the tab has loaded the list already, the second call
    // costs nothing, since displaySceneList returns when the kind is unchanged.
    tabViewDidSelectTabViewItem(QString::fromLatin1(identifier));
}

// Run before a scene is deleted, so that no window goes on showing a record whose row is gone. The
// loop ends at the first match and does not walk the controller list any further once a window has
// been closed.
void Document::closeSceneWindowFor(qint64 sceneID)
{
    for (WindowController* controller : std::as_const(m_windowControllers)) {
        const auto* window = dynamic_cast<SceneWindowKind*>(controller);
        if (window && !controller->isClosed() && window->scene() && window->scene()->sceneID() == sceneID) {
            controller->close();
            return;
        }
    }
}

// Has no transaction of its own: the caller must have one open, or a failure between the two steps
// would leave child records without their scene. The ID is read from the object after its row has
// been deleted, so the object must outlive this call.
void Document::deleteSceneWithChildren(Scene& scene)
{
    scene.deleteFromDatabase();
    m_production->deleteSceneChildRecordsForSceneID(scene.sceneID());
}

// ---- the commands ----

void Document::sceneAdd()
{
    const SceneCommandEnd ending(*this);
    if (!m_production || isReadOnly())
        return;
    // The current list must be loaded before the scene is added, because holdNewScene appends to
    // m_scenes, whichever list that holds.
    showSceneTab("CurrentVersions");
    // A scene needs a script revision to belong to, so with none in the production the command
    // ends with a notice.
    const auto& revisions = m_production->scriptRevisions();
    if (revisions.isEmpty()) {
        AlertWindowController::notice(LocalizedStrings::text("MESSAGE88TITLE"),
                                      LocalizedStrings::text("MESSAGE88"));
        return;
    }
    std::shared_ptr<ShootDay> day;
    // Once shooting days exist, the user must agree before the script grows; the addition is then
    // logged on the last shoot day. Before that, day stays null and the log row carries today's
    // date.
    if (!m_production->shootDays().isEmpty()) {
        if (AlertWindowController::run(LocalizedStrings::text("MESSAGE88TITLE"),
                                       LocalizedStrings::text("MESSAGE88A"), LocalizedStrings::text("Yes"),
                                       LocalizedStrings::text("No")) != 1)
            return;
        day = m_production->shootDays().constLast();
    }
    NewScene columns;
    columns.sceneNumber = QString::number(newSceneNumber(*m_production));
    columns.scriptPageNumber = text(m_production->lastPageNumber());
    columns.scriptRevisionID = revisions.constLast()->scriptRevisionID();
    columns.sortOrder = m_production->newSceneSortOrder();

    // The scene, its log row and its heading part are written together. The insert comes first
    // because the heading part needs the scene's ID.
    SceneCommandTransaction savepoint(*this, "scene_add", "sceneAdd");
    const auto scene = insertScene(*m_production, columns);
    recordEighthsChange(columns.sceneNumber, 1, 1, columns.scriptRevisionID, day);
    insertHeadingPart(*m_production, *scene);
    savepoint.commit();

    if (!holdNewScene(scene))
        return;
    m_sceneListModel->reload();
    // holdNewScene appended the scene, so it sits in the last row: with 12 scenes now in the list,
    // that is row 11.
    selectSceneRow(m_ui->lstScenesCurrent, int(m_scenes.size()) - 1);
    sceneEdit(m_ui->lstScenesCurrent);
}

void Document::sceneDelete()
{
    const SceneCommandEnd ending(*this);
    // Read ahead of the other checks; with no row selected, selectedRow gives -1 and the scene is
    // expected to be null, which leads to the notice below.
    const auto scene =
        m_sceneListModel ? m_sceneListModel->sceneAt(selectedRow(m_ui->lstScenesCurrent)) : nullptr;
    if (!m_production || isReadOnly())
        return;
    if (!scene) {
        AlertWindowController::notice(LocalizedStrings::text("MESSAGE82TITLE"),
                                      LocalizedStrings::text("SELECTSCENETODELETE"));
        return;
    }
    // A scene that shots cover stays: its shots would point at nothing.
    if (m_production->anyShotsForSceneID(scene->sceneID(), 0))
        return;
    if (!AlertWindowController::question(LocalizedStrings::text("MESSAGE82TITLE"),
                                         LocalizedStrings::text("MESSAGE83")))
        return;
    closeSceneWindowFor(scene->sceneID());

    const QString number = text(scene->sceneNumber());
    Document::Scenes versions;
    {
        SceneCommandTransaction savepoint(*this, "scene_delete", "sceneDelete");
        // An included scene counts towards the script's length, so its eighths are logged as
        // leaving before the row goes. An excluded one leaves no log entry.
        if (scene->includedFlag() == 1)
            recordEighthsChange(number, 2, scene->scriptedEighths(), scene->scriptRevisionID(),
                                todaysShootDay());
        deleteSceneWithChildren(*scene);
        // Deleting a scene takes the other versions with the same number along. A scene without a
        // number goes alone, since an empty number would not identify versions of one scene. The
        // ID test skips the scene that has already been deleted above.
        if (!number.isEmpty()) {
            m_production->retainScenes(versions, number);
            for (const auto& version : std::as_const(versions))
                if (version->sceneID() != scene->sceneID())
                    deleteSceneWithChildren(*version);
        }
        savepoint.commit();
    }
    // The lists in memory change after the commit. The scene itself is added for the hold the
    // document had on it, while the rest of the list gives back what retainScenes took. The true
    // argument goes with releases that follow a deletion; the other releases here pass false.
    versions.prepend(scene);
    m_production->releaseScenes(versions, true);
    m_scenes.removeAll(scene);
    m_sceneListModel->reload();
}

// Gives a new version its own rows for characters, script parts, credits and character notes,
// leaving those of the old version as they are. Both scenes must already have IDs, and the
// caller's transaction must be open. Each block retains the old records, inserts copies and
// releases the records again.
void Document::copySceneChildren(qint64 fromSceneID, qint64 toSceneID)
{
    Production& production = *m_production;
    QList<std::shared_ptr<CharacterInScene>> characters;
    production.retainCharacterInScenes(characters, fromSceneID);
    for (const auto& character : std::as_const(characters)) {
        // Copied column by column, as the credits are below, so a column added to either record
        // later must be added here too or the new version will lack it.
        CharacterInScene copy;
        copy.setSceneID(toSceneID);
        copy.setCharacterID(character->characterID());
        copy.setCharacterInSceneTypeID(character->characterInSceneTypeID());
        copy.insertIntoDatabase(&production);
    }
    production.releaseCharacterInScenes(characters, false);

    QList<std::shared_ptr<ScriptPart>> parts;
    production.retainScriptParts(parts, fromSceneID);
    // Inserted in page order, so the new rows are created in the order in which the parts are
    // read.
    record::stableSort(parts, &ScriptPart::sortByPageOrder);
    for (const auto& part : std::as_const(parts)) {
        ScriptPart copy;
        part->copy(copy);
        // Set after copy(), which fills the record from the old part; set earlier, the scene ID
        // could be overwritten with the old one.
        copy.setSceneID(toSceneID);
        copy.insertIntoDatabase(&production);
    }
    production.releaseScriptParts(parts, false);

    QList<std::shared_ptr<SceneCredited>> credits;
    production.retainSceneCrediteds(credits, fromSceneID);
    for (const auto& credit : std::as_const(credits)) {
        SceneCredited copy;
        copy.setSceneID(toSceneID);
        copy.setEighthsCredited(credit->eighthsCredited());
        copy.setSecondsCredited(credit->secondsCredited());
        copy.setShootDayCreditedID(credit->shootDayCreditedID());
        copy.setShootDayID(credit->shootDayID());
        // The new version shows the same day as fully credited.
        copy.setFullyCreditedThisDay(credit->fullyCreditedThisDay());
        copy.insertIntoDatabase(&production);
    }
    production.releaseSceneCrediteds(credits, false);

    QList<std::shared_ptr<SceneCharacterNote>> notes;
    production.retainSceneCharacterNotesForSceneID(notes, fromSceneID);
    for (const auto& note : std::as_const(notes)) {
        SceneCharacterNote copy;
        note->copy(copy);
        copy.setSceneID(toSceneID);
        copy.insertIntoDatabase(&production);
    }
    production.releaseSceneCharacterNotes(notes, false);
}

void Document::sceneRevise()
{
    const SceneCommandEnd ending(*this);
    if (!m_production || !m_sceneListModel || isReadOnly())
        return;
    const int row = selectedRow(m_ui->lstScenesCurrent);
    const auto old = m_sceneListModel->sceneAt(row);
    const QString title = LocalizedStrings::text("MESSAGE85TITLE");
    if (!old) {
        AlertWindowController::notice(title, LocalizedStrings::text("MESSAGE85"));
        return;
    }
    // Revising means carrying the scene over to the latest revision, so a scene that is already
    // there has nothing to revise.
    const auto& revisions = m_production->scriptRevisions();
    if (revisions.isEmpty() || old->scriptRevisionID() == revisions.constLast()->scriptRevisionID()) {
        AlertWindowController::notice(title, LocalizedStrings::text("MESSAGE87"));
        return;
    }
    auto fresh = std::make_shared<Scene>();
    {
        SceneCommandTransaction savepoint(*this, "scene_revise", "sceneRevise");
        // The old version is retired before it is copied, so the copy starts with flag 0 and has
        // to be made current explicitly. The children follow last because they need the new
        // scene's ID.
        old->setCurrentVersionFlag(0);
        old->save();
        old->copy(*fresh);
        fresh->setCurrentVersionFlag(1);
        fresh->setScriptRevisionID(revisions.constLast()->scriptRevisionID());
        fresh->insertIntoDatabase(m_production.get());
        copySceneChildren(old->sceneID(), fresh->sceneID());
        savepoint.commit();
    }
    // The document lets go of the old version and takes hold of the new one in the same row, so
    // the list keeps its length. Nothing in these lists changes until the commit has succeeded.
    m_production->releaseScenes({old}, false);
    fresh->setUserCount(fresh->userCount() + 1);
    m_production->scenes().append(fresh);
    m_scenes[row] = fresh;
    record::stableSort(m_scenes, &Scene::sortBySortOrder);
    m_sceneListModel->reload();
    // The row is looked up by ID because the sort may have moved the scene.
    selectSceneRow(m_ui->lstScenesCurrent, m_sceneListModel->rowOfScene(fresh->sceneID()));
    sceneEdit(m_ui->lstScenesCurrent);
}

// Moves the selected scene by one row, up for -1 and down for 1, and stores the whole order anew.
// A move past either end, or with no row selected, does nothing.
void Document::moveScene(int by)
{
    const SceneCommandEnd ending(*this);
    if (!m_production || !m_sceneListModel || isReadOnly())
        return;
    const int row = selectedRow(m_ui->lstScenesCurrent);
    const int target = row + by;
    if (row < 0 || target < 0 || target >= m_scenes.size())
        return;
    const auto moved = m_scenes.at(row);
    // The list is rearranged before the writes. If they fail, SceneCommandEnd has it read again,
    // which brings back the stored order.
    m_scenes.move(row, target);
    {
        SceneCommandTransaction savepoint(*this, "scene_move", "sceneUp");
        // Each scene gets its row plus one as sort order. Moving C up in A, B, C gives A, C, B
        // with 1, 2, 3. Rewriting them all also closes gaps left by deleted scenes.
        for (qsizetype i = 0; i < m_scenes.size(); ++i) {
            m_scenes.at(i)->setSortOrder(i + 1);
            m_scenes.at(i)->save();
        }
        savepoint.commit();
    }
    record::stableSort(m_scenes, &Scene::sortBySortOrder);
    m_sceneListModel->reorder();
    const int now = m_sceneListModel->rowOfScene(moved->sceneID());
    selectSceneRow(m_ui->lstScenesCurrent, now);
    // Having just moved up, the scene has a row below it, so Down is on and Up depends on whether
    // row 0 was reached. After a move down it is the other way round.
    if (by < 0) {
        m_ui->cmdSceneDown->setEnabled(true);
        m_ui->cmdSceneUp->setEnabled(now > 0);
    } else {
        m_ui->cmdSceneUp->setEnabled(true);
        m_ui->cmdSceneDown->setEnabled(now < m_scenes.size() - 1);
    }
}

void Document::sceneUp()
{
    moveScene(-1);
}

void Document::sceneDown()
{
    moveScene(1);
}

void Document::makeSceneCurrent()
{
    const SceneCommandEnd ending(*this);
    const auto scene =
        m_sceneListModel ? m_sceneListModel->sceneAt(selectedRow(m_ui->lstScenesPrevious)) : nullptr;
    // The kind must be 2, the previous versions: the table shares its model with the others, so a
    // row number means a previous version only while that list is loaded.
    if (!scene || !m_production || m_currentScenesList != 2 || isReadOnly())
        return;
    const QString number = text(scene->sceneNumber());
    if (!AlertWindowController::question(LocalizedStrings::text("MESSAGE97TITLE"),
                                         LocalizedStrings::text("MESSAGE97").arg(number)))
        return;
    // Read before the transaction retires the number, because afterwards no version would be
    // marked as the current one to compare with.
    const auto current = m_production->currentVersionOfScene(number);
    const bool currentIncluded = current && current->includedFlag() == 1;
    const bool thisIncluded = scene->includedFlag() == 1;
    {
        SceneCommandTransaction savepoint(*this, "scene_make_current", "makeSceneCurrent");
        const qint64 revision = scene->scriptRevisionID();
        // Logs what the switch does to the script's length. An included version replacing an
        // excluded or absent one enters with all its eighths, and the reverse takes out those of
        // the current version. Between two included versions the difference counts: going from 5
        // eighths to 8 logs type 3 with 3, and going from 8 to 5 logs type 4 with 3. Equal lengths
        // log nothing.
        if (!currentIncluded && thisIncluded) {
            recordEighthsChange(number, 1, scene->scriptedEighths(), revision, todaysShootDay());
        } else if (currentIncluded && !thisIncluded) {
            recordEighthsChange(number, 2, current->scriptedEighths(), revision, todaysShootDay());
        } else if (current) {
            const qint64 difference = scene->scriptedEighths() - current->scriptedEighths();
            if (difference > 0)
                recordEighthsChange(number, 3, difference, revision, todaysShootDay());
            else if (difference < 0)
                recordEighthsChange(number, 4, -difference, revision, todaysShootDay());
        }
        // The whole number is retired first and the chosen version flagged and saved after it, so
        // that exactly this save decides which version is current.
        m_production->retireSceneNumber(number);
        scene->setCurrentVersionFlag(1);
        scene->save();
        savepoint.commit();
    }
    // The list on show holds previous versions only: read it again.
    rereadSceneList();
}

void Document::wishSceneAdd()
{
    const SceneCommandEnd ending(*this);
    if (!m_production || isReadOnly())
        return;
    const auto& revisions = m_production->scriptRevisions();
    if (revisions.isEmpty()) {
        AlertWindowController::notice(LocalizedStrings::text("MESSAGE88TITLE"),
                                      LocalizedStrings::text("MESSAGE88"));
        return;
    }
    // Loads the wish list before anything is added, so that holdNewScene appends to the right
    // list.
    showSceneTab("WishList");
    NewScene columns;
    // A wish is not a current version and gets no scene number. Nothing is logged in the eighths
    // either, as it is not yet part of the script.
    columns.currentVersionFlag = 0;
    columns.scriptPageNumber = text(m_production->lastPageNumber());
    columns.scriptRevisionID = revisions.constLast()->scriptRevisionID();
    columns.sortOrder = m_production->newSceneSortOrder();
    std::shared_ptr<Scene> scene;
    {
        SceneCommandTransaction savepoint(*this, "wish_scene_add", "wishSceneAdd");
        scene = insertScene(*m_production, columns);
        insertHeadingPart(*m_production, *scene);
        savepoint.commit();
    }
    if (!holdNewScene(scene))
        return;
    m_sceneListModel->reload();
    selectSceneRow(m_ui->lstScenesWishList, int(m_scenes.size()) - 1);
    openSceneWindow(scene, true);
}

void Document::wishSceneDelete()
{
    const SceneCommandEnd ending(*this);
    const auto scene =
        m_sceneListModel ? m_sceneListModel->sceneAt(selectedRow(m_ui->lstScenesWishList)) : nullptr;
    // Row numbers refer to wishes only while list 3 is loaded.
    if (!scene || !m_production || m_currentScenesList != 3 || isReadOnly())
        return;
    if (!AlertWindowController::question(LocalizedStrings::text("MESSAGE82TITLE"),
                                         LocalizedStrings::text("MESSAGE83")))
        return;
    closeSceneWindowFor(scene->sceneID());
    {
        SceneCommandTransaction savepoint(*this, "wish_scene_delete", "wishSceneDelete");
        // Just this one scene goes: a wish has no other versions to follow it and no eighths to
        // log.
        deleteSceneWithChildren(*scene);
        savepoint.commit();
    }
    m_production->releaseScenes({scene}, true);
    m_scenes.removeAll(scene);
    m_sceneListModel->reload();
}

// ---- scenes for a commercial ----

void Document::menuAddScenesForCommercial()
{
    if (!m_production || isReadOnly())
        return;
    // The dialog lives on the stack and exec() returns when it is closed, so nothing has to be
    // freed. There is no SceneCommandEnd here, because this function writes nothing itself.
    ScenesForCommercialWindowController controller(
        QString::fromLatin1(ScenesForCommercialWindowController::WindowNibName), this, m_production.get(),
        window());
    controller.exec();
}

// Creates a run of numbered scenes under a new script revision and a shared location. A start of
// 101 and a count of 3 give scenes 101, 102 and 103. It is one transaction, so a failure at the
// third scene also removes the first two, the revision and the location.
void Document::proceedAddingScenesForCommercial(qint64 numberOfScenes, qint64 startingSceneNumber)
{
    const SceneCommandEnd ending(*this);
    if (!m_production || numberOfScenes <= 0 || isReadOnly())
        return;
    const auto day = m_production->shootDays().isEmpty() ? nullptr : m_production->shootDays().constLast();
    auto revision = std::make_shared<ScriptRevision>();
    Document::Scenes added;
    {
        SceneCommandTransaction savepoint(*this, "scenes_for_commercial", "proceedAddingScenesForCommercial");
        const qint64 location = m_production->addSceneLocation(LocalizedStrings::text("UNSPECIFIED"));
        revision->setDescription(LocalizedStrings::text("GENERIC"));
        revision->setRevisionDate(today());
        revision->setImportDate(today());
        // Inserted ahead of the scenes, which store its ID.
        revision->insertIntoDatabase(m_production.get());
        // Read once, then counted up in step with the scene numbers: a first value of 20 gives 20,
        // 21 and 22.
        const qint64 firstSortOrder = m_production->newSceneSortOrder();
        for (qint64 i = 0; i < numberOfScenes; ++i) {
            NewScene columns;
            columns.sceneNumber = QString::number(startingSceneNumber + i);
            columns.scriptPageNumber = QStringLiteral("1");
            columns.scriptRevisionID = revision->scriptRevisionID();
            columns.sceneLocationID = location;
            columns.sortOrder = firstSortOrder + i;
            columns.hasHeading = 0;
            const auto scene = insertScene(*m_production, columns);
            recordEighthsChange(columns.sceneNumber, 1, 1, columns.scriptRevisionID, day);
            insertHeadingPart(*m_production, *scene);
            added << scene;
        }
        savepoint.commit();
    }
    // The production learns of the revision after the commit, so a failed run leaves no revision
    // in memory that the file lacks.
    m_production->scriptRevisions().append(revision);
    // The document holds the scenes while the current list shows; otherwise that list finds them
    // when it is next filled.
    if (m_currentScenesList != 1)
        return;
    for (const auto& scene : std::as_const(added))
        if (!holdNewScene(scene))
            break;
    m_sceneListModel->reload();
}

// ---- dialogue numbering ----

void Document::numberDialogueChangedForProduction(QAction* sender)
{
    if (!m_production || !sender)
        return;
    const auto setting = productionSetting(QStringLiteral("NUMBERDIALOGUE"));
    // A missing setting or a null value counts as off.
    const bool on = setting && setting->value().value_or(QString()) == QLatin1String("Y");
    if (on) {
        // Return answers NO: nothing is erased by accident.
        if (AlertWindowController::run(LocalizedStrings::text("MESSAGE1028TITLE"),
                                       LocalizedStrings::text("MESSAGE1028"), LocalizedStrings::text("YES"),
                                       LocalizedStrings::text("NO"), QString(), 2) != 1)
            return;
        m_production->eraseAllNumberedDialogue();
        setting->setValue(QStringLiteral("N"));
        setting->save();
        sender->setChecked(false);
    } else {
        if (setting) {
            setting->setValue(QStringLiteral("Y"));
            setting->save();
        }
        sender->setChecked(true);
        m_production->numberAllDialogue();
    }
    // Both branches change dialogue numbers that open windows may be showing, so the shot and
    // scene windows are refreshed either way.
    refreshShotWindows();
    refreshSceneWindowsForLocationChanges();
}
