// The whole script from the Reports menu: the page list, the save panel, the split into files,
// the order of facing and lined pages, the progress window, the files opened afterwards, and a
// production that may not be written.
#include "ReportMenuTestSupport.h"
#include "app/ProgressWindowController.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/core/UserDefaults.h"
#include "store/Production.h"
#include "support/Screenshot.h"
#include "support/StatementTrace.h"

#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTest>

using namespace reportmenutest;

namespace
{

// What each page of a PDF is: "facing N" or "lined N", N the script page it shows.
QStringList kinds(const QString& pdf)
{
    // Matches the action text that openPages puts on each page. Word characters rather than digits
    // let a page such as 2A match.
    static const QRegularExpression lined(QStringLiteral("Action on page (\\w+)\\."));
    static const QRegularExpression facing(QStringLiteral("Page: (\\w+) \\("));
    QStringList out;
    for (int p = 1; p <= poppler::pageCountOf(pdf); ++p) {
        // Extracted text can break a phrase across lines; simplified() turns each run of white
        // space into one space, so the searches below still match.
        const QString text = poppler::pageText(pdf, p).simplified();
        // A page without this heading counts as lined. If the pattern then finds nothing, the
        // entry is "lined " with no page, which makes a comparison fail visibly.
        if (text.contains(key("SCRIPT FACING PAGE")))
            out << key("facing ") + facing.match(text).captured(1);
        else
            out << key("lined ") + lined.match(text).captured(1);
    }
    return out;
}

} // namespace

// Builds productions with one scene a page and runs the whole-script command on them by tag: 2001
// for facing and lined pages, 2002 for the unlined script, 2003 for facing pages alone and 2004
// for lined pages alone. A test opens a production, queues its answers to the save panel, runs a
// tag, and then reads the PDFs, alerts and opened files. The scene and part IDs gathered while
// opening let it attach shots and lines to a given page.
class WholeScriptCommandTest : public ReportMenuTest
{
protected:
    // One scene a page, page i's text the i-th of the list (1, 2, ... unless told), with one
    // action each; scene on pageWithTwoScenes also has a part on the next page.
    Document* openPages(int count, const Fill& more = {}, const QStringList& texts = {})
    {
        return openPagesMaybeLocked(std::nullopt, count, more, texts);
    }
    // The same production locked for sync (true), unwritable (false), or neither.
    Document* openPagesMaybeLocked(std::optional<bool> locked, int count, const Fill& more = {},
                                   const QStringList& texts = {})
    {
        // The two flags passed to openFilled come from one optional: no value gives false and
        // false, true gives locked only, and false gives unwritable only.
        return openFilled(
            [&](LinedScriptFixture& f) {
                // IDs are appended in page order, so scenes[4] and parts[4] belong to page 5.
                // Nothing is cleared here; a test that opens a second production must empty both
                // lists first.
                for (int i = 1; i <= count; ++i) {
                    const QString page = i <= texts.size() ? texts[i - 1] : QString::number(i);
                    const qint64 scene = f.addActScene(QString::number(i), i, QString(), page);
                    scenes << scene;
                    parts << f.addPart(scene, 1, 2, key("Action on page %1.").arg(page), page);
                }
                // Runs after all pages exist, so the caller's function can use scenes and parts by
                // index.
                if (more)
                    more(f);
            },
            locked.value_or(false), locked.has_value() && !*locked);
    }
    // A shot of the scene on camera A with one circled take.
    fixture::ShotSetup shoot(LinedScriptFixture& f, const QString& slate, qint64 scene)
    {
        const auto shot = f.addShotWithCameras(f.day, slate, {f.cameraTypeA}, {scene});
        fixture::ClipValues clip;
        clip.status = key("Circle");
        // Each call moves the start on by a minute, 10:01:00 for the first shot and 10:02:00 for
        // the second, so no two clips of a test start together.
        clip.start = key("03/15/2026 10:%1:00").arg(++minute, 2, 10, QLatin1Char('0'));
        clip.soundRoll = key("7");
        f.addTakeWithClips(shot, 1, {clip});
        return shot;
    }
    // Draws one line for the shot's first camera, with both marks in the same part, so the line
    // stays on that part's page.
    void lineOn(LinedScriptFixture& f, const fixture::ShotSetup& shot, qint64 scene, qint64 part)
    {
        const qint64 line = f.addCameraLine(shot.cameraIDs[0], 0);
        f.addMark(line, scene, part, {1, 0, 1});
        f.addMark(line, scene, part, {4, 1, 2});
    }
    QString outFolder()
    {
        // Creates the folder if needed, so a call after a test has removed it brings it back.
        const QString folder = home() + key("/Out");
        QDir().mkpath(folder);
        return folder;
    }
    bool runTag(int tag)
    {
        // The tag is part of the menu item's name, as in menuRFullFacingAndLinedScript2001.
        return choose(QStringLiteral("menuRFullFacingAndLinedScript%1").arg(tag).toLatin1().constData());
    }

