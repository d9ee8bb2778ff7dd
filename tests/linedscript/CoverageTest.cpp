/*
 * Tests how the camera lines of other shots covering the same scenes are collected, placed side by
 * side and drawn. The tests that open a pane first fill the fixture's database, then open it on
 * one shot. They read rows straight from getCoverage(), or switch coverage on and read the rows
 * and drawings the view then holds. Data has to be in place before the pane opens; the test that
 * changes it later closes the pane and drops the production first.
 */
#include "PaneHarness.h"
#include "queries/SceneCoverage.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "support/StatementTrace.h"

#include <gtest/gtest.h>

namespace
{

// Another shot of scene 1 with one camera whose setting has the shot look, one keeper take and a
// line with the marks; a negative look leaves the take without a setting for the camera.
qint64 addShotOfSceneOne(LinedScriptFixture& fixture, const FullPane& f, const QString& slates,
                         qint64 shotLook, const QList<std::pair<qint64, MarkValues>>& marks)
{
    const qint64 shot = fixture.addShot(fixture.day, slates, QStringLiteral("Regular"), 5);
    const qint64 slate = fixture.addSlate(shot, slates);
    fixture.addShotScene(shot, f.scene1, 1);
    const qint64 take = fixture.addTake(shot, 1);
    const qint64 camera = fixture.addCamera(shot, slate, fixture.cameraTypeA);
    if (shotLook >= 0) {
        fixture::SettingValues values;
        values.shotLookID = shotLook;
        fixture::ClipValues clip;
        clip.status = QStringLiteral("Circle");
        // The inner call runs first: the camera's setting gives the key for the take's setting,
        // which in turn gives the key the clip hangs on.
        fixture.addClip(fixture.addTakeCameraSetting(take, fixture.addCameraSetting(camera, values)), clip);
    }
    // The line is added with or without a setting, so a camera that has no shot look still yields
    // a row to place.
    const qint64 line = fixture.addCameraLine(camera, 0);
    for (const auto& [part, mark] : marks)
        fixture.addMark(line, f.scene1, part, mark);
    return line;
}

// Keeps the order of the rows, so a comparison checks their order as well as their places.
QList<double> linesAt(const QList<std::shared_ptr<SceneCoverage>>& rows)
{
    QList<double> at;
    for (const auto& row : rows)
        at.append(row->lineAt());
    return at;
}

} // namespace

