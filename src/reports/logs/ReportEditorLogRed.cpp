/*
 * Builds and paints a daily editor's log that prints clip numbers and draws each row as a closed
 * box. The constructor fetches and orders the day's clips and calls layOut, which measures the
 * rows, places them on pages and cuts those higher than a page into pieces. drawRect paints one
 * page from the stored layouts, reading the remaining values from the clips themselves. Layouts
 * point into m_editorLog by index, so that list has to stay as it is between layOut and the
 * destructor, which gives the clips back to the production.
 */
#include "reports/logs/ReportEditorLogRed.h"

#include "Shared_Classes/Database_Classes/CameraRoll.h"
#include "Shared_Classes/Database_Classes/CameraSetting.h"
#include "Shared_Classes/Database_Classes/Clip.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/print/ReportFonts.h"
#include "platform/print/TextMetrics.h"
#include "queries/CompleteClip.h"
#include "queries/ReportClipTexts.h"
#include "queries/TakeRunText.h"
#include "reports/logs/RowFlow.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/RecordSort.h"
#include "store/Toolkit.h"

#include <QPainter>

#include <cmath>

namespace
{

// Turns an absent field into an empty string, so that one isEmpty test covers both cases.
QString text(const std::optional<QString>& value)
{
    return value.value_or(QString());
}

} // namespace

ReportEditorLogRed::ReportEditorLogRed(Production* production, const std::shared_ptr<ShootDay>& shootDay,
                                       qint64 version, qint64 sortOrder, const PrintInfo& printInfo)
    : ReportView(production, printInfo)
{
    setShootDay(shootDay);
    setVersion(version);
    m_allEditorNotes = shootDay ? text(shootDay->editorNotes()) : QString();
    if (production && shootDay) {
        // Any flag that is set asks for the circled (and held) clips.
        const qint64 circleOnly = production->editorLogRedCircleOnly() != 0 ? 1 : 0;
        production->retainCompleteClips(m_editorLog, shootDay->shootDayID(), QString(), false, circleOnly);
        // Order 2 goes by camera roll and 1 by face sheet; with any other value the rows stay in
        // the order they were fetched.
        if (sortOrder == 2)
            record::stableSort(m_editorLog, &CompleteClip::sortByCameraRoll);
        else if (sortOrder == 1)
            production->sortClipsForFaceSheet(m_editorLog);
    }
    m_showSceneNumbers = production && production->pickLists() &&
                         production->pickLists()->valueForSetting(
                             QStringLiteral("SHOWSCENENUMBERSONREPORTS")) == QLatin1String("Y");
    layOut();
}

ReportEditorLogRed::~ReportEditorLogRed()
{
    // Gives back the clips the constructor retained; without a production none were fetched.
    if (production())
        production()->releaseCompleteClips(m_editorLog, false);
    m_editorLog.clear();
}

QString ReportEditorLogRed::reportTitle() const
{
    return dailyTitle(QStringLiteral("DAILY EDITOR'S LOG"));
}

// Each row carries its scene numbers here, not just the first of a shot. Scenes "12" with the
// description "Wide" give two lines, the scene line and then "Wide"; without a description the
// scene line stands alone.
QString ReportEditorLogRed::descriptionText(const CompleteClip& row) const
{
    const QString description = clip_texts::description(row);
    if (!m_showSceneNumbers)
        return description;
    QString result = LocalizedStrings::text("SCENE") + QLatin1String("(s): ") + row.scenes();
    if (!description.isEmpty())
        result += QLatin1Char('\n') + description;
    return result;
}

// The result is the highest of the wrapping texts plus 4 points, and never under 18: comments 50
// high beside a description 24 high give 54. The widths 143 and 176 appear again in layOut and
// drawRow and have to stay equal there, or the printed text would wrap differently from the
// measured one.
float ReportEditorLogRed::determineRowHeight(const CompleteClip& row) const
{
    const QFont font = ReportFonts::helvetica(10);
    float h = 18;
    const QString description = descriptionText(row);
    if (!description.isEmpty())
        h = std::max(18.0f, 4 + TextMetrics::heightForWidth(description, 143, font));
    if (clip_texts::hasComments(row)) {
        const QString comments =
            clip_texts::comments(row, production() ? production()->pickLists() : nullptr);
        if (!comments.isEmpty())
            h = std::max(h, 4 + TextMetrics::heightForWidth(comments, 176, font));
    }
    // The lens is measured though this log does not print it.
    if (row.cameraSetting() && !text(row.cameraSetting()->lens()).isEmpty())
        h = std::max(h, 4 + TextMetrics::heightForWidth(text(row.cameraSetting()->lens()), 30, font));
    return h;
}

