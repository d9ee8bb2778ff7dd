/*
 * Edits cells of the shot log's take tables and checks where the values end up: in database rows,
 * in the production's cached objects, in the cell as shown again and in the calls made on the
 * window. A test stores its slate, takes and clips first, then opens the shot, then edits by
 * column id and zero-based row. Stored results are read back with SQL through small helpers, so a
 * value that reached just the model does not pass. Clips are listed take by take and, within a
 * take, camera by camera; the row numbers in the tests rest on that order.
 */
#include "Shared_Classes/Database_Classes/Camera.h"
#include "Shared_Classes/Database_Classes/CameraRoll.h"
#include "Shared_Classes/Database_Classes/CameraSetting.h"
#include "Shared_Classes/Database_Classes/Clip.h"
#include "ShotLogTestSupport.h"
#include "linedscript/CameraLineViewController.h"
#include "queries/CompleteClip.h"
#include "store/Production.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

// Goes into the SQL as text because a table name cannot be a bound parameter, so pass a plain
// table name from the test itself. Tests call it before and after an edit to see whether a row was
// added.
qint64 count(ShotLogProduction& p, const char* table)
{
    return p.value(QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromLatin1(table))).toLongLong();
}

// Reads the stored lens by setting ID, past the model and the cache, so it can tell a shared
// setting from its copy.
QString lensOf(ShotLogProduction& p, qint64 settingID)
{
    return p.value(QStringLiteral("SELECT Lens FROM tblCameraSetting WHERE CameraSettingID = ?"), {settingID})
        .toString();
}

// Reads the link row between take and setting. It suits takes with a single camera, as in
// SharedSetting; a take with two cameras has two links, and the query does not say which one comes
// back.
qint64 settingOfTake(ShotLogProduction& p, qint64 takeID)
{
    return p
        .value(QStringLiteral("SELECT CameraSettingID FROM tblTakeCameraSetting WHERE TakeID = ?"), {takeID})
        .toLongLong();
}

QVariant clipColumn(ShotLogProduction& p, qint64 clipID, const char* column)
{
    return p.value(QStringLiteral("SELECT %1 FROM tblClip WHERE ClipID = ?").arg(QString::fromLatin1(column)),
                   {clipID});
}

// The cell editor open in the view.
QLineEdit* shownEditor(QTableView* view)
{
    // Qt deletes a closed cell editor later, not at once, so a hidden one can still be a child of
    // the viewport; the visibility test skips it.
    for (auto* line : view->viewport()->findChildren<QLineEdit*>())
        if (line->isVisible())
            return line;
    return nullptr;
}

// Takes 2 and 3 share setting S (lens 50); take 4 has one of its own (lens 85).
struct SharedSetting : ShotLogTables {
    fixture::ShotSetup shot;
    // CameraSettingID of the setting that take 4 alone uses.
    qint64 own = 0;
    fixture::TakeSetup take2, take3, take4;

    // Opening the shot comes last, when the three takes are stored, so rows 0, 1 and 2 of the
    // table are takes 2, 3 and 4.
    SharedSetting()
    {
        fixture::SettingValues values;
        values.lens = QStringLiteral("50");
        values.filter = QStringLiteral("ND3");
        values.shotLookID = p.keys.lookWide;
        shot = p.addSlate(QStringLiteral("12A"), {p.keys.typeA}, values);
        // Just the lens differs from the first setting; the filter and the look stay as set above.
        values.lens = QStringLiteral("85");
        own = p.addCameraSetting(shot.cameraIDs.first(), values);
        // Takes 2 and 3 are given the same list of IDs, which is what makes their setting shared.
        take2 = p.addTake(shot, 2, shot.cameraSettingIDs);
        take3 = p.addTake(shot, 3, shot.cameraSettingIDs);
        take4 = p.addTake(shot, 4, {own});
        open(shot.shotID);
    }
};

} // namespace