// An empty pane starts its five zones at 10, 110, 210, 310 and 410, and each lane takes 25. Four
// lanes fill a zone exactly, so nothing moves. Five lanes in zone 1 push zone 2 to 10 + 5 * 25 =
// 135. Five in zone 2 alone start earlier instead, at 210 - 125 = 85, as zone 1 is empty. With
// five in both, zone 2 cannot move left, so zone 3 is pushed to 135 + 125 = 260.
TEST(LinedScriptCoverage, ZonesArePackedIntoTheArea)
{
    struct Case {
        QList<int> lanes;
        QList<float> starts;
    };
    const Case cases[] = {
        {{3, 0, 0, 0, 1}, {10, 110, 210, 310, 410}}, {{5, 0, 0, 0, 0}, {10, 135, 210, 310, 410}},
        {{0, 5, 0, 0, 0}, {10, 85, 210, 310, 410}},  {{0, 0, 0, 0, 6}, {10, 110, 210, 310, 360}},
        {{4, 4, 4, 4, 4}, {10, 110, 210, 310, 410}}, {{5, 5, 0, 0, 0}, {10, 135, 260, 310, 410}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShotScriptViewController::packedZoneStarts(c.lanes), c.starts) << c.lanes[0] << c.lanes[1];
}

TEST(LinedScriptCoverage, OtherShotsGetLinesInTheirZones)
{
    Pane p;
    const FullPane f = p.fixture.buildFullPane();
    const CoveringShot other = p.fixture.addCoveringShot(f);
    p.openFull(f);
    // Coverage is off after opening: the view holds no rows, yet getCoverage() still works them
    // out on request.
    EXPECT_FALSE(p.pane->showCoverage());
    EXPECT_TRUE(p.pane->view()->coverage().isEmpty());
    const auto rows = p.pane->getCoverage();
    // Scene 1: camera A's line; scene 2: A going on, and B.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0]->cameraLineID(), other.lines[0]);
    EXPECT_EQ(rows[1]->cameraLineID(), other.lines[0]);
    EXPECT_EQ(rows[2]->cameraLineID(), other.lines[1]);
    // Camera A keeps place 10 in both scenes; B, at 110, stands at the start of the second zone.
    EXPECT_EQ(linesAt(rows), (QList<double>{10, 10, 110}));
    // A camera line has one row for each scene it covers, and the rows name their neighbours; 0
    // means the shot has no scene on that side.
    EXPECT_EQ(rows[0]->prevSceneInShot(), 0);
    EXPECT_EQ(rows[0]->nextSceneInShot(), f.scene2);
    EXPECT_EQ(rows[1]->prevSceneInShot(), f.scene1);
    EXPECT_EQ(rows[1]->nextSceneInShot(), 0);
    EXPECT_EQ(rows[0]->sceneTop(), 30);
    EXPECT_EQ(rows[0]->sceneHeight(), double(p.pane->heightForScene(f.scene1)));
    EXPECT_EQ(rows[2]->sceneTop(), p.partView(f.heading2)->y());
    // Shown: the view holds the rows, and each refresh places them again.
    p.pane->setShowCoverage(true);
    ASSERT_EQ(p.pane->view()->coverage().size(), 3);
    // Placing the same rows again must not shift them, so the places stay as they were before the
    // refresh.
    p.pane->refreshView();
    EXPECT_EQ(linesAt(p.pane->view()->coverage()), (QList<double>{10, 10, 110}));
    p.pane->setShowCoverage(false);
    EXPECT_TRUE(p.pane->view()->coverage().isEmpty());
}

TEST(LinedScriptCoverage, LanesWithinAZone)
{
    struct Case {
        const char* name;
        int overlapping; // lines over the whole scene
        bool apart;      // two more lines, one ending before the other starts
        QList<double> expected;
    };
    const Case cases[] = {
        {"three overlapping", 3, false, {10, 35, 60}},
        {"two apart share the lane", 0, true, {10, 10}},
    };
    for (const Case& c : cases) {
        // A new pane and database for each case, since shots left from an earlier case would take
        // up lanes in the next.
        Pane p;
        const FullPane f = p.fixture.buildFullPane();
        // The second argument is the zone, so these lines all compete for lanes in zone 1.
        const qint64 wide = p.fixture.addShotLookType(QStringLiteral("wide"), 1, 1);
        for (int i = 0; i < c.overlapping; ++i)
            addShotOfSceneOne(p.fixture, f, QStringLiteral("O%1").arg(i), wide, {{f.heading1, {1, 0.5, 0}}});
        if (c.apart) {
            // The second mark, in the action, ends this line before the transition where the next
            // shot's line begins. They never overlap, so both can stand at 10.
            addShotOfSceneOne(p.fixture, f, QStringLiteral("E"), wide,
                              {{f.heading1, {1, 0.5, 0}}, {f.action1, {4, 0.1, 0}}});
            addShotOfSceneOne(p.fixture, f, QStringLiteral("L"), wide, {{f.transition1, {1, 0.5, 0}}});
        }
        // Opened with scene 1 alone, so that only rows of that scene come back.
        p.open(f.shot, f.takes[0], {f.shotScene1});
        EXPECT_EQ(linesAt(p.pane->getCoverage()), c.expected) << c.name;
    }
}

// Without a setting there is no shot look to give a zone, and the row reports zone 1 and stands at
// 10. A look of zone 6 lies beyond the five zones: its row is still returned, but its place stays
// 0.
TEST(LinedScriptCoverage, ZoneZeroGoesToZoneOneAndZoneSixIsNeverPlaced)
{
    Pane p;
    const FullPane f = p.fixture.buildFullPane();
    const qint64 six = p.fixture.addShotLookType(QStringLiteral("odd"), 6, 1);
    addShotOfSceneOne(p.fixture, f, QStringLiteral("N"), -1, {{f.heading1, {1, 0.5, 0}}});
    addShotOfSceneOne(p.fixture, f, QStringLiteral("S"), six, {{f.heading1, {1, 0.5, 0}}});
    p.open(f.shot, f.takes[0], {f.shotScene1});
    const auto rows = p.pane->getCoverage();
    ASSERT_EQ(rows.size(), 2);
    QList<std::pair<qint64, double>> placed;
    for (const auto& row : rows)
        placed.append({row->zone(), row->lineAt()});
    // Pairs sort by zone first, so the check does not depend on the order in which the two shots
    // come back.
    std::sort(placed.begin(), placed.end());
    EXPECT_EQ(placed, (QList<std::pair<qint64, double>>{{1, 10}, {6, 0}}));
}

namespace
{

// Matches only a stroke of exactly two points in the given order, so callers must pass the ends in
// the direction they are drawn.
bool hasStroke(const markglyphs::Glyphs& glyphs, QPointF from, QPointF to)
{
    for (const markglyphs::Stroke& stroke : glyphs.strokes)
        if (stroke.points == QList<QPointF>{from, to})
            return true;
    return false;
}

QStringList textsOf(const markglyphs::Glyphs& glyphs)
{
    QStringList texts;
    for (const markglyphs::Text& text : glyphs.texts)
        texts.append(text.text);
    return texts;
}

} // namespace

TEST(LinedScriptCoverage, DrawingOfTheLines)
{
    Pane p;
    const FullPane f = p.fixture.buildFullPane();
    const CoveringShot other = p.fixture.addCoveringShot(f);
    // Set before the pane opens; the second half of the test turns it on and expects the extra
    // text.
    p.fixture.setSetting(QStringLiteral("SHOWSHOTLOOKONCAMERALINES"), QStringLiteral("N"));
    p.openFull(f);
    p.pane->setShowCoverage(true);
    // Drawings and rows run in parallel: drawing[i] belongs to rows[i].
    const auto& drawing = p.pane->view()->coverageDrawing();
    const auto& rows = p.pane->view()->coverage();
    ASSERT_EQ(drawing.size(), 3);
    const QRectF area = drawing[0].area;
    EXPECT_EQ(area, QRectF(208, rows[0]->sceneTop(), 555, rows[0]->sceneHeight()));
    // The area's left edge, 208, plus the line's place in it, 10.
    const double X = 218;
    // Scene 1: the mark stands in the heading, so it is drawn at the next part's top + 2, with
    // the slate 15 above it and an end tick, the line running to the area's bottom.
    const double Y = p.partView(f.action1)->y() + 2;
    const markglyphs::Glyphs& first = drawing[0].glyphs;
    EXPECT_TRUE(hasStroke(first, {X - 5, Y}, {X + 4, Y}));
    EXPECT_TRUE(hasStroke(first, {X, Y}, {X, std::trunc(area.bottom() - 1)}));
    ASSERT_FALSE(first.texts.isEmpty());
    EXPECT_EQ(first.texts.first().text, QStringLiteral("1C"));
    // The text's rectangle begins 2 above the label's own place, so 17 above the mark.
    EXPECT_EQ(first.texts.first().rect.y(), Y - 15 - 2);
    EXPECT_EQ(textsOf(first).count(QStringLiteral("wide")), 0);
    // Scene 2's squiggle of camera B: its first mark is held 25 below the area's top at least.
    const markglyphs::Glyphs& squiggled = drawing[2].glyphs;
    const double squiggleX = std::trunc(drawing[2].area.x() + rows[2]->lineAt());
    // 208 for the area plus 110 for the start of zone 2.
    EXPECT_EQ(squiggleX, 318);
    ASSERT_FALSE(squiggled.strokes.isEmpty());
    // The bound comes to 5 below the area's top, so no point of the squiggle may reach into the
    // scene above.
    for (const markglyphs::Stroke& stroke : squiggled.strokes)
        for (const QPointF& point : stroke.points)
            EXPECT_GE(point.y(), drawing[2].area.y() + 25 - 15 - 5);

    // The line going on from scene 1 into scene 2, on take 2, with the shot look shown.
    p.fixture.exec(
        QStringLiteral("UPDATE tblCameraLinePart SET ExtendsIntoSceneID = %1 WHERE CameraLineID = %2 "
                       "AND SceneID = %3")
            .arg(f.scene2)
            .arg(other.lines[0])
            .arg(f.scene1));
    // The link between the scenes is stored at both ends: scene 1's parts name the scene they run
    // into, and scene 2's part of LineType 1 names the one it came from. The checks below look at
    // both ends.
    p.fixture.exec(
        QStringLiteral("UPDATE tblCameraLinePart SET ExtendedFromSceneID = %1 WHERE CameraLineID = %2 "
                       "AND SceneID = %3 AND LineType = 1")
            .arg(f.scene1)
            .arg(other.lines[0])
            .arg(f.scene2));
    p.fixture.exec(QStringLiteral("UPDATE tblTake SET TakeNumber = 2 WHERE TakeID = %1").arg(other.take));
    p.fixture.setSetting(QStringLiteral("SHOWSHOTLOOKONCAMERALINES"), QStringLiteral("Y"));
    // The updates went straight to the database, past objects already loaded. The pane goes first
    // and the production after it, so that opening again reads the changed rows.
    p.pane->clear();
    p.pane.reset();
    p.fixture.dropProduction();
    p.openFull(f);
    p.pane->setShowCoverage(true);
    const auto& again = p.pane->view()->coverageDrawing();
    ASSERT_EQ(again.size(), 3);
    // Into the next scene of its shot: no tick at the bottom.
    const double bottom = std::trunc(again[0].area.bottom() - 1);
    EXPECT_FALSE(hasStroke(again[0].glyphs, {X - 5, bottom}, {X + 4, bottom}));
    // Take 2 adds its number to the slate, and the shot look follows as a text of its own.
    EXPECT_EQ(textsOf(again[0].glyphs), (QStringList{QStringLiteral("1C:2"), QStringLiteral("wide")}));
    // Continued from the previous scene of its shot: no label, running in from the area's top.
    const markglyphs::Glyphs& continued = again[1].glyphs;
    EXPECT_TRUE(textsOf(continued).isEmpty());
    ASSERT_FALSE(continued.strokes.isEmpty());
    EXPECT_EQ(continued.strokes.first().points.first(), QPointF(X, std::trunc(again[1].area.y())));
}

TEST(LinedScriptCoverage, AreaOfASceneWithADualPairEndsAtItsLastPart)
{
    Pane p;
    const FullPane f = p.fixture.buildFullPane();
    p.fixture.addCoveringShot(f);
    p.openFull(f);
    p.pane->setShowCoverage(true);
    const auto& rows = p.pane->view()->coverage();
    ASSERT_EQ(rows.size(), 3);
    // Scene 2 holds the pair: its area runs from its first part's top to its last part's bottom.
    double bottom = 0;
    // Looks for the lowest edge among all the scene's parts, as with a pair the last view need not
    // reach furthest down. QRect::bottom() is one less than top plus height, hence the + 1: top 30
    // and height 20 give 49, and the edge is 50.
    for (const ScriptTextView* view : p.pane->scriptTextViews())
        if (view->sceneID() == f.scene2)
            bottom = std::max(bottom, double(view->geometry().bottom() + 1));
    EXPECT_EQ(rows[2]->sceneTop() + rows[2]->sceneHeight(), bottom);
    // The scene's full height is more than its parts take up here, so an area of that height would
    // run past the last part.
    EXPECT_LT(rows[2]->sceneHeight(), double(p.pane->heightForScene(f.scene2)));
    EXPECT_EQ(p.pane->view()->coverageDrawing()[2].area.bottom(), bottom);
    // Without a pair nothing changes.
    EXPECT_EQ(rows[0]->sceneHeight(), double(p.pane->heightForScene(f.scene1)));
}

TEST(LinedScriptCoverage, ColourOfALineByCameraType)
{
    Pane p;
    const FullPane f = p.fixture.buildFullPane();
    p.fixture.addCoveringShot(f);
    p.fixture.exec(QStringLiteral("UPDATE tblCameraType SET LineColorRed = 200, LineColorGreen = 40, "
                                  "LineColorBlue = 10, LineColorAlpha = 255 WHERE Description = 'A'"));
    p.openFull(f);
    const auto rows = p.pane->getCoverage();
    ASSERT_FALSE(rows.isEmpty());
    const PickLists& lists = *p.fixture.production()->pickLists();
    // Scales components from 0 to 255 down to the 0 to 1 that fromRgbF takes; a red of 200 becomes
    // about 0.784.
    const auto colorOf = [](const CorvinaColor& c) {
        return QColor::fromRgbF(float(c.red() / 255.0), float(c.green() / 255.0), float(c.blue() / 255.0),
                                float(c.alpha() / 255.0));
    };
    struct Case {
        const char* name;
        bool wildTrack;
        QString cameraType;
        QColor expected;
    };
    // The wild track case keeps camera type A, which shows that the wild track colour wins over
    // the type's. An unknown type still gives strokes, only transparent ones.
    const Case cases[] = {
        {"camera type A", false, QStringLiteral("A"),
         colorOf(*lists.colorForCameraType(QStringLiteral("A")))},
        {"wild track", true, QStringLiteral("A"), colorOf(lists.colorForColorKey(6))},
        {"unknown camera type", false, QStringLiteral("Q"), QColor(Qt::transparent)},
    };
    // One row is changed in place for all the cases, so each case has to set both fields.
    SceneCoverage& row = *rows[0];
    for (const Case& c : cases) {
        row.setIsWildTrack(c.wildTrack);
        row.setCameraTypeDescription(c.cameraType);
        const markglyphs::Glyphs glyphs =
            p.pane->view()->drawCameraLine(row, p.pane->view()->coverageArea(row));
        ASSERT_FALSE(glyphs.strokes.isEmpty()) << c.name;
        for (const markglyphs::Stroke& stroke : glyphs.strokes)
            EXPECT_EQ(stroke.color, c.expected) << c.name;
    }
    // If the two colours were equal, the wild track case would prove nothing.
    EXPECT_NE(cases[0].expected, cases[1].expected);
}

TEST(LinedScriptCoverage, PaintingTheCoverageRunsNoSql)
{
    Pane p;
    const FullPane f = p.fixture.buildFullPane();
    p.fixture.addCoveringShot(f);
    p.openFull(f);
    p.pane->setShowCoverage(true);
    ASSERT_EQ(p.pane->view()->coverageDrawing().size(), 3);
    // Tracing starts once the drawings are built, so only statements run by resizing and painting
    // are caught.
    StatementTrace trace(p.fixture.db());
    p.window.resize(1300, 900);
    (void)p.window.grab();
    EXPECT_TRUE(trace.statements().isEmpty()) << trace.statements().join(u'\n').toStdString();
}
