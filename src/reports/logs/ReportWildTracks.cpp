/*
 * Lays out and draws a paged table of wild track clips. The constructor loads and sorts the clips,
 * then layOut measures each one, breaks pages and adds its entries to m_layouts; drawRect later
 * reads the entries of the page it is asked for. An entry holds an index into m_completeClips, so
 * that list must not change after layOut. Its y runs on through the pages as one long strip.
 * Heights are measured with the widths used for drawing, so both must change together.
 */
#include "reports/logs/ReportWildTracks.h"

#include "Shared_Classes/Database_Classes/Clip.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/print/ReportFonts.h"
#include "platform/print/TextMetrics.h"
#include "queries/CompleteClip.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/RecordSort.h"

#include <QPainter>
#include <QSet>

#include <cmath>

namespace
{

QString text(const std::optional<QString>& value)
{
    return value.value_or(QString());
}

QString slatesOf(const CompleteClip& row)
{
    return row.shot() ? text(row.shot()->slates()) : QString();
}

// The table's columns, as offsets from the left margin.
constexpr ClipRowTable::Column columns[] = {
    {"SLATE", 0, 54, Qt::AlignHCenter},  {"DESCRIPTION", 54, 240, Qt::AlignLeft},
    {"SR", 294, 36, Qt::AlignHCenter},   {"TAKE", 330, 30, Qt::AlignHCenter},
    {"TIME", 360, 30, Qt::AlignHCenter}, {"COMMENTS", 390, 150, Qt::AlignHCenter},
};

} // namespace

ReportWildTracks::ReportWildTracks(Production* production, const PrintInfo& printInfo)
    : ClipRowTable(production, printInfo)
{
    if (production) {
        production->retainCompleteClips(m_completeClips, 0, QStringLiteral("Wild Track"), false, 0);
        // The order decides which rows form a run, and layOut stores indexes into the list, so
        // sorting comes first.
        record::stableSort(m_completeClips, &CompleteClip::sortByStartDateTime);
    }
    layOut();
}

ReportWildTracks::~ReportWildTracks() = default;

QString ReportWildTracks::reportTitle() const
{
    return QStringLiteral("WILD TRACKS");
}

double ReportWildTracks::pageRoom() const
{
    const PrintInfo& i = printInfo();
    // Rows start 57 below the top margin: with 720 points between the margins the room is 608, so
    // rows end by 665 and 55 stay free above the bottom margin.
    return std::trunc(i.height - i.top - i.bottom - 52 - 40 - 15 - 5);
}

// A separator goes only between parts that exist: type "Good", select "quiet" and technical "hum"
// give "Good-quiet" with "hum" on a second line, while technical comments alone get no line feed
// before them.
QString ReportWildTracks::commentsText(const CompleteClip& row) const
{
    const Clip* clip = row.clip().get();
    if (!clip)
        return QString();
    QString comments;
    if (clip->selectTypeID() != 0 && production() && production()->pickLists())
        comments = production()->pickLists()->selectTypeDescriptionForID(clip->selectTypeID());
    const QString select = text(clip->selectComments());
    if (!select.isEmpty())
        comments += (comments.isEmpty() ? QString() : QStringLiteral("-")) + select;
    const QString technical = text(clip->technicalComments());
    if (!technical.isEmpty())
        comments += (comments.isEmpty() ? QString() : QStringLiteral("\n")) + technical;
    return comments;
}

// The taller of description and comments decides, each with 4 points added, and 18 is the least:
// texts 30 and 45 high give 49. The result depends on the row alone, not on its place in a run.
double ReportWildTracks::determineRowHeight(const CompleteClip& row) const
{
    const QFont font = ReportFonts::helvetica(10);
    double h = 18;
    const QString description = row.shot() ? text(row.shot()->description()) : QString();
    if (!description.isEmpty())
        h = std::max(18.0, 4 + double(TextMetrics::heightForWidth(description, 236, font)));
    const QString comments = commentsText(row);
    if (comments.isEmpty())
        return h;
    return std::max(h, 4 + double(TextMetrics::heightForWidth(comments, float(commentsWidth), font)));
}

