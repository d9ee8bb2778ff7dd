#pragma once

#include "app/StoreSelections.h"
#include "platform/widgets/WindowController.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

class DualTableViewScrollView;
class Production;
class QAction;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableView;
class QWidget;
struct sqlite3;

namespace Ui
{
class Document;
}

// One open production: the one connection to its file, the store on it, and the production window
// with its title, timecode label and scene lists. The document opens the file (upgrading its
// schema and stamping its identity and version), makes new files from the template, copies itself
// (Save As), compacts the file, and at close tears the store and the connection down in order.
//
// A document never counts as edited: every change is in the file the moment it is made. A file
// locked for syncing, or one the user cannot write, is opened read-only: nothing is ever written
// to it, its writes are skipped without a message and the window's title says "[Read-only]".
//
// Everything runs on the main thread. Entries from the event loop run inside the command guard, so
// a database failure ends one command with its alert and nothing else.
class Document : public QObject
{
    Q_OBJECT

public:
    // The document type of production files, as the desktop knows it.
    static constexpr const char* ProductionType = "application/x-corvina";
    static constexpr const char* ProductionExtension = "corvina";
    static constexpr const char* ReadOnlyMarker = " [Read-only]";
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
    const QString& thisFileName() const { return m_thisFileName; }
    // A path opens that file (closing the open one first); an empty path closes the open
    // production and leaves the document without a file.
    void setThisFileName(const QString& path);
    // The teardown of the store and the connection. A connection that will not close raises the
    // close error once everything else is let go, so the document is without a store either way.
    void closeCurrentProductionDatabase();

    Production* currentProduction() const { return m_production.get(); }
    sqlite3* database() const { return m_database; }
    bool isReadOnly() const { return m_readOnly; }
    bool startingNewFile() const { return m_startingNewFile; }
    QVariantMap& retainedObjects() { return m_retainedObjects; }

    // ---- the scene list on show ----
    const StoreSelections::Scenes& scenes() const { return m_scenes; }
    // 0 none, 1 current scenes, 2 previous versions, 3 wish list.
    int currentScenesList() const { return m_currentScenesList; }
    const QString& scenesCurrentSortOrderIdentifier() const { return m_scenesCurrentSortOrderIdentifier; }
    // Gives the held scenes back and takes the scenes of that list; the same kind changes nothing.
    void displaySceneList(int kind);

    // ---- windows ----
    // Makes the production window (the form "Document") and sets it up.
    void makeWindowControllers();
    WindowController* productionWindowController() const { return m_productionWindow; }
    QWidget* window() const;
    // The document's windows, the production window among them, in the order they came.
    const QList<WindowController*>& windowControllers() const { return m_windowControllers; }
    // Attaches a window to the document; it leaves the list when it closes.
    void addWindowController(WindowController* controller);
    void showWindows();

    QLineEdit* tfTitle() const;
    QLabel* imgTitleLock() const;
    QLabel* lblTimecode() const;
    QTabWidget* tbScenes() const;
    DualTableViewScrollView* lstScenesCurrent() const;
    DualTableViewScrollView* lstScenesCurrentScenes() const;
    QTableView* lstScenesPrevious() const;
    QTableView* lstScenesWishList() const;

    void windowControllerDidLoadNib(WindowController* controller);
    // The new-file step: asks for the name, makes the file from the template and opens it.
    void getFileNameForNewFile(WindowController* controller);
    void setupWindowForProduction();
    QString windowTitleForDocumentDisplayName() const;
    void refreshTimecode();

    // The closing road: the question, then the other windows, then the teardown.
    bool windowShouldClose();
    void windowWillClose();
    // Closes every window of the document but the production window, starting the walk again after
    // each close, as a closing window may close others.
    void closeAllWindows();
    // Closes the production window as the user does: after the question.
    void performClose();
    // Closes the document without the question: its windows, then the store.
    void close();

    // ---- commands ----
    void menuFSaveAs();
    void menuFCompactFile();
    void menuPUnitManagement();
    void resetEighthsChangesLog();
    void resetEighthsChanged();
    void auditEighthsChanged();
    void menuPNewShootDay();
    void menuSScratchPad();
    void showScenesList();
    void writeToLog();
    void showRetainedObjectCounts();
    // Enables or disables a menu item by its tag (QAction::data) and name; names the unit item.
    bool validateMenuItem(QAction* item);

    // The file beside a production file that the loaded-object counts go to: the same name with
    // the extension "txt".
    static QString countsLogPath(const QString& productionPath);
    // A name typed without the production extension gets it.
    static QString withProductionExtension(const QString& path);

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
    bool makeNewFile(const QString& path);
    bool copyDatabaseTo(const QString& path, QString& reason) const;
    bool isPathOfOpenDocument(const QString& path) const;
    void stampIdentityAndVersion();
    void takeStore(sqlite3* database);
    void dropFailedStore();
    void updateWindowTitle();
    void setTitleLocked(bool locked);
    void windowControllerClosed(WindowController* controller);
    void finishClosing();
    void insertLogRow(qint64 scriptRevisionID, const QString& sceneNumber, qint64 changeType, qint64 eighths);
    void deleteWholeLog();

    QString m_thisFileName;
    sqlite3* m_database = nullptr;
    std::unique_ptr<Production> m_production;
    bool m_readOnly = false;
    bool m_startingNewFile = false;
    bool m_closed = false;
    QVariantMap m_retainedObjects;

    StoreSelections::Scenes m_scenes;
    int m_currentScenesList = 0;
    QString m_scenesCurrentSortOrderIdentifier;

    std::unique_ptr<Ui::Document> m_ui;
    QPointer<WindowController> m_productionWindow;
    QList<WindowController*> m_windowControllers;
};
