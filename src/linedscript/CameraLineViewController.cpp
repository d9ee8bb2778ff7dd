/*
 * Turns a click in a camera-line column into changes of the line's marks. mouseDown keeps the
 * click point, runs the mark selector and passes its code to act, which clears, copies, pastes or
 * places marks relative to that point. Mark changes run inside writeLine, mostly by way of
 * lineStep, so that a step is stored whole or not at all; addMark and removeMark rely on that
 * frame. Where the line's course changes, the list is sorted before continueLine and
 * resetExtensions search it by order. Undo works on snapshots taken before a step and pushed only
 * if the step succeeded.
 */
#include "linedscript/CameraLineViewController.h"

#include "Shared_Classes/Database_Classes/Camera.h"
#include "Shared_Classes/Database_Classes/CameraLine.h"
#include "Shared_Classes/Database_Classes/CameraLinePart.h"
#include "Shared_Classes/Database_Classes/CameraRoll.h"
#include "Shared_Classes/Database_Classes/CameraSetting.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/ShotScene.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "Shared_Classes/Database_Classes/TakeCameraSetting.h"
#include "linedscript/CameraLineSelectorWindowController.h"
#include "linedscript/ScriptTextView.h"
#include "linedscript/ShotScriptViewController.h"
#include "linedscript/ShotWindowHost.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/widgets/ModalDialog.h"
#include "reports/scriptpages/MarkGlyphs.h"
#include "store/Borrowing.h"
#include "store/Production.h"
#include "store/Savepoint.h"
#include "ui/AlertWindowController.h"
#include "ui/CommandGuard.h"

#include <QPointer>
#include <QUndoCommand>
#include <QUndoStack>

#include <cmath>

namespace
{

using Marks = QList<std::shared_ptr<CameraLinePart>>;

QString text(const char* key)
{
    return LocalizedStrings::text(key);
}

bool isLine(qint64 type)
{
    return markglyphs::isLineType(type);
}

// Types 1 to 3 are the kinds that repeatForDialog replaces over a speech and resumes after it.
bool isStraightKind(qint64 type)
{
    return type >= 1 && type <= 3;
}

// One selector action on a column's line, undone by putting back the marks it had before and
// redone by putting back the marks it left. The change itself was made when it is pushed. The step
// finds the line's column in the pane when it runs, so a rebuilt pane's new column takes it.
class LineChanges : public QUndoCommand
{
public:
    LineChanges(ShotScriptViewController* pane, qint64 cameraLineID, Marks before)
        : m_pane(pane), m_cameraLineID(cameraLineID), m_before(std::move(before))
    {
        setText(QStringLiteral("Line Changes"));
    }
    void undo() override
    {
        if (CameraLineViewController* column = columnOfLine()) {
            // The marks to redo are taken now, just before they are replaced, so nothing has to be
            // copied when the command is pushed.
            m_after = column->copyCameraLineParts();
            runGuarded([&] { column->restoreCameraLine(m_before); });
        }
    }
    void redo() override
    {
        // QUndoStack::push calls redo at once. The marks already stand as they should then, so the
        // first call is swallowed.
        if (m_first) {
            m_first = false;
            return;
        }
        if (CameraLineViewController* column = columnOfLine())
            runGuarded([&] { column->restoreCameraLine(m_after); });
    }

private:
    CameraLineViewController* columnOfLine() const
    {
        // The pointer turns null when the pane is destroyed; undo and redo then do nothing.
        if (!m_pane)
            return nullptr;
        for (CameraLineViewController* column : m_pane->cameraLineViews())
            if (column->cameraLine() && column->cameraLine()->cameraLineID() == m_cameraLineID)
                return column;
        return nullptr;
    }

    QPointer<ShotScriptViewController> m_pane;
    qint64 m_cameraLineID = 0;
    Marks m_before;
    Marks m_after;
    bool m_first = true;
};

} // namespace

// The view is created here without a parent and deleted in the destructor.
CameraLineViewController::CameraLineViewController(ShotScriptViewController* pane, Production* production,
                                                   std::shared_ptr<Camera> camera,
                                                   std::shared_ptr<CameraLine> cameraLine,
                                                   std::shared_ptr<CameraSetting> cameraSetting,
                                                   std::shared_ptr<CameraRoll> cameraRoll)
    : m_pane(pane), m_production(production), m_camera(std::move(camera)),
      m_cameraLine(std::move(cameraLine)), m_cameraSetting(std::move(cameraSetting)),
      m_cameraRoll(std::move(cameraRoll)), m_view(new CameraLineViewView)
{
    m_view->setProduction(production);
    m_view->setCameraLineDelegate(this);
    m_view->update();
}

