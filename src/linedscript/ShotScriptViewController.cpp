/*
 * Builds and tears down the pane that shows the script of the current shot's scenes with one
 * camera column per camera beside it. A rebuild runs in a fixed order: script parts are loaded
 * into a flat list, paneLayout turns that list into plain geometry, layoutScriptParts makes
 * widgets from it, and the camera columns are then placed against those widgets. Records come from
 * the production's cache, which counts users: the pane raises the count on what it keeps in its
 * member lists and gives it back when a list is released. The shot window host supplies the
 * scenes, shot and take, and without it the pane stays empty.
 */
#include "linedscript/ShotScriptViewController.h"

#include "Shared_Classes/Database_Classes/ActionNote.h"
#include "Shared_Classes/Database_Classes/Camera.h"
#include "Shared_Classes/Database_Classes/CameraLine.h"
#include "Shared_Classes/Database_Classes/CameraLinePart.h"
#include "Shared_Classes/Database_Classes/CameraRoll.h"
#include "Shared_Classes/Database_Classes/CameraSetting.h"
#include "Shared_Classes/Database_Classes/DialogChange.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/ShotScene.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "linedscript/CameraLineViewController.h"
#include "linedscript/CameraLineViewView.h"
#include "linedscript/ShotScriptView.h"
#include "linedscript/ShotWindowHost.h"
#include "platform/core/Log.h"
#include "platform/core/NotificationCenter.h"
#include "platform/print/ReportFonts.h"
#include "queries/CompleteClip.h"
#include "queries/ReadBatch.h"
#include "queries/ScriptPartIds.h"
#include "reports/scriptpages/MarkGlyphs.h"
#include "store/Borrowing.h"
#include "store/Production.h"
#include "store/RecordSort.h"
#include "store/Savepoint.h"
#include "store/ScriptTextLayout.h"
#include "store/Toolkit.h"
#include "ui/CommandGuard.h"

#include <QLabel>

#include <algorithm>
#include <cmath>

namespace
{

// A null column reads as an empty string, so callers can compare and join texts without testing
// for null.
QString textOf(const record::Text& text)
{
    return text.value_or(QString());
}

QString cueOf(const ScriptPart& part)
{
    return dialogueCue(textOf(part.character()), textOf(part.dialogueNumber()));
}

// Null counts as not dual, so callers can pass list entries without a test of their own.
bool isDual(const std::shared_ptr<ScriptPart>& part)
{
    return part && part->partType() == ScriptPart::DualDialogue;
}

// The fonts must be loaded before one is asked for. The pixel size set afterwards replaces the
// point size, so the letters keep their 12 pixels at any screen resolution and fit the pixel
// geometry of paneLayout, whose page labels are 12 high.
QFont courier12()
{
    ReportFonts::ensureLoaded();
    QFont font = ReportFonts::courier(12);
    font.setPixelSize(12);
    return font;
}

// Fills only the kind, frame and text. Alignment, wrap width, part index and selectability keep
// their defaults, which suits rules and labels; items for script parts are filled in by paneLayout
// itself.
ShotScriptViewController::LayoutItem makeItem(ShotScriptViewController::LayoutItem::Kind kind, QRect frame,
                                              const QString& text = {})
{
    ShotScriptViewController::LayoutItem item;
    item.kind = kind;
    item.frame = frame;
    item.text = text;
    return item;
}

} // namespace

ShotScriptViewController::ShotScriptViewController(Production* production, ShotWindowHost* shotWindowDelegate,
                                                   QObject* parent)
    : QObject(parent), m_shotWindowDelegate(shotWindowDelegate), m_production(production),
      m_view(new ShotScriptView)
{
    // Notifications arrive by name, so the lambda filters for the one it wants. Passing this as
    // the context ends the connection when the controller is destroyed.
    connect(&NotificationCenter::defaultCenter(), &NotificationCenter::posted, this,
            [this](const QString& name, QObject*, const QVariantMap&) {
                if (name == QLatin1String("CameraLineColorChanged"))
                    handleCameraLineColorChange();
            });
    m_view->setProduction(production);
    m_view->setShotScriptViewDelegate(this);
    // Qt sends a move to the widget under the pointer: the view and its text views are watched.
    m_view->setMouseTracking(true);
    // The controller filters the view's events here and those of each text view in
    // layoutScriptParts, so pointer moves reach one place whichever widget is under the pointer.
    m_view->installEventFilter(this);
}

