/*
 * Checks the pane as a whole: part heights, the frames of its views, act lines, page marks, camera
 * columns and the release of records on teardown. The script is stacked downwards from 30, each
 * part as tall as its line count demands. The camera columns start at 15 and place a mark by the
 * script part it names. Three numbers explain many of the expected frames: 12 points plus 15 per
 * line for a part, 24 for an act line, and a shift of 30 to the right for each camera after the
 * first, called H. The glyph tests need no pane and check the shapes that the columns draw.
 */
#include "linedscript/ShotScriptViewController.h"

#include "PaneHarness.h"
#include "Shared_Classes/Database_Classes/Camera.h"
#include "Shared_Classes/Database_Classes/CameraLine.h"
#include "Shared_Classes/Database_Classes/CameraLinePart.h"
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "linedscript/CameraLineViewController.h"
#include "linedscript/CameraLineViewView.h"
#include "platform/print/ReportFonts.h"
#include "queries/ScriptPartIds.h"
#include "reports/scriptpages/MarkGlyphs.h"
#include "store/Production.h"
#include "support/StatementTrace.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QSet>

#include <gtest/gtest.h>

#include <memory>

using namespace markglyphs;

namespace
{

// The part lives in memory only, with no database row behind it, which is enough for measuring.
std::shared_ptr<ScriptPart> part(qint64 type, const QString& text, const QString& character = {})
{
    auto p = std::make_shared<ScriptPart>();
    p->setPartType(type);
    p->setScriptText(text);
    p->setCharacter(character);
    return p;
}

} // namespace

TEST(LinedScriptMeasure, HeightsFollowTheCourierMeasureUnderEveryLayout)
{
    struct Case {
        qint64 type;
        QString text;
        double height;
    };
    const QString bob = QStringLiteral("BOB");
    // A height is 12 plus 15 per line, so 27 is one line and 42 is two. The pairs stand on either
    // side of each type's wrap width: 60 characters for type 2, 66 for 1, 35 for 3 and 32 for 5.
    // Types 3 and 5 carry a cue, which takes a line of its own, so 35 characters already give 42.
    // An empty text has no lines and leaves the bare 12.
    const Case cases[] = {
        {2, QString(60, u'a'), 27},
        {2, QString(61, u'a'), 42},
        {1, QString(66, u'a'), 27},
        {1, QString(67, u'a'), 42},
        {3, QString(35, u'a'), 42},
        {3, QString(36, u'a'), 57},
        {5, QString(32, u'a'), 42},
        {5, QString(33, u'a'), 57},
        {4, QStringLiteral("DISSOLVE TO BLK"), 27},
        {2, QStringLiteral("one\ntwo"), 42},
        {6, QStringLiteral("ACT ONE"), 24},
        {2, QString(), 12},
    };
    // The same heights are expected under both layouts, so the layout setting must not reach the
    // measure.
    for (const char* layout : {"NORMAL", "TIGHT"}) {
        LinedScriptFixture fixture;
        fixture.production()->setScriptPageLayout(QString::fromLatin1(layout));
        FakeShotWindow window;
        ShotScriptViewController pane(fixture.production(), &window);
        for (const Case& c : cases) {
            const auto p = part(c.type, c.text, c.type == 3 || c.type == 5 ? bob : QString());
            EXPECT_EQ(pane.scriptPartHeight(*p), c.height)
                << layout << " type " << c.type << " " << c.text.size();
        }
        pane.clear();
    }
}

