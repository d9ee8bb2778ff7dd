#pragma once

#include "reports/ReportView.h"

#include <QList>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <memory>
#include <vector>

class Scene;
class ShootDay;
class TakePhoto;

// The still photos of takes in a grid, four to a row, each under its caption "slates - take". The
// daily form prints a shoot day's photos (of circled and held takes unless the setting
// COVERAGEINCLUDEALLPHOTOS is "Y"), in face-sheet order; the scene form the photos of the scene's
// takes that have a keeper clip, in shot order and take number. The constructor gathers the photos
// and their captions and places every cell; a picture is decoded only when its page is drawn.
class ReportCoverage : public ReportView
{
public:
    struct PhotoLayout {
        int page = 0;
        double x = 0;
        double y = 0; // the top of the cell's row
        QString caption;
    };

    // The daily coverage of a shoot day; version 1 or more is a revised issue.
    ReportCoverage(Production* production, const std::shared_ptr<ShootDay>& shootDay, qint64 version,
                   const PrintInfo& printInfo);
    // The coverage of one scene.
    ReportCoverage(Production* production, const std::shared_ptr<Scene>& scene, const PrintInfo& printInfo);
    ~ReportCoverage() override;

    QString reportTitle() const override;
    QRectF rectForShootDay(int p) const override;
    void drawRect(QPainter& painter, const QRectF& rect) override;

    const QList<std::shared_ptr<TakePhoto>>& takePhotos() const { return m_takePhotos; }
    const std::vector<PhotoLayout>& photoLayouts() const { return m_layouts; }

    // The height of a page for rows of photos, in whole points.
    double usableHeight() const;
    // The size a picture of that size is drawn at: fitted into 125 x 90, proportions kept, the
    // long side stepped down by whole points.
    static QSizeF photoSize(QSize image);

    static constexpr double rowHeight = 106;
    static constexpr double cellWidth = 135;

private:
    void gatherDailyPhotos();
    void gatherScenePhotos();
    // "slates - take" of the photo's take and its shot; "" when the store holds either no longer.
    QString captionForTakeID(qint64 takeID) const;
    void layOut();
    void addHeaderForPage(QPainter& painter, int p, const QRectF& r) const;
    void drawCell(QPainter& painter, const TakePhoto& photo, const PhotoLayout& layout) const;

    QList<std::shared_ptr<TakePhoto>> m_takePhotos;
    std::vector<PhotoLayout> m_layouts;
    std::vector<std::pair<qsizetype, qsizetype>> m_pagePhotos;
};
