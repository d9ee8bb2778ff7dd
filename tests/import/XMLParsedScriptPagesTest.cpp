// Final Draft import: scenes, script parts, element layouts and page labels built from the
// paragraphs and locked pages that reading gathered.
#include "XMLParsedScriptTestSupport.h"

#include <gtest/gtest.h>

using namespace xmltest;

namespace
{

const QString heading = QStringLiteral("Scene Heading");
const QString action = QStringLiteral("Action");
const QString character = QStringLiteral("Character");
const QString parenthetical = QStringLiteral("Parenthetical");
const QString dialogue = QStringLiteral("Dialogue");

QString repeated(char c, int count)
{
    return QString(count, QLatin1Char(c));
}

// A heading on page 1 at position 0 followed by an action that pads the script to the position.
FinalDraftBuilder scriptPaddedTo(qint64 position)
{
    FinalDraftBuilder script;
    script.lock(QStringLiteral("1"), 0);
    script.add(heading, QStringLiteral("INT. HOUSE - DAY"), QStringLiteral("1"));
    // For a position of 1000, the heading takes 16 characters and a break, which leaves the
    // builder at 17; 982 characters follow, and their break brings it to 1000. The position has to
    // be above 18 to leave any padding at all. Tests built on this skip the first two parts, so
    // their own parts begin at order 3.
    script.add(action, repeated('x', int(position - script.position() - 1)));
    return script;
}

QStringList elementsOf(const XMLParsedScript& operation)
{
    QStringList lines;
    // An operation without layouts reads as an empty list instead of failing on access. Each line
    // gives the type, left indent, right position and space before, and arg writes a whole number
    // such as 108.0 as 108.
    for (const auto& element : operation.pdfElements().value_or(XMLParsedScript::ElementList()))
        lines << QStringLiteral("%1:%2/%3/%4")
                     .arg(element->elementType)
                     .arg(double(element->leftIndent))
                     .arg(double(element->maxRightPosition))
                     .arg(element->spaceBefore);
    return lines;
}

} // namespace

TEST(XMLParsedScriptLayouts, KnownElementTypesBecomeLayoutsInPoints)
{
    FinalDraftBuilder script;
    script.add(heading, QStringLiteral("INT. A"), QStringLiteral("1"));
    script.lock(QStringLiteral("1"), 0);
    const auto settings = [](const char* type, const char* left, const char* right, const char* space) {
        return QStringLiteral(
                   "  <ElementSettings Type=\"%1\">\n    <FontSpec Font=\"Courier\" Size=\"12\"/>\n"
                   "    <ParagraphSpec Alignment=\"Left\" LeftIndent=\"%2\" RightIndent=\"%3\" "
                   "SpaceBefore=\"%4\" Spacing=\"1\"/>\n  </ElementSettings>\n")
            .arg(QLatin1String(type), QLatin1String(left), QLatin1String(right), QLatin1String(space));
    };
    // Indents are inches times 72: 1.50 gives 108, 7.25 gives 522 and 7.10 gives 511.2, while the
    // space before is kept as it stands. Six of the nine entries are expected back, in file order.
    // Parenthetical and Shot have no layout, and neither has the lower-case action, so case
    // matters here, unlike for the action paragraphs in the parts tests.
    script.setSettings(
        settings("General", "1.50", "7.50", "0") + settings("Scene Heading", "1.50", "7.50", "24") +
        settings("Action", "1.50", "7.50", "12") + settings("Parenthetical", "3.00", "5.50", "0") +
        settings("Dialogue", "2.50", "6.00", "0") + settings("Character", "3.50", "7.25", "12") +
        settings("Transition", "5.50", "7.10", "12") + settings("Shot", "1.50", "7.50", "12") +
        settings("action", "9", "9", "9"));
    const FinalDraftImport run = importFinalDraft(script.bytes());
    ASSERT_EQ(run.events().last(), QStringLiteral("finish:101"));
    EXPECT_EQ(elementsOf(*run.operation), (QStringList{"15:108/540/0", "1:108/540/24", "2:108/540/12",
                                                       "3:180/432/0", "13:252/522/12", "4:396/511.2/12"}));
}

