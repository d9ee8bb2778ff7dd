#pragma once

// The geometry check of a printed page: from the ink a report draws (PaintRecorder), the faults a
// reader sees on paper: text over text, text or a mark running into a line, a filled area or a
// picture over a text, a text cut by its box, ink off the page or reaching into the footer.

#include "support/print/PaintRecorder.h"

#include <QRectF>
#include <QStringList>

#include <functional>

class PrintableView;

namespace pagetest
{

struct InkRules {
    // How far texts and marks keep from the edge of a line's or mark's stroke: with 1-point lines,
    // half a point is one point from the line's middle.
    double clearance = 0.5;
    // The footer band of the first page (a report's rectForReportPageNumber(0)), moved down with
    // each page: ink that reaches into it from the page's body is a fault. Null: no footer.
    QRectF footer;
    // Texts a report draws across ink on purpose, as the lined script's camera lines run through
    // the script's text: answers whether the text may meet the other ink.
    std::function<bool(const Ink& text, const Ink& other)> mayCross;
};

// What is wrong with the ink of one page, whose rectangle (in the same coordinates as the ink) is
// given: each fault one line naming the ink and what it runs into.
QStringList inkFaults(const QList<Ink>& ink, const QRectF& page, const InkRules& rules = {});

// Every page of the view drawn in order from page 1 (a report carries its running state from page
// to page), each fault led by "page n: ".
QStringList inkFaults(PrintableView& view, const InkRules& rules = {});

// The ink's place, for a fault's line: "(x, y, w x h)".
QString placeOf(const QRectF& rect);

} // namespace pagetest
