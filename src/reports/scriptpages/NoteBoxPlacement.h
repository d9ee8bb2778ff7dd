#pragma once

#include "reports/scriptpages/PageParts.h"

#include <QColor>
#include <QList>
#include <QString>

namespace scriptpage
{

// A note offered to the boxes beside the text: the position of its part, its two cells' texts and
// heights, and the colour its box is outlined in.
struct BoxNote {
    qsizetype part = 0;
    QString upper;
    QString lower;
    double upperHeight = 0;
    double lowerHeight = 0;
    QColor color;
};

// A box on a printed page: the note (its index among the notes), its edges, its text's left edge
// and width, and its rows. A cut box runs from the top of its column to the page's bottom limit,
// its texts cut at its rows.
struct NoteBox {
    qsizetype note = 0;
    double left = 0;
    double right = 0;
    double textLeft = 0;
    double textWidth = 0;
    double top = 0;
    double mid = 0;
    double bottom = 0;
    bool cut = false;
};

// The columns: action notes from x 18 to 125 (text from 20, 103 wide), dialogue changes from
// W - 107 to W - 10 (text from W - 105, 93 wide).
enum class NoteColumn { Action, Dialogue };

// The cells' heights of a text in a column: the note boxes' cell measure at the column's text
// width in the system font of 8 points, less 4.
double noteCellHeight(const QString& text, NoteColumn column);

// Places the boxes of one column on printed page p, the notes offered (indices into notes) in order:
// each starts level with its part (rect's top) unless the box above pushes it down, is pulled up to
// end on the bottom limit ((p + 1) H - 12), and waits for a later page when it does not fit (a
// dialogue box also keeps 20 points clear of the page's top). A box that cannot fit even from the
// top of its column is cut there to the bottom limit when it is the column's first on the page.
// Answers the boxes and takes their notes out of offered.
QList<NoteBox> placeNoteBoxes(QList<qsizetype>& offered, const QList<BoxNote>& notes, const PageParts& page,
                              int p, double paperWidth, double paperHeight, NoteColumn column);

} // namespace scriptpage
