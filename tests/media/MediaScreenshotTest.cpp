// The media windows as the user sees them, saved into the build tree's screenshots folder: the
// live video on the test pattern, the timecode grab, the import with three rows, the navigator,
// the representative photos and the viewer on a PDF.
#include "MediaTestSupport.h"
#include "Shared_Classes/Database_Classes/Attachment.h"
#include "app/AppController.h"
#include "app/Document.h"
#include "media/DrawingWindowController.h"
#include "media/GrabPhotosWindowController.h"
#include "media/GrabTimecodeWindowController.h"
#include "media/PhotoNavigatorWindowController.h"
#include "media/RepPhotosWindowController.h"
#include "media/VideoWindowController.h"
#include "platform/widgets/FilePanel.h"
#include "platform/widgets/capture/TestPatternSource.h"
#include "support/Screenshot.h"

#include <QCheckBox>
#include <QDialog>
#include <QMainWindow>
#include <QPointer>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace mediatest;

// Builds one production and takes the media windows through it in a single test, since later
// pictures need what earlier steps leave behind: the running feed supplies the still for the
// timecode grab, and the saved import files the photos that the navigator shows. shoot() gives
// each window its size, waits until it is on screen, saves the picture and checks that it is not
// blank.
class MediaScreenshotTest : public MediaTest
{
protected:
    void SetUp() override
    {
        MediaTest::SetUp();
        VideoWindowController::setCaptureSourceMaker([] { return std::make_unique<TestPatternSource>(); });
        AppController::setVideoWindowMaker([] { return new VideoWindowController; });
    }
    void TearDown() override
    {
        // These two windows are made with new by the test itself, so it deletes them. The viewer
        // was built on the document's production and goes before the base class tears down.
        delete m_grab.data();
        delete m_viewer.data();
        if (app().videoWindowController())
            app().menuLiveVideoFeed(nullptr);
        settle();
        FilePanel::setFilesResponder({});
        AppController::setVideoWindowMaker({});
        VideoWindowController::setCaptureSourceMaker({});
        MediaTest::TearDown();
    }
    static void shoot(QWidget* window, QSize size, const char* name)
    {
        window->resize(size);
        window->show();
        // A failed ASSERT returns only from shoot(), so the test records the failure and carries
        // on with the next window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        settle();
        const QImage saved = screenshot::save(*window, s("media/") + s(name));
        ASSERT_FALSE(saved.isNull()) << name;
        // A blank or barely painted window has very few colours; more than four shows that real
        // content was drawn.
        EXPECT_GT(screenshot::colours(saved), 4) << name;
    }

    QPointer<GrabTimecodeWindowController> m_grab;
    QPointer<DrawingWindowController> m_viewer;
};

