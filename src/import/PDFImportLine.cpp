/*
 * Compares two text pieces by position alone.
 */
#include "PDFImportLine.h"

#include <cmath>

int PDFImportLine::sortyx(const PDFImportLine& other) const
{
    // Exactly 2 points apart means separate rows.
    if (std::fabs(y - other.y) < 2.0f)
        return x < other.x ? -1 : 1;
    return y > other.y ? -1 : 1;
}
