// What the style-1 reports fix on their pages: the header, the summary boxes with their figures,
// the camera-roll fit and the time column, checked as placed data and in the PDF.
#include "ProgressTestSupport.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/print/ReportFonts.h"
#include "platform/print/TextMetrics.h"
#include "reports/progress/ProgressSummaryBox.h"

#include <cmath>

namespace
{

using progresstest::ProgressTest;

// Builds daily and lunch reports from small sets of records and compares what they place with
// fixed coordinates and texts. Cells are given as offsets from the corner of the summary box, x
// from L and y from dailyTop or lunchTop, and textAt adds the corner back before it looks a cell
// up. The header test goes through the PDF; the others read the placed data directly. Where a
// table of cases needs different records, the order is reset(), then the days, then their data,
// then the view.
constexpr double L = 35;
constexpr double dailyTop = 92; // the summary box: 20 + 72
constexpr double lunchTop = 72; // 20 + 52

// The text placed in exactly that rectangle of the box (x and y from its corner), or "<none>".
QString textAt(const PlacedGroup& group, double top, double x, double y, double w, double h)
{
    const QRectF rect(L + x, top + y, w, h);
    for (const PlacedText& text : group.texts)
        if (text.rect == rect)
            return text.text;
    return QStringLiteral("<none>");
}

class ProgressPageTest : public ProgressTest
{
};

TEST_F(ProgressPageTest, HeaderTitlesDayLabelsAndRules)
{
    const qint64 day3 = day(3);
    // A second unit's day of the same number, so that the "All Units" reports have more than one
    // unit to cover.
    day(3, secondUnit);
    // The setting and the participant share the type 7; the assertion further down confirms that
    // the name reached the heading text.
    f.setSetting(QStringLiteral("PRODUCERTYPE"), QStringLiteral("7"));
    f.addParticipant(QStringLiteral("Ada Quill"), 7);
    const struct {
        bool lunch;
        qint64 version;
        const char* title;
    } titles[] = {
        {false, 0, "DAILY PROGRESS REPORT"},
        {false, 1, "DAILY PROGRESS REPORT (REVISED)"},
        {false, 2, "DAILY PROGRESS REPORT (REVISED)"},
        {true, 0, "PARTIAL PROGRESS REPORT"},
        {true, 1, "PARTIAL PROGRESS REPORT (REVISED)"},
    };
    for (const auto& c : titles) {
        std::unique_ptr<ProgressStyle1View> view;
        if (c.lunch)
            view = lunch(day3, false, c.version);
        else
            view = daily(day3, false, c.version);
        EXPECT_EQ(view->reportTitle(), QString::fromLatin1(c.title));
    }
    const struct {
        bool lunch, group;
        const char* label;
        // y of the rule on the second page, where y runs on from the first: 792 + dailyTop 92 =
        // 884, and 792 + lunchTop 72 = 864.
        double rule;
    } cases[] = {
        {false, false, "Day 3 - Main Unit", 884},
        {false, true, "Day 3 - All Units", 884},
        {true, false, "Day 3 - Main Unit", 864},
        {true, true, "Day 3 - All Units", 864},
    };
    // Asserted before a page is read: the lunch pages must lack the name, which proves something
    // only if the heading text holds it in the first place.
    const QString participants = f.production()->particpantsForReportHeading();
    ASSERT_TRUE(participants.contains(QStringLiteral("Ada Quill")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::unique_ptr<ProgressStyle1View> view;
        if (c.lunch)
            view = lunch(day3, c.group);
        else
            view = daily(day3, c.group);
        EXPECT_EQ(view->laterPageRule(1), QLineF(L, c.rule, L + 540, c.rule));
        const QString page = poppler::pageText(pdf(*view, QStringLiteral("header.pdf")), 1);
        EXPECT_TRUE(page.contains(QString::fromLatin1(c.label))) << page.toStdString();
        EXPECT_FALSE(page.contains(QStringLiteral("Day:")));
        EXPECT_TRUE(page.contains(QStringLiteral("Date:")));
        EXPECT_TRUE(page.contains(QStringLiteral("03/13/24")) || page.contains(QStringLiteral("3/13/24")));
        EXPECT_EQ(page.contains(QStringLiteral("Ada Quill")), !c.lunch);
    }
}

TEST_F(ProgressPageTest, SummaryBoxFigures)
{
    struct Case {
        const char* name;
        // Called after reset(), with the ids of the days just made, to add the records of the case
        // to them.
        std::function<void(ProgressPageTest&, qint64 day3, qint64 day1)> make;
        // Cells of the box: x, y, width, height and the text expected there.
        struct Cell {
            double x, y, w, h;
            const char* text;
        };
        QList<Cell> cells;
    };
    // Script lengths are in eighths of a page. The first case starts at 120 (15 0/8), gains 3 and
    // loses 1, which leaves 122, or 15 2/8. The credit of 50 is 6 2/8, and 122 - 50 = 72 is 9 0/8.
    // The scene was timed at 90 seconds and credited with 60, hence -0:30.
    const Case cases[] = {
        {"current and remaining",
         [](ProgressPageTest& t, qint64 day3, qint64 day1) {
             t.f.addEighthsChanged(QStringLiteral("1"), 0, 3, 120);
             // The third argument gives the direction: the 3 here raises the total by 3/8, the 4
             // on the next line lowers it by 1/8.
             t.f.addEighthsChanged(QStringLiteral("1"), day3, 3, 3);
             t.f.addEighthsChanged(QStringLiteral("1"), day1, 4, 1);
             const qint64 scene = t.f.addScene(QStringLiteral("1"), 1, 70, 90);
             t.f.addCredit(scene, day3, 50, 60, true);
         },
         {{131, 62, 33, 15, "15 0/8"},
          {131, 77, 33, 15, "3/8"},
          {131, 92, 33, 15, "1/8"},
          {131, 107, 33, 15, "15 2/8"},
          {131, 122, 33, 15, "9 0/8"},
          {166, 122, 33, 15, "-1"},
          {131, 17, 33, 15, "6 2/8"},
          {302, 17, 34, 15, "-0:30"},
          {302, 47, 34, 15, "-0:30"},
          {504, 32, 34, 15, "1/8"}}},
        {"the projection at the rate so far",
         [](ProgressPageTest& t, qint64 day3, qint64) {
             // 60 eighths in 4500 seconds are 75 seconds an eighth, or 10 minutes a page: the
             // 10.000000 expected. At that rate the scene's 100 eighths come to 7500 seconds,
             // 125:00. The case after this one has no credit and so no rate; it shows 0, and the
             // projection is the scene's own 75 seconds, 1:15.
             const qint64 scene = t.f.addScene(QStringLiteral("1"), 1, 100, 4500);
             t.f.addCredit(scene, day3, 60, 4500);
         },
         {{118, 154, 40, 15, "75:00"},
          {228, 154, 40, 15, "7 4/8"},
          {118, 165, 40, 15, "10.000000"},
          {190, 165, 30, 15, "12 4/8"},
          {246, 165, 30, 15, "125:00"},
          {442, 165, 30, 15, "0:00"},
          {497, 165, 30, 15, "75:00"}}},
        {"nothing credited yet",
         [](ProgressPageTest& t, qint64, qint64) { t.f.addScene(QStringLiteral("1"), 1, 8, 75); },
         {{118, 165, 40, 15, "0"}, {246, 165, 20, 15, "1:15"}, {442, 165, 30, 15, "1:15"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        const qint64 day1 = day(1);
        const qint64 day3 = day(3);
        c.make(*this, day3, day1);
        // The view is a temporary that ends with this statement, so the group is kept as a copy.
        const PlacedGroup box = daily(day3)->summaryBox();
        for (const auto& cell : c.cells)
            EXPECT_EQ(textAt(box, dailyTop, cell.x, cell.y, cell.w, cell.h), QString::fromLatin1(cell.text))
                << cell.x << ", " << cell.y;
    }
}

TEST_F(ProgressPageTest, LunchBoxHasOneRowOfFiguresAndFiveLists)
{
    const qint64 day3 = day(3);
    const QString rolls = QStringLiteral("A001-A009, B001-B009, C001-C009, D001-D009, E001-E009, F001-F009, "
                                         "G001-G009, H001-H009, J001-J009, K001-K009, L001-L009");
    const auto view = lunch(day3);
    // A copy whose camera rolls can be replaced. The box is then built by the free function,
    // because view->summaryBox() would show the day's own rolls.
    progress::ProgressFigures figures = view->figures();
    figures.cameraRolls = rolls;
    const PlacedGroup box = progress::lunchSummaryBox(figures, nullptr, L, lunchTop);
    QList<double> rules;
    QList<double> dividers;
    for (const QLineF& line : box.lines) {
        // A horizontal line that starts at the right edge of the time column, which is 82 wide,
        // counts as a row rule; others are passed over.
        if (line.y1() == line.y2() && line.x1() == L + 82)
            rules << line.y1() - lunchTop;
        // Strictly between the time column and the right edge, so neither border is taken for a
        // divider. A divider has to run from the top of the box to 30 and stop there, leaving the
        // lists below undivided.
        if (line.x1() == line.x2() && line.x1() > L + 82 && line.x1() < L + 540) {
            EXPECT_EQ(line.y1(), lunchTop);
            EXPECT_EQ(line.y2(), lunchTop + 30);
            dividers << line.x1() - L;
        }
    }
    // Lists compare in order, so the lines must also be placed from top to bottom and from left to
    // right. From 105 on the rules are 15 apart; the camera rolls checked below, at y 137, lie in
    // the row from 135 to 150.
    EXPECT_EQ(rules, (QList<double>{15, 30, 105, 120, 135, 150, 165}));
    EXPECT_EQ(dividers, (QList<double>{131, 166, 202, 242, 272, 302, 338, 368, 418, 454, 504}));
    // Right of the time column nothing starts between the row of figures and the lists.
    for (const PlacedText& text : box.texts) {
        const double y = text.rect.top() - lunchTop;
        if (text.rect.left() >= L + 82) {
            EXPECT_TRUE(y < 30 || y >= 105) << text.text.toStdString() << " at " << y;
        }
    }
    const PlacedText* cameraRolls = box.find(rolls);
    ASSERT_NE(cameraRolls, nullptr);
    EXPECT_EQ(cameraRolls->rect, QRectF(L + 140, lunchTop + 137, 280, 15));
    // Size 8 is the largest the daily box uses for its rolls; the lunch box has to keep it even
    // for this list of eleven ranges.
    EXPECT_EQ(cameraRolls->size, 8);
    EXPECT_FALSE(cameraRolls->bold);
    EXPECT_EQ(textAt(box, lunchTop, 86, 17, 50, 15), LocalizedStrings::text("TODAY"));
}

TEST_F(ProgressPageTest, CameraRollsShrinkUntilTheyFitTwentyPoints)
{
    QString longest;
    for (int i = 1; i <= 400; ++i)
        longest += QStringLiteral("A%1, ").arg(i, 3, 10, QLatin1Char('0'));
    // From 15 characters to 2400 (400 entries of six), so the loop meets both a text that needs no
    // shrinking and one that cannot fit.
    const QString texts[] = {QStringLiteral("A001-A004, B001"), QString(longest).left(60), longest.left(140),
                             longest.left(400), longest};
    for (const QString& text : texts) {
        SCOPED_TRACE(text.size());
        const PlacedText fitted = progress::fittedCameraRolls(text, L, dailyTop);
        // Truncated before it is compared, so a measured 20.9 counts as 20 and still fits. The
        // expected rectangle uses the same truncated height.
        const auto height = [&text](double size) {
            return std::trunc(TextMetrics::heightForWidth(text, 300, ReportFonts::helvetica(size)));
        };
        ASSERT_GE(fitted.size, 5);
        ASSERT_LE(fitted.size, 8);
        if (height(fitted.size) <= 20) {
            // The largest size that fits.
            EXPECT_TRUE(fitted.size == 8 || height(fitted.size + 1) > 20);
            // Text lower than 13 points gets a fixed rectangle 15 high at 92. Higher text starts
            // four points further up and keeps its own height: 18 would run from 88 to 106, while
            // 9 would be given 92 to 107.
            const double h = height(fitted.size);
            EXPECT_EQ(fitted.rect, h >= 13 ? QRectF(L + 250, dailyTop + 88, 280, h)
                                           : QRectF(L + 250, dailyTop + 92, 280, 15));
        } else {
            // Too long even at the smallest size: cut at the twenty points it was to fit.
            EXPECT_EQ(fitted.size, 5);
            EXPECT_EQ(fitted.rect, QRectF(L + 250, dailyTop + 88, 280, 20));
        }
    }
    // The loop accepts either branch for a given text, so both ends of the range are pinned here:
    // the short list stays at 8 and the longest goes down to 5.
    EXPECT_EQ(progress::fittedCameraRolls(texts[0], L, dailyTop).size, 8);
    EXPECT_EQ(progress::fittedCameraRolls(longest, L, dailyTop).size, 5);
}

TEST_F(ProgressPageTest, TimeColumnLabelsAndTheDayWhoseTimesItShows)
{
    const QStringList times{QStringLiteral("7:00 AM"),  QStringLiteral("7:30 AM"), QStringLiteral("8:10 AM"),
                            QStringLiteral("12:30 PM"), QStringLiteral("1:30 PM"), QStringLiteral("1:45 PM"),
                            QStringLiteral("6:00 PM"),  QStringLiteral("6:45 PM"), QStringLiteral("7:00 PM"),
                            QStringLiteral("9:00 PM"),  QStringLiteral("9:05 PM"), QStringLiteral("9:15 PM")};
    struct Case {
        const char* name;
        bool lunch, group, noUnit, otherDay;
        bool showsTimes;
    };
    // The four flags are lunch, group, noUnit and otherDay. A one-unit report shows its day's
    // times although another day has the same number. A daily group report shows them for the main
    // unit's day, or for a day without a unit when no other day shares its number. The lunch group
    // report shows none here, even for the main unit's day.
    const Case cases[] = {
        {"one unit", false, false, false, true, true},
        {"report group of the master unit's day", false, true, false, true, true},
        {"no unit, another unit's day of the number", false, true, true, true, false},
        {"no unit, the only day of its number", false, true, true, false, true},
        {"lunch, one unit", true, false, false, true, true},
        {"lunch, report group", true, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        // Unit 0 makes a day with no unit. The times go on this day alone, so any that show come
        // from it and not from the second unit's day.
        const qint64 day3 = day(3, c.noUnit ? 0 : mainUnit);
        f.setShootDayTimes(day3, times);
        if (c.otherDay)
            day(3, secondUnit);
        std::unique_ptr<ProgressStyle1View> view;
        if (c.lunch)
            view = lunch(day3, c.group);
        else
            view = daily(day3, c.group);
        const double top = c.lunch ? lunchTop : dailyTop;
        const PlacedGroup box = view->summaryBox();
        EXPECT_EQ(textAt(box, top, 0, 2, 82, 11), LocalizedStrings::text("TIME"));
        const struct {
            double y;
            const char* key;
        } groups[] = {{44, "LUNCH"}, {88, "DINNER"}, {132, "WRAP"}};
        for (const auto& g : groups)
            EXPECT_EQ(textAt(box, top, 0, g.y, 82, 11), LocalizedStrings::text(g.key));
        // Index into times, moved on by time rows only: the 15 rows from 11 to 165 less the three
        // headings leave 12, one for each entry.
        qsizetype t = 0;
        for (double y = 11; y <= 165; y += 11) {
            if (y == 44 || y == 88 || y == 132)
                continue;
            // The label has to be there even where the times are withheld.
            EXPECT_NE(textAt(box, top, 5, y, 50, 11), QStringLiteral("<none>")) << y;
            EXPECT_EQ(textAt(box, top, 35, y, 45, 11), c.showsTimes ? times.at(t) : QStringLiteral("<none>"))
                << y;
            ++t;
        }
        EXPECT_EQ(textAt(box, top, 5, 22, 50, 11), LocalizedStrings::text("CALL") + QStringLiteral(" 2:"));
    }
}

} // namespace
