// The document's menu commands: Save As, Compact, the unit command, the tools of the script-change
// log, the window openers, the diagnostics, and the validation of the document's menu items.
#include "Shared_Classes/Database_Classes/EighthsChanged.h"
#include "Shared_Classes/Database_Classes/RecordRestore.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/ScriptRevision.h"
#include "app/AlertWindowController.h"
#include "app/AppController.h"
#include "app/Document.h"
#include "editors/CharactersWindowController.h"
#include "editors/LocationsWindowController.h"
#include "editors/ParticipantsWindowController.h"
#include "editors/ScratchPadWindowController.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/core/Log.h"
#include "platform/widgets/FilePanel.h"
#include "platform/widgets/WindowController.h"
#include "shootdays/ShootDaysWindowController.h"
#include "store/CacheDiagnostics.h"
#include "store/DatabaseError.h"
#include "store/Production.h"
#include "store/RecordSort.h"
#include "store/Utilities.h"
#include "sync/UnitManagementWindowController.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>
#include <QWidget>

namespace
{

// Carries out the document's menu commands and decides which of them are enabled. The
// script-change log commands share a few helpers: rows are written by insertLogRow, cleared by
// deleteWholeLog and read back through computedEighths and loggedState, so the change types 1 to 4
// must mean the same in all of them. Both rebuilds of the log run inside a savepoint, while the
// audit only reads and writes its findings to the application log. The window commands hand
// showWindow a builder, and validateMenuItem matches actions by tag first and then by object name.
const QString sourcePath = QStringLiteral("app/Document");

// The eighths a scene's log rows add up to: added scenes and eighths count up, cut ones down.
qint64 computedEighths(const QList<std::shared_ptr<EighthsChanged>>& rows)
{
    // Rows of types 1 and 3 add and rows of types 2 and 4 subtract; a row of another type is
    // passed over. Example: added with 12, then 2 more, then 5 cut gives 12 + 2 - 5 = 9. No rows
    // give 0.
    qint64 eighths = 0;
    for (const auto& row : rows) {
        if (row->changeType() == 1 || row->changeType() == 3)
            eighths += row->eighths();
        else if (row->changeType() == 2 || row->changeType() == 4)
            eighths -= row->eighths();
    }
    return eighths;
}

// What the last scene-added or scene-cut row says: 1 logged as included, 2 logged as omitted, 0 when
// the rows hold neither, so that no state is assumed.
qint64 loggedState(const QList<std::shared_ptr<EighthsChanged>>& rows)
{
    // Each added or cut row overwrites the one before, so the caller must pass the rows in log
    // order. Types 1, 3, 2 give 2; types 1, 2, 1 give 1; types 3, 4 leave 0.
    qint64 state = 0;
    for (const auto& row : rows)
        if (row->changeType() == 1 || row->changeType() == 2)
            state = row->changeType();
    return state;
}

// Turns an unset field into an empty string, so the audit's scene numbers can be stored in a set
// and compared without testing for a missing value.
QString text(const record::Text& value)
{
    return value.value_or(QString());
}

// The document's menu items that write to the file: the log tools, Compact, the unit lock, the
// scenes for a commercial and every per-production option.
bool changesTheFile(const QString& name)
{
    // Holds the object names of the actions, compared exactly. A new command that writes must be
    // added here, or validateMenuItem will not disable it for a read-only file on this account.
    static const QSet<QString> writers = {
        QStringLiteral("menuFCompactFile"), QStringLiteral("resetEighthsChangesLog"),
        QStringLiteral("resetEighthsChanged"), QStringLiteral("menuPUnitManagement"),
        QStringLiteral("menuAddScenesForCommercial"), QStringLiteral("menuPNewShootDay"),
        QStringLiteral("menuRLongFormIncludeERT"), QStringLiteral("menuRShortFormIncludeERT"),
        // The daily reports' options.
        QStringLiteral("menuCoverageIncludeAllPhotos"), QStringLiteral("menuIncludeRepresentativePhotos"),
        QStringLiteral("menuREditorLogCircleOnly"), QStringLiteral("menuREditorLogRedCircleOnly"),
        QStringLiteral("menuRTimecodeLogCircleOnly"), QStringLiteral("menuRTimecodeLogPhotosCircleOnly")};
    // The revisions window imports scripts and edits the revision list.
    if (name == QLatin1String("menuScriptRevisions"))
        return true;
    // The prefix covers a whole family of actions, so a new one whose object name starts this way
    // counts as writing without being listed.
    return writers.contains(name) || name.startsWith(QLatin1String("menuProduction"));
}

// noquote keeps QDebug from wrapping the line in quotation marks and escaping characters inside
// it.
void logLine(const QString& line)
{
    qCInfo(lcCorvina).noquote() << line;
}

} // namespace

