/*
 * Drives the editing of camera lines in the lined script pane, and the dialog that chooses a mark,
 * on databases built by a fixture. A test queues its answers in Editing and click() presses the
 * mouse in a column; when the pane opens the selector, a responder answers with the next queued
 * code. Results are read from tblCameraLinePart through rows() and from the column's own line
 * through held(), so that file and memory can be held against each other. The
 * LinedScriptMarkSelector tests build the dialog directly, without the responder. Responders
 * outlive a single test, so each Editing installs its own and removes them again.
 */
#include "PaneHarness.h"
#include "Shared_Classes/Database_Classes/CameraLine.h"
#include "Shared_Classes/Database_Classes/CameraLinePart.h"
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "app/AlertWindowController.h"
#include "linedscript/CameraLineScriptTextView.h"
#include "linedscript/CameraLineSelectorWindowController.h"
#include "linedscript/CameraLineViewController.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/widgets/ModalDialog.h"
#include "store/Production.h"
#include "support/TestDatabases.h"

#include <QCryptographicHash>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace
{

// A stored mark as the tests compare it.
struct Row {
    // The code the selector answered with: 1 is a straight line, 2 a squiggle, 4 an end line, 5 a
    // single mark, 11 and 12 eye lines.
    qint64 type = 0;
    qint64 part = 0;
    // How far down the part's view the mark starts, from 0 at its top: 11 pixels into a view 27
    // high gives 11 / 27.
    double fraction = 0;
    // The mark's place in the column's coordinates, which are the part view's y less 15. A speech
    // whose view starts at 123 has its top at 108 here.
    double yStart = 0;
    // Stays 0 for the line marks placed below; single marks and eye lines carry the ID of the
    // take.
    qint64 take = 0;
    qint64 link = 0;
    qint64 from = 0; // ExtendedFromSceneID
    qint64 into = 0; // ExtendsIntoSceneID
    // Compares the doubles exactly, which works only because rows() and held() both deliver values
    // of single precision.
    friend bool operator==(const Row&, const Row&) = default;
};

// Lets a failed EXPECT_EQ print the marks in readable form.
std::ostream& operator<<(std::ostream& out, const Row& r)
{
    // 17 digits tell any two doubles apart; with the default 6, two unequal rows could print
    // alike.
    out.precision(17);
    return out << "{" << r.type << ", part " << r.part << ", " << r.fraction << ", y " << r.yStart
               << ", take " << r.take << ", link " << r.link << ", from " << r.from << ", into " << r.into
               << "}";
}

// The pane on a fixture with the selector and the alerts answered by the test.
struct Editing : Pane {
    QList<int> codes;     // the selector's answers, in order; 99 when none is left
    QList<QPointF> links; // link points placed before answering, in order
    QList<int> answers;   // the alerts' answers; 1 when none is left
    QList<AlertRequest> alerts;
    QList<int> statuses;          // wild track shown (101/102) or not, per selector run
    QList<QStringList> copyPaste; // which of copy and paste each selector offered

    // Installs the two responders, so that neither the selector nor an alert waits for a user.
    // They capture this object, which is why the destructor has to take them out.
    Editing()
    {
        // The list of requests is static and would still hold those of the Editing before; the
        // tests count from zero.
        ModalDialog::clearRequests();
        ModalDialog::setResponder([this](QDialog& dialog) {
            auto* selector = qobject_cast<CameraLineSelectorWindowController*>(&dialog);
            // Dialogs other than the selector end with 0 and use up none of the queued codes.
            if (!selector)
                return 0;
            // The status is not read from the dialog but inferred from one button: 101 if the wild
            // track choice is shown, otherwise 1. A selector opened with 102 would therefore be
            // recorded as 101 too.
            statuses.append(
                selector->findChild<QWidget*>(QStringLiteral("cmdWildTrackStart"))->isHidden() ? 1 : 101);
            // Reads the buttons before the answer is given, so the list shows what this run
            // offered, not what its answer changed.
            QStringList offered;
            for (const char* name : {"cmdCopy", "cmdPaste"})
                if (selector->findChild<QWidget*>(QString::fromLatin1(name))->isEnabled())
                    offered.append(QString::fromLatin1(name));
            copyPaste.append(offered);
            // The link point has to be set while the dialog is still open, as the pane reads it
            // together with the code.
            if (!links.isEmpty())
                selector->placeHere(links.takeFirst());
            // 99 is the code of Cancel. Falling back to 0 would be harmful here, since 0 is the
            // choice that deletes the line.
            return codes.isEmpty() ? 99 : codes.takeFirst();
        });
        // Records every alert and answers with a button number; an empty queue presses button 1.
        AlertWindowController::setResponder([this](const AlertRequest& request) {
            alerts.append(request);
            return answers.isEmpty() ? 1 : answers.takeFirst();
        });
    }
    // Both responders hold a pointer to this object, so leaving them installed would let a later
    // dialog call into a destroyed Editing.
    ~Editing()
    {
        ModalDialog::setResponder({});
        AlertWindowController::setResponder({});
    }

    // Columns follow the cameras: 0 is camera A and 1 camera B in the full pane.
    CameraLineViewController* column(int i = 0) const { return pane->cameraLineViews()[i]; }
    // Queues one answer and presses the mouse at a point in column coordinates. The press has to
    // open the selector: otherwise the code stays in the queue and answers the next one.
    void click(double x, double y, int code, QPointF link = {}, int columnIndex = 0)
    {
        // Queued before the press, because the selector is opened and answered inside mouseDown().
        codes.append(code);
        // Only the point (0, 0) counts as null and is left out. A point such as (12, 0) is still
        // placed, which the case "a link needs both coordinates" depends on.
        if (!link.isNull())
            links.append(link);
        column(columnIndex)->mouseDown(QPoint(int(x), int(y)));
    }
    // Reads the marks of one line from the file, from top to bottom, without going through the
    // pane's objects.
    QList<Row> rows(qint64 lineID) const
    {
        QList<Row> all;
        const qint64 count =
            fixture
                .value(QStringLiteral("SELECT COUNT(*) FROM tblCameraLinePart WHERE CameraLineID = ?"),
                       {lineID})
                .toLongLong();
        // The fixture returns one value per query, so each column of each mark is fetched alone,
        // with the row picked by its offset.
        for (qint64 i = 0; i < count; ++i) {
            // CameraLinePartID settles marks at the same height. Without it the separate queries
            // could take their values from different rows at one offset.
            const QString at =
                QStringLiteral(" FROM tblCameraLinePart WHERE CameraLineID = ? ORDER BY yStart, "
                               "CameraLinePartID LIMIT 1 OFFSET ?");
            // The column name is joined into the text because SQL can't bind names; the line ID
            // and the offset are bound.
            const auto v = [&](const char* column) {
                return fixture.value(QStringLiteral("SELECT ") + QLatin1String(column) + at, {lineID, i});
            };
            // The marks hold single precision: the file's values are compared as a mark holds them.
            all.append({v("LineType").toLongLong(), v("ScriptPartIDStart").toLongLong(),
                        double(float(v("ScriptPartPercentage").toDouble())),
                        double(float(v("yStart").toDouble())), v("TakeID").toLongLong(),
                        v("LinkScriptPartID").toLongLong(), v("ExtendedFromSceneID").toLongLong(),
                        v("ExtendsIntoSceneID").toLongLong()});
        }
        return all;
    }
    // The marks the column holds, in its order, as rows.
    QList<Row> held(int i = 0) const
    {
        // Built to compare equal to rows() whenever the column and the file agree.
        QList<Row> all;
        for (const auto& m : column(i)->cameraLine()->cameraLineParts())
            all.append({m->lineType(), m->scriptPartIDStart(), m->scriptPartPercentage(), m->yStart(),
                        m->takeID(), m->linkScriptPartID(), m->extendedFromSceneID(),
                        m->extendsIntoSceneID()});
        // The column's order need not follow the height, so it is sorted like the query in rows().
        // The stable sort leaves marks of equal height in the column's order.
        std::stable_sort(all.begin(), all.end(),
                         [](const Row& a, const Row& b) { return a.yStart < b.yStart; });
        return all;
    }
};

// The dialogue parts of the pane, in pane order.
QList<qint64> speechesOf(const ShotScriptViewController& pane)
{
    QList<qint64> speeches;
    // Part type 3 is dialogue; headings and action are passed over.
    for (const auto& part : pane.shotScriptParts())
        if (part->partType() == 3)
            speeches.append(part->scriptPartID());
    return speeches;
}

} // namespace

