/*
 * Turns scenes and their script parts into a flat list of placed text fields and a total height.
 * Metrics holds the indents of the production's elements, which applyPositions can replace with
 * those measured in a PDF; that must happen before the layout is made, because the layout keeps
 * its own Metrics. layOut then walks the scenes downwards with a running y, counts the lines of
 * each part and lets Builder append the fields. Counting and line breaking share measuringWidth,
 * so that the height kept for a part agrees with its wrapped text. The line counts are also
 * written back into the caller's parts.
 */
#include "script/ScriptViewLayout.h"

#include "Shared_Classes/Database_Classes/ScriptElementdb.h"
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "import/PDFElement.h"
#include "queries/ScriptPartIds.h"
#include "store/Production.h"
#include "store/ScriptTextLayout.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{

// These names are the keys into the metrics and must equal the production's element types letter
// for letter; an element that is not found has width 0.
const QString headingName = QStringLiteral("Scene Heading");
const QString actionName = QStringLiteral("Action");
const QString dialogueName = QStringLiteral("Dialogue");
const QString transitionName = QStringLiteral("Transition");
const QString characterName = QStringLiteral("Character");
const QString generalName = QStringLiteral("General");

// The element whose blank lines stand before a speech.
constexpr qint64 CharacterElement = 13;

constexpr double LineHeight = ScriptTextLayout::LineHeight;

// The speaker, then the speech: what a speech is measured with.
QString measuredSpeech(const ScriptViewLayout::Part& part)
{
    // The dialogue number is left out, so numbering the speeches does not alter their line counts.
    return dialogueCue(part.character, QString()) + part.scriptText;
}

// What a speech shows: the speaker with the dialogue number, then the speech.
QString shownSpeech(const ScriptViewLayout::Part& part)
{
    return dialogueCue(part.character, part.dialogueNumber) + part.scriptText;
}

// The part after parts[index] of the scene, else the first part of a later scene in the list.
const ScriptViewLayout::Part* partAfter(const QList<ScriptViewLayout::Scene>& scenes, qsizetype scene,
                                        qsizetype index)
{
    const auto& parts = scenes.at(scene).parts;
    if (index + 1 < parts.size())
        return &parts.at(index + 1);
    // Only the very next scene is looked at. If it has no parts the answer is null, and layOut
    // leaves no gap after the part.
    if (scene + 1 < scenes.size() && !scenes.at(scene + 1).parts.isEmpty())
        return &scenes.at(scene + 1).parts.constFirst();
    return nullptr;
}

// Appends fields to the result at positions handed in by the caller; it keeps no y of its own. It
// holds references to the layout and the result, so both must outlive it.
class Builder
{
public:
    Builder(const ScriptViewLayout& layout, ScriptViewLayout::Result& result)
        : m_layout(layout), m_result(result)
    {
    }

    const ScriptViewLayout::Metrics& metrics() const { return m_layout.metrics(); }

    // A one-line label.
    void label(const QRectF& frame, const QString& text, ScriptViewLayout::Kind kind,
               ScriptViewLayout::Alignment alignment = ScriptViewLayout::Alignment::Left)
    {
        // The text is stored as its own single line without wrapping, so a label wider than its
        // frame is not broken.
        m_result.fields.append({frame, text, alignment, 0, kind, frame.width(),
                                text.isEmpty() ? QStringList() : QStringList{text}});
    }

    // Lines break at measureWidth, not at the frame's width. With an action width of 432 the text
    // wraps at 440 inside a frame of 448; wrapping at the frame could give another number of lines
    // than the height was counted for.
    void text(const QRectF& frame, const QString& text, double measureWidth, ScriptViewLayout::Kind kind,
              qint64 tag = 0, ScriptViewLayout::Alignment alignment = ScriptViewLayout::Alignment::Left)
    {
        m_result.fields.append({frame, text, alignment, tag, kind, measureWidth,
                                ScriptTextLayout::wrappedLines(text, measureWidth)});
    }

    void rule(double y)
    {
        ScriptViewLayout::Field field;
        field.frame = QRectF(0, y, ScriptViewLayout::ViewWidth, 12);
        field.kind = ScriptViewLayout::Kind::PageRule;
        m_result.fields.append(std::move(field));
    }

