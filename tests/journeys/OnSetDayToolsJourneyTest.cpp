// The on-set day as a new user meets it, from the production window to the shot window: the
// timecode clock set by hand where no camera feeds the live video, the Edit menu's undo of the
// pane's line and its cut, copy and paste in the fields, and a first-shot mail that cannot be
// handed over, told once the take is cut. Every window is reached through the program's menus,
// buttons and keys.
#include "JourneySupport.h"
#include "app/AppController.h"
#include "app/Document.h"
#include "linedscript/CameraLineViewController.h"
#include "linedscript/CameraLineViewView.h"
#include "linedscript/ScriptTextView.h"
#include "linedscript/ShotScriptViewController.h"
#include "media/GrabTimecodeWindowController.h"
#include "media/VideoWindowController.h"
#include "platform/widgets/capture/TestPatternSource.h"
#include "shootdays/ShootDaysWindowController.h"
#include "shotlog/ClipNotesWindowController.h"
#include "shotlog/ShotWindowController.h"
#include "support/FakeMailer.h"
#include "support/LinedScriptFixture.h"
#include "support/Screenshot.h"
#include "support/TestDatabases.h"
#include "ui/AlertWindowController.h"
#include "ui/SendMailScript.h"
#include "ui/TCallScript.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <sqlite3.h>

namespace
{

using journey::JourneyTest;

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

class OnSetDayToolsJourney : public JourneyTest
{
protected:
    void SetUp() override
    {
        JourneyTest::SetUp();
        // The program's own makers, as its start-up registers them.
        AppController::setVideoWindowMaker([] { return new VideoWindowController; });
        AppController::setGrabTimecodeWindowMaker([] { return new GrabTimecodeWindowController; });
        TCallScript::forgetToldFailures();
    }
    void TearDown() override
    {
        for (QWidget* notice : notices())
            delete notice;
        JourneyTest::TearDown();
        AppController::setGrabTimecodeWindowMaker({});
        AppController::setVideoWindowMaker({});
        VideoWindowController::setCaptureSourceMaker({});
        TCallScript::forgetToldFailures();
    }

    // "Day One" in the Documents folder: scenes 1 and 2 of four lines each, a shoot day of the
    // main unit with lunch already called, and Ana, who asked for the first-shot mails.
    QString makeProduction()
    {
        LinedScriptFixture f;
        const qint64 mainUnit = f.addUnit(s("Main Unit"), 1, true);
        f.exec(s("UPDATE tblProduction SET MovieTitle = 'Day One', UnitID = %1").arg(mainUnit));
        f.exec(s("UPDATE tblShootDay SET UnitID = %1").arg(mainUnit));
        for (int scene = 1; scene <= 2; ++scene) {
            const qint64 id = f.addActScene(QString::number(scene), scene, QString(), QString::number(scene));
            f.addPart(id, 1, 1, s("INT. KITCHEN - DAY"), QString::number(scene));
            for (int line = 2; line <= 4; ++line)
                f.addPart(id, line, 2, s("Hanna waits at the window, line %1 of the scene.").arg(line),
                          QString::number(scene));
        }
        f.setShootDayTimes(f.day, {QString(), QString(), QString(), s("12:00"), s("12:30")});
        f.addParticipant(s("Ana"), 1, QString(), QString(), s("ana@example.org"));
        f.exec(s("UPDATE tblParticipant SET Email1stShot = 1, Email1stShotAfterLunch = 1"));
        f.dropProduction();
        f.file().close();
        const QString path = documentsFolder() + s("/Day One.corvina");
        EXPECT_TRUE(QFile::copy(f.file().path(), path));
        QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return path;
    }

    // The production opened, Production > Shoot Days, Start Shooting on its day, the slate
    // proposed taken, scene 1 typed and a camera added.
    ShotWindowController* startShooting()
    {
        m_document = openProduction(makeProduction());
        if (!m_document || !choose(m_document->window(), s("Production > Shoot Days")))
            return nullptr;
        m_days = windowOf<ShootDaysWindowController>(m_document);
        if (!m_days || !QTest::qWaitForWindowExposed(m_days->window()) ||
            !click(m_days->window(), "cmdStartShooting"))
            return nullptr;
        auto* shot = windowOf<ShotWindowController>(m_document);
        if (!shot || !QTest::qWaitForWindowExposed(shot->window())) {
            ADD_FAILURE() << "Start Shooting opened no shot window";
            return nullptr;
        }
        auto* slate = shot->outlet<QLineEdit>("tfSHSlates");
        if (!typeInto(slate, slate->text()) ||
            !typeInto(shot->outlet<QLineEdit>("tfSHSceneNumber"), s("1")) ||
            !click(shot->window(), "cmdAddCameraToShot"))
            return nullptr;
        step(shot->window(), s("shot-window"));
        return shot;
    }

