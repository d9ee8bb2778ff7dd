// The windows one window folder opens from another: the document makes them, so that a window
// folder knows only its own windows and the floor under them.
#include "app/Document.h"
#include "editors/BreakdownNotesWindowController.h"
#include "editors/CompleteClipEditWindowController.h"
#include "editors/WildTrackEditWindowController.h"
#include "media/DrawingWindowController.h"
#include "media/PDFWindowController.h"
#include "platform/widgets/ModalDialog.h"
#include "revisions/ScriptPartWindowController.h"
#include "shootdays/SceneCreditWindowController.h"
#include "shootdays/SelectShootDayWindowController.h"

// Edits one clip in a modal window over the given parent and returns when that window is done. The
// flag alone picks the editor; the row itself is not asked whether it is a wild track.
void Document::runClipEditor(Production* production, const std::shared_ptr<CompleteClip>& row,
                             const QList<std::shared_ptr<CompleteClip>>& allClips, bool wildTrack,
                             QWidget* parent)
{
    if (wildTrack) {
        WildTrackEditWindowController editor(production, row, allClips, parent);
        ModalDialog::run(&editor);
    } else {
        CompleteClipEditWindowController editor(production, row, allClips, parent);
        ModalDialog::run(&editor);
    }
}

void Document::showBreakdownNotesForShot(Production* production,
                                         const QList<std::shared_ptr<ShotScene>>& scenesInShot,
                                         const QString& slate)
{
    BreakdownNotesWindowController::showForShot(this, production, scenesInShot, slate);
}

// The picker is a local object that outlives its modal run, so the chosen id can still be read
// from it afterwards. A run that ends with 0 gives 0, which callers must take as no shoot day
// chosen.
qint64 Document::chooseShootDay(Production* production, QWidget* parent)
{
    SelectShootDayWindowController picker(production, parent);
    return ModalDialog::run(&picker) != 0 ? picker.selectedShootDayID() : 0;
}

void Document::runSceneCredits(Production* production, const std::shared_ptr<Scene>& scene, QWidget* parent)
{
    SceneCreditWindowController credits(production, scene, nullptr, parent);
    ModalDialog::run(&credits);
}

// This editor is started through its own run method, not through ModalDialog::run as the clip and
// credit editors are.
void Document::runScriptPartEditor(const std::shared_ptr<ScriptPart>& part,
                                   const std::shared_ptr<Scene>& scene, Production* production, bool isNew,
                                   QWidget* parent)
{
    ScriptPartWindowController editor(part, scene, production, isNew, parent);
    editor.run();
}

WindowController* Document::openFileWindow(QObject* context,
                                           const std::function<void(const QString& path, bool pdf)>& shown)
{
    auto* editor = new PDFWindowController;
    // Connected before the window is shown, so a file reported while it opens is not missed. The
    // context object bounds the connection: once it is destroyed, the callback is no longer
    // called, so whatever the callback captures should live as long as the context.
    QObject::connect(editor, &PDFWindowController::fileShown, context, shown);
    // The controller is created on the heap because it outlives this call, and it is handed to the
    // document before it is shown.
    addWindowController(editor);
    editor->showWindow();
    return editor;
}

// Each call makes another viewer, even for an attachment that already has one open. Like the file
// window it is not modal, so the call returns while the viewer is still up.
void Document::openDrawingWindow(Production* production, const std::shared_ptr<Attachment>& attachment)
{
    auto* viewer = new DrawingWindowController(QString::fromLatin1(DrawingWindowController::WindowNibName),
                                               production, attachment);
    addWindowController(viewer);
    viewer->showWindow();
}
