// The script part editor: what it opens with, the type segments, the character and its modifier,
// the page carried to the following parts, the text saved when editing ends, a read-only file and
// a screenshot.
#include "revisions/ScriptPartWindowController.h"

#include "RevisionsTestSupport.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "app/Document.h"
#include "platform/widgets/ModalDialog.h"
#include "store/Production.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace revisionstest;

namespace
{

// Row IDs of the fixture's scene and of its script parts, the parts in the order they were
// inserted. An index into parts is the same index the tests pass to edit() and stored().
struct Keys {
    qint64 scene = 0;
    QList<qint64> parts;
};

} // namespace

// Each test calls openScene() first, then edit(), which takes its part and scene from the lists
// openScene() filled. Expectations go through stored(), so they check what reached the database
// and not only what the editor shows.
class ScriptPartWindowTest : public RevisionsTest
{
protected:
    void TearDown() override
    {
        // The editor was built on a part, the scene and the production, so it goes before they are
        // released.
        m_editor.reset();
        // The document or its production can be missing when opening failed; the lists are then
        // simply cleared.
        if (m_document && m_document->currentProduction()) {
            Production* store = m_document->currentProduction();
            store->releaseScriptParts(m_parts, false);
            store->releaseScenes(m_scenes, false);
        }
        m_parts.clear();
        m_scenes.clear();
        // The responder and the recorded requests are static, so they would otherwise carry over
        // into the next test.
        ModalDialog::setResponder({});
        ModalDialog::clearRequests();
        RevisionsTest::TearDown();
    }

    // Scene 12 with BOB and MARY (MARY twice) and parts of the types on the pages given, in page
    // order; the speeches are MARY (V.O.)'s.
    void openScene(QList<std::pair<qint64, const char*>> parts, FileKind kind = FileKind::MainUnit)
    {
        // A failed ASSERT leaves only this function, not the test that called it. The rows are
        // written by the callback, before the production is read below.
        ASSERT_NE(
            openProduction(
                kind,
                [&](ScriptFixture& f) {
                    m_keys.scene = f.addScene(key("12"), 1);
                    const qint64 mary = f.add(key("tblCharacter"), {{key("CharacterName"), key("MARY")}});
                    const qint64 bob = f.add(key("tblCharacter"), {{key("CharacterName"), key("BOB")}});
                    // MARY is linked first and twice, so a list of names in plain row order would
                    // read MARY, BOB, MARY.
                    for (const qint64 character : {mary, bob, mary})
                        f.add(key("tblCharacterInScene"),
                              {{key("SceneID"), m_keys.scene}, {key("CharacterID"), character}});
                    qint64 order = 1;
                    for (const auto& [type, page] : parts) {
                        // Types 3 and 5 are the speeches; parts of other types get an empty
                        // character.
                        const bool speech = type == 3 || type == 5;
                        m_keys.parts << f.add(key("tblScriptPart"),
                                              {{key("SceneID"), m_keys.scene},
                                               {key("PageOrder"), order++},
                                               {key("PageNumber"), key(page)},
                                               {key("PartType"), type},
                                               {key("Character"), speech ? key("MARY (V.O.)") : key("")},
                                               {key("ScriptText"), key("Some text.")}});
                    }
                }),
            nullptr);
        Production* store = m_document->currentProduction();
        store->retainScene(m_scenes, m_keys.scene);
        // Parts are retained in key order because edit() looks a part up by index in m_parts and
        // stored() by the same index in m_keys.parts.
        for (const qint64 part : std::as_const(m_keys.parts))
            store->retainScriptPart(m_parts, part);
        ASSERT_EQ(m_parts.size(), m_keys.parts.size());
    }
    // Each call replaces the previous editor, so a reference returned earlier dangles afterwards.
    // The new editor is constructed before the old one is destroyed.
    ScriptPartWindowController& edit(int index, bool isNew)
    {
        m_editor = std::make_unique<ScriptPartWindowController>(m_parts.at(index), m_scenes.constFirst(),
                                                                m_document->currentProduction(), isNew);
        m_editor->show();
        return *m_editor;
    }
    // Reads one column of the part at this index straight from its row. The column name is put
    // into the SQL text, since a placeholder can bind only a value such as the ID.
    QVariant stored(const char* column, int index) const
    {
        return value(key("SELECT %1 FROM tblScriptPart WHERE ScriptPartID = ?").arg(key(column)),
                     {m_keys.parts.at(index)});
    }

    Keys m_keys;
    QList<std::shared_ptr<Scene>> m_scenes;
    QList<std::shared_ptr<ScriptPart>> m_parts;
    std::unique_ptr<ScriptPartWindowController> m_editor;
};