// Checks which points of a column react at all. No codes are queued, so a selector that opens is
// cancelled with 99 and no mark may appear.
TEST(LinedScriptCameraLineEditing, Clicks)
{
    struct Case {
        // Printed with each failed check, to tell which case of the table broke.
        const char* name;
        QPoint at;
        QString shotType;
        int selectorRuns;
        QStringList calls;
    };
    const Case cases[] = {
        {"x 10 does nothing", {10, 60}, QStringLiteral("Regular"), 0, {}},
        {"the header opens the settings",
         {40, 15},
         QStringLiteral("Regular"),
         0,
         {"runCameraSettings", "refreshTakes", "refreshShootDaysWindow"}},
        {"not on a wild track", {3, 15}, QStringLiteral("Wild Track"), 0, {}},
        {"in the heading", {9, 50}, QStringLiteral("Regular"), 1, {}},
    };
    // Each case gets its own Editing and so a new database, with the request list and the window's
    // calls empty again.
    for (const Case& c : cases) {
        Editing p;
        const ExampleScene e = p.fixture.buildExample(1);
        // Has to run before the pane is opened, so that it loads the changed shot type.
        p.fixture.exec(QStringLiteral("UPDATE tblShot SET ShotType = '%1'").arg(c.shotType));
        p.open(e.shot, e.take, {e.shotScene});
        p.column()->mouseDown(c.at);
        EXPECT_EQ(ModalDialog::requests().size(), c.selectorRuns) << c.name;
        EXPECT_EQ(p.window.calls, c.calls) << c.name;
        EXPECT_TRUE(p.rows(e.lines[0]).isEmpty()) << c.name;
    }
    // The band at y 16 to 39 is the act line: nothing opens there; the heading below it does.
    Editing p;
    // The edges of the band are tested from both sides: a press at 16 opens nothing, one at 40
    // opens the selector for the heading.
    const ExampleScene e = p.fixture.buildExample(1);
    p.open(e.shot, e.take, {e.shotScene});
    p.column()->mouseDown({9, 16});
    EXPECT_TRUE(ModalDialog::requests().isEmpty());
    p.column()->mouseDown({9, 40});
    EXPECT_EQ(ModalDialog::requests().size(), 1);
    EXPECT_EQ(ModalDialog::requests()[0].objectName, QStringLiteral("CameraLineSelectorWindowController"));
    EXPECT_EQ(p.column()->scriptPartForY(40)->scriptPartID(), e.heading);
    EXPECT_EQ(p.column()->scriptPartForY(90)->scriptPartID(), e.action);
    // A height below the last part gives a null pointer, not the nearest part.
    EXPECT_EQ(p.column()->scriptPartForY(2000), nullptr);
}

