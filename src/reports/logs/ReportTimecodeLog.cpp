/*
 * Builds and paints one shoot day's timecode log, in which each clip is a block of three stacked
 * rows: slate to setup number, lens data, and notes. The constructor loads, filters and sorts the
 * clips, and layOut then gives every block, split piece and photo strip a page and a y. drawRect
 * only replays those positions for the page asked for, reading m_blocks and m_editorLog by the
 * same index, so the log must not be re-ordered after layOut. The editor's notes take the pages
 * after the last block, and the destructor hands the held photos and clips back to the production.
 */
#include "reports/logs/ReportTimecodeLog.h"

#include "Shared_Classes/Database_Classes/CameraRoll.h"
#include "Shared_Classes/Database_Classes/CameraSetting.h"
#include "Shared_Classes/Database_Classes/Clip.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "Shared_Classes/Database_Classes/TakePhoto.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/print/ReportFonts.h"
#include "platform/print/TextMetrics.h"
#include "queries/CompleteClip.h"
#include "queries/ReportClipTexts.h"
#include "queries/TakeRunText.h"
#include "reports/ReportPhotos.h"
#include "reports/logs/RowFlow.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/RecordSort.h"
#include "store/Toolkit.h"

#include <QImage>
#include <QPainter>
#include <QSet>

#include <cmath>

namespace
{

// An unset value becomes an empty string, so missing data measures and prints as blank.
QString text(const std::optional<QString>& value)
{
    return value.value_or(QString());
}

// The height of one strip of photos. layOut steps by it and drawRect tests against it, so the two
// stay in line.
constexpr double photoRow = 96;

} // namespace

ReportTimecodeLog::ReportTimecodeLog(Production* production, const std::shared_ptr<ShootDay>& shootDay,
                                     qint64 version, qint64 sortOrder, const PrintInfo& printInfo,
                                     bool showPhotos)
    : ReportView(production, printInfo), m_showPhotos(showPhotos)
{
    setShootDay(shootDay);
    setVersion(version);
    m_allEditorNotes = shootDay ? text(shootDay->editorNotes()) : QString();
    if (production && shootDay) {
        // The order of these steps matters. Setups are numbered on the whole sorted day, before
        // uncircled rows are dropped or the rows go into camera roll order, so the numbers don't
        // depend on the filter or on the chosen sort.
        production->retainCompleteClips(m_editorLog, shootDay->shootDayID(), QString(), false, 0);
        production->sortClipsForFaceSheet(m_editorLog);
        clip_texts::numberSetups(m_editorLog);
        // The log with photos and the one without have separate circled-only settings.
        const bool circleOnly =
            showPhotos ? production->timecodePhotoCircleOnly() != 0 : production->timecodeCircleOnly() != 0;
        if (circleOnly)
            keepCircledRows(*production, m_editorLog);
        if (sortOrder == 2)
            record::stableSort(m_editorLog, &CompleteClip::sortByCameraRoll);
    }
    // This must be set before layOut, because descriptionText reads it and the scene line adds to
    // the row's height.
    m_showSceneNumbers = production && production->pickLists() &&
                         production->pickLists()->valueForSetting(
                             QStringLiteral("SHOWSCENENUMBERSONREPORTS")) == QLatin1String("Y");
    layOut();
}

ReportTimecodeLog::~ReportTimecodeLog()
{
    // The production counts the holds taken in the constructor and in layOut, so they are given
    // back before the lists are emptied. m_photos points to the same photos as m_heldPhotos and
    // needs no release of its own.
    if (production()) {
        production()->releaseTakePhotos(m_heldPhotos, false);
        production()->releaseCompleteClips(m_editorLog, false);
    }
    m_heldPhotos.clear();
    m_photos.clear();
    m_editorLog.clear();
}

QString ReportTimecodeLog::reportTitle() const
{
    return dailyTitle(QStringLiteral("DAILY TIMECODE LOG"));
}

double ReportTimecodeLog::tableRoom() const
{
    const PrintInfo& i = printInfo();
    // 117 points come off besides the margins: a 792 point page with margins of 36 leaves 603. The
    // result is cut to a whole number, which keeps the sums in layOut whole.
    return std::trunc(i.height - i.top - i.bottom - 52 - 40 - 25);
}

