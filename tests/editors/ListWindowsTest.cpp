#include "EditorWindowsTestSupport.h"
#include "Shared_Classes/Database_Classes/Character.h"
#include "Shared_Classes/Database_Classes/Participant.h"
#include "Shared_Classes/Picklist_Classes/ParticipantType.h"
#include "app/AppController.h"
#include "app/Document.h"
#include "app/DocumentWindowKinds.h"
#include "app/DualTableViewScrollView.h"
#include "editors/CharacterNotesWindowController.h"
#include "editors/CharactersWindowController.h"
#include "editors/ListTableModel.h"
#include "editors/LocationsWindowController.h"
#include "editors/ParticipantsWindowController.h"
#include "editors/ScratchPadWindowController.h"
#include "import/CharacterListFile.h"
#include "import/ParticipantListFile.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/widgets/ReportPrintDialog.h"
#include "reports/ReportView.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "support/IntegrityWalkers.h"
#include "support/Screenshot.h"
#include "support/StatementTrace.h"
#include "support/TestDatabases.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>
#include <unistd.h>

namespace
{

// A scene window stand-in that counts what the lists tell it.
class SceneWindowRecorder : public WindowController, public SceneWindowKind
{
public:
    SceneWindowRecorder() : WindowController(QStringLiteral("SceneWindowController"))
    {
        setWindow(new QWidget);
    }
    std::shared_ptr<Scene> scene() const override { return nullptr; }
    // Only the number of calls is kept; the scene passed is ignored, and scene() answers null
    // throughout.
    void setScene(const std::shared_ptr<Scene>&) override { ++sceneSets; }
    void charactersDidChange() override { ++characterChanges; }
    int characterChanges = 0;
    int sceneSets = 0;
};

// Returns the first column of each row in query order. A row without columns would add an invalid
// QVariant, as value(0) does not fail.
QVariantList columnValues(sqlite3* db, const QString& sql)
{
    QVariantList values;
    for (const QVariantList& row : testdb::rows(db, sql))
        values.append(row.value(0));
    return values;
}

// Builds the expected alert text from the localized one by filling its place marker, so the tests
// compare whole messages without repeating the wording.
QString fmt(const char* key, const QString& value)
{
    return LocalizedStrings::text(key).arg(value);
}

} // namespace

class ListWindowsTest : public EditorWindowsTest
{
protected:
    void TearDown() override
    {
        // The responder is static and outlives the test. The one set in ScratchPadTopics captures
        // a local variable by reference, so it has to be gone before another test can print.
        ReportPrintDialog::setResponder({});
        EditorWindowsTest::TearDown();
    }

    // Characters with these numbers, named C<number>.
    CharactersWindowController* openCharacters(const QList<qint64>& numbers, const Fill& more = {},
                                               bool readOnly = false)
    {
        openProduction(
            [&](ScriptFixture& f) {
                for (qint64 number : numbers)
                    f.add(QStringLiteral("tblCharacter"),
                          {{QStringLiteral("CharacterNumber"), number},
                           {QStringLiteral("CharacterName"), QStringLiteral("C%1").arg(number)}});
                // more runs after the characters are inserted, so its SQL can change them: the
                // rename test turns number 1 from C1 into BOB this way. The read-only lock comes
                // after both.
                if (more)
                    more(f);
            },
            readOnly);
        return openThroughMenu<CharactersWindowController>(m_document, "menuCharacters");
    }
    // Reads the records the window holds, in the order it shows them, so a wrong sort fails as
    // well as a wrong number.
    static QList<qint64> numbers(const CharactersWindowController* window)
    {
        QList<qint64> list;
        for (const auto& character : window->characters())
            list.append(character->characterNumber());
        return list;
    }
    static QStringList names(const CharactersWindowController* window)
    {
        QStringList list;
        // A character without a name is listed as an empty string, which is how a freshly inserted
        // row shows up in the expected lists.
        for (const auto& character : window->characters())
            list.append(character->characterName().value_or(QString()));
        return list;
    }
    // Reads from the database in number order. It proves which numbers are stored, not which
    // character has them; names covers that on the window's side.
    QList<qint64> storedNumbers()
    {
        QList<qint64> list;
        for (const QVariant& v :
             columnValues(m_document->database(), QStringLiteral("SELECT CharacterNumber FROM tblCharacter "
                                                                 "ORDER BY CharacterNumber")))
            list.append(v.toLongLong());
        return list;
    }
    // Ends an edit as a cell editor would, through setData with the edit role. The result is
    // dropped, so a refused edit shows only in the alerts and in the values left behind.
    static void edit(ListTableModel* model, int row, const QString& column, const QVariant& value)
    {
        model->setData(model->index(row, model->columnForId(column)), value, Qt::EditRole);
    }
    static void select(QTableView* table, int row) { table->selectRow(row); }
    // Returns -1 when nothing is selected, so a caller that uses the result as an index depends on
    // a selection being there.
    static int selected(QTableView* table)
    {
        const auto rows = table->selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.first().row();
    }
    QStringList alertTitles()
    {
        QStringList titles;
        for (const AlertRequest& request : alerts())
            titles << request.title;
        return titles;
    }
};

