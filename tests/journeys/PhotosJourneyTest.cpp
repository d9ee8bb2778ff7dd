// The photo road as a new user walks it, on a camera that is the test pattern: the live video
// window, the timecode set from a still of it, stills captured while a take rolls, the take's
// representative photos made, removed and discarded from its Photos button, the photo navigator,
// and pictures from the disk filed into their take by Grab Photos. Every window is reached through
// the program's own menus, buttons and clicks.
// The journey needs the journeys' fixture beside it; without it the file compiles to nothing.
#if __has_include("JourneySupport.h")
#include "JourneySupport.h"
#include "app/AppController.h"
#include "app/Document.h"
#include "media/GrabPhotosWindowController.h"
#include "media/GrabTimecodeWindowController.h"
#include "media/PhotoListModel.h"
#include "media/PhotoNavigatorWindowController.h"
#include "media/RepPhotosWindowController.h"
#include "media/VideoPreviewView.h"
#include "media/VideoWindowController.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/widgets/FilePanel.h"
#include "platform/widgets/capture/TestPatternSource.h"
#include "queries/PhotoTree.h"
#include "revisions/PDFImportWindowController.h"
#include "revisions/ScriptRevisionsWindowController.h"
#include "shootdays/DayClipListModel.h"
#include "shootdays/ShootDaysWindowController.h"
#include "shotlog/ClipNotesWindowController.h"
#include "shotlog/ShotWindowController.h"
#include "shotlog/ShotWindowTables.h"
#include "shotlog/TakeTableModel.h"
#include "support/TestDatabases.h"
#include "ui/DualTableViewScrollView.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <sqlite3.h>

namespace
{

using journey::JourneyTest;

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

class PhotosJourney : public JourneyTest
{
protected:
    void SetUp() override
    {
        JourneyTest::SetUp();
        // The program's own makers, as its start-up registers them, on the test pattern's camera.
        VideoWindowController::setCaptureSourceMaker([] { return std::make_unique<TestPatternSource>(); });
        AppController::setVideoWindowMaker([] { return new VideoWindowController; });
        AppController::setGrabTimecodeWindowMaker([] { return new GrabTimecodeWindowController; });
    }
    void TearDown() override
    {
        FilePanel::setFilesResponder({});
        JourneyTest::TearDown();
        AppController::setGrabTimecodeWindowMaker({});
        AppController::setVideoWindowMaker({});
        VideoWindowController::setCaptureSourceMaker({});
    }

