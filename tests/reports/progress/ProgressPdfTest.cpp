// The style-1 reports written as PDF: the page count against the file, pages printed alone, the
// read-only file, the records held, and page 1 as a picture.
#include "ProgressTestSupport.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "store/CachedRecords.h"
#include "support/StatementTrace.h"

#include <QDir>
#include <QImage>
#include <QMap>

namespace
{

using progresstest::ProgressTest;

// Prints reports of generated days and reads the files back through poppler, to compare page
// counts, texts and pictures with what the view said or with another print. busyDay supplies the
// records and returns the main unit's day 3; pages turns a file into a list of texts that can be
// compared page by page. Two tests also watch side effects: the statements sent to a read-only
// database, and the holder counts of cached records while a view lives and after it is gone.
// Reference prints and baseline counts have to be taken before the step they judge.
class ProgressPdfTest : public ProgressTest
{
public:
    // A day with a bit of every list, weather and notes of the length given.
    qint64 busyDay(int notesLength, int completedScenes = 8)
    {
        const qint64 day2 = day(2);
        const qint64 day3 = day(3);
        const qint64 second3 = day(3, secondUnit);
        QString notes;
        // Grows by whole sentences and is cut to the exact length afterwards, so the notes may end
        // in the middle of a word. A length of 0 gives empty notes.
        while (notes.size() < notesLength)
            notes +=
                QStringLiteral("The crane arrived late; we shot the inserts (hands, the letter) first. ");
        f.setShootDayNotes(day3, notes.left(notesLength), QStringLiteral("Overcast, light rain after lunch"));
        f.setShootDayNotes(second3, QStringLiteral("Second unit drove to the quarry."));
        f.setShootDayTimes(day3, {QStringLiteral("7:00 AM"), QString(), QStringLiteral("8:05 AM")});
        // The scene has 8 + i eighths, and its two credits, 4 and 4 + i, add up to that. For i = 3
        // the first falls on day 2 and the second on day 3: 4 and 7 of 11, completed on the
        // reported day with earlier work behind it. Where i is not a multiple of three both
        // credits are on day 3.
        for (int i = 1; i <= completedScenes; ++i) {
            const qint64 scene = f.addScene(QString::number(i), i, 8 + i, 60 + i);
            f.addCredit(scene, i % 3 ? day3 : day2, 4, 30 + i);
            f.addCredit(scene, day3, 4 + i, 40, true);
        }
        // Stays open: 6 + 2 of its 24 eighths are credited, split between the two units' days.
        const qint64 partial = f.addScene(QStringLiteral("50"), 50, 24, 180);
        f.addCredit(partial, day3, 6, 45.5);
        f.addCredit(partial, second3, 2, 10);
        f.addEighthsChanged(QStringLiteral("50"), 0, 1, 24);
        f.addEighthsChanged(QStringLiteral("3"), day3, 3, 2);
        for (int s = 1; s <= 7; ++s)
            shot(day3, QStringLiteral("%1A").arg(s), {}, QStringLiteral("Regular"), {typeA, typeB});
        shot(day3, QStringLiteral("9R"), {partial}, QStringLiteral("Retake"));
        const auto wild = shot(day3, QStringLiteral("1001"), {}, QStringLiteral("Wild Track"));
        testdb::rows(f.db(),
                     QStringLiteral("UPDATE tblShot SET Description = 'room tone, kitchen' WHERE ShotID = ?"),
                     {wild.shotID});
        shot(second3, QStringLiteral("60X"));
        return day3;
    }

