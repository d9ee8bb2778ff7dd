// The shot window's commands besides ROLL and CUT: take stepping and deleting, cameras, scenes,
// note links, coverage, roll broadcasts, openers, photos and the stopwatch.
#include "Shared_Classes/Database_Classes/ActionNote.h"
#include "Shared_Classes/Database_Classes/Camera.h"
#include "Shared_Classes/Database_Classes/CameraLine.h"
#include "Shared_Classes/Database_Classes/CameraRoll.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "ShotWindowTestFixture.h"
#include "app/Document.h"
#include "linedscript/CameraLineViewController.h"
#include "linedscript/DialogueNumberEntryWindowController.h"
#include "linedscript/ScriptTextView.h"
#include "linedscript/ShotScriptViewController.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/core/UserDefaults.h"
#include "platform/widgets/ModalDialog.h"
#include "queries/CompleteClip.h"
#include "queries/PhotoTree.h"
#include "shotlog/CameraSettingsWindowController.h"
#include "shotlog/ShotWindowTables.h"
#include "support/IntegrityWalkers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace
{

// Turns a literal into a QString by reading its bytes as UTF-8, so SQL, outlet names, action names
// and expected texts can be written as plain literals.
QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// A scene window that shows nothing but its scene.
class SceneWindowStandIn : public WindowController, public SceneWindowKind
{
public:
    // Deriving from both bases lets the document handle it as a window controller while callers
    // reach its scene through SceneWindowKind.
    SceneWindowStandIn() : WindowController(QStringLiteral("SceneWindowController"))
    {
        // An empty widget is enough, as the opener test only counts how often such a window is
        // made and never looks inside it.
        setWindow(new QWidget);
    }
    std::shared_ptr<Scene> scene() const override { return m_scene; }
    void setScene(const std::shared_ptr<Scene>& scene) override { m_scene = scene; }
    void charactersDidChange() override {}

private:
    std::shared_ptr<Scene> m_scene;
};

// Adds lookups by what a user would recognise, such as take number, camera type or script part, so
// the tests don't depend on row positions that change as rows are deleted.
class ShotWindowCommandsTest : public ShotWindowTest
{
protected:
    QTableView* takes() { return outlet<QTableView>("lstTakesThisSlate"); }
    QTableView* scenes() { return outlet<QTableView>("lstScenesInShot"); }
    // Finds a table row by take number and camera type. With several clips of one take on one
    // camera, run picks which: for run 2 the first match lowers it to 1 and the search goes on,
    // the second lowers it to 0 and is returned. The count comes last in the condition, so rows
    // that don't match never use it up. The result is -1 when there is no such row, and callers
    // pass it on unchecked, so the row must exist.
    int rowOf(qint64 takeNumber, qint64 cameraType, int run = 1)
    {
        const auto rows = window->takesThisSlate();
        for (int row = 0; row < rows.size(); ++row)
            if (rows.at(row)->take()->takeNumber() == takeNumber &&
                rows.at(row)->camera()->cameraTypeID() == cameraType && --run == 0)
                return row;
        return -1;
    }
    // Scene 12's action part reads "He opens the door."; a dialogue part of ANNA, "Hello", follows.
    struct Parts {
        qint64 action = 0, dialogue = 0;
    };
    // Rewrites the scene's existing part and inserts a second one straight into the database. The
    // tests call it before open(), so the window's text views are built from these texts and the
    // selection offsets used later hold.
    Parts scriptParts()
    {
        Parts parts;
        parts.action =
            p.value(s("SELECT MIN(ScriptPartID) FROM tblScriptPart WHERE SceneID = ?"), {p.scene12})
                .toLongLong();
        p.value(s("UPDATE tblScriptPart SET ScriptText = 'He opens the door.' WHERE ScriptPartID = ?"),
                {parts.action});
        parts.dialogue = p.add(s("tblScriptPart"), {{s("SceneID"), p.scene12},
                                                    {s("PageOrder"), 2},
                                                    {s("PartType"), 3},
                                                    {s("Character"), s("ANNA")},
                                                    {s("ScriptText"), s("Hello")}});
        return parts;
    }
    // Gives null when no view shows the part. The views belong to the open window, so call this
    // after open().
    ScriptTextView* partView(qint64 scriptPartID)
    {
        for (ScriptTextView* view : window->shotScriptViewController()->scriptTextViews())
            if (view->scriptPartID() == scriptPartID)
                return view;
        return nullptr;
    }
    // Checks two things after a command: that no row in the file has lost its parent, and that the
    // production's cached objects still agree with the file. The joined lists name the offending
    // entries when a check fails.
    void expectClean()
    {
        EXPECT_TRUE(integrity::orphanRows(p.db()).isEmpty())
            << integrity::orphanRows(p.db()).join(s(" | ")).toStdString();
        EXPECT_TRUE(integrity::staleCacheEntries(*p.production()).isEmpty())
            << integrity::staleCacheEntries(*p.production()).join(s(" | ")).toStdString();
    }
};

} // namespace