    // What the production file holds, read through a connection of the test's own.
    static QList<QVariantList> fileRows(const Document* document, const QString& sql)
    {
        sqlite3* db = testdb::open(document->thisFileName(), true);
        const QList<QVariantList> rows = testdb::rows(db, sql);
        testdb::close(db);
        return rows;
    }
    // The JPEG files below a folder, by name.
    static QStringList stillsBelow(const QString& folder)
    {
        QStringList names;
        QDirIterator it(folder, {s("*.jpg")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            names << QFileInfo(it.next()).fileName();
        names.sort();
        return names;
    }

    // The journeys' script imported through Production > Script Revisions: Add, the description
    // typed, Import, the open panel, the PDF sheet from page 2, the preview and the closing alert,
    // then Done.
    bool importScript(Document* document)
    {
        const journey::Screenplay script = journey::writeScreenplay(documentsFolder());
        if (!choose(document->window(), s("Production > Script Revisions")))
            return false;
        auto* revisions = windowOf<ScriptRevisionsWindowController>(document);
        if (!revisions || !QTest::qWaitForWindowExposed(revisions->window()) ||
            !click(revisions->cmdRevisionAdd()))
            return false;
        QLineEdit* description = nullptr;
        if (!waitUntil([&] { return (description = qobject_cast<QLineEdit*>(QApplication::focusWidget())); },
                       3000))
            return false;
        QTest::keyClicks(description, s("white"));
        QTest::keyClick(description, Qt::Key_Return);
        settle();
        answerPanel(script.path);
        answerDialog(s(PDFImportWindowController::WindowNibName), [this](QDialog& dialog) {
            auto& sheet = static_cast<PDFImportWindowController&>(dialog);
            typeInto(sheet.tfPage(), s("2"), false);
            click(sheet.cmdProceed());
            return dialog.result();
        });
        answerDialog(s("FullScriptWindowController"), [this](QDialog& dialog) {
            click(&dialog, "cmdProceed");
            return dialog.result();
        });
        answerAlert(1);
        if (!click(revisions->cmdRevisionImport()) || !waitUntil([&] { return !alerts().isEmpty(); }, 60000))
            return false;
        settle();
        expectAllAnswered();
        return click(revisions->cmdDone());
    }
};

TEST_F(PhotosJourney, StillsOfATakeBecomeItsPhotosAndPicturesFromTheDiskJoinThem)
{
    pinClock(QDateTime(QDate(2024, 5, 6), QTime(8, 0)));
    Document* document = newProduction(s("Photos.corvina"));
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(importScript(document));

    // A shoot day, shooting started on it with one camera.
    ASSERT_TRUE(choose(document->window(), s("Production > Shoot Days")));
    auto* days = windowOf<ShootDaysWindowController>(document);
    ASSERT_NE(days, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(days->window()));
    ASSERT_TRUE(click(days->window(), "cmdShootDayAdd"));
    ASSERT_TRUE(click(days->window(), "cmdStartShooting"));
    auto* shot = windowOf<ShotWindowController>(document);
    ASSERT_NE(shot, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shot->window()));
    auto* slate = shot->outlet<QLineEdit>("tfSHSlates");
    ASSERT_NE(slate, nullptr);
    ASSERT_TRUE(typeInto(slate, s("12A")));
    ASSERT_TRUE(typeInto(shot->outlet<QLineEdit>("tfSHSceneNumber"), s("1")));
    ASSERT_TRUE(click(shot->window(), "cmdAddCameraToShot"));
    step(shot->window(), s("shot-window"));
    const QString photoRoot = PhotoTree::photoRoot(*document->currentProduction());

    // Video > Grab Live Video Feed: the test pattern, running.
    ASSERT_TRUE(choose(document->window(), s("Video > Grab Live Video Feed")));
    auto* video = dynamic_cast<VideoWindowController*>(app().videoWindowController());
    ASSERT_NE(video, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(video->window()));
    ASSERT_TRUE(waitUntil([&] { return !video->previewView()->frame().isNull(); }, 5000));
    step(video->window(), s("live-video"));

    // Video > Set Timecode: 25 fps, a still captured, the timecode it shows typed, Set.
    answerDialog(s("GrabTimecodeWindowController"), [this](QDialog& dialog) {
        step(&dialog, s("set-timecode"));
        click(&dialog, "optType25");
        click(&dialog, "cmdCapture");
        waitUntil([&] { return dialog.findChild<QLineEdit*>(s("tfHours"))->isEnabled(); }, 6000);
        step(&dialog, s("timecode-still"));
        typeInto(dialog.findChild<QLineEdit*>(s("tfHours")), s("10"));
        typeInto(dialog.findChild<QLineEdit*>(s("tfMinutes")), s("0"));
        typeInto(dialog.findChild<QLineEdit*>(s("tfSeconds")), s("0"));
        typeInto(dialog.findChild<QLineEdit*>(s("tfFrames")), s("12"));
        step(&dialog, s("timecode-typed"));
        click(&dialog, "cmdSet");
        return dialog.result();
    });
    answerAlert(1, s("Timecode"));
    ASSERT_TRUE(choose(document->window(), s("Video > Set Timecode")));
    expectAllAnswered();
    ASSERT_FALSE(alerts().isEmpty());
    EXPECT_EQ(alerts().constLast().message, s("Timecode has been set."));
    step(document->window(), s("timecode-set"));

    // ROLL, two stills from Shot > Capture Photo, CUT.
    advanceClock(20);
    ASSERT_TRUE(click(shot->window(), "cmdRollTake"));
    ASSERT_TRUE(shot->videoIsLive());
    for (int still = 1; still <= 2; ++still) {
        advanceClock(5);
        settle(250);
        ASSERT_TRUE(choose(shot->window(), s("Shot > Capture Photo")));
        ASSERT_TRUE(waitUntil([&] { return stillsBelow(photoRoot).size() == still; }, 5000)) << still;
    }
    step(shot->window(), s("rolling-with-stills"));
    advanceClock(20);
    answerDialog(s(ClipNotesWindowController::WindowNibName), [this](QDialog& dialog) {
        click(&dialog, "cmdDone");
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(click(shot->window(), "cmdRollTake"));
    expectAllAnswered();
    const QStringList stills = stillsBelow(photoRoot);
    ASSERT_EQ(stills.size(), 2);
    EXPECT_TRUE(stills.first().startsWith(s("12A001")));

    // The take's Photos button offers its stills (SELECT) and opens the representative photos.
    QTableView* takes = shot->tables()->view(TakeTable::ThisSlate);
    const int photosColumn = shot->tables()->model(TakeTable::ThisSlate)->columnForId(s("showPhotos"));
    ASSERT_EQ(takes->model()->rowCount(), 1);
    EXPECT_EQ(takes->model()->index(0, photosColumn).data().toString(), LocalizedStrings::text("SELECT"));
    ASSERT_TRUE(clickRow(takes, 0, photosColumn));
    auto* photos = windowOf<RepPhotosWindowController>(document);
    ASSERT_NE(photos, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(photos->window()));
    EXPECT_EQ(photos->cmdAdditional()->text(), LocalizedStrings::text("Hide Other Photos"));
    ASSERT_EQ(photos->otherPhotosModel()->rowCount(), 2);
    step(photos->window(), s("take-photos"));

    // The first still made representative; the second discarded from the disk.
    ASSERT_TRUE(clickRow(photos->lstOtherPhotos(), 0));
    ASSERT_TRUE(click(photos->cmdRep()));
    ASSERT_EQ(photos->repPhotosModel()->rowCount(), 1);
    ASSERT_TRUE(clickRow(photos->lstOtherPhotos(), 0));
    answerAlert(2, LocalizedStrings::text("MESSAGE1020TITLE"));
    ASSERT_TRUE(click(photos->cmdDiscard()));
    EXPECT_EQ(stillsBelow(photoRoot), QStringList{stills.first()});
    step(photos->window(), s("representative-made"));
    // Removed, the still is offered again; made representative once more.
    ASSERT_TRUE(clickRow(photos->lstRepPhotos(), 0));
    answerAlert(2, LocalizedStrings::text("MESSAGE68TITLE"));
    ASSERT_TRUE(click(photos->cmdRemove()));
    EXPECT_EQ(photos->repPhotosModel()->rowCount(), 0);
    ASSERT_EQ(photos->otherPhotosModel()->rowCount(), 1);
    ASSERT_TRUE(clickRow(photos->lstOtherPhotos(), 0));
    ASSERT_TRUE(click(photos->cmdRep()));
    expectAllAnswered();
    const auto stored = fileRows(document, s("SELECT FileName, length(Photo) FROM tblTakePhoto"));
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().at(0).toString(), stills.first());
    EXPECT_GT(stored.first().at(1).toInt(), 1000);
    step(photos->window(), s("representative-again"));
    photos->window()->close();
    settle();

    // Production > Grab Photos…: a picture taken during the take and one taken later.
    const QString pictures = home() + s("/Pictures");
    QDir().mkpath(pictures);
    const auto picture = [&](const char* name, const QDateTime& taken) {
        const QString path = pictures + QLatin1Char('/') + s(name);
        QImage image(800, 600, QImage::Format_RGB32);
        image.fill(QColor(40, 90, 160));
        EXPECT_TRUE(image.save(path, "JPEG"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadWrite));
        file.setFileTime(taken, QFileDevice::FileModificationTime);
        return path;
    };
    const QDateTime rolled(QDate(2024, 5, 6), QTime(8, 0, 30));
    const QStringList chosen = {picture("set.jpg", rolled), picture("later.jpg", rolled.addSecs(3600))};
    FilePanel::setFilesResponder([chosen](const FilePanelRequest&) { return chosen; });
    ASSERT_TRUE(choose(document->window(), s("Production > Grab Photos…")));
    auto* import = windowOf<GrabPhotosWindowController>(document);
    ASSERT_NE(import, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(import->window()));
    ASSERT_TRUE(waitUntil([&] { return import->photoFiles().size() == 2; }, 5000));
    EXPECT_EQ(import->photoFiles().at(0).shotDescriptionTakeNumber, s("12A Take 1"));
    EXPECT_EQ(import->photoFiles().at(1).shotDescriptionTakeNumber, QString());
    step(import->window(), s("grab-photos"));
    ASSERT_TRUE(click(import->cmdSave()));
    settle();
    EXPECT_EQ(windowOf<GrabPhotosWindowController>(document), nullptr);
    EXPECT_EQ(stillsBelow(photoRoot), (QStringList{stills.first(), s("set.jpg")}));
    EXPECT_TRUE(QFile::exists(chosen.at(0)));

    // Production > Photo Navigator: the take, its two stills.
    ASSERT_TRUE(choose(document->window(), s("Production > Photo Navigator")));
    auto* navigator = windowOf<PhotoNavigatorWindowController>(document);
    ASSERT_NE(navigator, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(navigator->window()));
    ASSERT_EQ(navigator->takesModel()->rowCount(), 1);
    ASSERT_TRUE(clickRow(navigator->lstSlatesTakes(), 0));
    EXPECT_EQ(navigator->lblPhotoCount()->text(), s("2 Photos"));
    ASSERT_TRUE(clickRow(navigator->lstAllPhotos(), 1));
    step(navigator->window(), s("photo-navigator"));
    navigator->window()->close();

    // The shoot-days window's Photos button on the take: its representative photo.
    // (A new representative photo posts nothing, so the button still reads as when the day was shown.)
    const int dayPhotos = days->slatesModel()->columnOf(s("showPhotos"));
    ASSERT_TRUE(clickTab(days->window(), s("Slates")));
    ASSERT_TRUE(clickRow(days->lstSlates(), 0, dayPhotos));
    photos = windowOf<RepPhotosWindowController>(document);
    ASSERT_NE(photos, nullptr);
    EXPECT_EQ(photos->repPhotosModel()->rowCount(), 1);
    step(photos->window(), s("photos-from-the-day"));
    photos->window()->close();

    // Video > Disable Live Video Feed ends the feed.
    ASSERT_TRUE(choose(document->window(), s("Video > Disable Live Video Feed")));
    settle();
    EXPECT_EQ(app().videoWindowController(), nullptr);
}

} // namespace

#endif
