// The day's report set: the set dialog and its flags, the package into a folder and by mail, the
// unit reports, failed items, the lunch mail and the per-participant mail, on the post-production
// day (day 3 of the main unit with clips on script pages 12 and 14) and a recording stand-in for
// xdg-email first on PATH.
#include "shootdays/DailyReportSet.h"

#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "Shared_Classes/Picklist_Classes/DefaultSetting.h"
#include "ShootDaysTestSupport.h"
#include "app/AppController.h"
#include "app/Document.h"
#include "exports/DailyReportNames.h"
#include "platform/widgets/FilePanel.h"
#include "platform/widgets/ModalDialog.h"
#include "platform/widgets/UrlOpener.h"
#include "reports/logs/LogTestSupport.h"
#include "shootdays/SelectDailyReportsWindowController.h"
#include "shootdays/ShootDaysWindowController.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "support/FakeMailer.h"
#include "support/FileSizeLimit.h"
#include "support/PostProductionFixture.h"
#include "support/Screenshot.h"
#include "support/StatementTrace.h"
#include "ui/ProgressWindowController.h"
#include "ui/TimecodeClock.h"

#include <QAction>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <sqlite3.h>

#include <functional>

using namespace shootdaystest;

namespace
{

// Runs the day's report commands as a user would and checks what they leave: files, printed pages,
// mail calls, alerts and an unchanged or updated database. A test first opens the day, then
// installs the answers for the set dialog and the folder panel, and then triggers the menu item,
// since the dialogs ask for their answers while the command runs. What was made is read from
// DailyReportSet's records, a static list in step order that is cleared before each test and
// between rounds. A file that cannot be opened hashes to an empty array here, which no real digest
// equals.
QByteArray sha(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Folders are listed as well as files, so a leftover scratch folder would change the result, and a
// folder used to block a file name is counted too. Without the dot entries an empty folder gives
// an empty list.
QStringList filesIn(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    return names;
}

} // namespace

class DailyReportSetTest : public ShootDaysTest
{
protected:
    void SetUp() override
    {
        ShootDaysTest::SetUp();
        // The mailer works under home(), so it is made after the base set-up and dropped before
        // the base tear-down.
        m_mailer = std::make_unique<FakeMailer>(home());
        // Records and opened links are static and would otherwise carry over from the test before.
        DailyReportSet::clearAllRecords();
        UrlOpener::clearRequests();
        m_out = home() + key("/out");
        QDir().mkpath(m_out);
    }

    void TearDown() override
    {
        m_mailer.reset();
        // The folder responder captures this fixture and a link handler may capture a test's local
        // list, so both are replaced with empty ones here.
        FilePanel::setResponder({});
        UrlOpener::setUrlHandler({});
        ShootDaysTest::TearDown();
    }

    // Day 3 of the main unit of the post-production day; participants as the fill adds them.
    ShootDaysWindowController* openDay(const Fill& more = {}, bool readOnly = false)
    {
        // The caller's fill runs after the common one, so a test can replace a setting: the unit
        // reports test writes "Y" over the "N" set here. Returns null when no window opened, which
        // the tests assert on.
        ShootDaysWindowController* window = openWindow(
            [&](ScriptFixture& f, const Units& u) {
                m_day = postfixture::build(f, false, u.main, u.second);
                f.exec(key("UPDATE tblProduction SET MovieTitle = 'Film', PaperSize = 'LETTER'"));
                f.setSetting(key("SCRIPTSUPERVISORTYPE"), key("7"));
                f.setSetting(key("INCLUDEUNITPROGRESSREPORTS"), key("N"));
                if (more)
                    more(f, u);
            },
            readOnly);
        if (window)
            selectDayTitled(*window, key("Day 3"));
        return window;
    }

    // Adds a participant to the day's production. The switches are the text of an SQL SET list,
    // such as "EmailLunchReport = 1, EmailEditorLog = 1", and an empty text skips the update. An
    // empty email makes a participant who cannot be mailed.
    static qint64 participant(ScriptFixture& f, const char* name, const char* email,
                              const char* switches = "")
    {
        const qint64 id = f.addParticipant(key(name), 3, QString(), QString(), key(email));
        if (*switches)
            f.exec(key("UPDATE tblParticipant SET %1 WHERE ParticipantID = %2").arg(key(switches)).arg(id));
        return id;
    }

    // Answers the set dialog: ticks the boxes given (all when empty) and presses the button of the
    // tag (0 Cancel).
    // shown sees the dialog as it comes up.
    void answerDialog(int tag, const QList<int>& ticked = {},
                      const std::function<void(SelectDailyReportsWindowController&)>& shown = {})
    {
        // The responder runs long after answerDialog has returned, so it takes its arguments by
        // value. It answers 0 to a dialog of another type.
        ModalDialog::setResponder([this, tag, ticked, shown](QDialog& dialog) {
            auto* set = qobject_cast<SelectDailyReportsWindowController*>(&dialog);
            if (!set)
                return 0;
            // The callback comes before the boxes are changed, so it sees the dialog as the stored
            // flags set it up and can install event filters in time.
            if (shown)
                shown(*set);
            const QList<QCheckBox*> boxes = set->checkBoxes();
            // Numbers are positions in checkBoxes(). {1, 2} ticks the second and third box and
            // clears the others; {-1} matches no position and so clears them all, which an empty
            // list cannot express because it means all.
            for (int i = 0; i < boxes.size(); ++i)
                boxes.at(i)->setChecked(ticked.isEmpty() || ticked.contains(i));
            // Read while the dialog is still up, before the click; tests look at it after the
            // command.
            m_emailOffered = set->cmdToParticipants()->isEnabled();
            QPushButton* button = tag == 1   ? set->cmdProceed()
                                  : tag == 2 ? set->cmdToParticipants()
                                             : set->cmdCancel();
            // The click runs the dialog's own handling, such as saving the flags, and the tag is
            // then given back as the answer.
            button->click();
            return tag;
        });
    }

    void chooseFolder(const QString& folder)
    {
        // An empty folder stands for Cancel in the panel. Each request is kept so that a test can
        // check its kind and title.
        FilePanel::setResponder([this, folder](const FilePanelRequest& request) {
            m_panels << request;
            return folder;
        });
    }

