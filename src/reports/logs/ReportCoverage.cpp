/*
 * Collects take photos for a shoot day or a scene, gives each a cell in a paged grid, and draws
 * one page's cells on request. Each constructor sets its subject, then gathers, then lays out,
 * because each step reads what the one before stored. m_takePhotos and m_layouts run in parallel,
 * one entry per photo, and m_pagePhotos holds each page's first index and count into both. The
 * photo records stay retained until the destructor; the clips, shots and takes fetched on the way
 * are released by the method that fetched them.
 */
#include "reports/logs/ReportCoverage.h"

#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/ShotScene.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "Shared_Classes/Database_Classes/TakePhoto.h"
#include "queries/CompleteClip.h"
#include "reports/ReportPhotos.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/RecordSort.h"

#include <QImage>
#include <QPainter>
#include <QSet>

#include <cmath>

namespace
{

QString text(const std::optional<QString>& value)
{
    return value.value_or(QString());
}

} // namespace

ReportCoverage::ReportCoverage(Production* production, const std::shared_ptr<ShootDay>& shootDay,
                               qint64 version, const PrintInfo& printInfo)
    : ReportView(production, printInfo)
{
    setShootDay(shootDay);
    setVersion(version);
    gatherDailyPhotos();
    layOut();
}

ReportCoverage::ReportCoverage(Production* production, const std::shared_ptr<Scene>& scene,
                               const PrintInfo& printInfo)
    : ReportView(production, printInfo)
{
    setScene(scene);
    gatherScenePhotos();
    layOut();
}

ReportCoverage::~ReportCoverage()
{
    if (production())
        production()->releaseTakePhotos(m_takePhotos, false);
    m_takePhotos.clear();
}

QString ReportCoverage::reportTitle() const
{
    if (shootDay())
        return dailyTitle(QStringLiteral("DAILY COVERAGE"));
    if (scene())
        return QStringLiteral("COVERAGE SCENE ") + text(scene()->sceneNumber());
    return QString();
}

QRectF ReportCoverage::rectForShootDay(int p) const
{
    const PrintInfo& i = printInfo();
    return {i.width - i.left - 100, i.top + i.height * p, 100, 20};
}

// Needs a production, which layOut checks before calling. Both lookups fill local lists that are
// released whether or not anything was found, so just the text outlives the call.
QString ReportCoverage::captionForTakeID(qint64 takeID) const
{
    Production* store = production();
    QList<std::shared_ptr<Take>> takes;
    store->retainTake(takes, takeID);
    QString caption;
    if (!takes.isEmpty()) {
        QList<std::shared_ptr<Shot>> shots;
        store->retainShot(shots, takes.first()->shotID());
        if (!shots.isEmpty())
            caption = QStringLiteral("%1 - %2").arg(text(shots.first()->slates()),
                                                    takes.first()->displayTakeNumber());
        store->releaseShots(shots, false);
    }
    store->releaseTakes(takes, false);
    return caption;
}

void ReportCoverage::gatherDailyPhotos()
{
    Production* store = production();
    if (!store || !shootDay())
        return;
    const bool allPhotos =
        store->pickLists() &&
        store->pickLists()->valueForSetting(QStringLiteral("COVERAGEINCLUDEALLPHOTOS")) == QLatin1String("Y");
    QList<std::shared_ptr<CompleteClip>> rows;
    // The last argument is 0 when the setting is "Y" and 1 otherwise, which includes a store
    // without pick lists.
    store->retainCompleteClips(rows, shootDay()->shootDayID(), QStringLiteral("SHOT"), false,
                               allPhotos ? 0 : 1);
    store->sortClipsForFaceSheet(rows);
    // A take on several cameras or in several runs gives its photos once, at its first row.
    QSet<qint64> takesMet;
    // Rows without a take are passed over. Sorted rows with takes 5, 5, 8, 5 fetch the photos of 5
    // and then of 8, so the sort has to come before this loop.
    for (const auto& row : std::as_const(rows)) {
        const qint64 takeID = row->take() ? row->take()->takeID() : 0;
        if (!row->take() || takesMet.contains(takeID))
            continue;
        takesMet.insert(takeID);
        store->retainTakePhotosForTakeID(m_takePhotos, takeID);
    }
    store->releaseCompleteClips(rows, false);
}

// The photo order comes from two nested sorted loops, shots outside and takes inside. The sorts
// work on local lists, and m_takePhotos collects the photos of successive takes.
void ReportCoverage::gatherScenePhotos()
{
    Production* store = production();
    if (!store || !scene())
        return;
    QList<std::shared_ptr<ShotScene>> shotScenes;
    store->retainShotScenesForSceneID(shotScenes, scene()->sceneID());
    record::stableSort(shotScenes, &ShotScene::sortByShotOrder);
    for (const auto& shotScene : std::as_const(shotScenes)) {
        QList<std::shared_ptr<Take>> takes;
        store->retainTakes(takes, shotScene->shotID());
        record::stableSort(takes, &Take::sortByTakeNumber);
        for (const auto& take : std::as_const(takes)) {
            if (store->anyKeeperClipsForTakeID(take->takeID()))
                store->retainTakePhotosForTakeID(m_takePhotos, take->takeID());
        }
        store->releaseTakes(takes, false);
    }
    store->releaseShotScenes(shotScenes, false);
}

