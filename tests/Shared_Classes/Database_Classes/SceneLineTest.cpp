// The drawings over a lined-script page and over an attachment (SceneLine, SceneArrow,
// AttachmentLine, AttachmentArrow): defaults, unchanged saves, real setters, the layer, the
// as-loaded texts and the XML.
#include "Shared_Classes/Database_Classes/SceneLine.h"

#include "Shared_Classes/Database_Classes/AttachmentArrow.h"
#include "Shared_Classes/Database_Classes/AttachmentLine.h"
#include "Shared_Classes/Database_Classes/SceneArrow.h"
#include "support/RecordStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using recordtest::Store;

namespace
{

// One stored drawing of each kind under key 1 (the line with a colour, the arrow with ends and a
// note), for the tests that load them.
void addDrawings(Store& store)
{
    // 0.75 has an exact value both as the double in the file and as a float, so the ratio can be
    // read and set again without a rounding difference that would look like a change.
    store.add(QStringLiteral("tblSceneLine"),
              {{QStringLiteral("SceneLineID"), 1},
               {QStringLiteral("SceneID"), 7},
               {QStringLiteral("Percentages"), QStringLiteral("0.1,0.2;0.3,0.4")},
               {QStringLiteral("Color"), QStringLiteral("255|0|0|255")},
               {QStringLiteral("DrawnRatio"), 0.75}});
    store.add(QStringLiteral("tblSceneArrow"), {{QStringLiteral("SceneArrowID"), 1},
                                                {QStringLiteral("End1HorizontalPercentage"), 10.0},
                                                {QStringLiteral("DrawnRatio"), 0.75},
                                                {QStringLiteral("DrawnInSection"), 2},
                                                {QStringLiteral("NOTE"), QStringLiteral("look")}});
    store.add(QStringLiteral("tblAttachmentLine"),
              {{QStringLiteral("AttachmentLineID"), 1}, {QStringLiteral("DrawnRatio"), 0.75}});
    store.add(QStringLiteral("tblAttachmentArrow"),
              {{QStringLiteral("AttachmentArrowID"), 1}, {QStringLiteral("DrawnRatio"), 0.75}});
}

// Hides the record class behind one function type, so that a single loop can run the same steps
// over all four kinds of drawing.
struct DrawingCase {
    const char* name;
    // Loads drawing 1, runs the step on its drawn ratio and, when asked, saves; answers whether the
    // step left it dirty.
    std::function<bool(Production*, const std::function<void(float&)>&, bool save)> run;
};

// The getter and setter come in as member pointers, so R needs no common base class. R must have a
// constructor taking key and production, isDirty() and save().
template <class R>
DrawingCase drawingCase(const char* name, void (R::*setDrawnRatio)(float), float (R::*drawnRatio)() const)
{
    // The member pointers are captured by value because the returned lambda outlives this call and
    // lives on in drawingCases.
    return {name,
            [setDrawnRatio, drawnRatio](Production* p, const std::function<void(float&)>& step, bool save) {
                // A new object is loaded on each run, so one step does not see what an earlier one
                // did in memory.
                R drawing(1, p);
                float value = (drawing.*drawnRatio)();
                // The step edits a copy of the held ratio, and the setter is then called in any
                // case. An empty step thus means setting the value that is already there.
                step(value);
                (drawing.*setDrawnRatio)(value);
                // Must be read before the save, which would clear the mark.
                const bool dirty = drawing.isDirty();
                if (save)
                    drawing.save();
                return dirty;
            }};
}

// Filled during static initialisation, before a test has opened a file. That works because the
// entries hold just names and functions; the production is passed in on each run.
const DrawingCase drawingCases[] = {
    drawingCase<SceneLine>("SceneLine", &SceneLine::setDrawnRatio, &SceneLine::drawnRatio),
    drawingCase<SceneArrow>("SceneArrow", &SceneArrow::setDrawnRatio, &SceneArrow::drawnRatio),
    drawingCase<AttachmentLine>("AttachmentLine", &AttachmentLine::setDrawnRatio,
                                &AttachmentLine::drawnRatio),
    drawingCase<AttachmentArrow>("AttachmentArrow", &AttachmentArrow::setDrawnRatio,
                                 &AttachmentArrow::drawnRatio),
};

} // namespace