    QList<qint64> scenes, parts;
    int minute = 0;
};

TEST_F(WholeScriptCommandTest, PagesAreSharedOutAmongFilesOfAboutForty)
{
    struct Case {
        qsizetype pages;
        QList<qsizetype> files;
    };
    // The rows fit one rule: pages / 40 + 1 files in whole numbers, each with an equal share, and
    // the remainder in the last. For 119 pages that is 3 files of 39 with 2 left over, so the last
    // has 41. Exactly 40 pages already make two files, and no pages make none.
    const Case cases[] = {
        {0, {}},
        {1, {1}},
        {39, {39}},
        {40, {20, 20}},
        {80, {26, 26, 28}},
        {119, {39, 39, 41}},
        {120, {30, 30, 30, 30}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WholeScriptPrint::splitSizes(c.pages), c.files) << c.pages;
}

TEST_F(WholeScriptCommandTest, ThePageListHoldsEachPageOfTheIncludedScenesOnceInScriptOrder)
{
    // Page 2 belongs to both scenes and must be listed once. The scene sorted second is added
    // first, so a list in row order would begin with 2 rather than 1.
    Document* document = openFilled([](LinedScriptFixture& f) {
        // Script order is the sort order, not the order of the rows.
        const qint64 second = f.addActScene(key("2"), 2, QString(), key("2"));
        const qint64 first = f.addActScene(key("1"), 1, QString(), key("1"));
        // The final 0 leaves this scene out of the script, and page 9, which only it uses, must be
        // missing from the list.
        const qint64 left = f.addActScene(key("3"), 3, QString(), key("9"), 0);
        f.addPart(second, 1, 2, key("b"), key("2"));
        f.addPart(second, 2, 2, key("c"), key("3"));
        f.addPart(first, 1, 2, key("a"), key("1"));
        f.addPart(first, 2, 2, key("a2"), key("2"));
        f.addPart(left, 1, 2, key("omitted"), key("9"));
    });
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(WholeScriptPrint::pageList(*document->currentProduction()), (QStringList{"1", "2", "3"}));
}

TEST_F(WholeScriptCommandTest, WithoutPagesAnAlertShowsAndNoPanel)
{
    // The scene names page 1 but has no part. Pages are taken from the parts, so the script counts
    // as empty.
    Document* document =
        openFilled([](LinedScriptFixture& f) { f.addActScene(key("1"), 1, QString(), key("1")); });
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(runTag(2001));
    EXPECT_TRUE(panels().isEmpty());
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts()[0].message, key("The script has no pages to print."));
}