// Shows that the wild track choices depend on the type of the shot and not on the take number, and
// that the type is matched without regard to case: "WILD TRACK" works here as "Wild Track" does in
// Clicks.
TEST(LinedScriptCameraLineEditing, SelectorStatusByTakeAndShot)
{
    struct Case {
        const char* name;
        qint64 takeNumber;
        qint64 lineTake; // 0: the take-less line
        QString shotType;
        int status;
    };
    const Case cases[] = {
        {"take 1", 1, 0, QStringLiteral("Regular"), 1},
        {"take 2, take-less line", 2, 0, QStringLiteral("Regular"), 1},
        {"wild track", 1, 0, QStringLiteral("WILD TRACK"), 101},
    };
    for (const Case& c : cases) {
        Editing p;
        const ExampleScene e = p.fixture.buildExample(1);
        p.fixture.exec(QStringLiteral("UPDATE tblTake SET TakeNumber = %1").arg(c.takeNumber));
        p.fixture.exec(QStringLiteral("UPDATE tblShot SET ShotType = '%1'").arg(c.shotType));
        p.open(e.shot, e.take, {e.shotScene});
        p.column()->mouseDown({9, 90});
        // Asserted before reading element 0, which would not exist if the press had opened no
        // selector.
        ASSERT_EQ(p.statuses.size(), 1) << c.name;
        EXPECT_EQ(p.statuses[0], c.status) << c.name;
    }
}

// Places one mark per case on an empty line and checks every stored value. A line in the heading
// snaps to the heading's top at 39, while one in the action and an eye line keep the height of the
// click.
TEST(LinedScriptCameraLineEditing, PlacingMarks)
{
    struct Case {
        const char* name;
        QPoint at;
        int code;
        QPointF link;
        Row expected; // its part is filled below from the name of the part
        const char* part;
    };
    // The fractions follow from the views: the heading starts at 39 and is 27 high, so an eye line
    // at 50 lies at (50 - 39) / 27 = 11 / 27. A click at 87 falls on the middle of the action.
    const Case cases[] = {
        {"a line in the heading goes to its top", {9, 50}, 1, {}, {1, 0, 0, 39}, "heading"},
        {"a line in the action stays where clicked", {9, 87}, 1, {}, {1, 0, 0.5, 87}, "action"},
        {"an eye line stays where clicked, on the take", {9, 50}, 11, {}, {11, 0, 11.0 / 27, 50}, "heading"},
        {"a single mark on the take", {9, 87}, 5, {}, {5, 0, 0.5, 87}, "action"},
        {"an unlisted code places like a line", {9, 87}, 14, {}, {14, 0, 0.5, 87}, "action"},
        {"a link needs both coordinates", {9, 87}, 1, {12, 0}, {1, 0, 0.5, 87}, "action"},
        {"a linked line", {9, 87}, 1, {12, 6}, {1, 0, 0.5, 87}, "action"},
    };
    for (const Case& c : cases) {
        Editing p;
        const ExampleScene e = p.fixture.buildExample(1);
        p.open(e.shot, e.take, {e.shotScene});
        Row expected = c.expected;
        // The IDs exist only once the fixture is built, so the table names the part and the ID is
        // filled in here.
        expected.part = QLatin1String(c.part) == QLatin1String("heading") ? e.heading : e.action;
        // Of the codes in the table only 11 and 5 belong to a take; the others are stored with
        // take 0.
        expected.take = c.code == 11 || c.code == 5 ? e.take : 0;
        // A link is kept only if both coordinates are above 0: (12, 6) links to the clicked part,
        // (12, 0) to none.
        expected.link = c.link.x() > 0 && c.link.y() > 0 ? expected.part : 0;
        p.click(c.at.x(), c.at.y(), c.code, c.link);
        const QList<Row> rows = p.rows(e.lines[0]);
        ASSERT_EQ(rows.size(), 1) << c.name;
        EXPECT_EQ(rows[0].type, expected.type) << c.name;
        EXPECT_EQ(rows[0].part, expected.part) << c.name;
        // Compared as floats, since the stored mark has lost the digits that 11.0 / 27 has as a
        // double.
        EXPECT_FLOAT_EQ(float(rows[0].fraction), float(expected.fraction)) << c.name;
        EXPECT_EQ(rows[0].yStart, expected.yStart) << c.name;
        EXPECT_EQ(rows[0].take, expected.take) << c.name;
        EXPECT_EQ(rows[0].link, expected.link) << c.name;
        // The column has to hold the same marks as the file after placing, without being reloaded.
        EXPECT_EQ(p.held(), p.rows(e.lines[0])) << c.name;
    }
    // A second line in the heading replaces the one at its top.
    Editing p;
    const ExampleScene e = p.fixture.buildExample(1);
    p.open(e.shot, e.take, {e.shotScene});
    p.click(9, 50, 1);
    // Both clicks, at 50 and at 45, snap to 39. Two marks can't share that place, so the later
    // type 2 takes over from type 1.
    p.click(9, 45, 2);
    EXPECT_EQ(p.rows(e.lines[0]), (QList<Row>{{2, e.heading, 0, 39}}));
}

// Guards the division by the view's height: dividing by 0 would give an infinite or undefined
// fraction, which would then be stored with the mark.
TEST(LinedScriptCameraLineEditing, AViewWithoutHeightGivesFractionZero)
{
    // An eye line repeated over the speeches reaches one whose view has no height.
    Editing p;
    const ExampleScene e = p.fixture.buildLongScene(1, 1, 0);
    p.open(e.shot, e.take, {e.shotScene});
    const QList<qint64> speeches = speechesOf(*p.pane);
    ScriptTextView* flat = p.partView(speeches[2]);
    // The height is taken away after opening, because the layout of the pane gives every part its
    // size.
    flat->resize(flat->width(), 0);
    // Answer 1 is YES to repeating the mark, which is what carries it on to the third speech.
    p.answers = {1};
    p.click(9, p.partView(speeches[0])->y() - 15 + 10, 11);
    // Without this flag the test would also pass if the repeat never reached the flat view.
    bool found = false;
    for (const auto& mark : p.column()->cameraLine()->cameraLineParts()) {
        EXPECT_TRUE(std::isfinite(mark->scriptPartPercentage()));
        if (mark->scriptPartIDStart() == speeches[2]) {
            found = true;
            EXPECT_EQ(mark->scriptPartPercentage(), 0);
        }
    }
    EXPECT_TRUE(found);
}

