// What typing into a cell of the slate list writes: copy on write of a shared camera setting, the
// carry from take 1, the roll, clip-number and sound-roll carries, times, tail slates, clip states,
// refused date-times, recorded times and yes-or-no values, and an edit that the file refuses
// half-way.
#include "Shared_Classes/Database_Classes/Camera.h"
#include "Shared_Classes/Database_Classes/CameraSetting.h"
#include "Shared_Classes/Database_Classes/Clip.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "Shared_Classes/Database_Classes/TakeCameraSetting.h"
#include "ShootDaysTestSupport.h"
#include "app/Document.h"
#include "queries/CompleteClip.h"
#include "shootdays/DayClipListModel.h"
#include "shootdays/ShootDaysWindowController.h"
#include "store/Production.h"
#include "ui/DualTableViewScrollView.h"

#include <QLineEdit>
#include <QTableView>

#include <sqlite3.h>

using namespace shootdaystest;

namespace
{

// The date is fixed at 03/15/2026, so "10:00:00" becomes "03/15/2026 10:00:00". A test that leaves
// out the other arguments gets roll 0 and empty sound roll and clip number.
fixture::ClipValues clipAt(const char* time, qint64 roll = 0, const char* sound = "", const char* number = "")
{
    fixture::ClipValues values;
    values.start = QStringLiteral("03/15/2026 ") + key(time);
    values.cameraRollID = roll;
    values.soundRoll = key(sound);
    values.clipNumber = key(number);
    return values;
}

} // namespace

// openSetup must succeed before the helpers are used, because they go through m_window. A test
// then changes a cell with edit, reads what the list shows with cell, and reads what the file
// holds with clipValue, so that the list and the file are checked apart.
class DayListEditsTest : public ShootDaysTest
{
protected:
    // Slate 1 on cameras A and B: takes 1 to 3, each with its own setting on camera A (lenses given),
    // one shared setting on B; clips on rolls A001 and B001, sound roll "12", clip numbers "5".
    // With shareTakes23 take 3 uses take 2's setting on camera A.
    ShootDaysWindowController* openSetup(bool shareTakes23 = false)
    {
        // Indexed by take - 1: take 1 has "50", take 2 nothing and take 3 "35". The carry test
        // needs all three kinds: the value that changes, an empty one that takes it over, and a
        // different one that stays.
        const QStringList lenses = {key("50"), key(""), key("35")};
        ShootDaysWindowController* window = openWindow([&](ScriptFixture& f, const Units& u) {
            const qint64 a = f.addCameraType(key("A"), 1);
            const qint64 b = f.addCameraType(key("B"), 2);
            const qint64 day = f.addShootDay(1, u.main, key("Day 1"));
            m_a001 = f.addCameraRoll(a, key("A001"));
            const qint64 b001 = f.addCameraRoll(b, key("B001"));
            m_shot = f.addShotWithCameras(day, key("1"), {a, b});
            for (int take = 1; take <= 3; ++take) {
                const qint64 takeID = f.addTake(m_shot.shotID, take);
                fixture::SettingValues values;
                values.lens = lenses.value(take - 1);
                // Take 1 keeps the setting that came with the shot's camera A, while takes 2 and 3
                // get a new row. The new row is added even when take 3 goes on to share take 2's.
                qint64 setting = take == 1 ? m_shot.cameraSettingIDs.at(0)
                                           : f.addCameraSetting(m_shot.cameraIDs.at(0), values);
                // Noted on the second pass, so that the third pass can point take 3 at it.
                if (take == 2)
                    m_take2Setting = setting;
                // Take 3 then shows take 2's empty lens, as the "35" stays on the setting just
                // added, which no take uses.
                if (take == 3 && shareTakes23)
                    setting = m_take2Setting;
                // The shot's own setting was made without a lens, so take 1's is written
                // afterwards. Takes 2 and 3 already got theirs through the setting values.
                if (take == 1)
                    f.exec(key("UPDATE tblCameraSetting SET Lens = '%1' WHERE CameraSettingID = %2")
                               .arg(values.lens)
                               .arg(setting));
                // Take 1 starts at 11:00:00, take 2 at 12:00:00 and take 3 at 13:00:00, which
                // gives "later rows" a clear meaning for the carries.
                const QString time = QStringLiteral("1%1:00:00").arg(take);
                // A braced list is evaluated from left to right, so camera A's clip is added
                // before camera B's in each take. Camera B uses the same setting, index 1, in all
                // three takes. Both clips then get a recorded time of 20.
                for (const qint64 clip :
                     {f.addClip(f.addTakeCameraSetting(takeID, setting),
                                clipAt(time.toLatin1().constData(), m_a001, "12", "5")),
                      f.addClip(f.addTakeCameraSetting(takeID, m_shot.cameraSettingIDs.at(1)),
                                clipAt(time.toLatin1().constData(), b001, "12", "5"))})
                    f.exec(key("UPDATE tblClip SET RecordedTime = 20 WHERE ClipID = %1").arg(clip));
            }
        });
        // A null window is handed back as it is, so the test stops at its own ASSERT_NE instead of
        // here.
        if (window)
            selectDay(*window, 1);
        return window;
    }