    void run(const char* command)
    {
        // A missing or disabled command fails here and nothing is triggered. These assertions
        // leave run alone, not the calling test, which goes on to its own checks.
        QAction* item = itemIn(m_window->dailyReportsMenu(), command);
        ASSERT_NE(item, nullptr) << command;
        ASSERT_TRUE(item->isEnabled()) << command;
        item->trigger();
        settle();
    }

    QStringList recordedItems() const
    {
        QStringList items;
        for (const auto& record : DailyReportSet::allRecords())
            items << record.item;
        return items;
    }

    std::unique_ptr<FakeMailer> m_mailer;
    postfixture::Day m_day;
    QString m_out;
    QList<FilePanelRequest> m_panels;
    bool m_emailOffered = false;
};

// Checks the dialog alone, without making a report: first the ticks it takes from the production,
// then three answers in a row, then its close button.
TEST_F(DailyReportSetTest, TheDialogTicksTheFlagsSavesThemOnProceedAndKeepsThemOnCancel)
{
    ShootDaysWindowController* window = openDay([](ScriptFixture& f, const Units&) {
        // The columns are written in the order of the boxes, so the three that are 1 stand at
        // positions 0 (lunch), 14 (coverage) and 18 (lined script).
        f.exec(
            key("UPDATE tblProduction SET drLunchReport = 1, drProgressReport = 0, drEditorLogOrderShot = 0, "
                "drEditorLogCameraRoll = 0, drEditorLogRedOrderShot = 0, drEditorLogRedCameraRoll = 0, "
                "drEditorLogXML = 0, drSIMZuraduvi = 0, drEditorReport = 0, drTimeCodeOrderShot = 0, "
                "drTimeCodeCameraRoll = 0, drTimeCodePhotosOrderShot = 0, drTimeCodePhotosCameraRoll = 0, "
                "drFacingLinedScript = 0, drCoverage = 1, drClipBinFile = 0, drBackupFile = 0, "
                "drFacingPages = 0, drLinedScript = 1"));
    });
    ASSERT_NE(window, nullptr);
    Production* production = window->production();
    {
        // The block ends this dialog before the answered ones are made.
        SelectDailyReportsWindowController dialog(production, false);
        QList<bool> ticked;
        for (QCheckBox* box : dialog.checkBoxes())
            ticked << box->isChecked();
        QList<bool> expected(19, false);
        expected[0] = expected[14] = expected[18] = true;
        EXPECT_EQ(ticked, expected);
        ASSERT_EQ(dialog.labels().size(), 19);
        EXPECT_EQ(dialog.labels().at(14)->objectName(), key("lblPhotoCoverage"));
        // No participant has an address: the mail button is off.
        EXPECT_FALSE(dialog.cmdToParticipants()->isEnabled());
    }
    // The cases build on each other. Cancel leaves the flags at 0, 14 and 18, the second case
    // replaces them with 1 and 2, and the third starts from those and clears them.
    struct Case {
        int tag;
        QList<int> ticked; // empty: all
        int answer;
        bool saved;
    };
    const Case cases[] = {
        {0, {1, 2}, 0, false}, {1, {1, 2}, 1, true}, {1, {-1}, 1, true}, // every box off
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // Both the production's flags and the stored column are read before the dialog runs, so
        // Cancel can be shown to change neither.
        const QList<qint64> before = SelectDailyReportsWindowController::flagsOf(*production);
        const QVariant storedBefore = value(key("SELECT drProgressReport FROM tblProduction"));
        answerDialog(c.tag, c.ticked);
        SelectDailyReportsWindowController dialog(production, false);
        EXPECT_EQ(dialog.runModal(), c.answer);
        // After Proceed or mail the dialog stays on screen and modal, because it goes on to show
        // the progress of the items; after Cancel it is hidden.
        EXPECT_EQ(dialog.isVisible(), c.answer != 0);
        EXPECT_EQ(dialog.isVisible() && dialog.isModal(), c.answer != 0);
        QList<qint64> expected(19, 0);
        // The -1 of the last case is skipped, as it is no index; the expected flags are then all
        // 0.
        for (int i : c.ticked)
            if (i >= 0)
                expected[i] = 1;
        const QList<qint64> flags = SelectDailyReportsWindowController::flagsOf(*production);
        EXPECT_EQ(flags, c.saved ? expected : before);
        // The column belongs to flag 1, so it must read 1 after the second case and 0 after the
        // third.
        if (c.saved)
            EXPECT_EQ(value(key("SELECT drProgressReport FROM tblProduction")).toLongLong(), expected[1]);
        else
            EXPECT_EQ(value(key("SELECT drProgressReport FROM tblProduction")), storedBefore);
        // runModal leaves an accepted dialog open, so the test closes it before the next case.
        dialog.close();
    }
    // The close button is Cancel.
    ModalDialog::setResponder([](QDialog& dialog) {
        // The answer is the dialog's own result after closing, so the 0 expected below comes from
        // the dialog and not from the responder.
        dialog.close();
        return dialog.result();
    });
    SelectDailyReportsWindowController dialog(production, false);
    EXPECT_EQ(dialog.runModal(), 0);
}

// Ticks every box and follows each record to its file: name, margins, paper size and, for some,
// the content. A second run into the same folder then shows what is replaced and what is added.
TEST_F(DailyReportSetTest, TheFolderPackageMakesEveryItemInStepOrderOnItsPaperAndMargins)
{
    ShootDaysWindowController* window =
        openDay([](ScriptFixture& f, const Units&) { participant(f, "Ana", "ana@example.org"); });
    ASSERT_NE(window, nullptr);
    // The set holds the scenes while it runs and gives every hold back.
    QList<std::shared_ptr<Scene>> scenes;
    // The test takes a hold on the scenes itself, so it can read their counts before and after the
    // run. Its hold is part of both readings and cancels out; it is given back right after the
    // comparison.
    window->production()->retainScenesCurrent(scenes);
    ASSERT_FALSE(scenes.isEmpty());
    const auto holds = [&scenes] {
        QList<qint64> counts;
        for (const auto& scene : scenes)
            counts << scene->userCount();
        return counts;
    };
    const QList<qint64> heldBefore = holds();
    answerDialog(1);
    chooseFolder(m_out);
    run("menuRDailyReportsToFolder");
    EXPECT_EQ(holds(), heldBefore);
    window->production()->releaseScenes(scenes, false);
    ASSERT_EQ(m_panels.size(), 1);
    EXPECT_EQ(m_panels.first().kind, FilePanelRequest::Kind::Folder);
    EXPECT_EQ(m_panels.first().title, text("SAVEREPORTSSELECTLOCATION"));
    // Ana's address is what enables the mail button; the dialog test shows it off when nobody has
    // one.
    EXPECT_TRUE(m_emailOffered);

    const auto& records = DailyReportSet::allRecords();
    const daily_names::Parts parts = daily_names::partsOf(key("Film"), key("Day 3"), text("MAINUNIT"), true);
    using daily_names::Item;
    struct Step {
        Item item;
        QList<double> margins; // empty: no print
    };
    // The order is top, bottom, left, right, the same in which the record's values are listed
    // below.
    const QList<double> log{20, 30, 45, 35}, joined{20, 25, 35, 35}, other{20, 30, 35, 35};
    // Listed in the order the items are made, which is not the order of the boxes: the facing
    // pages are box 17 but step 14, and coverage is box 14 but step 16.
    const Step steps[] = {
        {Item::Lunch, other},
        {Item::Progress, other},
        {Item::EditorLog, log},
        {Item::EditorLogByRoll, log},
        {Item::EditorLogRed, log},
        {Item::EditorLogRedByRoll, log},
        {Item::MetadataXml, {}},
        {Item::SimXml, {}},
        {Item::EditorReport, other},
        {Item::TimecodeLog, other},
        {Item::TimecodeLogByRoll, other},
        {Item::TimecodeLogPhotos, other},
        {Item::TimecodeLogPhotosByRoll, other},
        {Item::FacingAndLined, joined},
        {Item::FacingPages, joined},
        {Item::LinedScript, joined},
        {Item::Coverage, other},
        {Item::ClipBin, {}},
    };
    // Eighteen steps and the backup copy make 19 records, one for each box.
    ASSERT_EQ(records.size(), int(std::size(steps)) + 1);
    for (int i = 0; i < int(std::size(steps)); ++i) {
        SCOPED_TRACE(i);
        const auto& record = records.at(i);
        EXPECT_TRUE(record.made) << record.reason.toStdString();
        EXPECT_EQ(record.path, QDir(m_out).filePath(daily_names::packageName(steps[i].item, parts)));
        EXPECT_TRUE(QFile::exists(record.path)) << record.path.toStdString();
        // The folder package puts no revision on its files, unlike the mail commands.
        EXPECT_EQ(record.version, 0);
        // The two XML files and the clip bin are written without printing, so they have no margins
        // to check.
        EXPECT_EQ(record.printed, !steps[i].margins.isEmpty());
        if (record.printed) {
            EXPECT_EQ(QList<double>({record.printInfo.top, record.printInfo.bottom, record.printInfo.left,
                                     record.printInfo.right}),
                      steps[i].margins);
            // LETTER was set in the fill: 8.5 by 11 inches at 72 points an inch is 612 by 792. The
            // next check reads the size from the PDF itself, so the setting and the file must
            // agree.
            EXPECT_EQ(record.printInfo.paperSize(), QSizeF(612, 792));
            EXPECT_TRUE(poppler::pdfInfo(record.path).contains(key("612 x 792")))
                << poppler::pdfInfo(record.path).toStdString();
        }
    }
    // The backup last, named by the file and the moment, a whole database with the open rows.
    const QString backup = QDir(m_out).filePath(key("Test20260315140530.corvina"));
    EXPECT_EQ(records.last().path, backup);
    ASSERT_TRUE(QFile::exists(backup));
    sqlite3* db = nullptr;
    // Opened read-only, so the check cannot change the copy it is judging.
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(backup).constData(), &db, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "ok");
    sqlite3_finalize(statement);
    sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM tblShootDay", -1, &statement, nullptr);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    // The copy must hold as many days as the open document's own database, so a valid but empty
    // file would fail.
    EXPECT_EQ(sqlite3_column_int64(statement, 0),
              value(key("SELECT COUNT(*) FROM tblShootDay")).toLongLong());
    sqlite3_finalize(statement);
    sqlite3_close(db);

