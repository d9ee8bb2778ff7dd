// The write of an imported screenplay into a revision: new and kept scene versions, omitted
// ranges, what a new version inherits, headings, speakers, element formats, and all or nothing.
#include "script/ScriptImportWriter.h"

#include "Shared_Classes/Database_Classes/CharacterInScene.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "Shared_Classes/Database_Classes/ScriptRevision.h"
#include "import/PDFParsedScript.h"
#include "platform/core/LocalizedStrings.h"
#include "store/DatabaseError.h"
#include "store/Production.h"
#include "store/ProductionFile.h"
#include "support/ScriptFixture.h"

#include <QDateTime>
#include <QStringList>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace
{

QString key(const char* text)
{
    return QString::fromUtf8(text);
}

// One part of a scene as a test writes it down. The speaker stays empty for headings and actions.
struct Part {
    qint64 type;
    QString text;
    QString character = {};
};

// The order of the fields matters, since the tests fill them by position: number, parts, page and
// included. The defaults describe an ordinary scene that has a heading, is included and belongs to
// no act.
struct SceneSpec {
    QString number;
    QList<Part> parts;
    QString page = QStringLiteral("1");
    qint64 included = 1;
    QString act = {};
    qint64 hasHeading = 1;
};

// A scene with a heading, an action and one speech.
SceneSpec plainScene(const QString& number, const QString& page = QStringLiteral("1"))
{
    // The tests change these parts by index: parts[1] is the action, stored with PageOrder 2, and
    // parts[2] is the speech. The scene number is part of the action's text, so no two differently
    // numbered scenes have the same text.
    return {number,
            {{1, key("INT. HOUSE - DAY")},
             {2, QStringLiteral("Scene %1 goes on.").arg(number)},
             {3, key("Hello."), key("JOHN")}},
            page};
}

// Turns the specs into what the PDF reader would hand over: one list of scenes and one flat list
// of parts, tied together by sceneID. The scene IDs count from 1 in script order and double as the
// sort order. They are keys within the parsed script, not the SceneIDs of the database.
std::unique_ptr<PDFParsedScript> script(const QList<SceneSpec>& scenes,
                                        const PDFParsedScript::ElementList& elements = {})
{
    PDFParsedScript::SceneList sceneList;
    PDFParsedScript::ScriptPartList partList;
    qint64 sceneID = 0;
    for (const SceneSpec& spec : scenes) {
        auto scene = std::make_shared<ScriptImportScene>();
        scene->sceneID = ++sceneID;
        scene->sceneNumber = spec.number;
        scene->sortOrder = sceneID;
        scene->act = spec.act;
        scene->scriptPageNumber = spec.page;
        scene->includedFlag = spec.included;
        scene->hasHeading = spec.hasHeading;
        if (spec.included == 0)
            scene->slug = key("OMITTED");
        sceneList << scene;
        // Restarts for each scene, so a part's PageOrder is its place within its scene, counted
        // from 1.
        qint64 order = 0;
        for (const Part& part : spec.parts) {
            auto made = std::make_shared<ScriptImportScriptPart>();
            made->sceneID = sceneID;
            made->pageNumber = spec.page;
            made->pageOrder = ++order;
            made->partType = part.type;
            made->scriptText = part.text;
            made->character = part.character;
            partList << made;
        }
    }
    return std::make_unique<PDFParsedScript>(sceneList, partList, elements, 1, QStringList());
}

// Seven scenes of three parts each, the base of most counts below: 21 parts and seven speeches. By
// index, [2] is scene 12 and [3] is scene 13. The page is the same throughout, so passing another
// one changes nothing but the page numbers.
QList<SceneSpec> standardScript(const QString& page = QStringLiteral("1"))
{
    QList<SceneSpec> scenes;
    for (const char* number : {"10", "11", "12", "13", "14", "15", "40"})
        scenes << plainScene(key(number), page);
    return scenes;
}

// Most tests import a script into the first revision, change something, import into the second,
// and compare the tables. import() makes a new writer for each run on the same store, so what one
// run leaves in the store is what the next compares against.
class ScriptImportWriterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // INT. and EXT. are known from the start, so their headings find an entry, and another
        // prefix such as I/E has to be added.
        m_fixture.add(key("tblIntExt"), {{key("Title"), key("INT.")}});
        m_fixture.add(key("tblIntExt"), {{key("Title"), key("EXT.")}});
        // WHITE has to be added before BLUE: scenes going into the first revision are stored
        // without comparison, and those of a later one are compared with the current versions.
        m_first = m_fixture.add(key("tblScriptRevision"), {{key("Description"), key("WHITE")}});
        m_second = m_fixture.add(key("tblScriptRevision"), {{key("Description"), key("BLUE")}});
        m_fixture.exec(key("UPDATE tblProduction SET AverageLinesPerPage = 54"));
    }

    Production& store() { return m_fixture.store(); }
    std::shared_ptr<ScriptRevision> revision(qint64 id) { return store().scriptRevisionForID(id); }

    ScriptImportWriter::Outcome import(const QList<SceneSpec>& scenes, qint64 revisionID)
    {
        const auto parsed = script(scenes);
        ScriptImportWriter writer(store());
        writer.setStatusCallback([this](const QString& status) { m_statuses << status; });
        // The null shoot day makes the import date today's.
        return writer.write(*parsed, revision(revisionID), nullptr);
    }

    // Reads the tables by SQL and not through the store's objects, so a change that was made in
    // memory but not saved shows up as a failure.
    QList<QVariantList> rows(const char* sql, const QVariantList& binds = {})
    {
        return testdb::rows(m_fixture.db(), key(sql), binds);
    }
    QVariant value(const char* sql, const QVariantList& binds = {})
    {
        return testdb::scalar(m_fixture.db(), key(sql), binds);
    }
    qint64 count(const char* sql, const QVariantList& binds = {}) { return value(sql, binds).toLongLong(); }
    // The current version of the number.
    qint64 current(const char* number)
    {
        // The answer is a SceneID, not a number of rows; count() merely turns the first value into
        // an integer.
        return count("SELECT SceneID FROM tblScene WHERE SceneNumber = ? AND CurrentVersionFlag = 1",
                     {key(number)});
    }

    ScriptFixture m_fixture;
    qint64 m_first = 0;
    qint64 m_second = 0;
    QStringList m_statuses;
};