    DayClipListModel& slates() { return *m_window->slatesModel(); }

    // The row of the take number on the camera type letter.
    int rowOf(int take, const char* camera)
    {
        // A row can lack a take or a camera, so both are checked before they are read. Where a
        // take has several clips on the camera, the first matching row wins.
        const DayClipListModel& m = slates();
        for (int row = 0; row < m.rowCount(); ++row)
            if (m.rowAt(row)->take() && m.rowAt(row)->take()->takeNumber() == take &&
                m.rowAt(row)->camera() && m.rowAt(row)->camera()->cameraTypeDescription() == key(camera))
                return row;
        // This failure does not stop the test: -1 goes back to the caller.
        ADD_FAILURE() << "no row of take " << take << " on " << camera;
        return -1;
    }

    void edit(int row, const char* identifier, const QString& typed)
    {
        // The text goes in through the model as an edit, without a delegate. The result of setData
        // is not looked at; a refusal shows in the alerts and in the file. settle runs before the
        // caller checks anything.
        DayClipListModel& m = slates();
        m.setData(m.index(row, m.columnOf(key(identifier))), typed);
        settle();
    }

    QString cell(int take, const char* camera, const char* identifier)
    {
        // The row is looked up again on each call, so the answer holds even if an edit has moved
        // the rows.
        return slates().cellText(rowOf(take, camera), key(identifier));
    }

    QVariant clipValue(int take, const char* camera, const char* column)
    {
        // The row must have a clip. A column name cannot be bound as an SQL parameter, so it is
        // put into the text, while the clip's ID is bound.
        const int row = rowOf(take, camera);
        return value(key("SELECT %1 FROM tblClip WHERE ClipID = ?").arg(key(column)),
                     {QVariant(slates().rowAt(row)->clip()->clipID())});
    }

    // In its ID lists index 0 is camera A and index 1 is camera B, the order in which openSetup
    // passes the camera types.
    fixture::ShotSetup m_shot;
    qint64 m_a001 = 0;
    qint64 m_take2Setting = 0;
};

// Take 2's lens becomes "85" while take 3 keeps the empty lens of the setting they shared. This is
// checked in the objects, in the file and in the list.
TEST_F(DayListEditsTest, ASharedSettingIsCopiedBeforeItChanges)
{
    ASSERT_NE(openSetup(true), nullptr);
    // Takes 2 and 3 of camera A share one setting.
    const qint64 shared = m_take2Setting;
    // Without this precondition the rest would prove nothing, as a setting with one user needs no
    // copy.
    ASSERT_EQ(slates().rowAt(rowOf(3, "A"))->cameraSetting()->cameraSettingID(), shared);

    edit(rowOf(2, "A"), "lens", key("85"));
    // Fetched after the edit, so it is read with its new setting.
    const auto& row = *slates().rowAt(rowOf(2, "A"));
    const qint64 copy = row.cameraSetting()->cameraSettingID();
    EXPECT_NE(copy, shared);
    // Take 2's row is the copy's one user, so a later edit of it reaches no other take.
    EXPECT_EQ(row.cameraSetting()->userCount(), 1);
    EXPECT_TRUE(m_document->currentProduction()->cameraSettingForID(copy) != nullptr);
    // The link row must point at the copy in the file too, or the edit would be lost when the file
    // is next read.
    EXPECT_EQ(value(key("SELECT CameraSettingID FROM tblTakeCameraSetting WHERE TakeCameraSettingID = ?"),
                    {QVariant(row.takeCameraSetting()->takeCameraSettingID())}),
              copy);
    // The copy holds the new lens and the shared setting still has its old, empty one.
    EXPECT_EQ(value(key("SELECT Lens FROM tblCameraSetting WHERE CameraSettingID = ?"), {copy}), key("85"));
    EXPECT_EQ(value(key("SELECT Lens FROM tblCameraSetting WHERE CameraSettingID = ?"), {shared}), key(""));
    EXPECT_EQ(cell(3, "A", "lens"), key(""));
}

