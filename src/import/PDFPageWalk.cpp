// The page walk's skeleton: the layout columns, the distances that make paragraphs, the page
// header and its number, the heading test and the joining of pieces that share a row.
#include "import/PDFPageWalk.h"

#include "import/ImportText.h"
#include "import/PDFParsedScript.h"
#include "store/Utilities.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{

// A character cell of the monospaced screenplay face.
constexpr double CellWidth = 7.0;
// Lines further out than this never start a heading.
constexpr double HeadingReach = 100000.0;
// Left of this x a piece is on the left half of a page.
constexpr float PageMiddle = 306.0f;
// Speeches, parentheticals and cues begin this far in (2 inches) or further.
constexpr float SpeechesBegin = 144.0f;
// Pieces measured in their font's own widths closer than this are one word, however small the
// font's blank.
constexpr double MinimumOwnWidthGap = 0.75;
// Lines closer than this in y share a row of the reading order.
constexpr float RowTolerance = 2.0f;

double rounded(float value)
{
    return std::round(double(value));
}

// The width of a text set in the 12-point Courier face at the page's scale: 600/1000 em per
// UTF-16 unit at 12 / scale points.
double courierWidth(qsizetype length, float scale)
{
    return 7.2 * double(length) / double(scale);
}

} // namespace

PDFPageWalk::PDFPageWalk(PDFParsedScript& result) : m_result(result)
{
    loadLocalizedWords();
}

void PDFPageWalk::walkPage(const QList<PDFImportLine>& lines, qint64 pageIndex, qint64 startingPageNumber)
{
    m_firstPageParsed = pageIndex == std::max<qint64>(startingPageNumber, 1);
    m_pitch.learnFrom(lines);
    const float pitchScale = m_pitch.pitch() / PDFLinePitch::Standard;
    m_distances = Distances();
    m_distances.sameRowLimit *= pitchScale;
    m_distances.nextLineLimit *= pitchScale;
    m_distances.forcedBreakRaise *= pitchScale;
    m_distances.closingLine *= pitchScale;
    if (m_state.sceneNumberColumn == PDFParseState::UnknownColumn)
        findColumns(lines);
    m_state.pageParts.clear();
    m_state.pagePartsAdopted = 0;

    m_state.topOfPage = true;
    m_state.referenceY = lines.isEmpty() ? 0.0f : lines.first().y;
    m_state.previousLineX = lines.isEmpty() ? 0.0f : lines.first().x;

    // A first row that is not the page's header (or, on the first page, its title) is body text:
    // it begins a paragraph like any line after a gap.
    bool bodyFirstRow = false;
    if (!lines.isEmpty()) {
        const FirstRow row = firstRowOf(lines);
        bodyFirstRow = row.sceneNumber || (!m_firstPageParsed && !row.pageNumber);
    }
    if (!m_firstPageParsed && (bodyFirstRow || lines.isEmpty()))
        numberUnnumberedPage(pageIndex, startingPageNumber);

    const auto note = [this](const PDFImportLine& line) {
        m_state.previousLineText = line.text;
        m_state.referenceY = line.y;
        m_state.previousLineX = line.x;
        m_state.previousLineWidth = line.width;
        m_state.previousLineBlankWidth = line.blankWidth;
    };
    const qsizetype count = lines.size();
    qsizetype dealtWithThrough = -1; // the rest of a row the walk took whole
    for (qsizetype k = 0; k <= count; ++k) {
        const bool closingLine = k == count;
        PDFImportLine line;
        if (closingLine) {
            line.y = m_state.referenceY - m_distances.closingLine;
            line.lastCMA = count > 0 ? lines.last().lastCMA : 1.0f;
        } else {
            line = lines.at(k);
        }
        // A line below the page is no text of it; the closing line ends the page's last paragraph
        // however near the foot that paragraph stands.
        if (line.y < 0.0f && !closingLine)
            continue;
        if (k <= dealtWithThrough) {
            note(line);
            continue;
        }

        if (k == 0 && bodyFirstRow) {
            m_state.topOfPage = false;
            m_state.rowX = line.x;
            m_state.rowCharacters = line.text.size();
            dealtWithThrough = paragraphBreak(lines, k, line, false);
            note(line);
            continue;
        }

        if (m_state.topOfPage && m_distances.singleSpaced(m_state.referenceY - line.y))
            m_state.referenceY += m_distances.forcedBreakRaise;
        if (m_state.repeatedHeading && m_distances.singleSpaced(m_state.referenceY - line.y)) {
            m_state.referenceY += m_distances.forcedBreakRaise;
            m_state.paragraphText.clear();
            m_state.headingPending = false;
            m_state.repeatedHeading = false;
        }

        const float distance = m_state.referenceY - line.y;
        if (distance >= m_distances.sameRowLimit && !closingLine) {
            qsizetype end = k + 1;
            if (isRunOnMarker(lines, k, end)) {
                m_state.speechRunsOn = true;
                dealtWithThrough = end - 1;
                note(line);
                continue;
            }
            // "(CONTINUED)" at the foot under "(MORE)" is dropped as it always is; anything else
            // means "(MORE)" did not end the page after all.
            if (m_state.speechRunsOn && !m_continuationLine.isEmpty() &&
                Utilities::trimBlanksAndTabs(rowText(lines, k, end)).toUpper() == m_continuationLine) {
                dealtWithThrough = end - 1;
                note(line);
                continue;
            }
            m_state.speechRunsOn = false;
        }
        if (distance < m_distances.sameRowLimit) {
            sameRowPiece(lines, k, line);
        } else {
            m_state.rowX = line.x;
            m_state.rowCharacters = line.text.size();
            if (distance <= m_distances.nextLineLimit)
                nextLine(line);
            else
                dealtWithThrough = paragraphBreak(lines, k, line, closingLine);
        }
        note(line);
    }
}