// Follows one line through two scenes. Each step builds on the marks left by the one before, so
// the order of the clicks matters.
TEST(LinedScriptCameraLineEditing, ContinuationAndEndLine)
{
    Editing p;
    const FullPane f = p.fixture.buildFullPane();
    // Removes the marks of the full pane before it is opened, so that the counts below include
    // only what the clicks make.
    p.fixture.exec(QStringLiteral("DELETE FROM tblCameraLinePart"));
    p.openFull(f);
    // A line from scene 1's action, open at the scene's end, goes on into scene 2.
    const int actionY = p.partView(f.action1)->y() - 15 + 10;
    p.click(9, actionY, 1);
    const int headingTop = p.partView(f.heading2)->y() - 15;
    QList<Row> rows = p.rows(f.lines[0]);
    ASSERT_EQ(rows.size(), 2);
    // The continuation is a second mark at the top of scene 2's heading, of the same type as the
    // open line. It names scene 1 as its origin, and the first mark names scene 2 as its target.
    EXPECT_EQ(rows[1], (Row{1, f.heading2, 0, double(headingTop), 0, 0, f.scene1, 0}));
    EXPECT_EQ(rows[0].into, f.scene2);
    EXPECT_EQ(rows[0].from, 0);
    // An end line below the first mark takes away everything below it; the line no longer continues.
    const int endY = p.partView(f.dialogue1)->y() - 15 + 5;
    p.click(9, endY, 4);
    rows = p.rows(f.lines[0]);
    // The line mark and the end line are left; the continuation went, and with it the first mark's
    // reference to scene 2.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].type, 4);
    EXPECT_EQ(rows[0].into, 0);
    // A line mark above the end line brings no continuation back.
    p.click(9, actionY + 5, 2);
    rows = p.rows(f.lines[0]);
    // Line, squiggle and end line, in this order.
    EXPECT_EQ(rows.size(), 3);
    for (const Row& row : rows)
        EXPECT_NE(row.part, f.heading2);
    // Clear from here down below the end line's top makes the continuation again.
    p.click(9, endY, 10);
    rows = p.rows(f.lines[0]);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[2].part, f.heading2);
    // The new continuation takes the type of the last open mark, now the squiggle of type 2, and
    // not the 1 that the line began with.
    EXPECT_EQ(rows[2].type, 2);
    // Clear from here up removes what starts at or above the click.
    p.click(9, actionY, 50);
    rows = p.rows(f.lines[0]);
    // The line of type 1 at actionY is gone. The squiggle 5 below it and its continuation remain.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(p.held(), rows);
}

// A mark on a speech can be repeated over the character's later speeches. The end line is placed
// first to bound the repeat, and one undo has to remove all marks the answer made.
TEST(LinedScriptCameraLineEditing, RepeatingOverTheCharactersSpeeches)
{
    struct Case {
        const char* name;
        int answer; // 0: no question expected
        int bobSpeeches;
    };
    const Case cases[] = {{"YES marks every speech", 1, 3}, {"NO marks this speech", 2, 1}};
    for (const Case& c : cases) {
        Editing p;
        const ExampleScene e = p.fixture.buildLongScene(1, 1, 0);
        p.open(e.shot, e.take, {e.shotScene});
        // The first speeches of the page: parts 3 (BOB), 5 (BOB), 7 (BOB) ...; an end line above
        // the fourth speech's top stops the repeat there.
        const QList<qint64> speeches = speechesOf(*p.pane);
        const int speech0 = p.partView(speeches[0])->y() - 15;
        // 2 pixels above the fourth speech, so the first three lie above the end line and YES
        // marks exactly 3.
        const int endAt = p.partView(speeches[3])->y() - 15 - 2;
        p.click(9, endAt, 4);
        // Set only after the end line was placed; the squiggle is the click that asks.
        p.answers = {c.answer};
        p.click(9, speech0 + 10, 2);
        // One question covers the whole repeat, not one for each speech.
        ASSERT_EQ(p.alerts.size(), 1) << c.name;
        EXPECT_EQ(p.alerts[0].title, LocalizedStrings::text("MESSAGE126TITLE"));
        EXPECT_EQ(p.alerts[0].button1Caption, LocalizedStrings::text("YES"));
        EXPECT_EQ(p.alerts[0].button2Caption, LocalizedStrings::text("NO"));
        const QList<Row> rows = p.rows(e.lines[0]);
        int squiggles = 0;
        int resumed = 0;
        for (const Row& row : rows) {
            // A fraction of 0 shows that the squiggle moved to the top of the speech, although the
            // click was 10 below it.
            squiggles += row.type == 2 && row.fraction == 0 && speeches.contains(row.part);
            // After each squiggle a straight line of type 1 begins at the top of a part, so there
            // are as many of these as squiggles.
            resumed += row.type == 1 && row.fraction == 0;
        }
        EXPECT_EQ(squiggles, c.bobSpeeches) << c.name;
        EXPECT_EQ(resumed, c.bobSpeeches) << c.name;
        // One undo step takes the whole repeat back: only the end line stays.
        p.window.undo.undo();
        // The end line was its own, earlier undo step and is therefore left standing.
        EXPECT_EQ(p.rows(e.lines[0]).size(), 1) << c.name;
        EXPECT_EQ(p.rows(e.lines[0])[0].type, 4) << c.name;
    }
    // An eye line on a speech goes 5 below its top; without a later speech there is no question.
    Editing p;
    const ExampleScene e = p.fixture.buildExample(1);
    p.open(e.shot, e.take, {e.shotScene});
    // The speech starts at 123 - 15 = 108. The click at 128 is moved to 113, which is 5 / 42 of
    // the way down a view 42 high.
    p.click(9, 123 - 15 + 20, 11);
    EXPECT_TRUE(p.alerts.isEmpty());
    const QList<Row> rows = p.rows(e.lines[0]);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].yStart, 123 - 15 + 5);
    EXPECT_FLOAT_EQ(float(rows[0].fraction), float(5.0 / 42));
    EXPECT_EQ(rows[0].take, e.take);
}

