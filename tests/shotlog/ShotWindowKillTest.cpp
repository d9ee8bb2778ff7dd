// Nothing logged is lost when the program ends at a bad moment. A child process (this test program
// running its disabled driver) opens the production as the program does, opens the shot window on
// a take and presses ROLL and CUT when told to by lines on its stdin; the test kills it with
// SIGKILL or ends it with SIGTERM at chosen points and reads the file through its own connection.
#include "Shared_Classes/Database_Classes/Take.h"
#include "ShotLogTestSupport.h"
#include "app/AppController.h"
#include "app/Document.h"
#include "platform/core/UserDefaults.h"
#include "shotlog/ShotWindowController.h"
#include "support/ChildProcess.h"
#include "ui/AlertWindowController.h"
#include "ui/TimecodeClock.h"
#include "ui/TimecodeSettings.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

namespace
{

constexpr const char* FileVariable = "CORVINA_SHOT_CHILD_FILE";
constexpr const char* TakeVariable = "CORVINA_SHOT_CHILD_TAKE";

void say(const QByteArray& line)
{
    std::fputs(QByteArray(line + '\n').constData(), stdout);
    std::fflush(stdout);
}

int quitPipe[2] = {-1, -1};

void requestQuit(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(quitPipe[1], &byte, 1);
}

enum class Ending { Kill, Terminate };

class ShotWindowKillTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        shot = p.addSlate(QStringLiteral("12A"), {p.keys.typeA, p.keys.typeB});
        take1 = p.addTake(shot, 1, shot.cameraSettingIDs);
        for (const qint64 clip : take1.clipIDs)
            p.value(QStringLiteral("UPDATE tblClip SET RecordedTime = 5 WHERE ClipID = ?"), {clip});
        // The child opens the file alone, as the program does.
        p.dropProduction();
    }

    // Starts the child on the fixture's file and waits until its window is open.
    void startChild()
    {
        qputenv(FileVariable, QFile::encodeName(p.file().path()));
        qputenv(TakeVariable, QByteArray::number(take1.takeID));
        ASSERT_TRUE(child.start(QCoreApplication::applicationFilePath(),
                                {QStringLiteral("--gtest_also_run_disabled_tests"),
                                 QStringLiteral("--gtest_filter=ShotWindowChild.DISABLED_Drive")}));
        qunsetenv(FileVariable);
        qunsetenv(TakeVariable);
        ASSERT_EQ(child.readUntil("window"), QByteArray("window open"));
    }
    // Presses ROLL take and answers the new take's key.
    qint64 roll()
    {
        child.send("roll");
        const QByteArray line = child.readUntil("rolled");
        EXPECT_TRUE(line.startsWith("rolled ")) << line.constData();
        return line.mid(7).toLongLong();
    }
    // Presses CUT and waits until the clip-notes dialog is up.
    void cutUntilDialog()
    {
        child.send("cut");
        EXPECT_EQ(child.readUntil("dialog"), QByteArray("dialog open"));
    }
    qint64 count(const char* sql, const QVariantList& binds)
    {
        return p.value(QString::fromLatin1(sql), binds).toLongLong();
    }
    qint64 clipsOf(qint64 takeID, const char* condition)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM tblClip c JOIN tblTakeCameraSetting s ON "
                                    "c.TakeCameraSettingID = s.TakeCameraSettingID WHERE s.TakeID = ? AND %1")
                         .arg(QString::fromLatin1(condition))
                         .toUtf8()
                         .constData(),
                     {takeID});
    }
    void expectIntact()
    {
        EXPECT_EQ(p.value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    }
    // The take's clips hold what CUT writes: the end, the recorded time, the timecode out.
    void expectCut(qint64 takeID)
    {
        EXPECT_EQ(clipsOf(takeID, "c.EndDateTime <> '0001-01-01 00:00:00' AND c.EndDateTime <> '' AND "
                                  "c.RecordedTime = 10 AND c.TimeCodeOut <> ''"),
                  2);
        EXPECT_NE(
            p.value(QStringLiteral("SELECT EndDateTime FROM tblTake WHERE TakeID = ?"), {takeID}).toString(),
            QString());
    }

    ShotLogProduction p;
    fixture::ShotSetup shot;
    fixture::TakeSetup take1;
    ChildProcess child;
};

} // namespace

