/*
 * Compares each scene that came with one script revision to its previous version and plans a table
 * of the differences. The constructor takes the current scenes from the production and runs
 * layOut, which turns each matching scene into a Row through rowFor, places it and adds it to the
 * totals. m_y and m_remaining carry the position down the page, and startDifferentialPage resets
 * them, so it has to come before the first row. The scenes are released in the destructor.
 */
#include "reports/script/ReportScriptRevisionDifferential.h"

#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/ScriptRevision.h"
#include "platform/core/LocalizedStrings.h"
#include "store/Production.h"
#include "store/Toolkit.h"

// The scenes have to be fetched before layOut, which reads m_scenes. The previous revision is only
// kept for its accessor; the comparison finds earlier versions through the production.
ReportScriptRevisionDifferential::ReportScriptRevisionDifferential(
    Production* production, std::shared_ptr<ScriptRevision> scriptRevision,
    std::shared_ptr<ScriptRevision> previousScriptRevision, const PrintInfo& printInfo)
    : PlannedReport(production, printInfo), m_scriptRevision(std::move(scriptRevision)),
      m_previousScriptRevision(std::move(previousScriptRevision))
{
    if (production)
        production->retainScenesCurrent(m_scenes);
    layOut();
}

ReportScriptRevisionDifferential::~ReportScriptRevisionDifferential()
{
    // The release needs the list still filled, so it is cleared only afterwards.
    if (production())
        production()->releaseScenes(m_scenes, false);
    m_scenes.clear();
}

// Rows start 72 below the top margin and stop 40 above the bottom one. With a height of 792 and
// margins of 36 this gives 608, and 72 + 608 = 680 of the 720 between the margins.
int ReportScriptRevisionDifferential::usableHeight() const
{
    const PrintInfo& i = printInfo();
    return int(i.height - i.top - i.bottom - 52 - 40 - 15 - 5);
}

// Needs both a production and a script revision; layOut checks for them before calling.
ReportScriptRevisionDifferential::Row ReportScriptRevisionDifferential::rowFor(const Scene& scene)
{
    Row row;
    row.sceneID = scene.sceneID();
    row.sceneNumber = scene.sceneNumber().value_or(QString());
    const auto previous =
        production()->previousVersionOfScene(row.sceneNumber, m_scriptRevision->scriptRevisionID());
    // A scene no longer included counts as zero pages and zero time, so its whole former length
    // shows as a reduction: 12 eighths before gives a difference of -12.
    const bool included = scene.includedFlag() == 1;
    const qint64 eighths = included ? scene.scriptedEighths() : 0;
    const double seconds = included ? scene.estimatedRunningTime() : 0.0;
    row.currentPages = Toolkit::stringWithPages(eighths);
    row.currentTime = Toolkit::stringWithMinSec(qint64(seconds));
    if (previous) {
        row.previousPages = Toolkit::stringWithPages(previous->scriptedEighths());
        row.previousTime = Toolkit::stringWithMinSec(qint64(previous->estimatedRunningTime()));
        row.eighthsDifference = eighths - previous->scriptedEighths();
        row.secondsDifference = seconds - double(previous->estimatedRunningTime());
    } else {
        // With no earlier version the full current length is the difference, and it goes into the
        // totals as such.
        row.previousPages = row.previousTime = QStringLiteral("N/A");
        row.eighthsDifference = eighths;
        row.secondsDifference = seconds;
    }
    row.pagesDifference = Toolkit::stringWithPages(row.eighthsDifference);
    // Only the printed text is cut to whole seconds; secondsDifference keeps its fraction for the
    // caller.
    row.timeDifference = Toolkit::stringWithMinSec(qint64(row.secondsDifference));
    return row;
}