// Row 1 is take 3. Its new lens must not reach take 2, so the edit has to add one setting row,
// link take 3 to it and write 35 there, leaving the shared row at 50.
TEST(TakeTableEdits, ASharedSettingIsCopiedBeforeALaterTakeChangesIt)
{
    SharedSetting t;
    const qint64 shared = t.shot.cameraSettingIDs.first();
    const qint64 before = count(t.p, "tblCameraSetting");
    t.edit("lens", 1, QStringLiteral("35"));

    // Stops the test here if no copy was made, because the checks below compare the copy with the
    // shared row.
    ASSERT_EQ(count(t.p, "tblCameraSetting"), before + 1);
    const qint64 copy = settingOfTake(t.p, t.take3.takeID);
    EXPECT_NE(copy, shared);
    EXPECT_EQ(lensOf(t.p, copy), "35");
    EXPECT_EQ(lensOf(t.p, shared), "50");
    EXPECT_EQ(settingOfTake(t.p, t.take2.takeID), shared);
    // Everything else of take 2's setting went with the copy.
    const QString columns = QStringLiteral("CameraID, ShotLookID, Filter, FOrTStop, FrameRate, VfxFlag");
    EXPECT_EQ(
        t.p.value(QStringLiteral("SELECT %1 FROM tblCameraSetting WHERE CameraSettingID = ?").arg(columns),
                  {copy}),
        t.p.value(QStringLiteral("SELECT %1 FROM tblCameraSetting WHERE CameraSettingID = ?").arg(columns),
                  {shared}));
    // The copy must also be known to the production's cache, with take 3 as its one user. A wrong
    // user count would matter to the next edit, which has to tell a shared setting from an
    // unshared one.
    const auto cached = t.p.production()->cameraSettingForID(copy);
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->userCount(), 1);
    EXPECT_EQ(t.window.count("resetLastCameraSettings"), 1);
    EXPECT_EQ(t.cell(t.slate(), 1, "lens").toString(), "35");
    EXPECT_EQ(t.cell(t.slate(), 0, "lens").toString(), "50");

    // Take 4's setting is its own: edited in place.
    t.edit("lens", 2, QStringLiteral("100"));
    // Still one row more than at the start: that is the copy from the first edit, and this second
    // edit added none.
    EXPECT_EQ(count(t.p, "tblCameraSetting"), before + 1);
    EXPECT_EQ(lensOf(t.p, t.own), "100");
}

// The camera mode is stored on the camera, not on the setting, yet editing it on a shared setting
// still gives take 3 its own copy first.
TEST(TakeTableEdits, CameraModeCopiesTheSharedSettingThenWritesTheCamera)
{
    SharedSetting t;
    const qint64 before = count(t.p, "tblCameraSetting");
    t.edit("cameraMode", 1, QStringLiteral("slow motion"));
    EXPECT_EQ(count(t.p, "tblCameraSetting"), before + 1);
    EXPECT_NE(settingOfTake(t.p, t.take3.takeID), t.shot.cameraSettingIDs.first());
    // Typed in lower case, the text still finds the mode, and the cell then shows the mode's own
    // spelling, "Slow Motion".
    EXPECT_EQ(t.p.value(QStringLiteral("SELECT CameraModeID FROM tblCamera WHERE CameraID = ?"),
                        {t.shot.cameraIDs.first()})
                  .toLongLong(),
              t.p.keys.modeSlow);
    EXPECT_EQ(t.cell(t.slate(), 1, "cameraMode").toString(), "Slow Motion");
}

TEST(TakeTableEdits, AFailedCopyLeavesFileCacheAndCellAsStored)
{
    SharedSetting t;
    // The trigger goes in after the fixture has stored its own settings, since it refuses each
    // later insert into the table. The edit then fails at the copying step.
    t.p.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tblCameraSetting "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // Has to exist before the edit, as it records the alerts raised while it is in place.
    AlertAnswers alerts;
    const qint64 before = count(t.p, "tblCameraSetting");
    const qsizetype cached = t.p.production()->cameraSettings().size();
    t.edit("lens", 1, QStringLiteral("35"));
    ASSERT_EQ(alerts.asked().size(), 1);
    EXPECT_TRUE(alerts.asked().first().startsWith(QStringLiteral("Database Error / ")));
    EXPECT_EQ(count(t.p, "tblCameraSetting"), before);
    // The cache must not keep a setting that the database refused, or the two would disagree on
    // which settings exist.
    EXPECT_EQ(t.p.production()->cameraSettings().size(), cached);
    EXPECT_EQ(settingOfTake(t.p, t.take3.takeID), t.shot.cameraSettingIDs.first());
    EXPECT_EQ(t.cell(t.slate(), 1, "lens").toString(), "50");
    // A failed edit makes neither of these window calls, whereas the successful lens edit in the
    // first test makes the reset call once.
    EXPECT_EQ(t.window.count("resetLastCameraSettings"), 0);
    EXPECT_EQ(t.window.count("refreshShootDaysWindow"), 0);

    // A take-type text that names no type stores 0.
    t.edit("takeType", 0, QStringLiteral("no such type"));
    EXPECT_EQ(t.p.value(QStringLiteral("SELECT TakeTypeID FROM tblTake WHERE TakeID = ?"), {t.take2.takeID}),
              0);
    EXPECT_EQ(t.cell(t.slate(), 0, "takeType").toString(), "");
}

