// The lined script page, its facing page and the detailed editor's log on paper: every text and
// mark inside its box and clear of the lines, nothing over another text, over the footer or off
// the page. On the lined page the script's own text is printed over the camera lines and the
// note boxes, as a lined script is; everything else keeps clear.
#include "platform/print/ReportFonts.h"
#include "platform/print/ReportPrinting.h"
#include "reports/scriptpages/ReportFacingPage.h"
#include "reports/scriptpages/ReportScriptPage.h"
#include "store/Production.h"
#include "support/LinedScriptFixture.h"
#include "support/print/PageGeometry.h"

#include <gtest/gtest.h>

namespace
{

PrintInfo paper()
{
    PrintInfo info;
    info.top = 20;
    info.bottom = 25;
    info.left = 45;
    info.right = 35;
    return info;
}

void expectNoFaults(PrintableView& view, const pagetest::InkRules& rules, const QString& name)
{
    // A copy to look at, when asked for.
    const QString keep = qEnvironmentVariable("CORVINA_KEEP_REPORTS");
    if (!keep.isEmpty())
        ReportPrinting::writePdf(view, keep + QLatin1Char('/') + name);
    const QStringList faults = pagetest::inkFaults(view, rules);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults, the first:\n"
                                  << faults.mid(0, 10).join(u'\n').toStdString();
}

TEST(ScriptPagesGeometryTest, EveryTextAndMarkStaysInsideItsBox)
{
    // The full pane: two shots over scenes 1 and 2 on cameras A and B with marks of every kind,
    // action notes and dialogue changes beside the text, and the camera colour key at the foot.
    ReportFonts::ensureLoaded();
    LinedScriptFixture f;
    const FullPane pane = f.buildFullPane();
    f.addNotes(pane);
    f.addCoveringShot(pane);
    f.exec(QStringLiteral("UPDATE tblProduction SET MovieTitle = 'The Long Walk Home'"));
    f.setSetting(QStringLiteral("SHOWACTIONNOTESONLINEDSCRIPT"), QStringLiteral("Y"));
    f.setSetting(QStringLiteral("SHOWDIALOGUECHANGESONLINEDSCRIPT"), QStringLiteral("Y"));
    f.setSetting(QStringLiteral("SHOWCAMERABODYONCAMERALINES"), QStringLiteral("N"));
    f.dropProduction();
    std::shared_ptr<ShootDay> day;
    for (const auto& each : f.production()->shootDays())
        day = each;

    pagetest::InkRules lined;
    lined.mayCross = [](const pagetest::Ink& text, const pagetest::Ink& other) {
        return text.family == ReportFonts::monoFamily() &&
               (other.kind != pagetest::Ink::Text || other.family != ReportFonts::monoFamily());
    };
    ReportFacingPage::ShotsIncluded run;
    for (const QString& page : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}) {
        SCOPED_TRACE(page.toStdString());
        ReportFacingPage facing(f.production(), day, page, 0, run, 0, paper());
        pagetest::InkRules rules;
        rules.footer = facing.rectForReportPageNumber(0);
        expectNoFaults(facing, rules, QStringLiteral("facing-%1.pdf").arg(page));
        ReportScriptPage lines(f.production(), day, page, 0, true, 0, paper());
        expectNoFaults(lines, lined, QStringLiteral("lined-%1.pdf").arg(page));
    }
    ReportFacingPage log(f.production(), day, 0, 1, paper());
    pagetest::InkRules rules;
    rules.footer = log.rectForReportPageNumber(0);
    expectNoFaults(log, rules, QStringLiteral("detailed-log.pdf"));
}

} // namespace
