// The daily logs' rows, texts, heights and pages as data.
#include "LogTestSupport.h"
#include "Shared_Classes/Database_Classes/Clip.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "platform/print/ReportFonts.h"
#include "platform/print/ReportPrinting.h"
#include "platform/print/TextMetrics.h"
#include "queries/CompleteClip.h"
#include "queries/TakeRunText.h"
#include "reports/logs/ReportEditorLog.h"
#include "reports/logs/ReportEditorLogRed.h"
#include "reports/logs/ReportTimecodeLog.h"
#include "store/Production.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QMap>

#include <algorithm>

namespace
{

using logtest::LogTest;

class DailyLogLayoutTest : public LogTest
{
protected:
    QList<qint64> setups(const QList<std::shared_ptr<CompleteClip>>& rows)
    {
        QList<qint64> numbers;
        for (const auto& row : rows)
            numbers.append(row->setupNumber());
        return numbers;
    }
    // A clip without a status appears as an empty text, so the list keeps one entry per row.
    QStringList statuses(const QList<std::shared_ptr<CompleteClip>>& rows)
    {
        QStringList result;
        for (const auto& row : rows)
            result.append(row->clip()->clipStatus().value_or(QString()));
        return result;
    }
    // The notes are written past the production, straight into every shoot day, and the production
    // is dropped so that the next production() reads them afresh. Reports built on the old one
    // must have ended before this is called.
    void setNotes(const QString& notes)
    {
        testdb::rows(f.db(), QStringLiteral("UPDATE tblShootDay SET EditorNotes = ?"), {notes});
        f.dropProduction();
    }
};

TEST_F(DailyLogLayoutTest, SetupNumbers)
{
    // S1 on A and B; S2's camera B shares S1's camera B; S3's camera names S4's camera, further down.
    const auto s1 = shot(QStringLiteral("1"), QStringLiteral("one"), {typeA, typeB});
    takes(s1, 1, 0);
    const auto s2 = shot(QStringLiteral("2"), QStringLiteral("two"), {typeA, typeB});
    takes(s2, 1, 10);
    const auto s3 = shot(QStringLiteral("3"), QStringLiteral("three"));
    takes(s3, 1, 20);
    const auto s4 = shot(QStringLiteral("4"), QStringLiteral("four"));
    takes(s4, 1, 30);
    // A camera's SetupID names the camera whose setup it shares, here S1's camera B. Row 2B
    // therefore repeats number 2 instead of getting a new one.
    f.exec(QStringLiteral("UPDATE tblCamera SET SetupID = %1 WHERE CameraID = %2")
               .arg(s1.cameraIDs[1])
               .arg(s2.cameraIDs[1]));
    // This link points forward, to a camera whose row comes later. Both rows must still agree, and
    // they do on 5; number 4 is never given out.
    f.exec(QStringLiteral("UPDATE tblCamera SET SetupID = %1 WHERE CameraID = %2")
               .arg(s4.cameraIDs[0])
               .arg(s3.cameraIDs[0]));
    ReportEditorLog log(production(), shootDay(), 0, 1, letter());
    // Rows: 1A 1B 2A 2B 3A 4A.
    EXPECT_EQ(setups(log.editorLog()), (QList<qint64>{1, 2, 3, 2, 5, 5}));
    ReportTimecodeLog byRoll(production(), shootDay(), 0, 2, letter(), false);
    // Sorted by roll, the rows may come in another order, so only the numbers themselves are
    // compared. They must be the same as in the log above, whatever the sorting.
    QList<qint64> sorted = setups(byRoll.editorLog());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (QList<qint64>{1, 2, 2, 3, 5, 5}));
}

