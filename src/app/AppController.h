#pragma once

#include "ui/ApplicationDelegate.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class CameraRoll;
class Document;
class ServiceClient;
struct MasterCountry;
class MediaLibrary;
class PickLists;
class ShotWindowKind;
class VideoWindowKind;
class WindowController;
class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
class QWidget;

// The application: made once by main, it registers the user defaults, carries the menus (on the
// application window while no production is open, and on every production window, all built from
// one set of shared actions that act on the current document), runs the launch sequence, finds the
// master preferences database, keeps the open documents, the current one (the one whose window was
// active last) and the recent files; it is what windows reach as their ApplicationDelegate.
//
// It opens no document by itself; the files named on the command line open after the launch.
class AppController : public QObject, public ApplicationDelegate
{
    Q_OBJECT

public:
    static constexpr const char* PickListFileLocationKey = "pickListFileLocation";
    static constexpr const char* RecentFilesKey = "recentFiles";
    static constexpr int RecentFilesLimit = 10;

    explicit AppController(QObject* parent = nullptr);
    ~AppController() override;
    AppController(const AppController&) = delete;
    AppController& operator=(const AppController&) = delete;

    // The one application object, or null while there is none.
    static AppController* shared();

    // Registers the user defaults (the class's start-up registration, done once before any window).
    static void initialize();
    static QVariantMap registeredDefaults();

    // The launch sequence: the File menu's document items come on, the master preferences database
    // is found (made from the program's copy when missing), opened, read and let go.
    void applicationDidFinishLaunching();
    bool hasFinishedLaunching() const { return m_launched; }
    static bool applicationShouldOpenUntitledFile() { return false; }

    // The master preferences database's path: the stored one when its file exists, else
    // "Corvina Data/CorvinaPreferences.db" in the user's documents folder, stored when a file is
    // there or could be copied there from the program's copy. The copy is written under a passing
    // name and renamed, so a failed copy leaves nothing behind.
    static QString locatePreferencesDatabase();
    // Why the file at path is no usable preferences database (the database's reason), or an empty
    // text when it is one or when there is no file.
    static QString preferencesDatabaseProblem(const QString& path);
    // Puts the unusable preferences database aside under a new name beside it (it is never
    // deleted) and copies the program's one to its place. Answers the name it was put aside as,
    // or an empty text with the reason when either step failed.
    static QString setFreshPreferencesDatabase(const QString& path, QString& reason);
    static QString pickListFileLocation();
    QString locatedPreferencesDatabase() const override { return locatePreferencesDatabase(); }
    static QString documentsFolder();

    // The user's photo library (the Pictures folder), made on first use.
    MediaLibrary& mediaLibrary() override;

    // ---- documents ----
    // Opens a production file; one already open comes to the front and is not opened again.
    // Answers the document, or null when the file did not open (the user was told why).
    Document* openDocument(const QString& path);
    void openFiles(const QStringList& paths);
    // The files named in a command line (the program's own name first).
    static QStringList filesFromArguments(const QStringList& arguments);
    // A new, untitled document, which asks for its file's name at once.
    Document* newDocument();
    const QList<Document*>& documents() const { return m_documents; }
    Document* currentDocument() const;
    QStringList recentFiles() const;
    // Puts the file first in the recent files (once), keeping the ten latest.
    void addRecentFile(const QString& path);
    // The recent files menu's item texts, in the menu's order: the file's name, and its folder
    // after it when another entry has the same name.
    static QStringList recentFileTitles(const QStringList& paths);
    QMenu* recentFilesMenu() const { return m_recentFilesMenu.get(); }
    // Files handed over by a later start of the program: each opens (one already open comes to
    // the front); with none, the current window comes to the front.
    void openHandedOverFiles(const QStringList& paths);
    // Closes every document in order, without the closing question: nothing is ever unsaved.
    void closeAllDocuments();
    // Closes every document, then ends the program. A quit that comes before the event loop runs
    // (during the launch's alerts) is kept: isQuitting() tells the launch to end.
    void quit();
    bool isQuitting() const { return m_quitting; }

    // ---- commands of the application ----
    void menuFileNew();
    void menuFileOpen();
    void menuCorvinaDataLocation();

    // ---- editors of the master preferences database ----
    // Each runs its editor modally on the master file, opened for the editor alone (one that
    // cannot be opened gets a notice with its path, and no editor opens). The list editor's list
    // type is the chosen item's tag: 1, 5, 7, 9, 11, 13 or 15.
    void manageLists(QAction* sender);
    void manageColorCodes();
    void manageDefaults();
    // The submenus of the list items, one item per list, titled with the list's name and tagged
    // with its list type.
    QMenu* masterListsMenu() const { return m_masterListsMenu.get(); }
    QMenu* productionListsMenu() const { return m_productionListsMenu.get(); }