// Take 1's new value goes on to later takes of the same camera where the edited column still holds
// the old value or is empty. A take with a different value of its own is left alone.
TEST(TakeTableEdits, TakeOnesEditCarriesToTheShotsTakesThatStillHoldItsValue)
{
    ShotLogTables t;
    fixture::SettingValues fifty;
    fifty.lens = QStringLiteral("50");
    const auto shot = t.p.addSlate(QStringLiteral("12A"), {t.p.keys.typeA, t.p.keys.typeB}, fifty);
    const qint64 cameraA = shot.cameraIDs[0];
    const qint64 settingB = shot.cameraSettingIDs[1];
    fixture::SettingValues empty, eightyFive, vfxOn = fifty;
    eightyFive.lens = QStringLiteral("85");
    vfxOn.vfxFlag = 1;
    // Each take has its own camera A setting, so no copying is involved: takes 1 and 2 hold lens
    // 50, take 3 holds none, take 4 holds 85, and take 5 holds 50 with the VFX flag on. The one
    // camera B setting serves all five takes.
    const QList<qint64> settingsA{
        shot.cameraSettingIDs[0], t.p.addCameraSetting(cameraA, fifty), t.p.addCameraSetting(cameraA, empty),
        t.p.addCameraSetting(cameraA, eightyFive), t.p.addCameraSetting(cameraA, vfxOn)};
    for (int take = 1; take <= 5; ++take)
        t.p.addTake(shot, take, {settingsA[take - 1], settingB});
    t.open(shot.shotID);
    ASSERT_EQ(t.slate()->rowCount(), 10);
    // Rows: take 1 A, take 1 B, take 2 A, ...
    t.edit("lens", 0, QStringLiteral("35"));
    const QStringList lenses{lensOf(t.p, settingsA[0]), lensOf(t.p, settingsA[1]), lensOf(t.p, settingsA[2]),
                             lensOf(t.p, settingsA[3]), lensOf(t.p, settingsA[4])};
    // Take 4 keeps 85 because it differs from the old 50, while take 3's empty lens is filled in.
    // Camera B also held 50 and stays, since it is another camera.
    EXPECT_EQ(lenses, QStringList({"35", "35", "35", "85", "35"}));
    EXPECT_EQ(lensOf(t.p, settingB), "50");

    t.edit("vfx", 0, 1);
    QList<qint64> flags;
    for (qint64 setting : settingsA)
        flags << t.p.value(QStringLiteral("SELECT VfxFlag FROM tblCameraSetting WHERE CameraSettingID = ?"),
                           {setting})
                     .toLongLong();
    // The comparison is made per column: take 4, left out of the lens change, takes the flag
    // because its own flag still matched the old one. Take 5 already had it on.
    EXPECT_EQ(flags, QList<qint64>({1, 1, 1, 1, 1}));
    EXPECT_EQ(t.p.value(QStringLiteral("SELECT VfxFlag FROM tblCameraSetting WHERE CameraSettingID = ?"),
                        {settingB}),
              0);
}