void ReportWildTracks::layOut()
{
    const PrintInfo& info = printInfo();
    const double room = pageRoom();
    int page = 0;
    double y = 0;
    double left = 0;
    QSet<QString> pageRolls;
    const auto startPage = [&](int p) {
        page = p;
        y = std::trunc(info.height * p + info.top) + 57;
        left = room;
        pageRolls.clear();
        // The new page's first row is the next entry to be added, so this must run before that
        // entry goes into m_layouts.
        startPageRows(qsizetype(m_layouts.size()));
    };

    TakeCells cells(RunMark::After);
    QString previousSlates;
    m_layouts.reserve(size_t(m_completeClips.size()));
    startPage(0);
    for (qsizetype i = 0; i < m_completeClips.size(); ++i) {
        const CompleteClip& row = *m_completeClips.at(i);
        const double h = std::trunc(determineRowHeight(row));
        // A row that does not fit what is left starts the next page; one taller than a whole page
        // starts on a page without rows where it is, and goes on over the next.
        if (left < h && !(h > room && pageIsEmpty()))
            startPage(page + 1);

        RowLayout layout;
        layout.row = i;
        // A run of one shot's rows shows its slate once, also across a page break.
        const QString slates = slatesOf(row);
        layout.showSlate = slates != previousSlates;
        previousSlates = slates;
        const Clip* clip = row.clip().get();
        const QString roll = clip ? text(clip->soundRoll()) : QString();
        // A page break above has already emptied pageRolls, so a roll seen on the page before is
        // circled again here.
        if (!roll.isEmpty() && !pageRolls.contains(roll)) {
            pageRolls.insert(roll);
            layout.soundRollOval = true;
        }
        cells.fill(layout, row);
        if (layout.showSlate && row.shot())
            layout.description = text(row.shot()->description());
        layout.comments = commentsText(row);
        // One clip can become several entries, so the index of its first is kept before placing:
        // with 7 entries so far, 7 is the row itself and 8 onwards are its further pieces.
        const qsizetype first = qsizetype(m_layouts.size());
        // A break inside a tall row also goes through startPage and empties pageRolls; as the
        // further pieces mark no roll, the next row with that roll gets the circle on the new
        // page.
        placeRow(m_layouts, layout, h, 236, commentsWidth, room, page, y, left, [&] { startPage(page + 1); });
        // A piece that goes on shows its slate again and marks no roll.
        for (size_t k = size_t(first) + 1; k < m_layouts.size(); ++k) {
            m_layouts[k].showSlate = true;
            m_layouts[k].soundRollOval = false;
        }
    }
    finishPages();
}

void ReportWildTracks::addHeaderForPage(QPainter& painter, int p, const QRectF& r) const
{
    addHeaderPieces(painter, p, r, false);
    const QRectF band = rectForColumnHeadings(p);
    if (!band.intersects(r))
        return;
    drawColumnHeadings(painter, band, columns, 12);
}

void ReportWildTracks::drawRow(QPainter& painter, const CompleteClip& row, const RowLayout& layout) const
{
    const double L = printInfo().left;
    const double y = layout.y;
    const double h = layout.height;
    // These are the edges of the entries in columns, such as 330 + 30 = 360, so the two lists must
    // change together.
    static constexpr double verticals[] = {0, 54, 294, 330, 360, 390, 540};
    drawRowRules(painter, y, h, verticals);
    if (layout.showSlate) {
        const QString slates = slatesOf(row);
        drawShrunk(painter, slates, slates, 50, QRectF(L + 2, y + 2, 50, 15), Qt::AlignHCenter);
        drawText(painter, layout.description, QRectF(L + 56, y + 2, 236, h), 10);
    }
    drawTakeTimeAndComments(painter, layout, L + 332, L + 332, commentsWidth);
    // A piece that goes on stops here, so neither the roll nor the "?" for a missing one is
    // printed again.
    if (layout.continued)
        return;
    // The roll sits in the middle of its circle, drawn or not.
    const QRectF oval(L + 295, y + 2, 34, 15);
    const QString roll = row.clip() ? text(row.clip()->soundRoll()) : QString();
    if (!roll.isEmpty()) {
        drawInMark(painter, roll, oval, shrinkFontSize(roll, 32),
                   layout.soundRollOval ? MarkShape::Oval : MarkShape::None);
        if (layout.soundRollOval)
            strokeOval(painter, oval, Qt::black);
    } else {
        drawInMark(painter, QStringLiteral("?"), oval, 10, MarkShape::None);
    }
}

void ReportWildTracks::drawRect(QPainter& painter, const QRectF& rect)
{
    const int p = pageIndexForRect(rect);
    addHeaderForPage(painter, p, rect);
    const auto [first, count] = rowsOfPage(p);
    // i counts entries, not clips: a tall row can have several, so the clip is looked up through
    // layout.row.
    for (qsizetype i = first; i < first + count; ++i) {
        const RowLayout& layout = m_layouts.at(size_t(i));
        if (QRectF(printInfo().left, layout.y, tableWidth, layout.height).intersects(rect))
            drawRow(painter, *m_completeClips.at(layout.row), layout);
    }
    addFooter(painter, p, rect);
}
