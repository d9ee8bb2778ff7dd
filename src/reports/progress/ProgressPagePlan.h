#pragma once

#include "platform/print/PrintInfo.h"
#include "reports/progress/PlacedText.h"
#include "reports/progress/ProgressNotesFlow.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace progress
{

struct ProgressFigures;

// The page geometry of the style-1 reports. The daily report keeps 72 points for its header, the
// lunch report 52; the summary box below the first page's header is 178 points high.
struct Style1Geometry {
    PrintInfo info;
    double headerHeight = 72;

    static constexpr double summaryHeight = 178;
    static constexpr double boxWidth = 540;

    // The top of the summary box.
    double summaryTop() const;
    // B(p): where the running sections of a page after the first begin.
    double bodyTop(qint64 p) const;
    // S(p): where the running sections of page p begin: under the summary box on the first page.
    double runningStart(qint64 p) const;
    // E(p): where the running sections of page p end, above the footer.
    double limit(qint64 p) const;
    NotesGeometry notesGeometry() const;
};

// The block of the four lists side by side: the scenes fully credited, the partly credited scenes,
// the setups and the wild tracks of the day. A block begins at the running start of its page and
// repeats the four headings; what does not fit goes on in the next page's block.
struct ListBlock {
    enum Column { FullyCredited, Partial, Setups, WildTracks };

    double top = 0;
    double bottom = 0;
    // The four headings and the sub-heading of the first column.
    QList<PlacedText> headings;
    // Each column's entries on this page, one row of cells per entry (a fully credited scene has
    // five cells, the other entries one).
    std::array<QList<QList<PlacedText>>, 4> columns;
    QList<QLineF> lines;

    qsizetype rows(Column column) const { return columns.at(size_t(column)).size(); }
};

// The weather box: its label and text, and the rectangle stroked round them.
struct WeatherBox {
    QRectF box;
    PlacedText label;
    PlacedText text;
};

// What page p carries below the header (and, on the first page, the summary box).
struct PlannedPage {
    std::optional<ListBlock> block;
    std::optional<WeatherBox> weather;
    std::optional<PlacedText> notesLabel;
    std::optional<PlacedText> notes;
};

// The running sections of a style-1 report over its pages: the list blocks until every list is
// placed, then the weather box, then the notes. Every measure is TextMetrics' at the sizes the
// pages draw in; the plan's length is the report's page count. A plan stops at maxPages pages, with
// a warning in the log.
QList<PlannedPage> planStyle1Pages(const ProgressFigures& figures, const QString& weatherNotes,
                                   const Style1Geometry& geometry, const NotesRule& notesRule);

constexpr qint64 maxPages = 10000;

// The entry of a wild track, and its width in the block.
QString wildTrackEntry(const QString& slates, const QString& description);
constexpr double wildTrackWidth = 151;

} // namespace progress