    // What the user gets: the editor's log lists the day's slates; the joined file is, page by page,
    // the facing page of 12, its script page, then 14's.
    const QString editorLog = records.at(2).path;
    // Record 2 is the editor's log by shot, third in the steps above.
    EXPECT_TRUE(poppler::pageText(editorLog, 1).contains(key("14B")))
        << poppler::pageText(editorLog, 1).toStdString();
    const QString joinedFile = records.at(13).path;
    EXPECT_GE(poppler::pageCountOf(joinedFile), 3);
    // QFile::copy does not overwrite, so the picture of an earlier run has to go first.
    QFile::remove(key(CORVINA_SCREENSHOT_DIR "/daily-facing-and-lined.pdf"));
    QFile::copy(joinedFile, key(CORVINA_SCREENSHOT_DIR "/daily-facing-and-lined.pdf"));
    // Record 15 is the lined script. The day's clips lie on script pages 12 and 14, which gives
    // the two pages.
    EXPECT_EQ(poppler::pageCountOf(records.at(15).path), 2); // one page per script page
    // No scratch page file anywhere.
    EXPECT_TRUE(QDir(QDir::tempPath()).entryList({key("Page*.pdf")}).isEmpty());
    EXPECT_TRUE(QDir(m_out).entryList({key("Page*.pdf")}).isEmpty());
    // The dialog is gone and the labels came back to their texts.
    EXPECT_EQ(window->reportsDialog(), nullptr);
    EXPECT_TRUE(alerts().isEmpty()) << alerts().first().message.toStdString();

    // A second run replaces every file and adds a second backup.
    QFile::copy(records.at(2).path, home() + key("/first-log.pdf"));
    DailyReportSet::clearAllRecords();
    // The backup's name carries the moment down to the second. A minute later 20260315140530
    // becomes 20260315140630, so the second backup lands beside the first.
    TimecodeClock::setNow([] { return pinnedNow().addSecs(60); });
    run("menuRDailyReportsToFolder");
    EXPECT_EQ(DailyReportSet::allRecords().size(), records.size());
    EXPECT_EQ(QDir(m_out).entryList({key("*.corvina")}).size(), 2);
    // The eighteen reports keep their names and are replaced, and the two backups differ, so 20
    // files are left.
    EXPECT_EQ(QDir(m_out).entryList(QDir::Files).size(), int(std::size(steps)) + 2);
}

