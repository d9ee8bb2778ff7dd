#pragma once

#include "reports/ReportPhotos.h"
#include "reports/ReportView.h"
#include "reports/logs/DailyLogNotes.h"

#include <QList>
#include <QSize>
#include <QSizeF>
#include <QStringList>

#include <memory>
#include <vector>

class CompleteClip;
class ShootDay;
class TakePhoto;

// The timecode log of a shoot day: a block of three rows per clip (slate, take, timecodes with the
// wall-clock times, description, rolls, time and setup; the camera setting; the notes), with the
// take's photos above its first clip when showPhotos is set, then the day's editor notes. The
// constructor walks the rows once in whole points with every page break the drawing makes, so the
// pages counted are the pages drawn.
class ReportTimecodeLog : public ReportView
{
public:
    // Where a row that goes on on a further page prints the rest of its text.
    struct Piece {
        int page = 0;
        double y = 0;
        double height = 0;
        QString text;
    };
    struct BlockLayout {
        int page[3] = {0, 0, 0}; // of the first, second and third row
        double y[3] = {0, 0, 0};
        double height[3] = {0, 18, 0};
        // The description and the notes as their rows print them; a row taller than a page's room
        // prints what fits and goes on in pieces of its own, one a page.
        QString description;
        QString notes;
        std::vector<Piece> descriptionMore;
        std::vector<Piece> notesMore;
        int lastPage() const { return notesMore.empty() ? page[2] : notesMore.back().page; }
        QString takeText;
        bool vfx = false;
        bool cameraRollOval = false;
        bool soundRollOval = false;
    };
    struct PhotoLayout {
        int page = 0;
        double x = 0;
        double y = 0; // top of its strip row
        std::shared_ptr<TakePhoto> photo;
    };

    ReportTimecodeLog(Production* production, const std::shared_ptr<ShootDay>& shootDay, qint64 version,
                      qint64 sortOrder, const PrintInfo& printInfo, bool showPhotos);
    ~ReportTimecodeLog() override;

    QString reportTitle() const override;
    void drawRect(QPainter& painter, const QRectF& rect) override;

    const QList<std::shared_ptr<CompleteClip>>& editorLog() const { return m_editorLog; }
    const std::vector<BlockLayout>& blockLayouts() const { return m_blocks; }
    const std::vector<PhotoLayout>& photoLayouts() const { return m_photos; }
    bool showPhotos() const { return m_showPhotos; }
    qint64 notesStartOnPage() const { return m_notes.notesStartOnPage(); }
    const DailyLogNotes& notes() const { return m_notes; }
    // The room of a page for blocks, in whole points.
    double tableRoom() const;

    QString descriptionText(const CompleteClip& row) const;
    double determineFirstRowHeight(const CompleteClip& row) const;
    double determineThirdRowHeight(const CompleteClip& row) const;

    static constexpr double descriptionWidth = 232;
    static constexpr double notesWidth = 464;

private:
    void layOut();
    void addHeaderForPage(QPainter& painter, int p, const QRectF& r, bool includeColumnHeaders) const;
    void drawRowOne(QPainter& painter, const CompleteClip& row, const BlockLayout& block) const;
    // The rest of a tall first row: its grid, the slate, the take and the description's piece.
    void drawRowOneGoingOn(QPainter& painter, const CompleteClip& row, const BlockLayout& block,
                           const Piece& piece) const;
    void drawRowTwo(QPainter& painter, const CompleteClip& row, double y) const;
    // A third row; one that goes on from a page before has a top line of its own.
    void drawRowThree(QPainter& painter, const QString& notes, double y, double h, bool goesOn = false) const;

    QList<std::shared_ptr<CompleteClip>> m_editorLog;
    bool m_showPhotos = false;
    bool m_showSceneNumbers = false;
    QString m_allEditorNotes;
    std::vector<BlockLayout> m_blocks;
    std::vector<PhotoLayout> m_photos;
    QList<std::shared_ptr<TakePhoto>> m_heldPhotos;
    // A take shown again (on another roll) draws the one picture, which its PDF holds once.
    ReportPhotos::Scope m_photoScope;
    DailyLogNotes m_notes;
};
