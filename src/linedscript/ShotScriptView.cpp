/*
 * Turns the coverage lines of other shots into glyphs and paints them beside the script.
 * setCoverage gives each line an area and has drawCameraLine walk its marks from top to bottom,
 * carrying over from mark to mark whether the line is running or broken off. The result is stored,
 * and paintEvent only replays what meets the exposed rectangle. Positions come from the delegate's
 * text views as they stand at that moment, so the delegate, production and layout must be in place
 * first, and setCoverage must run again after the views move.
 */
#include "linedscript/ShotScriptView.h"

#include "Shared_Classes/Database_Classes/CameraLinePart.h"
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "linedscript/CoverageGlyphs.h"
#include "linedscript/ShotScriptViewController.h"
#include "queries/SceneCoverage.h"
#include "store/CorvinaColor.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/RecordSort.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

using namespace markglyphs;

namespace
{

// Components from 0 to 255 become fractions of one, so 51 gives 0.2.
QColor colorOf(const CorvinaColor& c)
{
    return QColor::fromRgbF(float(c.red() / 255.0), float(c.green() / 255.0), float(c.blue() / 255.0),
                            float(c.alpha() / 255.0));
}

} // namespace

ShotScriptView::ShotScriptView(QWidget* parent) : QWidget(parent)
{
    // With auto-fill on, Qt fills the widget with its Window colour before paintEvent, which gives
    // a white page whatever the desktop's palette.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
}

void ShotScriptView::setCoverage(const QList<std::shared_ptr<SceneCoverage>>& coverage)
{
    m_coverage = coverage;
    m_drawing.clear();
    for (const auto& line : std::as_const(m_coverage)) {
        // Null entries produce no drawing, so the drawings can be fewer than the coverage entries
        // and must not be matched to them by index.
        if (!line)
            continue;
        const QRectF area = coverageArea(*line);
        m_drawing.append({area, drawCameraLine(*line, area)});
    }
    update();
}

// Each camera column beyond the first moves the area 30 to the right: three cameras put its left
// edge at 178 + 60 = 238.
QRectF ShotScriptView::coverageArea(const SceneCoverage& line) const
{
    const qsizetype columns = m_delegate ? m_delegate->cameraCount() : 0;
    return QRectF(178 + 30 * double(columns - 1), line.sceneTop(), 555, line.sceneHeight());
}