// The take numbers have gaps (1, 3, 5), so adding or subtracting one would miss. Stepping has to
// look for the nearest existing number and stay put at either end.
TEST_F(ShotWindowCommandsTest, PreviousAndNextStepToTheNearestTakeNumber)
{
    const auto take1 = recordedTake(1);
    recordedTake(3);
    const auto take5 = recordedTake(5);
    open(take1.takeID);
    window->takePrevious();
    EXPECT_EQ(window->currentTake()->takeNumber(), 1);
    // From take 1 the steps land on 3, then 5, then 5 again, the last showing that Next at the
    // highest take changes nothing.
    for (const qint64 expected : {3, 5, 5}) {
        window->takeNext();
        EXPECT_EQ(window->currentTake()->takeNumber(), expected);
    }
    window->takePrevious();
    EXPECT_EQ(window->currentTake()->takeNumber(), 3);
    EXPECT_NE(window->currentTake()->takeID(), take5.takeID);
}

// The same command has three outcomes, depending on the selected row: one extra run loses only its
// clip, take 1 is emptied but kept, and a later take with nothing recorded is removed whole.
TEST_F(ShotWindowCommandsTest, DeleteTakesARunResetsTakeOneAndDeletesAnUnrecordedTake)
{
    const auto take1 = recordedTake(1);
    recordedTake(2);
    // Take 3: two runs on camera A, nothing recorded.
    const auto take3 = p.addTake(shot, 3, shot.cameraSettingIDs, 2);
    // Gives take 1's first clip values in the fields the reset must clear, so that the check
    // further down can tell a reset from a row that was blank all along.
    p.value(
        s("UPDATE tblClip SET RecordedTime = 7, SoundRoll = 'S1', ClipStatus = 'Circle', SelectTypeID = ? "
          "WHERE ClipID = ?"),
        {p.keys.selectGood, take1.clipIDs.first()});
    open(take1.takeID);
    // Clips hang on a take only through tblTakeCameraSetting, hence the join. Take 3 starts with 3
    // clips: two runs on camera A and one on camera B.
    const QString clipsOf3 = s("SELECT COUNT(*) FROM tblClip c JOIN tblTakeCameraSetting t ON "
                               "c.TakeCameraSettingID = t.TakeCameraSettingID WHERE t.TakeID = ?");

    // NO changes nothing.
    {
        // Buttons are numbered from 1 in the order of their captions. The alert reads NO, YES, so
        // 1 declines and 2 agrees.
        AlertAnswers alerts({1});
        takes()->selectRow(rowOf(3, p.keys.typeA, 2));
        window->takeDelete();
        ASSERT_EQ(alerts.asked().size(), 1);
        EXPECT_EQ(alerts.asked().first(), alertOf({"MESSAGE136TITLE", "MESSAGE136", "NO", "YES"}));
        EXPECT_EQ(p.value(clipsOf3, {take3.takeID}).toLongLong(), 3);
    }
    AlertAnswers yes({2, 2, 2});
    // The second run of take 3 on A: only its clip.
    takes()->selectRow(rowOf(3, p.keys.typeA, 2));
    // Removing the second run takes the count from 3 to 2 and leaves the take itself, because its
    // other clips still stand for it.
    window->takeDelete();
    EXPECT_EQ(p.value(clipsOf3, {take3.takeID}).toLongLong(), 2);
    // Take 1's first row is reset, never deleted.
    takes()->selectRow(0);
    window->takeDelete();
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblTake WHERE TakeID = ?", {take1.takeID}), 1);
    // Joins the fields into one text, so a single comparison covers the whole reset. IFNULL is
    // needed because in SQLite joining a NULL makes the entire result NULL. The double slash in
    // the expected text is the empty sound roll.
    EXPECT_EQ(
        p.value(s("SELECT RecordedTime || '/' || CameraRollID || '/' || IFNULL(SoundRoll, '') || '/' || "
                  "SelectTypeID || '/' || ClipStatus FROM tblClip WHERE ClipID = ?"),
                {take1.clipIDs.first()})
            .toString(),
        s("0.0/0//0/Active"));
    // Take 3 with nothing recorded goes with all its rows; the window opens the last row's take.
    takes()->selectRow(rowOf(3, p.keys.typeA));
    // The selected row is now the only run on camera A, yet the clip on camera B goes too:
    // deleting the take's last run on one camera deletes the take on all of them.
    window->takeDelete();
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblTake WHERE TakeID = ?", {take3.takeID}), 0);
    EXPECT_EQ(p.value(clipsOf3, {take3.takeID}).toLongLong(), 0);
    EXPECT_EQ(window->currentTake()->takeNumber(), 2);
    expectClean();
}