void PDFPageWalk::finish()
{
    if (m_state.heldSpeech.held)
        releaseHeldSpeech();
}

void PDFPageWalk::numberUnnumberedPage(qint64 pageIndex, qint64 startingPageNumber)
{
    const QString& previous = m_state.currentPageNumber;
    if (ImportText::isPlainInteger(previous)) {
        bool ok = false;
        const qint64 number = previous.toLongLong(&ok);
        if (ok && number < std::numeric_limits<qint64>::max()) {
            m_state.currentPageNumber = QString::number(number + 1);
            m_result.setPageCount(m_result.pageCount() + 1);
            return;
        }
    }
    m_state.currentPageNumber = QString::number(pageIndex - std::max<qint64>(startingPageNumber, 1) + 1);
    m_result.setPageCount(m_result.pageCount() + 1);
}

bool PDFPageWalk::looksLikeSceneNumber(const QString& text)
{
    return ImportText::looksLikeSceneNumber(text);
}

bool PDFPageWalk::looksLikePageNumber(const QString& text)
{
    return ImportText::looksLikePageNumber(text);
}

void PDFPageWalk::findColumns(const QList<PDFImportLine>& lines)
{
    const qsizetype count = lines.size();
    // One row as the reading order has it: a number set in a size of its own sits a point or two
    // off its heading's baseline.
    const auto sameRow = [&lines](qsizetype a, qsizetype b) {
        return std::fabs(lines.at(a).y - lines.at(b).y) < RowTolerance;
    };

    // A scene number printed on both sides of a heading: two equal scene-number texts on one row,
    // text between them, the second ending its row. Lines are grouped by row and text, so the first
    // such pair in list order is found without comparing every line with every other.
    struct Candidate {
        double row;
        QString text;
        qsizetype index;
    };
    std::vector<Candidate> candidates;
    for (qsizetype i = 0; i < count; ++i) {
        QString text = Utilities::trimBlanksAndTabs(lines.at(i).text);
        if (looksLikeSceneNumber(text))
            candidates.push_back({rounded(lines.at(i).y), std::move(text), i});
    }
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.row != b.row)
            return a.row < b.row;
        if (a.text != b.text)
            return a.text < b.text;
        return a.index < b.index;
    });
    const auto endsRow = [&lines, count](qsizetype index) {
        return index == count - 1 || rounded(lines.at(index + 1).y) < rounded(lines.at(index).y);
    };
    qsizetype first = -1;
    qsizetype second = -1;
    for (size_t group = 0; group < candidates.size();) {
        size_t next = group + 1;
        while (next < candidates.size() && candidates[next].row == candidates[group].row &&
               candidates[next].text == candidates[group].text)
            ++next;
        const qsizetype a = candidates[group].index;
        if (first < 0 || a < first) {
            for (size_t member = group + 1; member < next; ++member) {
                const qsizetype b = candidates[member].index;
                if (b > a + 1 && endsRow(b)) {
                    first = a;
                    second = b;
                    break;
                }
            }
        }
        group = next;
    }
    if (first >= 0) {
        m_state.sceneNumberColumn = lines.at(first).x;
        if (m_state.textMargin == PDFParseState::UnknownColumn) {
            for (qsizetype k = first + 1; k < second; ++k) {
                const float x = float(rounded(lines.at(k).x));
                if (x > m_state.sceneNumberColumn && x < m_state.textMargin)
                    m_state.textMargin = x;
            }
        }
        return;
    }

    // Numbers on the left only: scene numbers with text to their right on their row, standing left
    // of every other text of the page.
    float numbers = PDFParseState::UnknownColumn;
    float margin = PDFParseState::UnknownColumn;
    float otherText = std::numeric_limits<float>::infinity();
    for (qsizetype k = 0; k < count; ++k) {
        const PDFImportLine& line = lines.at(k);
        if (!std::isfinite(line.x) || blank(line.text))
            continue;
        const bool textToTheRight = k + 1 < count && sameRow(k, k + 1) && !blank(lines.at(k + 1).text);
        if (textToTheRight && looksLikeSceneNumber(Utilities::trimBlanksAndTabs(line.text))) {
            numbers = std::min(numbers, line.x);
            margin = std::min(margin, float(rounded(lines.at(k + 1).x)));
        } else {
            otherText = std::min(otherText, line.x);
        }
    }
    if (numbers < otherText && margin > numbers) {
        m_state.sceneNumberColumn = numbers;
        if (m_state.textMargin == PDFParseState::UnknownColumn)
            m_state.textMargin = margin;
    }
}

