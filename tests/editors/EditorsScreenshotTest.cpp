/*
 * Builds filled-in productions, shows the editor windows on them and saves a picture of each.
 * grabbed exposes the widget, saves it and returns a colour count, and the tests ask for more than
 * two so that an empty picture fails. The clip editors are built directly on rows held by
 * ClipRows, while the roll and breakdown windows run on an opened document.
 */
#include "EditorWindowsTestSupport.h"
#include "EditorsTestSupport.h"
#include "Shared_Classes/Database_Classes/ShotScene.h"
#include "app/Document.h"
#include "editors/BreakdownNotesWindowController.h"
#include "editors/CameraReloadWindowController.h"
#include "editors/CompleteClipEditWindowController.h"
#include "editors/WildTrackEditWindowController.h"
#include "store/Production.h"
#include "support/Screenshot.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QLocale>
#include <QPointer>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

// Saves the widget's picture under the build tree's screenshots and answers how many colours it has.
int grabbed(QWidget& widget, const char* name)
{
    widget.show();
    // The picture is taken only once the window system has exposed the window; before that there
    // may be nothing painted to save.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&widget));
    const QImage image = screenshot::save(widget, QString::fromLatin1(name));
    EXPECT_FALSE(image.isNull()) << name;
    return screenshot::colours(image, 3, 3);
}

} // namespace

TEST(EditorsScreenshots, ClipAndWildTrackEditors)
{
    // The default locale belongs to the whole process, so the test fixes it for the pictures and
    // puts the C locale back at its end.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    ClipRows r;
    fixture::SettingValues setting;
    setting.lens = QStringLiteral("50");
    setting.filter = QStringLiteral("ND3");
    setting.fOrTStop = QStringLiteral("T2.8");
    setting.frameRate = QStringLiteral("24");
    setting.shotLookID = r.p.keys.lookWide;
    setting.shutterAngleID = r.p.keys.shutter180;
    const auto shot = r.p.addSlate(QStringLiteral("12A"), {r.p.keys.typeA, r.p.keys.typeB}, setting);
    const auto take = r.p.addTake(shot, 1, shot.cameraSettingIDs, 2);
    // Neither this UPDATE nor the next has a WHERE clause. They run before the wild track is
    // added, so they fill the rows of slate 12A and leave those of WT1 alone.
    r.exec(QStringLiteral("UPDATE tblClip SET RecordedTime = 95, SoundRoll = 'S3', ClipStatus = 'Circle', "
                          "SelectComments = 'Good for performance', TimeCodeIn = '10:01:00:00'"));
    r.exec(QStringLiteral("UPDATE tblCameraSetting SET EditorDescription = 'Wide on Anna', "
                          "ShotDescription = 'Wide on Anna'"));
    const auto wild = r.p.addShotWithCameras(r.p.keys.day1, QStringLiteral("WT1"), {r.p.keys.typeA},
                                             {r.p.scene12}, QStringLiteral("Wild Track"));
    const auto wildTake = r.p.addTake(wild, 1, wild.cameraSettingIDs);
    // By now both shots exist, so the slate has to pick out the wild track.
    r.exec(QStringLiteral("UPDATE tblShot SET Description = 'Room tone, kitchen' WHERE Slates = 'WT1'"));
    r.load(shot.shotID);
    {
        // The block ends the editor's life before the next load releases the rows it was given.
        CompleteClipEditWindowController editor(r.p.production(), r.row(take.clipIDs[1]), r.rows);
        editor.resize(820, 640);
        EXPECT_GT(grabbed(editor, "CompleteClipEditWindowController"), 2);
    }
    r.load(wild.shotID);
    {
        WildTrackEditWindowController editor(r.p.production(), r.row(wildTake.clipIDs[0]), r.rows);
        editor.resize(460, 520);
        EXPECT_GT(grabbed(editor, "WildTrackEditWindowController"), 2);
    }
    QLocale::setDefault(QLocale::c());
}