TEST_F(ScriptPartWindowTest, ItOpensOnThePartsSegmentAndChangesTypeOnlyWhenNew)
{
    openScene({{2, "1"}, {8, "1"}, {3, "1"}, {5, "1"}, {4, "1"}, {1, "1"}});
    // Expected segment for each part above: types 2 and 8 share segment 0, type 3 is 1, type 5 is
    // 2 and type 4 is 3. Type 1 has no segment, and a button group with nothing checked reports
    // -1.
    const int segments[] = {0, 0, 1, 2, 3, -1};
    for (int i = 0; i < 6; ++i) {
        for (const bool isNew : {false, true}) {
            ScriptPartWindowController& editor = edit(i, isNew);
            EXPECT_EQ(editor.segments()->checkedId(), segments[i]) << i;
            EXPECT_EQ(editor.segType()->isEnabled(), isNew) << i;
            const bool speech = segments[i] == 1 || segments[i] == 2;
            EXPECT_EQ(editor.vCharacter()->isVisible(), speech) << i;
            // The stored "MARY (V.O.)" is split between two controls: MARY in the combo box,
            // "(V.O.)" with its brackets in the modifier field.
            EXPECT_EQ(editor.tfModifier()->text(), speech ? key("(V.O.)") : QString()) << i;
            EXPECT_EQ(editor.cmbCharacter()->currentText(), speech ? key("MARY") : QString()) << i;
            EXPECT_EQ(editor.tfPage()->text(), key("1"));
            EXPECT_EQ(editor.txtText()->toPlainText(), key("Some text."));
        }
    }
    // This asks the last editor the loop left open. The names come sorted and without the
    // duplicate MARY.
    EXPECT_EQ(m_editor->characterNames(), (QStringList{key("BOB"), key("MARY")}));
}

TEST_F(ScriptPartWindowTest, ChoosingATypeSetsItsIndentsAndTheCharacterControls)
{
    openScene({{3, "1"}});
    ScriptPartWindowController& editor = edit(0, true);
    struct Case {
        int segment;
        qint64 type;
        double left, right;
        bool characterShown;
        const char* character;
    };
    // Standard formats: Dialogue 2.5-6.0, Action 1.5-7.5, Transition 5.5-7.0; dual has none.
    const Case cases[] = {
        {2, 5, 0.0, 0.0, true, "MARY (V.O.)"}, {1, 3, 2.5, 6.0, true, "MARY (V.O.)"},
        {0, 2, 1.5, 7.5, false, ""},           {1, 3, 2.5, 6.0, true, ""},
        {3, 4, 5.5, 7.0, false, ""},
    };
    // The cases run in order on one part, so each starts from the state the last one left.
    // Dialogue to dual keeps "MARY (V.O.)", Action empties it, and going back to dialogue shows
    // the controls again but does not bring the character back.
    for (const Case& c : cases) {
        editor.segments()->button(c.segment)->click();
        EXPECT_EQ(stored("PartType", 0).toLongLong(), c.type) << c.segment;
        EXPECT_DOUBLE_EQ(stored("LeftIndent", 0).toDouble(), c.left) << c.segment;
        EXPECT_DOUBLE_EQ(stored("RightIndent", 0).toDouble(), c.right) << c.segment;
        EXPECT_EQ(editor.vCharacter()->isVisible(), c.characterShown) << c.segment;
        EXPECT_EQ(stored("Character", 0).toString(), key(c.character)) << c.segment;
        // Hiding the controls is not enough: they must be emptied too, or the old name would
        // reappear with the next speech type.
        if (!c.characterShown) {
            EXPECT_EQ(editor.cmbCharacter()->currentIndex(), -1);
            EXPECT_TRUE(editor.tfModifier()->text().isEmpty());
        }
    }
}

TEST_F(ScriptPartWindowTest, TheCharacterAndItsModifierMakeThePartsCharacter)
{
    openScene({{3, "1"}});
    ScriptPartWindowController& editor = edit(0, false);
    // The sorted list puts BOB at index 0 and MARY at 1. The modifier already in the field is kept
    // and joined to the new name.
    editor.cmbCharacter()->setCurrentIndex(0); // BOB
    EXPECT_EQ(stored("Character", 0).toString(), key("BOB (V.O.)"));
    editor.cmbCharacter()->setCurrentIndex(-1); // nothing chosen: nothing changes
    EXPECT_EQ(stored("Character", 0).toString(), key("BOB (V.O.)"));

    editor.tfModifier()->setFocus();
    editor.tfModifier()->selectAll();
    QTest::keyClick(editor.tfModifier(), Qt::Key_Backspace);
    // The modifier is written as it is typed, with no Return needed. Name and modifier are joined
    // by a space that stays when the modifier is empty, hence the trailing blank.
    EXPECT_EQ(stored("Character", 0).toString(), key("BOB "));
    QTest::keyClicks(editor.tfModifier(), key("(O.S.)"));
    EXPECT_EQ(stored("Character", 0).toString(), key("BOB (O.S.)"));
    editor.cmbCharacter()->setCurrentIndex(1);
    EXPECT_EQ(stored("Character", 0).toString(), key("MARY (O.S.)"));
}

