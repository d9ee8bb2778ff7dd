#pragma once

// A stand-in for the shot window: a scroll area that shows the pane's view, with the shot, take,
// shot scenes and slate rows as plain lists.

#include "linedscript/ShotWindowHost.h"

#include <QScrollArea>
#include <QStringList>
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

    void refreshTakes() override { calls.append(QStringLiteral("refreshTakes")); }
    void refreshShootDaysWindow() override { calls.append(QStringLiteral("refreshShootDaysWindow")); }
    void runCameraSettings(CameraLineViewController*) override
    {
        calls.append(QStringLiteral("runCameraSettings"));
    }
    void actionNoteEnable(bool on) override { enabled[0] = on; }
    void omitActionNoteEnable(bool on) override { enabled[1] = on; }
    void insertDialogueNoteEnable(bool on) override { enabled[2] = on; }
    void alternateDialogueNoteEnable(bool on) override { enabled[3] = on; }
    void omitDialogueNoteEnable(bool on) override { enabled[4] = on; }
    void actionNote() override { calls.append(QStringLiteral("actionNote")); }
    void omitAction() override { calls.append(QStringLiteral("omitAction")); }
    void insertDialogue() override { calls.append(QStringLiteral("insertDialogue")); }
    void alternateDialogue() override { calls.append(QStringLiteral("alternateDialogue")); }
    void omitDialogue() override { calls.append(QStringLiteral("omitDialogue")); }

    std::shared_ptr<Shot> shot;
    std::shared_ptr<Take> take;
    QList<std::shared_ptr<ShotScene>> scenes;
    QList<std::shared_ptr<CompleteClip>> clips;
    mutable QUndoStack undo;
    // What Add to take asked for, in order.
    QList<std::shared_ptr<ActionNote>> actionNotesToTake;
    QList<std::shared_ptr<DialogChange>> dialogChangesToTake;
    // The window's operations called, in order, and the five note buttons' states (action note,
    // omit action, inserted, alternate, omitted dialogue).
    QStringList calls;
    bool enabled[5] = {false, false, false, false, false};
};
