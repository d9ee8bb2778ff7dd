#pragma once

// A stand-in for the shot window: a scroll area that shows the pane's view, with the shot, take,
// shot scenes and slate rows as plain lists.

#include "linedscript/ShotWindowHost.h"

#include <QScrollArea>
#include <QUndoStack>

class Production;

class FakeShotWindow : public QScrollArea, public ShotWindowHost
{
public:
    FakeShotWindow() = default;

    // Loads the shot, its shot scenes in order, and the take.
    void load(Production* production, qint64 shotID, qint64 takeID, const QList<qint64>& shotSceneIDs);

    std::shared_ptr<Shot> currentShot() const override { return shot; }
    std::shared_ptr<Take> currentTake() const override { return take; }
    QList<std::shared_ptr<ShotScene>> scenesInShot() const override { return scenes; }
    QList<std::shared_ptr<CompleteClip>> takesThisSlate() const override { return clips; }
    QScrollArea* svShotScript() const override { return const_cast<FakeShotWindow*>(this); }
    QWidget* window() const override { return const_cast<FakeShotWindow*>(this); }
    QUndoStack* undoStack() const override { return &undo; }
    void addTakeToActionNote(const std::shared_ptr<ActionNote>& note) override
    {
        actionNotesToTake.append(note);
    }
    void addTakeToDialogueChange(const std::shared_ptr<DialogChange>& change) override
    {
        dialogChangesToTake.append(change);
    }

    std::shared_ptr<Shot> shot;
    std::shared_ptr<Take> take;
    QList<std::shared_ptr<ShotScene>> scenes;
    QList<std::shared_ptr<CompleteClip>> clips;
    mutable QUndoStack undo;
    // What Add to take asked for, in order.
    QList<std::shared_ptr<ActionNote>> actionNotesToTake;
    QList<std::shared_ptr<DialogChange>> dialogChangesToTake;
};
