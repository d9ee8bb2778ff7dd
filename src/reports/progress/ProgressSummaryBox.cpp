/*
 * Builds the daily and lunch summary boxes of the style-1 reports and the time column that the
 * style-2 day box uses as well. Each box function makes a PlacedBox, draws the frame and rules,
 * places texts at fixed positions in points and returns the finished group. The gathered figures
 * are first reduced to RowFigures, so that one function prints today's, the previous days' and the
 * summed row under the same headings. The camera-roll fitting and the running-time projection work
 * from their arguments alone, and the daily box places their results.
 */
#include "reports/progress/ProgressSummaryBox.h"

#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/print/ReportFonts.h"
#include "platform/print/TextMetrics.h"
#include "queries/ProgressFigures.h"
#include "queries/SceneQuerySupport.h"
#include "store/Toolkit.h"

#include <cmath>

namespace progress
{

namespace
{

constexpr Qt::Alignment centre = Qt::AlignHCenter;
constexpr Qt::Alignment right = Qt::AlignRight;

QString key(const char* name)
{
    return LocalizedStrings::text(name);
}

QString labelled(const char* name)
{
    return key(name) + QLatin1Char(':');
}

QString number(qint64 value)
{
    return QString::number(value);
}

QString pages(qint64 eighths)
{
    return Toolkit::stringWithPages(eighths);
}

QString minSec(qint64 seconds)
{
    return Toolkit::stringWithMinSec(seconds);
}

// The frame both boxes share, 540 by 178 points, with the line at 82 keeping the time column apart
// from the figures. The time column's 15 lines and the row positions are laid out for this size.
void outline(PlacedBox& box)
{
    box.line(0, 0, 540, 0);
    box.line(0, 0, 0, 178);
    box.line(540, 0, 540, 178);
    box.line(0, 178, 540, 178);
    box.line(82, 0, 82, 178);
}

// The eleven column headings and the figures of one row (y 17, 32 or 47).
struct RowFigures {
    // today, previous and sum fill these by position, and as they are all qint64 a changed order
    // would still compile and print figures under the wrong headings. Page counts are in eighths,
    // ert and art in seconds. There are ten fields for eleven columns because "+/-" is worked out
    // from ert and art.
    qint64 eighthsCredited, scenesCredited, setups, ert, art, wildTracks, scenesAdded, eighthsAdded,
        scenesCut, eighthsCut;
};

void headings(PlacedBox& box)
{
    struct Heading {
        double x, w;
        QString text;
    };
    // Each x plus its width is the next x, from 131 to the box's edge at 540. These edges are
    // repeated in figureRow and in the vertical rules of both boxes, so a column can only be moved
    // in all of them at once.
    const Heading all[] = {
        {131, 35, key("PAGES")},
        {166, 36, key("SCENES")},
        {202, 40, key("SETUPS")},
        {242, 30, key("ERT")},
        {272, 30, key("ART")},
        {302, 36, QStringLiteral("+/-")},
        {338, 30, key("WILDS")},
        {368, 50, QLatin1String("(+)") + labelled("SCENES")},
        {418, 36, QLatin1String("(+)") + labelled("PGS")},
        {454, 50, QLatin1String("(-)") + labelled("SCENES")},
        {504, 36, QLatin1String("(-)") + labelled("PGS")},
    };
    for (const Heading& h : all)
        box.text(h.text, h.x, 2, h.w, 15, true, centre);
}

// Right-aligned cells are two or three points narrower than their columns, which keeps the digits
// off the rule: pages run from 131 to 164, with the rule at 166.
void figureRow(PlacedBox& box, double y, const RowFigures& f)
{
    box.text(pages(f.eighthsCredited), 131, y, 33, 15, false, right);
    box.text(number(f.scenesCredited), 166, y, 33, 15, false, right);
    box.text(number(f.setups), 202, y, 38, 15, false, right);
    box.text(minSec(f.ert), 242, y, 28, 15, false, right);
    box.text(minSec(f.art), 272, y, 28, 15, false, right);
    // One signed column here: with less ART than ERT the formatter is given a negative number of
    // seconds.
    box.text(minSec(f.art - f.ert), 302, y, 34, 15, false, right);
    box.text(number(f.wildTracks), 338, y, 28, 15, false, right);
    box.text(number(f.scenesAdded), 368, y, 50, 15, false, centre);
    box.text(pages(f.eighthsAdded), 418, y, 34, 15, false, right);
    box.text(number(f.scenesCut), 454, y, 50, 15, false, centre);
    box.text(pages(f.eighthsCut), 504, y, 34, 15, false, right);
}

RowFigures today(const ProgressFigures& f)
{
    return {f.todayEighthsCredited, f.todayScenesCredited, f.todaySetups,      f.todayERTSeconds,
            f.todayARTSeconds,      f.todayWildTracks,     f.todayScenesAdded, f.todayEighthsAdded,
            f.todayScenesCut,       f.todayEighthsCut};
}

RowFigures previous(const ProgressFigures& f)
{
    return {f.previousEighthsCredited, f.previousScenesCredited, f.previousSetups,
            f.previousERTSeconds,      f.previousARTSeconds,     f.previousWildTracks,
            f.previousScenesAdded,     f.previousEighthsAdded,   f.previousScenesCut,
            f.previousEighthsCut};
}

// Adds field by field. The "+/-" of the summed row comes out right as well, since figureRow takes
// the difference of the summed times.
RowFigures sum(const RowFigures& a, const RowFigures& b)
{
    return {a.eighthsCredited + b.eighthsCredited,
            a.scenesCredited + b.scenesCredited,
            a.setups + b.setups,
            a.ert + b.ert,
            a.art + b.art,
            a.wildTracks + b.wildTracks,
            a.scenesAdded + b.scenesAdded,
            a.eighthsAdded + b.eighthsAdded,
            a.scenesCut + b.scenesCut,
            a.eighthsCut + b.eighthsCut};
}

} // namespace

void addTimeColumn(PlacedBox& box, const ShootDay* day, const TimeColumnLayout& layout)
{
    using Time = const record::Text& (ShootDay::*)() const;
    struct Line {
        const char* group; // a group heading, else the label's key
        const char* label; // "%@:" (or "%@ 2:") of this key
        bool second;
        Time time;
    };
    // Built on each call because the sound wrap's key comes from the layout. A line is either a
    // group heading with no label and no getter, or a label with both; the loop tells them apart
    // by group alone, so a heading's null getter is not called.
    const Line lines[] = {
        {nullptr, "CALL", false, &ShootDay::crewCallTime},
        {nullptr, "CALL", true, &ShootDay::secondCallTime},
        {nullptr, "FIRSTSHOT", false, &ShootDay::firstShotTime},
        {"LUNCH", nullptr, false, nullptr},
        {nullptr, "OUT", false, &ShootDay::lunchOutTime},
        {nullptr, "IN", false, &ShootDay::lunchInTime},
        {nullptr, "FIRSTSHOT", false, &ShootDay::aLFirstShotTime},
        {"DINNER", nullptr, false, nullptr},
        {nullptr, "OUT", false, &ShootDay::dinnerOutTime},
        {nullptr, "IN", false, &ShootDay::dinnerInTime},
        {nullptr, "FIRSTSHOT", false, &ShootDay::aDFirstShotTime},
        {"WRAP", nullptr, false, nullptr},
        {nullptr, "CAMERA", false, &ShootDay::cameraWrapTime},
        {nullptr, layout.soundWrapKey, false, &ShootDay::soundWrapTime},
        {nullptr, "SCRIPT", false, &ShootDay::scriptWrapTime},
    };
    // Two points below the box's top line, as the headings beside it.
    box.text(key("TIME"), 0, 2, 82, 11, true, centre);
    double y = layout.firstLine;
    for (const Line& line : lines) {
        if (line.group) {
            // Compares the characters, not the pointers, to find the one heading whose height the
            // layout sets.
            const bool wrap = qstrcmp(line.group, "WRAP") == 0;
            box.text(key(line.group), 0, y, 82, wrap ? layout.wrapHeadingHeight : 11, true, centre);
        } else {
            box.text(key(line.label) + QLatin1String(line.second ? " 2:" : ":"), 5, y, 50, 11, true);
            // The getter is called through its member pointer, and a time that is not set is
            // placed as an empty text. Without a day the label still stands, so the column keeps
            // its shape.
            if (day)
                box.text((day->*line.time)().value_or(QString()), layout.valueX, y, layout.valueWidth, 11,
                         false, right);
        }
        // The step is 11 even after a taller WRAP heading, whose height affects only its own text
        // box. From a first line at 11 the last of the 15 lines stands at 165; from 22 it stands
        // at 176.
        y += 11;
    }
}

PlacedText fittedCameraRolls(const QString& text, double left, double top)
{
    constexpr int largest = 8;
    constexpr int smallest = 5;
    int size = largest;
    double height = 0;
    // Tries the sizes from large to small and stops at the first that fits. The height is
    // truncated before the test, so 20.7 points still counts as 20. If 8 points gives 27, 7 gives
    // 24 and 6 gives 19, the text is set at 6.
    for (; size >= smallest; --size) {
        height = std::trunc(TextMetrics::heightForWidth(text, 300, ReportFonts::helvetica(size)));
        if (height <= 20)
            break;
    }
    // The loop ran out without a fit and left size at 4, so the smallest size and the height limit
    // are put back.
    if (size < smallest) {
        size = smallest;
        height = 20;
    }
    // Adds left and top itself, as the result goes to the box through append, unlike the texts
    // around it, which are given in the box's own coordinates.
    const QRectF rect =
        height >= 13 ? QRectF(left + 250, top + 92 - 4, 280, height) : QRectF(left + 250, top + 92, 280, 15);
    return {text, rect, double(size)};
}

// Example: 3600 seconds of ART for 80 eighths is 60 minutes for 10 pages, a ratio of 6. With 720
// eighths not yet credited the script has 100 pages, which at 6 minutes each makes 36000 seconds.
Projection projectRunningTime(const ProgressFigures& f)
{
    const qint64 art = f.previousARTSeconds + f.todayARTSeconds;
    const qint64 credited = f.previousEighthsCredited + f.todayEighthsCredited;
    const qint64 total = credited + f.eighthsNotCredited;
    // Without credited pages the ratio would divide by zero. The false flag tells the daily box
    // that the seconds are the plain estimate and not a projection.
    if (credited == 0)
        return {QStringLiteral("0"), f.estimatedTimeNotCredited, false};
    // Worked out in single precision; a change to double can alter the six decimals printed for
    // the ratio.
    const float minutes = float(art) / 60.0f;
    const float creditedPages = float(credited) * 0.125f;
    const float ratio = minutes / creditedPages;
    const float projected = float(total) * 0.125f * ratio * 60.0f;
    return {QString::asprintf("%f", double(ratio)), queries::truncated(projected), true};
}

PlacedGroup dailySummaryBox(const ProgressFigures& f, const ShootDay* timesDay, double left, double top)
{
    PlacedBox box(left, top);
    outline(box);
    for (double y = 15; y <= 135; y += 15)
        box.line(82, y, 540, y);
    // These three go down to 135 because the script totals below the figure rows also fill the
    // pages and scenes columns. The other verticals stop at 60, which leaves the space right of
    // 202 free for the day's lists.
    for (const double x : {131.0, 166.0, 202.0})
        box.line(x, 0, x, 135);
    for (const double x : {242.0, 272.0, 302.0, 338.0, 368.0, 418.0, 454.0, 504.0})
        box.line(x, 0, x, 60);
    box.line(282, 135, 282, 178);

    // Eight labels from 17 to 122. The first three belong to the figure rows at 17, 32 and 47, the
    // other five to the rows of lower, so their order must match both.
    const QString rowLabels[] = {key("TODAY"),
                                 key("PREVIOUS"),
                                 key("TODATE"),
                                 key("SCRIPTED"),
                                 QStringLiteral("(+) 1/8ths"),
                                 QStringLiteral("(-) 1/8ths"),
                                 key("CURRENT"),
                                 key("REMAINING")};
    double y = 17;
    for (const QString& label : rowLabels) {
        box.text(label, 86, y, 50, 15, true);
        y += 15;
    }
    headings(box);
    figureRow(box, 17, today(f));
    figureRow(box, 32, previous(f));
    figureRow(box, 47, sum(today(f), previous(f)));

    const qint64 addedEighths = f.todayEighthsAdded + f.previousEighthsAdded;
    const qint64 addedScenes = f.todayScenesAdded + f.previousScenesAdded;
    const qint64 cutEighths = f.todayEighthsCut + f.previousEighthsCut;
    const qint64 cutScenes = f.todayScenesCut + f.previousScenesCut;
    const qint64 currentEighths = f.scriptedEighths + addedEighths - cutEighths;
    const qint64 currentScenes = f.scriptedScenes + addedScenes - cutScenes;
    // Each pair is eighths, then scenes. For 800 eighths scripted, 16 added and 8 cut, the current
    // total is 808; with 100 credited to date, 708 remain.
    const qint64 lower[][2] = {
        {f.scriptedEighths, f.scriptedScenes},
        {addedEighths, addedScenes},
        {cutEighths, cutScenes},
        {currentEighths, currentScenes},
        {currentEighths - (f.todayEighthsCredited + f.previousEighthsCredited),
         currentScenes - (f.todayScenesCredited + f.previousScenesCredited)},
    };
    // Back to the fourth label's row, 17 + 3 * 15.
    y = 62;
    for (const auto& row : lower) {
        box.text(pages(row[0]), 131, y, 33, 15, false, right);
        box.text(number(row[1]), 166, y, 33, 15, false, right);
        y += 15;
    }

    box.text(labelled("ADDEDTODAY"), 205, 62, 80, 15, true);
    box.text(f.scenesAddedToday, 267, 62, 280, 15);
    box.text(labelled("CUTTODAY"), 205, 77, 80, 15, true);
    box.text(f.scenesCutToday, 256, 77, 280, 15);
    box.text(labelled("CAMROLLS"), 205, 92, 80, 15, true);
    box.append(fittedCameraRolls(f.cameraRolls, left, top));
    box.text(labelled("SOUND"), 205, 107, 80, 15, true);
    box.text(f.soundRolls, 242, 107, 315, 15);
    box.text(labelled("RETAKES"), 205, 122, 80, 15, true);
    box.text(f.retakes, 252, 122, 315, 15);

    addTimeColumn(box, timesDay, TimeColumnLayout{});

    // The same two sums as in projectRunningTime. They are printed as the terms of its
    // calculation, so a change in one place has to be made in the other.
    const qint64 art = f.previousARTSeconds + f.todayARTSeconds;
    const qint64 credited = f.previousEighthsCredited + f.todayEighthsCredited;
    const Projection projection = projectRunningTime(f);
    // Two points below the rule above them, as every row's texts.
    box.text(key("PROJECTEDRUNNINGTIME"), 82, 137, 200, 15, true, centre);
    box.text(key("ALTPROJECTEDRUNNINGTIME"), 282, 137, 258, 15, true, centre);
    // The left panel spells the projection out: minutes and pages credited on the first line, then
    // the ratio times the script's pages, giving the projected time.
    box.text(labelled("MIN"), 88, 154, 30, 15, true);
    box.text(minSec(art), 118, 154, 40, 15, false, right);
    box.text(labelled("PAGES"), 188, 154, 30, 15, true);
    box.text(pages(credited), 228, 154, 40, 15, false, right);
    box.text(labelled("RATIO"), 88, 165, 30, 15, true);
    box.text(projection.ratio, 118, 165, 40, 15, false, right);
    box.text(QStringLiteral("X"), 176, 165, 20, 15);
    box.text(pages(credited + f.eighthsNotCredited), 190, 165, 30, 15, false, right);
    box.text(QStringLiteral("="), 236, 165, 20, 15);
    // The time is right-aligned, so the width sets where it ends: at 276 for a projection, at 266
    // for the estimate.
    box.text(minSec(projection.seconds), 246, 165, projection.projected ? 30 : 20, 15, false, right);
    // The right panel needs no ratio: it adds the estimate for what is not credited to the ART so
    // far, so 3600 and 30000 seconds give 33600.
    box.text(labelled("CREDITED"), 302, 165, 40, 15, true);
    box.text(minSec(art), 337, 165, 30, 15, false, right);
    box.text(QLatin1String("+ ") + labelled("REMAINING"), 382, 165, 60, 15, true);
    box.text(minSec(f.estimatedTimeNotCredited), 442, 165, 30, 15, false, right);
    box.text(QStringLiteral("="), 482, 165, 40, 15);
    box.text(minSec(art + f.estimatedTimeNotCredited), 497, 165, 30, 15, false, right);
    return box.group();
}

// Reads only today's values from the figures. The headings and the row at 17 stand exactly as in
// the daily box, while 30 to 105 stays empty right of the time column.
PlacedGroup lunchSummaryBox(const ProgressFigures& f, const ShootDay* timesDay, double left, double top)
{
    PlacedBox box(left, top);
    outline(box);
    for (const double y : {15.0, 30.0, 105.0, 120.0, 135.0, 150.0, 165.0})
        box.line(82, y, 540, y);
    for (const double x : {131.0, 166.0, 202.0, 242.0, 272.0, 302.0, 338.0, 368.0, 418.0, 454.0, 504.0})
        box.line(x, 0, x, 30);

    headings(box);
    box.text(key("TODAY"), 86, 17, 50, 15, true);
    figureRow(box, 17, today(f));

    struct List {
        double y;
        const char* label;
        QString text;
        double x, w;
    };
    // Each y is two points below one of the rules from 105 to 165, and each x is set by hand to
    // clear its label. The camera rolls are placed like the other lists here, without the fitting
    // of the daily box.
    const List lists[] = {
        {107, "ADDEDTODAY", f.scenesAddedToday, 151, 400},
        {122, "CUTTODAY", f.scenesCutToday, 140, 400},
        {137, "CAMROLLS", f.cameraRolls, 140, 280},
        {152, "SOUND", f.soundRolls, 126, 315},
        {167, "RETAKES", f.retakes, 140, 315},
    };
    for (const List& list : lists) {
        box.text(labelled(list.label), 86, list.y, 80, 15, true);
        box.text(list.text, list.x, list.y, list.w, 15);
    }
    addTimeColumn(box, timesDay, TimeColumnLayout{});
    return box.group();
}

} // namespace progress
