// ScriptElementdb: its row and its xml with six-decimal indents.
#include "Shared_Classes/Database_Classes/ScriptElementdb.h"

#include "support/RecordStore.h"

using recordtest::Store;

TEST(ScriptElementdbRecord, ARowLoadsAndWritesItsIndentsWithSixDecimals)
{
    Store file;
    file.add(QStringLiteral("tblScriptElement"),
             {{QStringLiteral("ScriptElementID"), 5},
              {QStringLiteral("ElementType"), QStringLiteral("Scene Heading")},
              {QStringLiteral("LeftIndent"), 1.5},
              {QStringLiteral("RightIndent"), 7.5},
              {QStringLiteral("Alignment"), QStringLiteral("Left")},
              {QStringLiteral("LinesBeforeText"), 2}});
    const ScriptElementdb element(5, file.production());
    EXPECT_FALSE(element.isDirty());
    // The as-loaded copy is filled by the same load, which is why the element starts out clean.
    EXPECT_FLOAT_EQ(element.rightIndent_OV(), 7.5f);
    EXPECT_EQ(element.xml(),
              QStringLiteral("<SCRIPTELEMENTID>5</SCRIPTELEMENTID><ELEMENTTYPE>Scene Heading</ELEMENTTYPE>"
                             "<LEFTINDENT>1.500000</LEFTINDENT><RIGHTINDENT>7.500000</RIGHTINDENT>"
                             "<ALIGNMENT>Left</ALIGNMENT><LINESBEFORETEXT>2</LINESBEFORETEXT>"));
}

// Even a zero indent is written with all six decimals rather than as 0, and the empty texts keep
// their tags. A format that was not read from any row therefore has the same elements as a stored
// one.
TEST(ScriptElementdbRecord, ANewFormatWritesZeroIndents)
{
    EXPECT_EQ(ScriptElementdb().xml(),
              QStringLiteral("<SCRIPTELEMENTID>0</SCRIPTELEMENTID><ELEMENTTYPE></ELEMENTTYPE>"
                             "<LEFTINDENT>0.000000</LEFTINDENT><RIGHTINDENT>0.000000</RIGHTINDENT>"
                             "<ALIGNMENT></ALIGNMENT><LINESBEFORETEXT>0</LINESBEFORETEXT>"));
}
