#pragma once

#include "linedscript/ShotWindowHost.h"
#include "platform/widgets/WindowController.h"
#include "shotlog/ShotWindowTables.h"
#include "ui/DocumentWindowKinds.h"
#include "ui/EditJournal.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUndoStack>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class Camera;
class CameraLine;
class CameraRoll;
class CameraSetting;
class Clip;
class CompleteClip;
class DocumentDelegate;
class Production;
class QAbstractButton;
class QLabel;
class QTableView;
class Scene;
class ShootDay;
class Shot;
class ShotScene;
class ShotScriptViewController;
class ShotWindowFields;
class ShotWindowTables;
class Slate;
class Take;
class TakeCameraSetting;

namespace Ui
{
class ShotWindowController;
}

// The on-set logging window of one shot: a regular slate or a wild track. It opens on a new shot
// or on an existing take, proposes the slate, shows the shot's scenes, takes and the other slates
// of its scenes, and logs every take with ROLL and CUT, one clip per camera column of its lined
// script pane.
//
// Every record it shows is held from the store's cache in its arrays and given back when the
// window is cleared or closed. Each ROLL and each CUT writes all its records in one savepoint,
// committed before the press returns (CUT: before the clip-notes dialog opens); a failed press puts
// memory back as it was and leaves the window in the state it had. On a file that may not be
// written the writes are skipped and the window carries on in memory.
class ShotWindowController : public WindowController, public ShotWindowKind, public ShotWindowHost
{
    Q_OBJECT

public:
    static constexpr const char* WindowNibName = "ShotWindowController";
    enum ShotType { Regular = 1, WildTrack = 2 };
    // The frames of the roll area's buttons.
    static constexpr int RollY = 88, RollWidth = 80, RollHeight = 42;
    static constexpr int TakeX = 5, PickUpX = 86, ContinuousX = 167;

    // Take ID 0 opens a new shot on the day; any other ID the shot of that take at that take.
    ShotWindowController(const QString& windowNibName, DocumentDelegate* delegate, Production* production,
                         qint64 takeID, const std::shared_ptr<ShootDay>& onShootDay, int forShotType);
    ~ShotWindowController() override;

    Production* production() const { return m_production; }
    DocumentDelegate* documentDelegate() const { return m_documentDelegate; }
    ShotScriptViewController* shotScriptViewController() const { return m_pane; }
    ShotWindowTables* tables() const { return m_tables; }
    ShotWindowFields* fields() const { return m_fields; }
    template <class T> T* outlet(const char* name) const
    {
        QWidget* shown = WindowController::window();
        return shown ? shown->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    }

    void setupNewShot();
    void setupThisShotForTakeID(qint64 takeID);
    void fillWindow() override;
    void clearShotWindow();
    void configureRollButtons();
    // The notes box's caption names the take whose notes it holds: the current take, which a
    // selected row of another take does not change.
    void showWhoseNotes();
    // flag 1 enables the button and gives its label alpha 1.0, 0 disables it at 0.08, any other
    // flag changes nothing.
    static void button(QAbstractButton* button, QLabel* label, int flag);
    QString windowTitle() const;
    QString windowTitleForDocumentDisplayName() const;
    bool windowShouldClose() const;
    void windowDidBecomeKey();
    void windowDidResignKey();
    // Whether the menu item is enabled while this window is active.
    bool validateMenuItem(const QString& itemName) const;
    void handleRepPhotosChanged(const QVariantMap& userInfo);

    // ---- ROLL and CUT ----
    void rollCamera(int tag) override;
    void takeNew();
    void updateCurrentTakeStartTime(const QDateTime& date);
    // The timecode text of the clock at now.
    static QString timecodeText(const QDateTime& now);

    // ---- cameras ----
    void cameraAdd();

    // ---- takes lists ----
    void fillShotTakes();
    void fillWildTrackTakes();
    void fillOtherSlates();
    void fillOtherWildTracks();
    void refreshTakes() override;
    void refreshShot() override;
    // Another window's press on a shot of one of this window's scenes: the list of other shots
    // that holds it is filled again, and the columns of the camera types that got clip numbers
    // propose the last one again. A window on the same shot, or one showing the coverage of the
    // other shots, refreshes as a whole.
    void takesOfShotWritten(qint64 shotID, bool wildTrack, const QList<qint64>& numberedCameraTypes) override;
    // "CompleteClipChanged": its details carry the edited row's shot under "ShotID".
    void completeClipChanged(const QVariantMap& userInfo);

