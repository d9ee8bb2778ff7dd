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

Glyphs CameraLineViewView::drawCameraLine() const
{
    Glyphs glyphs;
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
    glyphs.append(header(cameraLetter));
    glyphs.append(bottomBar(height));

    QList<std::shared_ptr<CameraLinePart>> marks = m_controller->cameraLine()->cameraLineParts();
    if (marks.isEmpty()) {
        glyphs.append(rails(15, bottom));
        return glyphs;
    }
    record::stableSort(marks, &CameraLinePart::sortByYStart);

    // The column y of a mark: its part's view top + height x fraction - 15 (0 without a view).
    const auto viewOf = [pane](qint64 scriptPartID) {
        return pane->scriptTextViewForScriptPartID(scriptPartID);
    };
    QList<double> ys;
    for (const auto& mark : marks) {
        const ScriptTextView* view = viewOf(mark->scriptPartIDStart());
        const double top = view ? view->geometry().top() : 0.0;
        const double viewHeight = view ? view->height() : 0.0;
        ys.append(float(top + viewHeight * double(mark->scriptPartPercentage()) - 15));
    }

    // The open channel above the coverage and after each end line.
    double channelStart = 15;
    bool open = true;
    for (qsizetype i = 0; i < marks.size(); ++i) {
        if (open) {
            glyphs.append(rails(channelStart, ys[i]));
            open = false;
        }
        if (marks[i]->lineType() == EndLine) {
            channelStart = ys[i];
            open = true;
        }
    }

    const double columnX = geometry().x();
    const auto scriptLetterAt = [&](const CameraLinePart& mark, const QString& letter) {
        const ScriptTextView* linked = viewOf(mark.linkScriptPartID());
        if (!linked || letter.isEmpty())
            return;
        glyphs.append(scriptLetter(QPointF(linked->geometry().left() + mark.linkAtX() - columnX - 5,
                                           linked->geometry().top() + mark.linkAtY() - 15 - 7),
                                   letter));
    };

    bool stretchStarts = true;
    for (qsizetype i = 0; i < marks.size(); ++i) {
        const CameraLinePart& mark = *marks[i];
        const double y = ys[i];
        const qint64 type = mark.lineType();
        const QString letter = mark.linkScriptPartID() > 0 ? pane->letterForLinkedPart(&mark) : QString();
        if (stretchStarts)
            glyphs.append(endLine(y));
        switch (type) {
        case EndLine:
            glyphs.append(endLine(y, letter));
            stretchStarts = true;
            break;
        case XAxis:
            glyphs.append(xAxis(y, mark.takeNumber(), letter));
            break;
        case TakeStart:
            glyphs.append(takeStart(y, mark.takeNumber(), letter));
            break;
        case TakeEnd:
            glyphs.append(takeEnd(y, mark.takeNumber(), letter));
            break;
        case EyeLineLeft:
            glyphs.append(eyeLineLeft(y, mark.takeNumber(), letter));
            break;
        case EyeLineRight:
            glyphs.append(eyeLineRight(y, mark.takeNumber(), letter));
            break;
        case DontUseStart: {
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
                    const qsizetype at = pane->cameraLinePartsWithLink().indexOf(marks[i]);
                    endLetter = letterForIndex(at + 1);
                } else {
                    endLetter = pane->letterForLinkedPart(marks[end].get());
                }
            }
            glyphs.append(dontUse(y, end >= 0 ? ys[end] : bottom, mark.takeNumber(), letter, endLetter));
            if (end >= 0)
                scriptLetterAt(*marks[end], endLetter);
            break;
        }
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
            if (mark.scriptPartPercentage() == 0.0f) {
                const ScriptTextView* view = viewOf(mark.scriptPartIDStart());
                from = std::max((view ? view->geometry().top() : 0.0) - 15, 15.0);
            }
            if (type == Line)
                glyphs.append(line(from, to, letter));
            else if (type == Squiggle)
                glyphs.append(squiggle(from, to, letter));
            else if (type == LineSquiggle)
                glyphs.append(lineSquiggle(from, to, letter));
            else if (type == WildTrack)
                glyphs.append(wildTrack(from, to, letter));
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
        glyphs.append(rails(channelStart, bottom));
    return glyphs;
}

void CameraLineViewView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    paint(painter, drawCameraLine(), event->rect());
}

void CameraLineViewView::mousePressEvent(QMouseEvent* event)
{
    if (!m_controller)
        return;
    if (event->modifiers() & Qt::ControlModifier) {
        m_controller->modifySettings();
        return;
    }
    const QPointF at = event->position();
    m_controller->mouseDown(QPoint(int(std::trunc(at.x())), int(std::trunc(at.y()))));
}
