// The result records every importer fills, the element layouts and the result codes.
#include "import/PDFParsedScript.h"
#include "import/ScriptImportScene.h"
#include "import/ScriptImportScriptElement.h"
#include "import/ScriptImportScriptPart.h"
#include "import/XMLScriptParagraph.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

// The parts of an element that the tests compare, as plain values that can be written in a list;
// space is the element's spaceBefore.
struct Layout {
    qint64 type;
    float left;
    float right;
    qint64 space;
};

// Keeps the order of the elements, so the expected lists check the order as well as the values.
std::vector<Layout> layouts(const PDFParsedScript& operation)
{
    std::vector<Layout> result;
    for (const auto& element : operation.elements())
        result.push_back(
            {element->elementType, element->leftIndent, element->maxRightPosition, element->spaceBefore});
    return result;
}

void expectLayouts(const PDFParsedScript& operation, const std::vector<Layout>& expected)
{
    const std::vector<Layout> actual = layouts(operation);
    // Stops this helper when the sizes differ, because the loop would otherwise read past the end
    // of the shorter list.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "layout " << i);
        EXPECT_EQ(actual[i].type, expected[i].type);
        // Compared with a tolerance of a few units in the last place, since edges such as 511.2
        // have no exact float value.
        EXPECT_FLOAT_EQ(actual[i].left, expected[i].left);
        EXPECT_FLOAT_EQ(actual[i].right, expected[i].right);
        EXPECT_EQ(actual[i].space, expected[i].space);
    }
}

std::shared_ptr<ScriptImportScene> sceneWithID(qint64 id)
{
    auto scene = std::make_shared<ScriptImportScene>();
    scene->sceneID = id;
    return scene;
}

std::shared_ptr<ScriptImportScriptPart> partWithID(qint64 id)
{
    auto part = std::make_shared<ScriptImportScriptPart>();
    part->scriptPartID = id;
    return part;
}

} // namespace

TEST(ImportResultModel, NewRecordsHoldTheirDefaults)
{
    const ScriptImportScene scene;
    // A new scene counts as included; the other numbers checked here start at 0.
    EXPECT_EQ(scene.includedFlag, 1);
    EXPECT_EQ(scene.sceneID, 0);
    EXPECT_EQ(scene.sortOrder, 0);
    EXPECT_EQ(scene.hasHeading, 0);
    EXPECT_TRUE(scene.sceneNumber.isEmpty() && scene.act.isEmpty() && scene.scriptPageNumber.isEmpty() &&
                scene.slug.isEmpty());

    const ScriptImportScriptPart part;
    EXPECT_EQ(part.partType, 0);
    EXPECT_EQ(part.reportRect, QRectF(0, 0, 0, 0));
    // isNull asks only whether width and height are both 0, while the line above also pins the
    // position.
    EXPECT_TRUE(part.reportRect.isNull());
}

TEST(ImportResultModel, NextIdentifiersFollowTheLastRecordOfTheList)
{
    const PDFParsedScript empty;
    EXPECT_EQ(empty.nextSceneID(), 1);
    EXPECT_EQ(empty.nextScriptPartID(), 1);

    // The gaps show that the next identifier comes from the last record and not from the count: 7
    // + 1 = 8, where counting would give 4. The lists ascend, so the last record also has the
    // largest identifier.
    const PDFParsedScript filled({sceneWithID(3), sceneWithID(4), sceneWithID(7)},
                                 {partWithID(3), partWithID(4), partWithID(7)}, {}, 0, {});
    EXPECT_EQ(filled.nextSceneID(), 8);
    EXPECT_EQ(filled.nextScriptPartID(), 8);
}

TEST(ImportResultModel, ElementSettersMarkOnlyRealChanges)
{
    ScriptImportScriptElement element;
    // Setting a field to the value it already holds must leave the element unmarked.
    element.setElementType(element.elementType());
    element.setSpaceBefore(0);
    element.setLeftIndent(0.0f);
    EXPECT_FALSE(element.isDirty());

    element.setElementType(QStringLiteral("Action"));
    EXPECT_TRUE(element.elementTypeIsDirty());
    EXPECT_TRUE(element.isDirty());
    EXPECT_EQ(element.elementType(), QStringLiteral("Action"));
    // Stays empty although elementType() now answers Action, so the two do not share one value.
    EXPECT_TRUE(element._elementType_OV().isEmpty());
    EXPECT_FALSE(element.leftIndentIsDirty());

    // A missing text differs from an empty one.
    ScriptImportScriptElement other;
    // In Qt a null string equals an empty one under ==, so the setter has to tell them apart by
    // more than that comparison for this to count as a change.
    other.setAlignment(QString());
    EXPECT_TRUE(other.alignmentIsDirty());
}

