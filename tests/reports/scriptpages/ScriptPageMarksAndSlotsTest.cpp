// The camera-line slots, their arrangement across the page, the printed marks and the note boxes
// of the printed lined script, as data.
#include "Shared_Classes/Database_Classes/CameraLinePart.h"
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "queries/SceneCoverage.h"
#include "reports/ReportView.h"
#include "reports/scriptpages/CameraLinePlacement.h"
#include "reports/scriptpages/NoteBoxPlacement.h"
#include "reports/scriptpages/PrintedMarks.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using scriptpage::SlotRow;
using scriptpage::Slots;

namespace
{

// The slot of each row (by its line index) after the zone passes, -1 for a row not put in.
QList<int> slotsOf(const Slots& columns, qsizetype rows)
{
    QList<int> at(rows, -1);
    for (int s = 0; s < scriptpage::SlotCount; ++s)
        for (const SlotRow& row : columns[s])
            at[row.line] = s;
    return at;
}

QList<QPointF> pointsOf(const markglyphs::Glyphs& glyphs, qsizetype stroke = 0)
{
    return glyphs.strokes.value(stroke).points;
}

} // namespace

TEST(PrintedLinedScriptSlots, ZonePassesShareSlotsOnlyWithoutOverlapAndWithinTheirZone)
{
    {
        // Twenty-one rows all overlapping: slots 0 to 19, the last left for a repeat of the page.
        QList<SlotRow> rows;
        for (int k = 0; k < 21; ++k)
            rows.append({k, 1, 100, 500});
        Slots columns;
        const QList<bool> dealt = scriptpage::fillSlots(columns, rows);
        QList<int> expected;
        for (int s = 0; s < 20; ++s)
            expected.append(s);
        expected.append(-1);
        EXPECT_EQ(slotsOf(columns, 21), expected);
        EXPECT_FALSE(dealt.last());
        EXPECT_EQ(dealt.count(true), 20);

        // The row left over stands alone in slot 0 of the next page.
        Slots again;
        EXPECT_EQ(scriptpage::fillSlots(again, {rows.last()}), QList<bool>{true});
        EXPECT_EQ(slotsOf(again, 21).last(), 0);
    }
    {
        // [100, 300) and [300, 500) touch and share slot 0; [250, 400) overlaps both.
        Slots columns;
        scriptpage::fillSlots(columns, {{0, 1, 100, 300}, {1, 1, 300, 500}, {2, 1, 250, 400}});
        EXPECT_EQ(slotsOf(columns, 3), (QList<int>{0, 0, 1}));
    }
    {
        // A zone-2 row never shares a slot that holds a zone-1 row, even without overlap; a row
        // with nothing on the page (top -1) is dealt with but not put in.
        Slots columns;
        const QList<bool> dealt =
            scriptpage::fillSlots(columns, {{0, 2, 600, 700}, {1, 1, 100, 200}, {2, 3, -1, 10000}});
        EXPECT_EQ(slotsOf(columns, 3), (QList<int>{1, 0, -1}));
        EXPECT_EQ(dealt, (QList<bool>{true, true, true}));
    }
}

TEST(PrintedLinedScriptSlots, ArrangementSpreadsTheZonesAcrossThePage)
{
    struct Case {
        const char* name;
        QList<SlotRow> rows;
        QList<int> expected;
    };
    QList<SlotRow> full;
    for (int k = 0; k < 20; ++k)
        full.append({k, k < 10 ? 1 : 2, 100, 500});
    QList<int> fullSlots;
    for (int s = 0; s < 20; ++s)
        fullSlots.append(s);
    QList<SlotRow> zone4;
    QList<int> zone4Slots;
    for (int k = 0; k < 13; ++k) {
        zone4.append({k, 1, 100, 500});
        zone4Slots.append(k);
    }
    zone4.append({13, 4, 100, 500});
    zone4Slots.append(13);
    const QList<Case> cases = {
        {"zone 2 alone moves to slots 4 to 6",
         {{0, 2, 100, 500}, {1, 2, 100, 500}, {2, 2, 100, 500}},
         {4, 5, 6}},
        {"zones 1, 2 and 5 one row each", {{0, 1, 100, 500}, {1, 2, 100, 500}, {2, 5, 100, 500}}, {0, 4, 19}},
        {"twenty slots in use move nothing", full, fullSlots},
        {"a zone-4 block from slot 13 stays", zone4, zone4Slots},
    };
    for (const Case& c : cases) {
        Slots columns;
        scriptpage::fillSlots(columns, c.rows);
        scriptpage::arrangeSlots(columns);
        EXPECT_EQ(slotsOf(columns, c.rows.size()), c.expected) << c.name;
    }
    EXPECT_EQ(scriptpage::slotX(4), 156);
    EXPECT_EQ(scriptpage::slotX(6), 206);
    EXPECT_EQ(scriptpage::slotX(19), 531);
}

