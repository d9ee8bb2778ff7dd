/*
 * Drives the breakdown notes window of a shot against a small production built in SetUp, and
 * checks its two lists, its reuse, its row heights and its closing. Scenes are retained from the
 * production, given their numbers and handed to showForShot, whose models are then read back as
 * plain text rows. The fixture remembers each retained scene and opened window. TearDown relies on
 * that record: windows close first, then the scenes are released, and only then does the base
 * class clean up.
 */
#include "EditorWindowsTestSupport.h"
#include "Shared_Classes/Database_Classes/ShotScene.h"
#include "app/Document.h"
#include "editors/BreakdownNotesWindowController.h"
#include "editors/TextTableModel.h"
#include "platform/core/LocalizedStrings.h"
#include "store/Production.h"

#include <QAbstractItemModelTester>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

class BreakdownNotesWindowTest : public EditorWindowsTest
{
protected:
    // Shot 12A covers scene 5 then scene 7. Characters 1 ANNA and 2 BEN. Scene 7: Ben's wardrobe,
    // Anna's hair and makeup, a note with both texts empty; scene 5: general props, Ben's props;
    // scene 5's set and transition notes, scene 7's extras.
    void SetUp() override
    {
        EditorWindowsTest::SetUp();
        openProduction([this](ScriptFixture& f) {
            const qint64 scene5 = f.addScene(QStringLiteral("5"), 1);
            const qint64 scene7 = f.addScene(QStringLiteral("7"), 2);
            auto character = [&](qint64 number, const char* name) {
                return f.add(QStringLiteral("tblCharacter"),
                             {{QStringLiteral("CharacterNumber"), number},
                              {QStringLiteral("CharacterName"), QString::fromLatin1(name)}});
            };
            // The notes below are inserted out of display order, scene 7 before scene 5 and makeup
            // before hair, so the expected lists can't come from insertion order alone.
            const qint64 anna = character(1, "ANNA");
            const qint64 ben = character(2, "BEN");
            auto note = [&](qint64 scene, qint64 who, qint64 department, const char* items,
                            const char* notes) {
                f.add(QStringLiteral("tblSceneCharacterNote"),
                      {{QStringLiteral("SceneID"), scene},
                       {QStringLiteral("CharacterID"), who},
                       {QStringLiteral("DepartmentID"), department},
                       {QStringLiteral("ItemsNotes"), QString::fromLatin1(items)},
                       {QStringLiteral("GeneralNotes"), QString::fromLatin1(notes)}});
            };
            note(scene7, ben, 1, "Grey coat", "");
            note(scene7, anna, 3, "", "Scar on the left cheek");
            note(scene7, anna, 2, "Wig", "Wet from the rain, as in scene 5; the wig stays pinned all day");
            note(scene7, ben, 3, "", "");
            note(scene5, ben, 4, "Umbrella", "");
            // A character key of 0 marks a note that belongs to the scene and not to a person; it
            // is listed under the general scene props.
            note(scene5, 0, 4, "Newspapers", "A stack by the door");
            f.value(
                QStringLiteral(
                    "UPDATE tblScene SET SetNotes = 'Rain on the windows', TransitionNotes = 'Cut to black' "
                    "WHERE SceneID = ?"),
                {scene5});
            f.value(QStringLiteral("UPDATE tblScene SET ExtrasNotes = '12 commuters' WHERE SceneID = ?"),
                    {scene7});
            const qint64 day = f.addShootDay(1, 0, QStringLiteral("Day 1"));
            m_shotID = f.addShot(day, QStringLiteral("12A"));
            f.addShotScene(m_shotID, scene5, 1);
            f.addShotScene(m_shotID, scene7, 2);
            m_otherShotID = f.addShot(day, QStringLiteral("13"));
            f.addShotScene(m_otherShotID, scene7, 1);
        });
        // A fatal failure here skips the test body but not TearDown, which is why TearDown checks
        // the document before using it.
        ASSERT_NE(m_document, nullptr);
    }
    void TearDown() override
    {
        // Windows may already be gone, closed by the test itself, so the pointers are guarded ones
        // and are checked before use.
        for (const auto& window : m_windows)
            if (window)
                window->close();
        settle();
        // The scenes go back to the production that lent them while it still exists. Clearing the
        // list afterwards drops the last references held here before the base class takes the
        // document down.
        if (m_document && m_document->currentProduction())
            m_document->currentProduction()->releaseShotScenes(m_held, false);
        m_held.clear();
        EditorWindowsTest::TearDown();
    }
    QList<std::shared_ptr<ShotScene>> scenesOf(qint64 shotID)
    {
        QList<std::shared_ptr<ShotScene>> rows;
        Production* production = m_document->currentProduction();
        production->retainShotScenesForShotID(rows, shotID);
        // The window shows scene numbers, which are read from tblScene here and set on each
        // retained row before it is handed over.
        for (const auto& row : rows)
            row->setSceneNumber(
                value(QStringLiteral("SELECT SceneNumber FROM tblScene WHERE SceneID = ?"), {row->sceneID()})
                    .toString());
        // One entry is added for each retain, so asking twice for the same shot also leads to two
        // releases.
        m_held << rows;
        return rows;
    }
    BreakdownNotesWindowController* show(qint64 shotID, const QString& slate)
    {
        auto* window = BreakdownNotesWindowController::showForShot(
            m_document, m_document->currentProduction(), scenesOf(shotID), slate);
        m_windows << window;
        return window;
    }
    // Flattens a model in its own column order, so a comparison also fails when columns are added,
    // dropped or moved.
    static QList<QStringList> rows(const TextTableModel& model)
    {
        QList<QStringList> all;
        for (int row = 0; row < model.rowCount(); ++row) {
            QStringList cells;
            for (const QString& column : model.columns())
                cells << model.cell(row, column);
            all << cells;
        }
        return all;
    }

