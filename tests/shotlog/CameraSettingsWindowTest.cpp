/*
 * Drives the dialog that edits a camera and its setting for the slate on deck, and checks the
 * result both in the database and in the objects that the window's columns hold. Most tests build
 * a slate with cameras A and B, open the dialog on A's column, change one field and look at what
 * was stored. The main rule under test is when a setting may be changed in place and when the
 * change must go to a copy, so that takes already cut keep their values. The shot window is a
 * recording one, which counts the refresh and delete calls the dialog makes on it.
 */
#include "Shared_Classes/Database_Classes/Camera.h"
#include "Shared_Classes/Database_Classes/CameraRoll.h"
#include "Shared_Classes/Database_Classes/CameraSetting.h"
#include "ShotLogTestSupport.h"
#include "linedscript/CameraLineViewController.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/widgets/ModalDialog.h"
#include "queries/CompleteClip.h"
#include "shotlog/CameraSettingsWindowController.h"
#include "store/PickLists.h"
#include "store/Production.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

// Slate 12A with cameras A and B; take 1 (and take 2 when asked) on the cameras' settings. Each
// camera's column holds the camera and the setting of the slate's last row of that camera.
struct OnDeck : ShotLogTables {
    fixture::ShotSetup shot;
    QList<fixture::TakeSetup> takes;
    // A plain pointer to the column that the window lists first. The delete test destroys that
    // column through the window, after which this pointer must not be used.
    CameraLineViewController* columnA = nullptr;

    // At least one take is needed, since the first and last are used below. A recorded time of 0
    // stands for a take not yet cut, and a time above 0, such as 30, for one that is.
    OnDeck(int takeCount, float recordedTake1, const fixture::SettingValues& setting = {})
    {
        shot = p.addSlate(QStringLiteral("12A"), {p.keys.typeA, p.keys.typeB}, setting);
        for (int take = 1; take <= takeCount; ++take)
            takes << p.addTake(shot, take, shot.cameraSettingIDs);
        setClip(takes.first().clipIDs.first(), "RecordedTime", recordedTake1);
        open(shot.shotID, takes.last().takeID);
        // Picks the first row of camera A. The column is given that row's own camera and setting
        // objects, so changes made through the dialog can be seen there.
        for (const auto& row : window.clips)
            if (row->camera()->cameraTypeID() == p.keys.typeA && !columnA)
                columnA = new CameraLineViewController(nullptr, p.production(), row->camera(), nullptr,
                                                       row->cameraSetting(), nullptr);
        // Relies on the last row belonging to camera B, the second camera of the slate.
        auto* columnB = new CameraLineViewController(nullptr, p.production(), window.clips.last()->camera(),
                                                     nullptr, window.clips.last()->cameraSetting(), nullptr);
        window.columns = {columnA, columnB};
    }
    std::unique_ptr<CameraSettingsWindowController> dialog()
    {
        return std::make_unique<CameraSettingsWindowController>(p.production(), columnA, &window);
    }
    // Types as a user would and ends with Return, which commits the field. The old text is deleted
    // first, as typing an empty string sends no keys and would leave it there.
    void type(QLineEdit* field, const QString& text)
    {
        field->selectAll();
        field->del();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }
    // Counts all settings, which tells an edit in place, with the number unchanged, from a copy,
    // with one more.
    qint64 settings()
    {
        return p.value(QStringLiteral("SELECT count(*) FROM tblCameraSetting")).toLongLong();
    }
    // Reads the lens from the file, so that a change held only in the object does not pass.
    QString lens(qint64 setting)
    {
        return p
            .value(QStringLiteral("SELECT Lens FROM tblCameraSetting WHERE CameraSettingID = ?"), {setting})
            .toString();
    }
};

} // namespace