// Code 0 asks before it deletes. On take 1 button 1 deletes and 2 keeps the line; on a later take
// button 1 deletes it for every take, 2 cancels, and 3 leaves it alone and gives the take a line
// of its own.
TEST(LinedScriptCameraLineEditing, DeletingTheLine)
{
    struct Case {
        const char* name;
        qint64 takeNumber;
        int answer;
        const char* message;
        int marksLeft;
        bool newLine;
    };
    const Case cases[] = {
        {"take 1, YES", 1, 1, "MESSAGE1016", 0, false},
        {"take 1, NO", 1, 2, "MESSAGE1016", 1, false},
        {"later take, NO deletes for every take", 2, 1, "MESSAGE1016A", 0, false},
        {"later take, CANCEL", 2, 2, "MESSAGE1016A", 1, false},
        {"later take, YES starts the take's line", 2, 3, "MESSAGE1016A", 1, true},
    };
    for (const Case& c : cases) {
        Editing p;
        const ExampleScene e = p.fixture.buildExample(1);
        // Added before opening, so the mark is loaded with the line and makes no undo step that
        // would disturb the counts below.
        p.fixture.addMark(e.lines[0], e.scene, e.action, {1, 0.5, 87});
        p.fixture.exec(QStringLiteral("UPDATE tblTake SET TakeNumber = %1").arg(c.takeNumber));
        p.open(e.shot, e.take, {e.shotScene});
        p.answers = {c.answer};
        p.click(9, 87, 0);
        ASSERT_EQ(p.alerts.size(), 1) << c.name;
        EXPECT_EQ(p.alerts[0].message, LocalizedStrings::text(c.message)) << c.name;
        // Counts the marks of the original line, also where the column has moved on to a new one.
        EXPECT_EQ(p.rows(e.lines[0]).size(), c.marksLeft) << c.name;
        if (c.newLine) {
            // The column now shows another, empty line that belongs to the take; starting it can't
            // be undone.
            EXPECT_NE(p.column()->cameraLine()->cameraLineID(), e.lines[0]) << c.name;
            EXPECT_EQ(p.column()->cameraLine()->takeID(), e.take) << c.name;
            EXPECT_TRUE(p.column()->cameraLine()->cameraLineParts().isEmpty()) << c.name;
            EXPECT_EQ(p.window.undo.count(), 0) << c.name;
        } else {
            // A deletion makes one undo step, a refusal none.
            EXPECT_EQ(p.window.undo.count(), c.marksLeft == 0 ? 1 : 0) << c.name;
        }
    }
}

// Copies camera A's line to camera B. Copying only notes the line's ID and the scenes of its shot
// in the production, and the paste reads the marks later.
TEST(LinedScriptCameraLineEditing, CopyAndPaste)
{
    Editing p;
    const FullPane f = p.fixture.buildFullPane();
    // Empties B before the pane is opened, so that its column starts without marks and may offer
    // paste.
    p.fixture.exec(QStringLiteral("DELETE FROM tblCameraLinePart WHERE CameraLineID = %1").arg(f.lines[1]));
    p.openFull(f);
    const qsizetype marks = p.rows(f.lines[0]).size();
    ASSERT_GT(marks, 0);
    // Camera B's empty line offers paste only after a copy; A's line offers copy.
    p.column(1)->mouseDown({9, 60});
    EXPECT_EQ(p.copyPaste.last(), QStringList{});
    p.click(9, 60, 101, {}, 0);
    EXPECT_EQ(p.copyPaste.last(), QStringList{QStringLiteral("cmdCopy")});
    EXPECT_EQ(p.fixture.production()->cameraLineIDToCopy(), f.lines[0]);
    EXPECT_EQ(p.fixture.production()->scenesInShotOfCameraLine().size(), 2);
    p.click(9, 60, 102, {}, 1);
    EXPECT_EQ(p.copyPaste.last(), QStringList{QStringLiteral("cmdPaste")});
    int copied = 0;
    // Marks of types 6 to 9 are left behind by a copy, so the expected number is counted without
    // them.
    for (const Row& row : p.rows(f.lines[0]))
        copied += row.type < 6 || row.type > 9;
    const QList<Row> pasted = p.rows(f.lines[1]);
    EXPECT_EQ(pasted.size(), copied);
    for (const Row& row : pasted) {
        EXPECT_TRUE(row.type < 6 || row.type > 9);
        // Marks that belong to a take are assigned the take shown in the pane.
        if (row.type == 5 || row.type == 11 || row.type == 12) {
            EXPECT_EQ(row.take, f.takes[0]);
        }
    }
    // Neither copying nor pasting makes an undo step.
    EXPECT_EQ(p.window.undo.count(), 0);

    // A copied list of one scene more at the end pastes; a shot of one scene more is refused.
    p.fixture.exec(QStringLiteral("DELETE FROM tblCameraLinePart WHERE CameraLineID = %1").arg(f.lines[1]));
    // Deleting the rows does not reach the column, which keeps its own marks. Both have to be
    // emptied, or the column would still count as filled.
    p.column(1)->cameraLine()->cameraLineParts().clear();
    // The shot now has one scene against two copied ones, and the paste is accepted. The copied
    // line is still at hand from the first paste.
    p.window.scenes.removeLast();
    p.click(9, 60, 102, {}, 1);
    EXPECT_TRUE(p.alerts.isEmpty());
    EXPECT_FALSE(p.rows(f.lines[1]).isEmpty());
    // Two removals leave no copied scene against the shot's one, so the shot is now the longer and
    // the paste is refused.
    p.fixture.production()->scenesInShotOfCameraLine().removeLast();
    p.fixture.production()->scenesInShotOfCameraLine().removeLast();
    p.fixture.exec(QStringLiteral("DELETE FROM tblCameraLinePart WHERE CameraLineID = %1").arg(f.lines[1]));
    p.column(1)->cameraLine()->cameraLineParts().clear();
    p.click(9, 60, 102, {}, 1);
    ASSERT_EQ(p.alerts.size(), 1);
    EXPECT_EQ(p.alerts[0].title, LocalizedStrings::text("MESSAGE152TITLE"));
    EXPECT_EQ(p.alerts[0].message, LocalizedStrings::text("MESSAGE152"));
    EXPECT_EQ(p.alerts[0].button1Caption, LocalizedStrings::text("OK"));
    EXPECT_TRUE(p.rows(f.lines[1]).isEmpty());
}