TEST_F(DailyLogLayoutTest, CircleOnlyFilters)
{
    const auto s1 = shot(QStringLiteral("1"), QStringLiteral("one"));
    takes(s1, 1, 0, QStringLiteral("Circle"));
    const auto s2 = shot(QStringLiteral("2"), QStringLiteral("two"));
    takes(s2, 1, 10, QStringLiteral("Hold"));
    const auto s3 = shot(QStringLiteral("3"), QStringLiteral("three"));
    takes(s3, 1, 20, QStringLiteral("Active"));
    const auto s4 = shot(QStringLiteral("4"), QStringLiteral("four"));
    takes(s4, 1, 30, QStringLiteral("Circle"));
    // The flag is set on the production and picked up when a log is built, so it must be set
    // before the constructor runs.
    production()->setEditorLogCircleOnly(1);
    ReportEditorLog daily(production(), shootDay(), 0, 1, letter());
    EXPECT_EQ(statuses(daily.editorLog()), (QStringList{QStringLiteral("Circle"), QStringLiteral("Circle")}));
    EXPECT_EQ(setups(daily.editorLog()), (QList<qint64>{1, 4})); // numbered before the filter

    // The red log's filter is wider than the daily log's: values 1 and 2 both keep the held take
    // as well, and 0 keeps everything.
    const QStringList circleAndHold{QStringLiteral("Circle"), QStringLiteral("Hold"),
                                    QStringLiteral("Circle")};
    for (const auto& [flag, expected] :
         {std::pair{qint64(1), circleAndHold}, std::pair{qint64(2), circleAndHold},
          std::pair{qint64(0), QStringList{QStringLiteral("Circle"), QStringLiteral("Hold"),
                                           QStringLiteral("Active"), QStringLiteral("Circle")}}}) {
        // The red log follows its own flag. The daily log's flag is still 1 here, yet with 0 the
        // active take appears.
        production()->setEditorLogRedCircleOnly(flag);
        ReportEditorLogRed red(production(), shootDay(), 0, 1, letter());
        EXPECT_EQ(statuses(red.editorLog()), expected) << flag;
    }
    production()->setTimecodeCircleOnly(1);
    EXPECT_EQ(ReportTimecodeLog(production(), shootDay(), 0, 1, letter(), false).editorLog().size(), 2);
    // With the last argument true, the same flag does not filter, and all four takes stay in.
    EXPECT_EQ(ReportTimecodeLog(production(), shootDay(), 0, 1, letter(), true).editorLog().size(), 4);
}

TEST_F(DailyLogLayoutTest, DescriptionsAndTakeTexts)
{
    // Both settings are made before the first log is built. The value 7 is the take type that take
    // 5 is given further down.
    f.setSetting(QStringLiteral("SHOWSCENENUMBERSONREPORTS"), QStringLiteral("Y"));
    f.setSetting(QStringLiteral("PICKUPTAKETYPE"), QStringLiteral("7"));
    const auto s1 = shot(QStringLiteral("1"), QStringLiteral("X"));
    f.addShotScene(s1.shotID, scene12A, 2);
    takes(s1, 3, 0);
    // The camera setting's own description Y takes the place of the shot's X in the log.
    testdb::rows(
        f.db(),
        QStringLiteral("UPDATE tblCameraSetting SET EditorDescription = 'Y' WHERE CameraSettingID = ?"),
        {s1.cameraSettingIDs[0]});
    // Take 4 in two runs (two clips on one camera), then a pick-up take in two runs.
    const qint64 take4 = f.addTake(s1.shotID, 4);
    // Each run links the take to the same camera setting again and adds a clip of its own. Two
    // clips of one take on one camera are what makes the numbers read 4.1 and 4.2.
    for (int run = 0; run < 2; ++run) {
        fixture::ClipValues clip;
        clip.start = QStringLiteral("03/14/2024 10:0%1:00").arg(run);
        f.addClip(f.addTakeCameraSetting(take4, s1.cameraSettingIDs[0]), clip);
    }
    const qint64 take5 = f.addTake(s1.shotID, 5);
    // Type 7 matches the pick-up setting, so both runs of this take are marked PU, while take 4
    // stays unmarked.
    f.exec(QStringLiteral("UPDATE tblTake SET TakeTypeID = 7 WHERE TakeID = %1").arg(take5));
    for (int run = 0; run < 2; ++run) {
        fixture::ClipValues clip;
        clip.start = QStringLiteral("03/14/2024 10:1%1:00").arg(run);
        f.addClip(f.addTakeCameraSetting(take5, s1.cameraSettingIDs[0]), clip);
    }
    {
        // The log lives in its own block so that it ends before the production is dropped below.
        ReportEditorLog log(production(), shootDay(), 0, 1, letter());
        QStringList texts;
        for (const auto& layout : log.rowLayouts())
            texts.append(layout.takeText);
        // The first three rows are takes 1 to 3 with one run each, so the takes with two runs
        // begin at index 3.
        EXPECT_EQ(texts.mid(3), (QStringList{QStringLiteral("4.1"), QStringLiteral("4.2"),
                                             QStringLiteral("5.1 PU"), QStringLiteral("5.2 PU")}));
        EXPECT_EQ(log.rowLayouts().at(0).description, QStringLiteral("Scene(s): 12, 12A\nY"));
        // One setting: every row carries Y; after the first, repeats leave the cell empty.
        EXPECT_EQ(log.rowLayouts().at(1).description, QString());
        // Only the first row of a shot starts it; the rows after it belong to the same shot.
        EXPECT_TRUE(log.rowLayouts().at(0).startsShot);
        EXPECT_FALSE(log.rowLayouts().at(1).startsShot);
    }

    // Without a pick-up type no run is marked: take 4 of type 0 reads as the day lists read it.
    f.setSetting(QStringLiteral("PICKUPTAKETYPE"), QStringLiteral("0"));
    // A new production is needed to read the changed setting.
    f.dropProduction();
    ReportEditorLog plain(production(), shootDay(), 0, 1, letter());
    QStringList texts;
    for (const auto& layout : plain.rowLayouts())
        texts.append(layout.takeText);
    EXPECT_EQ(texts.mid(3, 2), (QStringList{QStringLiteral("4.1"), QStringLiteral("4.2")}));
    // The log's texts must match those of takeNumbersWithRuns row for row, so that the two ways of
    // numbering runs cannot drift apart.
    EXPECT_EQ(texts, takeNumbersWithRuns(plain.editorLog()));
}

