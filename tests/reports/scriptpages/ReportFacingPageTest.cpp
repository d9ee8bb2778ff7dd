// The script facing page and the detailed editor's log on small productions: which clips a page
// lists, the texts and heights of its rows, the pages they fall on as data, and the PDF.
#include "reports/scriptpages/ReportFacingPage.h"

#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "platform/print/PrintInfo.h"
#include "platform/print/ReportFonts.h"
#include "platform/print/ReportPrinting.h"
#include "queries/CompleteClip.h"
#include "reports/logs/LogTestSupport.h"
#include "reports/scriptpages/ScriptPagesPrintRun.h"
#include "store/Production.h"
#include "support/LinedScriptFixture.h"
#include "support/PopplerTools.h"
#include "support/QtPrinters.h"
#include "support/StatementTrace.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>

namespace
{

// Builds a small lined script in a database, lays out facing pages or a detailed editor's log from
// it, and checks the result both as layout data and as text read back from the PDF. A test adds
// shots, and camera lines where it needs them, through the fixture, then constructs a view that
// sorts the clips into pages and rows. Facing pages of one print share a ShotsIncluded, which
// remembers what earlier pages listed, so their order matters. After rows or settings change under
// an open production, the tests drop it so the next view reads them afresh.
PrintInfo facingPaper()
{
    PrintInfo info;
    // Just the margins are set. The positions expected below also count on the default paper being
    // 612 by 792 points.
    info.top = 20;
    info.bottom = 25;
    info.left = 45;
    info.right = 35;
    return info;
}

QByteArray jpegSized(QSize size)
{
    // The picture is one flat colour because the photo tests depend on its proportions, not on
    // what it shows.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

// Scene 12 runs over script pages 11 to 13 (one action on each), scene 13 stands on page 13; the
// day is "Day 3" of the main unit, shot on 03/14/2024.
class FacingPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ReportFonts::ensureLoaded();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The unit comes before the day and the scenes before their parts, since each later row
        // needs the ID of the earlier one.
        mainUnit = f.addUnit(QStringLiteral("Main Unit"), 1, true);
        day = f.addShootDay(3, mainUnit, QStringLiteral("Day 3"));
        f.exec(
            QStringLiteral("UPDATE tblShootDay SET ShootDate = '2024-03-14 00:00:00' WHERE ShootDayID = %1")
                .arg(day));
        scene12 = f.addActScene(QStringLiteral("12"), 1, QString(), QStringLiteral("11"));
        scene13 = f.addActScene(QStringLiteral("13"), 2, QString(), QStringLiteral("13"));
        // The parts are stored in page order, so parts12[0], [1] and [2] stand on script pages 11,
        // 12 and 13. The tests choose the page where a camera line begins through these indexes.
        for (int page = 11; page <= 13; ++page)
            parts12 << f.addPart(scene12, page, 2, QStringLiteral("Action on page %1.").arg(page),
                                 QString::number(page));
        part13 = f.addPart(scene13, 1, 2, QStringLiteral("The garden."), QStringLiteral("13"));
        f.exec(QStringLiteral("UPDATE tblProduction SET MovieTitle = 'Pilot'"));
    }

    // A shot of the scenes with one camera per type, its setting described, and clips of take 1.
    struct Made {
        // The shot carries the camera and camera setting IDs and the take its clip IDs. Further
        // clips asked for through the clips argument are not among those clip IDs.
        fixture::ShotSetup shot;
        fixture::TakeSetup take;
    };
    // A shootDay of 0 stands for the fixture's own day. The description is pasted into an SQL
    // string, so it must hold no apostrophe. The clips argument counts clips per camera: two
    // cameras and three clips give six clips, all in take 1.
    Made shot(const QString& slate, const QList<qint64>& types, const QList<qint64>& scenes,
              const QString& description = QString(), qint64 shootDay = 0, int clips = 1)
    {
        Made made;
        made.shot = f.addShotWithCameras(shootDay ? shootDay : day, slate, types, scenes);
        for (const qint64 setting : made.shot.cameraSettingIDs)
            f.exec(QStringLiteral(
                       "UPDATE tblCameraSetting SET ShotDescription = '%1' WHERE CameraSettingID = %2")
                       .arg(description)
                       .arg(setting));
        QList<fixture::ClipValues> values;
        for (int i = 0; i < types.size(); ++i) {
            fixture::ClipValues clip;
            // The counter runs on across all shots of a test, so each clip starts later than the
            // one before and the order by time is known. It fills the minutes of a single hour,
            // which leaves room for 59 clips in a test.
            clip.start = QStringLiteral("03/14/2024 10:%1:00").arg(++minute, 2, 10, QLatin1Char('0'));
            clip.status = QStringLiteral("Circle");
            clip.soundRoll = QStringLiteral("7");
            clip.recordedTime = 65;
            values << clip;
        }
        made.take = f.addTakeWithClips(made.shot, 1, values);
        // The first clip of each camera was made with the take, so this starts at 1. The others
        // hang on the same take and camera setting, which is what makes them second and later
        // clips, numbered 1.2, 1.3 and so on.
        for (int more = 1; more < clips; ++more)
            for (int i = 0; i < types.size(); ++i) {
                fixture::ClipValues clip = values[i];
                clip.start = QStringLiteral("03/14/2024 10:%1:30").arg(++minute, 2, 10, QLatin1Char('0'));
                f.addClip(made.take.takeCameraSettingIDs[i], clip);
            }
        return made;
    }

