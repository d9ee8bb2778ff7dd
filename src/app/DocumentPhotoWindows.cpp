// The production's photo windows: the photo navigator, photo import and the representative photos
// of a take or a scene. Each opens a new window every time.
#include "app/AppController.h"
#include "app/Document.h"
#include "media/GrabPhotosWindowController.h"
#include "media/PhotoGrab.h"
#include "media/PhotoNavigatorWindowController.h"
#include "media/RepPhotosWindowController.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/widgets/FilePanel.h"
#include "ui/MediaLibrary.h"

void Document::photoNavigator()
{
    if (!m_production)
        return;
    // The lambda below holds this local name by reference, so it may only run while showWindow is
    // still running; it must not be stored for later.
    const QString name = QString::fromLatin1(PhotoNavigatorWindowController::WindowNibName);
    showWindow(
        name,
        [this, &name]() -> WindowController* {
            return new PhotoNavigatorWindowController(name, this, m_production.get());
        },
        false);
}

void Document::grabPhotos()
{
    if (!m_production)
        return;
    FilePanelRequest request;
    request.kind = FilePanelRequest::Kind::Open;
    request.title = LocalizedStrings::text("Grab Photos");
    // Without a shared application controller, a temporary media library supplies the pictures
    // folder.
    request.folder = AppController::shared() ? AppController::shared()->mediaLibrary().picturesFolder()
                                             : MediaLibrary().picturesFolder();
    request.allowedFileTypes = {QStringLiteral("jpg")};
    // Gathers the chosen paths that pass the still-photo test; the others are dropped without a
    // message.
    QStringList files;
    // A name typed into the panel is held to the same rule as the list.
    for (const QString& path : FilePanel::runForFiles(window(), request))
        if (PhotoFiles::isStill(path))
            files << path;
    // Reached with an empty list both when the panel was cancelled and when no chosen file was a
    // still. Neither opens a window.
    if (files.isEmpty())
        return;
    const QString name = QString::fromLatin1(GrabPhotosWindowController::WindowNibName);
    showWindow(
        name,
        [this, &name, &files]() -> WindowController* {
            // The file list is also held by reference, so the controller has to be made before
            // this method returns.
            return new GrabPhotosWindowController(name, this, m_production.get(), files);
        },
        false);
}

// Opens the same kind of window as showPhotosForSceneID, under the same window name; only the way
// the controller is made differs.
void Document::showPhotosForTakeID(qint64 takeID)
{
    if (!m_production)
        return;
    const QString name = QString::fromLatin1(RepPhotosWindowController::WindowNibName);
    showWindow(
        name,
        [this, &name, takeID]() -> WindowController* {
            return new RepPhotosWindowController(name, this, m_production.get(), takeID);
        },
        false);
}

void Document::showPhotosForSceneID(qint64 sceneID)
{
    if (!m_production)
        return;
    const QString name = QString::fromLatin1(RepPhotosWindowController::WindowNibName);
    showWindow(
        name,
        [this, &name, sceneID]() -> WindowController* {
            // Take and scene ids are both qint64, so a constructor could not tell them apart by
            // type. Scenes therefore go through this named function, while the plain constructor
            // is given a take id.
            return RepPhotosWindowController::forSceneID(name, this, m_production.get(), sceneID);
        },
        false);
}
