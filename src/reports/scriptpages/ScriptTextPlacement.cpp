/*
 * Measures script parts, wraps their text and stacks them down a printed page. The geometry read
 * from the production's elements gives each type its width and x; the measured height and the
 * drawn lines both come from wrapping at the same measure width, except for act lines, which have
 * a fixed height. Heights are computed by the caller beforehand and handed to the placing as a
 * list parallel to the parts. Changing a width or a line rule for one of these steps therefore
 * means changing it for the others.
 */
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
    // The factor 72 turns inches into points, so an indent of 1.5 becomes 108; a type without an
    // element starts at 0.
    const auto element = production.elementForPartType(partType);
    return element ? double(element->leftIndent()) * 72 : 0;
}

qsizetype lineCount(const QString& text, double width)
{
    return ScriptTextLayout::lineCount(text, width, TextSize);
}

double scaled(qsizetype lines)
{
    // The truncation comes before the factor 10, so heights move in whole tens: 3 lines are 41.25
    // / 13 = 3.17 and give 30, while 18 lines are 247.5 / 13 = 19.04 and give 190.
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
    g.headingLeft = leftIndentOf(production, ScriptPart::SceneHeading);
    g.actionLeft = leftIndentOf(production, ScriptPart::Action);
    // One shift for all elements keeps their indents relative to each other: a heading indent of
    // 108 gives 19, so headings start at 127 and dialogue indented 180 starts at 199. An indent of
    // 127 or more gives no shift. headingLeft and actionLeft stay unshifted.
    const double offset = std::max(0.0, 127 - g.headingLeft);
    g.headingX = g.headingLeft + offset;
    g.actionX = g.actionLeft + offset;
    g.dialogueX = leftIndentOf(production, ScriptPart::Dialogue) + offset;
    g.transitionX = leftIndentOf(production, ScriptPart::Transition) + offset;
    return g;
}

QString dialogueText(const ScriptPart& part)
{
    return dialogueCue(textOf(part.character()), textOf(part.dialogueNumber())) + textOf(part.scriptText());
}

double measureWidth(const ScriptPart& part, const ElementGeometry& e)
{
    switch (part.partType()) {
    case ScriptPart::SceneHeading:
        return e.headingWidth + 50;
    case ScriptPart::Action:
    case ScriptPart::General:
        return e.actionWidth * 0.94;
    case ScriptPart::Dialogue:
        return e.dialogueWidth * 0.94;
    case ScriptPart::Transition:
        return e.transitionWidth;
    case ScriptPart::DualDialogue:
        // One column of a pair, 20 points narrower before the factor: a dialogue width of 252
        // gives 218.08 here and 236.88 for plain dialogue.
        return (e.dialogueWidth - 20) * 0.94;
    default:
        return 0;
    }
}

