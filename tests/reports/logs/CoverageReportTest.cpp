// The coverage report: its photo lists, grid and frame as data, its cells through a recording
// device, and its PDF.
#include "RollReportSupport.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/TakePhoto.h"
#include "reports/logs/ReportCoverage.h"
#include "reports/logs/ReportEditorLog.h"
#include "store/Production.h"
#include "support/print/PaintRecorder.h"

namespace
{

using pagetest::PaintRecorder;

class CoverageReportTest : public logtest::RollReportTest
{
protected:
    // The IDs come in the report's own order, so the comparisons check both the choice of photos
    // and their sequence.
    static QList<qint64> photoIDs(const ReportCoverage& report)
    {
        QList<qint64> ids;
        for (const auto& photo : report.takePhotos())
            ids.append(photo->takePhotoID());
        return ids;
    }
    std::shared_ptr<Scene> sceneRecord(qint64 sceneID)
    {
        QList<std::shared_ptr<Scene>> scenes;
        production()->retainScene(scenes, sceneID);
        // The copied pointer keeps the scene alive after the list is released on the next line. If
        // nothing was retained, value(0) gives a null pointer instead of failing.
        const auto scene = scenes.value(0);
        production()->releaseScenes(scenes, false);
        return scene;
    }
    // A take of its own on the day with that many small photos.
    void photosOnDay(qint64 shootDay, int count)
    {
        const auto setup =
            f.addShotWithCameras(shootDay, QStringLiteral("P%1").arg(shootDay), {typeA}, {scene12});
        // The take is circled so that its photos count without the setting that includes all
        // photos.
        const auto take =
            f.addTakeWithClips(setup, 1, {clipAt(0, QStringLiteral("1"), QStringLiteral("Circle"))});
        const QByteArray small = jpeg({8, 6});
        for (int i = 0; i < count; ++i)
            addPhoto(take.takeID, small);
    }
};

TEST_F(CoverageReportTest, PhotoSizes)
{
    struct Case {
        QSize image;
        QSizeF drawn;
    };
    // The picture is scaled to fit 125 by 90 with its proportions kept. 400 x 300 is bound by the
    // height, 90 / 300 = 0.3, which gives 120 x 90; 1920 x 1080 is bound by the width and becomes
    // 125 x 70.3125. An image without width gives a default size.
    for (const Case& c :
         {Case{{400, 300}, {120, 90}}, Case{{640, 480}, {120, 90}}, Case{{200, 100}, {125, 62.5}},
          Case{{100, 100}, {90, 90}}, Case{{300, 400}, {67.5, 90}}, Case{{1920, 1080}, {125, 70.3125}},
          Case{{0, 10}, {}}})
        EXPECT_EQ(ReportCoverage::photoSize(c.image), c.drawn) << c.image.width() << "x" << c.image.height();
}

TEST_F(CoverageReportTest, DailyPhotoLists)
{
    // Shot 1 on A and B: take 1 circled on A (two runs), take 2 active, take 3 held. Retake 2: take
    // 1 active. A wild track's photos never count.
    const auto shot1 = shot(QStringLiteral("1"), QString(), {typeA, typeB});
    // Only camera A's clip is circled; that is enough for the take's photos to be kept. The take
    // ends up with three clips, yet each of its photos may be listed only once.
    const auto t1 =
        f.addTakeWithClips(shot1, 1, {clipAt(0, QStringLiteral("1"), QStringLiteral("Circle")), clipAt(1)});
    addRun(t1, shot1, 0, clipAt(2));
    const auto t2 = f.addTakeWithClips(shot1, 2, {clipAt(3)});
    const auto t3 = f.addTakeWithClips(shot1, 3, {clipAt(4, QStringLiteral("1"), QStringLiteral("Hold"))});
    const auto retake = shot(QStringLiteral("2"), QString(), {typeA}, QStringLiteral("Retake"));
    const auto r1 = f.addTakeWithClips(retake, 1, {clipAt(5)});
    const auto wild = shot(QStringLiteral("WT"), QString(), {typeA}, QStringLiteral("Wild Track"));
    const auto w1 = f.addTakeWithClips(wild, 1, {clipAt(6, QStringLiteral("1"), QStringLiteral("Circle"))});
    const QByteArray small = jpeg({8, 6});
    // The photo of take 3 is stored first, so a list in the order of storing would differ from the
    // expected order by take.
    const qint64 p3 = addPhoto(t3.takeID, small);
    const qint64 p1a = addPhoto(t1.takeID, small);
    const qint64 p1b = addPhoto(t1.takeID, small);
    const qint64 p2 = addPhoto(t2.takeID, small);
    const qint64 pr = addPhoto(r1.takeID, small);
    addPhoto(w1.takeID, small);

    // Without the setting only photos of circled and held takes remain. Just the capital "Y"
    // switches it on: "y", "N" and an empty value all give this shorter list.
    const QList<qint64> keepers{p1a, p1b, p3};
    for (const auto& [value, expected] :
         {std::pair{"Y", QList<qint64>{p1a, p1b, p2, p3, pr}}, std::pair{"y", keepers},
          std::pair{"N", keepers}, std::pair{"", keepers}}) {
        f.setSetting(QStringLiteral("COVERAGEINCLUDEALLPHOTOS"), QString::fromUtf8(value));
        ReportCoverage report(production(), shootDay(), 0, letter());
        EXPECT_EQ(photoIDs(report), expected) << value;
    }
}

TEST_F(CoverageReportTest, ScenePhotoLists)
{
    // Scene 12A's shots in the order of the shot scenes (by shot, then shot order): S2 (also in
    // scene 12), then S1. S2's take 1 is all ignored, its take 2 has no camera settings; S1's takes
    // were entered 2 then 1.
    const auto s2 = f.addShotWithCameras(day, QStringLiteral("S2"), {typeA}, {scene12, scene12A});
    const auto s1 = f.addShotWithCameras(day, QStringLiteral("S1"), {typeA}, {scene12A});
    const auto s1t2 = f.addTakeWithClips(s1, 2, {clipAt(1)});
    const auto s1t1 = f.addTakeWithClips(s1, 1, {clipAt(0)});
    const auto s2t1 = f.addTakeWithClips(s2, 1, {clipAt(2, QStringLiteral("1"), QStringLiteral("Ignore"))});
    const auto s2t2 = f.addTakeWithoutSettings(s2, 2);
    const QByteArray small = jpeg({8, 6});
    const qint64 a = addPhoto(s1t2.takeID, small);
    const qint64 b = addPhoto(s1t1.takeID, small);
    addPhoto(s2t1.takeID, small);
    const qint64 d = addPhoto(s2t2.takeID, small);
    ReportCoverage report(production(), sceneRecord(scene12A), letter());
    // Take 1 of S1 comes before take 2 although it was entered later, hence b before a. The
    // ignored take's photo is gone, while d stays. S1's takes are merely active and still count,
    // though no setting asks for all photos.
    EXPECT_EQ(photoIDs(report), (QList<qint64>{d, b, a}));
    EXPECT_EQ(report.reportTitle(), QStringLiteral("COVERAGE SCENE 12A"));
}

TEST_F(CoverageReportTest, GridPages)
{
    PrintInfo a4 = letter();
    a4.width = 595.44;
    a4.height = 841.68;
    const qint64 days[] = {day, f.addShootDay(4), f.addShootDay(5), f.addShootDay(6)};
    // The counts lie on both sides of a page's 24 cells: 24 fill one page and 25 need a second, 48
    // fill two and 49 need a third.
    const int counts[] = {24, 25, 48, 49};
    for (size_t i = 0; i < 4; ++i)
        photosOnDay(days[i], counts[i]);
    struct Case {
        qsizetype day;
        PrintInfo info;
        double usable;
        qint64 pages;
    };
    // Six rows take 6 x 106 = 636 points and fit both 645 and 694. A seventh would need 742, so A4
    // holds no more rows than Letter.
    for (const Case& c : {Case{0, letter(), 645, 1}, Case{1, letter(), 645, 2}, Case{1, a4, 694, 2},
                          Case{2, letter(), 645, 2}, Case{3, letter(), 645, 3}, Case{3, a4, 694, 3}}) {
        ReportCoverage report(production(), production()->shootDayForID(days[c.day]), 0, c.info);
        SCOPED_TRACE(counts[c.day]);
        EXPECT_EQ(report.usableHeight(), c.usable);
        EXPECT_EQ(report.pageCount(), c.pages);
        const auto& cells = report.photoLayouts();
        // Four to a row, six rows a page, 106 apart.
        for (const auto& [n, page, x, y] :
             {std::tuple{0, 0, 35.0, 77.0}, std::tuple{3, 0, 35.0 + 3 * 135, 77.0},
              std::tuple{4, 0, 35.0, 183.0}, std::tuple{23, 0, 35.0 + 3 * 135, 607.0}}) {
            EXPECT_EQ(cells.at(size_t(n)).page, page);
            EXPECT_EQ(cells.at(size_t(n)).x, x);
            EXPECT_EQ(cells.at(size_t(n)).y, y);
        }
        // Only the days with more than 24 photos have a first cell on page 2 to look at.
        if (cells.size() > 24) {
            EXPECT_EQ(cells.at(24).page, 1);
            EXPECT_EQ(cells.at(24).x, 35);
            // The top of page 2 is cut to a whole number: Letter gives 812 + 57 = 869, and A4
            // gives 861 + 57 = 918 rather than 918.68.
            EXPECT_EQ(cells.at(24).y, std::trunc(c.info.height + 20) + 57);
        }
    }
}

TEST_F(CoverageReportTest, CellsPicturesAndCaptions)
{
    // The take is only active, so without this setting its photos would be left out and the grid
    // would be empty.
    f.setSetting(QStringLiteral("COVERAGEINCLUDEALLPHOTOS"), QStringLiteral("Y"));
    const auto setup = shot(QStringLiteral("12A"), QString());
    const auto take3 = f.addTakeWithClips(setup, 3, {clipAt(0)});
    for (const QSize size : {QSize(300, 400), QSize(400, 300), QSize(200, 100), QSize(100, 100)})
        addPhoto(take3.takeID, jpeg(size));
    // One photo record without a picture and one whose bytes are no image. Both must keep their
    // cells without drawing a picture.
    addPhoto(take3.takeID, std::nullopt);
    addPhoto(take3.takeID, QByteArray("no picture here"));
    ReportCoverage report(production(), shootDay(), 0, letter());
    ASSERT_EQ(report.photoLayouts().size(), 6u);
    PaintRecorder page;
    page.drawPage(report, 1);
    const double L = 35;
    // The pictures, then the footer's badge.
    ASSERT_EQ(page.images.size(), 5);
    EXPECT_EQ(
        page.images.first(4),
        (QList<QRectF>{
            {L, 91, 67.5, 90}, {L + 135, 91, 120, 90}, {L + 270, 91, 125, 62.5}, {L + 405, 91, 90, 90}}));
    // Every cell has its caption, the empty and the broken picture too.
    const auto captions = page.textsReading(QStringLiteral("12A - 3"));
    ASSERT_EQ(captions.size(), 6);
    // The second caption starts at the left edge of its cell. The fifth belongs to the first cell
    // of row 2, whose top is at 183, and its baseline must lie within the 16 points below that.
    EXPECT_EQ(captions[1].origin.x(), L + 135);
    EXPECT_EQ(captions[4].origin.x(), L);
    EXPECT_GT(captions[4].origin.y(), 183);
    EXPECT_LT(captions[4].origin.y(), 183 + 16);
    EXPECT_EQ(logtest::pageCountOf(pdfOf(report, QStringLiteral("daily-coverage.pdf"), true)), 1);
}

TEST_F(CoverageReportTest, APhotoOfAVanishedShotKeepsItsPicture)
{
    // A shot scene and a take of a shot the file no longer has.
    f.addShotScene(9999, scene12A, 1);
    // No shot 9999 is ever added, so there is no slate to build a caption from.
    const qint64 orphan = f.addTake(9999, 1);
    addPhoto(orphan, jpeg({400, 300}));
    ReportCoverage report(production(), sceneRecord(scene12A), letter());
    ASSERT_EQ(report.photoLayouts().size(), 1u);
    EXPECT_EQ(report.photoLayouts().front().caption, QString());
    PaintRecorder page;
    page.drawPage(report, 1);
    // The orphan's picture and the footer's badge.
    ASSERT_EQ(page.images.size(), 2);
    EXPECT_EQ(page.images.first(), QRectF(35, 91, 120, 90));
}

TEST_F(CoverageReportTest, FrameOfBothForms)
{
    for (const auto& [version, title] :
         {std::pair{0, "DAILY COVERAGE"}, std::pair{1, "DAILY COVERAGE (REVISED)"}})
        EXPECT_EQ(ReportCoverage(production(), shootDay(), version, letter()).reportTitle(),
                  QString::fromUtf8(title));
    // A null shoot day must give an empty title, not a crash.
    EXPECT_EQ(ReportCoverage(production(), std::shared_ptr<ShootDay>(), 0, letter()).reportTitle(),
              QString());

    // A day without circled or held takes: one page, the header's pieces and the shoot-day block
    // with bold labels at W - L - 100, no headings and no rule.
    f.addTakeWithClips(shot(QStringLiteral("1"), QString()), 1, {clipAt(0)});
    ReportCoverage daily(production(), shootDay(), 0, letter());
    EXPECT_EQ(daily.pageCount(), 1);
    // 612 - 35 - 100 = 477, so the block's right edge meets the right margin at 577.
    EXPECT_EQ(daily.rectForShootDay(0), QRectF(477, 20, 100, 20));
    PaintRecorder page;
    page.drawPage(daily, 1);
    EXPECT_TRUE(page.lines.isEmpty());
    const auto dayLabel = page.textsReading(QStringLiteral("Day: "));
    const auto dateLabel = page.textsReading(QStringLiteral("Date:"));
    ASSERT_EQ(dayLabel.size(), 1);
    ASSERT_EQ(dateLabel.size(), 1);
    EXPECT_TRUE(dayLabel[0].bold);
    EXPECT_TRUE(dateLabel[0].bold);
    EXPECT_EQ(dayLabel[0].origin.x(), 477);
    // The daily logs keep theirs regular, at W - L - 90.
    ReportEditorLog log(production(), shootDay(), 0, 1, letter());
    // The same recorder is used again. The single "Day: " expected below also relies on drawPage
    // dropping what the previous page recorded.
    page.drawPage(log, 1);
    const auto logLabel = page.textsReading(QStringLiteral("Day: "));
    ASSERT_EQ(logLabel.size(), 1);
    EXPECT_FALSE(logLabel[0].bold);
    EXPECT_EQ(logLabel[0].origin.x(), 487);

    const QString path = pdfOf(daily, QStringLiteral("daily.pdf"));
    EXPECT_EQ(logtest::pageCountOf(path), 1);
    const QString text = logtest::pageText(path, 1);
    for (const char* expected : {"DAILY COVERAGE", "Day:", "Day 3", "Page 1 of 1"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected;
    // The scene form covers no single day, so the shoot-day block is left out.
    ReportCoverage ofScene(production(), sceneRecord(scene12), letter());
    page.drawPage(ofScene, 1);
    EXPECT_TRUE(page.textsReading(QStringLiteral("Day: ")).isEmpty());
}

} // namespace
