// The files New and Save As make: their permissions, the names they refuse, the damaged file that
// does not open, and how the window and the recent files tell one file from another.
#include "AppTestSupport.h"
#include "app/AppController.h"
#include "app/Document.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/core/UserDefaults.h"
#include "support/TestDatabases.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QScreen>

#include <sqlite3.h>
#include <sys/stat.h>

namespace
{

// Checks the files behind New, Save As and Open: their permission bits, the refusal of bad names,
// the reports on unreadable files, and how windows and the recent files menu name them. The
// fixture launches the application and clears its requests, so a test's alert counts start from
// nothing. Both helpers queue a panel answer, run the command and settle before anything is
// checked. Expected messages are mostly taken from the same localized strings as the program's, so
// the tests follow the wording.
QString key(const char* name)
{
    return QString::fromLatin1(name);
}

// Returns the permission bits, including set-ID and sticky; the mask 07777 drops the file type
// that st_mode also holds. A file that cannot be examined gives 0, which matches none of the
// expected modes.
unsigned modeOf(const QString& path)
{
    struct stat info {
    };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Sets the process's umask for the length of a scope.
class Umask
{
public:
    // umask() sets the new mask and returns the old one, so a single call does both. The mask
    // belongs to the whole process, so the destructor must put it back even when a failing ASSERT
    // leaves the test early.
    explicit Umask(mode_t mask) : m_saved(::umask(mask)) {}
    ~Umask() { ::umask(m_saved); }
    // A copy would restore the saved mask a second time, perhaps after another mask had been set.
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t m_saved;
};

} // namespace

class FileNamesAndModesTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        makeMasterPreferences([](sqlite3* db) {
            testdb::insertRow(
                db, key("tblUnit"),
                {{key("UnitID"), 1}, {key("Description"), key("Main")}, {key("MasterUnitFlag"), 1}});
        });
        // Launching can raise requests of its own, which the next line clears.
        app().applicationDidFinishLaunching();
        forgetRequests();
    }

    QPointer<Document> makeNew(const QString& answer)
    {
        answerPanels({answer});
        QPointer<Document> document = app().newDocument();
        settle();
        return document;
    }

    // Runs Save As through the menu action, so it acts on the document the application holds as
    // current. With several documents open, the caller has to make the right one current first.
    void saveAs(const QString& answer)
    {
        answerPanels({answer});
        app().perform(app().action(key("menuSaveAs")));
        settle();
    }
};

TEST_F(FileNamesAndModesTest, NewFilesFollowTheUmaskAndSaveAsKeepsTheModeOfTheFileItReplaces)
{
    struct Case {
        mode_t umask;
        unsigned mode;
    };
    // A new file asks for 0666 and the umask takes bits away: 022 leaves 0644 and 002 leaves 0664.
    for (const Case c : {Case{022, 0644}, Case{002, 0664}}) {
        // The trace prints the mode in decimal, so 0644 appears as 420 and 0664 as 436.
        SCOPED_TRACE(c.mode);
        const Umask mask(c.umask);
        // The mode is written in base 8, giving "New 644.corvina", so the two rounds use different
        // files.
        const QString path = documentsFolder() + QStringLiteral("/New %1.corvina").arg(c.mode, 0, 8);
        QPointer<Document> document = makeNew(path);
        ASSERT_FALSE(document.isNull());
        ASSERT_TRUE(QFileInfo::exists(path));
        EXPECT_EQ(modeOf(path), c.mode);

        const QString copy = documentsFolder() + QStringLiteral("/Copy %1.corvina").arg(c.mode, 0, 8);
        saveAs(copy);
        EXPECT_EQ(document->thisFileName(), copy);
        EXPECT_EQ(modeOf(copy), c.mode);
        // The document is closed so that the next round starts without an open one.
        document->close();
        settle();
    }

    // A shared file stays readable by the group and the others once replaced.
    const Umask mask(077);
    const QString shared = makeProduction(key("Shared.corvina"));
    // chmod() is not subject to the umask, so the file gets exactly 0664. Under the mask 077 a
    // newly made file would have 0600, so finding 0664 at the end shows that the mode came from
    // the replaced file.
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 0664), 0);
    Document* document = open(makeProduction(key("Source.corvina")));
    ASSERT_NE(document, nullptr);
    // Answers the question whether to replace the existing file; it has to wait in the queue
    // before saveAs() runs.
    answerAlerts({2});
    saveAs(shared);
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().constFirst().message, LocalizedStrings::text("REPLACEFILE").arg(shared));
    EXPECT_EQ(document->thisFileName(), shared);
    EXPECT_EQ(modeOf(shared), 0664u);
}