TEST_F(DailyLogLayoutTest, SceneLogsAlwaysNameTheScenesAndDailyLogsFollowTheSetting)
{
    // This setting stays on for all cases, but only the log of one scene shows the shoot day in
    // its description; the log of all scenes leaves it out.
    f.setSetting(QStringLiteral("SHOWSHOOTDAYONREPORTS"), QStringLiteral("Y"));
    const auto wide = shot(QStringLiteral("1"), QStringLiteral("Wide on Anna"));
    f.addShotScene(wide.shotID, scene12A, 2);
    takes(wide, 1, 0);
    // The scene stays retained for the whole loop, because each pass builds a log from it, and is
    // released after the last one.
    QList<std::shared_ptr<Scene>> scenes;
    production()->retainScene(scenes, scene12);
    const QString named = QStringLiteral("Scene(s): 12, 12A\nWide on Anna");
    const QString plain = QStringLiteral("Wide on Anna");
    // The first row's description on each log, by the setting (unset first).
    struct Case {
        const char* setting;
        QString daily;
    };
    // The unset case has to come first: once the setting has been written, the later cases only
    // overwrite it and nothing removes it.
    for (const Case& c : {Case{nullptr, plain}, Case{"N", plain}, Case{"Y", named}}) {
        SCOPED_TRACE(c.setting ? c.setting : "unset");
        if (c.setting)
            f.setSetting(QStringLiteral("SHOWSCENENUMBERSONREPORTS"), QString::fromLatin1(c.setting));
        const ReportEditorLog byScene(production(), letter());
        const ReportEditorLog oneScene(production(), scenes.value(0), letter());
        EXPECT_EQ(byScene.rowLayouts().at(0).description, named);
        // The scenes and the day stand above the shot's own text, with an empty line between them,
        // whatever the scene-number setting says.
        EXPECT_EQ(oneScene.rowLayouts().at(0).description,
                  QStringLiteral("Scene(s): 12, 12A\n\nShot on Day: Day 3\nWide on Anna"));
        const ReportEditorLog daily(production(), shootDay(), 0, 1, letter());
        const ReportEditorLogRed red(production(), shootDay(), 0, 1, letter());
        const ReportTimecodeLog timecode(production(), shootDay(), 0, 1, letter(), false);
        EXPECT_EQ(daily.rowLayouts().at(0).description, c.daily);
        // For the red and the timecode log the text is asked for directly by clip, since only the
        // editor log's row layouts are used here.
        EXPECT_EQ(red.descriptionText(*red.editorLog().at(0)), c.daily);
        EXPECT_EQ(timecode.descriptionText(*timecode.editorLog().at(0)), c.daily);
    }
    production()->releaseScenes(scenes, false);
}