TEST_F(ListWindowsTest, InsertAtANumberShiftsTheUnbrokenRunAfterIt)
{
    auto* window = openCharacters({1, 2, 3, 4, 6});
    ASSERT_NE(window, nullptr);
    // In Fatal mode the tester aborts on the first inconsistent model signal, so the row insertion
    // below is checked as it happens and not just by its result.
    QAbstractItemModelTester tester(window->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    select(window->lstCharacters(), 2);
    // Answers are button numbers. The captions checked below make button 1 NO and button 2 YES, so
    // 2 agrees to the shift.
    answerAlerts({2});
    window->cmdInsert()->click();
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts()[0].title, LocalizedStrings::text("MESSAGE1014TITLE"));
    EXPECT_EQ(alerts()[0].message, fmt("MESSAGE1014", "3"));
    EXPECT_EQ(alerts()[0].button1Caption, LocalizedStrings::text("NO"));
    EXPECT_EQ(alerts()[0].button2Caption, LocalizedStrings::text("YES"));
    // Row 2 holds number 3. The new nameless character takes 3, C3 goes from 3 to 4 and C4 from 4
    // to 5. The gap at 5 takes up the shift, so C6 keeps its 6.
    EXPECT_EQ(numbers(window), (QList<qint64>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(names(window), (QStringList{"C1", "C2", "", "C3", "C4", "C6"}));
    EXPECT_EQ(storedNumbers(), (QList<qint64>{1, 2, 3, 4, 5, 6}));
    // The current cell is column 1 of the new row, not the row that was selected before.
    EXPECT_EQ(window->lstCharacters()->currentIndex(), window->model()->index(2, 1));
    // "NO" changes nothing.
    forgetRequests();
    answerAlerts({1});
    window->cmdInsert()->click();
    EXPECT_EQ(numbers(window).size(), 6);
}

TEST_F(ListWindowsTest, RenumberingMovesTheFollowingNumbersUpOnYes)
{
    struct Case {
        const char* what;
        int row;
        QString typed;
        QList<qint64> numbers;
        QStringList names;
        bool asked;
    };
    // In "5 to 2", C2, C3 and C4 move up by one and fill the 5 that was left. In "3 to 2", C2
    // takes the freed 3, yet C4 and C5 still move up to 5 and 6. " +12x" is read as 12 and "abc"
    // as 0, which sorts first; both numbers are free, so nothing is asked.
    const QList<Case> cases = {
        {"5 to 2", 4, "2", {1, 2, 3, 4, 5}, {"C1", "C5", "C2", "C3", "C4"}, true},
        {"3 to 2", 2, "2", {1, 2, 3, 5, 6}, {"C1", "C3", "C2", "C4", "C5"}, true},
        {"to a free number", 0, " +12x", {2, 3, 4, 5, 12}, {"C2", "C3", "C4", "C5", "C1"}, false},
        {"no digits", 3, "abc", {0, 1, 2, 3, 5}, {"C4", "C1", "C2", "C3", "C5"}, false},
    };
    for (const Case& c : cases) {
        auto* window = openCharacters({1, 2, 3, 4, 5});
        ASSERT_NE(window, nullptr) << c.what;
        // The record is held, not its row, because the renumbering moves it; the selection is
        // later compared with this same record.
        const auto edited = window->characters()[c.row];
        // Queued in each round, though only the first two cases are expected to ask.
        answerAlerts({2});
        edit(window->model(), c.row, QStringLiteral("characterNumber"), c.typed);
        EXPECT_EQ(!alerts().isEmpty(), c.asked) << c.what;
        EXPECT_EQ(numbers(window), c.numbers) << c.what;
        EXPECT_EQ(names(window), c.names) << c.what;
        // The selection has to follow the edited character to its new place: in "5 to 2" from row
        // 4 to row 1.
        EXPECT_EQ(window->characters()[selected(window->lstCharacters())], edited) << c.what;
        EXPECT_EQ(storedNumbers(), c.numbers) << c.what;
        window->close();
        // The next round opens a new production and replaces the fixture, so this round's document
        // is closed and its events are run first.
        m_document->performClose();
        settle();
        forgetRequests();
    }
}

TEST_F(ListWindowsTest, AddButtonsAndMoves)
{
    auto* empty = openCharacters({});
    ASSERT_NE(empty, nullptr);
    // Import is offered only while the list is empty and Export only while it is not; the first
    // added character turns both around.
    EXPECT_TRUE(empty->cmdImport()->isEnabled());
    EXPECT_FALSE(empty->cmdExport()->isEnabled());
    empty->cmdAdd()->click();
    EXPECT_EQ(numbers(empty), QList<qint64>{1});
    EXPECT_FALSE(empty->cmdImport()->isEnabled());
    EXPECT_TRUE(empty->cmdExport()->isEnabled());
    empty->close();
    m_document->performClose();
    settle();

    auto* window = openCharacters({1, 2, 7});
    ASSERT_NE(window, nullptr);
    // Up, Down, Insert and Delete act on the selected row, so without a selection all four have to
    // be off.
    window->lstCharacters()->clearSelection();
    for (QPushButton* button : {window->cmdUp(), window->cmdDown(), window->cmdInsert(), window->cmdDelete()})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    window->cmdAdd()->click();
    // Add takes the highest number plus one, here 7 + 1 = 8; the gap from 3 to 6 is not filled.
    EXPECT_EQ(numbers(window), (QList<qint64>{1, 2, 7, 8}));
    select(window->lstCharacters(), 0);
    // The ends limit the moves: row 0 cannot go up, and row 3, the last of four, cannot go down.
    EXPECT_FALSE(window->cmdUp()->isEnabled());
    EXPECT_TRUE(window->cmdDown()->isEnabled());
    select(window->lstCharacters(), 3);
    EXPECT_TRUE(window->cmdUp()->isEnabled());
    EXPECT_FALSE(window->cmdDown()->isEnabled());
    // Down on the second row exchanges its number with the third's.
    select(window->lstCharacters(), 1);
    window->cmdDown()->click();
    // C2 and C7 exchange the numbers 2 and 7, so the names change places while the column of
    // numbers reads as before. The selection stays with C2, now in row 2.
    EXPECT_EQ(names(window).mid(0, 3), (QStringList{"C1", "C7", "C2"}));
    EXPECT_EQ(numbers(window).mid(0, 3), (QList<qint64>{1, 2, 7}));
    EXPECT_EQ(selected(window->lstCharacters()), 2);
}

TEST_F(ListWindowsTest, RenameIsUpperCasedRefusedWhenTakenAndCarriedIntoTheNotes)
{
    qint64 scene = 0;
    auto* window = openCharacters({1, 2}, [&](ScriptFixture& f) {
        f.exec(QStringLiteral("UPDATE tblCharacter SET CharacterName = 'BOB' WHERE CharacterNumber = 1"));
        scene = f.addScene(QStringLiteral("1"), 1);
        // The note holds the name as a word, inside the longer BOBBY and in lower case, to show
        // which of them a rename touches.
        f.exec(QStringLiteral("UPDATE tblScene SET TrackingNotes = 'BOB enters, BOBBY and bob stay'"));
    });
    ASSERT_NE(window, nullptr);
    auto* scenes = new SceneWindowRecorder;
    m_document->addWindowController(scenes);
    // The typed name is upper-cased before it is compared, so "bob" in row 1 meets the BOB of row
    // 0. The edit is refused, C2 stays, and the scene window hears nothing.
    edit(window->model(), 1, QStringLiteral("characterName"), QStringLiteral("bob"));
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts()[0].title, LocalizedStrings::text("MESSAGE54TITLE"));
    EXPECT_EQ(alerts()[0].message, fmt("MESSAGE54", "BOB"));
    EXPECT_EQ(names(window), (QStringList{"BOB", "C2"}));
    EXPECT_EQ(scenes->characterChanges, 0);
    forgetRequests();
    // Typing a character's own name again is no clash, even in another case.
    edit(window->model(), 0, QStringLiteral("characterName"), QStringLiteral("bob"));
    EXPECT_TRUE(alerts().isEmpty());
    edit(window->model(), 0, QStringLiteral("characterName"), QStringLiteral("Robert"));
    // Only the whole word in the same case is replaced: BOB becomes ROBERT, while BOBBY and bob
    // stay.
    EXPECT_EQ(
        value(QStringLiteral("SELECT TrackingNotes FROM tblScene WHERE SceneID = ?"), {scene}).toString(),
        "ROBERT enters, BOBBY and bob stay");
    edit(window->model(), 0, QStringLiteral("shortName"), QStringLiteral("rob"));
    edit(window->model(), 0, QStringLiteral("actorName"), QStringLiteral("Ann Lee"));
    EXPECT_EQ(
        value(QStringLiteral("SELECT CharacterName || '/' || ShortName || '/' || ActorName FROM tblCharacter "
                             "WHERE CharacterNumber = 1"))
            .toString(),
        "ROBERT/ROB/ANN LEE");
    // The four broadcasts are the accepted edits: the name typed again, Robert, the short name and
    // the actor name. The refused edit of row 1 added none, and the delete below makes it five.
    EXPECT_EQ(scenes->characterChanges, 4);
    // Delete asks with the name; the other numbers keep their gap.
    select(window->lstCharacters(), 0);
    answerAlerts({2});
    window->cmdDelete()->click();
    EXPECT_EQ(alerts().last().title, LocalizedStrings::text("MESSAGE27TITLE"));
    EXPECT_EQ(alerts().last().message, fmt("MESSAGE27", "ROBERT"));
    EXPECT_EQ(storedNumbers(), QList<qint64>{2});
    EXPECT_EQ(scenes->characterChanges, 5);
    // Closing gives every record back; the store holds nothing of the deleted character.
    Production* production = window->production();
    window->close();
    settle();
    EXPECT_EQ(integrity::staleCacheEntries(*production), QStringList());
}

TEST_F(ListWindowsTest, ExportWritesTheListFileCompletelyOrNotAtAll)
{
    auto* window = openCharacters({1, 2, 3}, [](ScriptFixture& f) {
        // char(65), char(66) and char(67) name the three characters A, B and C, the cast the
        // stored list file is compared with.
        f.exec(QStringLiteral("UPDATE tblCharacter SET CharacterName = char(64 + CharacterNumber)"));
    });
    ASSERT_NE(window, nullptr);
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0"));
    // The answer ends in .txt on purpose. The export has to put its own extension in place of it
    // and write Cast.corvinaxml.
    const QString path = documentsFolder() + QStringLiteral("/Cast.txt");
    answerPanels({path});
    window->cmdExport()->click();
    ASSERT_EQ(panels().size(), 1);
    // "Film" is the movie title that openProduction stores in each production.
    EXPECT_EQ(panels()[0].proposedName, "Film Character List.corvinaxml");
    EXPECT_EQ(panels()[0].allowedFileTypes, QStringList{"corvinaxml"});
    QFile written(documentsFolder() + QStringLiteral("/Cast.corvinaxml"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    QFile golden(QStringLiteral(CORVINA_TEST_SOURCE_DIR "/import/listfiles/three-characters.corvinaxml"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    // Compared byte for byte, so a change in order, spacing or line ends fails too.
    EXPECT_EQ(written.readAll(), golden.readAll());
    EXPECT_EQ(alertTitles(), QStringList{LocalizedStrings::text("MESSAGE15TITLE")});

    forgetRequests();
    // A folder that is a plain file: nothing can be written under it.
    const QString locked = documentsFolder() + QStringLiteral("/plain");
    // A path below a plain file cannot be created by any user, while a folder without write
    // permission would not stop a test run as root.
    QFile plain(locked);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    answerPanels({locked + QStringLiteral("/Cast.corvinaxml")});
    window->cmdExport()->click();
    EXPECT_EQ(alertTitles(), QStringList{LocalizedStrings::text("LISTFILEWRITEFAILEDTITLE")});
    // The message has to name the place that could not be written.
    EXPECT_TRUE(alerts()[0].message.contains(locked));
    // Hidden files are counted as well, so a temporary file left behind by the failed export would
    // make it more than two.
    EXPECT_EQ(QDir(documentsFolder()).entryList(QDir::Files | QDir::Hidden).size(), 2); // Cast and plain
}

TEST_F(ListWindowsTest, ImportTakesWholeFilesOnly)
{
    // The rows are given out of number order, 9 before 4, so the expected {4, 9} also shows that
    // the window sorts what it imports.
    const QByteArray good = CharacterListFile::fileBytes({{9, "zed", "", ""}, {4, "Amy", "X", "A"}}, "1");
    struct Case {
        const char* what;
        QByteArray bytes;
        QString alertTitle;
        QList<qint64> numbers;
    };
    // The identity is compared with its case, so the lower-case one is turned down like the empty
    // file. The cut-off file ends just before Amy's name, where zed's record may already be read,
    // yet not even zed may be kept.
    const QList<Case> cases = {
        {"good file", good, QString(), {4, 9}},
        {"lower-case identity",
         QByteArray(good).replace("CORVINACHARACTERLIST", "corvinacharacterlist"),
         LocalizedStrings::text("MESSAGE25TITLE"),
         {}},
        {"empty file", QByteArray(), LocalizedStrings::text("MESSAGE25TITLE"), {}},
        {"cut off",
         good.left(good.indexOf("<CHARACTERNAME>Amy")),
         LocalizedStrings::text("LISTFILEDAMAGEDTITLE"),
         {}},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty list, since Import is off as soon as there is a
        // character.
        auto* window = openCharacters({});
        ASSERT_NE(window, nullptr) << c.what;
        auto* scenes = new SceneWindowRecorder;
        m_document->addWindowController(scenes);
        const QString path = documentsFolder() + QStringLiteral("/in.corvinaxml");
        QFile file(path);
        // The cases share one path, so the file is truncated; otherwise the longer contents of an
        // earlier case would remain behind a shorter one.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        // Taken after the window is open, so the comparison covers the import alone. A refused
        // file has to leave the production unchanged to the byte.
        const QByteArray before = sha256(m_path);
        answerPanels({path});
        window->cmdImport()->click();
        EXPECT_EQ(numbers(window), c.numbers) << c.what;
        EXPECT_EQ(storedNumbers(), c.numbers) << c.what;
        // An import does not tell the scene window of a character change, not even when it
        // succeeds.
        EXPECT_EQ(scenes->characterChanges, 0) << c.what;
        if (c.alertTitle.isEmpty()) {
            EXPECT_TRUE(alerts().isEmpty()) << c.what;
            // Imported names keep their case, while a name typed in the window is upper-cased.
            EXPECT_EQ(names(window), (QStringList{"Amy", "zed"})) << c.what;
        } else {
            EXPECT_EQ(alertTitles(), QStringList{c.alertTitle}) << c.what;
            EXPECT_EQ(sha256(m_path), before) << c.what;
        }
        if (c.alertTitle == LocalizedStrings::text("LISTFILEDAMAGEDTITLE")) {
            // The message carries a 2 here: the cut falls at Amy, the second of the two rows given
            // to fileBytes.
            EXPECT_EQ(alerts()[0].message, LocalizedStrings::text("LISTFILEDAMAGED").arg(2));
        }
        window->close();
        m_document->performClose();
        settle();
        forgetRequests();
    }
}

TEST_F(ListWindowsTest, ARefusedRenumberLeavesEveryNumber)
{
    auto* window = openCharacters({1, 2, 3}, [](ScriptFixture& f) {
        // The trigger aborts any UPDATE of a character, so the renumbering fails inside the
        // database after the user has agreed to it.
        f.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON tblCharacter BEGIN SELECT RAISE(ABORT, "
                              "'refused'); END"));
    });
    ASSERT_NE(window, nullptr);
    // The 2 says YES to moving the numbers, and the 1 dismisses the error alert that follows.
    answerAlerts({2, 1});
    edit(window->model(), 2, QStringLiteral("characterNumber"), QStringLiteral("1"));
    EXPECT_EQ(alertTitles().last(), QStringLiteral("Database Error"));
    // The window's records have to return to their old numbers as well; otherwise the list would
    // show what the database refused.
    EXPECT_EQ(numbers(window), (QList<qint64>{1, 2, 3}));
    EXPECT_EQ(storedNumbers(), (QList<qint64>{1, 2, 3}));
}

TEST_F(ListWindowsTest, AReadOnlyProductionTakesNoWrite)
{
    auto* characters = openCharacters(
        {1, 2},
        [](ScriptFixture& f) {
            // These rows can still be written, because openProduction sets the lock only after the
            // fill has run. They give each window something to edit.
            f.exec(QStringLiteral("INSERT INTO tblSceneLocation (Title) VALUES ('KITCHEN')"));
            f.exec(QStringLiteral("INSERT INTO tblScratchPad (Topic, Notes) VALUES ('PROPS', 'x')"));
            f.addParticipant(QStringLiteral("Zoe"), 0);
        },
        true);
    ASSERT_NE(characters, nullptr);
    const QByteArray before = sha256(m_path);
    // The trace starts once the characters window is open, so it records only what the attempts
    // below cause.
    StatementTrace writes(m_document->database(), StatementTrace::Kept::Writes);
    for (QPushButton* button : {characters->cmdAdd(), characters->cmdImport()})
        EXPECT_FALSE(button->isEnabled());
    // The edits go straight to the model and the window's methods. Disabled buttons cannot stop
    // these calls, so the refusal has to lie behind the buttons.
    edit(characters->model(), 0, QStringLiteral("characterNumber"), QStringLiteral("2"));
    edit(characters->model(), 0, QStringLiteral("characterName"), QStringLiteral("x"));
    characters->addCharacter();
    auto* locations = openThroughMenu<LocationsWindowController>(m_document, "menuLocations");
    ASSERT_NE(locations, nullptr);
    edit(locations->model(), 0, QStringLiteral("title"), QStringLiteral("office"));
    auto* participants = openThroughMenu<ParticipantsWindowController>(m_document, "menuPParticipants");
    ASSERT_NE(participants, nullptr);
    // Participants are tried with a check box, which takes the check-state role and so another way
    // into setData than the text columns.
    participants->model()->setData(participants->model()->index(0, 6), Qt::Checked, Qt::CheckStateRole);
    auto* pad = openThroughMenu<ScratchPadWindowController>(m_document, "menuSScratchPad");
    ASSERT_NE(pad, nullptr);
    pad->cmbTopics()->setCurrentIndex(0);
    EXPECT_TRUE(pad->txtNotes()->isReadOnly());
    // Read-only stops the user's typing in a QPlainTextEdit but not setPlainText. The text does
    // change, and the change must still not be stored.
    pad->txtNotes()->setPlainText(QStringLiteral("typed"));
    // An import asks for no file.
    characters->importCharacters();
    participants->importParticipants();
    EXPECT_TRUE(panels().isEmpty());
    EXPECT_TRUE(alerts().isEmpty());
    // Both checks are needed: the trace would show a write that left the file's bytes alone, and
    // the hash a change that came by another way.
    EXPECT_EQ(writes.statements(), QStringList());
    EXPECT_EQ(sha256(m_path), before);
    EXPECT_TRUE(characters->window()->windowTitle().endsWith(QLatin1String(Document::ReadOnlyMarker)));
    // An export still writes its file.
    answerPanels({documentsFolder() + QStringLiteral("/ro.corvinaxml")});
    characters->cmdExport()->click();
    EXPECT_TRUE(QFileInfo::exists(documentsFolder() + QStringLiteral("/ro.corvinaxml")));
}

TEST_F(ListWindowsTest, ParticipantsTypesSwitchesAndMerge)
{
    qint64 director = 0;
    openProduction([&](ScriptFixture& f) {
        f.add(QStringLiteral("tblParticipantType"),
              {{QStringLiteral("Description"), QStringLiteral("Director")}});
        f.addParticipant(QStringLiteral("Zoe"), 0);
        f.addParticipant(QStringLiteral("Mia"), 0);
    });
    auto* window = openThroughMenu<ParticipantsWindowController>(m_document, "menuPParticipants");
    ASSERT_NE(window, nullptr);
    QAbstractItemModelTester tester(window->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The type's key is looked up by its description in the production's own pick list, which
    // shows that the list has loaded the added type.
    for (const auto& type : window->production()->pickLists()->participantTypes())
        if (type->description() == QStringLiteral("Director"))
            director = type->participantTypeID();
    ASSERT_GT(director, 0);
    EXPECT_TRUE(window->comboItems(ParticipantsWindowController::TypeComboTag).contains("Director"));
    EXPECT_TRUE(window->comboItems(7).isEmpty());
    ListTableModel* model = window->model();
    // Row 1 is Zoe, because Mia sorts before her. The typed "director" finds the type whatever its
    // case, and the cell then shows the list's own spelling.
    edit(model, 1, QStringLiteral("participantTypeDescription"), QStringLiteral("director"));
    EXPECT_EQ(window->participants()[1]->participantTypeID(), director);
    EXPECT_EQ(window->objectValue(1, QStringLiteral("participantTypeDescription")), "Director");
    // A text that matches no type clears the choice: the key goes back to 0 and the cell is empty.
    edit(model, 1, QStringLiteral("participantTypeDescription"), QStringLiteral("nobody"));
    EXPECT_EQ(window->participants()[1]->participantTypeID(), 0);
    EXPECT_EQ(window->objectValue(1, QStringLiteral("participantTypeDescription")), "");
    // Zoe to Adam moves the row to the top, selected.
    edit(model, 1, QStringLiteral("name"), QStringLiteral("Adam"));
    EXPECT_EQ(window->participants()[0]->participantName().value_or(QString()), "Adam");
    EXPECT_EQ(selected(window->lstParticipants()), 0);
    // The check boxes and the three columns named apart from their fields.
    const QList<QPair<const char*, const char*>> switches = {
        {"emailTimecodeLog", "EmailTimeCodeLog"},
        {"emailTimecodeLogPhotos", "EmailTimeCodeLogPhotos"},
        {"emailSIMZuraduviFile", "EmailSIMZuraduvi"},
        {"email1stShot", "Email1stShot"}};
    for (const auto& [column, field] : switches) {
        const QModelIndex cell = model->index(0, model->columnForId(QString::fromLatin1(column)));
        EXPECT_TRUE(model->flags(cell) & Qt::ItemIsUserCheckable) << column;
        const QString sql =
            QStringLiteral("SELECT %1 FROM tblParticipant WHERE ParticipantName = 'Adam'").arg(field);
        // Each box is switched on and off again, so both directions reach the database, and the
        // row is back as it was before the next pair.
        model->setData(cell, Qt::Checked, Qt::CheckStateRole);
        EXPECT_EQ(value(sql).toInt(), 1) << column;
        EXPECT_EQ(model->data(cell, Qt::CheckStateRole).toInt(), Qt::Checked) << column;
        model->setData(cell, Qt::Unchecked, Qt::CheckStateRole);
        EXPECT_EQ(value(sql).toInt(), 0) << column;
    }
    // EmailCameraRolls is not among the four, so it shows that no switch wrote into another's
    // field.
    EXPECT_EQ(value(QStringLiteral("SELECT SUM(EmailCameraRolls) FROM tblParticipant")).toInt(), 0);
    // A new participant stays last while its other columns are edited.
    window->cmdAdd()->click();
    // The new participant has no name and would sort first. Editing its title must leave it in row
    // 2, where the user is typing.
    edit(model, 2, QStringLiteral("title"), QStringLiteral("Grip"));
    EXPECT_EQ(window->participants()[2]->title().value_or(QString()), "Grip");
    // Import: the first of one name, the existing one unchanged, an unknown type kept.
    const QString path = documentsFolder() + QStringLiteral("/people.corvinaxml");
    ParticipantListRow mia;
    // MIA differs from the stored Mia only in case. She counts as present, so her title must not
    // become "changed".
    mia.name = QStringLiteral("MIA");
    mia.title = QStringLiteral("changed");
    ParticipantListRow kim;
    kim.name = QStringLiteral("Kim");
    kim.participantTypeID = 99;
    kim.switches[17] = 1;
    // Copied after the type and the switch are set, so the two rows differ only in the case of
    // their name.
    ParticipantListRow kim2 = kim;
    kim2.name = QStringLiteral("KIM");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ParticipantListFile::fileBytes({mia, kim, kim2}, "1"));
    file.close();
    answerPanels({path});
    window->cmdImport()->click();
    // The four are Adam, Mia, the participant added above without a name, and one Kim.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM tblParticipant")).toInt(), 4);
    EXPECT_EQ(
        value(QStringLiteral("SELECT Title FROM tblParticipant WHERE ParticipantName = 'Mia'")).toString(),
        "");
    // Type 99 is stored although no such type exists, and the single switch that was set arrives
    // in EmailSIMZuraduvi and not in EmailCameraRolls.
    EXPECT_EQ(
        value(QStringLiteral("SELECT ParticipantTypeID || '/' || EmailSIMZuraduvi || '/' || EmailCameraRolls "
                             "FROM tblParticipant WHERE ParticipantName = 'Kim'"))
            .toString(),
        "99/1/0");
    // Kim's row depends on the sort after the import, so it is searched for. The name has to match
    // exactly: had KIM been taken instead, the result would be -1.
    const int kimRow = [&] {
        for (int row = 0; row < window->participants().size(); ++row)
            if (window->participants()[row]->participantName() == QStringLiteral("Kim"))
                return row;
        return -1;
    }();
    EXPECT_EQ(window->objectValue(kimRow, QStringLiteral("participantTypeDescription")), "");
    // Deleting asks, and with nobody left Delete and Export are off, Import on.
    while (!window->participants().isEmpty()) {
        select(window->lstParticipants(), 0);
        answerAlerts({2});
        window->cmdDelete()->click();
    }
    EXPECT_EQ(alerts().last().title, LocalizedStrings::text("MESSAGE31TITLE"));
    EXPECT_FALSE(window->cmdDelete()->isEnabled());
    EXPECT_FALSE(window->cmdExport()->isEnabled());
    EXPECT_TRUE(window->cmdImport()->isEnabled());
}

TEST_F(ListWindowsTest, LocationTitlesAreUniqueUpperCasedAndRefreshTheScenes)
{
    openProduction([&](ScriptFixture& f) {
        const qint64 kitchen =
            f.add(QStringLiteral("tblSceneLocation"), {{QStringLiteral("Title"), QStringLiteral("KITCHEN")}});
        f.add(QStringLiteral("tblSceneLocation"), {{QStringLiteral("Title"), QStringLiteral("BARN")}});
        const qint64 wish =
            f.add(QStringLiteral("tblSceneLocation"), {{QStringLiteral("Title"), QStringLiteral("WISH")}});
        const qint64 old =
            f.add(QStringLiteral("tblSceneLocation"), {{QStringLiteral("Title"), QStringLiteral("OLD")}});
        f.add(QStringLiteral("tblSceneLocation"), {{QStringLiteral("Title"), QStringLiteral("UNUSED")}});
        // KITCHEN, WISH and OLD each get a scene, while BARN and UNUSED get none. That decides
        // below which of them may be deleted.
        const qint64 s1 = f.addScene(QStringLiteral("1"), 1);
        const qint64 s2 = f.addScene(QStringLiteral(""), 2, 0, 0, 0, 0);
        const qint64 s3 = f.addScene(QStringLiteral("3"), 3, 0, 0, 1, 0);
        f.exec(QStringLiteral("UPDATE tblScene SET SceneLocationID = %1 WHERE SceneID = %2")
                   .arg(kitchen)
                   .arg(s1));
        f.exec(
            QStringLiteral("UPDATE tblScene SET SceneLocationID = %1 WHERE SceneID = %2").arg(wish).arg(s2));
        f.exec(
            QStringLiteral("UPDATE tblScene SET SceneLocationID = %1 WHERE SceneID = %2").arg(old).arg(s3));
    });
    auto* window = openThroughMenu<LocationsWindowController>(m_document, "menuLocations");
    ASSERT_NE(window, nullptr);
    auto* scenes = new SceneWindowRecorder;
    m_document->addWindowController(scenes);
    ListTableModel* model = window->model();
    // Reads the titles through the window's own display values at the time of the call, so the
    // same helper serves before and after each sort.
    const auto titles = [&] {
        QStringList list;
        for (int row = 0; row < model->rowCount(); ++row)
            list << window->objectValue(row, QStringLiteral("title"));
        return list;
    };
    // The titles were added in another order; the window sorts them.
    EXPECT_EQ(titles(), (QStringList{"BARN", "KITCHEN", "OLD", "UNUSED", "WISH"}));
    // "kitchen" is upper-cased before the check, so it clashes with row 1. BARN keeps its title
    // and the scene window is not refreshed.
    edit(model, 0, QStringLiteral("title"), QStringLiteral("kitchen"));
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts()[0].title, LocalizedStrings::text("MESSAGE1015TITLE"));
    EXPECT_EQ(alerts()[0].message, fmt("MESSAGE1015", "KITCHEN"));
    EXPECT_EQ(scenes->sceneSets, 0);
    forgetRequests();
    // A location may be given its own title again. It counts as an accepted edit and refreshes the
    // scene window once.
    edit(model, 1, QStringLiteral("title"), QStringLiteral("kitchen"));
    EXPECT_TRUE(alerts().isEmpty());
    EXPECT_EQ(scenes->sceneSets, 1);
    edit(model, 1, QStringLiteral("title"), QStringLiteral("office"));
    // OFFICE sorts into the place KITCHEN had, between BARN and OLD, and stays selected.
    EXPECT_EQ(titles(), (QStringList{"BARN", "OFFICE", "OLD", "UNUSED", "WISH"}));
    EXPECT_EQ(selected(window->lstLocations()), 1);
    // Only titles are upper-cased; comments are stored as typed.
    edit(model, 1, QStringLiteral("comments"), QStringLiteral("Keep Case"));
    EXPECT_EQ(
        value(QStringLiteral("SELECT Comments FROM tblSceneLocation WHERE Title = 'OFFICE'")).toString(),
        "Keep Case");
    // Used by a wish-list scene or an earlier version: refused; unused: asked with its title.
    for (const char* used : {"OLD", "WISH"}) {
        // Cleared in each round, because the check expects this delete's alert to be the only one.
        forgetRequests();
        select(window->lstLocations(), static_cast<int>(titles().indexOf(QString::fromLatin1(used))));
        window->cmdDelete()->click();
        EXPECT_EQ(alertTitles(), QStringList{LocalizedStrings::text("MESSAGE28TITLE")}) << used;
        EXPECT_EQ(alerts()[0].message, LocalizedStrings::text("MESSAGE28")) << used;
    }
    forgetRequests();
    // Row 3 is UNUSED, after BARN, OFFICE and OLD. The 2 agrees to the delete.
    select(window->lstLocations(), 3);
    answerAlerts({2});
    window->cmdDelete()->click();
    EXPECT_EQ(alerts()[0].message, fmt("MESSAGE29", "UNUSED"));
    EXPECT_EQ(titles(), (QStringList{"BARN", "OFFICE", "OLD", "WISH"}));
    // A new location stays last until the next edit sorts it first.
    window->cmdAdd()->click();
    EXPECT_EQ(titles().last(), "");
    // Editing another row sorts the list again, and the empty title then comes before BARN.
    edit(model, 0, QStringLiteral("description"), QStringLiteral("Red Barn"));
    EXPECT_EQ(titles().first(), "");
}

TEST_F(ListWindowsTest, ScratchPadTopics)
{
    openProduction([](ScriptFixture& f) {
        f.exec(
            QStringLiteral("INSERT INTO tblScratchPad (Topic, Notes) VALUES ('Actors', 'a'), ('Cars', 'c'), "
                           "('PROPS', 'p')"));
    });
    auto* pad = openThroughMenu<ScratchPadWindowController>(m_document, "menuSScratchPad");
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->window()->windowTitle(), LocalizedStrings::text("SCRATCHPAD"));
    EXPECT_TRUE(pad->txtNotes()->isReadOnly());
    pad->cmdAddTopic()->click();
    EXPECT_FALSE(pad->cmbTopics()->isEnabled());
    EXPECT_TRUE(pad->scrNotes()->isHidden());
    // "Props" differs from the stored PROPS only in case and is refused as a duplicate.
    QTest::keyClicks(pad->tfNewTopic(), QStringLiteral("Props"));
    pad->cmdSave()->click();
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts()[0].title, "New Topic");
    EXPECT_EQ(alerts()[0].message, "You already have that topic.");
    // After the refusal the entry field stays open, so the name can be corrected without starting
    // over.
    EXPECT_FALSE(pad->tfNewTopic()->isHidden());
    pad->tfNewTopic()->setText(QStringLiteral("Budget"));
    pad->cmdSave()->click();
    // Budget sorts between Actors and Cars, which makes it item 1. It is selected at once, with
    // empty notes that can be edited.
    EXPECT_EQ(pad->cmbTopics()->currentIndex(), 1);
    EXPECT_EQ(pad->cmbTopics()->itemText(1), "Budget");
    EXPECT_EQ(pad->selectedTopic(), "Budget");
    EXPECT_FALSE(pad->txtNotes()->isReadOnly());
    EXPECT_TRUE(pad->txtNotes()->toPlainText().isEmpty());
    EXPECT_EQ(pad->window()->windowTitle(),
              LocalizedStrings::text("SCRATCHPAD") + QStringLiteral(" - Budget"));
    pad->txtNotes()->setFocus();
    QTest::keyClicks(pad->txtNotes(), QStringLiteral("ab"));
    // The notes are in the database right after the keys, without the field losing focus or the
    // window being closed.
    EXPECT_EQ(value(QStringLiteral("SELECT Notes FROM tblScratchPad WHERE Topic = 'Budget'")).toString(),
              "ab");
    // A second window cannot show the same topic: it comes back to its previous choice.
    app().action(QStringLiteral("menuSScratchPad"))->trigger();
    settle();
    ScratchPadWindowController* second = nullptr;
    // The loop keeps the last scratch pad it meets, and the check after it makes sure that this is
    // not the first window.
    for (WindowController* controller : m_document->windowControllers())
        if (auto* each = qobject_cast<ScratchPadWindowController*>(controller))
            second = each;
    ASSERT_NE(second, pad);
    second->cmbTopics()->setCurrentIndex(1);
    // The second window had not shown a topic yet, so its previous choice is -1, none at all.
    EXPECT_EQ(second->cmbTopics()->currentIndex(), -1);
    EXPECT_TRUE(second->selectedTopic().isEmpty());
    // Print reaches the dialog with the production's paper and the margins.
    std::optional<PrintInfo> printed;
    // Stands in for the print dialog. It copies the view's print settings and returns no choice,
    // so the test learns the margins without printing.
    ReportPrintDialog::setResponder([&](const PrintableView& view) -> std::optional<ReportPrintChoice> {
        if (auto* report = dynamic_cast<const ReportView*>(&view))
            printed = report->printInfo();
        return std::nullopt;
    });
    pad->cmdPrint()->click();
    ASSERT_TRUE(printed.has_value());
    // The order is top, bottom, left, right. The sides are equal, so swapping left and right would
    // not show here, but swapping top and bottom would.
    EXPECT_EQ(std::tie(printed->top, printed->bottom, printed->left, printed->right),
              std::make_tuple(20.0, 30.0, 35.0, 35.0));
    // Delete asks with YES first; the first topic is shown afterwards.
    forgetRequests();
    // In this alert YES is button 1, unlike the list windows, where 2 agrees.
    answerAlerts({1});
    pad->cmdDeleteTopic()->click();
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts()[0].title, "Delete Topic");
    EXPECT_EQ(alerts()[0].button1Caption, LocalizedStrings::text("YES"));
    // With Budget gone, Actors is the first topic left and is shown in its place.
    EXPECT_EQ(pad->selectedTopic(), "Actors");
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM tblScratchPad WHERE Topic = 'Budget'")).toInt(), 0);
}