TEST(DrawingDefaults, ArrowsAreOpaqueBlackLinesHaveNoColourAndCopiesAreAbsent)
{
    // The four numbers of a colour are separated by bars. Arrows start with a full colour text,
    // whereas lines start with an empty one.
    EXPECT_EQ(SceneArrow().color(), record::Text(QStringLiteral("0|0|0|255")));
    EXPECT_EQ(AttachmentArrow().color(), record::Text(QStringLiteral("0|0|0|255")));
    EXPECT_EQ(SceneLine().color(), record::Text(QString()));
    EXPECT_EQ(AttachmentLine().color(), record::Text(QString()));
    EXPECT_EQ(SceneLine().percentages(), record::Text(QString()));
    EXPECT_EQ(SceneArrow().note(), record::Text(QString()));

    // An absent text is not the same as an empty one: the current values above start as empty
    // text, while the as-loaded copies are nullopt until a row has been read.
    EXPECT_EQ(SceneLine().color_OV(), std::nullopt);
    EXPECT_EQ(SceneLine().percentages_OV(), std::nullopt);
    EXPECT_EQ(SceneArrow().color_OV(), std::nullopt);
    EXPECT_EQ(SceneArrow().note_OV(), std::nullopt);
    EXPECT_EQ(AttachmentLine().percentages_OV(), std::nullopt);
    EXPECT_EQ(AttachmentArrow().color_OV(), std::nullopt);

    Store store;
    // The store has no row with key 40. Such a load must leave the defaults as they are, so an
    // arrow stays opaque black and the as-loaded copy stays absent.
    EXPECT_EQ(SceneArrow(40, store.production()).color(), record::Text(QStringLiteral("0|0|0|255")));
    EXPECT_EQ(AttachmentArrow(40, store.production()).color(), record::Text(QStringLiteral("0|0|0|255")));
    EXPECT_EQ(SceneLine(40, store.production()).color(), record::Text(QString()));
    EXPECT_EQ(SceneLine(40, store.production()).color_OV(), std::nullopt);
}

TEST(DrawingLoad, TheAsLoadedCopiesHoldTheRow)
{
    Store store;
    addDrawings(store);
    // The loaded values are checked through the _OV getters, which no setter has touched here.
    const SceneLine line(1, store.production());
    EXPECT_EQ(line.color_OV(), record::Text(QStringLiteral("255|0|0|255")));
    EXPECT_EQ(line.percentages_OV(), record::Text(QStringLiteral("0.1,0.2;0.3,0.4")));
    EXPECT_FLOAT_EQ(line.drawnRatio_OV(), 0.75f);
    const SceneArrow arrow(1, store.production());
    EXPECT_EQ(arrow.note_OV(), record::Text(QStringLiteral("look")));
    EXPECT_EQ(arrow.drawnInSection_OV(), 2);
    EXPECT_FALSE(arrow.isDirty());
}

TEST(DrawingSave, UnchangedDrawingsWriteNothing)
{
    // A unit file with a MaxID of 10 would log a change to key 1, so the empty log at the end
    // shows that nothing was changed and not that logging was off.
    Store store(testdb::Kind::UnitFile);
    addDrawings(store);
    for (const char* table : {"tblSceneLine", "tblSceneArrow", "tblAttachmentLine", "tblAttachmentArrow"})
        store.setMaxID(QString::fromLatin1(table), 10);
    // The empty step sets the ratio to the value it already has and the last argument asks for a
    // save, so this covers the setter and the save together.
    for (const DrawingCase& c : drawingCases)
        EXPECT_FALSE(c.run(
            store.production(), [](float&) {}, true))
            << c.name;
    using S = ProductionStatement;
    // A null slot shows that the save of a clean drawing stopped before preparing its UPDATE, and
    // not merely that it wrote equal values.
    for (const S slot : {S::sceneLine_save_statement, S::sceneArrow_save_statement,
                         S::attachmentLine_save_statement, S::attachmentArrow_save_statement})
        EXPECT_EQ(store.production()->statement(slot), nullptr)
            << Production::statementName(slot).toStdString();
    EXPECT_TRUE(store.changeRows().isEmpty());
}

TEST(DrawingSetters, TheHeldRatioStaysCleanAnotherOrANaNDirties)
{
    Store store;
    addDrawings(store);
    // The first step turns 0.75 into 1.25. NaN compares unequal to every number, itself included,
    // so setting it counts as a change.
    const std::pair<const char*, std::function<void(float&)>> steps[] = {
        {"different", [](float& v) { v += 0.5f; }},
        {"NaN", [](float& v) { v = std::numeric_limits<float>::quiet_NaN(); }},
    };
    for (const DrawingCase& c : drawingCases) {
        // Nothing is saved in this test, so the stored ratio is still 0.75 for each later run.
        EXPECT_FALSE(c.run(
            store.production(), [](float&) {}, false))
            << c.name;
        for (const auto& [name, step] : steps)
            EXPECT_TRUE(c.run(store.production(), step, false)) << c.name << " " << name;
    }
}

TEST(DrawingLayer, NeitherTheLayerNorItsShowingMarksTheDrawing)
{
    SceneLine line;
    SceneArrow arrow;
    // The layer is held as a shared pointer to void, so an int serves as well as a real layer.
    const auto layer = std::make_shared<int>(1);
    line.setLayer(layer);
    line.setLayerShowing(true);
    arrow.setLayer(layer);
    arrow.setLayerShowing(true);
    // The layer and its showing are state in memory and not columns, so setting them must not
    // cause a save.
    EXPECT_FALSE(line.isDirty());
    EXPECT_FALSE(arrow.isDirty());
    // The cast gives both sides of the comparison the same type; it still points to the same int.
    EXPECT_EQ(line.layer(), std::static_pointer_cast<void>(layer));
    EXPECT_EQ(SceneLine().layer(), nullptr);
    EXPECT_FALSE(SceneArrow().layerShowing());
}