TEST(OnDeckWindow, OpensWithTheColumnsValues)
{
    for (bool rolling : {false, true}) {
        OnDeck d(1, 0);
        // Set before the dialog is made, as the instructions it opens with depend on it.
        d.window.rolling = rolling;
        d.columnA->setSoundRoll(QStringLiteral("4"));
        auto dialog = d.dialog();
        EXPECT_EQ(dialog->windowTitle(), LocalizedStrings::text("CAMERASETTINGS"));
        EXPECT_EQ(dialog->lblInstructions()->text(),
                  LocalizedStrings::text(rolling ? "ONDECKINSTRUCTIONSROLLINGTAKE" : "ONDECKINSTRUCTIONS"));
        EXPECT_EQ(dialog->lblSlate()->text(), "12A");
        EXPECT_EQ(dialog->lblShootDay()->text().toStdString(),
                  QStringLiteral("Day 1 - %1")
                      .arg(d.p.production()->pickLists()->unitDescriptionForID(0))
                      .toStdString());
        EXPECT_EQ(dialog->cmbCamera()->currentText(), "A");
        EXPECT_EQ(dialog->tfSoundRoll()->text(), "4");
        // The first shot of the day has no earlier setup.
        EXPECT_EQ(dialog->cmbSetup()->count(), 1);
        EXPECT_EQ(dialog->cmbSetup()->currentText(), "None");
    }
}

// The take's recorded time is 0, so nothing has been cut yet and the edit may overwrite the
// setting, whether or not the take is rolling.
TEST(OnDeckWindow, ASettingIsEditedInPlaceUntilATakeIsCut)
{
    for (bool rolling : {false, true}) {
        fixture::SettingValues fifty;
        fifty.lens = QStringLiteral("50");
        OnDeck d(1, 0, fifty);
        d.window.rolling = rolling;
        const auto onDeck = d.columnA->cameraSetting();
        // Even a setting marked as used in take 1 is edited in place while that take has no
        // recorded time.
        onDeck->setLastUsedInTake(1);
        const qint64 before = d.settings();
        auto dialog = d.dialog();
        d.type(dialog->tfLens(), QStringLiteral("35"));
        EXPECT_EQ(d.settings(), before) << rolling;
        // The column must still hold the very same setting object, not an equal one.
        EXPECT_EQ(d.columnA->cameraSetting(), onDeck);
        EXPECT_EQ(d.lens(onDeck->cameraSettingID()), "35");
        EXPECT_EQ(d.window.count("refreshTakes"), 1);
    }
}

TEST(OnDeckWindow, AfterACutTheEditGoesToACopy)
{
    fixture::SettingValues fifty;
    fifty.lens = QStringLiteral("50");
    {
        SCOPED_TRACE("take 1 cut, nothing rolling");
        // 30 seconds recorded means that take 1 is cut, so its setting is now part of the log.
        OnDeck d(1, 30, fifty);
        const qint64 old = d.columnA->cameraSetting()->cameraSettingID();
        const qint64 before = d.settings();
        auto dialog = d.dialog();
        d.type(dialog->tfLens(), QStringLiteral("35"));
        EXPECT_EQ(d.settings(), before + 1);
        EXPECT_NE(d.columnA->cameraSetting()->cameraSettingID(), old);
        EXPECT_EQ(d.lens(d.columnA->cameraSetting()->cameraSettingID()), "35");
        // The old setting keeps lens 50, so take 1 still shows what it was shot with.
        EXPECT_EQ(d.lens(old), "50");
    }
    {
        SCOPED_TRACE("take 2 rolling on take 1's setting");
        // Opened on take 2, which is rolling and shares its setting with the cut take 1. The edit
        // has to separate the two.
        OnDeck d(2, 30, fifty);
        d.window.rolling = true;
        const qint64 old = d.columnA->cameraSetting()->cameraSettingID();
        auto dialog = d.dialog();
        d.type(dialog->tfLens(), QStringLiteral("35"));
        const qint64 copy = d.columnA->cameraSetting()->cameraSettingID();
        EXPECT_NE(copy, old);
        // Counts the rows that link a take to a setting: 1 when the take uses it, 0 when it does
        // not.
        auto settingOfTake = [&](qint64 take, qint64 setting) {
            return d.p
                .value(QStringLiteral("SELECT count(*) FROM tblTakeCameraSetting WHERE TakeID = ? AND "
                                      "CameraSettingID = ?"),
                       {take, setting})
                .toInt();
        };
        // The rolling take moves to the copy, while take 1 stays linked to the old setting.
        EXPECT_EQ(settingOfTake(d.takes[1].takeID, copy), 1);
        EXPECT_EQ(settingOfTake(d.takes[0].takeID, old), 1);
        EXPECT_EQ(d.lens(old), "50");
    }
}

