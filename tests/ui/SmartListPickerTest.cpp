// The smart-list picker of a scene character note: which remembered items it offers, adding one,
// remembering typed pieces, forgetting, its title and what it borrows from the store.
#include "PreferenceEditorsTestSupport.h"
#include "Shared_Classes/Database_Classes/Character.h"
#include "Shared_Classes/Database_Classes/SceneCharacterNote.h"
#include "Shared_Classes/Database_Classes/SmartListItem.h"
#include "app/Document.h"
#include "platform/core/LocalizedStrings.h"
#include "store/Borrowing.h"
#include "store/Production.h"
#include "support/StatementTrace.h"
#include "ui/SmartListWindowController.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QTest>

#include <sqlite3.h>

namespace
{

// A production with one scene, two characters and five remembered items is set up for each test,
// and the picker is then opened on a note added by the test. Clicks and typing go through the
// picker's own widgets. Their effect is read from two sides: the picker's list and text field, and
// the rows in the database. The last test also counts the holders of cached records, which must be
// the same after the picker closes. Only one note is kept in the borrowed list at a time, and it
// goes back before the base class clean-up.
QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// Looks up a localized text, so that expected titles follow the language in use.
QString t(const char* key)
{
    return LocalizedStrings::text(key);
}

// Gives the offered items in model order, which is also the order that row numbers refer to.
QStringList listed(const SmartListWindowController& picker)
{
    return picker.model()->stringList();
}

// The picker must be on screen and the row must exist, since the click is aimed at the place where
// the row is drawn.
void clickRow(SmartListWindowController& picker, int row, bool twice)
{
    QListView* list = picker.lstUnused();
    const QPoint at = list->visualRect(picker.model()->index(row)).center();
    // A double click begins as a click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    if (twice)
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

class SmartListPickerTest : public PreferenceEditorsTest
{
protected:
    void SetUp() override
    {
        PreferenceEditorsTest::SetUp();
        // Asserting here matters: after a fatal failure in the set-up the test body is skipped, so
        // no test runs with a null store.
        ASSERT_NE(openProduction([this](sqlite3* db) {
                      m_scene = testdb::insertRow(db, s("tblScene"), {{s("SceneNumber"), s("12")}});
                      m_john =
                          testdb::insertRow(db, s("tblCharacter"),
                                            {{s("CharacterNumber"), 3}, {s("CharacterName"), s("JOHN")}});
                      m_anna =
                          testdb::insertRow(db, s("tblCharacter"),
                                            {{s("CharacterNumber"), 4}, {s("CharacterName"), s("ANNA")}});
                      // John's three items of type 1 mix their letter case on purpose, to test
                      // matching and sorting. The Wig has another type and the Gloves another
                      // owner, so both must stay out of his list.
                      for (const auto& [character, type, description] :
                           {std::tuple{m_john, 1, "HAT"}, std::tuple{m_john, 1, "Scarf"},
                            std::tuple{m_john, 1, "coat"}, std::tuple{m_john, 2, "Wig"},
                            std::tuple{m_anna, 1, "Gloves"}})
                          testdb::insertRow(db, s("tblSmartListItem"),
                                            {{s("CharacterID"), character},
                                             {s("ItemType"), type},
                                             {s("Description"), s(description)}});
                  }),
                  nullptr);
        m_store = m_document->currentProduction();
    }

    // A note of the scene, held for the test.
    std::shared_ptr<SceneCharacterNote> note(qint64 characterID, qint64 department, const char* items)
    {
        const qint64 key = testdb::insertRow(m_document->database(), s("tblSceneCharacterNote"),
                                             {{s("SceneID"), m_scene},
                                              {s("CharacterID"), characterID},
                                              {s("DepartmentID"), department},
                                              {s("ItemsNotes"), s(items)}});
        // Given back first, so that first() below is the note just added and not an earlier one.
        // The returned shared pointer keeps the object alive for the test.
        m_notes.giveBack();
        m_store->retainSceneCharacterNote(m_notes.records(), key);
        return m_notes.first();
    }
    // Reads the column from the database and not from the note object, which proves that a change
    // was written.
    QString storedItems(const SceneCharacterNote& held) const
    {
        return value(s("SELECT ItemsNotes FROM tblSceneCharacterNote WHERE SceneCharacterNoteID = ?"),
                     {held.sceneCharacterNoteID()})
            .toString();
    }
    // Sorted by key, so rows appear in the order they were added and a new item comes last. The
    // picker's list is sorted by name instead.
    QStringList remembered(qint64 characterID, qint64 type) const
    {
        QStringList found;
        for (const QVariantList& row :
             rows(s("SELECT Description FROM tblSmartListItem WHERE CharacterID = ? AND "
                    "ItemType = ? ORDER BY SmartListItemID"),
                  {characterID, type}))
            found << row.at(0).toString();
        return found;
    }
    // Selecting everything makes the typed text replace the old one, and Return commits it. An
    // empty text would send no keys and leave the old text in place.
    void type(SmartListWindowController& picker, const char* text)
    {
        QLineEdit* field = picker.tfCurrentlySelected();
        field->selectAll();
        QTest::keyClicks(field, s(text));
        QTest::keyClick(field, Qt::Key_Return);
    }

    void TearDown() override
    {
        m_notes.giveBack();
        PreferenceEditorsTest::TearDown();
    }

    qint64 m_scene = 0, m_john = 0, m_anna = 0;
    // Not owned; it belongs to the open document and is set once that has loaded.
    Production* m_store = nullptr;
    Borrowing<SceneCharacterNote> m_notes{nullptr, &ProductionCache::releaseSceneCharacterNotes};
};

TEST_F(SmartListPickerTest, OffersTheItemsTheTextDoesNotMentionAndAddsTheChosenOne)
{
    const auto hatAndCoat = note(m_john, 1, "Hat,Coat");
    {
        // Keeps only writing statements, so reads by the picker do not count. Opening it must
        // change nothing in the database.
        StatementTrace trace(m_document->database(), StatementTrace::Kept::Writes);
        SmartListWindowController picker(m_store, hatAndCoat);
        picker.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
        EXPECT_TRUE(trace.statements().isEmpty()) << trace.statements().join(s(" | ")).toStdString();
        // Stops the test at once if the model breaks its own rules while rows are added or removed
        // below.
        QAbstractItemModelTester tester(picker.model(),
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
        EXPECT_EQ(picker.tfCurrentlySelected()->text(), s("Hat,Coat"));
        // Letter case plays no part; another department's and another character's items are not offered.
        EXPECT_EQ(listed(picker), QStringList{s("Scarf")});
        EXPECT_FALSE(picker.cmdDelete()->isEnabled());
        clickRow(picker, 0, false);
        EXPECT_TRUE(picker.cmdDelete()->isEnabled());
        clickRow(picker, 0, true);
        // The chosen item is appended after a comma and stored straight away, before the picker is
        // closed.
        EXPECT_EQ(picker.tfCurrentlySelected()->text(), s("Hat,Coat,Scarf"));
        EXPECT_EQ(storedItems(*hatAndCoat), s("Hat,Coat,Scarf"));
        EXPECT_TRUE(listed(picker).isEmpty());
        // The selected row has left the list, so there is nothing left to delete.
        EXPECT_FALSE(picker.cmdDelete()->isEnabled());
        picker.cmdDone()->click();
    }
    const auto empty = note(m_john, 1, "");
    {
        SmartListWindowController picker(m_store, empty);
        picker.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
        // Sorted without regard to letter case; a plain character order would put coat last.
        EXPECT_EQ(listed(picker), (QStringList{s("coat"), s("HAT"), s("Scarf")}));
        clickRow(picker, 2, true);
        // The first item in an empty note gets no comma in front.
        EXPECT_EQ(storedItems(*empty), s("Scarf"));
        picker.cmdDone()->click();
    }
    // Coat is mentioned inside Overcoat.
    const auto overcoat = note(m_john, 1, "Overcoat");
    SmartListWindowController picker(m_store, overcoat);
    // This picker is never shown, so the list must be filled by the constructor. Matching looks
    // for the item anywhere in the text and not piece by piece.
    EXPECT_EQ(listed(picker), (QStringList{s("HAT"), s("Scarf")}));
    picker.done(QDialog::Accepted);
    EXPECT_TRUE(alerts().isEmpty());
}

TEST_F(SmartListPickerTest, TypedPiecesNotYetRememberedAreRememberedOnce)
{
    const auto held = note(m_john, 1, "");
    SmartListWindowController picker(m_store, held);
    picker.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
    type(picker, "Hat, Gloves ,Coat");
    // The note keeps the text exactly as typed, blanks included, while the remembered piece below
    // is trimmed to "Gloves".
    EXPECT_EQ(storedItems(*held), s("Hat, Gloves ,Coat"));
    // Only Gloves is new. Hat and Coat match HAT and coat without regard to case, and the Gloves
    // remembered for Anna do not count for John.
    EXPECT_EQ(remembered(m_john, 1), (QStringList{s("HAT"), s("Scarf"), s("coat"), s("Gloves")}));
    EXPECT_EQ(listed(picker), QStringList{s("Scarf")});

    // A trailing comma leaves an empty piece: remembered once, and always offered.
    type(picker, "Hat,");
    // Two empty pieces this time, but the one remembered from the line before already covers them.
    type(picker, "Hat,,");
    EXPECT_EQ(remembered(m_john, 1), (QStringList{s("HAT"), s("Scarf"), s("coat"), s("Gloves"), QString()}));
    // The empty item sorts first. HAT is held back because the text mentions it, while coat and
    // Gloves return now that the text no longer does.
    EXPECT_EQ(listed(picker), (QStringList{QString(), s("coat"), s("Gloves"), s("Scarf")}));

    // A forgotten item stays forgotten; the text keeps it.
    clickRow(picker, 3, false);
    // Row 3 is Scarf in the list just checked.
    picker.cmdDelete()->click();
    EXPECT_EQ(listed(picker), (QStringList{QString(), s("coat"), s("Gloves")}));
    EXPECT_FALSE(picker.cmdDelete()->isEnabled());
    type(picker, "Coat");
    EXPECT_EQ(listed(picker), (QStringList{QString(), s("Gloves"), s("HAT")}));
    // Typing did not bring Scarf back, and the remaining rows keep their order.
    EXPECT_EQ(remembered(m_john, 1), (QStringList{s("HAT"), s("coat"), s("Gloves"), QString()}));
    picker.cmdDone()->click();
    EXPECT_TRUE(alerts().isEmpty());
}

TEST_F(SmartListPickerTest, TheTitleNamesTheCharacterAndTheDepartment)
{
    const QString wardrobe = t("WARDROBE") + s(" ") + t("ITEMS");
    const QString props = t("PROPS") + s(" ") + t("ITEMS");
    const QString general = t("GENERAL") + s(" ");
    // One note and the window title it must produce.
    struct Case {
        qint64 character;
        qint64 department;
        QString title;
    };
    // Department 1 adds the wardrobe label and 4 the props label. Departments 0 and 5 add none, so
    // the title ends after the dash and blank.
    const Case cases[] = {
        {m_john, 1, s("3 - JOHN - ") + wardrobe},
        {m_john, 0, s("3 - JOHN - ")},
        {m_john, 5, s("3 - JOHN - ")},
        {0, 4, general + props},
        // A character that is gone is titled like a note without one.
        {999, 4, general + props},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        SmartListWindowController picker(m_store, note(c.character, c.department, ""));
        // Read without showing the picker, so the title must be set during construction.
        EXPECT_EQ(picker.windowTitle(), c.title);
        picker.done(QDialog::Accepted);
    }
}

TEST_F(SmartListPickerTest, WhatItBorrowsGoesBackWithTheSameHolders)
{
    // Another holder of John's wardrobe items and of John himself.
    Borrowing<SmartListItem> items(m_store, &ProductionCache::releaseSmartListItems);
    // Takes John's three items of type 1, which the picker will want as well, so shared records
    // are tested and not only fresh ones.
    m_store->retainSmartListItems(items.records(), m_john, 1);
    Borrowing<Character> john(m_store, &ProductionCache::releaseCharacters);
    m_store->retainCharacter(john.records(), m_john);
    // Pairs each cached record with its number of holders. Character keys are negated because an
    // item and a character may have the same number.
    const auto holders = [this] {
        QList<std::pair<qint64, qint64>> found;
        for (const auto& item : m_store->smartListItems())
            found.append({item->smartListItemID(), item->userCount()});
        for (const auto& character : m_store->characters())
            found.append({-character->characterID(), character->userCount()});
        return found;
    };
    const auto before = holders();
    // Three items and John himself; this keeps the later comparisons from passing on empty lists.
    ASSERT_EQ(before.size(), 4);
    {
        SmartListWindowController picker(m_store, note(m_john, 1, "Hat"));
        picker.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
        // All three items are held, including HAT, which the list does not offer because the text
        // mentions it.
        EXPECT_EQ(picker.allItems().size(), 3);
        type(picker, "Hat,Belt");
        EXPECT_EQ(picker.allItems().size(), 4);
        picker.cmdDone()->click();
        // Given back at the close; the remembered Belt had no other holder and has left the cache.
        EXPECT_TRUE(picker.allItems().isEmpty());
        EXPECT_EQ(holders(), before);
    }
    // Checked again after the picker is destroyed: a second return of the same records would lower
    // the counts.
    EXPECT_EQ(holders(), before);
    // Belt has left the cache but stays in the database.
    EXPECT_EQ(remembered(m_john, 1), (QStringList{s("HAT"), s("Scarf"), s("coat"), s("Belt")}));
}