    // The text of each page of the PDF.
    static QStringList pages(const QString& path)
    {
        QStringList texts;
        // Poppler counts pages from 1 and the list counts from 0, so page 2 is texts.at(1).
        for (int p = 1; p <= poppler::pageCountOf(path); ++p)
            texts << poppler::pageText(path, p);
        return texts;
    }
};

TEST_F(ProgressPdfTest, ThePageCountIsThePagesPrinted)
{
    struct Case {
        const char* name;
        // Called after reset(); fills a day and returns the id to report on.
        std::function<qint64(ProgressPdfTest&)> make;
        qint64 minimumPages;
        // The second layout lists no setups or wild tracks.
        qint64 minimumStyle2Pages;
    };
    const Case cases[] = {
        {"an empty day", [](ProgressPdfTest& t) { return t.day(1); }, 1, 1},
        {"a busy day", [](ProgressPdfTest& t) { return t.busyDay(900); }, 1, 1},
        {"forty scenes completed",
         [](ProgressPdfTest& t) {
             const qint64 d = t.day(3);
             for (int i = 1; i <= 40; ++i)
                 t.f.addCredit(t.f.addScene(QString::number(i), i, 8, 60), d, 8, 50, true);
             return d;
         },
         2, 2},
        {"notes of 20,000 characters", [](ProgressPdfTest& t) { return t.busyDay(20000); }, 3, 3},
        {"a wild track of two pages",
         [](ProgressPdfTest& t) {
             const qint64 d = t.day(3);
             QString description;
             // Adds 19 characters a round, so it ends at 16,017.
             while (description.size() < 16000)
                 description += QStringLiteral("wind in the pines, ");
             const auto wild = t.f.addShotWithCameras(d, QStringLiteral("WT1"), {t.typeA}, {},
                                                      QStringLiteral("Wild Track"));
             testdb::rows(t.f.db(), QStringLiteral("UPDATE tblShot SET Description = ? WHERE ShotID = ?"),
                          {description, wild.shotID});
             return d;
         },
         2, 1},
    };
    for (const Case& c : cases) {
        reset();
        const qint64 d = c.make(*this);
        for (const Layout layout : layouts) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << nameOf(layout));
            const std::unique_ptr<ProgressReportView> view = report(d, layout, true);
            const qint64 count = view->knowsPageRange();
            // A lower bound that fails when a case no longer fills the pages it is meant to; the
            // exact number is checked against the file below.
            EXPECT_GE(count, layout == Layout::Style2 ? c.minimumStyle2Pages : c.minimumPages);
            const QString path = pdf(*view, QStringLiteral("count.pdf"));
            // Fatal, since the last page is fetched by this number next.
            ASSERT_EQ(poppler::pageCountOf(path), count);
            EXPECT_TRUE(poppler::pdfInfo(path).contains(QStringLiteral("612 x 792 pts")));
            // Both places are %1, so a single arg() fills them: a count of 3 looks for "Page 3 of
            // 3".
            EXPECT_TRUE(
                poppler::pageText(path, int(count)).contains(QStringLiteral("Page %1 of %1").arg(count)));
        }
    }
}

TEST_F(ProgressPdfTest, PagesPrintedAloneAreThoseOfTheWholePrint)
{
    const qint64 day3 = busyDay(30000, 40);
    const auto view = daily(day3);
    // With four pages or more, the range 2 to 3 leaves out a page at each end.
    ASSERT_GE(view->knowsPageRange(), 4);
    const QStringList whole = pages(pdf(*view, QStringLiteral("whole.pdf")));
    const QString path = tempPath(QStringLiteral("alone.pdf"));
    ReportPdfFile file(path, letter());
    // The range counts from 1 and includes both ends, so these two pages are mid(1, 2) of the
    // whole list. The file is read back only after commit() has succeeded.
    file.append(*view, 2, 3);
    ASSERT_TRUE(file.commit().ok);
    EXPECT_EQ(pages(path), whole.mid(1, 2));
    // As the texts were found equal, this also shows that a page printed alone keeps its own
    // number and the full total.
    EXPECT_TRUE(whole.at(1).contains(QStringLiteral("Page 2 of %1").arg(view->knowsPageRange())));
}