TEST(PrintedLinedScriptMarks, GlyphsStandWhereThePrintPutsThem)
{
    const PrintedMarks marks(true, true);
    const QColor blue(Qt::blue);
    const double L = 81;

    EXPECT_EQ(pointsOf(marks.drawPointerAtY(100, L, blue, 0, false), 0),
              (QList<QPointF>{{L - 10, 96}, {L, 100}}));
    EXPECT_EQ(pointsOf(marks.drawPointerAtY(100, L, blue, 0, false), 1),
              (QList<QPointF>{{L + 10, 96}, {L, 100}}));
    // y is cut toward zero; x keeps its fraction.
    EXPECT_EQ(pointsOf(marks.drawPointerAtY(100.9f, 81.5f, blue, 0, false), 0),
              (QList<QPointF>{{71.5, 96}, {81.5, 100}}));

    // A 10-point squiggle: 3 right, 4 left of the line, its last tooth closed up to F + 8.
    const double F = 200;
    EXPECT_EQ(pointsOf(marks.drawSquiggleFrom(F, F + 10, L, blue, 0, false)), (QList<QPointF>{{L, F},
                                                                                              {L + 3, F + 2},
                                                                                              {L, F + 4},
                                                                                              {L - 4, F + 6},
                                                                                              {L, F + 8},
                                                                                              {L + 3, F + 10},
                                                                                              {L, F + 10},
                                                                                              {L, F + 8}}));
    // A 7-point wild track: out to L + 5, back cut at the end.
    const markglyphs::Glyphs wild = marks.drawWildTrackFrom(F, F + 7, L, blue, 0, false);
    ASSERT_EQ(wild.strokes.size(), 2);
    EXPECT_EQ(wild.strokes[0].points, (QList<QPointF>{{L, F}, {L + 5, F + 5}, {L + 3, F + 7}}));
    // The eye line left stays an open chevron; take 1 prints no number.
    const markglyphs::Glyphs eye = marks.drawEyeLineLeftAtY(300, L, 1, blue, 0, false);
    EXPECT_EQ(pointsOf(eye), (QList<QPointF>{{L + 2, 290}, {L + 12, 300}, {L + 2, 310}}));
    EXPECT_TRUE(eye.texts.isEmpty());
    EXPECT_EQ(marks.drawEyeLineLeftAtY(300, L, 2, blue, 0, false).texts.value(0).text, QStringLiteral("2"));

    // A do-not-use span is red with a black take number; the x-axis number is dark grey.
    const markglyphs::Glyphs dontUse = marks.drawDontUseFrom(100, 150, L, 3, blue, 0, false, 0, false);
    for (const markglyphs::Stroke& stroke : dontUse.strokes)
        EXPECT_EQ(stroke.color, PrintedMarks::red());
    EXPECT_EQ(dontUse.texts.value(0).color, QColor(Qt::black));
    EXPECT_EQ(marks.drawXAxisAtY(100, L, 3, blue, 0, false).texts.value(0).color, QColor(85, 85, 85));

    // A spot letter in red, only when asked for.
    const markglyphs::Glyphs spotted = marks.drawLineFrom(100, 200, L, blue, 98, true);
    ASSERT_EQ(spotted.texts.size(), 1);
    EXPECT_EQ(spotted.texts[0].text, QStringLiteral("b"));
    EXPECT_EQ(spotted.texts[0].color, PrintedMarks::red());
    EXPECT_TRUE(marks.drawLineFrom(100, 200, L, blue, 98, false).texts.isEmpty());
    EXPECT_EQ(PrintedMarks::spotLetter(97 + 26), QStringLiteral("aa"));
}