TEST_F(FileNamesAndModesTest, NamesThatCannotBeAProductionAreRefusedBeforeAnythingIsWritten)
{
    const QString open = makeProduction(key("Open.corvina"));
    // The local path named open hides the fixture's method, hence the this->.
    Document* document = this->open(open);
    ASSERT_NE(document, nullptr);
    const QByteArray before = sha256(open);
    const QStringList filesBefore = QDir(documentsFolder()).entryList(QDir::Files | QDir::Hidden);

    struct Case {
        const char* name;
        QString answer;
        QString message;
    };
    // No folder "Act 1" is made, so that answer is refused as a name with a slash in it. A name of
    // spaces counts as blank with or without the extension.
    const Case cases[] = {
        {"the open file", open, LocalizedStrings::text("SAVEASOPENFILE").arg(open)},
        {"a slash", documentsFolder() + QStringLiteral("/Act 1/Act 2.corvina"),
         LocalizedStrings::text("FILENAMESLASH")},
        {"spaces", documentsFolder() + QStringLiteral("/   "), LocalizedStrings::text("FILENAMEBLANK")},
        {"spaces with the extension", documentsFolder() + QStringLiteral("/  .corvina"),
         LocalizedStrings::text("FILENAMEBLANK")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        forgetRequests();
        saveAs(c.answer);
        // One alert, the refusal: no replace question came first.
        ASSERT_EQ(alerts().size(), 1) << describe(alerts().constFirst());
        EXPECT_EQ(alerts().constFirst().title, LocalizedStrings::text("SAVEASFAILEDTITLE"));
        EXPECT_EQ(alerts().constFirst().message, c.message);
        // After each refusal the document is still on its first file, which the next round relies
        // on.
        EXPECT_EQ(document->thisFileName(), open);
    }
    EXPECT_EQ(sha256(open), before);
    // Hidden files are listed too, so a lock or temporary file left by a refused name would show.
    EXPECT_EQ(QDir(documentsFolder()).entryList(QDir::Files | QDir::Hidden), filesBefore);

    // New refuses the same names and makes nothing.
    forgetRequests();
    QPointer<Document> blank = makeNew(documentsFolder() + QStringLiteral("/   "));
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().constFirst().title, LocalizedStrings::text("NEWFILEFAILEDTITLE"));
    EXPECT_EQ(alerts().constFirst().message, LocalizedStrings::text("FILENAMEBLANK"));
    EXPECT_TRUE(blank.isNull());
    EXPECT_EQ(QDir(documentsFolder()).entryList(QDir::Files | QDir::Hidden), filesBefore);
}

TEST_F(FileNamesAndModesTest, ACutShortProductionIsReportedAsDamaged)
{
    // 400 scenes with slugs of 300 characters spread over many pages, so cutting the file to a
    // third surely loses some of them.
    const QString path = makeProduction(key("Cut.corvina"), [](sqlite3* db) {
        for (int i = 0; i < 400; ++i)
            testdb::insertRow(
                db, key("tblScene"),
                {{key("SceneNumber"), QString::number(i)}, {key("Slug"), QString(300, QLatin1Char('x'))}});
    });
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // The start of the file, with SQLite's header, survives the cut. It is still recognized as
        // a database, and the report is damage rather than "not a production". The block closes
        // the file before it is hashed.
        ASSERT_TRUE(file.resize(file.size() / 3));
    }
    const QByteArray before = sha256(path);
    forgetRequests();
    EXPECT_EQ(open(path), nullptr);
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().constFirst().message, LocalizedStrings::text("FILEDAMAGED").arg(path));
    // The attempt to open must not alter the damaged file, for instance by trying to repair it.
    EXPECT_EQ(sha256(path), before);

    // A file that is no database at all is still no production.
    const QString text = documentsFolder() + QStringLiteral("/Notes.corvina");
    QFile notes(text);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    // 4096 equal bytes have no SQLite header, so this file takes the other path and gets the other
    // message.
    notes.write(QByteArray(4096, 'n'));
    notes.close();
    forgetRequests();
    EXPECT_EQ(open(text), nullptr);
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().constFirst().message, LocalizedStrings::text("FILENOTAPRODUCTION").arg(text));
}