CameraLineViewController::~CameraLineViewController()
{
    delete m_view.data();
}

// Cuts the column off from its pane. Clicks arriving afterwards end early, because the handlers
// test m_pane before using it.
void CameraLineViewController::clear()
{
    if (m_view)
        m_view->clear();
    m_pane = nullptr;
}

// ---- the click ----

void CameraLineViewController::mouseDown(QPoint point)
{
    // Kept before anything else, since act, placeLine and repeatForDialog read the click from here
    // once the selector has closed.
    m_mouseDownAt = point;
    if (point.y() <= 15) {
        modifySettings();
        return;
    }
    if (point.x() >= 10 || !m_pane || !m_pane->shotWindowDelegate())
        return;
    ShotWindowHost* host = m_pane->shotWindowDelegate();
    // The part is null for a click below the last one. The selector still opens then: the codes
    // that clear, copy or paste need no part, and act drops the marks that do.
    const std::shared_ptr<ScriptPart> part = scriptPartForY(point.y());
    if (part && part->partType() == ScriptPart::ActLine)
        return;
    const auto take = host->currentTake();
    const auto shot = host->currentShot();
    // The condition covers both tests before the question mark: 1 when take 1 is current or the
    // line belongs to a take, otherwise 2. With take 3 current and a line without a take, a wild
    // track gives 2 + 100 = 102.
    int status = (take && take->takeNumber() == 1) || (m_cameraLine && m_cameraLine->takeID() > 0) ? 1 : 2;
    if (shot && shot->shotType().value_or(QString()).toUpper() == QLatin1String("WILD TRACK"))
        status += 100;

    CameraLineSelectorWindowController selector(m_production, this, part, status, host->window());
    selector.setLinkPoint(QPointF(0, 0));
    const int code = ModalDialog::run(&selector);
    bringShotWindowToFront();
    act(code, selector.linkPoint());
}

// Carries out the selector's code at the kept click height. The snapshot for undo is taken before
// each step, because the step changes the marks in place.
void CameraLineViewController::act(int code, QPointF linkPoint)
{
    if (!m_cameraLine || !m_pane)
        return;
    const double y = m_mouseDownAt.y();
    switch (code) {
    case CameraLineSelectorWindowController::Cancel:
        return;
    case CameraLineSelectorWindowController::ClearAll:
        deleteLine();
        return;
    case CameraLineSelectorWindowController::Copy:
        copyLine();
        return;
    case CameraLineSelectorWindowController::Paste:
        pasteLine();
        return;
    case CameraLineSelectorWindowController::ClearFromHereDown:
    case CameraLineSelectorWindowController::ClearFromHereUp: {
        const Marks before = copyCameraLineParts();
        if (lineStep([&] {
                // Clearing downward may remove the mark at the top of a later scene while the line
                // above still runs, so continueLine puts one back there. Clearing upward leaves
                // the lower marks as they are and only the scene links need renewal.
                if (code == CameraLineSelectorWindowController::ClearFromHereDown) {
                    clearLineFrom(y);
                    continueLine();
                } else {
                    clearLineUpFrom(y);
                }
                resetExtensions();
            }))
            sendToUndo(before);
        return;
    }
    default:
        break;
    }
    const std::shared_ptr<ScriptPart> part = scriptPartForY(y);
    if (!part)
        return;
    // Both coordinates must be above 0; (0, 0) is the selector's value for no link.
    const bool linked = linkPoint.x() > 0 && linkPoint.y() > 0;
    const auto link = [&](CameraLinePart& mark) {
        if (linked) {
            mark.setLinkScriptPartID(part->scriptPartID());
            mark.setLinkAtX(float(linkPoint.x()));
            mark.setLinkAtY(float(linkPoint.y()));
        }
    };
    const Marks before = copyCameraLineParts();
    bool done = false;
    // These marks belong to the current take and stand beside the line without altering its
    // course, so neither continueLine nor resetExtensions is needed.
    if (code >= markglyphs::XAxis && code <= markglyphs::DontUseEnd) {
        done = lineStep([&] {
            const auto mark = newMark(*part, code, y, false);
            link(*mark);
            setTake(*mark);
            addMark(mark);
        });
    } else if (code == markglyphs::EndLine) {
        // Everything at or below the click goes first, marks of all types included, so the end
        // line becomes the lowest mark. The line is not continued, since an end line stops it from
        // running into the next scene.
        done = lineStep([&] {
            clearLineFrom(y);
            const auto mark = newMark(*part, code, y, false);
            link(*mark);
            addMark(mark);
            resetExtensions();
        });
    } else {
        placeLine(code, linkPoint);
        return;
    }
    if (done)
        sendToUndo(before);
}