// ---- Save As ----

ProductionFileOutcome Document::copyDatabaseTo(const QString& path, const ProductionFile::CopyStep& step)
{
    // Refuses before any copying starts: without a file, without a target, or when the target is
    // open as a document, since a copy over it would replace a file in use. The outcome carries
    // the alert's title and text; the cloud backup shows only the text.
    if (!m_file || path.isEmpty() || isPathOfOpenDocument(path))
        return {false, LocalizedStrings::text("SAVEASFAILEDTITLE"),
                LocalizedStrings::text("SAVEASOPENFILE").arg(QDir::toNativeSeparators(path)), QString()};
    return m_file->saveCopyAs(path, step);
}

void Document::menuFSaveAs()
{
    if (!m_production)
        return;
    const QString path = askForProductionPath(QFileInfo(m_thisFileName).fileName(),
                                              LocalizedStrings::text("SAVEASFAILEDTITLE"));
    // An empty path ends the command with nothing changed.
    if (path.isEmpty())
        return;
    const ProductionFileOutcome outcome = m_file->saveCopyAs(path);
    // The switch to the new file happens only after the copy has succeeded. On failure the
    // document stays on its old file with its windows open.
    if (!outcome.succeeded) {
        AlertWindowController::notice(outcome.alertTitle, outcome.alertText);
        return;
    }
    // The copy becomes the document's file: nothing may keep records of the store it leaves.
    closeAllWindows();
    setThisFileName(path);
    if (m_production) {
        m_currentScenesList = 0;
        setupWindowForProduction();
    }
    if (AppController* application = AppController::shared())
        application->addRecentFile(m_thisFileName);
}

// ---- Compact ----

void Document::menuFCompactFile()
{
    if (!m_file)
        return;
    const ProductionFileOutcome outcome = m_file->compact();
    // The outcome is shown whether compacting succeeded or failed, unlike Save As, which speaks
    // only on failure.
    AlertWindowController::notice(outcome.alertTitle, outcome.alertText);
}

// ---- the unit command ----

void Document::menuPUnitManagement()
{
    if (!m_production)
        return;
    // The main unit manages the units and their files; a unit locks its own file for the merge.
    if (m_production->isMainUnit()) {
        // The same condition disables the item in validateMenuItem; it is repeated here for calls
        // that do not come through a validated menu.
        if (isReadOnly())
            return;
        const QString name = QString::fromLatin1(UnitManagementWindowController::WindowNibName);
        // The builder captures name by reference, so showWindow has to call it before this
        // function returns and must not keep it for later.
        showWindow(name, [this, &name]() -> WindowController* {
            return new UnitManagementWindowController(name, this, m_production.get());
        });
        return;
    }
    // A unit that is already locked is left alone: no second question, no save and no closing.
    if (m_production->projectLockedForSync() == 1)
        return;
    // The result is the button's position counted from 1, so 1 is NO and leaves the file unlocked.
    if (AlertWindowController::run(QStringLiteral("Lock File for Snycing"),
                                   QStringLiteral("Locking the file will prevent further changes from being "
                                                  "saved. Are you sure you want to lock this unit file?"),
                                   LocalizedStrings::text("NO"), LocalizedStrings::text("YES")) == 1)
        return;
    // The flag is set first and then saved, because the lock has to reach the file itself: the
    // next opening and the menu validation read it from the production.
    m_production->setProjectLockedForSync(1);
    m_production->save();
    AlertWindowController::notice(
        QStringLiteral("File Locked for Syncing"),
        QStringLiteral("The file has been locked. Any further changes to the file will "
                       "not be saved."));
    // Closing comes last, after the notice, so nothing here touches the document's members once it
    // may be going away.
    close();
}

