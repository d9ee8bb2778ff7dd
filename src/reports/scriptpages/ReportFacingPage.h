#pragma once

#include "reports/ReportPhotos.h"
#include "reports/ReportView.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

#include <memory>

class CompleteClip;
class Production;
class Scene;
class ShootDay;
class TakePhoto;

// The page that faces a lined script page: slate by slate, the takes and clips whose camera lines
// begin on that script page, with description, rolls, time, camera information, comments and the
// representative photos of each shot. Its day form is the Detailed Editor's Log: every clip of one
// shoot day, scene by scene, in the same rows.
//
// The constructor chooses the rows once and lays every page out once; painting a page reads only
// that plan, so a page drawn alone is the same page as in a full print. What a page keeps of the
// rows before it (the previous slate, rolls and texts, the rolls already ringed, the marks the
// legend names) starts empty on each page.
class ReportFacingPage : public ReportView
{
public:
    // The shots and camera types a run of facing pages has listed so far: (shot key, camera type key).
    using ShotsIncluded = QSet<QPair<qint64, qint64>>;

    // One row of a page, with what it shows.
    struct Row {
        qsizetype item = 0; // position among facingPageItems()
        double y = 0;
        double h = 0;
        bool continuation = false; // a later row of the slate on the page: no slate text, open cell
        bool cut = false;          // taller than a page: cut at the page's usable foot
        QString description;
        QString cameraInfo;
        QString comments;
        QString takeText; // with "*" for a VFX take
        bool complete = false;
        bool circled = false;
        bool held = false;
        QString cameraRoll; // written text ("" leaves the cell empty)
        bool ringCameraRoll = false;
        QString soundRoll;
        bool ringSoundRoll = false;
        QString time;
    };
    // A photo cell: the caption's rectangle and the photo (its position among the photos held).
    struct PhotoCell {
        qsizetype photo = 0;
        QRectF caption;
        QString captionText;
    };
    struct Legend {
        QRectF rect;
        QString text;
    };
    struct Page {
        int index = 0;
        QString sceneNumber;
        QList<Row> rows;
        QList<PhotoCell> photos;
        QList<Legend> legends;
    };

    // The facing page of one script page. shootDay and sceneID (0 for none) choose the candidate
    // scenes as the callers do; shotsIncluded belongs to the run and is read and added to.
    ReportFacingPage(Production* production, const std::shared_ptr<ShootDay>& shootDay,
                     const QString& scriptPage, qint64 sceneID, ShotsIncluded& shotsIncluded, qint64 version,
                     const PrintInfo& printInfo);
    // The Detailed Editor's Log of the day. sortOrder is kept but changes nothing: the rows are in
    // face-sheet order either way.
    ReportFacingPage(Production* production, const std::shared_ptr<ShootDay>& shootDay, qint64 version,
                     qint64 sortOrder, const PrintInfo& printInfo);
    ~ReportFacingPage() override;
    ReportFacingPage(const ReportFacingPage&) = delete;
    ReportFacingPage& operator=(const ReportFacingPage&) = delete;

    bool anyFacingPageItems() const { return m_anyFacingPageItems; }
    bool detailedEditorLog() const { return m_detailedEditorLog; }
    const QString& scriptPage() const { return m_scriptPage; }
    const QList<std::shared_ptr<CompleteClip>>& facingPageItems() const { return m_items; }
    const QList<std::shared_ptr<Scene>>& scenesOnThisPage() const { return m_scenes; }
    const QList<Page>& pages() const { return m_pages; }
    // The room of a page for rows, in whole points.
    double usableHeight() const;
    // How many photos have been decoded so far: each once when its page is drawn, kept while that
    // page is drawn again.
    qint64 photoDecodes() const { return m_photoDecodes; }

    QString reportTitle() const override;
    void drawRect(QPainter& painter, const QRectF& rect) override;

    // The row's height, storing its descriptionForReport and cameraInfoForReport; the texts it shows
    // come back in shown (description, camera information, comments).
    float determineRowHeight(CompleteClip& row, const QString& previousDescription,
                             const QString& previousCameraInfo, bool isFirstClipInShot,
                             QStringList* shown = nullptr) const;
    // The height of the whole shot of that first row under the scene: its photo block and every
    // row of the shot.
    float determineSlateHeightForScene(const Scene& scene, CompleteClip& shot) const;

    QRectF rectForProductionTitle(int p) const;
    QRectF rectForPageAndScene(int p) const;
    QRectF rectForFooter(int p) const;
    // The production title: "title - revision", or the title alone without a revision.
    QString productionTitle() const;
    // The cell texts of a row without the previous-row rules: the comments and the camera information.
    QString commentsOf(const CompleteClip& row) const;
    QString cameraInfoOf(const CompleteClip& row) const;
    // The description a row stands for: the shot's for a wild track, else the camera setting's.
    static QString descriptionOf(const CompleteClip& row);

private:
    void readSettings();
    void choosePageRows(const std::shared_ptr<ShootDay>& shootDay, qint64 sceneID,
                        ShotsIncluded& shotsIncluded);
    void chooseDayRows(const std::shared_ptr<ShootDay>& shootDay);
    void holdPhotos();
    void layOut();
    QString prefixOf(const CompleteClip& row) const;
    void addHeader(QPainter& painter, const Page& page, const QRectF& rect) const;
    void addFooterOf(QPainter& painter, int p, const QRectF& rect) const;
    void drawRowBoxes(QPainter& painter, double y, double h, bool startAtTake) const;
    void drawRow(QPainter& painter, const Row& row) const;
    void drawPhotos(QPainter& painter, const Page& page, const QRectF& rect);

    bool m_anyFacingPageItems = false;
    bool m_detailedEditorLog = false;
    QString m_scriptPage;
    QList<std::shared_ptr<CompleteClip>> m_items;
    QList<std::shared_ptr<Scene>> m_scenes;
    bool m_showSceneNumbers = false;
    bool m_showShootDay = false;
    bool m_todaysShotsOnly = false;
    bool m_oneSlatePerPage = false;
    bool m_keepSlatesTogether = false;
    bool m_includePhotos = false;
    QString m_productionTitle;
    QString m_cutText;
    QList<Page> m_pages;
    // The photos of each shot laid out, held until the view goes, with their captions.
    QHash<qint64, QList<qsizetype>> m_photosOfShot;
    // The rows of each shot, in row order, while the pages are laid out.
    QHash<qint64, QList<qsizetype>> m_rowsOfShot;
    QList<std::shared_ptr<TakePhoto>> m_photos;
    QStringList m_photoCaptions;
    // The pictures stay decoded while the view lasts: a page drawn again, or another report of the
    // same wrap, finds them.
    ReportPhotos::Scope m_photoScope;
    qint64 m_photoDecodes = 0;
};