TEST_F(ListWindowsTest, ScratchPadWithoutTopicsKeepsItsChooserOffUntilTheEntryIsLeft)
{
    openProduction({});
    auto* pad = openThroughMenu<ScratchPadWindowController>(m_document, "menuSScratchPad");
    ASSERT_NE(pad, nullptr);
    // With no topics there is nothing to choose, so the chooser starts off.
    EXPECT_FALSE(pad->cmbTopics()->isEnabled());
    pad->cmdAddTopic()->click();
    pad->cmdCancel()->click();
    // Cancel must not simply turn the chooser on again: there is still no topic.
    EXPECT_FALSE(pad->cmbTopics()->isEnabled());
    pad->cmdAddTopic()->click();
    pad->tfNewTopic()->setText(QStringLiteral("Only"));
    pad->cmdSave()->click();
    // Saving the first topic turns the chooser on.
    EXPECT_TRUE(pad->cmbTopics()->isEnabled());
    answerAlerts({1});
    pad->cmdDeleteTopic()->click();
    // Deleting the only topic brings back the starting state: no topic, read-only notes and the
    // chooser off.
    EXPECT_TRUE(pad->selectedTopic().isEmpty());
    EXPECT_TRUE(pad->txtNotes()->isReadOnly());
    EXPECT_FALSE(pad->cmbTopics()->isEnabled());
}