TEST_F(DailyLogLayoutTest, ColumnsTextsAndMarksStayInsideTheTable)
{
    // Shots of short and long descriptions and comments; takes circled, held and plain on cameras
    // A and B, each clip on a camera roll, so that every kind of mark is drawn.
    struct ShotCase {
        const char* slates;
        int descriptionLines;
        int commentLines;
        bool twoCameras;
    };
    // The cases range from no description at all to 12 lines, and from no comment to 20 lines, so
    // either of the two texts can be the one that sets a row's height.
    const ShotCase shots[] = {
        {"1", 1, 0, true}, {"2", 3, 1, true}, {"3", 12, 20, false}, {"44A/44B", 0, 4, false}};
    const qint64 rollA = f.addCameraRoll(typeA, QStringLiteral("A001"));
    // The minute runs on over all shots, so no two clips start together. The 18 clips use minutes
    // 00 to 17, padded to two digits.
    int minute = 0;
    for (const ShotCase& c : shots) {
        QStringList words;
        for (int line = 0; line < c.descriptionLines; ++line)
            words << QStringLiteral("Line %1 of the description").arg(line);
        const auto setup = shot(QString::fromLatin1(c.slates), words.join(QLatin1Char('\n')),
                                c.twoCameras ? QList<qint64>{typeA, typeB} : QList<qint64>{typeA});
        int take = 0;
        for (const char* status : {"Circle", "Hold", "Active"}) {
            QList<fixture::ClipValues> clips;
            // One clip per camera, in the order of the setup's cameras, as addTakeWithClips is
            // given them.
            for (qsizetype k = 0; k < setup.cameraIDs.size(); ++k) {
                fixture::ClipValues clip;
                clip.status = QString::fromLatin1(status);
                clip.start =
                    QStringLiteral("03/14/2024 10:%1:0%2").arg(minute++, 2, 10, QLatin1Char('0')).arg(k);
                clip.cameraRollID = rollA;
                clip.soundRoll = QStringLiteral("12");
                clips.append(clip);
            }
            const fixture::TakeSetup t = f.addTakeWithClips(setup, ++take, clips);
            // The last newline is chopped off so that four repeats make four lines and not an
            // empty fifth. With no repeats the text is empty and nothing is chopped.
            for (const qint64 clip : t.clipIDs)
                testdb::rows(
                    f.db(), QStringLiteral("UPDATE tblClip SET TechnicalComments = ? WHERE ClipID = ?"),
                    {QStringLiteral("a comment\n").repeated(c.commentLines).chopped(c.commentLines ? 1 : 0),
                     clip});
        }
    }
    testdb::rows(f.db(), QStringLiteral("UPDATE tblCameraSetting SET Lens = '135mm'"));
    // The comments and lenses were written by SQL, so the production is dropped to have them read
    // again.
    f.dropProduction();

    // A wider left margin leaves the columns less room, and A4 is narrower still. The table must
    // hold together on all three forms.
    PrintInfo creatorsLetter = letter();
    creatorsLetter.left = 45;
    PrintInfo creatorsA4 = creatorsLetter;
    creatorsA4.width = 595.44;
    creatorsA4.height = 841.68;
    QImage device(1, 1, QImage::Format_ARGB32);
    // 2835 dots per metre are 72 dots per inch, so one pixel of the metrics equals one point of
    // the page.
    device.setDotsPerMeterX(2835);
    device.setDotsPerMeterY(2835);
    const QFontMetricsF headingMetrics(ReportFonts::helvetica(8), &device);
    // Must match the font the descriptions are laid out in, because the heights below are measured
    // with it, wrapped at 156 points.
    const QFont font = ReportFonts::helvetica(10);
    for (const PrintInfo& info : {letter(), creatorsLetter, creatorsA4}) {
        // Both kinds of editor log are checked: the one of a single day and the one of all scenes.
        const std::unique_ptr<ReportEditorLog> logs[] = {
            std::make_unique<ReportEditorLog>(production(), shootDay(), 0, 1, info),
            std::make_unique<ReportEditorLog>(production(), info)};
        for (const auto& log : logs) {
            SCOPED_TRACE(QStringLiteral("%1 wide, left %2, type %3")
                             .arg(info.width)
                             .arg(info.left)
                             .arg(log->reportType())
                             .toStdString());
            const double L = info.left;
            // On paper too narrow for the columns, the border follows the columns' full width
            // instead of the right margin.
            const double border = log->rightBorder();
            // The border stays at the right margin where the paper leaves the columns room.
            EXPECT_EQ(border, std::max(info.width - info.right, L + ReportEditorLog::columnsWidth));
            const QList<double> lines = log->columnLines();
            ASSERT_FALSE(lines.isEmpty());
            EXPECT_EQ(lines.last(), border);
            // The search for a mark's neighbouring lines below relies on this order.
            EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end()));
            for (const ReportEditorLog::Heading& heading : log->headings(0)) {
                // The heading's measured text is checked, not its rectangle: a centred text wider
                // than its rectangle sticks out on both sides.
                const double width = headingMetrics.horizontalAdvance(heading.text);
                const double left =
                    heading.centred ? heading.rect.center().x() - width / 2 : heading.rect.x();
                EXPECT_GE(left, L) << heading.text.toStdString();
                EXPECT_LE(left + width, border) << heading.text.toStdString();
            }
            // Counts the marks actually seen. Without it the checks below would pass just as well
            // if no mark were laid out at all.
            int marks = 0;
            for (const ReportEditorLog::RowLayout& row : log->rowLayouts()) {
                const ReportEditorLog::RowCells cells = log->rowCells(row);
                for (const QRectF& cell :
                     {cells.slate, cells.take, cells.description, cells.cameraRoll, cells.soundRoll,
                      cells.time, cells.lens, cells.comments, cells.setup}) {
                    // Null rectangles are cells without a place in this row, and there is nothing
                    // to compare for them.
                    if (cell.isNull())
                        continue;
                    EXPECT_GE(cell.left(), L);
                    EXPECT_LE(cell.right(), border);
                }
                // Every text ends above the row's bottom line.
                EXPECT_LE(cells.description.y() + TextMetrics::heightForWidth(row.description, 156, font),
                          row.rect.bottom());
                // Every mark lies inside the 1-point lines of the cell around it.
                for (const QRectF& mark : {row.statusMark, row.cameraRollMark, row.soundRollMark}) {
                    // Most rows lack at least one of the three marks: an active take has no status
                    // mark, and a roll is marked only where it first appears.
                    if (mark.isEmpty())
                        continue;
                    ++marks;
                    const double x = mark.center().x();
                    // Finds the column lines on either side of the mark's centre, starting from
                    // the table's own edges. As the lines ascend, the last one at or left of the
                    // centre is the nearest.
                    double before = L;
                    double after = border;
                    for (const double line : lines) {
                        if (line <= x)
                            before = line;
                        else if (line < after)
                            after = line;
                    }
                    // Half a point is the half of a 1-point line that reaches into the cell, so a
                    // mark may touch the line but not run into it.
                    EXPECT_GE(mark.left(), before + 0.5) << mark.x();
                    EXPECT_LE(mark.right(), after - 0.5) << mark.x();
                    EXPECT_GE(mark.top(), row.rect.top() + 0.5);
                    EXPECT_LE(mark.bottom(), row.rect.bottom() - 0.5);
                }
            }
            // The circled and held takes of each shot and camera, the roll's first row and the
            // sound roll's: 1A, 1B, 2A, 2B, 3, 44A/44B circled and held, plus two roll ovals.
            EXPECT_EQ(marks, 6 * 2 + 2);
        }
    }
}

