#pragma once

#include "import/PDFParsedScript.h"
#include "platform/widgets/WindowController.h"
#include "script/ScriptViewLayout.h"
#include "ui/DocumentWindowKinds.h"

#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class DocumentDelegate;
class Production;
class QDialog;
class QPushButton;
class QScrollArea;
class SceneScriptView;
class ScriptFieldsView;
class ScriptPart;

namespace Ui
{
class FullScriptWindowController;
}

// The whole script as one long scroll of 612-point pages: every part of every current scene at
// its element's indents, page rules with page numbers where the page changes, scene numbers
// beside the headings, act labels. Built once when it opens.
//
// In preview mode it shows a parsed script before it is written, with the parse's measured
// element positions in place of the production's indents (for the layout only: the store's
// elements are never changed). It is run modally by its caller: Proceed ends the run with 1,
// Cancel, Escape and the close box with 0, and the caller closes it afterwards.
class FullScriptWindowController : public WindowController, public FullScriptWindowKind
{
    Q_OBJECT

public:
    static constexpr const char* WindowNibName = "FullScriptWindowController";

    // The production's current script.
    FullScriptWindowController(const QString& windowNibName, DocumentDelegate* delegate,
                               Production* production);
    // A parsed script: its scenes in script order, its parts and its measured element positions.
    FullScriptWindowController(const QString& windowNibName, DocumentDelegate* delegate,
                               Production* production, const PDFParsedScript::SceneList& scenes,
                               const PDFParsedScript::ScriptPartList& parts,
                               const PDFParsedScript::ElementList& elements);
    ~FullScriptWindowController() override;

    bool isPreview() const { return m_scenes.has_value(); }
    QDialog* dialog() const;
    QScrollArea* scrScript() const;
    QPushButton* cmdProceed() const;
    QPushButton* cmdCancel() const;
    SceneScriptView* scriptView() const { return m_scriptView; }
    ScriptFieldsView* fieldsView() const { return m_fieldsView; }
    const ScriptViewLayout::Result& layout() const;

    // Builds the script view again from the scenes.
    void refreshView();
    // The part's line count in this view (and sets it on the part).
    qint32 determineScriptPartLines(ScriptPart& part) const;
    // Scrolls to (20, y) of the first field tagged with the key; no such field, no scroll.
    void jumpToSceneID(qint64 sceneID) override;
    void proceed();
    void cancel();
    // "file name - SCRIPT".
    QString windowTitleForDocumentDisplayName(const QString& displayName) const;
    // Runs the preview modally (through ModalDialog): 1 to write the revision, 0 to abandon it.
    int runPreview();

private:
    void setUpWindow();
    ScriptViewLayout makeLayout() const;
    QList<ScriptViewLayout::Scene> currentScenes(QList<std::shared_ptr<ScriptPart>>& shown) const;
    QList<ScriptViewLayout::Scene> previewScenes() const;

    std::unique_ptr<Ui::FullScriptWindowController> m_ui;
    QPointer<DocumentDelegate> m_documentDelegate;
    Production* m_production = nullptr;
    std::optional<PDFParsedScript::SceneList> m_scenes;
    PDFParsedScript::ScriptPartList m_scriptParts;
    PDFParsedScript::ElementList m_elements;
    SceneScriptView* m_scriptView = nullptr;
    ScriptFieldsView* m_fieldsView = nullptr;
};
