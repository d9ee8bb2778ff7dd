// What a paragraph is, from where its lines start (in inches from the page's left edge) and
// whether they are capitals: a character cue with its speech and parentheticals, a dual dialogue,
// a transition or action; the script parts made of it and the element layouts it teaches.
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "import/ImportText.h"
#include "import/PDFPageWalk.h"
#include "import/PDFParsedScript.h"
#include "store/Utilities.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr float CellWidth = 7.0f;
constexpr float PointsPerInch = 72.0f;
constexpr float ResetLeftEdge = 10000.0f;

float inches(float x)
{
    return x / PointsPerInch;
}

// The width estimate of a text: one 7-point cell per UTF-16 unit at the page's scale.
float cells(const PDFImportLine& line, qsizetype length)
{
    return CellWidth * line.lastCMA * float(length);
}

// The first ")" of the text is its last character, blanks after it aside (a piece of a line drawn
// word by word keeps the blank that follows its word).
bool closesParenthetical(const QString& text)
{
    const qsizetype close = text.indexOf(QLatin1Char(')'));
    if (close < 0)
        return false;
    for (qsizetype k = close + 1; k < text.size(); ++k) {
        if (!Utilities::isBlankOrTab(text.at(k)))
            return false;
    }
    return true;
}

// Ends a line of a part's text: the blanks a piece drawn word by word left after its last word go.
void endLine(QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && Utilities::isBlankOrTab(text.at(end - 1)))
        --end;
    text.truncate(end);
    text += QLatin1Char('\n');
}

// A line that ends in a hyphen after a letter or figure ("note-") was broken inside its word: the
// next line, when it goes on with a letter or figure, joins it without a blank. A dash ("--") or a
// hyphen standing apart is no such break.
bool hyphenated(const QString& text, const QString& next)
{
    const qsizetype size = text.size();
    return size >= 2 && text.at(size - 1) == QLatin1Char('-') && text.at(size - 2).isLetterOrNumber() &&
           !next.isEmpty() && next.at(0).isLetterOrNumber();
}

bool startsWithBlank(const QString& text)
{
    return text.startsWith(QLatin1Char(' '));
}

// A part's text: line ends, then blanks and tabs, trimmed from both ends.
QString partText(const QString& text)
{
    return Utilities::trimBlanksAndTabs(Utilities::trimmedBy(text, [](QChar c) { return c == u'\n'; }));
}

// A speech's text, trimmed as a part's text is, except that a parenthetical opening it keeps its
// indent, as every later one does.
QString speechText(const QString& text)
{
    const QString lines = Utilities::trimmedBy(text, [](QChar c) { return c == u'\n'; });
    const QString trimmed = Utilities::trimBlanksAndTabs(lines);
    if (!trimmed.startsWith(QLatin1Char('(')))
        return trimmed;
    qsizetype end = lines.size();
    while (end > 0 && Utilities::isBlankOrTab(lines.at(end - 1)))
        --end;
    return lines.left(end);
}

} // namespace

void PDFPageWalk::firstLine(const PDFImportLine& line)
{
    PDFParseState& s = m_state;
    const QString& text = line.text;
    const QString trimmed = Utilities::trimBlanksAndTabs(text);
    const float start = line.x + cells(line, text.size() - trimmed.size());
    const bool capitals = ImportText::isUpperCase(text);
    const bool nothingOpen = !s.inDialogue && s.characterName.isEmpty() && s.paragraphText.isEmpty();

    if (nothingOpen && capitals && inches(start) >= 3.0f && inches(start) <= 4.5f) {
        // A character cue.
        s.characterName = trimmed;
        widenLeftEdge(start);
        s.inDialogue = true;
        widenRightEdge(start + cells(line, trimmed.size()));
        s.cueRow = true;
        return;
    }
    if (nothingOpen && capitals && inches(start) >= 2.0f && inches(start) < 2.75f) {
        // The left cue of a dual dialogue.
        s.characterName = text;
        s.dualDialogue = true;
        s.inDialogue = true;
        s.cueRow = true;
        return;
    }
    if (nothingOpen && inches(line.x) >= 5.0f && inches(line.x) <= 7.0f) {
        s.paragraphText += text;
        s.transition = true;
        s.inDialogue = false;
        return;
    }

    if (s.cueRow) {
        s.characterName += text;
        widenRightEdge(line.x + cells(line, text.size()));
        return;
    }
    s.paragraphText += text;
    widenLeftEdge(line.x);
    if (std::round(double(line.x)) == std::round(double(s.sceneNumberColumn)))
        s.headingPending = true;
    widenRightEdge(line.x + cells(line, text.size()));
    s.cueRow = false;
}