TEST(PrintedLinedScriptMarks, SlateLabelFollowsTheSwitches)
{
    const QString slate = QStringLiteral("12A:3");
    {
        const markglyphs::Glyphs label =
            PrintedMarks(false, false).insertSlate(slate, "wide", 100, 81, Qt::blue, "A");
        ASSERT_EQ(label.texts.size(), 1);
        const PrintedMarks::Fit fit = PrintedMarks::fitLabel(slate, 10, 28);
        // A single row ends 3 below y, above the head of its line.
        EXPECT_DOUBLE_EQ(label.texts[0].rect.top(), 100 + 3 - fit.height);
        EXPECT_EQ(label.texts[0].text, slate);
    }
    {
        // Two rows, the second ending 8 below y and the slate standing on it.
        const markglyphs::Glyphs label =
            PrintedMarks(true, false).insertSlate(slate, "wide", 100, 81, Qt::blue, "A");
        ASSERT_EQ(label.texts.size(), 2);
        const double second = PrintedMarks::fitLabel(QStringLiteral("wide"), 8, 30).height;
        EXPECT_DOUBLE_EQ(label.texts[1].rect.top(), 100 + 8 - second);
        EXPECT_DOUBLE_EQ(label.texts[0].rect.top(),
                         100 + 8 - second - PrintedMarks::fitLabel(slate, 10, 28).height);
    }
    const auto second = [&](const QString& look) {
        return PrintedMarks(true, true).insertSlate(slate, look, 100, 81, Qt::blue, "A").texts.value(1).text;
    };
    EXPECT_EQ(second(QStringLiteral("wide")), QStringLiteral("A-wide"));
    EXPECT_EQ(second(QString()), QStringLiteral("A"));
    // The fit starts at 10 for the slate and 8 for the second text, and never goes below 5.
    EXPECT_EQ(ReportView::shrinkFontSize(QStringLiteral("12"), 28, 10), 10);
    EXPECT_EQ(ReportView::shrinkFontSize(QStringLiteral("A"), 30, 8), 8);
    EXPECT_EQ(ReportView::shrinkFontSize(QString(40, u'W'), 28, 10), 5);
}

TEST(PrintedLinedScriptNotes, BoxesStackBesideTheirPartsAndStayOnThePage)
{
    const double W = 612, H = 792;
    scriptpage::PageParts page;
    page.rects = {QRectF(127, 300, 400, 40), QRectF(127, 1500, 400, 40)};
    const auto note = [](qsizetype part, double upper, double lower) {
        scriptpage::BoxNote n;
        n.part = part;
        n.upperHeight = upper;
        n.lowerHeight = lower;
        return n;
    };
    {
        // Level with the part, the second 1 point below the first; the column's edges.
        QList<qsizetype> offered{0, 1};
        const QList<scriptpage::BoxNote> notes{note(0, 20, 30), note(0, 10, 10)};
        const auto boxes =
            scriptpage::placeNoteBoxes(offered, notes, page, 0, W, H, scriptpage::NoteColumn::Action);
        ASSERT_EQ(boxes.size(), 2);
        EXPECT_EQ(boxes[0].top, 300);
        EXPECT_EQ(boxes[0].mid, 320);
        EXPECT_EQ(boxes[0].bottom, 350);
        EXPECT_EQ(boxes[1].top, 351);
        EXPECT_EQ((QList<double>{boxes[0].left, boxes[0].right, boxes[0].textLeft, boxes[0].textWidth}),
                  (QList<double>{18, 125, 20, 103}));
        EXPECT_TRUE(offered.isEmpty());
        QList<qsizetype> dialogue{0};
        const auto right =
            scriptpage::placeNoteBoxes(dialogue, notes, page, 0, W, H, scriptpage::NoteColumn::Dialogue);
        ASSERT_EQ(right.size(), 1);
        EXPECT_EQ((QList<double>{right[0].left, right[0].right, right[0].textLeft, right[0].textWidth}),
                  (QList<double>{505, 602, 507, 93}));
    }
    {
        // Pulled up to end on Z = (P + 1) H - 12 on page 1; the next could only go above the
        // cursor (the first box's foot) and waits for the next page, as does one taller than the room.
        QList<qsizetype> offered{0, 1, 2};
        const QList<scriptpage::BoxNote> notes{note(1, 100, 100), note(1, 50, 50), note(1, 400, 400)};
        const auto boxes =
            scriptpage::placeNoteBoxes(offered, notes, page, 1, W, H, scriptpage::NoteColumn::Action);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].top, 2 * H - 12 - 200);
        EXPECT_EQ(boxes[0].bottom, 2 * H - 12);
        EXPECT_EQ(offered, (QList<qsizetype>{1, 2}));
    }
    {
        // Too tall for the page, first in its column: the dialogue box is cut from P H + 20 to
        // Z; an action box of a height that fits from the page's top is drawn whole.
        QList<qsizetype> offered{0};
        const QList<scriptpage::BoxNote> tall{note(0, 500, 270)};
        const auto cut =
            scriptpage::placeNoteBoxes(offered, tall, page, 0, W, H, scriptpage::NoteColumn::Dialogue);
        ASSERT_EQ(cut.size(), 1);
        EXPECT_TRUE(cut[0].cut);
        EXPECT_EQ(cut[0].top, 20);
        EXPECT_EQ(cut[0].bottom, H - 12);
        offered = {0};
        const auto whole =
            scriptpage::placeNoteBoxes(offered, tall, page, 0, W, H, scriptpage::NoteColumn::Action);
        ASSERT_EQ(whole.size(), 1);
        EXPECT_FALSE(whole[0].cut);
        EXPECT_EQ(whole[0].bottom, H - 12);
        EXPECT_EQ(whole[0].top, H - 12 - 770);
    }
}

