/*
 * Places the texts and lines of the style-2 summary: a day box across the full width, with a
 * totals box and a running-time box side by side below it. style2SummarySection makes one
 * PlacedBox and hands it to the three box functions in turn, so they all work in the same
 * coordinates, measured from the section's top left corner. Positions are fixed numbers of points,
 * and the figures are sums over the gathered values; nothing is kept between calls. The figure
 * rows start two points below the rule above them, so a rule and its row have to be moved
 * together.
 */
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "platform/core/LocalizedStrings.h"
#include "queries/ProgressFiguresStyle2.h"
#include "reports/progress/ProgressSummaryBox.h"
#include "store/Toolkit.h"

namespace progress
{

namespace
{

QString label(const char* name)
{
    return LocalizedStrings::text(name);
}

// A box's outline from (x0, y0) to (x1, y1), with vertical lines at xs and horizontal ones at ys,
// each across the whole box.
void grid(PlacedBox& box, double x0, double y0, double x1, double y1, std::initializer_list<double> xs,
          std::initializer_list<double> ys)
{
    box.line(x0, y0, x1, y0);
    box.line(x1, y0, x1, y1);
    box.line(x0, y1, x1, y1);
    box.line(x0, y0, x0, y1);
    for (const double x : xs)
        box.line(x, y0, x, y1);
    for (const double y : ys)
        box.line(x0, y, x1, y);
}

void dayBox(PlacedBox& box, const ProgressFiguresStyle2& f, const ShootDay* timesDay, bool includeOtherUnits)
{
    grid(box, 0, 0, 540, 195, {82}, {});
    // There is no rule at 75 because the completed scenes take a double row from 60 to 90, with
    // their label on two lines at 62 and 72. The vertical at 142 stops at 45 and resumes at 60 so
    // that it does not cut through the SCENES heading in the band between.
    for (const double y : {45.0, 60.0, 90.0, 105.0, 120.0, 135.0, 150.0, 165.0, 180.0})
        box.line(82, y, 540, y);
    box.line(142, 0, 142, 45);
    box.line(142, 60, 142, 195);

    box.text(label("LOCATIONSET"), 88, 2, 50, 15, true);
    box.text(f.shootLocations, 144, 2, 390, 41);
    box.text(label("SCENES"), 82, 47, 450, 15, true, Qt::AlignHCenter);
    box.text(label("SCENES"), 84, 62, 58, 15, true);
    box.text(label("COMPLETED"), 84, 72, 58, 15, true);
    box.text(f.scenesCompleted, 144, 62, 390, 28);
    struct Line {
        const char* key;
        // Refers to a string inside f, so the array copies no text and must not outlive f.
        const QString& value;
    };
    const Line lines[] = {
        {"PARTIALLYSHOT", f.scenesPartial}, {"ADDED", f.scenesAddedToday},
        {"OMITTED", f.scenesCutToday},      {"RESHOOT", f.retakes},
        {"WILDTRACKS", f.wildTracks},       {"CAMERAROLLS", f.cameraRolls},
        {"SOUNDROLLS", f.soundRolls},
    };
    // The seven lines fall at 92, 107 and so on to 182, each two points below one of the rules
    // from 90 to 180. The last row ends at the box's bottom of 195, so an eighth line would need
    // another rule and a taller box.
    double y = 92;
    for (const Line& line : lines) {
        box.text(label(line.key), 84, y, 58, 15, true);
        box.text(line.value, 144, y, 390, 15);
        y += 15;
    }

    TimeColumnLayout layout;
    layout.firstLine = 22;
    layout.soundWrapKey = "2NDWRAP";
    layout.wrapHeadingHeight = 15;
    // Both pairs add up to 80, so the right-aligned times end two points before the line at 82
    // either way; only the room to their left changes.
    layout.valueX = includeOtherUnits ? 35 : 45;
    layout.valueWidth = includeOtherUnits ? 45 : 35;
    addTimeColumn(box, timesDay, layout);
}

void totalsBox(PlacedBox& box, const ProgressFiguresStyle2& f)
{
    grid(box, 0, 199, 256, 334, {82, 126, 170, 214}, {214, 229, 244, 259, 274, 289, 304, 319});
    const char* headings[] = {"SCENES", "PAGES", "MINUTES", "SETUPS"};
    double x = 82;
    for (const char* heading : headings) {
        box.text(label(heading), x, 203, 44, 15, true, Qt::AlignHCenter);
        x += 44;
    }

    // Suffix 0 is the script as it stood before today, suffix 1 the script after today's changes.
    // With 100 scenes scripted, 5 added and 2 cut earlier, s0 is 103; 3 added and 1 cut today make
    // s1 105. The e values count eighths of a page, the m values seconds.
    const qint64 s0 = f.scriptedScenes + f.previousScenesAdded - f.previousScenesCut;
    const qint64 e0 = f.scriptedEighths + f.previousEighthsAdded - f.previousEighthsCut;
    const qint64 m0 = f.scriptedSeconds + f.previousSecondsAdded - f.previousSecondsCut;
    const qint64 s1 = s0 + f.todayScenesAdded - f.todayScenesCut;
    const qint64 e1 = e0 + f.todayEighthsAdded - f.todayEighthsCut;
    const qint64 m1 = m0 + f.todaySecondsAdded - f.todaySecondsCut;
    struct Row {
        QString label;
        // An empty value leaves its cell blank, whereas a 0 is printed as a figure.
        std::optional<qint64> scenes, eighths, seconds, setups;
    };
    // Eight rows for the eight bands below the heading, in the order of the grid's rules. TOBESHOT
    // starts from the script after today's changes: 105 scenes less 4 credited today and 60
    // earlier leaves 41.
    const Row rows[] = {
        {label("SCRIPTTOTAL"), s0, e0, m0, {}},
        {label("ADDED"), f.todayScenesAdded, f.todayEighthsAdded, f.todaySecondsAdded, {}},
        {label("OMITTED"), f.todayScenesCut, f.todayEighthsCut, f.todaySecondsCut, {}},
        {label("CURRENTTOTAL"), s1, e1, m1, {}},
        {label("SHOT") + QLatin1Char(' ') + label("PREVIOUSLY"), f.previousScenesCredited,
         f.previousEighthsCredited, f.previousToBeShotSeconds, f.previousSetups},
        {label("SHOTTODAY"), f.todayScenesCredited, f.todayEighthsCredited, f.todayToBeShotSeconds,
         f.todaySetups},
        {label("TOTALTODATE"), f.previousScenesCredited + f.todayScenesCredited,
         f.previousEighthsCredited + f.todayEighthsCredited,
         f.previousToBeShotSeconds + f.todayToBeShotSeconds, f.previousSetups + f.todaySetups},
        {label("TOBESHOT"),
         s1 - f.todayScenesCredited - f.previousScenesCredited,
         e1 - f.todayEighthsCredited - f.previousEighthsCredited,
         {},
         {}},
    };
    double y = 216;
    for (const Row& row : rows) {
        box.text(row.label, 2, y, 80, 15, true);
        if (row.scenes)
            box.text(QString::number(*row.scenes), 82, y, 44, 15, false, Qt::AlignHCenter);
        if (row.eighths)
            box.text(Toolkit::stringWithPages(*row.eighths), 126, y, 44, 15, false, Qt::AlignHCenter);
        if (row.seconds)
            box.text(Toolkit::stringWithMinSec(*row.seconds), 170, y, 44, 15, false, Qt::AlignHCenter);
        // Starts at 212, not at the column's line at 214, so that the 44-point width ends on the
        // box's right edge at 256.
        if (row.setups)
            box.text(QString::number(*row.setups), 212, y, 44, 15, false, Qt::AlignHCenter);
        y += 15;
    }
}

void runningTimeBox(PlacedBox& box, const ProgressFiguresStyle2& f)
{
    grid(box, 284, 199, 540, 289, {366, 410, 454, 498}, {214, 229, 244, 259, 274});
    box.text(label("ERT"), 366, 203, 44, 15, true, Qt::AlignHCenter);
    box.text(label("ART"), 410, 203, 44, 15, true, Qt::AlignHCenter);
    box.text(QStringLiteral("+"), 454, 203, 44, 15, true, Qt::AlignHCenter);
    box.text(QStringLiteral("-"), 498, 203, 44, 15, true, Qt::AlignHCenter);

    const auto time = [&box](qint64 seconds, double x, double y) {
        box.text(Toolkit::stringWithMinSec(seconds), x, y, 44, 15, false, Qt::AlignHCenter);
    };
    const auto signedRow = [&](const char* key, qint64 ert, qint64 art, double y) {
        box.text(label(key), 286, y, 44, 15, true);
        time(ert, 366, y);
        time(art, 410, y);
        // signedTime takes ART first, the reverse of this row's own parameters; swapped, an
        // overrun would land in the minus column.
        const SignedTime sign = signedTime(art, ert);
        if (!sign.plus.isEmpty())
            box.text(sign.plus, 454, y, 44, 15, false, Qt::AlignHCenter);
        if (!sign.minus.isEmpty())
            box.text(sign.minus, 498, y, 44, 15, false, Qt::AlignHCenter);
    };
    const qint64 totalERT = f.previousERTSeconds + f.todayERTSeconds;
    const qint64 totalART = f.previousARTSeconds + f.todayARTSeconds;
    signedRow("PREVIOUS", f.previousERTSeconds, f.previousARTSeconds, 216);
    signedRow("TODAY", f.todayERTSeconds, f.todayARTSeconds, 231);
    signedRow("TOTAL", totalERT, totalART, 246);

    // The same sum as m1 in totalsBox, so the two have to change together. With 6000 seconds of
    // script, 2000 of ERT and 2150 of ART, REMAINING is 4000 and PROJECTED is 6150: the script's
    // time shifted by the difference run up so far.
    const qint64 m1 = f.scriptedSeconds + f.previousSecondsAdded - f.previousSecondsCut +
                      f.todaySecondsAdded - f.todaySecondsCut;
    box.text(label("REMAINING"), 286, 261, 44, 15, true);
    time(m1 - f.todayERTSeconds - f.previousERTSeconds, 366, 261);
    box.text(label("PROJECTED"), 286, 276, 60, 15, true);
    time(m1 + (totalART - totalERT), 410, 276);
}

} // namespace

// The negative case subtracts the other way round, so the formatter gets a positive count in both:
// ART 90 against ERT 120 gives an empty plus and 30 seconds in minus. runningTimeBox relies on the
// empty strings to leave a cell blank.
SignedTime signedTime(qint64 art, qint64 ert)
{
    const qint64 d = art - ert;
    if (d > 0)
        return {Toolkit::stringWithMinSec(d), QString()};
    if (d < 0)
        return {QString(), Toolkit::stringWithMinSec(ert - art)};
    return {};
}

PlacedGroup style2SummarySection(const ProgressFiguresStyle2& f, const ShootDay* timesDay,
                                 bool includeOtherUnits, double left, double top)
{
    // The lower boxes start at 199, four points below the day box, and the section reaches down to
    // 334; whatever stands under it on the page has to allow for that height.
    PlacedBox box(left, top);
    dayBox(box, f, timesDay, includeOtherUnits);
    totalsBox(box, f);
    runningTimeBox(box, f);
    return box.group();
}

} // namespace progress
