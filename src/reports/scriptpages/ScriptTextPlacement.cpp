#include "reports/scriptpages/ScriptTextPlacement.h"

#include "Shared_Classes/Database_Classes/ScriptElementdb.h"
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "platform/core/LocalizedStrings.h"
#include "queries/ScriptPartIds.h"
#include "store/Production.h"
#include "store/ScriptTextLayout.h"

#include <algorithm>
#include <cmath>

namespace scriptpage
{

namespace
{

QString textOf(const std::optional<QString>& text)
{
    return text.value_or(QString());
}

double leftIndentOf(const Production& production, qint64 partType)
{
    const auto element = production.elementForPartType(partType);
    return element ? double(element->leftIndent()) * 72 : 0;
}

qsizetype lineCount(const QString& text, double width)
{
    return ScriptTextLayout::lineCount(text, width, TextSize);
}

double scaled(qsizetype lines)
{
    return std::trunc(double(lines) * naturalLine() / 13) * 10;
}

} // namespace

double naturalLine()
{
    return ScriptTextLayout::lineHeightAt(TextSize);
}

ElementGeometry ElementGeometry::of(const Production& production)
{
    ElementGeometry g;
    g.headingWidth = double(production.widthForElement(QStringLiteral("Scene Heading")));
    g.actionWidth = double(production.widthForElement(QStringLiteral("Action")));
    g.dialogueWidth = double(production.widthForElement(QStringLiteral("Dialogue")));
    g.transitionWidth = double(production.widthForElement(QStringLiteral("Transition")));
    g.headingLeft = leftIndentOf(production, Heading);
    g.actionLeft = leftIndentOf(production, Action);
    const double offset = std::max(0.0, 127 - g.headingLeft);
    g.headingX = g.headingLeft + offset;
    g.actionX = g.actionLeft + offset;
    g.dialogueX = leftIndentOf(production, Dialogue) + offset;
    g.transitionX = leftIndentOf(production, Transition) + offset;
    return g;
}

QString dialogueText(const ScriptPart& part)
{
    return dialogueCue(textOf(part.character()), textOf(part.dialogueNumber())) + textOf(part.scriptText());
}

double measureWidth(const ScriptPart& part, const ElementGeometry& e)
{
    switch (part.partType()) {
    case Heading:
        return e.headingWidth + 50;
    case Action:
    case General:
        return e.actionWidth * 0.94;
    case Dialogue:
        return e.dialogueWidth * 0.94;
    case Transition:
        return e.transitionWidth;
    case DualDialogue:
        return (e.dialogueWidth - 20) * 0.94;
    default:
        return 0;
    }
}

double scriptPartHeight(const ScriptPart& part, const ElementGeometry& e)
{
    const double width = measureWidth(part, e);
    double h = 0;
    switch (part.partType()) {
    case Heading:
    case Action:
    case General:
        h = double(lineCount(textOf(part.scriptText()), width)) * FixedLine;
        break;
    case Dialogue:
    case DualDialogue:
        h = scaled(lineCount(dialogueText(part), width));
        break;
    case Transition:
        h = scaled(lineCount(textOf(part.scriptText()), width));
        break;
    case ActLine:
        h = 11;
        break;
    default:
        h = 35;
        break;
    }
    return h + 11;
}

QList<PlacedPart> placeParts(QList<qsizetype>& left, const QList<std::shared_ptr<ScriptPart>>& all,
                             const QList<double>& heights, const ElementGeometry& e, int p, double paperWidth,
                             double paperHeight)
{
    QList<PlacedPart> fitted;
    const double room = paperHeight - 70;
    double y = p * paperHeight + 50;
    double space = room;
    qsizetype taken = 0;
    while (taken < left.size()) {
        const qsizetype at = left[taken];
        const ScriptPart& part = *all[at];
        const qint64 type = part.partType();
        const double h = heights[at];
        const bool paired = type == DualDialogue && taken + 1 < left.size() &&
                            all[left[taken + 1]]->partType() == DualDialogue &&
                            all[left[taken + 1]]->sceneID() == part.sceneID();
        double needed =
            paired ? std::max(h, heights[left[taken + 1]]) + 2 : (type == DualDialogue ? h : h + 2);
        bool cut = false;
        if (needed > space) {
            if (!fitted.isEmpty())
                break;
            // Too tall for an empty page: alone on it, cut at its foot.
            needed = space;
            cut = true;
        }
        QRectF rect;
        switch (type) {
        case Heading:
            rect = QRectF(e.headingX, y, (e.headingWidth + 50) * 0.94, 12);
            break;
        case Action:
        case General:
            rect = QRectF(e.actionX, y, e.actionWidth * 0.94, needed);
            break;
        case Dialogue:
            rect = QRectF(e.dialogueX, y, e.dialogueWidth * 0.94, needed);
            break;
        case Transition:
            rect = QRectF(e.transitionX, y, e.transitionWidth * 0.94, needed);
            break;
        case DualDialogue:
            rect = QRectF(e.actionX, y, (e.dialogueWidth - 20) * 0.94, needed);
            break;
        case ActLine:
            rect = QRectF(0, y, paperWidth, needed);
            break;
        default:
            // Nothing is drawn; the rectangle only says where the part stands.
            rect = QRectF(e.actionX, y, 0, needed);
            break;
        }
        fitted.append({at, rect, needed});
        ++taken;
        if (paired) {
            fitted.append(
                {left[taken],
                 QRectF(rect.x() + (e.dialogueWidth + 10) * 0.94, y, (e.dialogueWidth - 20) * 0.94, needed),
                 needed});
            ++taken;
        }
        y += needed;
        space -= needed;
        if (cut)
            break;
    }
    left.remove(0, taken);
    return fitted;
}

PartText partText(const ScriptPart& part, const ElementGeometry& e, bool omitted)
{
    PartText text;
    const qint64 type = part.partType();
    const double width = measureWidth(part, e);
    switch (type) {
    case Heading:
        text.lines = ScriptTextLayout::wrappedLines(omitted ? LocalizedStrings::text("OMITTED").toUpper()
                                                            : textOf(part.scriptText()),
                                                    width, TextSize);
        text.lineStep = naturalLine();
        break;
    case Action:
    case General:
        text.lines = ScriptTextLayout::wrappedLines(textOf(part.scriptText()), width, TextSize);
        break;
    case Dialogue:
    case DualDialogue:
        text.lines = ScriptTextLayout::wrappedLines(dialogueText(part), width, TextSize);
        break;
    case Transition:
        text.lines = ScriptTextLayout::wrappedLines(textOf(part.scriptText()), width, TextSize);
        text.lineStep = naturalLine();
        text.alignment = Qt::AlignRight;
        break;
    case ActLine:
        text.lines = ScriptTextLayout::wrappedLines(textOf(part.scriptText()), 1e9, TextSize);
        text.lineStep = naturalLine();
        text.alignment = Qt::AlignHCenter;
        break;
    default:
        break;
    }
    return text;
}

} // namespace scriptpage