TEST_F(WholeScriptCommandTest, FortyPagesMakeTwoFilesOpenedInOrderAfterTheCommand)
{
    Document* document = openPages(40);
    ASSERT_NE(document, nullptr);
    const QString folder = outFolder();
    const QString second = folder + key("/Pilot Lined Script Pages 21 to 40.pdf");
    {
        // Puts an older file where the second PDF will go, to see that it is still there during
        // the run and is replaced by the end.
        QFile old(second);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("older file");
    }
    QByteArray seenMidRun;
    // Called while pages are being processed. It keeps the first content it manages to read and
    // leaves the file alone after that.
    WholeScriptPrint::setStepObserver([&](ProgressWindowController&) {
        QFile old(second);
        if (seenMidRun.isEmpty() && old.open(QIODevice::ReadOnly))
            seenMidRun = old.readAll();
    });
    // Only the folder of the answer is used. The PDFs get names made from the production and the
    // page range, and whatever.txt must not appear.
    answerPanels({folder + key("/whatever.txt")});
    ASSERT_TRUE(runTag(2004));

    ASSERT_EQ(panels().size(), 1);
    const FilePanelRequest& request = panels()[0];
    EXPECT_EQ(request.kind, FilePanelRequest::Kind::Save);
    EXPECT_EQ(request.folder, QFileInfo(productionPath).absolutePath());
    EXPECT_EQ(request.proposedName, key("LinedScript.txt"));
    EXPECT_EQ(request.title, LocalizedStrings::text("SAVEREPORTSSELECTLOCATION"));
    EXPECT_FALSE(request.confirmsReplacing);
    EXPECT_TRUE(alerts().isEmpty()) << describe(alerts().value(0));

    // The older file kept its bytes while the new one was written.
    EXPECT_EQ(seenMidRun, QByteArray("older file"));
    const QString first = folder + key("/Pilot Lined Script Pages 1 to 20.pdf");
    EXPECT_EQ(filesIn(folder), (QStringList{QFileInfo(first).fileName(), QFileInfo(second).fileName()}));
    EXPECT_EQ(poppler::pageCountOf(first), 20);
    EXPECT_EQ(poppler::pageCountOf(second), 20);
    // The first page of the second file carries on at script page 21, with none repeated or lost
    // at the split.
    EXPECT_TRUE(poppler::pageText(second, 1).contains(key("Action on page 21.")));
    EXPECT_FALSE(QFileInfo::exists(folder + key("/whatever.txt")));

    // Opened only once the command has returned, in order.
    EXPECT_TRUE(opened.isEmpty());
    // Opening waits for the event loop, which the command itself doesn't return to. Running events
    // for a while gives both files time to be opened.
    QTest::qWait(800);
    EXPECT_EQ(opened, (QStringList{first, second}));
}