TEST_F(ProgressPdfTest, AReadOnlyOrLockedFileGivesTheSamePagesAndIsNotWritten)
{
    const qint64 day3 = busyDay(3000);
    // Indexed by int(layout), so the values in layouts have to lie between 0 and one less than its
    // size. Filled while the file can still be written.
    QStringList expected[std::size(layouts)];
    for (const Layout layout : layouts) {
        const std::unique_ptr<ProgressReportView> view = report(day3, layout, true);
        expected[int(layout)] = pages(pdf(*view, QStringLiteral("writable.pdf")));
    }
    for (const bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "locked for sync" : "read-only");
        // The flag has to be set with the file open for writing, and the round before leaves it
        // read-only. Hence the order: drop the production, reopen for writing, update, reopen
        // read-only. Both rounds print from a read-only file; the second has the sync lock as
        // well.
        f.dropProduction();
        f.file().reopen(false);
        f.exec(QStringLiteral("UPDATE tblProduction SET ProjectLockedForSync = %1").arg(locked ? 1 : 0));
        f.file().reopen(true);
        // Tied to the database of the production fetched after the last reopen, so each round
        // needs a trace of its own. It has to exist before the first view is built, or writes made
        // while building would go unseen.
        StatementTrace trace(f.production()->database(), StatementTrace::Kept::Writes);
        for (const Layout layout : layouts) {
            const std::unique_ptr<ProgressReportView> view = report(day3, layout, true);
            EXPECT_EQ(pages(pdf(*view, QStringLiteral("read-only.pdf"))), expected[int(layout)]);
        }
        // Joined into one string so that a failure prints the statements that were sent.
        EXPECT_EQ(trace.statements().join(QStringLiteral(" | ")), QString());
    }
}