// Typing "40" over take 1's "50" also fills take 2, which had no lens, and leaves take 3's "35".
// For the flag, take 2 held the same 0 as take 1 and follows it to 1, while take 3 was at 1
// already.
TEST_F(DayListEditsTest, TakeOnesSettingCarriesToTheTakesThatHadItOrNothing)
{
    struct Case {
        const char* name;
        const char* identifier;
        QString typed;
        const char* column;
        QStringList before; // takes 1, 2, 3 on camera A
        QStringList after;
    };
    const Case cases[] = {
        {"lens",
         "lens",
         key("40"),
         "Lens",
         {key("50"), key(""), key("35")},
         {key("40"), key("40"), key("35")}},
        {"vfx carries an equal value only",
         "vfx",
         key("1"),
         "VfxFlag",
         {key("0"), key("0"), key("1")},
         {key("1"), key("1"), key("1")}},
    };
    // Every case opens a window of its own, so the second does not start from the lenses the first
    // has changed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(openSetup(), nullptr);
        // The IDs are noted before the edit and read back after it. Each of these settings has a
        // single user, so the new values must land in the same rows and not in copies.
        QList<qint64> settings;
        for (int take = 1; take <= 3; ++take)
            settings << slates().rowAt(rowOf(take, "A"))->cameraSetting()->cameraSettingID();
        // openSetup gives no take a flag, so take 3, at index 2, gets its 1 here. It is set on the
        // production's object and saved, which keeps object and file in step.
        if (QLatin1String(c.identifier) == QLatin1String("vfx")) {
            m_document->currentProduction()->cameraSettingForID(settings.at(2))->setVfxFlag(1);
            m_document->currentProduction()->cameraSettingForID(settings.at(2))->save();
        }
        edit(rowOf(1, "A"), c.identifier, c.typed);
        QStringList stored;
        for (const qint64 setting : settings)
            stored << value(
                          key("SELECT %1 FROM tblCameraSetting WHERE CameraSettingID = ?").arg(key(c.column)),
                          {setting})
                          .toString();
        EXPECT_EQ(stored, c.after);
        // Camera B's setting is another camera type's.
        EXPECT_NE(cell(1, "B", c.identifier), cell(1, "A", c.identifier));
        m_window->close();
        settle();
    }
}

// All three carries run from take 2 towards take 3 and leave take 1 alone. They differ in reach:
// the roll and the clip number stay on the edited camera, while the sound roll also crosses to
// camera B.
TEST_F(DayListEditsTest, RollsClipNumbersAndSoundRollsCarryToLaterRows)
{
    ASSERT_NE(openSetup(), nullptr);
    // Typed in small letters, stored in capitals. A002 is not in the file yet, so the edit has to
    // create it.
    edit(rowOf(2, "A"), "cameraRoll", key("a002"));
    EXPECT_EQ(cell(1, "A", "cameraRoll"), key("A001"));
    EXPECT_EQ(cell(2, "A", "cameraRoll"), key("A002"));
    EXPECT_EQ(cell(3, "A", "cameraRoll"), key("A002"));
    EXPECT_EQ(cell(3, "B", "cameraRoll"), key("B001"));
    // Two clips now use A002, but there is one roll row: the carry reuses the roll.
    EXPECT_EQ(value(key("SELECT count(*) FROM tblCameraRoll WHERE RollNumber = 'A002'")), 1);
    EXPECT_EQ(clipValue(3, "A", "CameraRollID"),
              value(key("SELECT CameraRollID FROM tblCameraRoll WHERE RollNumber = 'A002'")));
    // Emptying the cell does not take the clip off its roll.
    edit(rowOf(3, "A"), "cameraRoll", key(""));
    EXPECT_EQ(cell(3, "A", "cameraRoll"), key("A002"));

    // Take 3 on camera B keeps "5", because clip numbers carry within one camera.
    edit(rowOf(2, "A"), "clipNumber", key("7"));
    EXPECT_EQ(clipValue(1, "A", "ClipNumber"), key("5"));
    EXPECT_EQ(clipValue(3, "A", "ClipNumber"), key("7"));
    EXPECT_EQ(clipValue(3, "B", "ClipNumber"), key("5"));

    // Take 3 on camera B changes as well this time, and "12b" is stored as "12B".
    edit(rowOf(2, "A"), "soundRoll", key("12b"));
    EXPECT_EQ(clipValue(2, "A", "SoundRoll"), key("12B"));
    EXPECT_EQ(clipValue(3, "A", "SoundRoll"), key("12B"));
    EXPECT_EQ(clipValue(3, "B", "SoundRoll"), key("12B"));
    EXPECT_EQ(clipValue(1, "A", "SoundRoll"), key("12"));
}

