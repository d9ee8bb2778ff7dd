// The road from the Import button to a written revision, driven headless: the refusals, the backup
// copy, the open panel and the routes, the import queue and its registry, the parsers' result
// codes, the PDF sheet, the preview question and the write on its own thread.
#include "RevisionsTestSupport.h"
#include "Shared_Classes/Database_Classes/ScriptRevision.h"
#include "app/Document.h"
#include "import/MMXMLParsedScript.h"
#include "import/PDFParsedScript.h"
#include "import/XMLParsedScript.h"
#include "import/XMLParsedScriptFixtures.h"
#include "platform/core/UserDefaults.h"
#include "platform/widgets/FilePanel.h"
#include "platform/widgets/ModalDialog.h"
#include "platform/widgets/WindowController.h"
#include "revisions/PDFImportWindowController.h"
#include "revisions/ScriptRevisionsWindowController.h"
#include "script/PendingOperations.h"
#include "store/Production.h"
#include "store/ProductionFile.h"
#include "support/ScreenplayPdf.h"
#include "support/TestDatabases.h"
#include "ui/AlertWindowController.h"
#include "ui/DocumentWindowKinds.h"

#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSemaphore>
#include <QSet>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

using namespace revisionstest;

namespace
{

// Holds the import queue's one thread until it is let go, so what is queued behind it waits.
class Blocker : public QRunnable
{
public:
    // The blocker lives on the test's stack, so the pool must not delete it after run() returns.
    Blocker() { setAutoDelete(false); }
    // The semaphore starts without a permit, so run() blocks the pool thread here. A release()
    // that comes before run() is not lost, because the permit stays counted.
    void run() override { m_go.acquire(); }
    void release() { m_go.release(); }

private:
    QSemaphore m_go;
};

// Records the status line's text at each paint, with whether the window was enabled then.
class StatusPaints : public QObject
{
public:
    // Parallel to windowEnabled: entry i of both lists comes from the same paint event, so the two
    // must be appended together.
    QStringList texts;
    QList<bool> windowEnabled;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Paints of watched objects other than a QLabel are passed over without a record.
        if (event->type() == QEvent::Paint)
            if (auto* label = qobject_cast<QLabel*>(watched)) {
                texts << label->text();
                windowEnabled << label->window()->isEnabled();
            }
        // False lets the event go on to the label, so watching does not change what is painted.
        return false;
    }
};

// A whole-script window of the document, which an import closes before it looks at the revision.
class WholeScriptStandIn : public WindowController, public FullScriptWindowKind
{
public:
    WholeScriptStandIn() : WindowController(QStringLiteral("FullScriptWindowController"))
    {
        setWindow(new QWidget);
    }
    void jumpToSceneID(qint64) override {}
};

// Returns the path so that a call can stand directly inside answerPanels or an import call.
// WriteOnly truncates, so an existing file is replaced, and the bytes are flushed when the QFile
// goes out of scope, before the caller uses the path.
QString write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

} // namespace

// An import test runs in a fixed order: open the production with its open revision, queue the
// answers for alerts, file panel and preview, start the import, then call waitForImport before
// looking at the result. The answers have to be there first, because the panel is answered while
// the import call is still running and the others while waitForImport handles events.
class ScriptImportDriverTest : public RevisionsTest
{
protected:
    void TearDown() override
    {
        // The responder is static and outlives a test, and the one from answerPreview captures
        // this object. It is removed before the base class tears down, so no later dialog can call
        // into a finished test.
        ModalDialog::setResponder({});
        ModalDialog::clearRequests();
        RevisionsTest::TearDown();
    }

