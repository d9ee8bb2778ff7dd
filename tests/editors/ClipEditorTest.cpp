/*
 * Drives the clip and wild track editors through their named controls and checks what reaches the
 * database, the loaded rows and the controls themselves. A test first inserts its shots, takes and
 * clips, then loads the rows, and only then opens an editor on one row together with the full row
 * list, which lets an edit reach later takes. Changes made by direct SQL therefore belong before
 * the load. Many editors live in a block of their own, so that they are closed before the results
 * are read.
 */
#include "EditorsTestSupport.h"
#include "Shared_Classes/Database_Classes/Camera.h"
#include "Shared_Classes/Database_Classes/CameraRoll.h"
#include "Shared_Classes/Database_Classes/CameraSetting.h"
#include "Shared_Classes/Database_Classes/Clip.h"
#include "editors/CompleteClipEditWindowController.h"
#include "editors/WildTrackEditWindowController.h"
#include "platform/core/LocalizedStrings.h"
#include "support/IntegrityWalkers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

// Builds the expected run label with the localized word in the middle, for example "1 of 2" in
// English, so the tests do not depend on the language.
QString of(int position, int count)
{
    return QStringLiteral("%1 %2 %3").arg(position).arg(LocalizedStrings::text("OF")).arg(count);
}

// Slate 12A on cameras A and B; takes 1 to 4, each with a setting of its own on camera A (lenses
// as given, "" for none) and all sharing camera B's setting, one clip per camera.
struct FourTakes : ClipRows {
    fixture::ShotSetup shot;
    QList<fixture::TakeSetup> takes;
    // Holds one entry per take, at index take - 1. An ID appears more than once when takes share a
    // setting.
    QList<qint64> settingsA;

    // Each entry of shareWithTake belongs to one take: 0 or a missing entry gives it a new
    // setting, any other number names the take whose setting it reuses. With {0, 0, 2, 2}, takes 1
    // and 2 get their own and takes 3 and 4 both use settingsA[1]. The named take must come
    // earlier, because its entry is read while the list is still being filled. Lenses missing from
    // the list count as empty.
    explicit FourTakes(const QStringList& lenses = {"50", "50", "85", ""},
                       const QList<int>& shareWithTake = {})
    {
        shot = p.addSlate(QStringLiteral("12A"), {p.keys.typeA, p.keys.typeB});
        for (int take = 1; take <= 4; ++take) {
            const int owner = shareWithTake.value(take - 1, 0);
            if (owner == 0) {
                fixture::SettingValues values;
                values.lens = lenses.value(take - 1);
                settingsA << p.addCameraSetting(shot.cameraIDs[0], values);
            } else {
                settingsA << settingsA[owner - 1];
            }
            takes << p.addTake(shot, take, {settingsA.last(), shot.cameraSettingIDs[1]});
        }
        // Camera B gets the same lens as take 1 on camera A, so a carry-over that strayed to the
        // other camera would show up as a changed value.
        p.value(QStringLiteral("UPDATE tblCameraSetting SET Lens = '50' WHERE CameraSettingID = ?"),
                {shot.cameraSettingIDs[1]});
        // Loading comes last, so that the rows reflect the lens just written by SQL.
        load(shot.shotID);
    }
    // Takes count from 1 and cameras from 0. The clip ID picks the row, so the rows must be loaded
    // when this is called.
    std::unique_ptr<CompleteClipEditWindowController> editor(int take, int camera = 0)
    {
        return std::make_unique<CompleteClipEditWindowController>(p.production(),
                                                                  row(takes[take - 1].clipIDs[camera]), rows);
    }
    // Follows the take's link to its setting afresh on each call, because an edit may have pointed
    // the take at a new copy. Reading through settingsA would still give the old setting.
    QString lensOfTake(int take, int camera = 0)
    {
        return settingText("Lens", settingOfTake(takes[take - 1].takeCameraSettingIDs[camera]));
    }
    // Call this last in a test: the rows are released before the cache check and are not loaded
    // again here. Each list is computed a second time only to name the offending entries in the
    // failure message.
    void expectClean()
    {
        EXPECT_TRUE(integrity::orphanRows(p.db()).isEmpty())
            << integrity::orphanRows(p.db()).join(", ").toStdString();
        release();
        EXPECT_TRUE(integrity::staleCacheEntries(*p.production()).isEmpty())
            << integrity::staleCacheEntries(*p.production()).join(", ").toStdString();
    }
};

} // namespace

