#pragma once

#include "linedscript/ScriptTextView.h"
#include "linedscript/ShotScriptView.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QSize>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

class ActionNote;
class ActionNoteViewController;
class DialogueChangeViewController;
class SceneCoverage;
class Camera;
class CameraLine;
class CameraLinePart;
class CameraLineViewController;
class CameraSetting;
class DialogChange;
class Production;
class ScriptPart;
class ShotWindowHost;

// The lined script pane of a shot window: the script parts of the shot's scenes laid out page by
// page, with act lines, page rules and labels and scene numbers, and one camera-line column per
// camera. refreshView rebuilds it all from the store; clear gives everything back.
class ShotScriptViewController : public QObject, public ScriptTextViewDelegate
{
    Q_OBJECT

public:
    // One rectangle of the layout, in the pane view's coordinates (y downward).
    struct LayoutItem {
        enum class Kind { PageRule, PageLabel, Part, DualRight, SceneNumber };
        Kind kind = Kind::Part;
        QRect frame;
        QString text;
        double wrapWidth = 0;     // the measure's width (parts)
        qsizetype partIndex = -1; // in shotScriptParts
        bool selectable = false;
        bool centered = false;
        bool rightAligned = false;
    };
    struct Layout {
        QSize paneSize;
        QList<LayoutItem> items;
    };

    ShotScriptViewController(Production* production, ShotWindowHost* shotWindowDelegate,
                             QObject* parent = nullptr);
    ~ShotScriptViewController() override;

    ShotScriptView* view() const { return m_view; }
    Production* production() const { return m_production; }
    ShotWindowHost* shotWindowDelegate() const { return m_shotWindowDelegate; }
    bool showCoverage() const { return m_showCoverage; }
    // Stores the flag and hands the view the placed coverage (none when off or without parts).
    void setShowCoverage(bool show);
    bool skipIt() const { return m_skipIt; }
    bool readyForAction() const { return m_readyForAction; }
    void setReadyForAction(bool ready) { m_readyForAction = ready; }
    ScriptTextView* activeScriptTextView() const { return m_activeScriptTextView; }
    // The number of cameras the last layout made room for.
    qsizetype cameraCount() const { return m_cameraCount; }

    const QList<std::shared_ptr<ScriptPart>>& shotScriptParts() const { return m_shotScriptParts; }
    const QList<CameraLineViewController*>& cameraLineViews() const { return m_cameraLineViews; }
    const QList<ScriptTextView*>& scriptTextViews() const { return m_scriptTextViews; }
    // The page rules and labels of the layout, in the order they were made.
    const QList<QWidget*>& pageMarkViews() const { return m_pageMarkViews; }
    const QList<std::shared_ptr<Camera>>& retainedCameras() const { return m_retainedCameras; }
    const QList<std::shared_ptr<CameraLine>>& retainedCameraLines() const { return m_retainedCameraLines; }
    const QList<std::shared_ptr<CameraSetting>>& retainedCameraSettings() const
    {
        return m_retainedCameraSettings;
    }
    // The linked marks in letter order; a mark's letter is letterForIndex of its position.
    QList<std::shared_ptr<CameraLinePart>>& cameraLinePartsWithLink() { return m_cameraLinePartsWithLink; }
    const QList<std::shared_ptr<CameraLinePart>>& cameraLinePartsWithLink() const
    {
        return m_cameraLinePartsWithLink;
    }

    void clear();
    void handleCameraLineColorChange();
    void refreshView();
    void loadScriptParts();
    void layoutScriptParts();
    double scriptPartHeight(const ScriptPart& part) const;
    // The text a part's view shows: the cue for dialogue, "OMITTED" for an omitted scene's part.
    QString displayText(const ScriptPart& part) const;
    // The width the measure breaks a part's text at; 0 for act lines and other types.
    double measureWidth(const ScriptPart& part) const;
    // Every rectangle of the layout of shotScriptParts for a shot of cameraCount cameras.
    Layout paneLayout(qsizetype cameraCount) const;

    qint64 heightForScene(qint64 sceneID) const;
    // The height the scene takes in the pane: its views stacked, the right half of a dual pair
    // (which stands beside its left half) not counted.
    qint64 shownHeightForScene(qint64 sceneID) const;
    ScriptTextView* firstScriptTextViewForSceneID(qint64 sceneID) const;
    ScriptTextView* scriptTextViewForScriptPartID(qint64 scriptPartID) const;

