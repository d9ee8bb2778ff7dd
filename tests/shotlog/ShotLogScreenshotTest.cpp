/*
 * Opens shot log windows over productions filled with fixture rows, saves a picture of each and
 * expects it to hold more than two colours, so a window that paints as a blank sheet fails. The
 * first test loads one slate with four takes and reuses those loaded clips for the table window,
 * the clip notes and the camera settings window. The second takes a full shot window from idle to
 * rolling under a fixed clock. Pictures are judged by their colour count alone, not against stored
 * images.
 */
#include "ShotLogTestSupport.h"
#include "linedscript/CameraLineViewController.h"
#include "platform/widgets/ModalDialog.h"
#include "queries/CompleteClip.h"
#include "shotlog/CameraSettingsWindowController.h"
#include "shotlog/ClipNotesWindowController.h"
#include "shotlog/ShotWindowController.h"
#include "shotlog/ShotWindowFields.h"
#include "store/Production.h"
#include "support/Screenshot.h"
#include "ui/TimecodeClock.h"

#include <QDir>
#include <QImage>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

// Saves the widget's picture under the build tree's screenshots and answers how many colours it has.
int grabbed(QWidget& widget, const char* name)
{
    const QImage image = screenshot::save(widget, QString::fromLatin1(name));
    // A null image is recorded as a failure without ending the test, so the caller's own colour
    // check still runs.
    EXPECT_FALSE(image.isNull()) << name;
    return screenshot::colours(image, 3, 3);
}

} // namespace

TEST(ShotLogScreenshots, TablesClipNotesAndOnDeckWindow)
{
    ShotLogTables t;
    fixture::SettingValues setting;
    setting.lens = QStringLiteral("50");
    setting.filter = QStringLiteral("ND3");
    setting.shotLookID = t.p.keys.lookWide;
    const auto shot = t.p.addSlate(QStringLiteral("12A"), {t.p.keys.typeA, t.p.keys.typeB}, setting);
    const QStringList statuses{"Active", "Circle", "Hold", "Ignore"};
    // Takes 1 to 4 get Active, Circle, Hold and Ignore through statuses[take - 1], and
    // RecordedTime values 47, 54, 61 and 68. Take 3 has two runs on its first camera, so the table
    // also shows a take with a repeated camera.
    for (int take = 1; take <= 4; ++take) {
        const auto setup = t.p.addTake(shot, take, shot.cameraSettingIDs, take == 3 ? 2 : 1);
        for (qint64 clip : setup.clipIDs) {
            t.setClip(clip, "ClipStatus", statuses[take - 1]);
            t.setClip(clip, "RecordedTime", 40 + take * 7);
            t.setClip(clip, "SoundRoll", QStringLiteral("3"));
            t.setClip(clip, "SelectComments", QStringLiteral("Good for performance"));
        }
    }
    t.open(shot.shotID);
    ShotWindowFields fields(t.p.production(), &t.window, &t.window.outlets);
    fields.tfSHSlates()->setText(QStringLiteral("12A"));
    t.tables->reloadScenes();
    t.window.outlets.resize(1280, 800);
    t.window.outlets.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t.window.outlets));
    t.tables->view(TakeTable::ThisSlate)->selectRow(1);
    EXPECT_GT(grabbed(t.window.outlets, "ShotWindowTables"), 2);

    ClipNotesWindowController notes(t.p.production(), t.window.clips.mid(0, 2),
                                    QStringLiteral("Boom dipped"));
    notes.setWindowTitle(QStringLiteral("Clip Notes for Slate: 12A   Take: 1   Run: 1"));
    notes.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&notes));
    EXPECT_GT(grabbed(notes, "ClipNotesWindowController"), 2);

    // Listing the column in t.window.columns hands over its ownership:
    // RecordingShotWindow::close() deletes what it finds there. onDeck is declared after t and so
    // is destroyed first, while the column it points to still exists.
    auto* column = new CameraLineViewController(nullptr, t.p.production(), t.window.clips.first()->camera(),
                                                nullptr, t.window.clips.first()->cameraSetting(), nullptr);
    t.window.columns = {column};
    CameraSettingsWindowController onDeck(t.p.production(), column, &t.window);
    onDeck.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&onDeck));
    EXPECT_GT(grabbed(onDeck, "CameraSettingsWindowController"), 2);
}

TEST(ShotLogScreenshots, ShotWindowIdleAndRolling)
{
    TimecodeClock::setNow([] { return QDateTime(QDate(2024, 3, 14), QTime(10, 0, 0)); });
    ModalDialog::setResponder([](QDialog&) { return 1; });
    ShotLogProduction p;
    const auto shot = p.addSlate(QStringLiteral("12A"), {p.keys.typeA, p.keys.typeB});
    const auto take = p.addTake(shot, 1, shot.cameraSettingIDs);
    p.addTake(shot, 2, shot.cameraSettingIDs);
    {
        // The inner block destroys the window while the production is alive and both hooks are
        // still set.
        ShotWindowController window(QString::fromLatin1(ShotWindowController::WindowNibName), nullptr,
                                    p.production(), take.takeID, nullptr, ShotWindowController::Regular);
        window.window()->resize(1280, 800);
        window.window()->show();
        EXPECT_GT(grabbed(*window.window(), "ShotWindowIdle"), 2);
        window.rollCamera(1);
        EXPECT_GT(grabbed(*window.window(), "ShotWindowRolling"), 2);
        window.rollCamera(1);
        window.close();
    }
    // Both hooks are static and would outlast this test, so empty ones are put back for later
    // tests in the process.
    ModalDialog::setResponder({});
    TimecodeClock::setNow({});
}
