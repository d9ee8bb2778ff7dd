// Screenwriter import: reading the document, the result codes, and the scenes, parts and layouts
// built from what was read.
#include "XMLParsedScriptTestSupport.h"

#include <QThreadPool>

#include <gtest/gtest.h>
#include <zlib.h>

using namespace xmltest;

namespace
{

const QString heading = QStringLiteral("Scene Heading");
const QString action = QStringLiteral("Action");
const QString character = QStringLiteral("Character");

// One line for each style: type, left/right indent, space before, alignment. A list that is absent
// gives no lines, the same as an empty one. As doubles the indents print without trailing zeros,
// so 1.5 stays "1.5" and 1.0 becomes "1".
QStringList stylesOf(const MMXMLParsedScript& operation)
{
    QStringList lines;
    for (const auto& style : operation.scriptElements().value_or(MMXMLParsedScript::ScriptElementList()))
        lines << QStringLiteral("%1 %2/%3 %4 %5")
                     .arg(style->elementType())
                     .arg(double(style->leftIndent()))
                     .arg(double(style->rightIndent()))
                     .arg(style->spaceBefore())
                     .arg(style->alignment());
    return lines;
}

// Compresses in a single deflate call, which can only end with Z_STREAM_END if the output buffer
// holds the whole stream. That is why the buffer is sized before the call and cut to length after
// it.
QByteArray gzipped(const QByteArray& data)
{
    // The zeroed fields matter: null allocator pointers make zlib use its own.
    z_stream stream{};
    // 15 is the largest window; the 16 added to it asks for a gzip header and trailer instead of
    // the zlib ones.
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound needs the stream set up by deflateInit2, so it cannot be called any earlier.
    QByteArray output(int(deflateBound(&stream, uLong(data.size()))) + 32, '\0');
    // zlib declares its input pointer without const but does not write through it when
    // compressing.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(output.data());
    stream.avail_out = uInt(output.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    output.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return output;
}

// A scene with a heading, so the result can be built.
ScreenwriterBuilder numberedScript()
{
    ScreenwriterBuilder script;
    // The third argument is the scene number. Without a numbered scene the import ends with -10004
    // and has no parts or scenes to compare.
    script.add(heading, QStringLiteral("INT. HOUSE"), QStringLiteral("1"));
    return script;
}

} // namespace

// With the root renamed, the only sign of the format is the small-letter element inside <Info>.
// The second script has the same paragraph and no such element, so nothing else in the document
// may stand in for it.
TEST(MMXMLParsedScriptReading, TheScreenwriterElementIsFoundInAnyCaseAnywhere)
{
    ScreenwriterBuilder script = numberedScript();
    script.setRoot(QStringLiteral("Document"));
    script.raw(QStringLiteral("<Info><moviemagicscreenwriter/></Info>"));
    EXPECT_TRUE(importScreenwriter(script.bytes()).operation->isMovieMagic());

    ScreenwriterBuilder other = numberedScript();
    other.setRoot(QStringLiteral("Document"));
    const ScreenwriterImport run = importScreenwriter(other.bytes());
    EXPECT_FALSE(run.operation->isMovieMagic());
}

// Runs are joined with nothing added, so the space in "INT. HOUSE" is the one inside the first
// run. White space between two runs is part of the text: the newline and two spaces before "And
// waits." stay, while those at the outer ends go. The paragraph's type is trimmed as well.
TEST(MMXMLParsedScriptReading, ElementTextJoinsItsRunsAndIsTrimmedAsAWhole)
{
    ScreenwriterBuilder script;
    script.raw(QStringLiteral(
        "<Paragraph><Type>Scene Heading</Type><ElementText><Text>INT. </Text><Text>HOUSE</Text>"
        "</ElementText></Paragraph>\n"
        "<Paragraph><Type> Action </Type><ElementText>\n  <Text>  He waits.</Text>\n"
        "  <Text>And waits.  </Text>\n</ElementText></Paragraph>\n"));
    EXPECT_EQ(importScreenwriter(script.bytes()).paragraphs(),
              (QStringList{"Scene Heading:INT. HOUSE", "Action:He waits.\n  And waits."}));
}

TEST(MMXMLParsedScriptReading, ExtensionReferencesOfCues)
{
    // The digit counts from 1 into the extensions in file order, so UserExt2 is "O.S." and is
    // added to the cue in brackets. A digit of 0 or past the end, a missing digit or another
    // prefix leaves the cue as it is, and so does a paragraph that is an action.
    const struct {
        const char* type;
        const char* reference;
        const char* text;
    } cases[] = {
        {"Character", "UserExt2", "JOHN (O.S.)"}, {"Character", "UserExt1", "JOHN (V.O.)"},
        {"Character", "UserExt0", "JOHN"},        {"Character", "UserExt3", "JOHN"},
        {"Character", "UserExt", "JOHN"},         {"Character", "Ext2", "JOHN"},
        {"Action", "UserExt1", "JOHN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reference);
        ScreenwriterBuilder script;
        script.extension(QStringLiteral("V.O."));
        script.extension(QStringLiteral("O.S."));
        script.add(QLatin1String(c.type), QStringLiteral("JOHN"), QString(),
                   QStringLiteral("      <Ext>") + QLatin1String(c.reference) + QStringLiteral("</Ext>\n"));
        const ScreenwriterImport run = importScreenwriter(script.bytes());
        EXPECT_EQ(run.operation->characterExtensions(), (QStringList{"V.O.", "O.S."}));
        EXPECT_EQ(run.paragraphs(),
                  QStringList{QLatin1String(c.type) + QLatin1Char(':') + QLatin1String(c.text)});
    }
}

// Indents come in tenths of an inch, so 15 is 1.5. The space before is in tenths of a line of 12
// points: 20 gives 24, 15 gives 18 and 5 gives 6.
TEST(MMXMLParsedScriptReading, StylesInInchesAndPoints)
{
    ScreenwriterBuilder script;
    script.style(QStringLiteral("ActInfoStyle"), 15, 25, 20);
    script.style(QStringLiteral("ActionStyle"), 15, 10, 15);
    script.style(QStringLiteral("dialoguestyle"), 25, 25, 5);
    script.rawStyles(QStringLiteral("    <TransitionStyle><LM>55</LM><lb>10</lb></TransitionStyle>\n"));
    const ScreenwriterImport run = importScreenwriter(script.bytes());
    // The one act style gives three entries. New Act takes its values, while End of Act and Teaser
    // get 1/2 and no space. The small-letter "dialoguestyle" is recognised, but the transition's
    // <lb>10</lb> leaves its space before at 0, not 12.
    EXPECT_EQ(stylesOf(*run.operation),
              (QStringList{"New Act 1.5/2.5 24 Center", "End of Act 1/2 0 Center", "Teaser 1/2 0 Center",
                           "Action 1.5/1 18 Left", "Dialogue 2.5/2.5 6 Left", "Transition 5.5/0 0 Right"}));
}

// The same kind of element counts only inside <DocumentStyles>, so the action style in front of it
// gives nothing. The scene style names no right margin and no space before, and both come out as
// 0.
TEST(MMXMLParsedScriptReading, AStyleBeforeTheStyleListIsNotKept)
{
    const QByteArray document = "<MovieMagicScreenwriter><ActionStyle><LM>15</LM></ActionStyle>"
                                "<DocumentStyles><SceneStyle><LM>15</LM></SceneStyle></DocumentStyles>"
                                "</MovieMagicScreenwriter>";
    EXPECT_EQ(stylesOf(*importScreenwriter(document).operation), QStringList{"Scene Heading 1.5/0 0 Left"});
}

TEST(MMXMLParsedScriptReading, ParagraphsDroppedAndOmitted)
{
    // What follows the last colon of an omission is added to the scene number with a hyphen:
    // "OMIT: SEE:B" on scene 12 gives 12-B. Nothing after the colon leaves 12. Both the dropped
    // types and the omission words are matched by case, so "title" and "omitted" are ordinary
    // paragraphs.
    const struct {
        const char* name;
        const char* type;
        const char* text;
        bool kept;
        bool omitted;
        const char* sceneNumber;
    } cases[] = {
        {"title is dropped", "Title", "MY FILM", false, false, "12"},
        {"scene info is dropped", "Scene Info", "note", false, false, "12"},
        {"outline is dropped", "Outline", "beat", false, false, "12"},
        {"title in lower case stays", "title", "MY FILM", true, false, "12"},
        {"an omission with a letter after the colon", "Scene Heading", "OMITTED:A", true, true, "12-A"},
        {"an omission ending in a colon", "Scene Heading", "OMITTED:", true, true, "12"},
        {"the last colon counts", "Scene Heading", "OMIT: SEE:B", true, true, "12-B"},
        {"another omission word", "Action", "SCENE DELETED", true, true, "12"},
        {"omission words are upper case", "Action", "omitted", true, false, "12"},
        {"page breaks are not tested", "Page Break", "OMITTED", true, false, "12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenwriterBuilder script;
        script.add(QLatin1String(c.type), QLatin1String(c.text), QStringLiteral("12"));
        const ScreenwriterImport run = importScreenwriter(script.bytes());
        // Absent and empty differ: a dropped paragraph must leave a list that is there and has no
        // entries.
        ASSERT_TRUE(run.operation->paragraphs().has_value());
        ASSERT_EQ(run.operation->paragraphs()->size(), c.kept ? 1 : 0);
        // A dropped paragraph leaves no entry 0 to look at.
        if (!c.kept)
            continue;
        const auto& paragraph = *run.operation->paragraphs()->at(0);
        EXPECT_EQ(paragraph.omitted, c.omitted);
        EXPECT_EQ(paragraph.sceneNumber, QLatin1String(c.sceneNumber));
    }
}

// The cue's own left margin decides: one equal to a column's name indent, 25 or 50 here, changes
// its type to that column's. With 35 it matches neither and stays a plain cue.
TEST(MMXMLParsedScriptReading, CuesAtADualDialogueColumnMarginJoinThatColumn)
{
    const struct {
        const char* name;
        const char* columns;
        const char* cueMargin;
        const char* type;
    } cases[] = {
        {"left column",
         "<LeftColCharNameIndents><LeftIndent>25</LeftIndent></LeftColCharNameIndents>"
         "<RightColCharNameIndents><LeftIndent>50</LeftIndent></RightColCharNameIndents>",
         "25", "Dual Dialogue Left"},
        {"right column",
         "<LeftColCharNameIndents><LeftIndent>25</LeftIndent></LeftColCharNameIndents>"
         "<RightColCharNameIndents><LeftIndent>50</LeftIndent></RightColCharNameIndents>",
         "50", "Dual Dialogue Right"},
        {"no column", "<LeftColCharNameIndents><LeftIndent>25</LeftIndent></LeftColCharNameIndents>", "35",
         "Character"},
        {"shared margin, the first listed wins",
         "<RightColCharNameIndents><LeftIndent>30</LeftIndent></RightColCharNameIndents>"
         "<LeftColCharNameIndents><LeftIndent>30</LeftIndent></LeftColCharNameIndents>",
         "30", "Dual Dialogue Right"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenwriterBuilder script;
        script.rawStyles(QLatin1String(c.columns));
        script.raw(QStringLiteral("<Paragraph><Type>Character</Type><LM>") + QLatin1String(c.cueMargin) +
                   QStringLiteral("</LM><ElementText><Text>ANNA</Text></ElementText></Paragraph>"));
        EXPECT_EQ(importScreenwriter(script.bytes()).paragraphs(),
                  QStringList{QLatin1String(c.type) + QStringLiteral(":ANNA")});
    }
}

// The codes tell how far the import came: -10000 when the XML cannot be parsed, -10001 when it
// parses but is not a Screenwriter document, and -10004 when it was read but has no numbered scene
// to build from. The "read" event comes in each of these cases, so it does not mean success.
TEST(MMXMLParsedScriptCodes, FailuresLeaveTheResultAbsent)
{
    ScreenwriterBuilder unnumbered;
    unnumbered.add(action, QStringLiteral("He waits."));
    ScreenwriterBuilder empty;
    // This script has a numbered scene, so its -10001 can only come from the changed root.
    ScreenwriterBuilder other = numberedScript();
    other.setRoot(QStringLiteral("FinalDraft"));

    const struct {
        const char* name;
        QByteArray bytes;
        QStringList events;
    } cases[] = {
        {"no paragraphs", empty.bytes(), {"read", "finish:-10004"}},
        {"no scene numbers", unnumbered.bytes(), {"read", "finish:-10004"}},
        {"another kind of XML", other.bytes(), {"read", "finish:-10001"}},
        {"a parse error", numberedScript().bytes().chopped(20), {"read", "finish:-10000"}},
        {"not XML", "MovieMagicScreenwriter", {"read", "finish:-10000"}},
        {"empty", QByteArray(), {"read", "finish:-10000"}},
        {"valid", numberedScript().bytes(), {"read", "scene:1", "finish:101"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScreenwriterImport run = importScreenwriter(c.bytes);
        EXPECT_EQ(run.events(), c.events);
        // The four results are there together or not at all, and only after code 101.
        const bool built = c.events.last() == QLatin1String("finish:101");
        EXPECT_EQ(run.operation->scenes().has_value(), built);
        EXPECT_EQ(run.operation->scriptParts().has_value(), built);
        EXPECT_EQ(run.operation->pdfElements().has_value(), built);
        EXPECT_EQ(run.operation->endOfActPages().has_value(), built);
    }
}

// Each expected line gives the type, the page, the place in the script, the cue and the text. Type
// 1 is a heading, 2 an action or a shot, 3 a speech, 4 a transition and 5 a speech in dual
// dialogue.
TEST(MMXMLParsedScriptParts, SpeechesHeadingsAndPages)
{
    struct Paragraph {
        QString type;
        QString text;
        QString number;
    };
    // A cue is held back until its speech arrives, so one without speech makes no part and uses up
    // no place: the action after it is still number 2. A speech takes the page its dialogue is on,
    // hence page 2 after the break. Dialogue paragraphs are joined with nothing between them, and
    // a parenthetical gets its brackets, an indent and a line break. Headings and cues are put in
    // capitals.
    const struct {
        const char* name;
        QList<Paragraph> paragraphs;
        QStringList parts;
    } cases[] = {
        {"a speech with a parenthetical",
         {{character, "JOHN", {}},
          {"Parenthetical", "beat", {}},
          {"Dialogue", "Hi.", {}},
          {"Dialogue", "Bye.", {}}},
         {"3|1|2|JOHN|    (beat)\\nHi.Bye."}},
        {"the cue's apostrophe is made plain",
         {{character, QStringLiteral("John\u2019s voice"), {}}, {"Dialogue", "Hm.", {}}},
         {"3|1|2|JOHN'S VOICE|Hm."}},
        {"dialogue without a cue makes nothing", {{"Dialogue", "Lost.", {}}}, {}},
        {"dialogue after the speech was closed makes nothing",
         {{character, "JOHN", {}},
          {"Dialogue", "Hi.", {}},
          {action, "He sits.", {}},
          {"Dialogue", "Lost.", {}}},
         {"3|1|2|JOHN|Hi.", "2|1|3||He sits."}},
        {"a cue without speech makes nothing",
         {{character, "JOHN", {}}, {action, "He sits.", {}}},
         {"2|1|2||He sits."}},
        {"a cue keeps its speech across a page break",
         {{character, "JOHN", {}}, {"Page Break", "", {}}, {"Dialogue", "Still here.", {}}},
         {"3|2|2|JOHN|Still here."}},
        {"dual dialogue cues give type 5",
         {{"Dual Dialogue Left", "ANNA", {}},
          {"Dialogue", "Left.", {}},
          {"Dual Dialogue Right", "BOB", {}},
          {"Dialogue", "Right.", {}}},
         {"5|1|2|ANNA|Left.", "5|1|3|BOB|Right."}},
        {"transitions and shots",
         {{"Transition", "CUT TO:", {}}, {"Shot", "ANGLE", {}}},
         {"4|1|2||CUT TO:", "2|1|3||ANGLE"}},
        {"a heading without a number makes nothing", {{heading, "EXT. YARD", {}}}, {}},
        {"a numbered action opens a scene without a heading",
         {{action, "He runs.", "2"}},
         {"2|1|2||He runs."}},
        {"a locked scene heading", {{"Locked Scene", "ext. yard", "2"}}, {"1|1|2||EXT. YARD"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenwriterBuilder script = numberedScript();
        for (const Paragraph& paragraph : c.paragraphs) {
            // "Page Break" stands in the table for a call of pageBreak, so that the break comes
            // with its page number, 2.
            if (paragraph.type == QLatin1String("Page Break"))
                script.pageBreak(QStringLiteral("2"));
            else
                script.add(paragraph.type, paragraph.text, paragraph.number);
        }
        const ScreenwriterImport run = importScreenwriter(script.bytes());
        ASSERT_EQ(run.events().last(), QStringLiteral("finish:101"));
        // The heading from numberedScript is the first part in each case, which is why the parts
        // in the table begin at place 2.
        QStringList expected{"1|1|1||INT. HOUSE"};
        expected += c.parts;
        EXPECT_EQ(run.parts(), expected);
    }
}

// One script that mixes acts, an omission and several kinds of page break, because scenes take
// their page and act title from whatever came before them.
TEST(MMXMLParsedScriptScenes, ScenesPagesAndActs)
{
    ScreenwriterBuilder script;
    script.add(action, QStringLiteral("FADE IN:"));
    script.add(QStringLiteral("New Act"), QStringLiteral("End of nothing"));
    script.add(heading, QStringLiteral("int. house"), QStringLiteral("1"));
    // Page numbers are kept as text: scene 3 is on "012" with its zero, and scene 4, after a break
    // without a number, has an empty page. Scene 1 comes before any break and is on page 1.
    script.pageBreak(QStringLiteral("12"));
    script.add(heading, QStringLiteral("OMITTED"), QStringLiteral("2"));
    script.pageBreak(QStringLiteral("12A"), QStringLiteral("a-page break"));
    script.add(QStringLiteral("Act Info"), QStringLiteral("Act two"));
    script.pageBreak(QStringLiteral("012"), QStringLiteral("Locked Page Break"));
    script.add(heading, QStringLiteral("EXT. YARD"), QStringLiteral("3"));
    script.pageBreak(QStringLiteral("30"));
    script.add(QStringLiteral("End of Act"), QStringLiteral("End of act two"));
    script.add(QStringLiteral("end of act"), QStringLiteral("END OF ACT TWO"));
    script.pageBreak(QString());
    script.add(heading, QStringLiteral("INT. CAR"), QStringLiteral("4"));

    const ScreenwriterImport run = importScreenwriter(script.bytes());
    // The omitted scene 2 is reported like the others, in script order.
    EXPECT_EQ(run.events(), (QStringList{"read", "scene:1", "scene:2", "scene:3", "scene:4", "finish:101"}));
    // Act titles are put in capitals and hold until the next one, so scene 2 still has the title
    // set before scene 1. The 0 in its fourth field marks the omitted scene; the others have 1.
    EXPECT_EQ(run.scenes(), (QStringList{"1|1|END OF NOTHING|1|1|", "2|12|END OF NOTHING|0|1|",
                                         "3|012|ACT TWO|1|1|", "4||END OF ACT TWO|1|1|"}));
    // Two end-of-act paragraphs stand on page 30, yet the page is listed once.
    EXPECT_EQ(*run.operation->endOfActPages(), QStringList{"30"});
    EXPECT_EQ(run.operation->originalPagesCount(), 2);
    for (const auto& scene : *run.operation->scenes())
        EXPECT_EQ(scene->sortOrder, 0);
    // The action before the first scene stays outside any scene.
    EXPECT_EQ(run.operation->scriptParts()->at(0)->sceneID, 0);
    // The heading is the second part, so the act title between it and the first action made no
    // part.
    EXPECT_EQ(run.operation->scriptParts()->at(1)->scriptText, QStringLiteral("INT. HOUSE"));
}

// Positions are in points from the left edge of a page 612 points wide. For the action a left
// indent of 15 is 1.5 inches or 108, and a right indent of 10 is 1 inch, which gives 612 - 72 =
// 540. The cue has 3.5 inches, 252, and 612 - 108 = 504.
TEST(MMXMLParsedScriptLayouts, KnownStylesBecomeLayoutsFromALetterPage)
{
    ScreenwriterBuilder script = numberedScript();
    script.style(QStringLiteral("ActionStyle"), 15, 10, 10);
    script.style(QStringLiteral("ParenthStyle"), 30, 30);
    script.style(QStringLiteral("CharNameStyle"), 35, 15, 10);
    script.style(QStringLiteral("SceneStyle"), 15, 10, 20);
    const ScreenwriterImport run = importScreenwriter(script.bytes());
    QStringList layouts;
    for (const auto& element : *run.operation->pdfElements())
        layouts << QStringLiteral("%1:%2/%3/%4")
                       .arg(element->elementType)
                       .arg(double(element->leftIndent))
                       .arg(double(element->maxRightPosition))
                       .arg(element->spaceBefore);
    // The parenthetical style gives no layout, and the others keep the order in which the script
    // lists them.
    EXPECT_EQ(layouts, (QStringList{"2:108/540/12", "13:252/504/12", "1:108/540/24"}));
}

TEST(MMXMLParsedScriptInput, ACompressedFileImportsLikeThePlainOne)
{
    ScreenwriterBuilder script = numberedScript();
    script.add(character, QStringLiteral("JOHN"));
    script.add(QStringLiteral("Dialogue"), QStringLiteral("Hello."));
    const QByteArray plain = script.bytes();
    const QByteArray compressed = gzipped(plain);
    // Without this the test could pass on data that was never compressed.
    ASSERT_NE(compressed, plain);

    // Plain bytes pass through unchanged, so callers need not know which kind of file they have.
    EXPECT_EQ(MMXMLParsedScript::scriptDataFromFileContents(plain), plain);
    EXPECT_EQ(MMXMLParsedScript::scriptDataFromFileContents(compressed), plain);
    const ScreenwriterImport fromPlain =
        importScreenwriter(MMXMLParsedScript::scriptDataFromFileContents(plain));
    const ScreenwriterImport fromCompressed =
        importScreenwriter(MMXMLParsedScript::scriptDataFromFileContents(compressed));
    EXPECT_EQ(fromCompressed.events(), fromPlain.events());
    EXPECT_EQ(fromCompressed.parts(), fromPlain.parts());

    // A stream cut short does not inflate: its bytes go to the reader as they are, and fail there.
    const QByteArray truncated = compressed.left(compressed.size() / 2);
    EXPECT_EQ(MMXMLParsedScript::scriptDataFromFileContents(truncated), truncated);
    EXPECT_EQ(importScreenwriter(MMXMLParsedScript::scriptDataFromFileContents(truncated)).events(),
              (QStringList{"read", "finish:-10000"}));
}

// The operations live on the stack, so the pool has to be done with each before the test leaves
// its scope; hence the ASSERT on both waits.
TEST(MMXMLParsedScriptRun, CallbacksComeOnTheWorkerThreadAndCancelStopsAnUnstartedRun)
{
    QThreadPool pool;
    pool.setMaxThreadCount(1);
    MMXMLParsedScript operation(numberedScript().bytes());
    const auto recorder = std::make_shared<ScreenwriterRecorder>();
    operation.setDelegate(recorder);
    pool.start(&operation);
    ASSERT_TRUE(pool.waitForDone(30000));
    EXPECT_EQ(recorder->events(), (QStringList{"read", "scene:1", "finish:101"}));
    // Each event must have come on another thread than the test's own, so a delegate has to expect
    // calls from outside the thread that set it.
    for (QThread* thread : recorder->threads())
        EXPECT_NE(thread, QThread::currentThread());

    MMXMLParsedScript cancelled(numberedScript().bytes());
    const auto silent = std::make_shared<ScreenwriterRecorder>();
    cancelled.setDelegate(silent);
    // Cancelled before the start, the run is still handed to the pool but makes no callback at
    // all, not even a finish. A caller must not wait for one after cancelling.
    cancelled.cancel();
    pool.start(&cancelled);
    ASSERT_TRUE(pool.waitForDone(30000));
    EXPECT_TRUE(silent->events().isEmpty());
}
