/*
 * Lays out the parts of a style-1 report whose length varies: the four lists, the weather box and
 * the notes. All positions lie in one vertical space in which page p begins at info.height * p,
 * and Style1Geometry gives the start and limit of each page in it. planStyle1Pages fills a
 * Remaining with the texts to place, then calls placeBlock once a page, which moves the cursors
 * forward until the lists are used up. The weather box goes under the last block, and flowNotes
 * starts from that box's top.
 */
#include "reports/progress/ProgressPagePlan.h"

#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/print/ReportFonts.h"
#include "platform/print/TextMetrics.h"
#include "queries/ProgressFigures.h"
#include "queries/SceneQuerySupport.h"
#include "store/Toolkit.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cmath>

namespace progress
{

namespace
{

QString text(const std::optional<QString>& value)
{
    return value.value_or(QString());
}

QString key(const char* name)
{
    return LocalizedStrings::text(name);
}

constexpr Qt::Alignment centre = Qt::AlignHCenter;
constexpr Qt::Alignment right = Qt::AlignRight;

// The lists still to place, each from its front.
struct Remaining {
    QList<QList<QString>> fullyCredited; // number, pages, ERT, ART, +/-
    QStringList partial;
    QStringList setups;
    QStringList wildTracks;
    // One height for each entry of wildTracks, at the same index: the two are filled together and
    // share the cursor wild.
    QList<double> wildHeights;
    // The index of the first entry not yet placed in each list. placeBlock only moves these
    // forward.
    qsizetype full = 0, part = 0, setup = 0, wild = 0;