// Starts a page with its titles and column headings and sets the position for the first row. The x
// offsets and the width of 70 match those of the cells in layOut, and both are right-aligned, so
// headings and figures line up.
void ReportScriptRevisionDifferential::startDifferentialPage()
{
    startPage(1);
    const int p = currentPage();
    const PrintInfo& i = printInfo();
    placeTitleDateAndMovie(reportTitle());
    placeText(rectForRevisionTitle(p),
              m_scriptRevision ? m_scriptRevision->description().value_or(QString()) : QString(), 12, false,
              Qt::AlignHCenter);
    const double y = rectForColumnHeadingsBelowRevision(p).y();
    const double L = i.left;
    const std::pair<double, QString> headings[] = {
        {L + 50, QStringLiteral("Prev. Pages")}, {L + 120, QStringLiteral("Cur. Pages")},
        {L + 190, QStringLiteral("Diff.")},      {L + 300, QStringLiteral("Prev. Time")},
        {L + 370, QStringLiteral("Cur. Time")},  {L + 440, QStringLiteral("Diff.")}};
    placeText(QRectF(L, y, 50, 12), LocalizedStrings::text("SCENE"), 8).oneLine = true;
    for (const auto& [x, text] : headings)
        placeText(QRectF(x, y, 70, 12), text, 8, false, Qt::AlignRight).oneLine = true;
    placeRule(QPointF(L, ruleYBelowRevision(p)), i.width - i.right, 2);
    m_y = int(i.top + i.height * p + 72);
    m_remaining = usableHeight();
}

void ReportScriptRevisionDifferential::layOut()
{
    startDifferentialPage();
    const PrintInfo& i = printInfo();
    const double L = i.left;
    double seconds = 0;
    if (production() && m_scriptRevision) {
        for (const auto& scene : std::as_const(m_scenes)) {
            // Scenes whose current version belongs to another revision were not changed by this
            // one and get no row.
            if (scene->scriptRevisionID() != m_scriptRevision->scriptRevisionID())
                continue;
            const Row row = rowFor(*scene);
            m_rows.append(row);
            // A row is 15 high, so 14 or less is too little.
            if (m_remaining <= 14)
                startDifferentialPage();
            placeText(QRectF(L, m_y, 50, 15), row.sceneNumber, 10).tag =
                QStringLiteral("row:%1").arg(row.sceneID);
            const std::pair<double, QString> cells[] = {
                {L + 50, row.previousPages}, {L + 120, row.currentPages}, {L + 190, row.pagesDifference},
                {L + 300, row.previousTime}, {L + 370, row.currentTime},  {L + 440, row.timeDifference}};
            for (const auto& [x, text] : cells)
                placeText(QRectF(x, m_y, 70, 15), text, 10, false, Qt::AlignRight);
            m_y += 15;
            m_remaining -= 15;
            m_totalEighths += row.eighthsDifference;
            // For example, 10 plus 2.7 is kept as 12, and another 2.7 makes 14, where adding first
            // and cutting once would give 15.
            seconds += row.secondsDifference;
            // The total keeps whole seconds, each addition cut toward zero.
            seconds = double(qint64(seconds));
        }
    }
    m_totalSeconds = qint64(seconds);
    int top = 0;
    // The totals stand 30 below the last row position when at least 30 is left, and otherwise at
    // the top of a new page. They are placed even when there are no rows.
    if (m_remaining > 29) {
        top = m_y + 30;
    } else {
        startDifferentialPage();
        top = m_y;
    }
    placeText(QRectF(L, top, 100, 15), QStringLiteral("Total Differences"), 10, true).tag =
        QStringLiteral("totals");
    placeText(QRectF(L + 190, top, 70, 15), Toolkit::stringWithPages(m_totalEighths), 10, true,
              Qt::AlignRight)
        .tag = QStringLiteral("totals-pages");
    placeText(QRectF(L + 440, top, 70, 15), Toolkit::stringWithMinSec(m_totalSeconds), 10, true,
              Qt::AlignRight)
        .tag = QStringLiteral("totals-time");
    finishPlan();
}
