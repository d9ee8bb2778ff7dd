/*
 * Plans a timing table of the current scenes in script order, comparing estimated with actual
 * running time, with totals for each act and for the whole report. The constructor gathers the
 * scenes, the latest revision and the days on which scenes were started, then runs layOut, which
 * decides on page breaks and act changes. placeScene draws one scene and adds it to both sets of
 * totals. The place functions draw at m_y without moving it; layOut advances m_y and lowers
 * m_remaining by the same amount. The scenes are held until destruction.
 */
#include "reports/script/ReportTiming.h"

#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/ScriptRevision.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/print/ReportFonts.h"
#include "platform/print/TextMetrics.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/RecordSort.h"
#include "store/Toolkit.h"

#include <QFontMetricsF>

namespace
{

QString timingText(const record::Text& value)
{
    return value.value_or(QString());
}

// Fractions of a second are cut off, not rounded: 75.9 shows as 75 seconds.
QString minSec(double seconds)
{
    return Toolkit::stringWithMinSec(qint64(seconds));
}

// Distances below the top margin: where rows start on a page, and the slightly lower place for
// closing totals that had to move to a new page.
constexpr int timingRowsTop = 84;
constexpr int timingTotalsTop = 89;

} // namespace

// Everything layOut reads is prepared first. The sort matters beyond looks, since an act change is
// detected by comparing each scene with the one before it.
ReportTiming::ReportTiming(Production* production, std::shared_ptr<ScriptRevision> scriptRevision,
                           const PrintInfo& printInfo)
    : PlannedReport(production, printInfo), m_scriptRevision(std::move(scriptRevision))
{
    if (production) {
        production->retainScenesCurrent(m_scenes);
        record::stableSort(m_scenes, &Scene::sortBySortOrder);
        if (!production->scriptRevisions().isEmpty())
            m_latestRevision = production->scriptRevisions().last();
        m_startedDays = Scene::startedOnShootDayIDs(*production, m_scenes);
    }
    layOut();
}

ReportTiming::~ReportTiming()
{
    // The scenes are handed back before the list lets go of them.
    if (production())
        production()->releaseScenes(m_scenes, false);
    m_scenes.clear();
}

QString ReportTiming::reportTitle() const
{
    return LocalizedStrings::text("TIMINGREPORT").toUpper();
}

// Rows start 84 below the top margin and end 40 above the bottom one: a height of 792 with margins
// of 36 gives 792 - 72 - 124 = 596, and 84 + 596 = 680 of 720.
int ReportTiming::usableHeight() const
{
    const PrintInfo& i = printInfo();
    return int(i.height - i.top - i.bottom - 124);
}

// One 15-point line for the scene's figures, plus the wrapped description with 4 points of
// spacing, the description part being at least 15. A description measuring 24 gives 15 + 28 = 43,
// and one measuring 10 gives 30. The width and font must match those in placeScene, or the text
// would overrun the row.
float ReportTiming::determineSceneHeight(const Scene& scene) const
{
    const QString slug = timingText(scene.slug()).trimmed();
    if (slug.isEmpty())
        return 15;
    const PrintInfo& i = printInfo();
    const float x = TextMetrics::heightForWidth(slug, float((i.width - i.left - i.right - 32) / 2),
                                                ReportFonts::helvetica(10)) +
                    4;
    return x < 15 ? 30 : 15 + x;
}

// A day of the master unit shows its title alone; other units add their description, so title "12"
// and unit "B" give "12-B". Without pick lists the title stands alone, and an ID of 0 or an
// unknown day gives an empty cell.
QString ReportTiming::dayCell(qint64 shootDayID) const
{
    const auto day = shootDayID && production() ? production()->shootDayForID(shootDayID) : nullptr;
    if (!day)
        return QString();
    const PickLists* lists = production()->pickLists();
    if (!lists || day->unitID() == lists->unitIDForMasterUnit())
        return timingText(day->title());
    return QStringLiteral("%1-%2").arg(timingText(day->title()), lists->unitDescriptionForID(day->unitID()));
}

// Opens a page with its titles and the column headings, then sets the position for the first row.
// Headings with dy 0 form an upper line, so the two day columns read over two lines.
void ReportTiming::startTimingPage()
{
    startPage(1);
    const int p = currentPage();
    const PrintInfo& i = printInfo();
    const double T = i.top + i.height * p;
    const double L = i.left;
    placeTitleDateAndMovie(reportTitle());
    placeText(QRectF(L, T + 40, i.width - 2 * L, 15),
              m_scriptRevision ? timingText(m_scriptRevision->description()) : QString(), 12, false,
              Qt::AlignHCenter);
    const double y0 = T + 55;
    struct Heading {
        const char* key;
        double x, dy, width;
        bool centred;
    };
    const Heading headings[] = {
        {"SCENE", 0, 12, 36, false},    {"LOCATION", 40, 12, 100, false}, {"SHOOTDAY", 300, 0, 50, true},
        {"STARTED", 300, 12, 50, true}, {"SHOOTDAY", 350, 0, 50, true},   {"CREDITED", 350, 12, 50, true},
        {"ERT", 405, 12, 36, true},     {"ART", 441, 12, 36, true},       {nullptr, 477, 12, 36, true},
        {"EDRT", 508, 12, 36, true},
    };
    for (const Heading& h : headings) {
        // The difference column has no key, as its sign needs no translation.
        const QString text = h.key ? LocalizedStrings::text(h.key) : QStringLiteral("+/-");
        placeText(QRectF(L + h.x, y0 + h.dy, h.width, 12), text, 8, false,
                  h.centred ? Qt::AlignHCenter : Qt::AlignLeft)
            .oneLine = true;
    }
    placeRule(QPointF(L, T + 79), i.width - i.right + 20, 2);
    m_y = int(T + timingRowsTop);
    m_remaining = usableHeight();
}