// Places the rows from top to bottom in view coordinates, with the pages stacked below each other.
// y and left always move by the same amount, so their sum marks the end of the page's room.
void ReportEditorLogRed::layOut()
{
    const PrintInfo& info = printInfo();
    // On paper 792 high with margins of 36 this gives 792 - 72 - 117 = 603 points for rows.
    const float room = float(info.height - info.top - info.bottom - 52 - 40 - 25);
    const QStringList takeTexts = takeNumbersWithRuns(m_editorLog);
    const QList<RollMarks> marks = firstRowsOfRolls(m_editorLog);
    const QFont font = ReportFonts::helvetica(10);
    const double rowWidth = info.width - info.left - info.right;
    qint64 pages = 1;
    float y = float(info.top + 57);
    float left = room;
    // The count before the increment is the new page's zero-based index, which sets how many page
    // heights y moves down. The page's first layout will be the next one stored, so this may be
    // called only after the previous piece has been pushed.
    const auto newPage = [&] {
        const qint64 n = pages++;
        y = float(double(n) * info.height + info.top + 57);
        left = room;
        m_pageRows.push_back({qsizetype(m_layouts.size()), 0});
    };
    m_layouts.clear();
    m_pageRows.assign(1, {0, 0});
    for (qsizetype i = 0; i < m_editorLog.size(); ++i) {
        CompleteClip& row = *m_editorLog.at(i);
        // Measured once: a row's text does not depend on the row above it or on its place on the
        // page, so moving it to a new page leaves the height as it is.
        const float h = determineRowHeight(row);
        // A row that does not fit what is left starts the next page; one taller than a whole page
        // starts on a page without rows where it is, and goes on over the next.
        if (h > left && !(h > room && left == room))
            newPage();
        RowLayout layout;
        layout.row = i;
        layout.page = int(pages - 1);
        // The stored rectangle is cut to whole points while y and left keep their fractions, so
        // rounding errors do not pile up along a page.
        layout.rect = QRectF(std::trunc(info.left), std::trunc(y), rowWidth, std::trunc(h));
        layout.description = descriptionText(row);
        layout.comments = clip_texts::comments(row, production() ? production()->pickLists() : nullptr);
        layout.takeText = takeTexts.at(i);
        layout.vfx = row.cameraSetting() && row.cameraSetting()->vfxFlag() == 1;
        layout.cameraRollOval = marks.at(i).cameraRoll;
        layout.soundRollOval = marks.at(i).soundRoll;
        // Holds the exact position and the full height, even for a row that is then cut into
        // pieces.
        row.setReportRect(QRectF(info.left, y, rowWidth, h));
        if (h <= room) {
            m_layouts.push_back(layout);
            ++m_pageRows.back().second;
            left -= h;
            y += h;
            continue;
        }
        // Taller than a page: the first piece fills this page, the rest goes on page by page.
        QList<row_flow::Cell> cells{{layout.description, 143, font}, {layout.comments, 176, font}};
        // Equal to the whole room at this point, because a row higher than the room starts on a
        // page without rows.
        float pieceHeight = left;
        for (;;) {
            // Moves what fits out of the cells and leaves the rest in them; anyLeft then tells
            // whether another page is needed. The 4 points are the padding included in the row
            // height.
            const QStringList parts = row_flow::takeWhatFits(cells, pieceHeight - 4);
            layout.description = parts.at(0);
            layout.comments = parts.at(1);
            layout.rect.setHeight(std::trunc(pieceHeight));
            // Stores a copy, so the same record can be changed for the next piece. Take text,
            // asterisk flag and row index carry over; what differs on a continuation is set at the
            // end of the loop.
            m_layouts.push_back(layout);
            ++m_pageRows.back().second;
            left -= pieceHeight;
            y += pieceHeight;
            if (!row_flow::anyLeft(cells))
                break;
            newPage();
            // Room for the remaining text plus padding, at least 18 and at most one page: 100
            // points of text give 104, while 700 are held to the room and go on over another page.
            pieceHeight = std::min(room, std::max(18.0f, 4 + row_flow::heightOf(cells)));
            layout.continued = true;
            layout.page = int(pages - 1);
            layout.rect = QRectF(std::trunc(info.left), std::trunc(y), rowWidth, 0);
            // The ovals belong to the first piece alone, since drawRow prints no rolls on a
            // continuation.
            layout.cameraRollOval = false;
            layout.soundRollOval = false;
        }
    }
    // Needs the final number of row pages, because the notes are numbered on from there.
    m_notes.layOut(m_allEditorNotes, pages, 54, info);
    setPageCount(pages + m_notes.parts().size());
}

