// The breakdown as a spreadsheet file: its opening lines, its cells and their quoting, read back by
// a real CSV reader, and the file written whole or not at all.
#include "exports/BreakdownCsvExport.h"

#include "ExportTestSupport.h"
#include "store/Production.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace exporttest;

namespace
{

// The thirteen column names of the short form, compared character for character with the written
// header line, so any change of wording, spelling or order on either side fails the opening-line
// tests.
const QString ShortHeader =
    key("SCENE #,HEADING,ACT,PAGE #,CHARACTER #'S,CHARCTER NAMES,SCRIPT DAY,SCRIPT DATE,"
        "SCRIPT DAY OF WEEK,SCRIPT TIME,SCRIPTED PAGES,ESTIMATED RUNNING TIME,SLUG");
// Built from ShortHeader, so it must stay below it: constants of one file are initialized in the
// order they are written. The ten names added here make 23 columns.
const QString LongHeader =
    ShortHeader + key(",WARDROBE,HAIR,MAKEUP,PROPS,EXTRAS,SET,EFFECTS,TRANSITION,TRACKING,QUESTIONS");

// Columns of a scene line, by the header.
enum Column {
    // The values index the cells of a row read back, so their order must match the header: Number
    // is 0, Slug is 12 and ends the short form, Questions is 22 and ends the long one.
    Number,
    Heading,
    Act,
    Page,
    CharacterNumbers,
    CharacterNames,
    Day,
    Date,
    Weekday,
    Time,
    Pages,
    Running,
    Slug,
    Wardrobe,
    Hair,
    Makeup,
    Props,
    Extras,
    Set,
    Effects,
    Transition,
    Tracking,
    Questions
};

// Each test gets its own production in f, fills it through the helpers and then calls text() or
// sceneRows(), which export whatever f holds at that moment. Rows must therefore be added before
// the export is asked for.
class BreakdownCsvTest : public ::testing::Test
{
protected:
    // The member takes a copy of the default locale before the body replaces it. The US locale
    // fixes the short date style, so 3/1/21 is expected whatever machine runs the test.
    BreakdownCsvTest() : m_locale(QLocale())
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    // The default locale is shared by the whole process, so without this, tests that run later
    // would see the US one.
    ~BreakdownCsvTest() override { QLocale::setDefault(m_locale); }

    void setTitle(const QString& title)
    {
        setColumn(f.db(), key("tblProduction"), key("MovieTitle"), title, key("rowid"), 1);
    }
    // Returns the key of the new row, which a scene can carry as its ScriptRevisionID.
    qint64 addRevision(const QString& description, const QString& storedDate)
    {
        return f.add(key("tblScriptRevision"),
                     {{key("Description"), description}, {key("RevisionDate"), storedDate}});
    }
    // A heading is not a column of the scene but a script part of type 1 that points to it.
    void setHeading(qint64 sceneID, const QString& heading)
    {
        f.add(key("tblScriptPart"),
              {{key("SceneID"), sceneID}, {key("PartType"), 1}, {key("ScriptText"), heading}});
    }
    // Returns the row's key, which addNote() needs. The number is a separate value that shows up
    // in the cells, as in "3 - JOHN".
    qint64 addCharacter(qint64 number, const QString& name)
    {
        return f.add(key("tblCharacter"), {{key("CharacterNumber"), number}, {key("CharacterName"), name}});
    }
    // A characterID of 0 makes a general note. Departments 1 to 4 end up in the Wardrobe, Hair,
    // Makeup and Props cells, in that order.
    void addNote(qint64 sceneID, qint64 characterID, qint64 department, const QString& items,
                 const QString& general)
    {
        f.add(key("tblSceneCharacterNote"), {{key("SceneID"), sceneID},
                                             {key("CharacterID"), characterID},
                                             {key("DepartmentID"), department},
                                             {key("ItemsNotes"), items},
                                             {key("GeneralNotes"), general}});
    }
    QString text(BreakdownCsvExport::Form form) { return BreakdownCsvExport::text(*f.production(), form); }
    // The scene lines as the reader gives them (the four lines of the opening left out).
    QList<QStringList> sceneRows(BreakdownCsvExport::Form form)
    {
        // Goes through the CSV reader and not a split at line ends, because a quoted cell may
        // itself hold line breaks.
        QList<QStringList> rows = readCsvText(text(form));
        // Title, revision, the empty line (an empty row for the reader) and the header.
        return rows.size() >= 4 ? rows.mid(4) : QList<QStringList>();
    }