PDFPageWalk::FirstRow PDFPageWalk::firstRowOf(const QList<PDFImportLine>& lines) const
{
    FirstRow row;
    const float top = lines.first().y;
    qsizetype end = 0;
    while (end < lines.size() && std::fabs(top - lines.at(end).y) < m_distances.sameRowLimit)
        ++end;

    // The row's pieces as a reader groups them: pieces less than two blanks apart are one phrase
    // (a number drawn glyph by glyph is one number), joined with a blank where a word apart.
    struct Phrase {
        float x;
        QString text;
    };
    QList<Phrase> phrases;
    for (qsizetype k = 0; k < end; ++k) {
        const PDFImportLine& piece = lines.at(k);
        if (k > 0) {
            const Gap gap = gapBetween(lines.at(k - 1), piece);
            if (gap.points < 2.0 * gap.blank) {
                if (gap.points >= gap.wordGap)
                    phrases.last().text += QLatin1Char(' ');
                phrases.last().text += piece.text;
                continue;
            }
        }
        phrases.append({piece.x, piece.text});
    }

    const auto side = [](float x) { return x < PageMiddle; };
    for (const Phrase& phrase : std::as_const(phrases)) {
        const QString text = Utilities::trimBlanksAndTabs(phrase.text);
        if (rounded(phrase.x) == rounded(m_state.sceneNumberColumn) && looksLikeSceneNumber(text))
            row.sceneNumber = true;
        // A page number stands alone on its half of the row and does not begin where the body
        // text does. It is the whole phrase ("23.", "12A"), or the last word of a header that is
        // all the row holds and stands where no speech or cue does: on the right half of the
        // row, or left of where speeches begin ("Page 23.", "Rev. 5/12 23A"). A cue or a line of
        // a speech that ends in a figure ("NARRATOR 1") is body text.
        const qsizetype blankAt = text.lastIndexOf(QLatin1Char(' '));
        if (!looksLikePageNumber(blankAt < 0 ? text : text.mid(blankAt + 1)))
            continue;
        if (blankAt >= 0 && (phrases.size() > 1 || (side(phrase.x) && phrase.x >= SpeechesBegin)))
            continue;
        if (m_state.textMargin != PDFParseState::UnknownColumn &&
            rounded(phrase.x) <= rounded(m_state.textMargin))
            continue;
        qsizetype onItsSide = 0;
        for (const Phrase& other : std::as_const(phrases))
            onItsSide += side(other.x) == side(phrase.x) ? 1 : 0;
        if (onItsSide == 1)
            row.pageNumber = true;
    }
    return row;
}