// ---- whole imports ----

TEST_F(ScriptImportWriterTest, AFirstImportStoresEverySceneWithItsPartsCharactersAndOrder)
{
    const auto outcome = import(standardScript(), m_first);
    EXPECT_TRUE(outcome.written);
    EXPECT_TRUE(outcome.missing.isEmpty());
    EXPECT_TRUE(outcome.skipped.isEmpty());

    EXPECT_EQ(
        rows(
            "SELECT SceneNumber, SortOrder, CurrentVersionFlag, IncludedFlag, ScriptRevisionID FROM tblScene "
            "ORDER BY SortOrder"),
        (QList<QVariantList>{{key("10"), 1, 1, 1, m_first},
                             {key("11"), 2, 1, 1, m_first},
                             {key("12"), 3, 1, 1, m_first},
                             {key("13"), 4, 1, 1, m_first},
                             {key("14"), 5, 1, 1, m_first},
                             {key("15"), 6, 1, 1, m_first},
                             {key("40"), 7, 1, 1, m_first}}));
    // Seven scenes of three parts.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblScriptPart"), 21);
    // One character for the seven speeches, on screen in each scene, with its four notes there and
    // a props note per scene.
    EXPECT_EQ(rows("SELECT CharacterNumber, CharacterName FROM tblCharacter"),
              (QList<QVariantList>{{1, key("JOHN")}}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblCharacterInScene WHERE CharacterInSceneTypeID = 1"), 7);
    // Seven scenes with JOHN in them, four notes each.
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM tblSceneCharacterNote WHERE CharacterID <> 0 AND Source = 'Corvina'"),
        28);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblSceneCharacterNote WHERE CharacterID = 0 AND DepartmentID = 4"),
              7);
    // The least value is above 0, so no scene was left without eighths.
    EXPECT_GT(count("SELECT MIN(ScriptedEighths) FROM tblScene"), 0);

    // The import date is today's, and the status named every scene as it was written.
    EXPECT_EQ(revision(m_first)->importDate().value_or(QString()),
              QDateTime::currentDateTime().toString(key("MM/dd/yyyy")));
    EXPECT_TRUE(m_statuses.contains(QStringLiteral("%1 12...").arg(LocalizedStrings::text("MESSAGE76"))));
    // The last status is empty, which clears the progress text once the write is done.
    EXPECT_EQ(m_statuses.constLast(), QString());
    EXPECT_EQ(store().foreignThreadCalls(), 0);
}

TEST_F(ScriptImportWriterTest, TheShootDayDatesTheImport)
{
    const qint64 day = m_fixture.addShootDay(1, 0, key("Day 1"));
    m_fixture.exec(key("UPDATE tblShootDay SET ShootDate = '2024-05-06 00:00:00'"));
    const auto parsed = script(standardScript());
    // No status callback is set on this writer; the write works without one.
    ScriptImportWriter(store()).write(*parsed, revision(m_first), store().shootDayForID(day));
    EXPECT_EQ(revision(m_first)->importDate().value_or(QString()), key("05/06/2024"));
    // The two counts agree when no eighths change carries another shoot day.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblEighthsChanged WHERE ShootDayID = ?", {day}),
              count("SELECT COUNT(*) FROM tblEighthsChanged"));
}

TEST_F(ScriptImportWriterTest, TheSameScriptAgainStoresNoVersionButTakesThePagesAndActs)
{
    import(standardScript(), m_first);
    const qint64 scenes = count("SELECT COUNT(*) FROM tblScene");
    const qint64 parts = count("SELECT COUNT(*) FROM tblScriptPart");
    // The text is the same and just the page differs. A change of page or act alone does not make
    // a new version, so it has to be written into the versions that are kept.
    auto again = standardScript(key("2"));
    again[0].act = key("ACT TWO");
    const auto outcome = import(again, m_second);

    EXPECT_TRUE(outcome.missing.isEmpty());
    EXPECT_TRUE(outcome.skipped.isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblScene"), scenes);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblScriptPart"), parts);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblScriptPart WHERE PageNumber <> '2'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblScene WHERE ScriptPageNumber <> '2'"), 0);
    EXPECT_EQ(value("SELECT Act FROM tblScene WHERE SceneNumber = '10'").toString(), key("ACT TWO"));
    // The second revision is dated as imported although not one scene version belongs to it.
    EXPECT_FALSE(revision(m_second)->importDate().value_or(QString()).isEmpty());
}