    // The scene's numbers at both sides of the element, w points wide.
    void sceneNumbers(const QString& element, double w, double y, const QString& number)
    {
        // The left number's frame ends where the element begins: with a left edge of 108 and w =
        // 60 it runs from 48 to 108. The right one starts 10 points past the element.
        label(QRectF(metrics().left(element) - w, y, w, 12), number, ScriptViewLayout::Kind::SceneNumber);
        label(QRectF(metrics().right(element) + 10, y, w, 12), number, ScriptViewLayout::Kind::SceneNumber);
    }

    // The field of one part at y, h high.
    void part(const ScriptViewLayout::Scene& scene, qsizetype index, double y, double h)
    {
        using Kind = ScriptViewLayout::Kind;
        const ScriptViewLayout::Part& part = scene.parts.at(index);
        const auto& m = metrics();
        const double measure = m_layout.measuringWidth(part.partType);
        // Such a scene has no heading field to carry its numbers, so its first part carries them.
        const bool firstWithoutHeading = scene.hasHeading == 0 && index == 0;
        switch (part.partType) {
        case ScriptPart::SceneHeading:
            // The tag is the scene's ID, by which fieldTagged can find the scene's place in the
            // result. Any includedFlag other than 1 shows the omitted text instead of the heading.
            text(QRectF(m.left(headingName), y, double(m.width(actionName) + 36), h),
                 scene.includedFlag != 1 ? m_layout.omittedText() : part.scriptText, measure, Kind::Heading,
                 scene.sceneID);
            sceneNumbers(headingName, 60, y, scene.sceneNumber);
            break;
        case ScriptPart::Action:
            text(QRectF(m.left(actionName), y, double(m.width(actionName) + 16), h), part.scriptText, measure,
                 Kind::Action);
            // The numbers of a scene whose heading is no INT./EXT. line stand where every other
            // scene's numbers stand.
            if (firstWithoutHeading)
                sceneNumbers(actionName, 60, y, scene.sceneNumber);
            break;
        case ScriptPart::Dialogue:
            text(QRectF(m.left(dialogueName), y, double(m.width(dialogueName) + 11), h), shownSpeech(part),
                 measure, Kind::Dialogue);
            break;
        case ScriptPart::Transition:
            // The box reaches 36 points past the action's right edge: with that edge at 540 it
            // runs from 240 to 576, and the text is set against its right side.
            text(QRectF(m.right(actionName) - 300, y, 336, h), part.scriptText, measure, Kind::Transition, 0,
                 ScriptViewLayout::Alignment::Right);
            break;
        case ScriptPart::DualDialogue:
            text(QRectF(m.left(actionName), y, double(m.width(dialogueName) - 35), h), shownSpeech(part),
                 measure, Kind::DualHalf);
            break;
        case ScriptPart::General:
            text(QRectF(m.left(generalName), y, double(m.width(generalName) + 16), h), part.scriptText,
                 measure, Kind::General);
            if (firstWithoutHeading)
                sceneNumbers(generalName, 60, y, scene.sceneNumber);
            break;
        default:
            break; // its height is kept free
        }
    }

    // The right half of a dual pair, drawn beside the left one.
    void rightHalf(const ScriptViewLayout::Part& part, qsizetype index, double y, double h)
    {
        const auto& m = metrics();
        const double w = double(m.width(dialogueName));
        // The left half ends at w - 35 and this one starts at w + 10, so 45 points stay free
        // between them at any width. The tag is the part's index in its scene, not a scene ID.
        text(QRectF(m.left(actionName) + w + 10, y, w - 35, h), shownSpeech(part),
             m_layout.measuringWidth(ScriptPart::DualDialogue), ScriptViewLayout::Kind::DualHalf,
             qint64(index));
    }

private:
    const ScriptViewLayout& m_layout;
    ScriptViewLayout::Result& m_result;
};

} // namespace

// ---- metrics ----