TEST(OnDeckWindow, VfxOnARolledSettingMakesACopyThatCarriesTheFlag)
{
    OnDeck d(1, 30);
    // Kept from before the click, because the column then holds the copy and the old setting could
    // no longer be reached through it.
    const auto old = d.columnA->cameraSetting();
    old->setLastUsedInTake(1);
    auto dialog = d.dialog();
    dialog->chkVFXShot()->click();
    const auto copy = d.columnA->cameraSetting();
    ASSERT_NE(copy, old);
    EXPECT_EQ(d.p.value(QStringLiteral("SELECT VfxFlag FROM tblCameraSetting WHERE CameraSettingID = ?"),
                        {copy->cameraSettingID()}),
              1);
    EXPECT_EQ(d.p.value(QStringLiteral("SELECT VfxFlag FROM tblCameraSetting WHERE CameraSettingID = ?"),
                        {old->cameraSettingID()}),
              0);
    // The window must be given the copy to hold.
    EXPECT_TRUE(d.window.heldSettings.contains(copy));
    // The old setting was last used in take 1; the copy has been used in no take, so it starts
    // again at 0.
    EXPECT_EQ(copy->lastUsedInTake(), 0);
}

// The look is added only to a description that is still the mode's own: "Normal" becomes "Normal -
// Close Up" and an empty one becomes "Close Up". Text of the user's, such as "Dolly in", stays
// untouched, though the look is stored all the same.
TEST(OnDeckWindow, AShotLookJoinsTheModesDescription)
{
    struct Case {
        const char* description;
        const char* after;
    };
    for (const Case& c :
         {Case{"Normal", "Normal - Close Up"}, Case{"", "Close Up"}, Case{"Dolly in", "Dolly in"}}) {
        OnDeck d(1, 0);
        // The mode is set in the file and on the loaded camera, so the two agree when the dialog
        // opens.
        d.p.value(QStringLiteral("UPDATE tblCamera SET CameraModeID = ?"), {d.p.keys.modeNormal});
        d.columnA->camera()->setCameraModeID(d.p.keys.modeNormal);
        d.columnA->cameraSetting()->setShotDescription(QString::fromLatin1(c.description));
        auto dialog = d.dialog();
        dialog->cmbShotLook()->setCurrentIndex(1);
        EXPECT_EQ(dialog->tfShotDescription()->text(), c.after);
        EXPECT_EQ(d.p.value(QStringLiteral("SELECT ShotDescription, ShotLookID FROM tblCameraSetting WHERE "
                                           "CameraSettingID = ?"),
                            {d.columnA->cameraSetting()->cameraSettingID()}),
                  c.after);
        // The look's ID is checked on the setting object, since the comparison above is with the
        // description.
        EXPECT_EQ(d.columnA->cameraSetting()->shotLookID(), d.p.keys.lookCU);
    }
}

// A roll belongs to one camera type, so after the change to type C the camera's clips cannot stay
// on a roll of type A. They go to the last roll of C, or to 0 when C has none.
TEST(OnDeckWindow, ACameraTypeChangeMovesTheCamerasClipsToTheTypesLastRoll)
{
    for (bool typeHasRoll : {true, false}) {
        OnDeck d(2, 30);
        const qint64 roll = typeHasRoll ? d.p.addCameraRoll(d.p.keys.typeC, QStringLiteral("C007")) : 0;
        d.p.production();
        auto dialog = d.dialog();
        dialog->cmbCamera()->setCurrentIndex(2); // C
        EXPECT_EQ(d.p.value(QStringLiteral("SELECT CameraTypeID FROM tblCamera WHERE CameraID = ?"),
                            {d.shot.cameraIDs[0]}),
                  d.p.keys.typeC);
        // Clip 0 of each take is the changed camera's and clip 1 is camera B's. Both takes must
        // follow the change, the earlier one included, and B's clips must keep 0.
        for (const auto& take : d.takes) {
            EXPECT_EQ(d.p.value(QStringLiteral("SELECT CameraRollID FROM tblClip WHERE ClipID = ?"),
                                {take.clipIDs[0]}),
                      roll);
            EXPECT_EQ(d.p.value(QStringLiteral("SELECT CameraRollID FROM tblClip WHERE ClipID = ?"),
                                {take.clipIDs[1]}),
                      0);
        }
        EXPECT_EQ(dialog->tfCameraRoll()->text(), typeHasRoll ? "C007" : "");
        EXPECT_EQ(d.window.count("refreshShootDaysWindow"), 1);
    }
}