qsizetype PDFPageWalk::paragraphBreak(const QList<PDFImportLine>& lines, qsizetype index,
                                      const PDFImportLine& line, bool closingLine)
{
    m_state.headingFirstRow = false;
    if (closingLine && m_state.speechRunsOn && m_state.inDialogue) {
        holdSpeech(); // the next page tells whether the speech goes on
        return -1;
    }
    if (m_state.topOfPage && m_firstPageParsed) {
        // What stands above the first gap of the first page is a title or a header: dropped.
        dropParagraph();
    } else if (m_state.topOfPage) {
        readPageNumber();
        m_state.topOfPage = false;
    } else {
        paragraphEnd();
    }

    if (m_state.heldSpeech.held && !closingLine) {
        qsizetype end = index + 1;
        if (continuesHeldSpeech(lines, index, end)) {
            resumeHeldSpeech();
            return end - 1;
        }
        // A page that repeats the scene's heading first (a CONTINUED page) keeps the speech held.
        const bool repeatedHeading =
            startsHeading(line) &&
            Utilities::trimBlanksAndTabs(Utilities::stringByRemovingLeadingSpaces(line.text).section(
                QLatin1Char(' '), 0, 0)) == m_state.currentSceneNumber;
        if (!repeatedHeading)
            releaseHeldSpeech();
    }

    if (startsHeading(line))
        headingLine(line);
    else if (!closingLine)
        firstLine(line);
    return -1;
}

void PDFPageWalk::readPageNumber()
{
    const QString header = Utilities::trimWhitespaceAndNewlines(Utilities::trimmedBy(
        Utilities::trimWhitespaceAndNewlines(m_state.paragraphText), [](QChar c) { return c == u'.'; }));
    m_state.paragraphText = header;
    m_state.currentPageNumber.clear();

    qsizetype last = header.size() - 1;
    while (last >= 0 && header.at(last) != QLatin1Char(' ') && header.at(last) != QLatin1Char('.'))
        --last;
    if (last >= 0) {
        m_state.currentPageNumber = Utilities::trimBlanksAndTabs(header.mid(last + 1));
        m_state.paragraphText.clear();
        if (ImportText::isPlainInteger(m_state.currentPageNumber))
            m_result.setPageCount(m_result.pageCount() + 1);
    }
    if (m_state.currentPageNumber.isEmpty()) {
        m_state.currentPageNumber = m_state.paragraphText;
        m_result.setPageCount(m_result.pageCount() + 1);
        m_state.paragraphText.clear();
    }
}

bool PDFPageWalk::startsHeading(const PDFImportLine& line) const
{
    // The line starts on the scene-number column, or a whole number of character cells left of it.
    if (line.text.isEmpty() || !std::isfinite(line.x) || std::fabs(double(line.x)) > HeadingReach)
        return false;
    const double cells = rounded(m_state.sceneNumberColumn) - rounded(line.x);
    return cells >= 0.0 && std::fmod(cells, CellWidth) == 0.0;
}