// Every kind of change has to be a single undo step that restores file and column together. Rows
// are compared without their own IDs, so marks written anew by an undo still count as equal.
TEST(LinedScriptCameraLineEditing, UndoAndRedoOfEachAction)
{
    struct Case {
        const char* name;
        QPoint at;
        int code;
    };
    const Case cases[] = {
        {"line", {9, 87}, 1},         {"end line", {9, 90}, 4},   {"single mark", {9, 70}, 7},
        {"clear down", {9, 100}, 10}, {"clear up", {9, 100}, 50}, {"delete the line", {9, 70}, 0},
        {"eye line", {9, 120}, 12},
    };
    for (const Case& c : cases) {
        Editing p;
        const FullPane f = p.fixture.buildFullPane();
        p.openFull(f);
        const QList<Row> before = p.rows(f.lines[0]);
        ASSERT_FALSE(before.isEmpty());
        p.click(c.at.x(), c.at.y(), c.code);
        const QList<Row> after = p.rows(f.lines[0]);
        // Makes sure that the click changed something; otherwise undo and redo would pass without
        // any work.
        EXPECT_NE(after, before) << c.name;
        ASSERT_EQ(p.window.undo.count(), 1) << c.name;
        EXPECT_EQ(p.window.undo.undoText(), QStringLiteral("Line Changes")) << c.name;
        p.window.undo.undo();
        EXPECT_EQ(p.rows(f.lines[0]), before) << c.name;
        EXPECT_EQ(p.held(), before) << c.name;
        p.window.undo.redo();
        EXPECT_EQ(p.rows(f.lines[0]), after) << c.name;
    }
}

// Undo writes marks back by inserting them, so a trigger that refuses inserts makes it fail
// halfway. The rows and the column must then both stay as they were before the undo.
TEST(LinedScriptCameraLineEditing, AFailedUndoLeavesTheRowsAndShowsTheError)
{
    Editing p;
    const FullPane f = p.fixture.buildFullPane();
    p.openFull(f);
    p.click(9, 87, 1);
    const QList<Row> changed = p.rows(f.lines[0]);
    // Created after the click, whose own inserts must still succeed. ABORT fails the statement and
    // hands its text on as the error.
    p.fixture.exec(QStringLiteral("CREATE TRIGGER refuseMarks BEFORE INSERT ON tblCameraLinePart BEGIN "
                                  "SELECT RAISE(ABORT, 'refused'); END"));
    p.window.undo.undo();
    ASSERT_FALSE(p.alerts.isEmpty());
    EXPECT_EQ(p.alerts.last().title, QStringLiteral("Database Error"));
    EXPECT_EQ(p.rows(f.lines[0]), changed);
    EXPECT_EQ(p.held(), changed);
    // A placing that fails leaves the rows too.
    p.click(9, 70, 5);
    EXPECT_EQ(p.rows(f.lines[0]), changed);
    EXPECT_EQ(p.held(), changed);
}

// Placing, clearing and undoing on a file opened for reading must leave every byte as it was and
// raise no alert.
TEST(LinedScriptCameraLineEditing, OnAReadOnlyFileNothingIsWritten)
{
    Editing p;
    const FullPane f = p.fixture.buildFullPane();
    // The production is let go before its file is opened again as read-only.
    p.fixture.dropProduction();
    p.fixture.file().reopen(true);
    // Reads the file again at each call, so the two hashes compare its bytes before and after the
    // clicks.
    const auto hash = [&] {
        return QCryptographicHash::hash(testdb::fileBytes(p.fixture.file().path()),
                                        QCryptographicHash::Sha256);
    };
    const QByteArray before = hash();
    p.openFull(f);
    const qsizetype held = p.held().size();
    p.click(9, 87, 2);
    p.click(9, 100, 10);
    p.window.undo.undo();
    EXPECT_TRUE(p.alerts.isEmpty());
    EXPECT_EQ(hash(), before);
    // Shows that there were marks the clicks could have changed.
    EXPECT_GT(held, 0);
}

