#pragma once

#include <QList>
#include <QString>

#include <memory>

class CameraRoll;
class MediaLibrary;
class ShotWindowKind;
class VideoWindowKind;
class QMenuBar;
class QWidget;

// What a window asks of the application: its menus, the photo library, the live video and the shot
// windows of every document. The application (app/AppController) answers; windows reach it through
// shared() and never include the application itself.
class ApplicationDelegate
{
public:
    // The one application, or null while there is none (a window on its own in a test).
    static ApplicationDelegate* shared();

    // The master preferences database's path: the stored location, else the one the application
    // finds; empty without either.
    static QString preferencesDatabasePath();

    // A menu bar of the shared actions for a window.
    virtual QMenuBar* makeMenuBar(QWidget* parent) = 0;
    // The user's photo library (the Pictures folder), made on first use.
    virtual MediaLibrary& mediaLibrary() = 0;
    // Where the master preferences database is, found (or made) when no location is stored.
    virtual QString locatedPreferencesDatabase() const = 0;

    // ---- live video and the shot windows ----
    // The live video window, or null while the feed is off.
    virtual VideoWindowKind* videoWindowController() const = 0;
    // The video window writes a still there; nothing while the feed is off.
    virtual void capturePhotoToFile(const QString& path) = 0;
    // Sent by the video window after its capture device went away: a new video window replaces it.
    virtual void resetVideoWindow() = 0;
    // Sent by a shot window each time it becomes key, and when it closes.
    virtual void newShotWindowBecameKey(ShotWindowKind* window) = 0;
    virtual void shotWindowClosing(ShotWindowKind* window) = 0;
    // Sets the live-video, timecode, roll and capture items by their rules now.
    virtual void validateShotItems() = 0;
    // The open shot windows of every document, in document and window order.
    virtual QList<ShotWindowKind*> openShotWindows() const = 0;
    // A new camera roll or sound roll goes to every shot window of every document.
    virtual void updateCameraRoll(const std::shared_ptr<CameraRoll>& roll, qint64 cameraTypeID) = 0;
    virtual void updateSoundRollForOpenShots(const QString& soundRoll) = 0;

protected:
    ApplicationDelegate();
    virtual ~ApplicationDelegate();
    ApplicationDelegate(const ApplicationDelegate&) = delete;
    ApplicationDelegate& operator=(const ApplicationDelegate&) = delete;
};
