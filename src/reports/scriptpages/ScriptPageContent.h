#pragma once

#include "reports/scriptpages/CameraLinePlacement.h"
#include "reports/scriptpages/NoteBoxPlacement.h"
#include "reports/scriptpages/ScriptTextPlacement.h"
#include "store/Borrowing.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

class ActionNote;
class DialogChange;
class Production;
class Scene;
class SceneCoverage;
class ScriptPart;

// Everything one printed script page shows, gathered from the store once: the watermark and the
// title, the settings of the lined script print, the current scenes with a part on the script page
// and their printable parts with the act lines, and with lines and notes the notes with a caption
// and the camera lines of the shots covering those scenes, with the colours they are drawn in.
// Nothing here changes a record: the working state of the layout lives in its plan. The scenes, the
// parts and the notes are held from the store until the content goes.
class ScriptPageContent
{
public:
    struct Note {
        std::shared_ptr<ActionNote> actionNote;
        std::shared_ptr<DialogChange> dialogChange;
        scriptpage::BoxNote box;
    };

    ScriptPageContent(Production* production, const QString& scriptPage, bool includeLinesAndNotes);
    ~ScriptPageContent();
    ScriptPageContent(const ScriptPageContent&) = delete;
    ScriptPageContent& operator=(const ScriptPageContent&) = delete;

    const QString& scriptPage() const { return m_scriptPage; }
    bool includeLinesAndNotes() const { return m_includeLinesAndNotes; }
    const QString& watermark() const { return m_watermark; }
    // "title - revision": the production's title and the newest revision's description.
    const QString& productionTitle() const { return m_productionTitle; }
    bool showShotLookOnCameraLines() const { return m_style.showShotLook; }
    bool showCameraBodyOnCameraLines() const { return m_style.showCameraBody; }
    bool showActionNotes() const { return m_showActionNotes; }
    bool showDialogueChanges() const { return m_showDialogueChanges; }

    const QList<std::shared_ptr<Scene>>& scenesOnThisPage() const { return m_scenes.records(); }
    const QList<std::shared_ptr<ScriptPart>>& allScriptPartsForScenesOnThisPage() const { return m_allParts; }
    // The positions among those of the parts whose page number is the script page, in order.
    const QList<qsizetype>& scriptPartsOnThisPage() const { return m_partsOnPage; }
    const QList<Note>& actionNotes() const { return m_actionNotes; }
    const QList<Note>& dialogueChanges() const { return m_dialogueChanges; }
    // Sorted as the coverage orders them; each row's zone is the one it is placed in (1 to 5).
    const QList<std::shared_ptr<SceneCoverage>>& cameraLines() const { return m_cameraLines; }

    const scriptpage::ElementGeometry& elements() const { return m_elements; }
    const scriptpage::LineStyle& lineStyle() const { return m_style; }
    // The scene of a part on the page; null when it is not among them.
    const Scene* sceneOf(qint64 sceneID) const { return m_sceneByID.value(sceneID, nullptr); }

private:
    void gatherParts(Production& production);
    void gatherNotes(Production& production);
    void gatherCameraLines(Production& production);

    QString m_scriptPage;
    bool m_includeLinesAndNotes = false;
    QString m_watermark;
    QString m_productionTitle;
    bool m_showActionNotes = false;
    bool m_showDialogueChanges = false;
    Borrowing<Scene> m_scenes;
    Borrowing<ScriptPart> m_heldParts;
    Borrowing<ActionNote> m_heldActionNotes;
    Borrowing<DialogChange> m_heldDialogChanges;
    QHash<qint64, const Scene*> m_sceneByID;
    QList<std::shared_ptr<ScriptPart>> m_allParts;
    QList<qsizetype> m_partsOnPage;
    QList<Note> m_actionNotes;
    QList<Note> m_dialogueChanges;
    QList<std::shared_ptr<SceneCoverage>> m_cameraLines;
    scriptpage::ElementGeometry m_elements;
    scriptpage::LineStyle m_style;
};
