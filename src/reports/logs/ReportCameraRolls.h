#pragma once

#include "reports/ReportView.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

class CameraRoll;
class CompleteClip;

// The production's camera rolls, each from a page of its own: a block with the roll's number, film
// stock and processing notes, then a column of one box per clip recorded on it ("12A: 3"), circled
// or boxed by the clip's status. The constructor orders the store's roll list in place (camera type,
// then roll number), gathers each roll's clips once and lays blocks and boxes out over the pages.
class ReportCameraRolls : public ReportView
{
public:
    struct BlockLayout {
        int page = 0;
        double y = 0;
        QString rollNumber;
        QString filmStock;       // "" without a stock
        QString processingNotes; // one line, cut at the tail to fit
        qsizetype firstRow = 0;  // the roll's boxes in rowLayouts()
        qsizetype rowCount = 0;
    };
    struct RowLayout {
        int page = 0;
        double y = 0;
        QString text; // "slates: take"
        QString status;
    };

    ReportCameraRolls(Production* production, const PrintInfo& printInfo);
    ~ReportCameraRolls() override;

    QString reportTitle() const override;
    void drawRect(QPainter& painter, const QRectF& rect) override;

    const std::vector<BlockLayout>& blockLayouts() const { return m_blocks; }
    const std::vector<RowLayout>& rowLayouts() const { return m_layouts; }
    // The rows of every roll, roll after roll, as the boxes show them.
    const QList<std::shared_ptr<CompleteClip>>& completeClips() const { return m_completeClips; }

    // The room of a page, in whole points.
    double pageRoom() const;

    static constexpr double notesWidth = 468;

private:
    void layOut(const QList<std::shared_ptr<CameraRoll>>& rolls);
    void addHeaderForPage(QPainter& painter, int p, const QRectF& r) const;
    void addCameraRoll(QPainter& painter, const BlockLayout& block, const QRectF& r) const;
    void drawRow(QPainter& painter, const RowLayout& row) const;

    QList<std::shared_ptr<CompleteClip>> m_completeClips;
    std::vector<BlockLayout> m_blocks;
    std::vector<RowLayout> m_layouts;
    // The first block and the first box of every page, and how many of each.
    struct PageItems {
        qsizetype firstBlock = 0, blockCount = 0;
        qsizetype firstRow = 0, rowCount = 0;
    };
    std::vector<PageItems> m_pages;
};
