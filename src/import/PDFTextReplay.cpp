#include "import/PDFTextReplay.h"

#include "store/Utilities.h"

#include <algorithm>
#include <cmath>

namespace
{

// Deeper nesting than any writer uses; a stream that goes on nesting saves nothing more.
constexpr size_t MaximumSavedStates = 4096;
// A page scale below this (a page turned by its matrix) is not undone.
constexpr double MinimumPageScale = 0.01;

bool allNonZero(float a, float b, float c, float d)
{
    return a != 0.0f && b != 0.0f && c != 0.0f && d != 0.0f;
}

// The text goes to the watermark: only texts the watermark does not already hold, up to its limit.
void addToWaterMark(QString& waterMark, const QString& text)
{
    if (waterMark.size() >= MaximumWaterMarkLength)
        return;
    if (waterMark.isEmpty())
        waterMark = text;
    else if (!waterMark.contains(text))
        waterMark += QLatin1Char(' ') + text;
    if (waterMark.size() > MaximumWaterMarkLength) {
        qsizetype length = MaximumWaterMarkLength;
        if (waterMark.at(length - 1).isHighSurrogate())
            --length;
        waterMark.truncate(length);
    }
}

// A line at a place on the page. A page printed at a scale is read back in the script's own
// units (the scale undone), where its columns have their usual inches.
// A piece's own measure: how far text space stretches along x on the page.
struct Measure {
    double width = 0.0; // on the page
    double blankWidth = 0.0;
    quintptr font = 0;
    double fontSize = 0.0; // on the page
};

void addLine(QList<PDFImportLine>& lines, double x, double y, const QString& text, float scale,
             const Measure& measure = {})
{
    const double unit = std::fabs(double(scale)) >= MinimumPageScale ? std::fabs(double(scale)) : 1.0;
    PDFImportLine line;
    line.x = float(x / unit);
    line.y = float(y / unit);
    // A position that is not a finite number is no place on the page.
    if (!std::isfinite(line.x) || !std::isfinite(line.y))
        return;
    line.text = text;
    line.lastCMA = scale;
    const auto held = [unit](double length) {
        const float value = float(length / unit);
        return std::isfinite(value) && value > 0.0f ? value : 0.0f;
    };
    line.width = held(measure.width);
    line.blankWidth = line.width > 0.0f ? held(measure.blankWidth) : 0.0f;
    line.font = measure.font;
    line.fontSize = held(measure.fontSize);
    lines.append(line);
}

// The measure of a shown record: its advances stretched as the text matrix and the current matrix
// stretch x, its size as they stretch y.
Measure measureOf(const PDFCodeObject& record, const PDFTextState& state)
{
    const double stretch = std::fabs(double(state.textScaleA)) * state.currentMatrix.scaleX();
    const double height = std::fabs(double(state.textScaleD)) * state.currentMatrix.scaleY();
    return {record.width * stretch, record.blankWidth * stretch, record.font,
            std::fabs(double(record.fontSize)) * height};
}

// Text drawn again over itself (as some writers draw a page's running lines once before the body and
// once after it) is on the page once: a piece with the text, font and size of one already on its
// row, within a fraction of a point of it, goes. The lines are in reading order, so such a piece
// follows the first within its row.
constexpr float OverprintReach = 0.5f;
constexpr float RowReach = 2.0f;

bool overprints(const PDFImportLine& again, const PDFImportLine& first)
{
    const float sizeDifference = std::fabs(again.fontSize - first.fontSize);
    return again.font == first.font && sizeDifference <= 0.02f * std::max(first.fontSize, 1.0f) &&
           std::fabs(again.x - first.x) <= OverprintReach && std::fabs(again.y - first.y) <= OverprintReach &&
           again.text == first.text;
}

void dropOverprintedText(QList<PDFImportLine>& lines)
{
    qsizetype kept = 0;
    for (qsizetype k = 0; k < lines.size(); ++k) {
        const PDFImportLine& line = lines.at(k);
        bool again = false;
        if (!line.text.isEmpty()) {
            // Back over the kept pieces of the row that start within reach of this one.
            for (qsizetype j = kept - 1; j >= 0; --j) {
                const PDFImportLine& earlier = lines.at(j);
                if (std::fabs(earlier.y - line.y) >= RowReach || earlier.x < line.x - OverprintReach)
                    break;
                if (overprints(line, earlier)) {
                    again = true;
                    break;
                }
            }
        }
        if (again)
            continue;
        if (kept != k)
            lines[kept] = line;
        ++kept;
    }
    lines.resize(kept);
}

// The records the replay reads, told apart by their code's characters.
enum class Replayed {
    BeginText,
    EndText,
    Move,
    MoveSetLeading,
    TextMatrix,
    NextLine,
    ShowText,
    NextLineShow,
    ShowTextArray,
    ConcatMatrix,
    Save,
    Restore,
    LineHeight,
    SetLeading,
    Other
};

Replayed replayedOf(const QString& code)
{
    const qsizetype length = code.size();
    if (length == 1) {
        const char16_t only = code.at(0).unicode();
        return only == u'q' ? Replayed::Save : (only == u'Q' ? Replayed::Restore : Replayed::Other);
    }
    if (length != 2)
        return Replayed::Other;
    const char16_t first = code.at(0).unicode();
    const char16_t second = code.at(1).unicode();
    if (first == u'B' && second == u'T')
        return Replayed::BeginText;
    if (first == u'E' && second == u'T')
        return Replayed::EndText;
    if (first == u'c' && second == u'm')
        return Replayed::ConcatMatrix;
    if (first != u'T')
        return Replayed::Other;
    switch (second) {
    case u'd':
        return Replayed::Move;
    case u'D':
        return Replayed::MoveSetLeading;
    case u'm':
        return Replayed::TextMatrix;
    case u'*':
        return Replayed::NextLine;
    case u'j':
        return Replayed::ShowText;
    case u'\'':
    case u'Q':
        return Replayed::NextLineShow;
    case u'J':
        return Replayed::ShowTextArray;
    case u'l':
        return Replayed::LineHeight;
    case u'L':
        return Replayed::SetLeading;
    default:
        return Replayed::Other;
    }
}

// Td's move: (tx, ty) in text space, through the text matrix (in floats, as the matrix is kept) and
// the current matrix onto the page.
void moveInTextSpace(PDFTextState& state, float tx, float ty)
{
    const float u = state.textScaleA * tx + state.textMatrixC * ty;
    const float v = state.textMatrixB * tx + state.textScaleD * ty;
    const PDFMatrix& m = state.currentMatrix;
    state.positionX += m.a * u + m.c * v;
    state.positionY += m.b * u + m.d * v;
}

// T*, and ' and " before they show: down by the leading a TL or TD of the page set, else by the
// line height in page units.
void nextLine(PDFTextState& state)
{
    if (state.leadingSet)
        moveInTextSpace(state, 0.0f, -state.leading);
    else
        state.positionY -= state.lineHeight * state.currentMatrix.scaleY();
}

} // namespace

