/*
 * Gives printed reports their page geometry, header, footer and small drawing helpers. Page p is a
 * band of one tall view, so a header rectangle is the margins plus p paper heights, and the
 * header, rule and footer functions paint a piece only when its rectangle meets the area being
 * drawn. The shoot day, version and page count start out empty or zero; a report sets them through
 * the protected setters before it is painted. Text sizes are worked out first, by shrinkFontSize
 * or sizeInMark, and the text is then drawn in Helvetica through TextMetrics.
 */
#include "reports/ReportView.h"

#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "platform/core/UserDefaults.h"
#include "platform/print/ReportFonts.h"
#include "platform/print/TextMetrics.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/Utilities.h"

#include <QDate>
#include <QHash>
#include <QImage>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <cmath>

ReportView::ReportView(Production* production, const PrintInfo& printInfo)
    : m_production(production), m_printInfo(printInfo)
{
    // The base constructor runs before a report's own, so the fonts are loaded by the time that
    // one measures its rows.
    ReportFonts::ensureLoaded();
    if (m_production)
        m_supervisorLine = m_production->scriptSupervisorInfo();
}

ReportView::~ReportView() = default;

QRectF ReportView::rectForPage(qint64 n) const
{
    // Page numbers count from 1 here, unlike the p of the other rectangles: on Letter, page 3
    // starts at 792 * 2 = 1584.
    return {0, m_printInfo.height * double(n - 1), m_printInfo.width, m_printInfo.height};
}

QRectF ReportView::rectForReportTitle(int p) const
{
    const PrintInfo& i = m_printInfo;
    // The left margin comes off both sides, so a centred title stands on the middle of the paper
    // even when the right margin differs.
    return {i.left, i.top + i.height * p, i.width - 2 * i.left, 20};
}

QRectF ReportView::rectForDate(int p) const
{
    const PrintInfo& i = m_printInfo;
    return {i.left, i.top + i.height * p, 100, 20};
}

QRectF ReportView::rectForScreenPlayTitle(int p) const
{
    const PrintInfo& i = m_printInfo;
    return {i.left, i.top + i.height * p + 20, i.width - 2 * i.left, 20};
}

QRectF ReportView::rectForShootDay(int p) const
{
    const PrintInfo& i = m_printInfo;
    // Placed from the right edge by the left margin: on Letter with a left margin of 36, x is 612
    // - 36 - 90 = 486.
    return {i.width - i.left - 90, i.top + i.height * p, 100, 20};
}

QRectF ReportView::rectForColumnHeadings(int p) const
{
    const PrintInfo& i = m_printInfo;
    return {i.left, i.top + i.height * p + 40, i.width - 2 * i.left, 12};
}

QRectF ReportView::rectForRevisionTitle(int p) const
{
    const PrintInfo& i = m_printInfo;
    return {i.left, i.top + i.height * p + 40, i.width - 2 * i.left, 15};
}

QRectF ReportView::rectForColumnHeadingsBelowRevision(int p) const
{
    const PrintInfo& i = m_printInfo;
    return {i.left, i.top + i.height * p + 55, i.width - 2 * i.left, 12};
}

double ReportView::ruleYBelowRevision(int p) const
{
    // 67 is the 55 points down to the headings plus their height of 12, so the rule runs along
    // their bottom edge.
    return rectForReportTitle(p).y() + 67;
}

QRectF ReportView::rectForLine(float y) const
{
    const PrintInfo& i = m_printInfo;
    return {i.left, double(y), i.width - i.right, 3};
}

QRectF ReportView::rectForReportPageNumber(int p) const
{
    const PrintInfo& i = m_printInfo;
    // The footer reaches 10 points into the bottom margin: on Letter with a bottom margin of 36,
    // page 0 has it from 726 to 766, and the margin begins at 756.
    return {i.left, i.height * (p + 1) - i.bottom - 30, i.width - 2 * i.left, 40};
}