Glyphs ShotScriptView::drawCameraLine(const SceneCoverage& q, const QRectF& R) const
{
    Glyphs glyphs;
    if (q.cameraLineParts().isEmpty() || !m_delegate)
        return glyphs;
    // Whole-number coordinates here and below keep the strokes on pixel boundaries, as painting is
    // done without antialiasing.
    const double X = std::trunc(R.x() + q.lineAt());
    // Stays transparent when there are no pick lists or the camera type has no colour. A wild
    // track takes its own colour whatever its camera type.
    QColor color = Qt::transparent;
    if (m_production && m_production->pickLists()) {
        const PickLists& lists = *m_production->pickLists();
        if (q.isWildTrack())
            color = colorOf(lists.colorForColorKey(6));
        else if (const auto typeColor = lists.colorForCameraType(q.cameraTypeDescription()))
            color = colorOf(*typeColor);
    }
    // The searches below for the mark that closes a stretch look only forward, so they depend on
    // this order. Sorting works on a copy and leaves the coverage as it was.
    auto marks = q.cameraLineParts();
    record::stableSort(marks, &CameraLinePart::sortByYStart);
    // The last row inside the area, where a stretch ends if no later mark closes it: top 100 and
    // height 400 give 499.
    const double B = std::trunc(R.y() + R.height() - 1);

    // The scene's parts in the pane's order: a mark in the heading is drawn at the next part.
    QList<qint64> sceneParts;
    for (const auto& part : m_delegate->shotScriptParts())
        if (part->sceneID() == q.sceneID() && part->scriptPartID() > 0 &&
            !sceneParts.contains(part->scriptPartID()))
            sceneParts.append(part->scriptPartID());
    const auto viewOf = [this](qint64 id) { return m_delegate->scriptTextViewForScriptPartID(id); };
    const auto top = [](const ScriptTextView* view) { return view ? double(view->y()) : 0.0; };
    const auto heightOf = [](const ScriptTextView* view) { return view ? double(view->height()) : 0.0; };
    // The percentage is a fraction of the view's height: 0.5 in a view 60 high at y 200 gives 230.
    // A part without a view counts as top 0 and height 0.
    const auto at = [&](const CameraLinePart& mark) {
        const ScriptTextView* view = viewOf(mark.scriptPartIDStart());
        return double(mark.scriptPartPercentage()) * heightOf(view) + top(view);
    };
    const bool showLook = m_production && m_production->pickLists() &&
                          m_production->pickLists()->valueForSetting(
                              QStringLiteral("SHOWSHOTLOOKONCAMERALINES")) == QLatin1String("Y");

    // State carried between marks: firstPending until the opening mark is drawn, resumePointer
    // while the line is broken off, and lastEnd as the foot of the latest stretch for the closing
    // tick.
    bool firstPending = true;
    bool continued = false;
    bool resumePointer = true;
    bool endTickWanted = true;
    double lastEnd = 0;
    bool hadStretch = false;
    for (qsizetype i = 0; i < marks.size(); ++i) {
        const CameraLinePart& P = *marks[i];
        const bool isLast = i == marks.size() - 1;
        const ScriptTextView* V = viewOf(P.scriptPartIDStart());
        double Y = 0;
        if (V && sceneParts.size() >= 2 && V->scriptPartID() == sceneParts.first()) {
            // V itself changes, not just Y, so the rest of this pass measures against the next
            // part too.
            V = viewOf(sceneParts[1]);
            Y = std::trunc(top(V) + 2);
        } else {
            double v = double(P.scriptPartPercentage()) * heightOf(V) + top(V) - R.y();
            if (v < 25 && !(continued && !firstPending))
                v = 25;
            Y = std::trunc(std::trunc(v) + R.y());
        }

        if (firstPending) {
            // A shot running on from the scene just before it needs no label: its line simply
            // starts at the area's top. One coming from some other scene gets its label with a
            // pointer, and one that begins here gets its label with a tick.
            if (P.extendedFromSceneID() > 0 && P.extendedFromSceneID() == q.prevSceneInShot()) {
                continued = true;
                Y = std::trunc(R.y());
            } else {
                // The take number shows from the second take on: slate 12A reads "12A" for take 1
                // and "12A:2" for take 2.
                const QString label = q.takeNumber() >= 2
                                          ? QStringLiteral("%1:%2").arg(q.slate()).arg(q.takeNumber())
                                          : q.slate();
                const QString look = showLook ? q.shotLookDescription() : QString();
                if (P.extendedFromSceneID() > 0) {
                    glyphs.append(coverageglyphs::slateLabel(label, look, Y - 18, X, color));
                    glyphs.append(coverageglyphs::pointer(Y, X, color));
                } else {
                    glyphs.append(coverageglyphs::slateLabel(label, look, Y - 15, X, color));
                    glyphs.append(coverageglyphs::endTick(Y, X, color));
                }
            }
            firstPending = false;
            continued = false;
        } else if (resumePointer) {
            glyphs.append(coverageglyphs::pointer(Y, X, color));
        }

        const qint64 type = P.lineType();
        switch (type) {
        case EndLine:
            // The last mark closes the line with a tick; an earlier one gets a pointer, and
            // resumePointer makes the next mark show one as well.
            glyphs.append(isLast ? coverageglyphs::endTick(Y, X, color)
                                 : coverageglyphs::pointer(Y, X, color));
            resumePointer = true;
            break;
        case XAxis:
            glyphs.append(coverageglyphs::xAxis(Y, P.takeNumber(), X, color));
            break;
        case TakeStart:
            glyphs.append(coverageglyphs::takeStart(Y, P.takeNumber(), X, color));
            break;
        case TakeEnd:
            glyphs.append(coverageglyphs::takeEnd(Y, P.takeNumber(), X, color));
            break;
        case EyeLineLeft:
            glyphs.append(coverageglyphs::eyeLineLeft(Y, P.takeNumber(), X, color));
            break;
        case EyeLineRight:
            glyphs.append(coverageglyphs::eyeLineRight(Y, P.takeNumber(), X, color));
            break;
        case DontUseStart: {
            // Covers the marks up to the next DontUseEnd, or down to B if there is none. Both ends
            // are raised by 30, so a closing mark at 330 ends the glyph at 300.
            double E = B;
            for (qsizetype k = i + 1; k < marks.size() && !isLast; ++k) {
                if (marks[k]->lineType() == DontUseEnd) {
                    E = std::trunc(at(*marks[k]) - 30);
                    break;
                }
            }
            const double start = std::trunc(double(P.scriptPartPercentage()) * heightOf(V) + top(V) - 30);
            glyphs.append(coverageglyphs::dontUse(start, E, P.takeNumber(), X, color));
            break;
        }
        // Already drawn as the lower end of its DontUseStart.
        case DontUseEnd:
            break;
        default: {
            // The stretch runs past marks that endsStretch turns down, such that those glyphs are
            // drawn on an unbroken line.
            double E = B;
            for (qsizetype k = i + 1; k < marks.size(); ++k) {
                if (endsStretch(marks[k]->lineType())) {
                    E = std::trunc(at(*marks[k]));
                    break;
                }
            }
            if (type == Line)
                glyphs.append(coverageglyphs::line(Y, E, X, color));
            else if (type == Squiggle)
                glyphs.append(coverageglyphs::squiggle(Y, E, X, color));
            else if (type == LineSquiggle)
                glyphs.append(coverageglyphs::lineSquiggle(Y, E, X, color));
            else if (type == WildTrack)
                glyphs.append(coverageglyphs::wildTrack(Y, E, X, color));
            resumePointer = false;
            lastEnd = E;
            hadStretch = true;
            // A line that goes on into another scene must not look finished, so it gets no closing
            // tick. The pointer is added only if that scene isn't the next one in the shot.
            if (isLast && P.extendsIntoSceneID() > 0) {
                if (P.extendsIntoSceneID() != q.nextSceneInShot())
                    glyphs.append(coverageglyphs::pointer(E, X, color));
                endTickWanted = false;
            }
            break;
        }
        }

        if (P.linkScriptPartID() > 0) {
            // The link's end is shifted by an amount that depends on the part's type. With the
            // area at 238 and linkAtX 50, a dialogue part adds 112 and the link ends at x 400.
            double d = 0;
            for (const auto& part : m_delegate->shotScriptParts()) {
                if (V && part->scriptPartID() == V->scriptPartID()) {
                    const qint64 partType = part->partType();
                    d = partType == ScriptPart::SceneHeading || partType == ScriptPart::Action ||
                                partType == ScriptPart::DualDialogue
                            ? 40
                        : partType == ScriptPart::Dialogue ? 112
                                                           : 0;
                    break;
                }
            }
            const double from = double(P.scriptPartPercentage()) * heightOf(V) + top(V);
            glyphs.strokes.append(Stroke{
                {QPointF(X, from), QPointF(double(P.linkAtX()) + R.x() + d, double(P.linkAtY()) + top(V))},
                color});
        }
    }
    // A line without a stretch of its own gets no final tick.
    if (endTickWanted && hadStretch)
        glyphs.append(coverageglyphs::endTick(lastEnd, X, color));
    return glyphs;
}

void ShotScriptView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const CoverageDrawing& drawing : std::as_const(m_drawing))
        if (drawing.area.intersects(QRectF(event->rect())))
            paint(painter, drawing.glyphs, QRectF(event->rect()));
}