// The set dialog is accepted with every box ticked, and the cancel comes one step later, from the
// folder panel. No record, no file and no open dialog may remain.
TEST_F(DailyReportSetTest, CancelInTheFolderChooserMakesNothing)
{
    ShootDaysWindowController* window = openDay();
    ASSERT_NE(window, nullptr);
    answerDialog(1);
    chooseFolder(QString());
    run("menuRDailyReportsToFolder");
    EXPECT_TRUE(DailyReportSet::allRecords().isEmpty());
    EXPECT_TRUE(filesIn(m_out).isEmpty());
    EXPECT_EQ(window->reportsDialog(), nullptr);
}

// With day 3 of the main unit selected, the second unit's days decide whether lunch and progress
// reports also come for that unit and for all units together.
TEST_F(DailyReportSetTest, TheUnitReportsFollowTheOtherUnitsDays)
{
    struct Case {
        const char* name;
        QList<qint64> secondUnitDays;
        const char* include;
        QStringList units; // the lunch files' units, in order
    };
    // Days 2 and 3 are not later than the selected day, so the other unit counts. Day 5 lies after
    // it, so just the main unit is reported. With the setting off, the other unit's days make no
    // difference.
    const Case cases[] = {
        {"same day and earlier", {2, 3}, "Y", {text("MAINUNIT"), key("Unit 2"), text("ALLUNITS")}},
        {"only a later day", {5}, "Y", {text("MAINUNIT")}},
        {"unit reports off", {2, 3}, "N", {text("MAINUNIT")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DailyReportSet::clearAllRecords();
        ShootDaysWindowController* window = openDay([&](ScriptFixture& f, const Units& u) {
            // The common fill may have given the second unit days of its own; they are removed so
            // that the case's list is the whole of them.
            f.exec(key("DELETE FROM tblShootDay WHERE UnitID = %1").arg(u.second));
            for (qint64 day : c.secondUnitDays)
                f.addShootDay(day, u.second, key("Day %1").arg(day));
            f.setSetting(key("INCLUDEUNITPROGRESSREPORTS"), key(c.include));
        });
        ASSERT_NE(window, nullptr);
        // A folder for each case, named from its setting and its number of days: units-Y2,
        // units-Y1 and units-N2.
        const QString out =
            home() + key("/units-") + key(c.include) + QString::number(c.secondUnitDays.size());
        QDir().mkpath(out);
        // Boxes 0 and 1, lunch and progress; those are the two kinds sorted apart below.
        answerDialog(1, {0, 1});
        chooseFolder(out);
        run("menuRDailyReportsToFolder");
        QStringList lunch, progress;
        for (const auto& record : DailyReportSet::allRecords()) {
            const QString name = QFileInfo(record.path).completeBaseName();
            // Everything after the first "Day 3 " is the unit, so a name ending in "Day 3 Unit 2"
            // gives "Unit 2".
            const QString unit = name.section(key("Day 3 "), 1);
            (name.contains(text("LUNCHREPORT")) ? lunch : progress) << unit;
            EXPECT_TRUE(record.made);
        }
        EXPECT_EQ(lunch, c.units);
        EXPECT_EQ(progress, c.units);
        // Each case opens a document of its own, so the window and then the document are closed,
        // with time for the closing to finish in between.
        m_window->close();
        settle();
        m_document->close();
        settle();
    }
}

// Blocks two of four ticked items and watches the dialog's labels twice: at each paint during the
// run, and once more when the closing alert appears. Afterwards it compares the labels, the
// records, the alert and the folder with each other.
TEST_F(DailyReportSetTest, FailedItemsStayRedAreNamedAndEveryOtherItemIsMade)
{
    ShootDaysWindowController* window = openDay();
    ASSERT_NE(window, nullptr);
    const daily_names::Parts parts = daily_names::partsOf(key("Film"), key("Day 3"), text("MAINUNIT"), true);
    // Folders hold the names of the editor's log and of the coverage.
    QDir(m_out).mkdir(daily_names::packageName(daily_names::Item::EditorLog, parts));
    // A directory under the target name cannot be replaced by a file, so the write fails whatever
    // rights the user has.
    QDir(m_out).mkdir(daily_names::packageName(daily_names::Item::Coverage, parts));
    // While a step runs its label shows red with "..." after it: what each paint of the labels shows.
    struct Painted : QObject {
        QStringList running;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            // Looks at the label at the moment it is painted, so a text that is set but not drawn
            // before the step ends is missed and fails the test.
            auto* label = qobject_cast<QLabel*>(watched);
            if (label && event->type() == QEvent::Paint && label->text().endsWith(QStringLiteral("...")) &&
                label->palette().color(QPalette::WindowText) == QColor(Qt::red))
                running << label->objectName();
            // The event is passed on, so the label still paints itself.
            return false;
        }
    } painted;
    // Boxes 1, 2, 3 and 14 are progress, the two editor's logs and coverage. The filters go on in
    // the callback because the dialog does not exist before the command runs.
    answerDialog(1, {1, 2, 3, 14}, [&painted](SelectDailyReportsWindowController& dialog) {
        for (const char* name : {"lblProgress", "lblEditorLogOrderShot", "lblPhotoCoverage"})
            dialog.label(name)->installEventFilter(&painted);
    });
    chooseFolder(m_out);
    // The closing alert comes while the dialog still shows the labels.
    struct Seen {
        QString text;
        bool red = false;
    };
    QList<Seen> seen;
    QImage shot;
    // The alert's responder is used as a moment to look: the labels' text and colour are copied
    // here, so the checks after the run do not need the dialog.
    AlertWindowController::setResponder([&](const AlertRequest&) {
        if (SelectDailyReportsWindowController* dialog = window->reportsDialog()) {
            for (const char* name :
                 {"lblProgress", "lblEditorLogOrderShot", "lblEditorLogCameraRoll", "lblPhotoCoverage"}) {
                QLabel* label = dialog->label(name);
                seen << Seen{label->text(), label->palette().color(QPalette::WindowText) == QColor(Qt::red)};
            }
            dialog->resize(520, 640);
            shot = screenshot::save(*dialog, key("SelectDailyReportsWindowController"));
        }
        return 1;
    });
    run("menuRDailyReportsToFolder");
    EXPECT_TRUE(painted.running.contains(key("lblProgress")));
    EXPECT_TRUE(painted.running.contains(key("lblEditorLogOrderShot")));
    EXPECT_TRUE(painted.running.contains(key("lblPhotoCoverage")));
    // Four labels from one alert; a second alert with the dialog still up would make eight.
    ASSERT_EQ(seen.size(), 4);
    // In the order the labels were read: progress made, log by shot blocked, log by roll made,
    // coverage blocked.
    const QList<bool> red{false, true, false, true};
    for (int i = 0; i < 4; ++i) {
        // The trailing dots mark a running step, so none may be left at the end, not even on a
        // failed item.
        EXPECT_FALSE(seen.at(i).text.endsWith(u'.')) << seen.at(i).text.toStdString();
        EXPECT_EQ(seen.at(i).red, red.at(i)) << seen.at(i).text.toStdString();
    }
    EXPECT_GE(screenshot::colours(shot), 3);
    const auto& records = DailyReportSet::allRecords();
    ASSERT_EQ(records.size(), 4);
    // The same pattern the other way round: the records say made where the label is not red, and
    // an item after a failed one is still made.
    EXPECT_EQ(QList<bool>({records.at(0).made, records.at(1).made, records.at(2).made, records.at(3).made}),
              QList<bool>({true, false, true, false}));
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().first().title, text("DAILYREPORTSFAILEDTITLE"));
    // The alert names an item by its label's text, followed by a colon and the reason.
    EXPECT_TRUE(alerts().first().message.contains(seen.at(1).text + key(": ")))
        << alerts().first().message.toStdString();
    EXPECT_TRUE(alerts().first().message.contains(seen.at(3).text + key(": ")))
        << alerts().first().message.toStdString();
    // Nothing passing is left beside the files.
    EXPECT_EQ(filesIn(m_out).size(), 4);
}