    // ---- menus ----
    // The shared action of that name (its object name), or null.
    QAction* action(const QString& name) const;
    const QList<QAction*>& actions() const { return m_actions; }
    // A menu bar of the shared actions for a window.
    QMenuBar* makeMenuBar(QWidget* parent) override;
    QMainWindow* applicationWindow() const { return m_applicationWindow.get(); }
    // Enables each item of the menu as the current document or the application says.
    void validateMenu(QMenu* menu);
    bool validateMenuItem(QAction* item);
    // What a chosen menu item does, inside the command guard. An item of a submenu (chosen) is
    // validated as the item that opens the submenu and handed to its handler.
    void perform(QAction* item, QAction* chosen = nullptr);

    // ---- options ----
    // Ticks the application's options from the master preferences database: an option when its
    // setting is exactly "Y", progress report style 1 for "1" and 2 otherwise, the slate numbering
    // method of the value (none for a value other than 1 to 3). Without a database every option is
    // off, style 2 ticked and no method.
    void setOptionTicks(const PickLists* master);
    // Each opens the master database afresh and closes it again. One that cannot be opened gets an
    // alert with its path, and nothing changes. A toggle stores "N" for "Y" and "Y" for anything
    // else (nothing for a missing setting) and flips its own tick; a choice stores the item's tag
    // and ticks that item alone.
    void toggleMasterOption(QAction* sender);
    void progressReportStyleChanged(QAction* sender);
    void slateNumberingMethodChanged(QAction* sender);
    // The master preferences database, opened afresh for a change (never created): a file that
    // cannot be opened gets a notice with its path under the title given, and answers null.
    std::unique_ptr<PickLists> openMasterForChange(const QString& noticeTitle);
    // The setting a ticked item shows, or an empty text.
    static QString settingKeyOf(const QAction* item);
    // The items of the choice an item belongs to (style or slate method, application or
    // production), the item among them; none for an item that is not a choice.
    QList<QAction*> choiceGroup(const QAction* item) const;
    // Ticks the member whose tag is the given one, and no other.
    static void tickChoice(const QList<QAction*>& group, qint64 tag);

    // ---- the timecode clock (its state is TimecodeSettings') ----
    // Set Timecode: the grab window runs with the live video window above it (borrowed from the
    // feed, or made for the run and closed afterwards); then every document shows the new start.
    void menuSetTimecode();
    // Clear Timecode: after the question (No is the default), the clock is not set.
    void menuClearTimecode();

    // ---- live video ----
    // Makes the live video window (a WindowController that is a VideoWindowKind) or the timecode
    // grab window (one that is a GrabTimecodeWindowKind). Without a maker their commands are off.
    using WindowMaker = std::function<WindowController*()>;
    static void setVideoWindowMaker(WindowMaker maker);
    static void setGrabTimecodeWindowMaker(WindowMaker maker);

    // The live video window, or null while the feed is off.
    VideoWindowKind* videoWindowController() const override;
    // The shot window the video is linked to, or null.
    ShotWindowKind* shotWindowWithVideo() const;

    // Grab Live Video Feed / Disable Live Video Feed.
    void menuLiveVideoFeed(QAction* sender);
    // Show Video Window / Hide Video Window.
    void toggleVideoWindow();
    // Video Window Always on Top.
    void videoAlwaysOnTopChanged(QAction* sender);
    // Sent by a shot window each time it becomes key: it is linked to the video.
    void newShotWindowBecameKey(ShotWindowKind* window) override;
    // Sent by a shot window when it closes.
    void shotWindowClosing(ShotWindowKind* window) override;
    // Sent by the video window after its capture device went away: a new video window replaces it.
    void resetVideoWindow() override;
    // The video window writes a still there; nothing while the feed is off.
    void capturePhotoToFile(const QString& path) override;
    // The first shot window of each document that rolls a take with live video captures a still.
    void capturePhotoForRollingShotWindow();
    // The first shot window of each document comes to the front and rolls (or cuts) by the item's
    // tag: 1 take, 2 pick-up, 3 continuous.
    void rollCameraForOnlyOpenShotWindow(QAction* sender);
    // Renumber Dialogue: the active shot window renumbers its selected dialogue part; the item is
    // on only while that window's rule allows it and its file may be written.
    void renumberDialogueInActiveShotWindow();
    // One of the Reports menu's scene reports (its tag), for the scene window in front.
    void sceneReportInActiveSceneWindow(QAction* item);
    // The Edit menu's command of the item's tag (EditCommands::Command plus one) in the active
    // window: its undo stack or its focused text field.
    void editCommandInActiveWindow(QAction* item);
    // A new camera roll or sound roll goes to every shot window of every document.
    void updateCameraRoll(const std::shared_ptr<CameraRoll>& roll, qint64 cameraTypeID) override;
    void updateSoundRollForOpenShots(const QString& soundRoll) override;
    // Sets the live-video, timecode, roll and capture items by their rules now. Menus validate when
    // they open, but a disabled item takes no key equivalent, so these are kept right at every
    // event the application sees.
    void validateShotItems() override;
    // The open shot windows of every document, in document and window order.
    QList<ShotWindowKind*> openShotWindows() const override;