TEST_F(WholeScriptCommandTest, FacingPagesComeBeforeTheirLinedPagesAndEachFileListsItsClipsAfresh)
{
    fixture::ShotSetup five, twenty;
    Document* document = openPages(40, [&](LinedScriptFixture& f) {
        // Index 4 is page 5, where the only shot is 5A.
        five = shoot(f, key("5A"), scenes[4]);
        // Scene 20 runs on into page 21, the first page of the second file.
        f.addPart(scenes[19], 2, 2, key("More of scene 20."), key("21"));
        // The shot covers scene 20 as a whole, and with the part added above that scene stands on
        // pages 20 and 21. Both pages get a facing page, one in each file.
        twenty = shoot(f, key("20A"), scenes[19]);
    });
    ASSERT_NE(document, nullptr);
    const QString folder = outFolder();
    answerPanels({folder + key("/LinedScript.txt")});
    ASSERT_TRUE(runTag(2001));
    const QString first = folder + key("/Pilot Lined Script Pages 1 to 20.pdf");
    const QString second = folder + key("/Pilot Lined Script Pages 21 to 40.pdf");
    QStringList expected;
    // Gives 22 entries: a lined page for each script page, and a facing page just before pages 5
    // and 20, the two with shots.
    for (int page = 1; page <= 20; ++page) {
        if (page == 5 || page == 20)
            expected << key("facing %1").arg(page);
        expected << key("lined %1").arg(page);
    }
    EXPECT_EQ(kinds(first), expected);
    const QStringList secondKinds = kinds(second);
    ASSERT_FALSE(secondKinds.isEmpty());
    EXPECT_EQ(secondKinds.first(), key("facing 21"));
    // Page 21 holds parts of two scenes but gets a single facing page.
    EXPECT_EQ(secondKinds.count(key("facing 21")), 1);
    // The clip was already listed in the first file and is listed again here, because each file
    // starts its own list.
    EXPECT_TRUE(poppler::pageText(second, 1).contains(key("20A")));
    // In the first file 20A stands on page 20's facing page only.
    int withTwenty = 0;
    for (int p = 1; p <= poppler::pageCountOf(first); ++p) {
        const QString text = poppler::pageText(first, p);
        // A slate can also appear on a lined page, so the heading is needed to count facing pages
        // only.
        if (text.contains(key("SCRIPT FACING PAGE")) && text.contains(key("20A")))
            ++withTwenty;
    }
    EXPECT_EQ(withTwenty, 1);
    // The views' margins: facing 20/25/45/35, lined 20/25/35/35, on the production's paper.
    const Production& production = *document->currentProduction();
    const PrintInfo facing = WholeScriptPrint::facingPrintInfo(production);
    const PrintInfo lined = WholeScriptPrint::linedPrintInfo(production);
    EXPECT_EQ((QList<double>{facing.top, facing.bottom, facing.left, facing.right}),
              (QList<double>{20, 25, 45, 35}));
    EXPECT_EQ((QList<double>{lined.top, lined.bottom, lined.left, lined.right}),
              (QList<double>{20, 25, 35, 35}));

    // PDF page 5 is the facing page of script page 5: four lined pages come before it.
    const QString png = poppler::renderPage(first, 5, home() + key("/facing5"));
    EXPECT_TRUE(QFileInfo(png).size() > 0);
    // Set the variable to a file path to keep the picture for viewing. QFile::copy doesn't replace
    // an existing file, so an old picture there stays.
    if (!qEnvironmentVariableIsEmpty("CORVINA_KEEP_RENDERED"))
        QFile::copy(png, qEnvironmentVariable("CORVINA_KEEP_RENDERED"));
}

TEST_F(WholeScriptCommandTest, TheProgressWindowNamesEachPageAsItGoes)
{
    QStringList texts;
    // The third page is called 2A, which tells the page's name in the progress text from its
    // position, 3.
    for (int i = 1; i <= 40; ++i)
        texts << (i == 3 ? key("2A") : QString::number(i));
    Document* document = openPages(40, {}, texts);
    ASSERT_NE(document, nullptr);
    QString third, title;
    int maximum = -1, value = -1;
    QImage picture;
    int steps = 0;
    // Copies what the window shows at the third step into locals, since the checks run after the
    // command has returned. Every call is counted, also those that return early.
    WholeScriptPrint::setStepObserver([&](ProgressWindowController& progress) {
        if (++steps != 3)
            return;
        third = progress.lblProgress()->text();
        title = progress.windowTitle();
        maximum = progress.pgiProgress()->maximum();
        value = progress.pgiProgress()->value();
        progress.resize(480, 110);
        picture = progress.grab().toImage();
        screenshot::save(progress, key("WholeScriptProgress"));
    });
    answerPanels({outFolder() + key("/LinedScript.txt")});
    ASSERT_TRUE(runTag(2004));
    // One step for each page over both files, and the bar's maximum is likewise the whole script's
    // 40, not the 20 of one file.
    EXPECT_EQ(steps, 40);
    EXPECT_EQ(third, key("Processing Script Page 2A (3 of 40)..."));
    EXPECT_EQ(title, key("Processing Full Facing and Lined Script"));
    EXPECT_EQ(maximum, 40);
    EXPECT_EQ(value, 3);
    EXPECT_FALSE(picture.isNull());

    // The unlined script: one file of all pages, its own title.
    steps = 0;
    answerPanels({outFolder() + key("/LinedScript.txt")});
    // The observer is still in place. With the count back at zero, its third step comes round
    // again and overwrites the title with the one for this output.
    ASSERT_TRUE(runTag(2002));
    EXPECT_EQ(title, key("Processing Full Script"));
    const QString unlined = outFolder() + key("/Pilot Unlined Script.pdf");
    EXPECT_EQ(poppler::pageCountOf(unlined), 40);
}

