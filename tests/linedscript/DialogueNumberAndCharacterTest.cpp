/*
 * Tests two small dialogs, the entry of a dialogue number and the choice of a character, by
 * typing, clicking and closing as a user would. Outcomes are read from the dialog's result and
 * fields and, for the number, from the database. Both tests also save a picture of their window.
 */
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "linedscript/DialogueNumberEntryWindowController.h"
#include "linedscript/SelectCharacterWindowController.h"
#include "store/Production.h"
#include "support/LinedScriptFixture.h"

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

// Samples every second pixel both ways, so the count may be lower than the true number of colours.
int coloursIn(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

// Shows the window itself, so it also works on one already closed. The folder is made first
// because saving does not create it, and a picture of two colours or fewer counts as blank.
void saveShot(QWidget& window, const char* name)
{
    window.show();
    const QImage image = window.grab().toImage();
    QDir().mkpath(QStringLiteral(CORVINA_SCREENSHOT_DIR));
    EXPECT_TRUE(image.save(QStringLiteral(CORVINA_SCREENSHOT_DIR "/") + QLatin1String(name)));
    EXPECT_GT(coloursIn(image), 2);
}

} // namespace

TEST(LinedScriptDialogueNumber, SaveTrimsCancelKeeps)
{
    LinedScriptFixture f;
    const ExampleScene e = f.buildExample(1);
    // Queries the database at each call, so it sees what was really stored and not what a
    // ScriptPart holds in memory.
    const auto number = [&] {
        return f
            .value(QStringLiteral("SELECT DialogueNumber FROM tblScriptPart WHERE ScriptPartID = ?"),
                   {e.dialogue})
            .toString();
    };
    const QString before = number();
    {
        DialogueNumberEntryWindowController entry(std::make_shared<ScriptPart>(e.dialogue, f.production()));
        entry.show();
        QTest::keyClicks(entry.numberField(), QStringLiteral("  12A  "));
        EXPECT_TRUE(entry.saveButton()->isEnabled());
        entry.saveButton()->click();
        EXPECT_EQ(entry.result(), 1);
        EXPECT_EQ(entry.numberField()->text(), QStringLiteral("12A"));
        EXPECT_EQ(number(), QStringLiteral("12A"));
        EXPECT_EQ(entry.scriptPart()->dialogueNumber().value_or(QString()), QStringLiteral("12A"));
    }
    {
        // Blanks only disable Save; pressed on a blank field before any keystroke, Save empties the
        // field and the window stays.
        DialogueNumberEntryWindowController entry(std::make_shared<ScriptPart>(e.dialogue, f.production()));
        entry.show();
        EXPECT_EQ(entry.numberField()->text(), QStringLiteral("12A"));
        entry.numberField()->clear();
        QTest::keyClicks(entry.numberField(), QStringLiteral(" \t "));
        EXPECT_FALSE(entry.saveButton()->isEnabled());
        QTest::keyClicks(entry.numberField(), QStringLiteral("7"));
        EXPECT_TRUE(entry.saveButton()->isEnabled());
        // The field holds an unsaved 7 at this point; Cancel must leave the stored 12A alone.
        entry.cancelButton()->click();
        EXPECT_EQ(entry.result(), 0);
        EXPECT_EQ(number(), QStringLiteral("12A"));
    }
    DialogueNumberEntryWindowController blank(std::make_shared<ScriptPart>(e.heading, f.production()));
    blank.show();
    // setText() does not count as typing: QLineEdit sends textEdited only for the user's edits.
    // Save therefore stays enabled over blanks, unlike after the key clicks above.
    blank.numberField()->setText(QStringLiteral("   "));
    EXPECT_TRUE(blank.saveButton()->isEnabled());
    blank.saveButton()->click();
    EXPECT_TRUE(blank.numberField()->text().isEmpty());
    EXPECT_TRUE(blank.isVisible());
    QTest::keyClick(&blank, Qt::Key_Escape);
    EXPECT_EQ(blank.result(), 0);
    // Makes sure the example did not start out with 12A, or the check after Save would prove
    // nothing.
    EXPECT_NE(before, QStringLiteral("12A"));
    saveShot(blank, "dialogue-number-entry.png");
}

TEST(LinedScriptCharacterPicker, OffersTheScenesCharactersButOne)
{
    LinedScriptFixture f;
    const ExampleScene e = f.buildExample(1);
    QList<qint64> characters;
    // The names differ in case and suffix to test both the exclusion and the sorting.
    for (const char* name : {"BOB", "Bob", "anna", "BOB (V.O.)"}) {
        characters.append(f.add(QStringLiteral("tblCharacter"),
                                {{QStringLiteral("CharacterName"), QString::fromLatin1(name)},
                                 {QStringLiteral("CharacterNumber"), characters.size() + 1}}));
        f.add(QStringLiteral("tblCharacterInScene"),
              {{QStringLiteral("SceneID"), e.scene}, {QStringLiteral("CharacterID"), characters.last()}});
    }
    {
        // Only the exact name is left out: Bob and BOB (V.O.) stay. Sorting ignores case, which
        // puts anna before Bob.
        SelectCharacterWindowController picker(f.production(), e.scene, QStringLiteral("BOB"));
        EXPECT_EQ(picker.names(), (QStringList{"anna", "Bob", "BOB (V.O.)"}));
        EXPECT_TRUE(picker.characterList()->selectionModel()->selectedRows().isEmpty());
        EXPECT_EQ(picker.selectedCharacterID(), 0);
        // Taken before the choice, since making an index current accepts the dialog.
        saveShot(picker, "select-character.png");
        // A click on "Bob" answers its character key.
        picker.characterList()->setCurrentIndex(picker.characterList()->model()->index(1, 0));
        EXPECT_EQ(picker.result(), QDialog::Accepted);
        EXPECT_EQ(picker.selectedCharacterID(), characters[1]);
    }
    // An empty name excludes nobody, so all four are offered.
    SelectCharacterWindowController everyone(f.production(), e.scene, QString());
    EXPECT_EQ(everyone.names().size(), 4);
    everyone.show();
    everyone.close();
    EXPECT_EQ(everyone.result(), QDialog::Rejected);
    EXPECT_EQ(everyone.selectedCharacterID(), 0);
}
