// The script revision differential: each scene of a revision against its previous version.
#include "ScriptReportTestSupport.h"
#include "Shared_Classes/Database_Classes/ScriptRevision.h"
#include "reports/script/ReportScriptRevisionDifferential.h"
#include "store/Production.h"

namespace
{

using scripttest::ScriptReportTest;

class DifferentialTest : public ScriptReportTest
{
protected:
    // The base class sets up first because the revisions are written through its fixture. A test
    // that clears the script has to add both again, since the report is built from places 0 and 1
    // of the revision list.
    void SetUp() override
    {
        ScriptReportTest::SetUp();
        revision(1, QStringLiteral("WHITE"));
        revision(2, QStringLiteral("BLUE"));
    }
    // A version of the scene in a revision: current (and included unless told) or an older one.
    qint64 version(const QString& number, qint64 revisionID, qint64 eighths, double seconds, bool current,
                   qint64 included = 1)
    {
        // Versions of one scene share its number and differ in revision and in the current flag,
        // which is how an older one can be found as the previous version.
        const qint64 id = f.addScene(number, 1, eighths, seconds, included, current ? 1 : 0);
        f.exec(QStringLiteral("UPDATE tblScene SET ScriptRevisionID = %1 WHERE SceneID = %2")
                   .arg(revisionID)
                   .arg(id));
        return id;
    }
    // The later revision is the one reported on and the earlier one the base of comparison;
    // swapping them would turn the sign of every difference.
    std::unique_ptr<ReportScriptRevisionDifferential> differential()
    {
        Production* p = f.production();
        return std::make_unique<ReportScriptRevisionDifferential>(p, p->scriptRevisions().at(1),
                                                                  p->scriptRevisions().at(0), letter());
    }
};

TEST_F(DifferentialTest, RowsCompareWithThePreviousVersion)
{
    // Scene 1 goes from 16 to 12 eighths and from 120 to 90.5 seconds. The difference of -29.5 is
    // cut towards zero to -0:29, although the printed times, 2:00 and 1:30, lie 30 seconds apart.
    version(QStringLiteral("1"), 1, 16, 120, false);
    version(QStringLiteral("1"), 2, 12, 90.5, true);
    // Without an earlier version the previous cells read N/A and the whole scene counts as gained:
    // 13 eighths, or 1 5/8.
    version(QStringLiteral("2"), 2, 13, 45.7, true);
    version(QStringLiteral("3"), 1, 10, 75, false);
    // Omitted in the new revision, so it counts as nothing now: 0 - 10 eighths is -10. It prints
    // as "-1 -2/8", with the sign on both the pages and the eighths.
    version(QStringLiteral("3"), 2, 10, 75, true, 0);
    version(QStringLiteral("4"), 1, 8, 60, true); // not of this revision: no row

    auto report = differential();
    using Row = ReportScriptRevisionDifferential::Row;
    auto cells = [](const Row& r) {
        return QStringList{r.sceneNumber,  r.previousPages, r.currentPages,  r.pagesDifference,
                           r.previousTime, r.currentTime,   r.timeDifference};
    };
    ASSERT_EQ(report->rows().size(), 3);
    EXPECT_EQ(cells(report->rows().at(0)),
              (QStringList{"1", "2 0/8", "1 4/8", "-4/8", "2:00", "1:30", "-0:29"}));
    EXPECT_EQ(cells(report->rows().at(1)),
              (QStringList{"2", "N/A", "1 5/8", "1 5/8", "N/A", "0:45", "0:45"}));
    EXPECT_EQ(cells(report->rows().at(2)),
              (QStringList{"3", "1 2/8", "0/8", "-1 -2/8", "1:15", "0:00", "-1:15"}));
    EXPECT_EQ(report->totalEighths(), -4 + 13 - 10);
    // Each addition cut to whole seconds: -29.5 -> -29, +45.7 -> 16, -75 -> -59.
    EXPECT_EQ(report->totalSeconds(), -59);

    const QString path = writeChecked(*report, QStringLiteral("differential.pdf"));
    // Compatibility forms: the ligatures the shaper set ("ff") read as their letters.
    const QString page = logtest::pageText(path, 1).normalized(QString::NormalizationForm_KC);
    for (const char* text : {"SCRIPT REVISION DIFFERENTIAL", "BLUE", "Prev. Pages", "Cur. Pages", "Diff.",
                             "Prev. Time", "Cur. Time", "Total Differences", "N/A", "-1 -2/8"})
        EXPECT_TRUE(page.contains(QLatin1String(text))) << text;
    // The pages add up to -1 eighth, and a total below one page prints without a leading whole
    // number.
    EXPECT_EQ(report->itemTagged(QStringLiteral("totals-pages"))->text, QStringLiteral("-1/8"));
}

TEST_F(DifferentialTest, RowsFillPagesAndTheTotalsFollow)
{
    struct Case {
        int rows;
        int pages;
        int totalsPage;
        double totalsY;
    };
    // The totals stand 30 points below the last row: 122 with no rows and 122 + 40 * 15 = 722 with
    // 40. One row more would put them at 737, so they move to page 2 at 884, while up to 42 rows
    // stay on page 1. Row 43 takes the 884 itself and the totals follow at 884 + 15 + 30 = 929.
    const Case cases[] = {{0, 1, 0, 122}, {40, 1, 0, 722}, {41, 2, 1, 884}, {42, 2, 1, 884}, {43, 2, 1, 929}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        clearScript();
        revision(1, QStringLiteral("WHITE"));
        revision(2, QStringLiteral("BLUE"));
        for (int r = 1; r <= c.rows; ++r)
            version(QString::number(r), 2, 8, 60, true);
        auto report = differential();
        EXPECT_EQ(report->plan().size(), size_t(c.pages));
        EXPECT_EQ(report->pageOfTag(QStringLiteral("totals")), c.totalsPage);
        EXPECT_EQ(report->itemTagged(QStringLiteral("totals"))->box.y(), c.totalsY);
        // Index 42 exists from 43 rows on, so the check of the row that opens page 2 needs this
        // guard.
        if (c.rows >= 43) {
            const qint64 row43 = report->rows().at(42).sceneID;
            EXPECT_EQ(report->pageOfTag(QStringLiteral("row:%1").arg(row43)), 1);
            EXPECT_EQ(report->itemTagged(QStringLiteral("row:%1").arg(row43))->box.y(), 884);
        }
        // A revision without scenes still prints its totals, as zeros and not as blanks.
        if (c.rows == 0) {
            EXPECT_EQ(report->itemTagged(QStringLiteral("totals-pages"))->text, QStringLiteral("0/8"));
            EXPECT_EQ(report->itemTagged(QStringLiteral("totals-time"))->text, QStringLiteral("0:00"));
        }
        writeChecked(*report, QStringLiteral("rows%1.pdf").arg(c.rows));
    }
}

} // namespace