ShotScriptViewController::~ShotScriptViewController()
{
    qDeleteAll(m_cameraLineViews);
    removeNoteBoxes(true);
    // The view belongs to the scroll area once the window shows it; otherwise it goes with the pane.
    if (m_view && !m_view->parent())
        delete m_view.data();
}

void ShotScriptViewController::handleCameraLineColorChange()
{
    // The lines' colours are worked out when the coverage is placed: it is placed again.
    if (m_showCoverage && m_view)
        m_view->setCoverage(m_view->coverage());
}

// ---- rebuild ----

void ShotScriptViewController::refreshView()
{
    // The rebuild's many small loads read the file once.
    const ReadBatch batch(m_production->database());
    // The link list holds marks from the columns about to go. It has to be emptied here because
    // assignLinkLetters only appends: leftovers would push the letters of the new marks along.
    m_cameraLinePartsWithLink.clear();
    for (CameraLineViewController* column : std::as_const(m_cameraLineViews)) {
        column->clear();
        delete column;
    }
    m_cameraLineViews.clear();
    // The order matters from here on. Layout reads the loaded parts, and addCameraLines looks up
    // the view of the last part to size its columns, so it must follow layoutScriptParts.
    loadScriptParts();
    layoutScriptParts();
    setShowCoverage(m_showCoverage);
    addCameraLines();
    addActionNotes();
    addDialogueChanges();
}

void ShotScriptViewController::loadScriptParts()
{
    // Gives back the holds taken by the previous load before the list is refilled; clearing the
    // list alone would leave the cache's user counts raised.
    m_production->releaseScriptParts(m_shotScriptParts, false);
    m_shotScriptParts.clear();
    m_sceneShowsText.clear();
    if (!m_shotWindowDelegate)
        return;

    // The current scenes are read in sort order because whether a scene opens or closes an act
    // depends on its neighbours in the script, not on the scenes of this shot. The borrowed
    // records are given back when the function ends.
    Borrowing<Scene> current(m_production, &ProductionCache::releaseScenes);
    m_production->retainScenesCurrent(current.records());
    record::stableSort(current.records(), &Scene::sortBySortOrder);
    const auto& order = current.records();

    for (const auto& shotScene : m_shotWindowDelegate->scenesInShot()) {
        if (!shotScene)
            continue;
        Borrowing<Scene> one(m_production, &ProductionCache::releaseScenes);
        m_production->retainScene(one.records(), shotScene->sceneID());
        const std::shared_ptr<Scene> scene = one.first();
        if (!scene) {
            qCWarning(lcCorvina) << "Lined script: scene" << shotScene->sceneID() << "could not be loaded";
            continue;
        }
        // Remembered per scene for displayText, which puts OMITTED in place of the text when the
        // flag is zero.
        m_sceneShowsText.insert(scene->sceneID(), scene->includedFlag() != 0);
        Borrowing<ScriptPart> parts(m_production, &ProductionCache::releaseScriptParts);
        m_production->retainScriptParts(parts.records(), scene->sceneID());
        record::stableSort(parts.records(), &ScriptPart::sortByPageOrder);

        const QString act = textOf(scene->act());
        // An opening act line goes in ahead of the scene's parts and a closing one after them, so
        // their place in the list is also their place on the page.
        const SceneActLines actLines = actLinesOf(*scene, order);
        if (actLines.opens)
            m_shotScriptParts.append(
                makeActLine(m_shotScriptParts, act, scene->sceneID(), textOf(scene->scriptPageNumber())));

        const auto& list = parts.records();
        for (qsizetype i = 0; i < list.size(); ++i) {
            const auto& part = list[i];
            // The scene number is copied onto the part because paneLayout sees only parts and
            // prints a number where it changes from one part to the next.
            part->setSceneNumber(scene->sceneNumber());
            // The borrowed list gives back its own hold at the end of this scene's turn. The extra
            // count is the pane's hold, returned when m_shotScriptParts is released.
            part->setUserCount(part->userCount() + 1);
            m_shotScriptParts.append(part);
            if (isDual(part) && i + 1 < list.size() && isDual(list[i + 1])) {
                const auto& partner = list[++i];
                partner->setSceneNumber(scene->sceneNumber());
                partner->setUserCount(partner->userCount() + 1);
                m_shotScriptParts.append(partner);
            }
        }

        if (actLines.closes) {
            // The closing line takes the page of the part before it. As paneLayout starts a page
            // where the page text changes, the act's end then stays on the page it follows.
            const QString page =
                m_shotScriptParts.isEmpty() ? QString() : textOf(m_shotScriptParts.last()->pageNumber());
            m_shotScriptParts.append(
                makeActLine(m_shotScriptParts, endOfActText(act), scene->sceneID(), page));
        }
    }
}

