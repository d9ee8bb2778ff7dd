// The companion viewer's export: its folder and file names, the data file read back by real XML
// parsers, the photos and their marks, failures that leave nothing half-written, and a file that
// may not be changed.
#include "exports/CompanionViewerExport.h"

#include "ExportTestSupport.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "Shared_Classes/Database_Classes/TakePhoto.h"
#include "store/Production.h"
#include "support/FileSizeLimit.h"
#include "support/StatementTrace.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QXmlStreamReader>

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace exporttest;

namespace
{

// Each run gets this one fixed moment, so folder names are predictable, and a second run into the
// same folder meets a name that is already taken.
const QDateTime Moment(QDate(2024, 3, 5), QTime(14, 7, 9));

// Starts with the four bytes that open a JPEG file, none of them zero, so the plain string
// constructor takes all four. The size counts the fill alone: the default gives 3004 bytes.
QByteArray jpegBytes(char fill, int size = 3000)
{
    return QByteArray("\xFF\xD8\xFF\xE0") + QByteArray(size, fill);
}

// The elements of the data file as a reader meets them: each start tag's name, and the text of
// every element that holds text, "NAME=text".
struct ReadBack {
    // Holds start tags at every depth, PRODUCTION included, so a count here finds an element
    // wherever it stands.
    QStringList starts;
    // The children of PRODUCTION, and the children of those (the records of each section).
    QStringList sections;
    // Takes whatever stands at the third level, so ALLPHOTOS lands here beside the TAKEPHOTO
    // records.
    QStringList records;
    QStringList texts;
    // Stays empty when the file opened and was parsed to its end.
    QString error;
};

// Walks the file once and keeps the names of the open elements as a stack. The depth before a
// start tag is pushed tells its part: PRODUCTION comes at 0, SCENES at 1 and so is a section,
// SCENE at 2 and so is a record, and SLUG at 3 goes into the starts alone.
ReadBack readBack(const QString& path)
{
    ReadBack result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = key("cannot open");
        return result;
    }
    QXmlStreamReader reader(&file);
    QStringList open;
    // A parse error makes atEnd true as well, so a malformed file ends the loop instead of
    // spinning. The error is picked up after it.
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            result.starts << reader.name().toString();
            // The depth is tested before this element is pushed. Pushing first would shift every
            // level by one.
            if (open.size() == 1)
                result.sections << reader.name().toString();
            else if (open.size() == 2)
                result.records << reader.name().toString();
            open << reader.name().toString();
        } else if (reader.isCharacters() && !reader.isWhitespace() && !open.isEmpty()) {
            // The parser hands text back with its entities resolved, so a match here shows that
            // the escaping gives the original characters again. Runs of white space alone are
            // skipped.
            result.texts << open.constLast() + QLatin1Char('=') + reader.text().toString();
        } else if (reader.isEndElement()) {
            open.removeLast();
        }
    }
    if (reader.hasError())
        result.error = reader.errorString();
    return result;
}

