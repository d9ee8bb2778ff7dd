/*
 * Stacks the parts of one scene from top to bottom and answers the positioned text fields. A
 * running y carries the layout: each part first makes room for a page change if there is one, then
 * gets its line count, from which its height follows, then its fields, and moves y on. Counting
 * and wrapping both take their width from measuringWidth, so a change there alters heights and
 * painted lines together. The line counts are written back into the caller's scene, and the fields
 * are sorted by their tops at the end.
 */
#include "script/SceneScriptLayout.h"

#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "queries/ScriptPartIds.h"
#include "store/ScriptTextLayout.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{

using LayoutKind = ScriptViewLayout::Kind;
using LayoutAlignment = ScriptViewLayout::Alignment;
using LayoutField = ScriptViewLayout::Field;

// Taken from the class that counts and wraps the lines, so that a part's height follows from its
// line count.
constexpr double LineStep = ScriptTextLayout::LineHeight;

QString spokenText(const ScriptViewLayout::Part& part, bool withNumber)
{
    // The cue is part of the spoken text and so takes part in counting and wrapping. partLines
    // passes no number; layOut draws with it.
    return dialogueCue(part.character, withNumber ? part.dialogueNumber : QString()) + part.scriptText;
}

LayoutField oneLineField(const QRectF& frame, const QString& text, LayoutKind kind,
                         LayoutAlignment alignment = LayoutAlignment::Left, qint64 tag = 0)
{
    // The text is taken as one line without wrapping, however narrow the frame; an empty text
    // gives a field with no lines.
    return {
        frame, text, alignment, tag, kind, frame.width(), text.isEmpty() ? QStringList() : QStringList{text}};
}

} // namespace

SceneScriptLayout::SceneScriptLayout(ScriptViewLayout::Metrics metrics, QString omittedText,
                                     QString endOfActFormat)
    : m_metrics(std::move(metrics)), m_omittedText(std::move(omittedText)),
      m_endOfActFormat(std::move(endOfActFormat))
{
}

double SceneScriptLayout::left(qint64 partType) const
{
    return m_metrics.left(m_metrics.elementForPartType.value(partType));
}

double SceneScriptLayout::measuringWidth(qint64 partType) const
{
    // These widths decide where lines break; the frames in layOut are wider for most types. A
    // heading is measured at the action width plus 12 and framed at plus 36, an action part at
    // plus 5 and plus 16. A dual half has the same width in both.
    const auto action = double(m_metrics.width(QStringLiteral("Action")));
    const auto dialogue = double(m_metrics.width(QStringLiteral("Dialogue")));
    switch (partType) {
    case ScriptPart::SceneHeading:
        return action + 12;
    case ScriptPart::Action:
    case ScriptPart::General:
        return action + 5;
    case ScriptPart::Dialogue:
        return dialogue + 5;
    case ScriptPart::Transition:
        return double(m_metrics.width(QStringLiteral("Transition"))) + 10;
    case ScriptPart::DualDialogue:
        return dialogue - 35;
    // Zero means no measuring width: partLines then answers 1, and layOut would leave the text
    // unwrapped.
    default:
        return 0.0;
    }
}

qint64 SceneScriptLayout::partLines(const ScriptViewLayout::Part& part) const
{
    const double width = measuringWidth(part.partType);
    // The negated test also catches negative widths, which a dialogue width under 35 would give
    // for dual dialogue.
    if (!(width > 0.0))
        return 1;
    const QString text = ScriptPart::isSpeech(part.partType) ? spokenText(part, false) : part.scriptText;
    return std::max<qint64>(1, qint64(ScriptTextLayout::lineCount(text, width)));
}

bool SceneScriptLayout::clickable(ScriptViewLayout::Kind kind)
{
    switch (kind) {
    case LayoutKind::Action:
    case LayoutKind::Dialogue:
    case LayoutKind::DualHalf:
    case LayoutKind::Transition:
    case LayoutKind::General:
        return true;
    default:
        return false;
    }
}

bool SceneScriptLayout::highlightable(ScriptViewLayout::Kind kind)
{
    // Page bars, page numbers and page marks stay out: they belong to no part, so a selection must
    // not colour them.
    return clickable(kind) || kind == LayoutKind::Heading || kind == LayoutKind::ActLabel;
}

