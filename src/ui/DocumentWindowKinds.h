#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

class CameraRoll;
class Scene;
class ShotScene;

// The kinds of window a document reaches by what they are rather than by their class: a window
// controller of the document that also derives from one of these takes part in the document's
// refresh and close operations of that kind.

// A shot window: the scenes its shot covers, and its refresh after takes or slates changed.
class ShotWindowKind
{
public:
    virtual ~ShotWindowKind() = default;
    // The ShotScene rows of the window's shot, in shot order.
    virtual QList<std::shared_ptr<ShotScene>> scenesInShot() const = 0;
    // Reloads the takes, other slates and wild tracks and redraws the lined-script pane.
    virtual void refreshShot() = 0;
    // A ROLL or CUT in another window wrote takes of the shot (a wild track or not); its clips of
    // the listed camera types got clip numbers. A window that cannot tell what that changes for it
    // refreshes as a whole.
    virtual void takesOfShotWritten(qint64 /*shotID*/, bool /*wildTrack*/,
                                    const QList<qint64>& /*numberedCameraTypes*/)
    {
        refreshShot();
    }

    // What the application's live-video, roll and capture commands use. The window tells the
    // application when it becomes key (AppController::newShotWindowBecameKey) and when it closes
    // (AppController::shotWindowClosing), and after its own ROLL or CUT has it validate its items
    // again (AppController::validateShotItems). A window that takes no part keeps these defaults.
    //
    // Whether the window is linked to the live video window; while it is, it offers its still
    // capture.
    virtual bool videoIsLive() const { return false; }
    virtual void setVideoIsLive(bool /*live*/) {}
    // True while a take is rolling, and the tag of the roll command that started it: 1 take,
    // 2 pick-up, 3 continuous.
    virtual bool takeRolling() const { return false; }
    virtual int takeTypeRolling() const { return 0; }
    // Starts a take of the tag's kind, or cuts the rolling take of that kind.
    virtual void rollCamera(int /*tag*/) {}
    // Captures a still of the current take through AppController::capturePhotoToFile.
    virtual void capturePhoto() {}
    // The roll goes on the first camera column whose camera has that type.
    virtual void updateCameraRoll(const std::shared_ptr<CameraRoll>& /*roll*/, qint64 /*cameraTypeID*/) {}
    // The sound roll goes on every camera column.
    virtual void updateSoundRoll(const QString& /*soundRoll*/) {}
};

// The application's one live video window, fed by a capture device. It is made through
// AppController::setVideoWindowMaker and is also a WindowController.
class VideoWindowKind
{
public:
    // Posted when a still the video window captured has been written (userInfo "Path").
    static constexpr const char* PhotoCapturedNotification = "LiveVidePhotoCapturedNotfication";
    virtual ~VideoWindowKind() = default;
    // Shows the window and brings it to the front; hides it.
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual bool isVisible() const = 0;
    // Feeds the window from the capture device of that identifier; an empty identifier removes the
    // video input.
    virtual void setSelectedVideoDevice(const QByteArray& deviceID) = 0;
    // Writes a JPEG still of the live picture to the path.
    virtual void capturePhotoToFile(const QString& path) = 0;
    // Whether a still can come at all: a capture device feeds the window.
    virtual bool hasVideoDevice() const { return true; }
};

// The timecode grab window: run modally, it stores the timecode clock through the application's
// setters. It is made through AppController::setGrabTimecodeWindowMaker and is also a
// WindowController.
class GrabTimecodeWindowKind
{
public:
    virtual ~GrabTimecodeWindowKind() = default;
    virtual void runModal() = 0;
};

// A scene window: the scene it shows.
class SceneWindowKind
{
public:
    virtual ~SceneWindowKind() = default;
    virtual std::shared_ptr<Scene> scene() const = 0;
    // Shows the scene (holding it) and gives back the scene shown before.
    virtual void setScene(const std::shared_ptr<Scene>& scene) = 0;
    // Rebuilds what depends on the character list.
    virtual void charactersDidChange() = 0;
};

// The whole-script window.
class FullScriptWindowKind
{
public:
    virtual ~FullScriptWindowKind() = default;
    virtual void jumpToSceneID(qint64 sceneID) = 0;
};

// The shoot-days window.
class ShootDaysWindowKind
{
public:
    virtual ~ShootDaysWindowKind() = default;
    // Reads its day buttons and the selected shoot day again.
    virtual void refreshView() = 0;
};