// Places a line or another mark that act has no case for. It requires a part at the click height,
// which act has checked, and pushes its own undo step. An unlinked line or eye line on a speech
// covers the speech from its top and may be repeated for the character's later speeches; the rest
// gives a single mark.
void CameraLineViewController::placeLine(qint64 code, QPointF linkPoint)
{
    const double y = m_mouseDownAt.y();
    const std::shared_ptr<ScriptPart> part = scriptPartForY(y);
    const ScriptTextView* view = viewOf(*part);
    const qint64 eyeLineLeft = markglyphs::EyeLineLeft, eyeLineRight = markglyphs::EyeLineRight;
    const bool eyeLine = code == eyeLineLeft || code == eyeLineRight;
    const Marks before = copyCameraLineParts();

    if (part->partType() == ScriptPart::Dialogue && (isStraightKind(code) || eyeLine) &&
        linkPoint == QPointF(0, 0)) {
        // The end line below the speech's top, if any, and whether the character speaks again above it.
        int end = 0;
        // Marks are measured 15 less than the views' y, so a view at y 100 has its top at 85 here.
        // The same shift recurs wherever a part's top is compared with a mark.
        const double top = view ? view->y() - 15 : -15;
        for (const auto& mark : m_cameraLine->cameraLineParts())
            if (mark->lineType() == markglyphs::EndLine && mark->yStart() > top) {
                end = int(std::trunc(mark->yStart()));
                break;
            }
        const auto& parts = m_pane->shotScriptParts();
        const QString speaker = part->characterOnly();
        bool again = false;
        for (qsizetype i = parts.indexOf(part) + 1; i < parts.size() && !again; ++i) {
            const ScriptTextView* other = viewOf(*parts[i]);
            // Only speeches starting above the end line count, and 0 means there is none. With the
            // end at 400, a view at y 380 (top 365) counts and one at 430 (top 415) does not.
            again =
                parts[i]->characterOnly() == speaker && (end == 0 || end > (other ? other->y() - 15 : -15));
        }
        bool repeat = false;
        // Asked before the step starts, so no savepoint is held open while the user decides. Any
        // answer but 2 repeats the mark.
        if (again)
            repeat = AlertWindowController::run(text("MESSAGE126TITLE"), text("MESSAGE126"), text("YES"),
                                                text("NO"), QString(), 1) != 2;
        if (lineStep([&] {
                if (!again)
                    sortMarks();
                // It sorts, continues the line and resets the extensions itself.
                repeatForDialog(repeat, code, end);
            }))
            sendToUndo(before);
        return;
    }

    const auto& parts = m_pane->shotScriptParts();
    const qsizetype at = parts.indexOf(part);
    // The first part, the first of a scene and the one after an act line begin a stretch. A line
    // clicked there starts at the part's top, wherever in the part the click fell; an eye line
    // stays at the click.
    const bool beginsStretch = at <= 0 || parts[at - 1]->sceneID() != part->sceneID() ||
                               parts[at - 1]->partType() == ScriptPart::ActLine;
    const bool atTop = beginsStretch && !eyeLine;
    if (lineStep([&] {
            if (atTop) {
                // The line mark already at the part's top makes way, so the new one does not
                // double it.
                if (const auto there = firstLinePartInScriptPart(part->scriptPartID()))
                    removeMark(there);
            }
            const auto mark = newMark(*part, code, y, atTop);
            if (eyeLine)
                setTake(*mark);
            if (linkPoint.x() > 0 && linkPoint.y() > 0) {
                mark->setLinkScriptPartID(part->scriptPartID());
                mark->setLinkAtX(float(linkPoint.x()));
                mark->setLinkAtY(float(linkPoint.y()));
            }
            addMark(mark);
            // This order matters: continueLine looks for the last mark of a scene from the end of
            // the list, and resetExtensions must see the marks that continueLine adds.
            sortMarks();
            continueLine();
            resetExtensions();
        }))
        sendToUndo(before);
}