TEST_F(ScriptImportWriterTest, ACurrentSceneTheScriptLacksIsListedMissingAndStaysCurrent)
{
    import(standardScript(), m_first);
    const qint64 forty = current("40");
    auto without = standardScript();
    without.removeLast();
    const auto outcome = import(without, m_second);
    // A number that is absent from the script is reported and not omitted: leaving a scene out is
    // no instruction to retire it, unlike an OMITTED heading.
    EXPECT_EQ(outcome.missing, QStringList{key("40")});
    EXPECT_EQ(current("40"), forty);
    EXPECT_EQ(ScriptImportWriter::joinedNumbers({key("12"), key("40")}), key("12,40"));
}

TEST_F(ScriptImportWriterTest, AChangedLinedSceneKeepsItsTextTakesTheNewPageAndIsListedSkipped)
{
    import(standardScript(), m_first);
    const qint64 twelve = current("12");
    // A camera line through a part of scene 12 makes it a lined scene. Lined scenes keep their
    // text, since a new version would take the text away from under the line.
    const qint64 line = m_fixture.addCameraLine(0, 0);
    m_fixture.addCameraLinePart(line, twelve, 0.0);
    auto changed = standardScript(key("3"));
    changed[2].parts[1].text = key("Something else happens.");
    // Scene 13 changes in the same way but has no camera line. It is the counterpart that shows
    // the line is what holds scene 12 back.
    changed[3].parts[1].text = key("Thirteen changes too.");
    const auto outcome = import(changed, m_second);

    EXPECT_EQ(outcome.skipped, QStringList{key("12")});
    EXPECT_EQ(current("12"), twelve);
    // The page is taken even though the changed text is refused.
    EXPECT_EQ(value("SELECT ScriptPageNumber FROM tblScene WHERE SceneID = ?", {twelve}).toString(),
              key("3"));
    EXPECT_EQ(value("SELECT ScriptText FROM tblScriptPart WHERE SceneID = ? AND PageOrder = 2", {twelve})
                  .toString(),
              key("Scene 12 goes on."));
    // The unlined 13 got a new version of the new revision.
    EXPECT_EQ(value("SELECT ScriptRevisionID FROM tblScene WHERE SceneID = ?", {current("13")}).toLongLong(),
              m_second);
}

TEST_F(ScriptImportWriterTest, AnOmittedRangeStoresOneOmittedVersionPerScene)
{
    struct Case {
        const char* number;
        QStringList currentNumbers;
        QStringList omittedVersions; // numbers of the new revision's omitted versions
    };
    // With both ends of the range current, each scene from 12 to 15 gets an omitted version. With
    // the end 15 missing, just the start, 12, gets one. With the start 12 missing, a single
    // version is stored under the whole text "12-15". A range that runs backwards stores nothing.
    const QList<Case> cases = {
        {"12-15", {key("12"), key("13"), key("14"), key("15")}, {key("12"), key("13"), key("14"), key("15")}},
        {"12-15", {key("12"), key("13"), key("14")}, {key("12")}},
        {"15-12", {key("12"), key("13"), key("14"), key("15")}, {}},
        {"12-15", {key("13"), key("14"), key("15")}, {key("12-15")}},
    };
    for (const Case& c : cases) {
        // A database of its own for each case, so the omitted versions of one case are not the
        // current scenes of the next.
        ScriptFixture fixture;
        const qint64 first = fixture.add(key("tblScriptRevision"), {{key("Description"), key("WHITE")}});
        const qint64 second = fixture.add(key("tblScriptRevision"), {{key("Description"), key("BLUE")}});
        qint64 order = 0;
        // The current scenes have no parts, so the parts found later can only come from the
        // import.
        for (const QString& number : c.currentNumbers)
            fixture.add(key("tblScene"), {{key("SceneNumber"), number},
                                          {key("ScriptRevisionID"), first},
                                          {key("CurrentVersionFlag"), 1},
                                          {key("IncludedFlag"), 1},
                                          {key("SortOrder"), ++order}});
        // One parsed scene with the range as its number, on page 7 and not included. The writer
        // has to spread it over the scenes it covers.
        const auto parsed = script({{key(c.number), {{1, key("OMITTED")}}, key("7"), 0}});
        ScriptImportWriter(fixture.store())
            .write(*parsed, fixture.store().scriptRevisionForID(second), nullptr);

        QStringList omitted;
        for (const auto& row : testdb::rows(fixture.db(),
                                            key("SELECT SceneNumber, Slug, ScriptPageNumber FROM tblScene "
                                                "WHERE ScriptRevisionID = ? AND IncludedFlag = 0 "
                                                "AND CurrentVersionFlag = 1 ORDER BY SortOrder"),
                                            {second})) {
            omitted << row.at(0).toString();
            EXPECT_EQ(row.at(1).toString(), key("OMITTED")) << c.number;
            EXPECT_EQ(row.at(2).toString(), key("7")) << c.number;
        }
        EXPECT_EQ(omitted, c.omittedVersions) << c.number;
        // DISTINCT folds equal parts together, so one row, whatever the number of versions, shows
        // that the stored parts are all the same OMITTED heading in first place. The backwards
        // range has no version and so no row.
        const QList<QVariantList> onlyPart =
            omitted.isEmpty() ? QList<QVariantList>{} : QList<QVariantList>{{key("OMITTED"), 1, 1}};
        EXPECT_EQ(
            testdb::rows(fixture.db(),
                         key("SELECT DISTINCT p.ScriptText, p.PartType, p.PageOrder FROM tblScriptPart p "
                             "JOIN tblScene s ON s.SceneID = p.SceneID WHERE s.ScriptRevisionID = ?"),
                         {second}),
            onlyPart)
            << c.number;
    }
}

