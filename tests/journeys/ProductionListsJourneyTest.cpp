// The production's own lists as a new user keeps them: from the production window's Production
// menu to the characters, a character's notes, the locations, the participants and the scratch
// pad, by menus, buttons and typing alone; the character list goes to a file and the scratch pad's
// topic to paper.
#include "JourneySupport.h"
#include "editors/CharacterNotesWindowController.h"
#include "editors/CharactersWindowController.h"
#include "editors/ListTableModel.h"
#include "editors/LocationsWindowController.h"
#include "editors/ParticipantsWindowController.h"
#include "editors/ScratchPadWindowController.h"
#include "platform/core/LocalizedStrings.h"
#include "support/PopplerTools.h"
#include "support/TestDatabases.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using journey::JourneyTest;

// Walks one new production through its list windows in a single test, with each stage working on
// the document the earlier ones left behind. A stage opens its window from the Production menu,
// clicks a button, types into whatever editor that click opened, and then checks the window's
// data, its title or an output file. The answers for file panels, alerts and the print dialog are
// set before the click that needs them. ASSERT guards the steps later ones depend on, so a window
// that fails to open ends the test there.
class ProductionListsJourney : public JourneyTest
{
protected:
    // Types into the cell editor the window opened.
    bool typeIntoEditor(const QString& text)
    {
        // The editor is found through keyboard focus, so this must directly follow the click that
        // opens it. With no focus widget the cast below also gives null, and that case is reported
        // the same way.
        QWidget* editor = QApplication::focusWidget();
        if (!qobject_cast<QLineEdit*>(editor)) {
            // ADD_FAILURE records the failure without leaving the test; the false result lets the
            // caller's ASSERT_TRUE stop it.
            ADD_FAILURE() << "no cell editor open for " << text.toStdString();
            return false;
        }
        QTest::keyClicks(editor, text);
        // Return commits the cell; the callers read the stored value only after the events have
        // settled.
        QTest::keyClick(editor, Qt::Key_Return);
        settle();
        return true;
    }
};

TEST_F(ProductionListsJourney, CharactersLocationsParticipantsAndScratchPad)
{
    Document* document = newProduction(QStringLiteral("Pilot.corvina"));
    ASSERT_NE(document, nullptr);

    // Characters: two added by name, then the list written to a file.
    ASSERT_TRUE(choose(document->window(), QStringLiteral("Production > Characters")));
    auto* characters = windowOf<CharactersWindowController>(document);
    ASSERT_NE(characters, nullptr);
    EXPECT_EQ(characters->window()->windowTitle(), QStringLiteral("Pilot.corvina - Characters"));
    ASSERT_TRUE(click(characters->cmdAdd()));
    ASSERT_TRUE(typeIntoEditor(QStringLiteral("bob")));
    ASSERT_TRUE(click(characters->cmdAdd()));
    ASSERT_TRUE(typeIntoEditor(QStringLiteral("alice")));
    step(characters->window(), QStringLiteral("characters"));
    // Names typed in lower case come back in capitals, and the rows keep the order of entry: BOB
    // at 0 and ALICE at 1, not alphabetical.
    EXPECT_EQ(characters->objectValue(0, QStringLiteral("characterName")), QStringLiteral("BOB"));
    EXPECT_EQ(characters->objectValue(1, QStringLiteral("characterName")), QStringLiteral("ALICE"));
    const QString listFile = documentsFolder() + QStringLiteral("/Pilot Character List.corvinaxml");
    // Both answers must be in place before the Export click: the path for the file panel, then
    // button 1 for the alert with this title.
    answerPanel(listFile);
    answerAlert(1, LocalizedStrings::text("MESSAGE15TITLE"));
    ASSERT_TRUE(click(characters->cmdExport()));
    const QByteArray written = testdb::fileBytes(listFile);
    EXPECT_TRUE(written.contains("<CHARACTERNAME>ALICE</CHARACTERNAME>")) << written.constData();

    // The notes of the selected character.
    ASSERT_TRUE(clickRow(characters->lstCharacters(), 0, 0));
    ASSERT_TRUE(click(characters->cmdBreakdown()));
    auto* notes = windowOf<CharacterNotesWindowController>(document);
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->window()->windowTitle(), QStringLiteral("Pilot.corvina - BOB"));
    step(notes->window(), QStringLiteral("character-notes"));
    ASSERT_TRUE(click(notes->cmdDone()));
    ASSERT_TRUE(click(characters->cmdDone()));

    // Locations: a typed title is stored upper-cased.
    ASSERT_TRUE(choose(document->window(), QStringLiteral("Production > Locations")));
    auto* locations = windowOf<LocationsWindowController>(document);
    ASSERT_NE(locations, nullptr);
    ASSERT_TRUE(click(locations->cmdAdd()));
    ASSERT_TRUE(typeIntoEditor(QStringLiteral("kitchen")));
    step(locations->window(), QStringLiteral("locations"));
    // The new row may stand last or first, so either place is accepted.
    EXPECT_TRUE(locations->objectValue(locations->model()->rowCount() - 1, QStringLiteral("title")) ==
                    QStringLiteral("KITCHEN") ||
                locations->objectValue(0, QStringLiteral("title")) == QStringLiteral("KITCHEN"));
    ASSERT_TRUE(click(locations->cmdDone()));

    // Participants: a name as typed.
    ASSERT_TRUE(choose(document->window(), QStringLiteral("Production > Participants")));
    auto* participants = windowOf<ParticipantsWindowController>(document);
    ASSERT_NE(participants, nullptr);
    ASSERT_TRUE(click(participants->cmdAdd()));
    ASSERT_TRUE(typeIntoEditor(QStringLiteral("Zoe Adams")));
    step(participants->window(), QStringLiteral("participants"));
    bool found = false;
    // Every row is searched, so the check doesn't depend on where the new participant is placed.
    for (int row = 0; row < participants->model()->rowCount(); ++row)
        found =
            found || participants->objectValue(row, QStringLiteral("name")) == QStringLiteral("Zoe Adams");
    EXPECT_TRUE(found);
    ASSERT_TRUE(click(participants->cmdDone()));

    // Scratch pad: a new topic, its notes typed, then printed.
    ASSERT_TRUE(choose(document->window(), QStringLiteral("Production > Scratch Pad")));
    auto* pad = windowOf<ScratchPadWindowController>(document);
    ASSERT_NE(pad, nullptr);
    ASSERT_TRUE(click(pad->cmdAddTopic()));
    ASSERT_TRUE(typeInto(pad->tfNewTopic(), QStringLiteral("Props")));
    // The title carries the topic just typed, which shows that the entry was taken up before any
    // notes are written.
    EXPECT_EQ(pad->window()->windowTitle(),
              LocalizedStrings::text("SCRATCHPAD") + QStringLiteral(" - Props"));
    ASSERT_TRUE(typeInto(pad->txtNotes(), QStringLiteral("Umbrella for scene four"), false));
    step(pad->window(), QStringLiteral("scratch-pad"));
    const QString pdf = home() + QStringLiteral("/scratch-pad.pdf");
    answerPrintDialog(pdf);
    ASSERT_TRUE(click(pad->cmdPrint()));
    // The typed note is looked for in the printed PDF's first page, whose whole text is shown if
    // it is missing.
    EXPECT_TRUE(poppler::pageText(pdf, 1).contains(QStringLiteral("Umbrella for scene four")))
        << poppler::pageText(pdf, 1).toStdString();
    // Checked last, so that it covers the answers prepared in all the stages above.
    expectAllAnswered();
}