// Deletes camera B through the mouse path and then the last camera by a direct call. The two
// differ in what happens to the takes: they survive the first and are replaced by a fresh take 1
// in the second.
TEST_F(ShotWindowCommandsTest, DeletingCamerasKeepsTheShotRollable)
{
    const auto take1 = recordedTake(1);
    recordedTake(2);
    open(take1.takeID);
    ASSERT_EQ(window->cameraLineViews().size(), 2);
    // Holding the line object keeps its ID readable after the column and its rows are gone.
    const auto lineB = window->cameraLineViews().at(1)->cameraLine();
    ASSERT_TRUE(lineB);
    // Puts a mark on camera B's line, so the later count of zero parts shows a real deletion and
    // not a line that never had any.
    p.addCameraLinePart(lineB->cameraLineID(), p.scene12, 10.0, 0);
    // As the user deletes it: a click on the column's top opens its on-deck window, whose Delete
    // asks and hands the column to the window while the column's click is still running.
    {
        AlertAnswers alerts({2});
        // The responder runs in place of the user while the dialog is shown: it presses Delete and
        // hands back the result that press produced. The cast is unchecked, so this click must
        // show no other kind of dialog through the responder.
        ModalDialog::setResponder([](QDialog& shown) {
            QTest::mouseClick(static_cast<CameraSettingsWindowController&>(shown).cmdDelete(),
                              Qt::LeftButton);
            return shown.result();
        });
        // The point lies 5 pixels below the column's upper edge, inside the part that opens the
        // on-deck window.
        QTest::mouseClick(window->cameraLineViews().at(1)->view(), Qt::LeftButton, {}, QPoint(20, 5));
        // The responder is taken off at once, so that it can't answer a dialog of another type
        // later in the test.
        ModalDialog::setResponder({});
        ASSERT_EQ(alerts.asked().size(), 1);
    }
    // The column is deleted from within its own click, so work may be left posted for afterwards.
    // Delivering it here comes before the rows and columns are counted.
    QCoreApplication::sendPostedEvents();
    // These counts follow the camera's rows downward: the camera itself, its setting, the clips
    // shot with that setting and the marks on its line. Leaving out one level would strand rows
    // without a parent.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblCamera WHERE ShotID = ?", {shot.shotID}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblCameraSetting WHERE CameraID = ?", {shot.cameraIDs.at(1)}), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblClip c JOIN tblTakeCameraSetting t ON "
                    "c.TakeCameraSettingID = t.TakeCameraSettingID WHERE t.CameraSettingID = ?",
                    {shot.cameraSettingIDs.at(1)}),
              0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblCameraLinePart WHERE CameraLineID = ?",
                    {QVariant(lineB->cameraLineID())}),
              0);
    EXPECT_EQ(window->cameraLineViews().size(), 1);
    // One camera is left, which is enough to roll, so both roll buttons must still be on after the
    // deletion.
    EXPECT_TRUE(outlet<QAbstractButton>("cmdRollTake")->isEnabled());
    EXPECT_TRUE(outlet<QAbstractButton>("cmdRollPickUpTake")->isEnabled());

    // The only camera: every take goes, and a new take 1 of the default type starts again.
    window->deleteCameraFromShot(window->cameraLineViews().at(0));
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(window->cameraLineViews().isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblTake WHERE ShotID = ?", {shot.shotID}), 1);
    // Here count() fetches a value and not a number of rows. The check just before proves that a
    // single take is left, so the number and type read belong to it.
    EXPECT_EQ(count("SELECT TakeNumber FROM tblTake WHERE ShotID = ?", {shot.shotID}), 1);
    EXPECT_EQ(count("SELECT TakeTypeID FROM tblTake WHERE ShotID = ?", {shot.shotID}), p.keys.regular);
    EXPECT_EQ(window->currentTake()->takeNumber(), 1);
    EXPECT_TRUE(integrity::orphanRows(p.db()).isEmpty())
        << integrity::orphanRows(p.db()).join(s(" | ")).toStdString();
}

// Changing the scenes of a shot discards the marks drawn on its camera lines, so the window asks
// first, but only while there are marks to lose.
TEST_F(ShotWindowCommandsTest, ScenesMoveAndGoOnlyAfterTheMarksQuestion)
{
    // The second scene gives sceneDown() something to change places with.
    const qint64 scene13 = p.addScene(s("13"), 2);
    p.addScriptPart(scene13, 1);
    p.addShotScene(shot.shotID, scene13, 2);
    const qint64 line = p.addCameraLine(shot.cameraIDs.first(), 0);
    const qint64 part =
        p.value(s("SELECT MIN(ScriptPartID) FROM tblScriptPart WHERE SceneID = ?"), {p.scene12}).toLongLong();
    // This one mark in scene 12 is what makes the first move ask its question.
    p.addCameraLinePart(line, p.scene12, 10.0, part);
    const auto take1 = recordedTake(1);
    open(take1.takeID);
    ASSERT_EQ(window->scenesInShot().size(), 2);
    // Gives the scene IDs as one comma-separated text in shot order. The inner query sorts first,
    // so a swap of two scenes shows up as a changed text.
    const QString orders = s("SELECT GROUP_CONCAT(SceneID, ',') FROM (SELECT SceneID FROM tblShotScene WHERE "
                             "ShotID = ? ORDER BY ShotOrder)");
    const QString before = p.value(orders, {shot.shotID}).toString();
    {
        AlertAnswers no({1});
        scenes()->selectRow(0);
        window->sceneDown();
        // Comparing the whole list checks the wording, the order of the buttons and that nothing
        // else was asked.
        EXPECT_EQ(no.asked(), QStringList{alertOf({"MESSAGE82TITLE", "MESSAGE131", "NO", "YES"})});
        EXPECT_EQ(p.value(orders, {shot.shotID}).toString(), before);
        EXPECT_EQ(count("SELECT COUNT(*) FROM tblCameraLinePart WHERE CameraLineID = ?", {line}), 1);
    }
    AlertAnswers yes({2});
    scenes()->selectRow(0);
    window->sceneDown();
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblCameraLinePart WHERE CameraLineID = ?", {line}), 0);
    EXPECT_EQ(p.value(orders, {shot.shotID}).toString(), s("%1,%2").arg(scene13).arg(p.scene12));
    // The selection follows the moved scene from row 0 to row 1. The sceneUp() below relies on
    // this, since it acts on the selected row without a new selection.
    EXPECT_EQ(scenes()->selectionModel()->selectedRows().first().row(), 1);
    // No marks left: no question.
    window->sceneUp();
    EXPECT_EQ(p.value(orders, {shot.shotID}).toString(), before);
    EXPECT_EQ(yes.asked().size(), 1);
    // Moving up restored the first order, so row 1 is scene 13 again, and scene 12 is the one that
    // stays.
    scenes()->selectRow(1);
    window->sceneRemove();
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblShotScene WHERE ShotID = ?", {shot.shotID}), 1);
    EXPECT_EQ(window->scenesInShot().size(), 1);
    expectClean();
}