    // A camera line of the shot's camera i beginning at the part.
    void lineFrom(const Made& made, int camera, qint64 part, qint64 scene)
    {
        // Both marks name the same part, so the line gives its clip one script page to be listed
        // on: with parts12[1] that is page 12.
        const qint64 line = f.addCameraLine(made.shot.cameraIDs[camera], 0);
        f.addMark(line, scene, part, {1, 0, 1});
        f.addMark(line, scene, part, {4, 1, 2});
    }

    // The run is the caller's: pass the same one to successive pages to print them as one job, or
    // a new one to start over. Without withDay the view gets a null shoot day.
    std::unique_ptr<ReportFacingPage> page(const QString& scriptPage, ReportFacingPage::ShotsIncluded& run,
                                           bool withDay = false)
    {
        std::shared_ptr<ShootDay> shootDay;
        if (withDay)
            for (const auto& each : f.production()->shootDays())
                if (each->shootDayID() == day)
                    shootDay = each;
        return std::make_unique<ReportFacingPage>(f.production(), shootDay, scriptPage, 0, run, 0,
                                                  facingPaper());
    }

    // The day is looked up at each call, so it comes from the production open at that moment, also
    // after a drop or a reopening. It is null when the day is not found.
    std::shared_ptr<ShootDay> theDay()
    {
        for (const auto& each : f.production()->shootDays())
            if (each->shootDayID() == day)
                return each;
        return nullptr;
    }

    // The slates of the rows listed, sorted.
    static QStringList slates(const ReportFacingPage& v)
    {
        QStringList out;
        for (const auto& row : v.facingPageItems())
            out << row->shot()->slates().value_or(QString());
        // Sorting keeps the checks on which clips are listed free of their order. A slate stands
        // once per row, so two cameras of one shot show it twice.
        out.sort();
        return out;
    }

    QString pdfOf(ReportFacingPage& v, const QString& name)
    {
        // A failed write is reported without ending the test, and the path is returned all the
        // same. Using a name again within a test writes to the same path.
        const QString path = dir.filePath(name);
        EXPECT_TRUE(ReportPrinting::writePdf(v, path).ok);
        return path;
    }

    LinedScriptFixture f;
    QTemporaryDir dir;
    qint64 mainUnit = 0, day = 0, scene12 = 0, scene13 = 0, part13 = 0;
    QList<qint64> parts12;
    int minute = 0;
};

} // namespace

TEST_F(FacingPage, ListsAClipWhereItsCamerasFirstLineBeginsOncePerRun)
{
    const Made onTwelve = shot(QStringLiteral("12A"), {f.cameraTypeA}, {scene12});
    lineFrom(onTwelve, 0, parts12[1], scene12);
    shot(QStringLiteral("12B"), {f.cameraTypeB}, {scene12}); // no camera line
    // Two cameras of one type in one shot, no lines: listed together, once a run.
    const auto twin = f.addShotWithCameras(day, QStringLiteral("12C"), {f.cameraTypeC}, {scene12});
    // The helper is given one camera type, so the second camera of that same type, its setting and
    // its clip are added by hand.
    const qint64 second = f.addCamera(twin.shotID, twin.slateID, f.cameraTypeC);
    const qint64 secondSetting = f.addCameraSetting(second);
    const qint64 take = f.addTake(twin.shotID, 1);
    f.addClip(f.addTakeCameraSetting(take, twin.cameraSettingIDs[0]));
    f.addClip(f.addTakeCameraSetting(take, secondSetting));

    struct Expected {
        const char* page;
        QStringList slates;
    };
    // Clips without a camera line go to the first page of their scene that the run prints, here
    // 11. 12A waits for page 12, where its line begins. Nothing is left for 13, because the shared
    // run already holds all of them.
    const Expected run[] = {
        {"11", {"12B", "12C", "12C"}},
        {"12", {"12A"}},
        {"13", {}},
    };
    ReportFacingPage::ShotsIncluded included;
    for (const Expected& e : run) {
        SCOPED_TRACE(e.page);
        const auto v = page(QString::fromLatin1(e.page), included);
        EXPECT_EQ(slates(*v), e.slates);
        EXPECT_EQ(v->anyFacingPageItems(), !e.slates.isEmpty());
        if (e.slates.isEmpty()) {
            // A facing page without clips has no sheets at all, so the print run can leave it out.
            EXPECT_EQ(v->knowsPageRange(), 0);
        }
    }
    // A new run lists them again where they first may stand.
    ReportFacingPage::ShotsIncluded fresh;
    // Starting at page 12, the clips without lines move there, since nothing has listed them yet
    // in this run.
    EXPECT_EQ(slates(*page(QStringLiteral("12"), fresh)), (QStringList{"12A", "12B", "12C", "12C"}));

    // Daily shots only: with the day given, another day's clip is left out; without a day the
    // setting changes nothing.
    const qint64 otherDay = f.addShootDay(4, mainUnit, QStringLiteral("Day 4"));
    // The clip on the other day has a line on page 12, so with or without it the page is right and
    // just the day can decide whether it is listed.
    const Made later = shot(QStringLiteral("12D"), {f.cameraTypeA}, {scene12}, QString(), otherDay);
    lineFrom(later, 0, parts12[1], scene12);
    f.setSetting(QStringLiteral("DAILYSHOTSONLYONFACINGPAGES"), QStringLiteral("Y"));
    f.dropProduction();
    // Two runs keep the queries apart; with a shared one, the clips the first page listed would be
    // missing from the second.
    ReportFacingPage::ShotsIncluded withDay, withoutDay;
    EXPECT_FALSE(slates(*page(QStringLiteral("12"), withDay, true)).contains(QStringLiteral("12D")));
    EXPECT_TRUE(slates(*page(QStringLiteral("12"), withoutDay)).contains(QStringLiteral("12D")));
}

