/*
 * Measures note cells and stacks note boxes down one column of a printed page. placeNoteBoxes
 * walks the offered indices in order, with a cursor kept just below the last box so that boxes
 * never overlap. Notes it places leave the offered list and the others stay in it, so the caller
 * can pass the same list again for the next page.
 */
#include "reports/scriptpages/NoteBoxPlacement.h"

#include "platform/print/ReportFonts.h"
#include "platform/print/TextMetrics.h"

#include <algorithm>

namespace scriptpage
{

double noteCellHeight(const QString& text, NoteColumn column)
{
    const double width = column == NoteColumn::Action ? 103 : 93;
    // The text's lines with a point and a half above and below, clear of the box's lines.
    return double(TextMetrics::cellSize(text, width, ReportFonts::helvetica(8)).height());
}

QList<NoteBox> placeNoteBoxes(QList<qsizetype>& offered, const QList<BoxNote>& notes, const PageParts& page,
                              int p, double paperWidth, double paperHeight, NoteColumn column)
{
    const bool dialogue = column == NoteColumn::Dialogue;
    const double pageTop = p * paperHeight;
    const double columnTop = dialogue ? pageTop + 20 : pageTop;
    const double limit = (p + 1) * paperHeight - 12;
    NoteBox shape;
    shape.left = dialogue ? paperWidth - 107 : 18;
    shape.right = dialogue ? paperWidth - 10 : 125;
    shape.textLeft = dialogue ? paperWidth - 105 : 20;
    shape.textWidth = dialogue ? 93 : 103;

    QList<NoteBox> boxes;
    double cursor = pageTop;
    for (qsizetype k = 0; k < offered.size();) {
        const BoxNote& note = notes[offered[k]];
        const double a = note.upperHeight;
        const double b = note.lowerHeight;
        // The part's rectangle is read by index, so the note's part must be a real position and
        // not PageParts::Missing.
        double top = std::max(cursor, page.rect(note.part).y());
        // With a page 792 high and p 0 the limit is 780: a box 100 high beside a part at 720 moves
        // up to 680, or only to the cursor when that is lower.
        if (top + a + b > limit)
            top = std::max(cursor, limit - a - b);
        NoteBox box = shape;
        box.note = offered[k];
        if (top + a + b > limit || (dialogue && top < pageTop + 20)) {
            if (!boxes.isEmpty()) {
                ++k; // waits for a later page
                continue;
            }
            // Too tall for the whole column: cut from the column's top to the bottom limit.
            box.cut = true;
            box.top = columnTop;
            box.mid = std::min(columnTop + a, limit);
            box.bottom = limit;
        } else {
            box.top = top;
            box.mid = top + a;
            box.bottom = top + a + b;
        }
        boxes.append(box);
        cursor = box.bottom + 1;
        // Removal brings the next index into place k, so k is not advanced here.
        offered.removeAt(k);
    }
    return boxes;
}

} // namespace scriptpage