// ---- what a new version inherits ----

TEST_F(ScriptImportWriterTest, ANewVersionRetiresTheOldOneAndTakesItsLinksCreditsAndNotes)
{
    import(standardScript(), m_first);
    const qint64 old = current("12");
    const qint64 john = count("SELECT CharacterID FROM tblCharacter");
    const qint64 day = m_fixture.addShootDay(1, 0, key("Day 1"));
    const qint64 shot = m_fixture.addShot(day, key("12A"));
    // Everything that hangs on the old version is set up before the second import: a shot, a
    // credit, scene notes, character notes, and a character who is in the scene without speaking.
    m_fixture.addShotScene(shot, old, 1);
    m_fixture.addCredit(old, day, 5, 40.0, true);
    m_fixture.exec(key("UPDATE tblScene SET SetNotes = 'rain', ScriptDay = 'D2' WHERE SceneNumber = '12'"));
    m_fixture.exec(key("UPDATE tblSceneCharacterNote SET GeneralNotes = 'blue coat' WHERE CharacterID <> 0"));
    // MARY has no speech in the script, so the parts cannot bring her into the new version; she
    // has to be carried over from the old one.
    const qint64 mary = m_fixture.add(key("tblCharacter"),
                                      {{key("CharacterNumber"), 2}, {key("CharacterName"), key("MARY")}});
    m_fixture.add(key("tblCharacterInScene"),
                  {{key("SceneID"), old}, {key("CharacterID"), mary}, {key("CharacterInSceneTypeID"), 3}});

    auto changed = standardScript();
    changed[2].parts[1].text = key("Twelve is rewritten.");
    import(changed, m_second);
    const qint64 fresh = current("12");

    // If no new version had been stored, the checks below would compare the old scene with itself.
    ASSERT_NE(fresh, old);
    EXPECT_EQ(count("SELECT CurrentVersionFlag FROM tblScene WHERE SceneID = ?", {old}), 0);
    // The shot's link moves to the new version, while the credit below is copied: the old version
    // keeps what was credited to it, and the new one counts as credited too.
    EXPECT_EQ(count("SELECT SceneID FROM tblShotScene WHERE ShotID = ?", {shot}), fresh);
    EXPECT_EQ(rows("SELECT SceneID, EighthsCredited, FullyCreditedThisDay FROM tblSceneCredited ORDER BY "
                   "SceneCreditedID"),
              (QList<QVariantList>{{old, 5, 1}, {fresh, 5, 1}}));
    // The scene's own notes come from the old version, because a parsed script has no values for
    // them.
    EXPECT_EQ(rows("SELECT SetNotes, ScriptDay FROM tblScene WHERE SceneID = ?", {fresh}),
              (QList<QVariantList>{{key("rain"), key("D2")}}));
    // JOHN's notes moved to the new version; MARY came along as non-speaking and got new ones.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblSceneCharacterNote WHERE SceneID = ? AND CharacterID = ? "
                    "AND GeneralNotes = 'blue coat'",
                    {fresh, john}),
              4);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblSceneCharacterNote WHERE SceneID = ? AND CharacterID = ?",
                    {old, john}),
              0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblSceneCharacterNote WHERE SceneID = ? AND CharacterID = ? "
                    "AND Source = 'Corvina'",
                    {fresh, mary}),
              4);
    EXPECT_EQ(rows("SELECT CharacterID, CharacterInSceneTypeID FROM tblCharacterInScene WHERE SceneID = ? "
                   "ORDER BY CharacterID",
                   {fresh}),
              (QList<QVariantList>{{john, 1}, {mary, 3}}));
    // The props note, the one without a character, moves as well and is not written a second time.
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM tblSceneCharacterNote WHERE SceneID = ? AND CharacterID = 0", {old}), 0);
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM tblSceneCharacterNote WHERE SceneID = ? AND CharacterID = 0", {fresh}),
        1);
}

