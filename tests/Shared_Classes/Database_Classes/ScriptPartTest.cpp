// ScriptPart: its row, the speaker's name and modifier, the scene key, copy, the orderings, xml,
// re-reading the text, and act lines that live in memory only.
#include "Shared_Classes/Database_Classes/ScriptPart.h"

#include "support/RecordStore.h"

using record::Ordering;
using recordtest::Store;

namespace
{

// connectionHolds compares complete statement texts, so this must match the SQL that
// loadScriptText prepares, character for character. If the two drift apart, the checks that no
// statement is left open have nothing to find. The question mark stays in, because sqlite3_sql
// returns the text without its bound values.
const char* const scriptTextQuery = "SELECT ScriptText FROM tblScriptPart WHERE ScriptPartID=?";

// Only the key and the script text vary between tests. The other columns are fixed and nonempty,
// so a value that was loaded or copied can be told from a default.
void addPart(Store& file, qint64 key, const char* text)
{
    file.add(QStringLiteral("tblScriptPart"), {{QStringLiteral("ScriptPartID"), key},
                                               {QStringLiteral("SceneID"), 3},
                                               {QStringLiteral("PageNumber"), QStringLiteral("4A")},
                                               {QStringLiteral("PageOrder"), 2},
                                               {QStringLiteral("PartType"), 3},
                                               {QStringLiteral("Character"), QStringLiteral("JOHN (V.O.)")},
                                               {QStringLiteral("ScriptText"), QString::fromUtf8(text)},
                                               {QStringLiteral("Height"), 22},
                                               {QStringLiteral("LeftIndent"), 2.5},
                                               {QStringLiteral("RightIndent"), 6.0},
                                               {QStringLiteral("DialogueNumber"), QStringLiteral("17")}});
}

// Walks the statements that are prepared on the connection and not yet finalized, and tells
// whether one has exactly this text. True after a call means that the call left its statement
// open.
bool connectionHolds(sqlite3* db, const char* sql)
{
    for (sqlite3_stmt* s = sqlite3_next_stmt(db, nullptr); s; s = sqlite3_next_stmt(db, s))
        if (QByteArray(sqlite3_sql(s)) == sql)
            return true;
    return false;
}

// Sets only the two keys that the page orderings use. The scene's sort order is not a column of
// the part's row, so it is set by hand.
ScriptPart ordered(qint64 sceneSortOrder, qint64 pageOrder)
{
    ScriptPart part;
    part.setSceneSortOrder(sceneSortOrder);
    part.setPageOrder(pageOrder);
    return part;
}

} // namespace

TEST(ScriptPartRecord, ARowLoadsIntoItsTenColumns)
{
    Store file;
    addPart(file, 5, "Hello.");
    const ScriptPart part(5, file.production());
    EXPECT_FALSE(part.isDirty());
    EXPECT_EQ(
        part.xml(),
        QStringLiteral("<SCRIPTPARTID>5</SCRIPTPARTID><SCENEID>3</SCENEID><PAGENUMBER>4A</PAGENUMBER>"
                       "<PAGEORDER>2</PAGEORDER><PARTTYPE>3</PARTTYPE><CHARACTER>JOHN (V.O.)</CHARACTER>"
                       "<SCRIPTTEXT>Hello.</SCRIPTTEXT><DIALOGUENUMBER>17</DIALOGUENUMBER>"));
    // Height and indents are read from the row but have no element in xml(), so they are checked
    // one by one.
    EXPECT_EQ(part.height(), 22);
    EXPECT_FLOAT_EQ(part.leftIndent(), 2.5f);
    EXPECT_FLOAT_EQ(part.rightIndent(), 6.0f);
    EXPECT_FLOAT_EQ(part.rightIndent_OV(), 6.0f);
    EXPECT_EQ(part.sceneID_OV(), 3);
}

TEST(ScriptPartRecord, ANewPartWritesItsEightElements)
{
    EXPECT_EQ(ScriptPart().xml(),
              QStringLiteral("<SCRIPTPARTID>0</SCRIPTPARTID><SCENEID>0</SCENEID><PAGENUMBER></PAGENUMBER>"
                             "<PAGEORDER>0</PAGEORDER><PARTTYPE>0</PARTTYPE><CHARACTER></CHARACTER>"
                             "<SCRIPTTEXT></SCRIPTTEXT><DIALOGUENUMBER></DIALOGUENUMBER>"));
}