TEST_F(ShotWindowCommandsTest, NoteLinksCoverageAndRollsIntoColumns)
{
    const auto take1 = recordedTake(1);
    const qint64 part =
        p.value(s("SELECT MIN(ScriptPartID) FROM tblScriptPart WHERE SceneID = ?"), {p.scene12}).toLongLong();
    const qint64 noteID = p.addActionNote(part, {});
    open(take1.takeID);
    auto note = std::make_shared<ActionNote>();
    // The command needs only the note's ID to write the link, so a bare object with nothing else
    // filled in will do.
    note->setActionNoteID(noteID);
    for (int twice = 0; twice < 2; ++twice)
        window->addTakeToActionNote(note);
    // The second call must find the existing link: a note holds a take once, however often it is
    // added.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblActionNoteTake WHERE ActionNoteID = ? AND TakeID = ?",
                    {noteID, take1.takeID}),
              1);

    window->showCoverage();
    // The label names what the next press will do, not the present state, so it reads HIDECOVERAGE
    // while coverage is shown.
    EXPECT_EQ(outlet<QLabel>("lblShowCoverage")->text(), LocalizedStrings::text("HIDECOVERAGE"));
    EXPECT_TRUE(window->shotScriptViewController()->showCoverage());
    window->showCoverage();
    EXPECT_EQ(outlet<QLabel>("lblShowCoverage")->text(), LocalizedStrings::text("SHOWCOVERAGE"));

    auto roll = std::make_shared<CameraRoll>();
    roll->setRollNumber(s("B7"));
    const auto columns = window->cameraLineViews();
    ASSERT_EQ(columns.size(), 2);
    const auto before = columns.at(0)->cameraRoll();
    // A camera roll goes only to the column whose camera has the given type. Column 0 is camera A
    // and column 1 is camera B, so this call may change only the second.
    window->updateCameraRoll(roll, p.keys.typeB);
    EXPECT_EQ(columns.at(1)->cameraRoll(), roll);
    EXPECT_EQ(columns.at(0)->cameraRoll(), before);
    // The shot has no camera of type C, so a roll for that type must find no column and leave the
    // first one as it was.
    window->updateCameraRoll(roll, p.keys.typeC);
    EXPECT_EQ(columns.at(0)->cameraRoll(), before);
    // The sound roll takes no camera type and reaches all the columns, unlike the camera roll
    // above.
    window->updateSoundRoll(s("S9"));
    for (const auto* column : columns)
        EXPECT_EQ(column->soundRoll(), s("S9"));
}