TEST_F(ScriptImportWriterTest, ANumberFindsItsCurrentVersionIgnoringCaseAndARepeatedNumberRetiresItsFirst)
{
    import({plainScene(key("12a")), plainScene(key("14"))}, m_first);
    const qint64 twelve = current("12a");
    const qint64 fourteen = current("14");

    // The first 14 equals the current version and is kept. The second 14 is then compared with
    // that kept version, differs, and replaces it, so the last occurrence in the script wins and
    // one version stays current.
    auto again = QList<SceneSpec>{plainScene(key("12A")), plainScene(key("14")), plainScene(key("14"))};
    again[0].parts[1].text = key("Twelve A is rewritten.");
    again[2].parts[1].text = key("Fourteen comes back changed.");
    const auto outcome = import(again, m_second);

    EXPECT_TRUE(outcome.missing.isEmpty());
    // 12A compared with 12a and replaced it; the second 14 replaced the kept first one.
    EXPECT_EQ(count("SELECT CurrentVersionFlag FROM tblScene WHERE SceneID = ?", {twelve}), 0);
    EXPECT_EQ(count("SELECT CurrentVersionFlag FROM tblScene WHERE SceneID = ?", {fourteen}), 0);
    // The new version carries the number as the new script writes it, 12A, not the earlier 12a.
    EXPECT_EQ(rows("SELECT SceneNumber, ScriptRevisionID FROM tblScene WHERE CurrentVersionFlag = 1 "
                   "ORDER BY SceneID"),
              (QList<QVariantList>{{key("12A"), m_second}, {key("14"), m_second}}));
    EXPECT_EQ(
        value("SELECT ScriptText FROM tblScriptPart WHERE SceneID = ? AND PageOrder = 2", {current("14")})
            .toString(),
        key("Fourteen comes back changed."));
}

TEST_F(ScriptImportWriterTest, OmitHeadingsOmitAndAnOmittedSceneWithAnotherHeadingIsRestored)
{
    auto first = standardScript();
    // An omitted scene as a script gives it: the single heading OMITTED and the included flag at
    // 0.
    first[1] = {key("11"), {{1, key("OMITTED")}}, key("1"), 0};
    import(first, m_first);
    // An omitted scene gets no props note of its own.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblSceneCharacterNote WHERE SceneID = ? AND CharacterID = 0",
                    {current("11")}),
              0);
    const qint64 oldTwelve = current("12");

    auto second = standardScript();
    second[3].included = 0; // marked omitted, but its heading is a scene's
    second[2] = {key("12"), {{1, key("OMITTED")}}, key("1"), 0};
    import(second, m_second);

    // When the flag and the heading disagree, the heading decides. Scene 12 has the heading
    // OMITTED and goes out; scene 13 is flagged as omitted but keeps its INT. heading, so it is
    // stored as included with the slug RESTORED.
    EXPECT_EQ(rows("SELECT IncludedFlag, Slug FROM tblScene WHERE SceneID = ?", {current("12")}),
              (QList<QVariantList>{{0, LocalizedStrings::text("OMITTED").toUpper()}}));
    EXPECT_EQ(rows("SELECT IncludedFlag, Slug FROM tblScene WHERE SceneID = ?", {current("13")}),
              (QList<QVariantList>{{1, LocalizedStrings::text("RESTORED").toUpper()}}));
    // The props note of the old 12 moved to its omitted successor, and the restored 13's to it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblSceneCharacterNote WHERE SceneID = ? AND CharacterID = 0",
                    {oldTwelve}),
              0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblSceneCharacterNote WHERE SceneID = ? AND CharacterID = 0",
                    {current("12")}),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblSceneCharacterNote WHERE SceneID = ? AND CharacterID = 0",
                    {current("13")}),
              1);
}

TEST_F(ScriptImportWriterTest, DialogueIsNumberedPerSceneWhenTheSettingAsks)
{
    // Added before the first import, so the setting is in place when the speeches are written.
    m_fixture.add(key("tblDefaultSetting"),
                  {{key("Setting"), key("NUMBERDIALOGUE")}, {key("Value"), key("Y")}});
    auto scenes = standardScript();
    // Two dual halves follow the plain speech in scene 10. Both types take a number, and the
    // halves of a pair take one each, which gives 1, 2 and 3.
    scenes[0].parts << Part{5, key("Left."), key("JOHN")} << Part{5, key("Right."), key("MARY (V.O.)")};
    import(scenes, m_first);
    EXPECT_EQ(rows("SELECT p.DialogueNumber FROM tblScriptPart p JOIN tblScene s ON s.SceneID = p.SceneID "
                   "WHERE s.SceneNumber = '10' AND p.PartType IN (3, 5) ORDER BY p.PageOrder"),
              (QList<QVariantList>{{key("1")}, {key("2")}, {key("3")}}));
    // The count starts again at 1 in the next scene.
    EXPECT_EQ(value("SELECT p.DialogueNumber FROM tblScriptPart p JOIN tblScene s ON s.SceneID = p.SceneID "
                    "WHERE s.SceneNumber = '11' AND p.PartType = 3")
                  .toString(),
              key("1"));
}

