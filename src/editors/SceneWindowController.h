#pragma once

#include "platform/widgets/WindowController.h"
#include "ui/DocumentWindowKinds.h"

#include <QColor>
#include <QList>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class DocumentDelegate;
class Production;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class Scene;
class QTableView;
class SceneCharactersTab;
class SceneNotesTab;
class SceneScriptPartsPanel;
class SceneShotsTab;
class SceneAttachmentsTab;
class ShootDay;

namespace Ui
{
class SceneWindowController;
}

// One scene of the production, edited in place: number, revision, page, act, heading, script
// chronology, scripted and running times, credits, and the scene's tabs. Every edit is written as
// soon as it ends. The window holds the shown scene and its script parts through the store's
// holder counts and gives them back when it shows another scene or closes. The script parts and
// the characters, notes, shots and attachments tabs are parts of their own (SceneScriptPartsPanel,
// SceneCharactersTab, SceneNotesTab, SceneShotsTab, SceneAttachmentsTab).
//
// The window's colour tells the scene's state: the default window with blue chronology and time
// boxes for an included current scene, orange window and boxes for an omitted one, a red window for
// a previous version and a cyan one for a wish-list scene.
class SceneWindowController : public WindowController, public SceneWindowKind
{
    Q_OBJECT

public:
    static constexpr const char* WindowNibName = "SceneWindowController";

    SceneWindowController(DocumentDelegate& document, Production* production, bool isWishList);
    ~SceneWindowController() override;

    // ---- SceneWindowKind ----
    std::shared_ptr<Scene> scene() const override { return m_scene; }
    void setScene(const std::shared_ptr<Scene>& scene) override;
    // The production's characters changed: the characters tab shows them afresh.
    void charactersDidChange() override;

    DocumentDelegate* documentDelegate() const;
    Production* production() const { return m_production; }
    bool isWishList() const { return m_wishListScene; }
    // The number of the shown tab (1 for the first), 0 before any, -1 once closed.
    int selectedTab() const { return m_selectedTab; }

    QString windowTitleForDocumentDisplayName() const;
    void sceneNext();
    void scenePrevious();
    void setCurrentTab(int tab);
    void lockFieldsForIncludedOmitted();
    void populateVariance();
    void setEighthsCreditedColor();
    void showScript();
    // The end-of-edit rules of the scene's line fields.
    void controlTextDidEndEditing(QLineEdit* field);
    // Asks the production window to redraw this scene's row where it shows the named value
    // ("sceneNumber", "intExtDescription", "locationTitle", "extension", "scriptDay",
    // "scriptedEighths", "estimatedMinSec"); any other name, or the wish list, redraws nothing.
    void refreshSceneInScenesListForColumn(const QString& name);
    // Omits an included scene or includes an omitted one, after the user's confirmation, logging the
    // cut or the addition of its eighths on a chosen shoot day.
    void omitIncludeScene();
    // Runs the crediting window on the scene, then shows the scene afresh.
    void creditScene();

    // ---- the characters and department notes tabs ----
    QTableView* lstCharacters() const;
    QPushButton* cmdCharacterAdd() const;
    QPushButton* cmdCharacterDelete() const;
    QTableView* lstSceneCharacterNotes() const;
    QPushButton* cmdCopyFromScene() const;
    QPushButton* cmdSelectItems() const;

    // ---- what the tabs share ----
    bool readOnly() const;
    // Ends the edit in the focused field, which writes it.
    void endEditing();
    // Writes the edit of the shown scene and saves it, unless the production may not be changed.
    void saveScene(const std::function<void(Scene&)>& edit);
    // Runs a command of several writes in one savepoint. A refused write rolls the command back:
    // the shown scene, and every record the command named through `touched`, show the file again.
    bool runCommand(const char* name,
                    const std::function<void(std::vector<std::function<void()>>& touched)>& body);
    // Wish-list scenes in the order they were entered. The store's own order moves a scene that was
    // read again to its end, so stepping by it could go back and forth between two scenes.
    static void inOrderOfEntry(QList<std::shared_ptr<Scene>>& scenes);
    // Shows the scene afresh, as it is stored, keeping the shown tab.
    void showSceneAgain();

    // ---- the script tab and the tabs with lists of their own ----
    SceneScriptPartsPanel* scriptPartsPanel() const { return m_scriptPartsPanel; }
    SceneCharactersTab* charactersTab() const { return m_charactersTab; }
    SceneNotesTab* notesTab() const { return m_notesTab; }