    // The camera-line columns.
    void addCameraLines();
    void resetLastCameraSettings();
    // Deletes every mark of every column in one savepoint; on a failure the lines' marks are read
    // again from the file and the error goes on to the caller.
    void deleteCameraLineParts();
    // Holds a line a column made for itself (a take's own line) until the pane is cleared.
    void adoptCameraLine(const std::shared_ptr<CameraLine>& line);
    // The column frame of the camera at index of count, against the bottom of the last part.
    static QRect cameraLineFrame(qsizetype index, qsizetype count, const ScriptTextView* lastPartView);
    // The letter of a linked mark, "" when it has none.
    QString letterForLinkedPart(const CameraLinePart* part) const;
    // A column's marks changed: the linked marks of every column get their letters again, as a
    // rebuild gives them, and the columns are drawn again.
    void reletterLinkedMarks();

    // ---- notes beside the script ----
    // Rebuild the boxes of one kind from the store: the notes of every shot part that have a
    // slates-and-takes text in the part's scene (dialogue changes also when modified), each
    // shown once, stacked so no two boxes of a kind overlap; the linked words coloured (action
    // notes) or underlined (dialogue changes of the current text).
    // The boxes of the last rebuild are filled again in their order; only the boxes still missing
    // are made from their form, and those left over go once control is back in the event loop.
    // A box being typed into ends its edit first.
    void addActionNotes();
    void addDialogueChanges();
    // The same rebuild with new boxes, asked for by a box whose edit changed its note: the old
    // boxes, the asking one among them, go once control is back in the event loop.
    void replaceActionNoteBoxes();
    void replaceDialogueChangeBoxes();
    const QList<ActionNoteViewController*>& actionNoteViews() const { return m_actionNoteViews; }
    const QList<DialogueChangeViewController*>& dialogChangeViews() const { return m_dialogChangeViews; }
    const QList<std::shared_ptr<ActionNote>>& retainedActionNotes() const { return m_retainedActionNotes; }
    const QList<std::shared_ptr<DialogChange>>& retainedDialogChanges() const
    {
        return m_retainedDialogChanges;
    }

    // The note editors, run modally by the openers below; each answers 0 (closed), 1 (the script
    // text was modified) or 99 (delete the note).
    enum class NoteEditor { ActionNote, AlternateDialogue, OmittedDialogue, InsertedDialogue };
    using NoteEditorRunner = std::function<int(NoteEditor, const std::shared_ptr<ActionNote>&,
                                               const std::shared_ptr<DialogChange>&)>;
    // Replaces the editors (tests answer for them); an empty runner runs the editors again.
    void setNoteEditorRunner(NoteEditorRunner runner) { m_noteEditorRunner = std::move(runner); }

    void modifyActionNote(const std::shared_ptr<ActionNote>& note);
    void modifyAlternateDialogueNote(const std::shared_ptr<DialogChange>& change);
    void modifyOmittedDialogueNote(const std::shared_ptr<DialogChange>& change);
    void modifyInsertedDialogueNote(const std::shared_ptr<DialogChange>& change);

    // The undo and redo pair of a note: the remove deletes the note with its take links in one
    // savepoint and answers the takes it was linked to; the restore inserts it again under its key
    // with links to those takes, in one savepoint. Both rebuild the boxes of the kind.
    QList<qint64> removeActionNote(const ActionNote& note);
    void restoreActionNote(const ActionNote& note, const QList<qint64>& takeIDs);
    QList<qint64> removeDialogueChange(const DialogChange& change);
    void restoreDialogueChange(const DialogChange& change, const QList<qint64>& takeIDs);

    // ---- new notes ----
    // Each links the active view's selection (the toolkit's link parser; a dialogue number shown on
    // the cue taken off the location) to a new note of the current take in one savepoint, rebuilds
    // the boxes of its kind, pushes its undo step when the new note shows, and selects its box on
    // the next pass of the event loop. Alternate and omitted dialogue need a selection; inserted
    // dialogue asks for its character first (the picker's seam below) and writes nothing without.
    void addActionNote(qint64 changeType);
    void addAlternateDialogueNote();
    void addOmittedDialogueNote();
    void addInsertedDialogueNote();
    // Focuses the new box's text and scrolls it into view.
    void selectActionNoteForActionNoteID(qint64 actionNoteID);
    void selectInsertedForDialogChangeID(qint64 dialogChangeID);
    // Picks the speaker of inserted dialogue: the scene, the name left out; answers the character's
    // key, 0 or below for none. Empty runs the character picker modally.
    using CharacterPicker = std::function<qint64(qint64 sceneID, const QString& ignoreName)>;
    void setCharacterPicker(CharacterPicker picker) { m_characterPicker = std::move(picker); }