// Puts an older coverage report in the folder and limits how large a file may grow, so that both
// ticked items start to be written and fail part way.
TEST_F(DailyReportSetTest, AWriteCutOffLeavesTheEarlierFileAndIsNamed)
{
    ShootDaysWindowController* window = openDay();
    ASSERT_NE(window, nullptr);
    const daily_names::Parts parts = daily_names::partsOf(key("Film"), key("Day 3"), text("MAINUNIT"), true);
    const QString coverage =
        QDir(m_out).filePath(daily_names::packageName(daily_names::Item::Coverage, parts));
    {
        // The block closes the file, so its content is on disk before it is hashed.
        QFile file(coverage);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("earlier");
    }
    const QByteArray earlier = sha(coverage);
    // Coverage and the backup copy.
    answerDialog(1, {14, 16});
    chooseFolder(m_out);
    {
        // The limit covers the run alone. It is checked first, since without it both items would
        // succeed and the test would say nothing about a cut-off write.
        FileSizeLimit limit(200);
        ASSERT_TRUE(limit.isSet());
        run("menuRDailyReportsToFolder");
    }
    const auto& records = DailyReportSet::allRecords();
    ASSERT_EQ(records.size(), 2);
    EXPECT_FALSE(records.at(0).made);
    EXPECT_FALSE(records.at(1).made);
    // An equal hash means the older report was not touched: a failed write must not cost the user
    // the file that was there.
    EXPECT_EQ(sha(coverage), earlier);
    // The older report is the one entry left, so neither the half-written backup nor a temporary
    // file remains.
    EXPECT_EQ(filesIn(m_out), QStringList{QFileInfo(coverage).fileName()});
    ASSERT_EQ(alerts().size(), 1);
    // Both items are named, each with its reason.
    const QString message = alerts().first().message;
    EXPECT_TRUE(message.contains(key("Coverage Report: the file could not be written in full")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(key("Backup Copy of the Production File: "))) << message.toStdString();
}

// Each kind of item has its own way of writing, so several are ticked at once and every one must
// report a reason that fits the folder.
TEST_F(DailyReportSetTest, AFolderThatCannotBeWrittenNamesEachItemsOwnReason)
{
    ShootDaysWindowController* window = openDay();
    ASSERT_NE(window, nullptr);
    // A file where the folder should be: nothing can be written under it (whoever runs the test).
    const QString folder = m_out + key("/not a folder");
    {
        QFile file(folder);
        // Opening for writing creates the file; it stays empty, as just its presence matters.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The editor's log, the metadata XML, the facing and lined pages, the facing pages, the lined
    // pages and the backup copy.
    answerDialog(1, {2, 6, 13, 17, 18, 16});
    chooseFolder(folder);
    run("menuRDailyReportsToFolder");
    const auto& records = DailyReportSet::allRecords();
    ASSERT_EQ(records.size(), 6);
    ASSERT_EQ(alerts().size(), 1);
    const QString message = alerts().first().message;
    for (const auto& record : records) {
        SCOPED_TRACE(record.item.toStdString());
        // A failed item still gets a record, so there are six although nothing was written.
        EXPECT_FALSE(record.made);
        // The day has pages for every item: the folder is why.
        EXPECT_NE(record.reason, text("NOTHINGFORITEM"));
        EXPECT_FALSE(record.reason.isEmpty());
        // The alert lists item and reason together, so a reason has to stay on one line.
        EXPECT_FALSE(record.reason.contains(u'\n')) << record.reason.toStdString();
        EXPECT_TRUE(message.contains(record.item + key(": ") + record.reason)) << message.toStdString();
    }
    EXPECT_FALSE(message.contains(key("stays on its own file"))) << message.toStdString();
}

// Uses the same menu command as the folder package; the mail button in the dialog is what sends
// the files instead. The checks read the arguments the mail program was started with.
TEST_F(DailyReportSetTest, TheMailPackageSendsEveryFileToEveryAddressInStepOrder)
{
    ShootDaysWindowController* window = openDay([](ScriptFixture& f, const Units&) {
        participant(f, "Ana", "ana@example.org");
        // Ben has no address and must be left out of the message without stopping it.
        participant(f, "Ben", "");
        participant(f, "Cleo", "cleo@example.org");
        // Sue has the same 7 that openDay stores under SCRIPTSUPERVISORTYPE, and the body is
        // signed with her name and title. She has no address, so she signs but receives nothing.
        const qint64 supervisor = f.addParticipant(key("Sue"), 7, key("Script Supervisor 2nd Unit"));
        (void)supervisor;
    });
    ASSERT_NE(window, nullptr);
    // Tag 2 presses the mail button; lunch, the editor's log and the backup are ticked.
    answerDialog(2, {0, 2, 16});
    run("menuRDailyReportsToFolder");
    const QList<QStringList> calls = m_mailer->calls(1);
    ASSERT_EQ(calls.size(), 1);
    const QStringList& call = calls.first();
    // Collects the value after each occurrence of an option, since --attach comes once for every
    // file. The loop stops one short of the end, so an option without a value is not read past the
    // list.
    const auto after = [&](const char* option) {
        QStringList values;
        for (int i = 0; i + 1 < call.size(); ++i)
            if (call.at(i) == key(option))
                values << call.at(i + 1);
        return values;
    };
    EXPECT_EQ(after("--subject"), QStringList{key("Film - Reports")});
    EXPECT_EQ(after("--body"), QStringList{key("Film\nReports for Shoot Day: Day 3-") + text("MAINUNIT") +
                                           key("\n\nSue, Script Supervisor 2nd Unit\n\n")});
    const QStringList attached = after("--attach");
    ASSERT_EQ(attached.size(), 3);
    EXPECT_TRUE(attached.at(0).contains(text("LUNCHREPORT")));
    EXPECT_TRUE(attached.at(1).contains(text("EDITORLOG")));
    EXPECT_TRUE(attached.at(2).endsWith(key(".corvina")));
    // The files lie in a folder of the user's own.
    const QFileInfo folder(QFileInfo(attached.first()).absolutePath());
    // The masked bits must all be clear: the group and others may not read the folder, and others
    // may not write to it.
    EXPECT_EQ(folder.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), 0);
    for (const QString& path : attached)
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    // The addresses are the last arguments, in the order the participants were added, all in one
    // call.
    EXPECT_EQ(call.mid(call.size() - 2), QStringList({key("ana@example.org"), key("cleo@example.org")}));
}

// Runs the lunch command twice to see the revision rise, then twice with watermarks on to see it
// refuse.
TEST_F(DailyReportSetTest, TheLunchMailWritesTheNextRevisionAndMailsOnlyTheNewFile)
{
    ShootDaysWindowController* window = openDay([](ScriptFixture& f, const Units&) {
        // A recipient needs both the switch and an address. Ben has just the switch and Cleo just
        // the address, so Ana alone is mailed.
        participant(f, "Ana", "ana@example.org", "EmailLunchReport = 1");
        participant(f, "Ben", "", "EmailLunchReport = 1");
        participant(f, "Cleo", "cleo@example.org");
    });
    ASSERT_NE(window, nullptr);
    const QString folder = window->reportsPath();
    // The doubled word is right: the folder's fixed "Day " is followed by the day's title, "Day
    // 3".
    EXPECT_EQ(folder, QFileInfo(AppController::pickListFileLocation()).absolutePath() +
                          key("/Film/Daily Reports/Day Day 3 - ") + text("MAINUNIT"));
    const daily_names::Parts parts = daily_names::partsOf(key("Film"), key("Day 3"), text("MAINUNIT"), true);
    // The first run's file stays in the folder, so the second run finds it and takes revision 1
    // with a name of its own.
    for (int revision : {0, 1}) {
        SCOPED_TRACE(revision);
        DailyReportSet::clearAllRecords();
        run("menuEmailLunchReports");
        ASSERT_EQ(DailyReportSet::allRecords().size(), 1);
        EXPECT_EQ(DailyReportSet::allRecords().first().version, revision);
        const QString path =
            QDir(folder).filePath(daily_names::lunchMailName(parts, daily_names::Scope::OwnUnit, revision));
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
        // The mailer keeps its calls over the rounds: 1 after the first, 2 after the second, and
        // the last is this round's.
        const QList<QStringList> calls = m_mailer->calls(revision + 1);
        ASSERT_EQ(calls.size(), revision + 1);
        const QStringList& call = calls.last();
        EXPECT_EQ(call.at(call.indexOf(key("--subject")) + 1), key("Film - Lunch Report"));
        EXPECT_EQ(call.at(call.indexOf(key("--body")) + 1),
                  key("Film\nLunch Report for Shoot Day: Day 3-") + text("MAINUNIT"));
        // By the second round the folder holds two lunch files, but just the new one may be
        // attached.
        EXPECT_EQ(call.count(key("--attach")), 1);
        EXPECT_EQ(call.at(call.indexOf(key("--attach")) + 1), path);
        EXPECT_EQ(call.last(), key("ana@example.org"));
        EXPECT_EQ(call.count(key("cleo@example.org")), 0);
    }
    // Watermarked reports: an alert, nothing printed or sent.
    for (const char* on : {"yes", "1"}) {
        DailyReportSet::clearAllRecords();
        AlertWindowController::clearRequests();
        // Changed on the open production's settings, so the next command must read the value
        // afresh.
        window->production()
            ->pickLists()
            ->defaultSettingForSetting(key("WATERMARKREPORTS"))
            ->setValue(key(on));
        run("menuEmailLunchReports");
        EXPECT_TRUE(DailyReportSet::allRecords().isEmpty());
        ASSERT_EQ(alerts().size(), 1);
        EXPECT_EQ(alerts().first().title, text("WATERMARKLUNCHTITLE"));
    }
    // Still the two calls of the revisions above, so neither watermark attempt sent anything.
    EXPECT_EQ(m_mailer->calls(2).size(), 2);
}

// Nobody here has both a switch and an address, so each command must stop with its own alert
// before it makes a file.
TEST_F(DailyReportSetTest, NobodyToMailGivesTheCommandsAlert)
{
    ShootDaysWindowController* window = openDay([](ScriptFixture& f, const Units&) {
        // Ana has the switches for both commands but no address; Ben has the address and no
        // switch.
        participant(f, "Ana", "", "EmailLunchReport = 1, EmailEditorLog = 1");
        participant(f, "Ben", "ben@example.org");
    });
    ASSERT_NE(window, nullptr);
    const std::pair<const char*, const char*> cases[] = {{"menuEmailLunchReports", "MESSAGE146TITLE"},
                                                         {"menuEmailDailyReports", "MESSAGE147TITLE"}};
    for (const auto& [command, title] : cases) {
        AlertWindowController::clearRequests();
        run(command);
        ASSERT_EQ(alerts().size(), 1);
        EXPECT_EQ(alerts().first().title, text(title));
    }
    EXPECT_TRUE(DailyReportSet::allRecords().isEmpty());
    EXPECT_TRUE(m_mailer->calls(0).isEmpty());
}

// Participants with the same switches share one message, and a report that several want is printed
// once. Two rounds show that the next run takes the next revision for each file.
TEST_F(DailyReportSetTest, EachParticipantGetsHisReportsMadeOnceAndEqualSwitchesShareAMessage)
{
    ShootDaysWindowController* window = openDay([](ScriptFixture& f, const Units&) {
        participant(f, "A", "a@example.org", "EmailProgressReport = 1, EmailCoverageSheet = 1");
        participant(f, "B", "b@example.org", "EmailProgressReport = 1, EmailCoverageSheet = 1");
        participant(f, "Z", "", "EmailProgressReport = 1, EmailCoverageSheet = 1");
        participant(f, "C", "c@example.org", "EmailProgressReport = 1");
    });
    ASSERT_NE(window, nullptr);
    QStringList progressTexts;
    int maximum = -1;
    for (int round : {0, 1}) {
        SCOPED_TRACE(round);
        DailyReportSet::clearAllRecords();
        run("menuEmailDailyReports");
        const auto& records = DailyReportSet::allRecords();
        // Three participants with an address want progress and two want coverage, yet there are
        // just two records: each report is made once and attached where it is wanted.
        ASSERT_EQ(records.size(), 2);
        EXPECT_TRUE(records.at(0).item.startsWith(key("Progress Report")));
        EXPECT_EQ(records.at(0).version, round);
        EXPECT_EQ(records.at(1).version, round);
        // Each round sends two messages and the calls add up, so round 0 looks for 2 and round 1
        // for 4; this round's calls start at index 2 * round.
        const QList<QStringList> calls = m_mailer->calls(2 * (round + 1));
        ASSERT_EQ(calls.size(), 2 * (round + 1));
        // Two hand-offs run at once: the messages are told apart by their addresses.
        const bool cFirst = calls.at(2 * round).last() == key("c@example.org");
        // If C's message came first, the shared one is the next: in round 1 that makes C's call 2
        // and the shared call 3.
        const QStringList& ab = calls.at(2 * round + (cFirst ? 1 : 0));
        const QStringList& c = calls.at(2 * round + (cFirst ? 0 : 1));
        EXPECT_EQ(ab.at(ab.indexOf(key("--subject")) + 1), key("Film - Day 3 Reports"));
        // A and B stand together in one message; Z, with the same switches but no address, is
        // missing.
        EXPECT_EQ(ab.mid(ab.size() - 2), QStringList({key("a@example.org"), key("b@example.org")}));
        EXPECT_EQ(ab.count(key("--attach")), 2);
        EXPECT_EQ(ab.at(ab.indexOf(key("--attach")) + 1), records.at(0).path);
        EXPECT_EQ(c.last(), key("c@example.org"));
        EXPECT_EQ(c.count(key("--attach")), 1);
    }
    (void)progressTexts;
    (void)maximum;
}

// Mails the joined script and the facing pages twice. The first issue has the plain title, and the
// second, which is revision 1, must say on its first page that it is revised.
TEST_F(DailyReportSetTest, RevisedFacingPagesAreTitledRevised)
{
    ShootDaysWindowController* window = openDay([](ScriptFixture& f, const Units&) {
        participant(f, "A", "a@example.org", "EmailFacingAndLinedScript = 1, EmailFacingPages = 1");
    });
    ASSERT_NE(window, nullptr);
    for (const int round : {0, 1}) {
        SCOPED_TRACE(round);
        DailyReportSet::clearAllRecords();
        run("menuEmailDailyReports");
        const auto& records = DailyReportSet::allRecords();
        ASSERT_EQ(records.size(), 2);
        for (const auto& record : records) {
            SCOPED_TRACE(record.item.toStdString());
            ASSERT_TRUE(record.made) << record.reason.toStdString();
            EXPECT_EQ(record.version, round);
            // Runs of spaces and line breaks are folded to one space, so the title is found
            // however the text was laid out.
            const QString page = logtest::pageText(record.path, 1).simplified();
            // The comparison works both ways: the word must be there in round 1 and must be absent
            // in round 0.
            EXPECT_EQ(page.contains(key("SCRIPT FACING PAGE (REVISED)")), round == 1) << page.toStdString();
            EXPECT_TRUE(page.contains(key("SCRIPT FACING PAGE"))) << page.toStdString();
        }
    }
}

// With watermarks on, A and B no longer share a message although their switches are equal: each
// gets a file and a message of his own.
TEST_F(DailyReportSetTest, TheWatermarkVariantSendsOneMessageEachWithItsOwnRevisions)
{
    ShootDaysWindowController* window = openDay([](ScriptFixture& f, const Units&) {
        participant(f, "A", "a@example.org", "EmailEditorLog = 1");
        participant(f, "B", "b@example.org", "EmailEditorLog = 1");
        participant(f, "S", "s@example.org", "EmailSIMZuraduvi = 1");
        // "Y" turns the variant on for this command, the setting that makes the lunch mail refuse.
        f.setSetting(key("WATERMARKREPORTS"), key("Y"));
    });
    ASSERT_NE(window, nullptr);
    run("menuEmailDailyReports");
    const daily_names::Parts parts = daily_names::partsOf(key("Film"), key("Day 3"), text("MAINUNIT"), true);
    const QString folder = window->reportsPath();
    const QList<QStringList> calls = m_mailer->calls(2);
    ASSERT_EQ(calls.size(), 2);
    // A made first: his file is the plain one, B's the first revision; one address each.
    for (const QStringList& call : calls) {
        // The messages can arrive in either order, so the address decides which revision is
        // expected. The next check then catches an address that is neither.
        const int i = call.last() == key("a@example.org") ? 0 : 1;
        EXPECT_EQ(call.last(), i == 0 ? key("a@example.org") : key("b@example.org"));
        const QString name = daily_names::watermarkMailName(daily_names::Item::EditorLog, parts,
                                                            daily_names::Scope::OwnUnit, i);
        // The file name has to match the address: revision 0 for A and 1 for B, so a swapped
        // attachment fails.
        EXPECT_EQ(call.at(call.indexOf(key("--attach")) + 1), QDir(folder).filePath(name));
        EXPECT_EQ(call.at(call.indexOf(key("--subject")) + 1), key("Film - Daily Reports"));
        EXPECT_EQ(call.count(key("--attach")), 1);
    }
    // S asked only for what the variant does not make: no message, and he is named.
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_TRUE(alerts().first().message.contains(key("S: "))) << alerts().first().message.toStdString();
}

// These commands skip the set dialog: each writes one PDF and hands it to the desktop a moment
// later. The last part takes a day that has nothing to print.
TEST_F(DailyReportSetTest, TheSingleFileCommandsWriteTheirPdfAndOpenIt)
{
    ShootDaysWindowController* window = openDay();
    ASSERT_NE(window, nullptr);
    QList<QUrl> opened;
    // The handler keeps the link and reports success, so no viewer is started.
    UrlOpener::setUrlHandler([&](const QUrl& url) {
        opened << url;
        return true;
    });
    struct Case {
        int tag;
        const char* name;
    };
    const Case cases[] = {{1, "Film Facing and Lined Script.pdf"},
                          {2, "Film Facing Pages.pdf"},
                          {3, "Film Lined Script.pdf"},
                          {0, "Film Detailed Editor Log.pdf"}};
    for (const Case& c : cases) {
        // Tag 0 marks the detailed editor's log, which is a command of its own; tags 1 to 3 are
        // passed on and choose between joined, facing and lined pages.
        SCOPED_TRACE(c.name);
        opened.clear();
        if (c.tag == 0)
            window->printDailyReport(key("mnuRDetailedEditorLog"), 1);
        else
            window->printDailyReport(key("menuRDailyFacingAndLinedScriptReport"), c.tag);
        // Opening is delayed, so the list is empty right after the call; the 300 ms wait is a
        // little longer than the quarter second.
        EXPECT_TRUE(opened.isEmpty()); // not yet: a quarter of a second later
        QTest::qWait(300);
        ASSERT_EQ(opened.size(), 1);
        const QString path = opened.first().toLocalFile();
        EXPECT_EQ(QFileInfo(path).fileName(), key(c.name));
        EXPECT_GE(poppler::pageCountOf(path), 1);
    }
    EXPECT_TRUE(alerts().isEmpty());
    // A day with nothing on its pages: an alert, and nothing opened.
    selectDayTitled(*window, key("Day 1"));
    opened.clear();
    window->printDailyReport(key("menuRDailyFacingAndLinedScriptReport"), 2);
    // The same wait as above, so a late opening would still be noticed.
    QTest::qWait(300);
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_TRUE(alerts().first().message.contains(text("NOTHINGFORITEM")))
        << alerts().first().message.toStdString();
}

// Runs all the commands on a document opened read-only and checks from several sides that nothing
// was written back: the statements sent to the database, the file's bytes and the holds on the
// day.
TEST_F(DailyReportSetTest, AReadOnlyFileGetsEveryFileAndIsLeftAsItWas)
{
    ShootDaysWindowController* window = openDay(
        [](ScriptFixture& f, const Units&) {
            // One participant with four switches: one for the lunch mail and three for the daily
            // mail.
            participant(
                f, "Ana", "ana@example.org",
                "EmailLunchReport = 1, EmailEditorLog = 1, EmailCorvinaFile = 1, EmailClipBinFile = 1");
        },
        true);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(m_document->isReadOnly());
    const QString file = m_document->thisFileName();
    // Taken after opening and before the first command, so any difference comes from the reports.
    const QByteArray before = sha(file);
    // The pointer count and the user count are read here and at the end with the same expressions,
    // so a temporary copy adds the same to both and just a hold that was kept shows.
    const long dayUsers = window->currentlyEditingShootDay().use_count();
    const qint64 dayCount = window->currentlyEditingShootDay()->userCount();
    // Keeps writing statements from here on; even one that failed on the read-only file would be
    // listed.
    StatementTrace trace(m_document->database(), StatementTrace::Kept::Writes);

    answerDialog(1);
    chooseFolder(m_out);
    run("menuRDailyReportsToFolder");
    run("menuEmailLunchReports");
    run("menuEmailDailyReports");
    UrlOpener::setUrlHandler([](const QUrl&) { return true; });
    window->printDailyReport(key("menuRDailyFacingAndLinedScriptReport"), 1);
    window->printDailyReport(key("mnuRDetailedEditorLog"), 1);
    QTest::qWait(300);

    for (const auto& record : DailyReportSet::allRecords())
        EXPECT_TRUE(record.made) << record.item.toStdString() << ": " << record.reason.toStdString();
    // 19 from the folder package, 1 from the lunch mail and 3 from the daily mail: 23. The two
    // single-file commands add no records.
    EXPECT_EQ(DailyReportSet::allRecords().size(), 19 + 1 + 3);
    // One lunch message and one daily message, both to Ana.
    EXPECT_EQ(m_mailer->calls(2).size(), 2);
    // One opened file for each of the two single-file commands.
    EXPECT_EQ(UrlOpener::requests().size(), 2);
    EXPECT_TRUE(trace.statements().isEmpty()) << trace.statements().join(u'\n').toStdString();
    EXPECT_EQ(sha(file), before);
    EXPECT_EQ(window->currentlyEditingShootDay().use_count(), dayUsers);
    EXPECT_EQ(window->currentlyEditingShootDay()->userCount(), dayCount);
    // The options that would change the file are off.
    for (const char* option :
         {"menuIncludeRepresentativePhotos", "menuREditorLogCircleOnly", "menuCoverageIncludeAllPhotos"})
        EXPECT_FALSE(app().validateMenuItem(app().action(key(option)))) << option;
}
