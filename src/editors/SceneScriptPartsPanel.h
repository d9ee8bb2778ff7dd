#pragma once

#include "script/SceneScriptLayout.h"

#include <QList>
#include <QObject>
#include <QPoint>

#include <memory>

class Production;
class SceneScriptView;
class SceneWindowController;
class ScriptFieldsView;
class ScriptPart;

namespace Ui
{
class SceneWindowController;
}

// The scene window's script tab: the scene's script parts laid out as on the page, each a field a
// click selects and a double click edits. Parts are added after the selected one, deleted, moved
// up and down; with numbered dialogue the spoken parts are numbered again. The heading part
// follows the scene's int/ext, location and extension while the scene has a heading. The parts
// are held through the store with the shown scene. Every change is one savepoint of the window.
class SceneScriptPartsPanel : public QObject
{
    Q_OBJECT

public:
    SceneScriptPartsPanel(SceneWindowController& window, Ui::SceneWindowController& ui);

    // Reads the shown scene's parts, in page order, and lays them out with none selected.
    void loadScriptParts();
    void giveBackScriptParts();
    const QList<std::shared_ptr<ScriptPart>>& scriptParts() const { return m_scriptParts; }

    // Lays the scene's parts out again and shows them.
    void prepScript();
    const SceneScriptLayout::Result& scriptLayout() const { return m_scriptLayout; }
    ScriptFieldsView* scriptFieldsView() const { return m_fieldsView; }
    int selectedScriptPartIndex() const { return m_selectedScriptPartIndex; }
    void scriptPartSingleClicked(qint64 tag);
    void scriptPartDoubleClicked(qint64 tag);
    void highlightSelectedScriptPart();
    // Delete, up and down as the selection and the file allow.
    void setPartButtons();
    void addScriptPart();
    void deleteScriptPart();
    void scriptPartUp();
    void scriptPartDown();
    void hasHeadingChanged();
    // Keeps the heading part of a scene with a heading in step with its int/ext, location and
    // extension.
    void createSceneHeadingScriptPart();
    // Page order 1, 2, 3 … in list order; with renumber the dialogue numbers too.
    void resetScriptPartsPageOrder(bool renumber);

private:
    bool numbersDialogue() const;
    void editScriptPart(const std::shared_ptr<ScriptPart>& part, bool isNew);
    void moveScriptPart(int by);
    void changeHasHeading();
    void placeScriptView();
    // Scrolls back to where the user was before the rebuild, after this event.
    void scrollToVisibleSection();

    SceneWindowController& m_window;
    Ui::SceneWindowController& m_ui;
    Production* m_production;
    QList<std::shared_ptr<ScriptPart>> m_scriptParts;
    SceneScriptView* m_scriptView = nullptr;
    ScriptFieldsView* m_fieldsView = nullptr;
    SceneScriptLayout::Result m_scriptLayout;
    int m_selectedScriptPartIndex = -1;
    QPoint m_visibleSection;
};
