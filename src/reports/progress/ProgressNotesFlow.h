#pragma once

#include "reports/progress/PlacedText.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// How the production notes of a daily progress report run from the page where they begin over as
// many pages as they need: the label "NOTES:", then the text, whole where it fits, else split at a
// break (TextMetrics::splitText) and carried to the body top of the next page. Both layouts of the
// daily report and the lunch report place their notes this way; they differ in their geometry and
// in how little room still takes a piece of the text.
namespace progress
{

struct NotesGeometry {
    double left = 0;                       // the paper's left margin
    std::function<double(qint64)> bodyTop; // where a continued text starts on page p
    std::function<double(qint64)> limit;   // where the notes of page p must end
};

struct NotesRule {
    // A text that does not fit whole waits for the next page when this much room or less is left
    // (21 points on the daily report, none on the lunch report). A piece is drawn only where at
    // least its first line fits, and a page that starts with the text always takes a piece, so the
    // notes always come to an end.
    double minimumRoom = 21;
    // How far below t the label stands: 18 under a table, 21 under the daily report's weather box,
    // whose bottom line lies 18 below its top.
    double labelOffset = 18;
};

// What the notes put on one page.
struct NotesOnPage {
    qint64 page = 0;
    std::optional<PlacedText> label;
    std::optional<PlacedText> text;
};

// The notes from page `page` on, the label measured from t on that page (the top of what stands
// above it: the weather box, or the page's body top). With notes the label stands 18 below t and
// the text 30 below t, unless t + 42 passes the limit, when both begin at the next page's body top;
// without notes a lone label stands 21 below t when t + 33 is within the limit, and nothing follows.
// Pages from lastPage on are not filled.
QList<NotesOnPage> flowNotes(const QString& notes, qint64 page, double t, const NotesGeometry& geometry,
                             const NotesRule& rule, qint64 lastPage);

// The width of the notes text.
constexpr double notesWidth = 534;

} // namespace progress