TEST_F(ListWindowsTest, CharacterNotesRowsEditsAndSmartList)
{
    qint64 bob = 0;
    openProduction([&](ScriptFixture& f) {
        bob =
            f.add(QStringLiteral("tblCharacter"), {{QStringLiteral("CharacterNumber"), 1},
                                                   {QStringLiteral("CharacterName"), QStringLiteral("BOB")}});
        f.add(QStringLiteral("tblCharacter"), {{QStringLiteral("CharacterNumber"), 2},
                                               {QStringLiteral("CharacterName"), QStringLiteral("ANN")}});
        // Scene 2 is added before scene 1, so the row order checked below has to come from sorting
        // and not from insertion.
        const qint64 a = f.addScene(QStringLiteral("2"), 2);
        const qint64 b = f.addScene(QStringLiteral("1"), 1);
        const qint64 omitted = f.addScene(QStringLiteral("3"), 3, 0, 0, 0, 1);
        const qint64 earlier = f.addScene(QStringLiteral("1"), 0, 0, 0, 1, 0);
        f.exec(QStringLiteral("UPDATE tblScene SET Slug = 'NIGHT FALLS' WHERE SceneID = %1").arg(b));
        // Four scenes with three departments make twelve notes. Department 2 is left out, and the
        // omitted scene and the earlier version are expected to give no rows, so two scenes
        // remain.
        for (qint64 scene : {a, b, omitted, earlier})
            for (qint64 department : {1, 3, 4})
                f.add(QStringLiteral("tblSceneCharacterNote"),
                      {{QStringLiteral("SceneID"), scene},
                       {QStringLiteral("CharacterID"), bob},
                       {QStringLiteral("DepartmentID"), department}});
        f.add(QStringLiteral("tblSmartListItem"), {{QStringLiteral("CharacterID"), bob},
                                                   {QStringLiteral("ItemType"), 1},
                                                   {QStringLiteral("Description"), QStringLiteral("HAT")}});
    });
    auto* characters = openThroughMenu<CharactersWindowController>(m_document, "menuCharacters");
    ASSERT_NE(characters, nullptr);
    select(characters->lstCharacters(), 0);
    characters->cmdBreakdown()->click();
    settle();
    auto* notes = windowOf<CharacterNotesWindowController>(m_document);
    ASSERT_NE(notes, nullptr);
    // A second click for the same character has to bring back its window, so the count below stays
    // at one.
    characters->cmdBreakdown()->click();
    settle();
    int count = 0;
    for (WindowController* controller : m_document->windowControllers())
        count += qobject_cast<CharacterNotesWindowController*>(controller) ? 1 : 0;
    EXPECT_EQ(count, 1);
    EXPECT_EQ(notes->window()->windowTitle(), QFileInfo(m_path).fileName() + QStringLiteral(" - BOB"));
    // Another character gets a window of its own, without rows: it has no notes.
    select(characters->lstCharacters(), 1);
    characters->cmdBreakdown()->click();
    settle();
    QList<CharacterNotesWindowController*> windows;
    for (WindowController* controller : m_document->windowControllers())
        if (auto* each = qobject_cast<CharacterNotesWindowController*>(controller))
            windows << each;
    // The new window is last in the document's list, so windows[1] is the one for ANN.
    ASSERT_EQ(windows.size(), 2);
    EXPECT_TRUE(windows[1]->scenes().isEmpty());
    windows[1]->cmdDone()->click();
    ASSERT_EQ(notes->scenes().size(), 2);
    EXPECT_EQ(notes->objectValue(0, QStringLiteral("sceneNumber")), "1");
    EXPECT_TRUE(notes->objectValue(0, QStringLiteral("scene")).endsWith(QLatin1String("\nNIGHT FALLS")));
    // The heading and slug row is taller than a plain row, and equally high in both tables.
    const int plain = notes->lstSceneNotes()->verticalHeader()->defaultSectionSize();
    EXPECT_GT(notes->lstSceneNotesFixed()->rowHeight(0), plain);
    EXPECT_EQ(notes->lstSceneNotesFixed()->rowHeight(0), notes->lstSceneNotes()->rowHeight(0));
    // No hair note: empty and takes no edit.
    edit(notes->model(), 0, QStringLiteral("hairItems"), QStringLiteral("wig"));
    EXPECT_EQ(notes->objectValue(0, QStringLiteral("hairItems")), "");
    // Ordered by key, the list shows the items in the order they were added.
    const auto items = [&] {
        QStringList list;
        for (const QVariant& v : columnValues(m_document->database(),
                                              QStringLiteral("SELECT Description FROM tblSmartListItem "
                                                             "WHERE ItemType = 1 ORDER BY SmartListItemID")))
            list << v.toString();
        return list;
    };
    // The text is split at the comma. "Hat" matches the stored HAT whatever its case, so only
    // scarf is added, as typed.
    edit(notes->model(), 0, QStringLiteral("wardrobeItems"), QStringLiteral("Hat, scarf"));
    EXPECT_EQ(items(), (QStringList{"HAT", "scarf"}));
    // A word repeated within one entry is added once.
    edit(notes->model(), 1, QStringLiteral("wardrobeItems"), QStringLiteral("BELT, BELT"));
    EXPECT_EQ(items(), (QStringList{"HAT", "scarf", "BELT"}));
    edit(notes->model(), 1, QStringLiteral("propsNotes"), QStringLiteral("cane"));
    EXPECT_EQ(notes->objectValue(1, QStringLiteral("propsNotes")), "cane");
    // Fixed columns take no edit.
    edit(notes->model(), 1, QStringLiteral("sceneNumber"), QStringLiteral("9"));
    EXPECT_EQ(notes->objectValue(1, QStringLiteral("sceneNumber")), "2");
    // Sorting by the scene column and back keeps the selected scene.
    notes->selection()->select(notes->model()->index(1, 0),
                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The scene itself is remembered, because sorting may move it to another row.
    const auto chosen = notes->scenes()[1];
    // Emits the header's signal directly, in place of a mouse click on the section.
    notes->lstSceneNotesFixed()->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(notes->currentSortOrder(), "scene");
    notes->lstSceneNotesFixed()->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(notes->scenes()[notes->selectedRow()], chosen);
    // Both tables share one selection model, so a row selected in the fixed part is selected in
    // the scrolling part too.
    EXPECT_EQ(notes->lstSceneNotes()->selectionModel(), notes->lstSceneNotesFixed()->selectionModel());
}

TEST_F(ListWindowsTest, OpenersOnePerDocumentAndTitles)
{
    openProduction({});
    const QString file = QFileInfo(m_path).fileName();
    struct Case {
        const char* item;
        const char* key;
    };
    for (const Case& c : {Case{"menuCharacters", "CHARACTERS"}, Case{"menuLocations", "LOCATIONS"},
                          Case{"menuPParticipants", "PARTICIPANTS"}}) {
        QAction* action = app().action(QString::fromLatin1(c.item));
        ASSERT_TRUE(action && app().validateMenuItem(action)) << c.item;
        action->trigger();
        // Triggered twice before the events are run, so the second call has to find the window
        // even while the first is still opening.
        action->trigger();
        settle();
        int windows = 0;
        QString title;
        // The document's main window is left out by its nib name and closed windows by their
        // state. What remains is counted by the end of its title.
        for (WindowController* controller : m_document->windowControllers())
            if (controller->windowNibName() != QLatin1String(Document::WindowNibName) &&
                !controller->isClosed() &&
                controller->window()->windowTitle().endsWith(LocalizedStrings::text(c.key))) {
                ++windows;
                title = controller->window()->windowTitle();
            }
        EXPECT_EQ(windows, 1) << c.item;
        EXPECT_EQ(title, file + QStringLiteral(" - ") + LocalizedStrings::text(c.key)) << c.item;
    }
    QAction* pad = app().action(QStringLiteral("menuSScratchPad"));
    pad->trigger();
    pad->trigger();
    settle();
    int pads = 0;
    for (WindowController* controller : m_document->windowControllers())
        pads += qobject_cast<ScratchPadWindowController*>(controller) ? 1 : 0;
    // Scratch pads are the exception: each trigger opens another window, since two pads can show
    // different topics.
    EXPECT_EQ(pads, 2);
    m_document->close();
    settle();
    // The pointer is cleared so that nothing after this, TearDown included, reaches for the closed
    // document.
    m_document = nullptr;
    // Without an open document the four menu items have to be off.
    for (const char* item : {"menuCharacters", "menuLocations", "menuPParticipants", "menuSScratchPad"})
        EXPECT_FALSE(app().validateMenuItem(app().action(QString::fromLatin1(item)))) << item;
}

TEST_F(ListWindowsTest, Screenshots)
{
    openProduction([](ScriptFixture& f) {
        const QStringList cast = {"ALICE", "BOB", "CAROL", "DAVE"};
        for (int i = 0; i < cast.size(); ++i)
            f.add(QStringLiteral("tblCharacter"),
                  {{QStringLiteral("CharacterNumber"), i + 1},
                   {QStringLiteral("CharacterName"), cast[i]},
                   {QStringLiteral("ShortName"), cast[i].left(3)},
                   {QStringLiteral("ActorName"), QStringLiteral("ACTOR %1").arg(i + 1)}});
        const qint64 flat =
            f.add(QStringLiteral("tblSceneLocation"), {{QStringLiteral("Title"), QStringLiteral("FLAT")}});
        for (int s = 1; s <= 5; ++s) {
            const qint64 scene = f.addScene(QString::number(s), s);
            f.exec(
                QStringLiteral("UPDATE tblScene SET HasHeading = 1, SceneLocationID = %1 WHERE SceneID = %2")
                    .arg(flat)
                    .arg(scene));
            // %1 stands twice and both places get the scene's key. The script day uses
            // whole-number division, so scenes 1 to 5 get D1, D1, D2, D2 and D3.
            f.exec(QStringLiteral(
                       "UPDATE tblScene SET Slug = 'slug of scene %1', ScriptDay = 'D%2' WHERE SceneID = %1")
                       .arg(scene)
                       .arg((s + 1) / 2));
            // Each scene gets a note in all four departments, twenty in all. They are for
            // CharacterID 2, which counts on BOB, the second character added, having that key; his
            // notes are opened below.
            for (qint64 department = 1; department <= 4; ++department)
                f.add(QStringLiteral("tblSceneCharacterNote"),
                      {{QStringLiteral("SceneID"), scene},
                       {QStringLiteral("CharacterID"), 2},
                       {QStringLiteral("DepartmentID"), department},
                       {QStringLiteral("ItemsNotes"),
                        QStringLiteral("item %1, item %2").arg(s).arg(department)},
                       {QStringLiteral("GeneralNotes"), QStringLiteral("note for scene %1").arg(s)}});
        }
        f.exec(QStringLiteral(
            "INSERT INTO tblSceneLocation (Title, Description) VALUES ('KITCHEN', 'The flat'), "
            "('BARN', 'Red barn')"));
        f.exec(
            QStringLiteral("INSERT INTO tblScratchPad (Topic, Notes) VALUES ('Props', 'Umbrella for scene 4\n"
                           "Ask about the hat')"));
        f.add(QStringLiteral("tblParticipantType"),
              {{QStringLiteral("Description"), QStringLiteral("Director")}});
        f.addParticipant(QStringLiteral("Zoe Adams"), 1, QStringLiteral("Director"),
                         QStringLiteral("555 0100"), QStringLiteral("zoe@example.org"));
        f.exec(QStringLiteral("UPDATE tblParticipant SET Email1stShot = 1, EmailEditorLog = 1"));
    });
    // ASSERT_NE returns from the function it stands in, so it needs one without a result, as this
    // lambda is.
    const auto shoot = [](WindowController* controller, QSize size, const char* name) {
        ASSERT_NE(controller, nullptr) << name;
        controller->window()->resize(size);
        controller->window()->show();
        // Runs the pending layout and paint events, so the picture shows the window at its new
        // size.
        QCoreApplication::processEvents();
        const QImage image =
            screenshot::save(*controller->window(), QStringLiteral("editors/") + QLatin1String(name));
        // A window that painted nothing has hardly more than one colour, so asking for more than
        // three catches a blank picture.
        EXPECT_GT(screenshot::colours(image), 3) << name;
    };
    auto* characters = openThroughMenu<CharactersWindowController>(m_document, "menuCharacters");
    shoot(characters, {640, 480}, "characters");
    // Row 1 is BOB, whose notes were written above.
    select(characters->lstCharacters(), 1);
    characters->cmdBreakdown()->click();
    settle();
    shoot(windowOf<CharacterNotesWindowController>(m_document), {1200, 600}, "character-notes");
    shoot(openThroughMenu<ParticipantsWindowController>(m_document, "menuPParticipants"), {1200, 400},
          "participants");
    shoot(openThroughMenu<LocationsWindowController>(m_document, "menuLocations"), {640, 420}, "locations");
    auto* pad = openThroughMenu<ScratchPadWindowController>(m_document, "menuSScratchPad");
    // Checked here because the pad is used before shoot gets to make its own check.
    ASSERT_NE(pad, nullptr);
    // A topic has to be chosen first, so that the picture shows its notes.
    pad->cmbTopics()->setCurrentIndex(0);
    shoot(pad, {620, 520}, "scratch-pad");
}