namespace
{

struct HandPart {
    qint64 id;
    qint64 type;
    QRectF rect; // null: not on the page
};

struct HandMark {
    qint64 lineType;
    qint64 partID;
    float percentage;
};

// The parts of scene 10 as one printed page holds them, and a coverage row of marks over them.
struct HandPage {
    scriptpage::PageParts page;
    QList<std::shared_ptr<SceneCoverage>> lines;

    HandPage(const QList<HandPart>& parts, const QList<QList<HandMark>>& rows)
    {
        QList<std::shared_ptr<ScriptPart>> all;
        for (const HandPart& hand : parts) {
            auto part = std::make_shared<ScriptPart>();
            part->setScriptPartID(hand.id);
            part->setSceneID(10);
            part->setPartType(hand.type);
            all.append(part);
        }
        page.setParts(all);
        QList<qsizetype> onPage;
        for (qsizetype i = 0; i < parts.size(); ++i) {
            page.rects[i] = parts[i].rect;
            if (!parts[i].rect.isNull())
                onPage.append(i);
        }
        page.setOnPage(onPage);
        page.sceneIDs = {10};
        for (qsizetype r = 0; r < rows.size(); ++r) {
            auto line = std::make_shared<SceneCoverage>();
            line->setSceneID(10);
            line->setCameraLineID(r + 1);
            line->setSlate(QStringLiteral("12A"));
            line->setTakeNumber(1);
            line->setCameraTypeID(r + 1);
            line->setZone(1);
            for (const HandMark& hand : rows[r]) {
                auto mark = std::make_shared<CameraLinePart>();
                mark->setSceneID(10);
                mark->setLineType(hand.lineType);
                mark->setScriptPartIDStart(hand.partID);
                mark->setScriptPartPercentage(hand.percentage);
                line->allCameraLineParts().append(mark);
                line->cameraLineParts().append(mark);
            }
            lines.append(line);
        }
    }

    scriptpage::LineDrawing draw(const scriptpage::LineStyle& style) const
    {
        Slots columns;
        QList<SlotRow> rows;
        for (qsizetype k = 0; k < lines.size(); ++k) {
            const scriptpage::LineSpan span = scriptpage::spanOf(*lines[k], page);
            rows.append({k, 1, span.top, span.bottom});
        }
        scriptpage::fillSlots(columns, rows);
        return scriptpage::drawCameraLines(columns, lines, page, 0, style);
    }
};

// Each call as "kind from-to", the positions cut to whole points.
QStringList callsOf(const scriptpage::LineDrawing& drawing)
{
    static const char* const names[] = {"slate",    "pointer",      "bar",     "x",        "start",
                                        "end",      "dontuse",      "eyeleft", "eyeright", "line",
                                        "squiggle", "linesquiggle", "wild"};
    QStringList out;
    for (const scriptpage::GlyphCall& call : drawing.calls)
        out << QStringLiteral("%1 %2%3")
                   .arg(QString::fromLatin1(names[call.kind]))
                   .arg(qint64(call.from))
                   .arg(call.to != 0 ? u'-' + QString::number(qint64(call.to)) : QString());
    return out;
}

} // namespace

