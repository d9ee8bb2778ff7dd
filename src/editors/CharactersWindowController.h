#pragma once

#include "editors/ListWindow.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class Character;
class DocumentDelegate;
class EditJournal;
class Production;
class QPushButton;
class QTableView;

namespace Ui
{
class CharactersWindowController;
}

// The production's characters: number, name, short name and actor, in number order. Characters
// are added at the end, inserted at a number (the unbroken run of numbers from there moves up),
// renumbered, moved, renamed (carried into the scenes' notes) and deleted; the list is written to
// and read from a character list file. Every change is saved at once and the open scene windows
// rebuild their character lists. One window per document.
class CharactersWindowController : public ListWindowController
{
    Q_OBJECT

public:
    static constexpr const char* WindowNibName = "CharactersWindowController";

    CharactersWindowController(const QString& windowNibName, DocumentDelegate* documentDelegate,
                               Production* production);
    ~CharactersWindowController() override;

    const QList<std::shared_ptr<Character>>& characters() const { return m_characters; }
    QTableView* lstCharacters() const;
    QPushButton* cmdInsert() const;
    QPushButton* cmdAdd() const;
    QPushButton* cmdDelete() const;
    QPushButton* cmdUp() const;
    QPushButton* cmdDown() const;
    QPushButton* cmdImport() const;
    QPushButton* cmdExport() const;
    QPushButton* cmdBreakdown() const;
    QPushButton* cmdDone() const;

    void configureButtons();
    void addCharacter();
    void insertCharacter();
    void deleteCharacter();
    void moveCharacterUp();
    void moveCharacterDown();
    // Opens the selected character's notes window, or brings its open one to the front.
    void characterBreakdown();
    void importCharacters();
    void exportCharacters();
    // An edit of a cell, by column identifier: "characterNumber", "characterName", "shortName",
    // "actorName".
    void setObjectValue(int row, const QString& column, const QVariant& value);
    // The cell's text.
    QString objectValue(int row, const QString& column) const;

private:
    // Runs the writes in one savepoint; a failure puts every kept character back as it was.
    bool write(const std::function<void(EditJournal&)>& writes);
    void sortAndReload();
    void beginEditingName(int row);
    int rowOf(const Character* character) const;
    void tellSceneWindows();
    // The shift up from number k through the unbroken run after it, saved as it goes.
    void shiftFrom(qint64 k);
    // The selected character and the one step rows away exchange numbers.
    void exchangeWithNeighbour(int step);
    std::shared_ptr<Character> newCharacter(qint64 number);

    std::unique_ptr<Ui::CharactersWindowController> m_ui;
    QList<std::shared_ptr<Character>> m_characters;
};