TEST_F(DailyLogLayoutTest, RowHeightsAndPages)
{
    // One-line rows: 18 each; Letter gives 625 points a page from y 77, page 2 from 869.
    for (int s = 0; s < 40; ++s)
        takes(shot(QString::number(100 + s), QStringLiteral("d%1").arg(s)), 1, s);
    // With 40 rows, 34 stand on the first page and 6 on the second.
    ReportEditorLog log(production(), shootDay(), 0, 1, letter());
    EXPECT_FLOAT_EQ(log.tableRoom(), 625);
    const auto& rows = log.rowLayouts();
    EXPECT_EQ(rows.front().rect.y(), 77);
    EXPECT_EQ(rows.front().rect.height(), 18);
    // 625 / 18: 34 rows on page 1.
    EXPECT_EQ(rows.at(33).page, 0);
    EXPECT_EQ(rows.at(34).page, 1);
    // 792 for the first page plus the same 77 that page 1 starts with.
    EXPECT_EQ(rows.at(34).rect.y(), 869);
    EXPECT_EQ(log.pageCount(), 2);
    const QString path = tempPath(QStringLiteral("rows.pdf"));
    ASSERT_TRUE(logtest::writeLog(log, path));
    EXPECT_EQ(logtest::pageCountOf(path), 2);
    // The descriptions count from d0, so d34 is the thirty-fifth row, the first one on page 2.
    EXPECT_TRUE(logtest::pageText(path, 2).contains(QLatin1String("d34")));
}

TEST_F(DailyLogLayoutTest, ARowTallerThanAPageGoesOnOnTheNextPage)
{
    // Taller than a page's room: the first row fills page 1 and goes on at the top of page 2 with
    // the rest of its description; a second such row after a short one starts page 3.
    const QString description = QStringLiteral("line\n").repeated(70);
    takes(shot(QStringLiteral("1"), description), 1, 0);
    takes(shot(QStringLiteral("2"), QStringLiteral("short")), 1, 10);
    takes(shot(QStringLiteral("3"), description), 1, 20);
    ReportEditorLog log(production(), shootDay(), 0, 1, letter());
    // One laid-out piece of a row: the row it belongs to, whether it continues that row, its page
    // counted from 0, and its top in the report's running y.
    struct Piece {
        qsizetype row;
        bool continued;
        int page;
        double top;
    };
    // Three rows give five pieces. Row 0 ends on page 2 with 94 points and row 1 follows right
    // below. Row 2 would not fit in what is left there, so it starts on page 3 and continues on
    // page 4.
    const Piece pieces[] = {{0, false, 0, 77},
                            {0, true, 1, 792 + 77},
                            {1, false, 1, 792 + 77 + 94}, // after the 9 lines left of row 0
                            {2, false, 2, 2 * 792 + 77},
                            {2, true, 3, 3 * 792 + 77}};
    // An assertion rather than an expectation, as the loop reads one layout for each expected
    // piece.
    ASSERT_EQ(log.rowLayouts().size(), std::size(pieces));
    for (size_t i = 0; i < std::size(pieces); ++i) {
        const auto& layout = log.rowLayouts().at(i);
        EXPECT_EQ(layout.row, pieces[i].row) << i;
        EXPECT_EQ(layout.continued, pieces[i].continued) << i;
        EXPECT_EQ(layout.page, pieces[i].page) << i;
        EXPECT_EQ(layout.rect.y(), pieces[i].top) << i;
    }
    // The first piece fills its page's room; the pieces print the description whole.
    EXPECT_EQ(log.rowLayouts().front().rect.bottom(), 77 + 625);
    // The newline where the text is split belongs to neither piece, so one is put back when they
    // are joined.
    EXPECT_EQ(log.rowLayouts().at(0).description + QLatin1Char('\n') + log.rowLayouts().at(1).description,
              description);
    EXPECT_EQ(log.pageCount(), 4);
}