// ---- the script-change log ----

void Document::insertLogRow(qint64 scriptRevisionID, const QString& sceneNumber, qint64 changeType,
                            qint64 eighths)
{
    // The row lives only for this call: it is filled in, inserted into the production's database
    // and dropped. Callers must have checked m_production and, when rebuilding, have opened their
    // savepoint first.
    EighthsChanged row;
    row.setScriptRevisionID(scriptRevisionID);
    row.setSceneNumber(sceneNumber);
    // The rebuilds pass 1 for an added scene and 2 for a cut one, the two types loggedState looks
    // for. The eighths are passed as a positive count for both; computedEighths supplies the sign.
    row.setChangeType(changeType);
    row.setMethod(QStringLiteral("I"));
    row.setEighths(eighths);
    row.setChangeDate(Utilities::dateStringForTransportingFromDate(QDateTime::currentDateTime()));
    row.setShootDayID(0);
    row.insertIntoDatabase(m_production.get());
}

// Fetches every log row, deletes them one by one and then gives the list back. It opens no
// savepoint of its own: both callers do so beforehand, so that the deletion and the rows written
// afterwards stand or fall together. Needs a production.
void Document::deleteWholeLog()
{
    QList<std::shared_ptr<EighthsChanged>> rows;
    m_production->retainEighthsChangedsForAll(rows);
    for (const auto& row : std::as_const(rows))
        row->deleteFromDatabase();
    m_production->releaseEighthsChangeds(rows, true);
}

// Rebuilds the log from the current scenes after asking. Each scene gets an added row, and an
// omitted one a cut row after it, all against the first script revision. The earlier history of
// additions and cuts is lost, which is why the question comes first.
void Document::resetEighthsChangesLog()
{
    if (!m_production)
        return;
    // The new rows need a revision to refer to. With none, the command stops before the question
    // and before anything is deleted.
    const auto revisions = m_production->scriptRevisions();
    if (revisions.isEmpty())
        return;
    const QString title = LocalizedStrings::text("Reset Script Changes Log");
    // Only 2, the YES button, goes on; any other result leaves the log untouched.
    if (AlertWindowController::run(
            title,
            LocalizedStrings::text("Are you sure you want to reset the log? This will remove "
                                   "log entries for scenes that were added or deleted during "
                                   "production."),
            LocalizedStrings::text("NO"), LocalizedStrings::text("YES")) != 2)
        return;

    Document::Scenes scenes;
    // Declared outside the savepoint's block, so the scenes are given back on every way out and
    // only after the savepoint has ended.
    const auto giveBack = qScopeGuard([&] { m_production->releaseScenes(scenes, false); });
    {
        // The whole rewrite is one unit: an interruption leaves the log as it was.
        record::RecordSavepoint savepoint(database(), "reset_eighths_log", DatabaseError::SaveFailed,
                                          sourcePath, "resetEighthsChangesLog");
        // Must come before the inserts, since it deletes whatever rows the log holds at that
        // moment, new ones included.
        deleteWholeLog();
        m_production->retainScenesCurrent(scenes);
        // Sorting first makes the rows go into the log in scene order.
        record::stableSort(scenes, &Scene::sortBySortOrder);
        const qint64 firstRevision = revisions.constFirst()->scriptRevisionID();
        for (const auto& scene : std::as_const(scenes)) {
            // An omitted scene of 12 eighths gets an added row and then a cut row: 12 - 12 = 0,
            // with the last state 2. An included one gets only the added row: 12, state 1. Both
            // results satisfy auditEighthsChanged, and the added row must come first for the state
            // to be right.
            insertLogRow(firstRevision, text(scene->sceneNumber()), 1, scene->scriptedEighths());
            if (scene->includedFlag() == 0)
                insertLogRow(firstRevision, text(scene->sceneNumber()), 2, scene->scriptedEighths());
        }
        // Reached only when all the deletes and inserts have returned. The notice waits until the
        // block has closed, so it does not hold the savepoint open while the user reads it.
        savepoint.commit();
    }
    AlertWindowController::notice(title, LocalizedStrings::text("The script changes log has been reset."));
}