// A camera roll belongs to one column, while a sound roll is shared: typing it in one dialog
// changes the production and every column.
TEST(OnDeckWindow, RollsAndSoundRolls)
{
    OnDeck d(1, 0);
    auto dialog = d.dialog();
    const qint64 rolls = d.p.value(QStringLiteral("SELECT count(*) FROM tblCameraRoll")).toLongLong();
    // No roll A010 exists yet, so typing it adds one row to tblCameraRoll, with the camera's own
    // type.
    d.type(dialog->tfCameraRoll(), QStringLiteral("A010"));
    ASSERT_TRUE(d.columnA->cameraRoll());
    EXPECT_EQ(d.columnA->cameraRoll()->rollNumber(), QStringLiteral("A010"));
    EXPECT_EQ(d.columnA->cameraRoll()->cameraTypeID(), d.p.keys.typeA);
    EXPECT_EQ(d.p.value(QStringLiteral("SELECT count(*) FROM tblCameraRoll")).toLongLong(), rolls + 1);
    {
        AlertAnswers alerts;
        // Emptying the roll is refused with an alert, and the field returns to A010.
        d.type(dialog->tfCameraRoll(), QString());
        EXPECT_EQ(alerts.asked(), QStringList({alertOf({"CAMERAROLL", "MESSAGE120", "OK"})}));
        EXPECT_EQ(dialog->tfCameraRoll()->text(), "A010");
    }
    d.type(dialog->tfSoundRoll(), QStringLiteral("17"));
    EXPECT_EQ(d.p.value(QStringLiteral("SELECT LastSoundRoll FROM tblProduction")), "17");
    for (CameraLineViewController* column : d.window.columns)
        EXPECT_EQ(column->soundRoll(), "17");
    // The clip number is kept as text, so its leading zero stays.
    d.type(dialog->tfClipNumber(), QStringLiteral("031"));
    EXPECT_EQ(d.columnA->clipNumber(), "031");
}

TEST(OnDeckWindow, DeleteAsksAndHandsTheColumnToTheWindow)
{
    // Answer 1 is No and answer 2 is Yes, in the order of the buttons in the expected question
    // below.
    for (int answer : {1, 2}) {
        OnDeck d(1, 0);
        // The window drops the deleted camera's column while the dialog is still up.
        d.window.onDeleteCamera = [&d](CameraLineViewController* column) {
            d.window.columns.removeAll(column);
            delete column;
        };
        AlertAnswers alerts({answer});
        // Takes the place of the user in the modal dialog: it clicks Delete and hands back the
        // result the dialog ended with.
        ModalDialog::setResponder([](QDialog& shown) {
            QTest::mouseClick(static_cast<CameraSettingsWindowController&>(shown).cmdDelete(),
                              Qt::LeftButton);
            return shown.result();
        });
        CameraSettingsWindowController::runForColumn(d.p.production(), d.columnA, &d.window);
        // The responder is shared by all modal dialogs, so it is taken out again before the next
        // round or test.
        ModalDialog::setResponder({});
        const QString message = LocalizedStrings::text("MESSAGE127").arg(QStringLiteral("A"));
        const QString asked = QStringList{LocalizedStrings::text("MESSAGE127TITLE"), message,
                                          LocalizedStrings::text("NO"), LocalizedStrings::text("YES")}
                                  .join(QStringLiteral(" / "));
        EXPECT_EQ(alerts.asked(), QStringList({asked}));
        EXPECT_EQ(d.window.count("deleteCameraFromShot"), answer == 2 ? 1 : 0);
        // Both refreshes run once for either answer. After Yes the column is already destroyed by
        // then, so they must not go through it.
        EXPECT_EQ(d.window.count("refreshTakes"), 1);
        EXPECT_EQ(d.window.count("refreshShootDaysWindow"), 1);
    }
}