TEST(LinedScriptPane, ExampleSceneLaysOutAtTheDocumentedFrames)
{
    // Ends the test here if the fonts cannot be loaded, before any frame is compared.
    ASSERT_TRUE(ReportFonts::ensureLoaded());
    for (int cameras : {1, 2, 0}) {
        Pane p;
        const ExampleScene e = p.fixture.buildExample(cameras);
        p.open(e.shot, e.take, {e.shotScene});
        // H is 0 for one camera, 30 for two and -30 for none, so the script also moves left when
        // there is no column.
        const int H = 30 * (cameras - 1);
        ASSERT_EQ(p.pane->shotScriptParts().size(), 5u);
        const ScriptTextView* act = p.pane->firstScriptTextViewForSceneID(e.scene);
        ASSERT_TRUE(act);
        // The tops add up: 30 + 24 = 54 for the heading, + 27 = 81 for the action, + 42 = 123 for
        // the dialogue, + 42 = 165 for the closing act line, which ends at 189.
        EXPECT_EQ(act->geometry(), QRect(213 + H, 30, 432, 24));
        EXPECT_EQ(act->text(), QStringLiteral("ACT ONE"));
        // Act lines carry temporary IDs counted down from -1, which keeps them apart from stored
        // parts and from the 0 of the scene numbers.
        EXPECT_EQ(act->scriptPartID(), -1);
        EXPECT_EQ(p.partView(e.heading)->geometry(), QRect(213 + H, 54, 482, 27));
        EXPECT_EQ(p.partView(e.action)->geometry(), QRect(213 + H, 81, 450, 42));
        EXPECT_EQ(p.partView(e.dialogue)->geometry(), QRect(285 + H, 123, 268, 42));
        EXPECT_EQ(p.partView(e.dialogue)->text(), QStringLiteral("           BOB\nThanks."));
        const ScriptTextView* end = p.partView(-2);
        ASSERT_TRUE(end);
        EXPECT_EQ(end->geometry(), QRect(213 + H, 165, 432, 24));
        EXPECT_EQ(end->text(), QStringLiteral("END OF ACT ONE"));
        // The number stands on both sides of the heading and shares its top and height.
        EXPECT_EQ(p.sceneNumberFrames(),
                  (QList<QRect>{QRect(165 + H, 54, 60, 27), QRect(615 + H, 54, 60, 27)}));
        QList<QRect> marks;
        for (const QWidget* mark : p.pane->pageMarkViews())
            marks.append(mark->geometry());
        EXPECT_EQ(marks, (QList<QRect>{QRect(12, 28, 80, 12), QRect(685 + H, 28, 40, 12)}));
        // The pane goes on for 300 below the last line: 189 + 300 = 489.
        EXPECT_EQ(p.pane->view()->size(), QSize(1255 + H, 489));
        EXPECT_EQ(p.pane->cameraLineViews().size(), cameras);
        // The scene numbers stand beside the heading and so add nothing to this sum.
        EXPECT_EQ(p.pane->heightForScene(e.scene), 24 + 27 + 42 + 42 + 24);
        // Every view paints exactly the lines the measure counted.
        for (const ScriptTextView* view : p.pane->scriptTextViews())
            if (view->scriptPartID() != 0) {
                // An act line is 24 tall, less than the 12 + 15 = 27 that the formula gives for
                // one line, so its height is replaced by 27 for the comparison.
                EXPECT_EQ(12 + 15 * view->lines().size(), view->height() == 24 ? 27 : view->height());
            }
    }
}

TEST(LinedScriptPane, EveryPartViewPaintsTheLinesTheMeasureCounted)
{
    Pane p;
    const FullPane f = p.fixture.buildFullPane();
    p.openFull(f);
    ASSERT_EQ(p.pane->shotScriptParts().size(), 12);
    for (const auto& part : p.pane->shotScriptParts()) {
        const ScriptTextView* view = p.partView(part->scriptPartID());
        ASSERT_TRUE(view) << part->scriptPartID();
        // For an act line (24 - 12) / 15 would be cut to 0 in whole numbers, so its single line is
        // given directly.
        const qsizetype measured =
            part->partType() == 6 ? 1 : (qsizetype(p.pane->scriptPartHeight(*part)) - 12) / 15;
        EXPECT_EQ(view->lines().size(), measured) << view->text().toStdString();
        // Wrapping may drop spaces and line breaks where a line ends. With those removed from both
        // sides, the lines must still hold every other character in order.
        EXPECT_EQ(view->lines().join(QString()).remove(u' '),
                  QString(view->text()).remove(u' ').remove(u'\n'));
    }
}

TEST(LinedScriptPane, ShotWithoutScenesLeavesAnEmptyPane)
{
    Pane p;
    const ExampleScene e = p.fixture.buildExample(2);
    p.open(e.shot, e.take, {});
    EXPECT_TRUE(p.pane->scriptTextViews().isEmpty());
    // Two cameras make the width 1255 + 30. With no script, the 30 above the first line and the
    // 300 below the last remain, which gives 330.
    EXPECT_EQ(p.pane->view()->size(), QSize(1285, 330));
}

