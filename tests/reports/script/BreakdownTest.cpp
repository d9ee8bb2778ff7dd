// The breakdown in its four forms: what it selects and shows, and how it flows down its pages.
#include "ScriptReportTestSupport.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/print/TextMetrics.h"
#include "reports/script/ReportBreakdown.h"
#include "store/Production.h"
#include "support/StatementTrace.h"

#include <QCryptographicHash>
#include <QDate>
#include <QFile>

namespace
{

using scripttest::ScriptReportTest;

// Looks the expected wording up by key in the string table, so the expectations hold no copy of
// the printed text and follow the language in use.
QString lt(const char* key)
{
    return LocalizedStrings::text(key);
}

QString textOfItem(const PlacedItem* item)
{
    return item ? item->text : QStringLiteral("<none>");
}

// Every test writes its scenes, revisions and settings first and builds the report afterwards.
// Positions are checked through item tags such as "scene:<id>", "act-total:<act>" and "closing",
// so a renamed tag breaks these tests even where the printed page stays the same.
class BreakdownTest : public ScriptReportTest
{
protected:
    // The tag holds the form in its hundreds and the sort order in the rest: 204 is form 2 in
    // order 4. The statistics are calculated before the report is constructed. The last revision
    // in the list counts as the newest, and null is passed when there is none. The report gets a
    // plain pointer to the fixture's production, so it should be gone before the fixture drops
    // that production.
    std::unique_ptr<ReportBreakdown> breakdown(qint64 tag)
    {
        const auto [type, order] = ReportBreakdown::splitMenuTag(tag);
        Production* p = f.production();
        p->calcStatistics();
        return std::make_unique<ReportBreakdown>(
            p, p->scriptRevisions().isEmpty() ? nullptr : p->scriptRevisions().last(), type, order, letter());
    }
    // n scenes of 15 points (no description, date or characters), numbered from 1.
    void plainScenes(int n, const QString& columns = QString())
    {
        for (int s = 1; s <= n; ++s)
            scene(QString::number(s), s, columns);
    }
    // Gives -1 for a missing tag, a value no test expects of a placed item. The y runs on through
    // the whole report and does not start again on each page: page 2 begins at 792 + 20 = 812.
    static double yOf(const ReportBreakdown& report, const QString& tag)
    {
        const PlacedItem* item = report.itemTagged(tag);
        return item ? item->box.y() : -1;
    }
};

TEST_F(BreakdownTest, MenuTagsChooseFormSelectionAndOrder)
{
    // The two script dates run against the script order, 20 June before 10 June, so a list sorted
    // by order 4 comes out reversed from one sorted by order 1.
    const qint64 one =
        scene(QStringLiteral("1"), 1, QStringLiteral("Act = 'ACT ONE', ScriptDate = '2024-06-20 00:00:00'"));
    const qint64 two =
        scene(QStringLiteral("2"), 2,
              QStringLiteral("Act = 'ACT TWO', ScriptDate = '2024-06-10 00:00:00', OweInserts = 1"));
    // A scene without a number and with its last flag 0 belongs to the wish list. These two must
    // show up under tag 302 and under none of the other tags.
    const qint64 wishB = f.addScene(QString(), 3, 8, 60, 1, 0);
    const qint64 wishA = f.addScene(QString(), 4, 8, 60, 1, 0);
    f.exec(QStringLiteral("UPDATE tblScene SET SceneLocationID = 0"));
    // Scene one is credited and owes no inserts, which keeps it out of the owed form. Scene two
    // has no credit and owes inserts, so tag 405 lists it alone.
    f.addCredit(one, f.addShootDay(1, 0, QStringLiteral("Day 1")), 8, 60, true);

    // What a tag should produce. Both scenes have an act, yet act lines are expected for 101 and
    // not for 204 or 405. Later tests find act totals under 201 and 401 as well, so the act lines
    // go with sort order 1 and not with one form.
    struct Case {
        qint64 tag;
        const char* title;
        QList<qint64> listed; // in report order
        bool sceneHeading, numbers, closing, acts;
    };
    const Case cases[] = {
        {101, "LONGFORMBREAKDOWN", {one, two}, true, true, true, true},
        {204, "SHORTFORMBREAKDOWN", {two, one}, true, true, true, false},
        {302, "WISHLIST", {wishB, wishA}, false, false, false, false},
        {405, "SCENESOWED", {two}, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        auto report = breakdown(c.tag);
        // Putting the two parts together again must give the tag back, which checks the split and
        // the values the report keeps.
        EXPECT_EQ(report->reportType() * 100 + report->sortOrder(), c.tag);
        EXPECT_EQ(report->reportTitle(), lt(c.title).toUpper());
        QList<qint64> listed;
        // Each listed scene is read from its placed item: "scene:" is six characters long, and the
        // rest of the tag is the scene's ID. Comparing lists checks the order as well as the
        // selection.
        for (const PlacedItem* item : scripttest::tagged(*report, QStringLiteral("scene:")))
            listed << item->tag.mid(6).toLongLong();
        EXPECT_EQ(listed, c.listed);
        const QStringList page1 = scripttest::textsOn(*report, 0);
        EXPECT_EQ(page1.contains(lt("SCENE")), c.sceneHeading);
        EXPECT_EQ(!scripttest::tagged(*report, QStringLiteral("number:")).isEmpty(), c.numbers);
        EXPECT_EQ(report->itemTagged(QStringLiteral("closing")) != nullptr, c.closing);
        EXPECT_EQ(!scripttest::tagged(*report, QStringLiteral("act-")).isEmpty(), c.acts);
        // The title is looked for again in the finished PDF, so a text that was placed but never
        // drawn would fail here. Pages of the PDF count from 1, pages of the report from 0.
        const QString path = writeChecked(*report, QStringLiteral("tag%1.pdf").arg(c.tag));
        EXPECT_TRUE(logtest::pageText(path, 1).contains(lt(c.title).toUpper()));
    }
}

TEST_F(BreakdownTest, AsteriskMarksScenesOfTheNewestRevisionUnlessItIsTheFirst)
{
    // The newest revision's ID, then the numbers expected for a scene of that revision and for a
    // scene of the older one.
    struct Case {
        qint64 newest;
        const char* inNewest;
        const char* other;
    };
    // In the second case the revisions are 0 and 1. The newest is then second in the list and
    // still gets no asterisk, so the exception depends on the ID 1 and not on the place in the
    // list.
    for (const Case& c : {Case{3, "*12", "13"}, Case{1, "12", "13"}}) {
        clearScript();
        revision(c.newest == 1 ? 0 : 1, QStringLiteral("White"));
        revision(c.newest, QStringLiteral("Blue"));
        scene(QStringLiteral("12"), 1, QStringLiteral("ScriptRevisionID = %1").arg(c.newest));
        // The other scene belongs to the older revision, whose ID is 0 when the newest is 1 and 1
        // otherwise, the same choice as for the revision added above.
        scene(QStringLiteral("13"), 2, QStringLiteral("ScriptRevisionID = %1").arg(c.newest == 1 ? 0 : 1));
        auto report = breakdown(201);
        const auto numbers = scripttest::tagged(*report, QStringLiteral("number:"));
        ASSERT_EQ(numbers.size(), 2);
        EXPECT_EQ(numbers.at(0)->text, QLatin1String(c.inNewest));
        EXPECT_EQ(numbers.at(1)->text, QLatin1String(c.other));
        // The page names the newest revision in both cases, whether or not its scenes are marked.
        EXPECT_TRUE(scripttest::textsOn(*report, 0).contains(QStringLiteral("Blue")));
    }
}

TEST_F(BreakdownTest, DayAndDateCell)
{
    struct Case {
        qint64 dayOfWeek;
        const char* date;
        QString expected;
    };
    // Built with the default locale, so the expected date follows the settings of the machine that
    // runs the test.
    const QString shortDate = QLocale().toString(QDate(2024, 6, 14), QLocale::ShortFormat);
    // Days count from Sunday as 1, so 3 is Tuesday; 0 and 8 lie outside the week and add no name.
    // The day comes from the stored number and not from the date, since 14 June 2024 was a Friday.
    // A date that cannot be read, such as "June 14", is shown as it was typed, and an empty one
    // leaves the day alone without a line break.
    const Case cases[] = {
        {3, "06/14/2024", lt("TUESDAYABBR") + QLatin1Char('\n') + shortDate},
        {0, "06/14/2024", shortDate},
        {3, "", lt("TUESDAYABBR")},
        {8, "June 14", QStringLiteral("June 14")},
    };
    for (const Case& c : cases) {
        Scene s;
        s.setScriptDayOfWeek(c.dayOfWeek);
        s.setScriptDate(QString::fromLatin1(c.date));
        EXPECT_EQ(ReportBreakdown::dayAndDateText(s), c.expected) << c.date;
    }
}

TEST_F(BreakdownTest, ScriptDayIsBoldWhereItChangesAndAtTheTopOfEveryPage)
{
    // Scenes 1 to 43 have script day 1 and scene 44 has day 2. Page 1 takes 42 blocks of 15
    // points, so the page break and the change of day fall on different scenes and each is tested
    // by itself.
    for (int s = 1; s <= 44; ++s)
        scene(QString::number(s), s, QStringLiteral("ScriptDay = '%1'").arg(s <= 42 ? 1 : (s == 43 ? 1 : 2)));
    auto report = breakdown(201);
    const auto days = scripttest::tagged(*report, QStringLiteral("day:"));
    ASSERT_EQ(days.size(), 44);
    EXPECT_TRUE(days.at(0)->bold);
    EXPECT_FALSE(days.at(1)->bold);
    // Index 41 is scene 42, the last on page 1: same day as the one before and not at the top, so
    // not bold.
    EXPECT_FALSE(days.at(41)->bold);
    // Scene 43 opens page 2 with the same day as the last of page 1.
    EXPECT_EQ(report->pageOfTag(days.at(42)->tag), 1);
    EXPECT_TRUE(days.at(42)->bold);
    // Scene 44 stands second on its page, so only its change from day 1 to day 2 makes it bold.
    EXPECT_TRUE(days.at(43)->bold);
}

TEST_F(BreakdownTest, OwedPagesAndTimesAndTheTimesSwitch)
{
    // The scene has 12 eighths and 90 seconds, of which the credit takes 5 and 30. That leaves 7
    // eighths and 60 seconds, printed as 7/8 and 1:00. OweInserts keeps the scene on the owed list
    // although it has a credit.
    const qint64 owed = scene(QStringLiteral("5"), 1, QStringLiteral("Act = 'ONE', OweInserts = 1"), 12, 90);
    f.addCredit(owed, f.addShootDay(1, 0, QStringLiteral("Day 1")), 5, 30);
    // Turns the times off for the long and the short form. The owed form must go on showing them,
    // which is why its report is checked under the same setting.
    f.exec(QStringLiteral("UPDATE tblProduction SET LongFormShowTimes = 0"));

    auto owedReport = breakdown(401);
    EXPECT_EQ(textOfItem(owedReport->itemTagged(QStringLiteral("pages:%1").arg(owed))),
              QStringLiteral("7/8"));
    EXPECT_EQ(textOfItem(owedReport->itemTagged(QStringLiteral("time:%1").arg(owed))),
              QStringLiteral("1:00"));
    EXPECT_TRUE(textOfItem(owedReport->itemTagged(QStringLiteral("closing")))
                    .contains(lt("TOTALPROJECTEDRUNNINGTIME")));

    // With the times off a scene still has its time item, which reads 0:00, while the running time
    // drops out of the closing line altogether.
    for (const qint64 tag : {101, 201}) {
        auto report = breakdown(tag);
        EXPECT_EQ(textOfItem(report->itemTagged(QStringLiteral("time:%1").arg(owed))),
                  QStringLiteral("0:00"));
        EXPECT_FALSE(textOfItem(report->itemTagged(QStringLiteral("closing")))
                         .contains(lt("TOTALPROJECTEDRUNNINGTIME")));
        const PlacedItem* total = report->itemTagged(QStringLiteral("act-total:ONE"));
        ASSERT_NE(total, nullptr);
        // These forms count the whole scene, credit or not: 12 eighths print as 1 4/8. The text
        // ends after the pages, so this exact comparison also proves that no time follows in the
        // act total.
        EXPECT_EQ(total->text,
                  QStringLiteral("ONE %1: 1     %2: 1 4/8").arg(lt("SCENES").toUpper(), lt("TOTALPAGES")));
    }
}

TEST_F(BreakdownTest, DepartmentNotesOfTheLongForm)
{
    const qint64 s = scene(QStringLiteral("7"), 1);
    const qint64 anna = character(4, QStringLiteral("ANNA"), s);
    const qint64 gone = character(9, QStringLiteral("GONE"));
    // The notes are added in the order 1, 4, 3, 2 of their third argument, but the report must
    // list them as 1, 2, 3, 4.
    departmentNote(s, anna, 1, QStringLiteral("hat"), QStringLiteral("keep dry"));
    departmentNote(s, 0, 4, QStringLiteral("lamp"), QString());
    departmentNote(s, anna, 3, QStringLiteral("scar"), QString());
    departmentNote(s, gone, 2, QString(), QStringLiteral("wig"));
    // Leaves the note behind with a key that no longer finds a character. Its text must then
    // appear without the number and name in front.
    f.exec(QStringLiteral("DELETE FROM tblCharacter WHERE CharacterID = %1").arg(gone));
    scene(QStringLiteral("8"), 2);

    auto report = breakdown(101);
    const QStringList texts = report->departmentTexts(*report->scenes().at(0));
    // The two texts of a note are joined by a bare comma, and an empty one leaves no comma behind.
    // A props note with no character gets the general heading instead of a name.
    EXPECT_EQ(texts,
              (QStringList{QStringLiteral("4 - ANNA: hat,keep dry"), QStringLiteral("wig"),
                           QStringLiteral("4 - ANNA: scar"), QStringLiteral("General Prop Notes: lamp")}));
    const QStringList page = scripttest::textsOn(*report, 0);
    EXPECT_TRUE(page.contains(QStringLiteral("wardrobe: ")));
    EXPECT_TRUE(page.contains(QStringLiteral("props: ")));
    // The block is followed 2 lower after notes, and a scene without notes gets no extra room.
    const auto separators = scripttest::tagged(*report, QStringLiteral("scene:"));
    ASSERT_EQ(separators.size(), 2);
    // The props are the last notes of this scene, so their bottom edge decides where the next
    // block starts.
    const PlacedItem* props = report->itemTagged(QStringLiteral("note:%1:PROPS").arg(s));
    ASSERT_NE(props, nullptr);
    // The height is cut to whole points before the 2 is added; with the fraction kept, the
    // comparison would miss by less than a point.
    EXPECT_EQ(separators.at(1)->box.y(), props->box.y() + int(props->box.height()) + 2);
}

TEST_F(BreakdownTest, CharacterNumbersCanBeLeftOut)
{
    const qint64 s = scene(QStringLiteral("1"), 1);
    // A hundred numbers are too many for one line, so their cell has to wrap and make the block
    // taller than two plain rows of 15.
    for (int c = 1; c <= 100; ++c)
        character(c, QStringLiteral("C%1").arg(c), s);
    {
        auto shown = breakdown(201);
        EXPECT_TRUE(scripttest::textsOn(*shown, 0).contains(lt("CHARACTERS")));
        EXPECT_NE(shown->itemTagged(QStringLiteral("characters:%1").arg(s)), nullptr);
        EXPECT_GT(shown->scenes().first()->sceneHeight(), 30);
    }
    f.setSetting(QStringLiteral("SHOWCHARACTERNUMBERSONBREAKDOWN"), QStringLiteral("N"));
    // Dropping the production makes the next breakdown() ask for it anew after the setting has
    // changed. The first report has already gone with the inner block, so none is left pointing at
    // the dropped production.
    f.dropProduction();
    auto hidden = breakdown(201);
    EXPECT_FALSE(scripttest::textsOn(*hidden, 0).contains(lt("CHARACTERS")));
    EXPECT_EQ(hidden->itemTagged(QStringLiteral("characters:%1").arg(s)), nullptr);
    // Back to the plain row: the hundred characters are still in the scene, but numbers that are
    // not shown must not take up room either.
    EXPECT_EQ(hidden->scenes().first()->sceneHeight(), 15);
}

TEST_F(BreakdownTest, BlocksFillPagesAndTheClosingLineFollows)
{
    // Pages count from 0, and -1 stands for no scene. Page 1 starts its blocks at 92 and is full
    // after 42 of them, at 92 + 42 * 15 = 722. Scene 43 opens page 2 at 812 + 72 = 884, and the
    // closing line follows at 899. After exactly 42 scenes the closing line goes to page 2 alone
    // and stands at 812 + 77 = 889.
    struct Case {
        int scenes;
        int lastScenePage;
        double lastSceneY;
        int closingPage;
        double closingY;
    };
    // The closing line's text stands 2 points down its line, clear of the separator above it.
    for (const Case& c :
         {Case{42, 0, 92 + 41 * 15, 1, 889 + 2}, Case{43, 1, 884, 1, 899 + 2}, Case{0, -1, 0, 0, 92 + 2}}) {
        SCOPED_TRACE(c.scenes);
        clearScript();
        plainScenes(c.scenes);
        for (const qint64 tag : {101, 201, 401}) {
            if (tag == 401 && c.scenes != 0)
                continue;
            auto report = breakdown(tag);
            // An empty script has no first or last scene, and taking one from an empty list is not
            // allowed; only the closing line is checked then.
            if (c.scenes) {
                const QString last = QStringLiteral("scene:%1").arg(report->scenes().last()->sceneID());
                EXPECT_EQ(report->pageOfTag(last), c.lastScenePage);
                EXPECT_EQ(yOf(*report, last), c.lastSceneY);
                EXPECT_EQ(yOf(*report, QStringLiteral("scene:%1").arg(report->scenes().first()->sceneID())),
                          92);
            }
            EXPECT_EQ(report->pageOfTag(QStringLiteral("closing")), c.closingPage);
            EXPECT_EQ(yOf(*report, QStringLiteral("closing")), c.closingY);
            writeChecked(*report, QStringLiteral("fill%1-%2.pdf").arg(c.scenes).arg(tag));
        }
    }
}

TEST_F(BreakdownTest, DescriptionSetsTheBlockHeight)
{
    const QString slug =
        QStringLiteral("A long walk along the cliffs, the wind in their faces, the sea far below, "
                       "gulls crying over the rocks while the light goes.");
    scene(QStringLiteral("1"), 1, QStringLiteral("Slug = '%1'").arg(slug));
    scene(QStringLiteral("2"), 2, QStringLiteral("ScriptDate = '2024-06-14 00:00:00'"));
    auto report = breakdown(201);
    // Measures the text at the width and font the description should have: half of the 612 point
    // page less 70 and 36, which is 253 points, in 8 point type. A change of column width or font
    // in the report has to be made here too.
    const float measured =
        TextMetrics::heightForWidth(slug, float((612 - 70 - 36) / 2.0), ReportFonts::helvetica(8));
    // Makes sure the text really wraps. With a single line the block height would not show that
    // the description sets it.
    ASSERT_GT(measured, 15);
    // The block is the text height plus 2 and a further 15, with the fraction cut off and not
    // rounded. The second scene has a date and no description: 11.25 + 15 = 26.25 gives 26.
    EXPECT_EQ(report->scenes().at(0)->sceneHeight(), float(int(measured + 2 + 15)));
    EXPECT_EQ(report->scenes().at(1)->sceneHeight(), float(int(11.25f + 15)));
}

TEST_F(BreakdownTest, ActLinesAndTheirBreaks)
{
    // Act one fills page 1 but for room of r; act two's first block follows.
    struct Case {
        // Act one's title takes 15 points at 92, so its scenes start at 107. Ten scenes put the
        // total at 257 and the next title at 287. With 39 the total is at 692, still on page 1,
        // but the title would fall at 722, where the page is full, so it opens page 2.
        int actOneScenes;
        bool titleOnNextPage;
    };
    for (const Case& c : {Case{10, false}, Case{39, true}}) {
        SCOPED_TRACE(c.actOneScenes);
        clearScript();
        for (int s = 1; s <= c.actOneScenes; ++s)
            scene(QString::number(s), s, QStringLiteral("Act = 'ONE'"));
        const qint64 next = scene(QStringLiteral("100"), 100, QStringLiteral("Act = 'TWO'"));
        auto report = breakdown(101);
        EXPECT_EQ(yOf(*report, QStringLiteral("act-title:ONE")), 92);
        const PlacedItem* total = report->itemTagged(QStringLiteral("act-total:ONE"));
        ASSERT_NE(total, nullptr);
        const double totalY = 107 + c.actOneScenes * 15;
        EXPECT_EQ(total->box.y(), totalY + 2); // its text 2 points down its line
        EXPECT_EQ(report->pageOfTag(QStringLiteral("act-total:ONE")), 0);
        if (c.titleOnNextPage) {
            EXPECT_EQ(report->pageOfTag(QStringLiteral("act-title:TWO")), 1);
            EXPECT_EQ(yOf(*report, QStringLiteral("act-title:TWO")), 792 + 20 + 72);
            // The title and the first scene of its act move together: the scene stands right below
            // the title, 15 points down, and is not left behind.
            EXPECT_EQ(yOf(*report, QStringLiteral("scene:%1").arg(next)), 792 + 20 + 72 + 15);
        } else {
            // The next title stands 30 below the top of the total line, and the act's first scene
            // 15 below that title.
            EXPECT_EQ(yOf(*report, QStringLiteral("act-title:TWO")), totalY + 30);
            EXPECT_EQ(yOf(*report, QStringLiteral("scene:%1").arg(next)), totalY + 45);
        }
        writeChecked(*report, QStringLiteral("acts%1.pdf").arg(c.actOneScenes));
    }
}

TEST_F(BreakdownTest, ActTotalsAddUpToTheClosingLine)
{
    // Half seconds: summed as reals and cut once, act one would print 2:15 and the two acts 4:00
    // against a closing line of 3:58.
    const struct {
        const char* act;
        double seconds;
        int included;
    } scenes[] = {{"ONE", 90, 1},
                  {"ONE", 22.5, 1},
                  {"ONE", 22.5, 1},
                  {"TWO", 52.5, 1},
                  {"TWO", 52.5, 1},
                  // An omitted scene counts for nothing.
                  {"TWO", 30, 0}};
    int order = 0;
    for (const auto& s : scenes) {
        ++order;
        scene(QString::number(order), order,
              QStringLiteral("Act = '%1', OweInserts = 1, IncludedFlag = %2").arg(s.act).arg(s.included), 8,
              s.seconds);
    }
    const auto total = [](const PlacedItem* item) { return textOfItem(item).section(QLatin1Char(' '), -1); };
    // Nothing has been credited, so the owed time of each scene is its whole time and both forms
    // must give the same totals.
    for (const qint64 tag : {101, 401}) {
        SCOPED_TRACE(tag);
        auto report = breakdown(tag);
        // Each step is cut to whole seconds: 90 + 22 + 22 = 134, or 2:14. Act two gives 52 + 52 =
        // 104, or 1:44, and together they make 238, the 3:58 of the closing line.
        EXPECT_EQ(total(report->itemTagged(QStringLiteral("act-total:ONE"))), QStringLiteral("2:14"));
        EXPECT_EQ(total(report->itemTagged(QStringLiteral("act-total:TWO"))), QStringLiteral("1:44"));
        EXPECT_EQ(total(report->itemTagged(QStringLiteral("closing"))), QStringLiteral("3:58"));
    }
}

TEST_F(BreakdownTest, QuestionsSectionOnlyForAskedIncludedScenes)
{
    struct Case {
        const char* columnsOfAsked;
        bool section;
    };
    // An omitted scene asks nothing, and a question of blanks and line breaks counts as none.
    const Case cases[] = {
        {"Questions = 'Which hat?'", true},
        {"Questions = 'Which hat?', IncludedFlag = 0", false},
        {"Questions = '  \n '", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columnsOfAsked);
        clearScript();
        scene(QStringLiteral("1"), 1);
        const qint64 asked = scene(QStringLiteral("2"), 2, QString::fromLatin1(c.columnsOfAsked));
        auto report = breakdown(101);
        // The section opens a page of its own, although two short scenes leave most of page 1
        // free.
        EXPECT_EQ(report->plan().size(), c.section ? 2u : 1u);
        if (!c.section)
            continue;
        EXPECT_EQ(report->plan().at(1).headerType, 2);
        const QStringList page = scripttest::textsOn(*report, 1);
        EXPECT_TRUE(
            page.contains(QStringLiteral("%1 (%2)").arg(lt("LONGFORMBREAKDOWN").toUpper(), lt("QUESTIONS"))));
        EXPECT_TRUE(page.contains(lt("SCENE")));
        EXPECT_TRUE(page.contains(lt("QUESTION")));
        // The first question stands 77 points down page 2, lower than the 72 at which a scene
        // block continues.
        EXPECT_EQ(yOf(*report, QStringLiteral("question:%1").arg(asked)), 792 + 20 + 77);
        writeChecked(*report, QStringLiteral("questions.pdf"));
    }
}

TEST_F(BreakdownTest, NotesTallerThanAPageRunOnWithoutEnteringTheFooter)
{
    QStringList lines;
    // 130 lines are more than one page can hold, so the notes must be split wherever they start.
    for (int l = 1; l <= 130; ++l)
        lines << QStringLiteral("set line %1").arg(l);
    scene(QStringLiteral("1"), 1, QStringLiteral("SetNotes = '%1'").arg(lines.join(QLatin1Char('\n'))));
    auto report = breakdown(101);
    ASSERT_GE(report->plan().size(), 3u);
    // The notes begin on page 2 and not in the room left on page 1, even though they will not fit
    // on one page there either.
    EXPECT_EQ(report->pageOfTag(QStringLiteral("note:%1:SET").arg(report->scenes().first()->sceneID())), 1);
    scripttest::expectNothingInFooters(*report);
    const QString path = writeChecked(*report, QStringLiteral("tall.pdf"));
    // Reading the text of all pages together shows that no line is lost at a page break or printed
    // on both sides of it.
    scripttest::expectEachLineOnce(scripttest::allPagesText(path, int(report->plan().size())), lines);
}

TEST_F(BreakdownTest, PrintingChangesNothingOnAFileThatMayNotBeWritten)
{
    // A dangling location key: the heading clears it, and on a writable file saves the scene.
    scene(QStringLiteral("1"), 1, QStringLiteral("HasHeading = 1, SceneLocationID = 999, Slug = 'walk'"));
    scene(QStringLiteral("2"), 2, QStringLiteral("Questions = 'why?', SetNotes = 'rain'"));
    // Set before the production is asked for, so it is in force for every report of the first
    // half.
    f.exec(QStringLiteral("UPDATE tblProduction SET ProjectLockedForSync = 1"));
    Production* p = f.production();
    QFile file(f.file().path());
    // Opens and closes the file on each call, so that the second hash reads what is on the disk at
    // that time.
    const auto fileHash = [&file] {
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray hash = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
        file.close();
        return hash;
    };
    const QByteArray before = fileHash();
    QStringList printed;
    {
        // Records the writing statements on this database while it lives. Together with the hash
        // it catches both a write that was tried and one that reached the file. The block ends it
        // before the production is dropped.
        StatementTrace writes(p->database(), StatementTrace::Kept::Writes);
        for (const qint64 tag : {101, 201, 401}) {
            auto report = breakdown(tag);
            const QString path = writeChecked(*report, QStringLiteral("locked%1.pdf").arg(tag));
            printed << logtest::pageText(path, 1);
        }
        EXPECT_TRUE(writes.statements().isEmpty()) << writes.statements().join(u'\n').toStdString();
    }
    EXPECT_EQ(fileHash(), before);
    // Lets go of the locked production before the flag is changed, so the next breakdown() asks
    // for it under the new value.
    f.dropProduction();

    f.exec(QStringLiteral("UPDATE tblProduction SET ProjectLockedForSync = 0"));
    // The tags must keep the order of the first loop, because each text is compared with the one
    // printed at the same place. Being locked must not change what page 1 says.
    for (qsizetype t = 0; t < 3; ++t) {
        auto report = breakdown(QList<qint64>{101, 201, 401}.at(t));
        const QString path = writeChecked(*report, QStringLiteral("open%1.pdf").arg(t));
        EXPECT_EQ(logtest::pageText(path, 1), printed.at(t));
    }
}

} // namespace