    // CUT, the clip-notes dialog closed with Done.
    bool cut(ShotWindowController* shot)
    {
        answerDialog(s(ClipNotesWindowController::WindowNibName), [this](QDialog& dialog) {
            click(static_cast<ClipNotesWindowController&>(dialog).cmdDone());
            return int(QDialog::Accepted);
        });
        const bool clicked = click(shot->window(), "cmdRollTake");
        expectAllAnswered();
        return clicked;
    }

    QList<QVariantList> fileRows(const QString& sql) const
    {
        sqlite3* db = testdb::open(m_document->thisFileName(), true);
        const QList<QVariantList> rows = testdb::rows(db, sql);
        testdb::close(db);
        return rows;
    }
    int count(const char* sql) const { return fileRows(s(sql)).value(0).value(0).toInt(); }

    // The failure notices of the mail bridge on screen.
    static QList<AlertWindowController*> notices()
    {
        QList<AlertWindowController*> shown;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* alert = qobject_cast<AlertWindowController*>(widget);
                alert && alert->isVisible() && alert->windowTitle() == s("AttachAScript Error"))
                shown << alert;
        return shown;
    }

    // The window's Edit menu, open as a click on its title opens it, pictured over the window.
    void pictureEditMenu(QWidget* window, const QString& name)
    {
        QMenuBar* bar = static_cast<QMainWindow*>(window)->menuBar();
        QAction* edit = nullptr;
        for (QAction* action : bar->actions())
            if (action->menu() && action->menu()->objectName() == s("menuEdit"))
                edit = action;
        ASSERT_NE(edit, nullptr);
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(edit).center());
        QMenu* menu = edit->menu();
        ASSERT_TRUE(waitUntil([menu] { return menu->isVisible(); }, 2000));
        QImage picture = window->grab().toImage();
        QPainter painter(&picture);
        painter.drawPixmap(window->mapFromGlobal(menu->pos()), menu->grab());
        painter.end();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const QString file = QStringLiteral(CORVINA_SCREENSHOT_DIR "/") + journey::screenshotFolder() +
                             s("/OnSetDayToolsJourney.%1/").arg(QString::fromLatin1(test->name())) + name +
                             s(".png");
        QDir().mkpath(QFileInfo(file).path());
        EXPECT_TRUE(picture.save(file));
        menu->close();
        settle();
    }

    Document* m_document = nullptr;
    ShootDaysWindowController* m_days = nullptr;
};

// A set without a camera: the clock is jammed from a slate or a sound recorder, its timecode
// typed by hand into Set Timecode, and the takes' timecodes run from it.
TEST_F(OnSetDayToolsJourney, TheTimecodeTypedByHandWithoutACameraRunsIntoTheTakes)
{
    // The machine has no capture device.
    VideoWindowController::setCaptureSourceMaker([] {
        auto source = std::make_unique<TestPatternSource>();
        source->removeDevice(TestPatternSource::FirstDeviceID);
        source->removeDevice(TestPatternSource::SecondDeviceID);
        return source;
    });
    // The first take's mail to Ana goes to a stand-in, which has ended before the test does.
    FakeMailer mailer(home());
    pinClock(QDateTime(QDate(2024, 5, 6), QTime(8, 0)));
    ShotWindowController* shot = startShooting();
    ASSERT_NE(shot, nullptr);

    answerDialog(s("GrabTimecodeWindowController"), [this](QDialog& dialog) {
        auto* video = dynamic_cast<VideoWindowController*>(app().videoWindowController());
        EXPECT_NE(video, nullptr);
        // The picture of the live video stands beside the grab window, never over its fields.
        if (video) {
            EXPECT_TRUE(video->window()->isVisible());
            EXPECT_FALSE(dialog.frameGeometry().intersects(video->window()->frameGeometry()))
                << "the video window covers Set Timecode";
        }
        step(&dialog, s("timecode-without-camera"));
        EXPECT_EQ(dialog.findChild<QLabel*>(s("lblCapturedAt"))->text(),
                  s("No camera feeds the live video."));
        EXPECT_FALSE(dialog.findChild<QPushButton*>(s("cmdCapture"))->isEnabled());
        click(&dialog, "optType25");
        typeInto(dialog.findChild<QLineEdit*>(s("tfHours")), s("10"));
        typeInto(dialog.findChild<QLineEdit*>(s("tfMinutes")), s("0"));
        typeInto(dialog.findChild<QLineEdit*>(s("tfSeconds")), s("0"));
        // Return in the last field would press Set, the window's default button: Set is clicked.
        typeInto(dialog.findChild<QLineEdit*>(s("tfFrames")), s("12"), false);
        step(&dialog, s("timecode-typed"));
        click(&dialog, "cmdSet");
        return dialog.result();
    });
    answerAlert(1, s("Timecode"));
    ASSERT_TRUE(choose(shot->window(), s("Video > Set Timecode")));
    expectAllAnswered();
    ASSERT_FALSE(alerts().isEmpty());
    EXPECT_EQ(alerts().constLast().message, s("Timecode has been set."));

    // Half a minute later the take rolls, and another twenty seconds on it is cut.
    advanceClock(30);
    ASSERT_TRUE(click(shot->window(), "cmdRollTake"));
    advanceClock(20);
    ASSERT_TRUE(cut(shot));
    step(shot->window(), s("take-with-timecode"));
    EXPECT_EQ(fileRows(s("SELECT TimeCodeIn, TimeCodeOut FROM tblClip WHERE TimeCodeIn <> ''")),
              (QList<QVariantList>{{s("10:00:30:12"), s("10:00:50:12")}}));
}

