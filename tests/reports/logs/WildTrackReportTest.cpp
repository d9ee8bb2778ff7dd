// The wild-track report: its rows, marks and pages as data, its drawing through a recording device,
// and its PDF.
#include "RollReportSupport.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "queries/CompleteClip.h"
#include "reports/logs/ReportWildTracks.h"
#include "store/Production.h"
#include "support/print/PaintRecorder.h"

namespace
{

using pagetest::PaintRecorder;

class WildTrackReportTest : public logtest::RollReportTest
{
protected:
    // Adds a shot of type Wild Track and then writes its description straight into tblShot. The
    // tests call it before they build the report, which gathers its rows when constructed.
    fixture::ShotSetup wildTrack(qint64 shootDay, const QString& slates, const QString& description)
    {
        const auto setup =
            f.addShotWithCameras(shootDay, slates, {typeA}, {scene12}, QStringLiteral("Wild Track"));
        testdb::rows(f.db(), QStringLiteral("UPDATE tblShot SET Description = ? WHERE ShotID = ?"),
                     {description, setup.shotID});
        return setup;
    }
};

TEST_F(WildTrackReportTest, RowsMarksAndPages)
{
    const qint64 select = f.addSelectType(QStringLiteral("X"), 1);
    const qint64 day1 = f.addShootDay(1);
    // WT1: take 1 in three runs, a two-line description. WT2 on another day: circled without a
    // roll, held, ignored. WT3: 35 takes on roll 9, which run onto page 2. A regular shot's clip
    // stays out.
    const auto wt1 = wildTrack(day, QStringLiteral("WT1"), QStringLiteral("birds\nand wind"));
    const auto take1 = f.addTakeWithClips(wt1, 1, {clipAt(0, QStringLiteral("7"))});
    // Both reruns belong to take 1 and are expected as "1*", while the first run stays a plain
    // "1".
    addRun(take1, wt1, 0, clipAt(1, QStringLiteral("7")));
    addRun(take1, wt1, 0, clipAt(2, QStringLiteral("7")));
    // WT2 is on another day but its rows stand between those of WT1 and WT3, so rows are not
    // grouped by shoot day. Start times and slates both rise in this order.
    const auto wt2 = wildTrack(day1, QStringLiteral("WT2"), QString());
    const auto circled = f.addTakeWithClips(wt2, 1, {clipAt(3, QString(), QStringLiteral("Circle"))});
    const auto held = f.addTakeWithClips(wt2, 2, {clipAt(4, QStringLiteral("7"), QStringLiteral("Hold"))});
    f.addTakeWithClips(wt2, 3, {clipAt(5, QStringLiteral("8"), QStringLiteral("Ignore"))});
    const auto wt3 = wildTrack(day, QStringLiteral("WT3"), QString());
    for (int t = 1; t <= 35; ++t)
        f.addTakeWithClips(wt3, t, {clipAt(10 + t, QStringLiteral("9"))});
    f.addTakeWithClips(shot(QStringLiteral("1"), QStringLiteral("regular")), 1, {clipAt(6)});
    setClip(circled.clipIDs[0], QStringLiteral("SelectTypeID"), select);
    setClip(circled.clipIDs[0], QStringLiteral("SelectComments"), QStringLiteral("Y"));
    // Technical comments are printed here, on a line under the select text: "X-Y" and "hum" make
    // two lines and a row of 24. The held take has no select text, so its comment is "hum" alone,
    // without a dash.
    setClip(circled.clipIDs[0], QStringLiteral("TechnicalComments"), QStringLiteral("hum"));
    setClip(held.clipIDs[0], QStringLiteral("TechnicalComments"), QStringLiteral("hum"));
    setClip(held.clipIDs[0], QStringLiteral("RecordedTime"), 75.9);

    ReportWildTracks report(production(), letter());
    EXPECT_EQ(report.pageRoom(), 630);
    // Three runs of WT1, three takes of WT2 and 35 of WT3; the regular clip would make it 42.
    ASSERT_EQ(report.rowLayouts().size(), 41u);
    struct Row {
        qsizetype row;
        const char* take;
        const char* time;
        const char* comments;
        double height;
        bool slate;
        bool oval;
        int page;
    };
    // Page 1: 4 x 24 + 2 x 18 leaves 498, 27 rows of WT3; the 28th starts page 2.
    for (const Row& r :
         {Row{0, "1", "0:00", "", 24, true, true, 0}, Row{1, "1*", "0:00", "", 24, false, false, 0},
          Row{2, "1*", "0:00", "", 24, false, false, 0}, Row{3, "1", "0:00", "X-Y\nhum", 24, true, false, 0},
          Row{4, "2", "1:15", "hum", 18, false, false, 0}, Row{5, "3", "CUT", "", 18, false, true, 0},
          Row{6, "1", "0:00", "", 18, true, true, 0}, Row{32, "27", "0:00", "", 18, false, false, 0},
          Row{33, "28", "0:00", "", 18, false, true, 1}}) {
        const auto& layout = report.rowLayouts().at(size_t(r.row));
        EXPECT_EQ(layout.takeText, QString::fromUtf8(r.take)) << r.row;
        EXPECT_EQ(layout.timeText, QString::fromUtf8(r.time)) << r.row;
        EXPECT_EQ(layout.comments, QString::fromUtf8(r.comments)) << r.row;
        EXPECT_EQ(layout.height, r.height) << r.row;
        EXPECT_EQ(layout.showSlate, r.slate) << r.row;
        EXPECT_EQ(layout.soundRollOval, r.oval) << r.row;
        EXPECT_EQ(layout.page, r.page) << r.row;
    }
    // There are no roll headings, so rows start right at the top of the room: 77, and 792 + 77 =
    // 869 on the second page.
    EXPECT_EQ(report.rowLayouts().at(0).y, 77);
    EXPECT_EQ(report.rowLayouts().at(33).y, 869);
    ASSERT_EQ(report.pageCount(), 2);

    PaintRecorder page;
    page.drawPage(report, 1);
    const double L = 35;
    const auto y = [&report](qsizetype row) { return report.rowLayouts().at(size_t(row)).y; };
    EXPECT_EQ(page.verticalsBetween(y(1), 24),
              (QList<double>{L, L + 54, L + 294, L + 330, L + 360, L + 390, L + 540}));
    // The ovals 34 wide mark sound rolls, in the column from 294 to 330. The one 28 wide circles
    // the take of row 3, a column further right.
    EXPECT_EQ(page.ovals, pagetest::strokedInside({{L + 295, y(0) + 2, 34, 15},
                                                   {L + 331, y(3) + 2, 28, 15},
                                                   {L + 295, y(5) + 2, 34, 15},
                                                   {L + 295, y(6) + 2, 34, 15}}));
    EXPECT_EQ(page.rects, pagetest::strokedInside({{L + 332, y(4) + 2, 26, 14}}));
    // Among the rows of this page, just one clip has no sound roll, and just one question mark is
    // drawn.
    EXPECT_EQ(page.textsReading(QStringLiteral("?")).size(), 1);
    EXPECT_EQ(page.textsReading(QStringLiteral("WT3")).size(), 1);
    // The recorder is used again, and the single oval expected shows that the marks of page 1 are
    // no longer in it. Its y stays in document coordinates, 869 + 2, not measured from the top of
    // the page.
    page.drawPage(report, 2);
    EXPECT_TRUE(page.textsReading(QStringLiteral("WT3")).isEmpty());
    EXPECT_EQ(page.ovals, pagetest::strokedInside({{L + 295, 869 + 2, 34, 15}}));

    const QString path = pdfOf(report, QStringLiteral("wild-tracks.pdf"), true);
    EXPECT_EQ(logtest::pageCountOf(path), 2);
    const QString first = logtest::pageText(path, 1);
    for (const char* expected : {"WILD TRACKS", "SR", "Take #:", "birds", "Page 1 of 2"})
        EXPECT_TRUE(first.contains(QLatin1String(expected))) << expected;
    EXPECT_TRUE(logtest::pageText(path, 2).contains(QLatin1String("Page 2 of 2")));
}

TEST_F(WildTrackReportTest, WithoutWildTracksOnePage)
{
    // The store is not empty: it has a regular clip, which must not produce a row.
    f.addTakeWithClips(shot(QStringLiteral("1"), QStringLiteral("regular")), 1, {clipAt(6)});
    ReportWildTracks report(production(), letter());
    EXPECT_TRUE(report.rowLayouts().empty());
    const QString path = pdfOf(report, QStringLiteral("none.pdf"));
    EXPECT_EQ(logtest::pageCountOf(path), 1);
    const QString page = logtest::pageText(path, 1);
    for (const char* expected : {"WILD TRACKS", "Slate", "Description", "Comments", "Page 1 of 1"})
        EXPECT_TRUE(page.contains(QLatin1String(expected))) << expected;
}

} // namespace