TEST(LinedScriptPane, FullPaneTextsPairsAndPageMarks)
{
    Pane p;
    const FullPane f = p.fixture.buildFullPane();
    p.open(f.shot, f.takes[0], {f.shotScene1, f.shotScene2});
    const int H = 30;
    // The dual pair: the right half first, at its measured height (an imported part stores 0); the
    // row as tall as the taller half.
    const ScriptTextView* right = p.partView(f.dualRight);
    const ScriptTextView* left = p.partView(f.dualLeft);
    ASSERT_TRUE(right && left);
    // The casts only match the element type that indexOf expects; nothing is changed through them.
    EXPECT_LT(p.pane->scriptTextViews().indexOf(const_cast<ScriptTextView*>(right)),
              p.pane->scriptTextViews().indexOf(const_cast<ScriptTextView*>(left)));
    // The halves are 232 wide with 30 between them: 213 + 232 + 30 = 475.
    EXPECT_EQ(right->geometry(), QRect(475 + H, left->y(), 232, 42));
    EXPECT_EQ(left->geometry(), QRect(213 + H, left->y(), 232, 42));
    // The pair moves the script down once, by 42, and not once for each half.
    EXPECT_EQ(p.partView(f.numbered)->y(), left->y() + 42);
    EXPECT_EQ(p.partView(f.numbered)->text(),
              QStringLiteral("           ALICE  (12)\nIt was always your hat."));
    // Scene 1 opens ACT ONE, scene 2 closes it: act line before 1, end line after 2, none between.
    EXPECT_EQ(p.pane->shotScriptParts().first()->scriptPartID(), -1);
    EXPECT_EQ(p.pane->shotScriptParts().last()->scriptPartID(), -2);
    // An opening act line belongs to the scene it introduces, so it comes before the heading as
    // that scene's first view. Scene 2 has only a closing line and therefore starts with its
    // heading.
    EXPECT_EQ(p.pane->firstScriptTextViewForSceneID(f.scene1)->scriptPartID(), -1);
    EXPECT_EQ(p.pane->firstScriptTextViewForSceneID(f.scene2)->scriptPartID(), f.heading2);
    // Page changes at the transition (page 2) and at the last action (page 3): rule and labels there.
    QList<QRect> rules;
    // The rules are told from the labels by their height of 2.
    for (const QWidget* mark : p.pane->pageMarkViews())
        if (mark->height() == 2)
            rules.append(mark->geometry());
    const int transitionY = p.partView(f.transition1)->y();
    const int lastY = p.partView(f.action2b)->y();
    // Each rule lies 5 above the part that begins the new page. It runs from the left edge to
    // 1235, 50 short of the pane's width of 1285 with two cameras.
    EXPECT_EQ(rules, (QList<QRect>{QRect(0, transitionY - 5, 1235, 2), QRect(0, lastY - 5, 1235, 2)}));
    // Two labels at the top, then a rule and two labels for each of the two page changes.
    EXPECT_EQ(p.pane->pageMarkViews().size(), 2 + 3 * 2);
    // Not selectable: transitions, act lines, scene numbers.
    EXPECT_FALSE(p.partView(f.transition1)->isSelectable());
    EXPECT_FALSE(p.partView(-1)->isSelectable());
    EXPECT_TRUE(p.partView(f.action1)->isSelectable());
    for (const ScriptTextView* view : p.pane->scriptTextViews())
        if (view->scriptPartID() == 0) {
            EXPECT_FALSE(view->isSelectable());
        }
    // The sum takes every view that answers with this scene's ID. The scene number views must not
    // be among them, or their heights would be added although they take no room of their own.
    EXPECT_EQ(p.pane->heightForScene(f.scene2), [&] {
        qint64 sum = 0;
        for (const ScriptTextView* view : p.pane->scriptTextViews())
            if (view->sceneID() == f.scene2)
                sum += view->height();
        return sum;
    }());
}

TEST(LinedScriptPane, ActLinesFollowScriptOrder)
{
    struct Case {
        const char* name;
        int scene; // index into the scenes below
        bool opens, closes;
    };
    // Script order: 1 (ONE), 2 (ONE), 3 (ONE), 4 (TWO alone), 5 (no act), 6 not current.
    const Case cases[] = {{"opens", 0, true, false},   {"middle", 1, false, false},
                          {"closes", 2, false, true},  {"alone", 3, true, true},
                          {"no act", 4, false, false}, {"not current", 5, false, false}};
    for (const Case& c : cases) {
        Pane p;
        QList<qint64> scenes;
        // The sixth scene is in ACT TWO as well but is not current. It must not stop scene 4 from
        // closing that act, and it gets no act lines itself.
        const QString acts[] = {"ACT ONE", "ACT ONE", "ACT ONE", "ACT TWO", "", "ACT TWO"};
        for (int i = 0; i < 6; ++i) {
            scenes.append(p.fixture.addActScene(QString::number(i + 1), i + 1, acts[i], QStringLiteral("1"),
                                                1, i == 5 ? 0 : 1));
            p.fixture.addPart(scenes.last(), 1, 2, QStringLiteral("Action."), QStringLiteral("1"));
        }
        const qint64 shot = p.fixture.addShot(p.fixture.day, QStringLiteral("X"));
        const qint64 shotScene = p.fixture.addShotScene(shot, scenes[c.scene], 1);
        // The shot holds a single scene, so whether an act opens or closes there has to be worked
        // out from the production's other scenes.
        p.open(shot, 0, {shotScene});
        const auto& parts = p.pane->shotScriptParts();
        ASSERT_FALSE(parts.isEmpty()) << c.name;
        // Type 6 is an act line. The scene has just one action part, so a type 6 part at the front
        // or back shows on which side a line was added.
        EXPECT_EQ(parts.first()->partType() == 6, c.opens) << c.name;
        EXPECT_EQ(parts.last()->partType() == 6, c.closes) << c.name;
        if (c.opens && c.closes) {
            EXPECT_EQ(parts.last()->scriptPartID(), -2);
        }
        // The next temporary ID is one below the lowest in use: -1 without act lines, -2 with one
        // and -3 with both.
        EXPECT_EQ(tempScriptPartID(parts), c.opens && c.closes ? -3 : (c.opens || c.closes ? -2 : -1));
    }
}