    qint64 m_shotID = 0;
    qint64 m_otherShotID = 0;
    QList<std::shared_ptr<ShotScene>> m_held;
    QList<QPointer<BreakdownNotesWindowController>> m_windows;
};

TEST_F(BreakdownNotesWindowTest, ListsTheNotesSceneByScene)
{
    BreakdownNotesWindowController* window = show(m_shotID, QStringLiteral("12A"));
    ASSERT_NE(window, nullptr);
    // In Fatal mode a breach of the item model rules aborts at once, so a faulty model can't pass
    // just because its texts match.
    QAbstractItemModelTester characterTester(window->characterNotesModel(),
                                             QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester sceneTester(window->sceneNotesModel(),
                                         QAbstractItemModelTester::FailureReportingMode::Fatal);
    auto t = [](const char* key) { return LocalizedStrings::text(key); };
    // Rows go by scene, then general notes, then character number, then department: Anna's hair is
    // 2 and her makeup 3. A character's name appears only on the first of its consecutive rows,
    // while the scene number repeats. Ben's makeup note has neither text and gets no row.
    const QList<QStringList> expected = {
        {"5", t("GENERALSCENEPROPS"), t("PROPS"), "Newspapers", "A stack by the door"},
        {"5", "2 - BEN", t("PROPS"), "Umbrella", ""},
        {"7", "1 - ANNA", t("HAIR"), "Wig", "Wet from the rain, as in scene 5; the wig stays pinned all day"},
        {"7", "", t("MAKEUP"), "", "Scar on the left cheek"},
        {"7", "2 - BEN", t("WARDROBE"), "Grey coat", ""},
    };
    EXPECT_EQ(rows(*window->characterNotesModel()), expected);
    // Only scene texts that are filled in give a row, so scene 5 has two and scene 7 one.
    const QList<QStringList> sceneNotes = {{"5", "Set", "Rain on the windows"},
                                           {"5", "Transition", "Cut to black"},
                                           {"7", "Extras", "12 commuters"}};
    EXPECT_EQ(rows(*window->sceneNotesModel()), sceneNotes);
    EXPECT_EQ(window->allBreakdownNotes().size(), 3);
    EXPECT_EQ(window->window()->windowTitle(),
              QStringLiteral("%1 - Breakdown Notes %2 12A")
                  .arg(QFileInfo(m_path).fileName(), LocalizedStrings::text("SLATE")));
    // An unknown column gives an empty cell, not a failure.
    EXPECT_EQ(window->characterNotesModel()->cell(0, QStringLiteral("unknown")), QString());
}

TEST_F(BreakdownNotesWindowTest, OneWindowPerShot)
{
    BreakdownNotesWindowController* first = show(m_shotID, QStringLiteral("12A"));
    BreakdownNotesWindowController* again = show(m_shotID, QStringLiteral("12A"));
    BreakdownNotesWindowController* other = show(m_otherShotID, QStringLiteral("13"));
    EXPECT_EQ(again, first);
    EXPECT_NE(other, first);
    int windows = 0;
    // Counts the document's own controllers, since equal pointers alone would not reveal an extra
    // window left behind by the second call.
    for (WindowController* controller : m_document->windowControllers())
        windows += qobject_cast<BreakdownNotesWindowController*>(controller) ? 1 : 0;
    EXPECT_EQ(windows, 2);
    // Shot 13 covers only scene 7: two notes for Ana's number 1 and one for Ben, without the empty
    // one.
    EXPECT_EQ(rows(*other->characterNotesModel()).size(), 3);
}

TEST_F(BreakdownNotesWindowTest, RowsGrowWithTheirTextsAndTheColumnsWidth)
{
    BreakdownNotesWindowController* window = show(m_shotID, QStringLiteral("12A"));
    window->window()->resize(760, 560);
    QTableView* table = window->lstSceneCharacterNotes();
    const int standard = table->verticalHeader()->defaultSectionSize();
    for (int row = 0; row < table->model()->rowCount(); ++row)
        EXPECT_GE(table->rowHeight(row), standard);
    // A stretched last section takes its width from the view, so the column widths set below would
    // have no effect.
    table->horizontalHeader()->setStretchLastSection(false);
    table->setColumnWidth(4, 90);
    // Row 2 holds the longest note and column 4 is its text. The height is read right after the
    // width changes, so the rows must refit without being asked.
    const int narrow = table->rowHeight(2);
    EXPECT_GT(narrow, standard);
    table->setColumnWidth(4, 900);
    EXPECT_LT(table->rowHeight(2), narrow);
}

TEST_F(BreakdownNotesWindowTest, ClosingWhileScrolledScrollsBackThenCloses)
{
    BreakdownNotesWindowController* window = show(m_shotID, QStringLiteral("12A"));
    // The window may be deleted once it closes; the guarded pointer then turns null, and the wait
    // below accepts that as closed.
    QPointer<BreakdownNotesWindowController> held = window;
    window->window()->resize(500, 260);
    window->window()->show();
    QTableView* table = window->lstSceneCharacterNotes();
    table->setColumnWidth(4, 60);
    table->resizeRowsToContents();
    table->scrollToBottom();
    // Without a real scroll offset the close request would have nothing to scroll back, and the
    // checks that follow would prove nothing.
    ASSERT_GT(table->verticalScrollBar()->value(), 0);
    window->window()->close();
    // The first request is put off: the list jumps to its top at once and the window closes by
    // itself later.
    EXPECT_FALSE(window->isClosed());
    EXPECT_EQ(table->verticalScrollBar()->value(), 0);
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !held || held->isClosed(); }, 2000));
    // The clock starts after close() has returned, so this shows that the closing waits at least
    // 50 ms; the wait above limits it to 2 seconds.
    EXPECT_GE(clock.elapsed(), 50);

    // Done closes at once, without the scroll back.
    ASSERT_TRUE(!held || held->isClosed());
    BreakdownNotesWindowController* second = show(m_shotID, QStringLiteral("12A"));
    second->window()->resize(500, 260);
    second->lstSceneCharacterNotes()->scrollToBottom();
    second->done();
    EXPECT_TRUE(second->isClosed());
}