void CameraLineViewController::modifySettings()
{
    if (!m_pane || !m_pane->shotWindowDelegate())
        return;
    ShotWindowHost* host = m_pane->shotWindowDelegate();
    const auto shot = host->currentShot();
    // Wild tracks have no camera settings to edit, so the click does nothing for them.
    if (shot && shot->shotType().value_or(QString()).toUpper() == QLatin1String("WILD TRACK"))
        return;
    host->runCameraSettings(this);
    host->refreshTakes();
    host->refreshShootDaysWindow();
    if (m_view)
        m_view->update();
}

void CameraLineViewController::bringShotWindowToFront() const
{
    QWidget* window =
        m_pane && m_pane->shotWindowDelegate() ? m_pane->shotWindowDelegate()->window() : nullptr;
    if (window) {
        window->raise();
        window->activateWindow();
    }
}

// ---- finding parts and marks ----

ScriptTextView* CameraLineViewController::viewOf(const ScriptPart& part) const
{
    return m_pane ? m_pane->scriptTextViewForScriptPartID(part.scriptPartID()) : nullptr;
}

// Finds the part by adding up view heights from 15 down, not from the views' positions. Two dual
// dialogue parts in a row stand side by side and count once, with the first one's height. Heights
// 40, 60 (dual), 50 (dual) and 30 end at 55, 115, 115 and 145: y 100 gives the first dual part, y
// 120 the last part. Below the last part the result is null.
std::shared_ptr<ScriptPart> CameraLineViewController::scriptPartForY(double y) const
{
    if (!m_pane)
        return nullptr;
    double bottom = 15;
    bool pairing = false;
    for (const auto& part : m_pane->shotScriptParts()) {
        const bool dual = part->partType() == ScriptPart::DualDialogue;
        // A dual part followed by another type has no partner, so the pair ends here and the part
        // is measured normally.
        if (pairing)
            pairing = dual;
        const ScriptTextView* view = viewOf(*part);
        const double h = view ? view->height() : 0;
        if (!pairing && h + bottom >= y)
            return part;
        if (!pairing && dual) {
            bottom = std::trunc(h + bottom);
            pairing = true;
        } else if (pairing && dual) {
            // The second of a pair adds no height, and it is never returned: clicks at its height
            // give the first one.
            pairing = false;
        } else {
            bottom = std::trunc(h + bottom);
        }
    }
    return nullptr;
}

std::shared_ptr<ScriptPart> CameraLineViewController::firstScriptPartInSceneID(qint64 sceneID) const
{
    if (!m_pane)
        return nullptr;
    // Act lines are passed over because they take no marks; mouseDown refuses clicks on them.
    for (const auto& part : m_pane->shotScriptParts())
        if (part->sceneID() == sceneID && part->partType() != ScriptPart::ActLine)
            return part;
    return nullptr;
}

std::shared_ptr<CameraLinePart> CameraLineViewController::firstLinePartInScriptPart(qint64 scriptPartID) const
{
    for (const auto& mark : m_cameraLine->cameraLineParts())
        if (isLine(mark->lineType()) && mark->scriptPartIDStart() == scriptPartID &&
            mark->scriptPartPercentage() == 0)
            return mark;
    return nullptr;
}

std::shared_ptr<CameraLinePart> CameraLineViewController::lastLinePartInScene(qint64 sceneID) const
{
    const Marks& marks = m_cameraLine->cameraLineParts();
    // Walks up from the scene's lowest mark, so the list must be sorted. Marks that are neither
    // line nor end line are skipped; an end line met first means that no line leaves the scene.
    for (auto mark = marks.crbegin(); mark != marks.crend(); ++mark) {
        if ((*mark)->sceneID() != sceneID)
            continue;
        if ((*mark)->lineType() == markglyphs::EndLine)
            return nullptr;
        if (isLine((*mark)->lineType()))
            return *mark;
    }
    return nullptr;
}