    // A main-unit production with an open revision "Blue Pages" (and "WHITE" imported before it
    // when twoRevisions), its window open and the open revision selected.
    ScriptRevisionsWindowController*
    openWithOpenRevision(bool twoRevisions = false, const std::function<void(ScriptFixture&)>& more = {})
    {
        m_window = openWindow(FileKind::MainUnit, [&](ScriptFixture& f) {
            if (twoRevisions)
                addRevision(f, "WHITE", "2024-03-02 00:00:00");
            // Added after "WHITE", so the open revision is the last one; the selection below
            // depends on this.
            addRevision(f, "Blue Pages");
            if (more)
                more(f);
        });
        if (m_window) {
            // The window has to be really exposed, because tests that watch the status line depend
            // on its paint events.
            m_window->window()->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window->window()));
            // Selects the last row: with one revision this is row 0, with twoRevisions row 1.
            selectRow(*m_window, int(m_window->production()->scriptRevisions().size()) - 1);
        }
        return m_window;
    }
    QString folder() const { return QFileInfo(m_document->thisFileName()).absolutePath(); }
    // The expected name is spelled out and not taken from backupPathForRevision, so the tests
    // check that function's result against an independent one. The fixture's file is Test.corvina,
    // which gives the first word.
    QString backupPath() const { return folder() + key("/Test BEFORE Blue Pages.corvina"); }

    // Waits until the window's import queue and the posted callbacks are done.
    void waitForImport()
    {
        // Polls for at most 20 seconds. The import is over when the registry holds no operation
        // and the pool has no running thread; either one alone can be true while work is still
        // under way. A null window also ends the wait, since a failed write closes the window
        // together with its store.
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 20000) {
            settle();
            if (!m_window || (m_window->pendingOperations().operationsInProgress().isEmpty() &&
                              m_window->pendingOperations().operationQueue().activeThreadCount() == 0)) {
                // A worker may have posted its last callback after the settle() above and before
                // the check, so events are handled once more.
                settle();
                return;
            }
            // Handles events as well as waiting, so callbacks from the worker get through between
            // two checks.
            QTest::qWait(5);
        }
        ADD_FAILURE() << "the import did not end";
    }
    QStringList alertTexts() const
    {
        // Gives each alert as "title / message", in the order shown, so a test can compare title,
        // text and number of alerts in one expectation.
        QStringList texts;
        for (const AlertRequest& request : alerts())
            texts << request.title + key(" / ") + request.message;
        return texts;
    }
    QString statusText() const { return m_window->lblStatus()->text(); }
    // The preview window answers with the code (1 writes, 0 abandons) and is counted.
    void answerPreview(int code)
    {
        // The count starts again with each call, so m_previews tells how many previews came since
        // the latest answerPreview.
        m_previews = 0;
        // Every modal dialog gets the same code, but only one with both the whole-script object
        // name and the preview title is counted.
        ModalDialog::setResponder([this, code](QDialog& dialog) {
            if (dialog.objectName() == key("FullScriptWindowController") &&
                dialog.windowTitle() == text("Preview Script Import"))
                ++m_previews;
            return code;
        });
    }
    int m_previews = 0;

    // Turns null by itself when the window is destroyed. waitForImport and the failed-write test
    // rely on that.
    QPointer<ScriptRevisionsWindowController> m_window;
};

// ---- refusals ----

TEST_F(ScriptImportDriverTest, ImportIsRefusedInAUnitFileWithUnitsOutAndForAnImportedRevision)
{
    ScriptRevisionsWindowController* window =
        openWindow(FileKind::UnitFile, [](ScriptFixture& f) { addRevision(f, "Blue Pages"); });
    ASSERT_NE(window, nullptr);
    selectRow(*window, 0);
    window->importScript();
    // The list holds exactly one entry, so the refusal comes once; the empty panel list after it
    // shows that it comes before a file is asked for.
    EXPECT_EQ(alertTexts(),
              QStringList{text("MESSAGE69TITLE") + key(" / ") + text("SCRIPTREVISIONMAINUNITONLY")});
    EXPECT_TRUE(panels().isEmpty());
    // The document is closed before the next production is opened, because openProduction replaces
    // the fixture that holds this file.
    m_document->close();
    settle();

    ASSERT_NE(openWithOpenRevision(
                  false,
                  [](ScriptFixture& f) {
                      // One unit with its file still out is enough for the refusal: the first unit
                      // keeps its flag as added, only the second is set.
                      f.addUnit(key("Main Unit"), 1, true);
                      const qint64 second = f.addUnit(key("Second Unit"), 2, false);
                      f.exec(
                          QStringLiteral("UPDATE tblUnit SET RemoteFileOutstandingFlag = 1 WHERE UnitID = %1")
                              .arg(second));
                  }),
              nullptr);
    m_window->importScript();
    EXPECT_EQ(alertTexts(),
              QStringList{text("MESSAGE69TITLE") + key(" / ") + text("REMOTEFILESOUTSTANDING")});
    m_document->close();
    settle();

    ASSERT_NE(openWithOpenRevision(), nullptr);
    // A row below 0 clears the selection. Without a selected revision the import ends silently,
    // with neither an alert nor a panel.
    selectRow(*m_window, -1);
    m_window->importScript();
    EXPECT_TRUE(alerts().isEmpty());
    EXPECT_TRUE(panels().isEmpty());
    m_document->close();
    settle();

    // A stored import date makes this revision an imported one, and it cannot be imported into a
    // second time.
    m_window = openWindow(FileKind::MainUnit,
                          [](ScriptFixture& f) { addRevision(f, "Blue Pages", "2024-03-02 00:00:00"); });
    ASSERT_NE(m_window, nullptr);
    selectRow(*m_window, 0);
    m_window->importScript();
    EXPECT_EQ(alertTexts(), QStringList{text("MESSAGE69TITLE") + key(" / ") + text("MESSAGE1004")});
    EXPECT_FALSE(QFile::exists(backupPath()));
    EXPECT_TRUE(panels().isEmpty());
}