// Runs are counted per take and camera. Take 1 has two clips on camera A and one on camera B,
// giving 1 of 2, 2 of 2 and 1 of 1; take 2's clips do not add to these counts.
TEST(ClipEditor, OpeningAndClosingWriteNothingAndRunsAreCounted)
{
    ClipRows r;
    const auto shot = r.p.addSlate(QStringLiteral("12A"), {r.p.keys.typeA, r.p.keys.typeB});
    const auto take1 = r.p.addTake(shot, 1, shot.cameraSettingIDs, 2);
    r.p.addTake(shot, 2, shot.cameraSettingIDs);
    r.load(shot.shotID);
    // The hash is taken after the fixture has written and the rows are loaded, so any difference
    // at the end comes from the editors.
    const QByteArray before = fileHash(r.p.file().path());
    const QList<QPair<qint64, QString>> runs = {
        {take1.clipIDs[0], of(1, 2)}, {take1.clipIDs[1], of(2, 2)}, {take1.clipIDs[2], of(1, 1)}};
    for (const auto& [clip, run] : runs) {
        CompleteClipEditWindowController editor(r.p.production(), r.row(clip), r.rows);
        EXPECT_EQ(editor.control<QLabel>("lblRun")->text(), run);
        EXPECT_EQ(editor.control<QLabel>("lblSlate")->text(), "12A");
        EXPECT_EQ(editor.control<QLabel>("lblTake")->text(), "1");
        EXPECT_EQ(editor.control<QComboBox>("cmbCamera")->currentText(),
                  clip == take1.clipIDs[2] ? "B" : "A");
        EXPECT_EQ(editor.control<QComboBox>("cmbStatus")->currentIndex(), 0);
        // Closing with Accepted goes through the path that commits pending edits, which has to
        // find nothing to write here.
        editor.done(QDialog::Accepted);
    }
    EXPECT_EQ(fileHash(r.p.file().path()), before);
}

// The slates start one minute apart, from 09:01 to 09:06. For slate 12 at 09:05 on camera type A,
// the list offers 10, 11 and 11C: 11B has only type B, and 13 starts later.
TEST(ClipEditor, SetupListHoldsEarlierShotsOfTheDayWithTheCameraType)
{
    ClipRows r;
    auto slate = [&](const QString& name, const QList<qint64>& types, int minute) {
        const auto shot = r.p.addSlate(name, types);
        const auto take = r.p.addTake(shot, 1, shot.cameraSettingIDs);
        // All clips of the take get the same start, so the slate's place in the day does not
        // depend on which clip is looked at. The minute is padded to two digits, 1 giving
        // 09:01:00, which keeps the texts in time order.
        for (qint64 clip : take.clipIDs)
            r.p.value(QStringLiteral("UPDATE tblClip SET StartDateTime = ? WHERE ClipID = ?"),
                      {QStringLiteral("2024-03-14 09:%1:00").arg(minute, 2, 10, QLatin1Char('0')), clip});
        return std::make_pair(shot, take);
    };
    const auto first = slate(QStringLiteral("10"), {r.p.keys.typeA}, 1);
    slate(QStringLiteral("11"), {r.p.keys.typeA, r.p.keys.typeB}, 2);
    slate(QStringLiteral("11B"), {r.p.keys.typeB}, 3);
    slate(QStringLiteral("11C"), {r.p.keys.typeA}, 4);
    const auto edited = slate(QStringLiteral("12"), {r.p.keys.typeA}, 5);
    slate(QStringLiteral("13"), {r.p.keys.typeA}, 6);

    r.load(edited.first.shotID);
    CompleteClipEditWindowController editor(r.p.production(), r.row(edited.second.clipIDs[0]), r.rows);
    auto* setups = editor.control<QComboBox>("cmbSetup");
    QStringList items;
    for (int i = 0; i < setups->count(); ++i)
        items << setups->itemText(i);
    EXPECT_EQ(items, QStringList({"None", "10", "11", "11C"}));
    EXPECT_EQ(setups->currentIndex(), 0);
    // "11" is item 2 of the combo box but entry 1 of possibleSetups(), which does not include the
    // leading "None". What gets stored is the camera ID of the earlier shot, not a shot ID.
    typeInto(setups, QStringLiteral("11"));
    EXPECT_EQ(r.value(QStringLiteral("SELECT SetupID FROM tblCamera WHERE CameraID = ?"),
                      {edited.first.cameraIDs[0]})
                  .toLongLong(),
              editor.possibleSetups()[1].cameraID);

    // The first slate of the day has nothing before it, so only "None" remains.
    r.load(first.first.shotID);
    CompleteClipEditWindowController firstEditor(r.p.production(), r.row(first.second.clipIDs[0]), r.rows);
    EXPECT_EQ(firstEditor.control<QComboBox>("cmbSetup")->count(), 1);
    EXPECT_EQ(firstEditor.control<QComboBox>("cmbSetup")->currentText(), "None");
}

