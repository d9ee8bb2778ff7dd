#pragma once

#include "editors/BreakdownNote.h"
#include "platform/widgets/WindowController.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

class DocumentDelegate;
class Production;
class QPushButton;
class QTableView;
class SceneCharacterNote;
class ShotScene;
class TextTableModel;

namespace Ui
{
class BreakdownNotesWindowController;
}

// The breakdown notes of the scenes a shot covers, read-only: the department notes of each scene's
// characters (wardrobe, hair, makeup, props) and the scene's own notes (extras, set, effects,
// tracking, transition), scene by scene in the shot's order. The notes are collected once, when the
// window is made. One window per shot and document; not modal.
//
// Rows are as tall as their wrapped texts; the heights are measured when the tables fill and when a
// column is resized. Closing a window whose lists are scrolled away from the top first scrolls them
// back and closes a tenth of a second later.
class BreakdownNotesWindowController : public WindowController
{
    Q_OBJECT

public:
    static constexpr const char* WindowNibName = "BreakdownNotesWindowController";
    // The delayed close after a scroll back to the top, in milliseconds.
    static constexpr int DelayedCloseMs = 100;

    BreakdownNotesWindowController(const QString& windowNibName, DocumentDelegate* documentDelegate,
                                   Production* production, QList<std::shared_ptr<ShotScene>> scenesInShot,
                                   const QString& slate);
    ~BreakdownNotesWindowController() override;

    // The shot's window of the document comes to the front (a window whose first scene row belongs
    // to the same shot), else a new one is made, attached and shown. Null without scene rows.
    static BreakdownNotesWindowController* showForShot(DocumentDelegate* document, Production* production,
                                                       const QList<std::shared_ptr<ShotScene>>& scenesInShot,
                                                       const QString& slate);

    const QList<std::shared_ptr<ShotScene>>& scenesInShot() const { return m_scenesInShot; }
    void setScenesInShot(const QList<std::shared_ptr<ShotScene>>& scenes) { m_scenesInShot = scenes; }
    const QList<std::shared_ptr<SceneCharacterNote>>& allNotes() const { return m_allNotes; }
    const QList<BreakdownNote>& allBreakdownNotes() const { return m_allBreakdownNotes; }

    QTableView* lstSceneCharacterNotes() const;
    QTableView* lstSceneNotes() const;
    QPushButton* cmdDone() const;
    TextTableModel* characterNotesModel() const { return m_characterNotesModel; }
    TextTableModel* sceneNotesModel() const { return m_sceneNotesModel; }

    QString windowTitleForDocumentDisplayName() const;
    // The close box's question: true when no list had to be scrolled back to its first row.
    bool windowShouldClose();
    void closeSelf();
    // The Done button: closes without the scroll back.
    void done();

private:
    void collectNotes();
    QList<QStringList> characterNoteRows();
    void fillTables();

    std::unique_ptr<Ui::BreakdownNotesWindowController> m_ui;
    QPointer<DocumentDelegate> m_documentDelegate;
    Production* m_production = nullptr;
    QString m_slate;
    QList<std::shared_ptr<ShotScene>> m_scenesInShot;
    QList<std::shared_ptr<SceneCharacterNote>> m_allNotes;
    QList<BreakdownNote> m_allBreakdownNotes;
    TextTableModel* m_characterNotesModel = nullptr;
    TextTableModel* m_sceneNotesModel = nullptr;
    bool m_closePending = false;
};