// ---- the backup copy and the open panel ----

TEST_F(ScriptImportDriverTest, TheBackupNameFollowsTheFileAndTheRevision)
{
    // The name is the file's base name, " BEFORE ", the revision's description and the file's own
    // extension, in the same folder.
    EXPECT_EQ(ScriptRevisionsWindowController::backupPathForRevision(key("/films/Pilot.corvina"),
                                                                     key("Blue Pages")),
              key("/films/Pilot BEFORE Blue Pages.corvina"));
    // The description is free text and becomes part of a path. "../x" must shrink to "x", or the
    // copy would land outside the production's folder.
    EXPECT_EQ(
        ScriptRevisionsWindowController::backupPathForRevision(key("/films/Pilot.corvina"), key("../x")),
        key("/films/Pilot BEFORE x.corvina"));
    // An empty description still gives a usable name.
    EXPECT_EQ(ScriptRevisionsWindowController::backupPathForRevision(key("/films/Pilot.corvina"), QString()),
              key("/films/Pilot BEFORE Untitled.corvina"));
}

TEST_F(ScriptImportDriverTest, ThePanelStartsWhereTheLastImportWas)
{
    ASSERT_NE(openWithOpenRevision(), nullptr);
    UserDefaults::setValue(key("LastScriptImportLocation"), key("/tmp"));
    // An empty path stands for a cancelled panel.
    answerPanels({QString()});
    m_window->importScript();
    ASSERT_EQ(panels().size(), 1);
    const FilePanelRequest& request = panels().constFirst();
    EXPECT_EQ(request.kind, FilePanelRequest::Kind::Open);
    EXPECT_EQ(request.title, text("MESSAGE1005"));
    EXPECT_EQ(request.allowedFileTypes,
              (QStringList{key("txt"), key("fdx"), key("mmx"), key("pdf"), key("corvinaes")}));
    EXPECT_EQ(request.folder, key("/tmp"));
    // Cancelling leaves the remembered folder as it was.
    EXPECT_EQ(UserDefaults::string(key("LastScriptImportLocation")), key("/tmp"));

    // A chosen file stores its folder; a type no route reads ends the import.
    const QString chosen = write(folder() + key("/x.doc"), "text");
    answerPanels({chosen});
    m_window->importScript();
    settle();
    // The folder is remembered even though the type is then turned away, so it is stored before
    // the route is chosen.
    EXPECT_EQ(UserDefaults::string(key("LastScriptImportLocation")), folder());
    EXPECT_TRUE(ModalDialog::requests().isEmpty());
    EXPECT_FALSE(m_window->pendingOperations().contains(key("ParsePDF")));
}

// The copy is made once a script was read, just before its write: it replaces an older one with
// the file as it was before the import.
TEST_F(ScriptImportDriverTest, TheBackupIsTheFileBeforeTheWriteAndReplacesAnOlderOne)
{
    ASSERT_NE(openWithOpenRevision(), nullptr);
    // These bytes are no database, so the queries on the copy below can only succeed if the old
    // file was replaced.
    write(backupPath(), "an older backup");
    answerPanels({write(folder() + key("/Script.fdx"), xmlfixtures::finalDraftScript)});
    answerPreview(1);
    m_window->importScript();
    waitForImport();
    // Makes sure that something was written. Otherwise the copy's zero scenes would say nothing
    // about when it was made.
    ASSERT_GT(value(key("SELECT COUNT(*) FROM tblScene")).toLongLong(), 0);
    sqlite3* copy = testdb::open(backupPath(), true);
    EXPECT_EQ(testdb::scalar(copy, key("SELECT Description FROM tblScriptRevision")).toString(),
              key("Blue Pages"));
    // The production has scenes by now and the copy has none, so the copy was taken before the
    // write.
    EXPECT_EQ(testdb::scalar(copy, key("SELECT COUNT(*) FROM tblScene")).toLongLong(), 0);
    testdb::close(copy);
}

// An import that writes nothing leaves no copy behind, whatever stopped it.
TEST_F(ScriptImportDriverTest, AnImportThatWritesNothingLeavesNoBackup)
{
    // A null file stands for a cancelled panel; preview is the code the preview window returns if
    // the import gets that far.
    struct Case {
        const char* name;
        const char* file;
        QByteArray contents;
        int preview;
    };
    const Case cases[] = {
        {"the panel cancelled", nullptr, {}, 1},
        {"the preview cancelled", "Script.fdx", xmlfixtures::finalDraftScript, 0},
        {"no scenes read", "Damaged.corvinaes", "not scrambled at all", 1},
        {"tagged text without pages", "Script.txt", "INT. HALL - DAY\nNobody here.\n", 1},
    };
    ASSERT_NE(openWithOpenRevision(), nullptr);
    // All cases share one document. That works because a case that writes nothing leaves the
    // revision open and selected for the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answerPanels({c.file ? write(folder() + key("/") + key(c.file), c.contents) : QString()});
        answerPreview(c.preview);
        m_window->importScript();
        waitForImport();
        EXPECT_EQ(value(key("SELECT COUNT(*) FROM tblScene")).toLongLong(), 0);
        EXPECT_FALSE(QFileInfo::exists(backupPath()));
    }
}