TEST(ImportResultModel, NotANumberAlwaysCountsAsAChange)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ScriptImportScriptElement element;
    // NaN is unequal to everything, itself included, so a setter that compares old and new always
    // sees a change.
    element.setLeftIndent(nan);
    ASSERT_TRUE(element.leftIndentIsDirty());

    ScriptImportScriptElement holdingNaN;
    holdingNaN.setLeftIndent(nan);
    // Clears the mark while the value stays NaN, so the next call sets NaN over NaN and must mark
    // the element again.
    holdingNaN.setIsDirty(false);
    holdingNaN.setLeftIndent(nan);
    EXPECT_TRUE(holdingNaN.isDirty());
    EXPECT_TRUE(std::isnan(holdingNaN.leftIndent()));
}

TEST(ImportResultModel, ParagraphCopyCarriesEveryField)
{
    // The texts all differ, so a field that copy() forgets or fills from its neighbour fails its
    // comparison below. A field added to the paragraph needs a line in both halves of this test.
    XMLScriptParagraph paragraph;
    paragraph.paragraphType = QStringLiteral("DualDialogue");
    paragraph.sceneNumber = QStringLiteral("12A");
    paragraph.text = QStringLiteral("text");
    paragraph.slug = QStringLiteral("slug");
    paragraph.sceneStartingPageNumber = QStringLiteral("4");
    paragraph.omitted = true;
    paragraph.numberOfOmittedScenes = 2;
    paragraph.isDualDialog = true;
    paragraph.leftCharacter = QStringLiteral("ANNA");
    paragraph.leftDialogue = QStringLiteral("Left.");
    paragraph.rightCharacter = QStringLiteral("BEN");
    paragraph.rightDialogue = QStringLiteral("Right.");
    paragraph.leftParenthetical = QStringLiteral("(a)");
    paragraph.rightParenthetical = QStringLiteral("(b)");
    paragraph.leftIndent = 2.5f;
    paragraph.rightIndent = 5.5f;
    paragraph.pageCount = QStringLiteral("1 2/8");
    paragraph.includesParagraphBreak = true;

    const std::shared_ptr<XMLScriptParagraph> copy = paragraph.copy();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->paragraphType, paragraph.paragraphType);
    EXPECT_EQ(copy->sceneNumber, paragraph.sceneNumber);
    EXPECT_EQ(copy->text, paragraph.text);
    EXPECT_EQ(copy->slug, paragraph.slug);
    EXPECT_EQ(copy->sceneStartingPageNumber, paragraph.sceneStartingPageNumber);
    EXPECT_EQ(copy->omitted, paragraph.omitted);
    EXPECT_EQ(copy->numberOfOmittedScenes, paragraph.numberOfOmittedScenes);
    EXPECT_EQ(copy->isDualDialog, paragraph.isDualDialog);
    EXPECT_EQ(copy->leftCharacter, paragraph.leftCharacter);
    EXPECT_EQ(copy->leftDialogue, paragraph.leftDialogue);
    EXPECT_EQ(copy->rightCharacter, paragraph.rightCharacter);
    EXPECT_EQ(copy->rightDialogue, paragraph.rightDialogue);
    EXPECT_EQ(copy->leftParenthetical, paragraph.leftParenthetical);
    EXPECT_EQ(copy->rightParenthetical, paragraph.rightParenthetical);
    // Exact comparison is right for these floats, because a copy has to give back the same value.
    EXPECT_EQ(copy->leftIndent, paragraph.leftIndent);
    EXPECT_EQ(copy->rightIndent, paragraph.rightIndent);
    EXPECT_EQ(copy->pageCount, paragraph.pageCount);
    EXPECT_EQ(copy->includesParagraphBreak, paragraph.includesParagraphBreak);
}

TEST(PDFElementLayouts, ANewOperationStartsFromTheFiveSeedLayouts)
{
    const PDFParsedScript operation;
    EXPECT_EQ(operation.waterMark(), QStringLiteral(""));
    // Needed beside the line above, since a null string would also compare equal to an empty one.
    EXPECT_FALSE(operation.waterMark().isNull());
    // Four of the five start with both edges at the same point, so the first text learned on
    // either side widens them; type 4 already has a real width.
    expectLayouts(
        operation,
        {{2, 288, 288, 0}, {3, 288, 288, 0}, {4, 396, 511.2f, 0}, {13, 324, 324, 0}, {14, 324, 324, 0}});
}