TEST_F(DayListEditsTest, ClipCellsStoreTheirRules)
{
    struct Case {
        const char* identifier;
        const char* typed;
        const char* column;
        QVariant stored;
    };
    // Recorded times become seconds: "2:05" is 2 * 60 + 5 = 125, a bare "90" is 90, and the upper
    // limit "999:59" is 999 * 60 + 59 = 59999. An empty cell stores 0. A status is matched
    // whatever its case, and the misspelt "Circel" still finds "Circle".
    const Case cases[] = {
        {"recordedTime", "2:05", "RecordedTime", 125.0},
        {"recordedTime", "90", "RecordedTime", 90.0},
        {"recordedTime", "999:59", "RecordedTime", 59999.0},
        {"recordedTime", "", "RecordedTime", 0.0},
        {"takeComplete", "yes", "TakeComplete", 1},
        {"takeComplete", "0", "TakeComplete", 0},
        {"startDateTime", "3/15/26 14:05:00", "StartDateTime", key("2026-03-15 14:05:00")},
        {"clipStatus", "circle", "ClipStatus", key("Circle")},
        {"clipStatus", "Circel", "ClipStatus", key("Circle")},
        {"timecodeIn", "01:00:00:00", "TimeCodeIn", key("01:00:00:00")},
    };
    ASSERT_NE(openSetup(), nullptr);
    // The cases share one clip and run in order, so "0" for takeComplete has to overwrite the 1
    // that "yes" left behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.identifier) + " " + c.typed);
        edit(rowOf(2, "A"), c.identifier, key(c.typed));
        // Compared as text, so a whole number matches whether the file returns it as an integer or
        // a real: 125.0 and 125 both read "125".
        EXPECT_EQ(clipValue(2, "A", c.column).toString(), c.stored.toString());
    }
    EXPECT_TRUE(alerts().isEmpty());
}

// A date-time that does not read, a recorded time beyond 999:59 or not a time at all, and a yes or
// no that is neither: each refused with what the column takes, the file and the cell as they were.
TEST_F(DayListEditsTest, AValueTheColumnCannotTakeIsRefusedAndEditedAgain)
{
    struct Case {
        const char* identifier;
        const char* typed;
        const char* column;
        const char* title;
        const char* message;
    };
    // The date-times fail for a missing time, an hour of 25, and a month of 13. "1000:00" is 60000
    // seconds, one more than the limit, and "2:60" has no valid seconds part. The flags refuse
    // numbers other than 0 and 1.
    const Case cases[] = {
        {"startDateTime", "3/15/26", "StartDateTime", "MESSAGE141TITLE", "MESSAGE141"},
        {"startDateTime", "3/15/26 25:00:00", "StartDateTime", "MESSAGE141TITLE", "MESSAGE141"},
        {"startDateTime", "13/45/26 10:00:00", "StartDateTime", "MESSAGE141TITLE", "MESSAGE141"},
        {"recordedTime", "abc", "RecordedTime", "TIME", "RECORDEDTIMERANGE"},
        {"recordedTime", "99999999999999", "RecordedTime", "TIME", "RECORDEDTIMERANGE"},
        {"recordedTime", "1000:00", "RecordedTime", "TIME", "RECORDEDTIMERANGE"},
        {"recordedTime", "2:60", "RecordedTime", "TIME", "RECORDEDTIMERANGE"},
        {"recordedTime", "-1:00", "RecordedTime", "TIME", "RECORDEDTIMERANGE"},
        {"takeComplete", "99999999999999", "TakeComplete", "COMPLETE", "YESNORANGE"},
        {"tailSlate", "2", "TailSlate", "TAILSLATE", "YESNORANGE"},
    };
    ASSERT_NE(openSetup(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.identifier) + " " + c.typed);
        const QVariant before = clipValue(2, "A", c.column);
        const QString shown = cell(2, "A", c.identifier);
        // Drops the alerts of earlier cases, so the single one expected below belongs to this
        // edit.
        forgetRequests();
        edit(rowOf(2, "A"), c.identifier, key(c.typed));
        ASSERT_EQ(alerts().size(), 1);
        EXPECT_EQ(alerts().at(0).title, text(c.title));
        EXPECT_EQ(alerts().at(0).message, text(c.message));
        EXPECT_EQ(clipValue(2, "A", c.column), before);
        EXPECT_EQ(cell(2, "A", c.identifier), shown);
        // The cell is open for editing again.
        auto* editor = m_window->lstSlates()->findChild<QLineEdit*>();
        // Stops here if no editor was opened, since the next line reads it.
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(editor->isVisibleTo(m_window->lstSlates()));
        EXPECT_EQ(m_window->lstSlates()->currentIndex().column(), slates().columnOf(key(c.identifier)));
        // The reset drops the open editor, so the next case cannot find this one's and pass by
        // mistake.
        m_window->lstSlates()->setFocus();
        m_window->lstSlates()->reset();
        settle();
    }
    // A visual-effects flag is a camera setting's: refused alike.
    const int row = rowOf(2, "A");
    // Taken before the edit, so the check below reads the setting the row had then.
    const qint64 setting = slates().rowAt(row)->cameraSetting()->cameraSettingID();
    forgetRequests();
    edit(row, "vfx", key("abc"));
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().at(0).message, text("YESNORANGE"));
    EXPECT_EQ(value(key("SELECT VfxFlag FROM tblCameraSetting WHERE CameraSettingID = ?"), {setting}).toInt(),
              0);
}