TEST_F(ScriptImportWriterTest, MeasuredElementsSetTheFormatsInInchesAndLines)
{
    // The arguments are the element type, the left and right edges in points and the space before
    // it. Points divided by 72 give the indents in inches, so 108 and 540 become 1.5 and 7.5. The
    // spaces 24 and 22 both come to two lines of 12.
    const PDFParsedScript::ElementList elements = {std::make_shared<PDFElement>(2, 108.0f, 540.0f, 24),
                                                   std::make_shared<PDFElement>(3, 180.0f, 432.0f, 22),
                                                   std::make_shared<PDFElement>(13, 252.0f, 400.0f, 13)};
    // The open adds the standard formats; they are given 9 lines before them from the next open on.
    store();
    m_fixture.dropProduction();
    // No measured space gives 9, so a 9 found after the write was left as it was, and another
    // value was set by the import.
    m_fixture.exec(key("UPDATE tblScriptElement SET LinesBeforeText = 9"));
    const auto parsed = script(standardScript(), elements);
    ScriptImportWriter(store()).write(*parsed, revision(m_first), nullptr);

    // The three format columns of one element, or an empty list when the type has no row.
    const auto format = [&](const char* type) {
        return rows("SELECT LeftIndent, RightIndent, LinesBeforeText FROM tblScriptElement WHERE ElementType "
                    "= ?",
                    {key(type)})
            .value(0);
    };
    EXPECT_EQ(format("Action"), (QVariantList{1.5, 7.5, 2}));
    EXPECT_EQ(format("Dialogue"), (QVariantList{2.5, 6.0, 2}));
    EXPECT_EQ(format("Character").value(0).toDouble(), 3.5);
    // The space of 13 measured for the character name does not replace the stored 9, though its
    // left indent of 252 / 72 = 3.5 is taken.
    EXPECT_EQ(format("Character").value(2).toLongLong(), 9);
    // Once measured formats are stored, the production no longer counts as using the default
    // elements.
    EXPECT_EQ(count("SELECT DefaultElementsFlag FROM tblProduction"), 0);
}

// ---- the comparison of one scene ----

TEST_F(ScriptImportWriterTest, TheComparisonDecidesBetweenANewAndTheKeptVersion)
{
    import(standardScript(), m_first);
    // change edits the incoming scene, currentOmitted and lined set the state of the stored one,
    // and added is the expected decision. pagesTaken says whether the stored parts should end up
    // on the new page.
    struct Case {
        const char* what;
        std::function<void(SceneSpec&)> change;
        bool currentOmitted;
        bool lined;
        bool added;
        bool pagesTaken = true;
    };
    // Letter case is ignored in the text, but a trailing space counts as a change, as does another
    // speaker. A further part also stops the pages from being taken, since old and new parts no
    // longer pair up one to one. Omitted against included is a change even with equal text,
    // omitted against omitted is none, and a lined scene is not replaced whatever its text.
    const QList<Case> cases = {
        {"the same", [](SceneSpec&) {}, false, false, false},
        {"only the case differs", [](SceneSpec& s) { s.parts[1].text = s.parts[1].text.toUpper(); }, false,
         false, false},
        {"a trailing space", [](SceneSpec& s) { s.parts[1].text += key(" "); }, false, false, true},
        {"another speaker", [](SceneSpec& s) { s.parts[2].character = key("MARY"); }, false, false, true},
        {"a part more",
         [](SceneSpec& s) {
             s.parts << Part{2, key("More.")};
         },
         false, false, true, false},
        {"included again", [](SceneSpec&) {}, true, false, true},
        {"changed and lined", [](SceneSpec& s) { s.parts[1].text = key("New."); }, false, true, false},
        {"both omitted", [](SceneSpec& s) { s.included = 0; }, true, false, false},
    };
    // sceneShouldBeAdded decides and updates pages but stores no version, so the same scene 12
    // stays current through the loop, and its state has to be set again for each case.
    for (const Case& c : cases) {
        const qint64 old = current("12");
        // The flag is set in the table here and on the store's loaded scene below, so that both
        // agree, whichever of them the comparison reads.
        m_fixture.exec(QStringLiteral("UPDATE tblScene SET IncludedFlag = %1 WHERE SceneID = %2")
                           .arg(c.currentOmitted ? 0 : 1)
                           .arg(old));
        // Takes away the camera line of an earlier case, which would otherwise make later ones
        // count as lined.
        m_fixture.exec(key("DELETE FROM tblCameraLinePart"));
        if (c.lined)
            m_fixture.addCameraLinePart(m_fixture.addCameraLine(0, 0), old, 0.0);
        store().currentVersionOfScene(key("12"))->setIncludedFlag(c.currentOmitted ? 0 : 1);

        // Page 9 differs from the stored page 1, so taking the page can be seen.
        SceneSpec spec = plainScene(key("12"), key("9"));
        c.change(spec);
        Scene scene;
        // The second revision, because scenes of the first are added without being compared.
        scene.setScriptRevisionID(m_second);
        scene.setSceneNumber(spec.number);
        scene.setIncludedFlag(spec.included);
        scene.setScriptPageNumber(spec.page);
        ScriptImportWriter::Parts parts;
        for (const Part& part : spec.parts) {
            auto made = std::make_shared<ScriptPart>();
            made->setPartType(part.type);
            made->setScriptText(part.text);
            made->setCharacter(part.character);
            made->setPageNumber(spec.page);
            parts << made;
        }
        ScriptImportWriter::CharactersInScene characters;
        QStringList skipped;
        EXPECT_EQ(ScriptImportWriter(store()).sceneShouldBeAdded(scene, parts, characters, skipped), c.added)
            << c.what;
        // A changed scene is listed as skipped only when its camera line is what kept it from
        // being replaced.
        EXPECT_EQ(skipped, c.lined ? QStringList{key("12")} : QStringList{}) << c.what;
        // Unchanged parts (and all of an omitted scene) take the new page either way, when the
        // part counts agree.
        EXPECT_EQ(value("SELECT PageNumber FROM tblScriptPart WHERE SceneID = ? AND PageOrder = 1", {old})
                      .toString(),
                  key(c.pagesTaken ? "9" : "1"))
            << c.what;
        m_fixture.exec(
            QStringLiteral("UPDATE tblScriptPart SET PageNumber = '1' WHERE SceneID = %1").arg(old));
        // Page 1 is put back on the loaded parts as well as in the table, or the next case would
        // start from page 9.
        for (const auto& part : store().scriptParts())
            part->setPageNumber(key("1"));
    }

    // The first revision and a number new to the script are added without any comparison.
    Scene fresh;
    fresh.setScriptRevisionID(m_second);
    fresh.setSceneNumber(key("99"));
    ScriptImportWriter::CharactersInScene characters;
    QStringList skipped;
    EXPECT_TRUE(ScriptImportWriter(store()).sceneShouldBeAdded(fresh, {}, characters, skipped));
    // Scene 12 has a current version, yet it is added, because the scene now belongs to the first
    // revision.
    fresh.setScriptRevisionID(m_first);
    fresh.setSceneNumber(key("12"));
    EXPECT_TRUE(ScriptImportWriter(store()).sceneShouldBeAdded(fresh, {}, characters, skipped));
}