TEST(LinedScriptPane, OmittedSceneShowsOmittedAfterTheCue)
{
    Pane p;
    // The final 0 makes the scene not current. Its speech is then shown as OMITTED under the cue,
    // although the stored text is still Gone.
    const qint64 scene = p.fixture.addActScene(QStringLiteral("9"), 1, QString(), QStringLiteral("1"), 0);
    const qint64 speech =
        p.fixture.addPart(scene, 1, 3, QStringLiteral("Gone."), QStringLiteral("1"), QStringLiteral("BOB"));
    const qint64 shot = p.fixture.addShot(p.fixture.day, QStringLiteral("9"));
    p.open(shot, 0, {p.fixture.addShotScene(shot, scene, 1)});
    EXPECT_EQ(p.partView(speech)->text(), QStringLiteral("           BOB\nOMITTED"));
}

TEST(LinedScriptPane, KeysAndPasteChangeNothing)
{
    Pane p;
    const ExampleScene e = p.fixture.buildExample(1);
    p.open(e.shot, e.take, {e.shotScene});
    ScriptTextView* view = p.partView(e.action);
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    const QString before = view->text();
    int changes = 0;
    QObject::connect(view, &ScriptTextView::selectionChanged, [&] { ++changes; });
    // A plain letter and the platform's own paste shortcut go straight to the view, so the test
    // does not depend on focus.
    for (const QKeySequence& keys : {QKeySequence(QStringLiteral("x")), QKeySequence(QKeySequence::Paste)}) {
        QKeyEvent press(QEvent::KeyPress, keys[0].key(), keys[0].keyboardModifiers(), keys.toString());
        QApplication::sendEvent(view, &press);
    }
    EXPECT_EQ(view->text(), before);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("kept"));
    // Setting the same range twice must emit once. The counter has run since before the two keys
    // above, so a total of 1 also shows that they did not touch the selection.
    view->setSelection({0, 4});
    view->setSelection({0, 4});
    EXPECT_EQ(changes, 1);
    QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
    QApplication::sendEvent(view, &copy);
    EXPECT_EQ(QApplication::clipboard()->text(), before.left(4));
    // Readiness is set by hand, without the setting or a mouse move, so that Escape has something
    // to clear.
    p.pane->setReadyForAction(true);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(view, &escape);
    EXPECT_FALSE(p.pane->readyForAction());
}

TEST(LinedScriptColumns, ThreeCamerasStandThirtyPointsApart)
{
    Pane p;
    const ExampleScene e = p.fixture.buildExample(3);
    p.open(e.shot, e.take, {e.shotScene});
    ASSERT_EQ(p.pane->cameraLineViews().size(), 3);
    // QRect::bottom() is one less than top plus height, so the added 1 gives the real edge. The
    // closing line ends at 189, which makes a column starting at 15 exactly 174 tall.
    const int h = p.partView(-2)->geometry().bottom() + 1 - 15;
    // Each column starts 30 further right and is 30 narrower, so all three reach across the script
    // and end at 780.
    const QRect expected[] = {QRect(155, 15, 625, h), QRect(185, 15, 595, h), QRect(215, 15, 565, h)};
    const QObjectList children = p.pane->view()->children();
    for (int i = 0; i < 3; ++i) {
        CameraLineViewView* column = p.pane->cameraLineViews()[i]->view();
        EXPECT_EQ(column->geometry(), expected[i]);
        // Qt paints later children over earlier ones and gives the topmost the mouse. The wide
        // columns must therefore come before the text views, or they would cover the script.
        for (const ScriptTextView* view : p.pane->scriptTextViews())
            EXPECT_LT(children.indexOf(column), children.indexOf(const_cast<ScriptTextView*>(view)));
    }
    // Two cameras beyond the first shift the script by 60: 213 + 60 = 273.
    EXPECT_EQ(p.partView(e.heading)->x(), 273);
}

