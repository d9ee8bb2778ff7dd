/*
 * Splits a day's notes into page-sized parts and draws them, and filters and marks the rows of a
 * log. layOut measures and cuts the text once and fills two parallel lists, strings and
 * rectangles, indexed by page minus m_firstPage. Drawing and rectangle lookups read those lists,
 * so layOut has to run first. The two free functions work on a log's row list and don't touch the
 * notes.
 */
#include "reports/logs/DailyLogNotes.h"

#include "Shared_Classes/Database_Classes/CameraRoll.h"
#include "Shared_Classes/Database_Classes/Clip.h"
#include "platform/print/ReportFonts.h"
#include "platform/print/TextMetrics.h"
#include "queries/CompleteClip.h"
#include "store/Production.h"

#include <QSet>

#include <cmath>

void DailyLogNotes::layOut(const QString& notes, qint64 firstPage, double topOffset,
                           const PrintInfo& printInfo)
{
    m_parts.clear();
    m_rects.clear();
    m_firstPage = firstPage;
    const QFont font = ReportFonts::helvetica(10);
    QString remaining = notes;
    for (qint64 p = firstPage; !remaining.isEmpty(); ++p) {
        // With height 792, margins of 36, offset 57 and page 2, y0 is 1584 + 36 + 57 = 1677,
        // bottom is 2376 - 76 = 2300 and room is 623.
        const double y0 = std::trunc(printInfo.height * double(p) + printInfo.top) + topOffset;
        const double bottom = printInfo.height * double(p + 1) - printInfo.bottom - 40;
        const double room = bottom - y0;
        const float whole = TextMetrics::heightForWidth(remaining, float(width), font);
        if (y0 + whole < bottom) {
            m_parts.append(remaining);
            m_rects.append(QRectF(printInfo.left + 3, y0, width, whole));
            break;
        }
        // At least one character is taken even when nothing fits, so the text shrinks on each pass
        // and the loop ends.
        const qsizetype length =
            std::max<qsizetype>(1, TextMetrics::splitText(remaining, float(room), float(width), font).length);
        m_parts.append(remaining.left(length));
        m_rects.append(QRectF(printInfo.left + 3, y0, width, room));
        remaining = carriedText(remaining.mid(length));
    }
}

QString DailyLogNotes::carriedText(const QString& rest)
{
    qsizetype start = 0;
    while (start < rest.size() && (rest.at(start) == u'\n' || rest.at(start) == u' '))
        ++start;
    return rest.mid(start);
}

QRectF DailyLogNotes::rectForPart(qint64 p) const
{
    const qint64 index = p - m_firstPage;
    return index >= 0 && index < m_rects.size() ? m_rects.at(index) : QRectF();
}

void DailyLogNotes::draw(QPainter& painter, qint64 p, const QRectF& r) const
{
    const qint64 index = p - m_firstPage;
    if (index < 0 || index >= m_parts.size() || !m_rects.at(index).intersects(r))
        return;
    // Needs the font that layOut measured with, or the text would no longer match its rectangle.
    TextMetrics::drawInRect(painter, m_parts.at(index), m_rects.at(index), ReportFonts::helvetica(10));
}

QList<RollMarks> firstRowsOfRolls(const QList<std::shared_ptr<CompleteClip>>& rows)
{
    QList<RollMarks> marks;
    marks.reserve(rows.size());
    QSet<qint64> cameraRolls;
    QSet<QString> soundRolls;
    // One mark is added per row, at the row's index. Camera roll ids 7, 7, 9, 7 mark the first and
    // third rows.
    for (const auto& row : rows) {
        RollMarks mark;
        if (row->cameraRoll() && !cameraRolls.contains(row->cameraRoll()->cameraRollID())) {
            cameraRolls.insert(row->cameraRoll()->cameraRollID());
            mark.cameraRoll = true;
        }
        const QString sound = row->clip() ? row->clip()->soundRoll().value_or(QString()) : QString();
        if (!sound.isEmpty() && !soundRolls.contains(sound)) {
            soundRolls.insert(sound);
            mark.soundRoll = true;
        }
        marks.append(mark);
    }
    return marks;
}

void keepCircledRows(Production& production, QList<std::shared_ptr<CompleteClip>>& rows)
{
    QList<std::shared_ptr<CompleteClip>> kept;
    QList<std::shared_ptr<CompleteClip>> dropped;
    for (const auto& row : rows) {
        const bool circled =
            row->clip() && row->clip()->clipStatus().value_or(QString()) == QLatin1String("Circle");
        (circled ? kept : dropped).append(row);
    }
    // Just the dropped rows are released; the kept ones stay retained for the caller.
    production.releaseCompleteClips(dropped, false);
    rows = kept;
}
