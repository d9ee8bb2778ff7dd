// The import of a tagged plain-text screenplay: lines and markup, pages and acts, headings,
// paragraphs by column, parts and their lines, the write of each scene, refusals and failures.
#include "import/TaggedTextImporter.h"

#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "Shared_Classes/Database_Classes/ScriptRevision.h"
#include "platform/core/LocalizedStrings.h"
#include "script/RevisionEighths.h"
#include "store/Production.h"
#include "support/ScriptFixture.h"

#include <QDateTime>
#include <QStringList>

#include <gtest/gtest.h>

namespace
{

using Result = TaggedTextImporter::Result;
using Rows = QList<QVariantList>;

// Decodes as UTF-8, so a literal such as the cue with U+2019 reaches the importer as the character
// it stands for and not as separate bytes.
QString key(const char* text)
{
    return QString::fromUtf8(text);
}

// Puts the text behind exactly that many blanks, so the number is the zero-based position of its
// first character. The importer tells the elements of a screenplay apart by this position, which
// makes the column part of what a test states and not mere layout.
QString at(int column, const QString& text)
{
    return QString(column, QLatin1Char(' ')) + text;
}
QString at(int column, const char* text)
{
    return at(column, key(text));
}
// Writes the scene number on both sides of the text, as in "12 INT. HOUSE - DAY 12". The
// two-argument arg() fills both %1 places in one pass, so a percent sign inside the heading text
// is not filled in again.
QString heading(const char* number, const char* text)
{
    return at(5, QStringLiteral("%1 %2 %1").arg(key(number), key(text)));
}
QString action(const char* text)
{
    return at(15, text);
}
// Column 37 lies well past 30, the position at which the line-ending test sees a name turn from
// action into a cue.
QString cue(const char* name)
{
    return at(37, name);
}
QString speech(const char* text)
{
    return at(25, text);
}
// The marker has to stand away from column 0, because a line there counts as margin and would
// leave the page as it was.
QString pageMarker(const char* number)
{
    return at(60, QStringLiteral("PAGE#%1ENDPAGE").arg(key(number)));
}

// Puts the ending between lines and none after the last one. A list that closes with an empty
// string, as threeScenes() does, therefore gives a text that ends in a line break.
QByteArray joined(const QStringList& lines, const char* ending = "\n")
{
    return lines.join(key(ending)).toUtf8();
}

// Three scenes over two pages: a heading, action and a speech each.
QStringList threeScenes(const char* secondPage = "2")
{
    // Several tests edit this list by index, so a line added or removed here shifts their cuts.
    // Index 0 is the first page marker, 1 to 7 are scene 1 with its closing blank, 8 to 11 scene
    // 2, 12 the second page marker and 13 to 17 scene 3.
    return {pageMarker("1"),
            heading("1", "INT. HOUSE - DAY"),
            QString(),
            action("John waits."),
            QString(),
            cue("JOHN"),
            speech("Hello."),
            QString(),
            heading("2", "EXT. YARD - NIGHT"),
            QString(),
            action("Rain."),
            QString(),
            pageMarker(secondPage),
            heading("3", "INT. HOUSE - LATER"),
            QString(),
            cue("MARY"),
            speech("Goodbye."),
            QString()};
}

// Each test gets an object of its own from the framework. The usual path is to build lines, pass
// them to import(), which runs a new importer on the fixture's production, and then read the
// tables back with SQL. The queries check what reached the database, while linesOfScene() and
// importDate() ask the production's objects.
class TaggedTextImporterTest : public ::testing::Test
{
protected:
    TaggedTextImporterTest() { reset(); }

    // A fresh production with INT. and EXT., an open first and second revision, Letter and NORMAL.
    void reset(testdb::Kind kind = testdb::Kind::MainUnit)
    {
        m_fixture = std::make_unique<ScriptFixture>(kind);
        m_fixture->add(key("tblIntExt"), {{key("Title"), key("INT.")}});
        m_fixture->add(key("tblIntExt"), {{key("Title"), key("EXT.")}});
        m_first = m_fixture->add(key("tblScriptRevision"), {{key("Description"), key("WHITE")}});
        m_second = m_fixture->add(key("tblScriptRevision"), {{key("Description"), key("BLUE")}});
        m_fixture->exec(key("UPDATE tblProduction SET ScriptPageLayout = 'NORMAL', PaperSize = 'LETTER'"));
    }

    Production& store() { return m_fixture->store(); }

    // A revisionID of 0 stands for the first revision, which keeps plain calls short. A new
    // importer is made for each call, so nothing it holds can pass from one import to the next,
    // and what a second import knows of the first comes through the production.
    TaggedTextImporter::Outcome import(const QByteArray& bytes, qint64 revisionID = 0,
                                       const std::shared_ptr<ShootDay>& day = nullptr)
    {
        TaggedTextImporter importer(store());
        importer.setStatusCallback([this](const QString& status) { m_statuses << status; });
        return importer.importBytes(bytes, store().scriptRevisionForID(revisionID ? revisionID : m_first),
                                    day);
    }
    TaggedTextImporter::Outcome import(const QStringList& lines, qint64 revisionID = 0)
    {
        return import(joined(lines), revisionID);
    }

