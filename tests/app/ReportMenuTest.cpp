// The Reports menu's dialog prints and full coverage as the document runs them: the shared paper
// and margins, what reaches the print dialog, the coverage files in the wrap-report folder and the
// alert that ends the command.
#include "ReportMenuTestSupport.h"
#include "Shared_Classes/Database_Classes/ScriptRevision.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/core/UserDefaults.h"
#include "platform/print/SharedPrintSettings.h"
#include "reports/script/ReportBreakdown.h"
#include "reports/script/ReportTiming.h"
#include "store/Production.h"

#include <QFileInfo>
#include <QPrinter>

using namespace reportmenutest;

namespace
{

// Scene "12" on page "1" with a shot "12A" on camera A, take 1 with one clip of that status
// (sound roll "7") or, for an empty status, without camera settings; the take has a photo.
qint64 addCoveredScene(LinedScriptFixture& f, const QString& number, qint64 order, const QString& status,
                       bool photo = true)
{
    const qint64 scene = f.addActScene(number, order, QString(), QString::number(order));
    f.addPart(scene, 1, 2, key("Action of scene %1.").arg(number), QString::number(order));
    const auto shot = f.addShotWithCameras(f.day, number + key("A"), {f.cameraTypeA}, {scene});
    qint64 take = 0;
    // An empty status takes a path of its own: the take gets no camera settings, so there is no
    // clip whose status could be judged.
    if (status.isEmpty()) {
        take = f.addTakeWithoutSettings(shot, 1).takeID;
    } else {
        fixture::ClipValues clip;
        clip.status = status;
        clip.start = key("03/15/2026 10:00:00");
        clip.soundRoll = key("7");
        take = f.addTakeWithClips(shot, 1, {clip}).takeID;
    }
    // The photo row refers to the take by its ID, so it can be added only once either branch has
    // created the take.
    if (photo)
        addPhoto(f, take);
    return scene;
}

// Picks the page size out of what pdfinfo prints. The prefix "Page size:" is 10 characters long,
// so mid(10) drops it and trimmed() removes the padding: "Page size:      612 x 792 pts (letter)"
// gives "612 x 792 pts (letter)". Without such a line the result is empty, and a caller's
// startsWith check then fails.
QString pageSizeLine(const QString& pdf)
{
    for (const QString& line : poppler::pdfInfo(pdf).split(u'\n'))
        if (line.startsWith(key("Page size:")))
            return line.mid(10).trimmed();
    return QString();
}

} // namespace

// Adds a data folder under the home folder to the menu fixture. Since the folder is one level
// down, a test can tell a file that belongs there from one that escaped into the home folder
// itself.
class ReportMenuCommandsTest : public ReportMenuTest
{
protected:
    // The preferences database's folder the wrap reports go beside.
    QString dataFolder() const { return home() + key("/Corvina Data"); }
    // The stored preference is the path of a database file, not of the folder. Only the folder is
    // created here; the tests expect the wrap reports beside that file path, under a folder named
    // after the movie title.
    void storeDataFolder()
    {
        QDir().mkpath(dataFolder());
        UserDefaults::setValue(key("pickListFileLocation"),
                               QString(dataFolder() + key("/CorvinaPreferences.db")));
    }
};