QString ReportTimecodeLog::descriptionText(const CompleteClip& row) const
{
    const QString description = clip_texts::description(row);
    if (!m_showSceneNumbers)
        return description;
    // The scene line comes first and the description starts on a line of its own. Without a
    // description the scene line stands alone, with no line break that would add to the height.
    QString result = LocalizedStrings::text("SCENE") + QLatin1String("(s): ") + row.scenes();
    if (!description.isEmpty())
        result += QLatin1Char('\n') + description;
    return result;
}

double ReportTimecodeLog::determineFirstRowHeight(const CompleteClip& row) const
{
    const QString description = descriptionText(row);
    // 33 is what the two stacked time lines of drawRowOne need: they start at 2 and 17 points and
    // are 15 high, so they end at 32.
    if (description.isEmpty())
        return 33;
    return std::max(33.0, 4 + double(TextMetrics::heightForWidth(description, descriptionWidth,
                                                                 ReportFonts::helvetica(10))));
}

double ReportTimecodeLog::determineThirdRowHeight(const CompleteClip& row) const
{
    // A row without comments still gets 18 points, so each block keeps its notes row. The text
    // measured here must be the one that layOut places, or the height will not fit it.
    if (!clip_texts::hasComments(row))
        return 18;
    const QString comments = clip_texts::comments(row, production() ? production()->pickLists() : nullptr);
    if (comments.isEmpty())
        return 18;
    return std::max(
        18.0, 4 + double(TextMetrics::heightForWidth(comments, notesWidth, ReportFonts::helvetica(10))));
}

