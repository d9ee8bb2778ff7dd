/*
 * Works out the style-2 daily report: the cells of a scene's row, the boxes and texts of the
 * table, and the pages the rows fall on. sceneTableCells turns a scene's credits into strings, and
 * planStyle2Pages deals those rows out over the pages and lets the notes follow the last one. The
 * drawing helpers take the top of a row or heading, as recorded in a Style2Page, and share the
 * column positions in sceneTableColumns, so headings, lines and texts stay aligned.
 */
#include "reports/progress/ProgressStyle2Plan.h"

#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/SceneCredited.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "platform/core/LocalizedStrings.h"
#include "queries/ProgressDays.h"
#include "queries/SceneQuerySupport.h"
#include "reports/progress/ProgressPagePlan.h"
#include "store/Production.h"
#include "store/Toolkit.h"

#include <cmath>

namespace progress
{

namespace
{

QString keyText(const char* name)
{
    return LocalizedStrings::text(name);
}

} // namespace

double Style2Geometry::contentTop(qint64 p) const
{
    return std::trunc(info.height * double(p) + info.top + 72);
}

double Style2Geometry::contentHeight() const
{
    // With a page height of 792 and margins of 36 at top and bottom this is 792 - 72 - 72 - 40 - 5
    // = 603.
    return std::trunc(info.height - info.top - info.bottom - 72 - 40 - 5);
}

double Style2Geometry::notesLimit(qint64 p) const
{
    return info.height * double(p + 1) - info.bottom - 40;
}

NotesGeometry Style2Geometry::notesGeometry() const
{
    // Copied into the lambdas, so they stay valid after this object is gone.
    const Style2Geometry g = *this;
    return {info.left, [g](qint64 p) { return g.contentTop(p); }, [g](qint64 p) { return g.notesLimit(p); }};
}

// Sorts each credit into today or previous, and derives the to-date and remaining figures from
// those two sums. A credit of a day that is neither one of today's nor numbered below the report
// day counts in neither.
QStringList sceneTableCells(Production& production, const Scene& scene, const ShootDay& reportDay,
                            const ReportDays& days)
{
    QList<std::shared_ptr<SceneCredited>> credits;
    production.retainSceneCrediteds(credits, scene.sceneID());
    const float scripted = float(scene.scriptedEighths());
    const float ert = scene.estimatedRunningTime();
    qint64 todayEighths = 0, todaySeconds = 0;
    qint64 previousEighths = 0, previousEstimate = 0, previousSeconds = 0;
    for (const auto& credit : std::as_const(credits)) {
        // Tested before the day number, so a day of the report group counts as today whatever its
        // number, and never also as previous.
        if (days.isToday(credit->shootDayID())) {
            todayEighths += credit->eighthsCredited();
            todaySeconds = queries::addSeconds(todaySeconds, credit->secondsCredited());
            continue;
        }
        const std::shared_ptr<ShootDay> day = production.shootDayForID(credit->shootDayID());
        if (!day || day->day() >= reportDay.day())
            continue;
        previousEighths += credit->eighthsCredited();
        // A scene of no scripted eighths has no share to give.
        const float share = scripted > 0 ? float(credit->eighthsCredited()) / scripted * ert : 0.0f;
        previousEstimate = queries::addSeconds(previousEstimate, share);
        previousSeconds = queries::addSeconds(previousSeconds, credit->secondsCredited());
    }
    production.releaseSceneCrediteds(credits, false);

    const qint64 toDateEighths = previousEighths + todayEighths;
    const qint64 toDateSeconds = previousSeconds + todaySeconds;
    const QString number = scene.sceneNumber().value_or(QString());
    // A scene of 8 eighths credited in full today keeps its plain number. With 5 credited earlier
    // and 3 today it is marked, although complete, because the earlier share of its estimate is
    // above zero.
    const bool part = previousEstimate > 0 || scene.scriptedEighths() > toDateEighths;
    qint64 remaining = 0;
    qint64 overUnder = 0;
    // At most one of the two figures is other than zero. With an estimate of 120 seconds and 100
    // used, an incomplete scene has 20 remaining, while a complete one shows -20 as over or under.
    // An incomplete scene that has used 130 shows 10 over.
    if (scene.scriptedEighths() != toDateEighths && ert > float(toDateSeconds))
        remaining = queries::truncated(ert - float(toDateSeconds));
    else
        overUnder = queries::truncated(float(toDateSeconds) - ert);
    return {part ? number + QLatin1String("pt") : number,
            Toolkit::stringWithPages(previousEighths),
            Toolkit::stringWithPages(todayEighths),
            Toolkit::stringWithPages(toDateEighths),
            Toolkit::stringWithPages(scene.scriptedEighths() - toDateEighths),
            Toolkit::stringWithMinSec(queries::truncated(ert)),
            Toolkit::stringWithMinSec(previousSeconds),
            Toolkit::stringWithMinSec(todaySeconds),
            Toolkit::stringWithMinSec(toDateSeconds),
            Toolkit::stringWithMinSec(remaining),
            Toolkit::stringWithMinSec(overUnder)};
}

// Each row has both its top and its bottom line, so any row can be the last on a page;
// neighbouring rows draw the line between them twice.
RowBoxes sceneRowBoxes(double left, double y, bool fill)
{
    RowBoxes boxes;
    if (fill)
        for (const double x : {0.0, 135.0, 360.0})
            boxes.fills.append(QRectF(left + x, y, x == 0 ? 90 : 45, 15));
    boxes.lines.append(QLineF(left, y, left + 540, y));
    for (const double x : sceneTableColumns)
        boxes.lines.append(QLineF(left + x, y, left + x, y + 15));
    boxes.lines.append(QLineF(left, y + 15, left + 540, y + 15));
    return boxes;
}

PlacedGroup sceneTableHeading(double left, double y)
{
    PlacedBox box(left, y);
    box.line(0, 0, 540, 0);
    // The upper heading row spans several columns: the eighths cover the four from 90 to 270, the
    // times the six from 270 to 540.
    for (const double x : {0.0, 90.0, 270.0, 540.0})
        box.line(x, 0, x, 15);
    box.text(QStringLiteral("1/8's"), 92, 4, 178, 15, true, Qt::AlignHCenter);
    box.text(keyText("TIME"), 272, 4, 266, 15, true, Qt::AlignHCenter);
    // The lower heading row takes its lines from sceneRowBoxes, so its columns match the rows
    // beneath. These lines already include left and y, and go straight into the group.
    for (const QLineF& line : sceneRowBoxes(left, y + 15, false).lines)
        box.group().lines.append(line);
    box.text(keyText("SCENE"), 2, 19, 90, 15, true, Qt::AlignHCenter);
    const char* keys[] = {"PREVIOUS", "TODAY", "TODATE", "REMAINING", "ERT",
                          "PREVIOUS", "TODAY", "TODATE", "REMAINING"};
    // Each label starts 1 point inside its column: nine steps of 45 from 91 bring x to 496 for the
    // last one, whose column begins at 495.
    double x = 91;
    for (const char* name : keys) {
        box.text(keyText(name), x, 19, 43, 15, true, Qt::AlignHCenter);
        x += 45;
    }
    box.text(QStringLiteral("+/-"), x, 19, 43, 15, true, Qt::AlignHCenter);
    return box.group();
}

QList<PlacedText> sceneRowTexts(const QStringList& cells, double left, double y)
{
    QList<PlacedText> texts;
    // The last entry of sceneTableColumns is the table's right edge, not a column, so at most
    // eleven cells are placed.
    for (qsizetype c = 0; c < cells.size() && c + 1 < qsizetype(std::size(sceneTableColumns)); ++c) {
        const double x = sceneTableColumns[c];
        const double width = c == 0 ? 90 : 45;
        texts.append({cells.at(c), QRectF(left + x + 2, y + 2, width, 15), 8, false,
                      c == 0 ? Qt::AlignLeft : Qt::AlignHCenter});
    }
    return texts;
}

QList<Style2Page> planStyle2Pages(const QList<QStringList>& rows, const QString& notes,
                                  const Style2Geometry& g)
{
    QList<Style2Page> pages;
    qsizetype next = 0;
    qint64 p = 0;
    double y = 0;
    for (;; ++p) {
        // Needed for a page too short to take a row: next would then never advance and the loop
        // would not end.
        if (p >= maxPages) {
            qWarning("A progress report stops at %lld pages: its table does not end.",
                     static_cast<long long>(maxPages));
            return pages;
        }
        Style2Page page;
        y = g.contentTop(p);
        double room = g.contentHeight();
        if (p == 0) {
            y += Style2Geometry::summaryHeight;
            room -= Style2Geometry::summaryHeight;
        }
        if (next < rows.size()) {
            page.tableTop = y;
            y += Style2Geometry::headingHeight;
            room -= Style2Geometry::headingHeight;
            // The heights are all whole numbers, so more than 14 left means at least the 15 a row
            // needs. With a content height of 603, page 0 has 603 - 344 - 30 = 229 left and takes
            // 15 rows; a later page has 573 and takes 38.
            while (next < rows.size() && room > 14) {
                page.rowTops.append(y);
                page.rowCells.append(rows.at(next++));
                y += Style2Geometry::rowHeight;
                room -= Style2Geometry::rowHeight;
            }
        }
        // Appended even when there are no rows, so the plan has a first page for the summary
        // section.
        pages.append(page);
        // Leaving here skips the ++p, so p and y still name the last page and the bottom of its
        // last row, where the notes go on.
        if (next >= rows.size())
            break;
    }

    // The notes begin under the last row: from 15 above the cursor on the first page.
    const double t = p == 0 ? y - 15 : y;
    const QList<NotesOnPage> placed = flowNotes(notes, p, t, g.notesGeometry(), NotesRule{0}, maxPages);
    for (const NotesOnPage& on : placed) {
        // Notes that run past the table's last page get pages with no table top and no rows.
        while (pages.size() <= on.page)
            pages.append(Style2Page{});
        pages[on.page].notesLabel = on.label;
        pages[on.page].notes = on.text;
    }
    if (pages.size() >= maxPages)
        qWarning("A progress report stops at %lld pages: its notes do not end.",
                 static_cast<long long>(maxPages));
    return pages;
}

} // namespace progress
