#pragma once

#include "platform/widgets/WindowController.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class Character;
class DocumentDelegate;
class DualTableViewScrollView;
class ListTableModel;
class Production;
class QItemSelectionModel;
class QPushButton;
class Scene;
class SceneCharacterNote;

namespace Ui
{
class CharacterNotesWindowController;
}

// One character's wardrobe, hair, makeup and props notes scene by scene: the included current
// scenes in which the character has notes, the scene number, heading and script day in a fixed
// table and the four departments' items and notes in a wide one beside it. Items and notes are
// edited in place and saved at once; typed items the character's smart list lacks join it. The
// rows are fixed when the window opens. One window per character.
class CharacterNotesWindowController : public WindowController
{
    Q_OBJECT

public:
    static constexpr const char* WindowNibName = "CharacterNotesWindowController";

    CharacterNotesWindowController(const QString& windowNibName, DocumentDelegate* documentDelegate,
                                   Production* production, std::shared_ptr<Character> character);
    ~CharacterNotesWindowController() override;

    // The character's open window comes to the front, else a new one is attached and shown.
    static CharacterNotesWindowController* showForCharacter(DocumentDelegate* document,
                                                            Production* production,
                                                            const std::shared_ptr<Character>& character);

    // The fixed table's columns, then the wide table's.
    static const QStringList& fixedColumns();
    static const QStringList& columns();

    qint64 characterID() const;
    const QList<std::shared_ptr<Scene>>& scenes() const { return m_scenes; }
    const QString& currentSortOrder() const { return m_currentSortOrder; }
    DualTableViewScrollView* lstSceneNotes() const;
    DualTableViewScrollView* lstSceneNotesFixed() const;
    QPushButton* cmdDone() const;
    QPushButton* pickerButton(qint64 departmentID) const;
    ListTableModel* model() const { return m_model; }
    QItemSelectionModel* selection() const { return m_selection; }

    QString windowTitleForDocumentDisplayName() const;
    // The first note of the scene in the department (1 wardrobe, 2 hair, 3 makeup, 4 props).
    std::shared_ptr<SceneCharacterNote> noteForSceneID(qint64 sceneID, qint64 departmentID) const;
    QString objectValue(int row, const QString& column) const;
    // An edit of a wide-table cell; fixed columns take none.
    void setObjectValue(int row, const QString& column, const QVariant& value);
    // A click on a fixed column's header orders the rows by it.
    void sortBy(const QString& identifier);
    void sortList();
    // The smart-list picker of the selected row's note of the department.
    void selectItems(qint64 departmentID);
    int selectedRow() const;
    void done();

private:
    void collectRows();
    void reloadTables();
    bool writable() const;

    std::unique_ptr<Ui::CharacterNotesWindowController> m_ui;
    QPointer<DocumentDelegate> m_documentDelegate;
    Production* m_production = nullptr;
    std::shared_ptr<Character> m_character;
    QList<std::shared_ptr<SceneCharacterNote>> m_characterNotes;
    QList<std::shared_ptr<Scene>> m_scenes;
    // The scene cells' texts (heading and slug), worked out once when the rows are collected.
    QHash<qint64, QString> m_sceneTexts;
    // The first note of each scene and department.
    QHash<QPair<qint64, qint64>, std::shared_ptr<SceneCharacterNote>> m_noteIndex;
    QString m_currentSortOrder;
    ListTableModel* m_model = nullptr;
    QItemSelectionModel* m_selection = nullptr;
};
