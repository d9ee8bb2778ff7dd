// The exports of the Reports menu as a user takes them from the production window: the companion
// viewer's folder with its data file and photos, then the breakdown in both forms as CSV files
// that a spreadsheet would read. The production is opened through File > Open, each export is a
// menu item and a save panel, and what it wrote is read back by real parsers.
// The journey needs the journeys' fixture beside it; without it the file compiles to nothing.
#if __has_include("JourneySupport.h")
#include "JourneySupport.h"
#include "app/Document.h"
#include "support/TestDatabases.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QXmlStreamReader>

#include <sqlite3.h>

namespace
{

using journey::JourneyTest;

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// The rows Python's csv module reads from the file.
QList<QStringList> csvRows(const QString& path)
{
    const QString python = QFile::exists(s("/usr/bin/python3")) ? s("/usr/bin/python3") : s("python3");
    QProcess reader;
    reader.start(python, {s("-c"),
                          s("import csv, json, sys\n"
                            "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                            "    print(json.dumps(list(csv.reader(f, strict=True))))\n"),
                          path});
    reader.waitForFinished(30000);
    QList<QStringList> rows;
    for (const QJsonValue& row : QJsonDocument::fromJson(reader.readAllStandardOutput()).array()) {
        QStringList fields;
        for (const QJsonValue& field : row.toArray())
            fields << field.toString();
        rows << fields;
    }
    return rows;
}

// Each element's text of the data file, "NAME=text", read by Qt's XML reader; empty on an error.
QStringList xmlTexts(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader reader(&file);
    QStringList open;
    QStringList texts;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement())
            open << reader.name().toString();
        else if (reader.isEndElement())
            open.removeLast();
        else if (reader.isCharacters() && !open.isEmpty())
            texts << open.constLast() + QLatin1Char('=') + reader.text().toString();
    }
    return reader.hasError() ? QStringList{} : texts;
}

class ExportsJourney : public JourneyTest
{
protected:
    // A production in the Documents folder with two scenes (one of them with a wardrobe note) and a
    // take with one photo.
    QString makeProduction()
    {
        const QString path = documentsFolder() + s("/Pilot.corvina");
        EXPECT_TRUE(QFile::copy(testdb::resourcePath(s("Corvina.db")), path));
        QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        sqlite3* db = testdb::open(path);
        testdb::exec(db, s("UPDATE tblProduction SET MovieTitle = 'Pilot'"));
        const qint64 revision = testdb::insertRow(
            db, s("tblScriptRevision"),
            {{s("Description"), s("White")}, {s("RevisionDate"), s("2021-03-01 00:00:00")}});
        for (int i = 1; i <= 2; ++i) {
            const qint64 scene = testdb::insertRow(db, s("tblScene"),
                                                   {{s("SceneNumber"), QString::number(i)},
                                                    {s("CurrentVersionFlag"), 1},
                                                    {s("IncludedFlag"), 1},
                                                    {s("ScriptRevisionID"), revision},
                                                    {s("SortOrder"), i},
                                                    {s("ScriptedEighths"), 11},
                                                    {s("Slug"), s("He says \"go\"")}});
            testdb::insertRow(db, s("tblScriptPart"),
                              {{s("SceneID"), scene},
                               {s("PartType"), 1},
                               {s("ScriptText"), s("INT. \"JOE'S\" BAR - NIGHT")}});
            if (i == 1) {
                const qint64 john = testdb::insertRow(
                    db, s("tblCharacter"), {{s("CharacterNumber"), 3}, {s("CharacterName"), s("JOHN")}});
                testdb::insertRow(db, s("tblSceneCharacterNote"),
                                  {{s("SceneID"), scene},
                                   {s("CharacterID"), john},
                                   {s("DepartmentID"), 1},
                                   {s("ItemsNotes"), s("hat,coat,")}});
            }
        }
        const qint64 shot = testdb::insertRow(db, s("tblShot"), {{s("Slates"), s("1A")}});
        const qint64 take = testdb::insertRow(db, s("tblTake"), {{s("ShotID"), shot}, {s("TakeNumber"), 1}});
        const qint64 photo =
            testdb::insertRow(db, s("tblTakePhoto"), {{s("TakeID"), take}, {s("FileName"), s("1A-1.jpg")}});
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "UPDATE tblTakePhoto SET Photo = ? WHERE TakePhotoID = ?", -1, &statement,
                           nullptr);
        sqlite3_bind_blob(statement, 1, "\xFF\xD8\xFF\xE0photo", 9, SQLITE_STATIC);
        sqlite3_bind_int64(statement, 2, photo);
        EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE);
        sqlite3_finalize(statement);
        testdb::close(db);
        return path;
    }
};