void ReportTimecodeLog::layOut()
{
    const PrintInfo& info = printInfo();
    const double room = tableRoom();
    int page = 0;
    double y = std::trunc(info.top) + 57;
    double left = room;
    // Pages follow one another in a single tall space. With 792 point pages and a top margin of
    // 36, page 2 starts its rows at 1584 + 36 + 57 = 1677.
    const auto newPage = [&] {
        ++page;
        y = std::trunc(info.height * page + info.top) + 57;
        left = room;
    };
    // Worked out after the filter and the sort, so that index i means the same row in takeTexts
    // and in m_editorLog.
    const QStringList takeTexts = takeNumbersWithRuns(m_editorLog);
    const QFont font = ReportFonts::helvetica(10);

    QSet<qint64> pageCameraRolls;
    QSet<QString> pageSoundRolls;
    int marksPage = -1;
    qint64 previousTake = -1;
    m_blocks.clear();
    m_photos.clear();
    for (qsizetype i = 0; i < m_editorLog.size(); ++i) {
        const CompleteClip& row = *m_editorLog.at(i);
        const double h1 = std::trunc(determineFirstRowHeight(row));
        const double h3 = std::trunc(determineThirdRowHeight(row));
        // The smallest block is 33 + 18 + 18 = 69 points.
        const double h = std::max(18.0, h1 + 18 + h3);
        const qint64 takeID = row.take() ? row.take()->takeID() : 0;
        // Photos are printed once for a run of neighbouring rows of the same take, above its first
        // block. In camera roll order a take can come back later, and its photos are then fetched
        // and printed again. Rows without a take count as take 0, and i == 0 makes the first row
        // count as a change.
        if (m_showPhotos && production() && (i == 0 || takeID != previousTake)) {
            QList<std::shared_ptr<TakePhoto>> photos;
            production()->retainTakePhotosForTakeID(photos, takeID);
            const qsizetype n = photos.size();
            if (n > 0) {
                const double estimate = double(n / 5 + 1) * photoRow;
                // Starts a new page if strip and block don't fit here but would fit together on a
                // fresh page, if the strip alone would, or if not even one strip row is left. With
                // 5 photos the estimate is 192, so with a block of 69 the two need 261 and move on
                // when only 200 are left. A set too big for a whole page gains nothing from moving
                // and starts here.
                if ((h + estimate > left && h + estimate < room) || (estimate > left && estimate < room) ||
                    left < photoRow)
                    newPage();
                for (qsizetype k = 0; k < n; ++k) {
                    // Four photos stand side by side, 135 points apart, which makes up the 540
                    // points of the table. The fifth (k = 4) goes back to column 0, one strip row
                    // lower.
                    const qsizetype column = k % 4;
                    if (k > 0 && column == 0) {
                        left -= photoRow;
                        y += photoRow;
                        // A strip row that does not fit starts a new page, the take's last photo too.
                        if (left < photoRow)
                            newPage();
                    }
                    m_photos.push_back({page, info.left + double(column) * 135, y, photos.at(k)});
                }
                // The loop moves down only when a new strip row begins, so the last row, full or
                // not, is counted here.
                left -= photoRow;
                y += photoRow;
            }
            // Each walk of a take holds its photos until the log goes; the store counts every hold.
            m_heldPhotos.append(photos);
        }
        previousTake = takeID;

        // A block that does not fit what is left starts the next page; one with a row taller than a
        // whole page starts on a page without rows where it is, and goes on over the next.
        if (h > left && !(std::max(h1, h3) > room && left == room))
            newPage();
        BlockLayout block;
        block.takeText = takeTexts.at(i);
        block.vfx = row.cameraSetting() && row.cameraSetting()->vfxFlag() == 1;
        // A row taller than a page's room fills the page and goes on in pieces, one a page.
        const auto place = [&](double rowHeight, const QString& text, double width, int slot, QString& shown,
                               std::vector<Piece>& more) {
            block.page[slot] = page;
            block.y[slot] = y;
            if (rowHeight <= room) {
                block.height[slot] = rowHeight;
                shown = text;
                y += rowHeight;
                left -= rowHeight;
                return;
            }
            QList<row_flow::Cell> cells{{text, float(width), font}};
            // The first piece takes all that is left of the page, and 4 points of it are kept for
            // the gaps above and below the text. A piece of 603 points thus has 599 for text.
            double pieceHeight = left;
            shown = row_flow::takeWhatFits(cells, float(pieceHeight - 4)).at(0);
            block.height[slot] = pieceHeight;
            y += pieceHeight;
            left -= pieceHeight;
            // takeWhatFits removes from cells what it returns, so the loop runs until the text is
            // used up. Each further piece gets its own page and is only as high as the remaining
            // text needs, between 18 points and the room.
            while (row_flow::anyLeft(cells)) {
                newPage();
                pieceHeight =
                    std::trunc(std::min(room, std::max(18.0, 4 + double(row_flow::heightOf(cells)))));
                more.push_back(
                    {page, y, pieceHeight, row_flow::takeWhatFits(cells, float(pieceHeight - 4)).at(0)});
                y += pieceHeight;
                left -= pieceHeight;
            }
        };
        place(h1, descriptionText(row), descriptionWidth, 0, block.description, block.descriptionMore);
        // The lens row needs 18 points. Heights and room are whole numbers, so 17 or less means
        // that it does not fit.
        if (left <= 17)
            newPage();
        block.page[1] = page;
        block.y[1] = y;
        y += 18;
        left -= 18;
        // Notes taller than the room always pass this test, so their first piece starts on a fresh
        // page and fills it.
        if (left < h3)
            newPage();
        const QString notes =
            clip_texts::hasComments(row)
                ? clip_texts::comments(row, production() ? production()->pickLists() : nullptr)
                : QString();
        place(h3, notes, notesWidth, 2, block.notes, block.notesMore);

        // A roll gets its oval at its first block on a page and is plain text further down. The
        // page of the block's first row counts, since the rolls are drawn there. With the same
        // camera roll on three blocks of page 0 and one of page 1, the first of the three and the
        // one on page 1 get the oval.
        if (block.page[0] != marksPage) {
            marksPage = block.page[0];
            pageCameraRolls.clear();
            pageSoundRolls.clear();
        }
        if (row.cameraRoll() && !pageCameraRolls.contains(row.cameraRoll()->cameraRollID())) {
            pageCameraRolls.insert(row.cameraRoll()->cameraRollID());
            block.cameraRollOval = true;
        }
        // Sound rolls are told apart by their text and camera rolls by their ID. An empty sound
        // roll never gets an oval.
        const QString sound = row.clip() ? text(row.clip()->soundRoll()) : QString();
        if (!sound.isEmpty() && !pageSoundRolls.contains(sound)) {
            pageSoundRolls.insert(sound);
            block.soundRollOval = true;
        }
        m_blocks.push_back(block);
    }
    // page counts from 0, so even an empty log has one page. The notes must be laid out after the
    // blocks, because their first page depends on this number.
    const qint64 pages = page + 1;
    m_notes.layOut(m_allEditorNotes, pages, 57, info);
    setPageCount(pages + m_notes.parts().size());
}

