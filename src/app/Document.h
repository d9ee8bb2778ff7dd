#pragma once

#include "platform/widgets/WindowController.h"
#include "store/ProductionFile.h"
#include "ui/DocumentDelegate.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>

class Attachment;
class CompleteClip;
class DefaultSetting;
class DualTableViewScrollView;
class Production;
class Scene;
class SceneListModel;
class ScriptPart;
class ShootDay;
class Shot;
class ShotScene;
class QAction;
class QItemSelectionModel;
class QPushButton;
class QLabel;
class QLineEdit;
class ProductionWriteLock;
class QSplitter;
class QTabWidget;
class QTableView;
class QWidget;

namespace Ui
{
class Document;
}

// One open production as the user sees it: the production window with its title, timecode label
// and scene lists, the alerts and the menus. The file itself, its connection and its store belong
// to the document's ProductionFile, which opens, makes new files, copies (Save As), compacts and
// closes in order; the document asks it and shows what it answers.
//
// A document never counts as edited: every change is in the file the moment it is made. A file
// locked for syncing, one the user cannot write, one from a newer program, or one another program
// has open for changes, is opened read-only: nothing is ever written to it, the window's title
// says "[Read-only]", a line under the title says why, and every command that would change the
// file is disabled (Save As stays, for a copy that can be changed).
//
// A file open for changes holds a lock file beside it (".NAME.lock", with the process id) while it
// is open; another program finding the lock held opens the file read-only.
//
// Everything runs on the main thread. Entries from the event loop run inside the command guard, so
// a database failure ends one command with its alert and nothing else.
// The document is what its windows know as their DocumentDelegate.
class Document : public DocumentDelegate
{
    Q_OBJECT

public:
    // The document type of production files, as the desktop knows it.
    static constexpr const char* ProductionType = "application/x-corvina";
    static constexpr const char* WindowNibName = "Document";

    explicit Document(QObject* parent = nullptr);
    ~Document() override;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // A new, untitled document: the window asks for the new file's name as soon as it is shown.
    void initWithType();

    static QStringList writableTypes();
    // The document type of a path by its extension: the production type for ".corvina" (in any
    // letter case), else an empty text.
    static QString typeForPath(const QString& path);
    // Opens the file when the type is the production type; any other type, like a file that is no
    // production, gets one alert naming the file and opens nothing. True when a store exists.
    bool readFromURL(const QString& path, const QString& type);

    // ---- the file and its store ----
    const QString& thisFileName() const override { return m_thisFileName; }
    // A path opens that file (closing the open one first); an empty path closes the open
    // production and leaves the document without a file.
    void setThisFileName(const QString& path) override;
    // The teardown of the store and the connection. A connection that will not close raises the
    // close error once everything else is let go, so the document is without a store either way.
    void closeCurrentProductionDatabase();

    Production* currentProduction() const override { return m_production.get(); }
    // The open file itself (copies of it are made from it), or null.
    const ProductionFile* productionFile() const override { return m_file.get(); }
    // Whether the path names the file of this or another open document.
    bool isPathOfOpenDocument(const QString& path) const override;
    ProductionFile::Connection database() const { return m_file ? m_file->database() : nullptr; }
    bool isReadOnly() const override { return m_file && m_file->isReadOnly(); }
    // Why the file is read-only, as the window's notice says it; empty when it may be changed.
    QString readOnlyNotice() const;
    // The lock file that marks a production open for changes.
    static QString writeLockPath(const QString& productionPath);
    bool startingNewFile() const { return m_startingNewFile; }
    QVariantMap& retainedObjects() { return m_retainedObjects; }