    // The binds fill the question marks in the order they are listed. Queries whose order matters
    // name it in ORDER BY, since the result is compared row by row.
    Rows rows(const char* sql, const QVariantList& binds = {})
    {
        return testdb::rows(m_fixture->db(), key(sql), binds);
    }
    QVariant value(const char* sql, const QVariantList& binds = {})
    {
        return testdb::scalar(m_fixture->db(), key(sql), binds);
    }
    // Reads the single value as a number. An empty variant turns into 0, so a result of 0 may mean
    // a count of nothing as well as no value at all.
    qint64 count(const char* sql, const QVariantList& binds = {}) { return value(sql, binds).toLongLong(); }
    // A scene number can have several rows, one for each version, so the flag is needed to pick
    // the one in force. The id changes when an import writes a new version, which is how a test
    // tells a rewritten scene from one left in place.
    qint64 current(const char* number)
    {
        return count("SELECT SceneID FROM tblScene WHERE SceneNumber = ? AND CurrentVersionFlag = 1",
                     {key(number)});
    }
    // The parts of the current scenes: scene, page order, type, text, character, page.
    Rows parts()
    {
        return rows("SELECT s.SceneNumber, p.PageOrder, p.PartType, p.ScriptText, p.Character, p.PageNumber "
                    "FROM tblScriptPart p JOIN tblScene s ON s.SceneID = p.SceneID "
                    "WHERE s.CurrentVersionFlag = 1 ORDER BY s.SortOrder, p.PageOrder, p.ScriptPartID");
    }
    // The current scenes: number, page, act, included, slug, int/ext, location, extension, heading.
    Rows scenes()
    {
        return rows(
            "SELECT s.SceneNumber, s.ScriptPageNumber, COALESCE(s.Act, ''), s.IncludedFlag, "
            "COALESCE(s.Slug, ''), COALESCE(i.Title, ''), COALESCE(l.Title, ''), COALESCE(s.Extension, ''), "
            "s.HasHeading FROM tblScene s "
            "LEFT JOIN tblIntExt i ON i.IntExtID = s.IntExtID "
            "LEFT JOIN tblSceneLocation l ON l.SceneLocationID = s.SceneLocationID "
            "WHERE s.CurrentVersionFlag = 1 ORDER BY s.SortOrder");
    }
    // The in-memory line count of each part of the scene, in page order.
    QList<qint64> linesOfScene(const char* number)
    {
        QList<qint64> lines;
        for (const QVariantList& row :
             rows("SELECT ScriptPartID FROM tblScriptPart WHERE SceneID = ? ORDER BY "
                  "PageOrder, ScriptPartID",
                  {current(number)}))
            lines << store().scriptParts().find(row.at(0).toLongLong())->lines();
        return lines;
    }
    // Every table an import writes, and the change log of a unit file.
    QList<Rows> snapshot()
    {
        QList<Rows> tables;
        for (const char* table : {"tblScene", "tblScriptPart", "tblCharacter", "tblCharacterInScene",
                                  "tblSceneCharacterNote", "tblSceneCredited", "tblScriptRevision",
                                  "tblIntExt", "tblSceneLocation", "tblEighthsChanged", "tblShotScene"})
            tables << rows(QStringLiteral("SELECT * FROM %1").arg(key(table)).toUtf8().constData());
        if (count("SELECT COUNT(*) FROM sqlite_master WHERE name = 'DataChange'") > 0)
            tables << rows("SELECT * FROM DataChange");
        return tables;
    }
    // The unit file counts every row written so far as one of the main file's, so changes to them
    // are logged.
    void logChangesOfEveryRow()
    {
        m_fixture->exec(key("UPDATE MaxTableID SET MaxID = 1000000"));
        m_fixture->dropProduction();
    }
    // A revision without a date gives an empty string, so a test can compare with QString() to
    // show that an import did not date it.
    QString importDate(qint64 revisionID)
    {
        return store().scriptRevisionForID(revisionID)->importDate().value_or(QString());
    }