    bool empty() const
    {
        return full >= fullyCredited.size() && part >= partial.size() && setup >= setups.size() &&
               wild >= wildTracks.size();
    }
};

// The difference is taken from the running times themselves, not from the two printed figures, so
// a row need not add up: 90.6 and 100.4 print as 90 and 100, yet their difference of 9.8 prints as
// 9.
QList<QString> fullyCreditedCells(const Scene& scene)
{
    const qint64 ert = queries::truncated(scene.estimatedRunningTime());
    const qint64 art = queries::truncated(scene.actualRunningTime());
    const qint64 difference = queries::truncated(scene.actualRunningTime() - scene.estimatedRunningTime());
    return {text(scene.sceneNumber()), Toolkit::stringWithPages(scene.eighthsCredited()),
            Toolkit::stringWithMinSec(ert), Toolkit::stringWithMinSec(art),
            Toolkit::stringWithMinSec(difference)};
}

// Takes as many entries from r as page p has room for and leaves the rest to the next call. The
// height is settled first, from the tallest list, and the columns are then filled down to it. Each
// list with fixed-height rows gives up at least one entry a call while it has some, which lets the
// caller's loop end.
ListBlock placeBlock(Remaining& r, qint64 p, const Style1Geometry& g)
{
    const double L = g.info.left;
    const double start = g.runningStart(p);
    const double limit = g.limit(p);

    const auto left = [](qsizetype count, qsizetype at) { return double(count - at); };
    double wildSum = 0;
    // Cut after each addition, as offset is in the placing loop below. The 15 added in h4 is
    // whole, so offset ends exactly at h4 and no track is put off by a fraction of a point.
    for (qsizetype i = r.wild; i < r.wildTracks.size(); ++i)
        wildSum = std::trunc(wildSum + r.wildHeights.at(i));
    // Rows are 12 high and start 27 down, under the heading and sub-heading: three scenes give 12
    // * 3 + 27 = 63.
    const double h1 = 12 * left(r.fullyCredited.size(), r.full) + 27;
    const double h2 = 12 * left(r.partial.size(), r.part) + 15;
    // Two setups share a row: five give floor(3.5) = 3 rows, so 51 points. An even count gets a
    // spare row, so four also give 3.
    const double h3 = 12 * std::floor(left(r.setups.size(), r.setup) * 0.5 + 1) + 15;
    const double h4 = 15 + wildSum;
    double h = std::max({h1, h2, h3, h4});
    // A block cut here ends 15 to 16 points above the limit, less than the 18 the weather box
    // needs, so that box goes to the next page after a cut block.
    if (start + h > limit)
        h = std::trunc(limit - start - 15);

    ListBlock block;
    block.top = start;
    block.bottom = start + h;
    const double top = block.top;
    const double bottom = block.bottom;
    for (const double x : {0.0, 157.0, 231.0, 384.0, 540.0})
        block.lines.append(QLineF(L + x, top, L + x, bottom));
    block.lines.append(QLineF(L, bottom, L + 540, bottom));

    block.headings = {
        {key("SCENESFULLYCREDITED"), QRectF(L, top + 2, 157, 15), 8, true, centre},
        {key("PARTIALS").toUpper(), QRectF(L + 157, top + 2, 74, 15), 8, true, centre},
        {key("SETUPS").toUpper(), QRectF(L + 231, top + 2, 153, 15), 8, true, centre},
        {key("WILDTRACKS").toUpper(), QRectF(L + 384, top + 2, 153, 15), 8, true, centre},
        {QLatin1String("#               ") + key("PAGES") + QLatin1String("     ") + key("ERT") +
             QLatin1String("       ") + key("ART") + QLatin1String("      +/-"),
         QRectF(L, top + 15, 157, 15), 8, true, centre},
    };

    // Scenes fully credited: the first row is always placed.
    auto& full = block.columns[ListBlock::FullyCredited];
    for (double y = top + 27; r.full < r.fullyCredited.size(); y += 12) {
        const QList<QString>& cells = r.fullyCredited.at(r.full++);
        full.append({{cells.at(0), QRectF(L + 4, y, 30, 12)},
                     {cells.at(1), QRectF(L + 34, y, 30, 12), 8, false, right},
                     {cells.at(2), QRectF(L + 65, y, 30, 12), 8, false, right},
                     {cells.at(3), QRectF(L + 95, y, 30, 12), 8, false, right},
                     {cells.at(4), QRectF(L + 125, y, 30, 12), 8, false, right}});
        // The next row would run from y + 12 to y + 24. In a block of 63 points the rows at 27 and
        // 39 let the loop go on, and the one at 51 ends it.
        if (y + 24 > bottom)
            break;
    }
    auto& partial = block.columns[ListBlock::Partial];
    for (double y = top + 15; r.part < r.partial.size(); y += 12) {
        partial.append({{r.partial.at(r.part++), QRectF(L + 161, y, 70, 12)}});
        if (y + 24 > bottom)
            break;
    }
    // Setups fill a first sub-column, then a second.
    auto& setups = block.columns[ListBlock::Setups];
    int column = 0;
    double y = top + 15;
    while (r.setup < r.setups.size()) {
        setups.append({{r.setups.at(r.setup++), QRectF(L + 235 + 75 * column, y, 75, 12)}});
        // The first sub-column runs to the block's bottom before the second begins, so a block
        // made tall by another list may hold all its setups in the first.
        if (y + 24 > bottom) {
            if (column == 1)
                break;
            column = 1;
            y = top + 15;
        } else {
            y += 12;
        }
    }
    // Wild tracks, each as high as its text, the place after each cut to whole points as the
    // block's height was summed. One that does not fit waits for the next page, unless it is the
    // first of a block at a page's body top, where it never would: it is placed cut at the bottom.
    auto& wild = block.columns[ListBlock::WildTracks];
    double offset = 15;
    while (r.wild < r.wildTracks.size()) {
        const double height = r.wildHeights.at(r.wild);
        if (std::trunc(offset + height) > h) {
            // For p > 0 runningStart returns bodyTop itself, so this exact comparison of doubles
            // holds. The cursor must move on here, or a track taller than a page would be put off
            // on every page up to maxPages.
            if (wild.isEmpty() && top == g.bodyTop(p) && p > 0)
                wild.append(
                    {{r.wildTracks.at(r.wild++), QRectF(L + 388, top + offset, wildTrackWidth, h - offset)}});
            break;
        }
        wild.append({{r.wildTracks.at(r.wild++), QRectF(L + 388, top + offset, wildTrackWidth, height)}});
        offset = std::trunc(offset + height);
    }
    return block;
}

} // namespace

double Style1Geometry::summaryTop() const
{
    return std::trunc(info.top + headerHeight);
}

double Style1Geometry::bodyTop(qint64 p) const
{
    // With a page height of 792, a top of 36 and a header of 72, page 1 begins at 792 + 36 + 72 =
    // 900.
    return std::trunc(info.height * double(p) + info.top + headerHeight);
}

double Style1Geometry::runningStart(qint64 p) const
{
    return p == 0 ? std::trunc(info.top + headerHeight + summaryHeight) : bodyTop(p);
}

double Style1Geometry::limit(qint64 p) const
{
    return info.height * double(p + 1) - info.bottom - 40;
}

NotesGeometry Style1Geometry::notesGeometry() const
{
    // The lambdas hold a copy, so the result does not depend on this object staying alive or
    // unchanged.
    const Style1Geometry g = *this;
    return {info.left, [g](qint64 p) { return g.bodyTop(p); }, [g](qint64 p) { return g.limit(p); }};
}

QString wildTrackEntry(const QString& slates, const QString& description)
{
    return slates + QLatin1String(" - ") + description;
}

QList<PlannedPage> planStyle1Pages(const ProgressFigures& figures, const QString& weatherNotes,
                                   const Style1Geometry& g, const NotesRule& notesRule)
{
    Remaining r;
    for (const auto& scene : figures.scenesFullyCredited)
        r.fullyCredited.append(fullyCreditedCells(*scene));
    r.partial = figures.partialSceneEntries;
    r.setups = figures.setupsToday;
    const QFont regular = ReportFonts::helvetica(8);
    for (const auto& shot : figures.wildTracksToday) {
        r.wildTracks.append(wildTrackEntry(text(shot->slates()), text(shot->description())));
        // The width must stay the one placeBlock gives these entries, or the text would wrap into
        // more or fewer lines than the height allows for.
        r.wildHeights.append(
            TextMetrics::heightForWidth(r.wildTracks.last(), float(wildTrackWidth), regular));
    }

    const double L = g.info.left;
    QList<PlannedPage> pages;
    qint64 p = 0;
    for (; p < maxPages && !r.empty(); ++p) {
        PlannedPage page;
        page.block = placeBlock(r, p, g);
        pages.append(page);
    }
    if (p >= maxPages) {
        qWarning("A progress report stops at %lld pages: its lists do not end.",
                 static_cast<long long>(maxPages));
        // At the cap the plan holds list blocks alone, with no weather box or notes.
        return pages;
    }

    // The weather box under the last block (directly under the summary box, or at the body top, when
    // there was none), unless it would reach the limit: then at the next page's body top.
    if (pages.isEmpty())
        pages.append(PlannedPage{});
    // Until here p counted the blocks; from now on it is the index of the last page.
    p = pages.size() - 1;
    const double blockTop = pages.last().block ? pages.last().block->top : 0;
    const double blockHeight = pages.last().block ? pages.last().block->bottom - pages.last().block->top : 0;
    double u = std::trunc(g.runningStart(p) + blockHeight);
    // The 18 is the height of the box. With a block ending at 700 and a limit of 716 the box would
    // reach 718, so it moves on; touching the limit exactly moves it too.
    if (blockTop + blockHeight + 18 >= g.limit(p)) {
        pages.append(PlannedPage{});
        ++p;
        u = g.runningStart(p);
    }
    pages.last().weather =
        WeatherBox{QRectF(L, u, 540, 18),
                   {key("WEATHER") + QLatin1Char(':'), QRectF(L + 3, u + 3, 50, 15), 8, true},
                   {weatherNotes, QRectF(L + 53, u + 3, 486, 15)}};

    const QList<NotesOnPage> notes =
        flowNotes(figures.allProductionNotes, p, u, g.notesGeometry(), notesRule, maxPages);
    for (const NotesOnPage& on : notes) {
        // The notes can run past the last planned page, so pages are added until on.page is a
        // valid index.
        while (pages.size() <= on.page)
            pages.append(PlannedPage{});
        pages[on.page].notesLabel = on.label;
        pages[on.page].notes = on.text;
    }
    if (pages.size() >= maxPages)
        qWarning("A progress report stops at %lld pages: its notes do not end.",
                 static_cast<long long>(maxPages));
    return pages;
}

} // namespace progress
