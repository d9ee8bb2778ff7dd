#pragma once

#include <QDialog>
#include <QList>

#include <functional>
#include <memory>

class Character;
class Production;
class QButtonGroup;
class QListWidget;
class QPushButton;
class QWidget;

namespace Ui
{
class CharacterSelectorWindowController;
}

// The modal selector of characters for a scene: every character of the production, in character
// number order ("<number> - <name>" a row, several rows selectable), and how the chosen ones are in
// the scene (on screen, off screen, non-speaking). Save hands the selected row indexes and the type
// (1, 2, 3) to the scene window and ends the run with 1; with nothing selected it says so and stays
// open. Closing ends the run with 0 and adds nothing. The characters are held while it is open.
class CharacterSelectorWindowController : public QDialog
{
    Q_OBJECT

public:
    static constexpr const char* WindowNibName = "CharacterSelectorWindowController";
    // Told the selected rows (ascending) and the in-scene type.
    using Selected = std::function<void(const QList<int>& rows, qint64 inSceneTypeID)>;

    CharacterSelectorWindowController(Production* production, const QString& sceneNumber, Selected selected,
                                      QWidget* parent = nullptr);
    ~CharacterSelectorWindowController() override;

    const QList<std::shared_ptr<Character>>& characters() const { return m_characters; }
    QListWidget* lstCharacters() const;
    QWidget* segInSceneType() const;
    QButtonGroup* segments() const { return m_segments; }
    QPushButton* cmdSave() const;

    void save();
    void done(int result) override;

private:
    void giveBack();

    std::unique_ptr<Ui::CharacterSelectorWindowController> m_ui;
    Production* m_production = nullptr;
    Selected m_selected;
    QList<std::shared_ptr<Character>> m_characters;
    QButtonGroup* m_segments = nullptr;
};