// Covers the two kinds of incomplete row: take 1 has no camera setting and take 2 has one but no
// clip. Clip controls are hidden for both, while the setting controls depend on the row's own
// setting.
TEST(ClipEditor, ARowWithoutCameraSettingOrClipHidesThoseControls)
{
    ClipRows r;
    const auto shot = r.p.addSlate(QStringLiteral("12A"), {r.p.keys.typeA});
    r.p.addTakeWithoutSettings(shot, 1);
    // The qualified call reaches the base fixture's addTake, which takes a shot ID and returns
    // just the take's ID. The camera setting link is added separately, and no clip is made.
    const qint64 take2 = r.p.ShootingFixture::addTake(shot.shotID, 2);
    r.p.addTakeCameraSetting(take2, shot.cameraSettingIDs[0]);
    r.load(shot.shotID, true);
    ASSERT_EQ(r.rows.size(), 2);
    for (const auto& row : r.rows) {
        CompleteClipEditWindowController editor(r.p.production(), row, r.rows);
        // Without a camera on the row there is nothing to show for camera type or setup, so both
        // are expected to be hidden.
        const bool bare = !row->camera();
        EXPECT_EQ(editor.control<QWidget>("cmbCamera")->isHidden(), bare);
        EXPECT_EQ(editor.control<QWidget>("lblSetup")->isHidden(), bare);
        EXPECT_EQ(editor.control<QWidget>("vCameraSettings")->isHidden(), !row->cameraSetting());
        EXPECT_EQ(editor.control<QWidget>("cmbShotLook")->isHidden(), !row->cameraSetting());
        EXPECT_TRUE(editor.control<QWidget>("vClip")->isHidden());
    }
}

TEST(ClipEditor, ALaterTakeGetsItsOwnCopyOfASharedSetting)
{
    // Takes 2, 3 and 4 share one setting on camera A.
    FourTakes f({"35", "50"}, {0, 0, 2, 2});
    // The count is taken before the edit, so that exactly one added row proves a single copy was
    // made.
    const qint64 settings = f.count("tblCameraSetting");
    const qint64 shared = f.settingsA[1];
    {
        auto editor = f.editor(3);
        typeInto(editor->control<QLineEdit>("tfLens"), QStringLiteral("28"));
    }
    EXPECT_EQ(f.count("tblCameraSetting"), settings + 1);
    // Take 3 now points at the copy, while takes 2 and 4 stay on the shared setting with lens 50.
    // Changing the shared row in place would have altered all three.
    EXPECT_NE(f.settingOfTake(f.takes[2].takeCameraSettingIDs[0]), shared);
    EXPECT_EQ(f.lensOfTake(3), "28");
    EXPECT_EQ(f.lensOfTake(2), "50");
    EXPECT_EQ(f.lensOfTake(4), "50");
    EXPECT_EQ(f.settingOfTake(f.takes[3].takeCameraSettingIDs[0]), shared);
    // The loaded row must move to the copy as well, or a later edit through it would change the
    // setting the other takes still use.
    EXPECT_EQ(f.row(f.takes[2].clipIDs[0])->cameraSetting()->cameraSettingID(),
              f.settingOfTake(f.takes[2].takeCameraSettingIDs[0]));
    // A second edit of take 3 finds its setting unshared.
    {
        auto editor = f.editor(3);
        typeInto(editor->control<QLineEdit>("tfFilter"), QStringLiteral("ND3"));
    }
    EXPECT_EQ(f.count("tblCameraSetting"), settings + 1);
    f.expectClean();
}

// Take 1 goes from 50 to 35. Take 2 held the old 50 and take 4 had no lens, so both follow; take 3
// keeps its 85 because it was set differently. Camera B's 50 equals the old value too but stays,
// as the carry-over keeps to the edited camera.
TEST(ClipEditor, AnEditOfTake1CarriesToTakesWithTheOldOrNoValue)
{
    FourTakes f;
    {
        auto editor = f.editor(1);
        typeInto(editor->control<QLineEdit>("tfLens"), QStringLiteral("35"));
    }
    EXPECT_EQ(f.lensOfTake(1), "35");
    EXPECT_EQ(f.lensOfTake(2), "35");
    EXPECT_EQ(f.lensOfTake(3), "85");
    EXPECT_EQ(f.lensOfTake(4), "35");
    EXPECT_EQ(f.lensOfTake(1, 1), "50");
    f.expectClean();
}

