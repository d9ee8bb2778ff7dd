/*
 * Fills a production database with one fixed shoot day, inside a single transaction, and answers
 * the keys of the rows in a Day so that a test can set an export against known values. The order
 * runs from parents to children, since later rows are written with the keys that earlier calls
 * returned. Text that differs in the adversarial copy passes through Day::text, while dates,
 * statuses and the pick-up take type stay plain in both copies. Some updates have no WHERE clause
 * and reach whatever rows their table holds at that moment, so their place in the sequence
 * matters.
 */
#include "support/PostProductionFixture.h"

#include "support/TestDatabases.h"

#include <QVariant>

#include <sqlite3.h>

namespace postfixture
{

namespace
{

QString plain(const char* text)
{
    return QString::fromUtf8(text);
}

// The size is that of the body alone: photoBytes('1', 600) gives 4 + 600 + 2 = 606 bytes. The
// lengths are passed explicitly because the marks are raw bytes, not text.
QByteArray photoBytes(char fill, int size)
{
    // JPEG start and end marks around a body of its own: the export copies the bytes as stored.
    return QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(size, fill) + QByteArray("\xFF\xD9", 2);
}

// The blob as stored bytes (a bound QVariant would go in as text).
void storePhoto(ScriptFixture& f, qint64 takePhotoID, const QByteArray& bytes)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(f.db(), "UPDATE tblTakePhoto SET Photo = ? WHERE TakePhotoID = ?", -1, &statement,
                       nullptr);
    // Parameters count from 1 in the order of the question marks, so 1 is the photo and 2 the
    // row's key. SQLITE_TRANSIENT makes SQLite take its own copy, so the bytes need not outlive
    // this call.
    sqlite3_bind_blob(statement, 1, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(statement, 2, takePhotoID);
    sqlite3_step(statement);
    // A statement left unfinalized would keep sqlite3_close from closing the connection.
    sqlite3_finalize(statement);
}

} // namespace

// A test that looks for a stored text must ask for it here: "12" is stored as "12" in the plain
// copy and as "12" followed by Hostile in the other.
QString Day::text(const char* value) const
{
    return adversarial ? plain(value) + Hostile : plain(value);
}

// SQLite does not nest BEGIN, so the caller must not have a transaction open on the fixture's
// database. A unit key of 0 stands for "none given" and makes a new unit.
Day build(ScriptFixture& f, bool adversarial, qint64 mainUnit, qint64 splinter)
{
    Day d;
    // Must be set before the first use of t below, which reads the flag through d.
    d.adversarial = adversarial;
    const auto t = [&](const char* value) { return d.text(value); };
    const auto update = [&](const QString& sql, const QVariantList& binds) {
        testdb::rows(f.db(), sql, binds);
    };

    f.exec(plain("BEGIN"));
    update(plain("UPDATE tblProduction SET MovieTitle = ?, ProductionGUID = ?"), {t("Film"), t("GUID-61")});
    d.mainUnit = mainUnit ? mainUnit : f.addUnit(t("Main Unit"), 1, true);
    d.splinter = splinter ? splinter : f.addUnit(t("Splinter"), 2, false);
    d.cameraA = f.addCameraType(t("A"), 1);
    d.cameraB = f.addCameraType(t("B"), 2);
    const qint64 pickUp = f.add(plain("tblTakeType"), {{plain("Description"), plain("Pick Up")}});
    // The setting holds the take type's key as decimal text, so the type has to be inserted first.
    // Take 3 of slate 14B gets the same key further down.
    f.setSetting(plain("PICKUPTAKETYPE"), QString::number(pickUp));
    d.pickUpType = pickUp;
    const qint64 selectType = f.addSelectType(t("Good"), 1);
    const qint64 shutter = f.addShutterAngleType(t("180"), 1);

    d.day3 = f.addShootDay(3, d.mainUnit, t("Day 3"));
    f.setShootDate(d.day3, plain("2026-03-15"));
    f.setShootDayTimes(d.day3, {t("07:00"), t("07:30"), t("08:10"), t("13:00"), t("14:00"), t("14:20"),
                                t("19:00"), t("19:45"), t("20:00"), t("22:00"), t("22:05"), t("22:15")});
    f.setShootDayNotes(d.day3, t("Rain at noon"), t("Overcast"));
    // The durations agree with the times above: 13:00 to 14:00 is 60 minutes, 19:00 to 19:45 is
    // 45.
    update(plain("UPDATE tblShootDay SET LunchDuration = 60, DinnerDuration = 45, OvertimeToday = ?, "
                 "OvertimeWeek = ? WHERE ShootDayID = ?"),
           {t("0:30"), t("1:15"), d.day3});
    d.splinterDay = f.addShootDay(1, d.splinter, t("Day 1"));

    d.rollA001 = f.addCameraRoll(d.cameraA, t("A001"));
    d.rollA002 = f.addCameraRoll(d.cameraB, t("A002"));

    const qint64 revision = f.add(plain("tblScriptRevision"), {{plain("Description"), t("Blue")}});
    // Scene 12 carries 13 here but 12 in EighthsCredited below, and 75.0 here but 61.9 in
    // ActualRunningTime. A reader that takes one column for the other therefore gives a visibly
    // different figure.
    d.scene12 = f.addScene(t("12"), 1, 13, 75.0);
    d.scene14 = f.addScene(t("14"), 2, 4, 30.0);
    d.scene99 = f.addScene(t("99"), 3);
    update(
        plain(
            "UPDATE tblScene SET Act = ?, Slug = ?, SetNotes = ?, ScriptDay = ?, ScriptDayOfWeek = 3, "
            "ScriptTime = ?, ScriptPageNumber = ?, EffectNotes = ?, TransitionNotes = ?, TrackingNotes = ?, "
            "Questions = ?, ExtrasNotes = ?, OweNotes = ?, OweInserts = 1, ScriptRevisionID = ?, "
            "EighthsCredited = 12, ActualRunningTime = 61.9 WHERE SceneID = ?"),
        {t("ACT ONE"), t("KITCHEN"), t("wet floor"), t("D1"), t("DAY"), t("3"), t("smoke"), t("CUT TO"),
         t("dolly"), t("why?"), t("10 diners"), t("insert cup"), revision, d.scene12});
    // The 9 lies beyond a week of seven days, where scene 12 has the ordinary 3, so a lookup by
    // weekday number meets a value out of its range.
    update(plain("UPDATE tblScene SET Act = ?, OweInserts = 0, ScriptDayOfWeek = 9 WHERE SceneID = ?"),
           {t("ACT TWO"), d.scene14});
    f.addCredit(d.scene12, d.day3, 12, 60.0, true);

    d.anna =
        f.add(plain("tblCharacter"), {{plain("CharacterNumber"), 1}, {plain("CharacterName"), t("ANNA")}});
    d.ben = f.add(plain("tblCharacter"), {{plain("CharacterNumber"), 2}, {plain("CharacterName"), t("BEN")}});
    // Ben, number 2, goes into scene 12 before Anna, number 1. A list that follows insertion order
    // instead of the character number comes out reversed.
    for (const auto& [scene, character] :
         {std::pair{d.scene12, d.ben}, std::pair{d.scene12, d.anna}, std::pair{d.scene14, d.ben}})
        f.add(plain("tblCharacterInScene"), {{plain("SceneID"), scene}, {plain("CharacterID"), character}});
    f.add(plain("tblSceneCharacterNote"), {{plain("SceneID"), d.scene12},
                                           {plain("CharacterID"), d.anna},
                                           {plain("DepartmentID"), 1},
                                           {plain("ItemsNotes"), t("red coat")},
                                           {plain("GeneralNotes"), t("torn sleeve")}});
    // One half of the note is left without text, so a reader has to cope with general notes that
    // come without items.
    f.add(plain("tblSceneCharacterNote"), {{plain("SceneID"), d.scene12},
                                           {plain("CharacterID"), d.anna},
                                           {plain("DepartmentID"), 3},
                                           {plain("ItemsNotes"), QString()},
                                           {plain("GeneralNotes"), t("scar left")}});
    // A marker under a third department: its text turns up in the output of any reader that does
    // not filter by DepartmentID.
    f.add(plain("tblSceneCharacterNote"), {{plain("SceneID"), d.scene12},
                                           {plain("CharacterID"), d.anna},
                                           {plain("DepartmentID"), 7},
                                           {plain("ItemsNotes"), t("never written")},
                                           {plain("GeneralNotes"), t("never written")}});

    d.part12 = f.addScriptPart(d.scene12, 1);
    const qint64 dialogue12 = f.addScriptPart(d.scene12, 2);
    d.part14 = f.addScriptPart(d.scene14, 3);
    f.addScriptPart(d.scene99, 4);
    // One statement serves three parts, so the binds must keep its order: page, type, character,
    // text, dialogue number, key. Of the three, the type 3 part alone has a character and a
    // dialogue number.
    const QString partSql = plain("UPDATE tblScriptPart SET PageNumber = ?, PartType = ?, Character = ?, "
                                  "ScriptText = ?, DialogueNumber = ? WHERE ScriptPartID = ?");
    update(partSql, {t("1"), 1, QString(), t("INT. KITCHEN - DAY"), QString(), d.part12});
    update(partSql, {t("1"), 3, t("ANNA"), t("Pass the salt."), t("1"), dialogue12});
    update(partSql, {t("2"), 2, QString(), t("Ben leaves."), QString(), d.part14});

    fixture::SettingValues setting;
    setting.lens = t("50mm");
    setting.filter = t("ND.6");
    setting.fOrTStop = t("T2.8");
    setting.lensHeight = t("5'");
    setting.characterDistance = t("8'");
    setting.frameRate = t("24");
    setting.shutterAngleID = shutter;
    // A null start leaves the start time empty; otherwise the day's date is put in front, so
    // "14:05:09" becomes "03/15/2026 14:05:09". The start stays plain in both copies, while the
    // sound roll goes through t.
    const auto clip = [&](const char* start, qint64 roll, const char* sound) {
        fixture::ClipValues values;
        values.status = plain("Circle");
        values.start = start ? plain("03/15/2026 ") + plain(start) : QString();
        values.cameraRollID = roll;
        values.soundRoll = sound ? t(sound) : QString();
        values.selectTypeID = selectType;
        values.recordedTime = 12;
        return values;
    };

    d.slate4 = f.addShotWithCameras(d.day3, t("4"), {d.cameraA, d.cameraB}, {d.scene12}, plain("Regular"), 1,
                                    setting);
    // The clips stand in the order of the shot's cameras: the first belongs to camera A, the
    // second to camera B.
    d.take4 = f.addTakeWithClips(d.slate4, 1,
                                 {clip("14:05:09", d.rollA001, "12"), clip(nullptr, d.rollA002, "12")});
    d.slate5 = f.addShotWithCameras(d.day3, t("5"), {d.cameraA}, {d.scene12, d.scene14}, plain("Regular"), 2,
                                    setting);
    // Needs both shots in place, as it ties a camera of slate 5 to the key of one of slate 4.
    f.setCameraSetup(d.slate5.cameraIDs.at(0), d.slate4.cameraIDs.at(0));
    d.take5 = f.addTakeWithClips(d.slate5, 1, {clip("14:20:00", 0, "12")});
    d.slate14B = f.addShotWithCameras(d.day3, t("14B"), {d.cameraA, d.cameraB}, {d.scene14}, plain("Regular"),
                                      3, setting);
    d.take14B1 = f.addTakeWithClips(d.slate14B, 1,
                                    {clip("15:00:00", d.rollA001, "12"), clip("15:00:01", d.rollA002, "12")});
    d.take14B2 = f.addTakeWithClips(d.slate14B, 2,
                                    {clip("15:10:00", d.rollA001, "12"), clip("15:10:01", d.rollA002, "12")});
    // Hung on the setting that camera A already has in take 2, so one take and camera own two
    // clips, at 15:10:00 and 15:12:00.
    d.secondRunClip = f.addClip(d.take14B2.takeCameraSettingIDs.at(0), clip("15:12:00", d.rollA001, "12"));
    d.take14B3 = f.addTakeWithClips(d.slate14B, 3,
                                    {clip("15:20:00", d.rollA001, "12"), clip("15:20:01", d.rollA002, "12")});
    update(plain("UPDATE tblTake SET TakeTypeID = ? WHERE TakeID = ?"), {pickUp, d.take14B3.takeID});

    // Without a WHERE clause this reaches every camera setting in the file, so it has to follow
    // the last shot.
    update(plain("UPDATE tblCameraSetting SET EditorDescription = ?, ShotDescription = ?"),
           {t("WIDE on Anna"), t("dolly in")});
    // Also without a WHERE clause, so it must follow the last clip, the second run included. The
    // timecodes span 12 seconds, as recordedTime does, and the clips with an empty start get an
    // end time too.
    update(
        plain("UPDATE tblClip SET TimeCodeIn = ?, TimeCodeOut = ?, EndDateTime = '2026-03-15 16:00:00', "
              "SelectComments = ?, TechnicalComments = ?, ClipNumber = ?, TakeComplete = 1, TailSlate = 0"),
        {t("01:00:00:00"), t("01:00:12:00"), t("nice"), t("soft focus"), t("C001")});

    d.photo1 = photoBytes('1', 600);
    d.photo2 = photoBytes('2', 700);
    d.photo3 = photoBytes('3', 800);
    // The row is added first and its key handed to storePhoto, which fills in the blob. The three
    // rows share one file name, so the take or the bytes must tell them apart.
    for (const auto& [take, bytes] :
         {std::pair{d.take14B1.takeID, d.photo1}, std::pair{d.take14B2.takeID, d.photo2},
          std::pair{d.take14B3.takeID, d.photo3}})
        storePhoto(
            f, f.add(plain("tblTakePhoto"), {{plain("TakeID"), take}, {plain("FileName"), t("still.jpg")}}),
            bytes);

    d.line14B1 = f.addCameraLine(d.slate14B.cameraIDs.at(0), 0);
    // This part is marked below as extended from scene 12; the second part of the same line, at
    // 80.0, is not, so one line holds both cases.
    const qint64 extended = f.addCameraLinePart(d.line14B1, d.scene14, 40.0, d.part14);
    update(plain("UPDATE tblCameraLinePart SET ExtendedFromSceneID = ?, ScriptPartPercentage = 0.25, "
                 "LinkAtX = 1.5 WHERE CameraLinePartID = ?"),
           {d.scene12, extended});
    f.addCameraLinePart(d.line14B1, d.scene14, 80.0, d.part14);
    d.line14B2 = f.addCameraLine(d.slate14B.cameraIDs.at(0), d.take14B2.takeID);
    f.addCameraLinePart(d.line14B2, d.scene14, 60.0, d.part14);
    // Until this point another connection to the file would see none of the rows.
    f.exec(plain("COMMIT"));
    return d;
}

} // namespace postfixture