ScriptViewLayout::Metrics ScriptViewLayout::Metrics::of(const Production& production)
{
    Metrics metrics;
    for (const auto& element : production.scriptElements())
        if (element) {
            const QString name = element->elementType().value_or(QString());
            // The first element of a name wins; later ones of the same name are ignored.
            if (!metrics.elements.contains(name))
                metrics.elements.insert(
                    name, {element->leftIndent(), element->rightIndent(), element->linesBeforeText()});
        }
    // Type 5 needs no entry, because linesBeforeText looks every speech up as type 13. A type
    // without an element is left out and later counts as 0 blank lines.
    for (const qint64 type : {1, 2, 3, 4, 6, 7, 8, 13})
        if (const auto element = production.elementForPartType(type))
            metrics.elementForPartType.insert(type, element->elementType().value_or(QString()));
    return metrics;
}

double ScriptViewLayout::Metrics::left(const QString& name) const
{
    // Indents are in inches and positions in points, 72 to the inch: 1.5 becomes 108.
    return double(elements.value(name).leftIndent) * 72.0;
}

double ScriptViewLayout::Metrics::right(const QString& name) const
{
    return double(elements.value(name).rightIndent) * 72.0;
}

qint64 ScriptViewLayout::Metrics::width(const QString& name) const
{
    const auto found = elements.constFind(name);
    if (found == elements.cend())
        return 0;
    // Indents of 1.5 and 7.5 give 432 points; a fraction of a point is cut off. The finite check
    // comes first because casting an infinite or NaN float to an integer is undefined.
    const float width = (found->rightIndent - found->leftIndent) * 72.0f;
    return std::isfinite(width) ? static_cast<qint64>(width) : 0;
}

qint64 ScriptViewLayout::Metrics::linesBeforeText(qint64 partType) const
{
    const qint64 type = ScriptPart::isSpeech(partType) ? CharacterElement : partType;
    const auto name = elementForPartType.constFind(type);
    return name == elementForPartType.cend() ? 0 : elements.value(*name).linesBeforeText;
}

void ScriptViewLayout::Metrics::applyPositions(const QList<std::shared_ptr<PDFElement>>& positions)
{
    for (const auto& position : positions) {
        if (!position)
            continue;
        // A position of type 2 moves headings and actions together. Types not listed leave the
        // names empty, so the loop below does nothing for them.
        QStringList names;
        switch (position->elementType) {
        case 2:
            names = {headingName, actionName};
            break;
        case 3:
            names = {dialogueName};
            break;
        case 4:
            names = {transitionName};
            break;
        case 13:
            names = {characterName};
            break;
        default:
            break;
        }
        for (const QString& name : std::as_const(names)) {
            auto element = elements.find(name);
            if (element == elements.end())
                continue;
            // Positions come in points and are stored as inches, 108 becoming 1.5. Blank lines are
            // untouched, elements the production lacks are not created, and a later position of
            // the same type overwrites an earlier one.
            element->leftIndent = position->leftIndent / 72.0f;
            element->rightIndent = position->maxRightPosition / 72.0f;
        }
    }
}

qsizetype ScriptViewLayout::Result::fieldTagged(qint64 tag) const
{
    // Gives the first match in drawing order. Labels and untagged texts carry 0, so a search for 0
    // singles out no particular field.
    for (qsizetype i = 0; i < fields.size(); ++i)
        if (fields.at(i).tag == tag)
            return i;
    return -1;
}

// ---- the layout ----

ScriptViewLayout::ScriptViewLayout(Metrics metrics, QString omittedText)
    : m_metrics(std::move(metrics)), m_omittedText(std::move(omittedText))
{
}

double ScriptViewLayout::measuringWidth(qint64 partType) const
{
    switch (partType) {
    case ScriptPart::SceneHeading:
        return double(m_metrics.width(actionName) + 12);
    case ScriptPart::Action:
        return double(m_metrics.width(actionName) + 8);
    case ScriptPart::Dialogue:
        return double(m_metrics.width(dialogueName) + 5);
    case ScriptPart::DualDialogue:
        return double(m_metrics.width(dialogueName) - 20);
    case ScriptPart::Transition:
        return double(m_metrics.width(transitionName) + 10);
    case ScriptPart::General:
        // Its own field's width, so the text shows in full.
        return double(m_metrics.width(generalName) + 16);
    default:
        return 0.0;
    }
}

