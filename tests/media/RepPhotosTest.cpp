// Representative photos: a take's stored photos and its other stills, made representative,
// removed and discarded; read-only, the photos of a scene's circled takes.
#include "MediaTestSupport.h"
#include "app/Document.h"
#include "media/PhotoListModel.h"
#include "media/PictureView.h"
#include "media/RepPhotosWindowController.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/core/NotificationCenter.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace mediatest;

namespace
{

// Drives the representative photos window over a real production. For a take, takeWindow() stores
// photos as database rows, writes stills as files in the take's folder and opens the window; the
// tests then press its buttons and compare the two lists with the database, the files and the
// alerts. Stills that are not yet representative form the other list, and promoting or removing
// moves a picture between the two. The fixture records the user info of every RepPhotosChanged
// notification from SetUp to TearDown, so a test can also tell which steps posted nothing. The
// last test opens the window for a scene instead. The helpers give the selected row, or -1 for
// none, and the bare file names of a list.
int selectedRow(const QTableView* table)
{
    const QModelIndexList rows = table->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

// Keeps the order of the list, so comparing the result checks the order too; paths are cut off
// because the folder differs from run to run.
QStringList namesOf(const QList<PhotoGrab>& rows)
{
    QStringList names;
    for (const PhotoGrab& row : rows)
        names << QFileInfo(row.fileName).fileName();
    return names;
}

} // namespace

class RepPhotosTest : public MediaTest
{
protected:
    void SetUp() override
    {
        MediaTest::SetUp();
        // The connection has no receiver object to end it, and the lambda captures the fixture, so
        // the handle is kept for TearDown to disconnect before the fixture is destroyed.
        m_posts = QObject::connect(&NotificationCenter::defaultCenter(), &NotificationCenter::posted,
                                   [this](const QString& name, QObject*, const QVariantMap& userInfo) {
                                       if (name == s("RepPhotosChanged"))
                                           posted << userInfo;
                                   });
    }
    void TearDown() override
    {
        // Disconnected first, so that nothing posted while the base class tears down is recorded.
        QObject::disconnect(m_posts);
        MediaTest::TearDown();
    }
    // Take 42 (slate 12A, take 1) with the stored photos and the stills in its folder.
    RepPhotosWindowController* takeWindow(const QList<const char*>& stored, const QList<const char*>& stills)
    {
        openProduction([&](ScriptFixture& f) {
            const qint64 day = f.addShootDay(1, 0, s("Day 1"));
            // The take gets a fixed ID, so the window can be opened by it and the notification
            // compared with it.
            f.add(s("tblTake"),
                  {{s("TakeID"), 42}, {s("ShotID"), f.addShot(day, s("12A"))}, {s("TakeNumber"), 1}});
            for (const char* name : stored)
                addRepPhoto(f, 42, name);
        });
        // At 1600 x 1200 a still is easily told from the 432-wide copy that is stored on
        // promotion. The files are written before the window is asked for, so that it finds them
        // when it opens.
        for (const char* name : stills)
            writeJpeg(takeFolder(s("12A"), 1) + QLatin1Char('/') + s(name), {1600, 1200},
                      QDateTime::currentDateTime());
        m_document->showPhotosForTakeID(42);
        settle();
        auto* window = windowOf<RepPhotosWindowController>(m_document);
        if (window)
            window->showWindow();
        // Null when no window has opened, so callers assert before they use it.
        return window;
    }
    // Button titles are compared through the same string table the application uses, not with
    // fixed English text.
    static QString button(const char* text) { return LocalizedStrings::text(text); }

