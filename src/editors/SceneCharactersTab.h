#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class CharacterInScene;
class Production;
class SceneCharactersModel;
class SceneWindowController;

namespace Ui
{
class SceneWindowController;
}

// The scene window's characters tab: the characters in the scene, by number, each with its
// in-scene type (on screen, off screen, non-speaking), which is edited in place. Characters join
// from the character selector, each with the department notes it lacks in the scene, and leave
// after the user's confirmation. The rows are held through the store while the tab shows and given
// back when it is left. Every change is one savepoint of the window.
class SceneCharactersTab : public QObject
{
    Q_OBJECT

public:
    SceneCharactersTab(SceneWindowController& window, Ui::SceneWindowController& ui);

    void loadCharactersInScene();
    void giveBackCharacters();
    const QList<std::shared_ptr<CharacterInScene>>& charactersInScene() const { return m_charactersInScene; }

    // Runs the character selector; the chosen characters join the scene.
    void addCharacters();
    // The selector's choice: rows of the production's characters by number, and the in-scene type.
    void charactersSelected(const QList<int>& rows, qint64 inSceneTypeID);
    void deleteCharacter();
    // The edit of a row's in-scene type, with the label chosen or typed.
    void setInSceneType(int row, const QString& label);

private:
    // Creates the department notes 1 to 4 the character lacks in the scene, and with props also the
    // scene's general props note when it has none.
    void addMissingNotes(qint64 characterID, bool withGeneralProps);

    SceneWindowController& m_window;
    Ui::SceneWindowController& m_ui;
    Production* m_production;
    QList<std::shared_ptr<CharacterInScene>> m_charactersInScene;
    SceneCharactersModel* m_charactersModel = nullptr;
};