    // ---- the online account ----
    // The maker's services are reached only while a service address is set (ServiceAddress);
    // without one the account items are off and nothing is sent.
    //
    // The client every call of the program goes through.
    ServiceClient& serviceClient();
    // On from the start; off for the rest of the run once a status query could not reach the
    // service, and then neither the status query nor the update check is sent.
    bool hasInternetConnection() const { return m_hasInternetConnection; }
    QString currentUserVuvoraviVozadiUserUUID() const { return m_currentUserUUID; }
    // Keeps the account of this run; a non-empty one retitles the log-in item "Log Out: <name>".
    void setCurrentUserVuvoraviVozadiUserUUID(const QString& uuid);
    // Asks the company service for the user's status in the background; a non-empty answer is
    // stored in vrkCorvinaUserStatus.
    void getCorvinaUserStatus();
    // The log-in window, until the user logs in, makes an account or cancels.
    void loginToVuvoraviVozadiAccount();
    // The account form in create mode; true when an account was made.
    bool addVuvoraviVozadiUserAccount();
    void menuLoginLogOutClicked();
    void menuUpdateAccountClicked();
    // The update check; from the menu item menuHUpdates it also says when there is nothing newer,
    // at launch (any other sender, or none) only a newer version opens the product page.
    void checkForUpdates(QAction* sender);
    // A new list of the 239 countries of the account form.
    static QList<MasterCountry> countries();

    // ---- About and help ----
    void menuAbout();
    // The account's cloud backups, in their window (list, delete, download).
    void menuCorvinaBackups();
    void menuHGettingStarted();
    void menuHTutorial();

signals:
    void documentsChanged();

private:
    // Queues closing every document and the end of the program until no modal run is up.
    void closeAllDocumentsOnceModalRunsEnd();
    void chooseMasterOption(QAction* sender, const char* settingKey);
    void awakeFromNib();
    void makeActions();
    // The document items of the File menu, off until the launch has come that far.
    void enableFileDocumentItems(bool enabled);
    std::unique_ptr<QMenu> makeListsMenu(QAction* opener, const QList<qint64>& listTypes);
    // The window an editor of the application runs over.
    QWidget* editorParent() const;
    void addDocument(Document* document);
    void documentClosed(Document* document);
    void fillRecentFilesMenu();
    // The launch's check of the preferences database; false when the user chose to quit.
    bool checkPreferencesDatabase(const QString& path);
    static bool copyPreferencesTemplate(const QString& path, QString& reason);
    void updateApplicationWindow();

    static WindowMaker& videoWindowMaker();
    static WindowMaker& grabTimecodeWindowMaker();
    std::optional<bool> shotItemRule(QAction* item);
    static QList<ShotWindowKind*> shotWindowsOf(const Document* document, const ShotWindowKind* leaving);
    ShotWindowKind* shotWindowOf(const QWidget* window) const;
    QWidget* videoWindow() const;
    bool makeVideoWindow();
    // Closes the video window and forgets it; with releaseDevice its device is set to none first.
    void dropVideoWindow(bool releaseDevice);
    void closeVideoFeed();
    void unlinkShotWindow();
    // Links the shot window (as when it became key) and brings its window to the front again.
    void linkAndRaise(ShotWindowKind* window);
    void videoWindowClosed(WindowController* controller);
    void setFeedTitle(bool feedOn);
    void refreshTimecodes();
    static bool videoAlwaysOnTop();

    void applicationLaunchAccountStep();
    void postInitialStatus();
    bool accountItemRule(QAction* item, bool& enabled);
    // The Edit menu's items: titled and enabled by the active window while the menu shows; while it
    // does not, on, so their keys reach the command, which asks for itself.
    std::optional<bool> editItemRule(QAction* item);
    void enableEditItems();

    bool m_launched = false;
    bool m_quitting = false;
    bool m_hasInternetConnection = true;
    QString m_currentUserUUID;
    std::unique_ptr<ServiceClient> m_serviceClient;
    QList<Document*> m_documents;
    QPointer<Document> m_currentDocument;
    QList<QAction*> m_actions;
    QHash<QString, QAction*> m_actionsByName;
    std::unique_ptr<QMenu> m_recentFilesMenu;
    std::unique_ptr<QMenu> m_masterListsMenu;
    std::unique_ptr<QMenu> m_productionListsMenu;
    std::unique_ptr<QMainWindow> m_applicationWindow;
    std::unique_ptr<MediaLibrary> m_mediaLibrary;
    // Sends the undo keys of a text field with nothing to take back to the window's undo stack.
    std::unique_ptr<QObject> m_editKeyRouter;

    QPointer<WindowController> m_videoWindowController;
    QPointer<WindowController> m_shotWindowWithVideo;
    // True while the video window is being closed: a shot window that becomes key meanwhile is
    // unlinked but not linked.
    bool m_videoFeedIsClosing = false;
    // True while Show/Hide Video Window runs: shot windows becoming key meanwhile are ignored.
    bool m_skipIt = false;
    // The shot window that is closing: it no longer counts as open.
    const ShotWindowKind* m_leavingShotWindow = nullptr;
};
