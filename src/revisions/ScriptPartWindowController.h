#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include <memory>

class CharacterInScene;
class Production;
class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class Scene;
class ScriptPart;

namespace Ui
{
class ScriptPartWindowController;
}

// The small modal editor of one script part of a scene: its page, its type (only while the part
// is new), for a speech its character and the character's modifier, and its text. Every change is
// written to the part at once; there is no cancel. The page and the text are written when their
// edit ends (Return, focus leaving, the editor closing); a new page is carried to the following
// parts of the scene that were on the part's old page. On a read-only file the saves write
// nothing and the fields keep what was typed.
class ScriptPartWindowController : public QDialog
{
    Q_OBJECT

public:
    static constexpr const char* WindowNibName = "ScriptPartWindowController";

    // Segments of segType and the part types they stand for; -1 for none.
    static int segmentForPartType(qint64 partType);
    static qint64 partTypeForSegment(int segment);

    ScriptPartWindowController(const std::shared_ptr<ScriptPart>& part, const std::shared_ptr<Scene>& scene,
                               Production* production, bool isNew, QWidget* parent = nullptr);
    ~ScriptPartWindowController() override;

    QLineEdit* tfPage() const;
    QWidget* segType() const;
    QButtonGroup* segments() const { return m_segments; }
    QWidget* vCharacter() const;
    QComboBox* cmbCharacter() const;
    QLineEdit* tfModifier() const;
    QPlainTextEdit* txtText() const;
    QPushButton* cmdDone() const;
    // The scene's characters, one per character, by name.
    QList<QString> characterNames() const { return m_characterNames; }

    // Runs the editor modally (through ModalDialog).
    int run();

    // The controls' actions.
    void typeSelected(int segment);
    void characterSelected(int index);
    void modifierChanged(const QString& text);
    void pageEditingEnded();
    void textEditingEnded();
    void doneClicked();

    // Ends any edit in progress (its value is written), then closes.
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill();
    void showCharacterControls(bool shown);
    void save();

    std::unique_ptr<Ui::ScriptPartWindowController> m_ui;
    std::shared_ptr<ScriptPart> m_part;
    std::shared_ptr<Scene> m_scene;
    Production* m_production = nullptr;
    QButtonGroup* m_segments = nullptr;
    QList<QString> m_characterNames;
    bool m_filling = false;
};