TEST_F(MediaScreenshotTest, TheMediaWindows)
{
    qint64 takeID = 0;
    openProduction([&](ScriptFixture& f) {
        const qint64 day = f.addShootDay(1, 0, s("Day 1"));
        const qint64 shot = f.addShot(day, s("12A"));
        // The dates put the month first, so this is 4 March, the day given to the photos below.
        // The ten-minute gaps between takes keep the matching by time unambiguous.
        addTimedTake(f, shot, 1, "03/04/2024 10:00:00", "03/04/2024 10:10:00");
        addTimedTake(f, shot, 2, "03/04/2024 10:20:00", "03/04/2024 10:30:00");
        takeID = addTimedTake(f, f.addShot(day, s("14")), 1, "03/04/2024 11:00:00", "03/04/2024 11:10:00");
        addRepPhoto(f, takeID, "rep.jpg", {432, 324});
    });
    ASSERT_NE(m_document, nullptr);

    // The live video on the test pattern, a few frames in.
    app().menuLiveVideoFeed(nullptr);
    auto* video = dynamic_cast<VideoWindowController*>(app().videoWindowController());
    ASSERT_NE(video, nullptr);
    QTest::qWait(400);
    shoot(video->window(), {720, 560}, "live-video");

    // The timecode grab over a still.
    m_grab = new GrabTimecodeWindowController;
    // Needs the live video still running, which is why the feed is closed only after this window's
    // picture is saved.
    m_grab->capturePhoto();
    shoot(m_grab->dialog(), m_grab->dialog()->size(), "grab-timecode");
    app().menuLiveVideoFeed(nullptr);

    // The import with three rows: two matched, one without a take.
    const QString pictures = home() + s("/Pictures/");
    const QDate day(2024, 3, 4);
    // 10:05 falls in the first take of 12A (10:00 to 10:10) and 10:25 in its second (10:20 to
    // 10:30). 12:00 lies after the last take ended at 11:10, so c.jpg stays without one.
    writeJpeg(pictures + s("a.jpg"), {640, 480}, QDateTime(day, QTime(10, 5)));
    writeJpeg(pictures + s("b.jpg"), {640, 480}, QDateTime(day, QTime(10, 25)));
    writeJpeg(pictures + s("c.jpg"), {640, 480}, QDateTime(day, QTime(12, 0)));
    const QStringList files = {pictures + s("a.jpg"), pictures + s("b.jpg"), pictures + s("c.jpg")};
    // Answers the file panel in place of a user, who would otherwise have to choose the files. The
    // list is captured by value, so the responder does not depend on the local variable.
    FilePanel::setFilesResponder([files](const FilePanelRequest&) { return files; });
    m_document->grabPhotos();
    auto* import = windowOf<GrabPhotosWindowController>(m_document);
    ASSERT_NE(import, nullptr);
    import->showWindow();
    settle();
    // The picture is meant to show three rows, so a missing file ends the test here.
    ASSERT_EQ(import->photoFiles().size(), 3);
    import->lstPhotos()->selectRow(0);
    shoot(import->window(), {900, 560}, "grab-photos");
    import->chkDeleteSourcePhotos()->setChecked(false);
    import->save();
    // Lets the import finish its work before the navigator is opened on the folders.
    settle();

    // The navigator on the filed stills, and the representative photos of take 14:1.
    writeJpeg(takeFolder(s("14"), 1) + s("/rep.jpg"), {640, 480}, QDateTime(day, QTime(11, 5)));
    // rep.jpg bears the name recorded as the take's representative photo, while other.jpg is only
    // a file in the folder. showAllPhotos() below asks for both kinds.
    writeJpeg(takeFolder(s("14"), 1) + s("/other.jpg"), {640, 480}, QDateTime(day, QTime(11, 6)));
    auto* navigator = openThroughMenu<PhotoNavigatorWindowController>(m_document, "photoNavigator");
    ASSERT_NE(navigator, nullptr);
    shoot(navigator->window(), {1000, 640}, "photo-navigator");
    m_document->showPhotosForTakeID(takeID);
    settle();
    auto* photos = windowOf<RepPhotosWindowController>(m_document);
    ASSERT_NE(photos, nullptr);
    photos->showAllPhotos();
    shoot(photos->window(), {800, 600}, "representative-photos");

    // The viewer on a two-page PDF attachment.
    sqlite3_exec(
        m_document->database(),
        QStringLiteral("INSERT INTO tblAttachment (AttachmentID, Title, ObjectType, FileName, Object) "
                       "VALUES (1, 'Floor plan', 4, 'plan.pdf', X'%1')")
            .arg(QString::fromLatin1(letterPdf(2).toHex()))
            .toUtf8()
            .constData(),
        nullptr, nullptr, nullptr);
    // Refers to the row by its id, 1, so the insert has to come first. The PDF went in as a
    // hexadecimal blob literal, because its raw bytes could not stand in the SQL text.
    m_viewer = new DrawingWindowController(s(DrawingWindowController::WindowNibName),
                                           m_document->currentProduction(),
                                           std::make_shared<Attachment>(1, m_document->currentProduction()));
    shoot(m_viewer->window(), {700, 800}, "attachment-viewer");
}