TEST_F(ScriptImportDriverTest, AFailedBackupAsksWhetherToGoOnWithoutOne)
{
    // A folder where the copy should go: no copy can be renamed over it. The question comes once
    // the script was read; No writes nothing, Yes writes without a copy.
    const QString question = text("MESSAGE69TITLE") + key(" / ") + text("MESSAGE1008");
    ASSERT_NE(openWithOpenRevision(), nullptr);
    ASSERT_TRUE(QDir().mkpath(backupPath()));
    // The order matters: No leaves the revision open, so Yes can still import into it. After Yes
    // it would count as imported and the next import would be refused.
    for (const int answer : {1, 2}) {
        SCOPED_TRACE(answer);
        forgetRequests();
        answerAlerts({answer});
        answerPanels({write(folder() + key("/Script.fdx"), xmlfixtures::finalDraftScript)});
        answerPreview(1);
        m_window->importScript();
        waitForImport();
        ASSERT_FALSE(alerts().isEmpty());
        // Only the first alert is compared, because a completed write adds an alert of its own
        // after the question.
        EXPECT_EQ(alertTexts().constFirst(), question);
        EXPECT_EQ(alerts().constFirst().button1Caption, text("NO"));
        EXPECT_EQ(alerts().constFirst().button2Caption, text("YES"));
        // True on both sides for answer 2, false on both for answer 1.
        EXPECT_EQ(value(key("SELECT COUNT(*) FROM tblScene")).toLongLong() > 0, answer == 2);
        // Looks for temporary files left by the failed copy, hidden ones included. The folder
        // standing at the backup path is not listed, since only files are asked for.
        QStringList leftovers = QDir(folder()).entryList(QDir::Files | QDir::Hidden);
        // The production, its journal and lock files and the script may be there; a name that is
        // absent is simply not removed.
        for (const char* kept : {"Test.corvina", "Test.corvina-journal", ".Test.corvina.lock", "Script.fdx"})
            leftovers.removeAll(key(kept));
        EXPECT_TRUE(leftovers.isEmpty()) << leftovers.join(key(", ")).toStdString();
    }
}

// ---- the routes, the queue and the registry ----

TEST_F(ScriptImportDriverTest, AFinalDraftFileGoesThroughTheQueueThePreviewAndTheWrite)
{
    ASSERT_NE(openWithOpenRevision(), nullptr);
    // The upper-case extension checks that the route is chosen without regard to case.
    const QString fdx = write(folder() + key("/Script.FDX"), xmlfixtures::finalDraftScript);
    StatusPaints paints;
    // Installed before the import starts, so the paints made during the write are recorded too.
    m_window->lblStatus()->installEventFilter(&paints);
    answerPanels({fdx});
    answerPreview(1);
    m_window->importScript();
    waitForImport();

    EXPECT_EQ(m_previews, 1);
    ASSERT_GE(alerts().size(), 1) << alertTexts().join(key("\n")).toStdString();
    EXPECT_EQ(alertTexts().at(0), text("MESSAGE69TITLE") + key(" / ") + text("MESSAGE1006"));
    EXPECT_GT(value(key("SELECT COUNT(*) FROM tblScene WHERE CurrentVersionFlag = 1")).toLongLong(), 0);
    // The import date is now filled, which is what turns the open revision into an imported one
    // and disables the import button checked below.
    const auto revision = m_window->production()->scriptRevisions().constLast();
    EXPECT_FALSE(revision->importDate().value_or(QString()).isEmpty());
    EXPECT_FALSE(m_window->cmdRevisionImport()->isEnabled());
    EXPECT_EQ(statusText(), QString());

    // While the writer held the store the window was disabled and the status followed the scenes.
    const QString writing = text("MESSAGE76");
    QStringList written;
    // Keeps only paints whose text begins with the writing message. Other texts, such as those of
    // the parse, may be painted while the window is enabled.
    for (qsizetype i = 0; i < paints.texts.size(); ++i)
        if (paints.texts.at(i).startsWith(writing)) {
            written << paints.texts.at(i);
            EXPECT_FALSE(paints.windowEnabled.at(i));
        }
    // The text for the first scene must really have been painted, which needs the window's thread
    // to handle events during the write. Setting the label's text alone would not be recorded.
    EXPECT_TRUE(written.contains(writing + key(" 1..."))) << paints.texts.join(key("|")).toStdString();
    EXPECT_TRUE(m_window->window()->isEnabled());
    // The write runs on a thread of its own, and still the production must have counted no such
    // calls.
    EXPECT_EQ(m_window->production()->foreignThreadCalls(), 0);
}