TEST_F(FacingPage, RowTextsAndHeights)
{
    f.setSetting(QStringLiteral("SHOWSCENENUMBERSONREPORTS"), QStringLiteral("Y"));
    f.setSetting(QStringLiteral("SHOWSHOOTDAYONREPORTS"), QStringLiteral("Y"));
    const qint64 bsf = f.addSelectType(QStringLiteral("BSF"), 1);
    const qint64 shutter = f.addShutterAngleType(QStringLiteral("180"), 1);
    // One camera with two clips, so the second row shows what is repeated and what is left out.
    const Made made = shot(QStringLiteral("12A"), {f.cameraTypeA}, {scene12, scene13},
                           QStringLiteral("Wide on Anna"), 0, 2);
    // The clip columns are set on the first clip alone. The camera setting below is shared by
    // both, so its values can appear in either row.
    f.exec(QStringLiteral("UPDATE tblClip SET TailSlate = 1, SelectTypeID = %1, SelectComments = 'nice', "
                          "TechnicalComments = 'lens flare', ClipNumber = 'C004' WHERE ClipID = %2")
               .arg(bsf)
               .arg(made.take.clipIDs[0]));
    f.exec(QStringLiteral(
               "UPDATE tblCameraSetting SET EffectsNotes = 'sky replace', VFXFlag = 1, Lens = '50mm', "
               "LensHeight = '5ft', CharacterDistance = '8ft', Filter = 'ND3', FOrTStop = 'T2.8', "
               "FrameRate = '24', ShutterAngleID = %1")
               .arg(shutter));
    lineFrom(made, 0, parts12[0], scene12);
    ReportFacingPage::ShotsIncluded run;
    const auto v = page(QStringLiteral("11"), run);
    ASSERT_EQ(v->pages().size(), 1);
    const auto& rows = v->pages()[0].rows;
    ASSERT_EQ(rows.size(), 2);
    // The scene line and the day line come from the two settings switched on above; the shot's own
    // description follows them.
    EXPECT_EQ(rows[0].description, QStringLiteral("Scene(s): 12, 13\nShot on Day: Day 3\nWide on Anna"));
    // Each comment takes a line of its own: the tail slate, the select type joined to its comment,
    // the technical comment, then the effects note behind the star of a VFX shot.
    EXPECT_EQ(rows[0].comments, QStringLiteral("Tail Sticks\nBSF-nice\nlens flare\n* sky replace"));
    EXPECT_EQ(rows[0].cameraInfo,
              QStringLiteral("Clip: C004\nLens: 50mm\nHeight: 5ft\nDistance: 8ft\nFilter: ND3\n"
                             "Stop: T2.8\nFPS: 24\nShutter: 180"));
    // The second clip of the camera: no description and no camera information again; its own
    // camera information has no clip number, so it shows.
    EXPECT_EQ(rows[1].description, QString());
    EXPECT_TRUE(rows[1].continuation);
    // Camera information is left out when it equals that of the row above. The missing "Clip:
    // C004" line makes these two differ, so the rest is printed again.
    EXPECT_EQ(rows[1].cameraInfo.startsWith(QStringLiteral("Lens: 50mm")), true);
    // The effects note belongs to the camera setting, so it stands in the second row too, while
    // the clip's own comments do not.
    EXPECT_EQ(rows[1].comments, QStringLiteral("* sky replace"));
    // Take 1, clip 1, with the star of a VFX shot. The clip number is added because the take has
    // more than one clip for this camera.
    EXPECT_EQ(rows[0].takeText, QStringLiteral("1.1*"));
    EXPECT_EQ(rows[1].takeText, QStringLiteral("1.2*"));
    // Heights: the tallest text + 4, whole points.
    EXPECT_GT(rows[0].h, 19);
    // The first row begins below the top margin of 20 and a header of 57 points, and the next one
    // starts exactly where it ends.
    EXPECT_EQ(rows[0].y, 20 + 57);
    EXPECT_EQ(rows[1].y, rows[0].y + rows[0].h);
}

TEST_F(FacingPage, OneLineTextsAndRepeatsAreNineteenHigh)
{
    const Made made = shot(QStringLiteral("12A"), {f.cameraTypeA}, {scene12}, QStringLiteral("Wide"), 0, 2);
    f.exec(QStringLiteral("UPDATE tblCameraSetting SET Lens = '50'"));
    lineFrom(made, 0, parts12[0], scene12);
    ReportFacingPage::ShotsIncluded run;
    const auto v = page(QStringLiteral("11"), run);
    ASSERT_EQ(v->pages().size(), 1);
    const auto& rows = v->pages()[0].rows;
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].h, 19);
    EXPECT_EQ(rows[0].description, QStringLiteral("Wide"));
    EXPECT_EQ(rows[0].cameraInfo, QStringLiteral("Lens: 50"));
    // The repeat has neither description nor camera information, yet keeps the height of a
    // one-line row.
    EXPECT_EQ(rows[1].h, 19);
    EXPECT_EQ(rows[1].description, QString());
    // Both clips give the same camera information here, so the second row leaves it blank.
    EXPECT_EQ(rows[1].cameraInfo, QString());
    EXPECT_EQ(v->usableHeight(), 650);
    PrintInfo a4 = facingPaper();
    a4.width = 595.44;
    a4.height = 841.68;
    ReportFacingPage onA4(f.production(), nullptr, QStringLiteral("11"), 0, run, 0, a4);
    // The sheet is 49.68 points taller than Letter, so 650 grows to 699.68, which is cut to whole
    // points.
    EXPECT_EQ(onA4.usableHeight(), 699);
}

