#pragma once

#include "platform/print/PrintInfo.h"
#include "platform/print/PrintableView.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

#include <memory>

class Production;
class QPainter;
class Scene;
class ShootDay;

// The page frame every printed report shares: its pages stacked one below the other in one
// flipped view measured in points (page index p from y = H*p to H*(p + 1)), the rectangles of the
// header and the footer computed from the paper and margins the report was made with, and their
// drawing. A report lays out its rows and counts its pages in its constructor and paints a page
// from that layout alone.
class ReportView : public PrintableView
{
public:
    ReportView(Production* production, const PrintInfo& printInfo);
    ~ReportView() override;

    Production* production() const { return m_production; }
    const PrintInfo& printInfo() const { return m_printInfo; }
    qint64 pageCount() const { return m_pageCount; }
    const std::shared_ptr<ShootDay>& shootDay() const { return m_shootDay; }
    const std::shared_ptr<Scene>& scene() const { return m_scene; }
    qint64 version() const { return m_version; }

    // ---- geometry (p a zero-based page index, n a page number from 1) ----
    QRectF rectForPage(qint64 n) const override;
    QRectF rectForReportTitle(int p) const;
    QRectF rectForDate(int p) const;
    QRectF rectForScreenPlayTitle(int p) const;
    virtual QRectF rectForShootDay(int p) const;
    QRectF rectForColumnHeadings(int p) const;
    // The header of a report with a revision line: the revision's description under the movie
    // title, the column headings below it and the rule under them.
    QRectF rectForRevisionTitle(int p) const;
    QRectF rectForColumnHeadingsBelowRevision(int p) const;
    double ruleYBelowRevision(int p) const;
    QRectF rectForLine(float y) const;
    QRectF rectForReportPageNumber(int p) const;

    // How a report shows its shoot-day block: the "Day: " label before the day's title, and, for a
    // report of the whole report group, " - All Units" after the title in place of the unit's name.
    struct ShootDayBlock {
        bool dayLabel = true;
        bool allUnits = false;
    };
    // The block addShootDay draws: the common one unless the report chooses otherwise.
    virtual ShootDayBlock shootDayBlock() const { return {}; }

    // ---- drawing ----
    void addReportTitle(QPainter& painter, const QRectF& rect) const;
    void addScreenPlayTitle(QPainter& painter, const QRectF& rect) const;
    void addReportDate(QPainter& painter, const QRectF& rect) const;
    // The shoot-day block; boldLabels draws "Day: " and "Date:" in the bold face.
    void addShootDay(QPainter& painter, const QRectF& rect, bool boldLabels = false) const;
    void addReportPageNumber(QPainter& painter, const QRectF& rect, int p) const;

    QSizeF pageSize() const override { return m_printInfo.paperSize(); }
    qint64 knowsPageRange() const override { return m_pageCount; }
    QString reportTitle() const override { return QString(); }

    // The largest whole size of Helvetica (bold with bold), from startSize down by 1 and never
    // below 5, at which the text on one line is at most limit points wide.
    static int shrinkFontSize(const QString& text, int limit, int startSize = 10, bool bold = false);
    // The size a photo of that image size is drawn at: fitted into 135 x 90, a landscape photo from
    // 135 wide down by 1 point until its height fits, a portrait one 90 high.
    static QSizeF photoSize(QSize image);
    // The badge picture of a user status ("TRAINED", "CERTIFIED"; anything else the logo).
    static QString badgeResource(const QString& userStatus);
    // The page index the rectangle lies on.
    int pageIndexForRect(const QRectF& rect) const;

    static QColor lightGray() { return QColor(170, 170, 170); }

    // ---- where a table and its marks stand ----
    // The x of a table's right border: the right margin, or further right where the table's
    // columns, columnsWidth from the left margin, need more room than the margins leave.
    double tableRight(double columnsWidth) const;
    // The rectangle a mark (a status oval or box, the oval of a new roll) is stroked in, so that
    // it stays inside the cell it marks: the mark's rectangle cut to the cell (given by the centres
    // of its 1-point lines) less a point on every side. strokeOval and strokeRect keep their
    // strokes inside the rectangle they are given.
    static QRectF markInCell(const QRectF& mark, const QRectF& cell);
    // How a number is marked: not at all, circled, or boxed.
    enum class MarkShape { None, Oval, Box };
    // The size a number is drawn at in its mark: size, or inside a drawn oval or box the largest
    // whole size below it (not below 5) at which it keeps half a point clear of the mark's stroke.
    static int sizeInMark(const QString& text, const QRectF& mark, int size, MarkShape shape);
    // A number in the place of its mark (drawn or not): on one line, centred in the mark's
    // rectangle with its capitals on the rectangle's middle, at sizeInMark.
    static void drawInMark(QPainter& painter, const QString& text, const QRectF& mark, int size,
                           MarkShape shape);

protected:
    void setPageCount(qint64 pageCount) { m_pageCount = pageCount; }
    void setShootDay(const std::shared_ptr<ShootDay>& shootDay) { m_shootDay = shootDay; }
    void setScene(const std::shared_ptr<Scene>& scene) { m_scene = scene; }
    void setVersion(qint64 version) { m_version = version; }

    // The title, date, movie title and (withShootDay) shoot-day block of page p, each when its
    // rectangle meets r.
    void addHeaderPieces(QPainter& painter, int p, const QRectF& r, bool withShootDay) const;
    // The 2-point black rule under the header of page p, when it meets r.
    void addRule(QPainter& painter, int p, const QRectF& r) const;
    // The footer of page p when it meets r.
    void addFooter(QPainter& painter, int p, const QRectF& r) const;
    // A footer without a page number in its rectangle: the supervisor line 12 below its top, the
    // badge at the left margin.
    void addSupervisorFooter(QPainter& painter, const QRectF& rect) const;
    // A daily title: the plain one, or with " (REVISED)" from version 1 on.
    QString dailyTitle(const QString& plain) const;

    // Text in Helvetica of that size (and weight) into a rectangle, wrapped and cut at its bottom.
    static void drawText(QPainter& painter, const QString& text, const QRectF& rect, double size,
                         Qt::Alignment alignment = Qt::AlignLeft, bool bold = false);
    // A column heading in Helvetica 8 on one line of the heading band, centred in its cell or from
    // its left; a heading wider than its cell runs past the cell's sides rather than wrapping
    // below the band.
    static void drawHeading(QPainter& painter, const QString& text, const QRectF& cell, bool centred);
    // Text shrunk to fit limit on one line, drawn centred on one line in the rectangle.
    static void drawShrunk(QPainter& painter, const QString& text, const QString& measured, int limit,
                           const QRectF& rect, Qt::Alignment alignment);
    static void strokeLine(QPainter& painter, QPointF from, QPointF to, const QColor& color,
                           double width = 1);
    // A 1-point oval or box whose stroke lies inside the rectangle.
    static void strokeOval(QPainter& painter, const QRectF& rect, const QColor& color);
    static void strokeRect(QPainter& painter, const QRectF& rect, const QColor& color);

private:
    // The badge of the user's status at the left margin, its top at y.
    void drawBadge(QPainter& painter, double y) const;

    Production* m_production;
    PrintInfo m_printInfo;
    qint64 m_pageCount = 0;
    std::shared_ptr<ShootDay> m_shootDay;
    std::shared_ptr<Scene> m_scene;
    qint64 m_version = 0;
    // The footer's supervisor line, read once when the report is made so that drawing a page asks
    // the store nothing.
    QString m_supervisorLine;
};
