// The page walk's skeleton: the layout columns, the distances that make paragraphs, the page
// header and its number, the heading test and the joining of pieces that share a row.
#include "import/PDFPageWalk.h"

#include "import/ImportText.h"
#include "import/PDFParsedScript.h"
#include "store/Utilities.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

// Distances below the previous line, in points: closer is the same row, up to the single-spacing
// limit the paragraph goes on, further is a paragraph break.
constexpr float SameRowLimit = 9.0f;
constexpr float NextLineLimit = 13.0f;
// The raise that turns a single-spaced line into a paragraph break.
constexpr float ForcedBreakRaise = 24.0f;
// The closing line that ends a page's last paragraph lies this far below the last line.
constexpr float ClosingLineDistance = 30.0f;
// A character cell of the monospaced screenplay face.
constexpr double CellWidth = 7.0;
// Lines further out than this never start a heading.
constexpr double HeadingReach = 100000.0;

double rounded(float value)
{
    return std::round(double(value));
}

// The row join compares x and the previous piece's end rounded to hundredths of a point.
double hundredths(float value)
{
    return std::round(double(value) * 100.0) / 100.0;
}

bool singleSpaced(float distance)
{
    return distance >= SameRowLimit && distance <= NextLineLimit;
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
    if (m_state.sceneNumberColumn == PDFParseState::UnknownColumn)
        findColumns(lines);
    m_state.pageParts.clear();
    m_state.pagePartsAdopted = 0;

    m_state.topOfPage = true;
    m_state.referenceY = lines.isEmpty() ? 0.0f : lines.first().y;
    m_state.previousLineX = lines.isEmpty() ? 0.0f : lines.first().x;

    const qsizetype count = lines.size();
    for (qsizetype k = 0; k <= count; ++k) {
        const bool closingLine = k == count;
        PDFImportLine line;
        if (closingLine) {
            line.y = m_state.referenceY - ClosingLineDistance;
            line.lastCMA = count > 0 ? lines.last().lastCMA : 1.0f;
        } else {
            line = lines.at(k);
        }
        if (line.y < 0.0f)
            continue;

        if (m_state.topOfPage && singleSpaced(m_state.referenceY - line.y))
            m_state.referenceY += ForcedBreakRaise;
        if (m_state.repeatedHeading && singleSpaced(m_state.referenceY - line.y)) {
            m_state.referenceY += ForcedBreakRaise;
            m_state.paragraphText.clear();
            m_state.headingPending = false;
            m_state.repeatedHeading = false;
        }

        const float distance = m_state.referenceY - line.y;
        if (distance < SameRowLimit)
            sameRowPiece(lines, k, line);
        else if (distance <= NextLineLimit)
            nextLine(line);
        else
            paragraphBreak(line, closingLine);

        m_state.previousLineText = line.text;
        m_state.referenceY = line.y;
        m_state.previousLineX = line.x;
    }
}

void PDFPageWalk::findColumns(const QList<PDFImportLine>& lines)
{
    const qsizetype count = lines.size();

    // A scene number printed on both sides of a heading: two equal texts on one row, the second
    // ending its row. Lines are grouped by row and text, so the first such pair in list order is
    // found without comparing every line with every other.
    struct Candidate {
        double row;
        QString text;
        qsizetype index;
    };
    std::vector<Candidate> candidates;
    candidates.reserve(size_t(count));
    for (qsizetype i = 0; i < count; ++i)
        candidates.push_back({rounded(lines.at(i).y), Utilities::trimBlanksAndTabs(lines.at(i).text), i});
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
                if (endsRow(candidates[member].index)) {
                    first = a;
                    second = candidates[member].index;
                    break;
                }
            }
        }
        group = next;
    }
    if (first >= 0)
        m_state.sceneNumberColumn = lines.at(first).x;

    if (m_state.sceneNumberColumn == PDFParseState::UnknownColumn) {
        // No numbers on both sides: the smallest x and the next one, the page header left out.
        if (count < 2)
            return;
        for (qsizetype k = 1; k < count; ++k) {
            const float x = float(rounded(lines.at(k).x));
            if (x < m_state.sceneNumberColumn)
                m_state.sceneNumberColumn = x;
            if (x > m_state.sceneNumberColumn && x < m_state.textMargin)
                m_state.textMargin = x;
        }
        return;
    }

    if (m_state.textMargin == PDFParseState::UnknownColumn && first >= 0) {
        for (qsizetype k = first + 1; k < second; ++k) {
            const float x = float(rounded(lines.at(k).x));
            if (x > m_state.sceneNumberColumn && x < m_state.textMargin)
                m_state.textMargin = x;
        }
    }
}

void PDFPageWalk::paragraphBreak(const PDFImportLine& line, bool closingLine)
{
    if (m_state.topOfPage && m_firstPageParsed) {
        // What stands above the first gap of the first page is a title or a header: dropped.
        dropParagraph();
    } else if (m_state.topOfPage) {
        readPageNumber();
        m_state.topOfPage = false;
    } else {
        paragraphEnd();
    }

    if (startsHeading(line))
        headingLine(line);
    else if (!closingLine)
        firstLine(line);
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
            m_state.paragraphText = piece.text;
            m_state.headingPending = true;
            m_state.topOfPage = false;
        } else {
            rowJoin(m_state.paragraphText, piece);
        }
        return;
    }
    if (m_state.headingPending && piece.text == m_state.currentSceneNumber)
        return; // the right-hand number of a repeated heading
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

void PDFPageWalk::measuredJoin(const PDFImportLine& previous, const PDFImportLine& piece)
{
    const float scale = piece.lastCMA;
    if (!m_state.paragraphText.isEmpty()) {
        // A word gap after the previous piece's measured end means the two were apart.
        const double width = courierWidth(previous.text.size(), scale);
        if (rounded(piece.x) - (std::floor(width) + rounded(previous.x)) >= 5.0) {
            m_state.paragraphText += QLatin1Char(' ');
            widenRightEdge(previous.x + float(width) + float(CellWidth) * scale);
        }
    }
    if (m_state.headingPending && blank(m_state.paragraphText))
        m_state.paragraphText = piece.text;
    else
        m_state.paragraphText += piece.text;
    widenRightEdge(piece.x + float(CellWidth) * scale * float(piece.text.size()));
    if (m_state.inDialogue)
        parentheticalEnd(piece);
}

bool PDFPageWalk::blank(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), Utilities::isBlankOrTab);
}

void PDFPageWalk::rowJoin(QString& text, const PDFImportLine& piece) const
{
    const float previousEnd =
        m_state.previousLineX + float(CellWidth) * piece.lastCMA * float(m_state.previousLineText.size());
    if (hundredths(piece.x) > hundredths(previousEnd))
        text += QLatin1Char(' ');
    text += piece.text;
}
