#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class Production;
class SceneCharacterNote;
class SceneNotesModel;
class SceneWindowController;

namespace Ui
{
class SceneWindowController;
}

// The scene window's department notes tab: for each character of the scene and department, its
// items and free notes, edited in place; the items also join the character's smart list. Items
// are picked from that list, and the notes of another scene sharing a character are copied over.
// The notes are held through the store while the tab shows and given back when it is left. Every
// change is one savepoint of the window.
class SceneNotesTab : public QObject
{
    Q_OBJECT

public:
    SceneNotesTab(SceneWindowController& window, Ui::SceneWindowController& ui);

    // Reads the scene's notes, by character number and department; a second general props note
    // gives its texts to the first and goes.
    void loadSceneCharacterNotes();
    void giveBackNotes();
    const QList<std::shared_ptr<SceneCharacterNote>>& sceneCharacterNotes() const
    {
        return m_sceneCharacterNotes;
    }

    // The edit of a note's items (which also join the character's smart list) or free notes.
    void setNoteText(int row, bool items, const QString& text);
    // Copies the notes of a scene picked among those sharing a character with this one.
    void copyCharacterNotesFromScene();
    // Runs the item picker on the selected note row; the items chosen there join the note.
    void selectCharacterItems();

private:
    SceneWindowController& m_window;
    Ui::SceneWindowController& m_ui;
    Production* m_production;
    QList<std::shared_ptr<SceneCharacterNote>> m_sceneCharacterNotes;
    SceneNotesModel* m_notesModel = nullptr;
};