TEST_F(FacingPage, ScenesStartPagesAndATallRowIsCutWithoutABlankPage)
{
    // Shot 12A covers scenes 12 and 13 and is listed under 12 alone; 13B is 13's own.
    const Made both =
        shot(QStringLiteral("12A"), {f.cameraTypeA}, {scene12, scene13}, QStringLiteral("Both"));
    // Both lines begin on script page 13, one in the last part of scene 12 and one in scene 13. A
    // single facing page therefore holds two scenes and needs two sheets.
    lineFrom(both, 0, parts12[2], scene12);
    const Made own = shot(QStringLiteral("13B"), {f.cameraTypeB}, {scene13}, QStringLiteral("Garden"));
    lineFrom(own, 0, part13, scene13);
    ReportFacingPage::ShotsIncluded run;
    {
        const auto v = page(QStringLiteral("13"), run);
        ASSERT_EQ(v->pages().size(), 2);
        EXPECT_EQ(v->pages()[0].sceneNumber, QStringLiteral("12"));
        EXPECT_EQ(v->pages()[1].sceneNumber, QStringLiteral("13"));
        ASSERT_EQ(v->pages()[0].rows.size(), 1);
        ASSERT_EQ(v->pages()[1].rows.size(), 1);
        // A row does not hold its clip; its item is an index into facingPageItems().
        EXPECT_EQ(v->facingPageItems()[v->pages()[1].rows[0].item]->shot()->slates().value_or(QString()),
                  QStringLiteral("13B"));
        // Row positions are measured through the whole document, so the second sheet starts at 792
        // and its first row stands at 869.
        EXPECT_EQ(v->pages()[1].rows[0].y, 792 + 20 + 57);
        const QString pdf = pdfOf(*v, QStringLiteral("two.pdf"));
        EXPECT_EQ(poppler::pageCountOf(pdf), 2);
        const QString first = poppler::pageText(pdf, 1).simplified();
        // The number in front is the script page and the brackets count the sheets of this facing
        // page. The time comes from the 65 seconds that shot() records for each clip.
        for (const QString& shown : {QStringLiteral("SCRIPT FACING PAGE"), QStringLiteral("13 (1 of 2)"),
                                     QStringLiteral("Pilot - White"), QStringLiteral("12A"),
                                     QStringLiteral("Both"), QStringLiteral("1:05")})
            EXPECT_TRUE(first.contains(shown)) << shown.toStdString() << "\n" << first.toStdString();
        EXPECT_TRUE(poppler::pageText(pdf, 2).contains(QStringLiteral("13 (2 of 2)")));
        // A page printed alone is that page of the whole print.
        const QString alone = dir.filePath(QStringLiteral("alone.pdf"));
        ReportPdfFile file(alone, facingPaper());
        // The page numbers count from 1 and include both ends. The numbering is that of the whole
        // view, so the sheet still says 2 of 2.
        file.append(*v, 2, 2);
        // The file must be committed before its text can be read back.
        ASSERT_TRUE(file.commit().ok);
        EXPECT_EQ(poppler::pageText(alone, 1), poppler::pageText(pdf, 2));
    }

    // A description 1,200 points tall: no blank page before it, cut at the usable foot.
    QString tall;
    // A hundred lines are far taller than the 650 usable points, so no page could hold the row
    // whole.
    for (int i = 0; i < 100; ++i)
        tall += QStringLiteral("line %1\n").arg(i);
    const Made big = shot(QStringLiteral("11Z"), {f.cameraTypeC}, {scene12}, tall.trimmed());
    lineFrom(big, 0, parts12[0], scene12);
    // The production was opened for the first half of the test, so it is dropped for the new shot
    // to be read.
    f.dropProduction();
    ReportFacingPage::ShotsIncluded other;
    const auto v = page(QStringLiteral("11"), other);
    ASSERT_EQ(v->pages().size(), 1);
    ASSERT_EQ(v->pages()[0].rows.size(), 1);
    // Moving the row to a fresh page would not help, so it stays on the first one with its height
    // cut to the full 650 points.
    EXPECT_TRUE(v->pages()[0].rows[0].cut);
    EXPECT_EQ(v->pages()[0].rows[0].h, 650);
    EXPECT_EQ(v->knowsPageRange(), 1);
}

TEST_F(FacingPage, SlatesPerPageFollowTheSettings)
{
    // Shots of 20 one-line clips (380 points each), then three of one clip.
    for (const char* slate : {"12A", "12B"})
        lineFrom(shot(QString::fromLatin1(slate), {f.cameraTypeA}, {scene12}, QStringLiteral("Wide"), 0, 20),
                 0, parts12[0], scene12);
    struct Case {
        const char* setting;
        QList<int> pageOfShot; // the page each shot's first row stands on
        int pages;
    };
    // Shot 12A takes 20 rows of 19 points, 380 in all, and leaves 270. Fourteen rows of 12B fit
    // there and six run over. Keeping slates together asks for 380 points at once, so the shot
    // moves on whole. Either way two pages come out, and the page of the first row tells the cases
    // apart.
    const Case cases[] = {
        {nullptr, {0, 0}, 2},                        // 12B begins under 12A and runs on
        {"KEEPSLATESTOGETHER", {0, 1}, 2},           // 12B does not fit what is left: a new page
        {"ONESLATEPERPAGEONFACINGPAGES", {0, 1}, 2}, // each shot after the first on a page of its own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "none");
        // Both settings are turned off first, so that a case is not affected by the one before it.
        f.setSetting(QStringLiteral("KEEPSLATESTOGETHER"), QStringLiteral("N"));
        f.setSetting(QStringLiteral("ONESLATEPERPAGEONFACINGPAGES"), QStringLiteral("N"));
        if (c.setting)
            f.setSetting(QString::fromLatin1(c.setting), QStringLiteral("Y"));
        f.dropProduction();
        ReportFacingPage::ShotsIncluded run;
        const auto v = page(QStringLiteral("11"), run);
        QList<int> firstPages;
        QString previous;
        for (const auto& each : v->pages())
            for (const auto& row : each.rows) {
                const QString slate = v->facingPageItems()[row.item]->shot()->slates().value_or(QString());
                // A change of slate marks the first row of a shot. This counts on the rows of one
                // shot standing together, also across a page break.
                if (slate != previous)
                    firstPages << each.index;
                previous = slate;
            }
        EXPECT_EQ(firstPages, c.pageOfShot);
        EXPECT_EQ(v->knowsPageRange(), c.pages);
        // Every page's rows stay within its usable height, and the count is the pages laid out.
        for (const auto& each : v->pages())
            if (!each.rows.isEmpty()) {
                // The foot is worked out in document positions: for the second page 812 + 57 + 650
                // = 1519.
                EXPECT_LE(each.rows.last().y + each.rows.last().h,
                          std::trunc(20 + 792.0 * each.index) + 57 + 650);
            }
    }
}