void PDFPageWalk::nextLine(const PDFImportLine& line)
{
    PDFParseState& s = m_state;
    const QString& text = line.text;
    s.headingFirstRow = false;

    if (s.cueRow && !s.dualDialogue) {
        report(13);
        resetEdges();
    }

    if (s.inDialogue && text.startsWith(QLatin1Char('('))) {
        // A parenthetical starts on a line of its own, indented.
        if (!s.paragraphText.isEmpty()) {
            if (!s.dualDialogue)
                report(3);
            endLine(s.paragraphText);
            resetEdges();
        }
        s.paragraphText += QLatin1String("    ") + text;
        widenLeftEdge(line.x);
        widenRightEdge(line.x + cells(line, text.size()));
        parentheticalEnd(line);
    } else {
        if (!s.dualDialogue && s.inDialogue && s.paragraphText.startsWith(QLatin1Char('('))) {
            report(14);
            resetEdges();
        }
        if (s.dualDialogue) {
            if (inches(line.x) < 4.0f)
                s.paragraphText += QLatin1Char('\n') + text;
            else if (inches(line.x) > 4.0f)
                s.rightColumnText += QLatin1Char('\n') + text;
        } else {
            if (!s.paragraphText.isEmpty() && s.paragraphText.back() != QLatin1Char(' ') &&
                s.paragraphText.back() != QLatin1Char('\n') && !startsWithBlank(text) &&
                !hyphenated(s.paragraphText, text))
                s.paragraphText += QLatin1Char(' ');
            s.paragraphText += text;
            if (line.x < s.leftEdge && !blank(s.paragraphText))
                s.leftEdge = line.x;
            widenRightEdge(line.x + cells(line, text.size()));
        }
        if (s.inDialogue)
            parentheticalEnd(line);
    }
    s.cueRow = false;
    s.topOfPage = false;
}

void PDFPageWalk::parentheticalEnd(const PDFImportLine& line)
{
    if (!closesParenthetical(line.text))
        return;
    widenRightEdge(line.x + cells(line, line.text.size()));
    if (!m_state.dualDialogue)
        report(14);
    endLine(m_state.paragraphText);
    resetEdges();
}

void PDFPageWalk::placeDualOrCueRowPiece(const PDFImportLine& piece)
{
    PDFParseState& s = m_state;
    if (s.dualDialogue && s.cueRow) {
        if (inches(piece.x) > 5.0f)
            s.secondCharacterName += piece.text;
        else
            s.characterName += piece.text;
        s.topOfPage = false;
        return;
    }
    if (s.dualDialogue) {
        if (inches(piece.x) <= 4.0f) {
            rowJoin(s.paragraphText, piece);
        } else {
            rowJoin(s.rightColumnText, piece);
            if (closesParenthetical(piece.text)) {
                endLine(s.rightColumnText);
                resetEdges();
            }
        }
        s.cueRow = false;
        return;
    }
    // The rest of a cue line, such as its extension.
    rowJoin(s.characterName, piece);
    if (piece.x + cells(piece, piece.text.size()) > s.rightEdge)
        s.rightEdge = std::min(piece.x + CellWidth * float(piece.text.size()), RightEdgeLimit);
}

void PDFPageWalk::flush()
{
    PDFParseState& s = m_state;
    if (!s.dualDialogue) {
        if (!blank(s.paragraphText)) {
            s.partOrder += 1;
            if (s.inDialogue) {
                if (s.leftEdge != ResetLeftEdge && s.leftEdge > 72.0f)
                    report(3);
                appendPart(s.partOrder, ScriptPart::Dialogue, s.paragraphText, s.characterName);
            } else if (s.transition) {
                report(4);
                appendPart(s.partOrder, ScriptPart::Transition, s.paragraphText, QString());
            } else {
                report(2, s.textMargin, s.rightEdge);
                appendPart(s.partOrder, ScriptPart::Action, s.paragraphText, QString());
            }
        }
    } else {
        // Both halves, left first, whatever they hold.
        appendPart(s.partOrder + 1, ScriptPart::DualDialogue, s.paragraphText, s.characterName);
        appendPart(s.partOrder + 2, ScriptPart::DualDialogue, s.rightColumnText, s.secondCharacterName);
        s.partOrder += 2;
        s.secondCharacterName.clear();
        s.rightColumnText.clear();
    }
    s.dualDialogue = false;
    dropParagraph();
}

void PDFPageWalk::appendPart(qint64 pageOrder, qint64 partType, const QString& text, const QString& character)
{
    auto part = std::make_shared<ScriptImportScriptPart>();
    part->scriptPartID = m_result.nextScriptPartID();
    part->sceneID = m_state.currentSceneID;
    part->pageNumber =
        m_state.paragraphPageNumber.isEmpty() ? m_state.currentPageNumber : m_state.paragraphPageNumber;
    part->pageOrder = pageOrder;
    part->partType = partType;
    part->scriptText = partType == ScriptPart::SceneHeading ? text
                       : ScriptPart::isSpeech(partType)     ? speechText(text)
                                                            : partText(text);
    // A cue drawn word by word may keep the blank after its last word.
    part->character = Utilities::trimBlanksAndTabs(character);
    // The texts were gathered by appending and keep their spare room; a long script keeps
    // thousands of them.
    part->scriptText.squeeze();
    part->character.squeeze();
    m_result.mutableScriptParts().append(part);
    m_state.pageParts.append(part);
}

void PDFPageWalk::widenLeftEdge(float x)
{
    m_state.leftEdge = std::min(m_state.leftEdge, x);
}

void PDFPageWalk::widenRightEdge(float right)
{
    m_state.rightEdge = std::min(std::max(m_state.rightEdge, right), RightEdgeLimit);
}

void PDFPageWalk::dropParagraph()
{
    m_state.paragraphText.clear();
    m_state.paragraphPageNumber.clear();
    m_state.characterName.clear();
    resetEdges();
    m_state.transition = false;
    m_state.headingPending = false;
    m_state.inDialogue = false;
    m_state.topOfPage = false;
}

void PDFPageWalk::resetEdges()
{
    m_state.rightEdge = 0.0f;
    m_state.leftEdge = ResetLeftEdge;
}

void PDFPageWalk::report(qint64 type, float left, float right)
{
    m_result.updateElementType(type, left, right);
    if (m_layoutObserver)
        m_layoutObserver(type, left, right);
}
