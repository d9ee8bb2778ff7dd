// The shot window's still capture on a real document with the live video feed on: where the still
// is filed, and when it is not taken.
#include "EditorWindowsTestSupport.h"
#include "app/AppController.h"
#include "app/Document.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/core/UserDefaults.h"
#include "shotlog/ShotWindowController.h"
#include "ui/DocumentWindowKinds.h"
#include "ui/TimecodeClock.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace
{

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// The live video window without a device: it keeps the paths it is asked to write stills to.
class StillRecorder : public WindowController, public VideoWindowKind
{
public:
    // The list is held by reference, so what is recorded stays readable in the test whichever
    // object owns this controller. The list has to outlive it.
    explicit StillRecorder(QStringList& stills)
        : WindowController(QStringLiteral("VideoWindowController")), m_stills(stills)
    {
        // show, hide and isVisible all go through window(), so a plain widget has to be in place
        // from construction.
        setWindow(new QWidget);
    }
    void show() override { showWindow(); }
    void hide() override { window()->hide(); }
    bool isVisible() const override { return window()->isVisible(); }
    void setSelectedVideoDevice(const QByteArray&) override {}
    void capturePhotoToFile(const QString& path) override { m_stills << path; }

private:
    QStringList& m_stills;
};

} // namespace

class CapturePhotoTest : public EditorWindowsTest
{
protected:
    // Both hooks are static and would carry over into the next test. The maker also captures a
    // list local to the test body, so it must not stay installed once that body has returned.
    void TearDown() override
    {
        AppController::setVideoWindowMaker({});
        TimecodeClock::setNow({});
        EditorWindowsTest::TearDown();
    }
};

TEST_F(CapturePhotoTest, AStillIsFiledUnderItsTakeOnlyWhileTheVideoIsLive)
{
    qint64 takeID = 0;
    openProduction([&](ScriptFixture& f) {
        const qint64 typeA = f.addCameraType(s("A"), 1);
        const qint64 day = f.addShootDay(1, 0, s("Day 1"));
        const qint64 scene = f.addScene(s("12"), 1);
        f.addScriptPart(scene, 1);
        const auto shot = f.addShotWithCameras(day, s("12A/3"), {typeA}, {scene});
        f.addCameraLine(shot.cameraIDs.first(), 0);
        takeID = f.addTakeWithClips(shot, 4, {fixture::ClipValues{}}).takeID;
    });
    ASSERT_NE(m_document, nullptr);
    const QString root = home() + s("/Corvina Data");
    UserDefaults::setValue(s("pickListFileLocation"), QString(root + s("/CorvinaPreferences.db")));
    // A fixed clock makes the time part of the file name predictable: 2 March 2024, 14:05:09
    // becomes 20240302140509.
    TimecodeClock::setNow([] { return QDateTime(QDate(2024, 3, 2), QTime(14, 5, 9)); });
    QStringList stills;
    AppController::setVideoWindowMaker([&stills] { return new StillRecorder(stills); });

    // QPointer turns null if the window is deleted, so the assertion below covers both a failed
    // cast and a window that is already gone.
    QPointer<ShotWindowController> window =
        qobject_cast<ShotWindowController*>(m_document->openShotWindow(takeID, nullptr, 1));
    ASSERT_TRUE(window);
    window->showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window->window()));
    app().perform(app().action(s("menuLiveVideoFeed")));
    settle();
    ASSERT_TRUE(window->videoIsLive());

    window->capturePhoto();
    // The slash in slate 12A/3 becomes a dash, since it would otherwise split the folder name in
    // two. The file name is the slate 12A-3, the take as 004, then the clock's digits.
    const QString folder = root + s("/Film/12A-3/4");
    EXPECT_EQ(stills, QStringList{folder + s("/12A-300420240302140509.jpg")});
    EXPECT_TRUE(QDir(folder).exists());

    // Not live: no still.
    window->setVideoIsLive(false);
    window->capturePhoto();
    EXPECT_EQ(stills.size(), 1);

    // A folder that cannot be made: the user is told, and no still is taken.
    window->setVideoIsLive(true);
    // rmdir removes only an empty folder, so the take folder goes first. A plain file then takes
    // the slate folder's name, and no take folder can be created beneath it.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    QDir().rmdir(root + s("/Film/12A-3"));
    QFile blocker(root + s("/Film/12A-3"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Alerts from earlier steps must not count towards the single one expected below.
    forgetRequests();
    window->capturePhoto();
    EXPECT_EQ(stills.size(), 1);
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().first().message, LocalizedStrings::text("PHOTONOTSAVED").arg(folder));
    EXPECT_EQ(alerts().first().title, LocalizedStrings::text("PHOTONOTSAVEDTITLE"));
    app().perform(app().action(s("menuLiveVideoFeed")));
    settle();
}
