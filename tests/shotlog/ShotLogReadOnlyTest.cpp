#include "ShotLogTestSupport.h"
#include "linedscript/CameraLineViewController.h"
#include "queries/CompleteClip.h"
#include "shotlog/CameraSettingsWindowController.h"
#include "shotlog/ClipNotesWindowController.h"
#include "shotlog/ShotWindowFields.h"
#include "store/Production.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

// A production opened read-only: every edit of the tables, fields and dialogs is skipped without a
// message, the windows go on showing the stored values, and the file's bytes stay as they were.
TEST(ShotLogReadOnly, NoEditWritesOrRaises)
{
    ShotLogTables t;
    const auto shot = t.p.addSlate(QStringLiteral("12A"), {t.p.keys.typeA, t.p.keys.typeB});
    const qint64 scene5 = t.p.addScene(QStringLiteral("5"), 2);
    t.p.addScriptPart(scene5, 1);
    for (int take = 1; take <= 2; ++take)
        t.p.addTake(shot, take, shot.cameraSettingIDs);
    t.p.production();
    t.p.dropProduction();
    t.p.file().reopen(true);
    const QByteArray before = fileHash(t.p.file().path());
    ASSERT_FALSE(before.isEmpty());

    AlertAnswers alerts({2, 2, 2, 2});
    t.open(shot.shotID, 0);
    ASSERT_FALSE(t.p.production()->permanentListsWritable());
    for (const auto& [column, value] :
         QList<std::pair<const char*, QVariant>>{{"lens", QStringLiteral("35")},
                                                 {"clipStatus", QStringLiteral("Ignore")},
                                                 {"cameraRoll", QStringLiteral("A099")},
                                                 {"soundRoll", QStringLiteral("9")},
                                                 {"tailSlate", 1},
                                                 {"startDateTime", QStringLiteral("3/14/24 09:15:30")}})
        t.edit(column, 2, value);
    EXPECT_EQ(t.cell(t.slate(), 2, "lens").toString(), "");
    EXPECT_EQ(t.cell(t.slate(), 2, "clipStatus").toString(), "Active");

    ShotWindowFields fields(t.p.production(), &t.window, &t.window.outlets);
    fields.tfSHSlates()->setText(QStringLiteral("12B"));
    fields.slateDidEndEditing();
    fields.tfSHSceneNumber()->setText(QStringLiteral("5"));
    fields.sceneNumberDidEndEditing();
    fields.cmbShotType()->setCurrentIndex(1);

    {
        ClipNotesWindowController notes(t.p.production(), t.window.clips, QStringLiteral("notes"));
        notes.copyTakeNotes();
        notes.allTakesComplete();
        notes.setObjectValue(0, QStringLiteral("comments"), QStringLiteral("soft"));
    }
    auto* column = new CameraLineViewController(nullptr, t.p.production(), t.window.clips.first()->camera(),
                                                nullptr, t.window.clips.first()->cameraSetting(), nullptr);
    t.window.columns = {column};
    {
        CameraSettingsWindowController onDeck(t.p.production(), column, &t.window);
        onDeck.tfLens()->setText(QStringLiteral("24"));
        onDeck.controlTextDidEndEditing(onDeck.tfLens());
        onDeck.chkVFXShot()->click();
        onDeck.cmbCamera()->setCurrentIndex(1);
        onDeck.tfCameraRoll()->setText(QStringLiteral("A100"));
        onDeck.controlTextDidEndEditing(onDeck.tfCameraRoll());
        onDeck.tfSoundRoll()->setText(QStringLiteral("8"));
        onDeck.controlTextDidEndEditing(onDeck.tfSoundRoll());
    }
    for (const QString& asked : alerts.asked())
        EXPECT_FALSE(asked.startsWith(QStringLiteral("Database Error"))) << asked.toStdString();
    t.tables.reset();
    t.window.close();
    t.p.dropProduction();
    EXPECT_EQ(fileHash(t.p.file().path()), before);
}