TEST_F(ScriptImportDriverTest, CancellingThePreviewWritesNothing)
{
    ASSERT_NE(openWithOpenRevision(), nullptr);
    const QString exchange = write(folder() + key("/Script.corvinaes"), xmlfixtures::exchangeFile().toUtf8());
    answerPanels({exchange});
    answerPreview(0);
    m_window->importScript();
    waitForImport();
    EXPECT_EQ(m_previews, 1);
    // Cancelling is the user's own choice, so no alert follows it.
    EXPECT_TRUE(alerts().isEmpty());
    EXPECT_EQ(value(key("SELECT COUNT(*) FROM tblScene")).toLongLong(), 0);
    EXPECT_EQ(statusText(), QString());
}

TEST_F(ScriptImportDriverTest, AFailedWriteChangesNothingRebuildsTheStoreAndSaysWhy)
{
    ASSERT_NE(
        openWithOpenRevision(
            false,
            [](ScriptFixture& f) {
                // The first insert finds 0 scenes and passes; the second finds 1 and is aborted.
                // The failure therefore comes with one scene already written, and the unchanged
                // dump below shows that this scene was taken back too.
                f.exec(
                    key("CREATE TRIGGER fail_second BEFORE INSERT ON tblScene "
                        "WHEN (SELECT COUNT(*) FROM tblScene) >= 1 BEGIN SELECT RAISE(ABORT, 'full'); END"));
            }),
        nullptr);
    const QString path = m_document->thisFileName();
    const QStringList before = dump(path);
    // Taken before the import, so that the higher count afterwards proves the file was opened
    // again and not merely kept.
    const quint64 connections = ProductionFile::connectionsOpened();
    answerPreview(1);
    m_window->importCorvinaES(
        write(folder() + key("/Script.corvinaes"), xmlfixtures::exchangeFile().toUtf8()));
    waitForImport();

    // A single alert: the one for a finished import must not appear as well.
    ASSERT_EQ(alerts().size(), 1) << alertTexts().join(key("\n")).toStdString();
    EXPECT_EQ(alerts().at(0).title, key("Database Error"));
    EXPECT_EQ(dump(path), before);
    // The document opened its file again: a new store, the revisions window closed with the old one.
    EXPECT_EQ(m_window, nullptr);
    ASSERT_NE(m_document->currentProduction(), nullptr);
    EXPECT_GT(ProductionFile::connectionsOpened(), connections);
    EXPECT_EQ(m_document->thisFileName(), path);
    // The revision has to be open still, so that the import can be tried again.
    EXPECT_TRUE(m_document->currentProduction()
                    ->scriptRevisions()
                    .constLast()
                    ->importDate()
                    .value_or(QString())
                    .isEmpty());
}

TEST_F(ScriptImportDriverTest, EmptyAndDamagedExchangeFilesEndWithoutAWrite)
{
    ASSERT_NE(openWithOpenRevision(), nullptr);
    m_window->importCorvinaES(write(folder() + key("/Empty.corvinaes"), QByteArray()));
    // Checked without waiting: an empty file is turned away before anything is queued.
    EXPECT_FALSE(m_window->pendingOperations().contains(key("ParseCorvinaEncrypted")));
    m_window->importCorvinaES(write(folder() + key("/Damaged.corvinaes"), "not scrambled at all"));
    waitForImport();
    // One alert for two imports. The empty file gave none; the damaged one was parsed, yielded no
    // scenes and was reported.
    EXPECT_EQ(alertTexts(), QStringList{text("Import Script") + key(" / ") + text("IMPORTNOSCENES")});
    EXPECT_EQ(statusText(), QString());
}