void ReportTimecodeLog::addHeaderForPage(QPainter& painter, int p, const QRectF& r,
                                         bool includeColumnHeaders) const
{
    addHeaderPieces(painter, p, r, bool(shootDay()));
    // Pages of editor's notes have no table, so they get a plain rule in place of the column
    // headings.
    if (!includeColumnHeaders) {
        addRule(painter, p, r);
        return;
    }
    const QRectF band = rectForColumnHeadings(p);
    if (!band.intersects(r))
        return;
    struct Heading {
        const char* text;
        double offset;
        double width;
        bool centred;
        bool twoLines;
    };
    // The offsets follow the grid lines of drawRowOne, with Description one point further in.
    // Moving a column means changing both lists.
    static const Heading headings[] = {
        {"Slate", 0, 45, false, false},
        {"Take #", 45, 27, true, false},
        {"Timecode In\nActual Time In", 72, 60, true, true},
        {"Timecode Out\nActual Time Out", 132, 60, true, true},
        {"Description", 193, 236, false, false},
        {"CR", 428, 30, true, false},
        {"SR", 458, 30, true, false},
        {"Time", 488, 30, true, false},
        {"SU", 518, 22, true, false},
    };
    for (const Heading& heading : headings) {
        const QString text = QString::fromLatin1(heading.text);
        // Two lines don't fit the band at the normal size, so they are set at 8 points in a box
        // that reaches 5 points beyond the band above and below.
        if (heading.twoLines)
            drawText(painter, text,
                     QRectF(band.x() + heading.offset, band.y() - 5, heading.width, band.height() + 10), 8,
                     Qt::AlignHCenter);
        else
            drawHeading(painter, text,
                        QRectF(band.x() + heading.offset, band.y(), heading.width, band.height()),
                        heading.centred);
    }
}

void ReportTimecodeLog::drawRowOne(QPainter& painter, const CompleteClip& row, const BlockLayout& block) const
{
    const double L = printInfo().left;
    const double y = block.y[0];
    const double h = block.height[0];
    strokeLine(painter, QPointF(L, y), QPointF(L + 540, y), Qt::black);
    strokeLine(painter, QPointF(L, y + h), QPointF(L + 540, y + h), Qt::black);
    static const double verticals[] = {0, 45, 72, 132, 192, 428, 458, 488, 518, 540};
    for (const double x : verticals)
        strokeLine(painter, QPointF(L + x, y), QPointF(L + x, y + h), Qt::black);

    // The cell between the grid lines at these offsets, for the marks drawn in it.
    const auto cell = [&](double from, double to) { return QRectF(L + from, y, to - from, h); };
    const Clip* clip = row.clip().get();
    const QString slates = row.shot() ? text(row.shot()->slates()) : QString();
    drawText(painter, slates, QRectF(L + 2, y + 2, 41, 15), shrinkFontSize(slates, 41));
    const QString status = clip ? text(clip->clipStatus()) : QString();
    // The take sits in the middle of its circle or box, drawn or not.
    const QRectF circle = markInCell(QRectF(L + 46, y + 2, 25, 14), cell(45, 72));
    const QRectF box = markInCell(QRectF(L + 47, y + 2, 23, 14), cell(45, 72));
    const bool circled = status == QLatin1String("Circle");
    const bool held = status == QLatin1String("Hold");
    // The take is drawn in the shape that is stroked afterwards, so text and outline share one
    // rectangle. A VFX shot adds a star, so take 3 reads "3*".
    drawInMark(painter, block.vfx ? block.takeText + QLatin1Char('*') : block.takeText, held ? box : circle,
               10,
               circled ? MarkShape::Oval
               : held  ? MarkShape::Box
                       : MarkShape::None);
    if (circled)
        strokeOval(painter, circle, Qt::black);
    else if (held)
        strokeRect(painter, box, Qt::black);
    if (clip) {
        drawText(painter, text(clip->timeCodeIn()), QRectF(L + 74, y + 2, 56, 15), 10, Qt::AlignHCenter);
        drawText(painter, clip_texts::timeOfDay(text(clip->startDateTime())), QRectF(L + 74, y + 17, 56, 15),
                 10, Qt::AlignHCenter);
        drawText(painter, text(clip->timeCodeOut()), QRectF(L + 134, y + 2, 56, 15), 10, Qt::AlignHCenter);
        drawText(painter, clip_texts::timeOfDay(text(clip->endDateTime())), QRectF(L + 134, y + 17, 56, 15),
                 10, Qt::AlignHCenter);
    }
    drawText(painter, block.description, QRectF(L + 194, y + 2, descriptionWidth, h), 10);
    const QRectF rollOval = markInCell(QRectF(L + 429, y + 1, 28, 16), cell(428, 458));
    // A camera roll is shown only if the clip names one and the record was found. Otherwise a wild
    // track, which has no picture roll, reads "n/a" and any other row "?".
    if (clip && clip->cameraRollID() != 0 && row.cameraRoll()) {
        const QString roll = text(row.cameraRoll()->rollNumber());
        drawInMark(painter, roll, rollOval, shrinkFontSize(roll, 36),
                   block.cameraRollOval ? MarkShape::Oval : MarkShape::None);
        if (block.cameraRollOval)
            strokeOval(painter, rollOval, Qt::black);
    } else {
        drawInMark(painter, clip_texts::isWildTrack(row) ? QStringLiteral("n/a") : QStringLiteral("?"),
                   rollOval, 10, MarkShape::None);
    }
    const QRectF soundOval = markInCell(QRectF(L + 459, y + 1, 28, 16), cell(458, 488));
    const QString sound = clip ? text(clip->soundRoll()) : QString();
    if (!sound.isEmpty()) {
        drawInMark(painter, sound, soundOval, shrinkFontSize(sound, 34),
                   block.soundRollOval ? MarkShape::Oval : MarkShape::None);
        if (block.soundRollOval)
            strokeOval(painter, soundOval, Qt::black);
    } else {
        drawInMark(painter, QStringLiteral("?"), soundOval, 10, MarkShape::None);
    }
    // An ignored clip shows "Cut" in place of its running time, and a row without a clip leaves
    // the cell blank.
    if (status == QLatin1String("Ignore"))
        drawText(painter, QStringLiteral("Cut"), QRectF(L + 490, y + 2, 26, 15), 10, Qt::AlignHCenter);
    else if (clip)
        drawText(painter, Toolkit::stringWithMinSec(qint64(clip->recordedTime())),
                 QRectF(L + 490, y + 2, 26, 15), 10, Qt::AlignRight);
    drawText(painter, QString::number(row.setupNumber()), QRectF(L + 520, y + 2, 18, 15), 10, Qt::AlignRight);
}