TEST(DrawingXml, TheLineCarriesEachValueInItsOwnElement)
{
    SceneLine line;
    // The ids differ from one another, so an exchange of, say, scene 7 and shot 12 would show in
    // the text.
    line.setSceneLineID(4);
    line.setSceneID(7);
    line.setIncludeOnLinedScriptFlag(1);
    line.setScriptRevisionID(3);
    line.setShotID(12);
    line.setDrawnInSection(2);
    line.setCameraSectionCamera(1);
    line.setDrawnRatio(12.5f);
    // The percentages and the colour were not set, yet their elements are written, empty, and keep
    // their places in the order.
    EXPECT_EQ(
        line.xml(),
        QStringLiteral("<SCENELINEID>4</SCENELINEID><SCENEID>7</SCENEID><PERCENTAGES></PERCENTAGES>"
                       "<COLOR></COLOR><DRAWNRATIO>12.500000</DRAWNRATIO>"
                       "<INCLUDEONLINEDSCRIPTFLAG>1</INCLUDEONLINEDSCRIPTFLAG>"
                       "<SCRIPTREVISIONID>3</SCRIPTREVISIONID><SHOTID>12</SHOTID>"
                       "<DRAWNINSECTION>2</DRAWNINSECTION><CAMERASECTIONCAMERA>1</CAMERASECTIONCAMERA>"));
}

TEST(DrawingXml, ArrowsWriteTheirEndsWithSixDecimalsAndEscapeTheNote)
{
    SceneArrow arrow;
    arrow.setSceneArrowID(2);
    // The "<" has to come out as &lt;, or it would open a new element inside the note.
    arrow.setNote(QStringLiteral("a<b"));
    // Fields that were not set are written too: numbers as 0, floats as 0.000000 and the colour
    // with its opaque black default.
    EXPECT_EQ(arrow.xml(),
              QStringLiteral("<SCENEARROWID>2</SCENEARROWID><SCENEID>0</SCENEID>"
                             "<END1HORIZONTALPERCENTAGE>0.000000</END1HORIZONTALPERCENTAGE>"
                             "<END1VERTICALPERCENTAGE>0.000000</END1VERTICALPERCENTAGE>"
                             "<END2HORIZONTALPERCENTAGE>0.000000</END2HORIZONTALPERCENTAGE>"
                             "<END2VERTICALPERCENTAGE>0.000000</END2VERTICALPERCENTAGE>"
                             "<COLOR>0|0|0|255</COLOR><DRAWNRATIO>0.000000</DRAWNRATIO>"
                             "<INCLUDEONLINEDSCRIPTFLAG>0</INCLUDEONLINEDSCRIPTFLAG>"
                             "<SCRIPTREVISIONID>0</SCRIPTREVISIONID><SHOTID>0</SHOTID>"
                             "<DRAWNINSECTION>0</DRAWNINSECTION><CAMERASECTIONCAMERA>0</CAMERASECTIONCAMERA>"
                             "<NOTE>a&lt;b</NOTE>"));

    AttachmentArrow onAttachment;
    onAttachment.setAttachmentArrowID(3);
    onAttachment.setAttachmentID(8);
    // 25 and 50 differ, so a mix-up of horizontal and vertical would show, and the zeros of the
    // second end would reveal values written to the wrong end.
    onAttachment.setEnd1HorizontalPercentage(25.0f);
    onAttachment.setEnd1VerticalPercentage(50.0f);
    EXPECT_EQ(onAttachment.xml(),
              QStringLiteral("<ATTACHMENTARROWID>3</ATTACHMENTARROWID><ATTACHMENTID>8</ATTACHMENTID>"
                             "<END1HORIZONTALPERCENTAGE>25.000000</END1HORIZONTALPERCENTAGE>"
                             "<END1VERTICALPERCENTAGE>50.000000</END1VERTICALPERCENTAGE>"
                             "<END2HORIZONTALPERCENTAGE>0.000000</END2HORIZONTALPERCENTAGE>"
                             "<END2VERTICALPERCENTAGE>0.000000</END2VERTICALPERCENTAGE>"
                             "<COLOR>0|0|0|255</COLOR><DRAWNRATIO>0.000000</DRAWNRATIO>"));

    AttachmentLine line;
    line.setAttachmentLineID(5);
    // The comma inside the percentages needs no escaping and passes through as it is.
    line.setPercentages(QStringLiteral("1,2"));
    EXPECT_EQ(
        line.xml(),
        QStringLiteral("<ATTACHMENTLINEID>5</ATTACHMENTLINEID><ATTACHMENTID>0</ATTACHMENTID>"
                       "<PERCENTAGES>1,2</PERCENTAGES><COLOR></COLOR><DRAWNRATIO>0.000000</DRAWNRATIO>"));
}