TEST_F(ScriptImportDriverTest, ASecondPdfWaitsForNothingAndAQueuedFinalDraftIsCancelledByThePdfFinish)
{
    ASSERT_NE(openWithOpenRevision(), nullptr);
    Blocker blocker;
    // Started first, so it takes the pool's only thread. The parses below stay queued, and the
    // registry can be examined without racing them.
    m_window->pendingOperations().operationQueue().start(&blocker);
    const QString pdf = write(folder() + key("/Script.pdf"), "not a pdf");
    const QString fdx = write(folder() + key("/Script.fdx"), xmlfixtures::finalDraftScript);

    m_window->proceedImportingPDF(pdf);
    const auto first = m_window->pendingOperations().operation(key("ParsePDF"));
    // Emptied so that the text checked next can only come from the second call.
    m_window->lblStatus()->clear();
    m_window->proceedImportingPDF(pdf);
    EXPECT_EQ(statusText(), text("Reading File..."));
    // The same object is still registered, so the second call neither replaced the waiting parse
    // nor added another under its name.
    EXPECT_EQ(m_window->pendingOperations().operation(key("ParsePDF")), first);
    m_window->importFromFinalDraftXML(fdx);
    EXPECT_TRUE(m_window->pendingOperations().contains(key("ParseFinalDraftXML")));

    // From here the PDF parse runs first and fails on bytes that are no PDF. Its finish then
    // cancels the Final Draft parse waiting behind it.
    blocker.release();
    waitForImport();
    // The PDF reported its code; the Final Draft parse never ran and left the registry.
    EXPECT_EQ(alertTexts(),
              QStringList{key("Import PDF / The selected file does not appear to be a pdf document.")});
    EXPECT_TRUE(m_window->pendingOperations().operationsInProgress().isEmpty());

    // The cancelled parse left its name free, so the same file can be queued again and this time
    // reaches the preview.
    forgetRequests();
    answerPreview(0);
    m_window->importFromFinalDraftXML(fdx);
    waitForImport();
    EXPECT_TRUE(alerts().isEmpty());
    EXPECT_EQ(m_previews, 1);
}

// ---- result codes ----

TEST_F(ScriptImportDriverTest, PdfResultCodesGiveTheirAlerts)
{
    ASSERT_NE(openWithOpenRevision(), nullptr);
    struct Case {
        qint64 code;
        QString alert;
    };
    const QString pdf = key("Import PDF / ");
    // The callback is called directly with an empty result, so the code alone picks the alert. A
    // code without a text of its own, such as 7, falls to the general message that carries the
    // number.
    const QList<Case> cases = {
        {-10001, pdf + key("The selected file does not appear to be a pdf document.")},
        {-10002, pdf + key("The pdf is locked and a password is required.")},
        {-10003, pdf + key("The pdf is appears to have no pages.")},
        {-10005, pdf + key("The pdf is encrypted and the entered password was incorrect.")},
        {-10006, pdf + key("No text was able to be extracted from the pdf.")},
        {-10004, text("Import Script") + key(" / ") + text("The script must have scene numbers.")},
        {-10007, pdf + key("The pdf is too large to import.")},
        {7, pdf + text("IMPORTFAILEDCODE").arg(7)},
    };
    for (const Case& c : cases) {
        forgetRequests();
        // A leftover progress text, so the check below shows that each of these codes clears the
        // line.
        m_window->lblStatus()->setText(key("Parsing page 2 of 3"));
        m_window->pdfImportDidFinish(std::make_shared<PDFParsedScript>(), c.code);
        EXPECT_EQ(alertTexts(), QStringList{c.alert}) << c.code;
        EXPECT_EQ(statusText(), QString()) << c.code;
    }
    // 101 goes to the preview (an empty result is refused there).
    forgetRequests();
    // 101 is the code of a parse that went through. The result is empty here, so the check before
    // the preview stops it.
    m_window->pdfImportDidFinish(std::make_shared<PDFParsedScript>(), 101);
    EXPECT_EQ(alertTexts(), QStringList{text("Import Script") + key(" / ") + text("IMPORTNOSCENES")});
}

