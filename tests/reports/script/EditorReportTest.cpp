// The editor report's sections, and how they and their rows flow over the pages.
#include "ScriptReportTestSupport.h"
#include "platform/core/LocalizedStrings.h"
#include "reports/script/ReportEditorReport.h"
#include "store/Production.h"

namespace
{

using scripttest::ScriptReportTest;

class EditorReportTest : public ScriptReportTest
{
protected:
    std::unique_ptr<ReportEditorReport> editorReport()
    {
        return std::make_unique<ReportEditorReport>(f.production(), letter());
    }
    // The cells of a row share one tag, so repeats are dropped. What is left is one entry per row,
    // in the order the items come, and the tests compare that order too.
    static QStringList tagsOf(const ReportEditorReport& report, const QString& prefix)
    {
        QStringList tags;
        for (const PlacedItem* item : scripttest::tagged(report, prefix))
            if (!tags.contains(item->tag))
                tags << item->tag;
        return tags;
    }
};

TEST_F(EditorReportTest, AnEmptyProductionPrintsTheFiveHeadings)
{
    auto report = editorReport();
    ASSERT_EQ(report->plan().size(), 1u);
    // The headings stand even over empty sections and in this fixed order. There is no wish-list
    // heading among them, because that section appears only when there is a wish-list scene.
    EXPECT_EQ(tagsOf(*report, QStringLiteral("heading:")),
              (QStringList{"heading:SCENENOTES", "heading:ADDEDSCENES", "heading:CUTSCENES",
                           "heading:WILDTRACKS", "heading:SCENESOWED"}));
    const QStringList texts = scripttest::textsOn(*report, 0);
    EXPECT_EQ(texts.count(LocalizedStrings::text("DESCRIPTION")), 2);
    EXPECT_EQ(texts.count(LocalizedStrings::text("DAYADDED")), 1);
    EXPECT_EQ(texts.count(LocalizedStrings::text("DAYCUT")), 1);
    const QString path = writeChecked(*report, QStringLiteral("editor-empty.pdf"));
    EXPECT_TRUE(logtest::pageText(path, 1).contains(QStringLiteral("EDITOR REPORT")));
}

TEST_F(EditorReportTest, SectionsListWhatTheEditorNeeds)
{
    const qint64 day3 = f.addShootDay(3, 0, QStringLiteral("Day 3"));
    const qint64 day5 = f.addShootDay(5, 0, QStringLiteral("Day 5"));
    const qint64 noted = scene(QStringLiteral("1"), 1, QStringLiteral("EditorNotes = 'use take 3'"));
    // Notes of nothing but blanks and line breaks count as no notes, so this scene must be missing
    // from the first section.
    scene(QStringLiteral("2"), 2, QStringLiteral("EditorNotes = '  \n  '"));
    // Omitting a scene does not silence its notes: they are still listed.
    const qint64 omittedNoted =
        scene(QStringLiteral("3"), 3, QStringLiteral("EditorNotes = 'cut', IncludedFlag = 0"));
    const qint64 added = scene(QStringLiteral("4"), 4, QStringLiteral("Slug = 'a new walk'"));
    scene(QStringLiteral("5"), 5, QStringLiteral("IncludedFlag = 0")); // added, since omitted
    const qint64 cutBack = scene(QStringLiteral("6"), 6);
    const qint64 cut = scene(QStringLiteral("7"), 7, QStringLiteral("IncludedFlag = 0"));
    const qint64 owedCredited = scene(QStringLiteral("8"), 8, QStringLiteral("OweInserts = 1"));
    // The credits keep these scenes off the owed list, apart from scene 8, which owes inserts.
    for (const qint64 s : {noted, added, cutBack, owedCredited})
        f.addCredit(s, day3, 8, 60, true);
    // The third argument tells an addition, 1, from a cut, 2. Scene 4 has three additions and must
    // still give one row, showing Day 3. Scene 5 was added but is omitted now, so it is in neither
    // list. Scene 6 was cut but is included again, so it is not listed as cut. Scene 7 was cut and
    // is still omitted, so it is.
    f.addEighthsChanged(QStringLiteral("4"), day3, 1, 8);
    f.addEighthsChanged(QStringLiteral("4"), day5, 1, 8);
    f.addEighthsChanged(QStringLiteral("4"), 0, 1, 8);
    f.addEighthsChanged(QStringLiteral("5"), day3, 1, 8);
    f.addEighthsChanged(QStringLiteral("6"), day5, 2, 8);
    f.addEighthsChanged(QStringLiteral("7"), day5, 2, 8);

    auto report = editorReport();
    EXPECT_EQ(
        tagsOf(*report, QStringLiteral("notes:")),
        (QStringList{QStringLiteral("notes:%1").arg(noted), QStringLiteral("notes:%1").arg(omittedNoted)}));
    EXPECT_EQ(tagsOf(*report, QStringLiteral("added:")), QStringList{QStringLiteral("added:%1").arg(added)});
    EXPECT_EQ(tagsOf(*report, QStringLiteral("cut:")), QStringList{QStringLiteral("cut:%1").arg(cut)});
    QStringList addedTexts;
    for (const PlacedItem* item : scripttest::tagged(*report, QStringLiteral("added:")))
        addedTexts << item->text;
    // Number, day added, day shot (no shots: empty), description.
    EXPECT_EQ(addedTexts, (QStringList{"4", "Day 3", "", "a new walk"}));
    // Owed: the credited scene with inserts, and every scene never credited, by number alone.
    QStringList owed;
    for (const PlacedItem* item : scripttest::tagged(*report, QStringLiteral("owed:")))
        owed << item->text;
    // Scenes 3, 5 and 7 have no credit either, but they are omitted and so not owed.
    EXPECT_EQ(owed, (QStringList{"2", "8"}));
    EXPECT_EQ(report->itemTagged(QStringLiteral("heading:WISHLISTSCENES")), nullptr);
    writeChecked(*report, QStringLiteral("editor.pdf"));
}

TEST_F(EditorReportTest, SectionsAndTallRowsMoveToTheNextPage)
{
    struct Case {
        int notes;
        int addedPage;
        double addedY;
    };
    // With 37 notes the heading stands at 77 + 15 + 555 + 15 = 662, still on page 1. One note more
    // would put it at 677, and it moves to page 2 instead, at 812 + 57 = 869.
    for (const Case& c : {Case{37, 0, 77 + 15 + 37 * 15 + 15}, Case{38, 1, 869}}) {
        SCOPED_TRACE(c.notes);
        clearScript();
        // Each scene is credited, so that it fills a row of the notes section and none of the owed
        // section.
        for (int s = 1; s <= c.notes; ++s)
            f.addCredit(scene(QString::number(s), s, QStringLiteral("EditorNotes = 'one line'")), 0, 8, 60,
                        true);
        auto report = editorReport();
        EXPECT_EQ(report->pageOfTag(QStringLiteral("heading:ADDEDSCENES")), c.addedPage);
        EXPECT_EQ(report->itemTagged(QStringLiteral("heading:ADDEDSCENES"))->box.y(), c.addedY);
    }

    // Notes about 1,000 points high start page 2 and run on to page 3.
    clearScript();
    // A short row comes first, so the tall one starts partway down page 1 and has to move to the
    // next page before it is split.
    f.addCredit(scene(QStringLiteral("1"), 1, QStringLiteral("EditorNotes = 'short'")), 0, 8, 60, true);
    QStringList lines;
    for (int l = 1; l <= 85; ++l)
        lines << QStringLiteral("editor line %1").arg(l);
    const qint64 tall =
        scene(QStringLiteral("2"), 2, QStringLiteral("EditorNotes = '%1'").arg(lines.join(u'\n')));
    f.addCredit(tall, 0, 8, 60, true);
    // A wish-list scene whose description does not fit under its heading line.
    const qint64 wish = f.addScene(QString(), 9, 8, 60, 1, 0);
    QStringList slug;
    for (int l = 1; l <= 40; ++l)
        slug << QStringLiteral("wish line %1").arg(l);
    f.exec(
        QStringLiteral("UPDATE tblScene SET Slug = '%1' WHERE SceneID = %2").arg(slug.join(u'\n')).arg(wish));
    auto report = editorReport();
    EXPECT_EQ(report->pageOfTag(QStringLiteral("notes:%1").arg(tall)), 1);
    // The part that runs on has its own tag, ending in ":more", because the page of a tag could
    // not otherwise tell the two parts apart.
    EXPECT_EQ(report->pageOfTag(QStringLiteral("notes:%1:more").arg(tall)), 2);
    // The page of the wish-list heading line depends on all that comes before it, so only the step
    // to the next page is checked.
    const int headingPage = report->pageOfTag(QStringLiteral("wish:%1").arg(wish));
    EXPECT_EQ(report->pageOfTag(QStringLiteral("wish:%1:slug").arg(wish)), headingPage + 1);
    scripttest::expectNothingInFooters(*report);
    const QString path = writeChecked(*report, QStringLiteral("editor-tall.pdf"));
    scripttest::expectEachLineOnce(scripttest::allPagesText(path, int(report->plan().size())), lines);
}

} // namespace