// Every cached record's holder count, by type and key.
QMap<QString, qint64> holderCounts(Production& production)
{
    // The .def file supplies the types and CACHE_RECORD turns each into a loop over its records,
    // so a type added there is counted here too. The type's name is part of the key, as in "Scene
    // 12", which keeps equal keys of different types apart.
    QMap<QString, qint64> counts;
#define CACHE_RECORD(Type, single, plural, Plural, key)                                                      \
    for (const auto& record : production.plural())                                                           \
        counts.insert(QStringLiteral(#Type " %1").arg(record->key()), record->userCount());
#include "store/CachedRecordTypes.def"
    return counts;
}

TEST_F(ProgressPdfTest, OnlyTheScenesAreHeldWhileTheReportLives)
{
    const qint64 day3 = busyDay(500);
    Production& production = *f.production();
    // A holder of the day's records of its own, so the report's holds show in their counts.
    QList<std::shared_ptr<Scene>> scenes;
    production.retainScenesCurrent(scenes);
    QList<std::shared_ptr<CompleteClip>> rows;
    production.retainCompleteClips(rows, 0, QString(), true, 0);
    // Taken after the two retains, so the test's own holds belong to the baseline.
    const QMap<QString, qint64> before = holderCounts(production);
    for (const Layout layout : layouts) {
        SCOPED_TRACE(nameOf(layout));
        {
            // The enclosing block ends the view's life before the counts are taken again.
            const std::unique_ptr<ProgressReportView> view = report(day3, layout, true);
            QMap<QString, qint64> expected = before;
            // One more holder for each scene: a count of 1 before must read 2 now. The key is put
            // together as in holderCounts, with the scene's id as its cache key; any other
            // spelling would add an entry of its own.
            for (const auto& scene : scenes)
                ++expected[QStringLiteral("Scene %1").arg(scene->sceneID())];
            // A record that is new and still has a holder is not erased below, so a hold the
            // report should not have makes the maps differ.
            QMap<QString, qint64> during = holderCounts(production);
            // Records the report read and gave back may stay cached with no holder.
            for (auto it = during.begin(); it != during.end();)
                it = (!expected.contains(it.key()) && it.value() == 0) ? during.erase(it) : std::next(it);
            EXPECT_EQ(during, expected);
            // Printed while the view lives, so that a hold taken by printing and not given back
            // shows in the counts after the block.
            pdf(*view, QStringLiteral("held.pdf"));
        }
        QMap<QString, qint64> after = holderCounts(production);
        for (auto it = after.begin(); it != after.end();)
            it = (!before.contains(it.key()) && it.value() == 0) ? after.erase(it) : std::next(it);
        EXPECT_EQ(after, before);
    }
    // Given back after the last comparison; any earlier and the counts would no longer match the
    // baseline.
    production.releaseCompleteClips(rows, false);
    production.releaseScenes(scenes, false);
}

TEST_F(ProgressPdfTest, FirstPagesAsPictures)
{
    // Enough completed scenes that the lists go on to a second page, kept beside the picture.
    const qint64 day3 = busyDay(2500, 40);
    // The macro has to be a string literal, because it is joined to "/progress" at compile time.
    const QString folder = QStringLiteral(CORVINA_SCREENSHOT_DIR "/progress");
    QDir().mkpath(folder);
    for (const bool lunch : {false, true}) {
        // A bool picks the form of report() that returns a style-1 view, where other tests pass a
        // Layout.
        const std::unique_ptr<ProgressStyle1View> view = report(day3, lunch);
        const QString name = lunch ? QStringLiteral("lunch-report") : QStringLiteral("daily-progress-report");
        const QString path = folder + u'/' + name + QStringLiteral(".pdf");
        ASSERT_TRUE(ReportPrinting::writePdf(*view, path).ok);
        const QImage page(poppler::renderPage(path, 1, folder + u'/' + name));
        ASSERT_FALSE(page.isNull());
        // A Letter page at 60 dots to the inch: 612 * 60 / 72 = 510 and 792 * 60 / 72 = 660.
        EXPECT_EQ(page.size(), QSize(510, 660));
    }
}

TEST_F(ProgressPdfTest, TheSecondLayoutOverFourPages)
{
    // 100 scenes credited: a table of 16, 39, 39 and 6 rows, then the notes.
    const qint64 day3 = busyDay(400, 99);
    // The rows are the 99 completed scenes and the one busyDay leaves open: 16 + 39 + 39 + 6 =
    // 100.
    const struct {
        const char* name;
        bool group;
        qint64 version;
        const char* title;
        const char* dayLine;
    } cases[] = {
        {"report day", false, 0, "DAILY PROGRESS REPORT", "Day 3 - Main Unit"},
        {"report group, revised", true, 1, "DAILY PROGRESS REPORT (REVISED)", "Day 3 - All Units"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto view = style2(day3, c.group, c.version);
        ASSERT_EQ(view->knowsPageRange(), 4);
        const QStringList whole = pages(pdf(*view, QStringLiteral("style2.pdf")));
        ASSERT_EQ(whole.size(), 4);
        EXPECT_TRUE(whole.at(0).contains(QLatin1String(c.title)));
        EXPECT_TRUE(whole.at(0).contains(QLatin1String(c.dayLine)));
        // The plain title is also the beginning of the revised one, so finding it does not rule
        // out a revised title; this check does.
        EXPECT_EQ(whole.at(0).contains(QLatin1String("(REVISED)")), c.version > 0);
        EXPECT_TRUE(whole.at(2).contains(QStringLiteral("To Date")));
        EXPECT_TRUE(whole.at(3).contains(QStringLiteral("NOTES:")));
        EXPECT_TRUE(whole.at(3).contains(QStringLiteral("Page 4 of 4")));

        const QString path = tempPath(QStringLiteral("style2-alone.pdf"));
        ReportPdfFile file(path, letter());
        // First and last page of the range are the same, which gives a file of one page: entry 2
        // of the whole list.
        file.append(*view, 3, 3);
        ASSERT_TRUE(file.commit().ok);
        EXPECT_EQ(pages(path), whole.mid(2, 1));
    }

    // The first page and a table page as pictures, kept for a look: grey cells, boxes that meet.
    const QString folder = QStringLiteral(CORVINA_SCREENSHOT_DIR "/progress");
    QDir().mkpath(folder);
    const auto view = style2(day3);
    const QString path = folder + QStringLiteral("/daily-progress-report-style2.pdf");
    ASSERT_TRUE(ReportPrinting::writePdf(*view, path).ok);
    for (const int page : {1, 2}) {
        const QImage picture(poppler::renderPage(
            path, page, folder + QStringLiteral("/daily-progress-report-style2-%1").arg(page)));
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), QSize(510, 660));
        // The shaded scene cell of the table's first row on a later page.
        const QColor shaded =
            picture.pixelColor(int((35 + 80) * 60 / 72.0), int((72 + 20 + 30 + 8) * 60 / 72.0));
        // The point read is 35 + 80 = 115 across and 72 + 20 + 30 + 8 = 130 down; times 60 / 72
        // and cut to whole numbers that is pixel (95, 108). It is read on both pages but judged on
        // the second, where the table starts at the top.
        if (page == 2) {
            EXPECT_EQ(shaded.red(), 227) << shaded.name().toStdString();
        }
    }
}

} // namespace