void PDFPageWalk::sameRowPiece(const QList<PDFImportLine>& lines, qsizetype index, const PDFImportLine& piece)
{
    if (m_state.topOfPage) {
        // A heading on the page's first row; on the first page only a scene "1" can stand first.
        const bool onColumn = rounded(piece.x) == rounded(m_state.sceneNumberColumn);
        const bool firstSceneFirst =
            m_firstPageParsed && (piece.text == QLatin1String("1") ||
                                  Utilities::trimBlanksAndTabs(piece.text) == QLatin1String("1"));
        if (onColumn && (index != 0 || firstSceneFirst)) {
            if (m_state.heldSpeech.held)
                releaseHeldSpeech(); // a new scene begins: the speech held at the last foot ends
            m_state.paragraphText = piece.text;
            m_state.headingPending = true;
            m_state.headingFirstRow = true;
            m_state.topOfPage = false;
        } else {
            rowJoin(m_state.paragraphText, piece);
        }
        return;
    }
    if (m_state.headingPending && piece.text == m_state.currentSceneNumber)
        return; // the right-hand number of a repeated heading
    if (m_state.headingPending && m_state.headingFirstRow && isRepeatedOwnNumber(lines, index, piece))
        return; // the heading's own number again, at the right of its first row
    if (m_state.dualDialogue || m_state.cueRow) {
        placeDualOrCueRowPiece(piece);
        return;
    }
    if (index > 0) {
        measuredJoin(lines.at(index - 1), piece);
        return;
    }
    PDFImportLine previous;
    previous.text = m_state.previousLineText;
    previous.x = m_state.previousLineX;
    measuredJoin(previous, piece);
}

bool PDFPageWalk::isRepeatedOwnNumber(const QList<PDFImportLine>& lines, qsizetype index,
                                      const PDFImportLine& piece) const
{
    const QString heading = Utilities::stringByRemovingLeadingSpaces(m_state.paragraphText);
    const qsizetype blankAt = heading.indexOf(QLatin1Char(' '));
    const QString own = Utilities::trimBlanksAndTabs(blankAt < 0 ? heading : heading.left(blankAt));
    if (!looksLikeSceneNumber(own) || Utilities::trimBlanksAndTabs(piece.text) != own)
        return false;
    // Only the last such piece of the row: a number inside the heading's words stays.
    for (qsizetype k = index + 1;
         k < lines.size() && std::fabs(lines.at(k).y - piece.y) < m_distances.sameRowLimit; ++k) {
        if (Utilities::trimBlanksAndTabs(lines.at(k).text) == own)
            return false;
    }
    return true;
}

void PDFPageWalk::measuredJoin(const PDFImportLine& previous, const PDFImportLine& piece)
{
    const float scale = piece.lastCMA;
    // A piece in a face of its own widths stands where that face puts it, not on a 7-point cell:
    // the row's extent is counted in cells from where the row starts, as a screenplay face sets it.
    const bool ownWidths = piece.width > 0.0f;
    if (!m_state.paragraphText.isEmpty() && apart(previous, piece)) {
        const double width = courierWidth(previous.text.size(), scale);
        m_state.paragraphText += QLatin1Char(' ');
        ++m_state.rowCharacters;
        if (!ownWidths)
            widenRightEdge(previous.x + float(width) + float(CellWidth) * scale);
    }
    if (m_state.headingPending && blank(m_state.paragraphText))
        m_state.paragraphText = piece.text;
    else
        m_state.paragraphText += piece.text;
    m_state.rowCharacters += piece.text.size();
    if (ownWidths) {
        qsizetype trailing = 0;
        while (trailing < piece.text.size() &&
               Utilities::isBlankOrTab(piece.text.at(piece.text.size() - 1 - trailing)))
            ++trailing;
        widenRightEdge(m_state.rowX + float(CellWidth) * scale * float(m_state.rowCharacters - trailing));
    } else {
        widenRightEdge(piece.x + float(CellWidth) * scale * float(piece.text.size()));
    }
    if (m_state.inDialogue)
        parentheticalEnd(piece);
}

PDFPageWalk::Gap PDFPageWalk::gapBetween(const PDFImportLine& previous, const PDFImportLine& piece)
{
    Gap gap;
    if (previous.width > 0.0f) {
        // Measured in the font's own widths: a gap of half a blank or more is a word gap; kerning
        // and rounding move letters of one word a fraction of a point at most.
        const qsizetype length = std::max<qsizetype>(previous.text.size(), 1);
        gap.blank = previous.blankWidth > 0.0f ? double(previous.blankWidth)
                                               : double(previous.width) / double(length);
        gap.points = double(piece.x) - (double(previous.x) + double(previous.width));
        gap.wordGap = std::max(0.5 * gap.blank, MinimumOwnWidthGap);
        return gap;
    }
    // As Courier: the piece starts 5 points or more after the previous one's measured end.
    const double width = courierWidth(previous.text.size(), piece.lastCMA);
    gap.blank = courierWidth(1, piece.lastCMA);
    gap.points = rounded(piece.x) - (std::floor(width) + rounded(previous.x));
    gap.wordGap = 5.0;
    return gap;
}