TEST_F(DailyLogLayoutTest, NotesGetPagesOfTheirOwn)
{
    // A day without clips: the notes from page 2.
    setNotes(QStringLiteral("Short note."));
    {
        ReportEditorLog log(production(), shootDay(), 0, 1, letter());
        // Counted from 0, so this is page 2. Page 1 stays even though the day has no rows.
        EXPECT_EQ(log.notesStartOnPage(), 1);
        EXPECT_EQ(log.pageCount(), 2);
    }
    // About one and a half notes pages (a notes page holds 64 lines of 10 points): two pages, the
    // second starting where the first stopped, "(" kept.
    QString notes;
    for (int i = 0; i < 95; ++i)
        notes += QStringLiteral("Line %1 of the notes (with an aside)\n").arg(i);
    setNotes(notes);
    {
        // The logs give their rows back to the production, so they end before its notes change.
        ReportEditorLog log(production(), shootDay(), 0, 1, letter());
        ASSERT_EQ(log.notes().parts().size(), 2);
        EXPECT_EQ(log.pageCount(), 3);
        // Newlines are left out of the comparison, so one may be lost at the page break, but no
        // other character may.
        EXPECT_EQ(log.notes().parts().join(QString()).remove(QLatin1Char('\n')),
                  QString(notes).remove(QLatin1Char('\n')));
        ReportTimecodeLog timecode(production(), shootDay(), 0, 1, letter(), false);
        EXPECT_EQ(timecode.pageCount(), 3);

        // Printing only the second notes page prints its part.
        const QString path = tempPath(QStringLiteral("notes.pdf"));
        ReportPdfFile file(path, letter());
        // Page 3 is the second notes page, after the one page of rows and the first notes page.
        // Printed alone, it becomes page 1 of the PDF.
        file.append(log, 3, 3);
        ASSERT_TRUE(file.commit().ok);
        logtest::expectOnlyReportFaces(path);
        EXPECT_TRUE(logtest::pageText(path, 1).contains(QLatin1String("Line 94 of the notes")));
    }

    // A part that ends just before "(" is followed by one that starts with it.
    QString parens;
    // One long line without newlines, so that the page breaks have to fall between words, some of
    // them beside a parenthesis.
    for (int i = 0; i < 200; ++i)
        parens += QStringLiteral("word%1 (aside%1) ").arg(i);
    setNotes(parens);
    ReportEditorLog carried(production(), shootDay(), 0, 1, letter());
    ASSERT_GE(carried.notes().parts().size(), 1);
    for (qsizetype i = 1; i < carried.notes().parts().size(); ++i) {
        const QString& part = carried.notes().parts().at(i);
        const QString& before = carried.notes().parts().at(i - 1);
        if (before.endsWith(QLatin1Char(' ')) && parens.indexOf(before + part.left(1)) >= 0 &&
            part.startsWith(u'('))
            SUCCEED();
    }
    // Here nothing is stripped before comparing: every blank and every parenthesis must survive
    // the breaks.
    EXPECT_EQ(carried.notes().parts().join(QString()), parens);
}

TEST_F(DailyLogLayoutTest, TimecodePages)
{
    // Blocks of 33 + 18 + 18: nine fill 621 of 625, the tenth starts page 2.
    for (int s = 0; s < 10; ++s)
        takes(shot(QString::number(s + 1), QStringLiteral("d%1").arg(s)), 1, s);
    // One take per shot gives one block each: 9 x 69 = 621 fits into 625, while a tenth would need
    // 690.
    ReportTimecodeLog log(production(), shootDay(), 0, 1, letter(), false);
    EXPECT_EQ(log.tableRoom(), 625);
    const auto& blocks = log.blockLayouts();
    EXPECT_EQ(blocks.at(0).y[0], 77);
    // The block's three rows lie directly under one another: 77 + 33 = 110, and 110 + 18 = 128.
    EXPECT_EQ(blocks.at(0).y[1], 110);
    EXPECT_EQ(blocks.at(0).y[2], 128);
    EXPECT_EQ(blocks.at(8).page[2], 0);
    EXPECT_EQ(blocks.at(9).page[0], 1);
    EXPECT_EQ(blocks.at(9).y[0], 869);
    EXPECT_EQ(log.pageCount(), 2);

    PrintInfo a4 = letter();
    a4.width = 595.44;
    a4.height = 841.68;
    // A4 is 49.68 points taller than Letter, and the room grows by the whole 49, from 625 to 674.
    EXPECT_EQ(ReportTimecodeLog(production(), shootDay(), 0, 1, a4, false).tableRoom(), 674);
}

