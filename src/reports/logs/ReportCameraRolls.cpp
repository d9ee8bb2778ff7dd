/*
 * Gathers the clips of each camera roll, places them as blocks and boxes on pages stacked
 * downwards, and draws the page that a given rectangle falls on. The constructor does the sorting,
 * querying and layout, so drawRect works from stored text and positions. Blocks, boxes and
 * per-page index ranges are filled in the same order, and drawing uses the ranges to find a page's
 * items. The clips stay retained from layout until the destructor hands them back to the store.
 */
#include "reports/logs/ReportCameraRolls.h"

#include "Shared_Classes/Database_Classes/CameraRoll.h"
#include "Shared_Classes/Database_Classes/Clip.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/print/ReportFonts.h"
#include "platform/print/TextMetrics.h"
#include "queries/CompleteClip.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/RecordSort.h"

#include <QPainter>

#include <cmath>

namespace
{

QString text(const std::optional<QString>& value)
{
    return value.value_or(QString());
}

constexpr double blockHeight = 40;
constexpr double rowHeight = 15;

} // namespace

ReportCameraRolls::ReportCameraRolls(Production* production, const PrintInfo& printInfo)
    : ReportView(production, printInfo)
{
    // Without a production the list stays empty, and layOut still makes one page, with neither
    // block nor box.
    QList<std::shared_ptr<CameraRoll>> rolls;
    if (production) {
        // The store's own list takes the report's order, for every later reader of it.
        record::stableSort(production->cameraRolls(), &CameraRoll::sortByCameraThenRoll);
        rolls = production->cameraRolls();
    }
    layOut(rolls);
}

ReportCameraRolls::~ReportCameraRolls()
{
    // The production must outlive the report, since the clips retained in layOut are handed back
    // here.
    if (production())
        production()->releaseCompleteClips(m_completeClips, false);
    m_completeClips.clear();
}

QString ReportCameraRolls::reportTitle() const
{
    return QStringLiteral("CAMERA ROLLS");
}

double ReportCameraRolls::pageRoom() const
{
    const PrintInfo& i = printInfo();
    // With height 792 and margins of 36, 792 - 72 - 112 gives 608. A whole number stays whole as
    // 40 and 15 are taken off it, which the limit of 14 in layOut counts on.
    return std::trunc(i.height - i.top - i.bottom - 52 - 40 - 15 - 5);
}

void ReportCameraRolls::layOut(const QList<std::shared_ptr<CameraRoll>>& rolls)
{
    const PrintInfo& info = printInfo();
    const double room = pageRoom();
    int page = 0;
    double y = std::trunc(info.top) + 57;
    double left = room;
    m_pages.assign(1, {});
    const auto newPage = [&] {
        ++page;
        y = std::trunc(info.height * page + info.top) + 72;
        left = room;
        // The new ranges start where both lists now end, so a page that merely continues a roll
        // has boxes and a block count of 0.
        m_pages.push_back({qsizetype(m_blocks.size()), 0, qsizetype(m_layouts.size()), 0});
    };
    const QFont font = ReportFonts::helvetica(10);
    const PickLists* pickLists = production() ? production()->pickLists() : nullptr;

    for (qsizetype r = 0; r < rolls.size(); ++r) {
        const CameraRoll& roll = *rolls.at(r);
        QList<std::shared_ptr<CompleteClip>> rows;
        QList<std::shared_ptr<CompleteClip>> others;
        if (production()) {
            production()->retainCompleteClipsForCameraRollID(rows, roll.cameraRollID(), false);
            production()->sortClipsForFaceSheet(rows);
        }
        // The query answers every clip of the shots on the roll; the roll's own are kept.
        const qsizetype firstKept = m_completeClips.size();
        // Kept rows go behind those of earlier rolls, and the growth since firstKept gives this
        // roll's rowCount. The others are released right after the loop, as the destructor returns
        // just m_completeClips.
        for (const auto& row : std::as_const(rows)) {
            if (row->cameraRoll() && row->cameraRoll()->cameraRollID() == roll.cameraRollID())
                m_completeClips.append(row);
            else
                others.append(row);
        }
        if (production())
            production()->releaseCompleteClips(others, false);

        BlockLayout block;
        block.page = page;
        block.y = y;
        block.rollNumber = text(roll.rollNumber());
        if (roll.filmStockID() > 0 && pickLists)
            block.filmStock = pickLists->filmStockDescriptionForID(roll.filmStockID());
        block.processingNotes =
            TextMetrics::elidedText(text(roll.processingNotes()), float(notesWidth), font);
        // Each kept clip gets one box, so m_layouts and m_completeClips share their indexes and
        // firstRow equals firstKept.
        block.firstRow = qsizetype(m_layouts.size());
        block.rowCount = m_completeClips.size() - firstKept;
        m_blocks.push_back(block);
        ++m_pages.back().blockCount;
        left -= blockHeight;
        y += blockHeight;

        for (qsizetype i = firstKept; i < m_completeClips.size(); ++i) {
            const CompleteClip& row = *m_completeClips.at(i);
            // A box needs 15 points. From a room of 608 the block leaves 568, which holds 37 boxes
            // and leaves 13, so the 38th opens a new page. A page without a block holds 40.
            if (left <= 14)
                newPage();
            RowLayout layout;
            layout.page = page;
            layout.y = y;
            layout.text =
                QStringLiteral("%1: %2").arg(row.shot() ? text(row.shot()->slates()) : QString(),
                                             row.take() ? row.take()->displayTakeNumber() : QString());
            layout.status = row.clip() ? text(row.clip()->clipStatus()) : QString();
            m_layouts.push_back(layout);
            ++m_pages.back().rowCount;
            y += rowHeight;
            left -= rowHeight;
        }
        // The break comes between rolls and not after the last, so no empty page trails. A roll
        // without clips still takes a page.
        if (r + 1 < rolls.size())
            newPage();
    }
    setPageCount(qint64(m_pages.size()));
}