    // ---- ShotWindowKind and ShotWindowHost ----
    std::shared_ptr<Shot> currentShot() const override { return m_currentShot; }
    std::shared_ptr<Take> currentTake() const override { return m_currentTake; }
    QList<std::shared_ptr<ShotScene>> scenesInShot() const override { return m_scenesInShot; }
    QList<std::shared_ptr<CompleteClip>> takesThisSlate() const override { return m_takesThisSlate; }
    QList<std::shared_ptr<CompleteClip>> takesThisWildTrack() const override { return m_takesThisWildTrack; }
    QList<std::shared_ptr<CompleteClip>> otherSlates() const override { return m_otherSlates; }
    QList<std::shared_ptr<CompleteClip>> otherWildTracks() const override { return m_otherWildTracks; }
    QScrollArea* svShotScript() const override;
    QWidget* window() const override { return WindowController::window(); }
    bool takeRolling() const override { return m_takeRolling; }
    int takeTypeRolling() const override { return m_takeTypeRolling; }
    bool videoIsLive() const override { return m_videoIsLive; }
    void setVideoIsLive(bool live) override { m_videoIsLive = live; }
    bool skipIt() const override { return m_skipIt; }
    bool isWildTrack() const override { return m_isWildTrack; }
    std::shared_ptr<ShootDay> shootingOnShootDay() const override { return m_shootingOnShootDay; }
    QList<std::shared_ptr<CameraSetting>>* tmpCameraSettings() override { return &m_tmpCameraSettings; }
    QList<std::shared_ptr<Scene>>* tmpScenes() override { return &m_tmpScenes; }
    void appendShotScene(const std::shared_ptr<ShotScene>& shotScene) override;
    QList<CameraLineViewController*> cameraLineViews() const override;
    void addActionNotes() override;
    void addDialogueChanges() override;
    void resetLastCameraSettings() override;
    void deleteCameraLineParts() override;
    void refillTakeTables() override;
    void addCameraLineCopyingTakes(bool copy) override;
    void deleteCameraFromShot(CameraLineViewController* column) override;
    void runCameraSettings(CameraLineViewController* column) override;
    QString photosButtonTitleForCompleteClip(const CompleteClip& row) const override;
    QStringList
    photosButtonTitlesForCompleteClips(const QList<std::shared_ptr<CompleteClip>>& rows) const override;
    void buttonWithLabel(QAbstractButton* b, QLabel* label, bool enabled) override
    {
        button(b, label, enabled ? 1 : 0);
    }
    void refreshShootDaysWindow() override;
    void refreshShotWindows() override;
    void showTitle() override;
    QUndoStack* undoStack() const override { return &m_undoStack; }
    // The boxes' Add to take: links the current take to the note unless it is linked already.
    void addTakeToActionNote(const std::shared_ptr<ActionNote>& note) override;
    void addTakeToDialogueChange(const std::shared_ptr<DialogChange>& change) override;
    // The pane's switches of the five note buttons.
    void actionNoteEnable(bool enabled) override;
    void omitActionNoteEnable(bool enabled) override;
    void insertDialogueNoteEnable(bool enabled) override;
    void alternateDialogueNoteEnable(bool enabled) override;
    void omitDialogueNoteEnable(bool enabled) override;
    // The five note buttons' commands (also sent by the pane's click and flick): each makes its
    // note from the pane's selection. One whose button or caption label is disabled does nothing,
    // and none writes on a file that may not be written.
    void actionNote() override;
    void omitAction() override;
    void insertDialogue() override;
    void alternateDialogue() override;
    void omitDialogue() override;
    // The renumber-dialogue command (validated by validateMenuItem): the dialogue number of the
    // selected dialogue part through its entry dialog; once saved, the part's view shows the cue
    // with the new number.
    void renumberSelectedDialogue();

    // ---- takes and scenes ----
    // Moves to the nearest lower or higher take number of the takes list; nothing at the ends.
    void takePrevious();
    void takeNext();
    // Deletes the selected row's run or take, or resets its clip, after asking.
    void takeDelete();
    // Remove, up and down act on the selected scene row; with marks on the columns they ask first
    // and delete every mark on YES.
    void sceneRemove();
    void sceneUp();
    void sceneDown();
    // The selected scene row's scene in its scene window.
    void openScene();
    // The breakdown notes of the shot's scenes, in their window or the stand-in set below (an empty
    // one brings the window back).
    void viewSceneNotes();
    using SceneNotesOpener = std::function<void(ShotWindowController& window)>;
    static void setSceneNotesOpener(SceneNotesOpener opener);
    // Switches the pane's coverage of other shots and the button's caption.
    void showCoverage();

    // ---- other slates and the clip editors ----
    // The editor of one selected row, run modally: the row, the list it belongs to and whether
    // it is a wild-track row. The window reloads the table and refreshes the other windows after.
    // A test's stand-in takes the editors' place; an empty one brings them back.
    using ClipEditorRunner =
        std::function<void(Production* production, const std::shared_ptr<CompleteClip>& row,
                           const QList<std::shared_ptr<CompleteClip>>& allClips, bool wildTrack)>;
    static void setClipEditorRunner(ClipEditorRunner runner);
    void editTakeThisSlate();
    void editTakeThisWildTrack();
    void editOtherSlate();
    void editOtherWildTrack();
    void openOtherSlate();
    void openOtherWildTrack();
    // A button cell of one of the tables: its row is selected, then the column's command runs.
    void cellButtonClicked(const QString& tableName, const QString& columnId, int row);

    // ---- rolls, photos ----
    void updateCameraRoll(const std::shared_ptr<CameraRoll>& roll, qint64 cameraTypeID) override;
    void updateSoundRoll(const QString& soundRoll) override;
    void showTakePhotos();
    void shotOtherSlatePhotos();
    void capturePhoto() override;

