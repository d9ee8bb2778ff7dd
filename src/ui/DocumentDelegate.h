#pragma once

#include "store/ProductionFile.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class Attachment;
class CompleteClip;
class Production;
class Scene;
class ScriptPart;
class ShotScene;
class ShootDay;
class Shot;
class QTableView;
class QWidget;
class WindowController;

// What a window asks of the document it belongs to: the file, the scene lists of the production
// window, the other windows of the document and the menus. The document (app/Document) answers;
// windows hold a pointer to this and never to the document itself, so that only the application
// layer knows every window.
class DocumentDelegate : public QObject
{
    Q_OBJECT

public:
    using Scenes = QList<std::shared_ptr<Scene>>;

    // The document type of production files, as the desktop knows it.
    static constexpr const char* ProductionExtension = "corvina";
    static constexpr const char* ReadOnlyMarker = " [Read-only]";

    using QObject::QObject;
    ~DocumentDelegate() override = default;

    // ---- the file and its store ----
    virtual const QString& thisFileName() const = 0;
    // A path opens that file (closing the open one first); an empty path closes the open
    // production and leaves the document without a file.
    virtual void setThisFileName(const QString& path) = 0;
    virtual Production* currentProduction() const = 0;
    // The open file itself (copies of it are made from it), or null.
    virtual const ProductionFile* productionFile() const = 0;
    // Whether the path names the file of this or another open document.
    virtual bool isPathOfOpenDocument(const QString& path) const = 0;
    virtual bool isReadOnly() const = 0;
    // A copy of the open file at path, without changing files (Save As's copy).
    virtual ProductionFileOutcome copyDatabaseTo(const QString& path,
                                                 const ProductionFile::CopyStep& step = {}) = 0;
    // Shows the window for the production now open: its title, lists and statistics.
    virtual void setupWindowForProduction() = 0;

    // ---- the scene lists of the production window ----
    virtual const Scenes& scenes() const = 0;
    // 0 none, 1 current scenes, 2 previous versions, 3 wish list.
    virtual int currentScenesList() const = 0;
    virtual const QString& scenesCurrentSortOrderIdentifier() const = 0;
    // Reads the current list again from the store, when it is on show.
    virtual void refillCurrentScenes() = 0;
    // Reads the list on show again from the store, whichever it is.
    virtual void rereadSceneList() = 0;
    // Redraws the tables of the list on show, reading the row values again; nothing is refilled.
    virtual void refreshScenes() = 0;
    // Redraws the one row of that scene (after the scene window changed it).
    virtual void refreshSceneRow(qint64 sceneID) = 0;
    // Recomputes the production's statistics and shows them.
    virtual void fillStatistics() = 0;

    // ---- the document's windows ----
    // The production window.
    virtual QWidget* window() const = 0;
    // The window an editor opens over: the document's window the user works in now.
    virtual QWidget* frontWindow() const = 0;
    // The document's windows, the production window among them, in the order they came.
    virtual const QList<WindowController*>& windowControllers() const = 0;
    // Attaches a window to the document; it leaves the list when it closes.
    virtual void addWindowController(WindowController* controller) = 0;
    // A window of a kind that is one per document comes to the front when the document has one;
    // otherwise make() gives a new one, which is attached and shown. Answers the window shown.
    virtual WindowController* showWindow(const QString& windowNibName,
                                         const std::function<WindowController*()>& make,
                                         bool onePerDocument = true) = 0;
    // A shot window on the take (0: a new shot of the day, shot type 1 regular or 2 wild track).
    virtual WindowController* openShotWindow(qint64 takeID, const std::shared_ptr<ShootDay>& shootDay,
                                             int shotType) = 0;
    // The scene's open scene window comes to the front, else a new one shows it.
    virtual void showSceneWindow(const std::shared_ptr<Scene>& scene) = 0;
    // The whole-script window, scrolled to the scene.
    virtual void jumpToSceneIDInScript(qint64 sceneID) = 0;
    // The representative photos of a take, or of a scene's circled takes, in a new window.
    virtual void showPhotosForTakeID(qint64 takeID) = 0;
    virtual void showPhotosForSceneID(qint64 sceneID) = 0;
    // The first open shoot-days window redraws.
    virtual void refreshShootDaysWindow() = 0;
    // A shot window announcing its own change: the other shot windows sharing one of its scenes
    // refresh, once each.
    virtual void refreshShotWindows(WindowController* sender) = 0;
    // A changed shot: the shot windows covering one of its scenes refresh.
    virtual void refreshShotWindows(const Shot& shot) = 0;
    // Every shot window refreshes.
    virtual void refreshShotWindows() = 0;
    // A ROLL or CUT in the sender wrote takes of the shot: the other shot windows sharing one of
    // the sender's scenes hear it.
    virtual void shotTakesWritten(WindowController* sender, qint64 shotID, bool wildTrack,
                                  const QList<qint64>& numberedCameraTypes) = 0;
    virtual void refreshSceneWindowsForCharacterChanges() = 0;
    virtual void refreshSceneWindowsForLocationChanges() = 0;
    // Closes every scene and whole-script window.
    virtual void closeAllSceneWindows() = 0;
    // Closes every window of the document but the production window.
    virtual void closeAllWindows() = 0;
    // Closes the document without the question: its windows, then the store.
    virtual void close() = 0;

    // ---- windows of another window folder, which the application makes ----
    // The clip editor of a row, run modally over parent: the wild-track editor for a wild track,
    // else the complete-clip editor.
    virtual void runClipEditor(Production* production, const std::shared_ptr<CompleteClip>& row,
                               const QList<std::shared_ptr<CompleteClip>>& allClips, bool wildTrack,
                               QWidget* parent) = 0;
    // The breakdown notes window of the scenes a shot covers.
    virtual void showBreakdownNotesForShot(Production* production,
                                           const QList<std::shared_ptr<ShotScene>>& scenesInShot,
                                           const QString& slate) = 0;
    // The shoot-day picker, run modally over parent: the chosen day's key, 0 when none was chosen.
    virtual qint64 chooseShootDay(Production* production, QWidget* parent) = 0;
    // The credit window of the scene, run modally over parent.
    virtual void runSceneCredits(Production* production, const std::shared_ptr<Scene>& scene,
                                 QWidget* parent) = 0;
    // The editor of a script part of the scene, run over parent.
    virtual void runScriptPartEditor(const std::shared_ptr<ScriptPart>& part,
                                     const std::shared_ptr<Scene>& scene, Production* production, bool isNew,
                                     QWidget* parent) = 0;
    // A new file window, attached and shown: each file it shows is handed to shown (its path, and
    // whether it is a PDF) for as long as context lives.
    virtual WindowController*
    openFileWindow(QObject* context, const std::function<void(const QString& path, bool pdf)>& shown) = 0;
    // A new drawing window on the attachment, attached and shown.
    virtual void openDrawingWindow(Production* production, const std::shared_ptr<Attachment>& attachment) = 0;

    // ---- menus ----
    // Ticks the per-production items of the application's menu from this production.
    virtual void configureMenus() = 0;
};