qint64
CameraLineViewController::lineTypeToContinueForScriptPart(const std::shared_ptr<ScriptPart>& part) const
{
    // Gives the line type to resume at a part: 0 when nothing is to be added, because there is no
    // part or it has its own mark of type 1 to 3 at the top; otherwise the last such type in the
    // nearest part above that has one, and 1 when none has.
    if (!part || !m_pane)
        return 0;
    const auto& parts = m_pane->shotScriptParts();
    const Marks& marks = m_cameraLine->cameraLineParts();
    const qsizetype at = parts.indexOf(part);
    for (auto mark = marks.crbegin(); mark != marks.crend(); ++mark)
        if (isStraightKind((*mark)->lineType()) && (*mark)->scriptPartIDStart() == part->scriptPartID() &&
            (*mark)->scriptPartPercentage() == 0)
            return 0;
    for (qsizetype i = at - 1; i >= 0; --i)
        for (auto mark = marks.crbegin(); mark != marks.crend(); ++mark)
            if (isStraightKind((*mark)->lineType()) &&
                (*mark)->scriptPartIDStart() == parts[i]->scriptPartID())
                return (*mark)->lineType();
    return 1;
}

// ---- making and removing marks ----

std::shared_ptr<CameraLinePart> CameraLineViewController::newMark(const ScriptPart& part, qint64 lineType,
                                                                  double y, bool atTop) const
{
    // Builds the mark only; addMark stores it. With a view at y 100 and height 60, a click at 130
    // gives yStart 130 and a share of (130 + 15 - 100) / 60 = 0.75. At the top y is ignored, and
    // the values are 85 and 0.
    const ScriptTextView* view = viewOf(part);
    auto mark = std::make_shared<CameraLinePart>();
    mark->setCameraLineID(m_cameraLine->cameraLineID());
    mark->setScriptPartIDStart(part.scriptPartID());
    mark->setSceneID(part.sceneID());
    mark->setLineType(lineType);
    if (atTop) {
        mark->setYStart(float(view ? view->y() - 15 : -15));
        mark->setScriptPartPercentage(0);
    } else {
        mark->setYStart(float(y));
        // A view without height gives the part's top: no infinity or NaN is stored.
        const double height = view ? view->height() : 0;
        mark->setScriptPartPercentage(height > 0 ? float((y + 15 - view->y()) / height) : 0.0f);
    }
    return mark;
}

void CameraLineViewController::setTake(CameraLinePart& mark) const
{
    const auto take =
        m_pane && m_pane->shotWindowDelegate() ? m_pane->shotWindowDelegate()->currentTake() : nullptr;
    // Without a current take both values become 0.
    mark.setTakeID(take ? take->takeID() : 0);
    mark.setTakeNumber(take ? take->takeNumber() : 0);
}

void CameraLineViewController::addMark(const std::shared_ptr<CameraLinePart>& mark)
{
    // The database comes first, so if the insert throws, the list has not gained a mark that was
    // never stored. removeMark keeps the same order.
    mark->insertIntoDatabase(m_production);
    m_cameraLine->cameraLineParts().append(mark);
}

void CameraLineViewController::removeMark(const std::shared_ptr<CameraLinePart>& mark)
{
    mark->deleteFromDatabase();
    m_cameraLine->cameraLineParts().removeAll(mark);
}

void CameraLineViewController::sortMarks()
{
    CameraLinePart::sortPartsByYStart(m_cameraLine->cameraLineParts());
}

void CameraLineViewController::deleteCameraLinePartsInScriptPartID(qint64 scriptPartID)
{
    // Works on a copy, since removeMark shortens the line's own list during the loop. The two
    // clear methods below do the same.
    const Marks marks = m_cameraLine->cameraLineParts();
    for (const auto& mark : marks)
        if (mark->scriptPartIDStart() == scriptPartID && isStraightKind(mark->lineType()))
            removeMark(mark);
}

void CameraLineViewController::clearLineFrom(double y)
{
    sortMarks();
    const Marks marks = m_cameraLine->cameraLineParts();
    // Marks of every type go, and one exactly at y goes too, here as well as in clearLineUpFrom.
    for (const auto& mark : marks)
        if (mark->yStart() >= y)
            removeMark(mark);
}

void CameraLineViewController::clearLineUpFrom(double y)
{
    sortMarks();
    const Marks marks = m_cameraLine->cameraLineParts();
    for (const auto& mark : marks)
        if (mark->yStart() <= y)
            removeMark(mark);
}