// The caller has to move the position on by 15 afterwards.
void ReportTiming::placeAct(const QString& act)
{
    const PrintInfo& i = printInfo();
    placeText(QRectF(i.left, m_y, i.width - i.right, 15), act, 10, false, Qt::AlignHCenter).tag =
        QStringLiteral("act:") + act;
}

// Uses the same x offsets as placeScene, so the sums stand under their columns. The difference is
// taken from the summed times and not added up separately.
void ReportTiming::placeTotals(const Totals& totals, const char* labelKey, const QString& tag)
{
    const double L = printInfo().left;
    const double y = m_y;
    placeText(QRectF(L, y, 36, 15), QString::number(totals.scenes), 10, true).tag = tag;
    placeText(QRectF(L + 50, y, 80, 12), LocalizedStrings::text(labelKey), 10, true);
    placeText(QRectF(L + 296, y, 50, 15), QString::number(totals.started), 10, true, Qt::AlignHCenter);
    placeText(QRectF(L + 346, y, 50, 15), QString::number(totals.credited), 10, true, Qt::AlignHCenter);
    placeText(QRectF(L + 396, y, 36, 15), minSec(double(totals.ert)), 10, true, Qt::AlignRight).tag =
        tag + ":ert";
    placeText(QRectF(L + 432, y, 36, 15), minSec(double(totals.art)), 10, true, Qt::AlignRight).tag =
        tag + ":art";
    placeText(QRectF(L + 468, y, 36, 15), minSec(double(totals.art - totals.ert)), 10, true, Qt::AlignRight)
        .tag = tag + ":diff";
}

// Draws one scene at m_y, which must have the height from determineSceneHeight free below it, and
// adds it to the act and report totals.
void ReportTiming::placeScene(Scene& scene, Totals& act, Totals& report)
{
    const PrintInfo& i = printInfo();
    const double L = i.left;
    const double y = m_y;
    const QString tag = QStringLiteral("scene:%1").arg(scene.sceneID());
    const QString number = timingText(scene.sceneNumber());
    const qint64 latestID = m_latestRevision ? m_latestRevision->scriptRevisionID() : 0;
    // The star marks scenes that came with the latest revision in the production, which need not
    // be the revision this report is titled with. Nothing is marked when that revision's ID is 0
    // or 1.
    const bool marked = latestID != 0 && latestID != 1 && scene.scriptRevisionID() == latestID;
    if (scene.includedFlag() == 0) {
        placeText(QRectF(L, y, 32, 15), marked ? QStringLiteral("%1 *").arg(number) : number, 10, false,
                  Qt::AlignRight)
            .tag = tag;
        placeText(QRectF(L + 40, y, 300, 15),
                  QStringLiteral("%1 %2 - %3")
                      .arg(LocalizedStrings::text("OMITTEDASOF"),
                           m_latestRevision ? timingText(m_latestRevision->description()) : QString(),
                           m_latestRevision ? timingText(m_latestRevision->revisionDate()) : QString()),
                  10)
            .tag = tag + QStringLiteral(":note");
        // An omitted scene shows only its number and the note, and leaves before the totals are
        // touched.
        return;
    }
    const QFont font = ReportFonts::helvetica(10);
    const bool started = production() && production()->anyShotsForSceneID(scene.sceneID(), 0);
    const bool credited = scene.shootDayCreditedID() != 0;
    const double ert = scene.estimatedRunningTime();
    // Without a credited day the estimate stands in for the actual time, so the scene adds nothing
    // to the difference. An estimate of 90 counts as 90 in both sums; once credited with 100
    // actual, it adds 10.
    const double art = credited ? double(scene.actualRunningTime()) : ert;

    placeText(QRectF(L, y, 32, 15),
              marked ? QStringLiteral("%1 *").arg(number) : QStringLiteral("%1  ").arg(number), 10)
        .tag = tag;
    // The heading is shortened with an ellipsis at the width of its box, which keeps it out of the
    // day columns.
    placeText(QRectF(L + 40, y, 260, 15),
              QFontMetricsF(font).elidedText(scene.sceneHeading(), Qt::ElideRight, 260), 10)
        .oneLine = true;
    // A day cell stays on its one line: a long title (a day of another unit) is set smaller.
    const auto placeDay = [&](double x, const QString& text, const QString& dayTag) {
        PlacedItem& item =
            placeText(QRectF(L + x, y, 50, 15), text, shrinkFontSize(text, 50), false, Qt::AlignHCenter);
        item.oneLine = true;
        item.tag = dayTag;
    };
    placeDay(296, started ? dayCell(m_startedDays.value(scene.sceneID())) : QStringLiteral("0"),
             tag + QStringLiteral(":started"));
    placeDay(346, credited ? dayCell(scene.shootDayCreditedID()) : QStringLiteral("0"),
             tag + QStringLiteral(":credited"));
    placeText(QRectF(L + 396, y, 36, 15), minSec(ert), 10, false, Qt::AlignRight).tag =
        tag + QStringLiteral(":ert");
    placeText(QRectF(L + 432, y, 36, 15), minSec(art), 10, false, Qt::AlignRight).tag =
        tag + QStringLiteral(":art");
    placeText(QRectF(L + 468, y, 36, 15), credited ? minSec(art - ert) : QStringLiteral("0"), 10, false,
              Qt::AlignRight)
        .tag = tag + QStringLiteral(":diff");
    const QString slug = timingText(scene.slug()).trimmed();
    if (!slug.isEmpty()) {
        // Drawn at the width it was measured at, so the row holds every line.
        const double width = (i.width - i.left - i.right - 32) / 2;
        placeText(QRectF(L + 40, y + 15, width, TextMetrics::heightForWidth(slug, float(width), font)), slug,
                  10)
            .tag = tag + QStringLiteral(":slug");
    }
    // Both sums take the scene in the same way, and each addition is cut to whole seconds: 10 plus
    // 2.7 is kept as 12.
    for (Totals* totals : {&act, &report}) {
        ++totals->scenes;
        totals->started += started ? 1 : 0;
        totals->credited += credited ? 1 : 0;
        totals->ert = qint64(double(totals->ert) + ert);
        totals->art = qint64(double(totals->art) + art);
    }
}

