// The page check itself, on small pages drawn for it: each fault a reader would see is found, and
// a page without one passes.
#include "support/print/PageGeometry.h"

#include "platform/print/PrintableView.h"
#include "platform/print/ReportFonts.h"
#include "platform/print/TextMetrics.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace
{

// A one-page view of Letter paper that draws what it is given.
class DrawnPage : public PrintableView
{
public:
    // The drawing is kept as a function and run again on every paint, so what it captures must
    // outlive the page; the cases below capture nothing.
    explicit DrawnPage(std::function<void(QPainter&)> draw) : m_draw(std::move(draw)) {}
    QSizeF pageSize() const override { return {612, 792}; }
    qint64 knowsPageRange() const override { return 1; }
    // Pages are numbered from 1 and stacked downwards: page 1 covers y 0 to 792, page 2 would
    // start at 792.
    QRectF rectForPage(qint64 n) const override { return {0, 792.0 * double(n - 1), 612, 792}; }
    // The exposed rectangle is ignored, so a case can draw outside the page and still hand over
    // all it drew.
    void drawRect(QPainter& painter, const QRectF&) override { m_draw(painter); }
    QString reportTitle() const override { return QString(); }

private:
    std::function<void(QPainter&)> m_draw;
};

void text(QPainter& painter, const QString& s, const QRectF& rect)
{
    painter.setPen(Qt::black);
    TextMetrics::drawInRect(painter, s, rect, ReportFonts::helvetica(10));
}

// The pen is centred on the path, so a line at y 100 inks about 99.5 to 100.5.
void line(QPainter& painter, QPointF from, QPointF to)
{
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(from, to);
}

TEST(PageGeometryTest, FindsWhatAReaderSeesAsWrong)
{
    ASSERT_TRUE(ReportFonts::ensureLoaded());
    // The fault is a fragment to look for in the reported faults, not the whole message.
    struct Case {
        const char* name;
        std::function<void(QPainter&)> draw;
        const char* fault; // nullptr: a clean page
    };
    const Case cases[] = {
        {"a cell's text clear of its lines",
         [](QPainter& p) {
             // The text's box runs from 102 to 116 between strokes ending at 100.5 and starting at
             // 117.5, which leaves 1.5 points on either side.
             line(p, {100, 100}, {200, 100});
             line(p, {100, 118}, {200, 118});
             text(p, QStringLiteral("Wide on Anna"), {102, 102, 96, 14});
         },
         nullptr},
        {"a number crossing the top of its circle",
         [](QPainter& p) {
             p.setPen(QPen(Qt::black, 1));
             // The outline's top, at 102.5, lies inside the text's box, which starts at 102.
             p.drawEllipse(QRectF(100.5, 102.5, 45, 13));
             text(p, QStringLiteral("12"), {100, 102, 46, 15});
         },
         "runs into a mark"},
        {"a text on the line above it",
         [](QPainter& p) {
             line(p, {100, 100}, {300, 100});
             text(p, QStringLiteral("Projected Running Time"), {100, 100, 200, 15});
         },
         "runs into a line"},
        {"a second line printed over the next text",
         [](QPainter& p) {
             // Sixty points are too narrow for this text, so it wraps; with 10 points a line, its
             // second line starts at 110, just where the next text begins.
             text(p, QStringLiteral("Wish List Scenes"), {100, 100, 60, 30});
             text(p, QStringLiteral("INT. KITCHEN"), {100, 110, 100, 15});
         },
         "is printed over"},
        {"a text running into the footer",
         [](QPainter& p) {
             // Ten lines of 10 points reach from 680 to 780 and so pass the footer's top at 732.
             // The box goes on to 880, so it is not the box that cuts them.
             text(p, QStringLiteral("focus\n").repeated(10), {100, 680, 100, 200});
         },
         "reaches into the footer"},
        {"a text off the page",
         [](QPainter& p) {
             text(p, QStringLiteral("the end"), {100, 786, 100, 30});
         },
         "runs off the page"},
        {"a text cut by its box",
         [](QPainter& p) {
             // Two lines need 20 points and the box has 14, so the second line, from 110 to 120,
             // crosses the bottom at 114.
             text(p, QStringLiteral("one\ntwo"), {100, 100, 100, 14});
         },
         "is cut by its box"},
        {"a swatch over part of a title",
         [](QPainter& p) {
             text(p, QStringLiteral("The Long Walk Home"), {100, 100, 200, 15});
             // Painting order decides: this fill comes after the text and hides part of it, while
             // in the last case the white fill comes between the line and the text and hides only
             // the line.
             p.fillRect(QRectF(120, 104, 20, 12), Qt::red);
         },
         "is covered by"},
        {"a line passing behind a box whose text it would cross",
         [](QPainter& p) {
             line(p, {130, 50}, {130, 200});
             p.fillRect(QRectF(100, 100, 100, 20), Qt::white);
             text(p, QStringLiteral("Cup slips"), {102, 102, 96, 15});
         },
         nullptr},
    };
    pagetest::InkRules rules;
    // All cases share this footer, from y 732 to 772, so any other case has to draw clear of it.
    rules.footer = QRectF(35, 732, 542, 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawnPage page(c.draw);
        const QStringList faults = pagetest::inkFaults(page, rules);
        // A clean page must give no fault of any kind; a faulty one passes once the expected words
        // turn up, whatever else is reported with them.
        if (!c.fault) {
            EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
            continue;
        }
        ASSERT_FALSE(faults.isEmpty());
        EXPECT_TRUE(faults.join(u'\n').contains(QString::fromLatin1(c.fault)))
            << faults.join(u'\n').toStdString();
    }
}

} // namespace