    QList<QVariantMap> posted;
    QMetaObject::Connection m_posts;
};

TEST_F(RepPhotosTest, ATakeOpensOnItsStoredPhotosOrElseItsOtherStills)
{
    // stored and stills set up the take; reps and othersShown are what the window opens with, and
    // offered is what the other list holds.
    struct Case {
        const char* name;
        QList<const char*> stored;
        QList<const char*> stills;
        int reps;
        bool othersShown;
        QStringList offered; // once shown
    };
    // In the second case the stored name is a.jpg and the file A.JPG: they match whatever the
    // case, so only b.jpg is offered.
    const QList<Case> cases = {
        {"no stored photos", {}, {"a.jpg", "b.jpg"}, 0, true, {s("a.jpg"), s("b.jpg")}},
        {"a stored photo", {"a.jpg"}, {"A.JPG", "b.jpg"}, 1, false, {s("b.jpg")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RepPhotosWindowController* window = takeWindow(c.stored, c.stills);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->window()->windowTitle(), s("Pilot: Photos for Slate 12A:1"));
        EXPECT_EQ(window->repPhotosModel()->rowCount(), c.reps);
        EXPECT_EQ(window->otherPhotosShown(), c.othersShown);
        EXPECT_EQ(window->lstOtherPhotos()->isVisible(), c.othersShown);
        EXPECT_EQ(window->cmdAdditional()->text(),
                  button(c.othersShown ? "Hide Other Photos" : "Additional Photos"));
        // With stored photos the first is selected at once; without them there is no row to
        // select.
        EXPECT_EQ(selectedRow(window->lstRepPhotos()), c.reps > 0 ? 0 : -1);
        // showAllPhotos() switches the other list on and off. It is called here only where the
        // list is hidden, so both cases go on with it shown, and the call further down hides it in
        // both.
        if (!c.othersShown)
            window->showAllPhotos();
        EXPECT_EQ(namesOf(window->allPhotos()), c.offered);
        EXPECT_EQ(window->cmdAdditional()->text(), button("Hide Other Photos"));
        window->showAllPhotos();
        EXPECT_FALSE(window->lstOtherPhotos()->isVisible());
        // Every case opens a production of its own, so this one is closed and its events are
        // handled first; the pointer is cleared because the document is gone.
        m_document->close();
        settle();
        m_document = nullptr;
    }
}

TEST_F(RepPhotosTest, PromoteRemoveAndDiscardEachWriteAtOnce)
{
    // Nothing is stored, so the other list is open from the start, with a.jpg at row 0.
    RepPhotosWindowController* window = takeWindow({}, {"a.jpg", "b.jpg", "c.jpg"});
    ASSERT_NE(window, nullptr);
    const QString folder = takeFolder(s("12A"), 1);

    // Promote: a 432-wide copy, nothing posted; the next still is selected.
    window->lstOtherPhotos()->selectRow(0);
    QTest::mouseClick(window->cmdRep(), Qt::LeftButton);
    ASSERT_EQ(window->repPhotos().size(), 1);
    // The ID of the first promoted photo is kept, because its row is looked for again after
    // Remove.
    const qint64 first =
        value(s("SELECT TakePhotoID FROM tblTakePhoto WHERE FileName = 'a.jpg'")).toLongLong();
    // The proportions are kept: 1600 x 1200 at a width of 432 gives 432 * 1200 / 1600 = 324.
    EXPECT_EQ(QImage::fromData(storedPhoto(first), "JPEG").size(), QSize(432, 324));
    EXPECT_TRUE(posted.isEmpty());
    EXPECT_EQ(namesOf(window->allPhotos()), (QStringList{s("b.jpg"), s("c.jpg")}));
    // a.jpg has left the list, so row 0 is now b.jpg.
    EXPECT_EQ(selectedRow(window->lstOtherPhotos()), 0);

    // Discard asks, then deletes the file; No keeps it.
    struct Answer {
        // The number of the button pressed in the alert: 1 for No, 2 for Yes. kept tells whether
        // the file or the row is still there afterwards.
        int answer;
        bool kept;
    };
    for (const Answer& a : {Answer{1, true}, Answer{2, false}}) {
        // Clears the alert of the round before, so that the count of one below is this round's
        // alone.
        forgetRequests();
        answerAlerts({a.answer});
        // The list is b.jpg, c.jpg, so row 1 is the still whose file is checked; it is selected
        // again in each round.
        window->lstOtherPhotos()->selectRow(1);
        QTest::mouseClick(window->cmdDiscard(), Qt::LeftButton);
        ASSERT_EQ(alerts().size(), 1);
        EXPECT_EQ(alerts().first().title, LocalizedStrings::text("MESSAGE1020TITLE"));
        EXPECT_EQ(alerts().first().message, LocalizedStrings::text("MESSAGE1020"));
        EXPECT_EQ(QFile::exists(folder + s("/c.jpg")), a.kept) << a.answer;
    }
    EXPECT_EQ(namesOf(window->allPhotos()), QStringList{s("b.jpg")});

    // The last still promoted: the list hides and the new photo is selected.
    window->lstOtherPhotos()->selectRow(0);
    QTest::mouseClick(window->cmdRep(), Qt::LeftButton);
    EXPECT_EQ(window->repPhotos().size(), 2);
    EXPECT_FALSE(window->otherPhotosShown());
    EXPECT_FALSE(window->cmdRep()->isVisible());
    EXPECT_EQ(selectedRow(window->lstRepPhotos()), 1);
    // The picture shown has the size of the still's file, not that of the stored copy.
    EXPECT_EQ(window->imgImage()->image().size(), QSize(1600, 1200));

    // Remove asks MESSAGE68 (No 1, Yes 2); Yes deletes the row, posts the take, offers the still again.
    for (const Answer& a : {Answer{1, true}, Answer{2, false}}) {
        forgetRequests();
        answerAlerts({a.answer});
        // Row 0 is a.jpg, the photo promoted first, whose ID is in first.
        window->lstRepPhotos()->selectRow(0);
        QTest::mouseClick(window->cmdRemove(), Qt::LeftButton);
        ASSERT_EQ(alerts().size(), 1);
        EXPECT_EQ(alerts().first().title, LocalizedStrings::text("MESSAGE68TITLE"));
        EXPECT_EQ(alerts().first().message, LocalizedStrings::text("MESSAGE68"));
        EXPECT_EQ(value(s("SELECT COUNT(*) FROM tblTakePhoto WHERE TakePhotoID = ?"), {first}).toLongLong(),
                  a.kept ? 1 : 0);
    }
    // The list was never cleared, so one entry means that both promotions, both Discard rounds and
    // the refused Remove posted nothing.
    ASSERT_EQ(posted.size(), 1);
    // The take's ID travels as text, not as a number.
    EXPECT_EQ(posted.first(), (QVariantMap{{s("TakeID"), s("42")}}));
    EXPECT_EQ(window->repPhotos().size(), 1);
    // The other list had hidden itself when it ran empty; with a still to offer it comes back
    // without a click.
    EXPECT_TRUE(window->otherPhotosShown());
    EXPECT_EQ(namesOf(window->allPhotos()), QStringList{s("a.jpg")});
    // Remove deletes the database row only. The file stays, which is why the still can be offered
    // again.
    EXPECT_TRUE(QFile::exists(folder + s("/a.jpg")));
}

TEST_F(RepPhotosTest, TheOnlyStillPromotedIsShownAsTheSelectedPhoto)
{
    // One click both adds the first representative photo and empties the other list, so the
    // selection has to go from no row at all to row 0.
    RepPhotosWindowController* window = takeWindow({}, {"a.jpg"});
    ASSERT_NE(window, nullptr);
    window->lstOtherPhotos()->selectRow(0);
    QTest::mouseClick(window->cmdRep(), Qt::LeftButton);
    EXPECT_FALSE(window->otherPhotosShown());
    EXPECT_EQ(selectedRow(window->lstRepPhotos()), 0);
    EXPECT_EQ(window->imgImage()->image().size(), QSize(1600, 1200));
}

TEST_F(RepPhotosTest, ASceneShowsItsCircledTakesOnceEachInFaceSheetOrder)
{
    // Set inside the lambda, as the ID is known only once the scene is added, and used afterwards
    // to open the window.
    qint64 scene = 0;
    openProduction([&](ScriptFixture& f) {
        const qint64 typeA = f.addCameraType(s("A"), 1);
        const qint64 typeB = f.addCameraType(s("B"), 2);
        const qint64 day = f.addShootDay(1, 0, s("Day 1"));
        scene = f.addScene(s("5"), 1);
        const qint64 otherScene = f.addScene(s("6"), 2);
        // All clips share one day, so only the time of day and the status tell them apart.
        const auto clip = [](const char* start, const char* status) {
            fixture::ClipValues values;
            values.start = s("03/15/2026 ") + s(start);
            values.status = s(status);
            return values;
        };
        // Shot 5A is listed first but was shot after 5B.
        const auto shot5A = f.addShotWithCameras(day, s("5A"), {typeA, typeB}, {scene});
        const auto shot5B = f.addShotWithCameras(day, s("5B"), {typeA}, {scene});
        // Shot 6 belongs to the other scene; its circled take must not turn up in this one.
        const auto shot6 = f.addShotWithCameras(day, s("6"), {typeA}, {otherScene});
        const qint64 a1 = f.addTakeWithClips(shot5A, 1, {clip("10:00:00", "Circle")}).takeID;
        // Active and not circled, so 5A:2 is missing from the list although it has a photo.
        const qint64 a2 = f.addTakeWithClips(shot5A, 2, {clip("10:05:00", "Active")}).takeID;
        // Circled on both cameras: listed once.
        const qint64 a3 =
            f.addTakeWithClips(shot5A, 3, {clip("10:10:00", "Circle"), clip("10:10:00", "Circle")}).takeID;
        // Shot at 09:00, an hour before the first take of 5A, so 5B:1 leads the list.
        const qint64 b1 = f.addTakeWithClips(shot5B, 1, {clip("09:00:00", "Circle")}).takeID;
        const qint64 c1 = f.addTakeWithClips(shot6, 1, {clip("11:00:00", "Circle")}).takeID;
        // All five takes get a photo, so that a missing one can only have been left out for its
        // status or its scene.
        addRepPhoto(f, a1, "a1.jpg");
        addRepPhoto(f, a2, "a2.jpg");
        addRepPhoto(f, a3, "a3.jpg");
        addRepPhoto(f, b1, "b1.jpg");
        addRepPhoto(f, c1, "c1.jpg");
    });
    ASSERT_NE(m_document, nullptr);
    m_document->showPhotosForSceneID(scene);
    settle();
    auto* window = windowOf<RepPhotosWindowController>(m_document);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isSceneMode());
    // Five photos come down to three rows: a2 is not circled, c1 is in the other scene, and a3
    // counts once for its two circled clips.
    QStringList labels;
    for (int row = 0; row < window->repPhotosModel()->rowCount(); ++row)
        labels << window->repPhotosModel()->rowAt(row)->shotDescriptionTakeNumber;
    EXPECT_EQ(labels, (QStringList{s("5B:1"), s("5A:1"), s("5A:3")}));
    EXPECT_EQ(window->window()->windowTitle(), s("Pilot: Circle Take Photos for Scene: 5"));
    EXPECT_EQ(window->lblTitle()->text(), LocalizedStrings::text("Representative for Scene"));
    // In scene mode the photos are only looked at, so the buttons for adding and removing are off.
    EXPECT_FALSE(window->cmdAdditional()->isEnabled());
    EXPECT_FALSE(window->cmdRemove()->isEnabled());
    EXPECT_EQ(selectedRow(window->lstRepPhotos()), 0);
}