    // ---- the scene list on show ----
    const Scenes& scenes() const override { return m_scenes; }
    // 0 none, 1 current scenes, 2 previous versions, 3 wish list.
    int currentScenesList() const override { return m_currentScenesList; }
    const QString& scenesCurrentSortOrderIdentifier() const override
    {
        return m_scenesCurrentSortOrderIdentifier;
    }
    // Gives the held scenes back and takes the scenes of that list; the same kind changes nothing.
    // The current list is sorted by the current identifier and its statistics recomputed.
    void displaySceneList(int kind);
    // Reads the current list again from the store, when it is on show.
    void refillCurrentScenes() override;
    // Reads the list on show again from the store, whichever it is.
    void rereadSceneList() override;
    // Redraws the tables of the list on show, reading the row values again; nothing is refilled.
    void refreshScenes() override;
    // Redraws the one row of that scene (after the scene window changed it).
    void refreshSceneRow(qint64 sceneID) override;
    // Sorts the current list by the current identifier; the selected scene stays selected and is
    // scrolled to.
    void sortCurrentScenesList();
    // Recomputes the production's statistics and shows them.
    void fillStatistics() override;
    // The end of every scene command: the tables of the list on show and the statistics show what
    // the store holds. After a failed command the list is first read again from the store.
    void sceneCommandEnded(bool failed);
    // The tab with that identifier was chosen: "CurrentVersions", "PreviousVersions", "WishList".
    void tabViewDidSelectTabViewItem(const QString& identifier);
    // A header click: in the current tables it sorts by the column's identifier; in the others it
    // does nothing.
    void tableViewDidClickTableColumn(QTableView* table, int column);
    // The selection of a table changed: the command buttons follow it.
    void tableViewSelectionDidChange(QTableView* table);
    SceneListModel* sceneListModel() const { return m_sceneListModel; }
    // The one selection of both current tables.
    QItemSelectionModel* currentScenesSelection() const { return m_currentScenesSelection; }
    // The selected row of a table, -1 for none.
    static int selectedRow(const QTableView* table);

    // ---- windows ----
    // Makes the production window (the form "Document") and sets it up.
    void makeWindowControllers();
    WindowController* productionWindowController() const { return m_productionWindow; }
    QWidget* window() const override;
    // The window an editor opens over: the document's window the user works in now (the shot
    // window, say), so that the editor and its panels stay in front of it and the production window
    // is not brought up over it; the production window when the user works in none of them.
    QWidget* frontWindow() const override;
    // The document's windows, the production window among them, in the order they came.
    const QList<WindowController*>& windowControllers() const override { return m_windowControllers; }
    // Attaches a window to the document; it leaves the list when it closes.
    void addWindowController(WindowController* controller) override;
    void showWindows();

    QLineEdit* tfTitle() const;
    QLabel* lblReadOnly() const;
    QSplitter* splitScenesStatistics() const;
    // The statistics fields, in the panel's order.
    QList<QLineEdit*> statisticFields() const;
    // The buttons of commands that change the file.
    QList<QPushButton*> changeButtons() const;
    QLabel* imgTitleLock() const;
    QLabel* lblTimecode() const;
    QTabWidget* tbScenes() const;
    DualTableViewScrollView* lstScenesCurrent() const;
    DualTableViewScrollView* lstScenesCurrentScenes() const;
    QTableView* lstScenesPrevious() const;
    QTableView* lstScenesWishList() const;

    // A shot window on the take (0: a new shot of the day, shot type 1 regular or 2 wild track):
    // an open window on the same shot moves to the take and comes forward, else a new one opens.
    WindowController* openShotWindow(qint64 takeID, const std::shared_ptr<ShootDay>& shootDay,
                                     int shotType) override;
    // ---- windows of the production ----
    // Makes a scene window for a document in place of the SceneWindowController it makes itself (a
    // seam for the tests).
    using SceneWindowMaker = std::function<WindowController*(Document& document, bool isWishList)>;
    static void setSceneWindowMaker(SceneWindowMaker maker);
    // Opens the scene of the sender's selected row: its open scene window comes to the front, else
    // a new scene window shows it. Nothing for no selected row.
    void sceneEdit(QTableView* sender);
    // The scene's open scene window comes to the front, else a new one shows it (nothing without
    // a registered maker).
    void showSceneWindow(const std::shared_ptr<Scene>& scene) override;
    // A window of a kind that is one per document comes to the front when the document has one
    // (a controller with that layout name); otherwise make() gives a new one, which is attached
    // and shown. Answers the window shown, or null when make gave none.
    WindowController* showWindow(const QString& windowNibName, const std::function<WindowController*()>& make,
                                 bool onePerDocument = true) override;
    // The production's script revisions window comes to the front, or a new one is shown.
    void menuScriptRevisions();
    // The whole script from its top: jumpToSceneIDInScript(0).
    void showFullScript();
    // The open whole-script window comes to the front and scrolls to the scene, else a new one
    // (light grey) is attached, shown and scrolled there.
    void jumpToSceneIDInScript(qint64 sceneID) override;
    // The first open shoot-days window redraws.
    void refreshShootDaysWindow() override;
    // A shot window announcing its own change: the other shot windows sharing one of its scenes
    // refresh, once each.
    void refreshShotWindows(WindowController* sender) override;
    // A ROLL or CUT in the sender wrote takes of the shot: the other shot windows sharing one of
    // the sender's scenes hear it through ShotWindowKind::takesOfShotWritten, once each.
    void shotTakesWritten(WindowController* sender, qint64 shotID, bool wildTrack,
                          const QList<qint64>& numberedCameraTypes) override;
    // A changed shot: the shot windows covering one of its scenes refresh.
    void refreshShotWindows(const Shot& shot) override;
    // Every shot window refreshes.
    void refreshShotWindows() override;
    void refreshSceneWindowsForCharacterChanges() override;
    void refreshSceneWindowsForLocationChanges() override;
    // Closes every scene and whole-script window, looking again from the first after each close.
    void closeAllSceneWindows() override;
    // The windows (each given by the scene keys its shot covers) that cover one of the scene keys,
    // by position; the window at except is left out.
    static QList<int> windowsCoveringScenes(const QList<QList<qint64>>& windowScenes,
                                            const QList<qint64>& scenes, int except = -1);

