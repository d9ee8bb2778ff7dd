#pragma once

#include "reports/scriptpages/PageParts.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>

class Production;
class ScriptPart;

namespace scriptpage
{

// Courier 11 on the printed page: an advance of 6.6 points; fixed lines 11 points apart, natural
// lines 1.25 em (13.75).
inline constexpr double TextSize = 11;
inline constexpr double FixedLine = 11;
double naturalLine();

// The script elements as the printed page sets them: the widths of the four elements in whole
// points, the left indents of the heading and action elements in points, and the x at which each
// element starts on the paper (its indent moved right so that headings start no further left than
// x 127).
struct ElementGeometry {
    double headingWidth = 0;
    double actionWidth = 0;
    double dialogueWidth = 0;
    double transitionWidth = 0;
    double headingLeft = 0;
    double actionLeft = 0;
    double headingX = 0;
    double actionX = 0;
    double dialogueX = 0;
    double transitionX = 0;

    static ElementGeometry of(const Production& production);
};

// The text a dialogue part shows and is measured by: its cue, then its speech.
QString dialogueText(const ScriptPart& part);

// The height a part is measured at: its text wrapped at its measure width in fixed lines (headings,
// action, general), or in natural lines scaled to whole tens per 13 points (dialogue, transitions,
// dual dialogue), act lines 11 and teasers and other types 35; then 11 more.
double scriptPartHeight(const ScriptPart& part, const ElementGeometry& elements);
// The width a part's text is wrapped at, as it is measured and drawn; 0 for act lines and others.
double measureWidth(const ScriptPart& part, const ElementGeometry& elements);

// A part placed on a printed page: its position among the parts, its report rectangle (headings 12
// high) and the room it takes down the page.
struct PlacedPart {
    qsizetype part = 0;
    QRectF rect;
    double taken = 0;
    friend bool operator==(const PlacedPart&, const PlacedPart&) = default;
};

// Places the parts left (positions into all, in order) on printed page p from 50 points below its
// top while they fit the page less 70 points, a dual-dialogue pair side by side and never apart;
// takes the placed ones out of left. A part taller than an empty page stands alone on it, cut 20
// points above its foot.
QList<PlacedPart> placeParts(QList<qsizetype>& left, const QList<std::shared_ptr<ScriptPart>>& all,
                             const QList<double>& heights, const ElementGeometry& elements, int p,
                             double paperWidth, double paperHeight);

// How a part's text is set: its lines as the measure breaks them, the room between lines and the
// alignment of each line in the rectangle.
struct PartText {
    QStringList lines;
    double lineStep = FixedLine;
    Qt::Alignment alignment = Qt::AlignLeft;
};
// omitted: the part's scene is left out (a heading then reads the strings table's OMITTED in upper
// case).
PartText partText(const ScriptPart& part, const ElementGeometry& elements, bool omitted);

} // namespace scriptpage
