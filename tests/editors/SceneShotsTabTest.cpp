/*
 * Checks the scene window's shots and wild tracks tabs through their table models, from row texts
 * and colours to the titles of the photo buttons and the windows a click opens. Each test builds
 * the standard production, opens a window on a scene and shows a tab, because the rows are loaded
 * for the tab on show. Photo titles depend on two sources, the tblTakePhoto rows and the take's
 * folder on disk, so several tests set up both. Changes reach the open table through the
 * RepPhotosChanged notification or the photos window.
 */
#include "editors/SceneShotsTab.h"

#include "SceneTabsTest.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "Shared_Classes/Database_Classes/TakePhoto.h"
#include "editors/SceneClipsModel.h"
#include "media/RepPhotosWindowController.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UserDefaults.h"
#include "queries/CompleteClip.h"
#include "shotlog/ShotWindowController.h"
#include "support/StatementTrace.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace
{

QString q(const char* text)
{
    return QString::fromLatin1(text);
}

// Looks the column up by its identifier, so the tests do not depend on column positions. The cast
// is unchecked: the model must be a SceneClipsModel.
QString cell(QAbstractItemModel* model, int row, const QString& column)
{
    const int c = static_cast<SceneClipsModel*>(model)->columnOf(column);
    return model->index(row, c).data().toString();
}

// A cell that gives no background yields an invalid colour, which is how the photo button's cell
// is told from a white one.
QColor background(QAbstractItemModel* model, int row, const QString& column)
{
    const int c = static_cast<SceneClipsModel*>(model)->columnOf(column);
    return model->index(row, c).data(Qt::BackgroundRole).value<QColor>();
}

// A plain click comes first, as it would from a user, so the row is selected before the double
// click arrives. Column 1 is used to stay clear of the photo button.
void doubleClickRow(QTableView* table, int row)
{
    const QPoint centre = table->visualRect(table->model()->index(row, 1)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
}

} // namespace

class SceneShotsTabTest : public SceneTabsTest
{
};

TEST_F(SceneShotsTabTest, RowsNameEachSlateOnceAndAreColouredByStatus)
{
    openStandard([this](ScriptFixture& f) {
        // 75.9 seconds checks that the fraction is cut and not rounded: 75 whole seconds are shown
        // as 1:15.
        f.exec(q("UPDATE tblClip SET RecordedTime = 75.9, TechnicalComments = 'soft focus' WHERE ClipID = %1")
                   .arg(s.take12A1.clipIDs.at(0)));
        // A second take for the wild track gives that tab two rows, so the blanked repeat of the
        // slate can be seen there too.
        f.addTakeWithClips(s.wild, 2, {fixture::ClipValues{}});
        f.exec(q("UPDATE tblShot SET Description = 'Gulls' WHERE ShotID = %1").arg(s.wild.shotID));
    });
    SceneWindowController* window = windowOn(s.scene12);
    showTab(window, 10);
    QAbstractItemModel* shots = window->lstShotsForScene()->model();
    QAbstractItemModelTester tester(shots, QAbstractItemModelTester::FailureReportingMode::Warning);
    ASSERT_EQ(window->shotsTab()->shots().size(), 7);

    const QColor white(Qt::white), green(131, 246, 0), red(255, 34, 67), yellow(255, 255, 105);
    struct Row {
        const char* slate;
        const char* take;
        const char* status;
        QColor colour;
    };
    // 12A: take 1 A circled and B active, take 2 A held and B ignored, take 3 without settings;
    // then 12B: take 1 active and take 2 a setting without clips.
    const QList<Row> expected = {{"12A", "1", "Circle", green}, {"", "1", "Active", white},
                                 {"", "2", "Hold", yellow},     {"", "2", "Ignore", red},
                                 {"", "3", "", white},          {"12B", "1", "Active", white},
                                 {"", "2", "", white}};
    // The slate is written on the first row of its run and left blank below it, while the take
    // number repeats on every row. The slate cell carries the status colour as well.
    for (int r = 0; r < expected.size(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(cell(shots, r, q("slate")), q(expected.at(r).slate));
        EXPECT_EQ(cell(shots, r, q("displayTakeNumber")), q(expected.at(r).take));
        EXPECT_EQ(cell(shots, r, q("clipStatus")), q(expected.at(r).status));
        EXPECT_EQ(background(shots, r, q("clipStatus")), expected.at(r).colour);
        EXPECT_EQ(background(shots, r, q("slate")), expected.at(r).colour);
        EXPECT_FALSE(background(shots, r, q("showPhotos")).isValid());
    }
    EXPECT_EQ(cell(shots, 0, q("recordedTime")), q("1:15"));
    EXPECT_EQ(cell(shots, 0, q("shootDay")), q("Day 1 - Main Unit"));
    EXPECT_EQ(cell(shots, 0, q("cameraRoll")), q("A001"));
    EXPECT_EQ(cell(shots, 0, q("shotLookDescription")), q("wide"));
    // A take without camera settings still knows its shoot day, but it has no roll to show.
    EXPECT_EQ(cell(shots, 4, q("shootDay")), q("Day 1 - Main Unit"));
    EXPECT_EQ(cell(shots, 4, q("cameraRoll")), QString());
    // A narrow comments column makes its row taller than the others.
    QTableView* table = window->lstShotsForScene();
    const int comments = static_cast<SceneClipsModel*>(shots)->columnOf(q("technicalComments"));
    // At 30 pixels "soft focus" has to wrap, and row 1 has no comment to wrap.
    table->setColumnWidth(comments, 30);
    settle();
    EXPECT_GT(table->rowHeight(0), table->rowHeight(1));

    showTab(window, 11);
    // Leaving the tab empties its list; the wild tracks are loaded in its place.
    EXPECT_TRUE(window->shotsTab()->shots().isEmpty());
    QAbstractItemModel* wild = window->lstWildTracksForScene()->model();
    ASSERT_EQ(wild->rowCount(), 2);
    EXPECT_EQ(cell(wild, 0, q("slate")), q("WT1"));
    EXPECT_EQ(cell(wild, 1, q("slate")), QString());
    EXPECT_EQ(cell(wild, 0, q("shotDescription")), q("Gulls"));
    window->close();
}

TEST_F(SceneShotsTabTest, PhotoTitlesComeFromPhotoRowsAndTheTakesFolder)
{
    qint64 commaTake = 0;
    openStandard([&](ScriptFixture& f) {
        const fixture::ShotSetup comma =
            f.addShotWithCameras(s.day2, q("12/13,14"), {s.cameraTypeA}, {s.scene12});
        commaTake = f.addTakeWithClips(comma, 1, {fixture::ClipValues{}}).takeID;
        f.add(q("tblTakePhoto"), {{q("TakeID"), s.take12A2.takeID}, {q("FileName"), q("a.jpg")}});
    });
    const QDir home(this->home());
    // The movie title is Harbour, and the stills are looked for beside this file, in
    // Harbour/slate/take.
    UserDefaults::setValue(q("pickListFileLocation"), home.filePath(q("Prefs.db")));
    const QString root = home.filePath(q("Harbour"));
    for (const char* folder : {"12A/1", "12A/2", "12B/1", "12-13/1"})
        ASSERT_TRUE(QDir().mkpath(root + q("/") + q(folder)));
    // Opening for writing creates an empty file, and the temporary QFile closes it at once. The
    // upper-case extension counts as a picture too.
    QFile(root + q("/12A/1/IMG_1.JPG")).open(QIODevice::WriteOnly);
    QFile(root + q("/12-13/1/still.jpg")).open(QIODevice::WriteOnly);
    QFile(root + q("/12B/1/notes.txt")).open(QIODevice::WriteOnly);

    SceneWindowController* window = windowOn(s.scene12);
    showTab(window, 10);
    QAbstractItemModel* shots = window->lstShotsForScene()->model();
    const QString view = LocalizedStrings::text("VIEW"), select = LocalizedStrings::text("SELECT"),
                  none = LocalizedStrings::text("NONE");
    struct Case {
        qint64 takeID;
        QString title;
    };
    // Take 1 of 12A has a still, take 2 photo rows and an empty folder, take 3 no folder; 12B take
    // 1 only a text file; "12/13,14" is filed under "12-13".
    const QList<Case> cases = {{s.take12A1.takeID, select}, {s.take12A2.takeID, view},
                               {s.take12A3.takeID, none},   {s.take12B1.takeID, none},
                               {s.take12B2.takeID, none},   {commaTake, select}};
    // This list and the table's rows run in the same order, so one index serves both.
    const auto& rows = window->shotsTab()->shots();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.takeID);
        int found = 0;
        // A take with two cameras has two rows, and both must carry the title; the count guards
        // against a take that is not listed at all.
        for (int r = 0; r < rows.size(); ++r)
            if (rows.at(r)->take() && rows.at(r)->take()->takeID() == c.takeID) {
                EXPECT_EQ(cell(shots, r, q("showPhotos")), c.title);
                ++found;
            }
        EXPECT_GT(found, 0);
    }

    // Painting asks neither the file nor the disk.
    QFile::remove(root + q("/12A/1/IMG_1.JPG"));
    // The still has just been deleted, so a title worked out again while painting would change,
    // and a query would show up in the trace.
    StatementTrace trace(m_document->database());
    window->lstShotsForScene()->viewport()->repaint();
    EXPECT_TRUE(trace.statements().isEmpty()) << trace.statements().join(q("\n")).toStdString();
    EXPECT_EQ(cell(shots, 0, q("showPhotos")), select);
    window->close();
    // Puts the setting back to empty so that this test's folder does not carry over into a later
    // one.
    UserDefaults::setValue(q("pickListFileLocation"), QString());
}

