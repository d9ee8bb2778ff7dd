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
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/RecordSort.h"
#include "store/Toolkit.h"

#include <QPainter>

#include <cmath>

namespace
{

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
    if (production())
        production()->releaseCompleteClips(m_editorLog, false);
    m_editorLog.clear();
}

QString ReportEditorLogRed::reportTitle() const
{
    return dailyTitle(QStringLiteral("DAILY EDITOR'S LOG"));
}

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

void ReportEditorLogRed::layOut()
{
    const PrintInfo& info = printInfo();
    const float room = float(info.height - info.top - info.bottom - 52 - 40 - 25);
    const QStringList takeTexts = takeNumbersWithRuns(m_editorLog);
    const QList<RollMarks> marks = firstRowsOfRolls(m_editorLog);
    qint64 pages = 1;
    float y = float(info.top + 57);
    float left = room;
    m_layouts.clear();
    m_pageRows.assign(1, {0, 0});
    for (qsizetype i = 0; i < m_editorLog.size(); ++i) {
        CompleteClip& row = *m_editorLog.at(i);
        const float h = determineRowHeight(row);
        if (h > left) {
            const qint64 n = pages++;
            y = float(double(n) * info.height + info.top + 57);
            left = room;
            m_pageRows.push_back({i, 0});
        }
        RowLayout layout;
        layout.page = int(pages - 1);
        layout.rect =
            QRectF(std::trunc(info.left), std::trunc(y), info.width - info.left - info.right, std::trunc(h));
        layout.takeText = takeTexts.at(i);
        layout.vfx = row.cameraSetting() && row.cameraSetting()->vfxFlag() == 1;
        layout.cameraRollOval = marks.at(i).cameraRoll;
        layout.soundRollOval = marks.at(i).soundRoll;
        m_layouts.push_back(layout);
        ++m_pageRows.back().second;
        row.setReportRect(QRectF(info.left, y, info.width - info.left - info.right, h));
        left -= h;
        y += h;
    }
    m_notes.layOut(m_allEditorNotes, pages, 54, info);
    setPageCount(pages + m_notes.parts().size());
}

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
    static const double verticals[] = {0, 52, 92, 125, 270, 300, 330, 360, 540};
    for (const double x : verticals)
        strokeLine(painter, QPointF(L + x, y), QPointF(L + x, y + h), Qt::black);

    // The cell between the grid lines at these offsets, for the marks drawn in it.
    const auto cell = [&](double from, double to) { return QRectF(L + from, y, to - from, h); };
    const Clip* clip = row.clip().get();
    drawText(painter, clip ? text(clip->clipNumber()) : QString(), QRectF(L + 2, y + 2, 48, 15), 10);
    const QString slates = row.shot() ? text(row.shot()->slates()) : QString();
    drawText(painter, slates, QRectF(L + 54, y + 2, 36, 15), shrinkFontSize(slates, 35));
    drawText(painter, layout.vfx ? layout.takeText + QLatin1Char('*') : layout.takeText,
             QRectF(L + 94, y + 2, 29, 30), 10, Qt::AlignHCenter);
    const QString status = clip ? text(clip->clipStatus()) : QString();
    if (status == QLatin1String("Circle"))
        strokeOval(painter, markInCell(QRectF(L + 93, y + 2, 31, 14), cell(92, 125)), Qt::black);
    else if (status == QLatin1String("Hold"))
        strokeRect(painter, markInCell(QRectF(L + 94, y + 2, 29, 14), cell(92, 125)), Qt::black);
    drawText(painter, descriptionText(row), QRectF(L + 127, y + 2, 143, h), 10);

    if (clip && clip->cameraRollID() != 0 && row.cameraRoll()) {
        const QString roll = text(row.cameraRoll()->rollNumber());
        drawShrunk(painter, roll, roll, 32, QRectF(L + 272, y + 2, 26, 12), Qt::AlignHCenter);
        if (layout.cameraRollOval)
            strokeOval(painter, markInCell(QRectF(L + 271, y + 1, 28, 16), cell(270, 300)), Qt::black);
    } else {
        // A roll key without its roll record shows "?", like a clip without a roll.
        const bool wild = clip_texts::isWildTrack(row) && !(clip && clip->cameraRollID() != 0);
        drawText(painter, wild ? QStringLiteral("n/a") : QStringLiteral("?"), QRectF(L + 272, y + 2, 26, 15),
                 10, Qt::AlignHCenter);
    }
    const QString sound = clip ? text(clip->soundRoll()) : QString();
    if (!sound.isEmpty()) {
        drawShrunk(painter, sound, sound, 34, QRectF(L + 302, y + 2, 28, 12), Qt::AlignHCenter);
        if (layout.soundRollOval)
            strokeOval(painter, markInCell(QRectF(L + 301, y + 1, 28, 16), cell(300, 330)), Qt::black);
    } else {
        drawText(painter, QStringLiteral("?"), QRectF(L + 302, y + 2, 26, 15), 10, Qt::AlignHCenter);
    }
    if (status == QLatin1String("Ignore"))
        drawText(painter, QStringLiteral("Cut"), QRectF(L + 332, y + 2, 26, 15), 10, Qt::AlignHCenter);
    else if (clip)
        drawText(painter, Toolkit::stringWithMinSec(qint64(clip->recordedTime())),
                 QRectF(L + 332, y + 2, 26, 15), 10, Qt::AlignRight);
    drawText(painter, clip_texts::comments(row, production() ? production()->pickLists() : nullptr),
             QRectF(L + 362, y + 2, 176, h), 10);
}

void ReportEditorLogRed::drawRect(QPainter& painter, const QRectF& rect)
{
    const int p = pageIndexForRect(rect);
    const bool notesPage = m_notes.isNotesPage(p);
    addHeaderForPage(painter, p, rect, !notesPage);
    if (!notesPage) {
        const std::optional<double> vfxBottom =
            drawPageRows(m_layouts, m_pageRows, p, rect,
                         [&](qsizetype i) { drawRow(painter, *m_editorLog.at(i), m_layouts.at(size_t(i))); });
        if (vfxBottom)
            drawText(painter, QStringLiteral("* - VFX shot"),
                     QRectF(printInfo().left + 101, *vfxBottom, 100, 12), 10);
    }
    m_notes.draw(painter, p, rect);
    addFooter(painter, p, rect);
}
