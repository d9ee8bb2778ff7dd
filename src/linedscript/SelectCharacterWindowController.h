#pragma once

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui
{
class SelectCharacterWindowController;
}

class CharacterInScene;
class Production;
class QListView;
class QStringListModel;

// Picks one character of a scene, leaving out one name (exactly, letter case and blanks
// counting). The list is in name order without regard to case. A click ends the dialog Accepted
// with selectedCharacterID() the character's key (not its scene row's); closing ends it Rejected
// with 0, which the caller takes as no pick. It writes nothing.
class SelectCharacterWindowController : public QDialog
{
    Q_OBJECT

public:
    SelectCharacterWindowController(Production* production, qint64 sceneID,
                                    const QString& ignoreCharacterName, QWidget* parent = nullptr);
    ~SelectCharacterWindowController() override;

    qint64 selectedCharacterID() const { return m_selectedCharacterID; }
    QListView* characterList() const;
    // The names offered, in their order.
    QStringList names() const;

private:
    void tableViewSelectionDidChange();

    std::unique_ptr<Ui::SelectCharacterWindowController> m_ui;
    Production* m_production = nullptr;
    QList<std::shared_ptr<CharacterInScene>> m_charactersInScene;
    QStringListModel* m_model = nullptr;
    qint64 m_selectedCharacterID = 0;
};
