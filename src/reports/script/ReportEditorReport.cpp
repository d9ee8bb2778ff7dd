/*
 * Builds the page plan of the editor's report in one pass, run from the constructor. layOut
 * borrows records from the production, filters them into sections, and hands headings to
 * placeSection and lines to placeRow. Those share a running position: m_y is where the next line
 * goes, and m_remaining is the height left on the page. The two must move together, by equal
 * amounts in opposite directions, or page breaks come at the wrong place. startEditorPage resets
 * both, so it has to run before anything is placed. Borrowed scenes are given back only after the
 * last section that reads them.
 */
#include "reports/script/ReportEditorReport.h"

#include "Shared_Classes/Database_Classes/EighthsChanged.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/print/ReportFonts.h"
#include "platform/print/TextMetrics.h"
#include "store/Borrowing.h"
#include "store/Production.h"
#include "store/RecordSort.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace
{

// A text the record does not have prints as an empty string.
QString editorText(const record::Text& value)
{
    return value.value_or(QString());
}

} // namespace

// The font has to be set before layOut runs, because rowHeight measures with it.
ReportEditorReport::ReportEditorReport(Production* production, const PrintInfo& printInfo)
    : PlannedReport(production, printInfo), m_font(ReportFonts::helvetica(10))
{
    layOut();
}

// Rows start 57 below the top margin, so the 112 taken off also leaves 55 free above the bottom
// margin. With a height of 792 and margins of 36, that is 792 - 72 - 112 = 608.
int ReportEditorReport::usableHeight() const
{
    const PrintInfo& i = printInfo();
    return int(i.height - i.top - i.bottom - 112);
}

// Height of a text wrapped at the given width, with the fraction cut off and never below one
// 15-point line: a measured 38.6 gives 38, and an empty text still gives 15.
int ReportEditorReport::rowHeight(const QString& text, double width) const
{
    return std::max(15, int(TextMetrics::heightForWidth(text, float(width), m_font)));
}

void ReportEditorReport::startEditorPage()
{
    // The new page must exist before currentPage is read, since the positions below depend on its
    // index. Pages lie one below another in a single coordinate space, so page p begins at height
    // * p.
    startPage(1);
    const int p = currentPage();
    const PrintInfo& i = printInfo();
    placeTitleDateAndMovie(reportTitle());
    const double top = std::floor(i.top + i.height * p);
    placeRule(QPointF(i.left, rectForReportTitle(p).y() + 52), i.width - i.right, 2);
    m_y = int(top + 57);
    m_remaining = usableHeight();
}

void ReportEditorReport::placeHeading(const QRectF& box, const char* key)
{
    // On one line of its box: a heading wider than the box is set smaller, never wrapped.
    const QString text = LocalizedStrings::text(key);
    // The tag carries the key and not the displayed text, so it stays the same whatever the
    // heading reads.
    placeText(box, text, shrinkFontSize(text, int(box.width()), 10, true), true).tag =
        QStringLiteral("heading:") + QLatin1String(key);
}

// The two lists run in parallel: boxes gives the x offset from the left margin and the width for
// the column at the same index, so it needs at least as many entries as columns.
void ReportEditorReport::placeSection(const char* key, int needed,
                                      const QList<std::pair<const char*, Qt::Alignment>>& columns,
                                      const QList<std::pair<double, double>>& boxes)
{
    const double L = printInfo().left;
    // needed covers the gap, the headings and one minimum row, so that a heading is not left alone
    // at the foot of a page. With column headings this is 15 + 15 + 15 + 15 = 60, without them 45.
    // The gap above is dropped at the top of a new page.
    if (m_remaining < needed) {
        startEditorPage();
    } else {
        m_y += 15;
        m_remaining -= 15;
    }
    placeHeading(QRectF(L, m_y, 80, 15), key);
    m_y += 15;
    m_remaining -= 15;
    if (columns.isEmpty())
        return;
    for (qsizetype c = 0; c < columns.size(); ++c)
        placeText(QRectF(L + boxes.at(c).first, m_y, boxes.at(c).second, 15),
                  LocalizedStrings::text(columns.at(c).first), 10, true, columns.at(c).second)
            .oneLine = true;
    m_y += 15;
    m_remaining -= 15;
}

