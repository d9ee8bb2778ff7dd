/*
 * Shows a whole script in a scrolling window, either the production's current scenes or, as a
 * preview, the scenes and parts of a parsed import. Both constructors build the form first and
 * then call refreshView, which needs the form's scroll area: it collects the scenes from one of
 * the two sources, lays them out, writes the resulting line counts back to the parts and swaps in
 * a new view. A preview runs as a modal dialog that ends with 1 for proceeding and 0 for
 * cancelling, while the ordinary window stays modeless and just closes.
 */
#include "revisions/FullScriptWindowController.h"

#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/widgets/ModalDialog.h"
#include "queries/ReadBatch.h"
#include "store/Borrowing.h"
#include "store/Production.h"
#include "ui/CommandGuard.h"
#include "ui/DocumentDelegate.h"
#include "ui/SceneScriptView.h"
#include "ui/ScriptFieldsView.h"
#include "ui_FullScriptWindowController.h"

#include <QDialog>
#include <QFileInfo>
#include <QHash>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>

#include <algorithm>
#include <functional>
#include <utility>

namespace
{

QString text(const record::Text& value)
{
    return value.value_or(QString());
}

// The window's form. Escape and the close box go through the controller's own rules.
class FullScriptDialog : public QDialog
{
public:
    std::function<void()> rejected;

protected:
    // QDialog calls this for Escape, and its own version would hide the dialog at once; the
    // callback lets the controller choose between cancelling and closing.
    void reject() override
    {
        if (rejected)
            rejected();
        else
            QDialog::reject();
    }
};

// Missing texts become empty strings. The line count is not copied, as the layout works it out.
ScriptViewLayout::Part layoutPart(const ScriptPart& part)
{
    ScriptViewLayout::Part shown;
    shown.pageNumber = text(part.pageNumber());
    shown.partType = part.partType();
    shown.character = text(part.character());
    shown.dialogueNumber = text(part.dialogueNumber());
    shown.scriptText = text(part.scriptText());
    return shown;
}

} // namespace

FullScriptWindowController::FullScriptWindowController(const QString& windowNibName,
                                                       DocumentDelegate* delegate, Production* production)
    : WindowController(windowNibName), m_ui(std::make_unique<Ui::FullScriptWindowController>()),
      m_documentDelegate(delegate), m_production(production)
{
    setUpWindow();
    refreshView();
}

FullScriptWindowController::FullScriptWindowController(const QString& windowNibName,
                                                       DocumentDelegate* delegate, Production* production,
                                                       const PDFParsedScript::SceneList& scenes,
                                                       const PDFParsedScript::ScriptPartList& parts,
                                                       const PDFParsedScript::ElementList& elements)
    : WindowController(windowNibName), m_ui(std::make_unique<Ui::FullScriptWindowController>()),
      m_documentDelegate(delegate), m_production(production), m_scenes(scenes), m_scriptParts(parts),
      m_elements(elements)
{
    setUpWindow();
    refreshView();
}

FullScriptWindowController::~FullScriptWindowController() = default;

void FullScriptWindowController::setUpWindow()
{
    auto* dialog = new FullScriptDialog;
    m_ui->setupUi(dialog);
    dialog->setObjectName(windowNibName());
    dialog->setModal(false);
    // Cancelling calls done, which does not come back through reject, so this cannot loop.
    dialog->rejected = [this] {
        if (isPreview())
            cancel();
        else
            close();
    };
    setWindow(dialog);

    const bool preview = isPreview();
    m_ui->cmdProceed->setText(LocalizedStrings::text("PROCEED"));
    m_ui->cmdCancel->setText(LocalizedStrings::text("Cancel"));
    m_ui->cmdProceed->setVisible(preview);
    m_ui->cmdCancel->setVisible(preview);
    connect(m_ui->cmdProceed, &QPushButton::clicked, this, [this] { proceed(); });
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, [this] { cancel(); });

    // Home and End go to the script's first and last page, with or without Control.
    for (const auto& [keys, toEnd] :
         {std::pair{QKeySequence(Qt::Key_Home), false},
          std::pair{QKeySequence(Qt::CTRL | Qt::Key_Home), false}, std::pair{QKeySequence(Qt::Key_End), true},
          std::pair{QKeySequence(Qt::CTRL | Qt::Key_End), true}}) {
        auto* shortcut = new QShortcut(keys, dialog);
        // The init capture copies the flag out of the structured binding, so each shortcut keeps
        // its own value after the loop has ended.
        connect(shortcut, &QShortcut::activated, this, [this, toEnd = toEnd] {
            // The range is read when the key is pressed, since each refresh can change the height
            // of the script.
            QScrollBar* bar = m_ui->scrScript->verticalScrollBar();
            bar->setValue(toEnd ? bar->maximum() : bar->minimum());
        });
    }

    QPalette palette = m_ui->scrScript->viewport()->palette();
    palette.setColor(QPalette::Window, preview ? QColor(Qt::white) : QColor(211, 211, 211));
    m_ui->scrScript->viewport()->setPalette(palette);
    // Without this Qt would not paint the palette's window colour behind the view.
    m_ui->scrScript->viewport()->setAutoFillBackground(true);

    dialog->setWindowTitle(preview ? LocalizedStrings::text("Preview Script Import")
                                   : windowTitleForDocumentDisplayName(QString()));
    // In preview the close box ends the run; the caller closes the window.
    setShouldClose([this] {
        // Answering false keeps the window from closing here, while the cancel ends the modal run
        // with 0.
        if (!isPreview())
            return true;
        cancel();
        return false;
    });
    connect(this, &WindowController::windowDidBecomeKey, this, [this] {
        runGuarded([this] {
            if (m_documentDelegate)
                m_documentDelegate->configureMenus();
        });
    });
}