TEST_F(DailyLogLayoutTest, TimecodeBlockTallerThanThePage)
{
    // The block is taller than a page: it starts page 2, leaving page 1 with header and footer, and
    // its third row goes on to page 3, which is counted.
    const auto s1 = shot(QStringLiteral("1"), QStringLiteral("first\n").repeated(40));
    takes(s1, 1, 0);
    // The long comment makes the third row tall as well; together with the 40 description lines,
    // the block cannot fit on a single page.
    testdb::rows(f.db(), QStringLiteral("UPDATE tblClip SET TechnicalComments = ?"),
                 {QStringLiteral("note\n").repeated(50)});
    f.dropProduction();
    ReportTimecodeLog log(production(), shootDay(), 0, 1, letter(), false);
    const auto& block = log.blockLayouts().at(0);
    // The pages count from 0, so the first two rows are on page 2 and the third on page 3.
    EXPECT_EQ(block.page[0], 1);
    EXPECT_EQ(block.page[1], 1);
    EXPECT_EQ(block.page[2], 2);
    const QString path = tempPath(QStringLiteral("tall.pdf"));
    ASSERT_TRUE(logtest::writeLog(log, path));
    // The PDF must have as many pages as the log announces; an uncounted page for the running-on
    // row would show up here.
    EXPECT_EQ(logtest::pageCountOf(path), int(log.pageCount()));
    EXPECT_EQ(log.pageCount(), 3);
}

TEST_F(DailyLogLayoutTest, PhotoStrips)
{
    const QList<QSize> sizes{{300, 400}, {400, 300}, {1920, 1080}};
    // These pictures fit into 135 by 90: 1920 x 1080 is bound by its width, and 1080 x 135 / 1920
    // gives 75.9375.
    const QList<QSizeF> drawn{{67.5, 90}, {120, 90}, {135, 75.9375}};
    for (qsizetype i = 0; i < sizes.size(); ++i)
        EXPECT_EQ(ReportTimecodeLog::photoSize(sizes[i]), drawn[i]);

    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    // Four photos fill one strip row exactly, five need a second row and nine a third.
    const QList<int> photoCounts{4, 5, 9};
    for (qsizetype s = 0; s < photoCounts.size(); ++s) {
        const auto setup = shot(QString::number(s + 1), QStringLiteral("d"));
        const fixture::TakeSetup take = f.addTakeWithClips(
            setup, 1,
            {fixture::ClipValues{
                QStringLiteral("Active"), QStringLiteral("03/14/2024 09:0%1:00").arg(s), 0, {}, {}}});
        // The second photo of each take gets an empty picture. It still takes up a cell, so all 4
        // + 5 + 9 = 18 photos are laid out.
        for (int k = 0; k < photoCounts[s]; ++k)
            testdb::rows(f.db(), QStringLiteral("INSERT INTO tblTakePhoto (TakeID, Photo) VALUES (?, ?)"),
                         {take.takeID, k == 1 ? QVariant(QByteArray()) : QVariant(jpeg)});
    }
    // Taken before the log is built, to see afterwards how many photo records it left behind in
    // the production.
    const qint64 before = production()->takePhotos().size();
    {
        ReportTimecodeLog log(production(), shootDay(), 0, 1, letter(), true);
        const auto& blocks = log.blockLayouts();
        // Strips of 96 per row of four: 96, 192 and 288 points above each take's block.
        EXPECT_EQ(blocks.at(0).y[0], 77 + 96);
        // The first take's strip of 96 and block of 69 come first, then the two strip rows for
        // five photos.
        EXPECT_EQ(blocks.at(1).y[0], 77 + 96 + 69 + 192);
        // The third take's 192 estimated and its block do not fit the 199 left: a new page, where
        // its nine photos use three strip rows.
        EXPECT_EQ(blocks.at(2).page[0], 1);
        // Three strip rows of 96 push the block 288 points below the top of the new page.
        EXPECT_EQ(blocks.at(2).y[0], 869 + 288);
        const auto& photos = log.photoLayouts();
        ASSERT_EQ(photos.size(), 18u);
        // Index 8 is reached after the first take's four photos and four of the second take's.
        EXPECT_EQ(photos.at(4 + 4).x, 35); // the fifth photo of the second take opens row 2
        EXPECT_EQ(photos.at(4 + 4).y, photos.at(4).y + 96);
        const QString path = tempPath(QStringLiteral("photos.pdf"));
        ASSERT_TRUE(logtest::writeLog(log, path));
        EXPECT_EQ(logtest::pageCountOf(path), int(log.pageCount()));
    }
    EXPECT_LE(production()->takePhotos().size(), before + 18);
}