    fixture::ShootingFixture f;

private:
    QLocale m_locale;
};

TEST_F(BreakdownCsvTest, OpeningLinesAndHeaderOfEachForm)
{
    setTitle(key("Pilot"));
    addRevision(key("Pink"), key("2021-02-01 00:00:00"));
    // White is both the later in date and the last added, and it alone is named on the second
    // line, its stored date turned into 03/01/2021.
    addRevision(key("White"), key("2021-03-01 00:00:00"));
    EXPECT_EQ(text(BreakdownCsvExport::Form::Short),
              key("Pilot\nWhite - 03/01/2021\n\n") + ShortHeader + key("\n"));
    EXPECT_EQ(text(BreakdownCsvExport::Form::Long),
              key("Pilot\nWhite - 03/01/2021\n\n") + LongHeader + key("\n"));
}

TEST_F(BreakdownCsvTest, WithoutARevisionTheSecondLineIsEmpty)
{
    setTitle(key("Pilot"));
    // The three line ends close the title, the empty revision line and the blank line, so the
    // header stays on the fourth line with or without a revision.
    EXPECT_TRUE(
        text(BreakdownCsvExport::Form::Short).startsWith(key("Pilot\n\n\n") + ShortHeader + key("\n")));
}

TEST_F(BreakdownCsvTest, SceneCells)
{
    struct Case {
        const char* name;
        QList<std::pair<QString, QVariant>> columns;
        Column column;
        QString expected;
    };
    // Eleven eighths are one whole page and 3/8; 75.9 seconds lose their fraction and give 1:15.
    // Weekdays run from 1 for Sunday to 7 for Saturday, and numbers outside that leave the cell
    // empty, as does a date in the year 1.
    const QList<Case> cases = {
        {"eleven eighths", {{key("ScriptedEighths"), 11}}, Pages, key("1 3/8 pages")},
        {"three eighths", {{key("ScriptedEighths"), 3}}, Pages, key("3/8 pages")},
        {"running time in whole seconds", {{key("EstimatedRunningTime"), 75.9}}, Running, key("1:15")},
        {"sunday", {{key("ScriptDayOfWeek"), 1}}, Weekday, key("Sunday")},
        {"saturday", {{key("ScriptDayOfWeek"), 7}}, Weekday, key("Saturday")},
        {"day 0", {{key("ScriptDayOfWeek"), 0}}, Weekday, QString()},
        {"day 8", {{key("ScriptDayOfWeek"), 8}}, Weekday, QString()},
        {"script date, short style", {{key("ScriptDate"), key("2021-03-01 00:00:00")}}, Date, key("3/1/21")},
        {"no script date", {{key("ScriptDate"), key("0001-01-01 00:00:00")}}, Date, QString()},
        {"act, page, day and time as stored",
         {{key("Act"), key("ACT ONE")}, {key("ScriptPageNumber"), key("4A")}},
         Act,
         key("ACT ONE")},
        {"slug trimmed", {{key("Slug"), key("  \n He runs.\n")}}, Slug, key("He runs.")},
    };
    for (const Case& c : cases) {
        // A production of its own for each case keeps the scenes of earlier cases out, so the row
        // count is always four opening rows plus one.
        fixture::ShootingFixture fresh;
        addScene(fresh, key("1"), 1, c.columns);
        const QList<QStringList> rows =
            readCsvText(BreakdownCsvExport::text(*fresh.production(), BreakdownCsvExport::Form::Short));
        ASSERT_EQ(rows.size(), 5) << c.name;
        // Guards the index below: a shorter row ends the test here instead of being read past its
        // end.
        ASSERT_EQ(rows[4].size(), 13) << c.name;
        EXPECT_EQ(rows[4][c.column], c.expected) << c.name;
    }
}

TEST_F(BreakdownCsvTest, LinesOfEachFormEndWithTheirLastCell)
{
    const qint64 scene =
        addScene(f, key("7"), 1, {{key("Slug"), key("slug")}, {key("Questions"), key("why?")}});
    setHeading(scene, key("INT. HOUSE"));
    // Splitting at LF is enough here since no cell of this scene holds a line break. The raw lines
    // show what the reader would hide: no comma follows the last cell.
    const QStringList shortLines = text(BreakdownCsvExport::Form::Short).split(QLatin1Char('\n'));
    ASSERT_EQ(shortLines.size(), 6); // four opening lines, one scene, the empty text after the last LF
    EXPECT_TRUE(shortLines[4].startsWith(key("\"7\",\"INT. HOUSE\",")));
    EXPECT_TRUE(shortLines[4].endsWith(key(",\"slug\"")));
    const QStringList longLines = text(BreakdownCsvExport::Form::Long).split(QLatin1Char('\n'));
    EXPECT_TRUE(longLines[4].endsWith(key(",\"why?\""))) << longLines[4].toStdString();
    EXPECT_EQ(sceneRows(BreakdownCsvExport::Form::Long).value(0).size(), 23);
}

TEST_F(BreakdownCsvTest, AnOmittedSceneNamesTheRevisionItWasOmittedIn)
{
    addRevision(key("White"), key("2021-03-01 00:00:00"));
    const qint64 blue = addRevision(key("Blue"), key("2021-04-02 00:00:00"));
    addScene(f, key("12"), 1, {{key("IncludedFlag"), 0}, {key("ScriptRevisionID"), blue}});
    // No revision has the key 99, so the text is still written but nothing follows "OMITTED AS OF
    // ".
    addScene(f, key("13"), 2, {{key("IncludedFlag"), 0}, {key("ScriptRevisionID"), 99}});
    const QStringList lines = text(BreakdownCsvExport::Form::Long).split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 6);
    // The whole line is compared: an omitted scene has just two cells and is not filled up to the
    // 23 columns of the long form.
    EXPECT_EQ(lines[4], key("\"12\",\"OMITTED AS OF Blue - 04/02/2021\""));
    EXPECT_EQ(lines[5], key("\"13\",\"OMITTED AS OF \""));
}