// ---- headings and speakers ----

TEST_F(ScriptImportWriterTest, HeadingsGiveIntExtLocationAndExtension)
{
    struct Case {
        const char* heading;
        const char* intExt; // "" for none
        const char* location;
        const char* extension;
        bool stays; // the part stays a heading
    };
    // The text before the location has to be a prefix such as INT. or EXT.; without one the part
    // becomes an action and the scene loses its heading. A full stop splits location and extension
    // as well as a dash does, so "GARDEN. NIGHT" gives GARDEN and NIGHT. The known prefixes are
    // stored with their full stop, while the newly added I/E is stored without it.
    const QList<Case> cases = {
        {"INT. HOUSE - DAY", "INT.", "HOUSE", "DAY", true},
        {"EXT. GARDEN. NIGHT", "EXT.", "GARDEN", "NIGHT", true},
        {"EXT. GARDEN", "EXT.", "GARDEN", "", true},
        {"Later that night", "", "", "", false},
        {"I/E. MOVING CAR - DAY", "I/E", "MOVING CAR", "DAY", true},
        {"I/E. BUS - NIGHT", "I/E", "BUS", "NIGHT", true},
        {"THE END", "", "", "", false},
    };
    // One writer for all cases, so that the second I/E heading meets the entry the first one
    // added.
    ScriptImportWriter writer(store());
    for (const Case& c : cases) {
        Scene scene;
        scene.setHasHeading(1);
        ScriptPart part;
        part.setPartType(ScriptPart::SceneHeading);
        part.setScriptText(key(c.heading));
        writer.parseHeading(scene, part);
        EXPECT_EQ(scene.hasHeading(), c.stays ? 1 : 0) << c.heading;
        EXPECT_EQ(part.partType(), c.stays ? ScriptPart::SceneHeading : ScriptPart::Action) << c.heading;
        EXPECT_EQ(scene.intExtDescription().value_or(QString()), key(c.intExt)) << c.heading;
        EXPECT_EQ(scene.locationTitle().value_or(QString()), key(c.location)) << c.heading;
        EXPECT_EQ(scene.extension().value_or(QString()), key(c.extension)) << c.heading;
        if (c.stays) {
            // The location is stored under its title, and the scene holds the key of that row.
            EXPECT_EQ(value("SELECT SceneLocationID FROM tblSceneLocation WHERE Title = ?", {key(c.location)})
                          .toLongLong(),
                      scene.sceneLocationID())
                << c.heading;
        }
    }
    // The new prefix was added once and found the second time.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblIntExt WHERE Title = 'I/E'"), 1);
    // The two prefixes of SetUp and the added one. The store's own list is checked as well as the
    // table, because later headings are looked up in it.
    EXPECT_EQ(store().intExts().size(), 3);
}

TEST_F(ScriptImportWriterTest, SpeakersGiveCharactersAndOnOrOffScreenEntries)
{
    // A character whose name has two parts around a comma. The speaker RULER has to be recognised
    // as this character and must not become a new one.
    const qint64 king = m_fixture.add(
        key("tblCharacter"), {{key("CharacterNumber"), 7}, {key("CharacterName"), key("KING, RULER")}});
    ScriptImportWriter writer(store());
    ScriptImportWriter::CharactersInScene entries;
    // Six speeches leave four entries, since there is one per character and type, in order of
    // first appearance. CONT'D and beat say nothing about the screen, so they count as on screen,
    // type 1; V.O. and O.S. give type 2. JOHN therefore has two entries, and his third and fourth
    // speeches add none. The spaces around MARY are trimmed.
    for (const char* speaker :
         {"JOHN (CONT'D)", "JOHN (V.O.)", "JOHN (beat)", "JOHN", "RULER", "  MARY (O.S.) "}) {
        ScriptPart part;
        part.setPartType(ScriptPart::Dialogue);
        part.setCharacter(key(speaker));
        writer.parseSpeaker(part, entries);
    }
    const qint64 john = count("SELECT CharacterID FROM tblCharacter WHERE CharacterName = 'JOHN'");
    const qint64 mary = count("SELECT CharacterID FROM tblCharacter WHERE CharacterName = 'MARY'");
    // New characters are numbered on from the highest number in use: after 7 come 8 and 9.
    EXPECT_EQ(rows("SELECT CharacterName, CharacterNumber FROM tblCharacter ORDER BY CharacterNumber"),
              (QList<QVariantList>{{key("KING, RULER"), 7}, {key("JOHN"), 8}, {key("MARY"), 9}}));
    QList<std::pair<qint64, qint64>> got;
    for (const auto& entry : std::as_const(entries))
        got.append({entry->characterID(), entry->characterInSceneTypeID()});
    EXPECT_EQ(got, (QList<std::pair<qint64, qint64>>{{john, 1}, {john, 2}, {king, 1}, {mary, 2}}));
}