// Width in which a part's text wraps, taken from the production's element widths. A heading gets
// 50 more and each half of a dual dialogue 20 less than normal dialogue. Other types, act lines
// among them, give 0, which scriptPartHeight reads as a fixed height and paneLayout replaces with
// the action width.
double ShotScriptViewController::measureWidth(const ScriptPart& part) const
{
    switch (part.partType()) {
    case ScriptPart::SceneHeading:
        return double(m_production->widthForElement(QStringLiteral("Scene Heading")) + 50);
    case ScriptPart::Action:
        return double(m_production->widthForElement(QStringLiteral("Action")));
    case ScriptPart::Dialogue:
        return double(m_production->widthForElement(QStringLiteral("Dialogue")));
    case ScriptPart::Transition:
        return double(m_production->widthForElement(QStringLiteral("Transition")));
    case ScriptPart::DualDialogue:
        return double(m_production->widthForElement(QStringLiteral("Dialogue")) - 20);
    default:
        return 0;
    }
}

// A scene missing from m_sceneShowsText counts as omitted. Act lines are exempt, since they belong
// to the act and not to the scene's text. Speech keeps its cue even when omitted, so the reader
// still sees who speaks.
QString ShotScriptViewController::displayText(const ScriptPart& part) const
{
    const qint64 type = part.partType();
    const bool shown = type == ScriptPart::ActLine || m_sceneShowsText.value(part.sceneID(), false);
    const QString body = shown ? textOf(part.scriptText()) : QStringLiteral("OMITTED");
    if (ScriptPart::isSpeech(type))
        return cueOf(part) + body;
    return body;
}

// Text height rounded down plus 12 pixels of space below: a measured 40.7 gives 52. A part without
// a width of its own is a single line of 24.
double ShotScriptViewController::scriptPartHeight(const ScriptPart& part) const
{
    const double width = measureWidth(part);
    if (width <= 0)
        return 24;
    const qint64 type = part.partType();
    // The measure counts the stored text and the cue, as the view shows them.
    QString text = textOf(part.scriptText());
    if (ScriptPart::isSpeech(type))
        text = cueOf(part) + text;
    return std::floor(ScriptTextLayout::height(text, width)) + 12;
}