TEST_F(ShotWindowKillTest, KilledRightAfterRollTheFileHoldsTheNewTake)
{
    startChild();
    const qint64 takeID = roll();
    const ChildProcess::Ending ending = child.kill();
    EXPECT_EQ(ending.signal, SIGKILL);
    ASSERT_GT(takeID, take1.takeID);
    EXPECT_EQ(count("SELECT TakeNumber FROM tblTake WHERE TakeID = ?", {takeID}), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblTakeCameraSetting WHERE TakeID = ?", {takeID}), 2);
    EXPECT_EQ(clipsOf(takeID, "c.StartDateTime <> '0001-01-01 00:00:00' AND c.StartDateTime <> '' AND "
                              "c.TimeCodeIn <> ''"),
              2);
    expectIntact();
}

// A take that rolled and never cut keeps what its roll wrote; the next ROLL starts a new take
// instead of rolling it again, which would stretch its record over the time the program was gone.
TEST_F(ShotWindowKillTest, AfterAKillWhileRollingTheNextRollMakesANewTake)
{
    startChild();
    const qint64 interrupted = roll();
    EXPECT_EQ(child.kill().signal, SIGKILL);
    const QString start =
        p.value(QStringLiteral("SELECT StartDateTime FROM tblTake WHERE TakeID = ?"), {interrupted})
            .toString();

    TimecodeClock::setNow([] { return QDateTime(QDate(2024, 3, 14), QTime(10, 5, 0)); });
    TimecodeSettings::setTimecodeType(1);
    {
        ShotWindowController window(QString::fromLatin1(ShotWindowController::WindowNibName), nullptr,
                                    p.production(), interrupted, nullptr, ShotWindowController::Regular);
        window.rollCamera(1);
        ASSERT_TRUE(window.currentTake());
        const qint64 next = window.currentTake()->takeID();
        EXPECT_NE(next, interrupted);
        EXPECT_EQ(count("SELECT TakeNumber FROM tblTake WHERE TakeID = ?", {next}), 3);
        window.close();
    }
    TimecodeClock::setNow({});
    EXPECT_EQ(p.value(QStringLiteral("SELECT StartDateTime FROM tblTake WHERE TakeID = ?"), {interrupted})
                  .toString(),
              start);
    EXPECT_EQ(clipsOf(interrupted, "c.RecordedTime = 0 AND (c.EndDateTime = '' OR c.EndDateTime = "
                                   "'0001-01-01 00:00:00')"),
              2);
    expectIntact();
}

TEST_F(ShotWindowKillTest, KilledWhileTheClipNotesAreOpenTheFileHoldsTheCut)
{
    startChild();
    const qint64 takeID = roll();
    cutUntilDialog();
    EXPECT_EQ(child.kill().signal, SIGKILL);
    expectCut(takeID);
    expectIntact();
}

TEST_F(ShotWindowKillTest, TerminatedWhileRollingOrInTheDialogEndsCleanlyWithTheTakeCut)
{
    for (const bool inDialog : {false, true}) {
        SCOPED_TRACE(inDialog ? "in the clip-notes dialog" : "rolling");
        startChild();
        const qint64 takeID = roll();
        if (inDialog)
            cutUntilDialog();
        // Reported only once every document has closed.
        child.send("sigterm");
        EXPECT_EQ(child.readUntil("quit"), QByteArray("quit"));
        const ChildProcess::Ending ending = child.wait();
        EXPECT_TRUE(ending.exited);
        EXPECT_EQ(ending.exitCode, 0);
        expectCut(takeID);
        expectIntact();
    }
}

// The child's side: run only when the test above starts this program with the file to open.
TEST(ShotWindowChild, DISABLED_Drive)
{
    const QString path = qEnvironmentVariable(FileVariable);
    const qint64 takeID = qEnvironmentVariable(TakeVariable).toLongLong();
    if (path.isEmpty())
        GTEST_SKIP() << "run by ShotWindowKillTest";
    // A home beside the file, which the test removes with it.
    const QString home = QFileInfo(path).absolutePath() + QStringLiteral("/home");
    QDir().mkpath(home);
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + QStringLiteral("/.config")));
    UserDefaults::clearRegisteredDefaults();
    AlertWindowController::setResponder([](const AlertRequest&) { return 1; });
    // Every press is ten seconds after the one before.
    int presses = 0;
    const QDateTime start(QDate(2024, 3, 14), QTime(10, 0, 0));
    TimecodeClock::setNow([&] { return start.addSecs(10 * presses); });
    TimecodeSettings::setTimecodeType(1);

    AppController app;
    Document* document = app.openDocument(path);
    ASSERT_NE(document, nullptr);
    QPointer<ShotWindowController> window =
        qobject_cast<ShotWindowController*>(document->openShotWindow(takeID, nullptr, 1));
    ASSERT_TRUE(window);

    // SIGTERM ends the program as Quit does, from the main loop.
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, quitPipe), 0);
    QSocketNotifier quitNotifier(quitPipe[0], QSocketNotifier::Read);
    QObject::connect(&quitNotifier, &QSocketNotifier::activated, &app, [&app] {
        char byte = 0;
        [[maybe_unused]] const auto got = ::read(quitPipe[0], &byte, 1);
        app.quit();
    });
    std::signal(SIGTERM, requestQuit);

    QByteArray buffer;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char bytes[256];
        const ssize_t got = ::read(STDIN_FILENO, bytes, sizeof bytes);
        if (got <= 0) {
            input.setEnabled(false);
            return;
        }
        buffer.append(bytes, got);
        while (buffer.contains('\n')) {
            const QByteArray line = buffer.left(buffer.indexOf('\n'));
            buffer.remove(0, line.size() + 1);
            if (line == "sigterm") {
                ++presses;
                ::kill(::getpid(), SIGTERM);
            } else if (window && (line == "roll" || line == "cut")) {
                ++presses;
                if (line == "cut")
                    QTimer::singleShot(0, [] {
                        if (qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                            say("dialog open");
                    });
                window->rollCamera(1);
                if (line == "roll" && window && window->currentTake())
                    say("rolled " + QByteArray::number(window->currentTake()->takeID()));
            }
        }
    });
    say("window open");
    QApplication::exec();
    say("quit");
    std::_Exit(0);
}
