// Final Draft import: result codes, what reading gathers from the document, and the run itself.
#include "XMLParsedScriptTestSupport.h"

#include <QTemporaryDir>
#include <QThreadPool>

#include <gtest/gtest.h>

using namespace xmltest;

namespace
{

// A small valid script: one numbered heading on a locked first page.
QByteArray oneSceneScript()
{
    // The heading carries scene number 1 and the locked page starts at position 0, which is where
    // the heading starts. Both are needed for an import that ends with 101 and reports scene 1, so
    // the code table and the run tests all lean on this one script.
    FinalDraftBuilder script;
    script.add(QStringLiteral("Scene Heading"), QStringLiteral("INT. HOUSE - DAY"), QStringLiteral("1"));
    script.lock(QStringLiteral("1"), 0);
    return script.bytes();
}

// Joins the paragraphs as "type:text" with slashes, for example "Scene Heading:INT.
// KITCHEN/Action:After.". An absent list and an empty one both give an empty string, so a caller
// that needs to tell them apart has to check has_value() first.
QString paragraphsOf(const XMLParsedScript& operation)
{
    QStringList lines;
    for (const auto& paragraph : operation.paragraphs().value_or(XMLParsedScript::ParagraphList()))
        lines << paragraph->paragraphType + QLatin1Char(':') + paragraph->text;
    return lines.join(QLatin1Char('/'));
}

// One row of the code table. The last entry of events also decides whether the loop checks that
// the results are absent, so the list must never be empty.
struct CodeCase {
    const char* name;
    QByteArray bytes;
    QStringList events;
};

} // namespace

// Runs one document per row and compares the whole event list, so a missing, repeated or misplaced
// callback fails as surely as a wrong code. The "read" event comes first even for empty bytes, and
// exactly one finish event closes each run.
TEST(XMLParsedScriptCodes, EachFailureIsReportedOnceAfterTheReadingCallback)
{
    // The paragraph has no Number and the document has no LockedPages element. Lacking both gives
    // -10004, while the next builder has a numbered heading and lacks just the locked pages, which
    // gives -10002.
    FinalDraftBuilder unnumbered;
    unnumbered.add(QStringLiteral("Action"), QStringLiteral("Nothing happens."));
    unnumbered.setWithoutLockedPages();

    FinalDraftBuilder noLockedPages;
    noLockedPages.add(QStringLiteral("Scene Heading"), QStringLiteral("INT. HOUSE"), QStringLiteral("1"));
    noLockedPages.setWithoutLockedPages();

    // No lock() call is made, yet the builder still writes an empty LockedPages element. The code
    // is the same -10002 as without the element; the next test shows where the two differ.
    FinalDraftBuilder emptyLockedPages;
    emptyLockedPages.add(QStringLiteral("Scene Heading"), QStringLiteral("INT. HOUSE"), QStringLiteral("1"));

    // The scene number and locked page match those of a valid script, so the root attributes alone
    // account for -10001.
    FinalDraftBuilder templateFile;
    templateFile.add(QStringLiteral("Scene Heading"), QStringLiteral("INT. HOUSE"), QStringLiteral("1"));
    templateFile.lock(QStringLiteral("1"), 0);
    templateFile.setRootAttributes(QStringLiteral("DocumentType=\"Template\" Version=\"4\""));

    // A locked page without any paragraph gives -10004, not -10002: having pages does not make up
    // for having no numbered scene.
    FinalDraftBuilder noParagraphs;
    noParagraphs.lock(QStringLiteral("1"), 0);

    // XML itself knows just amp, lt, gt, apos and quot, so nbsp without a declaration is a parse
    // error. The markup has to go through raw(), because add() would escape the ampersand and turn
    // the entity into plain text.
    FinalDraftBuilder undeclaredEntity;
    undeclaredEntity.add(QStringLiteral("Scene Heading"), QStringLiteral("INT. HOUSE"), QStringLiteral("1"));
    undeclaredEntity.raw(QStringLiteral("<Paragraph Type=\"Action\"><Text>A&nbsp;B</Text></Paragraph>"));
    undeclaredEntity.lock(QStringLiteral("1"), 0);

    // Shared by the five rows whose bytes are not well-formed XML. Two of them begin with good
    // markup, one even with a whole valid document, so an error found late must still end in
    // -10000.
    const QStringList notReadable{"read", "finish:-10000"};
    const CodeCase cases[] = {
        {"other root",
         "<?xml version=\"1.0\"?><Screenplay><Paragraph Number=\"1\" Type=\"Scene Heading\">"
         "<Text>INT. A</Text></Paragraph></Screenplay>",
         {"read", "finish:-10001"}},
        {"template", templateFile.bytes(), {"read", "finish:-10001"}},
        {"empty bytes", QByteArray(), notReadable},
        {"not XML", "Scene 1. John enters.", notReadable},
        {"junk after the document", oneSceneScript() + "<junk", notReadable},
        {"cut short", oneSceneScript().left(oneSceneScript().size() / 2), notReadable},
        {"undeclared entity", undeclaredEntity.bytes(), notReadable},
        {"no scene numbers and no locked pages", unnumbered.bytes(), {"read", "finish:-10004"}},
        {"no paragraphs", noParagraphs.bytes(), {"read", "finish:-10004"}},
        {"no locked pages", noLockedPages.bytes(), {"read", "finish:-10002"}},
        {"empty locked pages", emptyLockedPages.bytes(), {"read", "finish:-10002"}},
        {"valid", oneSceneScript(), {"read", "scene:1", "finish:101"}},
    };
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const FinalDraftImport run = importFinalDraft(c.bytes);
        EXPECT_EQ(run.events(), c.events);
        // A failed import must leave these four results absent rather than empty. Paragraphs and
        // page offsets are not checked here because reading can fill them before a later step
        // fails.
        if (c.events.last() != QLatin1String("finish:101")) {
            EXPECT_FALSE(run.operation->scenes().has_value());
            EXPECT_FALSE(run.operation->scriptParts().has_value());
            EXPECT_FALSE(run.operation->pdfElements().has_value());
            EXPECT_FALSE(run.operation->endOfActPages().has_value());
        }
    }
}