TEST_F(ExportsJourney, TheViewerFolderAndBothBreakdownFilesFromTheReportsMenu)
{
    pinClock(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    Document* document = openProduction(makeProduction());
    ASSERT_NE(document, nullptr);
    step(document->window(), s("production"));

    // Reports > Export for Companion Viewer, into a folder of the Documents folder.
    const QString out = documentsFolder() + s("/Viewer");
    QDir().mkpath(out);
    answerPanel(out + s("/Pilot.corvinaxml"));
    ASSERT_TRUE(choose(document->window(), s("Reports > Export for Companion Viewer")));
    expectAllAnswered();
    const QString folder = out + s("/PilotCorvina View 20240305140709");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), (QStringList{s("00 Pilot 00.corvinaxml"), s("1A-1.jpg")}));
    const QStringList texts = xmlTexts(folder + s("/00 Pilot 00.corvinaxml"));
    EXPECT_TRUE(texts.contains(s("MOVIETITLE=Pilot")));
    EXPECT_TRUE(texts.contains(s("ALLPHOTOS=NO")));
    EXPECT_EQ(testdb::fileBytes(folder + s("/1A-1.jpg")), QByteArray("\xFF\xD8\xFF\xE0photo", 9));

    // The second export of new photos finds none; all photos writes it again.
    advanceClock(1);
    answerPanel(out + s("/Pilot.corvinaxml"));
    ASSERT_TRUE(choose(document->window(), s("Reports > Export for Companion Viewer")));
    EXPECT_EQ(QDir(out + s("/PilotCorvina View 20240305140710")).entryList(QDir::Files),
              QStringList{s("00 Pilot 00.corvinaxml")});
    answerPanel(out + s("/Pilot.corvinaxml"));
    ASSERT_TRUE(choose(document->window(), s("Reports > Export for Companion Viewer, All Photos")));
    EXPECT_EQ(QDir(out + s("/PilotCorvina View 20240305140710 2")).entryList(QDir::Files),
              (QStringList{s("00 Pilot 00.corvinaxml"), s("1A-1.jpg")}));

    // The breakdown, short then long form, each read back as a spreadsheet would.
    answerPanel(documentsFolder() + s("/Pilot ShortFormBreakdown.csv"));
    ASSERT_TRUE(choose(document->window(), s("Reports > Short Form Breakdown to CSV…")));
    answerPanel(documentsFolder() + s("/Pilot LongFormBreakdown"));
    ASSERT_TRUE(choose(document->window(), s("Reports > Long Form Breakdown to CSV…")));
    expectAllAnswered();
    EXPECT_TRUE(alerts().isEmpty());
    step(document->window(), s("after-exports"));

    const QList<QStringList> shortRows = csvRows(documentsFolder() + s("/Pilot ShortFormBreakdown.csv"));
    ASSERT_EQ(shortRows.size(), 6);
    EXPECT_EQ(shortRows[1], QStringList{s("White - 03/01/2021")});
    EXPECT_EQ(shortRows[4].size(), 13);
    EXPECT_EQ(shortRows[4].value(1), s("INT. \"JOE'S\" BAR - NIGHT"));
    EXPECT_EQ(shortRows[4].value(10), s("1 3/8 pages"));
    EXPECT_EQ(shortRows[4].value(12), s("He says 'go'"));
    const QList<QStringList> longRows = csvRows(documentsFolder() + s("/Pilot LongFormBreakdown.csv"));
    ASSERT_EQ(longRows.size(), 6);
    EXPECT_EQ(longRows[4].size(), 23);
    EXPECT_EQ(longRows[4].value(13), s("3 - JOHN: hat,coat"));
}

} // namespace
#endif