void CameraLineViewController::repeatForDialog(bool repeat, qint64 lineType, int stoppingAt)
{
    // Runs inside the caller's step. It gives the clicked speech, or with repeat each speech of
    // the same character from there down to stoppingAt, a mark at its top, and for types 1 to 3
    // resumes the former line at the part that follows.
    const std::shared_ptr<ScriptPart> P = scriptPartForY(m_mouseDownAt.y());
    if (!P)
        return;
    const auto& parts = m_pane->shotScriptParts();
    const auto aboveEnd = [&](const ScriptPart& part) {
        const ScriptTextView* view = viewOf(part);
        return stoppingAt == 0 || stoppingAt > (view ? view->y() - 15 : -15);
    };
    QList<std::shared_ptr<ScriptPart>> speeches{P};
    if (repeat) {
        speeches.clear();
        for (qsizetype i = parts.indexOf(P); i >= 0 && i < parts.size(); ++i)
            if (parts[i]->characterOnly() == P->characterOnly() && aboveEnd(*parts[i]))
                speeches.append(parts[i]);
    }
    const bool eyeLine = lineType == markglyphs::EyeLineLeft || lineType == markglyphs::EyeLineRight;
    for (const auto& D : speeches) {
        const qsizetype at = parts.indexOf(D);
        const std::shared_ptr<ScriptPart> N = at + 1 < parts.size() ? parts[at + 1] : nullptr;
        // Must be read before the speech's own marks are deleted, since they may carry the type to
        // resume. If a speech has type 1 and gets type 2, the next part resumes with 1; read
        // later, the 1 would be lost.
        const qint64 resume = N ? lineTypeToContinueForScriptPart(N) : 0;
        if (isStraightKind(lineType))
            deleteCameraLinePartsInScriptPartID(D->scriptPartID());
        const auto mark = newMark(*D, lineType, 0, true);
        if (eyeLine) {
            setTake(*mark);
            const ScriptTextView* view = viewOf(*D);
            // An eye line sits 5 below the top, and its share has to match: 5 / 50 = 0.1 for a
            // view 50 high.
            mark->setYStart(mark->yStart() + 5);
            mark->setScriptPartPercentage(view && view->height() > 0 ? float(5.0 / view->height()) : 0.0f);
        }
        addMark(mark);
        // A nonzero resume implies that N exists, so it may be dereferenced. A next part at or
        // past the end line gets no mark, as the line has stopped by then. If that part is itself
        // one of the speeches, its own turn replaces this mark after reading its type.
        if (isStraightKind(lineType) && resume != 0 && aboveEnd(*N))
            addMark(newMark(*N, resume, 0, true));
    }
    sortMarks();
    continueLine();
    resetExtensions();
}

// Carries a line over scene borders. When the last line or end mark of the previous scene is a
// line, the next scene's first part gets a mark of the same type at its top, unless a line mark is
// there already. A mark added to scene 2 is found again when scene 3 is examined, so one line can
// run through several scenes that had no marks.
void CameraLineViewController::continueLine()
{
    if (!m_pane || !m_pane->shotWindowDelegate())
        return;
    const auto scenes = m_pane->shotWindowDelegate()->scenesInShot();
    qint64 previous = 0;
    for (qsizetype s = 0; s < scenes.size(); ++s) {
        const qint64 sceneID = scenes[s]->sceneID();
        if (s > 0) {
            const Marks& marks = m_cameraLine->cameraLineParts();
            std::shared_ptr<CameraLinePart> last;
            for (auto mark = marks.crbegin(); mark != marks.crend(); ++mark)
                if ((*mark)->sceneID() == previous &&
                    ((*mark)->lineType() == markglyphs::EndLine || isLine((*mark)->lineType()))) {
                    last = *mark;
                    break;
                }
            const auto first =
                last && last->lineType() != markglyphs::EndLine ? firstScriptPartInSceneID(sceneID) : nullptr;
            if (first) {
                bool there = false;
                for (const auto& mark : marks)
                    there = there || (mark->sceneID() == sceneID && isLine(mark->lineType()) &&
                                      mark->scriptPartIDStart() == first->scriptPartID() &&
                                      mark->scriptPartPercentage() == 0);
                if (!there)
                    addMark(newMark(*first, last->lineType(), 0, true));
            }
        }
        previous = sceneID;
    }
}