// Uses a real Document, because opening scene and shot windows and finding those already open is
// the document's work and not the shot window's.
TEST_F(ShotWindowCommandsTest, OpenersGoThroughTheDocument)
{
    const auto take1 = recordedTake(1);
    const auto other = p.addSlate(s("13"), {p.keys.typeA});
    const auto otherTake = p.addTake(other, 1, other.cameraSettingIDs);
    // The fixture gives up its own production first, so the file is then opened by the document
    // alone with its own set of cached objects.
    p.dropProduction();
    Document document;
    ASSERT_TRUE(document.readFromURL(p.file().path(), s(Document::ProductionType)));
    // Added after the document has read the file but before the first shot window opens, so that
    // window finds the wild track when it loads its rows.
    const auto wild =
        p.addShotWithCameras(p.keys.day1, s("WT1"), {p.keys.typeA}, {p.scene12}, s("Wild Track"), 0, {});
    const auto wildTake = p.addTake(wild, 1, wild.cameraSettingIDs);
    int made = 0;
    // Counts how many scene windows are asked for. The counter is a local captured by reference,
    // so the maker is removed again within this test.
    Document::setSceneWindowMaker([&made](Document&, bool) -> WindowController* {
        ++made;
        return new SceneWindowStandIn;
    });
    auto* first = qobject_cast<ShotWindowController*>(document.openShotWindow(take1.takeID, nullptr, 1));
    ASSERT_NE(first, nullptr);
    // A scene button asks the maker for a scene window once; then that window comes forward.
    first->cellButtonClicked(s("lstScenesInShot"), s("showShotScene"), 0);
    first->cellButtonClicked(s("lstScenesInShot"), s("showShotScene"), 0);
    // Two presses and one window made: the second press had to find the first window through its
    // scene.
    EXPECT_EQ(made, 1);
    Document::setSceneWindowMaker({});
    // Another wild track's row opens a wild-track window on its take.
    ASSERT_EQ(first->otherWildTracks().size(), 1);
    first->cellButtonClicked(s("lstOtherWildTracks"), s("showShot"), 0);
    ShotWindowController* wildWindow = nullptr;
    // The new window is found by exclusion, as the shot window that isn't the first one. This
    // works because no other has been opened yet.
    for (WindowController* controller : document.windowControllers())
        if (auto* shotWindow = qobject_cast<ShotWindowController*>(controller);
            shotWindow && shotWindow != first)
            wildWindow = shotWindow;
    ASSERT_NE(wildWindow, nullptr);
    EXPECT_TRUE(wildWindow->isWildTrack());
    EXPECT_EQ(wildWindow->currentTake()->takeID(), wildTake.takeID);
    // Closed before going on, because the loop at the end expects any shot window besides the
    // first to show the other slate's take, which a wild-track window would not.
    wildWindow->close();
    // Another slate's row opens a window on its take; a second time it comes forward again.
    int row = -1;
    // Looks the row up by take ID, so the test doesn't depend on how the other slates are sorted.
    for (int i = 0; i < first->otherSlates().size(); ++i)
        if (first->otherSlates().at(i)->take()->takeID() == otherTake.takeID)
            row = i;
    ASSERT_GE(row, 0);
    first->cellButtonClicked(s("lstOtherSlates"), s("showShot"), row);
    first->cellButtonClicked(s("lstOtherSlates"), s("showShot"), row);
    int windowsOnOther = 0;
    // Counts what is on screen, so a second window would be noticed. The space after 13 in the
    // text keeps a slate such as 130 from matching.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->windowTitle().contains(s("13 ")))
            ++windowsOnOther;
    EXPECT_EQ(windowsOnOther, 1);
    for (WindowController* controller : document.windowControllers())
        if (auto* shotWindow = qobject_cast<ShotWindowController*>(controller);
            shotWindow && shotWindow != first) {
            EXPECT_EQ(shotWindow->currentTake()->takeID(), otherTake.takeID);
        }
    document.close();
    // Deferred deletes are asked for by type, as no event loop runs here to carry them out after
    // the close.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(ShotWindowCommandsTest, StillsAreFiledInThePhotoTree)
{
    QTemporaryDir home;
    // Keeps the preference inside the temporary directory for the length of the test. It is set
    // back to empty at the end, as the value would outlast the test.
    UserDefaults::setValue(s("pickListFileLocation"), home.filePath(s("CorvinaPreferences.db")));
    const QString folder = home.filePath(s("take"));
    QDir().mkpath(folder);
    const QDateTime moment(QDate(2024, 3, 2), QTime(14, 5, 9));
    struct Case {
        const char* slates;
        const char* name;
    };
    // The file name is slate, take in three digits, then date and time. Slate "12A/3" with take 4
    // gives 12A-3, 004 and 20240302140509. The slash becomes a hyphen because it would split the
    // path, and of the list "5, 6" only the first slate counts.
    for (const Case& c :
         {Case{"12A/3", "12A-300420240302140509.jpg"}, Case{"5, 6", "500420240302140509.jpg"}})
        EXPECT_EQ(PhotoTree::stillPath(folder, s(c.slates), 4, moment),
                  folder + QLatin1Char('/') + s(c.name));
    // Each slate names one folder right below the movie's.
    for (const auto& [slates, name] :
         {std::pair{"12A/3", "12A-3"}, std::pair{"5, 6", "5"}, std::pair{"..", "__"}, std::pair{"/x", "-x"}})
        EXPECT_EQ(PhotoTree::slateFolder(s(slates)), s(name)) << slates;
    // A second still in the same second does not replace the first.
    QFile(folder + s("/12A-300420240302140509.jpg")).open(QIODevice::WriteOnly);
    // The number goes between the time and the extension, so the name still begins with slate,
    // take and moment and the file type stays readable.
    EXPECT_EQ(PhotoTree::stillPath(folder, s("12A/3"), 4, moment),
              folder + s("/12A-300420240302140509-2.jpg"));

    const auto take1 = recordedTake(1);
    const auto take2 = recordedTake(2);
    recordedTake(3);
    // Take 1 gets a photo row in the database. Take 2 will get only a file in its folder, and take
    // 3 gets neither.
    p.add(s("tblTakePhoto"), {{s("TakeID"), take1.takeID}, {s("FileName"), s("a.jpg")}});
    open(take1.takeID);
    const auto rows = window->takesThisSlate();
    // The folder is asked from PhotoTree and not spelled out, so the file below lands where the
    // window will look for take 2.
    const QString take2Folder = PhotoTree::takePhotoFolder(*p.production(), *rows.first()->shot(),
                                                           *rows.at(rowOf(2, p.keys.typeA))->take());
    QDir().mkpath(take2Folder);
    // The extension is in capitals on purpose: a photo must be recognised whatever the case of its
    // extension.
    QFile(take2Folder + s("/a.JPG")).open(QIODevice::WriteOnly);
    // A linked photo gives VIEW, photos in the folder without a link give SELECT, and nothing at
    // all gives NONE.
    for (const auto& [number, key] : {std::pair{1, "VIEW"}, std::pair{2, "SELECT"}, std::pair{3, "NONE"}})
        EXPECT_EQ(window->photosButtonTitleForCompleteClip(*rows.at(rowOf(number, p.keys.typeA))),
                  LocalizedStrings::text(key))
            << number;
    (void)take2;
    UserDefaults::setValue(s("pickListFileLocation"), QString());
}

TEST_F(ShotWindowCommandsTest, StopwatchCountsResumesAndResets)
{
    // Milliseconds are shown as seconds and hundredths, with no minutes below one minute: 9070
    // gives 9.07. From a minute on, the seconds are padded to two digits, so 65300 gives 1:05.30.
    EXPECT_EQ(ShotWindowController::stopwatchText(9070), s("9.07"));
    EXPECT_EQ(ShotWindowController::stopwatchText(65300), s("1:05.30"));
    qint64 clock = 1000;
    // Time moves only when the test adds to clock, which makes the shown values exact. The
    // function captures a local by reference, so it is removed before the test ends.
    ShotWindowController::setStopwatchClock([&clock] { return clock; });
    open(recordedTake(1).takeID);
    auto* display = outlet<QLineEdit>("tfStopWatch");
    auto* startStop = outlet<QAbstractButton>("cmdStartStopStopwatch");
    auto* reset = outlet<QAbstractButton>("cmdResetStopwatch");
    window->startStopStopwatch();
    EXPECT_EQ(startStop->text(), s("Stop"));
    EXPECT_EQ(reset->text(), s("Restart"));
    clock += 9070;
    // Called directly in place of waiting for the timer. It refreshes the display from the clock,
    // so it must follow each change of the time that is to be seen.
    window->timerFired();
    EXPECT_EQ(display->text(), s("9.07"));
    window->startStopStopwatch();
    EXPECT_EQ(startStop->text(), s("Start"));
    EXPECT_EQ(reset->text(), s("Reset"));
    // Stopped for a while, then started again: the count goes on from 9.07.
    clock += 5000;
    // The 5000 ms that passed while stopped must not count. The earlier 9070 plus the next 1000
    // make 10070, shown as 10.07.
    window->startStopStopwatch();
    clock += 1000;
    window->timerFired();
    EXPECT_EQ(display->text(), s("10.07"));
    // Reset while running restarts at zero.
    window->resetStopwatch();
    // The watch was never stopped before this reset, so the 250 ms count from the moment of the
    // reset and not from the last start.
    clock += 250;
    window->timerFired();
    EXPECT_EQ(display->text(), s("0.25"));
    window->startStopStopwatch();
    // Reset while stopped shows 0:00 and keeps the titles.
    window->resetStopwatch();
    EXPECT_EQ(display->text(), s("0:00"));
    EXPECT_EQ(startStop->text(), s("Start"));
    EXPECT_EQ(reset->text(), s("Reset"));
    ShotWindowController::setStopwatchClock({});
}

// Tries the five note commands in two ways: called directly with the label off, which must do
// nothing, and through the button with both on, which must add exactly one note.
TEST_F(ShotWindowCommandsTest, NoteButtonsMakeTheirNotesOnlyWhileButtonAndLabelAreOn)
{
    const Parts parts = scriptParts();
    // BOB is made a character of the scene, so the ID the picker returns below is one that scene
    // 12 really has.
    const qint64 bob = p.add(s("tblCharacter"), {{s("CharacterName"), s("BOB")}, {s("CharacterNumber"), 2}});
    p.add(s("tblCharacterInScene"), {{s("SceneID"), p.scene12}, {s("CharacterID"), bob}});
    const auto take1 = recordedTake(1);
    open(take1.takeID);
    // Answers the question of which character with BOB, whatever the part, so no dialog has to be
    // filled in.
    window->shotScriptViewController()->setCharacterPicker([bob](qint64, const QString&) { return bob; });
    // Both views are used without a null check from here on, so the test stops if either is
    // absent.
    ASSERT_NE(partView(parts.action), nullptr);
    ASSERT_NE(partView(parts.dialogue), nullptr);

    using Command = void (ShotWindowController::*)();
    struct Case {
        const char* name;
        // A member pointer allows the command to be called past its button, as happens when it
        // comes from somewhere other than a click.
        Command command;
        bool onDialogue;
        // Start and length in the view's text. In the action part {3, 5} is "opens". In the
        // dialogue part {16, 3} is "Hel", as 11 spaces, ANNA and the line break take up the first
        // 16 characters.
        ScriptTextView::Range selection;
        const char* table;
        // The two tables number their changes separately: 1 is a plain action note in one and an
        // alternate line in the other.
        qint64 changeType;
        const char* button;
        const char* label;
    };
    // The dialogue view shows the cue line (16 characters) before "Hello".
    const Case cases[] = {
        {"action",
         &ShotWindowController::actionNote,
         false,
         {3, 5},
         "tblActionNote",
         1,
         "cmdActionNote",
         "lblActionNote"},
        {"omit action",
         &ShotWindowController::omitAction,
         false,
         {3, 5},
         "tblActionNote",
         2,
         "cmdOmitAction",
         "lblOmitAction"},
        {"insert",
         &ShotWindowController::insertDialogue,
         true,
         {16, 3},
         "tblDialogChange",
         3,
         "cmdInsertDialogue",
         "lblInsertDialogue"},
        {"alternate",
         &ShotWindowController::alternateDialogue,
         true,
         {16, 3},
         "tblDialogChange",
         1,
         "cmdAlternateDialogue",
         "lblAlternateDialogue"},
        {"omit dialogue",
         &ShotWindowController::omitDialogue,
         true,
         {16, 3},
         "tblDialogChange",
         2,
         "cmdOmitDialogue",
         "lblOmitDialogue"},
    };
    for (const Case& c : cases) {
        // The table name is put into the text because SQL parameters can stand only for values.
        // The change type and the part stay bound.
        const QString notes = s("SELECT COUNT(*) FROM %1 WHERE ChangeType = ? AND ScriptPartID = ?")
                                  .arg(QLatin1String(c.table));
        const qint64 part = c.onDialogue ? parts.dialogue : parts.action;
        // Counted anew for each case, so the checks look at the growth and don't depend on what
        // earlier cases left behind.
        const qint64 before = p.value(notes, {c.changeType, part}).toLongLong();
        auto* label = outlet<QLabel>(c.label);
        auto* button = outlet<QAbstractButton>(c.button);
        // The selection has to come first: it decides which note buttons are on, which the next
        // check confirms before the label is switched off.
        partView(part)->setSelection(c.selection);
        ASSERT_TRUE(button->isEnabled()) << c.name;
        // A label switched off refuses the command, the button's own state aside.
        label->setEnabled(false);
        (window->*c.command)();
        EXPECT_EQ(p.value(notes, {c.changeType, part}).toLongLong(), before) << c.name;
        label->setEnabled(true);
        button->click();
        EXPECT_EQ(p.value(notes, {c.changeType, part}).toLongLong(), before + 1) << c.name;
    }
    // A caret in the action part leaves omit action off: the gesture's command does nothing.
    partView(parts.action)->setSelection({5, 0});
    // A length of 0 is a caret with no text selected, and with nothing selected there is nothing
    // to omit.
    EXPECT_FALSE(outlet<QAbstractButton>("cmdOmitAction")->isEnabled());
    window->omitAction();
    // The one note is from the loop's "omit action" case. A second would mean the direct call got
    // past the disabled button.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblActionNote WHERE ChangeType = 2"), 1);
    expectClean();
}

TEST_F(ShotWindowCommandsTest, RenumberingADialoguePartShowsTheNumberOnItsCue)
{
    // Set before the window opens, so the script views and the menu start out with dialogue
    // numbering on.
    p.setSetting(s("NUMBERDIALOGUE"), s("Y"));
    const Parts parts = scriptParts();
    open(recordedTake(1).takeID);
    const QString item = s("menuShotRenumberDialogue");
    // The menu item depends on the selection: it is off with none, off with one in an action part,
    // and on only with one in a dialogue part.
    EXPECT_FALSE(window->validateMenuItem(item));
    partView(parts.action)->setSelection({3, 5});
    EXPECT_FALSE(window->validateMenuItem(item));
    ScriptTextView* cue = partView(parts.dialogue);
    cue->setSelection({16, 3});
    ASSERT_TRUE(window->validateMenuItem(item));

    // The responder captures both variables by reference, so the same one serves the saving pass
    // and the cancelled pass.
    QString typed = s("12");
    bool save = true;
    ModalDialog::setResponder([&](QDialog& dialog) {
        auto* entry = dynamic_cast<DialogueNumberEntryWindowController*>(&dialog);
        // A dialog of another type is dismissed with 0 and not cast blindly.
        if (!entry)
            return 0;
        entry->numberField()->setText(typed);
        // The cancelled pass has already typed its number, so it shows that an entry in the field
        // alone changes nothing without save().
        if (!save)
            return 0;
        entry->save();
        return entry->result();
    });
    window->renumberSelectedDialogue();
    // The view is updated in place: two spaces and the number in brackets follow the name, and the
    // dialogue line below stays as it was.
    EXPECT_EQ(cue->text(), s("           ANNA  (12)\nHello"));
    const QString stored = s("SELECT DialogueNumber FROM tblScriptPart WHERE ScriptPartID = ?");
    EXPECT_EQ(p.value(stored, {parts.dialogue}).toString(), s("12"));
    // Cancelled: neither the file nor the view changes.
    typed = s("13");
    save = false;
    window->renumberSelectedDialogue();
    EXPECT_EQ(cue->text(), s("           ANNA  (12)\nHello"));
    EXPECT_EQ(p.value(stored, {parts.dialogue}).toString(), s("12"));
    expectClean();
}

TEST_F(ShotWindowCommandsTest, AWildTracksTakeOneIsResetNeverDeleted)
{
    // One camera and one clip a take give one row per take, so row 0 is take 1 and row 1 is take
    // 2.
    const auto wild =
        p.addShotWithCameras(p.keys.day1, s("WT1"), {p.keys.typeA}, {p.scene12}, s("Wild Track"), 0, {});
    const auto take1 = p.addTake(wild, 1, wild.cameraSettingIDs);
    p.value(s("UPDATE tblClip SET SoundRoll = 'S4', ClipStatus = 'Circle' WHERE ClipID = ?"),
            {take1.clipIDs.first()});
    const auto take2 = p.addTake(wild, 2, wild.cameraSettingIDs);
    open(take1.takeID, ShotWindowController::WildTrack);
    auto* table = outlet<QTableView>("lstTakesThisWildTrack");
    ASSERT_EQ(window->takesThisWildTrack().size(), 2);
    AlertAnswers yes({2, 2});
    // The second pass matters most: after the first, take 1 has nothing recorded, the very state
    // in which another take would be deleted. It must still be kept.
    for (int pass = 0; pass < 2; ++pass) {
        table->selectRow(0);
        window->takeDelete();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblTake WHERE TakeID = ?", {take1.takeID}), 1);
    // There is no IFNULL here, so the sound roll must come back as an empty text. A NULL would
    // turn the whole result to NULL and fail the comparison.
    EXPECT_EQ(p.value(s("SELECT SoundRoll || '/' || ClipStatus FROM tblClip WHERE ClipID = ?"),
                      {take1.clipIDs.first()})
                  .toString(),
              s("/Active"));
    // Take 2, recorded nowhere, goes.
    table->selectRow(1);
    window->takeDelete();
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblTake WHERE TakeID = ?", {take2.takeID}), 0);
    EXPECT_EQ(yes.asked().size(), 3);
    expectClean();
}

// Makes the database refuse one statement in the middle of a camera delete and checks that the
// steps already done are undone, in the file as well as in the window.
TEST_F(ShotWindowCommandsTest, AnAbortedCameraDeleteChangesNoRow)
{
    const auto take1 = recordedTake(1);
    recordedTake(2);
    struct Case {
        const char* name;
        // RAISE(ABORT) makes the triggering statement fail with an error, which lets a test break
        // the delete at a chosen step. Both triggers share one name, so the same DROP serves for
        // either.
        const char* trigger;
        bool onlyCamera;
    };
    const Case cases[] = {
        {"camera B",
         "CREATE TRIGGER refuse BEFORE DELETE ON tblCamera BEGIN SELECT RAISE(ABORT, 'refused'); END", false},
        // The only camera: its takes are deleted and a new take 1 made in the same savepoint.
        {"the only camera",
         "CREATE TRIGGER refuse BEFORE INSERT ON tblTake BEGIN SELECT RAISE(ABORT, 'refused'); END", true},
    };
    // Joins the row counts of the six tables a camera delete can touch, so one text comparison
    // shows whether any of them gained or lost rows.
    const QString rows =
        s("SELECT (SELECT COUNT(*) FROM tblCamera) || '/' || (SELECT COUNT(*) FROM tblCameraSetting) || "
          "'/' || (SELECT COUNT(*) FROM tblTake) || '/' || (SELECT COUNT(*) FROM tblTakeCameraSetting) || "
          "'/' || (SELECT COUNT(*) FROM tblClip) || '/' || (SELECT COUNT(*) FROM tblCameraLine)");
    for (const Case& c : cases) {
        // The second case continues in the window of the first. Its trigger has to go before
        // camera B can really be deleted, which leaves the shot with its only camera.
        if (c.onlyCamera) {
            p.exec(s("DROP TRIGGER refuse"));
            window->deleteCameraFromShot(window->cameraLineViews().at(1));
            QCoreApplication::sendPostedEvents();
            ASSERT_EQ(window->cameraLineViews().size(), 1);
        } else {
            open(take1.takeID);
        }
        // Read after the preparation and before the new trigger, so it describes exactly the state
        // the failed delete must return to.
        const QString before = p.value(rows).toString();
        p.exec(s(c.trigger));
        AlertAnswers alerts;
        // The last column is camera B in the first case and the only camera in the second. The
        // direct call skips the question the dialog would ask, so the one alert expected comes
        // from the failure.
        window->deleteCameraFromShot(window->cameraLineViews().last());
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(alerts.asked().size(), 1) << c.name;
        EXPECT_EQ(p.value(rows).toString(), before) << c.name;
        // The column must stay as well. A window that dropped it first would show fewer cameras
        // than the file holds.
        EXPECT_EQ(window->cameraLineViews().size(), c.onlyCamera ? 1 : 2) << c.name;
    }
    // A trigger is part of the database file, so it would go on refusing new takes until dropped.
    p.exec(s("DROP TRIGGER refuse"));
    expectClean();
}

// After a row is edited the columns take their settings again, but only when the row is of the
// window's own slate. Editing another slate must not touch them.
TEST_F(ShotWindowCommandsTest, AnEditedRowOfTheOwnSlateResetsTheColumnsSettings)
{
    const auto take1 = recordedTake(1);
    const auto other = p.addSlate(s("13"), {p.keys.typeA});
    p.addTake(other, 1, other.cameraSettingIDs);
    open(take1.takeID);
    ASSERT_FALSE(window->otherSlates().isEmpty());
    // The stand-in editor leaves the first column without a setting, as a stale one would be.
    QStringList edited;
    // Runs in place of the clip editor. It notes the slate of the row it was given and clears the
    // first column's setting, so a setting found there afterwards can only have been put back by
    // the window.
    ShotWindowController::setClipEditorRunner([&](Production*, const std::shared_ptr<CompleteClip>& row,
                                                  const QList<std::shared_ptr<CompleteClip>>&, bool) {
        edited << row->shot()->slates().value_or(QString());
        window->cameraLineViews().first()->setCameraSetting(nullptr);
    });
    outlet<QTableView>("lstOtherSlates")->selectRow(0);
    window->editOtherSlate();
    // Still null: editing the other slate's row left the columns alone.
    EXPECT_EQ(window->cameraLineViews().first()->cameraSetting(), nullptr);
    takes()->selectRow(0);
    window->editTakeThisSlate();
    // The same clearing happened again, but this time the row was of the window's own slate and
    // the setting was filled in anew.
    EXPECT_NE(window->cameraLineViews().first()->cameraSetting(), nullptr);
    // Proves the editor was really opened both times, with the row of the table the command
    // belongs to: slate 13 first, then the window's own 12A.
    EXPECT_EQ(edited, QStringList({s("13"), s("12A")}));
    // The runner captures a local list by reference, so it must not outlive the test.
    ShotWindowController::setClipEditorRunner({});
}