TEST_F(FileNamesAndModesTest, WindowsAndRecentFilesTellFilesApart)
{
    QDir().mkpath(documentsFolder() + QStringLiteral("/Unit B"));
    // Both productions get the same title, and below also the same file name, so the folder is all
    // that tells them apart.
    const auto titled = [](sqlite3* db) {
        testdb::exec(db, key("UPDATE tblProduction SET MovieTitle = 'The Show'"));
    };
    const QString first = makeProduction(key("Show.corvina"), titled);
    const QString second = makeProduction(key("Unit B/Show.corvina"), titled);
    // The order of opening matters: the file opened last heads the recent files, so the one in
    // "Unit B" is expected first.
    Document* one = open(first);
    Document* two = open(second);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    // The production's title comes first; the window's file path tells the files apart.
    EXPECT_TRUE(one->window()->windowTitle().startsWith(key("The Show")));
    EXPECT_TRUE(one->window()->windowTitle().contains(key("Show.corvina")));
    EXPECT_EQ(one->window()->windowFilePath(), first);
    EXPECT_EQ(two->window()->windowFilePath(), second);

    const QStringList titles = AppController::recentFileTitles(app().recentFiles());
    ASSERT_EQ(titles.size(), 2);
    EXPECT_EQ(titles.at(0), QStringLiteral("Show.corvina \u2014 ") +
                                QDir::toNativeSeparators(documentsFolder() + QStringLiteral("/Unit B")));
    EXPECT_EQ(titles.at(1),
              QStringLiteral("Show.corvina \u2014 ") + QDir::toNativeSeparators(documentsFolder()));
    // The signal is emitted by hand so that the menu's preparations run without a popup on the
    // screen.
    emit app().recentFilesMenu()->aboutToShow();
    const QList<QAction*> items = app().recentFilesMenu()->actions();
    // At least two is asked for, not exactly two, so the menu may hold other entries after the
    // files.
    ASSERT_GE(items.size(), 2);
    EXPECT_EQ(items.at(0)->toolTip(), QDir::toNativeSeparators(second));
    EXPECT_TRUE(app().recentFilesMenu()->toolTipsVisible());

    // Save As: the window names the copy, which joins the recent files; so does a new file.
    const QString copy = documentsFolder() + QStringLiteral("/Copy of Show.corvina");
    answerPanels({copy});
    two->window()->activateWindow();
    // The controller is told directly that its window is key, since activation by the window
    // system may come late or not at all in a test. Save As must act on the second document, not
    // the first.
    two->productionWindowController()->windowDidBecomeKey(two->productionWindowController());
    app().perform(app().action(key("menuSaveAs")));
    settle();
    EXPECT_EQ(two->thisFileName(), copy);
    EXPECT_TRUE(two->window()->windowTitle().contains(key("Copy of Show.corvina")));
    EXPECT_EQ(two->window()->windowFilePath(), copy);
    // The copy goes to the front of the list, ahead of the two files opened earlier; the new file
    // made below then takes its place.
    EXPECT_EQ(app().recentFiles().constFirst(), copy);
    const QString made = documentsFolder() + QStringLiteral("/Made.corvina");
    ASSERT_FALSE(makeNew(made).isNull());
    EXPECT_EQ(app().recentFiles().constFirst(), made);
}

TEST_F(FileNamesAndModesTest, EachFileKeepsItsWindowFrame)
{
    const QString path = makeProduction(key("Framed.corvina"));
    Document* document = open(path);
    ASSERT_NE(document, nullptr);
    // A frame inside the screen, and above the window's least size, comes back as it was left (a
    // larger one is fitted to the screen).
    const QRect screen = document->window()->screen()->availableGeometry();
    // The frame is inset by a different amount on each side, so swapped or shifted edges would
    // show. On a free area of 1920 by 1080 at the origin it starts at 20, 30 and measures 1890 by
    // 1030.
    const QRect frame = screen.adjusted(20, 30, -10, -20);
    document->window()->setGeometry(frame);
    document->close();
    // The close has to finish before another file is opened, so that the frame has been stored by
    // then.
    settle();

    Document* other = open(makeProduction(key("Other.corvina")));
    ASSERT_NE(other, nullptr);
    // A different file must not inherit the frame, which shows that it is kept per file and not as
    // one shared setting.
    EXPECT_NE(other->window()->geometry(), frame);
    other->close();
    settle();

    Document* again = open(path);
    ASSERT_NE(again, nullptr);
    // The frame returns although another window was opened and closed in between.
    EXPECT_EQ(again->window()->geometry(), frame);
}