// Places the cells side by side at m_y and gives them all the same tag. The tallest wrapping cell
// sets the row height, while the other cells stay 15 high. The callers here pass at most one
// wrapping cell per row, which matters when a row is split, because wrapping cells are then placed
// one after another.
void ReportEditorReport::placeRow(const QList<Cell>& cells, const QString& tag)
{
    int h = 15;
    for (const Cell& cell : cells)
        if (cell.wraps)
            h = std::max(h, rowHeight(cell.text, cell.width));
    // A row that does not fit moves to a new page whole. Only when it is still too high there does
    // it get split below.
    if (h > m_remaining)
        startEditorPage();
    if (h <= m_remaining) {
        for (const Cell& cell : cells)
            placeText(QRectF(cell.x, m_y, cell.width, cell.wraps ? h : 15), cell.text, 10, false,
                      cell.alignment)
                .tag = tag;
        m_y += h;
        m_remaining -= h;
        return;
    }
    // Taller than a page: the one-line cells and as much of the wrapping text as fits here, the
    // rest continued at the top of the pages that follow, broken at line ends.
    for (const Cell& cell : cells)
        if (!cell.wraps)
            placeText(QRectF(cell.x, m_y, cell.width, 15), cell.text, 10, false, cell.alignment).tag = tag;
    for (const Cell& cell : cells) {
        if (!cell.wraps)
            continue;
        QString rest = cell.text;
        bool first = true;
        while (!rest.isEmpty()) {
            // The first part shares the page with the one-line cells placed above, so only later
            // parts open a page.
            if (!first)
                startEditorPage();
            // takeFitting removes the part it returns from rest, which is what brings the loop to
            // its end.
            const QString part = takeFitting(rest, rowHeight(rest, cell.width) <= m_remaining, m_remaining,
                                             cell.width, m_font);
            const int t = rowHeight(part, cell.width);
            // Continued parts get a tag of their own, so the tag without the suffix marks the
            // start of the row.
            placeText(QRectF(cell.x, m_y, cell.width, t), part, 10, false, cell.alignment).tag =
                first ? tag : QString(tag + QStringLiteral(":more"));
            first = false;
            m_y += t;
            m_remaining -= t;
        }
    }
}

