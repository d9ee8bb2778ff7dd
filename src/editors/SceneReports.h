#pragma once

#include <QList>
#include <QString>

class DocumentDelegate;
class QWidget;
class SceneWindowController;

// The four reports of one scene that the Reports menu offers while a scene window is in front: its
// facing and lined script pages joined into one PDF (tag 1), its script pages alone (tag 2), its
// editor's log (tag 3) and its coverage (tag 4). The PDF goes to the run's private folder and is
// handed to the desktop to open; the log and the coverage go through the print dialog.
namespace SceneReports
{

// The scene window whose window that is, among the documents' windows; null for none.
SceneWindowController* sceneWindowOf(const QList<DocumentDelegate*>& documents, const QWidget* window);
// The item's title for the scene; empty for a tag that is none of the four.
QString menuTitle(int tag, const QString& sceneNumber);
// Runs the report of the tag for the window's scene.
void run(SceneWindowController& window, int tag);

// Tag 1 with the facing pages and the lined pages' lines and notes, tag 2 the script pages alone.
void menuRSLinedScript(SceneWindowController& window, int tag);
void menuRSEditorsLog(SceneWindowController& window);
void menuRSCoverage(SceneWindowController& window);
// Where the joined PDF of the window's scene is written.
QString linedScriptPath(const SceneWindowController& window);

} // namespace SceneReports