TEST_F(BreakdownCsvTest, QuotingKeepsEveryCellOneField)
{
    // expectedRaw is looked for in the text as written, expectedField in the cell read back at row
    // and column. Row 0 is the title, row 4 the scene.
    struct Case {
        const char* name;
        QString title, heading, slug;
        QString expectedRaw;
        int row, column;
        QString expectedField;
    };
    // Slugs swap double quotes for single ones, while headings keep theirs by doubling. A leading
    // = or - gets an apostrophe in front, which stays part of the field when read back. The title
    // is put in quotes for its comma, but stands bare in '-Pilot.
    const QList<Case> cases = {
        {"slug quotes become single", key("T"), key("H"), key("He says \"go\""), key("\"He says 'go'\""), 4,
         Slug, key("He says 'go'")},
        {"heading quotes doubled", key("T"), key("INT. \"JOE'S\" BAR"), key(""),
         key("\"INT. \"\"JOE'S\"\" BAR\""), 4, Heading, key("INT. \"JOE'S\" BAR")},
        {"formula shown as text", key("T"), key("=HYPERLINK(\"x\")"), key(""),
         key("\"'=HYPERLINK(\"\"x\"\")\""), 4, Heading, key("'=HYPERLINK(\"x\")")},
        {"title with a comma", key("Smith, Jones"), key("H"), key(""), key("\"Smith, Jones\"\n"), 0, 0,
         key("Smith, Jones")},
        {"title like a formula", key("-Pilot"), key("H"), key(""), key("'-Pilot\n"), 0, 0, key("'-Pilot")},
    };
    for (const Case& c : cases) {
        fixture::ShootingFixture fresh;
        setColumn(fresh.db(), key("tblProduction"), key("MovieTitle"), c.title, key("rowid"), 1);
        const qint64 scene = addScene(fresh, key("1"), 1, {{key("Slug"), c.slug}});
        fresh.add(key("tblScriptPart"),
                  {{key("SceneID"), scene}, {key("PartType"), 1}, {key("ScriptText"), c.heading}});
        const QString written =
            BreakdownCsvExport::text(*fresh.production(), BreakdownCsvExport::Form::Short);
        EXPECT_TRUE(written.contains(c.expectedRaw)) << c.name << "\n" << written.toStdString();
        const QList<QStringList> rows = readCsvText(written);
        ASSERT_GT(rows.size(), c.row) << c.name;
        EXPECT_EQ(rows[c.row].value(c.column), c.expectedField) << c.name;
    }
}