// A typed roll number is looked up first and a roll is added just when none has that number, even
// if the one found belongs to another camera type. The roll then applies to the edited clip and
// later clips of the same camera type, not to earlier ones.
TEST(TakeTableEdits, ATypedCameraRollCarriesToLaterClipsOfTheCameraType)
{
    for (bool rollExists : {false, true}) {
        SCOPED_TRACE(rollExists ? "existing roll of another type" : "new roll");
        ShotLogTables t;
        const qint64 a001 = t.p.addCameraRoll(t.p.keys.typeA, QStringLiteral("A001"));
        const qint64 b001 = t.p.addCameraRoll(t.p.keys.typeB, QStringLiteral("B001"));
        // Belongs to camera type B on purpose, although it will be typed into a camera A clip.
        const qint64 existing = rollExists ? t.p.addCameraRoll(t.p.keys.typeB, QStringLiteral("A002")) : 0;
        const auto shot = t.p.addSlate(QStringLiteral("12A"), {t.p.keys.typeA, t.p.keys.typeB});
        QList<qint64> clipsA, clipsB;
        for (int take = 1; take <= 6; ++take) {
            const auto setup = t.p.addTake(shot, take, shot.cameraSettingIDs);
            clipsA << setup.clipIDs[0];
            clipsB << setup.clipIDs[1];
            t.setClip(setup.clipIDs[0], "CameraRollID", a001);
            t.setClip(setup.clipIDs[1], "CameraRollID", b001);
        }
        t.open(shot.shotID);
        auto cameras = t.window.clips;
        auto* columnA = new CameraLineViewController(nullptr, t.p.production(), cameras[0]->camera(), nullptr,
                                                     nullptr, nullptr);
        t.window.columns = {columnA};
        const qint64 rolls = count(t.p, "tblCameraRoll");

        // With two clips per take, camera A of take 3 is row (3 - 1) * 2 = 4.
        t.edit("cameraRoll", 4, QStringLiteral("A002")); // take 3, camera A
        const qint64 a002 = t.p.production()->cameraRollForRollNumber(QStringLiteral("A002"))->cameraRollID();
        if (rollExists) {
            EXPECT_EQ(a002, existing);
        }
        EXPECT_EQ(count(t.p, "tblCameraRoll"), rolls + (rollExists ? 0 : 1));
        QList<qint64> rollsA, rollsB;
        for (int i = 0; i < 6; ++i) {
            rollsA << clipColumn(t.p, clipsA[i], "CameraRollID").toLongLong();
            rollsB << clipColumn(t.p, clipsB[i], "CameraRollID").toLongLong();
        }
        // Takes 1 and 2 come before the edited clip and keep A001; takes 3 to 6 move to A002.
        EXPECT_EQ(rollsA, QList<qint64>({a001, a001, a002, a002, a002, a002}));
        EXPECT_EQ(rollsB, QList<qint64>(6, b001));
        EXPECT_EQ(t.cell(t.slate(), 10, "cameraRoll").toString(), "A002");
        // The carry reached camera A's last clip too, but the column takes a roll just when that
        // last clip is the one edited.
        EXPECT_FALSE(columnA->cameraRoll());

        // The last clip of camera A gives the next take its roll; an empty text changes nothing.
        t.edit("cameraRoll", 10, QStringLiteral("A003"));
        ASSERT_TRUE(columnA->cameraRoll());
        EXPECT_EQ(columnA->cameraRoll()->rollNumber(), QStringLiteral("A003"));
        t.edit("cameraRoll", 0, QString());
        EXPECT_EQ(clipColumn(t.p, clipsA[0], "CameraRollID").toLongLong(), a001);
    }
}

// Both texts replace an equal old text in later clips, but with a different reach: a sound roll
// goes across both cameras, while a clip number stays with the camera of the edited clip.
TEST(TakeTableEdits, SoundRollAndClipNumberCarryToLaterClipsWithTheOldText)
{
    ShotLogTables t;
    const auto shot = t.p.addSlate(QStringLiteral("12A"), {t.p.keys.typeA, t.p.keys.typeB});
    QList<qint64> clips;
    // Appends the two clip IDs of each take, so the index in this list equals the table row.
    for (int take = 1; take <= 3; ++take)
        clips << t.p.addTake(shot, take, shot.cameraSettingIDs).clipIDs;
    // Rows in order: 1A 1B 2A 2B 3A 3B.
    const QStringList sounds{"1", "1", "1", "2", "1", "1"};
    const QStringList numbers{"7", "7", "7", "7", "8", "7"};
    for (int i = 0; i < 6; ++i) {
        t.setClip(clips[i], "SoundRoll", sounds[i]);
        t.setClip(clips[i], "ClipNumber", numbers[i]);
    }
    t.open(shot.shotID);
    // Built without a camera, which is enough here because the sound roll carries across cameras.
    auto* column =
        new CameraLineViewController(nullptr, t.p.production(), nullptr, nullptr, nullptr, nullptr);
    t.window.columns = {column};
    auto texts = [&](const char* name) {
        QStringList values;
        for (qint64 clip : clips)
            values << clipColumn(t.p, clip, name).toString();
        return values;
    };

    t.edit("soundRoll", 1, QStringLiteral("5"));
    // Row 1 changes from "1" to "5", and so do rows 2, 4 and 5, which also held "1". Row 3 holds
    // "2" and stays, and row 0 lies before the edit.
    EXPECT_EQ(texts("SoundRoll"), QStringList({"1", "5", "5", "2", "5", "5"}));
    EXPECT_EQ(column->soundRoll(), "5");
    // Unlike an empty camera roll, an empty sound roll is a real value: it replaces the "5" in
    // rows 2, 4 and 5 and clears the column's roll as well.
    t.edit("soundRoll", 2, QString());
    EXPECT_EQ(texts("SoundRoll"), QStringList({"1", "5", "", "2", "", ""}));
    // The other tables do not set the next take's sound roll.
    t.tables->model(TakeTable::OtherSlates)->setClips(t.slate()->clips());
    t.edit("soundRoll", 0, QStringLiteral("9"), TakeTable::OtherSlates);
    EXPECT_EQ(column->soundRoll(), "");

    t.edit("clipNumber", 0, QStringLiteral("9"));
    // Row 2 follows row 0 because it is camera A with the old "7". Row 4 is camera A but holds
    // "8", and rows 1, 3 and 5 are camera B.
    EXPECT_EQ(texts("ClipNumber"), QStringList({"9", "7", "9", "7", "8", "7"}));
}