bool PDFPageWalk::apart(const PDFImportLine& previous, const PDFImportLine& piece)
{
    const Gap gap = gapBetween(previous, piece);
    return gap.points >= gap.wordGap;
}

PDFImportLine PDFPageWalk::previousLine() const
{
    PDFImportLine previous;
    previous.text = m_state.previousLineText;
    previous.x = m_state.previousLineX;
    previous.width = m_state.previousLineWidth;
    previous.blankWidth = m_state.previousLineBlankWidth;
    return previous;
}

QString PDFPageWalk::rowText(const QList<PDFImportLine>& lines, qsizetype index, qsizetype& end) const
{
    QString text = lines.at(index).text;
    end = index + 1;
    while (end < lines.size() && lines.at(end - 1).y - lines.at(end).y < m_distances.sameRowLimit) {
        if (apart(lines.at(end - 1), lines.at(end)))
            text += QLatin1Char(' ');
        text += lines.at(end).text;
        ++end;
    }
    return text;
}

bool PDFPageWalk::isRunOnMarker(const QList<PDFImportLine>& lines, qsizetype index, qsizetype& end) const
{
    if (!m_state.inDialogue || m_state.dualDialogue || m_state.cueRow || m_runOnLine.isEmpty() ||
        !Utilities::trimBlanksAndTabs(lines.at(index).text).startsWith(QLatin1Char('(')))
        return false;
    return Utilities::trimBlanksAndTabs(rowText(lines, index, end)).toUpper() == m_runOnLine;
}

bool PDFPageWalk::continuesHeldSpeech(const QList<PDFImportLine>& lines, qsizetype index,
                                      qsizetype& end) const
{
    const PDFImportLine& first = lines.at(index);
    const QString text = rowText(lines, index, end);
    const QString cue = Utilities::trimBlanksAndTabs(text);
    if (cue.isEmpty() || !ImportText::isUpperCase(cue))
        return false;
    const qsizetype leading = text.size() - Utilities::stringByRemovingLeadingSpaces(text).size();
    const float start = first.x + float(CellWidth) * first.lastCMA * float(leading);
    if (start / 72.0f < 3.0f || start / 72.0f > 4.5f)
        return false;
    const auto name = [](const QString& line) {
        const qsizetype open = line.indexOf(QLatin1Char('('));
        return Utilities::trimBlanksAndTabs(open < 0 ? line : line.left(open));
    };
    const QString held = name(m_state.heldSpeech.character);
    return !held.isEmpty() && name(cue) == held;
}

void PDFPageWalk::holdSpeech()
{
    PDFParseState& s = m_state;
    s.heldSpeech = {true,
                    s.paragraphText,
                    s.characterName,
                    s.paragraphPageNumber.isEmpty() ? s.currentPageNumber : s.paragraphPageNumber,
                    s.leftEdge,
                    s.rightEdge};
    s.speechRunsOn = false;
    s.cueRow = false;
    dropParagraph();
}

void PDFPageWalk::resumeHeldSpeech()
{
    PDFParseState& s = m_state;
    s.paragraphText = s.heldSpeech.text;
    s.characterName = s.heldSpeech.character;
    s.paragraphPageNumber = s.heldSpeech.pageNumber;
    s.leftEdge = s.heldSpeech.leftEdge;
    s.rightEdge = s.heldSpeech.rightEdge;
    s.inDialogue = true;
    s.cueRow = false;
    s.dualDialogue = false;
    s.transition = false;
    s.headingPending = false;
    s.topOfPage = false;
    s.heldSpeech = {};
}

void PDFPageWalk::releaseHeldSpeech()
{
    // The paragraph before it has ended: the held speech becomes a part of its own.
    resumeHeldSpeech();
    flush();
}

bool PDFPageWalk::blank(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), Utilities::isBlankOrTab);
}

void PDFPageWalk::rowJoin(QString& text, const PDFImportLine& piece) const
{
    if (apart(previousLine(), piece))
        text += QLatin1Char(' ');
    text += piece.text;
}
