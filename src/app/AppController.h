#pragma once

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>

#include <memory>
#include <optional>

class Document;
class PickLists;
class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
class QWidget;

// The application: made once by main, it registers the user defaults, carries the menus (on the
// application window while no production is open, and on every production window, all built from
// one set of shared actions that act on the current document), runs the launch sequence, finds the
// master preferences database, keeps the open documents, the current one (the one whose window was
// active last) and the recent files, and hands out the status colours and the timecode start.
//
// It opens no document by itself; the files named on the command line open after the launch.
class AppController : public QObject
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
    static QString pickListFileLocation();
    static QString documentsFolder();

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
    // Closes every document in order, without the closing question: nothing is ever unsaved.
    void closeAllDocuments();
    // Closes every document, then ends the program.
    void quit();
    bool isQuitting() const { return m_quitting; }

    // ---- commands of the application ----
    void menuFileNew();
    void menuFileOpen();
    void menuCorvinaDataLocation();

    // ---- menus ----
    // The shared action of that name (its object name), or null.
    QAction* action(const QString& name) const;
    const QList<QAction*>& actions() const { return m_actions; }
    // A menu bar of the shared actions for a window.
    QMenuBar* makeMenuBar(QWidget* parent);
    QMainWindow* applicationWindow() const { return m_applicationWindow.get(); }
    // Enables each item of the menu as the current document or the application says.
    void validateMenu(QMenu* menu);
    bool validateMenuItem(QAction* item);
    // What a chosen menu item does, inside the command guard.
    void perform(QAction* item);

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
    // The setting a ticked item shows, or an empty text.
    static QString settingKeyOf(const QAction* item);
    // The items of the choice an item belongs to (style or slate method, application or
    // production), the item among them; none for an item that is not a choice.
    QList<QAction*> choiceGroup(const QAction* item) const;
    // Ticks the member whose tag is the given one, and no other.
    static void tickChoice(const QList<QAction*>& group, qint64 tag);

    // ---- status colours ----
    static QColor greenColor() { return QColor(131, 246, 0); }
    static QColor yellowColor() { return QColor(255, 255, 105); }
    static QColor orangeColor() { return QColor(255, 161, 62); }
    static QColor redColor() { return QColor(255, 34, 67); }
    static QColor cyanColor() { return QColor(190, 255, 255); }

    // The moment the timecode clock started from, stored as "MM/dd/yyyy HH:mm:ss"; none when unset.
    static std::optional<QDateTime> timecodeStart();

signals:
    void documentsChanged();

private:
    std::unique_ptr<PickLists> openMasterForChange();
    void chooseMasterOption(QAction* sender, const char* settingKey);
    void awakeFromNib();
    void makeActions();
    void addDocument(Document* document);
    void documentClosed(Document* document);
    void addRecentFile(const QString& path);
    void fillRecentFilesMenu();
    void updateApplicationWindow();

    bool m_launched = false;
    bool m_quitting = false;
    QList<Document*> m_documents;
    QPointer<Document> m_currentDocument;
    QList<QAction*> m_actions;
    QHash<QString, QAction*> m_actionsByName;
    std::unique_ptr<QMenu> m_recentFilesMenu;
    std::unique_ptr<QMainWindow> m_applicationWindow;
};