// Both documents end in -10002, so the code cannot tell them apart. The page offsets can: an empty
// list when the element is there, no value when it is not.
TEST(XMLParsedScriptCodes, AnEmptyLockedPagesElementDiffersFromNone)
{
    FinalDraftBuilder withElement;
    withElement.add(QStringLiteral("Scene Heading"), QStringLiteral("INT. HOUSE"), QStringLiteral("1"));
    // The builder is copied by value before the element is switched off, so the two documents
    // differ in nothing else.
    FinalDraftBuilder without = withElement;
    without.setWithoutLockedPages();

    const FinalDraftImport empty = importFinalDraft(withElement.bytes());
    ASSERT_TRUE(empty.operation->pageOffsets().has_value());
    EXPECT_TRUE(empty.operation->pageOffsets()->isEmpty());
    // The document kind is known from reading and stays set although this import ends without
    // scenes.
    EXPECT_TRUE(empty.operation->isFinalDraft());
    EXPECT_TRUE(empty.operation->isScript());

    EXPECT_FALSE(importFinalDraft(without.bytes()).operation->pageOffsets().has_value());
}

// Tries two ways for a document to point at a local file: an entity declared as that file, and a
// DTD kept in that file. The first document may still be read as long as the file's text stays out
// of it; the second must end as a parse error.
TEST(XMLParsedScriptCodes, NothingOutsideTheBytesIsLoaded)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile secret(folder.filePath(QStringLiteral("secret.txt")));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    // The marker has to be on disk before the import runs, or its absence from the paragraphs
    // would prove nothing. Closing the file flushes it.
    secret.write("SECRET-CONTENT");
    secret.close();
    const QString url = QStringLiteral("file://") + secret.fileName();

    // An entity declared as an outside file is never read.
    const QByteArray declared =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE FinalDraft [<!ENTITY leak SYSTEM \"" + url.toUtf8() +
        "\">]>\n<FinalDraft DocumentType=\"Script\"><Content>"
        "<Paragraph Number=\"1\" Type=\"Scene Heading\"><Text>INT. A &leak;</Text>"
        "</Paragraph></Content><LockedPages><LockedPage PageNumber=\"1\" Position=\"0\"/>"
        "</LockedPages></FinalDraft>";
    const FinalDraftImport run = importFinalDraft(declared);
    // Without this check an absent list would pass the next line, since paragraphsOf() answers an
    // empty string for it.
    ASSERT_TRUE(run.operation->paragraphs().has_value());
    EXPECT_FALSE(paragraphsOf(*run.operation).contains(QLatin1String("SECRET")));

    // With an outside DTD the entity is declared nowhere the reader looks: a parse error.
    const QByteArray outside =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE FinalDraft SYSTEM \"" + url.toUtf8() +
        "\">\n<FinalDraft DocumentType=\"Script\"><Content><Paragraph Number=\"1\" "
        "Type=\"Scene Heading\"><Text>&leak;</Text></Paragraph></Content></FinalDraft>";
    // This document has no locked pages either, which would give -10002 if it could be read.
    // Getting -10000 shows that the undeclared entity stops the import first.
    EXPECT_EQ(importFinalDraft(outside).events(), (QStringList{"read", "finish:-10000"}));
}