    // ---- windows of the window folders, made for one another (DocumentOpeners.cpp) ----
    void runClipEditor(Production* production, const std::shared_ptr<CompleteClip>& row,
                       const QList<std::shared_ptr<CompleteClip>>& allClips, bool wildTrack,
                       QWidget* parent) override;
    void showBreakdownNotesForShot(Production* production,
                                   const QList<std::shared_ptr<ShotScene>>& scenesInShot,
                                   const QString& slate) override;
    qint64 chooseShootDay(Production* production, QWidget* parent) override;
    void runSceneCredits(Production* production, const std::shared_ptr<Scene>& scene,
                         QWidget* parent) override;
    void runScriptPartEditor(const std::shared_ptr<ScriptPart>& part, const std::shared_ptr<Scene>& scene,
                             Production* production, bool isNew, QWidget* parent) override;
    WindowController*
    openFileWindow(QObject* context,
                   const std::function<void(const QString& path, bool pdf)>& shown) override;
    void openDrawingWindow(Production* production, const std::shared_ptr<Attachment>& attachment) override;

    // ---- production options ----
    // Ticks the per-production items of the application's menu from this production.
    void configureMenus() override;
    // A boolean setting: "N" for "Y", "Y" for anything else; the tick shows the new value.
    void flipProductionOption(QAction* sender);
    void numberDialogueChangedForProduction(QAction* sender);
    void progressReportStyleChangedForProduction(QAction* sender);
    void slateNumberingMethodChangedForProduction(QAction* sender);
    void longFormIncludeERTChanged(QAction* sender);
    void shortFormIncludeERTChanged(QAction* sender);
    // The report options of the daily reports: representative photos on the logs (0 becomes 1,
    // anything else 0), and circled takes only by the item's tag (1 the editor's log, 2 the one
    // with clip numbers, 3 the timecode log, 4 the one with photos; another tag only saves).
    void includeRepresentativeStillsChanged(QAction* sender);
    void circleTakesOnlyChanged(QAction* sender);

    // ---- the production title ----
    // Whether the title field may end its editing: an empty title is refused with an alert and
    // the field keeps editing; any other becomes the production's title.
    bool controlTextShouldEndEditing(QLineEdit* control);
    // Locks an unlocked title (unless its edit has not ended), unlocks a locked one.
    void changeTitleLock();

    // ---- scene commands ----
    // Each acts on the selected row of its list; its writes are one transaction.
    // A new current scene at the end of the script, numbered after the highest number.
    void sceneAdd();
    // Deletes the selected current scene (one without shots), its children and its previous
    // versions, after the question.
    void sceneDelete();
    // A new version of the selected scene for the latest script revision, with copies of its
    // characters, parts, credits and character notes.
    void sceneRevise();
    // Moves the selected scene one place in the script order; the order is 1 to n afterwards.
    void sceneUp();
    void sceneDown();
    // The selected previous version becomes the current one, after the question.
    void makeSceneCurrent();
    void wishSceneAdd();
    void wishSceneDelete();
    // Runs the window that adds scenes for a commercial.
    void menuAddScenesForCommercial();
    // Adds that many current scenes numbered from the starting number, with one new revision
    // "GENERIC" and the location "UNSPECIFIED".
    void proceedAddingScenesForCommercial(qint64 numberOfScenes, qint64 startingSceneNumber);

    void windowControllerDidLoadNib(WindowController* controller);
    // The new-file step: asks for the name, makes the file from the template and opens it.
    void getFileNameForNewFile(WindowController* controller);
    void setupWindowForProduction() override;
    QString windowTitleForDocumentDisplayName() const;
    void refreshTimecode();