// Take 3 starts with the flag set and the others without. Setting it on take 1 brings takes 2 and
// 4 along and leaves all four at 1. Clearing it then finds every later flag equal to the old 1, so
// all four drop to 0.
TEST(ClipEditor, TheVFXFlagCarriesOnlyWhereItEqualsTheOldFlag)
{
    FourTakes f;
    f.value(QStringLiteral("UPDATE tblCameraSetting SET VFXFlag = 1 WHERE CameraSettingID = ?"),
            {f.settingsA[2]});
    // The flag was changed by SQL after the constructor had loaded the rows, so they are loaded
    // again.
    f.load(f.shot.shotID);
    {
        auto editor = f.editor(1);
        auto* vfx = editor->control<QCheckBox>("chkVFXShot");
        EXPECT_FALSE(vfx->isChecked());
        vfx->click();
    }
    QStringList flags;
    for (qint64 setting : f.settingsA)
        flags << f.settingText("VFXFlag", setting);
    EXPECT_EQ(flags, QStringList({"1", "1", "1", "1"}));
    {
        auto editor = f.editor(1);
        editor->control<QCheckBox>("chkVFXShot")->click();
    }
    flags.clear();
    for (qint64 setting : f.settingsA)
        flags << f.settingText("VFXFlag", setting);
    EXPECT_EQ(flags, QStringList({"0", "0", "0", "0"}));
}

// With the camera in mode modeNormal, the look's name is appended to the description "Normal",
// fills an empty one, and leaves any text of the user's own alone. The shot and editor
// descriptions start equal and follow the same rule.
TEST(ClipEditor, AShotLookFollowsIntoTheDescriptions)
{
    struct Case {
        QString description, expected;
    };
    const QList<Case> cases = {
        {"Normal", "Normal - Close Up"}, {"", "Close Up"}, {"Over the shoulder", "Over the shoulder"}};
    for (const Case& c : cases) {
        // Every case gets a fresh production, because the look and the descriptions stored by one
        // case would change the starting point of the next.
        FourTakes f;
        f.value(QStringLiteral("UPDATE tblCamera SET CameraModeID = ? WHERE CameraID = ?"),
                {f.p.keys.modeNormal, f.shot.cameraIDs[0]});
        f.value(QStringLiteral("UPDATE tblCameraSetting SET ShotDescription = ?, EditorDescription = ? "
                               "WHERE CameraSettingID = ?"),
                {c.description, c.description, f.settingsA[0]});
        f.load(f.shot.shotID);
        auto editor = f.editor(1);
        // The look is typed in lower case on purpose: it still has to be found as lookCU and enter
        // the descriptions with its proper capitals.
        typeInto(editor->control<QComboBox>("cmbShotLook"), QStringLiteral("close up"));
        EXPECT_EQ(f.settingText("ShotLookID", f.settingsA[0]).toLongLong(), f.p.keys.lookCU);
        EXPECT_EQ(f.settingText("ShotDescription", f.settingsA[0]), c.expected)
            << c.description.toStdString();
        EXPECT_EQ(f.settingText("EditorDescription", f.settingsA[0]), c.expected);
        EXPECT_EQ(editor->control<QLineEdit>("tfShotDescription")->text(), c.expected);
    }
}