// ---- all or nothing ----

TEST_F(ScriptImportWriterTest, AFailureOnTheTenthSceneLeavesEveryTableAsItWas)
{
    import(standardScript(), m_first);
    // Whole rows of the tables an import touches, so a changed value is noticed as well as an
    // added or missing row.
    const auto snapshot = [&] {
        QList<QList<QVariantList>> tables;
        for (const char* table : {"tblScene", "tblScriptPart", "tblCharacter", "tblCharacterInScene",
                                  "tblSceneCharacterNote", "tblSceneCredited", "tblScriptRevision",
                                  "tblScriptElement", "tblIntExt", "tblSceneLocation", "tblEighthsChanged"})
            tables << rows(QStringLiteral("SELECT * FROM %1").arg(key(table)).toUtf8().constData());
        return tables;
    };
    const auto before = snapshot();
    // The first import left seven scenes. Nine more make sixteen, so the insert of the tenth is
    // refused, with nine scenes, their parts and a new character already written in the same run.
    m_fixture.exec(key("CREATE TRIGGER fail_tenth BEFORE INSERT ON tblScene "
                       "WHEN (SELECT COUNT(*) FROM tblScene) >= 16 BEGIN SELECT RAISE(ABORT, 'full'); END"));
    // The numbers 101 to 112, the location YARD and the speaker ZED are new to the file, so the
    // scenes are stored as new and related tables gain rows too, all of which have to be taken
    // back.
    QList<SceneSpec> longer;
    for (int number = 1; number <= 12; ++number)
        longer << SceneSpec{QString::number(100 + number),
                            {{1, key("EXT. YARD - DAY")}, {3, key("Hi."), key("ZED")}}};
    EXPECT_THROW(import(longer, m_second), DatabaseError);
    // Dropped before the comparison, so the file is back to its own schema.
    m_fixture.exec(key("DROP TRIGGER fail_tenth"));
    EXPECT_EQ(snapshot(), before);
}

TEST_F(ScriptImportWriterTest, AWriteKilledHalfWayLeavesASoundFileWithTheRowsOfBefore)
{
    import(standardScript(), m_first);
    const qint64 scenesBefore = count("SELECT COUNT(*) FROM tblScene");
    const qint64 partsBefore = count("SELECT COUNT(*) FROM tblScriptPart");
    const QString path = m_fixture.file().path();
    // Closes the parent's store before the fork. SQLite does not allow a connection to be carried
    // into a child process, so the child opens the file anew by its path.
    m_fixture.dropProduction();
    auto changed = standardScript();
    // With every scene changed, none is kept, and the child has rows to write from the first scene
    // on.
    for (SceneSpec& scene : changed)
        scene.parts[1].text = key("All new.");
    const auto parsed = script(changed);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child writes through a file of its own and is killed as it starts its fourth scene.
        auto opening = ProductionFile::open(path);
        // _exit ends the child without running the test program's exit handlers or flushing the
        // buffers copied from the parent. The codes 2 and 3 stand for a file that did not open and
        // a write that ran to its end.
        if (!opening.file)
            _exit(2);
        Production& production = *opening.file->production();
        ScriptImportWriter writer(production);
        int scenes = 0;
        writer.setStatusCallback([&](const QString& status) {
            // The status with this text comes as a scene is begun, so at the fourth one three
            // scenes have been dealt with. SIGKILL cannot be caught: no destructor and no rollback
            // runs in the child, and the file is left exactly as it stood.
            if (status.startsWith(LocalizedStrings::text("MESSAGE76")) && ++scenes == 4)
                kill(getpid(), SIGKILL);
        });
        writer.write(*parsed, production.scriptRevisionForID(m_second), nullptr);
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Fails when the child left through _exit, so a write that was never interrupted cannot pass
    // for one that was.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    // These reads come after the kill, and SQLite discards an unfinished transaction when the file
    // is next used. The counts are those from before the child ran if the whole import was one
    // transaction.
    EXPECT_EQ(value("PRAGMA integrity_check").toString(), key("ok"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblScene"), scenesBefore);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblScriptPart"), partsBefore);
    // The second revision must not look imported. An import date that was never set reads as the
    // year 0001 or as empty, and either is accepted.
    EXPECT_TRUE(value("SELECT ImportDate FROM tblScriptRevision WHERE ScriptRevisionID = ?", {m_second})
                    .toString()
                    .startsWith(key("0001")) ||
                value("SELECT ImportDate FROM tblScriptRevision WHERE ScriptRevisionID = ?", {m_second})
                    .toString()
                    .isEmpty());
}

} // namespace
