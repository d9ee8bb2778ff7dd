/*
 * Turns the marks of one camera line into a list of glyph calls, turns those calls into drawable
 * glyphs, and hands mouse presses to the controller. Painting works out the calls afresh from the
 * controller, its pane, the marks and the layout of the script part views, and rebuilds the glyphs
 * only when the calls differ from those of the last paint. A call therefore has to carry
 * everything its glyph depends on. The controller is held by plain pointer, so clear() has to run
 * before a controller that goes first is deleted.
 */
#include "linedscript/CameraLineViewView.h"

#include "Shared_Classes/Database_Classes/Camera.h"
#include "Shared_Classes/Database_Classes/CameraLine.h"
#include "Shared_Classes/Database_Classes/CameraLinePart.h"
#include "linedscript/CameraLineViewController.h"
#include "linedscript/ShotScriptViewController.h"
#include "platform/core/Log.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/RecordSort.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

using namespace markglyphs;

CameraLineViewView::CameraLineViewView(QWidget* parent) : QWidget(parent) {}

// Goes over the sorted marks in three passes: their heights, the rails between covered stretches,
// then the glyphs and link letters. Without a controller, pane, camera or line the list stays
// empty, header included; a missing production or pick list only leaves the header letter empty.
QList<CameraLineViewView::GlyphCall> CameraLineViewView::glyphCalls() const
{
    using Kind = GlyphCall::Kind;
    QList<GlyphCall> glyphs;
    const ShotScriptViewController* pane =
        m_controller ? m_controller->shotScriptViewControllerDelegate() : nullptr;
    if (!m_controller || !pane || !m_controller->camera() || !m_controller->cameraLine())
        return glyphs;

    const double height = this->height();
    const double bottom = height - 1;
    QString cameraLetter;
    if (m_production && m_production->pickLists())
        cameraLetter = m_production->pickLists()->cameraTypeDescriptionForCameraType(
            m_controller->camera()->cameraTypeID());
    glyphs.append({Kind::Header, 0, 0, 0, cameraLetter});
    glyphs.append({Kind::BottomBar, height});

    QList<std::shared_ptr<CameraLinePart>> marks = m_controller->cameraLine()->cameraLineParts();
    if (marks.isEmpty()) {
        glyphs.append({Kind::Rails, 15, bottom});
        return glyphs;
    }
    // Sorts the local list only; the order kept by the line is untouched, though the marks are
    // still the line's own objects.
    record::stableSort(marks, &CameraLinePart::sortByYStart);

    // The column y of a mark: its part's view top + height x fraction - 15 (0 without a view).
    const auto viewOf = [pane](qint64 scriptPartID) {
        return pane->scriptTextViewForScriptPartID(scriptPartID);
    };
    QList<double> ys;
    for (const auto& mark : marks) {
        // A view top of 300, a height of 200 and a fraction of 0.25 give 300 + 50 - 15 = 335. A
        // part with no view counts as top 0 and height 0, which gives -15.
        const ScriptTextView* view = viewOf(mark->scriptPartIDStart());
        const double top = view ? view->geometry().top() : 0.0;
        const double viewHeight = view ? view->height() : 0.0;
        ys.append(float(top + viewHeight * double(mark->scriptPartPercentage()) - 15));
    }

    // The open channel above the coverage and after each end line.
    double channelStart = 15;
    bool open = true;
    // A mark closes an open channel and an end line opens the next one at its own height. A line
    // at 100, an end line at 250 and a line at 400 give rails from 15 to 100 and from 250 to 400.
    for (qsizetype i = 0; i < marks.size(); ++i) {
        if (open) {
            glyphs.append({Kind::Rails, channelStart, ys[i]});
            open = false;
        }
        if (marks[i]->lineType() == EndLine) {
            channelStart = ys[i];
            open = true;
        }
    }

    const double columnX = geometry().x();
    // Subtracting the column's x turns the linked part's position into a column x: a part at 60, a
    // link at 40 and a column at 20 give 60 + 40 - 20 - 5 = 75.
    const auto scriptLetterAt = [&](const CameraLinePart& mark, const QString& letter) {
        const ScriptTextView* linked = viewOf(mark.linkScriptPartID());
        if (!linked || letter.isEmpty())
            return;
        glyphs.append({Kind::ScriptLetter, linked->geometry().left() + mark.linkAtX() - columnX - 5,
                       linked->geometry().top() + mark.linkAtY() - 15 - 7, 0, letter});
    };

    // While set, a tick without a letter is drawn at the mark's height. Only the default branch
    // clears it, so a take mark that comes before the first line gets a tick as well.
    bool stretchStarts = true;
    for (qsizetype i = 0; i < marks.size(); ++i) {
        const CameraLinePart& mark = *marks[i];
        const double y = ys[i];
        const qint64 type = mark.lineType();
        const QString letter = mark.linkScriptPartID() > 0 ? pane->letterForLinkedPart(&mark) : QString();
        if (stretchStarts)
            glyphs.append({Kind::EndLine, y});
        switch (type) {
        case EndLine:
            glyphs.append({Kind::EndLine, y, 0, 0, letter});
            stretchStarts = true;
            break;
        case XAxis:
            glyphs.append({Kind::XAxis, y, 0, mark.takeNumber(), letter});
            break;
        case TakeStart:
            glyphs.append({Kind::TakeStart, y, 0, mark.takeNumber(), letter});
            break;
        case TakeEnd:
            glyphs.append({Kind::TakeEnd, y, 0, mark.takeNumber(), letter});
            break;
        case EyeLineLeft:
            glyphs.append({Kind::EyeLineLeft, y, 0, mark.takeNumber(), letter});
            break;
        case EyeLineRight:
            glyphs.append({Kind::EyeLineRight, y, 0, mark.takeNumber(), letter});
            break;
        case DontUseStart: {
            // The pair is drawn whole from its start mark: the nearest later end mark gives the
            // lower edge, and with none the shape runs to the column's bottom.
            qsizetype end = -1;
            for (qsizetype k = i + 1; k < marks.size(); ++k) {
                if (marks[k]->lineType() == DontUseEnd) {
                    end = k;
                    break;
                }
            }
            scriptLetterAt(mark, letter);
            QString endLetter;
            if (end >= 0 && marks[end]->linkScriptPartID() > 0) {
                if (!letter.isEmpty()) {
                    // A lettered start gives its end the letter that follows its own: a start at
                    // index 2 of the pane's linked marks takes letterForIndex(3) for the end. This
                    // counts on the end coming right after its start in that list.
                    const qsizetype at = pane->cameraLinePartsWithLink().indexOf(marks[i]);
                    endLetter = letterForIndex(at + 1);
                } else {
                    endLetter = pane->letterForLinkedPart(marks[end].get());
                }
            }
            glyphs.append(
                {Kind::DontUse, y, end >= 0 ? ys[end] : bottom, mark.takeNumber(), letter, endLetter});
            if (end >= 0)
                scriptLetterAt(*marks[end], endLetter);
            break;
        }
        // Already drawn with its start mark, script letter included, so the step after the switch
        // leaves out both types.
        case DontUseEnd:
            break;
        default: {
            double to = bottom;
            for (qsizetype k = i + 1; k < marks.size(); ++k) {
                if (endsStretch(marks[k]->lineType())) {
                    to = ys[k];
                    break;
                }
            }
            double from = y;
            // A mark at the very top of its part starts no higher than 15, where the first rails
            // begin too: a part top of 10 would give -5 and is raised to 15.
            if (mark.scriptPartPercentage() == 0.0f) {
                const ScriptTextView* view = viewOf(mark.scriptPartIDStart());
                from = std::max((view ? view->geometry().top() : 0.0) - 15, 15.0);
            }
            if (type == Line)
                glyphs.append({Kind::Line, from, to, 0, letter});
            else if (type == Squiggle)
                glyphs.append({Kind::Squiggle, from, to, 0, letter});
            else if (type == LineSquiggle)
                glyphs.append({Kind::LineSquiggle, from, to, 0, letter});
            else if (type == WildTrack)
                glyphs.append({Kind::WildTrack, from, to, 0, letter});
            else
                qCWarning(lcCorvina) << "Camera line: mark" << mark.cameraLinePartID() << "of type" << type
                                     << "has no glyph";
            stretchStarts = false;
            break;
        }
        }
        if (type != DontUseStart && type != DontUseEnd)
            scriptLetterAt(mark, letter);
    }
    if (open)
        glyphs.append({Kind::Rails, channelStart, bottom});
    return glyphs;
}