// Every test gets its own object of this class, and so a fresh output folder and a fresh
// production. The helpers take the fixture as an argument because some tests build others beside
// the member one.
class ViewerExportTest : public ::testing::Test
{
protected:
    // The title is set in the row with rowid 1, straight in the database.
    void setTitle(fixture::ShootingFixture& file, const QString& title)
    {
        setColumn(file.db(), key("tblProduction"), key("MovieTitle"), title, key("rowid"), 1);
    }
    // A take with one photo; the image is stored unless it is null.
    qint64 addPhoto(fixture::ShootingFixture& file, qint64 takeID, const QString& fileName,
                    const QByteArray& image)
    {
        // The row goes in first, because the ID it returns is what picks the row for the image.
        const qint64 photo =
            file.add(key("tblTakePhoto"), {{key("TakeID"), takeID}, {key("FileName"), fileName}});
        // Null and empty differ here: a default QByteArray leaves the column unset, while an empty
        // but non-null one would be stored.
        if (!image.isNull())
            setColumn(file.db(), key("tblTakePhoto"), key("Photo"), image, key("TakePhotoID"), photo);
        return photo;
    }
    // Reads the mark by SQL from the table and not from a TakePhoto object, so it shows what was
    // really saved. A null value also comes out as 0.
    qint64 mark(fixture::ShootingFixture& file, qint64 photoID)
    {
        return file.value(key("SELECT ExportedForViewer FROM tblTakePhoto WHERE TakePhotoID = ?"), {photoID})
            .toLongLong();
    }
    // Makes a new exporter for each call, so nothing is carried from run to run except what the
    // production and its file hold. The path ending in Pilot.corvina gives the names that the
    // tests expect, and the folder is the parent in which the export makes its own.
    CompanionViewerOutcome run(fixture::ShootingFixture& file, CompanionViewerExport::Photos photos,
                               const QString& folder)
    {
        CompanionViewerExport exporter(*file.production(), file.file().folder() + key("/Pilot.corvina"));
        return exporter.run(folder, photos, Moment);
    }
    QString dataText(const CompanionViewerOutcome& outcome)
    {
        return QString::fromUtf8(testdb::fileBytes(outcome.dataFile));
    }
    // Every file of the folder, hidden ones included.
    static QStringList filesIn(const QString& folder)
    {
        // Sorting by name lets the tests compare with a literal list. Hidden files are included so
        // that a leftover starting with a dot would be noticed, but subfolders are not listed.
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    // Removed with its contents when the test ends.
    QTemporaryDir out;
    fixture::ShootingFixture f;
};

TEST_F(ViewerExportTest, NamesOfTheFolderAndTheDataFile)
{
    // The stamp is year, month, day, hour, minute and second without separators: 5 March 2024,
    // 14:07:09 becomes 20240305140709.
    EXPECT_EQ(CompanionViewerExport::folderName(key("/x/Pilot.corvina"), Moment),
              key("PilotCorvina View 20240305140709"));
    EXPECT_EQ(CompanionViewerExport::dataFileName(key("/x/Pilot.corvina")), key("00 Pilot 00.corvinaxml"));
    EXPECT_EQ(CompanionViewerExport::proposedName(key("/x/Pilot.corvina")), key("Pilot.corvinaxml"));
    // The leading dot is dropped and the colon becomes a hyphen, so .hidden:name turns into
    // hidden-name.
    EXPECT_EQ(CompanionViewerExport::folderName(key("/x/.hidden:name.corvina"), Moment),
              key("hidden-nameCorvina View 20240305140709"));

    const CompanionViewerOutcome first = run(f, CompanionViewerExport::Photos::New, out.path());
    ASSERT_TRUE(first.succeeded) << first.reason;
    EXPECT_EQ(first.dataFile, out.filePath(key("PilotCorvina View 20240305140709/00 Pilot 00.corvinaxml")));
    // Kept before the second run, so that the last check can show that the run left the first data
    // file alone.
    const QByteArray firstBytes = testdb::fileBytes(first.dataFile);
    // Same moment and same parent, so the folder name is taken. The export must pick a new one,
    // with a 2 at its end, and not write into the first.
    const CompanionViewerOutcome second = run(f, CompanionViewerExport::Photos::New, out.path());
    ASSERT_TRUE(second.succeeded) << second.reason;
    EXPECT_EQ(second.folder, out.filePath(key("PilotCorvina View 20240305140709 2")));
    EXPECT_EQ(filesIn(first.folder), QStringList{key("00 Pilot 00.corvinaxml")});
    EXPECT_EQ(testdb::fileBytes(first.dataFile), firstBytes);
}

// Compares the whole text, which fixes several things at once: the order of the sections, a start
// and end tag even for an empty one, no XML declaration and no line break. A new section or a
// changed order has to be entered here too.
TEST_F(ViewerExportTest, AnEmptyProductionWritesEverySectionEmptyOnOneLine)
{
    setTitle(f, key("Pilot"));
    const CompanionViewerOutcome outcome = run(f, CompanionViewerExport::Photos::New, out.path());
    ASSERT_TRUE(outcome.succeeded) << outcome.reason;
    // The version is asked of the application, so a new version number does not break the
    // comparison.
    const QString expected =
        key("<PRODUCTION><IDENTITY>CORVINA</IDENTITY><VERSION>") + QCoreApplication::applicationVersion() +
        key("</VERSION><MOVIETITLE>Pilot</MOVIETITLE><SCRIPTEDEIGHTHS>0</SCRIPTEDEIGHTHS><SCRIPTEDSCENES>0</"
            "SCRIPTEDSCENES><PARTICIPANTS></PARTICIPANTS><CHARACTERS></CHARACTERS><SCRIPTREVISIONS></"
            "SCRIPTREVISIONS><SHOOTDAYS></SHOOTDAYS><SCENELOCATIONS></SCENELOCATIONS><SCENESCREDITED></"
            "SCENESCREDITED><SCENES></SCENES><CHARACTERSINSCENES></CHARACTERSINSCENES><SCRIPTPARTS></"
            "SCRIPTPARTS><SHOTS></SHOTS><SHOTSCENES></SHOTSCENES><ALLSLATES></ALLSLATES><CAMERAS></"
            "CAMERAS><CAMERALINES></CAMERALINES><CAMERALINEPARTS></CAMERALINEPARTS><CAMERASETTINGS></"
            "CAMERASETTINGS><TAKES></TAKES><TAKECAMERASETTINGS></TAKECAMERASETTINGS><CLIPS></"
            "CLIPS><CAMERAROLLS></"
            "CAMERAROLLS><ACTIONNOTES></ACTIONNOTES><DIALOGCHANGES></"
            "DIALOGCHANGES><TAKEPHOTOS><ALLPHOTOS>NO</"
            "ALLPHOTOS></TAKEPHOTOS></PRODUCTION>");
    EXPECT_EQ(dataText(outcome), expected);
    // A second parser, independent of the Qt reader, looks at the same file. No complaint is the
    // pass.
    EXPECT_EQ(xmllintComplaint(outcome.dataFile), QString());
}

// Types 1 and 3 add eighths, types 2 and 4 take them away, and only 1 and 2 move the number of
// scenes. All four types give 12 - 4 + 3 - 1 = 10 eighths and 1 - 1 = 0 scenes.
TEST_F(ViewerExportTest, ScriptTotalsCountOnlyTheScriptsOwnChanges)
{
    struct Row {
        // A shootDayID of 0 marks the script's own change. Rows with another value belong to a
        // shoot day and are left out, so the 40 and the 2 of day 5 leave the total at 12 - 4 = 8.
        qint64 shootDayID, changeType, eighths;
    };
    struct Case {
        const char* name;
        QList<Row> rows;
        // Each text stops at the bracket after the number of scenes, so an expected 2 cannot match
        // a 20.
        QString expected;
    };
    const QList<Case> cases = {
        {"scene added and cut",
         {{0, 1, 12}, {0, 2, 4}},
         key("<SCRIPTEDEIGHTHS>8</SCRIPTEDEIGHTHS><SCRIPTEDSCENES>0<")},
        {"eighths added and cut",
         {{0, 1, 12}, {0, 2, 4}, {0, 3, 3}, {0, 4, 1}},
         key("<SCRIPTEDEIGHTHS>10</SCRIPTEDEIGHTHS><SCRIPTEDSCENES>0<")},
        {"a shoot day's row counts for nothing",
         {{0, 1, 12}, {0, 2, 4}, {5, 1, 40}, {5, 3, 2}},
         key("<SCRIPTEDEIGHTHS>8</SCRIPTEDEIGHTHS><SCRIPTEDSCENES>0<")},
        {"two scenes added",
         {{0, 1, 5}, {0, 1, 6}},
         key("<SCRIPTEDEIGHTHS>11</SCRIPTEDEIGHTHS><SCRIPTEDSCENES>2<")},
    };
    for (const Case& c : cases) {
        // A production for each case keeps the rows of one from adding to the totals of the next.
        fixture::ShootingFixture fresh;
        for (const Row& row : c.rows)
            fresh.add(key("tblEighthsChanged"), {{key("ShootDayID"), row.shootDayID},
                                                 {key("ChangeType"), row.changeType},
                                                 {key("Eighths"), row.eighths}});
        QTemporaryDir folder;
        const CompanionViewerOutcome outcome = run(fresh, CompanionViewerExport::Photos::New, folder.path());
        ASSERT_TRUE(outcome.succeeded) << c.name;
        EXPECT_TRUE(dataText(outcome).contains(c.expected)) << c.name;
    }
}

// Builds a production with records in most sections, then checks the export from three sides: the
// store is left as it was, the sections and record counts are right, and the takes' bodies are
// what the takes themselves give.
TEST_F(ViewerExportTest, SectionsInOrderWithTheirRecords)
{
    const qint64 typeA = f.addCameraType(key("A"), 1);
    const qint64 typeB = f.addCameraType(key("B"), 2);
    const qint64 day = f.addShootDay(1);
    const qint64 scene1 = addScene(f, key("1"), 1);
    const qint64 scene2 = addScene(f, key("2"), 2);
    const qint64 part = f.addScriptPart(scene1);
    f.addScriptPart(scene2);
    const qint64 shot = f.addShot(day, key("1A,1B"));
    f.addShotScene(shot, scene1, 1);
    const qint64 slateA = f.addSlate(shot, key("1A"));
    const qint64 slateB = f.addSlate(shot, key("1B"));
    const qint64 cameraA = f.addCamera(shot, slateA, typeA);
    const qint64 cameraB = f.addCamera(shot, slateB, typeB);
    const qint64 settingA = f.addCameraSetting(cameraA);
    f.addCameraSetting(cameraB);
    // The takes get fixed IDs, 7 and 8, because the texts expected below name them.
    f.add(key("tblTake"), {{key("TakeID"), 7}, {key("ShotID"), shot}, {key("TakeNumber"), 1}});
    f.add(key("tblTake"), {{key("TakeID"), 8}, {key("ShotID"), shot}, {key("TakeNumber"), 2}});
    const qint64 tcs = f.addTakeCameraSetting(7, settingA);
    f.addClip(tcs);
    const qint64 line = f.addCameraLine(cameraA, 0);
    f.addCameraLinePart(line, scene1, 10);
    fixture::NoteValues values;
    values.linkWord = key("door");
    const qint64 note = f.addActionNote(part, values);
    f.addActionNoteTake(note, 7);
    // The dialog change points to take 8 and the action note to take 7, so a mix-up between the
    // two kinds would show.
    const qint64 change = f.addDialogChange(part, values);
    f.addDialogChangeTake(change, 8);
    addPhoto(f, 7, key("photos/1A-1.jpg"), jpegBytes('a'));
    f.add(key("tblCharacter"), {{key("CharacterNumber"), 1}, {key("CharacterName"), key("ANN")}});
    f.add(key("tblCharacterInScene"), {{key("SceneID"), scene1}, {key("CharacterID"), 1}});
    f.add(key("tblSceneCredited"), {{key("SceneID"), scene1}, {key("EighthsCredited"), 3}});

    Production& store = *f.production();
    QList<std::shared_ptr<Take>> held;
    // Holding the takes during the export shows whether it gives back exactly what it retains. The
    // counts are read after this hold, so they include it.
    store.retainTakesAll(held);
    const auto counts = store.listCounts();
    const CompanionViewerOutcome outcome = run(f, CompanionViewerExport::Photos::New, out.path());
    ASSERT_TRUE(outcome.succeeded) << outcome.reason;
    // A higher count would mean that the export kept objects in the store, a lower one that it let
    // go of objects held here.
    EXPECT_EQ(store.listCounts(), counts);
    // The one user left is this test's own hold.
    for (const auto& take : std::as_const(held))
        EXPECT_EQ(take->userCount(), 1);
    store.releaseTakes(held, false);
    EXPECT_EQ(xmllintComplaint(outcome.dataFile), QString());
    const QString text = dataText(outcome);
    EXPECT_FALSE(text.contains(QLatin1Char('\n')));
    EXPECT_TRUE(text.contains(key("<ALLSLATES><ASLATE>")));
    EXPECT_TRUE(text.contains(key("<TAKEIDS><ACTIONNOTETAKEID>7</ACTIONNOTETAKEID></TAKEIDS></ACTIONNOTE>")));
    EXPECT_TRUE(
        text.contains(key("<TAKEIDS><DIALOGCHANGETAKEID>8</DIALOGCHANGETAKEID></TAKEIDS></DIALOGCHANGE>")));

    // The top-level sections in the data file's order, each with the count of its records.
    const ReadBack back = readBack(outcome.dataFile);
    ASSERT_TRUE(back.error.isEmpty()) << back.error;
    // PARTICIPANT, SCRIPTREVISION, SCENELOCATION and CAMERAROLL get no rows in this test, so they
    // drop out of the counted list.
    const QStringList records = {key("PARTICIPANT"),    key("CHARACTER"),
                                 key("SCRIPTREVISION"), key("SHOOTDAY"),
                                 key("SCENELOCATION"),  key("SCENECREDITED"),
                                 key("SCENE"),          key("CHARACTERINSCENE"),
                                 key("SCRIPTPART"),     key("SHOT"),
                                 key("SHOTSCENE"),      key("ASLATE"),
                                 key("CAMERA"),         key("CAMERALINE"),
                                 key("CAMERALINEPART"), key("CAMERASETTING"),
                                 key("TAKE"),           key("TAKECAMERASETTING"),
                                 key("CLIP"),           key("CAMERAROLL"),
                                 key("ACTIONNOTE"),     key("DIALOGCHANGE"),
                                 key("TAKEPHOTO")};
    QStringList counted;
    // Follows the list above and not the file, so this checks the numbers only: two SCENE records
    // give "SCENE 2", and a name without records gives nothing. The order is checked by the
    // sections below.
    for (const QString& name : records)
        if (const auto n = back.records.count(name))
            counted << key("%1 %2").arg(name).arg(n);
    EXPECT_EQ(counted,
              (QStringList{key("CHARACTER 1"), key("SHOOTDAY 1"), key("SCENECREDITED 1"), key("SCENE 2"),
                           key("CHARACTERINSCENE 1"), key("SCRIPTPART 2"), key("SHOT 1"), key("SHOTSCENE 1"),
                           key("ASLATE 2"), key("CAMERA 2"), key("CAMERALINE 1"), key("CAMERALINEPART 1"),
                           key("CAMERASETTING 2"), key("TAKE 2"), key("TAKECAMERASETTING 1"), key("CLIP 1"),
                           key("ACTIONNOTE 1"), key("DIALOGCHANGE 1"), key("TAKEPHOTO 1")}));
    // Sections without records are here as well, since they are written empty and not left out.
    const QStringList topLevel = {key("IDENTITY"),
                                  key("VERSION"),
                                  key("MOVIETITLE"),
                                  key("SCRIPTEDEIGHTHS"),
                                  key("SCRIPTEDSCENES"),
                                  key("PARTICIPANTS"),
                                  key("CHARACTERS"),
                                  key("SCRIPTREVISIONS"),
                                  key("SHOOTDAYS"),
                                  key("SCENELOCATIONS"),
                                  key("SCENESCREDITED"),
                                  key("SCENES"),
                                  key("CHARACTERSINSCENES"),
                                  key("SCRIPTPARTS"),
                                  key("SHOTS"),
                                  key("SHOTSCENES"),
                                  key("ALLSLATES"),
                                  key("CAMERAS"),
                                  key("CAMERALINES"),
                                  key("CAMERALINEPARTS"),
                                  key("CAMERASETTINGS"),
                                  key("TAKES"),
                                  key("TAKECAMERASETTINGS"),
                                  key("CLIPS"),
                                  key("CAMERAROLLS"),
                                  key("ACTIONNOTES"),
                                  key("DIALOGCHANGES"),
                                  key("TAKEPHOTOS")};
    EXPECT_EQ(back.sections, topLevel);
    // Each record's body is the record's own.
    QList<std::shared_ptr<Take>> takes;
    store.retainTakesAll(takes);
    // Stops the test before the two takes are indexed below.
    ASSERT_EQ(takes.size(), 2);
    EXPECT_TRUE(text.contains(key("<TAKES><TAKE>") + takes[0]->xml() + key("</TAKE><TAKE>") +
                              takes[1]->xml() + key("</TAKE></TAKES>")));
    store.releaseTakes(takes, false);
}

// The slug closes its own element and its scene and then opens another scene. Written without
// escaping, it would read back as a second SCENE.
TEST_F(ViewerExportTest, TextsStayTextWhenReadBack)
{
    setTitle(f, key("A <B> & \"C\""));
    addScene(f, key("1"), 1, {{key("Slug"), key("</SLUG></SCENE><SCENE>")}});
    const CompanionViewerOutcome outcome = run(f, CompanionViewerExport::Photos::New, out.path());
    ASSERT_TRUE(outcome.succeeded);
    // The angle brackets and the ampersand are escaped, while the quotation marks stay as they
    // are, which is valid in element text.
    EXPECT_TRUE(dataText(outcome).contains(key("<MOVIETITLE>A &lt;B&gt; &amp; \"C\"</MOVIETITLE>")));
    const ReadBack back = readBack(outcome.dataFile);
    ASSERT_TRUE(back.error.isEmpty()) << back.error;
    EXPECT_EQ(back.starts.count(key("SCENE")), 1);
    EXPECT_TRUE(back.texts.contains(key("MOVIETITLE=A <B> & \"C\"")));
    EXPECT_TRUE(back.texts.contains(key("SLUG=</SLUG></SCENE><SCENE>")));
    EXPECT_EQ(xmllintComplaint(outcome.dataFile), QString());
}

// Runs the export five times over the same photos. The runs build on each other through the saved
// marks, so their order matters.
TEST_F(ViewerExportTest, NewPhotosOnceEachAllPhotosAlwaysAndMarksOnlyForFilesInPlace)
{
    const qint64 day = f.addShootDay(1);
    const qint64 shot = f.addShot(day, key("1A"));
    const qint64 take = f.addTake(shot, 1);
    const QByteArray first = jpegBytes('1');
    const QByteArray second = jpegBytes('2', 5000);
    // Only the last part of a stored name is used for the file: this one becomes 1A-1.jpg, and
    // ../../x.jpg becomes x.jpg inside the export folder, not two levels above it.
    const qint64 photo1 = addPhoto(f, take, key("/photos/day1/1A-1.jpg"), first);
    const qint64 photo2 = addPhoto(f, take, key("../../x.jpg"), second);
    // A photo row without an image: it gets its element in the data file but no file, and
    // therefore no mark.
    const qint64 empty = addPhoto(f, take, key("empty.jpg"), QByteArray());

    const CompanionViewerOutcome firstRun = run(f, CompanionViewerExport::Photos::New, out.path());
    ASSERT_TRUE(firstRun.succeeded) << firstRun.reason;
    EXPECT_EQ(filesIn(firstRun.folder),
              (QStringList{key("00 Pilot 00.corvinaxml"), key("1A-1.jpg"), key("x.jpg")}));
    EXPECT_EQ(testdb::fileBytes(QDir(firstRun.folder).filePath(key("1A-1.jpg"))), first);
    EXPECT_EQ(testdb::fileBytes(QDir(firstRun.folder).filePath(key("x.jpg"))), second);
    EXPECT_EQ(firstRun.photosWritten, 2);
    EXPECT_EQ(mark(f, photo1), 1);
    EXPECT_EQ(mark(f, photo2), 1);
    EXPECT_EQ(mark(f, empty), 0);
    EXPECT_EQ(readBack(firstRun.dataFile).starts.count(key("TAKEPHOTO")), 3);
    // The data file already shows the new mark, although it is this same export that sets it.
    EXPECT_TRUE(dataText(firstRun).contains(key("<EXPORTEDFORVIEWER>1</EXPORTEDFORVIEWER>")));

    // Only the photo without an image is tried again.
    const CompanionViewerOutcome secondRun = run(f, CompanionViewerExport::Photos::New, out.path());
    ASSERT_TRUE(secondRun.succeeded);
    EXPECT_EQ(filesIn(secondRun.folder), QStringList{key("00 Pilot 00.corvinaxml")});
    EXPECT_EQ(readBack(secondRun.dataFile).starts.count(key("TAKEPHOTO")), 1);
    EXPECT_TRUE(dataText(secondRun).contains(key("<TAKEPHOTOS><ALLPHOTOS>NO</ALLPHOTOS><TAKEPHOTO>")));

    // Without the empty one, a second export of new photos has an empty section.
    f.exec(key("DELETE FROM tblTakePhoto WHERE TakePhotoID = %1").arg(empty));
    // The row was deleted behind the store's back, so the production is dropped and the next run
    // starts from the table as it now is.
    f.dropProduction();
    const CompanionViewerOutcome thirdRun = run(f, CompanionViewerExport::Photos::New, out.path());
    EXPECT_TRUE(dataText(thirdRun).contains(key("<TAKEPHOTOS><ALLPHOTOS>NO</ALLPHOTOS></TAKEPHOTOS>")));

    // Asking for all photos ignores the marks, so the two exported before are written again.
    const CompanionViewerOutcome all = run(f, CompanionViewerExport::Photos::All, out.path());
    ASSERT_TRUE(all.succeeded);
    EXPECT_EQ(filesIn(all.folder),
              (QStringList{key("00 Pilot 00.corvinaxml"), key("1A-1.jpg"), key("x.jpg")}));
    EXPECT_EQ(testdb::fileBytes(QDir(all.folder).filePath(key("1A-1.jpg"))), first);
    EXPECT_TRUE(dataText(all).contains(key("<ALLPHOTOS>YES</ALLPHOTOS>")));
    EXPECT_EQ(readBack(all.dataFile).starts.count(key("TAKEPHOTO")), 2);
    // With the marks cleared, the last run shows that an export of all photos writes both files
    // but sets no mark.
    f.exec(key("UPDATE tblTakePhoto SET ExportedForViewer = 0"));
    f.dropProduction();
    const CompanionViewerOutcome allAgain = run(f, CompanionViewerExport::Photos::All, out.path());
    EXPECT_EQ(allAgain.photosWritten, 2);
    EXPECT_EQ(mark(f, photo1), 0);
    EXPECT_EQ(mark(f, photo2), 0);
}

// The limit is counted in UTF-8 bytes, not characters, so the three names reach it with characters
// of one, two and four bytes. The first is 251 + 4 = 255 bytes, exactly at the limit.
TEST_F(ViewerExportTest, PhotoNamesUpToTheFileSystemsLimitAreWrittenUnderTheirOwnNames)
{
    // Names whose passing name beside them would pass 255 bytes if it carried the whole name.
    const QString ascii = QString(251, QLatin1Char('n')) + key(".jpg");
    const QString twoByte = QString(125, QChar(0x00E9)) + key(".jpg");                    // 254 bytes
    // Each of the 62 characters takes two QChars but four bytes: the name is 128 QChars long and
    // 62 * 4 + 4 = 252 bytes. A length taken from QString would look far too short.
    const QString fourByte = QString::fromUcs4(U"\U0001F3AC").repeated(62) + key(".jpg"); // 252 bytes
    const qint64 take = f.addTake(f.addShot(f.addShootDay(1), key("1A")), 1);
    QList<qint64> photos;
    for (const QString& name : {ascii, twoByte, fourByte})
        photos << addPhoto(f, take, key("day1/") + name, jpegBytes('a'));
    const CompanionViewerOutcome outcome = run(f, CompanionViewerExport::Photos::New, out.path());
    ASSERT_TRUE(outcome.succeeded) << outcome.reason;
    EXPECT_EQ(outcome.photosFailed, QStringList{});
    EXPECT_EQ(outcome.photosWritten, 3);
    for (const QString& name : {ascii, twoByte, fourByte})
        EXPECT_EQ(testdb::fileBytes(QDir(outcome.folder).filePath(name)), jpegBytes('a')) << name;
    for (const qint64 photo : photos)
        EXPECT_EQ(mark(f, photo), 1);
    // Only the data file and the photos: no passing file is left.
    EXPECT_EQ(filesIn(outcome.folder).size(), 4);
}

// One photo that fails does not fail the export: the data file is still written, and the photo is
// reported by name and stays due for the next run.
TEST_F(ViewerExportTest, APhotoThatCannotBeWrittenIsCountedAndKeepsItsMark)
{
    const qint64 take = f.addTake(f.addShot(f.addShootDay(1), key("1A")), 1);
    // The image is four times the limit set below, while the data file of this small production
    // fits under it. So the photo alone fails.
    const QByteArray image = jpegBytes('a', 256 * 1024);
    const qint64 large = addPhoto(f, take, key("large.jpg"), image);
    f.production(); // the store made first: opening it writes to the file
    CompanionViewerOutcome outcome;
    {
        // A file-size limit below the photo, as a disk filling up. Nothing is marked, so the
        // production file is not written under it.
        FileSizeLimit limit(64 * 1024);
        // Without a working limit the photo would be written and the test would prove nothing
        // about failure.
        ASSERT_TRUE(limit.isSet());
        outcome = run(f, CompanionViewerExport::Photos::New, out.path());
    }
    ASSERT_TRUE(outcome.succeeded) << outcome.reason;
    EXPECT_EQ(outcome.photosWritten, 0);
    EXPECT_EQ(outcome.photosFailed, QStringList{key("large.jpg")});
    EXPECT_EQ(mark(f, large), 0);
    EXPECT_EQ(filesIn(outcome.folder), QStringList{key("00 Pilot 00.corvinaxml")});
    // Its element is written with the mark it keeps, and the next export tries it again.
    EXPECT_TRUE(dataText(outcome).contains(
        key("<FILENAME>large.jpg</FILENAME><EXPORTEDFORVIEWER>0</EXPORTEDFORVIEWER>")));
    // The limit ended with the block above, so the same image can now be written in full. The
    // moment is the same, so this run gets a folder of its own.
    const CompanionViewerOutcome again = run(f, CompanionViewerExport::Photos::New, out.path());
    ASSERT_TRUE(again.succeeded) << again.reason;
    EXPECT_EQ(again.photosFailed, QStringList{});
    EXPECT_EQ(testdb::fileBytes(QDir(again.folder).filePath(key("large.jpg"))), image);
    EXPECT_EQ(mark(f, large), 1);
}

// Without its folder, the stored name equals the name of the data file. The photo is the one that
// gives way: it is reported as failed and keeps its mark at 0.
TEST_F(ViewerExportTest, APhotoNamedAsTheDataFileIsNotWrittenOverByIt)
{
    const qint64 take = f.addTake(f.addShot(f.addShootDay(1), key("1A")), 1);
    const qint64 photo = addPhoto(f, take, key("stills/00 Pilot 00.corvinaxml"), jpegBytes('a'));
    const CompanionViewerOutcome outcome = run(f, CompanionViewerExport::Photos::New, out.path());
    ASSERT_TRUE(outcome.succeeded) << outcome.reason;
    EXPECT_EQ(outcome.photosFailed, QStringList{key("00 Pilot 00.corvinaxml")});
    EXPECT_EQ(mark(f, photo), 0);
    // Had the photo's bytes ended up under this name, the file would start with the JPEG opening
    // instead.
    EXPECT_TRUE(dataText(outcome).startsWith(key("<PRODUCTION>")));
    EXPECT_EQ(xmllintComplaint(outcome.dataFile), QString());
}

// Fails the export at two points, before its folder exists and while the data file is being
// written, and expects the same result: no files left, no mark set and nothing still held in the
// store.
TEST_F(ViewerExportTest, AFailedExportLeavesNoDataFileAndNoMark)
{
    struct Case {
        const char* name;
        bool fileAsFolder;
        bool sizeLimit;
    };
    const QList<Case> cases = {
        {"a file where the folder would be made", true, false},
        {"the data file cut off part-way", false, true},
    };
    for (const Case& c : cases) {
        fixture::ShootingFixture fresh;
        const qint64 day = fresh.addShootDay(1);
        const qint64 take = fresh.addTake(fresh.addShot(day, key("1A")), 1);
        // At 104 bytes the photo fits under the limit of 4096, so the data file is what fails in
        // the second case.
        const qint64 photo = addPhoto(fresh, take, key("a.jpg"), jpegBytes('a', 100));
        // The slugs alone make 40 * 200 = 8000 bytes, well past the limit of 4096, so the data
        // file cannot be completed.
        for (int i = 0; i < 40; ++i)
            addScene(fresh, key("%1").arg(i + 1), i + 1, {{key("Slug"), QString(200, QLatin1Char('s'))}});
        Production& store = *fresh.production();
        QList<std::shared_ptr<TakePhoto>> held;
        // Holding the photo object lets the test check the mark in memory as well as the one in
        // the table.
        store.retainTakePhotosAll(held);
        const auto counts = store.listCounts();
        QTemporaryDir folder;
        QString chosen = folder.path();
        if (c.fileAsFolder) {
            chosen = folder.filePath(key("chosen"));
            // Opening for writing creates the file, so a plain file stands where the export needs
            // a folder.
            QFile blocker(chosen);
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        }
        CompanionViewerOutcome outcome;
        {
            // Optional, because only one case has the limit. It ends with this block, before the
            // checks run.
            std::optional<FileSizeLimit> limit;
            if (c.sizeLimit)
                limit.emplace(4096);
            outcome = run(fresh, CompanionViewerExport::Photos::New, chosen);
        }
        EXPECT_FALSE(outcome.succeeded) << c.name;
        EXPECT_FALSE(outcome.failedPath.isEmpty()) << c.name;
        EXPECT_FALSE(outcome.reason.isEmpty()) << c.name;
        // Nothing but what the test made stands in the chosen folder.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  c.fileAsFolder ? QStringList{key("chosen")} : QStringList{})
            << c.name;
        EXPECT_EQ(mark(fresh, photo), 0) << c.name;
        ASSERT_EQ(held.size(), 1);
        // The object must agree with the table. A mark set in memory alone would make the next
        // export skip a photo that was never delivered.
        EXPECT_EQ(held[0]->exportedForViewer(), 0) << c.name;
        EXPECT_EQ(held[0]->userCount(), 1) << c.name;
        EXPECT_EQ(store.listCounts(), counts) << c.name;
        store.releaseTakePhotos(held, false);
    }
}

// Exports two productions with the same content, one read-only and one writable, and expects the
// same files from both, while the read-only production's file stays the same to the byte.
TEST_F(ViewerExportTest, AReadOnlyFileExportsAsAWritableCopyAndWritesNothing)
{
    // One function fills both productions, so that their data files can be compared byte for byte.
    const auto build = [this](fixture::ShootingFixture& file) {
        setTitle(file, key("Pilot"));
        addScene(file, key("1"), 1, {{key("Slug"), key("slug")}});
        const qint64 day = file.addShootDay(1);
        const qint64 take = file.addTake(file.addShot(day, key("1A")), 1);
        addPhoto(file, take, key("a.jpg"), jpegBytes('a'));
        addPhoto(file, take, key("b.jpg"), jpegBytes('b'));
    };
    fixture::ShootingFixture writable;
    build(writable);
    build(f);
    // The rows have to be in before this, since the file takes no changes once it is read-only.
    // The hash is taken after reopening, so it covers only what follows.
    f.file().reopen(true);
    const QByteArray before =
        QCryptographicHash::hash(testdb::fileBytes(f.file().path()), QCryptographicHash::Sha256);
    Production& store = *f.production();
    // Makes sure that the store really is read-only, as otherwise the rest would only compare two
    // writable exports.
    ASSERT_FALSE(store.permanentListsWritable());

    QTemporaryDir readOnlyOut;
    CompanionViewerOutcome readOnly;
    QStringList writes;
    {
        // Traces the export alone. The statements are copied out before the trace ends with the
        // block.
        StatementTrace trace(f.db(), StatementTrace::Kept::Writes);
        readOnly = run(f, CompanionViewerExport::Photos::New, readOnlyOut.path());
        writes = trace.statements();
    }
    ASSERT_TRUE(readOnly.succeeded) << readOnly.reason;
    EXPECT_EQ(writes, QStringList{});
    const CompanionViewerOutcome copy = run(writable, CompanionViewerExport::Photos::New, out.path());
    ASSERT_TRUE(copy.succeeded);
    // The writable export shows its photos as marked, so equal bytes mean that the read-only one
    // shows the same marks without saving them.
    EXPECT_EQ(testdb::fileBytes(readOnly.dataFile), testdb::fileBytes(copy.dataFile));
    EXPECT_EQ(filesIn(readOnly.folder), filesIn(copy.folder));
    for (const QString& photo : {key("a.jpg"), key("b.jpg")})
        EXPECT_EQ(testdb::fileBytes(QDir(readOnly.folder).filePath(photo)),
                  testdb::fileBytes(QDir(copy.folder).filePath(photo)));
    // The production is dropped before the file is hashed again, so a write made while closing it
    // would be caught too.
    f.dropProduction();
    EXPECT_EQ(QCryptographicHash::hash(testdb::fileBytes(f.file().path()), QCryptographicHash::Sha256),
              before);
}

} // namespace
