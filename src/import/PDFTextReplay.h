#pragma once

#include "import/PDFCodeObject.h"
#include "import/PDFImportLine.h"

#include <QList>
#include <QString>

#include <optional>

// The small text state that a page's recorded operators are replayed through. Everything but the
// page scale carries over from page to page.
struct PDFTextState {
    double positionX = 0.0;
    double positionY = 0.0;
    float textScaleA = 1.0f;
    float textScaleD = 1.0f;
    float textMatrixB = 0.0f;
    float textMatrixC = 0.0f;
    std::optional<PDFCodeObject> heldCM;
    float lineHeight = 12.0f;
    double pieceOffset = 0.0;
    float pageScale = 1.0f; // reset at the start of every page
};

// The watermark stops growing at this many UTF-16 units.
inline constexpr qsizetype MaximumWaterMarkLength = 1000;

// Replays one page's records into its text lines, sorted in reading order. Rotated or slanted text
// goes to waterMark instead. Updates the carried state, including the line height the next page
// starts with.
QList<PDFImportLine> replayPageRecords(const QList<PDFCodeObject>& records, PDFTextState& state,
                                       QString& waterMark);

// Removes a trailing revision mark: when the text's first "*" is its last character, every "*" at
// either end goes, then one trailing blank.
QString removingRevisionMark(const QString& text);