TEST(LinedScriptColumns, LineChoiceAndDeletingMarks)
{
    // The current take's line beats the take-less one; without either a line is stored.
    Pane p;
    const ExampleScene e = p.fixture.buildExample(2);
    // The first camera now has a line with the open take beside its take-less one, while the
    // second camera loses its line in the next statement.
    const qint64 takeLine = p.fixture.addCameraLine(e.cameras[0], e.take);
    p.fixture.exec(QStringLiteral("DELETE FROM tblCameraLine WHERE CameraLineID = %1").arg(e.lines[1]));
    // One mark on each of the first camera's two lines, so that the deletion can be seen to reach
    // the shown line alone.
    p.fixture.addMark(e.lines[0], e.scene, e.action, {1, 0.5, 60});
    p.fixture.addMark(takeLine, e.scene, e.action, {1, 0.5, 60});
    p.open(e.shot, e.take, {e.shotScene});
    const auto& columns = p.pane->cameraLineViews();
    EXPECT_EQ(columns[0]->cameraLine()->cameraLineID(), takeLine);
    // A key above takeLine, the last one added by the test, shows that this line was stored when
    // the pane was opened.
    EXPECT_GT(columns[1]->cameraLine()->cameraLineID(), takeLine);
    EXPECT_EQ(columns[1]->currentTakeNumber(), 1);
    EXPECT_EQ(columns[1]->clipNumber(), QString());
    EXPECT_EQ(
        p.fixture
            .value(QStringLiteral("SELECT COUNT(*) FROM tblCameraLine WHERE CameraID = ?"), {e.cameras[1]})
            .toInt(),
        1);
    p.pane->deleteCameraLineParts();
    EXPECT_EQ(p.fixture
                  .value(QStringLiteral("SELECT COUNT(*) FROM tblCameraLinePart WHERE CameraLineID = ?"),
                         {takeLine})
                  .toInt(),
              0);
    // The mark that is left belongs to the take-less line, which the pane passed over.
    EXPECT_EQ(p.fixture.value(QStringLiteral("SELECT COUNT(*) FROM tblCameraLinePart")).toInt(), 1);
    EXPECT_TRUE(columns[0]->cameraLine()->cameraLineParts().isEmpty());
}

TEST(MarkGlyphs, GlyphsGiveTheirStrokesAndTexts)
{
    using Points = QList<QPointF>;
    // Keeps one list of points per stroke, so the checks cover the order of the strokes as well as
    // their points.
    const auto points = [](const Glyphs& g) {
        QList<Points> all;
        for (const Stroke& s : g.strokes)
            all.append(s.points);
        return all;
    };
    EXPECT_EQ(
        points(header(QStringLiteral("A"))),
        (QList<Points>{{{0, 0}, {20, 0}}, {{0, 0}, {0, 14}}, {{0, 14}, {20, 14}}, {{20, 0}, {20, 14}}}));
    EXPECT_EQ(header(QStringLiteral("A")).texts.first().rect, QRectF(1, 0, 19, 15));
    // For a column 174 tall the bar lies at 173, the last row inside it.
    EXPECT_EQ(points(bottomBar(174)), (QList<Points>{{{0, 173}, {9, 173}}}));
    EXPECT_EQ(points(rails(15, 173)), (QList<Points>{{{0, 15}, {0, 173}}, {{9, 15}, {9, 173}}}));
    // The walk swings between 7 and 2 around the middle at 5, going down 2 at each step, and
    // returns to 5 at its lower end.
    EXPECT_EQ(points(squiggle(100, 110)),
              (QList<Points>{{{5, 100}, {7, 102}, {5, 104}, {2, 106}, {5, 108}, {7, 110}, {5, 110}}}));
    // Only the turning points at the two sides, x 0 and 10, are collected. Between 100 and 120
    // they fall at 105 and 115, half a swing apart.
    QSet<double> sideYs;
    for (const Points& chain : points(wildTrack(100, 120)))
        for (const QPointF& point : chain)
            if (point.x() == 0 || point.x() == 10)
                sideYs.insert(point.y());
    EXPECT_EQ(sideYs, (QSet<double>{105, 115}));
    // The tick runs from 4 above the given height to 4 below it, so 200 gives 196 to 204, and the
    // number's box starts 10 above.
    const Glyphs start = takeStart(200, 3);
    EXPECT_EQ(points(start), (QList<Points>{{{0, 196}, {19, 204}}}));
    EXPECT_EQ(start.texts.first().rect, QRectF(10, 190, 20, 10));
    EXPECT_EQ(start.texts.first().text, QStringLiteral("3"));
    // A number of 1 is left unwritten; numbering shows from 2 on.
    EXPECT_TRUE(eyeLineLeft(50, 1).texts.isEmpty());
    EXPECT_EQ(eyeLineLeft(50, 2).texts.first().text, QStringLiteral("2"));
    const Glyphs dontUseRange = dontUse(300, 340, 1);
    EXPECT_EQ(points(dontUseRange),
              (QList<Points>{
                  {{0, 300}, {9, 300}}, {{0, 300}, {9, 340}}, {{9, 300}, {0, 340}}, {{0, 340}, {9, 340}}}));
    EXPECT_EQ(dontUseRange.strokes.first().color, QColor(Qt::red));
    EXPECT_EQ(letterForIndex(0), QStringLiteral("a"));
    EXPECT_EQ(letterForIndex(25), QStringLiteral("z"));
    // After z the letters continue with two places: 26 is aa and 27 is ab.
    EXPECT_EQ(letterForIndex(26), QStringLiteral("aa"));
    EXPECT_EQ(letterForIndex(27), QStringLiteral("ab"));
}