// The shorter rebuild: it asks nothing and reports nothing. Only included scenes get a row; an
// omitted scene is left without any, which sums to 0 and gives state 0, so the audit lists it as
// having no entries but finds no mismatch.
void Document::resetEighthsChanged()
{
    if (!m_production)
        return;
    record::RecordSavepoint savepoint(database(), "rebuild_eighths_log", DatabaseError::SaveFailed,
                                      sourcePath, "resetEighthsChanged");
    deleteWholeLog();
    for (const auto& scene : std::as_const(m_scenes))
        if (scene->includedFlag() == 1)
            insertLogRow(2, text(scene->sceneNumber()), 1, scene->scriptedEighths());
    savepoint.commit();
}

// Compares the log with the scenes and writes each disagreement to the application log, without
// correcting anything. The first pass goes from the scenes to their rows, the second from the rows
// to scenes that no longer exist.
void Document::auditEighthsChanged()
{
    if (!m_production)
        return;
    Production& production = *m_production;
    Document::Scenes scenes;
    QList<std::shared_ptr<EighthsChanged>> all;
    // Gives back the two lists that last for the whole function, on every way out. The short lists
    // of rows fetched per scene number are released inside their own loops.
    const auto giveBack = qScopeGuard([&] {
        production.releaseEighthsChangeds(all, false);
        production.releaseScenes(scenes, false);
    });
    production.retainScenesCurrent(scenes);
    QSet<QString> sceneNumbers;

    for (const auto& scene : std::as_const(scenes)) {
        const QString number = text(scene->sceneNumber());
        // Collected for the second pass, which treats a row as stray when its number is not in
        // this set.
        sceneNumbers.insert(number);
        QList<std::shared_ptr<EighthsChanged>> rows;
        production.retainEighthsChangeds(rows, number);
        // The order matters because loggedState takes the last added or cut row. A stable sort
        // keeps rows that compare equal in the order they were fetched.
        record::stableSort(rows, &EighthsChanged::sortBySceneNumber);
        if (rows.isEmpty())
            logLine(QStringLiteral("Scene: %1 has no log entries.").arg(number));
        const qint64 computed = computedEighths(rows);
        const bool included = scene->includedFlag() == 1;
        // For a scene of 8 eighths, an included one must sum to exactly 8, while an omitted one
        // may sum to 0 or to 8. An omitted scene with 5 is reported here; one with 8 passes, and
        // the state check below catches it if its last row says added.
        if ((included && computed != scene->scriptedEighths()) ||
            (!included && computed != 0 && computed != scene->scriptedEighths()))
            logLine(QStringLiteral("Scene: %1 Scripted Eighths: %2  Calc'd Eighths:%3")
                        .arg(number)
                        .arg(scene->scriptedEighths())
                        .arg(computed));
        // State 0, with neither an added nor a cut row, matches no branch and is not reported.
        const qint64 state = loggedState(rows);
        if (included && state == 2)
            logLine(QStringLiteral("Scene: %1 Included but logged as omitted.").arg(number));
        else if (!included && state == 1)
            logLine(QStringLiteral("Scene: %1 Omitted but logged as included.").arg(number));
        production.releaseEighthsChangeds(rows, false);
    }

    production.retainEighthsChangedsForAll(all);
    QStringList strays;
    for (const auto& row : std::as_const(all)) {
        const QString number = text(row->sceneNumber());
        if (sceneNumbers.contains(number))
            continue;
        logLine(QStringLiteral("EighthsChanged Scene %1 not found in scenes.").arg(number));
        strays << number;
    }
    // A scene that is gone should have had everything it added cut again: added 6 and cut 6 gives
    // 0 and is not reported, added 6 and cut 4 leaves 2 and is.
    for (const QString& number : std::as_const(strays)) {
        QList<std::shared_ptr<EighthsChanged>> rows;
        production.retainEighthsChangeds(rows, number);
        if (rows.isEmpty())
            logLine(QStringLiteral("Scene: %1 has no log entries.").arg(number));
        const qint64 computed = computedEighths(rows);
        if (computed != 0)
            logLine(QStringLiteral("Scene: %1 Calc'd Eighths:%2 Should be zero").arg(number).arg(computed));
        production.releaseEighthsChangeds(rows, false);
    }
}