TEST_F(FacingPage, TakeCellsRollsAndTimes)
{
    const qint64 roll = f.addCameraRoll(f.cameraTypeA, QStringLiteral("A001"));
    const auto s = f.addShotWithCameras(day, QStringLiteral("12A"), {f.cameraTypeA}, {scene12});
    // The take is number 4 and its three clips share one camera setting, so the rows read 4.1, 4.2
    // and 4.3.
    const qint64 take4 = f.addTake(s.shotID, 4);
    const qint64 setting = f.addTakeCameraSetting(take4, s.cameraSettingIDs[0]);
    struct ClipCase {
        const char* status;
        qint64 roll;
        const char* sound;
        double seconds;
        int complete;
    };
    // The first two clips share their rolls, to show a repeat, and the third has neither a camera
    // roll nor a sound roll.
    const ClipCase clips[] = {
        {"Circle", roll, "7", 0, 1}, {"Hold", roll, "7", 90, 0}, {"Ignore", 0, "", 5, 0}};
    int n = 0;
    for (const ClipCase& c : clips) {
        fixture::ClipValues values;
        // Start times a minute apart fix the order of the rows. The digit is written after a fixed
        // 0, which holds for up to ten clips.
        values.start = QStringLiteral("03/14/2024 11:0%1:00").arg(n++);
        values.status = QString::fromLatin1(c.status);
        values.cameraRollID = c.roll;
        values.soundRoll = QString::fromLatin1(c.sound);
        values.recordedTime = c.seconds;
        const qint64 clip = f.addClip(setting, values);
        f.exec(QStringLiteral("UPDATE tblClip SET TakeComplete = %1 WHERE ClipID = %2")
                   .arg(c.complete)
                   .arg(clip));
    }
    ReportFacingPage::ShotsIncluded run;
    const auto v = page(QStringLiteral("11"), run);
    ASSERT_EQ(v->pages().size(), 1);
    const auto& rows = v->pages()[0].rows;
    ASSERT_EQ(rows.size(), 3);
    struct Expected {
        const char* take;
        bool circled, held, complete;
        const char* cameraRoll;
        bool ring;
        const char* soundRoll;
        bool soundRing;
        const char* time;
    };
    // A roll is printed and ringed in the first row, left blank where the second row repeats it,
    // and shown as a question mark where none is known. No recorded time prints as 0:00 and 90
    // seconds as 1:30, while the last row reads CUT in place of its five seconds.
    const Expected expected[] = {
        {"4.1", true, false, true, "A001", true, "7", true, "0:00"},
        {"4.2", false, true, false, "", false, "", false, "1:30"},
        {"4.3", false, false, false, "?", false, "?", false, "CUT"},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto& row = rows[i];
        const Expected& e = expected[i];
        EXPECT_EQ(row.takeText, QString::fromLatin1(e.take));
        EXPECT_EQ(row.circled, e.circled);
        EXPECT_EQ(row.held, e.held);
        EXPECT_EQ(row.complete, e.complete);
        EXPECT_EQ(row.cameraRoll, QString::fromLatin1(e.cameraRoll));
        EXPECT_EQ(row.ringCameraRoll, e.ring);
        EXPECT_EQ(row.soundRoll, QString::fromLatin1(e.soundRoll));
        EXPECT_EQ(row.ringSoundRoll, e.soundRing);
        EXPECT_EQ(row.time, QString::fromLatin1(e.time));
        // All three clips belong to one shot, so each row after the first continues it.
        EXPECT_EQ(row.continuation, i > 0);
    }
    // One complete take is enough to bring its legend, and with no VFX shot on the page it stands
    // alone.
    ASSERT_EQ(v->pages()[0].legends.size(), 1);
    EXPECT_EQ(v->pages()[0].legends[0].text, QStringLiteral("c - Take Complete"));
    // The legend sits directly under the last row, so its place moves with the number and height
    // of the rows.
    EXPECT_EQ(v->pages()[0].legends[0].rect, QRectF(45 + 42, rows.last().y + rows.last().h, 100, 12));
    const QString text = poppler::pageText(pdfOf(*v, QStringLiteral("takes.pdf")), 1);
    for (const char* shown : {"4.1", "4.2", "4.3", "A001", "CUT", "c - Take Complete"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(shown))) << shown << "\n" << text.toStdString();
}

