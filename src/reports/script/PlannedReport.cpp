/*
 * Keeps a laid-out report as pages of placed items and paints from that plan. A subclass starts a
 * page, places items, which land on the page started last, and ends with finishPlan, which adds
 * the footers and sets the page count. Placing reads the plan's last element, so a page has to be
 * started first. Painting and tag lookup read the plan without changing it.
 */
#include "reports/script/PlannedReport.h"

#include "platform/print/ReportFonts.h"
#include "platform/print/TextMetrics.h"
#include "store/Production.h"

#include <QDate>
#include <QLocale>
#include <QPainter>

#include <algorithm>

PlannedReport::PlannedReport(Production* production, const PrintInfo& printInfo)
    : ReportView(production, printInfo)
{
}

void PlannedReport::drawRect(QPainter& painter, const QRectF& rect)
{
    // The plan counts pages from 0 and rectForPage from 1, so index 0 asks for page 1.
    for (int p = 0; p < int(m_plan.size()); ++p) {
        if (!rectForPage(p + 1).intersects(rect))
            continue;
        for (const PlacedItem& item : m_plan[size_t(p)].items) {
            switch (item.kind) {
            case PlacedItem::Text:
                if (item.text.isEmpty() || !item.box.intersects(rect))
                    break;
                painter.save();
                painter.setPen(item.color);
                TextMetrics::drawInRect(painter, item.text, item.box,
                                        ReportFonts::helvetica(item.size, item.bold), item.alignment,
                                        item.oneLine);
                painter.restore();
                break;
            case PlacedItem::Rule:
                // A rule's box has no height, and QRectF::intersects is false for such a box, so
                // testing it here would drop the rule.
                strokeLine(painter, item.box.topLeft(), item.box.topRight(), item.color, item.lineWidth);
                break;
            case PlacedItem::Footer:
                if (item.box.intersects(rect))
                    addReportPageNumber(painter, item.box, p);
                break;
            }
        }
    }
}

const PlacedItem* PlannedReport::itemTagged(const QString& tag, int* page) const
{
    for (size_t p = 0; p < m_plan.size(); ++p)
        for (const PlacedItem& item : m_plan[p].items)
            if (item.tag == tag) {
                if (page)
                    *page = int(p);
                // Points into the page's vector: placing another item on that page can leave the
                // pointer dangling.
                return &item;
            }
    return nullptr;
}

int PlannedReport::pageOfTag(const QString& tag) const
{
    int page = -1;
    itemTagged(tag, &page);
    return page;
}

void PlannedReport::startPage(int headerType)
{
    m_plan.push_back(PlannedPage{headerType, {}});
}

PlacedItem& PlannedReport::placeText(const QRectF& box, const QString& text, double size, bool bold,
                                     Qt::Alignment alignment, const QColor& color)
{
    PlacedItem item;
    item.box = box;
    item.text = text;
    item.size = size;
    item.bold = bold;
    item.alignment = alignment;
    item.color = color;
    m_plan.back().items.push_back(item);
    // The reference holds until the next item goes on this page, so callers set the tag or oneLine
    // in the same statement.
    return m_plan.back().items.back();
}

void PlannedReport::placeHeading(const QRectF& box, const QString& text)
{
    placeText(box, text, 8, true).oneLine = true;
}

void PlannedReport::placeRule(QPointF from, double toX, double width, const QColor& color)
{
    PlacedItem item;
    item.kind = PlacedItem::Rule;
    item.box = QRectF(from, QPointF(toX, from.y()));
    item.lineWidth = width;
    item.color = color;
    m_plan.back().items.push_back(item);
}

void PlannedReport::placeTitleDateAndMovie(const QString& title)
{
    const int p = currentPage();
    placeText(rectForReportTitle(p), title, 15, true, Qt::AlignHCenter).tag = QStringLiteral("title");
    placeText(rectForDate(p), QLocale().toString(QDate::currentDate(), QLocale::ShortFormat), 10);
    placeText(rectForScreenPlayTitle(p),
              production() ? production()->movieTitle().value_or(QString()) : QString(), 15, true,
              Qt::AlignHCenter);
}

void PlannedReport::finishPlan()
{
    // A plan without pages gets one, which keeps the page count at 1 or more.
    if (m_plan.empty())
        startPage(1);
    for (size_t p = 0; p < m_plan.size(); ++p) {
        PlacedItem footer;
        footer.kind = PlacedItem::Footer;
        footer.box = rectForReportPageNumber(int(p));
        m_plan[p].items.push_back(footer);
    }
    setPageCount(qint64(m_plan.size()));
}

QString PlannedReport::takeFitting(QString& text, bool fits, int room, double width, const QFont& font)
{
    qsizetype length = text.size();
    // One character is taken even when the split finds room for none; otherwise a caller that
    // loops until text is empty would never end.
    if (!fits)
        length = std::max<qsizetype>(1, TextMetrics::splitText(text, float(room), float(width), font).length);
    const QString part = text.left(length);
    text.remove(0, length);
    // Cutting "one\n\ntwo" after 3 characters gives "one" and leaves "two", so the next page does
    // not open with blank lines.
    while (text.startsWith(QLatin1Char('\n')))
        text.remove(0, 1);
    return part;
}
