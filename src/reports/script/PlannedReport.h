#pragma once

#include "reports/ReportView.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>

#include <vector>

// One thing laid on a page of a planned report: a text in its box (wrapped at the box's width and
// cut at its bottom), a rule from the box's top left to its top right, or the page's footer.
struct PlacedItem {
    enum Kind { Text, Rule, Footer };
    Kind kind = Text;
    QRectF box;
    QString text;
    double size = 8;
    bool bold = false;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool oneLine = false;
    QColor color = Qt::black;
    double lineWidth = 1;
    // What the item is, for finding it in the plan ("scene:12", "closing"); "" for most items.
    QString tag;
};

// The items of one page, header and footer included, and which header the page carries.
struct PlannedPage {
    int headerType = 1;
    std::vector<PlacedItem> items;
};

// A report laid out once into a page plan: the constructor of a report runs its flow into the
// plan, the page count is the plan's length, and painting a page paints what the plan holds for
// it, so the pages counted are the pages drawn.
class PlannedReport : public ReportView
{
public:
    PlannedReport(Production* production, const PrintInfo& printInfo);

    const std::vector<PlannedPage>& plan() const { return m_plan; }
    void drawRect(QPainter& painter, const QRectF& rect) override;

    // The first item carrying the tag, with its page index; null when there is none.
    const PlacedItem* itemTagged(const QString& tag, int* page = nullptr) const;
    // The page index of the item carrying the tag, -1 when there is none.
    int pageOfTag(const QString& tag) const;

protected:
    // Appends a page to the plan; the items placed next go on it.
    void startPage(int headerType);
    int currentPage() const { return int(m_plan.size()) - 1; }
    PlacedItem& placeText(const QRectF& box, const QString& text, double size, bool bold = false,
                          Qt::Alignment alignment = Qt::AlignLeft, const QColor& color = Qt::black);
    // A column heading: Helvetica-Bold 8 on one line.
    void placeHeading(const QRectF& box, const QString& text);
    void placeRule(QPointF from, double toX, double width, const QColor& color = Qt::black);
    // The title (bold 15, centred), the date and the movie title of the current page.
    void placeTitleDateAndMovie(const QString& title);
    // Puts the footer on every page and sets the page count from the plan.
    void finishPlan();
    // Takes off the front of text what goes on a page: all of it when it fits, else as much as
    // room holds at the width, broken at a line's end and never less than a character, so that a
    // division over pages always advances. The line breaks that open what is left go with it.
    static QString takeFitting(QString& text, bool fits, int room, double width, const QFont& font);

private:
    std::vector<PlannedPage> m_plan;
};