TEST(TakeTableEdits, TimesAndDatesReadAsTyped)
{
    ShotLogTables t;
    const auto shot = t.p.addSlate(QStringLiteral("12A"), {t.p.keys.typeA});
    const qint64 clip = t.p.addTake(shot, 1, shot.cameraSettingIDs).clipIDs.first();
    t.setClip(clip, "TimeCodeIn", QStringLiteral("01:00:00:00"));
    t.setClip(clip, "RecordedTime", 12);
    t.open(shot.shotID);
    // Minutes with seconds and plain seconds must store the same number: 1 * 60 + 30 = 90.
    for (const char* typed : {"1:30", "90"}) {
        t.edit("recordedTime", 0, QString::fromLatin1(typed));
        EXPECT_EQ(clipColumn(t.p, clip, "RecordedTime").toDouble(), 90.0) << typed;
    }
    struct Case {
        const char* locale;
        const char* typed;
    };
    for (const Case& c : {Case{"en_US", "3/14/24 09:15:30"}, Case{"en_US", "3/14/2024 09:15:30"},
                          Case{"de_DE", "14.03.24 09:15:30"}}) {
        // The typed date is read in the default locale, day first for de_DE. The locale goes back
        // to C before the stored value is read, so the expected text does not depend on it.
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        t.edit("startDateTime", 0, QString::fromLatin1(c.typed));
        QLocale::setDefault(QLocale::c());
        EXPECT_EQ(Clip(clip, t.p.production()).startDateTime(), QStringLiteral("03/14/2024 09:15:30"))
            << c.typed;
    }
    EXPECT_EQ(clipColumn(t.p, clip, "RecordedTime").toDouble(), 90.0);
    EXPECT_EQ(clipColumn(t.p, clip, "TimeCodeIn").toString(), "01:00:00:00");
    // Two recorded times and three dates make five edits, with one refresh of each kind per edit.
    // The row must still be selected after them.
    EXPECT_EQ(t.window.count("refreshShootDaysWindow"), 5);
    EXPECT_EQ(t.window.count("refreshShotWindows"), 5);
    EXPECT_EQ(t.tables->view(TakeTable::ThisSlate)->selectionModel()->selectedRows().size(), 1);
}