QDialog* FullScriptWindowController::dialog() const
{
    // The cast holds because setUpWindow installs a QDialog as the window.
    return static_cast<QDialog*>(window());
}

QScrollArea* FullScriptWindowController::scrScript() const
{
    return m_ui->scrScript;
}

QPushButton* FullScriptWindowController::cmdProceed() const
{
    return m_ui->cmdProceed;
}

QPushButton* FullScriptWindowController::cmdCancel() const
{
    return m_ui->cmdCancel;
}

const ScriptViewLayout::Result& FullScriptWindowController::layout() const
{
    // A static empty result gives the reference something lasting to refer to before the first
    // view exists. Do not keep the reference past a refreshView, which replaces the fields view it
    // is read from.
    static const ScriptViewLayout::Result none;
    return m_fieldsView ? m_fieldsView->layoutResult() : none;
}

ScriptViewLayout FullScriptWindowController::makeLayout() const
{
    // Built afresh on each call, so a change to the production's elements shows at the next
    // layout. Without a production the default metrics serve.
    ScriptViewLayout::Metrics metrics =
        m_production ? ScriptViewLayout::Metrics::of(*m_production) : ScriptViewLayout::Metrics();
    // The parse's positions serve this layout alone; the store's elements keep their indents.
    if (isPreview())
        metrics.applyPositions(m_elements);
    return ScriptViewLayout(std::move(metrics), LocalizedStrings::text("OMITTED").toUpper());
}

// Fills shown with the store's parts in exactly the order in which their copies are appended to
// the scenes. refreshView relies on this to match the two by a running index, so any filter or
// sort added here must affect both alike. The caller owns the release of shown.
QList<ScriptViewLayout::Scene>
FullScriptWindowController::currentScenes(QList<std::shared_ptr<ScriptPart>>& shown) const
{
    QList<ScriptViewLayout::Scene> scenes;
    if (!m_production)
        return scenes;
    // One read of the file for all the scenes' parts.
    const ReadBatch batch(m_production->database());
    // Released on return; the laid out scenes hold copies of what they need from these records.
    Borrowing<Scene> current(m_production, &ProductionCache::releaseScenes);
    m_production->retainScenesCurrent(current.records());
    // A copy is sorted, so the borrowed list keeps the order it was read in. The stable sort
    // leaves scenes with equal sort orders in that order.
    QList<std::shared_ptr<Scene>> ordered = current.records();
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a->sortOrder() < b->sortOrder(); });
    for (const auto& scene : std::as_const(ordered)) {
        ScriptViewLayout::Scene laid;
        laid.sceneID = scene->sceneID();
        laid.act = text(scene->act());
        laid.scriptPageNumber = text(scene->scriptPageNumber());
        laid.sceneNumber = text(scene->sceneNumber());
        laid.hasHeading = scene->hasHeading();
        laid.includedFlag = scene->includedFlag();
        QList<std::shared_ptr<ScriptPart>> parts;
        m_production->retainScriptParts(parts, scene->sceneID());
        std::stable_sort(parts.begin(), parts.end(),
                         [](const auto& a, const auto& b) { return a->pageOrder() < b->pageOrder(); });
        for (const auto& part : std::as_const(parts))
            laid.parts.append(layoutPart(*part));
        // Must follow the sort, so that these parts stand in the order of their copies.
        shown += parts;
        scenes.append(std::move(laid));
    }
    return scenes;
}

