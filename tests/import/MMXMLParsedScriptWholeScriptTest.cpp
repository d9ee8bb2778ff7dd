// A few pages of a Screenwriter document, read end to end: styles, extensions, an act, a cue with
// an extension, page breaks, dual dialogue, an omitted scene and the end of the act.
#include "XMLParsedScriptFixtures.h"
#include "XMLParsedScriptTestSupport.h"

#include <gtest/gtest.h>

using namespace xmltest;

// One import run feeds the checks below, so they all read the same result. Rows are compared as
// whole lists, which makes order and count matter as well as content.
TEST(MMXMLParsedScriptWholeScript, ReadsEndToEnd)
{
    const ScreenwriterImport run = importScreenwriter(QByteArray(xmlfixtures::screenwriterScript));
    EXPECT_TRUE(run.operation->isMovieMagic());
    EXPECT_EQ(run.events(), (QStringList{"read", "scene:1", "scene:2", "scene:3", "scene:4", "finish:101"}));
    // The omitted scene is the third row: it repeats number 2 and has 0 where the others have 1,
    // so a scene number alone does not single out a row.
    EXPECT_EQ(run.scenes(),
              (QStringList{"1|1|ACT ONE|1|1|", "2|2|ACT ONE|1|1|", "3|2|ACT ONE|0|1|", "4|2A|ACT ONE|1|1|"}));
    // The two rows of type 5 are the halves of the dual dialogue, with places 5 and 6 of their
    // own. The parenthetical's row holds a backslash and an n, not a line break.
    EXPECT_EQ(run.parts(), (QStringList{
                               "1|1|1||INT. KITCHEN - NIGHT",
                               "2|1|2||Rain lashes the window.",
                               "3|1|3|ANNA (V.O.)|    (to herself)\\nWhere is he?",
                               "1|2|4||EXT. STREET - CONTINUOUS",
                               "5|2|5|ANNA|Is that you?",
                               "5|2|6|BOB|Open up!",
                               "1|2|7||OMITTED",
                               "1|2A|8||INT. CAR - NIGHT",
                               "3|2A|9|BOB'S VOICE|Drive.",
                               "4|2A|10||CUT TO:",
                           }));
    EXPECT_EQ(*run.operation->endOfActPages(), QStringList{"3"});
    EXPECT_EQ(run.operation->originalPagesCount(), 2);

    // No layout of type 5 is expected, though parts of that type exist.
    QStringList layouts;
    for (const auto& element : *run.operation->pdfElements())
        layouts << QStringLiteral("%1:%2/%3/%4")
                       .arg(element->elementType)
                       .arg(double(element->leftIndent))
                       .arg(double(element->maxRightPosition))
                       .arg(element->spaceBefore);
    EXPECT_EQ(layouts,
              (QStringList{"1:108/540/24", "2:108/540/12", "13:252/504/12", "3:180/468/0", "4:396/540/12"}));
}