    // The closing road: the question, then the other windows, then the teardown.
    bool windowShouldClose();
    void windowWillClose();
    // Closes every window of the document but the production window, starting the walk again after
    // each close, as a closing window may close others.
    void closeAllWindows() override;
    // Closes the production window as the user does: after the question.
    void performClose();
    // Closes the document without the question: its windows, then the store.
    void close() override;

    // ---- commands ----
    // Save As's copy of the open file, without changing files: the database's online copy written
    // beside path and renamed over it once complete, a step run on the copy first. Refused for the
    // file of an open production and without a file; the outcome says why a copy was not made.
    ProductionFileOutcome copyDatabaseTo(const QString& path,
                                         const ProductionFile::CopyStep& step = {}) override;
    void menuFSaveAs();
    void menuFCompactFile();
    // ---- cloud backup ----
    // Sends a snapshot of the open file to cloud storage in parts, then has the service record it;
    // the production window shows its progress meanwhile and an alert ends the run.
    void menuCorvinaBackup();
    // Whether a cloud backup can be sent: an account logged in, and the service and storage
    // addresses set and usable.
    static bool cloudBackupsAvailable();
    bool isBackingUp() const { return m_backingUp; }
    QWidget* actProgress() const;
    QLabel* lblBackingUp() const;
    void menuPUnitManagement();
    void resetEighthsChangesLog();
    void resetEighthsChanged();
    void auditEighthsChanged();
    // The production's shoot-days window comes to the front, or a new one is shown; New Shoot Day
    // then adds a day in it.
    void menuShootDays();
    // The production's camera-roll window comes to the front, or a new one is shown.
    void menuCameraRolls();
    // The photo windows, a new one each time: the photo navigator; photo import of the jpg files
    // chosen in an open panel in the Pictures folder (nothing when none is chosen); the
    // representative photos of a take, or of a scene's circled takes.
    void photoNavigator();
    void grabPhotos();
    void showPhotosForTakeID(qint64 takeID) override;
    void showPhotosForSceneID(qint64 sceneID) override;
    // ---- the Reports menu ----
    // Each report of the production through the print dialog, window-modal on the production
    // window, on the shared printer with the shared print info, of which a command sets only the
    // paper and its margins (top 20, bottom 30, left 35 and right 35; the editor's log by scene
    // left 45). The breakdown reads its report type (tag / 100) and sort order (tag % 100) from the
    // chosen item; it and the timing report take the newest script revision, or none.
    void menuRBreakdown(QAction* sender);
    void menuRCameraRolls();
    void menuRSoundRolls();
    void menuRWildTracks();
    void menuRTiming();
    void menuREditorReport();
    void menuRFullEditorsLogByScene();
    // The completion of a dialog print; nothing follows a print.
    void documentDidRunModalPrintOperation(bool success);
    // The coverage report of every current scene with coverage photos into the wrap-report
    // folder, without a dialog, then the alert with the folder (and any scene not written).
    void menuFullCoverage();
    // The wrap-report folder, made with any missing parent; the preferences database is located
    // first when no location is stored.
    QString wrapReportsPath();
    // The whole script into the folder chosen in a save panel, by the item's tag (2001 facing and
    // lined, 2002 unlined, 2003 facing, 2004 lined), with a progress window; each file written is
    // opened half a second after the command has returned.
    void menuRFullFacingAndLinedScript(QAction* sender);
    // The export for the companion viewer into a folder chosen in a save panel: tag 2 writes every
    // photo, any other tag the photos not exported before. A failure is told in an alert.
    void exportForCorvinaView(QAction* sender);
    // The breakdown of the current scenes as a CSV file chosen in a save panel: tag 110 the long
    // form, any other tag (the menu's 210) the short form.
    void menuRBreakdownToExcel(QAction* sender);
    void menuPNewShootDay();
    // A new scratch-pad window each time.
    void menuSScratchPad();
    // The production's characters, locations and participants windows come to the front, or a
    // new one is shown.
    void menuCharacters();
    void menuLocations();
    void menuParticipants();
    void showScenesList();
    void writeToLog();
    void showRetainedObjectCounts();
    // The editors of the production's pick lists (the list type is the chosen item's tag: 2, 6, 8,
    // 10, 12, 14, 16 or 17), colours and defaults, each run modally. On a file that may not be
    // changed they show what is stored and write nothing.
    void manageProductionLists(QAction* sender);
    void manageProductionColorCodes();
    void manageProductionDefaults();
    // Enables or disables a menu item by its tag (QAction::data) and name; names the unit item.
    bool validateMenuItem(QAction* item);