TEST_F(SceneShotsTabTest, DoubleClickOpensOrRaisesTheShotWindowOnTheRowsTake)
{
    openStandard();
    SceneWindowController* window = windowOn(s.scene12);
    showTab(window, 10);
    // Closed windows are left out, so the sizes below count open ones.
    const auto shotWindows = [this] {
        QList<ShotWindowController*> found;
        for (WindowController* controller : m_document->windowControllers())
            if (auto* shot = qobject_cast<ShotWindowController*>(controller); shot && !shot->isClosed())
                found << shot;
        return found;
    };
    // Without a selection nothing opens.
    window->shotsTab()->openShot();
    settle();
    EXPECT_TRUE(shotWindows().isEmpty());

    QTableView* table = window->lstShotsForScene();
    // Take 1 fills rows 0 and 1 with its two cameras, which puts take 2 on row 2.
    doubleClickRow(table, 2); // 12A take 2
    settle();
    ASSERT_EQ(shotWindows().size(), 1);
    ShotWindowController* shot = shotWindows().first();
    ASSERT_TRUE(shot->currentShot());
    EXPECT_EQ(shot->currentShot()->shotID(), s.shot12A.shotID);
    EXPECT_EQ(shot->currentTake()->takeID(), s.take12A2.takeID);

    doubleClickRow(table, 0); // 12A take 1: the same window takes it
    settle();
    ASSERT_EQ(shotWindows().size(), 1);
    EXPECT_EQ(shot->currentTake()->takeID(), s.take12A1.takeID);

    showTab(window, 11);
    doubleClickRow(window->lstWildTracksForScene(), 0);
    settle();
    ASSERT_EQ(shotWindows().size(), 2);
    EXPECT_EQ(shotWindows().at(1)->currentShot()->shotID(), s.wild.shotID);
    // The lambda returns a list of its own, so closing windows does not disturb the loop.
    for (ShotWindowController* open : shotWindows())
        open->close();
    window->close();
}