qint64 ScriptViewLayout::partLines(const Part& part) const
{
    const double width = measuringWidth(part.partType);
    // The width can fall to zero or below, as for dual dialogue in a Dialogue element 15 points
    // wide (15 - 20 = -5). Such a part, like one of an unlisted type, counts 0 lines.
    if (!(width > 0.0))
        return 0;
    return qint64(ScriptTextLayout::lineCount(
        ScriptPart::isSpeech(part.partType) ? measuredSpeech(part) : part.scriptText, width));
}

ScriptViewLayout::Result ScriptViewLayout::layOut(QList<Scene>& scenes) const
{
    Result result;
    if (scenes.isEmpty())
        return result;
    Builder builder(*this, result);
    double y = 5;
    // Starting from the first scene's page keeps a page rule off the top, unless the first part
    // stands on another page.
    QString currentPage = scenes.constFirst().scriptPageNumber;
    bool actOpen = false;
    const qsizetype last = scenes.size() - 1;
    for (qsizetype s = 0; s < scenes.size(); ++s) {
        Scene& scene = scenes[s];
        bool label = actOpen;
        if (!scene.act.isEmpty()) {
            // Acts ONE, ONE, TWO, TWO give labels at the first and third scene. The last scene
            // gets none for a change of act, unless it is also the first.
            label = s == 0 || (s != last && scene.act != scenes.at(s - 1).act);
            if (!label)
                actOpen = false;
        }
        if (label) {
            builder.label(
                QRectF(m_metrics.left(actionName), y, double(m_metrics.width(actionName) + 16), LineHeight),
                scene.act, Kind::ActLabel, Alignment::Centre);
            y += 20;
            actOpen = true;
        }

        bool pairOpen = false; // the previous part was drawn as the left half of a pair
        for (qsizetype p = 0; p < scene.parts.size(); ++p) {
            Part& part = scene.parts[p];
            // Of three dual parts in a row the first two form a pair and the third stands alone.
            // The skipped half is not compared with the current page, so no page rule can fall
            // between the halves.
            if (pairOpen && part.partType == ScriptPart::DualDialogue) {
                pairOpen = false; // drawn already, as the right half
                continue;
            }
            pairOpen = false;
            // Page numbers are compared as text, so a step from "12" to "12A" is a new page as
            // well. The break takes 72 + 24 + 48 = 144 points, with the rule and the numbers
            // inside it.
            if (part.pageNumber != currentPage) {
                y += 72;
                builder.rule(y);
                y += 24;
                builder.label(QRectF(12, y, 40, 12), part.pageNumber, Kind::PageNumber);
                builder.label(QRectF(560, y, 40, 12), part.pageNumber, Kind::PageNumber, Alignment::Right);
                y += 48;
            }
            // The blank lines before the next part are added below this one, so y already stands
            // at the next part's text when its turn comes.
            const Part* following = partAfter(scenes, s, p);
            const qint64 gap = following ? m_metrics.linesBeforeText(following->partType) : 0;
            part.lines = partLines(part);
            // An action of 3 lines followed by a part with 1 blank line takes (3 + 1) * 15 + 2 =
            // 62 points. Only the text's own 3 lines are stored in the part.
            double h = double(part.lines + gap) * LineHeight;
            const bool pair = part.partType == ScriptPart::DualDialogue && p + 1 < scene.parts.size() &&
                              scene.parts.at(p + 1).partType == ScriptPart::DualDialogue;
            if (part.partType != ScriptPart::DualDialogue) {
                h += 2;
            } else if (pair) {
                Part& right = scene.parts[p + 1];
                right.lines = partLines(right);
                // Both halves get the height of the taller one: 4 and 6 lines with a gap of 1 give
                // max(75, 105) + 2 = 107. y then moves on once for the pair.
                h = std::max(h, double(right.lines + gap) * LineHeight) + 2;
                builder.rightHalf(right, p + 1, y, h);
                pairOpen = true;
            }
            builder.part(scene, p, y, h);
            y += h;
            // Set after drawing, so the next part is compared with the page of the last part drawn
            // here; for a pair that is the left half's.
            currentPage = part.pageNumber;
        }
    }
    result.height = y + 10;
    return result;
}
