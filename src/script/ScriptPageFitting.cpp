/*
 * Measures how many lines each script part takes and stores the count in the part. The parts are
 * walked once in list order, and only the space left on the current page is carried from one to
 * the next. Each is first measured bare, then given its blank lines if it does not open a page. A
 * part's count therefore depends on what stands before it, so after a change the whole list has to
 * be run again.
 */
#include "script/ScriptPageFitting.h"

#include "Shared_Classes/Database_Classes/ScriptElementdb.h"
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "store/Production.h"
#include "store/ScriptTextLayout.h"

#include <cmath>

namespace
{

constexpr qint64 CharacterFormat = 13;

} // namespace

ScriptPageFitting::ScriptPageFitting(const Production& production) : m_production(production) {}

qint64 ScriptPageFitting::linesBefore(qint64 partType) const
{
    const auto format =
        m_production.elementForPartType(ScriptPart::isSpeech(partType) ? CharacterFormat : partType);
    return format ? format->linesBeforeText() : 0;
}

int ScriptPageFitting::determineScriptPartLines(const ScriptPart& part, bool scriptPartAtTopOfPage) const
{
    const qint64 type = part.partType();
    qint64 width = 0;
    switch (type) {
    case ScriptPart::SceneHeading:
        width = m_production.widthForElement(QStringLiteral("Action")) + 12;
        break;
    case ScriptPart::Action:
        width = m_production.widthForElement(QStringLiteral("Action")) + 8;
        break;
    case ScriptPart::Dialogue:
        width = m_production.widthForElement(QStringLiteral("Dialogue")) + 5;
        break;
    case ScriptPart::DualDialogue:
        width = m_production.widthForElement(QStringLiteral("Dialogue")) - 20;
        break;
    case ScriptPart::Transition:
        width = m_production.widthForElement(QStringLiteral("Transition")) + 10;
        break;
    case ScriptPart::General:
        width = m_production.widthForElement(QStringLiteral("General")) + 5;
        break;
    default:
        break;
    }
    const QString scriptText = part.scriptText().value_or(QString());
    // An empty speech leaves here before any blank lines are added, so it is 1 line whatever the
    // flag says; the page simulation adds its own blank lines afterwards.
    if (ScriptPart::isSpeech(type) && scriptText.isEmpty())
        return 1;
    // Dialogue opens with its cue line: ten blanks and the speaker.
    QString text = scriptText;
    if (ScriptPart::isSpeech(type))
        text = QString(10, u' ') + part.character().value_or(QString()) + QLatin1Char('\n') + scriptText;
    // Round the block's height up to a whole point and count lines of 15 points.
    const double height = std::ceil(ScriptTextLayout::height(text, double(width)));
    // The conversion drops a started line: a height of 45.2 is rounded up to 46, and 46 / 15 gives
    // 3 lines.
    qint64 lines = qint64(height / ScriptTextLayout::LineHeight);
    if (!scriptPartAtTopOfPage)
        lines += linesBefore(type);
    return int(lines);
}

void ScriptPageFitting::pageFactorForScriptParts(const QList<std::shared_ptr<ScriptPart>>& parts) const
{
    qint64 spaceLeft = LinesPerPage;
    // With 10 lines left, a block of 12 opens a new page and leaves 45. A block above 57 makes the
    // space negative, which sends the next part to a new page.
    const auto take = [&spaceLeft](qint64 lines) {
        if (lines > spaceLeft)
            spaceLeft = LinesPerPage;
        spaceLeft -= lines;
    };
    const qsizetype count = parts.size();
    for (qsizetype i = 0; i < count; ++i) {
        ScriptPart& part = *parts.at(i);
        const qint64 lines = determineScriptPartLines(part, true);
        part.setLines(lines);
        const bool last = i + 1 == count;
        if (part.partType() == ScriptPart::DualDialogue) {
            // Side by side with the next part when that one is dual dialogue too.
            qint64 taken = lines;
            if (!last && parts.at(i + 1)->partType() == ScriptPart::DualDialogue) {
                ScriptPart& partner = *parts.at(i + 1);
                const qint64 partnerLines = determineScriptPartLines(partner, true);
                partner.setLines(partnerLines);
                if (partnerLines > taken)
                    taken = partnerLines;
                ++i; // the partner is placed with this part
            }
            take(taken);
            continue;
        }
        // Untouched space means this part opens the page, so the bare count set above stands.
        if (spaceLeft == LinesPerPage) {
            spaceLeft -= lines;
            continue;
        }
        qint64 before = linesBefore(part.partType());
        if (part.partType() == ScriptPart::SceneHeading && !last) {
            // A heading never ends a page without the first lines of what follows it.
            const ScriptPart& next = *parts.at(i + 1);
            const qint64 nextLines = determineScriptPartLines(next, true);
            // The whole next part is counted, and an exact fit moves the heading too: 2 blank + 1
            // heading + 3 next + 1 blank = 7 moves with 7 lines left and stays with 8.
            if (before + lines + nextLines + linesBefore(next.partType()) >= spaceLeft) {
                spaceLeft = LinesPerPage;
                before = 0;
            }
        } else if (before + lines > spaceLeft) {
            spaceLeft = LinesPerPage;
            before = 0;
        }
        // Replaces the bare count; before is 0 by now if the part was moved to a new page.
        part.setLines(before + lines);
        spaceLeft -= before + lines;
    }
}