// A date that does not read, a recorded time no report could print and a take complete that is
// neither yes nor no: nothing is written and the cell opens again on the stored value.
TEST(TakeTableEdits, ARefusedValueOpensTheSameCellAgainWithItsTextSelected)
{
    ShotLogTables t;
    const auto shot = t.p.addSlate(QStringLiteral("12A"), {t.p.keys.typeA});
    const qint64 clip = t.p.addTake(shot, 1, shot.cameraSettingIDs).clipIDs.first();
    t.setClip(clip, "RecordedTime", 75);
    t.open(shot.shotID);
    // The window must really be on screen, because this test types into the view's own editor
    // instead of calling edit on the fixture.
    t.window.outlets.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t.window.outlets));
    QTableView* view = t.tables->view(TakeTable::ThisSlate);
    struct Case {
        const char* columnId;
        const char* typed;
        const char* column;
        std::initializer_list<const char*> alert;
    };
    // The dates fail for lack of a day or of a time of day. "1:60" fails although a plain "90" is
    // accepted: after a colon the seconds have to stay below 60.
    const Case cases[] = {
        {"endDateTime", "09:15:30", "EndDateTime", {"MESSAGE141TITLE", "MESSAGE141", "OK"}},
        {"endDateTime", "3/14/24", "EndDateTime", {"MESSAGE141TITLE", "MESSAGE141", "OK"}},
        {"recordedTime", "abc", "RecordedTime", {"TIME", "RECORDEDTIMERANGE", "OK"}},
        {"recordedTime", "99999999999999", "RecordedTime", {"TIME", "RECORDEDTIMERANGE", "OK"}},
        {"recordedTime", "1000:00", "RecordedTime", {"TIME", "RECORDEDTIMERANGE", "OK"}},
        {"recordedTime", "1:60", "RecordedTime", {"TIME", "RECORDEDTIMERANGE", "OK"}},
        {"takeComplete", "5", "TakeComplete", {"COMPLETE", "YESNORANGE", "OK"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.columnId) + " " + c.typed);
        const QModelIndex cell = t.slate()->index(0, t.slate()->columnForId(QString::fromLatin1(c.columnId)));
        const QVariant stored = clipColumn(t.p, clip, c.column);
        const QString shown = cell.data().toString();
        AlertAnswers alerts;
        // Drops the calls left from opening the shot or from the previous case, so that an empty
        // list below speaks for this refusal alone.
        t.window.calls.clear();
        view->setCurrentIndex(cell);
        view->edit(cell);
        QLineEdit* editor = shownEditor(view);
        ASSERT_TRUE(editor);
        // Selecting the old text makes the typed keys replace it.
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromLatin1(c.typed));
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate commits on the next turn of the event loop.
        QApplication::processEvents();
        EXPECT_EQ(alerts.asked(), QStringList({alertOf(c.alert)}));
        EXPECT_EQ(clipColumn(t.p, clip, c.column), stored);
        EXPECT_TRUE(t.window.calls.isEmpty()) << t.window.calls.join(QStringLiteral(", ")).toStdString();
        // Another turn of the event loop lets the reopened editor appear before it is looked for.
        QApplication::processEvents();
        QLineEdit* again = shownEditor(view);
        ASSERT_TRUE(again);
        EXPECT_EQ(view->currentIndex(), cell);
        EXPECT_EQ(again->text(), shown);
        EXPECT_EQ(again->selectedText(), again->text());
        // Escape closes the reopened editor without committing, so the next case starts with none
        // open.
        QTest::keyClick(again, Qt::Key_Escape);
        QApplication::processEvents();
    }
}

// Rows 0 and 1 are the two clips of camera A and row 2 is camera B's, all in one take. This shows
// how far each edit reaches within a take.
TEST(TakeTableEdits, StatusTailSlateAndTakeComplete)
{
    ShotLogTables t;
    const auto shot = t.p.addSlate(QStringLiteral("12A"), {t.p.keys.typeA, t.p.keys.typeB});
    const auto take = t.p.addTake(shot, 1, shot.cameraSettingIDs, 2); // A twice, then B
    t.setClip(take.clipIDs[1], "ClipStatus", QStringLiteral("Circle"));
    t.open(shot.shotID);
    const QStringList notes{"addActionNotes", "addDialogueChanges"};
    // Keeps just the two note calls, in the order made, because an edit may make other calls on
    // the window too.
    auto noteCalls = [&] {
        QStringList made;
        for (const QString& call : t.window.calls)
            if (notes.contains(call))
                made << call;
        return made;
    };
    // Setting a clip to Ignore calls for both kinds of notes; moving one from Circle to Hold calls
    // for neither.
    t.edit("clipStatus", 0, QStringLiteral("Ignore"));
    EXPECT_EQ(noteCalls(), notes);
    t.window.calls.clear();
    t.edit("clipStatus", 1, QStringLiteral("Hold"));
    EXPECT_EQ(noteCalls(), QStringList());
    EXPECT_EQ(clipColumn(t.p, take.clipIDs[1], "ClipStatus").toString(), "Hold");

    // A tail slate applies to both clips of camera A in the take but not to camera B, whereas take
    // complete stays on the edited clip.
    t.edit("tailSlate", 0, 1);
    EXPECT_EQ(clipColumn(t.p, take.clipIDs[0], "TailSlate").toInt(), 1);
    EXPECT_EQ(clipColumn(t.p, take.clipIDs[1], "TailSlate").toInt(), 1);
    EXPECT_EQ(clipColumn(t.p, take.clipIDs[2], "TailSlate").toInt(), 0);
    t.edit("takeComplete", 0, 1);
    EXPECT_EQ(clipColumn(t.p, take.clipIDs[0], "TakeComplete").toInt(), 1);
    EXPECT_EQ(clipColumn(t.p, take.clipIDs[1], "TakeComplete").toInt(), 0);
}