TEST_F(BreakdownCsvTest, DepartmentCells)
{
    const qint64 john = addCharacter(3, key("JOHN"));
    const qint64 mary = addCharacter(4, key("MARY"));
    const qint64 scene = addScene(f, key("1"), 1, {{key("ExtrasNotes"), key(" 20 \"diners\" ")}});
    // Items come first and general text second, joined by a comma: "chair,old".
    addNote(scene, 0, 4, key("chair"), key("old"));
    // The comma at the end of the items is dropped, leaving "hat,coat".
    addNote(scene, john, 1, key("hat,coat,"), key(""));
    addNote(scene, mary, 1, key(""), key("red dress"));
    addNote(scene, 0, 2, key("wig"), key(""));
    // No character has the key 999, so the note is listed as a general one.
    addNote(scene, 999, 3, key(""), key("pale"));
    // Both texts are empty, so JOHN gets no line in the Makeup cell.
    addNote(scene, john, 3, key(""), key(""));
    const QList<QStringList> rows = sceneRows(BreakdownCsvExport::Form::Long);
    ASSERT_EQ(rows.size(), 1);
    const QStringList& row = rows[0];
    ASSERT_EQ(row.size(), 23);
    EXPECT_EQ(row[Props], key("General Prop Notes: chair,old"));
    EXPECT_EQ(row[Wardrobe], key("3 - JOHN: hat,coat\n4 - MARY: red dress"));
    EXPECT_EQ(row[Hair], key("General Hair Notes: wig"));
    EXPECT_EQ(row[Makeup], key("General Makeup Notes: pale"));
    EXPECT_EQ(row[Extras], key("20 'diners'"));
}

TEST_F(BreakdownCsvTest, ScenesComeInScriptOrderAndTheStoreGetsItsRecordsBack)
{
    // Added out of order, so that the order of adding cannot pass for script order. Scene 3 is not
    // a current version and must be left out.
    addScene(f, key("2"), 2);
    addScene(f, key("1"), 1);
    addScene(f, key("3"), 3, {{key("CurrentVersionFlag"), 0}});
    Production& store = *f.production();
    // Counted before and after the export, so scenes it loaded into the store and did not give
    // back would show as a difference.
    const auto before = store.listCounts();
    const QList<QStringList> rows = sceneRows(BreakdownCsvExport::Form::Long);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][Number], key("1"));
    EXPECT_EQ(rows[1][Number], key("2"));
    const auto after = store.listCounts();
    EXPECT_EQ(after.scenes, before.scenes);
    EXPECT_EQ(after.sceneCharacterNotes, before.sceneCharacterNotes);
}

TEST(BreakdownCsvNames, ProposedNamesAndExtensions)
{
    EXPECT_EQ(BreakdownCsvExport::proposedName(key("Pilot"), 110), key("Pilot LongFormBreakdown.csv"));
    EXPECT_EQ(BreakdownCsvExport::proposedName(key("Pilot"), 210), key("Pilot ShortFormBreakdown.csv"));
    // The slash is dropped and the colon becomes a hyphen, giving "AB- C".
    EXPECT_EQ(BreakdownCsvExport::proposedName(key("A/B: C"), 210), key("AB- C ShortFormBreakdown.csv"));
    EXPECT_EQ(BreakdownCsvExport::proposedName(key("Pilot"), 5), QString());
    // Another extension is kept and .csv added after it, while an existing .csv counts in any case
    // of letters.
    EXPECT_EQ(BreakdownCsvExport::withCsvExtension(key("/x/breakdown.txt")), key("/x/breakdown.txt.csv"));
    EXPECT_EQ(BreakdownCsvExport::withCsvExtension(key("/x/Breakdown.CSV")), key("/x/Breakdown.CSV"));
    EXPECT_EQ(BreakdownCsvExport::formForTag(110), BreakdownCsvExport::Form::Long);
    EXPECT_EQ(BreakdownCsvExport::formForTag(210), BreakdownCsvExport::Form::Short);
}

TEST(BreakdownCsvFile, ReplacesTheEarlierFileWholeOrNotAtAll)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(key("Pilot ShortFormBreakdown.csv"));
    {
        // The inner block closes the file, so its bytes are on disk before the export tries to
        // replace it.
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    // 8009 bytes, well over the limit of 4096 set below, so the write fails partway.
    const QString text = key("Pilot\n\n\n") + QString(8000, QLatin1Char('x')) + key("\n");
    QString reason;
    {
        // Holds for this block only; the same text must go through once it has ended.
        FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.isSet());
        EXPECT_FALSE(BreakdownCsvExport::write(path, text, reason));
    }
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_EQ(testdb::fileBytes(path), QByteArray("earlier"));
    // Hidden files are listed too, so a partial or temporary file left behind by the failed write
    // would be seen.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{key("Pilot ShortFormBreakdown.csv")});

    ASSERT_TRUE(BreakdownCsvExport::write(path, text, reason)) << reason.toStdString();
    EXPECT_EQ(testdb::fileBytes(path), text.toUtf8());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{key("Pilot ShortFormBreakdown.csv")});

    // A file standing where the folder should be.
    const QString blocked = dir.filePath(key("Pilot ShortFormBreakdown.csv/inside.csv"));
    EXPECT_FALSE(BreakdownCsvExport::write(blocked, text, reason));
    EXPECT_EQ(testdb::fileBytes(path), text.toUtf8());
}

} // namespace