// Places the sections in their fixed order. The headings of the first five appear even when
// nothing is listed under them; the wish list heading appears only with scenes to show.
void ReportEditorReport::layOut()
{
    startEditorPage();
    const PrintInfo& i = printInfo();
    const double L = i.left;
    const double free = i.width - i.left - i.right;
    Production* store = production();

    // 1. Scene notes.
    const double notesX = L + 70;
    placeHeading(QRectF(L, m_y, 80, 15), "SCENENOTES");
    m_y += 15;
    m_remaining -= 15;
    Borrowing<Scene> current(store, &ProductionCache::releaseScenes);
    if (store)
        store->retainScenesCurrent(current.records());
    // Sorting is done on a copy, so current.records() keeps the order the store delivered, which
    // the lookup by number below goes through.
    QList<std::shared_ptr<Scene>> ordered = current.records();
    record::stableSort(ordered, &Scene::sortBySortOrder);
    for (const auto& scene : std::as_const(ordered)) {
        // Notes made up of nothing but white space count as none, and the scene gets no row.
        const QString notes = editorText(scene->editorNotes()).trimmed();
        if (notes.isEmpty())
            continue;
        placeRow(
            {{L + 10, 60, editorText(scene->sceneNumber())}, {notesX, free - 70, notes, Qt::AlignLeft, true}},
            QStringLiteral("notes:%1").arg(scene->sceneID()));
    }

    // 2 and 3. Scenes added and cut during shooting.
    QHash<QString, std::shared_ptr<Scene>> byNumber;
    // Changes name their scene by number, so this maps numbers to current scenes. Case is ignored:
    // "12a" and "12A" share one key, and the first scene in the store's order keeps it.
    for (const auto& scene : std::as_const(current.records()))
        if (scene->sceneNumber()) {
            const QString key = scene->sceneNumber()->toCaseFolded();
            if (!byNumber.contains(key))
                byNumber.insert(key, scene);
        }
    Borrowing<EighthsChanged> changes(store, &ProductionCache::releaseEighthsChangeds);
    if (store)
        store->retainEighthsChangedsForAll(changes.records());
    QHash<qint64, qint64> startedDays;
    bool startedRead = false;
    const auto dayTitle = [store](qint64 shootDayID) {
        const auto day = shootDayID && store ? store->shootDayForID(shootDayID) : nullptr;
        return day ? editorText(day->title()) : QString();
    };
    // Type 1 lists the added scenes and type 2 the cut ones, each with its own section.
    for (const qint64 changeType : {qint64(1), qint64(2)}) {
        const bool added = changeType == 1;
        QList<std::shared_ptr<Scene>> listed;
        QHash<qint64, qint64> dayOfScene;
        for (const auto& change : std::as_const(changes.records())) {
            // A change with no shoot day, an ID of 0 or less, is not listed.
            if (change->changeType() != changeType || change->shootDayID() <= 0)
                continue;
            const auto scene = byNumber.value(editorText(change->sceneNumber()).toCaseFolded());
            // The scene's present state must agree with the change: a scene added and later cut
            // has includedFlag 0, so its type 1 change is passed over. A scene with several
            // matching changes is listed once, with the day of the first one met.
            if (!scene || scene->includedFlag() != (added ? 1 : 0) || dayOfScene.contains(scene->sceneID()))
                continue;
            dayOfScene.insert(scene->sceneID(), change->shootDayID());
            listed.append(scene);
        }
        record::stableSort(listed, &Scene::sortBySortOrder);
        if (added) {
            placeSection("ADDEDSCENES", 60,
                         {{"SCENE", Qt::AlignLeft},
                          {"DAYADDED", Qt::AlignLeft},
                          {"DAYSHOT", Qt::AlignLeft},
                          {"DESCRIPTION", Qt::AlignLeft}},
                         {{10, 60}, {70, 60}, {130, 60}, {190, 100}});
            // Only the added scenes have a column for the day shot, so the start days are looked
            // up for them alone, in one call for the whole list.
            if (!startedRead && store && !listed.isEmpty()) {
                startedDays = Scene::startedOnShootDayIDs(*store, listed);
                startedRead = true;
            }
        } else {
            placeSection(
                "CUTSCENES", 60,
                {{"SCENE", Qt::AlignLeft}, {"DAYCUT", Qt::AlignHCenter}, {"DESCRIPTION", Qt::AlignLeft}},
                {{10, 60}, {70, 60}, {190, 60}});
        }
        for (const auto& scene : std::as_const(listed)) {
            QList<Cell> cells{{L + 10, 60, editorText(scene->sceneNumber())},
                              {L + 70, 60, dayTitle(dayOfScene.value(scene->sceneID())), Qt::AlignHCenter}};
            // The day shot stays empty until the scene has shots. The store can be used unchecked
            // here because listed is filled only from records the store supplied.
            if (added)
                cells.append({L + 130, 60,
                              store->anyShotsForSceneID(scene->sceneID(), 0)
                                  ? dayTitle(startedDays.value(scene->sceneID()))
                                  : QString(),
                              Qt::AlignHCenter});
            cells.append({L + 190, free - 190, editorText(scene->slug()), Qt::AlignLeft, true});
            placeRow(cells, QStringLiteral("%1:%2")
                                .arg(added ? QLatin1String("added") : QLatin1String("cut"))
                                .arg(scene->sceneID()));
        }
    }
    changes.giveBack();

    // 4. Wild tracks.
    placeSection("WILDTRACKS", 45, {}, {});
    {
        // The block limits how long the shots are borrowed; nothing after it uses them.
        Borrowing<Shot> shots(store, &ProductionCache::releaseShots);
        if (store)
            store->retainShots(shots.records(), QStringLiteral("Wild Track"));
        for (const auto& shot : std::as_const(shots.records()))
            placeRow({{L + 10, 60, editorText(shot->slates())},
                      {L + 70, free - 70, editorText(shot->description())}},
                     QStringLiteral("wild:%1").arg(shot->shotID()));
    }

    // 5. Scenes owed.
    placeSection("SCENESOWED", 45, {}, {});
    for (const auto& scene : std::as_const(ordered)) {
        const QString oweNotes = editorText(scene->oweNotes());
        // An included scene is owed for any one of three reasons: inserts are owed, there are owe
        // notes, or no shoot day is credited. A scene with no notes and a credited day of 0 is
        // therefore listed, with its number alone.
        const bool owed =
            scene->includedFlag() == 1 &&
            (scene->oweInserts() == 1 || !oweNotes.trimmed().isEmpty() || scene->shootDayCreditedID() == 0);
        if (!owed)
            continue;
        QList<Cell> cells{{L + 10, 60, editorText(scene->sceneNumber())}};
        if (!oweNotes.trimmed().isEmpty())
            cells.append({L + 70, free - 70, oweNotes, Qt::AlignLeft, true});
        placeRow(cells, QStringLiteral("owed:%1").arg(scene->sceneID()));
    }
    // Both containers share ownership of the borrowed scenes, so they are emptied before the
    // scenes go back.
    ordered.clear();
    byNumber.clear();
    current.giveBack();

    // 6. The wish list, when there is one.
    Borrowing<Scene> wishes(store, &ProductionCache::releaseScenes);
    if (store && store->retainScenesWishList(wishes.records()) && !wishes.records().isEmpty()) {
        placeSection("WISHLISTSCENES", 45, {}, {});
        for (const auto& scene : std::as_const(wishes.records())) {
            // Room for the heading line and one minimum line of description, 15 each.
            if (m_remaining < 30)
                startEditorPage();
            const QString tag = QStringLiteral("wish:%1").arg(scene->sceneID());
            placeText(QRectF(L + 10, m_y, free - 10, 15), scene->sceneHeading(), 10).tag = tag;
            m_y += 15;
            m_remaining -= 15;
            // The description moves to the next page as a whole when it does not fit, leaving
            // its heading line on this one.
            placeRow({{L + 10, free - 10, editorText(scene->slug()), Qt::AlignLeft, true}},
                     tag + QStringLiteral(":slug"));
        }
    }
    wishes.giveBack();
    finishPlan();
}