TEST_F(ScriptPartWindowTest, ANewPageIsWrittenWhenItsEditEndsAndCarriedToTheFollowingPartsOnTheOldPage)
{
    openScene({{2, "5"}, {3, "5"}, {2, "5"}, {2, "6"}, {2, "5"}});
    ScriptPartWindowController& editor = edit(1, false);
    editor.tfPage()->setFocus();
    editor.tfPage()->selectAll();
    QTest::keyClicks(editor.tfPage(), key("67"));
    // Typing passes through "6", which sweeps nothing: nothing is written before the edit ends.
    EXPECT_EQ(stored("PageNumber", 1).toString(), key("5"));
    // Return ends the edit, which is what triggers the write and the sweep.
    QTest::keyClick(editor.tfPage(), Qt::Key_Return);
    QStringList pages;
    for (int i = 0; i < 5; ++i)
        pages << stored("PageNumber", i).toString();
    // The edited part is index 1. Index 0 comes before it and keeps "5"; 2 and 4 follow it on the
    // old page and move to "67"; 3 is on "6" and is passed over without stopping the sweep. Had
    // "6" been written midway, 2 and 4 would have joined 3 there, and the next sweep would have
    // taken all three to "67".
    EXPECT_EQ(pages, (QStringList{key("5"), key("67"), key("67"), key("6"), key("67")}));
}

TEST_F(ScriptPartWindowTest, TheTextIsSavedWhenEditingEndsAlsoByClosing)
{
    openScene({{2, "1"}});
    // Plays the user while run() is under way. The cast holds because this editor is the only
    // dialog run while the responder is set.
    ModalDialog::setResponder([](QDialog& dialog) {
        auto& editor = static_cast<ScriptPartWindowController&>(dialog);
        editor.txtText()->setFocus();
        editor.txtText()->selectAll();
        QTest::keyClicks(editor.txtText(), key("She runs."));
        // A programmatic click does not move the focus, so the text field never loses it and the
        // save has to come from closing.
        editor.cmdDone()->click();
        return dialog.result();
    });
    // A local editor is destroyed at the end of the test, before TearDown() releases its part and
    // scene.
    ScriptPartWindowController editor(m_parts.at(0), m_scenes.constFirst(), m_document->currentProduction(),
                                      false);
    editor.show();
    editor.run();
    EXPECT_EQ(stored("ScriptText", 0).toString(), key("She runs."));
    EXPECT_EQ(ModalDialog::requests().constLast().objectName, key("ScriptPartWindowController"));
}

TEST_F(ScriptPartWindowTest, OnAReadOnlyFileTheFieldsTakeTheTypedValuesAndTheFileStaysAsItWas)
{
    openScene({{3, "5"}, {2, "5"}}, FileKind::ReadOnly);
    const QString path = m_document->thisFileName();
    // Taken after the scene is loaded and before any edit, so a difference at the end can come
    // only from the editor.
    const QStringList before = dump(path);
    ScriptPartWindowController& editor = edit(0, true);
    editor.segments()->button(0)->click();
    editor.tfPage()->setText(key("9"));
    editor.txtText()->setPlainText(key("Changed."));
    editor.done(QDialog::Accepted);
    EXPECT_EQ(editor.tfPage()->text(), key("9"));
    EXPECT_EQ(editor.txtText()->toPlainText(), key("Changed."));
    // The controls follow the chosen segment even though the type cannot be stored.
    EXPECT_FALSE(editor.vCharacter()->isVisible());
    EXPECT_EQ(dump(path), before);
}

TEST_F(ScriptPartWindowTest, ScreenshotOfTheEditorOnADialoguePart)
{
    // Page numbers are text, so one with a letter is valid.
    openScene({{3, "12A"}});
    ScriptPartWindowController& editor = edit(0, true);
    editor.resize(480, 360);
    settle();
    EXPECT_TRUE(saveScreenshot(editor, QSize(480, 360), "ScriptPartWindowController")) << "blank";
}