TEST_F(DayListEditsTest, ATailSlateReachesEveryRunOfTheTakeOnTheCamera)
{
    // openSetup has one clip for each take and camera, so this test builds its own take: two clips
    // on camera A, the second a minute later, and one on camera B.
    ASSERT_NE(openWindow([](ScriptFixture& f, const Units& u) {
                  const qint64 a = f.addCameraType(key("A"), 1);
                  const qint64 b = f.addCameraType(key("B"), 2);
                  const qint64 day = f.addShootDay(1, u.main, key("Day 1"));
                  const auto shot = f.addShotWithCameras(day, key("1"), {a, b});
                  const auto take = f.addTakeWithClips(shot, 1, {clipAt("10:00:00"), clipAt("10:00:00")});
                  f.addClip(take.takeCameraSettingIDs.at(0), clipAt("10:01:00"));
              }),
              nullptr);
    selectDay(*m_window, 1);
    const DayClipListModel& m = slates();
    // Found by its shown number, because rowOf would stop at the first run. Camera B has one clip
    // and so no "1.2".
    int runTwo = -1;
    for (int row = 0; row < m.rowCount(); ++row)
        if (m.cellText(row, key("displayTakeNumber")) == key("1.2"))
            runTwo = row;
    ASSERT_GE(runTwo, 0);
    edit(runTwo, "tailSlate", key("1"));
    // In ID order the clips are camera A's first run, camera B's, and camera A's second run.
    // "1,0,1" therefore means that both runs on A changed and B did not.
    EXPECT_EQ(
        value(key("SELECT group_concat(TailSlate) FROM (SELECT TailSlate FROM tblClip ORDER BY ClipID)")),
        key("1,0,1"));
}

TEST_F(DayListEditsTest, AnEditTheFileRefusesLeavesEveryCarriedRowAsBefore)
{
    ASSERT_NE(openSetup(), nullptr);
    const qint64 edited = slates().rowAt(rowOf(1, "A"))->clip()->clipID();
    // The trigger refuses updates of take 1's clip alone, so the rows the sound roll carries to
    // could still be written. RAISE(ABORT) undoes just the failing statement and leaves an open
    // transaction open, so taking back the other updates falls to the edit itself.
    sqlite3_exec(m_document->database(),
                 key("CREATE TRIGGER refuse BEFORE UPDATE ON tblClip WHEN NEW.ClipID = %1 "
                     "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                     .arg(edited)
                     .toUtf8()
                     .constData(),
                 nullptr, nullptr, nullptr);
    // Dumped after the trigger is created, so the trigger is in both dumps and does not count as a
    // difference.
    const QStringList before = dump(m_document->thisFileName());
    edit(rowOf(1, "A"), "soundRoll", key("13"));
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().at(0).title, key("Database Error"));
    EXPECT_EQ(dump(m_document->thisFileName()), before);
    // The list must show the old roll too, on the edited camera and on the other one.
    EXPECT_EQ(cell(2, "A", "soundRoll"), key("12"));
    EXPECT_EQ(cell(3, "B", "soundRoll"), key("12"));
}