double ReportCoverage::usableHeight() const
{
    const PrintInfo& i = printInfo();
    return std::trunc(i.height - i.top - i.bottom - 52 - 40 - 5);
}

// A 4000 x 3000 picture starts at width 125, where the height would be 93.75, and steps down to
// 120 x 90. A 3000 x 4000 one starts at height 90 and is 67.5 wide. A zero dimension returns an
// invalid size before any division.
QSizeF ReportCoverage::photoSize(QSize image)
{
    const double w = image.width();
    const double h = image.height();
    if (w <= 0 || h <= 0)
        return {};
    if (w >= h) {
        double dw = 125;
        while (dw > 1 && dw * h / w > 90)
            dw -= 1;
        return {dw, dw * h / w};
    }
    double dh = 90;
    while (dh > 1 && dh * w / h > 125)
        dh -= 1;
    return {dh * w / h, dh};
}

void ReportCoverage::layOut()
{
    const PrintInfo& info = printInfo();
    const double usable = usableHeight();
    int page = 0;
    double y = std::trunc(info.top) + 57;
    double left = usable;
    int position = 0;
    // The first page exists before any photo is placed, so a report without photos still counts
    // one page.
    m_pagePhotos.assign(1, {0, 0});
    QHash<qint64, QString> captions;
    m_layouts.reserve(size_t(m_takePhotos.size()));
    for (qsizetype i = 0; i < m_takePhotos.size(); ++i) {
        // The row changes only when a fifth photo arrives, so a full last row adds no empty page.
        // With a usable height of 623, the room left is 93 when the 21st photo arrives, so that
        // photo opens the second page with i = 20.
        if (++position == 5) {
            y += rowHeight;
            left -= rowHeight;
            position = 1;
            // A row that does not fit starts a new page, for the last photo too: the grid never
            // reaches the footer.
            if (left < rowHeight) {
                ++page;
                y = std::trunc(info.height * page + info.top) + 57;
                left = usable;
                m_pagePhotos.push_back({i, 0});
            }
        }
        const qint64 takeID = m_takePhotos.at(i)->takeID();
        // Photos of one take share a caption, so the store is asked once per take; an empty
        // caption is remembered too.
        auto caption = captions.constFind(takeID);
        if (caption == captions.constEnd())
            caption = captions.insert(takeID, production() ? captionForTakeID(takeID) : QString());
        // position runs from 1 to 4 here, so the fourth cell starts 405 points right of the
        // margin.
        m_layouts.push_back({page, info.left + (position - 1) * cellWidth, y, *caption});
        ++m_pagePhotos.back().second;
    }
    setPageCount(qint64(m_pagePhotos.size()));
}

void ReportCoverage::addHeaderForPage(QPainter& painter, int p, const QRectF& r) const
{
    addHeaderPieces(painter, p, r, false);
    if (shootDay() && rectForShootDay(p).intersects(r))
        addShootDay(painter, rectForShootDay(p), true);
}

void ReportCoverage::drawCell(QPainter& painter, const TakePhoto& photo, const PhotoLayout& layout) const
{
    // The caption comes before the picture is fetched, so a cell without a usable picture still
    // shows it.
    drawText(painter, layout.caption, QRectF(layout.x, layout.y + 2, cellWidth, 14), 10);
    const QImage image = ReportPhotos::picture(photo).image;
    if (image.isNull())
        return;
    const QSizeF size = photoSize(image.size());
    // A very flat picture can round to nothing: 10000 x 10 is sized 125 x 0.125. The minimum of 1
    // keeps the scaled image from being empty.
    const QImage scaled = image.scaled(std::max(1, qRound(size.width())), std::max(1, qRound(size.height())),
                                       Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    painter.save();
    // Source mode replaces the pixels beneath instead of blending with them; save and restore keep
    // it from affecting later drawing.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QRectF(QPointF(layout.x, layout.y + 14), size), scaled);
    painter.restore();
}

void ReportCoverage::drawRect(QPainter& painter, const QRectF& rect)
{
    const int p = pageIndexForRect(rect);
    addHeaderForPage(painter, p, rect);
    if (p >= 0 && p < int(m_pagePhotos.size())) {
        const PrintInfo& info = printInfo();
        const auto [first, count] = m_pagePhotos.at(size_t(p));
        for (qsizetype i = first; i < first + count; ++i) {
            const PhotoLayout& layout = m_layouts.at(size_t(i));
            // The test spans the row from margin to margin, so a rectangle that meets one cell
            // draws the whole row.
            if (QRectF(info.left, layout.y, info.width - info.left - info.right, rowHeight).intersects(rect))
                drawCell(painter, *m_takePhotos.at(i), layout);
        }
    }
    addFooter(painter, p, rect);
}
