// The Reports menu's exports as the document runs them: the save panels they ask, the files they
// write, the alerts of a failure, and a production opened read-only.
#include "AppTestSupport.h"
#include "app/Document.h"
#include "platform/core/LocalizedStrings.h"
#include "support/FileSizeLimit.h"
#include "support/TestDatabases.h"
#include "ui/TimecodeClock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace
{

// A short way to make a QString from a plain literal, used for column names, paths, SQL and menu
// item names alike.
QString key(const char* text)
{
    return QString::fromUtf8(text);
}

// Three current, included scenes under the title Pilot, which the exports use in their file names.
// The slugs of 300 characters make 900 in total, which helps the output outgrow the 1024-byte
// limit in the test of failed writes.
void fillPilot(sqlite3* db)
{
    testdb::exec(db, key("UPDATE tblProduction SET MovieTitle = 'Pilot'"));
    for (int i = 1; i <= 3; ++i)
        testdb::insertRow(db, key("tblScene"),
                          {{key("SceneNumber"), QString::number(i)},
                           {key("CurrentVersionFlag"), 1},
                           {key("IncludedFlag"), 1},
                           {key("SortOrder"), i},
                           {key("Slug"), QString(300, QLatin1Char('s'))}});
}

class DocumentExportsTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // A fixed clock makes the export folder's name predictable: 5 March 2024, 14:07:09 becomes
        // 20240305140709.
        TimecodeClock::setNow([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); });
    }
    void TearDown() override
    {
        // The clock is shared by the whole program, so it is put back here; otherwise the fixed
        // time would reach later tests.
        TimecodeClock::setNow({});
        AppTest::TearDown();
    }
    // Makes the production, opens it and finishes launching, then forgets the requests recorded so
    // far, so a test counts only its own panels and alerts. The optional function runs after
    // fillPilot and before the file is opened. Callers check the result for null.
    Document* openPilot(const std::function<void(sqlite3*)>& more = {})
    {
        const QString path = makeProduction(key("Pilot.corvina"), [&](sqlite3* db) {
            fillPilot(db);
            // Calling an empty std::function throws, so the default has to be skipped.
            if (more)
                more(db);
        });
        Document* document = open(path);
        app().applicationDidFinishLaunching();
        forgetRequests();
        return document;
    }
    // Runs a menu item the way a user can, which means it must exist and be enabled first. A
    // failed check here leaves only this function; the test that called it goes on to its own
    // checks.
    void choose(const char* item)
    {
        QAction* action = app().action(key(item));
        ASSERT_NE(action, nullptr) << item;
        ASSERT_TRUE(app().validateMenuItem(action)) << item << " is off";
        app().perform(action);
        settle();
    }
    // An empty text when there is no alert, so it can be used in a failure message without a
    // check.
    QString firstAlert() const { return alerts().isEmpty() ? QString() : alerts().constFirst().message; }
};