TEST_F(ReportMenuCommandsTest, ThePaperComesFromTheProductionIntoThePrintInfoAndThePdf)
{
    struct Case {
        const char* paperSize;
        double width, height;
        const char* pdfSize;
    };
    // Sizes are in points, 72 to the inch: A4 is 8.27 x 72 = 595.44 by 11.69 x 72 = 841.68, which
    // pdfinfo shows rounded as 595 x 842. An empty paper size is expected to act as A4.
    const Case cases[] = {
        {"LETTER", 612, 792, "612 x 792 pts (letter)"},
        {"A4", 595.44, 841.68, "595 x 842 pts (A4)"},
        {"", 595.44, 841.68, "595 x 842 pts (A4)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paperSize);
        // The fill runs before the production is copied and opened, so the document finds the
        // paper size already in its file. That is why each size needs a newly opened document.
        Document* document = openFilled([&](LinedScriptFixture& f) {
            f.exec(key("UPDATE tblProduction SET PaperSize = '%1'").arg(key(c.paperSize)));
        });
        ASSERT_NE(document, nullptr);
        ASSERT_TRUE(choose("menuRSoundRolls"));
        EXPECT_DOUBLE_EQ(sharedPrintInfo().width, c.width);
        EXPECT_DOUBLE_EQ(sharedPrintInfo().height, c.height);
        // The list keeps growing over the rounds, so its last entry is the PDF of this one.
        ASSERT_FALSE(printed.isEmpty());
        // Sections 0 to 3 keep "612 x 792 pts" and leave out the paper name in brackets, so the
        // check rests on the dimensions alone.
        EXPECT_TRUE(pageSizeLine(printed.constLast()).startsWith(key(c.pdfSize).section(u' ', 0, 3)))
            << pageSizeLine(printed.constLast()).toStdString();
        // The next round removes and replaces the production at the same path, so this document
        // has to be closed first.
        document->close();
        settle();
    }
}

TEST_F(ReportMenuCommandsTest, EachCommandSetsOnlyItsMarginsAndPrintsItsViewThroughTheDialog)
{
    Document* document =
        openFilled([](LinedScriptFixture& f) { addCoveredScene(f, key("12"), 1, key("Circle")); });
    ASSERT_NE(document, nullptr);
    // Needed for the full coverage command further down, which writes its files under this folder.
    storeDataFolder();
    qint64 viewPages = 0;
    // The view is only looked at while its dialog runs, so the page count is copied out. Each
    // later dialog overwrites it, which is why it is compared with the PDF before the next command
    // is chosen.
    inspect = [&](const PrintableView& view) { viewPages = view.knowsPageRange(); };

    ASSERT_TRUE(choose("menuRSoundRolls"));
    const PrintInfo& info = sharedPrintInfo();
    EXPECT_EQ((QList<double>{info.top, info.bottom, info.left, info.right}), (QList<double>{20, 30, 35, 35}));
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(poppler::pageCountOf(printed[0]), viewPages);
    const QString first = poppler::pageText(printed[0], 1);
    EXPECT_TRUE(first.contains(key("SOUND ROLLS"))) << first.toStdString();
    EXPECT_TRUE(first.contains(key("Pilot"))) << first.toStdString();

    ASSERT_TRUE(choose("menuRFullEditorsLogByScene"));
    // The left margin moves from 35 to 45 here and back to 35 with the camera rolls, which shows
    // that a command doesn't inherit the margin of the one before it.
    EXPECT_EQ(sharedPrintInfo().left, 45);
    ASSERT_EQ(printed.size(), 2);
    EXPECT_TRUE(poppler::pageText(printed[1], 1).contains(key("EDITOR'S LOG BY SCENE")));
    // Full coverage prints on settings of its own.
    ASSERT_TRUE(choose("menuFullCoverage"));
    // Still the 45 of the editor's log: a coverage run that touched the shared settings would show
    // here.
    EXPECT_EQ(sharedPrintInfo().left, 45);
    ASSERT_TRUE(choose("menuRCameraRolls"));
    EXPECT_EQ(sharedPrintInfo().left, 35);
    // Four commands have run but only three went through the dialog; full coverage adds nothing to
    // this list.
    EXPECT_EQ(printed.size(), 3);

    // The printer keeps what the last dialog chose beyond the paper.
    sharedPrinter().setCopyCount(3);
    // With an empty printer name QPrinter writes PDF, so the test needs no installed printer.
    sharedPrinter().setPrinterName(QString());
    ASSERT_TRUE(choose("menuRWildTracks"));
    EXPECT_EQ(sharedPrinter().copyCount(), 3);
    EXPECT_EQ(printed.size(), 4);

    // A cancelled dialog prints nothing.
    cancelDialogs = true;
    // The responder counts a dialog before it looks at cancelDialogs. One more dialog with no new
    // print therefore means that the command ran and was cancelled, not that it was skipped.
    const int asked = dialogs;
    ASSERT_TRUE(choose("menuRSoundRolls"));
    EXPECT_EQ(dialogs, asked + 1);
    EXPECT_EQ(printed.size(), 4);
    // Files are numbered by the size of the list plus one, so after four prints a fifth would have
    // had this name.
    EXPECT_FALSE(QFileInfo::exists(home() + key("/printed5.pdf")));
}

TEST_F(ReportMenuCommandsTest, TheBreakdownReadsTypeAndSortFromTheTagAndTakesTheNewestRevision)
{
    Document* document = openFilled([](LinedScriptFixture& f) {
        // Starts from an empty revision list, so that the first round can expect a null revision.
        f.exec(key("DELETE FROM tblScriptRevision"));
        for (int i = 1; i <= 2; ++i)
            f.addActScene(QString::number(i), i, QString(), QString::number(i));
    });
    ASSERT_NE(document, nullptr);
    // A cancelled dialog still hands its view to inspect first, so the views can be examined
    // without making any PDF.
    cancelDialogs = true;
    qint64 type = 0, sort = 0;
    std::shared_ptr<ScriptRevision> revision;
    bool sawView = false;
    // Breakdown and timing are separate view types that both carry a revision. Only the breakdown
    // has a type and a sort order, so a timing view leaves those two values alone.
    inspect = [&](const PrintableView& view) {
        sawView = true;
        if (const auto* breakdown = dynamic_cast<const ReportBreakdown*>(&view)) {
            type = breakdown->reportType();
            sort = breakdown->sortOrder();
            revision = breakdown->scriptRevision();
        } else if (const auto* timing = dynamic_cast<const ReportTiming*>(&view)) {
            revision = timing->scriptRevision();
        }
    };
    struct Case {
        const char* item;
        qint64 type, sort;
    };
    // The first digit of the item's number is the type and the last one the sort order: 203
    // expects type 2 and sort 3.
    const Case cases[] = {
        {"menuRBreakdown101", 1, 1},
        {"menuRBreakdown203", 2, 3},
        {"menuRBreakdown305", 3, 5},
        {"menuRBreakdown404", 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Zero is not an expected value in the table, so a command that showed no breakdown fails
        // here instead of passing on the values of the previous item.
        type = sort = 0;
        ASSERT_TRUE(choose(c.item));
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(sort, c.sort);
        EXPECT_EQ(revision, nullptr);
    }
    // With revisions, the last of the list.
    Production& production = *document->currentProduction();
    // These rows go straight into the database, behind the production's back, so the list has to
    // be loaded again before the commands can see them.
    for (const char* name : {"White", "Blue"})
        testdb::insertRow(document->database(), key("tblScriptRevision"), {{key("Description"), key(name)}});
    production.loadScriptRevisions();
    // Two entries at least, so that the last one differs from the first, and constLast() is not
    // called on an empty list.
    ASSERT_GE(production.scriptRevisions().size(), 2);
    for (const char* item : {"menuRBreakdown101", "menuRTiming"}) {
        SCOPED_TRACE(item);
        // Both are reset for each item; otherwise the timing report could pass with the revision
        // left by the breakdown.
        sawView = false;
        revision.reset();
        ASSERT_TRUE(choose(item));
        EXPECT_TRUE(sawView);
        EXPECT_EQ(revision, production.scriptRevisions().constLast());
    }
    EXPECT_TRUE(choose("menuREditorReport"));
    EXPECT_TRUE(printed.isEmpty());
}

TEST_F(ReportMenuCommandsTest, CoverageFilesGoIntoTheWrapFolderUnderCleanedNames)
{
    Document* document =
        openFilled([](LinedScriptFixture& f) { addCoveredScene(f, key("12"), 1, key("Circle")); });
    ASSERT_NE(document, nullptr);
    storeDataFolder();
    Production& production = *document->currentProduction();
    // The file names contain localized words, so the expected names are built from the same string
    // table.
    const QString coverage = LocalizedStrings::text("COVERAGE");
    const QString scene = LocalizedStrings::text("SCENE");
    struct Case {
        QString title;
        QString folder;
        QString file; // empty: checked by length
    };
    // A colon becomes a dash. The titles "." and ".." would name the current and the parent
    // folder, so they become "Untitled". The title of 300 characters is too long for a file name
    // of 255 bytes, and its exact shortened form is left open.
    const QList<Case> cases = {
        {key("Day: Night"), key("Day- Night"), key("Day- Night %1 %2 12.pdf").arg(coverage, scene)},
        {key("."), key("Untitled"), key("Untitled %1 %2 12.pdf").arg(coverage, scene)},
        {key(".."), key("Untitled"), key("Untitled %1 %2 12.pdf").arg(coverage, scene)},
        {QString(300, u'x'), QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.left(20).toStdString());
        production.setMovieTitle(c.title);
        // Alerts pile up over the rounds; clearing them lets the check below expect exactly one.
        forgetRequests();
        ASSERT_TRUE(choose("menuFullCoverage"));
        ASSERT_EQ(alerts().size(), 1);
        const QString message = alerts()[0].message;
        // The alert has a sentence on its first line and the path after it, so everything past the
        // first line break is the folder.
        const QString folder = message.section(u'\n', 1);
        if (!c.folder.isEmpty()) {
            EXPECT_EQ(folder, dataFolder() + u'/' + c.folder + key("/Wrap Reports"));
        }
        EXPECT_TRUE(folder.startsWith(dataFolder() + u'/')) << folder.toStdString();
        const QStringList files = filesIn(folder);
        // This holds for the third title too: "." and ".." share one folder and one file name, so
        // the second run leaves a single file there.
        ASSERT_EQ(files.size(), 1) << files.join(u',').toStdString();
        if (!c.file.isEmpty()) {
            EXPECT_EQ(files[0], c.file);
        } else {
            // The limit is counted in UTF-8 bytes, not characters. The check of the ending shows
            // that the shortening spares the scene number and the extension.
            EXPECT_LE(files[0].toUtf8().size(), 255);
            EXPECT_TRUE(files[0].endsWith(key(" 12.pdf"))) << files[0].toStdString();
        }
        if (c.title == key("Day: Night")) {
            // The words may be split by line breaks or wide gaps in the extracted text;
            // simplified() turns each run of white space into one space.
            EXPECT_TRUE(poppler::pageText(folder + u'/' + files[0], 1)
                            .simplified()
                            .contains(key("COVERAGE SCENE 12")));
        }
    }
    // Nothing was written above the data folder.
    EXPECT_EQ(QDir(home()).entryList(QDir::Files), QStringList());
}

TEST_F(ReportMenuCommandsTest, OnlyTakesWithKeeperClipsCountAsCoveragePhotos)
{
    struct Case {
        const char* scene;
        const char* status; // "" for a take without camera settings
        bool file;
    };
    // Of these, only "Ignore" keeps a scene out. A take without camera settings counts as covered
    // even though it has no clip.
    const Case cases[] = {
        {"1", "", true},       {"2", "Hold", true},    {"3", "Circle", true},
        {"4", "Active", true}, {"5", "Ignore", false},
    };
    Document* document = openFilled([&](LinedScriptFixture& f) {
        for (const Case& c : cases)
            addCoveredScene(f, key(c.scene), key(c.scene).toInt(), key(c.status));
        // A keeper take without a photo gives no file either.
        addCoveredScene(f, key("6"), 6, key("Circle"), false);
    });
    ASSERT_NE(document, nullptr);
    storeDataFolder();
    ASSERT_TRUE(choose("menuFullCoverage"));
    const QString folder = dataFolder() + key("/Pilot/Wrap Reports");
    const QStringList files = filesIn(folder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        const QString name =
            key("Pilot %1 %2 %3.pdf")
                .arg(LocalizedStrings::text("COVERAGE"), LocalizedStrings::text("SCENE"), key(c.scene));
        EXPECT_EQ(files.contains(name), c.file);
    }
    // Four of the five cases give a file. The total also covers scene 6, which is not in the table
    // and would make it five.
    EXPECT_EQ(files.size(), 4);
}

TEST_F(ReportMenuCommandsTest, WithoutKeeperPhotosNoFileIsWrittenAndTheAlertStillNamesTheFolder)
{
    Document* document =
        openFilled([](LinedScriptFixture& f) { addCoveredScene(f, key("12"), 1, key("Ignore")); });
    ASSERT_NE(document, nullptr);
    storeDataFolder();
    ASSERT_TRUE(choose("menuFullCoverage"));
    const QString folder = dataFolder() + key("/Pilot/Wrap Reports");
    // The folder is made even when there is nothing to put in it, so the path in the alert always
    // leads somewhere in this case.
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(filesIn(folder).isEmpty());
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts()[0].title, key("Full Coverage"));
    EXPECT_EQ(alerts()[0].message,
              key("If any photos were found for any scenes, the reports can be found at:") + u'\n' + folder);
    EXPECT_EQ(alerts()[0].button1Caption, key("OK"));
}

TEST_F(ReportMenuCommandsTest, AFileThatCannotBeWrittenIsNamedAndTheOtherScenesAreWritten)
{
    Document* document = openFilled([](LinedScriptFixture& f) {
        addCoveredScene(f, key("1"), 1, key("Circle"));
        addCoveredScene(f, key("2"), 2, key("Circle"));
    });
    ASSERT_NE(document, nullptr);
    storeDataFolder();
    const QString folder = dataFolder() + key("/Pilot/Wrap Reports");
    const auto name = [](const char* scene) {
        return key("Pilot %1 %2 %3.pdf")
            .arg(LocalizedStrings::text("COVERAGE"), LocalizedStrings::text("SCENE"), key(scene));
    };
    // A folder that already has the name of scene 1's PDF makes writing that file fail while scene
    // 2 is unaffected. It doesn't show up in filesIn, which lists files only.
    ASSERT_TRUE(QDir().mkpath(folder + u'/' + name("1")));
    ASSERT_TRUE(choose("menuFullCoverage"));
    EXPECT_EQ(filesIn(folder), QStringList{name("2")});
    ASSERT_EQ(alerts().size(), 1);
    // The "1" is the number of the scene that failed.
    EXPECT_TRUE(alerts()[0].message.contains(key("could not be written: 1"))) << describe(alerts()[0]);

    // A wrap folder that cannot be made: its path in the alert, nothing written.
    QDir(dataFolder() + key("/Pilot")).removeRecursively();
    {
        // A plain file now stands where the title's folder has to go, so no folder can be created
        // below it. The inner block closes the file before the command runs.
        QFile blocker(dataFolder() + key("/Pilot"));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    forgetRequests();
    ASSERT_TRUE(choose("menuFullCoverage"));
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_TRUE(alerts()[0].message.contains(folder)) << describe(alerts()[0]);
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(ReportMenuCommandsTest, WithoutAStoredLocationTheWrapFolderIsBesideTheLocatedPreferences)
{
    Document* document =
        openFilled([](LinedScriptFixture& f) { addCoveredScene(f, key("12"), 1, key("Circle")); });
    ASSERT_NE(document, nullptr);
    // An empty location has no folder part. Taken as it is, it would lead to a path relative to
    // the working directory, which the last check rules out.
    UserDefaults::setValue(key("pickListFileLocation"), QString());
    const QString before = QDir::currentPath();
    // The path is asked for directly, without a menu command; the next check shows that asking
    // also creates the folder.
    EXPECT_EQ(document->wrapReportsPath(), documentsFolder() + key("/Corvina Data/Pilot/Wrap Reports"));
    EXPECT_TRUE(QFileInfo(documentsFolder() + key("/Corvina Data/Pilot/Wrap Reports")).isDir());
    EXPECT_FALSE(QFileInfo::exists(before + key("/Pilot/Wrap Reports")));
}