    // ---- coverage of other shots ----
    // The coverage rows of every shot scene, other shots only, with their extents, scene links and
    // line positions (lanes within zones, then the zones packed).
    QList<std::shared_ptr<SceneCoverage>> getCoverage();
    // The nominal start of a zone (1 to 5) and the packed starts of zones 1 to 5 for the lane
    // counts of the zones.
    static float zoneStart(qint64 zone);
    static QList<float> packedZoneStarts(const QList<int>& laneCounts);

    // ---- selection and click and flick ----
    // A script text view's selection changed: it becomes the active view and the only one with a
    // selection; a dialogue selection is kept off the cue line; the five note buttons are switched
    // by the selection and the part's type; click and flick gets ready when the production allows it.
    void textViewDidChangeSelection(ScriptTextView* view);
    // A mouse move over the pane, in the view's coordinates: the first sets the gesture's start,
    // a later one more than 40 points away sends the direction's note command to the shot window.
    void mouseMoved(QPointF at);
    QPointF mouseStartedAt() const { return m_mouseStartedAt; }
    // Clears the gesture's readiness and start.
    void cancelScriptAction(ScriptTextView* view) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::shared_ptr<CameraSetting> chooseCameraSetting(const Camera& camera);
    void assignLinkLetters();
    void removeTextViews();
    void releaseColumnRecords();
    void removeNoteBoxes(bool now);
    int cameraOffset() const;
    // The location of a stored link range in the part's view text (the dialogue number shown).
    qsizetype displayedLocation(const ScriptPart& part, qint64 storedLocation) const;
    std::shared_ptr<ScriptPart> shotPartForID(qint64 scriptPartID) const;
    // The link of a new note from the active view; false without an active part.
    struct NewLink {
        std::shared_ptr<ScriptPart> part;
        QString word;
        qint64 location = 0, length = 0, position = 0;
    };
    bool linkForNewNote(qint64 noteKind, bool dialogueNumberOnAllTypes, NewLink& link) const;
    void addDialogueChange(qint64 changeType, const QString& characterName, const QString& undoName);
    // Empties the active view's selection, forgets it and switches the five buttons off.
    void endNoteAddition();
    int runNoteEditor(NoteEditor editor, const std::shared_ptr<ActionNote>& note,
                      const std::shared_ptr<DialogChange>& change);
    void afterDialogueEditor(NoteEditor editor, const std::shared_ptr<DialogChange>& change, int result);

    QList<std::shared_ptr<ScriptPart>> m_shotScriptParts;
    QList<CameraLineViewController*> m_cameraLineViews;
    ShotWindowHost* m_shotWindowDelegate = nullptr;
    bool m_showCoverage = false;
    ScriptTextView* m_activeScriptTextView = nullptr;
    Production* m_production = nullptr;
    QList<ScriptTextView*> m_scriptTextViews;
    QList<ActionNoteViewController*> m_actionNoteViews;
    QList<DialogueChangeViewController*> m_dialogChangeViews;
    NoteEditorRunner m_noteEditorRunner;
    CharacterPicker m_characterPicker;
    QList<std::shared_ptr<ActionNote>> m_retainedActionNotes;
    QList<std::shared_ptr<DialogChange>> m_retainedDialogChanges;
    QList<std::shared_ptr<Camera>> m_retainedCameras;
    QList<std::shared_ptr<CameraLine>> m_retainedCameraLines;
    QList<std::shared_ptr<CameraSetting>> m_retainedCameraSettings;
    bool m_skipIt = false;
    qsizetype m_cameraCount = 0;
    bool m_readyForAction = false;
    QPointF m_mouseStartedAt;
    QList<std::shared_ptr<CameraLinePart>> m_cameraLinePartsWithLink;

    QPointer<ShotScriptView> m_view;
    QList<QWidget*> m_pageMarkViews;
    QHash<qint64, ScriptTextView*> m_viewForPartID;
    QSet<const ScriptTextView*> m_dualRightViews;
    // Whether a loaded scene's parts show their text (its scene was cached and included).
    QHash<qint64, bool> m_sceneShowsText;
};