void ReportCameraRolls::addHeaderForPage(QPainter& painter, int p, const QRectF& r) const
{
    addHeaderPieces(painter, p, r, false);
    addRule(painter, p, r);
}

void ReportCameraRolls::addCameraRoll(QPainter& painter, const BlockLayout& block, const QRectF& r) const
{
    const double L = printInfo().left;
    const double y = block.y;
    if (!QRectF(L + 2, y, 100, 15).intersects(r))
        return;
    const auto label = [](const char* key) -> QString {
        return LocalizedStrings::text(key) + QLatin1Char(':');
    };
    drawText(painter, label("CAMERAROLL"), QRectF(L + 2, y, 100, 15), 10, Qt::AlignLeft, true);
    drawShrunk(painter, block.rollNumber, block.rollNumber, 60, QRectF(L + 65, y, 60, 15), Qt::AlignLeft);
    drawText(painter, label("FILMSTOCK"), QRectF(L + 130, y, 60, 15), 10, Qt::AlignLeft, true);
    drawText(painter, block.filmStock, QRectF(L + 190, y, 324, 15), 10);
    drawText(painter, label("PROCESSING"), QRectF(L + 2, y + 15, 60, 15), 10, Qt::AlignLeft, true);
    TextMetrics::drawInRect(painter, block.processingNotes, QRectF(L + 58, y + 15, notesWidth, 15),
                            ReportFonts::helvetica(10), Qt::AlignLeft, true);
}

void ReportCameraRolls::drawRow(QPainter& painter, const RowLayout& row) const
{
    // The text sits in the middle of its circle or box, drawn or not.
    const QRectF oval(printInfo().left + 2, row.y, 85, rowHeight);
    const QRectF box(oval.x(), oval.y(), 81, 13);
    const bool circled = row.status == QLatin1String("Circle");
    const bool held = row.status == QLatin1String("Hold");
    // The status must match exactly; any other, or none, prints the text without a mark. The box
    // is 4 points narrower and 2 points less tall than the oval, so a held clip's text is placed
    // by the box to stay centred in it.
    drawInMark(painter, row.text, held ? box : oval, shrinkFontSize(row.text, 85),
               circled ? MarkShape::Oval
               : held  ? MarkShape::Box
                       : MarkShape::None);
    if (circled)
        strokeOval(painter, oval, Qt::black);
    else if (held)
        strokeRect(painter, box, Qt::black);
}

void ReportCameraRolls::drawRect(QPainter& painter, const QRectF& rect)
{
    const int p = pageIndexForRect(rect);
    addHeaderForPage(painter, p, rect);
    // Header and footer are drawn for whatever index came back; this check guards the lookup in
    // m_pages.
    if (p >= 0 && p < int(m_pages.size())) {
        const PageItems& items = m_pages.at(size_t(p));
        for (qsizetype b = items.firstBlock; b < items.firstBlock + items.blockCount; ++b)
            addCameraRoll(painter, m_blocks.at(size_t(b)), rect);
        for (qsizetype i = items.firstRow; i < items.firstRow + items.rowCount; ++i) {
            const RowLayout& row = m_layouts.at(size_t(i));
            // This is the same 85 by 15 rectangle that drawRow uses for its oval, so the two must
            // change together.
            if (QRectF(printInfo().left + 2, row.y, 85, rowHeight).intersects(rect))
                drawRow(painter, row);
        }
    }
    addFooter(painter, p, rect);
}