// A number marked as continuing a scene is dropped, so "1 CONT'D" and "12 cont." both leave an
// empty scene number. Other numbers are kept as written: "1A" keeps its letter and " 7 " its
// spaces.
TEST(XMLParsedScriptReading, SceneNumbersThatContinueAScene)
{
    const struct {
        const char* number;
        const char* kept;
    } cases[] = {{"1 CONT'D", ""}, {"12 cont.", ""}, {"1A", "1A"}, {" 7 ", " 7 "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        // No page is locked here, because the check needs nothing beyond the paragraphs that
        // reading gathers.
        FinalDraftBuilder script;
        script.add(QStringLiteral("Scene Heading"), QStringLiteral("INT. A"), QString::fromUtf8(c.number));
        const FinalDraftImport run = importFinalDraft(script.bytes());
        ASSERT_EQ(run.operation->paragraphs()->size(), 1);
        // QString compares null and empty as equal, so this accepts either one for a dropped
        // number.
        EXPECT_EQ(run.operation->paragraphs()->at(0)->sceneNumber, QString::fromUtf8(c.kept));
    }
}

// Checks which characters end up in a paragraph and which types are upper-cased. White space
// between Text runs is normally dropped, but the space inside "John " is kept, which is why the
// joined runs read "John runs.".
TEST(XMLParsedScriptReading, TextIsGatheredByParagraphType)
{
    const struct {
        const char* name;
        const char* paragraph;
        // The exact text expected, white space included. In the row where the flag is spent on
        // white space, the line feed and two spaces before the Text run are part of the result and
        // "tom" stays in lower case.
        const char* text;
    } cases[] = {
        {"runs join", "<Paragraph Type=\"Action\">\n <Text>John </Text>\n <Text>runs.</Text>\n</Paragraph>",
         "John runs."},
        {"heading upper-cased", "<Paragraph Type=\"Scene Heading\"><Text>int. house - day</Text></Paragraph>",
         "INT. HOUSE - DAY"},
        {"action keeps its case", "<Paragraph Type=\"Action\"><Text>int. house</Text></Paragraph>",
         "int. house"},
        {"cue upper-cased", "<Paragraph Type=\"Character\"><Text>anna</Text></Paragraph>", "ANNA"},
        {"transition upper-cased", "<Paragraph Type=\"Transition\"><Text>cut to:</Text></Paragraph>",
         "CUT TO:"},
        {"song lyrics upper-cased", "<Paragraph Type=\"Song lyrics\"><Text>la la</Text></Paragraph>",
         "LA LA"},
        {"dialogue as written", "<Paragraph Type=\"Dialogue\"><Text>Hi there.</Text></Paragraph>",
         "Hi there."},
        // The AllCaps flag is spent on the first piece after the paragraph start. The reader hands
        // over "tom &amp; jerry" as one piece.
        {"all caps, text first",
         "<Paragraph Type=\"Action\" Style=\"AllCaps\"><Text>tom &amp; jerry</Text><Text> "
         "run</Text></Paragraph>",
         "TOM & JERRY run"},
        {"all caps spent on the white space",
         "<Paragraph Type=\"Action\" Style=\"AllCaps\">\n  <Text>tom</Text></Paragraph>", "\n  tom"},
        {"characters outside Text", "<Paragraph Type=\"Action\">loose<Text>kept</Text>loose</Paragraph>",
         "kept"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FinalDraftBuilder script;
        // The markup must go in as it stands: add() puts a line feed and spaces before its Text
        // run, and that would spend the AllCaps flag before the text arrives.
        script.raw(QString::fromUtf8(c.paragraph));
        const FinalDraftImport run = importFinalDraft(script.bytes());
        ASSERT_TRUE(run.operation->paragraphs().has_value());
        ASSERT_EQ(run.operation->paragraphs()->size(), 1);
        const auto& paragraph = *run.operation->paragraphs()->at(0);
        EXPECT_EQ(paragraph.text, QString::fromUtf8(c.text));
        EXPECT_TRUE(paragraph.includesParagraphBreak);
    }
}

// Nested paragraphs must neither appear in the list nor disturb the paragraph around them: "INT.
// KITCHEN" is still gathered after the scene summary, and "After." keeps its text although an
// omitted scene follows it. A script note leaves an entry of its own with empty text, in its place
// between the two actions.
TEST(XMLParsedScriptReading, ParagraphsOutsideTheBodyAreLeftOut)
{
    FinalDraftBuilder script;
    script.raw(QStringLiteral(
        "<Paragraph Number=\"1\" Type=\"Scene Heading\">\n"
        "  <SceneProperties Title=\"Kitchen\"><Paragraph Type=\"Action\"><Text>summary</Text></Paragraph>"
        "</SceneProperties>\n"
        "  <Text>INT. KITCHEN</Text>\n"
        "</Paragraph>\n"
        "<Paragraph Type=\"Action\"><Text>Before the note.</Text></Paragraph>\n"
        "<ScriptNote><Paragraph Type=\"Action\"><Text>a note</Text></Paragraph></ScriptNote>\n"
        "<Paragraph Type=\"Action\"><Text>After.</Text>"
        "<OmittedScene><Paragraph "
        "Type=\"Action\"><Text>cut</Text></Paragraph></OmittedScene></Paragraph>\n"));
    // Closes the Content element the builder opened, adds a title page with a Content of its own,
    // then opens another Content for the closing tag that bytes() writes. "MY FILM" must not show
    // up although it also sits inside a Content element.
    script.raw(QStringLiteral("</Content><TitlePage><Content><Paragraph Type=\"Text\"><Text>MY FILM</Text>"
                              "</Paragraph></Content></TitlePage><Content>"));
    const FinalDraftImport run = importFinalDraft(script.bytes());
    EXPECT_EQ(paragraphsOf(*run.operation),
              QStringLiteral("Scene Heading:INT. KITCHEN/Action:Before the note./ScriptNote:/Action:After."));
    // Index 2 is the note, after the heading and the first action. It carries no paragraph break,
    // unlike an ordinary paragraph.
    const auto& note = *run.operation->paragraphs()->at(2);
    EXPECT_FALSE(note.includesParagraphBreak);
}

// Two omitted scenes inside one heading raise the count to 2 and mark the heading as omitted,
// while their texts "one" and "two" are left out. The heading's own text after them is still read,
// and upper-cased as for other headings.
TEST(XMLParsedScriptReading, OmittedScenesInsideAParagraph)
{
    FinalDraftBuilder script;
    script.raw(
        QStringLiteral("<Paragraph Number=\"4\" Type=\"Scene Heading\">"
                       "<OmittedScene><Paragraph Type=\"Action\"><Text>one</Text></Paragraph></OmittedScene>"
                       "<OmittedScene><Paragraph Type=\"Action\"><Text>two</Text></Paragraph></OmittedScene>"
                       "<Text>Omitted</Text></Paragraph>"));
    const FinalDraftImport run = importFinalDraft(script.bytes());
    ASSERT_EQ(run.operation->paragraphs()->size(), 1);
    const auto& paragraph = *run.operation->paragraphs()->at(0);
    EXPECT_TRUE(paragraph.omitted);
    EXPECT_EQ(paragraph.numberOfOmittedScenes, 2);
    EXPECT_EQ(paragraph.text, QStringLiteral("OMITTED"));
}

TEST(XMLParsedScriptReading, LockedPagesAreKeptOnlyInsideTheirList)
{
    // The label "12A" shows that page numbers are kept as text, while the position is read as a
    // number.
    const QString page = QStringLiteral("<LockedPage PageNumber=\"12A\" Position=\"1503\"/>");
    FinalDraftBuilder inside;
    inside.lock(QStringLiteral("12A"), 1503);
    const FinalDraftImport kept = importFinalDraft(inside.bytes());
    ASSERT_TRUE(kept.operation->pageOffsets().has_value());
    ASSERT_EQ(kept.operation->pageOffsets()->size(), 1);
    EXPECT_EQ(kept.operation->pageOffsets()->at(0)->pageNumber, QStringLiteral("12A"));
    EXPECT_EQ(kept.operation->pageOffsets()->at(0)->offset, 1503);

    FinalDraftBuilder loose;
    loose.setWithoutLockedPages();
    // Puts the same LockedPage element directly under the root, with no LockedPages around it. The
    // offsets must then be absent, not a list with one entry.
    loose.setSettings(page);
    EXPECT_FALSE(importFinalDraft(loose.bytes()).operation->pageOffsets().has_value());
}

// The five inner paragraphs fold into one block: the first cue opens the left side and the second
// one the right. The block stands at index 0 because it ends before the paragraph that encloses
// it, which follows with empty text and its paragraph break.
TEST(XMLParsedScriptReading, DualDialogueBecomesOneParagraphBeforeItsEnclosingOne)
{
    FinalDraftBuilder script;
    script.raw(QStringLiteral("<Paragraph>\n"
                              "  <DualDialogue>\n"
                              "    <Paragraph Type=\"Character\"><Text>Anna</Text></Paragraph>\n"
                              "    <Paragraph Type=\"Dialogue\"><Text>First speech.</Text></Paragraph>\n"
                              "    <Paragraph Type=\"Character\"><Text>Bob</Text></Paragraph>\n"
                              "    <Paragraph Type=\"Parenthetical\"><Text>(softly)</Text></Paragraph>\n"
                              "    <Paragraph Type=\"Dialogue\"><Text>Second speech.</Text></Paragraph>\n"
                              "  </DualDialogue>\n"
                              "</Paragraph>\n"));
    const FinalDraftImport run = importFinalDraft(script.bytes());
    ASSERT_EQ(run.operation->paragraphs()->size(), 2);
    const auto& block = *run.operation->paragraphs()->at(0);
    EXPECT_EQ(block.paragraphType, QStringLiteral("DualDialogue"));
    EXPECT_EQ(block.leftCharacter, QStringLiteral("ANNA"));
    EXPECT_EQ(block.leftDialogue, QStringLiteral("First speech."));
    EXPECT_EQ(block.rightCharacter, QStringLiteral("BOB"));
    // The parenthetical opens this side, so it gets no indent; two line feeds part it from the
    // speech.
    EXPECT_EQ(block.rightDialogue, QStringLiteral("(softly)\n\nSecond speech."));
    EXPECT_TRUE(block.text.isEmpty());
    EXPECT_FALSE(block.includesParagraphBreak);
    const auto& enclosing = *run.operation->paragraphs()->at(1);
    EXPECT_TRUE(enclosing.text.isEmpty());
    EXPECT_TRUE(enclosing.includesParagraphBreak);
}

// After a speech line the parenthetical is joined with one line feed and five spaces, and the
// speech that follows it with two line feeds. The second cue then starts the right side afresh, so
// "Yes." has nothing in front of it.
TEST(XMLParsedScriptReading, DualDialogueParentheticalAfterASpeechLineKeepsItsIndent)
{
    FinalDraftBuilder script;
    script.raw(QStringLiteral("<Paragraph><DualDialogue>"
                              "<Paragraph Type=\"Character\"><Text>Anna</Text></Paragraph>"
                              "<Paragraph Type=\"Dialogue\"><Text>Hi.</Text></Paragraph>"
                              "<Paragraph Type=\"Parenthetical\"><Text>(beat)</Text></Paragraph>"
                              "<Paragraph Type=\"Dialogue\"><Text>Bye.</Text></Paragraph>"
                              "<Paragraph Type=\"Character\"><Text>Bob</Text></Paragraph>"
                              "<Paragraph Type=\"Dialogue\"><Text>Yes.</Text></Paragraph>"
                              "</DualDialogue></Paragraph>"));
    const FinalDraftImport run = importFinalDraft(script.bytes());
    const auto& block = *run.operation->paragraphs()->at(0);
    EXPECT_EQ(block.leftDialogue, QStringLiteral("Hi.\n     (beat)\n\nBye."));
    EXPECT_EQ(block.rightDialogue, QStringLiteral("Yes."));
}

TEST(XMLParsedScriptRun, CallbacksComeOnTheWorkerThread)
{
    QThreadPool pool;
    pool.setMaxThreadCount(1);
    // The operation lives on this stack while the pool runs it, so XMLParsedScript has to have
    // QRunnable's autoDelete switched off. The delegate is set before start(), or the worker could
    // pass the reading callback before anyone listens.
    XMLParsedScript operation(oneSceneScript());
    const auto recorder = std::make_shared<FinalDraftRecorder>();
    operation.setDelegate(recorder);
    pool.start(&operation);
    // Waits up to 30 seconds, so the events are complete before they are compared.
    ASSERT_TRUE(pool.waitForDone(30000));

    EXPECT_EQ(recorder->events(), (QStringList{"read", "scene:1", "finish:101"}));
    // The event check above proves that there are three entries, so this loop cannot pass by being
    // empty. The comparison runs on the test's thread, while the stored pointers were taken inside
    // the callbacks.
    for (QThread* thread : recorder->threads())
        EXPECT_NE(thread, QThread::currentThread());
}

// A cancel before main() silences the whole run: no reading callback, no finish code, and no
// paragraphs gathered.
TEST(XMLParsedScriptRun, CancelledBeforeItStartsSendsNothing)
{
    XMLParsedScript operation(oneSceneScript());
    const auto recorder = std::make_shared<FinalDraftRecorder>();
    operation.setDelegate(recorder);
    operation.cancel();
    operation.main();
    EXPECT_TRUE(recorder->events().isEmpty());
    EXPECT_FALSE(operation.paragraphs().has_value());
}

TEST(XMLParsedScriptRun, AGoneDelegateIsNotCalled)
{
    XMLParsedScript operation(oneSceneScript());
    {
        // The recorder's last reference held by the test goes away at the end of this scope,
        // before main() runs. The import must still finish and keep its one scene.
        const auto recorder = std::make_shared<FinalDraftRecorder>();
        operation.setDelegate(recorder);
    }
    operation.main();
    ASSERT_TRUE(operation.scenes().has_value());
    EXPECT_EQ(operation.scenes()->size(), 1);
}