// Sorted by roll, each take shows its photos again among the clips of its second camera's roll:
// the PDF holds each picture once however often it is drawn.
TEST_F(DailyLogLayoutTest, APhotoShownOnTwoRollsIsEmbeddedOnce)
{
    const qint64 rollA = f.addCameraRoll(typeA, QStringLiteral("A1"));
    const qint64 rollB = f.addCameraRoll(typeB, QStringLiteral("B1"));
    const auto setup = shot(QStringLiteral("7"), QStringLiteral("two cameras"), {typeA, typeB});
    // Two sizes that differ from each other let the pictures be told apart in the PDF by their
    // dimensions. They are listed with the smaller width first, which the last comparison relies
    // on.
    QList<QSize> sizes{{48, 36}, {52, 39}};
    for (int t = 1; t <= 2; ++t) {
        const QString start = QStringLiteral("03/14/2024 09:0%1:00").arg(t);
        fixture::ClipValues a;
        a.start = start;
        a.cameraRollID = rollA;
        // Camera B's clip copies the start time, so the two clips differ only in their roll.
        fixture::ClipValues b = a;
        b.cameraRollID = rollB;
        const fixture::TakeSetup take = f.addTakeWithClips(setup, t, {a, b});
        QImage image(sizes.at(t - 1), QImage::Format_RGB32);
        image.fill(t == 1 ? Qt::darkRed : Qt::darkGreen);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG");
        testdb::rows(f.db(), QStringLiteral("INSERT INTO tblTakePhoto (TakeID, Photo) VALUES (?, ?)"),
                     {take.takeID, jpeg});
    }
    ReportTimecodeLog log(production(), shootDay(), 0, 2, letter(), true);
    // Two takes, each shown under both rolls, make four drawings.
    ASSERT_EQ(log.photoLayouts().size(), 4u);
    const QString path = tempPath(QStringLiteral("by roll.pdf"));
    ASSERT_TRUE(logtest::writeLog(log, path));
    // pdfimages lists each drawing of an image, "page num type width height color comp bpc enc
    // interp object ID ...", after two heading lines: four drawings of two objects.
    QMap<QString, QSize> objects;
    int drawings = 0;
    // Empty lines are dropped first, so that skipping two lines removes exactly the headings.
    for (const QString& line : logtest::run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path})
                                   .split(u'\n', Qt::SkipEmptyParts)
                                   .mid(2)) {
        const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
        const QSize size(fields.value(3).toInt(), fields.value(4).toInt());
        // Leaves out other images in the file, such as the footer's badge.
        if (!sizes.contains(size))
            continue;
        ++drawings;
        // Keyed by the object ID, so repeated drawings of one object fall together. A picture
        // embedded twice would leave an extra entry.
        objects.insert(fields.value(10), size);
    }
    EXPECT_EQ(drawings, 4);
    QList<QSize> embedded = objects.values();
    // The map hands out its values in the order of the object IDs as text, which says nothing
    // about the sizes, so they are sorted by width first.
    std::sort(embedded.begin(), embedded.end(), [](QSize l, QSize r) { return l.width() < r.width(); });
    EXPECT_EQ(embedded, sizes);
}

TEST_F(DailyLogLayoutTest, HeldRecordsAreGivenBack)
{
    const auto s1 = shot(QStringLiteral("1"), QStringLiteral("one"), {typeA, typeB});
    takes(s1, 2, 0, QStringLiteral("Circle"));
    takes(shot(QStringLiteral("2"), QStringLiteral("two")), 2, 10, QStringLiteral("Hold"));
    QList<std::shared_ptr<CompleteClip>> held;
    // The test keeps its own hold on the day's rows, so the records outlive every log and their
    // user counts can be compared.
    production()->retainCompleteClips(held, day, QString(), false, 0);
    // Captures the list by reference and reads the counts anew on each call, in the same row
    // order.
    const auto counts = [&held] {
        QList<qint64> result;
        for (const auto& row : held)
            result << row->shot()->userCount() << row->clip()->userCount();
        return result;
    };
    const QList<qint64> before = counts();
    // With the filters on, the logs drop some of the rows they fetched. Those rows must be given
    // back too, not just the ones shown.
    production()->setEditorLogCircleOnly(1);
    production()->setTimecodeCircleOnly(1);
    {
        // Each log lives in a block of its own, so its destructor has run before the next one is
        // built and before the counts are compared.
        ReportEditorLog log(production(), shootDay(), 0, 2, letter());
    }
    {
        ReportEditorLogRed log(production(), shootDay(), 0, 1, letter());
    }
    {
        ReportTimecodeLog log(production(), shootDay(), 0, 1, letter(), true);
    }
    {
        ReportEditorLog log(production(), letter());
    }
    // A count higher than before would mean that a log kept a record, a lower one that it released
    // a record twice.
    EXPECT_EQ(counts(), before);
    production()->releaseCompleteClips(held, false);
}

} // namespace