// Only the folder of the panel's answer counts. The typed name "anything" appears nowhere; the
// export makes its own folder from the title and the time.
TEST_F(DocumentExportsTest, TheViewerExportAsksForAFolderAndWritesIntoANewOneThere)
{
    Document* document = openPilot();
    ASSERT_NE(document, nullptr);
    const QString out = documentsFolder() + key("/Out");
    QDir().mkpath(out);
    answerPanels({out + key("/anything.corvinaxml")});
    choose("exportForCorvinaView");

    ASSERT_EQ(panels().size(), 1);
    EXPECT_EQ(panels()[0].title, LocalizedStrings::text("MESSAGE1012"));
    EXPECT_EQ(panels()[0].folder, documentsFolder());
    EXPECT_EQ(panels()[0].proposedName, key("Pilot.corvinaxml"));
    EXPECT_TRUE(alerts().isEmpty()) << firstAlert().toStdString();
    EXPECT_TRUE(QFileInfo::exists(out + key("/PilotCorvina View 20240305140709/00 Pilot 00.corvinaxml")));
    // The new folder is the only entry, so nothing was written beside it.
    EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{key("PilotCorvina View 20240305140709")});

    // Cancel makes nothing.
    const QStringList before = QDir(documentsFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // The single queued answer was used by the first export, so this panel gets none and counts as
    // cancelled.
    choose("exportForCorvinaViewAllPhotos");
    EXPECT_EQ(panels().size(), 2);
    EXPECT_EQ(QDir(documentsFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 1);
}

// Tries both exports against two kinds of failure: a path that runs through a plain file as if it
// were a folder, and a limit on file size that stops the write part of the way. After each case
// the folder must look as it did before.
TEST_F(DocumentExportsTest, FailedWritesAreToldAndLeaveEarlierFilesAsTheyWere)
{
    Document* document = openPilot();
    ASSERT_NE(document, nullptr);
    const QString blocker = documentsFolder() + key("/blocker");
    {
        // The inner block closes the file at its end, leaving an empty plain file on disk that no
        // folder can be made under.
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    struct Case {
        const char* item;
        QString answer;
        bool sizeLimit;
    };
    const QString earlier = documentsFolder() + key("/Pilot ShortFormBreakdown.csv");
    {
        QFile file(earlier);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Known contents for the file that the last case is told to replace; they are on disk once
        // this block ends.
        file.write("earlier");
    }
    const QList<Case> cases = {
        {"exportForCorvinaView", blocker + key("/Pilot.corvinaxml"), false},
        {"exportForCorvinaView", documentsFolder() + key("/Pilot.corvinaxml"), true},
        {"menuRShortFormBreakdownToExcel", blocker + key("/Pilot ShortFormBreakdown.csv"), false},
        {"menuRShortFormBreakdownToExcel", earlier, true},
    };
    for (const Case& c : cases) {
        forgetRequests();
        // Hidden entries are listed too, so a temporary file left behind under a dotted name would
        // be noticed.
        const QStringList before =
            QDir(documentsFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        answerPanels({c.answer});
        {
            // The limit holds only inside this block and is lifted before the checks, and the
            // cases without one leave the optional empty.
            std::optional<FileSizeLimit> limit;
            if (c.sizeLimit)
                limit.emplace(1024);
            choose(c.item);
        }
        ASSERT_EQ(alerts().size(), 1) << c.item << " " << c.answer.toStdString();
        EXPECT_EQ(alerts()[0].title, LocalizedStrings::text("EXPORTFAILEDTITLE"));
        EXPECT_TRUE(firstAlert().contains(documentsFolder())) << firstAlert().toStdString();
        EXPECT_EQ(QDir(documentsFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  before)
            << c.item;
        // Checked in each case, but the last one is where it matters: that export was aimed at
        // this very file and failed halfway.
        EXPECT_EQ(testdb::fileBytes(earlier), QByteArray("earlier"));
    }
}

TEST_F(DocumentExportsTest, PhotosThatCouldNotBeWrittenAreCountedInOneAlert)
{
    // Two photos larger than the file-size limit the export then runs under, as on a disk filling
    // up; nothing is marked, so the production file is not written under it.
    Document* document = openPilot([&](sqlite3* db) {
        const qint64 take = testdb::insertRow(db, key("tblTake"), {{key("TakeNumber"), 1}});
        for (const QString& name : {key("large1.jpg"), key("large2.jpg")}) {
            const qint64 photo =
                testdb::insertRow(db, key("tblTakePhoto"), {{key("TakeID"), take}, {key("FileName"), name}});
            // Each photo is a little over 262144 bytes, about four times the 65536 that the export
            // is allowed per file.
            testdb::exec(db, key("UPDATE tblTakePhoto SET Photo = x'FFD8FFE0' || zeroblob(262144) "
                                 "WHERE TakePhotoID = %1")
                                 .arg(photo));
        }
    });
    ASSERT_NE(document, nullptr);
    answerPanels({documentsFolder() + key("/Pilot.corvinaxml")});
    {
        FileSizeLimit limit(64 * 1024);
        // Without the limit in force the photos would simply be written, so the test stops here if
        // it could not be set.
        ASSERT_TRUE(limit.isSet());
        choose("exportForCorvinaView");
    }
    // Two photos fail but there is one alert, which starts with their number and names the folder.
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts()[0].title, LocalizedStrings::text("EXPORTFAILEDTITLE"));
    EXPECT_TRUE(firstAlert().startsWith(key("2 photo file(s)"))) << firstAlert().toStdString();
    const QString folder = documentsFolder() + key("/PilotCorvina View 20240305140709");
    EXPECT_TRUE(firstAlert().contains(folder)) << firstAlert().toStdString();
    // The production's own file is small enough to be written and stays. Hidden files are listed
    // as well, so no partial photo may remain beside it.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{key("00 Pilot 00.corvinaxml")});
}

TEST_F(DocumentExportsTest, TheBreakdownFileIsNamedByTheFormAndEndsInCsv)
{
    Document* document = openPilot();
    ASSERT_NE(document, nullptr);
    struct Case {
        const char* item;
        QString proposed;
        QString answer;
        QString written;
        QString header;
    };
    const QString docs = documentsFolder();
    // A name that ends in .txt gets .csv added after it, while .CSV in capitals already counts as
    // the right ending and is kept as typed. The last column's heading tells the short form from
    // the long one.
    const QList<Case> cases = {
        {"menuRShortFormBreakdownToExcel", key("Pilot ShortFormBreakdown.csv"), docs + key("/breakdown.txt"),
         docs + key("/breakdown.txt.csv"), key(",SLUG\n")},
        {"menuRLongFormBreakdownToExcel", key("Pilot LongFormBreakdown.csv"), docs + key("/Breakdown.CSV"),
         docs + key("/Breakdown.CSV"), key(",QUESTIONS\n")},
    };
    for (const Case& c : cases) {
        forgetRequests();
        answerPanels({c.answer});
        choose(c.item);
        ASSERT_EQ(panels().size(), 1);
        EXPECT_EQ(panels()[0].title, LocalizedStrings::text("SELECTFILELOCATION"));
        EXPECT_EQ(panels()[0].folder, docs);
        EXPECT_EQ(panels()[0].proposedName, c.proposed);
        EXPECT_TRUE(alerts().isEmpty()) << firstAlert().toStdString();
        const QString text = QString::fromUtf8(testdb::fileBytes(c.written));
        EXPECT_TRUE(text.startsWith(key("Pilot\n\n\nSCENE #,"))) << text.left(80).toStdString();
        EXPECT_TRUE(text.contains(c.header)) << c.item;
        // Four line breaks come from the title, two empty lines and the headings, and three from
        // the scenes, one each.
        EXPECT_EQ(text.count(QLatin1Char('\n')), 4 + 3) << c.item;
    }
    // The name exactly as typed must not exist beside the one with the added ending.
    EXPECT_FALSE(QFileInfo::exists(docs + key("/breakdown.txt")));
}

TEST_F(DocumentExportsTest, BothExportsRunOnAProductionOpenedReadOnly)
{
    // Queued before opening, because a locked file brings up a notice as it opens. openPilot then
    // forgets that notice, so the check for no alerts below is about the exports alone.
    answerAlerts({1});
    Document* document = openPilot(
        [](sqlite3* db) { testdb::exec(db, key("UPDATE tblProduction SET ProjectLockedForSync = 1")); });
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(document->isReadOnly());
    // A checksum of the production file, compared again at the end, shows that neither export
    // wrote to it.
    const QByteArray before = sha256(document->thisFileName());
    const QString out = documentsFolder() + key("/Out");
    QDir().mkpath(out);
    // The answers are used in order: the first by the viewer export, the second by the breakdown.
    answerPanels({out + key("/x.corvinaxml"), out + key("/b.csv")});
    choose("exportForCorvinaView");
    choose("menuRLongFormBreakdownToExcel");
    EXPECT_TRUE(alerts().isEmpty()) << firstAlert().toStdString();
    EXPECT_TRUE(QFileInfo::exists(out + key("/PilotCorvina View 20240305140709/00 Pilot 00.corvinaxml")));
    EXPECT_TRUE(QFileInfo::exists(out + key("/b.csv")));
    EXPECT_EQ(sha256(document->thisFileName()), before);
}

} // namespace