// Adds nothing to the fixture; it gives the test a suite name of its own.
class EditorWindowsScreenshots : public EditorWindowsTest
{
};

TEST_F(EditorWindowsScreenshots, RollAndBreakdownNotesWindows)
{
    // Set inside the fill, which openProduction runs before it returns, and needed again below to
    // fetch the shot's scenes.
    qint64 shotID = 0;
    openProduction([&](ScriptFixture& f) {
        const qint64 a = f.addCameraType(QStringLiteral("A"), 1);
        const qint64 b = f.addCameraType(QStringLiteral("B"), 2);
        for (const char* roll : {"A001", "A002", "A003"})
            f.addCameraRoll(a, QString::fromLatin1(roll));
        f.addCameraRoll(b, QStringLiteral("B001"));
        f.exec(QStringLiteral("UPDATE tblProduction SET LastSoundRoll = 'S4'"));
        const qint64 scene = f.addScene(QStringLiteral("5"), 1);
        const qint64 anna = f.add(QStringLiteral("tblCharacter"),
                                  {{QStringLiteral("CharacterNumber"), 1},
                                   {QStringLiteral("CharacterName"), QStringLiteral("ANNA")}});
        f.add(QStringLiteral("tblSceneCharacterNote"),
              {{QStringLiteral("SceneID"), scene},
               {QStringLiteral("CharacterID"), anna},
               {QStringLiteral("DepartmentID"), 1},
               {QStringLiteral("ItemsNotes"), QStringLiteral("Red raincoat, black boots")},
               {QStringLiteral("GeneralNotes"),
                QStringLiteral("The coat is wet from the rain in every take of the scene; "
                               "keep the collar turned up")}});
        // This note carries CharacterID 0 instead of a character's key, so the window has a note
        // without a character to show beside Anna's.
        f.add(QStringLiteral("tblSceneCharacterNote"),
              {{QStringLiteral("SceneID"), scene},
               {QStringLiteral("CharacterID"), 0},
               {QStringLiteral("DepartmentID"), 4},
               {QStringLiteral("ItemsNotes"), QStringLiteral("Newspapers")}});
        f.value(QStringLiteral("UPDATE tblScene SET SetNotes = 'Rain on the windows' WHERE SceneID = ?"),
                {scene});
        shotID = f.addShot(f.addShootDay(1, 0, QStringLiteral("Day 1")), QStringLiteral("5A"));
        f.addShotScene(shotID, scene, 1);
    });
    ASSERT_NE(m_document, nullptr);
    app().action(QStringLiteral("menuCameraRolls"))->trigger();
    settle();
    // A QPointer turns null when the window is destroyed, so it cannot be left dangling after
    // close.
    QPointer<CameraReloadWindowController> rolls;
    for (WindowController* controller : m_document->windowControllers())
        if (auto* window = qobject_cast<CameraReloadWindowController*>(controller))
            rolls = window;
    ASSERT_TRUE(rolls);
    rolls->window()->resize(820, 480);
    EXPECT_GT(grabbed(*rolls->window(), "CameraReloadWindowController"), 2);
    rolls->close();

    QList<std::shared_ptr<ShotScene>> scenes;
    m_document->currentProduction()->retainShotScenesForShotID(scenes, shotID);
    // The rows get their scene number by hand before the window is built from them.
    for (const auto& row : scenes)
        row->setSceneNumber(QStringLiteral("5"));
    QPointer<BreakdownNotesWindowController> notes = BreakdownNotesWindowController::showForShot(
        m_document, m_document->currentProduction(), scenes, QStringLiteral("5A"));
    ASSERT_TRUE(notes);
    notes->window()->resize(760, 560);
    EXPECT_GT(grabbed(*notes->window(), "BreakdownNotesWindowController"), 2);
    notes->close();
    // Pending events run before the scenes are released, so the closing window is finished with
    // them first.
    settle();
    m_document->currentProduction()->releaseShotScenes(scenes, false);
}