namespace
{

// A pane without responders, for building the selector directly. The order of the members matters:
// the fixture comes first because e is built from it, and the pane comes after the window, so it
// is destroyed before it.
struct Selector {
    LinedScriptFixture fixture;
    ExampleScene e = fixture.buildExample(1);
    FakeShotWindow window;
    std::unique_ptr<ShotScriptViewController> pane;
    Selector()
    {
        window.load(fixture.production(), e.shot, e.take, {e.shotScene});
        pane = std::make_unique<ShotScriptViewController>(fixture.production(), &window);
        window.setWidget(pane->view());
        pane->refreshView();
    }
    ~Selector()
    {
        pane->clear();
        // Takes the pane's view out of the window again, so that the window does not destroy a
        // widget belonging to the pane.
        window.takeWidget();
    }
    // Finds a part of the pane by its ID, or gives a null pointer if the pane doesn't show it.
    std::shared_ptr<ScriptPart> part(qint64 id) const
    {
        for (const auto& each : pane->shotScriptParts())
            if (each->scriptPartID() == id)
                return each;
        return nullptr;
    }
};

// True only if the choice's button, picture button and picture are all enabled; one disabled
// widget makes it false. The three must exist, as the pointers are used unchecked.
bool enabled(const QDialog& d, const QString& choice)
{
    return d.findChild<QWidget*>(QStringLiteral("cmd") + choice)->isEnabled() &&
           d.findChild<QWidget*>(QStringLiteral("cmdImg") + choice)->isEnabled() &&
           d.findChild<QWidget*>(QStringLiteral("img") + choice)->isEnabled();
}

bool hidden(const QDialog& d, const QString& choice)
{
    // isHidden() gives the widget's own state, while isVisible() would be false for all children
    // of a dialog that was never shown.
    return d.findChild<QWidget*>(QStringLiteral("cmd") + choice)->isHidden() &&
           d.findChild<QWidget*>(QStringLiteral("cmdImg") + choice)->isHidden() &&
           d.findChild<QWidget*>(QStringLiteral("img") + choice)->isHidden();
}

} // namespace

// Checks what the selector offers for a speech on a wild track and for an action on a regular
// shot, then that every way of closing it returns the right code.
TEST(LinedScriptMarkSelector, TextFramesAndChoices)
{
    Selector s;
    Production* store = s.fixture.production();
    CameraLineViewController* column = s.pane->cameraLineViews()[0];
    CameraLineSelectorWindowController bob(store, column, s.part(s.e.dialogue), 101);
    EXPECT_EQ(bob.scriptTextView()->toPlainText(), QStringLiteral("           BOB\nThanks."));
    const QWidget* scroll = bob.findChild<QWidget*>(QStringLiteral("svScriptPart"));
    EXPECT_EQ(scroll->geometry().x(), 118);
    EXPECT_EQ(scroll->geometry().size(), QSize(284, 140));
    EXPECT_EQ(bob.scriptTextView()->size(), QSize(284, 140));
    for (const char* off : {"OnCamera", "OffCamera", "XAxis"})
        EXPECT_FALSE(enabled(bob, QString::fromLatin1(off))) << off;
    EXPECT_TRUE(hidden(bob, QStringLiteral("Dirty")));
    EXPECT_FALSE(hidden(bob, QStringLiteral("WildTrackStart")));
    EXPECT_TRUE(enabled(bob, QStringLiteral("EyeLineLeft")));
    EXPECT_TRUE(enabled(bob, QStringLiteral("EyeLineRight")));
    EXPECT_TRUE(enabled(bob, QStringLiteral("TakeStarts")));

    CameraLineSelectorWindowController action(store, column, s.part(s.e.action), 1);
    const QWidget* actionScroll = action.findChild<QWidget*>(QStringLiteral("svScriptPart"));
    EXPECT_EQ(actionScroll->geometry().x(), 28);
    EXPECT_EQ(actionScroll->geometry().size(), QSize(472, 140));
    EXPECT_FALSE(enabled(action, QStringLiteral("EyeLineLeft")));
    EXPECT_TRUE(enabled(action, QStringLiteral("OnCamera")));
    EXPECT_FALSE(hidden(action, QStringLiteral("Dirty")));
    EXPECT_TRUE(hidden(action, QStringLiteral("WildTrackStart")));
    // An empty line offers neither copy nor paste until a line was copied.
    EXPECT_FALSE(enabled(action, QStringLiteral("Copy")));
    EXPECT_FALSE(enabled(action, QStringLiteral("Paste")));
    // A copied line's ID is all that is needed to offer paste; copy stays off because this
    // column's line has no marks.
    store->setCameraLineIDToCopy(5);
    CameraLineSelectorWindowController again(store, column, s.part(s.e.action), 1);
    EXPECT_TRUE(enabled(again, QStringLiteral("Paste")));
    EXPECT_FALSE(enabled(again, QStringLiteral("Copy")));

    // Every choice's two buttons end it with its code; the close box and Escape with 99.
    struct Choice {
        const char* name;
        int code;
    };
    for (const Choice& c : {Choice{"OnCamera", 1}, Choice{"EndLine", 4}, Choice{"ClearFromHereUp", 50},
                            Choice{"ClearAll", 0}, Choice{"TakeEnds", 7}, Choice{"Cancel", 99}}) {
        for (const QString& prefix : {QStringLiteral("cmd"), QStringLiteral("cmdImg")}) {
            // Cancel has no picture button.
            if (prefix == QLatin1String("cmdImg") && c.code == 99)
                continue;
            // A new dialog for each button, since a click ends it and sets its result.
            CameraLineSelectorWindowController d(store, column, s.part(s.e.action), 1);
            d.show();
            auto* button = d.findChild<QAbstractButton*>(prefix + QLatin1String(c.name));
            ASSERT_NE(button, nullptr) << c.name;
            button->click();
            EXPECT_EQ(d.result(), c.code) << c.name;
        }
    }
    CameraLineSelectorWindowController escaped(store, column, s.part(s.e.action), 1);
    escaped.show();
    QTest::keyClick(&escaped, Qt::Key_Escape);
    // QDialog gives 0 when it is rejected, and 0 is the code for clearing the whole line. Escape
    // and the close box therefore have to return 99.
    EXPECT_EQ(escaped.result(), 99);
    CameraLineSelectorWindowController closed(store, column, s.part(s.e.action), 1);
    closed.show();
    closed.close();
    EXPECT_EQ(closed.result(), 99);
}