// The text is split at its first opening parenthesis: "JOHN (V.O.) (CONT'D)" gives JOHN and keeps
// both brackets together as the modifier. Spaces and tabs around the name are removed. Without a
// parenthesis the modifier is empty, and a text that begins with one has an empty name.
TEST(ScriptPartRecord, SpeakerSplitsIntoNameAndModifier)
{
    const struct {
        const char* character;
        const char* name;
        const char* modifier;
    } cases[] = {
        {"JOHN (V.O.)", "JOHN", "(V.O.)"},
        {"MARY(CONT'D)", "MARY", "(CONT'D)"},
        {"JOHN (V.O.) (CONT'D)", "JOHN", "(V.O.) (CONT'D)"},
        {"JOHN", "JOHN", ""},
        {"(V.O.)", "", "(V.O.)"},
        {"", "", ""},
        {" ANNA ", "ANNA", ""},
        {"\tANNA\t(O.S.)", "ANNA", "(O.S.)"},
        {"ANNA\n", "ANNA\n", ""}, // line breaks are not trimmed
    };
    for (const auto& c : cases) {
        ScriptPart part;
        part.setCharacter(QString::fromUtf8(c.character));
        EXPECT_EQ(part.characterOnly(), QString::fromUtf8(c.name)) << c.character;
        EXPECT_EQ(part.modifier(), QString::fromUtf8(c.modifier)) << c.character;
    }
}

TEST(ScriptPartRecord, SetSceneIDDirtiesOnlyOnAChangeAndKeepsTheSceneSortOrder)
{
    // Zero and a negative key are included because they must count as changes like any other key,
    // with no special treatment.
    for (const qint64 key : {qint64(0), qint64(-4), qint64(12)}) {
        ScriptPart part;
        part.setSceneID(7);
        // Going from 0 to 7 has already made the part dirty, so the flag is cleared to let the
        // next change show by itself.
        part.setIsDirty(false);
        part.setSceneSortOrder(30);
        part.setSceneID(key);
        EXPECT_TRUE(part.isDirty()) << key;
        EXPECT_EQ(part.sceneID(), key);
        EXPECT_EQ(part.sceneSortOrder(), 30) << key;
    }
    ScriptPart part;
    part.setSceneID(7);
    part.setIsDirty(false);
    part.setSceneID(7);
    EXPECT_FALSE(part.isDirty());
}

TEST(ScriptPartRecord, CopyLeavesTheKeyIndentsAndDialogueNumber)
{
    Store file;
    addPart(file, 5, "Hello.");
    ScriptPart source(5, file.production());
    // The line count is not a column of the row, so it is set here; otherwise source and copy
    // would both hold the default.
    source.setLines(3);
    ScriptPart copy;
    source.copy(copy);
    EXPECT_TRUE(copy.isDirty());
    EXPECT_EQ(copy.scriptPartID(), 0);
    EXPECT_EQ(copy.character(), QStringLiteral("JOHN (V.O.)"));
    EXPECT_EQ(copy.height(), 22);
    EXPECT_EQ(copy.lines(), 3);
    EXPECT_EQ(copy.pageNumber(), QStringLiteral("4A"));
    EXPECT_EQ(copy.pageOrder(), 2);
    EXPECT_EQ(copy.partType(), 3);
    EXPECT_EQ(copy.sceneID(), 3);
    EXPECT_EQ(copy.scriptText(), QStringLiteral("Hello."));
    // The source has indents 2.5 and 6.0 and dialogue number 17. The target keeps its own empty
    // values for these, so code that needs them in a copy must set them itself.
    EXPECT_FLOAT_EQ(copy.leftIndent(), 0.0f);
    EXPECT_FLOAT_EQ(copy.rightIndent(), 0.0f);
    EXPECT_EQ(copy.dialogueNumber(), QStringLiteral(""));
}

TEST(ScriptPartRecord, Orderings)
{
    EXPECT_EQ(ordered(0, 4).sortByPageOrder(ordered(0, 4)), Ordering::Same);
    EXPECT_EQ(ordered(0, 3).sortByPageOrder(ordered(0, 4)), Ordering::Ascending);
    EXPECT_EQ(ordered(0, 5).sortByPageOrder(ordered(0, 4)), Ordering::Descending);

    // The scene decides before the page: page order 90 in scene 1 goes before page order 1 in
    // scene 2. Only within one scene, as with 2 and 2 below, does the page order count.
    EXPECT_EQ(ordered(1, 90).sortByScenePageOrder(ordered(2, 1)), Ordering::Ascending);
    EXPECT_EQ(ordered(2, 1).sortByScenePageOrder(ordered(1, 90)), Ordering::Descending);
    EXPECT_EQ(ordered(2, 1).sortByScenePageOrder(ordered(2, 3)), Ordering::Ascending);
    EXPECT_EQ(ordered(2, 3).sortByScenePageOrder(ordered(2, 3)), Ordering::Same);
}

