/*
 * These tests open the clip notes window on a real production store and check what its buttons,
 * cell edits and Done leave in tblClip. The ClipNotes fixture builds one slate with one take and
 * holds that take's clip rows. A test then builds the dialog on those rows and drives it by clicks
 * or direct calls. Most results are read back by SQL, so they show what was stored, not only what
 * the dialog displays.
 */
#include "Shared_Classes/Database_Classes/Clip.h"
#include "ShotLogTestSupport.h"
#include "platform/widgets/ModalDialog.h"
#include "queries/CompleteClip.h"
#include "shotlog/ClipNotesWindowController.h"
#include "store/Production.h"

#include <QApplication>
#include <QButtonGroup>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

// The rows of one take of a slate of cameras A and B (or of a wild track), held while the test runs.
struct ClipNotes {
    // Declared first so that it is destroyed last: the rows and the destructor both still need the
    // production.
    ShotLogProduction p;
    fixture::TakeSetup take;
    QList<std::shared_ptr<CompleteClip>> rows;

    // A wild track gets camera A alone, a regular slate A and B, so the take has one or two clips.
    explicit ClipNotes(bool wildTrack = false)
    {
        const auto shot = p.addShotWithCameras(
            p.keys.day1, QStringLiteral("12A"),
            wildTrack ? QList<qint64>{p.keys.typeA} : QList<qint64>{p.keys.typeA, p.keys.typeB}, {p.scene12},
            wildTrack ? QStringLiteral("Wild Track") : QStringLiteral("Regular"));
        take = p.addTake(shot, 1, shot.cameraSettingIDs);
        p.production()->retainCompleteClips(rows, shot.shotID, false);
        // The tests address rows by index and compare them with take.clipIDs, so the rows need a
        // fixed order.
        p.production()->sortClipsForFaceSheet(rows);
    }
    // Gives back what the constructor retained, while the production is still there.
    ~ClipNotes() { p.production()->releaseCompleteClips(rows, false); }
    // Returns one text per clip, in the order of take.clipIDs. The column name is pasted into the
    // statement, since a name can't be bound; the ID is bound.
    QStringList clipTexts(const char* column)
    {
        QStringList texts;
        for (qint64 clip : take.clipIDs)
            texts << p.value(QStringLiteral("SELECT %1 FROM tblClip WHERE ClipID = ?").arg(column), {clip})
                         .toString();
        return texts;
    }
};

} // namespace

TEST(ClipNotesWindow, CameraColumnsAreHiddenForAWildTrackOnly)
{
    for (bool wild : {false, true}) {
        ClipNotes c(wild);
        ClipNotesWindowController dialog(c.p.production(), c.rows, QString());
        for (int column : {0, 1}) {
            EXPECT_EQ(dialog.lstCameras()->isColumnHidden(column), wild) << column;
            // Qt reports a width of 0 for a hidden column.
            EXPECT_EQ(dialog.lstCameras()->columnWidth(column), wild ? 0 : 64) << column;
        }
        EXPECT_EQ(dialog.lstCameras()->model()->rowCount(), wild ? 1 : 2);
    }
}

TEST(ClipNotesWindow, ButtonsSetEveryClipAtOnce)
{
    ClipNotes c;
    {
        // This dialog has its own scope, so it is gone before the second one opens on the same
        // rows.
        ClipNotesWindowController dialog(c.p.production(), c.rows, QString());
        EXPECT_FALSE(dialog.cmdCopyTakeNotes()->isEnabled());
        // No segment is chosen at first: nothing changes.
        EXPECT_EQ(dialog.segStatus()->checkedId(), -1);
        dialog.allStatusChanged();
        EXPECT_EQ(c.clipTexts("ClipStatus"), QStringList({"Active", "Active"}));
    }
    ClipNotesWindowController dialog(c.p.production(), c.rows, QStringLiteral("Boom in shot"));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // A click on a disabled button does nothing, so the later checks depend on this one.
    ASSERT_TRUE(dialog.cmdCopyTakeNotes()->isEnabled());
    QTest::mouseClick(dialog.cmdCopyTakeNotes(), Qt::LeftButton);
    EXPECT_EQ(c.clipTexts("SelectComments"), QStringList({"Boom in shot", "Boom in shot"}));
    QTest::mouseClick(dialog.segStatus()->button(1), Qt::LeftButton);
    EXPECT_EQ(c.clipTexts("ClipStatus"), QStringList({"Circle", "Circle"}));
    QTest::mouseClick(dialog.cmdAllComplete(), Qt::LeftButton);
    EXPECT_EQ(c.clipTexts("TakeComplete"), QStringList({"1", "1"}));
    // The table must show the new status without being reloaded.
    EXPECT_EQ(dialog.lstCameras()->model()->index(0, 2).data().toString(), "Circle");
}