TEST_F(FacingPage, TitlesLegendsAndLongSlates)
{
    // The double slate is wider than its column at the normal size, which the font check further
    // down relies on.
    const Made made = shot(QStringLiteral("123A/124B"), {f.cameraTypeA}, {scene12}, QStringLiteral("Wide"));
    f.exec(QStringLiteral("UPDATE tblCameraSetting SET VFXFlag = 1"));
    lineFrom(made, 0, parts12[0], scene12);
    {
        ReportFacingPage::ShotsIncluded run;
        const auto first = page(QStringLiteral("11"), run);
        EXPECT_EQ(first->reportTitle(), QStringLiteral("SCRIPT FACING PAGE"));
        ASSERT_EQ(first->pages().size(), 1);
        ASSERT_EQ(first->pages()[0].legends.size(), 1);
        EXPECT_EQ(first->pages()[0].legends[0].text, QStringLiteral("* - VFX shot"));
        // The take has a single clip, so the clip number is dropped: 1* rather than 1.1*.
        EXPECT_EQ(first->pages()[0].rows[0].takeText, QStringLiteral("1*"));
        // The title leaves 75 points free on each side between the margins: 612 - 90 - 150 = 372
        // wide.
        EXPECT_EQ(first->rectForProductionTitle(0), QRectF(45 + 75, 20 + 20, 612 - 90 - 150, 20));
        // Page indexes start at 0, so this is the second page's footer, one paper height of 792
        // below the first page's.
        EXPECT_EQ(first->rectForFooter(1), QRectF(45, 742 + 792, 522, 40));
        // A long slate is drawn bold, smaller than 10 points, within 36.
        EXPECT_LT(ReportView::shrinkFontSize(QStringLiteral("123A/124B"), 36, 10, true), 10);
        ReportFacingPage::ShotsIncluded again;
        // The 1 in place of the 0 used elsewhere marks the page as revised, which shows in the
        // title.
        ReportFacingPage revised(f.production(), nullptr, QStringLiteral("11"), 0, again, 1, facingPaper());
        EXPECT_EQ(revised.reportTitle(), QStringLiteral("SCRIPT FACING PAGE (REVISED)"));
    }
    // Without a revision the production title is the title alone.
    f.exec(QStringLiteral("DELETE FROM tblScriptRevision"));
    // The revision is part of the title while the production is open with it, so the store is
    // dropped after the delete.
    f.dropProduction();
    ReportFacingPage::ShotsIncluded third;
    EXPECT_EQ(page(QStringLiteral("11"), third)->productionTitle(), QStringLiteral("Pilot"));
}

TEST_F(FacingPage, PhotosFillRowsOfFourAndAreDecodedOnceWhenDrawn)
{
    // The photos are laid out when the production asks for them, so the flag is set before the
    // view is made.
    f.exec(QStringLiteral("UPDATE tblProduction SET IncludeRepresentativePhotos = 1"));
    const Made made = shot(QStringLiteral("12A"), {f.cameraTypeA}, {scene12}, QStringLiteral("Wide"));
    lineFrom(made, 0, parts12[0], scene12);
    const QSize shapes[] = {{400, 300}, {640, 360}, {300, 400}};
    // The picture is bound as a parameter because its bytes cannot be written into an SQL string.
    // SQLITE_TRANSIENT has SQLite take its own copy, so the caller's buffer may go away after the
    // call. A failed prepare leaves the lambda, not the test.
    const auto addPhoto = [&](const QByteArray& bytes) {
        sqlite3_stmt* statement = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(f.db(), "INSERT INTO tblTakePhoto (TakeID, Photo) VALUES (?, ?)", -1,
                                     &statement, nullptr),
                  SQLITE_OK);
        sqlite3_bind_int64(statement, 1, made.take.takeID);
        sqlite3_bind_blob(statement, 2, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE);
        sqlite3_finalize(statement);
    };
    for (int i = 0; i < 7; ++i)
        addPhoto(jpegSized(shapes[i % 3]));
    // Bytes that are no picture still get a place and a caption, and make the eighth photo that
    // completes the second row of four.
    addPhoto(QByteArray("not a picture"));
    ReportFacingPage::ShotsIncluded run;
    const auto v = page(QStringLiteral("11"), run);
    ASSERT_EQ(v->pages().size(), 1);
    const auto& page0 = v->pages()[0];
    ASSERT_EQ(page0.photos.size(), 8);
    // Columns are 135 points wide. The fifth photo starts the second row, 106 points further down,
    // so two rows take the 212 points that push the first clip down.
    EXPECT_EQ(page0.photos[0].caption, QRectF(45, 77, 135, 15));
    EXPECT_EQ(page0.photos[3].caption, QRectF(45 + 3 * 135, 77, 135, 15));
    EXPECT_EQ(page0.photos[4].caption, QRectF(45, 77 + 106, 135, 15));
    EXPECT_EQ(page0.photos[0].captionText, QStringLiteral("12A - 1"));
    // Two photo rows (212 points) above the shot's first row.
    ASSERT_EQ(page0.rows.size(), 1);
    EXPECT_EQ(page0.rows[0].y, 77 + 212);
    // Laying out the page decodes nothing; pictures are decoded when they are drawn.
    EXPECT_EQ(v->photoDecodes(), 0);
    const QString pdf = pdfOf(*v, QStringLiteral("photos.pdf"));
    EXPECT_EQ(v->photoDecodes(), 8);
    pdfOf(*v, QStringLiteral("again.pdf"));
    // A second print uses the decoded pictures again. The unreadable one counts as decoded too, so
    // it is not tried again.
    EXPECT_EQ(v->photoDecodes(), 8);
    EXPECT_EQ(poppler::pageText(pdf, 1).count(QStringLiteral("12A - 1")), 8);
    // The drawn sizes of the three shapes.
    EXPECT_EQ(ReportView::photoSize(QSize(400, 300)), QSizeF(120, 90));
    EXPECT_EQ(ReportView::photoSize(QSize(640, 360)).width(), 135);
    EXPECT_EQ(ReportView::photoSize(QSize(300, 400)).height(), 90);
    // With the variable set, an image of the page is copied there to look at; no check depends on
    // it.
    if (qEnvironmentVariableIsSet("CORVINA_KEEP_PAGE"))
        QFile::copy(poppler::renderPage(pdf, 1, dir.filePath(QStringLiteral("facing"))),
                    qEnvironmentVariable("CORVINA_KEEP_PAGE") + QStringLiteral("-facing.png"));
}