TEST(ScriptPartRecord, LoadScriptTextTakesTheStoredTextThroughItsSetter)
{
    Store file;
    addPart(file, 5, "Hello.");
    ScriptPart part(5, file.production());
    // Changes the row after the part was loaded, so the object and the table disagree until
    // loadScriptText is called.
    file.rows(QStringLiteral("UPDATE tblScriptPart SET ScriptText='Goodbye.' WHERE ScriptPartID=5"));
    part.loadScriptText();
    EXPECT_EQ(part.scriptText(), QStringLiteral("Goodbye."));
    // The as-loaded copy keeps the old text and the part becomes dirty, just as if the new text
    // had been typed in. A reload through this call is therefore an edit and not a fresh load.
    EXPECT_EQ(part.scriptText_OV(), QStringLiteral("Hello."));
    EXPECT_TRUE(part.isDirty());
    EXPECT_FALSE(connectionHolds(file.db(), scriptTextQuery));

    // The same text again leaves a clean part clean.
    ScriptPart same(5, file.production());
    // This part was built after the update and already holds "Goodbye.", so the setter sees no
    // difference.
    same.loadScriptText();
    EXPECT_FALSE(same.isDirty());
}

TEST(ScriptPartRecord, LoadScriptTextWithoutARowLeavesTheText)
{
    Store file;
    // No row has key 42, so the query runs but returns nothing. The text set by hand must survive
    // that instead of being emptied.
    ScriptPart part(42, file.production());
    part.setScriptText(QStringLiteral("kept"));
    part.loadScriptText();
    EXPECT_EQ(part.scriptText(), QStringLiteral("kept"));
    // The path without a row has to finalize its statement as well.
    EXPECT_FALSE(connectionHolds(file.db(), scriptTextQuery));
}

TEST(ScriptPartRecord, LoadScriptTextThatCannotPrepareRaises)
{
    Store file;
    ScriptPart part(5, file.production());
    // The rename has to come after the construction, because loading a part reads ScriptText too.
    // From here on the column no longer exists under the name in the query, so preparing it fails.
    file.rows(QStringLiteral("ALTER TABLE tblScriptPart RENAME COLUMN ScriptText TO Text"));
    // Runs the call and hands back the DatabaseError it raises, so that its text and source path
    // can be examined. Only the start of the message is compared, as the rest comes from SQLite.
    const DatabaseError error = recordtest::failure([&] { part.loadScriptText(); });
    EXPECT_TRUE(error.text().startsWith(QStringLiteral("Error: failed to prepare statement with message '")))
        << error.text().toStdString();
    EXPECT_EQ(error.sourcePath(), QStringLiteral("Shared_Classes/Database_Classes/ScriptPart"));
    EXPECT_FALSE(connectionHolds(file.db(), "SELECT ScriptText FROM tblScriptPart WHERE ScriptPartID=?"));
}

TEST(ScriptPartRecord, AnActLineNeverReachesTheDatabase)
{
    Store file(testdb::Kind::UnitFile);
    file.file().setMaxID(QStringLiteral("tblScriptPart"), 10);
    // The count is taken before the calls and compared afterwards, so the test does not assume how
    // many parts the file starts with.
    const QVariant before = file.value(QStringLiteral("SELECT count(*) FROM tblScriptPart"));
    ScriptPart act;
    act.setScriptPartID(-1);
    act.setPartType(ScriptPart::ActLine);
    act.setScriptText(QStringLiteral("ACT TWO"));
    // Insert, save and delete are called in turn on the same part, and each must leave the table
    // as it was. The key staying at -1 shows that the insert did not assign a new one.
    act.insertIntoDatabase(file.production());
    act.save();
    act.deleteFromDatabase();
    EXPECT_EQ(act.scriptPartID(), -1);
    EXPECT_EQ(file.value(QStringLiteral("SELECT count(*) FROM tblScriptPart")), before);
    // Nothing may be recorded as a change either, since there is no stored row that such a record
    // could refer to.
    EXPECT_TRUE(file.changeRows().isEmpty());
}