TEST(MarkGlyphs, TilesOfLongWalksAddUpToTheWholeStrokes)
{
    // Long squiggles and wild tracks, in opaque and translucent colours and at whole and half
    // point offsets, painted tile by tile as a pane is painted: every tile shows what stroking
    // each walk whole shows.
    Glyphs glyphs = shifted(squiggle(3.5, 1900, QStringLiteral("a")), 11, QColor(200, 0, 0));
    glyphs.append(shifted(wildTrack(40, 1700), 30, QColor(0, 0, 200)));
    // Half transparent, so a walk painted in overlapping pieces would show: the overlap would be
    // blended twice and come out darker than in a single stroke.
    glyphs.append(shifted(lineSquiggle(15, 1500), 50, QColor(0, 120, 0, 128)));
    glyphs.append(shifted(squiggle(20, 1800), 70.5, QColor(0, 0, 0)));
    glyphs.append(shifted(wildTrack(7, 1990), 90, QColor(90, 90, 0)));
    const QSize size(120, 2000);

    QImage whole(size, QImage::Format_ARGB32_Premultiplied);
    whole.fill(Qt::white);
    {
        QPainter painter(&whole);
        for (const Stroke& stroke : glyphs.strokes) {
            painter.setPen(QPen(stroke.color, 1));
            painter.drawPolyline(stroke.points.constData(), int(stroke.points.size()));
        }
    }
    for (const int tileHeight : {333, 800}) {
        SCOPED_TRACE(tileHeight);
        // This image needs no fill, since the opaque tiles cover every row of it.
        QImage tiled(size, QImage::Format_ARGB32_Premultiplied);
        QImage tile(size.width(), tileHeight, QImage::Format_ARGB32_Premultiplied);
        // With 333 rows to a tile the seventh starts at 1998 and has only two rows inside the
        // image; the copy cuts off the rest. With 800 the third starts at 1600.
        for (int y = 0; y < size.height(); y += tileHeight) {
            tile.fill(Qt::white);
            QPainter painter(&tile);
            // The glyphs keep their full coordinates and the painter is moved instead. The clip is
            // set after the move, so it is read in the same coordinates as the exposed rectangle.
            painter.translate(0, -y);
            const QRect exposed(0, y, size.width(), tileHeight);
            painter.setClipRect(exposed);
            paint(painter, glyphs, exposed);
            // Painting on the tile has to be finished before the tile is read as the source of the
            // copy.
            painter.end();
            QPainter copy(&tiled);
            copy.drawImage(0, y, tile);
        }
        // The texts go onto a copy, so that whole still holds nothing but strokes for the next
        // tile height.
        QImage wholeStrokes = whole;
        {
            // The texts are painted over the strokes only by paint().
            QPainter painter(&wholeStrokes);
            paint(painter, Glyphs{{}, glyphs.texts}, QRectF());
        }
        EXPECT_EQ(tiled, wholeStrokes);
    }
}

namespace
{

QList<QList<QPointF>> strokesOf(const Glyphs& glyphs)
{
    QList<QList<QPointF>> all;
    for (const Stroke& s : glyphs.strokes)
        all.append(s.points);
    return all;
}

} // namespace

