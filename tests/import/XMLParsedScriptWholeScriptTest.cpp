// A few pages of a Final Draft script as the program writes them, read end to end: title page,
// scene properties, script notes, element settings, locked pages, a page start inside an action,
// dual dialogue, an omitted scene and an act.
#include "XMLParsedScriptFixtures.h"
#include "XMLParsedScriptTestSupport.h"

#include <gtest/gtest.h>

using namespace xmltest;

// Imports one sample script and compares what the run reported and collected: the order of its
// events, then the scenes, the script parts, the page totals and the element layouts. Parts are
// numbered straight on across scenes, so one part too many or too few shifts the later
// expectations as well.
TEST(XMLParsedScriptWholeScript, ReadsEndToEnd)
{
    const FinalDraftImport run = importFinalDraft(QByteArray(xmlfixtures::finalDraftScript));
    EXPECT_EQ(run.events(), (QStringList{"read", "scene:1", "scene:2", "scene:3", "scene:4", "finish:101"}));
    EXPECT_EQ(run.scenes(), (QStringList{"1|1|ACT ONE|1|1|", "2|1|ACT ONE|1|1|", "3|2|ACT ONE|0|1|OMITTED",
                                         "4|2A|ACT ONE|1|1|"}));
    // The second field is the page, the third the running number. Bob's action is cut where page 2
    // starts and becomes parts 6 and 7, the first keeping its trailing space.
    EXPECT_EQ(run.parts(),
              (QStringList{
                  "1|1|1||INT. KITCHEN - NIGHT",
                  "2|1|2||Rain lashes the window. ANNA (30s) stirs a pot.",
                  "3|1|3|ANNA|    (to herself)\\nWhere is he?",
                  "4|1|4||CUT TO:",
                  "1|1|5||EXT. STREET - CONTINUOUS",
                  "2|1|6||BOB (40s) runs through the downpour, splashing through every puddle on the way. ",
                  "2|2|7||He reaches the door.",
                  "5|2|8|ANNA|Is that you?",
                  "5|2|9|BOB|(shouting)\\n\\nOpen up!",
                  "1|2|10||OMITTED",
                  "1|2A|11||INT. CAR - NIGHT",
                  "3|2A|12|BOB|Drive.",
              }));
    QList<qint64> sceneOfParts;
    for (const auto& part : *run.operation->scriptParts())
        sceneOfParts << part->sceneID;
    // Parts 1 to 4 belong to scene 1, 5 to 9 to scene 2, 10 to the omitted scene 3, 11 and 12 to
    // scene 4.
    EXPECT_EQ(sceneOfParts, (QList<qint64>{1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 4, 4}));
    EXPECT_EQ(*run.operation->endOfActPages(), QStringList{"3"});
    // The page labels above are 1, 2, 2A and 3, which makes four; without 2A there are three.
    EXPECT_EQ(run.operation->pageCount(), 4);
    EXPECT_EQ(run.operation->originalPagesCount(), 3);

    QStringList layouts;
    for (const auto& element : *run.operation->pdfElements())
        layouts << QStringLiteral("%1:%2/%3/%4")
                       .arg(element->elementType)
                       .arg(double(element->leftIndent))
                       .arg(double(element->maxRightPosition))
                       .arg(element->spaceBefore);
    EXPECT_EQ(layouts, (QStringList{"1:108/540/24", "2:108/540/12", "13:252/522/12", "3:180/432/0",
                                    "4:396/511.2/12"}));
}
