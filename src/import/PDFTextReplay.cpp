#include "import/PDFTextReplay.h"

#include "store/Utilities.h"

#include <algorithm>
#include <cmath>

namespace
{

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

void addLine(QList<PDFImportLine>& lines, double x, double y, const QString& text, float scale)
{
    PDFImportLine line;
    line.x = float(x);
    line.y = float(y);
    // A position that is not a finite number is no place on the page.
    if (!std::isfinite(line.x) || !std::isfinite(line.y))
        return;
    line.text = text;
    line.lastCMA = scale;
    lines.append(line);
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

QList<PDFImportLine> replayPageRecords(const QList<PDFCodeObject>& records, PDFTextState& state,
                                       QString& waterMark)
{
    QList<PDFImportLine> lines;
    state.pageScale = 1.0f;

    const auto lineHeightRecord = std::find_if(
        records.begin(), records.end(), [](const PDFCodeObject& r) { return r.code == QLatin1String("Tl"); });
    if (lineHeightRecord != records.end())
        state.lineHeight = std::round(lineHeightRecord->value);

    for (const PDFCodeObject& record : records) {
        const QString& code = record.code;
        if (code == QLatin1String("BT")) {
            state.positionX = 0.0;
            state.positionY = 0.0;
            state.pieceOffset = 0.0;
        } else if (code == QLatin1String("ET")) {
            state.heldCM.reset();
            state.pieceOffset = 0.0;
        } else if (code == QLatin1String("Td") || code == QLatin1String("TD")) {
            const float dx = record.x * state.textScaleA;
            const float dy = record.y * state.textScaleD;
            state.positionX += dx;
            state.positionY += dy;
            if (code == QLatin1String("TD"))
                state.lineHeight = -record.y;
            state.pieceOffset = 0.0;
        } else if (code == QLatin1String("Tm")) {
            const std::optional<PDFCodeObject>& cm = state.heldCM;
            if (cm && record.d * cm->d > 0.0f)
                state.positionX = cm->x + record.x;
            else
                state.positionX = record.x;
            if (cm && record.d < 0.0f)
                state.positionY = cm->y - record.y;
            else if (cm && record.y == 0.0f)
                state.positionY = cm->y;
            else
                state.positionY = record.y;
            state.textScaleA = record.a;
            state.textMatrixB = record.b;
            state.textMatrixC = record.c;
            state.textScaleD = record.d;
            state.pieceOffset = 0.0;
        } else if (code == QLatin1String("T*")) {
            state.positionY -= state.lineHeight;
        } else if (code == QLatin1String("Tj")) {
            state.pieceOffset = 0.0;
            if (record.text.isEmpty())
                continue;
            const std::optional<PDFCodeObject>& cm = state.heldCM;
            const bool turned =
                allNonZero(state.textScaleA, state.textMatrixB, state.textMatrixC, state.textScaleD) ||
                (cm && allNonZero(cm->a, cm->b, cm->c, cm->d));
            if (turned) {
                addToWaterMark(waterMark, record.text);
                continue;
            }
            const QString text = removingRevisionMark(record.text);
            if (!text.isEmpty())
                addLine(lines, state.positionX, state.positionY, text, state.pageScale);
        } else if (code == QLatin1String("T'") || code == QLatin1String("TQ")) {
            const double y = state.positionY - state.lineHeight;
            addLine(lines, state.positionX, y, removingRevisionMark(record.text), state.pageScale);
            state.positionY = y;
            state.pieceOffset = 0.0;
        } else if (code == QLatin1String("TJ")) {
            addLine(lines, state.positionX + state.pieceOffset, state.positionY,
                    removingRevisionMark(record.text), state.pageScale);
            state.pieceOffset += record.value;
        } else if (code == QLatin1String("cm")) {
            state.heldCM = record;
            if (state.pageScale == 1.0f && record.a != 1.0f)
                state.pageScale = record.a;
        }
    }

    std::stable_sort(lines.begin(), lines.end(), [](const PDFImportLine& a, const PDFImportLine& b) {
        return a.sortyx(b) < 0 && b.sortyx(a) >= 0;
    });
    state.lineHeight = std::round(std::fabs(state.textScaleD));
    return lines;
}
