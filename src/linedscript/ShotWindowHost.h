#pragma once

#include "app/DocumentWindowKinds.h"

#include <QList>

#include <memory>

class ActionNote;
class CompleteClip;
class DialogChange;
class QUndoStack;
class QScrollArea;
class QWidget;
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
    // The window's undo stack; the pane's note deletions and additions go on it.
    virtual QUndoStack* undoStack() const = 0;
    // Links the current take to the note (the box's Add to take) and rebuilds the boxes.
    virtual void addTakeToActionNote(const std::shared_ptr<ActionNote>& note) = 0;
    virtual void addTakeToDialogueChange(const std::shared_ptr<DialogChange>& change) = 0;
};
