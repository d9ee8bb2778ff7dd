#pragma once

// Recording stand-ins for the shot, video and timecode grab windows: the tests have no capture
// device and no shot window of their own.
#include "AppTestSupport.h"
#include "Shared_Classes/Database_Classes/ShotScene.h"
#include "app/AppController.h"
#include "app/Document.h"
#include "platform/widgets/WindowController.h"
#include "ui/DocumentWindowKinds.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <functional>

// A shot window with the application's menus, which tells the application when it becomes key or
// closes, as the real one does. rollCamera starts a take of the tag's kind or cuts the rolling one.
class FakeShotWindow : public WindowController, public ShotWindowKind
{
public:
    explicit FakeShotWindow(AppController& application)
        : WindowController(QStringLiteral("ShotWindowController"))
    {
        auto* window = new QMainWindow;
        window->setMenuBar(application.makeMenuBar(window));
        window->resize(480, 320);
        setWindow(window);
        connect(this, &WindowController::windowDidBecomeKey, this,
                [this, &application] { application.newShotWindowBecameKey(this); });
        connect(this, &WindowController::windowWillClose, this,
                [this, &application] { application.shotWindowClosing(this); });
    }

    QList<std::shared_ptr<ShotScene>> scenesInShot() const override { return {}; }
    void refreshShot() override {}
    bool videoIsLive() const override { return live; }
    void setVideoIsLive(bool isLive) override { live = isLive; }
    bool takeRolling() const override { return rolling != 0; }
    int takeTypeRolling() const override { return rolling; }
    void rollCamera(int tag) override
    {
        rolls << tag;
        rolling = rolling == tag ? 0 : tag;
    }
    void capturePhoto() override { ++captures; }
    void updateCameraRoll(const std::shared_ptr<CameraRoll>& roll, qint64 cameraTypeID) override
    {
        cameraRolls << qMakePair(roll.get(), cameraTypeID);
    }
    void updateSoundRoll(const QString& soundRoll) override { soundRolls << soundRoll; }

    bool live = false;
    int rolling = 0;
    QList<int> rolls;
    int captures = 0;
    QList<QPair<CameraRoll*, qint64>> cameraRolls;
    QStringList soundRolls;
};

// A video window that writes what is asked of it to a log the test keeps.
class FakeVideoWindow : public WindowController, public VideoWindowKind
{
public:
    explicit FakeVideoWindow(QStringList& log)
        : WindowController(QStringLiteral("VideoWindowController")), m_log(log)
    {
        setWindow(new QWidget);
        window()->resize(320, 240);
        connect(this, &WindowController::closed, this, [this] { m_log << QStringLiteral("closed"); });
    }

    void show() override { showWindow(); }
    void hide() override { window()->hide(); }
    bool isVisible() const override { return window()->isVisible(); }
    void setSelectedVideoDevice(const QByteArray& deviceID) override
    {
        m_log << (deviceID.isEmpty() ? QStringLiteral("device:none") : QStringLiteral("device:") + deviceID);
        if (onDeviceChange)
            onDeviceChange();
    }
    void capturePhotoToFile(const QString& path) override { m_log << QStringLiteral("capture:") + path; }

    std::function<void()> onDeviceChange;

private:
    QStringList& m_log;
};

// A grab window whose modal run is the test's function.
class FakeGrabWindow : public WindowController, public GrabTimecodeWindowKind
{
public:
    explicit FakeGrabWindow(std::function<void(FakeGrabWindow&)> run)
        : WindowController(QStringLiteral("GrabTimecodeWindowController")), m_run(std::move(run))
    {
        setWindow(new QWidget);
    }
    void runModal() override
    {
        window()->show();
        if (m_run)
            m_run(*this);
        window()->hide();
    }

private:
    std::function<void(FakeGrabWindow&)> m_run;
};

// The fixture of the tests that use the stand-ins: the window makers are the test's for its
// length, and every video window made is kept (weakly) with one log of what was asked of them.
class LiveVideoTest : public AppTest
{
protected:
    void TearDown() override
    {
        AppController::setVideoWindowMaker({});
        AppController::setGrabTimecodeWindowMaker({});
        AppTest::TearDown();
    }

    void registerVideoWindows()
    {
        AppController::setVideoWindowMaker([this] {
            auto* window = new FakeVideoWindow(log);
            videoWindows << window;
            return window;
        });
    }

    void registerGrabWindow(std::function<void(FakeGrabWindow&)> run)
    {
        AppController::setGrabTimecodeWindowMaker([run] { return new FakeGrabWindow(run); });
    }

    Document* openProduction(const char* name = "Video.corvina")
    {
        return open(makeProduction(QString::fromLatin1(name)));
    }

    FakeShotWindow* addShotWindow(Document* document)
    {
        auto* window = new FakeShotWindow(app());
        document->addWindowController(window);
        return window;
    }

    // Shows the window and waits until it is the active window (and has said so).
    static void makeKey(WindowController* controller)
    {
        controller->showWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(controller->window()));
        settle();
    }

    FakeVideoWindow* video() { return dynamic_cast<FakeVideoWindow*>(app().videoWindowController()); }
    QAction* item(const char* name) { return app().action(QString::fromLatin1(name)); }

    QStringList log;
    QList<QPointer<FakeVideoWindow>> videoWindows;
};