TEST_F(SceneShotsTabTest, ChangedPhotosRetitleTheShownShotsOnly)
{
    openStandard([this](ScriptFixture& f) {
        f.add(q("tblTakePhoto"), {{q("TakeID"), s.take12A1.takeID}, {q("FileName"), q("a.jpg")}});
    });
    SceneWindowController* window = windowOn(s.scene12);
    showTab(window, 10);
    QTableView* table = window->lstShotsForScene();
    QAbstractItemModel* shots = table->model();
    const QString view = LocalizedStrings::text("VIEW"), none = LocalizedStrings::text("NONE");
    ASSERT_EQ(cell(shots, 0, q("showPhotos")), view);
    // A row away from the retitled one is selected, to show that the reload keeps the selection.
    table->selectRow(3);
    // Posts from a worker thread and waits for it, then settles so that work queued for the
    // window's thread is done before the checks.
    const auto post = [](qint64 takeID) {
        QThread* worker = QThread::create([takeID] {
            NotificationCenter::defaultCenter().post(q("RepPhotosChanged"), nullptr,
                                                     {{q("TakeID"), QString::number(takeID)}});
        });
        worker->start();
        worker->wait();
        delete worker;
        settle();
    };
    // Written straight to the database, so the table cannot know of it until a notification makes
    // it look again.
    ASSERT_EQ(sqlite3_exec(m_document->database(), "DELETE FROM tblTakePhoto", nullptr, nullptr, nullptr),
              SQLITE_OK);

    // Another scene's take leaves the titles; a take of the scene retitles and keeps the selection.
    post(s.take141.takeID);
    EXPECT_EQ(cell(shots, 0, q("showPhotos")), view);
    post(s.take12A1.takeID);
    EXPECT_EQ(cell(shots, 0, q("showPhotos")), none);
    ASSERT_EQ(table->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(table->selectionModel()->selectedRows().first().row(), 3);

    // With another tab shown nothing is loaded.
    showTab(window, 1);
    post(s.take12A1.takeID);
    // The notification names a take of this scene, yet the hidden tab must not fill its list.
    EXPECT_TRUE(window->shotsTab()->shots().isEmpty());
    EXPECT_EQ(shots->rowCount(), 0);

    // The scene's circled photos and a row's photos open the representative-photos window.
    showTab(window, 10);
    window->cmdCircleTakePhotos()->click();
    settle();
    auto* scenePhotos = windowOf<RepPhotosWindowController>(m_document);
    ASSERT_NE(scenePhotos, nullptr);
    EXPECT_TRUE(scenePhotos->isSceneMode());
    scenePhotos->close();
    settle();
    window->close();
}

TEST_F(SceneShotsTabTest, RemovingTheOnlyPhotoInThePhotosWindowTurnsViewIntoSelect)
{
    openStandard([this](ScriptFixture& f) {
        f.add(q("tblTakePhoto"), {{q("TakeID"), s.take12A2.takeID}, {q("FileName"), q("IMG_7.JPG")}});
    });
    UserDefaults::setValue(q("pickListFileLocation"), QString(home() + q("/Prefs.db")));
    const QString still = home() + q("/Harbour/12A/2/IMG_7.JPG");
    ASSERT_TRUE(QDir().mkpath(home() + q("/Harbour/12A/2")));
    // The still exists on disk from the start, so once the photo row is gone the title falls back
    // to SELECT and not to NONE.
    QFile(still).open(QIODevice::WriteOnly);
    SceneWindowController* window = windowOn(s.scene12);
    showTab(window, 10);
    QTableView* table = window->lstShotsForScene();
    QAbstractItemModel* shots = table->model();
    ASSERT_EQ(cell(shots, 2, q("showPhotos")), LocalizedStrings::text("VIEW"));

    // The row's Photos button opens the take's photos.
    const int photos = static_cast<SceneClipsModel*>(shots)->columnOf(q("showPhotos"));
    // The click lands in the middle of the photo cell of row 2, which belongs to take 2 of 12A.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                      table->visualRect(shots->index(2, photos)).center());
    settle();
    auto* photosWindow = windowOf<RepPhotosWindowController>(m_document);
    ASSERT_NE(photosWindow, nullptr);
    EXPECT_FALSE(photosWindow->isSceneMode());
    ASSERT_EQ(photosWindow->repPhotos().size(), 1);
    EXPECT_EQ(photosWindow->repPhotos().first()->takeID(), s.take12A2.takeID);

    photosWindow->lstRepPhotos()->selectRow(0);
    answerAlerts({2});
    photosWindow->cmdRemove()->click();
    settle();
    EXPECT_EQ(cell(shots, 2, q("showPhotos")), LocalizedStrings::text("SELECT"));
    // Removing the photo deletes its row in the database and leaves the picture file in place.
    EXPECT_TRUE(QFile::exists(still));
    photosWindow->close();
    settle();
    window->close();
    UserDefaults::setValue(q("pickListFileLocation"), QString());
}