TEST_F(FacingPage, DetailedEditorsLogListsTheDaysClipsSceneByScene)
{
    const Made circled = shot(QStringLiteral("12A"), {f.cameraTypeA}, {scene12}, QStringLiteral("Wide"));
    const Made garden = shot(QStringLiteral("13A"), {f.cameraTypeB}, {scene13}, QStringLiteral("Garden"));
    // Putting this clip on hold leaves scene 13 with no circled take, which the circled-only log
    // below depends on.
    f.exec(QStringLiteral("UPDATE tblClip SET ClipStatus = 'Hold' WHERE ClipID = %1")
               .arg(garden.take.clipIDs[0]));
    // A shot of no current scene is not listed.
    shot(QStringLiteral("99"), {f.cameraTypeC}, {});
    f.setSetting(QStringLiteral("SHOWSHOOTDAYONREPORTS"), QStringLiteral("Y"));
    {
        // The log is built from a day instead of a script page and takes no run, since it is one
        // document by itself.
        ReportFacingPage log(f.production(), theDay(), 0, 1, facingPaper());
        EXPECT_TRUE(log.detailedEditorLog());
        EXPECT_EQ(log.reportTitle(), QStringLiteral("DETAILED EDITOR'S LOG"));
        // Scenes 12 and 13 each start a page, even though their rows would fit on one.
        ASSERT_EQ(log.pages().size(), 2);
        EXPECT_EQ(log.pages()[0].rows.size(), 1);
        EXPECT_EQ(log.pages()[0].rows[0].description, QStringLiteral("Wide"));
        const QString pdf = pdfOf(log, QStringLiteral("log.pdf"));
        const QString text = poppler::pageText(pdf, 1).simplified();
        for (const QString& shown :
             {QStringLiteral("DETAILED EDITOR'S LOG"), QStringLiteral("Day 3 - Main Unit"),
              QStringLiteral("3/14/24"), QStringLiteral("12A")})
            EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << "\n" << text.toStdString();
        // The setting for the shoot day is on, but the header already names the day, so the rows
        // leave it out.
        EXPECT_FALSE(text.contains(QStringLiteral("Shot on Day")));
        EXPECT_FALSE(text.contains(QStringLiteral("99")));
        if (qEnvironmentVariableIsSet("CORVINA_KEEP_PAGE"))
            QFile::copy(poppler::renderPage(pdf, 1, dir.filePath(QStringLiteral("log"))),
                        qEnvironmentVariable("CORVINA_KEEP_PAGE") + QStringLiteral("-log.png"));
    }
    // Circled takes only: the held clip goes.
    f.production()->setEditorLogCircleOnly(1);
    {
        ReportFacingPage log(f.production(), theDay(), 0, 1, facingPaper());
        // Scene 13 has just the held clip, so its whole page goes, not merely the row.
        EXPECT_EQ(log.pages().size(), 1);
    }
    // A day without clips prints one page: header and footer.
    const qint64 empty = f.addShootDay(9, mainUnit, QStringLiteral("Day 9"));
    // The list of shoot days was read before Day 9 was added, so the production is dropped before
    // the day is looked up.
    f.dropProduction();
    std::shared_ptr<ShootDay> emptyDay;
    for (const auto& each : f.production()->shootDays())
        if (each->shootDayID() == empty)
            emptyDay = each;
    ASSERT_TRUE(emptyDay);
    ReportFacingPage none(f.production(), emptyDay, 0, 1, facingPaper());
    // This differs from a facing page, which has no pages when it lists nothing: the log of an
    // empty day still prints.
    EXPECT_EQ(none.knowsPageRange(), 1);
    EXPECT_TRUE(
        poppler::pageText(pdfOf(none, QStringLiteral("none.pdf")), 1).contains(QStringLiteral("Day 9")));
}

TEST_F(FacingPage, PrintingWritesNothingAndGivesEveryRecordBackOnAReadOnlyOrLockedFile)
{
    const Made made = shot(QStringLiteral("12A"), {f.cameraTypeA}, {scene12}, QStringLiteral("Wide"));
    lineFrom(made, 0, parts12[0], scene12);
    const auto texts = [this](const QString& name) {
        // Each call has a run of its own, so a repeated print lists the same clips. The view is
        // gone when the lambda returns, which lets the record counts be compared afterwards.
        ReportFacingPage::ShotsIncluded run;
        const auto v = page(QStringLiteral("11"), run);
        return poppler::pageText(pdfOf(*v, name), 1);
    };
    const QString expected = texts(QStringLiteral("writable.pdf"));
    ASSERT_TRUE(expected.contains(QStringLiteral("12A")));
    // The counts are taken after a first print, so what the production keeps from its first use is
    // in both snapshots. A difference then means that a view kept a record.
    QVariantMap before;
    f.production()->showRetainedObjectCounts(before);
    texts(QStringLiteral("again.pdf"));
    QVariantMap after;
    f.production()->showRetainedObjectCounts(after);
    EXPECT_EQ(after, before);
    EXPECT_EQ(f.production()->staleReleaseCount(), 0);
    for (const bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "locked for sync" : "read-only");
        f.reopenReadOnly(locked);
        // The digest is taken after the reopening, so it measures the printing alone.
        const QByteArray hash = f.fileDigest();
        {
            // The trace keeps writing statements only, and the block ends it and the log view
            // before the file is compared.
            StatementTrace trace(f.production()->database(), StatementTrace::Kept::Writes);
            EXPECT_EQ(texts(QStringLiteral("read-only.pdf")), expected);
            ReportFacingPage log(f.production(), theDay(), 0, 1, facingPaper());
            pdfOf(log, QStringLiteral("log.pdf"));
            // Joining the statements makes a failed check show which ones were run.
            EXPECT_EQ(trace.statements().join(QStringLiteral(" | ")), QString());
        }
        // The statement trace covers SQL on this connection, and the digest covers the bytes of
        // the file itself.
        EXPECT_EQ(f.fileDigest(), hash);
    }
}

