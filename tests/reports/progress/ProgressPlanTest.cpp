// The running sections of the style-1 reports as planned page by page: list blocks, the weather box
// and the notes, on Letter with margins 20, 30, 35 and 35.
#include "ProgressTestSupport.h"
#include "platform/print/ReportFonts.h"
#include "platform/print/TextMetrics.h"
#include "reports/logs/DailyLogNotes.h"

namespace
{

using progress::ListBlock;
using progress::NotesOnPage;
using progresstest::ProgressTest;

// Plans the reports without printing them and checks the rectangles, row counts and texts planned
// for each page. y runs on from page to page, so the second page begins at 792 and the lists of
// the daily report go on there at 792 + 92 = 884. ProgressPlanTest goes from database records
// through the view to the whole plan. NotesFlowTest calls flowNotes directly, with plain strings
// and a page geometry of its own, and puts the pieces together again to see what a split keeps and
// what it drops.
constexpr double L = 35;

class ProgressPlanTest : public ProgressTest
{
public:
    // n scenes completed on the day.
    void completeScenes(qint64 dayID, int n)
    {
        // Numbered from 1 in order, so a scene's number also tells its row in the list.
        for (int i = 1; i <= n; ++i) {
            const qint64 scene = f.addScene(QString::number(i), i, 8, 60);
            f.addCredit(scene, dayID, 8, 55, true);
        }
    }
};

TEST_F(ProgressPlanTest, WithoutListsOrNotesTheWeatherStandsUnderTheSummaryBox)
{
    const qint64 day3 = day(3);
    for (const bool lunch : {false, true}) {
        SCOPED_TRACE(lunch ? "lunch" : "daily");
        // The loop's bool hides the method of the same name, hence this->.
        const auto plan = lunch ? this->lunch(day3)->plan() : daily(day3)->plan();
        ASSERT_EQ(plan.size(), 1);
        const double top = lunch ? 20 + 230 : 20 + 250;
        ASSERT_TRUE(plan.at(0).weather.has_value());
        EXPECT_EQ(plan.at(0).weather->box, QRectF(L, top, 540, 18));
        EXPECT_FALSE(plan.at(0).block.has_value());
        ASSERT_TRUE(plan.at(0).notesLabel.has_value());
        // The weather box is 18 high and the label stands 3 below it: 270 + 21 = 291 in the daily
        // report, 250 + 21 = 271 at lunch. The label is placed even though there are no notes to
        // go under it.
        EXPECT_EQ(plan.at(0).notesLabel->rect, QRectF(L + 3, top + 21, 50, 15));
        EXPECT_FALSE(plan.at(0).notes.has_value());
    }
}

TEST_F(ProgressPlanTest, SetupsFillTheirFirstSubColumnFirst)
{
    const struct {
        int setups;
        // 15 points and then 12 for each line of the longer sub-column: three setups make two
        // lines, 15 + 24 = 39, and five make three, 15 + 36 = 51.
        double height;
        QList<double> columns; // x of each setup, from the left margin
    } cases[] = {
        {3, 39, {235, 235, 310}},
        {5, 51, {235, 235, 235, 310, 310}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setups);
        reset();
        const qint64 day3 = day(3);
        for (int i = 1; i <= c.setups; ++i)
            shot(day3, QString::number(i));
        const auto plan = daily(day3)->plan();
        ASSERT_EQ(plan.size(), 1);
        ASSERT_TRUE(plan.at(0).block.has_value());
        const ListBlock& block = *plan.at(0).block;
        EXPECT_EQ(block.top, 270);
        EXPECT_EQ(block.bottom - block.top, c.height);
        QList<double> columns;
        for (const auto& row : block.columns.at(ListBlock::Setups))
            columns << row.at(0).rect.x() - L;
        // An odd setup goes to the first sub-column: three split into 2 and 1, five into 3 and 2.
        EXPECT_EQ(columns, c.columns);
        EXPECT_EQ(plan.at(0).weather->box.top(), block.bottom);
    }
}

TEST_F(ProgressPlanTest, AListTooLongForThePageGoesOnUnderRepeatedHeadings)
{
    const qint64 day3 = day(3);
    completeScenes(day3, 40);
    const auto plan = daily(day3)->plan();
    ASSERT_EQ(plan.size(), 2);
    const ListBlock& first = *plan.at(0).block;
    EXPECT_EQ(first.top, 270);
    // The limit is 722; 15 above it is 707, and 707 - 270 = 437.
    EXPECT_EQ(first.bottom - first.top, 437); // 15 above the limit 792 - 30 - 40
    // Rows are 12 high and, as on the second page, begin 27 below the block's top. 34 of them
    // reach 27 + 408 = 435; one more would need 447, past the 437 there are.
    EXPECT_EQ(first.rows(ListBlock::FullyCredited), 34);
    ASSERT_TRUE(plan.at(1).block.has_value());
    const ListBlock& second = *plan.at(1).block;
    EXPECT_EQ(second.top, 884);
    EXPECT_EQ(second.rows(ListBlock::FullyCredited), 6);
    EXPECT_EQ(second.headings.size(), 5);
    EXPECT_EQ(second.headings.last().rect, QRectF(L, 884 + 15, 157, 15));
    // The first page ended with scene 34, so 35 here shows that the break neither lost nor
    // repeated a row.
    EXPECT_EQ(second.columns.at(ListBlock::FullyCredited).first().at(0).text, QStringLiteral("35"));
    EXPECT_EQ(second.columns.at(ListBlock::FullyCredited).first().at(0).rect,
              QRectF(L + 4, 884 + 27, 30, 12));
    // The weather waits for the end of the lists, so a page whose list goes on has none.
    EXPECT_FALSE(plan.at(0).weather.has_value());
    EXPECT_EQ(plan.at(1).weather->box.top(), second.bottom);
}

TEST_F(ProgressPlanTest, AWildTrackThatNeverFitsIsPlacedCutOnce)
{
    const qint64 day3 = day(3);
    QString description;
    // 36,000 characters, more than an empty page can take.
    for (int i = 0; i < 2000; ++i)
        description += QStringLiteral("wind in the pines ");
    const auto wild =
        f.addShotWithCameras(day3, QStringLiteral("WT1"), {typeA}, {}, QStringLiteral("Wild Track"));
    testdb::rows(f.db(), QStringLiteral("UPDATE tblShot SET Description = ? WHERE ShotID = ?"),
                 {description, wild.shotID});
    const auto small =
        f.addShotWithCameras(day3, QStringLiteral("WT2"), {typeA}, {}, QStringLiteral("Wild Track"));
    testdb::rows(f.db(), QStringLiteral("UPDATE tblShot SET Description = 'birds' WHERE ShotID = ?"),
                 {small.shotID});
    shot(day3, QStringLiteral("1"));
    const auto plan = daily(day3)->plan();
    // One page for the setup, one for the cut track and one for WT2. The short track keeps its
    // place behind WT1 and is not moved up into the room left on the first page.
    ASSERT_EQ(plan.size(), 3);
    // The first page's block keeps the setup; the long wild track waits.
    EXPECT_EQ(plan.at(0).block->rows(ListBlock::Setups), 1);
    EXPECT_EQ(plan.at(0).block->rows(ListBlock::WildTracks), 0);
    const ListBlock& cut = *plan.at(1).block;
    // The track gets the height of the block from 15 below its top to its bottom. What does not
    // fit there is not carried on: the next page opens with WT2.
    ASSERT_EQ(cut.rows(ListBlock::WildTracks), 1);
    EXPECT_EQ(cut.columns.at(ListBlock::WildTracks).first().at(0).rect,
              QRectF(L + 388, 884 + 15, 151, cut.bottom - cut.top - 15));
    EXPECT_EQ(plan.at(2).block->columns.at(ListBlock::WildTracks).first().at(0).text,
              QStringLiteral("WT2 - birds"));
}

// The notes flow on pages of 1000 points whose body starts 100 down and ends 100 above the next.
class NotesFlowTest : public ProgressTest
{
public:
    static progress::NotesGeometry geometry()
    {
        // The left edge, then where the body starts and ends on page p: 100 to 900 on page 0, 1100
        // to 1900 on page 1.
        return {L, [](qint64 p) { return 1000.0 * double(p) + 100; },
                [](qint64 p) { return 1000.0 * double(p) + 900; }};
    }
    static double lineHeight()
    {
        return TextMetrics::heightForWidth(QStringLiteral("X"), float(progress::notesWidth),
                                           ReportFonts::helvetica(8));
    }
    // Words that fill one line of the notes so that the word after them begins the next.
    static QString oneLineBefore(const QString& next)
    {
        QString line;
        const QFont font = ReportFonts::helvetica(8);
        // Ends at the first word after which next no longer fits on the line. The bound of 1.5
        // lines tells one line from two without relying on exact heights. next should be at least
        // as wide as "word", or the last word added could itself wrap.
        while (TextMetrics::heightForWidth(line + QStringLiteral("word ") + next, float(progress::notesWidth),
                                           font) <= lineHeight() * 1.5)
            line += QStringLiteral("word ");
        return line + QStringLiteral("word ");
    }
};

TEST_F(NotesFlowTest, LittleRoomMovesTheTextOrTakesOneLine)
{
    const QString first = oneLineBefore(QStringLiteral("(rain)"));
    const QString text = first + QStringLiteral("(rain) wet and cold\nall day");
    // The cases rest on these two: 12 or 15 points must hold one line and not two. A change of
    // font that breaks this stops the test here, before the cases mislead.
    ASSERT_LT(lineHeight(), 15);
    ASSERT_GT(2 * lineHeight(), 15);
    // With the label on the page at least 12 points are left under it, more than a line.
    const struct {
        const char* name;
        // The text starts on the label's page only if more than this is left: with 21 required, 21
        // moves it on and 22 lets it begin.
        double minimumRoom;
        double room; // left for the text under the label
        QString firstPage;
    } cases[] = {
        {"daily, 21 left", 21, 21, QString()},
        {"daily, 22 left: two lines", 21, 22, first + QStringLiteral("(rain) wet and cold")},
        {"lunch, 15 left: one line", 0, 15, first},
        {"lunch, 12 left: one line", 0, 12, first},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The text begins 30 below t and the body ends at 900, so exactly c.room is left. For 22
        // that is t = 848, the label at 866 and the text from 878 to 900.
        const double t = 900 - 30 - c.room;
        const QList<NotesOnPage> pages = progress::flowNotes(text, 0, t, geometry(), {c.minimumRoom}, 100);
        ASSERT_EQ(pages.size(), 2);
        EXPECT_EQ(pages.at(0).label->rect, QRectF(L + 3, t + 18, 50, 12));
        EXPECT_EQ(pages.at(1).page, 1);
        EXPECT_FALSE(pages.at(1).label.has_value());
        // The rest goes on 3 points below the next page's body top, where its header's rule stands.
        EXPECT_EQ(pages.at(1).text->rect.top(), 1103);
        // An empty firstPage stands for a page that keeps the label but no text; the whole of it,
        // unsplit, is then expected on the next page.
        if (c.firstPage.isEmpty()) {
            EXPECT_FALSE(pages.at(0).text.has_value());
            EXPECT_EQ(pages.at(1).text->text, text);
            continue;
        }
        ASSERT_TRUE(pages.at(0).text.has_value());
        EXPECT_EQ(pages.at(0).text->rect, QRectF(L + 3, t + 30, 534, c.room));
        EXPECT_EQ(pages.at(0).text->text, c.firstPage);
        // A split before the parenthesis keeps it; one before a line feed loses the line feed.
        EXPECT_EQ(pages.at(1).text->text,
                  c.room == 22 ? QStringLiteral("all day") : QStringLiteral("(rain) wet and cold\nall day"));
    }
}

TEST_F(NotesFlowTest, SplitsEndAtABreakAndLoseNothingButTheBlanksCarried)
{
    QStringList texts;
    // The pieces give, in turn, punctuation marks, parentheses, line feeds and no break at all;
    // each is repeated to at least 16,000 characters so that the text has to be split.
    for (const char* piece : {"Rain; wind, hail: done? yes. go! ", "word (aside) ", "line\n", "unbroken"}) {
        QString text;
        while (text.size() < 16000)
            text += QString::fromLatin1(piece);
        texts << text;
    }
    for (const QString& text : texts) {
        SCOPED_TRACE(text.left(12).toStdString());
        // The text begins at 130, which leaves 770 points on the first page, far above the minimum
        // of 21. That page therefore takes text, and the loop below can read each page's text
        // without asking whether there is any.
        const QList<NotesOnPage> pages = progress::flowNotes(text, 0, 100, geometry(), {21}, 100);
        ASSERT_GE(pages.size(), 2);
        // What the pages so far have not shown. Each piece has to be the beginning of it, so text
        // skipped, repeated or out of order fails at the page where it happens.
        QString rest = text;
        for (qsizetype i = 0; i < pages.size(); ++i) {
            const PlacedText& piece = *pages.at(i).text;
            EXPECT_TRUE(rest.startsWith(piece.text));
            EXPECT_LE(TextMetrics::heightForWidth(piece.text, 534, ReportFonts::helvetica(8)),
                      piece.rect.height());
            if (i + 1 < pages.size()) {
                // A split may follow a blank or one of the listed marks, or stand before a
                // parenthesis or a line feed. The last text offers none of these, so it may be cut
                // anywhere.
                const QChar last = piece.text.back();
                const QChar next = rest.at(piece.text.size());
                EXPECT_TRUE(QStringLiteral(" ;,:?.!").contains(last) || next == u'(' || next == u'\n' ||
                            text.startsWith(QStringLiteral("unbroken")))
                    << "ends with " << int(last.unicode()) << " before " << int(next.unicode());
                // The remainder is trimmed by the helper that defines what may be dropped at a
                // split. Without this, a line feed left at its head would make the next startsWith
                // fail.
                rest = DailyLogNotes::carriedText(rest.mid(piece.text.size()));
            }
        }
        // The last piece has to be the whole remainder, which shows that the end of the notes was
        // not cut off.
        EXPECT_EQ(rest, pages.last().text->text);
    }
}

} // namespace