QString removingRevisionMark(const QString& text)
{
    const qsizetype firstMark = text.indexOf(QLatin1Char('*'));
    if (firstMark < 0 || firstMark != text.size() - 1)
        return text;
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char('*'))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char('*'))
        --end;
    return Utilities::stringByRemovingTrailingSpaces(text.mid(begin, end - begin));
}

PDFMatrix PDFMatrix::concatenatedOnto(const PDFMatrix& m) const
{
    PDFMatrix result;
    result.a = a * m.a + b * m.c;
    result.b = a * m.b + b * m.d;
    result.c = c * m.a + d * m.c;
    result.d = c * m.b + d * m.d;
    result.e = e * m.a + f * m.c + m.e;
    result.f = e * m.b + f * m.d + m.f;
    return result;
}

double PDFMatrix::scaleX() const
{
    return std::hypot(a, b);
}

double PDFMatrix::scaleY() const
{
    return std::hypot(c, d);
}

QList<PDFImportLine> replayPageRecords(const QList<PDFCodeObject>& records, PDFTextState& state,
                                       QString& waterMark)
{
    QList<PDFImportLine> lines;
    state.pageScale = 1.0f;
    state.leadingSet = false;
    state.currentMatrix = PDFMatrix();
    state.savedMatrices.clear();
    size_t unsavedDepth = 0;

    const auto lineHeightRecord = std::find_if(records.begin(), records.end(), [](const PDFCodeObject& r) {
        return replayedOf(r.code) == Replayed::LineHeight;
    });
    if (lineHeightRecord != records.end())
        state.lineHeight = std::round(lineHeightRecord->value);

    for (const PDFCodeObject& record : records) {
        const Replayed code = replayedOf(record.code);
        const PDFMatrix& current = state.currentMatrix;
        if (code == Replayed::BeginText) {
            state.positionX = current.e;
            state.positionY = current.f;
            state.pieceOffset = 0.0;
        } else if (code == Replayed::EndText) {
            state.pieceOffset = 0.0;
        } else if (code == Replayed::Move || code == Replayed::MoveSetLeading) {
            moveInTextSpace(state, record.x, record.y);
            if (code == Replayed::MoveSetLeading) {
                state.lineHeight = -record.y;
                state.leading = -record.y;
                state.leadingSet = true;
            }
            state.pieceOffset = 0.0;
        } else if (code == Replayed::SetLeading) {
            state.leading = record.y;
            state.leadingSet = true;
        } else if (code == Replayed::TextMatrix) {
            state.positionX = current.mapX(record.x, record.y);
            state.positionY = current.mapY(record.x, record.y);
            state.textScaleA = record.a;
            state.textMatrixB = record.b;
            state.textMatrixC = record.c;
            state.textScaleD = record.d;
            state.pieceOffset = 0.0;
        } else if (code == Replayed::NextLine) {
            // A new line starts where the line before it started, as after a Td.
            nextLine(state);
            state.pieceOffset = 0.0;
        } else if (code == Replayed::ShowText) {
            state.pieceOffset = 0.0;
            if (record.text.isEmpty())
                continue;
            const bool turned =
                allNonZero(state.textScaleA, state.textMatrixB, state.textMatrixC, state.textScaleD) ||
                allNonZero(float(current.a), float(current.b), float(current.c), float(current.d));
            if (turned) {
                addToWaterMark(waterMark, record.text);
                continue;
            }
            const QString text = removingRevisionMark(record.text);
            if (!text.isEmpty())
                addLine(lines, state.positionX, state.positionY, text, state.pageScale,
                        measureOf(record, state));
        } else if (code == Replayed::NextLineShow) {
            nextLine(state);
            addLine(lines, state.positionX, state.positionY, removingRevisionMark(record.text),
                    state.pageScale, measureOf(record, state));
            state.pieceOffset = 0.0;
        } else if (code == Replayed::ShowTextArray) {
            const double stretch = std::fabs(double(state.textScaleA)) * current.scaleX();
            addLine(lines, state.positionX + state.pieceOffset, state.positionY,
                    removingRevisionMark(record.text), state.pageScale, measureOf(record, state));
            // A font with widths of its own is placed by them; otherwise by the 7-point cells.
            if (record.width > 0.0f || record.pieceAdvance != 0.0f)
                state.pieceOffset += double(record.pieceAdvance) * stretch;
            else
                state.pieceOffset += record.value * current.scaleX();
        } else if (code == Replayed::ConcatMatrix) {
            PDFMatrix matrix;
            matrix.a = record.a;
            matrix.b = record.b;
            matrix.c = record.c;
            matrix.d = record.d;
            matrix.e = record.x;
            matrix.f = record.y;
            state.currentMatrix = matrix.concatenatedOnto(current);
            const float scale = float(state.currentMatrix.a);
            if (state.pageScale == 1.0f && scale != 1.0f)
                state.pageScale = scale;
        } else if (code == Replayed::Save) {
            // Nesting past any sensible depth saves nothing more; its Q then restores nothing.
            if (state.savedMatrices.size() < MaximumSavedStates)
                state.savedMatrices.push_back(current);
            else
                ++unsavedDepth;
        } else if (code == Replayed::Restore) {
            if (unsavedDepth > 0) {
                --unsavedDepth;
            } else if (!state.savedMatrices.empty()) { // an unbalanced Q changes nothing
                state.currentMatrix = state.savedMatrices.back();
                state.savedMatrices.pop_back();
            }
        }
    }

    std::stable_sort(lines.begin(), lines.end(), [](const PDFImportLine& a, const PDFImportLine& b) {
        return a.sortyx(b) < 0 && b.sortyx(a) >= 0;
    });
    dropOverprintedText(lines);
    state.lineHeight = std::round(std::fabs(state.textScaleD));
    return lines;
}