TEST(XMLParsedScriptPages, LockedPagesCountAndLabelTheWalk)
{
    // The paragraphs start at 0, 10, 20 and 30, and a label holds from its position until the next
    // locked page. A lock at 100000 lies beyond the script, so the parts keep the default page 1
    // and both counts stay 0. With 2A in the list, pageCount is 4 but originalPagesCount is 3, as
    // it takes plain numbers only. The label 012 is kept as written but does not count as a plain
    // number either.
    const struct {
        const char* name;
        QList<QPair<QString, qint64>> locks;
        QStringList partPages;
        qint64 pageCount;
        qint64 originalPagesCount;
    } cases[] = {
        {"first page locked at 0", {{"1", 0}}, {"1", "1", "1", "1"}, 1, 1},
        {"nothing locked at 0", {{"1", 100000}}, {"1", "1", "1", "1"}, 0, 0},
        {"numbered and lettered pages",
         {{"1", 0}, {"2", 10}, {"2A", 20}, {"3", 30}},
         {"1", "2", "2A", "3"},
         4,
         3},
        {"a label with a leading zero", {{"1", 0}, {"012", 10}}, {"1", "012", "012", "012"}, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FinalDraftBuilder script;
        for (const auto& [label, position] : c.locks)
            script.lock(label, position);
        // Each paragraph takes ten positions: nine characters and the break.
        script.add(heading, QStringLiteral("INT. ROOM"), QStringLiteral("1"));
        script.add(action, QStringLiteral("He waits."));
        script.add(action, QStringLiteral("He sighs."));
        script.add(action, QStringLiteral("He leaves"));
        const FinalDraftImport run = importFinalDraft(script.bytes());
        ASSERT_EQ(run.events().last(), QStringLiteral("finish:101"));
        QStringList pages;
        for (const auto& part : *run.operation->scriptParts())
            pages << part->pageNumber;
        EXPECT_EQ(pages, c.partPages);
        EXPECT_EQ(run.operation->scenes()->at(0)->scriptPageNumber, QStringLiteral("1"));
        EXPECT_EQ(run.operation->pageCount(), c.pageCount);
        EXPECT_EQ(run.operation->originalPagesCount(), c.originalPagesCount);
    }
}

TEST(XMLParsedScriptPages, APageStartInsideAnActionSplitsIt)
{
    FinalDraftBuilder script = scriptPaddedTo(1000);
    // add returns the position where the paragraph starts, and both starts are asserted because
    // the locks below depend on them: 300 characters and a break lead from 1000 to 1301. Page 2 at
    // 1120 then cuts the action after 120 characters, while page 3 falls exactly on the start of
    // the next paragraph and cuts nothing.
    ASSERT_EQ(script.add(action, repeated('a', 120) + repeated('b', 180)), 1000);
    ASSERT_EQ(script.add(action, QStringLiteral("Next.")), 1301);
    script.lock(QStringLiteral("2"), 1120);
    script.lock(QStringLiteral("3"), 1301);
    const FinalDraftImport run = importFinalDraft(script.bytes());
    const QStringList parts = run.parts();
    ASSERT_EQ(parts.size(), 5);
    EXPECT_EQ(parts.at(2), QStringLiteral("2|1|3||") + repeated('a', 120));
    EXPECT_EQ(parts.at(3), QStringLiteral("2|2|4||") + repeated('b', 180));
    EXPECT_EQ(parts.at(4), QStringLiteral("2|3|5||Next."));
    EXPECT_EQ(run.operation->pageCount(), 3);
}

TEST(XMLParsedScriptPages, EveryPieceOfAParagraphOverSeveralPagesLandsInOnePart)
{
    const QString text = repeated('a', 100) + repeated('b', 100) + repeated('c', 100);
    // The action covers 1000 to 1299, so locks at 1100 and 1200 fall on the changes of letter.
    // Locked pages are followed in the order listed, without sorting: with page 3 listed first,
    // page 2 lies behind it and gets no part. When two labels share a position the first one is
    // used, and no empty part appears for the second.
    const struct {
        const char* name;
        QList<QPair<QString, qint64>> locks;
        QStringList pages;
    } cases[] = {
        {"two page starts", {{"2", 1100}, {"3", 1200}}, {"1", "2", "3"}},
        {"listed out of order", {{"3", 1200}, {"2", 1100}}, {"1", "3"}},
        {"the same position twice", {{"2", 1100}, {"2A", 1100}}, {"1", "2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FinalDraftBuilder script = scriptPaddedTo(1000);
        script.add(action, text);
        for (const auto& [label, position] : c.locks)
            script.lock(label, position);
        const FinalDraftImport run = importFinalDraft(script.bytes());
        const auto& parts = *run.operation->scriptParts();
        QString joined;
        QStringList pages;
        // Starts after the padding heading and action. Joining the pieces shows that no character
        // is lost or doubled at a cut, even in the cases where a label is passed over.
        for (qsizetype i = 2; i < parts.size(); ++i) {
            joined += parts.at(i)->scriptText;
            pages << parts.at(i)->pageNumber;
        }
        EXPECT_EQ(joined, text);
        EXPECT_EQ(pages, c.pages);
    }
}

TEST(XMLParsedScriptPages, APageStartInsideADialogueKeepsBothPieces)
{
    const QString speech = repeated('a', 50) + repeated('b', 50);
    {
        SCOPED_TRACE("cue, then the dialogue");
        FinalDraftBuilder script = scriptPaddedTo(1000);
        script.add(character, QStringLiteral("JOHN"));
        const qint64 start = script.add(dialogue, speech);
        // The page starts at the first b, halfway through the speech. Both pieces have to carry
        // the cue, and the second takes an order of its own.
        script.lock(QStringLiteral("2"), start + 50);
        const QStringList parts = importFinalDraft(script.bytes()).parts().mid(2);
        EXPECT_EQ(parts, (QStringList{"3|1|3|JOHN|" + repeated('a', 50), "3|2|4|JOHN|" + repeated('b', 50)}));
    }
    {
        SCOPED_TRACE("cue, parenthetical, then the dialogue");
        FinalDraftBuilder script = scriptPaddedTo(1000);
        script.add(character, QStringLiteral("JOHN"));
        script.add(parenthetical, QStringLiteral("(beat)"));
        const qint64 start = script.add(dialogue, speech);
        script.lock(QStringLiteral("2"), start + 50);
        const QStringList parts = importFinalDraft(script.bytes()).parts().mid(2);
        // Only the first piece keeps the parenthetical, indented by four blanks. The line break
        // inside a part is the two characters backslash and n, not a real new line, which is why
        // it is doubled in the source.
        EXPECT_EQ(parts, (QStringList{"3|1|3|JOHN|    (beat)\\n" + repeated('a', 50),
                                      "3|2|4|JOHN|" + repeated('b', 50)}));
    }
    {
        SCOPED_TRACE("the second dialogue paragraph of a speech");
        FinalDraftBuilder script = scriptPaddedTo(1000);
        script.add(character, QStringLiteral("JOHN"));
        script.add(dialogue, QStringLiteral("First line."));
        const qint64 start = script.add(dialogue, speech);
        script.lock(QStringLiteral("2"), start + 50);
        const QStringList parts = importFinalDraft(script.bytes()).parts().mid(2);
        // The lock is set from the start of the second dialogue paragraph, so the first one stays
        // whole on page 1 and is joined to the piece before the cut.
        EXPECT_EQ(parts, (QStringList{"3|1|3|JOHN|First line.\\n" + repeated('a', 50),
                                      "3|2|4|JOHN|" + repeated('b', 50)}));
    }
}

TEST(XMLParsedScriptPages, ASpeechEndsOnThePageBeforeALockedPage)
{
    FinalDraftBuilder script = scriptPaddedTo(100);
    script.add(character, QStringLiteral("JOHN"));
    script.add(dialogue, QStringLiteral("Hello."));
    const qint64 next = script.add(action, QStringLiteral("He goes."));
    // The cue starts at 100, the dialogue at 105 and the action at 112, where page 2 begins. The
    // paragraph that ends the speech is already on the new page, yet the speech must keep page 1.
    script.lock(QStringLiteral("2"), next);
    EXPECT_EQ(importFinalDraft(script.bytes()).parts().mid(2),
              (QStringList{"3|1|3|JOHN|Hello.", "2|2|4||He goes."}));
}

TEST(XMLParsedScriptParts, SpeechesAndOtherParagraphs)
{
    // A number makes the paragraph open a scene of its own, as the shot numbered 7 does; empty
    // braces leave it in the current scene.
    struct Paragraph {
        QString type;
        QString text;
        QString number;
    };
    // Expected orders start at 2 because the heading put before each case takes 1. Cues and
    // transitions are put in capitals, and an empty dialogue adds no blank line. In the case about
    // letter case, the cue ANNA first gives a part without text, and the lower-case dialogue then
    // gives a second part under the same cue. Paragraphs that make nothing use up no order.
    const struct {
        const char* name;
        QList<Paragraph> paragraphs;
        QStringList parts;
    } cases[] = {
        {"cue, parenthetical and dialogue make one part",
         {{character, "John", {}}, {parenthetical, "(beat)", {}}, {dialogue, "Hello.", {}}},
         {"3|1|2|JOHN|    (beat)\\nHello."}},
        {"dialogue paragraphs join on new lines",
         {{character, "JOHN", {}}, {dialogue, "One.", {}}, {dialogue, "", {}}, {dialogue, "Two.", {}}},
         {"3|1|2|JOHN|One.\\nTwo."}},
        {"the cue's apostrophe is made plain",
         {{character, QStringLiteral("JOHN\u2019S VOICE"), {}}, {dialogue, "Hi.", {}}},
         {"3|1|2|JOHN'S VOICE|Hi."}},
        {"a cue without speech still gives a part",
         {{character, "JOHN", {}}, {action, "He leaves.", {}}},
         {"3|1|2|JOHN|", "2|1|3||He leaves."}},
        {"transition", {{"Transition", "cut to:", {}}}, {"4|1|2||CUT TO:"}},
        {"general is trimmed of blanks, an empty one makes nothing",
         {{"General", "  \tNote\t ", {}}, {"General", "", {}}},
         {"2|1|2||Note"}},
        // A speech goes on only through types written exactly "Parenthetical" and "Dialogue".
        {"types are compared without regard to case",
         {{"action", "Quietly.", {}}, {"CHARACTER", "ANNA", {}}, {"dialogue", "Hm.", {}}},
         {"2|1|2||Quietly.", "3|1|3|ANNA|", "3|1|4|ANNA|Hm."}},
        {"a numbered shot opens a scene without a heading",
         {{"Shot", "ANGLE ON JOHN", "7"}},
         {"2|1|2||ANGLE ON JOHN"}},
        {"unknown types make nothing", {{"Cast List", "ANNA, BOB", {}}, {"Show/Ep. Title", "Pilot", {}}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FinalDraftBuilder script;
        script.lock(QStringLiteral("1"), 0);
        script.add(heading, QStringLiteral("INT. ROOM"), QStringLiteral("1"));
        for (const Paragraph& paragraph : c.paragraphs)
            script.add(paragraph.type, paragraph.text, paragraph.number);
        const FinalDraftImport run = importFinalDraft(script.bytes());
        ASSERT_EQ(run.events().last(), QStringLiteral("finish:101"));
        QStringList expected{"1|1|1||INT. ROOM"};
        expected += c.parts;
        EXPECT_EQ(run.parts(), expected);
    }
}

TEST(XMLParsedScriptParts, DualDialogueHalvesTakeTheNextTwoOrders)
{
    FinalDraftBuilder script;
    script.lock(QStringLiteral("1"), 0);
    script.add(heading, QStringLiteral("INT. ROOM"), QStringLiteral("1"));
    // The heading takes order 1 and these nine actions 2 to 10, so the halves of the dual dialogue
    // get 11 and 12 and the closing action 13.
    for (int i = 0; i < 9; ++i)
        script.add(action, QStringLiteral("Beat %1.").arg(i));
    script.raw(QStringLiteral("<Paragraph><DualDialogue>"
                              "<Paragraph Type=\"Character\"><Text>Anna\u2019s twin</Text></Paragraph>"
                              "<Paragraph Type=\"Dialogue\"><Text>First speech.</Text></Paragraph>"
                              "<Paragraph Type=\"Character\"><Text>Bob</Text></Paragraph>"
                              "<Paragraph Type=\"Parenthetical\"><Text>(softly)</Text></Paragraph>"
                              "<Paragraph Type=\"Dialogue\"><Text>Second speech.</Text></Paragraph>"
                              "</DualDialogue></Paragraph>"));
    script.add(action, QStringLiteral("Next."));
    const QStringList parts = importFinalDraft(script.bytes()).parts();
    ASSERT_EQ(parts.size(), 13);
    // Halves have type 5 and differ from an ordinary speech in two ways: the cue is put in
    // capitals but keeps its curly apostrophe, and the parenthetical is not indented and is
    // followed by two line breaks instead of one.
    EXPECT_EQ(parts.mid(10), (QStringList{QStringLiteral("5|1|11|ANNA\u2019S TWIN|First speech."),
                                          "5|1|12|BOB|(softly)\\n\\nSecond speech.", "2|1|13||Next."}));
}

TEST(XMLParsedScriptParts, ScriptNotesEndASpeechOnlyInVersionOne)
{
    for (const char* version : {"1", "4"}) {
        SCOPED_TRACE(version);
        FinalDraftBuilder script = scriptPaddedTo(100);
        script.setRootAttributes(
            QStringLiteral("DocumentType=\"Script\" Version=\"%1\"").arg(QLatin1String(version)));
        script.add(character, QStringLiteral("JOHN"));
        script.add(dialogue, QStringLiteral("One."));
        // The cue starts at 100 and the first dialogue at 105, so the note stands at 110 and page
        // 2 is locked at 112. The same lock has to give different cuts: in version 1 the second
        // speech starts at 112 and stays whole, in version 4 it starts at 110 and is cut after
        // "Tw". Either way the second part is still under JOHN.
        const qint64 note = script.position();
        script.raw(QStringLiteral("<ScriptNote><Paragraph><Text>remember</Text></Paragraph></ScriptNote>"));
        script.add(dialogue, QStringLiteral("Two."));
        script.add(action, QStringLiteral("He goes."));
        // In version 1 the note takes two positions, so the page starts at the second speech; in
        // other versions it takes none, and the page starts two characters into that speech.
        script.lock(QStringLiteral("2"), note + 2);
        const QStringList parts = importFinalDraft(script.bytes()).parts().mid(2);
        if (QLatin1String(version) == QLatin1String("1"))
            EXPECT_EQ(parts, (QStringList{"3|1|3|JOHN|One.", "3|2|4|JOHN|Two.", "2|2|5||He goes."}));
        else
            EXPECT_EQ(parts, (QStringList{"3|1|3|JOHN|One.\\nTw", "3|2|4|JOHN|o.", "2|2|5||He goes."}));
    }
}

TEST(XMLParsedScriptScenes, ScenesActsAndOmissions)
{
    FinalDraftBuilder script;
    script.lock(QStringLiteral("1"), 0);
    script.add(action, QStringLiteral("FADE IN:"));
    script.add(QStringLiteral("new act"), QStringLiteral("Act One"));
    script.add(heading, QStringLiteral("INT. HOUSE"), QStringLiteral("1"));
    // This scene is omitted by the text of its heading. The next one is an action whose text
    // merely begins with "omit", and it has to stay included.
    script.add(heading, QStringLiteral("OMITTED"), QStringLiteral("2"));
    script.add(action, QStringLiteral("omit nothing here"), QStringLiteral("3"));
    // Scene 4 is omitted because of the OmittedScene element, although its own text is an ordinary
    // heading. The second argument gives the positions the markup takes: nine characters and a
    // break for the visible heading, nothing for the hidden action. A wrong count would move the
    // start of page 2 below.
    script.raw(QStringLiteral("<Paragraph Number=\"4\" Type=\"Scene Heading\"><OmittedScene><Paragraph "
                              "Type=\"Action\"><Text>gone</Text></Paragraph></OmittedScene>"
                              "<Text>Ext. yard</Text></Paragraph>"),
               QStringLiteral("EXT. YARD").size() + 1);
    // Two ends of an act on the same page, in different letter case, have to leave a single entry
    // in the list of end-of-act pages.
    script.add(QStringLiteral("END OF ACT"), QStringLiteral("END OF ACT ONE"));
    script.add(QStringLiteral("End Of Act"), QStringLiteral("END OF ACT ONE"));
    const qint64 second = script.add(QStringLiteral("Act"), QStringLiteral("Act Two"));
    script.lock(QStringLiteral("2"), second);
    script.add(heading, QStringLiteral("INT. CAR"), QStringLiteral("5A"));
    script.add(QStringLiteral("END OF ACT"), QStringLiteral("END OF ACT TWO"));

    const FinalDraftImport run = importFinalDraft(script.bytes());
    EXPECT_EQ(run.events(),
              (QStringList{"read", "scene:1", "scene:2", "scene:3", "scene:4", "scene:5A", "finish:101"}));
    // The third field is the act in capitals, carried on to each scene until the next act starts.
    // The fourth is 0 for the omitted scenes 2 and 4, and the fifth is 0 for scene 3, which was
    // opened by an action and so has no heading.
    EXPECT_EQ(run.scenes(), (QStringList{"1|1|ACT ONE|1|1|", "2|1|ACT ONE|0|1|OMITTED", "3|1|ACT ONE|1|0|",
                                         "4|1|ACT ONE|0|1|OMITTED", "5A|2|ACT TWO|1|1|"}));
    QList<qint64> sortOrders;
    QList<qint64> sceneIDs;
    for (const auto& scene : *run.operation->scenes()) {
        sortOrders << scene->sortOrder;
        sceneIDs << scene->sceneID;
    }
    // Sort orders and ids count the scenes from 1 and ignore the printed number, so scene 5A is
    // simply the fifth. Omitted scenes take their place in the count.
    EXPECT_EQ(sortOrders, (QList<qint64>{1, 2, 3, 4, 5}));
    EXPECT_EQ(sceneIDs, (QList<qint64>{1, 2, 3, 4, 5}));
    EXPECT_EQ(*run.operation->endOfActPages(), (QStringList{"1", "2"}));

    // The action before the first scene belongs to it.
    const auto& parts = *run.operation->scriptParts();
    ASSERT_FALSE(parts.isEmpty());
    EXPECT_EQ(parts.at(0)->scriptText, QStringLiteral("FADE IN:"));
    EXPECT_EQ(parts.at(0)->sceneID, 1);
}

TEST(XMLParsedScriptScenes, SceneNumbersOfWhiteSpaceMakeNoScene)
{
    FinalDraftBuilder script;
    script.lock(QStringLiteral("1"), 0);
    // The number is blank after trimming, so no scene opens and the heading itself leaves no part.
    // The action then takes order 1 and, with no scene open, scene id 0.
    script.add(heading, QStringLiteral("INT. HOUSE"), QStringLiteral(" \t"));
    script.add(action, QStringLiteral("Nothing."));
    const FinalDraftImport run = importFinalDraft(script.bytes());
    EXPECT_EQ(run.events(), (QStringList{"read", "finish:101"}));
    EXPECT_TRUE(run.operation->scenes()->isEmpty());
    EXPECT_EQ(run.parts(), (QStringList{"2|1|1||Nothing."}));
    EXPECT_EQ(run.operation->scriptParts()->at(0)->sceneID, 0);
}

TEST(XMLParsedScriptScenes, ALongScriptKeepsItsOrder)
{
    FinalDraftBuilder script;
    script.lock(QStringLiteral("1"), 0);
    for (int scene = 1; scene <= 2000; ++scene) {
        const qint64 start =
            script.add(heading, QStringLiteral("INT. ROOM %1").arg(scene), QString::number(scene));
        // A page starts at every tenth scene after the first: scene 11 locks page 11 / 10 + 1 = 2,
        // and scene 1991 locks page 200. Scene 1 is left out because page 1 is already locked at
        // 0.
        if (scene % 10 == 1 && scene > 1)
            script.lock(QString::number(scene / 10 + 1), start);
        script.add(character, QStringLiteral("ANNA"));
        script.add(dialogue, QStringLiteral("Line %1.").arg(scene));
        script.add(action, QStringLiteral("She goes."));
    }
    const FinalDraftImport run = importFinalDraft(script.bytes());
    ASSERT_EQ(run.events().last(), QStringLiteral("finish:101"));
    const auto& scenes = *run.operation->scenes();
    const auto& parts = *run.operation->scriptParts();
    ASSERT_EQ(scenes.size(), 2000);
    ASSERT_EQ(parts.size(), 6000);
    // Each scene gives three parts, as cue and dialogue merge into one, so indexes 0 to 2 belong
    // to scene 1 and 5997 to 5999 to scene 2000. Ids and orders run on through the whole script
    // without starting again on a new page. ASSERT stops at the first mismatch instead of
    // reporting thousands.
    for (qsizetype i = 0; i < parts.size(); ++i) {
        ASSERT_EQ(parts.at(i)->scriptPartID, i + 1);
        ASSERT_EQ(parts.at(i)->pageOrder, i + 1);
        ASSERT_EQ(parts.at(i)->sceneID, i / 3 + 1);
    }
    EXPECT_EQ(scenes.last()->scriptPageNumber, QStringLiteral("200"));
    EXPECT_EQ(run.operation->pageCount(), 200);
}