TEST(PDFElementLayouts, LearningOnlyWidens)
{
    PDFParsedScript operation;
    // Types 15 and 1 are not among the five layouts, so learning them changes nothing and adds no
    // element.
    operation.updateElementType(15, 10, 600);
    operation.updateElementType(1, 10, 600);
    expectLayouts(
        operation,
        {{2, 288, 288, 0}, {3, 288, 288, 0}, {4, 396, 511.2f, 0}, {13, 324, 324, 0}, {14, 324, 324, 0}});

    operation.updateElementType(2, 108, 500);
    EXPECT_FLOAT_EQ(operation.elements()[0]->leftIndent, 108);
    EXPECT_FLOAT_EQ(operation.elements()[0]->maxRightPosition, 500);
    // Each edge moves only outward: 120 lies inside the learned 108 and is ignored, while 540
    // passes 500 and is taken.
    operation.updateElementType(2, 120, 540);
    EXPECT_FLOAT_EQ(operation.elements()[0]->leftIndent, 108);
    EXPECT_FLOAT_EQ(operation.elements()[0]->maxRightPosition, 540);
}

TEST(PDFElementLayouts, FallbacksReplaceWhatWasNotLearned)
{
    PDFParsedScript unlearned;
    // With nothing learned, type 2 goes from 288 and 288 to 108 and 540 and gets a space of 12.
    // Type 4 keeps its edges and gains only the space.
    unlearned.applyElementFallbacks();
    expectLayouts(
        unlearned,
        {{2, 108, 540, 12}, {3, 180, 432, 0}, {4, 396, 511.2f, 12}, {13, 252, 522, 12}, {14, 216, 396, 0}});

    // An edge that is still exactly the seed value counts as unlearned; a learned one stays.
    PDFParsedScript learned;
    // The left edge is learned as 288, which is the seed value itself, so the fallback still
    // replaces it with 108. The right edge, 500, stays.
    learned.updateElementType(2, 288, 500);
    // The other way round: the left edge 300 is kept, and the right edge still equals the seed 324
    // and becomes 522.
    learned.updateElementType(13, 300, 324);
    learned.applyElementFallbacks();
    expectLayouts(
        learned,
        {{2, 108, 500, 12}, {3, 180, 432, 0}, {4, 396, 511.2f, 12}, {13, 300, 522, 12}, {14, 216, 396, 0}});

    // Heading layouts given by another importer get their space; unknown types are left alone.
    PDFParsedScript wrapped(
        {}, {}, {std::make_shared<PDFElement>(1, 90, 500), std::make_shared<PDFElement>(15, 1, 2)}, 0, {});
    // Type 1 keeps the edges it was given and gets a space of 24; type 15 has no fallback and
    // keeps its 0.
    wrapped.applyElementFallbacks();
    expectLayouts(wrapped, {{1, 90, 500, 24}, {15, 1, 2, 0}});
}

TEST(PDFElementLayouts, TheWrapperKeepsWhatItIsGiven)
{
    // Unlike the default constructor, this one does not add the five seed layouts: an empty list
    // stays empty. The page count is stored as given, although there are no scenes or parts.
    const PDFParsedScript empty({}, {}, {}, 42, {QStringLiteral("7")});
    EXPECT_TRUE(empty.elements().isEmpty());
    EXPECT_EQ(empty.pageCount(), 42);
    EXPECT_EQ(empty.waterMark(), QStringLiteral(""));
    EXPECT_EQ(empty.endOfActPages(), QStringList{QStringLiteral("7")});

    const auto scene = sceneWithID(1);
    const PDFParsedScript wrapper({scene}, {partWithID(1)}, {std::make_shared<PDFElement>(3, 180, 432)}, 3,
                                  {});
    ASSERT_EQ(wrapper.scenes().size(), 1);
    // Compares the pointers, so an equal copy of the scene would fail.
    EXPECT_EQ(wrapper.scenes().first(), scene); // the same record, shared
    expectLayouts(wrapper, {{3, 180, 432, 0}});
}

TEST(PDFResultCodes, EachFailureHasItsMessage)
{
    // The messages are compared in full, so a change of wording has to be made here too.
    const std::vector<std::pair<qint64, const char*>> cases = {
        {-10001, "The selected file does not appear to be a pdf document."},
        {-10005, "The pdf is encrypted and the entered password was incorrect."},
        {-10002, "The pdf is locked and a password is required."},
        {-10003, "The pdf is appears to have no pages."},
        {-10006, "No text was able to be extracted from the pdf."},
        {-10007, "The pdf is too large to import."},
    };
    for (const auto& [code, message] : cases) {
        EXPECT_EQ(PDFParsedScript::messageForResultCode(code), QString::fromLatin1(message)) << code;
        EXPECT_EQ(PDFParsedScript::titleForResultCode(code), QStringLiteral("Import PDF")) << code;
    }
    // Success has no message, and neither does -10000, the code with which broken Final Draft and
    // Screenwriter files end.
    EXPECT_TRUE(PDFParsedScript::messageForResultCode(101).isEmpty());
    EXPECT_TRUE(PDFParsedScript::messageForResultCode(-10000).isEmpty());
}