TEST_F(FacingPage, ARunInterleavesFacingAndLinedPagesAndListsEachClipOnce)
{
    const Made early = shot(QStringLiteral("12A"), {f.cameraTypeA}, {scene12}, QStringLiteral("Early"));
    // The lines begin on pages 11 and 13, so page 12 has no clip to list and gets no facing page.
    lineFrom(early, 0, parts12[0], scene12);
    const Made late = shot(QStringLiteral("13A"), {f.cameraTypeB}, {scene13}, QStringLiteral("Late"));
    lineFrom(late, 0, part13, scene13);
    // What each printed page is: "facing N" or "lined N".
    const auto kinds = [](const QString& pdf) {
        QStringList out;
        for (int p = 1; p <= poppler::pageCountOf(pdf); ++p) {
            const QString text = poppler::pageText(pdf, p).simplified();
            QString page;
            // Lined pages are known by the action printed on them and facing pages by the page
            // number in their header, so both patterns are tried.
            for (const char* n : {"11", "12", "13"})
                if (text.contains(QStringLiteral("Action on page %1.").arg(QLatin1String(n))) ||
                    text.contains(QStringLiteral("Page: %1 (").arg(QLatin1String(n))))
                    page = QString::fromLatin1(n);
            out << (text.contains(QStringLiteral("SCRIPT FACING PAGE")) ? QStringLiteral("facing ")
                                                                        : QStringLiteral("lined ")) +
                       page;
        }
        return out;
    };
    // The scenes are retained before the first count and released after the last one, so the
    // test's own hold does not show as a difference.
    QList<std::shared_ptr<Scene>> scenes;
    f.production()->retainScenesCurrent(scenes);
    QVariantMap before;
    f.production()->showRetainedObjectCounts(before);
    {
        const QString path = dir.filePath(QStringLiteral("run.pdf"));
        ReportPdfFile file(path, facingPaper());
        ScriptPagesPrintRun run(f.production(), nullptr, 0, {}, facingPaper(), facingPaper(), file);
        QStringList told;
        // Progress is told once per script page, not per printed sheet: three calls for the five
        // sheets of this run.
        run.setProgress([&](const QString& page, qsizetype done, qsizetype total) {
            told << QStringLiteral("%1 %2/%3").arg(page).arg(done).arg(total);
        });
        // Pages 11 and 13 give a facing and a lined sheet each, page 12 a lined one alone, which
        // makes five.
        EXPECT_EQ(run.printScenes(scenes), 5);
        ASSERT_TRUE(file.commit().ok);
        EXPECT_EQ(told, (QStringList{"11 1/3", "12 2/3", "13 3/3"}));
        EXPECT_EQ(kinds(path), (QStringList{"facing 11", "lined 11", "lined 12", "facing 13", "lined 13"}));
        logtest::expectOnlyReportFaces(path);
    }
    {
        const QString path = dir.filePath(QStringLiteral("slice.pdf"));
        ReportPdfFile file(path, facingPaper());
        ScriptPagesPrintRun run(f.production(), nullptr, 0, {}, facingPaper(), facingPaper(), file);
        // Starting at page 12 does not bring in clip 12A, because its camera line ties it to page
        // 11. Clips without a line would move along.
        EXPECT_EQ(run.printPages({QStringLiteral("12"), QStringLiteral("13")}), 3);
        ASSERT_TRUE(file.commit().ok);
        EXPECT_EQ(kinds(path), (QStringList{"lined 12", "facing 13", "lined 13"}));
    }
    {
        // Facing pages alone where no clip begins: nothing to commit.
        ReportPdfFile file(dir.filePath(QStringLiteral("none.pdf")), facingPaper());
        ScriptPagesPrintRun run(f.production(), nullptr, 0, {true, ScriptPagesPrintRun::LinedPages::None},
                                facingPaper(), facingPaper(), file);
        // Lined pages are turned off and page 12 has no clip to list, so the answer of 0 tells the
        // caller to leave the file uncommitted.
        EXPECT_EQ(run.printPages({QStringLiteral("12")}), 0);
        EXPECT_EQ(file.pageCount(), 0);
    }
    {
        // The open production's own file is refused before any page is made.
        ReportPdfFile file(f.file().path(), facingPaper());
        ScriptPagesPrintRun run(f.production(), nullptr, 0, {}, facingPaper(), facingPaper(), file);
        EXPECT_EQ(run.printScenes(scenes), 0);
        EXPECT_FALSE(run.refusal().isEmpty());
        EXPECT_EQ(file.pageCount(), 0);
    }
    // Every record the runs' views held is given back.
    QVariantMap after;
    // The runs and their views ended with their blocks above, so anything still held here was not
    // given back.
    f.production()->showRetainedObjectCounts(after);
    EXPECT_EQ(after, before);
    EXPECT_EQ(f.production()->staleReleaseCount(), 0);
    f.production()->releaseScenes(scenes, false);
}