TEST(LinedScriptColumns, ColumnDrawsItsMarksFromTheirParts)
{
    using Points = QList<QPointF>;
    Pane p;
    const ExampleScene e = p.fixture.buildExample(1);
    // The mark sits at half the height of the action part. That is 81 + 42 / 2 = 102 in the pane
    // and, less the column's top of 15, 87 in the column.
    p.fixture.addMark(e.lines[0], e.scene, e.action, {1, 0.5, 87});
    p.open(e.shot, e.take, {e.shotScene});
    CameraLineViewView* column = p.pane->cameraLineViews()[0]->view();
    ASSERT_EQ(column->height(), 174);
    // The new variable hides the function of the same name even inside its own initialiser, so the
    // call has to be qualified.
    const QList<Points> header = strokesOf(markglyphs::header(QString())) + strokesOf(bottomBar(174));
    // Above the mark two rails run from the header's lower edge to 87. A bar crosses at the mark,
    // and below it a single line runs down to 173, the last row. The comparison also fixes the
    // order of the strokes.
    const QList<Points> expected =
        header +
        QList<Points>{{{0, 15}, {0, 87}}, {{9, 15}, {9, 87}}, {{0, 87}, {10, 87}}, {{5, 87}, {5, 173}}};
    EXPECT_EQ(strokesOf(column->drawCameraLine()), expected);

    // An end line at the dialogue's middle stops the line there and opens the channel below.
    p.fixture.addMark(e.lines[0], e.scene, e.dialogue, {4, 0.5, 129});
    // No part view has the ID 9999, so only the column's offset of 15 is left of the position and
    // the stored 1 is not used. The tick of this mark then runs from -15 - 4 = -19 to -15 + 4 =
    // -11.
    p.fixture.addMark(e.lines[0], e.scene, 9999, {6, 0.5, 1});
    p.pane->refreshView();
    // The column is fetched again after the refresh, since the pointer taken before may belong to
    // a view that the refresh replaced.
    column = p.pane->cameraLineViews()[0]->view();
    const QList<Points> drawn = strokesOf(column->drawCameraLine());
    EXPECT_TRUE(drawn.contains(Points{{5, 87}, {5, 129}}));
    EXPECT_TRUE(drawn.contains(Points{{0, 129}, {10, 129}}));
    EXPECT_TRUE(drawn.contains(Points{{0, 129}, {0, 173}}));
    // The mark on a part without a view draws at -15.
    EXPECT_TRUE(drawn.contains(Points{{0, -19}, {19, -11}}));
}

TEST(LinedScriptColumns, LinkLettersFollowColumnOrderAndSitAtTheLinkPoint)
{
    Pane p;
    const ExampleScene e = p.fixture.buildExample(2);
    // The last three values name the linked part and a point within it, here 40 across and 20 down
    // in the action part.
    p.fixture.addMark(e.lines[0], e.scene, e.action, {1, 0.2, 70, 0, e.action, 40, 20});
    p.fixture.addMark(e.lines[0], e.scene, e.dialogue, {4, 0.5, 129, 0, e.dialogue, 10, 5});
    p.fixture.addMark(e.lines[1], e.scene, e.action, {1, 0.5, 87, 0, e.heading, 5, 5});
    p.open(e.shot, e.take, {e.shotScene});
    QStringList letters;
    for (const auto& mark : p.pane->cameraLinePartsWithLink())
        letters.append(p.pane->letterForLinkedPart(mark.get()));
    // Both marks of the first column get their letters before the second column's mark gets c,
    // although that one links to the heading, which stands higher in the script.
    EXPECT_EQ(letters, (QStringList{"a", "b", "c"}));
    const Glyphs drawn = p.pane->cameraLineViews()[0]->view()->drawCameraLine();
    const int H = 30;
    bool found = false;
    for (const markglyphs::Text& text : drawn.texts)
        if (text.text == QLatin1String("a") && text.font.pixelSize() == 9) {
            // Across, the link point is at 213 + 30 + 40 = 283 in the pane. Less the column's left
            // edge of 155 and half the letter's width of 10, that is 123. Down, it is 81 + 20 - 22
            // = 79, where 15 of the 22 are the column's top.
            EXPECT_EQ(text.rect, QRectF(213 + H + 40 - 155 - 5, 81 + 20 - 22, 10, 12));
            EXPECT_EQ(text.color, QColor(Qt::red));
            found = true;
        }
    EXPECT_TRUE(found);
}