// Rebuilds the links between scenes from nothing: old links are wiped and saved first, so that
// none survives a mark that has moved or gone.
void CameraLineViewController::resetExtensions()
{
    sortMarks();
    for (const auto& mark : m_cameraLine->cameraLineParts()) {
        mark->setExtendedFromSceneID(0);
        mark->setExtendsIntoSceneID(0);
        mark->save();
    }
    if (!m_pane || !m_pane->shotWindowDelegate())
        return;
    const auto scenes = m_pane->shotWindowDelegate()->scenesInShot();
    qint64 previous = 0;
    for (qsizetype s = 0; s < scenes.size(); ++s) {
        const qint64 sceneID = scenes[s]->sceneID();
        if (s > 0) {
            const auto first = firstScriptPartInSceneID(sceneID);
            const auto into = first ? firstLinePartInScriptPart(first->scriptPartID()) : nullptr;
            // A link needs both ends: a line mark at the top of this scene and a line still
            // running at the end of the previous one.
            const auto from = into ? lastLinePartInScene(previous) : nullptr;
            if (from) {
                // The two marks name each other's scene. Between scenes 7 and 9 the lower mark
                // gets 7 as its origin and the upper one 9 as its goal.
                into->setExtendedFromSceneID(previous);
                into->save();
                from->setExtendsIntoSceneID(sceneID);
                from->save();
            }
        }
        previous = sceneID;
    }
}

// ---- one step, undo ----

bool CameraLineViewController::marksWritable() const
{
    // The line needs an id of its own, because its marks are stored with that id.
    return m_production && m_production->permanentListsWritable() && m_cameraLine &&
           m_cameraLine->cameraLineID() > 0;
}

void CameraLineViewController::writeLine(const std::function<void()>& writes)
{
    if (!marksWritable())
        return;
    try {
        Savepoint savepoint(m_production->database(), "cameraLineChange");
        writes();
        savepoint.commit();
    } catch (...) {
        // The savepoint has gone out of scope uncommitted by now. The list in memory may hold half
        // of the step, so it is read again from the database before the view is drawn.
        m_cameraLine->loadCameraLineParts();
        if (m_pane)
            m_pane->reletterLinkedMarks();
        if (m_view)
            m_view->update();
        // Passed on so that runGuarded in the caller learns of the failure and no undo step is
        // pushed for it.
        throw;
    }
    // A mark linked or unlinked moves the letters of the pane's linked marks.
    if (m_pane)
        m_pane->reletterLinkedMarks();
    if (m_view)
        m_view->update();
}

bool CameraLineViewController::lineStep(const std::function<void()>& writes)
{
    // False when the marks may not be written or the step failed; callers push their undo step
    // only on true.
    return marksWritable() && runGuarded([&] { writeLine(writes); });
}

QList<std::shared_ptr<CameraLinePart>> CameraLineViewController::copyCameraLineParts() const
{
    Marks copies;
    if (m_cameraLine)
        for (const auto& mark : m_cameraLine->cameraLineParts())
            copies.append(mark->copy());
    return copies;
}

void CameraLineViewController::restoreCameraLine(const QList<std::shared_ptr<CameraLinePart>>& snapshot)
{
    writeLine([&] {
        for (const auto& mark : m_cameraLine->cameraLineParts())
            mark->deleteFromDatabase();
        m_cameraLine->cameraLineParts().clear();
        for (const auto& kept : snapshot) {
            // Copied once more, so the snapshot stays untouched for further undo and redo. The old
            // row is deleted, hence the id is set to 0 before the mark is inserted as a new one.
            const auto mark = kept->copy();
            mark->setCameraLinePartID(0);
            addMark(mark);
        }
    });
}

void CameraLineViewController::sendToUndo(const QList<std::shared_ptr<CameraLinePart>>& before)
{
    if (!m_pane || !m_pane->shotWindowDelegate())
        return;
    // The line is named by its id, not by this column, since the pane may have built another
    // column for it when the user undoes. The stack takes ownership of the command.
    if (QUndoStack* stack = m_pane->shotWindowDelegate()->undoStack())
        stack->push(new LineChanges(m_pane, m_cameraLine->cameraLineID(), before));
}

// ---- delete, copy, paste ----