// ---- windows of other subsystems ----

void Document::menuPNewShootDay()
{
    // The window is asked for first, then looked up among the document's controllers. If none is
    // open afterwards, no shoot day is added.
    menuShootDays();
    for (WindowController* controller : std::as_const(m_windowControllers))
        if (auto* days = qobject_cast<ShootDaysWindowController*>(controller);
            days && !controller->isClosed()) {
            // Closed controllers can still be in the list, so they are skipped; the first open one
            // gets the new day and the search ends.
            days->addShootDay();
            return;
        }
}

void Document::menuSScratchPad()
{
    if (!m_production)
        return;
    const QString name = QString::fromLatin1(ScratchPadWindowController::WindowNibName);
    showWindow(
        name,
        [this, &name]() -> WindowController* {
            return new ScratchPadWindowController(name, this, m_production.get());
        },
        false);
}

// The window receives a raw pointer to the production, which the document owns, so it must not go
// on using it after the document lets the production go. The locations and participants windows
// work the same way.
void Document::menuCharacters()
{
    if (!m_production)
        return;
    const QString name = QString::fromLatin1(CharactersWindowController::WindowNibName);
    showWindow(name, [this, &name]() -> WindowController* {
        return new CharactersWindowController(name, this, m_production.get());
    });
}

void Document::menuLocations()
{
    if (!m_production)
        return;
    const QString name = QString::fromLatin1(LocationsWindowController::WindowNibName);
    showWindow(name, [this, &name]() -> WindowController* {
        return new LocationsWindowController(name, this, m_production.get());
    });
}

void Document::menuParticipants()
{
    if (!m_production)
        return;
    const QString name = QString::fromLatin1(ParticipantsWindowController::WindowNibName);
    showWindow(name, [this, &name]() -> WindowController* {
        return new ParticipantsWindowController(name, this, m_production.get());
    });
}

// Brings forward the window whose nib name is the document's own. It creates nothing: when no such
// controller is in the list, the call has no effect.
void Document::showScenesList()
{
    for (WindowController* controller : std::as_const(m_windowControllers))
        if (controller->windowNibName() == QLatin1String(WindowNibName)) {
            controller->showWindow();
            return;
        }
}

// ---- diagnostics ----

QString Document::countsLogPath(const QString& productionPath)
{
    const QFileInfo info(productionPath);
    // Only the last suffix is dropped, so Show.v2.prod gives Show.v2.txt, and a plain Show gives
    // Show.txt. The result lies in the production's own folder.
    const QString name = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    return info.dir().filePath(name + QStringLiteral(".txt"));
}

void Document::writeToLog()
{
    // The file name is needed as well as the production, because the log's path is derived from
    // it.
    if (!m_production || m_thisFileName.isEmpty())
        return;
    CacheDiagnostics::writeLoadedObjectCountsToFile(m_production->listCounts(),
                                                    countsLogPath(m_thisFileName));
}