TEST_F(ScriptImportDriverTest, FinalDraftAndScreenwriterResultsGiveTheirAlerts)
{
    ASSERT_NE(openWithOpenRevision(), nullptr);
    // Runs the parse on this thread, so the operation already holds its result when it is passed
    // on. The code goes in separately and need not match what the parse found.
    const auto finalDraft = [](const QByteArray& data) {
        auto operation = std::make_shared<XMLParsedScript>(data);
        operation->run();
        return operation;
    };
    const QByteArray script = xmlfixtures::finalDraftScript;
    QByteArray notAScript = script;
    // Only the document type differs, so the parse itself succeeds and the refusal has to come
    // from looking at the type.
    notAScript.replace("DocumentType=\"Script\"", "DocumentType=\"Stationery\"");
    const QString importScript = text("Import Script") + key(" / ");
    struct Case {
        const char* what;
        std::shared_ptr<XMLParsedScript> operation;
        qint64 code;
        QString alert;
        bool statusKept;
    };
    // The first and last entries use the same readable script: -10004 and 7 are refused for their
    // code alone. statusKept records that the first two leave the progress text standing, while
    // the others clear it.
    const QList<Case> cases = {
        {"no scene numbers", finalDraft(script), -10004,
         importScript + text("The script must have scene numbers."), true},
        {"unreadable", finalDraft(QByteArray()), -10000, importScript + text("Unable to read the file."),
         true},
        {"not a script", finalDraft(notAScript), 101, text("MESSAGE74TITLE") + key(" / ") + text("MESSAGE74"),
         false},
        {"another code", finalDraft(script), 7, importScript + text("IMPORTFAILEDCODE").arg(7), false},
    };
    for (const Case& c : cases) {
        forgetRequests();
        m_window->lblStatus()->setText(key("Parsing Scene 3..."));
        m_window->finalDraftImportDidFinish(c.operation, c.code);
        EXPECT_EQ(alertTexts(), QStringList{c.alert}) << c.what;
        EXPECT_EQ(statusText(), c.statusKept ? key("Parsing Scene 3...") : QString()) << c.what;
    }
    // Without locked pages.
    auto withoutPages = std::make_shared<XMLParsedScript>(QByteArray(
        "<FinalDraft DocumentType=\"Script\"><Content><Paragraph Number=\"1\" Type=\"Scene Heading\">"
        "<Text>INT. ROOM - DAY</Text></Paragraph></Content></FinalDraft>"));
    withoutPages->run();
    forgetRequests();
    m_window->finalDraftImportDidFinish(withoutPages, 101);
    EXPECT_EQ(alertTexts(), QStringList{text("MESSAGE74TITLE") + key(" / ") + text("MESSAGE75")});

    const auto screenwriter = [](const QByteArray& data) {
        auto operation = std::make_shared<MMXMLParsedScript>(data);
        operation->run();
        return operation;
    };
    struct ScreenwriterCase {
        const char* what;
        std::shared_ptr<MMXMLParsedScript> operation;
        qint64 code;
        QString alert;
        bool statusKept;
    };
    // Differs from Final Draft for -10000: an unreadable file gets the Screenwriter title and
    // text, and the status line is cleared.
    const QList<ScreenwriterCase> mmx = {
        {"no scene numbers", screenwriter(xmlfixtures::screenwriterScript), -10004,
         importScript + text("The script must have scene numbers."), true},
        {"unreadable", screenwriter(QByteArray()), -10000,
         text("MESSAGE74ATITLE") + key(" / ") + text("MESSAGE74B"), false},
        {"not Movie Magic", screenwriter("<Other/>"), 101,
         text("MESSAGE74ATITLE") + key(" / ") + text("MESSAGE74A"), false},
    };
    for (const ScreenwriterCase& c : mmx) {
        forgetRequests();
        m_window->lblStatus()->setText(key("Parsing Scene 3..."));
        m_window->screenwriterImportDidFinish(c.operation, c.code);
        EXPECT_EQ(alertTexts(), QStringList{c.alert}) << c.what;
        EXPECT_EQ(statusText(), c.statusKept ? key("Parsing Scene 3...") : QString()) << c.what;
    }
}

TEST_F(ScriptImportDriverTest, GzippedAndPlainScreenwriterFilesBothReachThePreview)
{
    ASSERT_NE(openWithOpenRevision(), nullptr);
    const QByteArray plain = xmlfixtures::screenwriterScript;
    const QString plainPath = write(folder() + key("/Plain.mmx"), plain);
    const QString gzipPath = folder() + key("/Packed.mmx");
    // Needs sh and gzip on the machine. The two-argument form of arg fills both places in one
    // pass, so a percent sign in the first path is not taken for a place marker.
    ASSERT_EQ(QProcess::execute(key("sh"), {key("-c"), key("gzip -c '%1' > '%2'").arg(plainPath, gzipPath)}),
              0);
    for (const QString& path : {plainPath, gzipPath}) {
        forgetRequests();
        // Answering 0 leaves the revision open for the second file, and each call restarts the
        // count, so one preview is expected per file.
        answerPreview(0);
        m_window->importScreenwriterXML(path);
        waitForImport();
        EXPECT_TRUE(alerts().isEmpty()) << path.toStdString() << alertTexts().join(key("\n")).toStdString();
        EXPECT_EQ(m_previews, 1) << path.toStdString();
    }
}

// ---- progress ----

TEST_F(ScriptImportDriverTest, ProgressCallbacksShowTheirTexts)
{
    ASSERT_NE(openWithOpenRevision(), nullptr);
    // The callbacks are called with no parser, so their texts have to come from the other
    // arguments alone: 3 and 12 give "Parsing page 3 of 12".
    m_window->pdfParsedScriptWillParsePage(nullptr, 3, 12);
    EXPECT_EQ(statusText(), key("Parsing page 3 of 12"));
    m_window->corvinaEncryptedWillReadFile(nullptr);
    EXPECT_EQ(statusText(), text("Reading File..."));
    m_window->xmlParsedScriptWillParseScene(nullptr, key("12A"));
    EXPECT_EQ(statusText(), key("Parsing Scene 12A..."));
    m_window->corvinaEncryptedWillParseScriptParagraphs(nullptr);
    EXPECT_EQ(statusText(), text("Parsing Script Paragraphs..."));
    m_window->mmxmlParsedScriptIsReadingTheFile(nullptr);
    EXPECT_EQ(statusText(), text("Reading File..."));
}