// Draws a later piece of a description that was too tall for one page. The grid, slate and take
// are repeated so that the piece can be matched to its clip, but the status mark, times, rolls and
// setup number stay with the first piece.
void ReportTimecodeLog::drawRowOneGoingOn(QPainter& painter, const CompleteClip& row,
                                          const BlockLayout& block, const Piece& piece) const
{
    const double L = printInfo().left;
    const double y = piece.y;
    const double h = piece.height;
    strokeLine(painter, QPointF(L, y), QPointF(L + 540, y), Qt::black);
    strokeLine(painter, QPointF(L, y + h), QPointF(L + 540, y + h), Qt::black);
    static const double verticals[] = {0, 45, 72, 132, 192, 428, 458, 488, 518, 540};
    for (const double x : verticals)
        strokeLine(painter, QPointF(L + x, y), QPointF(L + x, y + h), Qt::black);
    const QString slates = row.shot() ? text(row.shot()->slates()) : QString();
    drawText(painter, slates, QRectF(L + 2, y + 2, 41, 15), shrinkFontSize(slates, 41));
    drawInMark(painter, block.vfx ? block.takeText + QLatin1Char('*') : block.takeText,
               markInCell(QRectF(L + 46, y + 2, 25, 14), QRectF(L + 45, y, 27, h)), 10, MarkShape::None);
    drawText(painter, piece.text, QRectF(L + 194, y + 2, descriptionWidth, h), 10);
}

void ReportTimecodeLog::drawRowTwo(QPainter& painter, const CompleteClip& row, double y) const
{
    const double L = printInfo().left;
    // The same 18 points are written out in layOut, where y moves on, and in drawRect, where the
    // row is tested against the rectangle.
    constexpr double h = 18;
    // The line starts at 72, so the empty left cell runs on into the notes row below. The top edge
    // is the bottom line of the row above.
    strokeLine(painter, QPointF(L + 72, y + h), QPointF(L + 540, y + h), Qt::black);
    static const double verticals[] = {0, 72, 192, 278, 428, 488, 540};
    for (const double x : verticals)
        strokeLine(painter, QPointF(L + x, y), QPointF(L + x, y + h), Qt::black);
    const CameraSetting* setting = row.cameraSetting().get();
    struct Pair {
        const char* key;
        double labelX, labelWidth, valueX, valueWidth;
        QString value;
    };
    // Without a camera setting the values are empty, but the labels still print.
    const Pair pairs[] = {
        {"LENS", 74, 25, 99, 96, setting ? text(setting->lens()) : QString()},
        {"LH", 194, 20, 210, 68, setting ? text(setting->lensHeight()) : QString()},
        {"DISTANCESHORT", 280, 10, 290, 136, setting ? text(setting->characterDistance()) : QString()},
        {"FILTERABBR", 430, 18, 448, 40, setting ? text(setting->filter()) : QString()},
        {"TSTOPABBR", 490, 10, 500, 38, setting ? text(setting->fOrTStop()) : QString()},
    };
    for (const Pair& pair : pairs) {
        TextMetrics::drawInRect(painter, LocalizedStrings::text(pair.key) + QLatin1Char(':'),
                                QRectF(L + pair.labelX, y + 2, pair.labelWidth, 12),
                                ReportFonts::helvetica(10), Qt::AlignLeft, true);
        drawText(painter, pair.value, QRectF(L + pair.valueX, y + 2, pair.valueWidth, 12), 10);
    }
}