    // ---- stopwatch ----
    // Milliseconds of a monotonic clock; tests pin it.
    using StopwatchClock = std::function<qint64()>;
    static void setStopwatchClock(StopwatchClock clock);
    // "m:ss.hh" from a minute on, else "s.hh".
    static QString stopwatchText(qint64 elapsedMs);
    void startStopStopwatch();
    void resetStopwatch();
    void timerFired();

private:
    bool readOnly() const;
    // The takes list of the window's kind.
    const QList<std::shared_ptr<CompleteClip>>& takesList() const
    {
        return m_isWildTrack ? m_takesThisWildTrack : m_takesThisSlate;
    }
    QTableView* takesTable() const;
    void refillTakesList();
    void roll(int tag, const QDateTime& now, const QString& timecode);
    // The camera types whose clips the CUT gave a clip number; none when it failed.
    QList<qint64> cut(int tag, const QDateTime& now, const QString& timecode, bool withDialog);
    void showRolling(int tag);
    void showIdle(int tag);
    void setRollFrame(const char* button, const char* label, int x);
    void setStructureEnabled(bool enabled);
    void sendFirstShotNotice(bool afterLunch, const QString& time);
    void teardown();
    void selectTakeRow(QTableView* table, qint64 takeID);
    // The marks question of the scene commands: true to go on.
    bool marksGuard();
    // Rebuilds the pane once every event loop entered since `loopLevel` has ended.
    void refreshPaneWhenUnwound(int loopLevel);
    void moveScene(int by);
    void stepTake(bool forward);
    // Take 1 of the shot, of the default take type, inserted and held.
    std::shared_ptr<Take> insertFirstTake(qint64 shotID);
    void editRow(TakeTable table);
    void openOther(TakeTable table);
    void connectNoteButtons();
    bool noteCommandAllowed(const QAbstractButton* button, const QLabel* label) const;
    template <class Note> bool addTakeToNote(const std::shared_ptr<Note>& note);
    static qint64 stopwatchNow();
    // Inserts the record, raises its holder count and, once the press is committed, appends it to
    // the store's cache; a rollback takes it out of the cache and the window's array again.
    template <class R, class Cache>
    void insertHeld(const std::shared_ptr<R>& record, QList<std::shared_ptr<R>>& held, Cache& cache);

    std::unique_ptr<Ui::ShotWindowController> m_ui;
    DocumentDelegate* m_documentDelegate = nullptr;
    Production* m_production = nullptr;
    std::shared_ptr<ShootDay> m_shootingOnShootDay;
    std::shared_ptr<Shot> m_currentShot;
    std::shared_ptr<Take> m_currentTake;
    bool m_isWildTrack = false;
    bool m_takeRolling = false;
    int m_takeTypeRolling = 0;
    bool m_videoIsLive = false;
    bool m_skipIt = false;
    bool m_tornDown = false;
    ShotScriptViewController* m_pane = nullptr;
    // The pane's note deletions and additions.
    mutable QUndoStack m_undoStack;
    ShotWindowTables* m_tables = nullptr;
    ShotWindowFields* m_fields = nullptr;
    // The journal of the press under way, or null.
    EditJournal* m_journal = nullptr;

    QList<std::shared_ptr<Shot>> m_tmpShots;
    QList<std::shared_ptr<Take>> m_tmpTakes;
    QList<std::shared_ptr<ShotScene>> m_tmpShotScenes;
    QList<std::shared_ptr<ShotScene>> m_scenesInShot;
    QList<std::shared_ptr<Scene>> m_tmpScenes;
    QList<std::shared_ptr<Slate>> m_tmpSlates;
    QList<std::shared_ptr<Camera>> m_tmpCameras;
    QList<std::shared_ptr<CameraSetting>> m_tmpCameraSettings;
    QList<std::shared_ptr<CameraLine>> m_tmpCameraLines;
    QList<std::shared_ptr<TakeCameraSetting>> m_tmpTakeCameraSettings;
    QList<std::shared_ptr<Clip>> m_tmpClips;

    QList<std::shared_ptr<CompleteClip>> m_takesThisSlate;
    QList<std::shared_ptr<CompleteClip>> m_takesThisWildTrack;
    QList<std::shared_ptr<CompleteClip>> m_otherSlates;
    QList<std::shared_ptr<CompleteClip>> m_otherWildTracks;

    QTimer m_stopwatchTimer;
    std::optional<qint64> m_stopwatchStartingMs;
    qint64 m_elapsedMs = 0;
};

template <class R, class Cache>
void ShotWindowController::insertHeld(const std::shared_ptr<R>& record, QList<std::shared_ptr<R>>& held,
                                      Cache& cache)
{
    if (!readOnly())
        record->insertIntoDatabase(m_production);
    else
        record->setProduction(m_production);
    record->setUserCount(record->userCount() + 1);
    held.append(record);
    cache.append(record);
    if (m_journal)
        m_journal->onRollback([record, &held, &cache] {
            held.removeAll(record);
            cache.remove(record.get());
        });
}