// A page of notes gets a rule where a page of rows has its column headings.
void ReportEditorLogRed::addHeaderForPage(QPainter& painter, int p, const QRectF& r,
                                          bool includeColumnHeaders) const
{
    addHeaderPieces(painter, p, r, true);
    if (!includeColumnHeaders) {
        addRule(painter, p, r);
        return;
    }
    const QRectF band = rectForColumnHeadings(p);
    if (!band.intersects(r))
        return;
    struct Heading {
        QString text;
        double offset;
        double width;
        bool centred;
    };
    const Heading headings[] = {
        {LocalizedStrings::text("CLIP") + QLatin1String(" #"), 0, 52, false},
        {QStringLiteral("Slate"), 52, 45, false},
        {QStringLiteral("Take #"), 97, 23, true},
        {QStringLiteral("Description"), 126, 150, false},
        {QStringLiteral("CR"), 270, 30, true},
        {QStringLiteral("SR"), 300, 30, true},
        {QStringLiteral("Time"), 330, 30, true},
        {QStringLiteral("Comments"), 360, 180, false},
    };
    for (const Heading& heading : headings)
        drawHeading(painter, heading.text,
                    QRectF(band.x() + heading.offset, band.y(), heading.width, band.height()),
                    heading.centred);
}

void ReportEditorLogRed::drawRow(QPainter& painter, const CompleteClip& row, const RowLayout& layout) const
{
    const double L = printInfo().left;
    const double y = layout.rect.y();
    const double h = layout.rect.height();
    // A closed box 540 wide, whatever the paper.
    strokeLine(painter, QPointF(L, y), QPointF(L + 540, y), Qt::black);
    strokeLine(painter, QPointF(L, y + h), QPointF(L + 540, y + h), Qt::black);
    // The grid lines as offsets from the left margin. Text cells sit 2 points inside them:
    // comments run from 362 to 538 between the lines at 360 and 540, which is the width of 176
    // used for measuring.
    static const double verticals[] = {0, 52, 92, 125, 270, 300, 330, 360, 540};
    for (const double x : verticals)
        strokeLine(painter, QPointF(L + x, y), QPointF(L + x, y + h), Qt::black);

    // The cell between the grid lines at these offsets, for the marks drawn in it.
    const auto cell = [&](double from, double to) { return QRectF(L + from, y, to - from, h); };
    const Clip* clip = row.clip().get();
    // Clip number, slate and take are printed on continuations too, so a piece on a later page can
    // still be matched to its clip.
    drawText(painter, clip ? text(clip->clipNumber()) : QString(), QRectF(L + 2, y + 2, 48, 15), 10);
    const QString slates = row.shot() ? text(row.shot()->slates()) : QString();
    drawText(painter, slates, QRectF(L + 54, y + 2, 36, 15), shrinkFontSize(slates, 35));
    // Left empty on a continuation, so the take there is printed without its circle or box.
    const QString status = clip && !layout.continued ? text(clip->clipStatus()) : QString();
    // The take sits in the middle of its circle or box, drawn or not.
    const QRectF circle = markInCell(QRectF(L + 93, y + 2, 31, 14), cell(92, 125));
    const QRectF box = markInCell(QRectF(L + 94, y + 2, 29, 14), cell(92, 125));
    const bool circled = status == QLatin1String("Circle");
    const bool held = status == QLatin1String("Hold");
    // The take is placed by the circle's rectangle unless the clip is held; the asterisk refers to
    // the footnote in drawRect.
    drawInMark(painter, layout.vfx ? layout.takeText + QLatin1Char('*') : layout.takeText,
               held ? box : circle, 10,
               circled ? MarkShape::Oval
               : held  ? MarkShape::Box
                       : MarkShape::None);
    if (circled)
        strokeOval(painter, circle, Qt::black);
    else if (held)
        strokeRect(painter, box, Qt::black);
    drawText(painter, layout.description, QRectF(L + 127, y + 2, 143, h), 10);
    drawText(painter, layout.comments, QRectF(L + 362, y + 2, 176, h), 10);
    if (layout.continued)
        return;

    const QRectF rollOval = markInCell(QRectF(L + 271, y + 1, 28, 16), cell(270, 300));
    // Both the key in the clip and the roll record are needed to print a number.
    if (clip && clip->cameraRollID() != 0 && row.cameraRoll()) {
        const QString roll = text(row.cameraRoll()->rollNumber());
        drawInMark(painter, roll, rollOval, shrinkFontSize(roll, 32),
                   layout.cameraRollOval ? MarkShape::Oval : MarkShape::None);
        // The roll number itself is printed on every row that has one; only the oval is kept for
        // rows that firstRowsOfRolls flagged.
        if (layout.cameraRollOval)
            strokeOval(painter, rollOval, Qt::black);
    } else {
        // A roll key without its roll record shows "?", like a clip without a roll.
        const bool wild = clip_texts::isWildTrack(row) && !(clip && clip->cameraRollID() != 0);
        drawInMark(painter, wild ? QStringLiteral("n/a") : QStringLiteral("?"), rollOval, 10,
                   MarkShape::None);
    }
    const QRectF soundOval = markInCell(QRectF(L + 301, y + 1, 28, 16), cell(300, 330));
    const QString sound = clip ? text(clip->soundRoll()) : QString();
    if (!sound.isEmpty()) {
        drawInMark(painter, sound, soundOval, shrinkFontSize(sound, 34),
                   layout.soundRollOval ? MarkShape::Oval : MarkShape::None);
        if (layout.soundRollOval)
            strokeOval(painter, soundOval, Qt::black);
    } else {
        drawInMark(painter, QStringLiteral("?"), soundOval, 10, MarkShape::None);
    }
    // Clips with the status "Ignore" print "Cut" instead of a running time, and a row without a
    // clip leaves the cell empty.
    if (clip && text(clip->clipStatus()) == QLatin1String("Ignore"))
        drawText(painter, QStringLiteral("Cut"), QRectF(L + 332, y + 2, 26, 15), 10, Qt::AlignHCenter);
    else if (clip)
        drawText(painter, Toolkit::stringWithMinSec(qint64(clip->recordedTime())),
                 QRectF(L + 332, y + 2, 26, 15), 10, Qt::AlignRight);
}

// The rectangle decides which page is painted. Notes pages skip the rows and the column headings
// but share the header pieces and the footer.
void ReportEditorLogRed::drawRect(QPainter& painter, const QRectF& rect)
{
    const int p = pageIndexForRect(rect);
    const bool notesPage = m_notes.isNotesPage(p);
    addHeaderForPage(painter, p, rect, !notesPage);
    if (!notesPage) {
        // The index passed in counts layouts, not clips; layout.row finds the clip, which several
        // pieces may share.
        const std::optional<double> vfxBottom =
            drawPageRows(m_layouts, m_pageRows, p, rect, [&](qsizetype i) {
                const RowLayout& layout = m_layouts.at(size_t(i));
                drawRow(painter, *m_editorLog.at(layout.row), layout);
            });
        // Without a position from drawPageRows the page gets no footnote.
        if (vfxBottom)
            drawText(painter, QStringLiteral("* - VFX shot"),
                     QRectF(printInfo().left + 101, *vfxBottom, 100, 12), 10);
    }
    m_notes.draw(painter, p, rect);
    addFooter(painter, p, rect);
}