// Goes through the scenes once, closing an act with its totals whenever the act changes, and ends
// with the report totals.
void ReportTiming::layOut()
{
    startTimingPage();
    // Act headings and act totals are used only if at least one scene names an act.
    bool hasActs = false;
    for (const auto& scene : std::as_const(m_scenes))
        hasActs = hasActs || !timingText(scene->act()).isEmpty();
    QString act = m_scenes.isEmpty() ? QString() : timingText(m_scenes.first()->act());
    if (hasActs) {
        placeAct(act);
        m_y += 15;
        m_remaining -= 15;
    }
    Totals actTotals, reportTotals;
    int actNumber = 0;
    const auto actTag = [&actNumber] { return QStringLiteral("act-totals:%1").arg(actNumber); };
    for (const auto& scene : std::as_const(m_scenes)) {
        const bool included = scene->includedFlag() != 0;
        const int h = included ? int(determineSceneHeight(*scene)) : 15;
        // The height is also stored on the scene record itself, not just used here.
        scene->setSceneHeight(float(h));
        const QString sceneAct = timingText(scene->act());
        // An omitted scene without an act stays in the act it stands in.
        const bool keepsAct = !included && sceneAct.isEmpty();
        if (hasActs && !keepsAct && sceneAct != act) {
            if (m_remaining < 15)
                startTimingPage();
            placeTotals(actTotals, "ACTTOTALS", actTag());
            ++actNumber;
            // The old act's totals and gap take 30, the new heading 15 and the scene h, so all of
            // it must fit to stay on this page. With h 43 that needs 88: at 88 left the scene
            // fills the page exactly, while at 80 the heading and scene move on together.
            if (h + 30 > m_remaining - 15) {
                startTimingPage();
            } else {
                m_y += 30;
                m_remaining -= 30;
            }
            placeAct(sceneAct);
            m_y += 15;
            m_remaining -= 15;
            // Cleared after the old totals are placed and before the scene is, so the scene counts
            // toward its own act.
            actTotals = Totals();
        }
        // A scene is never divided between pages; it moves to the next one whole.
        if (h > m_remaining)
            startTimingPage();
        placeScene(*scene, actTotals, reportTotals);
        m_y += h;
        m_remaining -= h;
        // Leaving act unchanged here means that act "1", an omitted scene without an act, and "1"
        // again remain a single act with one line of totals.
        if (!keepsAct)
            act = sceneAct;
    }
    const PrintInfo& i = printInfo();
    // The loop closes an act only when another begins, so the last one is closed here.
    if (hasActs) {
        if (m_remaining < 15) {
            startTimingPage();
            m_y = int(i.top + i.height * currentPage() + timingTotalsTop);
        }
        placeTotals(actTotals, "ACTTOTALS", actTag());
        m_y += 15;
        m_remaining -= 15;
    }
    // Asks for 30 although the line is 15 high. With no scenes at all, the totals still appear, as
    // zeros.
    if (m_remaining < 30) {
        startTimingPage();
        m_y = int(i.top + i.height * currentPage() + timingTotalsTop);
    }
    placeTotals(reportTotals, "TOTALS", QStringLiteral("totals"));
    finishPlan();
}