SceneScriptLayout::Result SceneScriptLayout::layOut(Scene& scene, double areaWidth) const
{
    Result result;
    QList<LayoutField>& fields = result.layout.fields;
    const double viewWidth = ScriptViewLayout::ViewWidth;
    const auto action = double(m_metrics.width(QStringLiteral("Action")));
    const auto dialogue = double(m_metrics.width(QStringLiteral("Dialogue")));
    const auto text = [&fields, this](const QRectF& frame, const QString& shown, qint64 partType,
                                      LayoutKind kind, qint64 tag,
                                      LayoutAlignment alignment = LayoutAlignment::Left) {
        // Wraps at the measuring width of the type, not at the width of the frame.
        const double width = measuringWidth(partType);
        fields.append({frame, shown, alignment, tag, kind, width,
                       width > 0.0 ? ScriptTextLayout::wrappedLines(shown, width) : QStringList{shown}});
    };

    double y = 5;
    // Starting from the scene's own page means that a first part on another page opens with a page
    // change, while one on the same page does not.
    QString page = scene.scriptPageNumber;
    if (!scene.act.isEmpty() && scene.actOpens) {
        fields.append(oneLineField(QRectF(0, 5, viewWidth, 12), scene.act, LayoutKind::ActLabel,
                                   LayoutAlignment::Centre));
        y = 25;
    }
    auto& parts = scene.parts;
    bool pairDrawn = false;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        ScriptViewLayout::Part& part = parts[i];
        // A page change takes 60 points: from y 100 the bar lies at 120, the two page labels at
        // 140, and the part starts at 160.
        if (part.pageNumber != page) {
            y += 20;
            LayoutField bar;
            bar.frame = QRectF(0, y, viewWidth, 12);
            bar.kind = LayoutKind::PageRule;
            fields.append(std::move(bar));
            y += 20;
            fields.append(oneLineField(QRectF(12, y, 45, 12), part.pageNumber, LayoutKind::PageNumber));
            fields.append(oneLineField(QRectF(555, y, 45, 12), part.pageNumber, LayoutKind::PageNumber,
                                       LayoutAlignment::Right));
            y += 20;
        }
        // Set ahead of the pair test, so the right half of a pair leaves with its count too.
        part.lines = partLines(part);
        // The right half of a pair was drawn with its left half.
        if (pairDrawn) {
            pairDrawn = false;
            continue;
        }
        // Three lines of 15 points plus 7 make a height of 52; the 7 separates the part from the
        // next.
        double h = double(part.lines) * LineStep + 7;
        // Pairs form from the left: of three dual parts in a row the first two stand side by side
        // and the third stands alone.
        const bool pair = part.partType == ScriptPart::DualDialogue && i + 1 < parts.size() &&
                          parts.at(i + 1).partType == ScriptPart::DualDialogue;
        if (part.partType == ScriptPart::DualDialogue) {
            h = double(part.lines) * LineStep + 5;
            if (pair) {
                ScriptViewLayout::Part& next = parts[i + 1];
                next.lines = partLines(next);
                const double nextHeight = double(next.lines) * LineStep + 5;
                // Both halves share the taller height, so the next part starts below the longer
                // one. Halves of 2 and 4 lines are 35 and 65 high, and the pair takes 67.
                h = std::max(h, nextHeight) + 2;
                // Drawn at the y of the left half and tagged with its own index, i + 1, so that a
                // click finds the right part. The gap between the halves is 45 points.
                text(QRectF(left(ScriptPart::Action) + dialogue + 10, y, dialogue - 35, h),
                     spokenText(next, true), ScriptPart::DualDialogue, LayoutKind::DualHalf, qint64(i + 1));
                pairDrawn = true;
            }
        }
        bool drawn = true;
        switch (part.partType) {
        case ScriptPart::SceneHeading:
            text(QRectF(left(ScriptPart::SceneHeading), y, action + 36, h),
                 scene.omitted ? m_omittedText.toUpper() : part.scriptText, ScriptPart::SceneHeading,
                 LayoutKind::Heading, qint64(i));
            break;
        case ScriptPart::Action:
            text(QRectF(left(ScriptPart::Action), y, action + 16, h), part.scriptText, ScriptPart::Action,
                 LayoutKind::Action, qint64(i));
            break;
        case ScriptPart::General:
            text(QRectF(left(ScriptPart::Action), y, action + 16, h), part.scriptText, ScriptPart::General,
                 LayoutKind::General, qint64(i));
            break;
        case ScriptPart::Dialogue:
            text(QRectF(left(ScriptPart::Dialogue), y, dialogue + 11, h), spokenText(part, true),
                 ScriptPart::Dialogue, LayoutKind::Dialogue, qint64(i));
            break;
        case ScriptPart::Transition:
            // Reaches from 300 points left of the action's right edge to 36 points beyond it; the
            // text is aligned to that far edge.
            text(QRectF(m_metrics.right(m_metrics.elementForPartType.value(ScriptPart::Action)) - 300, y, 336,
                        h),
                 part.scriptText, ScriptPart::Transition, LayoutKind::Transition, qint64(i),
                 LayoutAlignment::Right);
            break;
        case ScriptPart::DualDialogue:
            text(QRectF(left(ScriptPart::Action), y, dialogue - 35, h), spokenText(part, true),
                 ScriptPart::DualDialogue, LayoutKind::DualHalf, qint64(i));
            break;
        default:
            // A part of another type gets no field and no page mark, but y still moves by its
            // height of one line, 22 points.
            drawn = false;
            break;
        }
        if (drawn)
            fields.append(
                oneLineField(QRectF(2, std::trunc(y), 40, 12), part.pageNumber, LayoutKind::PageMark));
        // For a pair this happens once, with the shared height, as the right half is skipped on
        // its turn.
        y += h;
        page = part.pageNumber;
    }
    if (!scene.act.isEmpty() && scene.actCloses) {
        fields.append(oneLineField(QRectF(0, y, viewWidth, 12), m_endOfActFormat.arg(scene.act),
                                   LayoutKind::ActLabel, LayoutAlignment::Centre));
        y += 20;
    }
    // Fields are painted in the order of their tops.
    std::stable_sort(fields.begin(), fields.end(), [](const LayoutField& a, const LayoutField& b) {
        // Equal tops keep the order in which they were appended. A page mark, whose top is cut to
        // a whole number, can move ahead of its text: with y at 100.5 the mark lies at 100.
        return a.frame.top() < b.frame.top();
    });
    result.layout.height = y + 20;
    // Half of a 540 point page is taken off the middle: an area 800 wide gives 130.
    result.x = areaWidth / 2 - 270;
    return result;
}