double scriptPartHeight(const ScriptPart& part, const ElementGeometry& e)
{
    const double width = measureWidth(part, e);
    double h = 0;
    // Three wrapped lines come to 33 as action and 30 as dialogue, before the 11 added to every
    // part at the end.
    switch (part.partType()) {
    case ScriptPart::SceneHeading:
    case ScriptPart::Action:
    case ScriptPart::General:
        h = double(lineCount(textOf(part.scriptText()), width)) * FixedLine;
        break;
    case ScriptPart::Dialogue:
    case ScriptPart::DualDialogue:
        h = scaled(lineCount(dialogueText(part), width));
        break;
    case ScriptPart::Transition:
        h = scaled(lineCount(textOf(part.scriptText()), width));
        break;
    case ScriptPart::ActLine:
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
    // On paper 792 high this leaves 722 points from y 50 to 772.
    const double room = paperHeight - 70;
    // Pages lie in one continuous column, so y includes the height of the pages before p.
    double y = p * paperHeight + 50;
    double space = room;
    qsizetype taken = 0;
    while (taken < left.size()) {
        const qsizetype at = left[taken];
        const ScriptPart& part = *all[at];
        const qint64 type = part.partType();
        const double h = heights[at];
        // Two neighbours pair up when both are dual dialogue of the same scene. Of three in a row
        // the first two pair and the third stands by itself.
        const bool paired = type == ScriptPart::DualDialogue && taken + 1 < left.size() &&
                            all[left[taken + 1]]->partType() == ScriptPart::DualDialogue &&
                            all[left[taken + 1]]->sceneID() == part.sceneID();
        // A pair needs the room of its taller half plus 2, for example 63 for heights of 41 and
        // 61, and is tested as a whole, so a page break cannot fall between the halves. A dual
        // part standing alone gets no extra 2.
        double needed = paired ? std::max(h, heights[left[taken + 1]]) + 2
                               : (type == ScriptPart::DualDialogue ? h : h + 2);
        bool cut = false;
        if (needed > space) {
            // Left for the next page, and later parts are not tried in its place, which keeps the
            // script in order.
            if (!fitted.isEmpty())
                break;
            // Too tall for an empty page: alone on it, cut at its foot.
            needed = space;
            // The part now takes the whole room and the loop stops after it; this also ensures
            // progress, as a non-empty list always loses at least one part.
            cut = true;
        }
        QRectF rect;
        switch (type) {
        case ScriptPart::SceneHeading:
            // The rectangle is 12 high whatever the heading measures; the page still moves down by
            // the full room needed.
            rect = QRectF(e.headingX, y, (e.headingWidth + 50) * 0.94, 12);
            break;
        case ScriptPart::Action:
        case ScriptPart::General:
            rect = QRectF(e.actionX, y, e.actionWidth * 0.94, needed);
            break;
        case ScriptPart::Dialogue:
            rect = QRectF(e.dialogueX, y, e.dialogueWidth * 0.94, needed);
            break;
        case ScriptPart::Transition:
            rect = QRectF(e.transitionX, y, e.transitionWidth * 0.94, needed);
            break;
        case ScriptPart::DualDialogue:
            // The left column, which begins at the action's x; an unpaired part stands here too.
            rect = QRectF(e.actionX, y, (e.dialogueWidth - 20) * 0.94, needed);
            break;
        case ScriptPart::ActLine:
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
            // The right column starts 28.2 points after the left one ends: the offset uses the
            // dialogue width plus 10, the column the width less 20, both times 0.94. Both halves
            // get the same height, so the next part clears the taller one.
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
    // The placed parts are the leading ones, so what remains is still in script order.
    left.remove(0, taken);
    return fitted;
}

PartText partText(const ScriptPart& part, const ElementGeometry& e, bool omitted)
{
    PartText text;
    const qint64 type = part.partType();
    const double width = measureWidth(part, e);
    switch (type) {
    case ScriptPart::SceneHeading:
        // The replacement concerns the heading alone; the other parts of an omitted scene keep
        // their text.
        text.lines = ScriptTextLayout::wrappedLines(omitted ? LocalizedStrings::text("OMITTED").toUpper()
                                                            : textOf(part.scriptText()),
                                                    width, TextSize);
        text.lineStep = naturalLine();
        break;
    case ScriptPart::Action:
    case ScriptPart::General:
        text.lines = ScriptTextLayout::wrappedLines(textOf(part.scriptText()), width, TextSize);
        break;
    case ScriptPart::Dialogue:
    case ScriptPart::DualDialogue:
        text.lines = ScriptTextLayout::wrappedLines(dialogueText(part), width, TextSize);
        break;
    case ScriptPart::Transition:
        text.lines = ScriptTextLayout::wrappedLines(textOf(part.scriptText()), width, TextSize);
        text.lineStep = naturalLine();
        text.alignment = Qt::AlignRight;
        break;
    case ScriptPart::ActLine:
        // The measure width of an act line is 0, so a width too large to be reached is used
        // instead and the line is not broken for lack of room.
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