TEST(LinedScriptPane, TeardownGivesEveryRecordBackAndPaintingRunsNoSql)
{
    Pane p;
    const FullPane f = p.fixture.buildFullPane();
    Production* store = p.fixture.production();
    // What the test itself holds, so the records stay cached and their counts can be read.
    QList<std::shared_ptr<ScriptPart>> parts;
    store->retainScriptParts(parts, f.scene1);
    store->retainScriptParts(parts, f.scene2);
    QList<std::shared_ptr<Camera>> cameras;
    store->retainCamerasForShotID(cameras, f.shot);
    QList<std::shared_ptr<CameraLine>> lines;
    for (const auto& camera : cameras)
        store->retainCameraLines(lines, camera->cameraID());
    // The counts are read after the test's own retains and before the pane exists, so they are the
    // level to which clear() has to return.
    QList<std::pair<BaseDatabaseObject*, qint64>> counts;
    for (const auto& record : parts)
        counts.append({record.get(), record->userCount()});
    for (const auto& record : cameras)
        counts.append({record.get(), record->userCount()});
    for (const auto& record : lines)
        counts.append({record.get(), record->userCount()});

    p.window.load(store, f.shot, f.takes[0], {f.shotScene1, f.shotScene2});
    p.pane = std::make_unique<ShotScriptViewController>(store, &p.window);
    p.window.setWidget(p.pane->view());
    p.pane->refreshView();
    // The second refresh must release what the first one retained. Otherwise the count checked
    // next would be two above the start instead of one.
    p.pane->refreshView();
    EXPECT_EQ(parts.first()->userCount(), counts.first().second + 1);
    {
        // The trace covers this block alone. Resizing and grabbing make the pane paint, and that
        // has to work from the records that refreshView() loaded.
        StatementTrace trace(p.fixture.db());
        p.window.resize(1300, 900);
        (void)p.window.grab();
        EXPECT_TRUE(trace.statements().isEmpty()) << trace.statements().join(u'\n').toStdString();
    }
    // The harness destructor calls clear() once more, so it also has to work on a pane that is
    // already empty.
    p.pane->clear();
    for (const auto& [record, before] : counts)
        EXPECT_EQ(record->userCount(), before);
    // The test gives up its own holds last, because they keep the records alive while the counts
    // above are read.
    store->releaseScriptParts(parts, false);
    store->releaseCameraLines(lines, false);
    store->releaseCameras(cameras, false);
    EXPECT_TRUE(p.pane->view()->findChildren<QWidget*>().isEmpty());
    EXPECT_EQ(p.pane->shotWindowDelegate(), nullptr);
}

TEST(LinedScriptPane, Screenshot)
{
    Pane p;
    const FullPane f = p.fixture.buildFullPane();
    p.open(f.shot, f.takes[0], {f.shotScene1, f.shotScene2});
    p.window.resize(1300, 900);
    p.window.show();
    const QImage image = p.window.grab().toImage();
    QDir().mkpath(QStringLiteral(CORVINA_SCREENSHOT_DIR));
    // The directory macro is a string literal, so the compiler joins it with the file name into
    // one path.
    EXPECT_TRUE(image.save(QStringLiteral(CORVINA_SCREENSHOT_DIR "/lined-script-pane.png")));
    QSet<QRgb> colours;
    // Every second pixel in both directions is enough to tell a painted pane from a blank one.
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    EXPECT_GT(colours.size(), 2);
    // Each column's header box: all four sides drawn dark, the camera letter inside.
    const auto dark = [&](QPoint point) { return qGray(image.pixel(point)) < 128; };
    for (CameraLineViewController* column : p.pane->cameraLineViews()) {
        // The column's corner in window points is used directly as an image pixel, which holds at
        // a device pixel ratio of 1.
        const QPoint corner = column->view()->mapTo(&p.window, QPoint(0, 0));
        int top = 0, bottom = 0, left = 0, right = 0, inside = 0;
        for (int x = 0; x <= 20; ++x) {
            top += dark(corner + QPoint(x, 0));
            bottom += dark(corner + QPoint(x, 14));
        }
        for (int y = 0; y <= 14; ++y) {
            left += dark(corner + QPoint(0, y));
            right += dark(corner + QPoint(20, y));
        }
        for (int y = 2; y <= 12; ++y)
            for (int x = 2; x <= 18; ++x)
                inside += dark(corner + QPoint(x, y));
        // Top and bottom are sampled at 21 points and the sides at 15, so two points of each may
        // be light without failing the check.
        EXPECT_GE(top, 19);
        EXPECT_GE(bottom, 19);
        EXPECT_GE(left, 13);
        EXPECT_GE(right, 13);
        // The inside covers 17 by 11 points, 187 in all. More than 4 dark ones mean that a letter
        // is there, and fewer than 93 mean that the box is not simply filled.
        EXPECT_GT(inside, 4);
        EXPECT_LT(inside, 17 * 11 / 2);
    }
}