    // ---- the shots, wild tracks and attachments tabs ----
    SceneShotsTab* shotsTab() const { return m_shotsTab; }
    SceneAttachmentsTab* attachmentsTab() const { return m_attachmentsTab; }
    QTableView* lstShotsForScene() const;
    QTableView* lstWildTracksForScene() const;
    QPushButton* cmdCircleTakePhotos() const;

    // The background colours of the window and of the chronology and running-time boxes, as shown.
    QColor windowColor() const;
    QColor chronologyColor() const { return m_boxColor; }

    // Outlets.
    QLineEdit* tfSceneNumber() const;
    QComboBox* cmbRevisionDescription() const;
    QLineEdit* tfScriptPageNumber() const;
    QComboBox* cmbAct() const;
    QCheckBox* chkOweInserts() const;
    QPushButton* cmdOmit() const;
    QPushButton* cmdDone() const;
    QCheckBox* chkHasHeading() const;
    QComboBox* cmbIntExtDescription() const;
    QComboBox* cmbLocationDescription() const;
    QLineEdit* tfExtension() const;
    QFrame* vChronology() const;
    QFrame* vERT() const;
    QLineEdit* tfScriptDay() const;
    QLineEdit* tfScriptDate() const;
    QComboBox* cmbScriptDayOfWeek() const;
    QLineEdit* tfScriptTime() const;
    QLineEdit* tfShootDayStarted() const;
    QLineEdit* tfScriptedEighths() const;
    QLineEdit* tfScriptedPages() const;
    QLineEdit* tfEstimatedMinutes() const;
    QLineEdit* tfEstimatedSeconds() const;
    QLineEdit* tfShootDayCredited() const;
    QPushButton* cmdCreditScene() const;
    QLineEdit* tfEighthsCredited() const;
    QLineEdit* tfPagesCredited() const;
    QLineEdit* tfActualMinutes() const;
    QLineEdit* tfActualSeconds() const;
    QLineEdit* tfVarianceMinutes() const;
    QLineEdit* tfVarianceSeconds() const;
    QPushButton* cmdSceneNext() const;
    QPushButton* cmdScenePrevious() const;
    QPushButton* cmdShowScript() const;
    QTabWidget* tbTabs() const;
    QLabel* lblCameraLinesWarning() const;
    QPushButton* cmdScriptPartAdd() const;
    QPushButton* cmdScriptPartDelete() const;
    QPushButton* cmdScriptPartUp() const;
    QPushButton* cmdScriptPartDown() const;
    // The nine note views, in the order slug, extras, set, effects, transition, tracking, editor
    // notes, owe notes, questions.
    QList<QPlainTextEdit*> noteViews() const;

private:
    void giveBackScene();
    void closing();
    void fillComboBoxes();
    void showStatusColours();
    void setWindowColor(const QColor& color);
    void setBoxColor(const QColor& color);
    void setNavigationButtons(const QList<std::shared_ptr<Scene>>& list);
    void step(int direction);
    void noteDidEndEditing(QPlainTextEdit* view);
    void runningTimeDidEndEditing(QLineEdit* minutes, QLineEdit* seconds, bool estimated);
    void sceneNumberDidEndEditing();
    void scriptPageNumberDidEndEditing();
    void scriptDayDidEndEditing();
    void scriptDateDidEndEditing();
    void scriptedLengthDidEndEditing(QLineEdit* field);
    void locationDidEndEditing();
    void actDidEndEditing();
    void comboBoxSelectionDidChange(QComboBox* comboBox, int index);
    // Puts the field back to the scene's stored text and gives it the focus after this event.
    void refuseEdit(QLineEdit* field, const QString& stored);
    // Logs a change of the scene's scripted length by hand, on the day or, without one, on day 0 today.
    void insertEighthsChange(qint64 changeType, qint64 eighths, const std::shared_ptr<ShootDay>& day);

    std::unique_ptr<Ui::SceneWindowController> m_ui;
    QPointer<DocumentDelegate> m_documentDelegate;
    Production* m_production = nullptr;
    bool m_wishListScene = false;
    std::shared_ptr<Scene> m_scene;
    // The holder of the shown scene (one entry at most) and of its script parts, in page order.
    QList<std::shared_ptr<Scene>> m_sceneHolder;
    bool m_skipIt = false;
    // An end-of-edit rule is running (its alerts move the focus, which must not start another).
    bool m_ending = false;
    int m_selectedTab = 0;
    QColor m_windowColor;
    QColor m_boxColor;
    SceneShotsTab* m_shotsTab = nullptr;
    SceneAttachmentsTab* m_attachmentsTab = nullptr;
    SceneCharactersTab* m_charactersTab = nullptr;
    SceneNotesTab* m_notesTab = nullptr;
    SceneScriptPartsPanel* m_scriptPartsPanel = nullptr;
};