int ReportView::pageIndexForRect(const QRectF& rect) const
{
    // A y computed as height * p can divide back to a hair under p, and floor would then answer
    // the page before; the small addition prevents that.
    return int(std::floor(rect.y() / m_printInfo.height + 1e-6));
}

void ReportView::drawText(QPainter& painter, const QString& text, const QRectF& rect, double size,
                          Qt::Alignment alignment, bool bold)
{
    TextMetrics::drawInRect(painter, text, rect, ReportFonts::helvetica(size, bold), alignment);
}

void ReportView::drawHeading(QPainter& painter, const QString& text, const QRectF& cell, bool centred)
{
    TextMetrics::drawInRect(painter, text, cell, ReportFonts::helvetica(8),
                            centred ? Qt::AlignHCenter : Qt::AlignLeft, true);
}

void ReportView::drawShrunk(QPainter& painter, const QString& text, const QString& measured, int limit,
                            const QRectF& rect, Qt::Alignment alignment)
{
    // The size comes from measured, not from the text drawn, so the two may differ and the caller
    // must pass a string that stands for the width needed.
    TextMetrics::drawInRect(painter, text, rect, ReportFonts::helvetica(shrinkFontSize(measured, limit)),
                            alignment, true);
}

void ReportView::strokeLine(QPainter& painter, QPointF from, QPointF to, const QColor& color, double width)
{
    painter.save();
    // The flat cap ends the line exactly at its two points; Qt's default square cap would run half
    // the width past each.
    painter.setPen(QPen(color, width, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(from, to);
    painter.restore();
}

namespace
{

// A 1-point stroke is centred on its path: half a point in from the rectangle keeps it inside.
QRectF strokePath(const QRectF& rect)
{
    return rect.adjusted(0.5, 0.5, -0.5, -0.5);
}

} // namespace

void ReportView::strokeOval(QPainter& painter, const QRectF& rect, const QColor& color)
{
    // markInCell answers an empty rectangle when a mark has no room in its cell, and then nothing
    // is stroked.
    if (rect.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 1));
    // A brush left on the painter would otherwise fill the oval and cover a number drawn before
    // it.
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(strokePath(rect));
    painter.restore();
}

void ReportView::strokeRect(QPainter& painter, const QRectF& rect, const QColor& color)
{
    if (rect.isEmpty())
        return;
    painter.save();
    painter.setPen(QPen(color, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(strokePath(rect));
    painter.restore();
}

double ReportView::tableRight(double columnsWidth) const
{
    // On Letter with margins of 36, columns 500 wide end at the margin, 576, while columns 560
    // wide push the border out to 36 + 560 = 596.
    return std::max(m_printInfo.width - m_printInfo.right, m_printInfo.left + columnsWidth);
}

QRectF ReportView::markInCell(const QRectF& mark, const QRectF& cell)
{
    // A cell no more than 2 points wide or high has no inside left once a point is taken off every
    // side, so its mark comes back empty.
    const QRectF inside = cell.adjusted(1, 1, -1, -1);
    return inside.isValid() ? mark.intersected(inside) : QRectF();
}

int ReportView::sizeInMark(const QString& text, const QRectF& mark, int size, MarkShape shape)
{
    // Without a drawn mark there is no stroke to keep clear of, so the size passes through
    // unchanged.
    if (shape == MarkShape::None || text.isEmpty())
        return size;
    return TextMetrics::fittedInMark(text, mark, shape == MarkShape::Oval, ReportFonts::helvetica(size), 0.5,
                                     5)
        .pointSize();
}

void ReportView::drawInMark(QPainter& painter, const QString& text, const QRectF& mark, int size,
                            MarkShape shape)
{
    TextMetrics::drawCentredOnCaps(painter, text, mark,
                                   ReportFonts::helvetica(sizeInMark(text, mark, size, shape)));
}

void ReportView::addReportTitle(QPainter& painter, const QRectF& rect) const
{
    drawText(painter, reportTitle(), rect, 15, Qt::AlignHCenter, true);
}

void ReportView::addScreenPlayTitle(QPainter& painter, const QRectF& rect) const
{
    drawText(painter, m_production ? m_production->movieTitle().value_or(QString()) : QString(), rect, 15,
             Qt::AlignHCenter, true);
}

void ReportView::addReportDate(QPainter& painter, const QRectF& rect) const
{
    // The date is that of the drawing, in the short form of the default locale; the day's own
    // shoot date is drawn by addShootDay.
    drawText(painter, QLocale().toString(QDate::currentDate(), QLocale::ShortFormat), rect, 10);
}

void ReportView::addShootDay(QPainter& painter, const QRectF& rect, bool boldLabels) const
{
    if (!m_shootDay)
        return;
    const qreal x = rect.x();
    const qreal y = rect.y();
    const QString unit = m_production && m_production->pickLists()
                             ? m_production->pickLists()->unitDescriptionForID(m_shootDay->unitID())
                             : QString();
    const ShootDayBlock block = shootDayBlock();
    if (block.dayLabel)
        drawText(painter, QStringLiteral("Day: "), QRectF(x, y, 40, 20), 10, Qt::AlignLeft, boldLabels);
    const QString title = m_shootDay->title().value_or(QString());
    // A day titled "12" in a unit named "Main" reads "12 - Main", or "12 - All Units" for the
    // whole group. The text starts at x + 30 whether or not the "Day: " label is drawn.
    const QString label = block.allUnits ? QString(title + QLatin1String(" - All Units"))
                                         : QString(title + QLatin1String(" - ") + unit);
    drawText(painter, label, QRectF(x + 30, y, 100, 20), 10);
    drawText(painter, QStringLiteral("Date:"), QRectF(x, y + 20, 40, 20), 10, Qt::AlignLeft, boldLabels);
    drawText(painter,
             Utilities::localizedShortDateStringForDays(1, m_shootDay->shootDate().value_or(QString())),
             QRectF(x + 30, y + 20, 70, 20), 10);
}

namespace
{

// The badge pictures, each read once: every footer draws the same image, which a PDF then holds
// once for all its pages.
const QImage& badgeImage(const QString& resource)
{
    static QHash<QString, QImage> images;
    auto it = images.constFind(resource);
    if (it == images.constEnd())
        it = images.insert(resource, QImage(resource));
    // A picture that fails to load is kept as a null image and not read again. The reference is
    // into the hash, where a later insert may move the entries, so use it before asking for
    // another badge.
    return *it;
}

} // namespace

QString ReportView::badgeResource(const QString& userStatus)
{
    // The match is exact and minds capitals: "Trained" or an empty status gets the logo.
    if (userStatus == QLatin1String("TRAINED"))
        return QStringLiteral(":/reports/Corvina_Trained.jpg");
    if (userStatus == QLatin1String("CERTIFIED"))
        return QStringLiteral(":/reports/Corvina_Certified.jpg");
    return QStringLiteral(":/reports/Corvina_logo1.jpeg");
}

void ReportView::drawBadge(QPainter& painter, double y) const
{
    // The status is read at each drawing, unlike the supervisor line, which stays as it was when
    // the report was made.
    const QImage& badge =
        badgeImage(badgeResource(UserDefaults::string(QStringLiteral("vrkCorvinaUserStatus"))));
    if (!badge.isNull()) {
        painter.save();
        // Source mode replaces the pixels underneath instead of blending with them; save and
        // restore keep it from affecting what is drawn next.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QRectF(m_printInfo.left, y, 45, 35), badge);
        painter.restore();
    }
}

void ReportView::addReportPageNumber(QPainter& painter, const QRectF& rect, int p) const
{
    // Taking 45 points off both sides keeps the line centred and clear of the badge, which is 45
    // wide.
    drawText(painter, m_supervisorLine, QRectF(rect.x() + 45, rect.y(), rect.width() - 90, rect.height()), 10,
             Qt::AlignHCenter);
    drawBadge(painter, rect.y());
    // The total is whatever setPageCount last stored, so the layout must be finished before a
    // footer is drawn; until then it is 0.
    drawText(painter, QStringLiteral("Page %1 of %2").arg(p + 1).arg(m_pageCount),
             QRectF(rect.x(), rect.y() + 12, rect.width(), rect.height()), 10, Qt::AlignHCenter);
}

void ReportView::addSupervisorFooter(QPainter& painter, const QRectF& rect) const
{
    drawText(painter, m_supervisorLine,
             QRectF(rect.x() + 45, rect.y() + 12, rect.width() - 90, rect.height()), 10, Qt::AlignHCenter);
    drawBadge(painter, rect.y());
}

QSizeF ReportView::photoSize(QSize image)
{
    const double w0 = image.width();
    const double h0 = image.height();
    // A null image has no width or height; the empty size returned here also keeps the divisions
    // below from dividing by zero.
    if (w0 <= 0 || h0 <= 0)
        return {};
    // A portrait photo of 3000 x 4000 becomes 67.5 x 90.
    if (w0 < h0)
        return {90 * w0 / h0, 90};
    // A 4000 x 3000 photo would be 101.25 high at 135 wide, so the width steps down to 120, where
    // the height is 90. A 1920 x 1080 photo keeps 135, and a square one ends at 90 x 90.
    double width = 135;
    while (width > 1 && width * h0 / w0 > 90)
        width -= 1;
    return {width, width * h0 / w0};
}

void ReportView::addHeaderPieces(QPainter& painter, int p, const QRectF& r, bool withShootDay) const
{
    if (rectForReportTitle(p).intersects(r))
        addReportTitle(painter, rectForReportTitle(p));
    if (rectForDate(p).intersects(r))
        addReportDate(painter, rectForDate(p));
    if (rectForScreenPlayTitle(p).intersects(r))
        addScreenPlayTitle(painter, rectForScreenPlayTitle(p));
    // rectForShootDay is virtual, so a report that moves the block has it both tested and drawn at
    // the new place.
    if (withShootDay && rectForShootDay(p).intersects(r))
        addShootDay(painter, rectForShootDay(p));
}

void ReportView::addRule(QPainter& painter, int p, const QRectF& r) const
{
    // 52 is the 40 points down to the column headings plus their 12; a report with a revision line
    // needs ruleYBelowRevision instead.
    const double y = rectForReportTitle(p).y() + 52;
    if (rectForLine(float(y)).intersects(r))
        strokeLine(painter, QPointF(m_printInfo.left, y), QPointF(m_printInfo.width - m_printInfo.right, y),
                   Qt::black, 2);
}

void ReportView::addFooter(QPainter& painter, int p, const QRectF& r) const
{
    if (rectForReportPageNumber(p).intersects(r))
        addReportPageNumber(painter, rectForReportPageNumber(p), p);
}

QString ReportView::dailyTitle(const QString& plain) const
{
    return m_version >= 1 ? plain + QLatin1String(" (REVISED)") : plain;
}

int ReportView::shrinkFontSize(const QString& text, int limit, int startSize, bool bold)
{
    // A start size below 5 is raised to 5, which keeps the bounds of the clamp below in order;
    // std::clamp is undefined when the lower bound exceeds the upper.
    const int largest = std::max(startSize, 5);
    constexpr int smallest = 5;
    const auto fitted =
        TextMetrics::fitFontSizeForTextFieldWithFont(text, ReportFonts::helvetica(largest, bold), limit);
    // When no fitted font is answered, the text keeps the largest size, so it may be wider than
    // the limit.
    const int size = fitted ? fitted->pointSize() : largest;
    return std::clamp(size, smallest, largest);
}