// Works out the whole pane as data, without making a widget. The running y moves down by the
// height of each row; page rules, labels and scene numbers are placed relative to it and take no
// height themselves.
ShotScriptViewController::Layout ShotScriptViewController::paneLayout(qsizetype cameraCount) const
{
    using Kind = LayoutItem::Kind;
    // Shift that makes room for the camera columns, 30 pixels for each camera after the first.
    // With three cameras H is 60: the columns start at 155, 185 and 215, and the left scene number
    // at 165 + 60 = 225, still 10 to the right of the last column's start. With no camera H is -30
    // and the script moves left.
    const int H = int(30 * (cameraCount - 1));
    const int wHeading = int(m_production->widthForElement(QStringLiteral("Scene Heading")));
    const int wAction = int(m_production->widthForElement(QStringLiteral("Action")));
    const int wDialogue = int(m_production->widthForElement(QStringLiteral("Dialogue")));
    const int wTransition = int(m_production->widthForElement(QStringLiteral("Transition")));

    Layout layout;
    int y = 30;
    QString lastPage;
    QString lastScene;
    bool rightHalfNext = false;
    const auto& parts = m_shotScriptParts;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const ScriptPart& part = *parts[i];
        const QString page = textOf(part.pageNumber());
        // A new page is marked where the page text changes. The first part gets labels but no
        // rule, as nothing stands above it, and a part with an empty page at the top gets neither,
        // because lastPage starts empty.
        if (page != lastPage) {
            if (i > 0)
                layout.items.append(makeItem(Kind::PageRule, QRect(0, y - 5, 1205 + H, 2)));
            layout.items.append(makeItem(Kind::PageLabel, QRect(12, y - 2, 80, 12), page));
            LayoutItem right{Kind::PageLabel, QRect(685 + H, y - 2, 40, 12), page};
            right.rightAligned = true;
            layout.items.append(right);
        }
        // The right half of a pair was laid out with its left half.
        if (rightHalfNext) {
            rightHalfNext = false;
            lastPage = page;
            lastScene = textOf(part.sceneNumber());
            continue;
        }

        int h = int(scriptPartHeight(part));
        const qint64 type = part.partType();
        const QString text = displayText(part);
        // A deleted part shows only its placeholder, so there is nothing in it to select.
        // Transitions and act lines are not selectable either.
        const bool plainText = text == QLatin1String("(deleted)");
        LayoutItem item;
        item.kind = Kind::Part;
        item.partIndex = i;
        item.text = text;
        item.wrapWidth = measureWidth(part);
        item.selectable = !plainText && type != ScriptPart::Transition && type != ScriptPart::ActLine;
        // Two dual parts share a row only when they are adjacent and from the same scene. Of three
        // in a row the first two pair up, and the third is laid out alone on the left.
        const bool hasPartner = type == ScriptPart::DualDialogue && i + 1 < parts.size() &&
                                isDual(parts[i + 1]) && parts[i + 1]->sceneID() == part.sceneID();
        switch (type) {
        case ScriptPart::SceneHeading:
            item.frame = QRect(213 + H, y, wHeading + 50, h);
            break;
        case ScriptPart::Action:
            item.frame = QRect(213 + H, y, wAction + 18, h);
            break;
        case ScriptPart::Dialogue:
            // The frame is 16 wider than the wrap width, so the wrapped text has slack at its
            // right edge; the lines still break at wrapWidth, not at the frame.
            item.frame = QRect(285 + H, y, wDialogue + 16, h);
            break;
        case ScriptPart::Transition:
            item.frame = QRect(501 + H, y, wTransition, h);
            break;
        case ScriptPart::DualDialogue:
            item.frame = QRect(213 + H, y, wDialogue - 20, h);
            break;
        default:
            item.frame = QRect(213 + H, y, wAction, h);
            // measureWidth gave 0 for these types, so the wrap width is set to the frame's, within
            // which the text is centred.
            item.wrapWidth = wAction;
            item.centered = true;
            break;
        }
        if (hasPartner) {
            const ScriptPart& partner = *parts[i + 1];
            const QString partnerText = displayText(partner);
            LayoutItem right;
            right.kind = Kind::DualRight;
            right.partIndex = i + 1;
            right.text = partnerText;
            right.wrapWidth = measureWidth(partner);
            right.selectable = partnerText != QLatin1String("(deleted)");
            // Laid out at its measured height: the stored one is set only by the printed lined script.
            const int partnerHeight = int(scriptPartHeight(partner));
            // The left half ends at 213 + H + wDialogue - 20 and the right one starts at wDialogue
            // + 10, which leaves a gap of 30. With a dialogue width of 250 and one camera, the
            // left covers 213 to 443 and the right starts at 473.
            right.frame = QRect(213 + H + wDialogue + 10, y, wDialogue - 20, partnerHeight);
            layout.items.append(right);
            // The row is as high as its taller half. With 40 on the left and 64 on the right, the
            // left frame grows to 64 and y moves by 64; the right frame keeps its own height.
            // shownHeightForScene relies on the left frame having the row's height.
            h = std::max(h, partnerHeight);
            item.frame.setHeight(h);
            rightHalfNext = true;
        }
        layout.items.append(item);

        const QString sceneNumber = textOf(part.sceneNumber());
        // The number is printed on both sides at the first part of a scene and not repeated while
        // it stays the same. Act lines never carry one.
        if (sceneNumber != lastScene && type != ScriptPart::ActLine) {
            layout.items.append(makeItem(Kind::SceneNumber, QRect(165 + H, y, 60, h), sceneNumber));
            LayoutItem right{Kind::SceneNumber, QRect(615 + H, y, 60, h), sceneNumber};
            right.rightAligned = true;
            layout.items.append(right);
        }
        y += h;
        lastScene = sceneNumber;
        lastPage = page;
    }
    // The pane leaves 300 pixels free below the last row.
    layout.paneSize = QSize(1255 + H, y + 300);
    return layout;
}