void ReportTimecodeLog::drawRowThree(QPainter& painter, const QString& notes, double y, double h,
                                     bool goesOn) const
{
    const double L = printInfo().left;
    // A piece that goes on at the top of a page has no row above it to supply its top line, so it
    // draws its own.
    if (goesOn)
        strokeLine(painter, QPointF(L, y), QPointF(L + 540, y), Qt::black);
    strokeLine(painter, QPointF(L, y + h), QPointF(L + 540, y + h), Qt::black);
    static const double verticals[] = {0, 72, 540};
    for (const double x : verticals)
        strokeLine(painter, QPointF(L + x, y), QPointF(L + x, y + h), Qt::black);
    drawText(painter, notes, QRectF(L + 74, y + 2, notesWidth, h), 10);
}

void ReportTimecodeLog::drawRect(QPainter& painter, const QRectF& rect)
{
    const int p = pageIndexForRect(rect);
    const bool notesPage = m_notes.isNotesPage(p);
    addHeaderForPage(painter, p, rect, !notesPage);
    const double rowWidth = printInfo().width - printInfo().left - printInfo().right;
    for (const PhotoLayout& photo : m_photos) {
        if (photo.page != p || !QRectF(printInfo().left, photo.y, rowWidth, photoRow).intersects(rect))
            continue;
        // A photo whose picture can't be had is skipped, and its place in the strip stays empty.
        const QImage image = ReportPhotos::picture(*photo.photo).image;
        if (image.isNull())
            continue;
        // Source mode replaces what is under the picture instead of blending with it. Saving and
        // restoring the painter keeps that mode away from the text and lines drawn next.
        painter.save();
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QRectF(QPointF(photo.x, photo.y + 3), photoSize(image.size())), image);
        painter.restore();
    }
    bool vfx = false;
    double bottom = 0;
    for (qsizetype i = 0; i < m_editorLog.size(); ++i) {
        const BlockLayout& block = m_blocks.at(size_t(i));
        // Blocks lie in page order, so those that end before this page are passed over and the
        // first one that starts after it ends the loop. A block can span several pages, which is
        // why each of its rows and pieces has its own page test below.
        if (block.lastPage() < p)
            continue;
        if (block.page[0] > p)
            break;
        const CompleteClip& row = *m_editorLog.at(i);
        if (block.page[0] == p &&
            QRectF(printInfo().left, block.y[0], rowWidth, block.height[0]).intersects(rect)) {
            drawRowOne(painter, row, block);
            vfx = vfx || block.vfx;
        }
        for (const Piece& piece : block.descriptionMore)
            if (piece.page == p && QRectF(printInfo().left, piece.y, rowWidth, piece.height).intersects(rect))
                drawRowOneGoingOn(painter, row, block, piece);
        if (block.page[1] == p && QRectF(printInfo().left, block.y[1], rowWidth, 18).intersects(rect))
            drawRowTwo(painter, row, block.y[1]);
        if (block.page[2] == p &&
            QRectF(printInfo().left, block.y[2], rowWidth, block.height[2]).intersects(rect)) {
            drawRowThree(painter, block.notes, block.y[2], block.height[2]);
            bottom = block.y[2] + block.height[2];
        }
        for (const Piece& piece : block.notesMore)
            if (piece.page == p &&
                QRectF(printInfo().left, piece.y, rowWidth, piece.height).intersects(rect)) {
                drawRowThree(painter, piece.text, piece.y, piece.height, true);
                bottom = piece.y + piece.height;
            }
    }
    if (vfx)
        drawText(painter, QStringLiteral("* - VFX shot"), QRectF(printInfo().left + 49, bottom, 100, 12), 10);
    m_notes.draw(painter, p, rect);
    addFooter(painter, p, rect);
}