void CameraLineViewController::deleteLine()
{
    ShotWindowHost* host = m_pane->shotWindowDelegate();
    const auto take = host ? host->currentTake() : nullptr;
    const auto deleteAll = [this] {
        const Marks before = copyCameraLineParts();
        if (lineStep([this] {
                for (const auto& mark : m_cameraLine->cameraLineParts())
                    mark->deleteFromDatabase();
                m_cameraLine->cameraLineParts().clear();
            }))
            sendToUndo(before);
    };
    // On take 1, or when the line belongs to a take, there is only the question whether to clear
    // it. Otherwise the line may serve other takes too, and the second question has three answers.
    if ((take && take->takeNumber() == 1) || m_cameraLine->takeID() > 0) {
        const int answer = AlertWindowController::run(text("MESSAGE1016TITLE"), text("MESSAGE1016"),
                                                      text("YES"), text("NO"), QString(), 1);
        bringShotWindowToFront();
        if (answer == 1)
            deleteAll();
        return;
    }
    const int answer = AlertWindowController::run(text("MESSAGE1016TITLE"), text("MESSAGE1016A"), text("NO"),
                                                  text("CANCEL"), text("YES"), 1);
    bringShotWindowToFront();
    // Here 1 clears the present line and 3 leaves it alone, giving the current take a new line
    // without marks. Answer 2 changes nothing.
    if (answer == 1) {
        deleteAll();
    } else if (answer == 3 && m_production->permanentListsWritable()) {
        runGuarded([&] {
            auto line = std::make_shared<CameraLine>();
            line->setCameraID(m_camera ? m_camera->cameraID() : m_cameraLine->cameraID());
            line->setTakeID(take ? take->takeID() : 0);
            line->insertIntoDatabase(m_production);
            m_production->cameraLines().append(line);
            m_pane->adoptCameraLine(line);
            // Switched last, so a failure while storing the new line leaves the column on its old
            // one.
            m_cameraLine = line;
        });
        if (m_view)
            m_view->update();
    }
}

void CameraLineViewController::copyLine()
{
    // Only the id is kept. The marks are read when pasting, so changes made to the line in between
    // are pasted too.
    m_production->setCameraLineIDToCopy(m_cameraLine->cameraLineID());
    // The copy holder keeps the shot's scene keys.
    QList<std::shared_ptr<Scene>> scenes;
    if (m_pane->shotWindowDelegate())
        for (const auto& shotScene : m_pane->shotWindowDelegate()->scenesInShot()) {
            auto scene = std::make_shared<Scene>();
            scene->setSceneID(shotScene->sceneID());
            scenes.append(scene);
        }
    m_production->scenesInShotOfCameraLine() = scenes;
}

void CameraLineViewController::pasteLine()
{
    ShotWindowHost* host = m_pane->shotWindowDelegate();
    if (!host)
        return;
    const auto& copied = m_production->scenesInShotOfCameraLine();
    const auto scenes = host->scenesInShot();
    for (qsizetype i = 0; i < scenes.size(); ++i) {
        // Each scene of this shot must match the copied shot's scene at the same place. Scenes 4
        // and 5 accept a copy from 4, 5 and 6, while 5 and 6 do not, as the first pair already
        // differs.
        if (i >= copied.size() || !copied[i] || copied[i]->sceneID() != scenes[i]->sceneID()) {
            AlertWindowController::run(text("MESSAGE152TITLE"), text("MESSAGE152"), text("OK"), QString(),
                                       QString(), 1);
            bringShotWindowToFront();
            return;
        }
    }
    lineStep([&] {
        Borrowing<CameraLine> source(m_production, &ProductionCache::releaseCameraLines);
        m_production->retainCameraLine(source.records(), m_production->cameraLineIDToCopy());
        // If the copied line can no longer be found, the step ends without adding a mark.
        if (!source.first())
            return;
        // The list is copied so that adding marks cannot disturb the loop, even if the source were
        // this same line.
        const Marks marks = source.first()->cameraLineParts();
        for (const auto& mark : marks) {
            const qint64 type = mark->lineType();
            // Marks of this range describe the copied shot's takes and have no meaning here, so
            // they are left out.
            if (type >= markglyphs::TakeStart && type <= markglyphs::DontUseEnd)
                continue;
            for (const auto& part : m_pane->shotScriptParts()) {
                // A mark is pasted only where its script part also belongs to this shot; the
                // others are dropped silently.
                if (part->scriptPartID() != mark->scriptPartIDStart())
                    continue;
                const auto pasted = mark->copy();
                pasted->setCameraLinePartID(0);
                pasted->setCameraLineID(m_cameraLine->cameraLineID());
                // Take-bound marks belong to this shot's current take, not the copied shot's.
                if (type == markglyphs::XAxis || type == markglyphs::EyeLineLeft ||
                    type == markglyphs::EyeLineRight)
                    setTake(*pasted);
                addMark(pasted);
            }
        }
    });
}