    // Owns the database and the production that store() refers to. Assigning a new fixture ends
    // the life of both.
    std::unique_ptr<ScriptFixture> m_fixture;
    qint64 m_first = 0;
    qint64 m_second = 0;
    // Gathers the status texts of the imports made through import(), in the order they arrive. An
    // importer built directly in a test does not add to it.
    QStringList m_statuses;
};

// ---- lines and markup ----

TEST_F(TaggedTextImporterTest, CrAndLfFilesGiveTheSameScenesAndCrLfShiftsEveryLineButTheFirst)
{
    ASSERT_EQ(import(joined(threeScenes(), "\n")).result, Result::Imported);
    const Rows lfScenes = scenes();
    const Rows lfParts = parts();
    // Without this check two imports that both wrote nothing would compare as equal and the test
    // would pass.
    ASSERT_EQ(lfScenes.size(), 3);

    // The second import needs an empty production. On top of the first one it would find the same
    // scenes already there and prove nothing about how the lines are split.
    reset();
    ASSERT_EQ(import(joined(threeScenes(), "\r")).result, Result::Imported);
    EXPECT_EQ(scenes(), lfScenes);
    EXPECT_EQ(parts(), lfParts);

    // Column 29 is action in an LF file and a cue (30) once CR LF gives the line its LF.
    const QStringList shifted = {pageMarker("1"), heading("1", "INT. HOUSE - DAY"), QString(), at(29, "ANNA"),
                                 speech("Hi.")};
    reset();
    import(joined(shifted, "\n"));
    // LIKE matches on the name at the start and leaves open what else the part holds, since only
    // the type matters here.
    EXPECT_EQ(value("SELECT PartType FROM tblScriptPart WHERE ScriptText LIKE 'ANNA%'").toLongLong(), 2);
    // With CR LF the CR ends the line and the LF stays at the front of the next one. ANNA then has
    // 29 blanks and one LF before it, 30 characters in all, and becomes the cue for the speech
    // below. The first line has no LF in front, so its column stays as written.
    reset();
    import(joined(shifted, "\r\n"));
    EXPECT_EQ(rows("SELECT PartType, ScriptText, Character FROM tblScriptPart WHERE PartType = 3"),
              (Rows{{3, key("Hi."), key("ANNA")}}));
}

TEST_F(TaggedTextImporterTest, TagsAreRemovedBeforeColumnsAreCountedAndMarginLinesAreIgnored)
{
    // A ">" with no "<" before it is text, and so is a "<" that is never closed. In "a>b<c>d" only
    // "<c>" goes, which leaves "a>bd". Blanks around a tag stay, as they count towards the column.
    EXPECT_EQ(TaggedTextImporter::withoutTags(key("a>b<c>d")), key("a>bd"));
    EXPECT_EQ(TaggedTextImporter::withoutTags(key("  <b>x</b> y")), key("  x y"));
    EXPECT_EQ(TaggedTextImporter::withoutTags(key("  a < b")), key("  a < b"));

    ASSERT_EQ(
        import(QStringList{pageMarker("1"), heading("1", "INT. HOUSE - DAY"), QString(),
                           // A tag at the start: without it the line is a cue at column 37.
                           key("<b>") + cue("JOHN") + key("</b>"), speech("Hi."), QString(),
                           action("a>b<c>d goes <i>on</i>."), QString(),
                           // Lines at column 0 are margin: no scene, no page change.
                           key("2 INT. YARD - DAY 2"), key("PAGE#9ENDPAGE"), QString(), action("More.")})
            .result,
        Result::Imported);
    // The last action still has page 1, which shows that the marker at column 0 did not count. The
    // name goes into the character field of the speech and makes no part of its own, so the page
    // orders run from 2 to 5 without a gap.
    EXPECT_EQ(parts(), (Rows{{key("1"), 2, 1, key("INT. HOUSE - DAY"), QString(), key("1")},
                             {key("1"), 3, 3, key("Hi."), key("JOHN"), key("1")},
                             {key("1"), 4, 2, key("a>bd goes on."), QString(), key("1")},
                             {key("1"), 5, 2, key("More."), QString(), key("1")}}));
}

// ---- pages and acts ----

TEST_F(TaggedTextImporterTest, PageMarkersSetThePageAndActMarkersTheAct)
{
    // Scene 1 has page 1 without any marker before it. A scene keeps the page and act in force at
    // its heading: TEASER is named while scene 1 is open, so scene 1 stays without an act and
    // scene 2 gets it. ACT III counts as an act although it stands at column 30, where a name
    // would be a cue, and "PAGE12AENDPAGE" is read without its "#".
    ASSERT_EQ(import(QStringList{heading("1", "INT. HOUSE - DAY"),
                                 QString(),
                                 action("Before any marker."),
                                 QString(),
                                 action("PAGE# of notes, no end."),
                                 QString(),
                                 action("The TEASER begins."),
                                 pageMarker("12"),
                                 heading("2", "EXT. YARD - DAY"),
                                 QString(),
                                 action("FADE IN:"),
                                 action("Rain."),
                                 QString(),
                                 action("END OF TEASER"),
                                 at(30, "ACT III"),
                                 QString(),
                                 at(60, "PAGE12AENDPAGE"),
                                 heading("3", "INT. HOUSE - NIGHT"),
                                 QString(),
                                 action("Dark."),
                                 QString(),
                                 action("END OF ACT THREE")})
                  .result,
              Result::Imported);
    EXPECT_EQ(rows("SELECT SceneNumber, ScriptPageNumber, Act FROM tblScene ORDER BY SortOrder"),
              (Rows{{key("1"), key("1"), QString()},
                    {key("2"), key("12"), key("TEASER")},
                    {key("3"), key("12A"), key("ACT III")}}));
    // A "PAGE#" line without its end is script text; marker lines are not.
    EXPECT_EQ(
        rows("SELECT ScriptText FROM tblScriptPart WHERE PartType = 2 ORDER BY ScriptPartID"),
        (Rows{
            {key("Before any marker.")}, {key("PAGE# of notes, no end.")}, {key("Rain.")}, {key("Dark.")}}));
}

// ---- refusals and failures ----

TEST_F(TaggedTextImporterTest, FilesWithoutPagesOrHeadingsOrUtf8AreRefused)
{
    // Taken before the refused imports, so that the comparison after them shows neither left a row
    // behind.
    const auto before = snapshot();
    EXPECT_EQ(import(QStringList{heading("1", "INT. HOUSE - DAY"), QString(), action("No markers.")}).result,
              Result::NoPageMarkers);
    // The bytes FF and FE cannot occur in UTF-8. The text does hold a page marker, so the result
    // must come from the encoding and not from a missing page.
    EXPECT_EQ(import(QByteArray("\xff\xfe  PAGE#1ENDPAGE\n")).result, Result::Unreadable);
    EXPECT_EQ(snapshot(), before);
    // A path that cannot be opened gives the same result as bytes that cannot be decoded. The day
    // is null, as it may be for an import without a shoot day.
    EXPECT_EQ(TaggedTextImporter(store())
                  .importFile(key("/nonexistent/script.txt"), store().scriptRevisionForID(m_first), nullptr)
                  .result,
              Result::Unreadable);

    // No heading: the cue's character stays, nothing else is written and the revision is not dated.
    EXPECT_EQ(
        import(QStringList{pageMarker("1"), action("Talk."), QString(), cue("ZED"), speech("Hi.")}).result,
        Result::NoSceneHeadings);
    // Characters are written as their cues are read, before it is known whether a heading will
    // follow. That is why this row outlives the refusal while the scene tables stay empty.
    EXPECT_EQ(rows("SELECT CharacterNumber, CharacterName FROM tblCharacter"), (Rows{{1, key("ZED")}}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblScene"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblScriptPart"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblCharacterInScene"), 0);
    EXPECT_EQ(importDate(m_first), QString());
}

TEST_F(TaggedTextImporterTest, AFailureAfterThreeWrittenScenesLeavesEveryTableAsItWas)
{
    // An unreadable page marker after the third scene, and a database error at the fourth.
    QStringList badMarker = threeScenes();
    // The lower-case end makes the marker unreadable and fails the whole import, unlike "PAGE# of
    // notes, no end.", which another test shows being kept as script text.
    badMarker << heading("4", "INT. HALL - DAY") << QString() << action("End.") << QString()
              << at(60, "PAGE#5endpage");
    QStringList fourScenes = threeScenes();
    fourScenes << heading("4", "INT. HALL - DAY") << QString() << action("End.");
    // One case fails while the text is read, the other inside the database. The reason is a piece
    // of text the outcome must contain: the marker itself, or the message raised by the trigger.
    const struct {
        QStringList lines;
        bool trigger;
        const char* reason;
    } cases[] = {{badMarker, false, "PAGE#5endpage"}, {fourScenes, true, "stop"}};
    for (const auto& c : cases) {
        // In a unit file, whose change log must not keep the rolled-back rows either.
        reset(testdb::Kind::UnitFile);
        ASSERT_EQ(import(threeScenes()).result, Result::Imported);
        // Must come after the first import, whose rows are to count as the main file's, and before
        // the second, whose changes to them are to be logged.
        logChangesOfEveryRow();
        const auto before = snapshot();
        // RAISE(ABORT) undoes just the statement that failed and leaves an open transaction open.
        // The three scenes written before it vanish only if the importer rolls them back itself.
        if (c.trigger)
            m_fixture->exec(key("CREATE TRIGGER stop_fourth BEFORE INSERT ON tblScene WHEN NEW.SceneNumber = "
                                "'4' BEGIN SELECT RAISE(ABORT, 'stop'); END"));
        // The second revision changes every scene, so three new versions are written before it fails.
        QStringList lines = c.lines;
        // A scene whose text is the same gets no new version, so one line is altered in each of
        // the three. Otherwise little would be written before the failure and the rollback would
        // have little to undo.
        lines.replaceInStrings(key("Hello."), key("Hello again."));
        lines.replaceInStrings(key("Rain."), key("Snow."));
        lines.replaceInStrings(key("Goodbye."), key("Farewell."));
        // Leaves out the last line, which is the bad marker, to show that the rest of the text
        // imports and fills the change log. An empty log after the failure could otherwise mean
        // that nothing was ever logged.
        if (!c.trigger) {
            // Without the failure the same import writes change rows.
            ASSERT_EQ(import(lines.mid(0, lines.size() - 1), m_second).result, Result::Imported);
            EXPECT_GT(count("SELECT COUNT(*) FROM DataChange"), 0);
            // The control import changed the tables, so the starting state is built again. The
            // snapshot was taken from the earlier file and is still used, which means both builds
            // must give the same rows and ids.
            reset(testdb::Kind::UnitFile);
            ASSERT_EQ(import(threeScenes()).result, Result::Imported);
            logChangesOfEveryRow();
        }
        const auto outcome = import(lines, m_second);
        EXPECT_EQ(outcome.result, Result::Failed);
        EXPECT_TRUE(outcome.reason.contains(key(c.reason))) << outcome.reason.toStdString();
        if (c.trigger)
            m_fixture->exec(key("DROP TRIGGER stop_fourth"));
        // Compares scenes, parts, characters, credits and the change log together, so a single row
        // left by the failed import shows up, as does a current flag not put back.
        EXPECT_EQ(snapshot(), before) << c.reason;
    }
}

// ---- headings ----

TEST_F(TaggedTextImporterTest, HeadingsGiveNumberIntExtLocationAndExtension)
{
    // The scene row has the column order of scenes(). "INT." is found among the known titles and
    // keeps its dot, while the new value "I/E" is stored without it. In "INT. ATTIC. NIGHT" the
    // second dot parts location and extension just as " - " does elsewhere. An omitted scene is
    // not included and has no heading flag, though its text is stored as a heading part.
    const struct {
        QStringList lines;
        Rows scene;
        Rows firstPart;
    } cases[] = {
        {{heading("12", "INT. HOUSE - DAY")},
         {{key("12"), key("1"), QString(), 1, QString(), key("INT."), key("HOUSE"), key("DAY"), 1}},
         {{1, key("INT. HOUSE - DAY")}}},
        // Wrapped over two lines: one heading, its second line not read again.
        {{at(5, "14 EXT. LONG"), at(8, "ROAD - NIGHT 14")},
         {{key("14"), key("1"), QString(), 1, QString(), key("EXT."), key("LONG ROAD"), key("NIGHT"), 1}},
         {{1, key("EXT. LONG ROAD - NIGHT")}}},
        {{heading("7", "OMITTED")},
         {{key("7"), key("1"), QString(), 0, key("OMITTED"), QString(), QString(), QString(), 0}},
         {{1, key("OMITTED")}}},
        // Mixed case without a known int/ext: an action part, no location.
        {{heading("12", "Later that night")},
         {{key("12"), key("1"), QString(), 1, QString(), QString(), QString(), QString(), 0}},
         {{2, key("Later that night")}}},
        // An unknown prefix before a "." within the first 11 characters becomes an int/ext value.
        {{heading("21", "I/E. CAR - MOVING")},
         {{key("21"), key("1"), QString(), 1, QString(), key("I/E"), key("CAR"), key("MOVING"), 1}},
         {{1, key("I/E. CAR - MOVING")}}},
        {{heading("22", "INT. ATTIC. NIGHT")},
         {{key("22"), key("1"), QString(), 1, QString(), key("INT."), key("ATTIC"), key("NIGHT"), 1}},
         {{1, key("INT. ATTIC. NIGHT")}}},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty production. An int/ext value or a scene added by an
        // earlier case would otherwise affect the next one.
        reset();
        QStringList lines{pageMarker("1")};
        lines << c.lines << QString() << action("Something happens.");
        ASSERT_EQ(import(lines).result, Result::Imported) << c.lines.join(key("|")).toStdString();
        EXPECT_EQ(scenes(), c.scene) << c.lines.join(key("|")).toStdString();
        EXPECT_EQ(rows("SELECT PartType, ScriptText FROM tblScriptPart ORDER BY PageOrder LIMIT 1"),
                  c.firstPart)
            << c.lines.join(key("|")).toStdString();
        // Two parts are the heading and the action. If the second line of a wrapped heading were
        // read again, a third would appear.
        EXPECT_EQ(count("SELECT COUNT(*) FROM tblScriptPart"), 2) << c.lines.join(key("|")).toStdString();
    }
}

TEST_F(TaggedTextImporterTest, ContinuedHeadersAndFootersAreDropped)
{
    // The footer at the end of page 1 and the header at the top of page 2 frame a scene that runs
    // over the break. Both are dropped, but the page marker between them still works, so the last
    // action is on page 2.
    ASSERT_EQ(import(QStringList{pageMarker("1"), heading("12", "INT. HOUSE - DAY"), QString(),
                                 action("It begins."), QString(), at(50, "(CONTINUED)"), pageMarker("2"),
                                 heading("12", "CONTINUED:"), QString(), action("It goes on.")})
                  .result,
              Result::Imported);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblScene"), 1);
    EXPECT_EQ(parts(), (Rows{{key("12"), 2, 1, key("INT. HOUSE - DAY"), QString(), key("1")},
                             {key("12"), 3, 2, key("It begins."), QString(), key("1")},
                             {key("12"), 4, 2, key("It goes on."), QString(), key("2")}}));
    // One status for one scene: the repeated number in the continued header does not announce
    // scene 12 again. No reset comes before this, so the list holds just this import.
    EXPECT_EQ(m_statuses, QStringList{QStringLiteral("%1 12...").arg(LocalizedStrings::text("MESSAGE76"))});
}

// ---- paragraphs and parts ----

TEST_F(TaggedTextImporterTest, TheColumnDecidesTheElementAndCuesTheCharacters)
{
    // Text before the first heading is not lost but goes into scene 1, ahead of its heading.
    // Following lines of one element are joined with a blank until an empty line or another
    // element ends it.
    ASSERT_EQ(import(QStringList{pageMarker("1"),
                                 action("Before the first heading."),
                                 QString(),
                                 heading("1", "INT. HOUSE - DAY"),
                                 QString(),
                                 action("Mary sits"),
                                 action("and waits."),
                                 QString(),
                                 cue("MARY (V.O.)"),
                                 speech("(softly, looking"),
                                 speech("away)"),
                                 speech("Hello."),
                                 speech("Anyone?"),
                                 QString(),
                                 cue("MARY (CONT'D)"),
                                 speech("Still here."),
                                 QString(),
                                 cue("BOB (V.O.) (CONT'D)"),
                                 speech("Yes."),
                                 QString(),
                                 cue("MARY\u2019S DOG"),
                                 speech("Woof."),
                                 QString(),
                                 at(55, "CUT TO:"),
                                 QString(),
                                 heading("2", "OMITTED")})
                  .result,
              Result::Imported);
    // An aside in brackets is stored with 11 blanks in front. Its two lines are joined into one,
    // and a line break parts it from the dialogue after it.
    const QString blanks(11, QLatin1Char(' '));
    // The part keeps the cue as written, with (V.O.) or (CONT'D), while the character's name is
    // stored without them. The curly apostrophe of the cue becomes a plain one in both places.
    // Page order in scene 2 starts at 2 again, since nothing stood before its heading.
    EXPECT_EQ(parts(), (Rows{{key("1"), 1, 2, key("Before the first heading."), QString(), key("1")},
                             {key("1"), 2, 1, key("INT. HOUSE - DAY"), QString(), key("1")},
                             {key("1"), 3, 2, key("Mary sits and waits."), QString(), key("1")},
                             {key("1"), 4, 3, QString(blanks + key("(softly, looking away)\nHello. Anyone?")),
                              key("MARY (V.O.)"), key("1")},
                             {key("1"), 5, 3, key("Still here."), key("MARY (CONT'D)"), key("1")},
                             {key("1"), 6, 3, key("Yes."), key("BOB (V.O.) (CONT'D)"), key("1")},
                             {key("1"), 7, 3, key("Woof."), key("MARY'S DOG"), key("1")},
                             {key("1"), 8, 4, key("CUT TO:"), QString(), key("1")},
                             {key("2"), 2, 1, key("OMITTED"), QString(), key("1")}}));
    // MARY off and on screen, BOB on screen (CONT'D wins over V.O.), the dog on screen.
    EXPECT_EQ(
        rows("SELECT c.CharacterNumber, c.CharacterName, r.CharacterInSceneTypeID FROM tblCharacterInScene r "
             "JOIN tblCharacter c ON c.CharacterID = r.CharacterID ORDER BY r.CharacterInSceneID"),
        (Rows{{1, key("MARY"), 2}, {1, key("MARY"), 1}, {2, key("BOB"), 1}, {3, key("MARY'S DOG"), 1}}));
    // Lines: the pre-heading action 1+1, heading 0+2, two-line action 2+1, the speech 4+2, 1+2 each,
    // the transition 1+1; an omitted heading 0+1.
    EXPECT_EQ(linesOfScene("1"), (QList<qint64>{2, 2, 3, 6, 3, 3, 3, 2}));
    // The omitted scene has one line and not none, and the eighths logged for such a scene are
    // worked out from that line.
    EXPECT_EQ(linesOfScene("2"), (QList<qint64>{1}));
}

// ---- the scene write ----

TEST_F(TaggedTextImporterTest, TheLayoutAndPaperGiveTheLinesPerEighth)
{
    // The rates are compared as exact doubles, so they must equal the importer's own values to the
    // last digit. A layout without a rate gives 0.0, which is a value the next function has to
    // cope with.
    const struct {
        const char* layout;
        const char* paper;
        double perEighth;
    } cases[] = {{"NORMAL", "LETTER", 6.75}, {"NORMAL", "A4", 7.0},         {"TIGHT", "LETTER", 7.175},
                 {"TIGHT", "A4", 7.44},      {"VERY TIGHT", "LETTER", 7.6}, {"VERY TIGHT", "LEGAL", 7.88},
                 {"SPACIOUS", "LETTER", 0.0}};
    for (const auto& c : cases)
        EXPECT_EQ(TaggedTextImporter::linesPerEighth(key(c.layout), key(c.paper)), c.perEighth) << c.layout;
    // The quotient is rounded to the nearest whole number and is at least 1. For example 10 / 6.75
    // is 1.48 and gives 1, 11 / 6.75 is 1.63 and gives 2, and 0 lines still give 1. A rate of 0.0
    // gives 1 as well.
    const struct {
        qint64 lines;
        double perEighth;
        qint64 eighths;
    } counts[] = {{13, 6.75, 2}, {5, 6.75, 1}, {0, 6.75, 1}, {10, 6.75, 1}, {11, 6.75, 2}, {13, 0.0, 1}};
    for (const auto& c : counts)
        EXPECT_EQ(TaggedTextImporter::eighthsForLines(c.lines, c.perEighth), c.eighths) << c.lines;
}

TEST_F(TaggedTextImporterTest, NewScenesGetEighthsRunningTimesAndChanges)
{
    // 13 lines (heading 2, ten-line action 11) and 5 lines (heading 2, two-line action 3).
    QStringList lines{pageMarker("1"), heading("1", "INT. HOUSE - DAY"), QString()};
    // No empty line stands between the ten, so they form one part. That counts 10 lines and 1
    // more, where ten separate parts would count 20.
    for (int line = 0; line < 10; ++line)
        lines << action("A long action.");
    lines << QString() << heading("2", "EXT. YARD - DAY") << QString() << action("Short") << action("one.")
          << QString() << heading("3", "OMITTED");
    // With NORMAL the 13 lines of scene 1 give 13 / 6.75 = 1.93, so 2 eighths and 15 seconds.
    // SPACIOUS has no rate, so the same scene falls back to 1 eighth and 8 seconds. The omitted
    // scene has 0 of both.
    const struct {
        const char* layout;
        Rows scenes;
    } cases[] = {
        {"NORMAL", {{key("1"), 2, 15.0}, {key("2"), 1, 8.0}, {key("3"), 0, 0.0}}},
        {"SPACIOUS", {{key("1"), 1, 8.0}, {key("2"), 1, 8.0}, {key("3"), 0, 0.0}}},
    };
    for (const auto& c : cases) {
        reset();
        // Set before import() asks for the store, so that the importer works with this layout and
        // not with the one reset() wrote.
        m_fixture->exec(
            QStringLiteral("UPDATE tblProduction SET ScriptPageLayout = '%1'").arg(key(c.layout)));
        ASSERT_EQ(import(lines).result, Result::Imported);
        EXPECT_EQ(
            rows(
                "SELECT SceneNumber, ScriptedEighths, EstimatedRunningTime FROM tblScene ORDER BY SortOrder"),
            c.scenes)
            << c.layout;
        // The omitted scene is added and cut with the eighths its one line gives.
        EXPECT_EQ(
            rows("SELECT SceneNumber, ChangeType, Eighths, Method, ShootDayID, ChangeDate, ScriptRevisionID "
                 "FROM tblEighthsChanged ORDER BY EighthsChangedID"),
            (Rows{{key("1"), 1, c.scenes.at(0).at(1), key("I"), 0,
                   QDateTime::currentDateTime().toString(key("yyyy-MM-dd 00:00:00")), m_first},
                  {key("2"), 1, 1, key("I"), 0,
                   QDateTime::currentDateTime().toString(key("yyyy-MM-dd 00:00:00")), m_first},
                  {key("3"), 1, 1, key("I"), 0,
                   QDateTime::currentDateTime().toString(key("yyyy-MM-dd 00:00:00")), m_first},
                  {key("3"), 2, 1, key("I"), 0,
                   QDateTime::currentDateTime().toString(key("yyyy-MM-dd 00:00:00")), m_first}}))
            << c.layout;
    }
    // At 7.5 seconds an eighth, 9 and 13 eighths come to 67.5 and 97.5, and the half is dropped to
    // give 67 and 97. One eighth is 7.5 as well but gives 8, so the values do not follow a single
    // plain rounding.
    const struct {
        qint64 eighths;
        float seconds;
    } times[] = {{1, 8.0f}, {9, 67.0f}, {13, 97.0f}};
    for (const auto& t : times)
        EXPECT_EQ(RevisionEighths::runningTimeForEighths(t.eighths), t.seconds) << t.eighths;
}

TEST_F(TaggedTextImporterTest, AnUnchangedSceneOnlyTakesTheNewPageAndPosition)
{
    ASSERT_EQ(import(threeScenes("2")).result, Result::Imported);
    // These counts are taken after the first import. If the second one wrote a new version, an
    // eighths change or another character row, one of them would grow.
    const qint64 scenesBefore = count("SELECT COUNT(*) FROM tblScene");
    const qint64 changes = count("SELECT COUNT(*) FROM tblEighthsChanged");
    const qint64 inScene = count("SELECT COUNT(*) FROM tblCharacterInScene");

    // Scene 3 moves to page 5 and scene 1 comes last.
    QStringList moved = threeScenes("5");
    // Cuts out heading, action, speech and blanks of scene 1 and adds them behind scene 3. The
    // text stays the same, but the scene now follows the marker for page 5 and so changes both
    // page and position.
    const QStringList first = moved.mid(1, 7);
    moved.remove(1, 7);
    moved << first;
    const auto outcome = import(moved, m_second);
    ASSERT_EQ(outcome.result, Result::Imported);
    EXPECT_TRUE(outcome.missing.isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblScene"), scenesBefore);
    // The rows still name the first revision although the import ran for the second, because a
    // scene belongs to the revision that last changed its text.
    EXPECT_EQ(rows("SELECT SceneNumber, ScriptPageNumber, SortOrder, ScriptRevisionID FROM tblScene ORDER BY "
                   "SortOrder"),
              (Rows{{key("2"), key("1"), 1, m_first},
                    {key("3"), key("5"), 2, m_first},
                    {key("1"), key("5"), 3, m_first}}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblEighthsChanged"), changes);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblCharacterInScene"), inScene);
    // Both parts of scene 3, the heading and the speech, take the new page along with the scene
    // row.
    EXPECT_EQ(rows("SELECT PageNumber FROM tblScriptPart WHERE SceneID = ?", {current("3")}),
              (Rows{{key("5")}, {key("5")}}));
    // The revision is dated even though no scene changed. The date records a completed import and
    // not a change of text.
    EXPECT_FALSE(importDate(m_second).isEmpty());
}

TEST_F(TaggedTextImporterTest, AChangedSceneIsANewVersionWithCopiedCreditsNotesAndChanges)
{
    ASSERT_EQ(import(threeScenes()).result, Result::Imported);
    // Kept before the second import, since current("1") will then give the new version and the old
    // row could no longer be found by number.
    const qint64 old = current("1");
    const qint64 day = m_fixture->addShootDay(1, 0, key("Day 1"));
    // There is one shoot day, so the update needs no condition. The date is far from today on
    // purpose: a change dated by the clock and not by the day would not match it.
    m_fixture->exec(key("UPDATE tblShootDay SET ShootDate = '2024-05-06 00:00:00'"));
    const qint64 shot = m_fixture->addShot(day, key("1A"));
    m_fixture->addShotScene(shot, old, 1);
    m_fixture->addCredit(old, day, 1, 8.0, true);
    // Scene 2 was omitted before and is restored; a scene the text lacks stays current.
    m_fixture->exec(key("UPDATE tblScene SET IncludedFlag = 0, Slug = 'OMITTED' WHERE SceneNumber = '2'"));
    m_fixture->addScene(key("99"), 9);
    // Shot, credit and scene rows were set up beside the production. Dropping it here makes the
    // importer meet them, with scene 2 as omitted and scene 99 as a scene of the script.
    m_fixture->dropProduction();

    // Scene 1 grows from 7 lines to 11 with a second speech of JOHN's.
    QStringList changed = threeScenes();
    // Index 8 is the heading of scene 2, so the new lines land at the end of scene 1. They add 2
    // lines of speech and 2 more, which takes the scene from 7 to 11 lines, or from 7 / 6.75 = 1
    // eighth to 11 / 6.75 = 2.
    changed.insert(8, cue("JOHN"));
    changed.insert(9, speech("And again,"));
    changed.insert(10, speech("and again."));
    changed.insert(11, QString());
    TaggedTextImporter importer(store());
    const auto outcome = importer.importBytes(joined(changed), store().scriptRevisionForID(m_second),
                                              store().shootDayForID(day));
    ASSERT_EQ(outcome.result, Result::Imported);
    // Scenes the text does not mention are reported by number and are not cut, so the caller can
    // decide what to do about them.
    EXPECT_EQ(outcome.missing, QStringList{key("99")});
    const qint64 fresh = current("1");
    ASSERT_NE(fresh, old);

    // The shot is moved to the new version, whereas the credit below is copied and stays on the
    // old version too.
    EXPECT_EQ(count("SELECT SceneID FROM tblShotScene WHERE ShotID = ?", {shot}), fresh);
    EXPECT_EQ(rows("SELECT SceneID, EighthsCredited FROM tblSceneCredited ORDER BY SceneCreditedID"),
              (Rows{{old, 1}, {fresh, 1}}));
    // JOHN twice on screen: one row, four department notes, one props note.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblCharacterInScene WHERE SceneID = ?", {fresh}), 1);
    EXPECT_EQ(
        rows("SELECT CharacterID <> 0, DepartmentID, Source FROM tblSceneCharacterNote WHERE SceneID = ? "
             "ORDER BY SceneCharacterNoteID",
             {fresh}),
        (Rows{{1, 1, key("Corvina")},
              {1, 2, key("Corvina")},
              {1, 3, key("Corvina")},
              {1, 4, key("Corvina")},
              {0, 4, key("Corvina")}}));
    EXPECT_EQ(rows("SELECT IncludedFlag, Slug FROM tblScene WHERE SceneID = ?", {current("2")}),
              (Rows{{1, key("RESTORED")}}));
    // Eighths changes dated by the day: scene 1 grew from 1 to 2 eighths, scene 2 came back.
    EXPECT_EQ(rows("SELECT SceneNumber, ChangeType, Eighths, ShootDayID, ChangeDate FROM tblEighthsChanged "
                   "WHERE ScriptRevisionID = ? ORDER BY EighthsChangedID",
                   {m_second}),
              (Rows{{key("1"), 3, 1, day, key("2024-05-06 00:00:00")},
                    {key("2"), 1, 1, day, key("2024-05-06 00:00:00")}}));
    // With a shoot day the revision takes the day's date, written as month, day and year. The
    // eighths changes hold the same day in the year-first form with a time of midnight.
    EXPECT_EQ(importDate(m_second), key("05/06/2024"));
    // Scenes 1, 2, 3 and 99. A replaced version that kept its flag would make this 5 or more.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblScene WHERE CurrentVersionFlag = 1"), 4);
}

TEST_F(TaggedTextImporterTest, DialogueIsNumberedFromOneInEachSceneWhenTheSettingAsks)
{
    // The setting is added before the first call of store() in this test, so the importer finds it
    // when it numbers the speeches.
    m_fixture->add(key("tblDefaultSetting"),
                   {{key("Setting"), key("NUMBERDIALOGUE")}, {key("Value"), key("Y")}});
    QStringList lines = threeScenes();
    // Gives scene 1 a second speech. Scene 2 has none and scene 3 has one, so a count that ran on
    // through the script would number the last speech 3 and not 1.
    lines.insert(8, cue("MARY"));
    lines.insert(9, speech("Yes."));
    lines.insert(10, QString());
    ASSERT_EQ(import(lines).result, Result::Imported);
    EXPECT_EQ(
        rows("SELECT s.SceneNumber, p.DialogueNumber FROM tblScriptPart p JOIN tblScene s ON s.SceneID = "
             "p.SceneID WHERE p.PartType = 3 ORDER BY s.SortOrder, p.PageOrder"),
        (Rows{{key("1"), key("1")}, {key("1"), key("2")}, {key("3"), key("1")}}));
    // Without a shoot day the revision is dated by the clock, in the same month, day and year
    // form.
    EXPECT_EQ(importDate(m_first), QDateTime::currentDateTime().toString(key("MM/dd/yyyy")));
}

} // namespace