// Follows the link point through placing, moving and clearing, with the star that marks it.
TEST(LinedScriptMarkSelector, LinkPoint)
{
    Selector s;
    CameraLineSelectorWindowController d(s.fixture.production(), s.pane->cameraLineViews()[0],
                                         s.part(s.e.dialogue), 1);
    d.show();
    auto* clear = d.findChild<QPushButton*>(QStringLiteral("cmdClearPoint"));
    EXPECT_TRUE(clear->isHidden());
    d.placeHere({40.6, 20.2});
    EXPECT_EQ(d.linkPoint(), QPointF(40.6, 20.2));
    EXPECT_EQ(d.marker()->text(), QStringLiteral("*"));
    // The marker lies 8 to the left of and above the point, in whole pixels: 40.6 becomes 40 - 8 =
    // 32 and 20.2 becomes 12. The link point itself keeps its fractions.
    EXPECT_EQ(d.marker()->geometry(), QRect(32, 12, 10, 12));
    EXPECT_EQ(d.marker()->parentWidget()->objectName(), QStringLiteral("svScriptPart"));
    EXPECT_FALSE(d.marker()->isHidden());
    EXPECT_FALSE(clear->isHidden());
    // A press in the text moves it.
    QTest::mouseClick(d.scriptTextView()->viewport(), Qt::LeftButton, {}, QPoint(60, 30));
    EXPECT_EQ(d.linkPoint(), QPointF(60, 30));
    EXPECT_EQ(d.marker()->geometry(), QRect(52, 22, 10, 12));
    clear->click();
    // (0, 0) stands for no link, matching the rule that both coordinates must be above 0.
    EXPECT_EQ(d.linkPoint(), QPointF(0, 0));
    EXPECT_TRUE(d.marker()->isHidden());
    EXPECT_TRUE(clear->isHidden());
}

TEST(LinedScriptMarkSelector, Screenshot)
{
    Selector s;
    CameraLineSelectorWindowController d(s.fixture.production(), s.pane->cameraLineViews()[0],
                                         s.part(s.e.dialogue), 1);
    d.show();
    d.placeHere({52, 22});
    const QImage image = d.grab().toImage();
    QDir().mkpath(QStringLiteral(CORVINA_SCREENSHOT_DIR));
    EXPECT_TRUE(image.save(QStringLiteral(CORVINA_SCREENSHOT_DIR "/mark-selector.png")));
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    // More than two colours among every second pixel show that the dialog was drawn and the
    // picture is not blank.
    EXPECT_GT(colours.size(), 2);
}

// Saves a picture of the edited pane and checks that the continuation was made and something was
// drawn.
TEST(LinedScriptCameraLineEditing, ScreenshotAfterEdits)
{
    Editing p;
    const FullPane f = p.fixture.buildFullPane();
    p.fixture.exec(QStringLiteral("DELETE FROM tblCameraLinePart"));
    p.openFull(f);
    p.window.resize(1300, 900);
    p.window.show();
    // A line on A from scene 1's action, continued into scene 2 and ended there; a squiggle over
    // BOB's speech on B, resuming the straight line after it; a selection in scene 2's action.
    p.click(9, p.partView(f.action1)->y() - 15 + 8, 1);
    // Ends the line inside scene 2, below the continuation at its heading, which therefore stays.
    p.click(9, p.partView(f.action2)->y() - 15 + 20, 4);
    p.click(9, p.partView(f.heading1)->y() - 15 + 5, 1, {}, 1);
    p.click(9, p.partView(f.dialogue1)->y() - 15 + 10, 2, {}, 1);
    p.partView(f.action2)->setSelection({0, 12});
    bool continued = false;
    for (const Row& row : p.rows(f.lines[0]))
        continued = continued || row.from == f.scene1;
    EXPECT_TRUE(continued);
    const QImage image = p.window.grab().toImage();
    QDir().mkpath(QStringLiteral(CORVINA_SCREENSHOT_DIR));
    EXPECT_TRUE(image.save(QStringLiteral(CORVINA_SCREENSHOT_DIR "/lined-script-pane-edited.png")));
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    EXPECT_GT(colours.size(), 2);
}

// An undo step must not depend on the column it was made in: refreshView() builds the columns
// again, and undo and redo still have to reach the line that the new column holds.
TEST(LinedScriptCameraLineEditing, UndoReachesTheLineAfterTheColumnsWereRebuilt)
{
    Editing p;
    const ExampleScene e = p.fixture.buildExample(1);
    p.open(e.shot, e.take, {e.shotScene});
    p.click(9, 87, 1);
    ASSERT_EQ(p.rows(e.lines[0]).size(), 1);
    p.pane->refreshView();
    p.window.undo.undo();
    EXPECT_TRUE(p.rows(e.lines[0]).isEmpty());
    EXPECT_TRUE(p.held().isEmpty());
    p.window.undo.redo();
    EXPECT_EQ(p.rows(e.lines[0]).size(), 1);
    EXPECT_EQ(p.held(), p.rows(e.lines[0]));
}