TEST(ClipNotesWindow, CellEditsAndRowHeights)
{
    ClipNotes c;
    ClipNotesWindowController dialog(c.p.production(), c.rows, QString());
    // A text that matches no select type is kept as the clip's description with type ID 0; a known
    // one stores its ID, whatever the case typed.
    dialog.setObjectValue(0, QStringLiteral("selectType"), QStringLiteral("Zzz"));
    dialog.setObjectValue(1, QStringLiteral("selectType"), QStringLiteral("best"));
    EXPECT_EQ(c.clipTexts("SelectTypeID"), QStringList({"0", QString::number(c.p.keys.selectPickUp)}));
    EXPECT_EQ(c.p.production()->clipForID(c.take.clipIDs[0])->selectTypeDescription(), QStringLiteral("Zzz"));
    EXPECT_EQ(dialog.indexOfItem(102, QStringLiteral("BEST")), 1);
    EXPECT_EQ(dialog.indexOfItem(101, QStringLiteral("circle")), -1);
    EXPECT_EQ(dialog.comboItems(103), QStringList());

    const int standard = dialog.heightOfRow(0);
    // Each of the 200 pairs "ww" becomes "w ", so the text keeps its 400 characters but can wrap
    // after every second one.
    dialog.setObjectValue(0, QStringLiteral("comments"),
                          QString(400, u'w').replace(QStringLiteral("ww"), QStringLiteral("w ")));
    const int tall = dialog.lstCameras()->rowHeight(0);
    EXPECT_GT(tall, standard);
    // Widening the column must recompute the heights: the long comment needs fewer lines, while
    // row 1 stays at the standard height.
    dialog.lstCameras()->setColumnWidth(4, 1600);
    EXPECT_LT(dialog.lstCameras()->rowHeight(0), tall);
    EXPECT_EQ(dialog.lstCameras()->rowHeight(1), standard);
}

// The Complete cell takes a yes or a no; anything else is refused with what it takes, the clip
// keeps its value and the cell opens again.
TEST(ClipNotesWindow, ACompleteCellTakesYesOrNoOnly)
{
    ClipNotes c;
    ClipNotesWindowController dialog(c.p.production(), c.rows, QString());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QString complete = QStringLiteral("takeComplete");
    dialog.setObjectValue(0, complete, QStringLiteral("yes"));
    EXPECT_EQ(c.clipTexts("TakeComplete"), QStringList({"1", "0"}));
    // A number that is neither 0 nor 1, one too large for a 32-bit integer, and a text that is no
    // number.
    for (const char* typed : {"5", "99999999999999", "abc"}) {
        SCOPED_TRACE(typed);
        AlertAnswers alerts;
        dialog.setObjectValue(0, complete, QString::fromLatin1(typed));
        EXPECT_EQ(alerts.asked(), QStringList({alertOf({"COMPLETE", "YESNORANGE", "OK"})}));
        EXPECT_EQ(c.clipTexts("TakeComplete"), QStringList({"1", "0"}));
        // The cell is looked for only after pending events have run, so a queued reopening is seen
        // too.
        QApplication::processEvents();
        QLineEdit* editor = nullptr;
        // Qt deletes closed editors later, so hidden ones from an earlier pass may still be
        // children; only the visible one counts.
        for (auto* line : dialog.lstCameras()->viewport()->findChildren<QLineEdit*>())
            if (line->isVisible())
                editor = line;
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), QStringLiteral("1"));
        // Escape closes the editor without storing, so the next pass starts with the cell closed.
        QTest::keyClick(editor, Qt::Key_Escape);
        QApplication::processEvents();
    }
    dialog.setObjectValue(0, complete, QStringLiteral("0"));
    EXPECT_EQ(c.clipTexts("TakeComplete"), QStringList({"0", "0"}));
}

TEST(ClipNotesWindow, DoneSavesTheCommentBeingEdited)
{
    ClipNotes c;
    ModalDialog::clearRequests();
    // The responder plays the user while ModalDialog::run has the dialog open; what it returns is
    // the result of the run.
    ModalDialog::setResponder([](QDialog& shown) {
        auto& dialog = static_cast<ClipNotesWindowController&>(shown);
        QTableView* table = dialog.lstCameras();
        const QModelIndex cell = table->model()->index(1, 4);
        table->setCurrentIndex(cell);
        table->edit(cell);
        auto* editor = table->viewport()->findChild<QLineEdit*>();
        // Rejected makes the check on the run's result fail if no editor opened.
        if (!editor)
            return int(QDialog::Rejected);
        QTest::keyClicks(editor, QStringLiteral("soft focus"));
        // Enter is not pressed first, so Done itself has to commit the open editor.
        QTest::mouseClick(dialog.cmdDone(), Qt::LeftButton);
        return dialog.result();
    });
    ClipNotesWindowController dialog(c.p.production(), c.rows, QString());
    dialog.setWindowTitle(QStringLiteral("Clip Notes for Slate: 12A   Take: 1   Run: 1"));
    EXPECT_EQ(ModalDialog::run(&dialog), QDialog::Accepted);
    ModalDialog::setResponder({});
    EXPECT_EQ(c.clipTexts("SelectComments"), QStringList({"", "soft focus"}));
    ASSERT_EQ(ModalDialog::requests().size(), 1);
    EXPECT_EQ(ModalDialog::requests().first().objectName, "ClipNotesWindowController");
    // After Done the dialog no longer holds the clips; the fixture releases its own list.
    EXPECT_TRUE(dialog.clips().isEmpty());
}

TEST(ClipNotesWindow, AnEmptyListOpensWithoutRows)
{
    ShotLogProduction p;
    ClipNotesWindowController dialog(p.production(), {}, QStringLiteral("notes"));
    EXPECT_EQ(dialog.lstCameras()->model()->rowCount(), 0);
    EXPECT_EQ(dialog.lstCameras()->columnWidth(0), 64);
    EXPECT_EQ(dialog.lstCameras()->columnWidth(1), 64);
    // With no clips, both commands must simply do nothing.
    dialog.allTakesComplete();
    dialog.copyTakeNotes();
    dialog.show();
    QTest::mouseClick(dialog.cmdDone(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}
