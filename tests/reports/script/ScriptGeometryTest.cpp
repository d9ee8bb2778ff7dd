// The breakdown and the editor report on paper: every text inside its box and clear of the lines,
// nothing over another text, over the footer or off the page.
#include "ScriptReportTestSupport.h"
#include "reports/script/ReportBreakdown.h"
#include "reports/script/ReportEditorReport.h"
#include "store/Production.h"
#include "support/PostProductionFixture.h"
#include "support/print/PageGeometry.h"

#include <functional>

namespace
{

class ScriptGeometryTest : public scripttest::ScriptReportTest
{
protected:
    void expectNoFaults(PlannedReport& report, const QString& name)
    {
        writeChecked(report, name);
        pagetest::InkRules rules;
        rules.footer = report.rectForReportPageNumber(0);
        const QStringList faults = pagetest::inkFaults(report, rules);
        EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults, the first:\n"
                                      << faults.mid(0, 10).join(u'\n').toStdString();
    }
};

TEST_F(ScriptGeometryTest, EveryTextStaysInsideItsBox)
{
    // The day's two scenes in two acts, a wish-list scene under its heading, and enough scenes with
    // notes, questions and owed inserts to run over pages.
    postfixture::build(f);
    const qint64 wish = f.addScene(QString(), 9, 8, 60, 1, 0);
    f.exec(
        QStringLiteral("UPDATE tblScene SET Slug = 'the long walk home through the rain' WHERE SceneID = %1")
            .arg(wish));
    f.addScriptPart(wish, 1);
    f.exec(QStringLiteral("UPDATE tblScriptPart SET PartType = 1, ScriptText = 'INT. KITCHEN - DAY', "
                          "PageNumber = '9' WHERE SceneID = %1")
               .arg(wish));
    for (int s = 20; s < 60; ++s)
        scene(
            QString::number(s), s,
            QStringLiteral("Act = 'ACT TWO', Slug = 'they argue over the map, then over the car', "
                           "Questions = 'which car?', EditorNotes = 'use the wide', OweNotes = 'an insert', "
                           "OweInserts = 1"));
    Production* p = f.production();
    p->calcStatistics();
    SCOPED_TRACE("editor report");
    ReportEditorReport editor(p, letter());
    ASSERT_GT(editor.pageCount(), 1);
    expectNoFaults(editor, QStringLiteral("editor-report.pdf"));
    for (const qint64 type : {ReportBreakdown::LongForm, ReportBreakdown::ShortForm,
                              ReportBreakdown::WishList, ReportBreakdown::ScenesOwed})
        for (const qint64 order : {1, 2}) {
            SCOPED_TRACE(QStringLiteral("breakdown %1, order %2").arg(type).arg(order).toStdString());
            ReportBreakdown breakdown(p,
                                      p->scriptRevisions().isEmpty() ? nullptr : p->scriptRevisions().last(),
                                      type, order, letter());
            expectNoFaults(breakdown, QStringLiteral("breakdown-%1-%2.pdf").arg(type).arg(order));
        }
}

} // namespace
