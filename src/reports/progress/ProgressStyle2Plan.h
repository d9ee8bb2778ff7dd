#pragma once

#include "platform/print/PrintInfo.h"
#include "reports/progress/PlacedText.h"
#include "reports/progress/ProgressNotesFlow.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>

class Production;
class Scene;
class ShootDay;

namespace progress
{

struct ReportDays;

struct ProgressFiguresStyle2;

// The page geometry of the style-2 daily report: the header takes 72 points, the footer 40, and 5
// are spare; the summary section of the first page is 344 points high, the table's heading 30 and
// each of its rows 15.
struct Style2Geometry {
    PrintInfo info;

    static constexpr double summaryHeight = 344;
    static constexpr double headingHeight = 30;
    static constexpr double rowHeight = 15;
    static constexpr double tableWidth = 540;

    // c(p): where the content of page p begins, under its header.
    double contentTop(qint64 p) const;
    // H: the content height of a page.
    double contentHeight() const;
    // b(p): where the notes of page p must end, above the footer.
    double notesLimit(qint64 p) const;
    NotesGeometry notesGeometry() const;
};

// The eleven cells of a scene's row in the table: number (marked "pt" while the scene has earlier
// credit or is not complete), eighths previous, today, to date and remaining, then the estimate and
// the time previous, today, to date, remaining and over or under. Today is each of today's days (the
// report day, or every day of its report group); previous is every unit's day numbered below it.
// The scene's credit rows are retained once and given back before this returns.
QStringList sceneTableCells(Production& production, const Scene& scene, const ShootDay& reportDay,
                            const ReportDays& days);

// The x of each of the table's eleven columns, from the left margin, and the table's right edge.
constexpr double sceneTableColumns[] = {0, 90, 135, 180, 225, 270, 315, 360, 405, 450, 495, 540};

// The boxes of one row of the table whose top is y: the shaded cells (scene, eighths today and
// time today) and the row's lines, stroked as one path.
struct RowBoxes {
    QList<QRectF> fills;
    QList<QLineF> lines;
};
RowBoxes sceneRowBoxes(double left, double y, bool fill);

// The table heading (two rows, 30 points) whose top is y.
PlacedGroup sceneTableHeading(double left, double y);

// The texts of a scene's row whose top is y.
QList<PlacedText> sceneRowTexts(const QStringList& cells, double left, double y);

// What page p carries below the header (and, on the first page, the summary section).
struct Style2Page {
    // The top of the table heading, on a page that still has rows.
    std::optional<double> tableTop;
    // The rows placed on the page: their tops and cell texts.
    QList<double> rowTops;
    QList<QStringList> rowCells;
    std::optional<PlacedText> notesLabel;
    std::optional<PlacedText> notes;
};

// The pages of a style-2 report: the rows in order, a page taking rows while more than 14 points
// of its content height are left, the heading repeated on every page with rows, then the notes
// under the last row. The plan's length is the report's page count; it stops at maxPages pages, with
// a warning in the log.
QList<Style2Page> planStyle2Pages(const QList<QStringList>& rows, const QString& notes,
                                  const Style2Geometry& geometry);

} // namespace progress
