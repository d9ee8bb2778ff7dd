// The sound-roll report: its rows, roll headings and pages as data, its drawing through a recording
// device, and its PDF.
#include "RollReportSupport.h"
#include "Shared_Classes/Database_Classes/Clip.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "queries/CompleteClip.h"
#include "reports/logs/ReportSoundRolls.h"
#include "store/Production.h"
#include "support/print/PaintRecorder.h"

namespace
{

using pagetest::PaintRecorder;

class SoundRollReportTest : public logtest::RollReportTest
{
protected:
    // Gives each row as slate/roll in report order. A missing roll becomes an empty text, so such
    // a clip reads "WT1/".
    static QStringList rowTexts(const ReportSoundRolls& report)
    {
        QStringList texts;
        for (const auto& row : report.completeClips())
            texts.append(row->shot()->slates().value_or(QString()) + QLatin1Char('/') +
                         row->clip()->soundRoll().value_or(QString()));
        return texts;
    }
};

// The takes are added out of order, with start times 5, 1, 3, 2 and 0, so the expected order can
// come only from sorting. Roll 2 stands before 10, which a comparison as text would reverse, and
// clips without a roll come last. Within roll 10, WT1 at time 2 precedes slate 1 at time 5.
TEST_F(SoundRollReportTest, EveryRecordedClipByRollThenStartTime)
{
    const qint64 day1 = f.addShootDay(1);
    const auto regular = shot(QStringLiteral("1"), QStringLiteral("wide"));
    const auto retake =
        f.addShotWithCameras(day1, QStringLiteral("2"), {typeA}, {scene12}, QStringLiteral("Retake"));
    const auto wild =
        f.addShotWithCameras(day, QStringLiteral("WT1"), {typeA}, {scene12}, QStringLiteral("Wild Track"));
    f.addTakeWithClips(regular, 1, {clipAt(5, QStringLiteral("10"))});
    f.addTakeWithClips(regular, 2, {clipAt(1, QString())});
    f.addTakeWithClips(retake, 1, {clipAt(3, QStringLiteral("2"))});
    f.addTakeWithClips(wild, 1, {clipAt(2, QStringLiteral("10"))});
    f.addTakeWithClips(wild, 2, {clipAt(0, QString())});
    // A take without camera settings brings no row: six takes are added and five rows expected.
    f.addTakeWithoutSettings(regular, 3);
    ReportSoundRolls report(production(), letter());
    EXPECT_EQ(rowTexts(report), (QStringList{"2/2", "WT1/10", "1/10", "WT1/", "1/"}));
    QStringList headings;
    for (const auto& heading : report.rollHeadings())
        headings.append(heading.roll);
    // The clips without a roll still form a group of their own, under a heading with an empty
    // roll.
    EXPECT_EQ(headings, (QStringList{"2", "10", ""}));
    // Each of the three groups starts a new page, though their five rows would fit on one.
    EXPECT_EQ(report.pageCount(), 3);
}

TEST_F(SoundRollReportTest, PagesBreakAtEveryRollAndWhereRowsDoNotFit)
{
    // Roll "1" has 41 one-line rows around one row on "01" (both read 1, so they sort by time), then
    // roll "2" opens with a row taller than the room under a heading.
    const auto plain = shot(QStringLiteral("5"), QString());
    // Rows 0 to 39 are on "1", row 40 on "01" and row 41 on "1" again. The two texts sort as equal
    // but differ as headings, so the roll is split into three groups, each starting a page.
    for (int t = 0; t < 42; ++t)
        f.addTakeWithClips(plain, t + 1, {clipAt(t, t == 40 ? QStringLiteral("01") : QStringLiteral("1"))});
    // The description has 62 lines. A row takes 10 points a line plus 4, so this one is 624 high:
    // too tall for the 615 left under a 15-point heading, yet within the full room of 630.
    const auto tall =
        shot(QStringLiteral("6"), QStringLiteral("line\n").repeated(61) + QStringLiteral("line"));
    f.addTakeWithClips(tall, 1, {clipAt(50, QStringLiteral("2"))});
    ReportSoundRolls report(production(), letter());
    EXPECT_EQ(report.pageRoom(), 630);

    struct Place {
        qsizetype row;
        int page;
        double y;
        double height;
    };
    // Pages are counted from 0 and y runs on through the whole document, 792 points a page, with
    // content from 77 down. Under the heading, page 0 has 615 points, enough for 34 rows of 18, so
    // row 33 is its last. Row 34 opens page 1 at 792 + 77 = 869, with no heading because its roll
    // goes on.
    for (const Place& place : {Place{0, 0, 92, 18}, Place{33, 0, 92 + 33 * 18, 18}, Place{34, 1, 869, 18},
                               Place{39, 1, 869 + 5 * 18, 18}, Place{40, 2, 1584 + 92, 18},
                               Place{41, 3, 3 * 792 + 92, 18}, Place{42, 5, 5 * 792 + 77, 624}}) {
        const auto& layout = report.rowLayouts().at(size_t(place.row));
        EXPECT_EQ(layout.page, place.page) << place.row;
        EXPECT_EQ(layout.y, place.y) << place.row;
        EXPECT_EQ(layout.height, place.height) << place.row;
    }
    // One heading on each page a roll starts; the last stands alone on page 5.
    QList<std::pair<int, double>> headings;
    // Page 1 continues a roll and page 5 holds just the tall row, so neither has an entry.
    for (const auto& heading : report.rollHeadings())
        headings.append({heading.page, heading.y});
    EXPECT_EQ(headings,
              (QList<std::pair<int, double>>{{0, 77}, {2, 1584 + 77}, {3, 3 * 792 + 77}, {4, 4 * 792 + 77}}));
    ASSERT_EQ(report.pageCount(), 6);

    const QString path = pdfOf(report, QStringLiteral("sound-rolls.pdf"), true);
    EXPECT_EQ(logtest::pageCountOf(path), 6);
    // The PDF counts pages from 1, so its third page is layout page 2, the one for roll "01".
    const QString third = logtest::pageText(path, 3, true);
    EXPECT_TRUE(third.contains(QLatin1String("Sound Roll:"))) << third.toStdString();
    EXPECT_TRUE(third.contains(QLatin1String("01")));
    EXPECT_TRUE(third.contains(QLatin1String("Page 3 of 6")));
    EXPECT_FALSE(logtest::pageText(path, 6).contains(QLatin1String("Sound Roll:")));
}

// An empty report still prints its title, column headings and footer, and counts as one page
// rather than none.
TEST_F(SoundRollReportTest, WithoutClipsOnePageOfOne)
{
    ReportSoundRolls report(production(), letter());
    EXPECT_EQ(report.pageCount(), 1);
    const QString path = pdfOf(report, QStringLiteral("empty.pdf"));
    EXPECT_EQ(logtest::pageCountOf(path), 1);
    const QString page = logtest::pageText(path, 1);
    for (const char* expected : {"SOUND ROLLS", "Timecode In", "Take #:", "Comments", "Page 1 of 1"})
        EXPECT_TRUE(page.contains(QLatin1String(expected))) << expected << "\n" << page.toStdString();
}

TEST_F(SoundRollReportTest, RowCells)
{
    const qint64 select = f.addSelectType(QStringLiteral("X"), 1);
    const auto both = shot(QStringLiteral("3"), QString(), {typeA, typeB});
    // All clips in this test share one roll, so the rows come in order of start time, 0 to 5. The
    // expected table below relies on that order.
    const auto take3 = f.addTakeWithClips(both, 3, {clipAt(0), clipAt(1)});
    const qint64 rerun = addRun(take3, both, 0, clipAt(2, QStringLiteral("1"), QStringLiteral("Circle")));
    const auto take4 =
        f.addTakeWithClips(both, 4, {clipAt(3, QStringLiteral("1"), QStringLiteral("Ignore"))});
    const auto take5 = f.addTakeWithClips(both, 5, {clipAt(4, QStringLiteral("1"), QStringLiteral("Hold"))});
    const auto described = shot(QStringLiteral("4"), QStringLiteral("a long editor description that wraps "
                                                                    "onto a second line of the cell"));
    const auto take41 = f.addTakeWithClips(described, 1, {clipAt(5)});
    // The fraction is cut, not rounded: 75.9 seconds print as 1:15.
    setClip(take3.clipIDs[0], QStringLiteral("RecordedTime"), 75.9);
    // Clip 0 gets both a select type and a comment and reads "X-Y". Clip 1 gets the comment alone
    // and keeps the dash: "-Y".
    setClip(take3.clipIDs[0], QStringLiteral("SelectTypeID"), select);
    setClip(take3.clipIDs[0], QStringLiteral("SelectComments"), QStringLiteral("Y"));
    setClip(take3.clipIDs[1], QStringLiteral("SelectComments"), QStringLiteral("Y"));
    setClip(rerun, QStringLiteral("TailSlate"), 1);
    // This report leaves technical comments out, so the row's expected comment is empty, and the
    // end of the test checks that the word is not drawn either.
    setClip(rerun, QStringLiteral("TechnicalComments"), QStringLiteral("hum"));
    // Chopping the last line break leaves exactly three lines, for a height of 3 * 10 + 4 = 34.
    setClip(take5.clipIDs[0], QStringLiteral("SelectComments"),
            QStringLiteral("line\n").repeated(3).chopped(1));
    setClip(take41.clipIDs[0], QStringLiteral("TimeCodeIn"), QStringLiteral("01:02:03:04"));
    ReportSoundRolls report(production(), letter());

    struct Row {
        const char* take;
        const char* time;
        const char* comments;
        double height;
    };
    // A one-line row would need 14 points but gets the minimum of 18. The last row is 24 high
    // because its description wraps to two lines. An ignored take shows CUT in place of its time.
    const Row expected[] = {
        {"3", "1:15", "X-Y", 18},
        {"3", "0:00", "-Y", 18},
        {"*3", "0:00", "", 18},
        {"4", "CUT", "", 18},
        {"5", "0:00", "-line\nline\nline", 34},
        {"1", "0:00", "", 24},
    };
    // Fatal, because the loop below reads the layouts by index.
    ASSERT_EQ(report.rowLayouts().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const auto& layout = report.rowLayouts().at(i);
        EXPECT_EQ(layout.takeText, QString::fromUtf8(expected[i].take)) << i;
        EXPECT_EQ(layout.timeText, QString::fromUtf8(expected[i].time)) << i;
        EXPECT_EQ(layout.comments, QString::fromUtf8(expected[i].comments)) << i;
        EXPECT_EQ(layout.height, expected[i].height) << i;
    }

    PaintRecorder page;
    page.drawPage(report, 1);
    const double L = 35;
    // Eight lines bound seven columns, and they must span the full height of each row, including
    // the taller ones.
    for (const auto& layout : report.rowLayouts())
        EXPECT_EQ(page.verticalsBetween(layout.y, layout.height),
                  (QList<double>{L, L + 60, L + 120, L + 160, L + 320, L + 350, L + 380, L + 540}));
    const double y2 = report.rowLayouts().at(2).y;
    const double y4 = report.rowLayouts().at(4).y;
    // The circled rerun has the one oval and the held take the one rectangle, both inside the
    // column from 320 to 350. The whole lists are compared, so a mark on another row, such as the
    // ignored take, would fail.
    EXPECT_EQ(page.ovals, pagetest::strokedInside({{L + 321, y2 + 2, 28, 15}}));
    EXPECT_EQ(page.rects, pagetest::strokedInside({{L + 323, y4 + 2, 26, 14}}));
    // The heading: the label in bold at the left margin, the roll 60 points in.
    const auto label = page.textsReading(QStringLiteral("Sound Roll:"));
    ASSERT_EQ(label.size(), 1);
    EXPECT_TRUE(label[0].bold);
    EXPECT_EQ(label[0].origin.x(), L);
    // The take number of the last row also reads "1", so the number of matches is left open. The
    // heading is drawn first and is therefore the first match.
    const auto roll = page.textsReading(QStringLiteral("1"));
    ASSERT_FALSE(roll.isEmpty());
    EXPECT_EQ(roll[0].origin.x(), L + 60);
    EXPECT_FALSE(page.textsReading(QStringLiteral("hum")).size());
}

} // namespace