// Undo reaches the pane's steps through the shot window's Edit menu and its keys, whatever has
// the keyboard; Cut, Copy, Paste and Select All work in the focused field; every window of the
// production has the same Edit menu.
TEST_F(OnSetDayToolsJourney, TheEditMenuUndoesTheLineAndEditsTheFields)
{
    pinClock(QDateTime(QDate(2024, 5, 6), QTime(8, 0)));
    ShotWindowController* shot = startShooting();
    ASSERT_NE(shot, nullptr);
    for (QWidget* window : {m_document->window(), m_days->window(), shot->window()})
        for (const char* item : {"Edit > Undo", "Edit > Redo", "Edit > Cut", "Edit > Copy", "Edit > Paste",
                                 "Edit > Select All"}) {
            // Present, and off while there is nothing for it.
            QAction* found = nullptr;
            for (QAction* action : static_cast<QMainWindow*>(window)->menuBar()->actions())
                if (action->menu() && action->menu()->objectName() == s("menuEdit"))
                    for (QAction* entry : action->menu()->actions())
                        if (entry->text() == s(item).mid(7))
                            found = entry;
            EXPECT_NE(found, nullptr) << item << " in " << window->windowTitle().toStdString();
        }

    // The line: On Camera beside the heading, End Line beside the third line.
    ShotScriptViewController* pane = shot->shotScriptViewController();
    ASSERT_FALSE(shot->cameraLineViews().isEmpty());
    CameraLineViewView* column = shot->cameraLineViews().first()->view();
    const QList<ScriptTextView*>& parts = pane->scriptTextViews();
    ASSERT_GE(parts.size(), 3);
    const auto beside = [&](const ScriptTextView* part) {
        return QPoint(3, column->mapFromGlobal(part->mapToGlobal(QPoint(0, part->height() / 2))).y());
    };
    const auto mark = [this, column](const char* choice, const QPoint& at) {
        answerDialog(s("CameraLineSelectorWindowController"), [this, choice](QDialog& dialog) {
            click(&dialog, choice);
            return dialog.result();
        });
        EXPECT_TRUE(clickAt(column, at)) << choice;
        expectAllAnswered();
    };
    EXPECT_FALSE(isEnabled(shot->window(), s("Edit > Undo")));
    mark("cmdOnCamera", beside(parts.at(0)));
    mark("cmdEndLine", beside(parts.at(2)));
    ASSERT_EQ(count("SELECT COUNT(*) FROM tblCameraLinePart"), 2);
    pictureEditMenu(shot->window(), s("edit-menu-of-the-shot-window"));

    // Edit > Undo Line Changes takes the End Line back; Ctrl+Z, where the keyboard is after the
    // menu, the On Camera.
    ASSERT_TRUE(choose(shot->window(), s("Edit > Undo Line Changes")));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblCameraLinePart"), 1);
    key(nullptr, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblCameraLinePart"), 0);
    step(shot->window(), s("line-undone"));
    // Ctrl+Shift+Z from the scene field, which has nothing of its own to redo, brings the first
    // back, Edit > Redo Line Changes the second.
    QLineEdit* scene = shot->outlet<QLineEdit>("tfSHSceneNumber");
    ASSERT_TRUE(click(scene));
    key(scene, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblCameraLinePart"), 1);
    ASSERT_TRUE(choose(shot->window(), s("Edit > Redo Line Changes")));
    EXPECT_EQ(fileRows(s("SELECT LineType FROM tblCameraLinePart ORDER BY yStart")),
              (QList<QVariantList>{{1}, {4}}));
    step(shot->window(), s("line-redone"));

    // The slate copied with Select All and Copy, pasted into the take's notes, where Undo takes
    // back the typing first; Cut empties the notes into the clipboard.
    QLineEdit* slate = shot->outlet<QLineEdit>("tfSHSlates");
    const QString slateText = slate->text();
    ASSERT_FALSE(slateText.isEmpty());
    ASSERT_TRUE(click(slate));
    ASSERT_TRUE(choose(shot->window(), s("Edit > Select All")));
    EXPECT_EQ(slate->selectedText(), slateText);
    ASSERT_TRUE(choose(shot->window(), s("Edit > Copy")));
    EXPECT_EQ(QApplication::clipboard()->text(), slateText);
    auto* notes = shot->outlet<QTextEdit>("tvSHTakeComments");
    ASSERT_TRUE(typeInto(notes, s("Slate "), false));
    ASSERT_TRUE(choose(shot->window(), s("Edit > Paste")));
    EXPECT_EQ(notes->toPlainText(), s("Slate ") + slateText);
    ASSERT_TRUE(choose(shot->window(), s("Edit > Undo Typing")));
    EXPECT_EQ(notes->toPlainText(), s("Slate "));
    ASSERT_TRUE(choose(shot->window(), s("Edit > Select All")));
    ASSERT_TRUE(choose(shot->window(), s("Edit > Cut")));
    EXPECT_EQ(notes->toPlainText(), QString());
    EXPECT_EQ(QApplication::clipboard()->text(), s("Slate "));
    step(shot->window(), s("fields-edited"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblCameraLinePart"), 2);
}

// Without a mail program on the desktop the first-shot mail cannot be handed over: nothing comes
// up over the rolling take; the failure is told once it is cut, and the same failure of the mail
// after lunch is not told again.
TEST_F(OnSetDayToolsJourney, AFirstShotMailThatFailsIsToldAfterTheCutOnce)
{
    FakeMailer mailer(home(), 3, s("xdg-email: no method available for opening 'mailto:'"));
    pinClock(QDateTime(QDate(2024, 5, 6), QTime(8, 0)));
    ShotWindowController* shot = startShooting();
    ASSERT_NE(shot, nullptr);

    advanceClock(20);
    ASSERT_TRUE(click(shot->window(), "cmdRollTake"));
    ASSERT_EQ(mailer.calls(1).size(), 1);
    ASSERT_TRUE(waitUntil([] { return SendMailScript::handOffsRunning() == 0; }, 10000));
    settle(100);
    EXPECT_TRUE(notices().isEmpty()) << "a notice over the rolling take";
    step(shot->window(), s("rolling-while-the-mail-fails"));
    advanceClock(30);
    ASSERT_TRUE(cut(shot));
    ASSERT_EQ(notices().size(), 1);
    AlertWindowController* notice = notices().constFirst();
    EXPECT_TRUE(notice->request().message.startsWith(s("Error 3 ")))
        << notice->request().message.toStdString();
    step(notice, s("mail-failure-after-the-cut"));
    ASSERT_TRUE(click(notice->cmdButton1()));

    // The first shot after lunch: its mail fails the same way, and nothing more is said.
    advanceClock(3600);
    ASSERT_TRUE(click(shot->window(), "cmdRollTake"));
    ASSERT_EQ(mailer.calls(2).size(), 2);
    ASSERT_TRUE(waitUntil([] { return SendMailScript::handOffsRunning() == 0; }, 10000));
    advanceClock(30);
    ASSERT_TRUE(cut(shot));
    settle(100);
    EXPECT_TRUE(notices().isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblShootDay WHERE FirstShotTime <> '' AND ALFirstShotTime <> ''"),
              1);
}

} // namespace
