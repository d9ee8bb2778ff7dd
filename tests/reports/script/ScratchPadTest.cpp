// The scratch-pad notes over their pages.
#include "Shared_Classes/Database_Classes/ScratchPad.h"

#include "ScriptReportTestSupport.h"
#include "platform/print/TextMetrics.h"
#include "reports/script/ReportScratchPadNotes.h"
#include "store/Production.h"

namespace
{

using scripttest::ScriptReportTest;

class ScratchPadTest : public ScriptReportTest
{
protected:
    // The pad exists only in memory and is shared with the report, while the film title is written
    // to the database before the production is asked for.
    std::unique_ptr<ReportScratchPadNotes> notesReport(const QString& notes)
    {
        auto pad = std::make_shared<ScratchPad>();
        pad->setTopic(QStringLiteral("Continuity"));
        pad->setNotes(notes);
        f.exec(QStringLiteral("UPDATE tblProduction SET MovieTitle = 'The Long Night'"));
        return std::make_unique<ReportScratchPadNotes>(f.production(), pad, letter());
    }
};

TEST_F(ScratchPadTest, NotesFlowOverThePagesUnderTitleAndTopic)
{
    auto empty = notesReport(QString());
    // Page 1 has 5 points less room for text than the pages after it. The line count below is
    // worked out from these two heights.
    EXPECT_EQ(empty->textHeight(0), 645);
    EXPECT_EQ(empty->textHeight(1), 650);
    // Empty notes give no page texts, yet one page is still written, with the title on its first
    // line and the topic on its second.
    EXPECT_TRUE(empty->pageTexts().isEmpty());
    const QString emptyPath = writeChecked(*empty, QStringLiteral("empty.pdf"));
    const QStringList header = logtest::pageText(emptyPath, 1, true).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(header.size(), 2);
    EXPECT_TRUE(header.at(0).contains(QStringLiteral("The Long Night")));
    EXPECT_TRUE(header.at(1).contains(QStringLiteral("Continuity")));

    // One-line paragraphs enough for two pages and a few lines more, each opening with a "(", so
    // that every page ends before one.
    const float line = TextMetrics::heightForWidth(QStringLiteral("x"), 542, ReportFonts::helvetica(12));
    // Counts the whole lines that fit on the first two pages and adds five, so the notes must
    // reach a third page and cannot fill it. Width and font have to match the report's own, or the
    // page count of 3 no longer follows.
    const int lines = int(645 / line) + int(650 / line) + 5;
    QStringList paragraphs;
    for (int n = 1; n <= lines; ++n)
        paragraphs << QStringLiteral("(note-%1)-the-hat-stays-on-the-left-hand").arg(n);
    const QString notes = paragraphs.join(QLatin1Char('\n'));
    auto report = notesReport(notes);
    ASSERT_EQ(report->pageTexts().size(), 3);
    const QString path = writeChecked(*report, QStringLiteral("notes.pdf"));
    for (int p = 0; p < 3; ++p) {
        // The line break at which a page ends belongs to neither page; if it were kept, the next
        // page would open with an empty line.
        EXPECT_FALSE(report->pageTexts().at(p).startsWith(QLatin1Char('\n'))) << p;
        if (p > 0) {
            // Every paragraph opens with "(", so this proves that the break came between two
            // paragraphs and not inside one.
            EXPECT_TRUE(report->pageTexts().at(p).startsWith(QLatin1Char('('))) << p;
        }
        EXPECT_TRUE(logtest::pageText(path, p + 1).contains(QStringLiteral("Page %1 of 3").arg(p + 1)));
    }
    // Nothing is lost or doubled but the line breaks at the breaks.
    QString joined = report->pageTexts().join(QString());
    // Removing the line breaks changes the string in place, so the notes are copied first and the
    // joined text is not const.
    EXPECT_EQ(joined.remove(u'\n'), QString(notes).remove(u'\n'));
    scripttest::expectNothingInFooters(*report);
}

} // namespace