    // The file beside a production file that the loaded-object counts go to: the same name with
    // the extension "txt".
    static QString countsLogPath(const QString& productionPath);
    // A name typed without the production extension gets it.
    static QString withProductionExtension(const QString& path);
    // Why a file name chosen for a new production or a copy is refused ("/" in it, or nothing but
    // spaces), or an empty text when it may be used.
    static QString refusalOfFileName(const QString& path);
    // The user-defaults key the window frames are kept under, each by its file's path.
    static constexpr const char* WindowFramesKey = "vrkDocumentWindowFrames";
    static constexpr const char* SplitterStateKey = "vrkSceneListsSplitter";

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The production window became the active window.
    void becameCurrent(Document* document);
    // The document has closed; it is of no further use.
    void closed(Document* document);
    // The teardown is about to close the connection (database() and currentProduction() are still
    // there): the caches are empty and every statement should be finalized by now.
    void aboutToCloseConnection();

private:
    bool openFile(const QString& path);
    // Shows or hides the read-only notice and disables the change buttons of a read-only file.
    void showReadOnlyState();
    void setUpLayout();
    void restoreWindowFrame();
    void saveWindowFrame() const;
    // Runs a scene command of a button: inside the command guard, then the end of the command.
    void runSceneCommand(void (Document::*command)());
    // Asks for a path to save to (New or Save As); empty for Cancel or a refused name, which has
    // been told.
    QString askForProductionPath(const QString& proposedName, const QString& failureTitle);
    bool makeNewFile(const QString& path);
    void updateWindowTitle();
    void setTitleLocked(bool locked);
    void setUpSceneTables();
    void openSceneWindow(const std::shared_ptr<Scene>& scene, bool isWishList);
    // The day a change of the script is recorded against: today's shoot day of this unit, else the
    // unit's last day.
    std::shared_ptr<ShootDay> todaysShootDay() const;
    void recordEighthsChange(const QString& sceneNumber, qint64 changeType, qint64 eighths,
                             qint64 scriptRevisionID, const std::shared_ptr<ShootDay>& day);
    // The document becomes a holder of a scene it inserted, which joins the store and the list.
    bool holdNewScene(const std::shared_ptr<Scene>& scene);
    void selectSceneRow(QTableView* table, int row);
    void showSceneTab(const char* identifier);
    void closeSceneWindowFor(qint64 sceneID);
    void deleteSceneWithChildren(Scene& scene);
    void copySceneChildren(qint64 fromSceneID, qint64 toSceneID);
    void moveScene(int by);
    void setUpTitleGuard();
    // The production's setting row of that key, or null.
    std::shared_ptr<DefaultSetting> productionSetting(const QString& key) const;
    QAction* menuItem(const char* name) const;
    // Stores the chosen item's tag in the setting and ticks that item of its group alone.
    qint64 chooseProductionOption(QAction* sender, const QString& settingKey);
    void windowControllerClosed(WindowController* controller);
    void finishClosing();
    void insertLogRow(qint64 scriptRevisionID, const QString& sceneNumber, qint64 changeType, qint64 eighths);
    void deleteWholeLog();

    // The store of the open file, read through the file each time: null while none is open.
    class OpenStore
    {
    public:
        explicit OpenStore(const std::unique_ptr<ProductionFile>& file) : m_file(file) {}
        Production* get() const { return m_file ? m_file->production() : nullptr; }
        Production* operator->() const { return get(); }
        Production& operator*() const { return *get(); }
        explicit operator bool() const { return get() != nullptr; }
        friend bool operator==(const OpenStore& store, std::nullptr_t) { return store.get() == nullptr; }

    private:
        const std::unique_ptr<ProductionFile>& m_file;
    };

    // What a statistic field needs beyond its text's width: the frame and the text margins.
    static constexpr int StatisticFieldPadding = 14;

    QString m_thisFileName;
    bool m_backingUp = false;
    std::unique_ptr<ProductionFile> m_file;
    // Held while the file is open for changes.
    std::unique_ptr<ProductionWriteLock> m_writeLock;
    // The process id of the program that held the lock when the file opened read-only for it.
    qint64 m_lockHolder = 0;
    OpenStore m_production{m_file};
    bool m_startingNewFile = false;
    bool m_closed = false;
    QVariantMap m_retainedObjects;

    Scenes m_scenes;
    int m_currentScenesList = 0;
    QString m_scenesCurrentSortOrderIdentifier;
    SceneListModel* m_sceneListModel = nullptr;
    QItemSelectionModel* m_currentScenesSelection = nullptr;
    bool m_titleAlertShowing = false;

    std::unique_ptr<Ui::Document> m_ui;
    QPointer<WindowController> m_productionWindow;
    QList<WindowController*> m_windowControllers;
};