// ---- the PDF sheet ----

TEST_F(ScriptImportDriverTest, TheSheetRefusesPagesBelowOneAndProceedsWithThePageRead)
{
    PDFImportWindowController sheet;
    EXPECT_EQ(sheet.tfPage()->text(), key("1"));
    EXPECT_EQ(sheet.tfPassword()->text(), QString());
    EXPECT_EQ(sheet.tfPassword()->echoMode(), QLineEdit::Password);
    // "abc" holds no number and is refused just like 0 and -2.
    for (const char* typed : {"0", "-2", "abc"}) {
        forgetRequests();
        sheet.tfPage()->setText(key(typed));
        sheet.cmdProceed()->click();
        EXPECT_EQ(alertTexts(), QStringList{text("PDF Page") + key(" / ") +
                                            text("The starting page number must be greater than 0.")})
            << typed;
        // The sheet stays unanswered after a refusal, so the user can correct the page.
        EXPECT_EQ(sheet.result(), 0) << typed;
    }

    ASSERT_NE(openWithOpenRevision(), nullptr);
    // Holds the queue so that the PDF operation stays registered long enough to read its page and
    // password.
    Blocker blocker;
    m_window->pendingOperations().operationQueue().start(&blocker);
    // Runs in place of the user. The cast relies on the PDF sheet being the only dialog this
    // import brings up.
    ModalDialog::setResponder([](QDialog& dialog) {
        auto& pdfSheet = static_cast<PDFImportWindowController&>(dialog);
        pdfSheet.tfPage()->setText(QStringLiteral("3x"));
        pdfSheet.tfPassword()->setText(QStringLiteral("secret"));
        pdfSheet.cmdProceed()->click();
        // The leading number of "3x" is taken and written back to the field, so the user sees the
        // page that is really used.
        EXPECT_EQ(pdfSheet.tfPage()->text(), QStringLiteral("3"));
        return pdfSheet.result();
    });
    m_window->importPDF(write(folder() + key("/Locked.pdf"), "not a pdf"));
    EXPECT_EQ(ModalDialog::requests().constLast().objectName, key("PDFImportWindowController"));
    // importPDF returns before the parse is registered. The start is delayed, and the wait below
    // gives it time to happen.
    EXPECT_FALSE(m_window->pendingOperations().contains(key("ParsePDF")));
    QTest::qWait(150);
    const auto operation =
        std::dynamic_pointer_cast<PDFParsedScript>(m_window->pendingOperations().operation(key("ParsePDF")));
    ASSERT_NE(operation, nullptr);
    EXPECT_EQ(operation->startingPageNumber(), 3);
    EXPECT_EQ(operation->password(), key("secret"));
    // Once the operation has the password, the window must not keep it.
    EXPECT_EQ(m_window->pdfPassword(), QString());
    blocker.release();
    waitForImport();

    // Cancel ends with 0, and so does Escape.
    ModalDialog::setResponder([](QDialog& dialog) {
        static_cast<PDFImportWindowController&>(dialog).cmdCancel()->click();
        return dialog.result();
    });
    forgetRequests();
    m_window->importPDF(folder() + key("/Locked.pdf"));
    // The same wait as after Proceed, so a delayed start would have shown up by now; without it
    // the check would pass too early.
    QTest::qWait(150);
    EXPECT_FALSE(m_window->pendingOperations().contains(key("ParsePDF")));
    PDFImportWindowController escaped;
    escaped.show();
    QTest::keyClick(&escaped, Qt::Key_Escape);
    EXPECT_EQ(escaped.result(), 0);
}

TEST_F(ScriptImportDriverTest, ScreenshotOfThePdfSheet)
{
    PDFImportWindowController sheet;
    sheet.resize(420, 200);
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    const QImage image = sheet.grab().toImage();
    QDir().mkpath(key(CORVINA_SCREENSHOT_DIR));
    EXPECT_TRUE(image.save(key(CORVINA_SCREENSHOT_DIR) + key("/PDFImportWindowController.png")));
    QSet<QRgb> colours;
    // Every fourth pixel both ways is enough to tell a drawn sheet from a blank one: at ratio 1
    // the 420 x 200 sheet gives 105 x 50 samples.
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            colours.insert(image.pixel(x, y));
    EXPECT_GT(colours.size(), 3);
}
