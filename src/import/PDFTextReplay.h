#pragma once

#include "import/PDFCodeObject.h"
#include "import/PDFImportLine.h"

#include <QList>
#include <QString>

#include <vector>

// A PDF transformation matrix [a b c d e f]: (x, y) goes to (a x + c y + e, b x + d y + f).
struct PDFMatrix {
    double a = 1.0;
    double b = 0.0;
    double c = 0.0;
    double d = 1.0;
    double e = 0.0;
    double f = 0.0;

    // This matrix applied after the other: what cm makes of the current matrix.
    PDFMatrix concatenatedOnto(const PDFMatrix& current) const;
    double mapX(double x, double y) const { return a * x + c * y + e; }
    double mapY(double x, double y) const { return b * x + d * y + f; }
    // How much the matrix stretches a length along x, and along y (1 for a flip).
    double scaleX() const;
    double scaleY() const;
};

// The small text state that a page's recorded operators are replayed through. The position is on
// the page: where a text matrix puts its origin, mapped through the current matrix, moved by Td,
// TD and T* (a move in text space, mapped through the text matrix and the current matrix) and by
// the TJ pieces in page units; a line made there is read in the script's own units,
// the page scale undone. The current matrix and its saved copies belong to the page; the page
// scale starts at 1 on every page; everything else carries over from page to page.
struct PDFTextState {
    double positionX = 0.0;
    double positionY = 0.0;
    float textScaleA = 1.0f;
    float textScaleD = 1.0f;
    float textMatrixB = 0.0f;
    float textMatrixC = 0.0f;
    PDFMatrix currentMatrix;              // q saves it, Q restores it, cm concatenates onto it
    std::vector<PDFMatrix> savedMatrices; // one for each q not yet restored
    float lineHeight = 12.0f;
    // The leading that TL and TD set, in text space units: T*, ' and " then move down by it, as
    // through the text matrix a Td does. Until either sets it on a page, they move by lineHeight.
    float leading = 0.0f;
    bool leadingSet = false;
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