TEST_F(WholeScriptCommandTest, TheUnlinedScriptDrawsNoLinesAndOtherTagsWriteNothing)
{
    // The shot and its line both belong to page 2, index 1 in either list.
    Document* document = openPages(3, [&](LinedScriptFixture& f) {
        const auto shot = shoot(f, key("2A"), scenes[1]);
        lineOn(f, shot, scenes[1], parts[1]);
    });
    ASSERT_NE(document, nullptr);
    const QString folder = outFolder();
    // Two answers, one for each of the commands that follow.
    answerPanels({folder + key("/LinedScript.txt"), folder + key("/LinedScript.txt")});
    ASSERT_TRUE(runTag(2004));
    ASSERT_TRUE(runTag(2002));
    const QString lined = folder + key("/Pilot Lined Script Pages 1 to 3.pdf");
    const QString unlined = folder + key("/Pilot Unlined Script.pdf");
    // The slate stands for the drawn line: the page's own text has no 2A, so finding it means the
    // line was drawn, and its absence below means it wasn't.
    EXPECT_TRUE(poppler::pageText(lined, 2).contains(key("2A")));
    EXPECT_EQ(poppler::pageCountOf(unlined), 3);
    EXPECT_FALSE(poppler::pageText(unlined, 2).contains(key("2A")));
    EXPECT_TRUE(poppler::pageText(unlined, 2).contains(key("Action on page 2.")));

    // A tag of no output: no panel, no file.
    forgetRequests();
    const QStringList before = filesIn(folder);
    // The slot takes the tag from the action's data, so it can be called directly with an action
    // made here.
    QAction other;
    other.setData(2005);
    document->menuRFullFacingAndLinedScript(&other);
    EXPECT_TRUE(panels().isEmpty());
    EXPECT_EQ(filesIn(folder), before);

    // Cancel writes nothing.
    QDir(folder).removeRecursively();
    // Both queued answers are used up, so this panel is cancelled. The folder was removed just
    // before, which shows that the command doesn't even create it.
    ASSERT_TRUE(runTag(2001));
    EXPECT_EQ(panels().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(WholeScriptCommandTest, FacingPagesAloneWriteTheFileOfEveryPart)
{
    Document* document = openPages(40, [&](LinedScriptFixture& f) { shoot(f, key("5A"), scenes[4]); });
    ASSERT_NE(document, nullptr);
    const QString folder = outFolder();
    answerPanels({folder + key("/LinedScript.txt")});
    ASSERT_TRUE(runTag(2003));
    const QString first = folder + key("/Pilot Lined Script Pages 1 to 20.pdf");
    const QString second = folder + key("/Pilot Lined Script Pages 21 to 40.pdf");
    EXPECT_EQ(filesIn(folder), (QStringList{QFileInfo(first).fileName(), QFileInfo(second).fileName()}));
    // Pages without shots are skipped, so 20 script pages leave a single PDF page.
    EXPECT_EQ(kinds(first), QStringList{key("facing 5")});
    // No shot on pages 21 to 40: their file says so on its one page.
    ASSERT_EQ(poppler::pageCountOf(second), 1);
    EXPECT_TRUE(poppler::pageText(second, 1).simplified().contains(
        key("No shots are logged on script pages 21 to 40.")))
        << poppler::pageText(second, 1).toStdString();
    EXPECT_TRUE(alerts().isEmpty()) << describe(alerts().value(0));
    QTest::qWait(800);
    EXPECT_EQ(opened, (QStringList{first, second}));
}

TEST_F(WholeScriptCommandTest, AFileThatCannotBeWrittenIsNamedAndNotOpened)
{
    Document* document = openPages(3);
    ASSERT_NE(document, nullptr);
    const QString folder = outFolder();
    const QString name = folder + key("/Pilot Lined Script Pages 1 to 3.pdf");
    // A folder with the PDF's name makes writing the file impossible.
    ASSERT_TRUE(QDir().mkpath(name));
    answerPanels({folder + key("/LinedScript.txt")});
    ASSERT_TRUE(runTag(2004));
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_TRUE(alerts()[0].message.contains(QDir::toNativeSeparators(name))) << describe(alerts()[0]);
    // The blocking folder isn't listed, only files are, so an empty list means that no partial or
    // temporary file was left behind.
    EXPECT_EQ(filesIn(folder), QStringList());
    // Opening would come only after the command, so the check needs this wait to mean anything.
    QTest::qWait(700);
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(WholeScriptCommandTest, ReportsOfAFileThatMayNotBeWrittenChangeNothingInIt)
{
    // False makes the file unwritable and true locks it for sync, as openPagesMaybeLocked passes
    // them on.
    for (const bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "locked for sync" : "unwritable");
        Document* document =
            openPagesMaybeLocked(locked, 2,
                                 [&](LinedScriptFixture& f) {
                                     const auto shot = shoot(f, key("1A"), scenes[0]);
                                     sqlite3_stmt* statement = nullptr;
                                     // The fixture's shoot returns the shot but not its take, and
                                     // the photo needs the take's ID. One take was added, so a
                                     // single row is enough.
                                     sqlite3_prepare_v2(f.db(), "SELECT TakeID FROM tblTake WHERE ShotID = ?",
                                                        -1, &statement, nullptr);
                                     sqlite3_bind_int64(statement, 1, shot.shotID);
                                     if (sqlite3_step(statement) == SQLITE_ROW)
                                         addPhoto(f, sqlite3_column_int64(statement, 0));
                                     sqlite3_finalize(statement);
                                 },
                                 {});
        // The next round appends to these lists again, and without clearing them scenes[0] would
        // be an ID from the previous production.
        scenes.clear();
        parts.clear();
        ASSERT_NE(document, nullptr);
        ASSERT_TRUE(document->isReadOnly());
        if (!locked) {
            EXPECT_TRUE(document->window()->windowTitle().contains(key(" [Read-only]")));
        }
        // Taken with the document already open, so the comparison at the end covers the reports
        // and the closing, not the opening.
        const QByteArray digest = sha256(productionPath);
        const QString data = home() + key("/Corvina Data");
        QDir().mkpath(data);
        // The wrap report checked below is expected in a folder beside this preferences file, so
        // setting the path keeps it within the test's home.
        UserDefaults::setValue(key("pickListFileLocation"), QString(data + key("/CorvinaPreferences.db")));
        const QString folder = outFolder();
        const qsizetype printedBefore = printed.size();
        {
            // Records the writing statements on the document's own connection. The block ends the
            // trace before the document is closed.
            StatementTrace trace(document->database(), StatementTrace::Kept::Writes);
            EXPECT_TRUE(choose("menuRSoundRolls"));
            EXPECT_TRUE(choose("menuFullCoverage"));
            answerPanels({folder + key("/LinedScript.txt")});
            EXPECT_TRUE(runTag(2001));
            // Compares joined text instead of a count, so that a failure shows the statements
            // themselves.
            EXPECT_EQ(trace.statements().join(key(" | ")), QString());
        }
        // The list of printed files grows over both rounds, so the check is for one more than
        // before.
        EXPECT_EQ(printed.size(), printedBefore + 1);
        EXPECT_TRUE(QFileInfo::exists(printed.constLast()));
        EXPECT_EQ(filesIn(data + key("/Pilot/Wrap Reports")).size(), 1);
        EXPECT_TRUE(QFileInfo::exists(folder + key("/Pilot Lined Script Pages 1 to 2.pdf")));
        document->close();
        // Lets pending work finish after closing, so that a late write would still change the
        // digest.
        settle();
        EXPECT_EQ(sha256(productionPath), digest);
        // Makes the file writable again before the next round.
        makeUnwritable(productionPath, false);
        // Empties both output folders, as the next round expects exactly one wrap report and must
        // not find the PDF of this one.
        QDir(folder).removeRecursively();
        QDir(data).removeRecursively();
    }
}