// Valid in a preview alone, as it dereferences the parsed scene list.
QList<ScriptViewLayout::Scene> FullScriptWindowController::previewScenes() const
{
    // Groups the parts by scene in one pass and keeps the order given within each scene, even when
    // the parts of several scenes are interleaved.
    QHash<qint64, QList<ScriptViewLayout::Part>> partsOfScene;
    for (const auto& part : std::as_const(m_scriptParts)) {
        if (!part)
            continue;
        partsOfScene[part->sceneID].append(
            {part->pageNumber, part->partType, part->character, part->dialogueNumber, part->scriptText, 0});
    }
    QList<ScriptViewLayout::Scene> scenes;
    for (const auto& scene : std::as_const(*m_scenes)) {
        if (!scene)
            continue;
        // A scene without parts gets an empty list and is still shown; a part whose scene is not
        // listed does not appear.
        scenes.append({scene->sceneID, scene->act, scene->scriptPageNumber, scene->sceneNumber,
                       scene->hasHeading, scene->includedFlag, partsOfScene.value(scene->sceneID)});
    }
    return scenes;
}

void FullScriptWindowController::refreshView()
{
    const ScriptViewLayout layout = makeLayout();
    ScriptViewLayout::Result result;
    if (isPreview()) {
        QList<ScriptViewLayout::Scene> scenes = previewScenes();
        // The layout sets the line count of each part inside scenes, so they are passed as a
        // variable and read again below.
        result = layout.layOut(scenes);
        // The parts take the lines they were shown with, in the order they were given.
        QHash<qint64, qsizetype> next;
        // Points into scenes, which must not be changed or go out of scope while this is in use.
        QHash<qint64, const QList<ScriptViewLayout::Part>*> laid;
        for (const auto& scene : std::as_const(scenes))
            laid.insert(scene.sceneID, &scene.parts);
        for (const auto& part : std::as_const(m_scriptParts)) {
            if (!part || !laid.contains(part->sceneID))
                continue;
            // Counts up separately for each scene: parts of scenes 7, 8, 7 get the indexes 0, 0,
            // 1. It must skip the same parts as previewScenes does, or the counts would land on
            // the wrong ones.
            const qsizetype index = next[part->sceneID]++;
            const auto* parts = laid.value(part->sceneID);
            if (index < parts->size())
                part->lines = parts->at(index).lines;
        }
    } else {
        // Held until the line counts are written back, as the layout itself sees mere copies of
        // these parts.
        Borrowing<ScriptPart> shown(m_production, &ProductionCache::releaseScriptParts);
        QList<ScriptViewLayout::Scene> scenes = currentScenes(shown.records());
        result = layout.layOut(scenes);
        // Runs on across the scenes, because shown is one flat list: with 2 parts in the first
        // scene, the second scene starts at 2.
        qsizetype i = 0;
        for (const auto& scene : std::as_const(scenes))
            for (const auto& part : scene.parts)
                shown.records().at(i++)->setLines(part.lines);
    }

    auto* view = new SceneScriptView;
    // Replaced before the scroll area drops the old view, so the member does not point at a
    // deleted one.
    m_fieldsView = new ScriptFieldsView(view);
    m_fieldsView->setFields(result);
    // Comes after setFields, so that the scroll range is taken from the filled fields; a fixed
    // size keeps the scroll area from stretching the view.
    view->setFixedSize(m_fieldsView->size());
    // The scroll area deletes the view it showed before.
    m_ui->scrScript->setWidget(view);
    m_scriptView = view;
}

// Lays out this one part as the window would and stores the count on it, without touching the view
// shown.
qint32 FullScriptWindowController::determineScriptPartLines(ScriptPart& part) const
{
    const qint64 lines = makeLayout().partLines(layoutPart(part));
    part.setLines(lines);
    return qint32(lines);
}

void FullScriptWindowController::jumpToSceneID(qint64 sceneID)
{
    const auto& found = layout();
    // Negative when the scene has no field in the current layout; the window then stays where it
    // is.
    const qsizetype index = found.fieldTagged(sceneID);
    if (index < 0)
        return;
    const QRectF& frame = found.fields.at(index).frame;
    m_ui->scrScript->horizontalScrollBar()->setValue(20);
    // Qt keeps the value within the scroll range, so a scene near the end of the script may come
    // to stand below the top edge.
    m_ui->scrScript->verticalScrollBar()->setValue(int(frame.top()));
}

void FullScriptWindowController::proceed()
{
    dialog()->done(1);
}

void FullScriptWindowController::cancel()
{
    dialog()->done(0);
}

QString FullScriptWindowController::windowTitleForDocumentDisplayName(const QString& displayName) const
{
    // The delegate's file name goes before the given name, which counts only without a delegate.
    // Just the last part of the path is shown.
    const QString name =
        m_documentDelegate ? QFileInfo(m_documentDelegate->thisFileName()).fileName() : displayName;
    return QStringLiteral("%1 - %2").arg(name, LocalizedStrings::text("SCRIPT"));
}

int FullScriptWindowController::runPreview()
{
    // Blocks until the dialog is done. Whatever result other than 1 ends the run counts as
    // cancelled.
    return ModalDialog::run(dialog()) == 1 ? 1 : 0;
}
