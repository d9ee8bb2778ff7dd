#pragma once

#include <QList>

#include <memory>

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