void Document::showRetainedObjectCounts()
{
    if (!m_production)
        return;
    CacheDiagnostics::showRetainedObjectCounts(m_production->listCounts(), m_retainedObjects);
}

// ---- validation ----

bool Document::validateMenuItem(QAction* item)
{
    if (!item)
        return false;
    // An action without data gives tag 0, which is in none of the tag ranges, so it is judged by
    // its name.
    const int tag = item->data().toInt();
    const QString name = item->objectName();
    // Both ends belong to the range. These actions depend only on the scenes list shown and on its
    // having scenes; the checks by name further down are not reached for them.
    if (tag >= 100 && tag <= 210)
        return m_currentScenesList == 1 && !m_scenes.isEmpty();
    // One action serves both kinds of unit, so its text is set anew at each validation, following
    // the same cases as menuPUnitManagement. Without a production it shows the main unit's text
    // and is disabled.
    if (tag == 1000) {
        if (!m_production || m_production->isMainUnit()) {
            item->setText(LocalizedStrings::text("UNITMANAGEMENT"));
            return m_production && !isReadOnly();
        }
        if (m_production->projectLockedForSync() == 1) {
            item->setText(QStringLiteral("File is Locked"));
            return false;
        }
        item->setText(QStringLiteral("Lock File for Syncing"));
        return !isReadOnly();
    }
    // A read-only file is backed up too: only a snapshot of it is read.
    if (name == QLatin1String("menuCorvinaBackup"))
        return m_file && !m_backingUp && cloudBackupsAvailable();
    // A read-only file takes no command that would change it; Save As makes a copy that can.
    if (isReadOnly() && changesTheFile(name))
        return false;
    // The file commands need a file.
    static const QSet<QString> needStore = {QStringLiteral("menuSaveAs"),
                                            QStringLiteral("menuShootDays"),
                                            QStringLiteral("menuPNewShootDay"),
                                            QStringLiteral("menuFCompactFile"),
                                            QStringLiteral("resetEighthsChangesLog"),
                                            QStringLiteral("resetEighthsChanged"),
                                            QStringLiteral("auditEighthsChanged"),
                                            QStringLiteral("writeToLog"),
                                            QStringLiteral("showRetainedObjectCounts"),
                                            QStringLiteral("menuCameraRolls"),
                                            QStringLiteral("menuCharacters"),
                                            QStringLiteral("menuLocations"),
                                            QStringLiteral("menuPParticipants"),
                                            QStringLiteral("menuSScratchPad"),
                                            QStringLiteral("manageProductionLists"),
                                            QStringLiteral("manageProductionColorCodes"),
                                            QStringLiteral("manageProductionDefaults"),
                                            QStringLiteral("menuRSoundRolls"),
                                            QStringLiteral("menuRWildTracks"),
                                            QStringLiteral("menuRCameraRolls"),
                                            QStringLiteral("exportForCorvinaView"),
                                            QStringLiteral("exportForCorvinaViewAllPhotos")};
    // Names that are also in changesTheFile, such as menuFCompactFile, get here only when the file
    // is writable, so they need both a writable file and a production.
    if (needStore.contains(name))
        return m_production != nullptr;
    // The Reports menu's reports read the production and change nothing in it.
    static const QSet<QString> reports = {QStringLiteral("menuRTiming"), QStringLiteral("menuREditorReport"),
                                          QStringLiteral("menuRFullEditorsLogByScene"),
                                          QStringLiteral("menuFullCoverage")};
    // The two prefixes take in whole families of reports, so a new report named in the same way
    // needs no entry in the set.
    if (reports.contains(name) || name.startsWith(QLatin1String("menuRBreakdown")) ||
        name.startsWith(QLatin1String("menuRFullFacingAndLinedScript")))
        return m_production != nullptr;
    // The document is never edited, so there is nothing to go back to.
    if (name == QLatin1String("menuRevert"))
        return false;
    // Any action not matched above is enabled. A new command that needs a production must
    // therefore be added to one of the sets.
    return true;
}
