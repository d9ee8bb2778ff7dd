#pragma once

#include "ui/DocumentWindowKinds.h"

#include <QList>
#include <QStringList>

#include <memory>

class ActionNote;
class CameraLineViewController;
class CameraSetting;
class CompleteClip;
class DialogChange;
class QAbstractButton;
class QLabel;
class QScrollArea;
class QUndoStack;
class QWidget;
class Scene;
class ShootDay;
class Shot;
class ShotScene;
class Take;

// What the lined script pane reads of the shot window that owns it. The shot window implements it;
// scenesInShot has the signature of ShotWindowKind's, so one member of the window answers both.
class ShotWindowHost
{
public:
    virtual ~ShotWindowHost() = default;

    virtual std::shared_ptr<Shot> currentShot() const = 0;
    virtual std::shared_ptr<Take> currentTake() const = 0;
    // The shot's ShotScene rows, in shot order.
    virtual QList<std::shared_ptr<ShotScene>> scenesInShot() const = 0;
    // The complete-clip rows of the current slate, sorted by shot, take, camera and clip.
    virtual QList<std::shared_ptr<CompleteClip>> takesThisSlate() const = 0;
    // The scroll area whose widget is the pane's view.
    virtual QScrollArea* svShotScript() const = 0;
    virtual QWidget* window() const = 0;

    // ---- what the window's tables, fields and on-deck settings window read and call ----
    // The defaults answer nothing and do nothing, so a host that only shows the pane need not
    // carry them.
    virtual QList<std::shared_ptr<CompleteClip>> takesThisWildTrack() const { return {}; }
    virtual QList<std::shared_ptr<CompleteClip>> otherSlates() const { return {}; }
    virtual QList<std::shared_ptr<CompleteClip>> otherWildTracks() const { return {}; }
    // YES between ROLL and CUT.
    virtual bool takeRolling() const { return false; }
    // Set while the window fills its own fields: their change notifications are then ignored.
    virtual bool skipIt() const { return false; }
    virtual bool isWildTrack() const { return false; }
    virtual std::shared_ptr<ShootDay> shootingOnShootDay() const { return nullptr; }
    // The camera settings the window holds from the store and gives back when it is cleared.
    virtual QList<std::shared_ptr<CameraSetting>>* tmpCameraSettings() { return nullptr; }
    // The Scene records of the shot's scenes, held by the window.
    virtual QList<std::shared_ptr<Scene>>* tmpScenes() { return nullptr; }
    // Adds a new shot scene to the shot's scenes (and to the ones the window holds).
    virtual void appendShotScene(const std::shared_ptr<ShotScene>&) {}
    // The pane's camera columns, in camera order.
    virtual QList<CameraLineViewController*> cameraLineViews() const { return {}; }
    // The pane's operations, reached through the window.
    virtual void addActionNotes() {}
    virtual void addDialogueChanges() {}
    virtual void resetLastCameraSettings() {}
    virtual void deleteCameraLineParts() {}
    // The window's own operations.
    virtual void fillWindow() {}
    // The window's title names the shot's slate and the current take as they are now.
    virtual void showTitle() {}
    // Fills the take table again (the wild-track takes for a wild track, else the shot's takes).
    virtual void refreshTakes() {}
    // Fills all four take arrays again from the store and reloads their tables.
    virtual void refillTakeTables() {}
    virtual void addCameraLineCopyingTakes(bool) {}
    virtual void deleteCameraFromShot(CameraLineViewController*) {}
    // Opens the on-deck camera settings of the column.
    virtual void runCameraSettings(CameraLineViewController*) {}
    virtual QString photosButtonTitleForCompleteClip(const CompleteClip&) const { return {}; }
    // The same titles for many rows at once, in their order; the default asks row by row.
    virtual QStringList
    photosButtonTitlesForCompleteClips(const QList<std::shared_ptr<CompleteClip>>& rows) const
    {
        QStringList titles;
        titles.reserve(rows.size());
        for (const auto& row : rows)
            titles.append(photosButtonTitleForCompleteClip(*row));
        return titles;
    }
    // Enables or disables the button and shows the label's background at alpha 1.0 or 0.08.
    virtual void buttonWithLabel(QAbstractButton*, QLabel*, bool) {}
    // The document's refreshes: the shoot-days window, and the other shot windows that share a
    // scene with this one.
    virtual void refreshShootDaysWindow() {}
    virtual void refreshShotWindows() {}
    // The five note buttons' switches, set from the pane's selection.
    virtual void actionNoteEnable(bool) {}
    virtual void omitActionNoteEnable(bool) {}
    virtual void insertDialogueNoteEnable(bool) {}
    virtual void alternateDialogueNoteEnable(bool) {}
    virtual void omitDialogueNoteEnable(bool) {}
    // The five note buttons' commands, which a click-and-flick gesture sends; the window ignores
    // a command whose button is disabled.
    virtual void actionNote() {}
    virtual void omitAction() {}
    virtual void insertDialogue() {}
    virtual void alternateDialogue() {}
    virtual void omitDialogue() {}
    // The window's undo stack; the pane's note deletions and additions go on it.
    virtual QUndoStack* undoStack() const = 0;
    // Links the current take to the note (the box's Add to take) and rebuilds the boxes.
    virtual void addTakeToActionNote(const std::shared_ptr<ActionNote>& note) = 0;
    virtual void addTakeToDialogueChange(const std::shared_ptr<DialogChange>& change) = 0;
};