// Reads nothing but the calls, so equal calls give equal glyphs and paintEvent may keep the old
// ones. The fields a and b change meaning with the kind: from and to for rails, x and y for a
// script letter.
Glyphs CameraLineViewView::glyphsOf(const QList<GlyphCall>& calls)
{
    using Kind = GlyphCall::Kind;
    Glyphs glyphs;
    for (const GlyphCall& call : calls) {
        switch (call.kind) {
        case Kind::Header:
            glyphs.append(header(call.letter));
            break;
        case Kind::BottomBar:
            glyphs.append(bottomBar(call.a));
            break;
        case Kind::Rails:
            glyphs.append(rails(call.a, call.b));
            break;
        case Kind::EndLine:
            glyphs.append(endLine(call.a, call.letter));
            break;
        case Kind::XAxis:
            glyphs.append(xAxis(call.a, call.takeNumber, call.letter));
            break;
        case Kind::TakeStart:
            glyphs.append(takeStart(call.a, call.takeNumber, call.letter));
            break;
        case Kind::TakeEnd:
            glyphs.append(takeEnd(call.a, call.takeNumber, call.letter));
            break;
        case Kind::EyeLineLeft:
            glyphs.append(eyeLineLeft(call.a, call.takeNumber, call.letter));
            break;
        case Kind::EyeLineRight:
            glyphs.append(eyeLineRight(call.a, call.takeNumber, call.letter));
            break;
        case Kind::DontUse:
            glyphs.append(dontUse(call.a, call.b, call.takeNumber, call.letter, call.otherLetter));
            break;
        case Kind::Line:
            glyphs.append(line(call.a, call.b, call.letter));
            break;
        case Kind::Squiggle:
            glyphs.append(squiggle(call.a, call.b, call.letter));
            break;
        case Kind::LineSquiggle:
            glyphs.append(lineSquiggle(call.a, call.b, call.letter));
            break;
        case Kind::WildTrack:
            glyphs.append(wildTrack(call.a, call.b, call.letter));
            break;
        case Kind::ScriptLetter:
            glyphs.append(scriptLetter(QPointF(call.a, call.b), call.letter));
            break;
        }
    }
    return glyphs;
}

Glyphs CameraLineViewView::drawCameraLine() const
{
    return glyphsOf(glyphCalls());
}

void CameraLineViewView::paintEvent(QPaintEvent* event)
{
    QList<GlyphCall> calls = glyphCalls();
    if (calls != m_paintedCalls) {
        m_paintedGlyphs = glyphsOf(calls);
        m_paintedCalls = std::move(calls);
    }
    QPainter painter(this);
    paint(painter, m_paintedGlyphs, event->rect());
}

void CameraLineViewView::mousePressEvent(QMouseEvent* event)
{
    if (!m_controller)
        return;
    // Returns after the settings, so the same press does not reach mouseDown too. On macOS Qt
    // reports the Command key as this modifier.
    if (event->modifiers() & Qt::ControlModifier) {
        m_controller->modifySettings();
        return;
    }
    const QPointF at = event->position();
    // Cuts the fraction off where QPointF::toPoint would round: a press at 9.7 counts as 9, not
    // 10.
    m_controller->mouseDown(QPoint(int(std::trunc(at.x())), int(std::trunc(at.y()))));
}
