// The companion viewer's data file of a small production, byte for byte against a file written
// out by hand from the viewer's format (tests/exports/data/SmallProduction.corvinaxml).
//
// The hand-written file keeps one section to a line for reading; its line breaks are no part of
// the data file, which is one line, and its version stands as @APPLICATION_VERSION@.
#include "ExportTestSupport.h"
#include "exports/CompanionViewerExport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace exporttest;

namespace
{

// Checks one export run byte for byte against a stored file. The test fills a fresh fixture with
// fixed rows, runs the exporter with a fixed moment into a temporary folder and reads the written
// data file back. expectedDataFile brings the stored text into the same form, without line breaks
// and with the running program's version in it. The default locale is shared by the whole process,
// so the test sets it before the rows are built and puts it back as soon as the run is over. The
// photo's file is compared apart from the data file.
QByteArray expectedDataFile()
{
    // The macro and the path are joined by the compiler as neighbouring literals, so the macro has
    // to expand to a string literal.
    QFile file(key(CORVINA_TEST_SOURCE_DIR "/exports/data/SmallProduction.corvinaxml"));
    if (!file.open(QIODevice::ReadOnly)) {
        // A fatal ASSERT can't be used here, since it returns without a value. The failure is
        // recorded, and the empty answer then stops the caller at its check for an empty expected
        // text.
        ADD_FAILURE() << "cannot read " << file.fileName().toStdString();
        return {};
    }
    QByteArray text = file.readAll();
    // Carriage returns go too, so a checkout with Windows line ends gives the same bytes. A raw
    // line break inside a value would be lost here as well, so the stored file can't hold one.
    text.replace("\r", "").replace("\n", "");
    // Taken from the running test program, so the stored file needs no edit when the version
    // changes.
    text.replace("@APPLICATION_VERSION@", QCoreApplication::applicationVersion().toUtf8());
    return text;
}

// Two scenes, one shoot day with one shot of two slates and two cameras, two takes, a script part
// with an action note linked to take 7, and one photo of take 7. Every key is fixed and every
// column given, so nothing depends on the order keys are handed out or on the columns' defaults.
void buildSmallProduction(fixture::ShootingFixture& f)
{
    // Changes row 1 instead of adding one: nothing in this builder inserts into tblProduction, so
    // the row has to come with the fixture.
    setColumn(f.db(), key("tblProduction"), key("MovieTitle"), key("Pilot"), key("rowid"), 1);
    // Key 3 is repeated by the shot and by scene 21's started and credited columns; change it in
    // those places together.
    f.add(key("tblShootDay"), {{key("ShootDayID"), 3},
                               {key("Day"), 1},
                               {key("UnitID"), 0},
                               {key("ShootDate"), key("2024-03-14 00:00:00")},
                               {key("WeatherNotes"), key("Sunny")},
                               {key("OnSetNotes"), key("")},
                               {key("ProductionNotes"), key("")},
                               {key("CrewCallTime"), key("7:00 AM")},
                               {key("SecondCallTime"), key("")},
                               {key("FirstShotTime"), key("8:15 AM")},
                               {key("LunchOutTime"), key("")},
                               {key("LunchDuration"), 30},
                               {key("LunchInTime"), key("")},
                               {key("ALFirstShotTime"), key("")},
                               {key("DinnerOutTime"), key("")},
                               {key("DinnerDuration"), 0},
                               {key("DinnerInTime"), key("")},
                               {key("ADFirstShotTime"), key("")},
                               {key("CameraWrapTime"), key("")},
                               {key("SoundWrapTime"), key("")},
                               {key("ScriptWrapTime"), key("")},
                               {key("EditorNotes"), key("")},
                               {key("OvertimeToday"), key("")},
                               {key("OvertimeWeek"), key("")},
                               {key("Title"), key("Day 1")}});
    // The stored running time and credit columns are replaced on load by the scene's credits
    // (none here), so they are written as 0.
    f.add(key("tblScene"), {{key("SceneID"), 21},
                            {key("SceneNumber"), key("1")},
                            {key("CurrentVersionFlag"), 1},
                            {key("ScriptPageNumber"), key("1")},
                            {key("IncludedFlag"), 1},
                            {key("ScriptRevisionID"), 0},
                            {key("HasHeading"), 1},
                            {key("IntExtID"), 0},
                            {key("SceneLocationID"), 0},
                            {key("Extension"), key("DAY")},
                            {key("Slug"), key("Anna arrives at the café")},
                            {key("SetNotes"), key("")},
                            {key("ScriptDay"), key("Day 1")},
                            {key("ScriptDayOfWeek"), 2},
                            {key("ScriptDate"), key("2021-03-01 00:00:00")},
                            {key("ScriptTime"), key("Morning")},
                            {key("ScriptedEighths"), 11},
                            {key("EstimatedRunningTime"), 75.9},
                            {key("ActualRunningTime"), 30.0},
                            {key("EffectNotes"), key("rain")},
                            {key("TransitionNotes"), key("")},
                            {key("TrackingNotes"), key("")},
                            {key("EditorNotes"), key("")},
                            {key("Questions"), key("Umbrella?")},
                            {key("ExtrasNotes"), key("")},
                            {key("OweNotes"), key("")},
                            {key("ShootDayStartedID"), 3},
                            {key("ShootDayCreditedID"), 3},
                            {key("EighthsCredited"), 11},
                            {key("OweInserts"), 0},
                            {key("Act"), key("ONE")},
                            {key("SortOrder"), 1}});
    // The counterpart of scene 21: no heading, no shot, no started or credited day, and the
    // year-one date. Its slug has an ampersand, which XML needs escaped, where scene 21's has an
    // accented letter that takes two bytes in UTF-8. Scene 21 also has the estimate 75.9, for
    // which cutting and rounding give different whole numbers, 75 and 76.
    f.add(key("tblScene"), {{key("SceneID"), 22},
                            {key("SceneNumber"), key("2")},
                            {key("CurrentVersionFlag"), 1},
                            {key("ScriptPageNumber"), key("2")},
                            {key("IncludedFlag"), 1},
                            {key("ScriptRevisionID"), 0},
                            {key("HasHeading"), 0},
                            {key("IntExtID"), 0},
                            {key("SceneLocationID"), 0},
                            {key("Extension"), key("")},
                            {key("Slug"), key("Bob & Carl leave")},
                            {key("SetNotes"), key("")},
                            {key("ScriptDay"), key("")},
                            {key("ScriptDayOfWeek"), 0},
                            {key("ScriptDate"), key("0001-01-01 00:00:00")},
                            {key("ScriptTime"), key("")},
                            {key("ScriptedEighths"), 4},
                            {key("EstimatedRunningTime"), 0.0},
                            {key("ActualRunningTime"), 0.0},
                            {key("EffectNotes"), key("")},
                            {key("TransitionNotes"), key("")},
                            {key("TrackingNotes"), key("")},
                            {key("EditorNotes"), key("")},
                            {key("Questions"), key("")},
                            {key("ExtrasNotes"), key("")},
                            {key("OweNotes"), key("")},
                            {key("ShootDayStartedID"), 0},
                            {key("ShootDayCreditedID"), 0},
                            {key("EighthsCredited"), 0},
                            {key("OweInserts"), 0},
                            {key("Act"), key("")},
                            {key("SortOrder"), 2}});
    // The action note's range counts into this text, so a change of wording has to move the range
    // too. Both indents are exact in binary and bring no stray digits into the output.
    f.add(key("tblScriptPart"), {{key("ScriptPartID"), 41},
                                 {key("SceneID"), 21},
                                 {key("PageNumber"), key("1")},
                                 {key("PageOrder"), 1},
                                 {key("PartType"), 2},
                                 {key("Character"), key("")},
                                 {key("ScriptText"), key("Anna opens the door.")},
                                 {key("Height"), 0},
                                 {key("LeftIndent"), 1.5},
                                 {key("RightIndent"), 7.5},
                                 {key("DialogueNumber"), key("")}});
    // The Slates column repeats as one text what the two tblSlate rows below hold singly; the two
    // have to agree.
    f.add(key("tblShot"), {{key("ShotID"), 5},
                           {key("ShootDayID"), 3},
                           {key("ShotNumber"), 1},
                           {key("Slates"), key("1A,1B")},
                           {key("Description"), key("Wide on door")},
                           {key("ShotType"), key("Regular")}});
    // Puts the shot in scene 21 alone, which leaves scene 22 as the scene without a shot.
    f.add(key("tblShotScene"),
          {{key("ShotSceneID"), 15}, {key("ShotID"), 5}, {key("SceneID"), 21}, {key("ShotOrder"), 1}});
    // Keys 11 and 12 are what the two cameras point at, one slate for each camera.
    f.add(key("tblSlate"), {{key("SlateID"), 11}, {key("ShotID"), 5}, {key("Slate"), key("1A")}});
    f.add(key("tblSlate"), {{key("SlateID"), 12}, {key("ShotID"), 5}, {key("Slate"), key("1B")}});
    // Mode and setup are 0, keys for which this builder adds no rows.
    f.add(key("tblCamera"), {{key("CameraID"), 31},
                             {key("ShotID"), 5},
                             {key("SlateID"), 11},
                             {key("CameraTypeID"), 1},
                             {key("CameraModeID"), 0},
                             {key("ShotSpecial"), key("")},
                             {key("SetupID"), 0}});
    // Differs from camera 31 in slate and type, and has a text in ShotSpecial, so the column is
    // covered both empty and filled.
    f.add(key("tblCamera"), {{key("CameraID"), 32},
                             {key("ShotID"), 5},
                             {key("SlateID"), 12},
                             {key("CameraTypeID"), 2},
                             {key("CameraModeID"), 0},
                             {key("ShotSpecial"), key("Steadicam")},
                             {key("SetupID"), 0}});
    // Runs forty seconds, from 10:05:30 to 10:06:10, on the date of shoot day 3. The action note
    // and the photo both hang on key 7.
    f.add(key("tblTake"), {{key("TakeID"), 7},
                           {key("ShotID"), 5},
                           {key("TakeNumber"), 1},
                           {key("TakeTypeID"), 0},
                           {key("StartDateTime"), key("2024-03-14 10:05:30")},
                           {key("EndDateTime"), key("2024-03-14 10:06:10")},
                           {key("SynchedWithCODEX"), 0},
                           {key("TakeNotes"), key("Boom in shot")}});
    // Has the year-one date for start and end, no notes, no action note and no photo. Its flag is
    // 1 where take 7 has 0, so both values go through the export.
    f.add(key("tblTake"), {{key("TakeID"), 8},
                           {key("ShotID"), 5},
                           {key("TakeNumber"), 2},
                           {key("TakeTypeID"), 0},
                           {key("StartDateTime"), key("0001-01-01 00:00:00")},
                           {key("EndDateTime"), key("0001-01-01 00:00:00")},
                           {key("SynchedWithCODEX"), 1},
                           {key("TakeNotes"), key("")}});
    // The range is counted from zero: in "Anna opens the door." the letter d stands at offset 15,
    // and "door" is 4 long. The note's angle brackets would read as a tag if they were written
    // unescaped.
    f.add(key("tblActionNote"), {{key("ActionNoteID"), 51},
                                 {key("ScriptPartID"), 41},
                                 {key("LinkWord"), key("door")},
                                 {key("LinkWordPosition"), 1},
                                 {key("LinkWordRangeLocation"), 15},
                                 {key("LinkWordRangeLength"), 4},
                                 {key("Note"), key("slams it <hard>")},
                                 {key("FirstShotFlag"), 0},
                                 {key("ChangeType"), 1},
                                 {key("IncludeOnLinedScriptFlag"), 1},
                                 {key("ScriptPartVersion"), 0}});
    // The link between note and take is a row of its own, so it needs both note 51 and take 7 to
    // be there.
    f.add(key("tblActionNoteTake"),
          {{key("ActionNoteTakeID"), 61}, {key("ActionNoteID"), 51}, {key("TakeID"), 7}});
    // The stored name has a folder in front, while the test looks for the bare 1A-7.jpg in the
    // outcome's folder. The exported flag is 0 and the run asks for Photos::New.
    f.add(key("tblTakePhoto"), {{key("TakePhotoID"), 71},
                                {key("TakeID"), 7},
                                {key("FileName"), key("stills/1A-7.jpg")},
                                {key("ExportedForViewer"), 0}});
    // The length is given because these bytes are data, not text: 4 escaped bytes and the 6 of "
    // still" make 10, without the closing zero. The space also ends the last escape, which would
    // otherwise take in a following hex digit.
    setColumn(f.db(), key("tblTakePhoto"), key("Photo"), QByteArray("\xFF\xD8\xFF\xE0 still", 10),
              key("TakePhotoID"), 71);
}

TEST(CompanionViewerGoldenTest, ASmallProductionWritesTheFileWrittenOutByHand)
{
    // A default-constructed QLocale copies the current default, so it has to be made before the
    // default is changed.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    fixture::ShootingFixture f;
    buildSmallProduction(f);
    // The folder is deleted when this object goes, so the written files have to be read before the
    // test ends.
    QTemporaryDir out;
    // The exporter is given the production itself, not its key. Locals go in reverse order, so the
    // exporter is gone before the fixture that owns the production.
    CompanionViewerExport exporter(*f.production(), f.file().folder() + key("/Pilot.corvina"));
    // The moment is passed in, so the clock has no part in the bytes. Month, day, minute and
    // second have one digit, which shows up a missing leading zero, and day 5 in month 3 shows up
    // a swap.
    const CompanionViewerOutcome outcome = exporter.run(out.path(), CompanionViewerExport::Photos::New,
                                                        QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    // Has to come before the ASSERT below: a failed one leaves the test at once, and later tests
    // would run under the changed locale.
    QLocale::setDefault(saved);
    ASSERT_TRUE(outcome.succeeded) << outcome.reason;

    const QByteArray written = testdb::fileBytes(outcome.dataFile);
    const QByteArray expected = expectedDataFile();
    // Empty means that the stored file could not be read; comparing against nothing would only
    // bury that message.
    ASSERT_FALSE(expected.isEmpty());
    // On a difference, the first place where the two part, with some of what follows.
    qsizetype at = 0;
    // Both bounds are tested before the bytes are read. If one text is the start of the other, the
    // loop stops at the end of the shorter one.
    while (at < written.size() && at < expected.size() && written[at] == expected[at])
        ++at;
    // Past the end, mid gives an empty text, so the message also works when one side is shorter.
    EXPECT_EQ(written, expected) << "they part at byte " << at
                                 << ":\n  written:  " << written.mid(at, 160).toStdString()
                                 << "\n  expected: " << expected.mid(at, 160).toStdString();
    // The blob has to come out unchanged, with the bytes that are not valid UTF-8.
    EXPECT_EQ(testdb::fileBytes(QDir(outcome.folder).filePath(key("1A-7.jpg"))),
              QByteArray("\xFF\xD8\xFF\xE0 still", 10));
}

} // namespace
