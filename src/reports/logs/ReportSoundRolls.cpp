/*
 * Lays out and paints a production's clips grouped by sound roll. The constructor loads and sorts
 * the clips, then layOut turns them into rows and roll headings with fixed positions, which
 * drawRect later picks out by page and paints. Clips of one roll must stand next to each other
 * before layOut runs, as it notices a new roll only by comparing neighbours. Positions run on
 * through all pages in one tall coordinate space, so a row is tested against the asked rectangle
 * and drawn without any shift.
 */
#include "reports/logs/ReportSoundRolls.h"

#include "Shared_Classes/Database_Classes/CameraSetting.h"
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

#include <algorithm>
#include <cmath>

namespace
{

QString text(const std::optional<QString>& value)
{
    return value.value_or(QString());
}

// A row without a clip and a clip without a sound roll both give an empty string, so they count as
// the same roll.
QString soundRollOf(const CompleteClip& row)
{
    return row.clip() ? text(row.clip()->soundRoll()) : QString();
}

// The table's columns, as offsets from the left margin.
constexpr ClipRowTable::Column columns[] = {
    {"TIMECODEIN", 0, 60}, {"TIMECODEOUT", 60, 60}, {"SLATE", 120, 40},     {"DESCRIPTION", 160, 160},
    {"TAKE", 320, 30},     {"TIME", 350, 30},       {"COMMENTS", 380, 160},
};

constexpr double rollHeadingHeight = 15;

} // namespace

ReportSoundRolls::ReportSoundRolls(Production* production, const PrintInfo& printInfo)
    : ClipRowTable(production, printInfo)
{
    // Zero stands where the timecode log passes its shoot day's ID, since this log covers the
    // whole production. Without a production the list stays empty and layOut still sets up page 0.
    if (production) {
        production->retainCompleteClips(m_completeClips, 0, QString(), false, 0);
        record::stableSort(m_completeClips, &CompleteClip::sortBySoundRoll);
    }
    layOut();
}

ReportSoundRolls::~ReportSoundRolls() = default;

QString ReportSoundRolls::reportTitle() const
{
    return QStringLiteral("SOUND ROLLS");
}

double ReportSoundRolls::pageRoom() const
{
    const PrintInfo& i = printInfo();
    // Rows start 57 points under the top margin, so 55 of the 112 taken off here stay free above
    // the bottom margin. A 792 point page with margins of 36 leaves 608.
    return std::trunc(i.height - i.top - i.bottom - 112);
}

QString ReportSoundRolls::commentsText(const CompleteClip& row) const
{
    const Clip* clip = row.clip().get();
    if (!clip)
        return QString();
    QString comments;
    // A type ID below 1 adds no type text, so a clip with nothing but the select comments "good"
    // reads "-good".
    if (clip->selectTypeID() >= 1 && production() && production()->pickLists())
        comments = production()->pickLists()->selectTypeDescriptionForID(clip->selectTypeID());
    const QString select = text(clip->selectComments());
    if (!select.isEmpty())
        comments += QLatin1Char('-') + select;
    return comments;
}

double ReportSoundRolls::determineRowHeight(const CompleteClip& row) const
{
    const QFont font = ReportFonts::helvetica(10);
    double h = 18;
    // 156 is the 160 point column less 2 points at either side. drawRow and placeRow use the same
    // width, and a height measured at another one would not match the drawn text.
    const QString description =
        row.cameraSetting() ? text(row.cameraSetting()->editorDescription()) : QString();
    // The texts stand 2 points below the row's top line and keep 2 points above its bottom line.
    if (!description.isEmpty())
        h = std::max(18.0, 4 + double(TextMetrics::heightForWidth(description, 156, font)));
    const QString comments = commentsText(row);
    if (!comments.isEmpty())
        h = std::max(h, 4 + double(TextMetrics::heightForWidth(comments, 156, font)));
    return h;
}

