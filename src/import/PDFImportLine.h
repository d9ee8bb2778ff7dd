#pragma once

#include <QString>

// A piece of page text with the position where it starts, in points, y growing up the page.
class PDFImportLine
{
public:
    QString text;
    float y = 0.0f;
    float x = 0.0f;
    float lineSpacingAdjustment = 0.0f;
    bool usedTME = false;
    float lastCMA = 0.0f; // the page scale in force when the piece was made
    // In a font with widths of its own, where the piece ends (x + width) and how wide a blank is,
    // in the same units as x; 0 when the font is measured as Courier.
    float width = 0.0f;
    float blankWidth = 0.0f;
    // The font the piece is shown in (only to tell fonts apart; 0 for none) and its size as drawn,
    // in the same units as x.
    quintptr font = 0;
    float fontSize = 0.0f;

    // Reading order: -1 when this line comes first, else 1. Lines less than 2 points apart in y
    // share a row and go by x; otherwise the higher line comes first. Never answers "same".
    int sortyx(const PDFImportLine& other) const;
};