// Slates 10 and 11 have a camera of type A and two takes each, yet each is offered once. Slate 9
// has only a camera of type B and is left out, as is the slate on deck itself.
TEST(OnDeckWindow, EarlierShotsOfTheDayWithTheCameraTypeAreTheSetups)
{
    ShotLogProduction p;
    fixture::ClipValues early;
    early.start = QStringLiteral("03/14/2024 08:00:00");
    for (const char* slate : {"10", "11"}) {
        const auto earlier = p.addShotWithCameras(p.keys.day1, QString::fromLatin1(slate),
                                                  {p.keys.typeA, p.keys.typeB}, {p.scene12});
        p.addTakeWithClips(earlier, 1, {early, early});
        p.addTakeWithClips(earlier, 2, {early, early});
    }
    const auto other = p.addShotWithCameras(p.keys.day1, QStringLiteral("9"), {p.keys.typeB}, {p.scene12});
    p.addTakeWithClips(other, 1, {early});
    const auto shot = p.addSlate(QStringLiteral("12A"), {p.keys.typeA});
    p.addTake(shot, 1, shot.cameraSettingIDs);
    RecordingShotWindow window;
    // Opened with 0 for the take, whereas the other tests open on their last take.
    window.open(p.production(), shot.shotID, 0);
    auto* column = new CameraLineViewController(nullptr, p.production(), window.clips.first()->camera(),
                                                nullptr, window.clips.first()->cameraSetting(), nullptr);
    window.columns = {column};
    CameraSettingsWindowController dialog(p.production(), column, &window);
    QStringList items;
    for (int i = 0; i < dialog.cmbSetup()->count(); ++i)
        items << dialog.cmbSetup()->itemText(i);
    EXPECT_EQ(items, QStringList({"None", "10", "11"}));
    // "None" takes index 0 of the box, so item 2, slate 11, is entry 1 of possibleSetups.
    dialog.cmbSetup()->setCurrentIndex(2);
    EXPECT_EQ(
        p.value(QStringLiteral("SELECT SetupID FROM tblCamera WHERE CameraID = ?"), {shot.cameraIDs.first()}),
        dialog.possibleSetups()[1].cameraID);
}

// The mode itself is stored with the camera at once, while the description it suggests stays in
// the setting object and does not reach the file yet.
TEST(OnDeckWindow, AModeFillsEmptyDescriptionsWithoutSavingTheSetting)
{
    OnDeck d(1, 0);
    const auto setting = d.columnA->cameraSetting();
    setting->setEditorDescription(QStringLiteral("Over shoulder"));
    // Clears the mark left by the line before, so the setting counts as unchanged when the dialog
    // opens.
    setting->setIsDirty(false);
    const qint64 before = d.settings();
    auto dialog = d.dialog();
    dialog->cmbMode()->setCurrentIndex(1);
    EXPECT_EQ(d.p.value(QStringLiteral("SELECT CameraModeID FROM tblCamera WHERE CameraID = ?"),
                        {d.shot.cameraIDs[0]}),
              d.p.keys.modeSlow);
    EXPECT_EQ(dialog->tfShotDescription()->text(), "Slow Motion");
    // This description was already filled, so the mode leaves it alone and fills only the empty
    // one.
    EXPECT_EQ(dialog->tfEditorDescription()->text(), "Over shoulder");
    EXPECT_EQ(setting->shotDescription(), QStringLiteral("Slow Motion"));
    EXPECT_EQ(d.settings(), before);
    // The object already reads "Slow Motion", but the row in the file is still empty.
    EXPECT_EQ(
        d.p.value(QStringLiteral("SELECT ShotDescription FROM tblCameraSetting WHERE CameraSettingID = ?"),
                  {setting->cameraSettingID()}),
        "");
}