TEST(PrintedLinedScriptLines, HeadsLabelsAndEndsOfALine)
{
    scriptpage::LineStyle on;
    scriptpage::LineStyle off;
    off.showShotLook = false;
    off.showCameraBody = false;
    struct Case {
        const char* name;
        QList<HandPart> parts;
        QList<HandMark> marks;
        const scriptpage::LineStyle* style;
        QStringList calls;
    };
    const QList<Case> cases = {
        {"a first stroke at 25 % of an action part",
         {{1, 2, QRectF(127, 500, 406, 40)}, {2, 2, QRectF(127, 540, 406, 40)}},
         {{1, 1, 0.25f}, {4, 2, 0.5f}},
         &on,
         {"slate 486", "bar 510", "line 510-560", "bar 560"}},
        {"the same with both label switches off",
         {{1, 2, QRectF(127, 500, 406, 40)}, {2, 2, QRectF(127, 540, 406, 40)}},
         {{1, 1, 0.25f}, {4, 2, 0.5f}},
         &off,
         {"slate 491", "bar 510", "line 510-560", "bar 560"}},
        {"a line from an earlier page entering on a heading",
         {{1, 2, QRectF()}, {2, 1, QRectF(127, 50, 453, 12)}, {3, 2, QRectF(127, 74, 406, 46)}},
         {{1, 1, 0}, {4, 3, 0.5f}},
         &on,
         {"slate 38", "pointer 54", "line 54-97", "bar 97"}},
        {"a line from an earlier page entering on action",
         {{1, 2, QRectF()}, {2, 2, QRectF(127, 50, 406, 46)}, {3, 2, QRectF(127, 96, 406, 46)}},
         {{1, 1, 0}, {4, 3, 0.5f}},
         &on,
         {"slate 32", "pointer 50", "line 50-119", "bar 119"}},
        {"a stroke whose next mark is on a later page",
         {{1, 2, QRectF(127, 500, 406, 240)}, {2, 2, QRectF()}},
         {{1, 1, 0}, {4, 2, 0.5f}},
         &on,
         {"slate 486", "bar 500", "pointer 732", "line 500-732"}},
    };
    for (const Case& c : cases) {
        const HandPage hand(c.parts, {c.marks});
        EXPECT_EQ(callsOf(hand.draw(*c.style)), c.calls) << c.name;
    }

    // A row with nothing on the page has no top and is drawn nowhere.
    const HandPage away({{1, 2, QRectF(127, 500, 406, 40)}, {2, 2, QRectF()}, {3, 2, QRectF()}},
                        {{{1, 2, 0}, {4, 3, 0.5f}}});
    EXPECT_EQ(scriptpage::spanOf(*away.lines[0], away.page).top, -1);
    EXPECT_TRUE(away.draw(on).calls.isEmpty());
}

TEST(PrintedLinedScriptLines, ColourKeyCentresEightTypesARow)
{
    QList<QList<HandMark>> rows;
    scriptpage::LineStyle style;
    style.showCameraBody = false;
    for (int t = 1; t <= 11; ++t) {
        rows.append({{1, 1, 0}, {4, 1, 1}});
        style.cameraTypes.insert(t, {QColor(Qt::blue), QString(QChar(u'A' + t - 1)), t});
    }
    const HandPage hand({{1, 2, QRectF(127, 100, 406, 46)}}, rows);
    const scriptpage::LineDrawing drawing = hand.draw(style);
    ASSERT_TRUE(drawing.key);
    const scriptpage::ColourKey& key = *drawing.key;
    ASSERT_EQ(key.entries.size(), 11);
    // Two rows, the second ending 2 points above the production title's line at 792 - 20.
    EXPECT_EQ(key.headingRect, QRectF(69, 792 - 34 - 14, 80, 12));
    EXPECT_EQ(key.entries[0].textRect.topLeft(), QPointF(69 + 75, 792 - 34 - 14));
    EXPECT_EQ(key.entries[7].textRect.x(), 69 + 400 + 25);
    EXPECT_EQ(key.entries[8].textRect.topLeft(), QPointF(69 + 75, 792 - 34));
    EXPECT_EQ(key.entries[10].text, QStringLiteral("K -"));

    // With the camera body on the labels there is no key; a type that is gone draws black, unkeyed.
    style.showCameraBody = true;
    EXPECT_FALSE(hand.draw(style).key);
    style.showCameraBody = false;
    style.cameraTypes.remove(11);
    const scriptpage::LineDrawing missing = hand.draw(style);
    EXPECT_EQ(missing.key->entries.size(), 10);
    EXPECT_EQ(missing.calls.last().color, QColor(Qt::black));
}