// Triggers make the database refuse one step of a save made of several, to show that the steps
// before it are undone too and that the objects in memory keep their old values.
TEST(ClipEditor, AFailedSaveLeavesTheCopyAndTheEditOut)
{
    AlertAnswers answers;
    {
        SCOPED_TRACE("separation");
        FourTakes f({"35", "50"}, {0, 0, 2, 2});
        // Refuses the step that points take 3 at its new setting. The copy itself can still be
        // inserted, so an unchanged count of settings shows that the insert was rolled back.
        f.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON tblTakeCameraSetting "
                              "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        const qint64 settings = f.count("tblCameraSetting");
        const auto row = f.row(f.takes[2].clipIDs[0]);
        // The setting object is kept from before the edit. Afterwards the row must still hold this
        // same object, with lens 50, rather than the abandoned copy or a half-edited original.
        const auto before = row->cameraSetting();
        {
            auto editor = f.editor(3);
            typeInto(editor->control<QLineEdit>("tfLens"), QStringLiteral("28"));
        }
        EXPECT_EQ(f.count("tblCameraSetting"), settings);
        EXPECT_EQ(f.settingOfTake(f.takes[2].takeCameraSettingIDs[0]), f.settingsA[1]);
        EXPECT_EQ(row->cameraSetting(), before);
        EXPECT_EQ(before->lens().value_or(QString()), "50");
        f.expectClean();
    }
    {
        SCOPED_TRACE("carry-over");
        FourTakes f;
        // Only updates of take 4's setting are refused. Takes 1 and 2 could be written on their
        // own, so their unchanged 50 shows that the edit and its carry-over succeed or fail
        // together.
        f.exec(QStringLiteral(
                   "CREATE TRIGGER refuse BEFORE UPDATE ON tblCameraSetting WHEN OLD.CameraSettingID = %1 "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                   .arg(f.settingsA[3]));
        {
            auto editor = f.editor(1);
            typeInto(editor->control<QLineEdit>("tfLens"), QStringLiteral("35"));
        }
        EXPECT_EQ(f.lensOfTake(1), "50");
        EXPECT_EQ(f.lensOfTake(2), "50");
        EXPECT_EQ(f.row(f.takes[1].clipIDs[0])->cameraSetting()->lens().value_or(QString()), "50");
    }
    // One alert for each refused save: the carry-over does not report once per take.
    EXPECT_EQ(answers.asked().count(), 2);
}

// All clips start on roll A001. Typing a12 on take 2, camera A creates roll A12 for camera type A
// and moves take 3 on the same camera along. Take 1 comes earlier and camera B has its own rolls,
// so those clips stay on A001.
TEST(ClipEditor, ATypedCameraRollIsFoundOrMadeAndLaterRowsFollow)
{
    ClipRows r;
    const qint64 a001 = r.p.addCameraRoll(r.p.keys.typeA, QStringLiteral("A001"));
    const auto shot = r.p.addSlate(QStringLiteral("12A"), {r.p.keys.typeA, r.p.keys.typeB});
    QList<fixture::TakeSetup> takes;
    for (int take = 1; take <= 3; ++take)
        takes << r.p.addTake(shot, take, shot.cameraSettingIDs);
    r.exec(QStringLiteral("UPDATE tblClip SET CameraRollID = %1").arg(a001));
    r.load(shot.shotID);
    // Returns what the field shows after the commit, so callers can check the capitals as well as
    // the stored roll.
    auto edit = [&](qint64 clip, const QString& typed) {
        CompleteClipEditWindowController editor(r.p.production(), r.row(clip), r.rows);
        auto* field = editor.control<QLineEdit>("tfCameraRoll");
        typeInto(field, typed);
        return field->text();
    };
    EXPECT_EQ(edit(takes[1].clipIDs[0], QStringLiteral("a12")), "A12");
    const qint64 a12 =
        r.value(QStringLiteral("SELECT CameraRollID FROM tblCameraRoll WHERE RollNumber = 'A12'"))
            .toLongLong();
    // Zero would mean that no such roll was found, and the checks below would then compare against
    // a meaningless ID.
    ASSERT_NE(a12, 0);
    EXPECT_EQ(r.value(QStringLiteral("SELECT CameraTypeID FROM tblCameraRoll WHERE CameraRollID = ?"), {a12})
                  .toLongLong(),
              r.p.keys.typeA);
    const QList<QPair<qint64, qint64>> rolls = {{takes[0].clipIDs[0], a001},
                                                {takes[1].clipIDs[0], a12},
                                                {takes[2].clipIDs[0], a12},
                                                {takes[1].clipIDs[1], a001},
                                                {takes[2].clipIDs[1], a001}};
    for (const auto& [clip, roll] : rolls)
        EXPECT_EQ(r.clipText("CameraRollID", clip).toLongLong(), roll) << clip;
    // The later row in memory has to follow too, not just its database record.
    EXPECT_EQ(r.row(takes[2].clipIDs[0])->cameraRoll()->cameraRollID(), a12);

    // A known number is found; an empty field clears only the edited clip.
    EXPECT_EQ(edit(takes[2].clipIDs[0], QStringLiteral("a001")), "A001");
    EXPECT_EQ(r.clipText("CameraRollID", takes[2].clipIDs[0]).toLongLong(), a001);
    // An empty roll reads back as 0. Take 2 keeps A12, so clearing does not carry over the way a
    // typed number does.
    edit(takes[0].clipIDs[0], QString());
    EXPECT_EQ(r.clipText("CameraRollID", takes[0].clipIDs[0]).toLongLong(), 0);
    EXPECT_EQ(r.clipText("CameraRollID", takes[1].clipIDs[0]).toLongLong(), a12);
    // A001 and A12 are all there is: typing a001 reused the existing roll in spite of its lower
    // case letter.
    EXPECT_EQ(r.count("tblCameraRoll"), 2);
}

// Unlike the camera roll, the sound roll carries across cameras. Editing take 2 on camera A from 4
// to S7 changes the clips after it in row order, including camera B of the same take, as long as
// they hold the old 4. The last clip has 5 and keeps it.
TEST(ClipEditor, ASoundRollIsUpperCasedAndCarriedToLaterRows)
{
    ClipRows r;
    const auto shot = r.p.addSlate(QStringLiteral("12A"), {r.p.keys.typeA, r.p.keys.typeB});
    QList<fixture::TakeSetup> takes;
    for (int take = 1; take <= 3; ++take)
        takes << r.p.addTake(shot, take, shot.cameraSettingIDs);
    r.exec(QStringLiteral("UPDATE tblClip SET SoundRoll = '4'"));
    r.value(QStringLiteral("UPDATE tblClip SET SoundRoll = '5' WHERE ClipID = ?"), {takes[2].clipIDs[1]});
    r.load(shot.shotID);
    {
        CompleteClipEditWindowController editor(r.p.production(), r.row(takes[1].clipIDs[0]), r.rows);
        auto* field = editor.control<QLineEdit>("tfSoundRoll");
        typeInto(field, QStringLiteral("s7"));
        EXPECT_EQ(field->text(), "S7");
    }
    // Collected take by take, camera A before camera B, so the list reads in the same order as the
    // rows: two clips before the edited one and three after it.
    QStringList rolls;
    for (const auto& take : takes)
        for (qint64 clip : take.clipIDs)
            rolls << r.clipText("SoundRoll", clip);
    EXPECT_EQ(rolls, QStringList({"4", "4", "S7", "S7", "S7", "5"}));
}

// Each case types one text into one field. A refused text raises exactly one alert and the field
// goes back to what it showed before; an accepted one stays as typed. The clip starts at 65
// seconds, shown as 1 minute and 5 seconds.
TEST(ClipEditor, RunningTimesAndDatesAreReadOrRefused)
{
    // The dates are typed as month/day/year, so the default locale is fixed to keep the machine's
    // own settings out of the result.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    struct Case {
        const char* field;
        QString typed;
        QString alert;      // "" when accepted
        const char* column; // what is stored
        QString stored;
    };
    const QString startStored = QStringLiteral("03/14/2024 10:01:00");
    // Minutes run from 0 to 999: 999 with the 5 seconds already there gives 999 * 60 + 5 = 59945,
    // while 1000 is refused. A refused end date has its own title but shares its message with the
    // start date. A two-digit year is accepted and stored with four digits.
    const QList<Case> cases = {
        {"tfMinutes", "-1", alertOf({"MINUTES", "MESSAGE139", "OK"}), "RecordedTime", "65"},
        {"tfMinutes", "99999999999999", alertOf({"MINUTES", "MESSAGE139", "OK"}), "RecordedTime", "65"},
        {"tfMinutes", "1000", alertOf({"MINUTES", "MESSAGE139", "OK"}), "RecordedTime", "65"},
        {"tfMinutes", "2x", alertOf({"MINUTES", "MESSAGE139", "OK"}), "RecordedTime", "65"},
        {"tfMinutes", "999", "", "RecordedTime", "59945"},
        {"tfSeconds", "75", alertOf({"SECONDS", "MESSAGE140", "OK"}), "RecordedTime", "65"},
        {"tfStart", "10:15:00", alertOf({"MESSAGE141TITLE", "MESSAGE141", "OK"}), "StartDateTime",
         startStored},
        {"tfStart", "x 10:15:00", alertOf({"MESSAGE141TITLE", "MESSAGE141", "OK"}), "StartDateTime",
         startStored},
        {"tfEnd", "x 10:15:00", alertOf({"MESSAGE142TITLE", "MESSAGE141", "OK"}), "EndDateTime", ""},
        {"tfStart", "3/2/24 10:15:00", "", "StartDateTime", "03/02/2024 10:15:00"},
        {"tfEnd", "3/2/2024 10:16:30", "", "EndDateTime", "03/02/2024 10:16:30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Created anew for each case, so that asked() holds only the alerts of this one text.
        AlertAnswers answers;
        ClipRows r;
        const auto shot = r.p.addSlate(QStringLiteral("12A"), {r.p.keys.typeA});
        const auto take = r.p.addTake(shot, 1, shot.cameraSettingIDs);
        r.value(QStringLiteral("UPDATE tblClip SET RecordedTime = 65 WHERE ClipID = ?"), {take.clipIDs[0]});
        r.load(shot.shotID);
        CompleteClipEditWindowController editor(r.p.production(), r.row(take.clipIDs[0]), r.rows);
        auto* field = editor.control<QLineEdit>(c.field);
        // Read before typing, as this is the text a refusal has to bring back.
        const QString shown = field->text();
        typeInto(field, c.typed);
        EXPECT_EQ(answers.asked(), c.alert.isEmpty() ? QStringList() : QStringList{c.alert});
        EXPECT_EQ(field->text(), c.alert.isEmpty() ? c.typed : shown);
        // Looks at the loaded clip rather than the database, so a refused value that lingered in
        // memory would be noticed.
        const QString inMemory = c.column == QLatin1String("RecordedTime")
                                     ? QString::number(r.row(take.clipIDs[0])->clip()->recordedTime())
                                 : c.column == QLatin1String("StartDateTime")
                                     ? r.row(take.clipIDs[0])->clip()->startDateTime().value_or(QString())
                                     : r.row(take.clipIDs[0])->clip()->endDateTime().value_or(QString());
        EXPECT_EQ(inMemory, c.stored);
    }
    {
        ClipRows r;
        const auto shot = r.p.addSlate(QStringLiteral("12A"), {r.p.keys.typeA});
        const auto take = r.p.addTake(shot, 1, shot.cameraSettingIDs);
        r.load(shot.shotID);
        CompleteClipEditWindowController editor(r.p.production(), r.row(take.clipIDs[0]), r.rows);
        // setText does not emit editingFinished, so the minutes are not committed by themselves.
        // Committing the seconds has to read both fields: 125 * 60 + 5 = 7505. It also shows that
        // minutes above 59 are kept as they are.
        editor.control<QLineEdit>("tfMinutes")->setText(QStringLiteral("125"));
        typeInto(editor.control<QLineEdit>("tfSeconds"), QStringLiteral("5"));
        EXPECT_EQ(r.clipText("RecordedTime", take.clipIDs[0]).toDouble(), 7505.0);
    }
    // The default locale belongs to the whole process, so it is put back for the tests that
    // follow.
    QLocale::setDefault(QLocale::c());
}

TEST(ClipEditor, StatusSelectsCopyAndTypedCombos)
{
    ClipRows r;
    const auto shot = r.p.addSlate(QStringLiteral("12A"), {r.p.keys.typeA});
    const auto take = r.p.addTake(shot, 1, shot.cameraSettingIDs);
    const qint64 clip = take.clipIDs[0];
    r.load(shot.shotID);
    {
        CompleteClipEditWindowController editor(r.p.production(), r.row(clip), r.rows);
        auto* status = editor.control<QComboBox>("cmbStatus");
        const QStringList stored{"Active", "Circle", "Hold", "Ignore"};
        // The clip starts as Active, item 0. Counting down from 3 makes every pick a real change,
        // including the one back to item 0.
        for (int item = 3; item >= 0; --item) {
            pick(status, item);
            EXPECT_EQ(r.clipText("ClipStatus", clip), stored[item]);
        }
        // Leaves the clip on Ignore, which the reopened editor is expected to show at the end.
        pick(status, 3);
        // Typed texts: a select by its description, letter case aside; the camera type exactly;
        // a text matching nothing writes nothing and shows the stored value again.
        typeInto(editor.control<QComboBox>("cmbFAV"), QStringLiteral("best"));
        EXPECT_EQ(r.clipText("SelectTypeID", clip).toLongLong(), r.p.keys.selectPickUp);
        auto* camera = editor.control<QComboBox>("cmbCamera");
        // Camera types are matched with their case, so "b" does not find B and the box returns to
        // A. The exact "B" further down is accepted.
        typeInto(camera, QStringLiteral("b"));
        EXPECT_EQ(camera->currentText(), "A");
        typeInto(editor.control<QComboBox>("cmbTakeType"), QStringLiteral("nothing like it"));
        EXPECT_EQ(editor.control<QComboBox>("cmbTakeType")->currentText(), "Regular");
        typeInto(camera, QStringLiteral("B"));
        // The type is stored on the shot's camera, not on the clip, so this edit concerns
        // everything recorded with that camera in the shot.
        EXPECT_EQ(r.value(QStringLiteral("SELECT CameraTypeID FROM tblCamera WHERE CameraID = ?"),
                          {shot.cameraIDs[0]})
                      .toLongLong(),
                  r.p.keys.typeB);
        pick(editor.control<QComboBox>("cmbShotType"), 1);
        EXPECT_EQ(r.value(QStringLiteral("SELECT ShotType FROM tblShot WHERE ShotID = ?"), {shot.shotID})
                      .toString(),
                  "Retake");

        // The text is put in without being committed, so the copy button has to work from what the
        // field shows. The result must appear both in the database and in the other field.
        editor.control<QLineEdit>("tfEditorDescription")->setText(QStringLiteral("Wide on Anna"));
        editor.control<QPushButton>("cmdCopy")->click();
        EXPECT_EQ(r.settingText("ShotDescription", shot.cameraSettingIDs[0]), "Wide on Anna");
        EXPECT_EQ(editor.control<QLineEdit>("tfShotDescription")->text(), "Wide on Anna");

        // Closing commits the field being typed in.
        auto* lens = editor.control<QLineEdit>("tfLens");
        lens->setFocus();
        // The keys are sent without Enter or a change of focus, so nothing has committed the field
        // yet when done() is called.
        QTest::keyClicks(lens, QStringLiteral("28"));
        editor.done(QDialog::Accepted);
        EXPECT_EQ(r.settingText("Lens", shot.cameraSettingIDs[0]), "28");
    }
    // Opened on the same loaded rows, without another load, so it shows that the earlier edits
    // reached the objects in memory.
    CompleteClipEditWindowController reopened(r.p.production(), r.row(clip), r.rows);
    EXPECT_EQ(reopened.control<QComboBox>("cmbStatus")->currentIndex(), 3);
    EXPECT_EQ(reopened.control<QComboBox>("cmbShotType")->currentIndex(), 1);
}

// Runs edits of most kinds on a locked production and expects no alert and not one changed byte in
// the file.
TEST(ClipEditor, AReadOnlyFileIsLeftAsItWas)
{
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    ClipRows r;
    const auto shot = r.p.addSlate(QStringLiteral("12A"), {r.p.keys.typeA});
    const auto take1 = r.p.addTake(shot, 1, shot.cameraSettingIDs);
    const auto take2 = r.p.addTake(shot, 2, shot.cameraSettingIDs);
    r.exec(QStringLiteral("UPDATE tblProduction SET ProjectLockedForSync = 1"));
    // The lock was set by SQL behind the back of the open production. Dropping it makes the next
    // use open the file again and see the flag.
    r.p.dropProduction();
    r.load(shot.shotID);
    const QByteArray before = fileHash(r.p.file().path());
    AlertAnswers answers;
    // Takes 1 and 2 share one camera setting. Editing take 1 would normally carry to later takes,
    // and editing take 2 would first make a copy, so both ways of writing are tried.
    for (qint64 clip : {take1.clipIDs[0], take2.clipIDs[0]}) {
        CompleteClipEditWindowController editor(r.p.production(), r.row(clip), r.rows);
        typeInto(editor.control<QLineEdit>("tfLens"), QStringLiteral("28"));
        typeInto(editor.control<QLineEdit>("tfCameraRoll"), QStringLiteral("a9"));
        typeInto(editor.control<QLineEdit>("tfSoundRoll"), QStringLiteral("s9"));
        typeInto(editor.control<QLineEdit>("tfStart"), QStringLiteral("3/2/24 10:15:00"));
        pick(editor.control<QComboBox>("cmbStatus"), 2);
        editor.control<QCheckBox>("chkVFXShot")->click();
        editor.control<QPushButton>("cmdCopy")->click();
    }
    EXPECT_TRUE(answers.asked().isEmpty());
    EXPECT_EQ(fileHash(r.p.file().path()), before);
    QLocale::setDefault(QLocale::c());
}

// A wild track with one clip in each take reads 1 of 1 for both. The description is stored on the
// shot, while the sound roll is stored on the clip and handled as in the clip editor: s4 becomes
// S4 and replaces take 2's equal old value 3.
TEST(WildTrackEditor, RunsDescriptionAndSoundRoll)
{
    ClipRows r;
    const auto shot = r.p.addShotWithCameras(r.p.keys.day1, QStringLiteral("WT1"), {r.p.keys.typeA},
                                             {r.p.scene12}, QStringLiteral("Wild Track"));
    const auto take1 = r.p.addTake(shot, 1, shot.cameraSettingIDs);
    const auto take2 = r.p.addTake(shot, 2, shot.cameraSettingIDs);
    // Status Ignore is item 3 of the combo box, so the check below cannot pass merely because the
    // box stands on its first item.
    r.exec(QStringLiteral("UPDATE tblClip SET SoundRoll = '3', ClipStatus = 'Ignore'"));
    r.load(shot.shotID);
    for (qint64 clip : {take1.clipIDs[0], take2.clipIDs[0]}) {
        WildTrackEditWindowController editor(r.p.production(), r.row(clip), r.rows);
        EXPECT_EQ(editor.control<QLabel>("lblRun")->text(), of(1, 1));
        EXPECT_EQ(editor.control<QComboBox>("cmbStatus")->currentIndex(), 3);
    }
    WildTrackEditWindowController editor(r.p.production(), r.row(take1.clipIDs[0]), r.rows);
    typeInto(editor.control<QLineEdit>("tfDescription"), QStringLiteral("Room tone"));
    EXPECT_EQ(
        r.value(QStringLiteral("SELECT Description FROM tblShot WHERE ShotID = ?"), {shot.shotID}).toString(),
        "Room tone");
    typeInto(editor.control<QLineEdit>("tfSoundRoll"), QStringLiteral("s4"));
    EXPECT_EQ(r.clipText("SoundRoll", take1.clipIDs[0]), "S4");
    EXPECT_EQ(r.clipText("SoundRoll", take2.clipIDs[0]), "S4");
}