void ReportSoundRolls::layOut()
{
    const PrintInfo& info = printInfo();
    const double room = pageRoom();
    int page = 0;
    double y = 0;
    double left = 0;
    // With 792 point pages and a top margin of 36, page 1 has its first y at 828 + 57 = 885.
    // startPageRows gets the index that the next row will take in m_layouts, so this has to run
    // before that row is placed.
    const auto startPage = [&](int p) {
        page = p;
        y = std::trunc(info.top + info.height * p) + 57;
        left = room;
        startPageRows(qsizetype(m_layouts.size()));
    };
    const auto addHeading = [&](const QString& roll) {
        m_headings.push_back({page, y, roll});
        y += rollHeadingHeight;
        left -= rollHeadingHeight;
    };

    TakeCells cells(RunMark::Before);
    m_layouts.reserve(size_t(m_completeClips.size()));
    startPage(0);
    for (qsizetype i = 0; i < m_completeClips.size(); ++i) {
        const CompleteClip& row = *m_completeClips.at(i);
        const QString roll = soundRollOf(row);
        if (i == 0) {
            // A new roll leaves the rest of the page blank, however much room is left.
            addHeading(roll);
        } else if (roll != soundRollOf(*m_completeClips.at(i - 1))) {
            startPage(page + 1);
            addHeading(roll);
        }
        const double h = std::trunc(determineRowHeight(row));
        // A row that does not fit what is left starts the next page; one taller than a whole page
        // starts on a page without rows where it is, and goes on over the next.
        if (left < h && !(h > room && pageIsEmpty()))
            startPage(page + 1);

        RowLayout layout;
        layout.row = i;
        cells.fill(layout, row);
        layout.description = row.cameraSetting() ? text(row.cameraSetting()->editorDescription()) : QString();
        layout.comments = commentsText(row);
        // Nothing after this call moves y or left on, so placeRow does that itself. The callback
        // lets it open further pages for a row that has to be split.
        placeRow(m_layouts, layout, h, 156, 156, room, page, y, left, [&] { startPage(page + 1); });
    }
    finishPages();
}

void ReportSoundRolls::addHeaderForPage(QPainter& painter, int p, const QRectF& r) const
{
    addHeaderPieces(painter, p, r, false);
    addRule(painter, p, r);
    const QRectF band = rectForColumnHeadings(p);
    if (!band.intersects(r))
        return;
    drawColumnHeadings(painter, band, columns, band.height());
}

void ReportSoundRolls::addSoundRoll(QPainter& painter, const QString& roll, double y, const QRectF& r,
                                    bool continued) const
{
    Q_UNUSED(continued);
    const double L = printInfo().left;
    const QRectF heading(L, y, 100, rollHeadingHeight);
    if (!heading.intersects(r))
        return;
    drawText(painter, LocalizedStrings::text("SOUNDROLL") + QLatin1Char(':'), heading, 10, Qt::AlignLeft,
             true);
    drawShrunk(painter, roll, roll, 60, QRectF(L + 60, y, 60, rollHeadingHeight), Qt::AlignLeft);
}

void ReportSoundRolls::drawRow(QPainter& painter, const CompleteClip& row, const RowLayout& layout) const
{
    const double L = printInfo().left;
    const double y = layout.y;
    const double h = layout.height;
    // These offsets repeat the column edges of the table above (description: 160 + 160 = 320), so
    // both must change together.
    static constexpr double verticals[] = {0, 60, 120, 160, 320, 350, 380, 540};
    drawRowRules(painter, y, h, verticals);
    const Clip* clip = row.clip().get();
    if (clip && !layout.continued) {
        drawText(painter, text(clip->timeCodeIn()), QRectF(L + 2, y + 2, 56, 15), 10, Qt::AlignHCenter);
        drawText(painter, text(clip->timeCodeOut()), QRectF(L + 62, y + 2, 56, 15), 10, Qt::AlignHCenter);
    }
    const QString slates = row.shot() ? text(row.shot()->slates()) : QString();
    drawShrunk(painter, slates, slates, 36, QRectF(L + 122, y + 2, 36, 15), Qt::AlignHCenter);
    drawText(painter, layout.description, QRectF(L + 162, y + 2, 156, h), 10);
    drawTakeTimeAndComments(painter, layout, L + 322, L + 323, 156);
}

void ReportSoundRolls::drawRect(QPainter& painter, const QRectF& rect)
{
    const int p = pageIndexForRect(rect);
    addHeaderForPage(painter, p, rect);
    // A page has at most one heading, at its top.
    const auto heading = std::lower_bound(m_headings.begin(), m_headings.end(), p,
                                          [](const RollHeading& h, int page) { return h.page < page; });
    // The search needs the headings in page order, which is how layOut adds them. It may return a
    // heading of a later page, hence the page test for pages that only carry a roll on.
    if (heading != m_headings.end() && heading->page == p)
        addSoundRoll(painter, heading->roll, heading->y, rect, false);
    const auto [first, count] = rowsOfPage(p);
    for (qsizetype i = first; i < first + count; ++i) {
        const RowLayout& layout = m_layouts.at(size_t(i));
        if (QRectF(printInfo().left, layout.y, tableWidth, layout.height).intersects(rect))
            drawRow(painter, *m_completeClips.at(layout.row), layout);
    }
    addFooter(painter, p, rect);
}