// The part map, the set of right halves and the active view are plain pointers to the same
// widgets, so they must be emptied together with the list or they would point at deleted views.
void ShotScriptViewController::removeTextViews()
{
    for (ScriptTextView* view : std::as_const(m_scriptTextViews))
        delete view;
    m_scriptTextViews.clear();
    m_viewForPartID.clear();
    m_dualRightViews.clear();
    for (QWidget* mark : std::as_const(m_pageMarkViews))
        delete mark;
    m_pageMarkViews.clear();
    m_activeScriptTextView = nullptr;
}

void ShotScriptViewController::layoutScriptParts()
{
    using Kind = LayoutItem::Kind;
    // Raised while the views are taken down and rebuilt, and lowered only when the new set is
    // complete.
    m_skipIt = true;
    removeTextViews();

    // The camera count has to be known before the layout, because it sets how far the script moves
    // to the right. Without a current shot it stays 0.
    qsizetype cameraCount = 0;
    if (m_shotWindowDelegate && m_shotWindowDelegate->currentShot()) {
        Borrowing<Camera> cameras(m_production, &ProductionCache::releaseCameras);
        m_production->retainCamerasForShotID(cameras.records(),
                                             m_shotWindowDelegate->currentShot()->shotID());
        cameraCount = cameras.records().size();
    }
    m_cameraCount = cameraCount;
    const Layout layout = paneLayout(cameraCount);
    const double factor = m_production->scriptPageLayoutFactor();
    const QFont font = courier12();

    for (const LayoutItem& item : layout.items) {
        if (item.kind == Kind::PageRule || item.kind == Kind::PageLabel) {
            QWidget* mark = nullptr;
            if (item.kind == Kind::PageRule) {
                mark = new QWidget(m_view);
                mark->setAutoFillBackground(true);
                QPalette colours = mark->palette();
                colours.setColor(QPalette::Window, QColor(211, 211, 211));
                mark->setPalette(colours);
            } else {
                auto* label = new QLabel(item.text, m_view);
                label->setFont(font);
                QPalette colours = label->palette();
                colours.setColor(QPalette::WindowText, Qt::blue);
                label->setPalette(colours);
                label->setAlignment((item.rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
                label->setContentsMargins(0, 0, 0, 0);
                mark = label;
            }
            mark->setGeometry(item.frame);
            mark->setFocusPolicy(Qt::NoFocus);
            mark->show();
            m_pageMarkViews.append(mark);
            // Marks are kept in a list of their own and get no event filter or selection, so the
            // height and lookup queries over the text views do not meet them.
            continue;
        }
        auto* view = new ScriptTextView(m_view);
        view->setGeometry(item.frame);
        view->setCentered(item.centered);
        view->setRightAligned(item.rightAligned);
        // Scene numbers are text views too, but they get no part or scene ID. That keeps them out
        // of the part map and out of the scene heights.
        if (item.kind == Kind::SceneNumber) {
            view->setText(item.text, item.frame.width(), factor);
        } else {
            const ScriptPart& part = *m_shotScriptParts[item.partIndex];
            view->setText(item.text, item.wrapWidth, factor);
            view->setScriptPartID(part.scriptPartID());
            view->setSceneID(part.sceneID());
        }
        view->setSelectable(item.selectable);
        view->setDelegate(this);
        view->setMouseTracking(true);
        view->installEventFilter(this);
        connect(view, &ScriptTextView::selectionChanged, this,
                &ShotScriptViewController::textViewDidChangeSelection);
        // Needed because Qt does not show a child by itself when it is added to a parent that is
        // already visible.
        view->show();
        m_scriptTextViews.append(view);
        if (item.kind == Kind::DualRight)
            m_dualRightViews.insert(view);
        // The first view made for a part wins, and views without a part ID are left out, so a
        // lookup by ID returns at most one view.
        if (view->scriptPartID() != 0 && !m_viewForPartID.contains(view->scriptPartID()))
            m_viewForPartID.insert(view->scriptPartID(), view);
    }
    m_view->setGeometry(QRect(QPoint(0, 0), layout.paneSize));
    // The minimum size keeps a scroll area from squeezing the pane below its laid-out size.
    m_view->setMinimumSize(layout.paneSize);
    m_skipIt = false;
}

// ---- queries ----

qint64 ShotScriptViewController::heightForScene(qint64 sceneID) const
{
    double sum = 0;
    for (const ScriptTextView* view : m_scriptTextViews) {
        if (view->sceneID() == sceneID)
            sum = std::trunc(sum + view->height());
    }
    return qint64(sum);
}

// Height the scene takes up on the pane. Right halves are left out because the left frame already
// has the height of the whole row.
qint64 ShotScriptViewController::shownHeightForScene(qint64 sceneID) const
{
    double sum = 0;
    for (const ScriptTextView* view : m_scriptTextViews) {
        if (view->sceneID() == sceneID && !m_dualRightViews.contains(view))
            sum = std::trunc(sum + view->height());
    }
    return qint64(sum);
}

// Returns the first view in creation order. paneLayout appends a right half before its left, so
// for a scene that begins with a pair this is the right one; both have the same top.
ScriptTextView* ShotScriptViewController::firstScriptTextViewForSceneID(qint64 sceneID) const
{
    for (ScriptTextView* view : m_scriptTextViews) {
        if (view->sceneID() == sceneID)
            return view;
    }
    return nullptr;
}

ScriptTextView* ShotScriptViewController::scriptTextViewForScriptPartID(qint64 scriptPartID) const
{
    return m_viewForPartID.value(scriptPartID, nullptr);
}

// ---- camera-line columns ----

QRect ShotScriptViewController::cameraLineFrame(qsizetype index, qsizetype count,
                                                const ScriptTextView* lastPartView)
{
    // QRect::bottom() is one less than the lower edge, hence the + 1; the 15 is the column's own
    // top. A last part at y 400 with height 36 gives 435 + 1 - 15 = 421, and 15 + 421 ends at 436,
    // level with the part.
    const int height = lastPartView ? lastPartView->geometry().bottom() + 1 - 15 : -15;
    // Each column starts 30 further right and is 30 narrower, so all of them share one right edge.
    // With two cameras the first runs from 155 for 595 and the second from 185 for 565, both
    // ending at 750.
    return QRect(int(155 + 30 * index), 15, int(505 + 30 * (count + 1 - index)), height);
}

// Prefers the last setting stored for the camera. Failing that, it searches the slate's takes from
// the last to the first for one with the same camera type. The result may be null, which callers
// hand on to the column as it is.
std::shared_ptr<CameraSetting> ShotScriptViewController::chooseCameraSetting(const Camera& camera)
{
    Borrowing<CameraSetting> scratch(m_production, &ProductionCache::releaseCameraSettings);
    m_production->retainLastCameraSetting(scratch.records(), camera);
    std::shared_ptr<CameraSetting> chosen = scratch.first();
    if (!chosen && m_shotWindowDelegate) {
        const auto rows = m_shotWindowDelegate->takesThisSlate();
        for (auto row = rows.crbegin(); row != rows.crend(); ++row) {
            if (*row && (*row)->camera() && (*row)->camera()->cameraTypeID() == camera.cameraTypeID()) {
                chosen = (*row)->cameraSetting();
                break;
            }
        }
    }
    if (chosen) {
        // The borrowed list gives up its hold on return, so the pane takes one of its own, given
        // back by releaseColumnRecords or resetLastCameraSettings.
        chosen->setUserCount(chosen->userCount() + 1);
        m_retainedCameraSettings.append(chosen);
    }
    return chosen;
}

// Gives back the holds taken by addCameraLines, chooseCameraSetting and adoptCameraLine. Clearing
// each list right after its release keeps a second call from returning the same hold twice.
void ShotScriptViewController::releaseColumnRecords()
{
    m_production->releaseCameraLines(m_retainedCameraLines, false);
    m_retainedCameraLines.clear();
    m_production->releaseCameraSettings(m_retainedCameraSettings, false);
    m_retainedCameraSettings.clear();
    m_production->releaseCameras(m_retainedCameras, false);
    m_retainedCameras.clear();
}

void ShotScriptViewController::addCameraLines()
{
    releaseColumnRecords();
    if (!m_shotWindowDelegate || !m_shotWindowDelegate->currentShot())
        return;
    Borrowing<Camera> cameras(m_production, &ProductionCache::releaseCameras);
    m_production->retainCamerasForShotID(cameras.records(), m_shotWindowDelegate->currentShot()->shotID());
    const qsizetype count = cameras.records().size();
    const std::shared_ptr<Take> take = m_shotWindowDelegate->currentTake();
    const qint64 takeID = take ? take->takeID() : 0;
    const ScriptTextView* lastPartView =
        m_shotScriptParts.isEmpty() ? nullptr
                                    : scriptTextViewForScriptPartID(m_shotScriptParts.last()->scriptPartID());

    for (qsizetype i = 0; i < count; ++i) {
        const std::shared_ptr<Camera>& camera = cameras.records()[i];
        Borrowing<CameraLine> lines(m_production, &ProductionCache::releaseCameraLines);
        m_production->retainCameraLines(lines.records(), camera->cameraID());
        std::shared_ptr<CameraLine> line;
        for (const auto& each : lines.records()) {
            // Picks the line of the current take. If there is none, the loop below takes the first
            // line that belongs to no take. With lines for takes 0 and 7, take 7 gets its own
            // line, while take 9 or no take gets the line of take 0.
            if (takeID > 0 && each->takeID() == takeID) {
                line = each;
                break;
            }
        }
        for (const auto& each : lines.records()) {
            if (!line && each->takeID() == 0)
                line = each;
        }
        bool cached = true;
        if (!line) {
            line = std::make_shared<CameraLine>();
            line->setCameraID(camera->cameraID());
            line->setProduction(m_production);
            // A production that may not be changed shows the camera's column with no marks, over a
            // line held by the column alone: nothing is written and the cache keeps to the file. A
            // failed insert shows its error and leaves the same column, which takes no marks. A
            // stored line enters the cache held by the pane only (not by the borrowed lines, which
            // would give back a hold they never took).
            if (m_production->permanentListsWritable())
                runGuarded([&] {
                    line->insertIntoDatabase(m_production);
                    m_production->cameraLines().append(line);
                });
            // Only a line that received an ID was stored. One without an ID is left out of the
            // retained list, so no hold is given back for a record the cache does not have.
            cached = line->cameraLineID() > 0;
        }
        if (cached) {
            line->setUserCount(line->userCount() + 1);
            m_retainedCameraLines.append(line);
        }
        const std::shared_ptr<CameraSetting> setting = chooseCameraSetting(*camera);
        camera->setUserCount(camera->userCount() + 1);
        m_retainedCameras.append(camera);
        auto* column =
            new CameraLineViewController(this, m_production, camera, line, setting,
                                         m_production->lastCameraRollForCameraType(camera->cameraTypeID()));
        CameraLineViewView* view = column->view();
        view->setParent(m_view);
        view->setGeometry(cameraLineFrame(i, count, lastPartView));
        column->setSoundRoll(textOf(m_production->lastSoundRoll()));
        // The column proposes the clip after the last one its camera type recorded.
        column->setClipNumber(
            Toolkit::nextClipNumber(m_production->lastClipNumberForCameraType(camera->cameraTypeID())));
        column->setCurrentTakeNumber(take ? take->takeNumber() : 0);
        // New children are stacked on top of their siblings. Placing the column under the first
        // text view, the lowest of them, keeps it from lying over the script, which its frame
        // overlaps.
        if (!m_scriptTextViews.isEmpty())
            view->stackUnder(m_scriptTextViews.first());
        view->show();
        m_cameraLineViews.append(column);
    }
    // Letters run across all cameras, so they are assigned only once the last column is in the
    // list.
    assignLinkLetters();
}

// Appends linked marks column by column, each from top to bottom; a mark's position in the list is
// its letter. The marks are sorted in a copy, so the line keeps its own order. The list must be
// cleared beforehand if letters are to start again.
void ShotScriptViewController::assignLinkLetters()
{
    for (CameraLineViewController* column : std::as_const(m_cameraLineViews)) {
        QList<std::shared_ptr<CameraLinePart>> marks = column->cameraLine()->cameraLineParts();
        record::stableSort(marks, &CameraLinePart::sortByYStart);
        std::shared_ptr<CameraLinePart> openStart;
        for (const auto& mark : marks) {
            const bool linked = mark->linkScriptPartID() > 0;
            // Remembers the latest start until an end closes it. If the start is linked, its end
            // is not added and the pair uses one letter; if only the end is linked, the end is
            // added itself.
            if (mark->lineType() == markglyphs::DontUseStart)
                openStart = mark;
            if (mark->lineType() == markglyphs::DontUseEnd) {
                // An end takes a letter of its own only when its start has none to lend it.
                const bool startLinked = openStart && openStart->linkScriptPartID() > 0;
                if (linked && !startLinked && !m_cameraLinePartsWithLink.contains(mark))
                    m_cameraLinePartsWithLink.append(mark);
                openStart.reset();
                continue;
            }
            if (linked && !m_cameraLinePartsWithLink.contains(mark))
                m_cameraLinePartsWithLink.append(mark);
        }
    }
}

// Starts the letters afresh after links have changed, so removing a link closes the gap: with A, B
// and C, dropping the first turns B into A. All columns are repainted, since a change in one can
// move the letters in another.
void ShotScriptViewController::reletterLinkedMarks()
{
    m_cameraLinePartsWithLink.clear();
    assignLinkLetters();
    for (CameraLineViewController* column : std::as_const(m_cameraLineViews))
        if (column->view())
            column->view()->update();
}

// Marks are matched by object, not by ID. A mark outside the list has no letter and gives an empty
// string.
QString ShotScriptViewController::letterForLinkedPart(const CameraLinePart* part) const
{
    for (qsizetype i = 0; i < m_cameraLinePartsWithLink.size(); ++i) {
        if (m_cameraLinePartsWithLink[i].get() == part)
            return markglyphs::letterForIndex(i);
    }
    return {};
}

// All old holds are given back first, then each column's setting is chosen again, which retains
// the new ones in the same list.
void ShotScriptViewController::resetLastCameraSettings()
{
    m_production->releaseCameraSettings(m_retainedCameraSettings, false);
    m_retainedCameraSettings.clear();
    for (CameraLineViewController* column : std::as_const(m_cameraLineViews))
        column->setCameraSetting(chooseCameraSetting(*column->camera()));
}

void ShotScriptViewController::deleteCameraLineParts()
{
    // A production that may not be changed keeps its marks, and the columns go on showing them.
    if (m_cameraLineViews.isEmpty() || !m_production->permanentListsWritable())
        return;
    try {
        // The marks of all columns are deleted as one unit. The lists in memory are cleared only
        // after the commit, so a failure halfway does not leave the columns empty over marks that
        // are still stored.
        Savepoint savepoint(m_production->database(), "deleteCameraLineParts");
        for (CameraLineViewController* column : std::as_const(m_cameraLineViews)) {
            for (const auto& mark : column->cameraLine()->cameraLineParts())
                mark->deleteFromDatabase();
        }
        savepoint.commit();
    } catch (...) {
        // The savepoint has already gone out of scope here, so the reload reads the marks as the
        // file has them now. The error is then passed on to the caller.
        for (CameraLineViewController* column : std::as_const(m_cameraLineViews)) {
            column->cameraLine()->loadCameraLineParts();
            column->view()->update();
        }
        throw;
    }
    for (CameraLineViewController* column : std::as_const(m_cameraLineViews)) {
        column->cameraLine()->cameraLineParts().clear();
        column->view()->update();
    }
}

// Takes a hold on a line that came from outside addCameraLines, so that releaseColumnRecords can
// later give it back along with the others.
void ShotScriptViewController::adoptCameraLine(const std::shared_ptr<CameraLine>& line)
{
    line->setUserCount(line->userCount() + 1);
    m_retainedCameraLines.append(line);
}

// ---- teardown ----

void ShotScriptViewController::clear()
{
    // The columns go first, because they work with the camera, line and setting records that are
    // released further down.
    for (CameraLineViewController* column : std::as_const(m_cameraLineViews)) {
        column->clear();
        delete column;
    }
    m_cameraLineViews.clear();
    removeTextViews();
    removeNoteBoxes(true);
    m_production->releaseActionNotes(m_retainedActionNotes, false);
    m_retainedActionNotes.clear();
    m_production->releaseDialogChanges(m_retainedDialogChanges, false);
    m_retainedDialogChanges.clear();
    releaseColumnRecords();
    m_production->releaseScriptParts(m_shotScriptParts, false);
    m_shotScriptParts.clear();
    m_cameraLinePartsWithLink.clear();
    // With the host gone, a later refreshView loads no parts and adds no camera columns, as both
    // steps return early without it.
    m_shotWindowDelegate = nullptr;
    if (m_view) {
        m_view->setCoverage({});
        m_view->clear();
    }
}
