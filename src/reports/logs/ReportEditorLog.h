#pragma once

#include "reports/ReportView.h"
#include "reports/logs/DailyLogNotes.h"

#include <QList>
#include <QStringList>

#include <memory>
#include <vector>

class CompleteClip;
class Scene;
class ShootDay;

// The editor's log: one row per recorded clip with its slate, take, description, rolls, running
// time, lens and comments. Type 1 is a shoot day's log (setup numbers and the day's editor notes),
// type 2 every current scene's clips scene by scene, type 3 one scene's clips. The constructor
// lays everything out; drawRect paints one page from that layout.
class ReportEditorLog : public ReportView
{
public:
    // What the layout gives one row for its page. A row taller than a page's room is printed in
    // pieces, one a page: the first with every cell, the others (continued) with the slate, the take
    // and what goes on of its wrapping cells.
    struct RowLayout {
        qsizetype row = 0; // the row of editorLog
        bool continued = false;
        int page = 0;
        QRectF rect;            // whole points
        bool startsShot = true; // black top line and the slate
        QString description;    // the description cell ("" leaves it empty)
        QString comments;
        QString lens;
        int lensSize = 10; // the lens's font size: every word of it fits the cell's width
        QString takeText;
        bool vfx = false;
        bool showCameraRoll = false;
        bool cameraRollOval = false;
        bool showSoundRoll = false;
        bool soundRollOval = false;
        // The marks the row strokes, each inside its cell; empty when the row has none.
        QRectF statusMark; // the circle of a circled take, the box of a held one
        bool statusIsBox = false;
        QRectF cameraRollMark;
        QRectF soundRollMark;
    };
    // Where a row's texts go, in view coordinates.
    struct RowCells {
        QRectF slate, take, description, cameraRoll, soundRoll, time, lens, comments;
        QRectF setup; // the daily log only
    };
    // A column heading on the heading band.
    struct Heading {
        QString text;
        QRectF rect;
        bool centred = false;
    };

    // The daily log. sortOrder 2 prints in camera-roll order, any other value in face-sheet order.
    ReportEditorLog(Production* production, const std::shared_ptr<ShootDay>& shootDay, qint64 version,
                    qint64 sortOrder, const PrintInfo& printInfo);
    // The log of one scene.
    ReportEditorLog(Production* production, const std::shared_ptr<Scene>& scene, const PrintInfo& printInfo);
    // The log by scene.
    ReportEditorLog(Production* production, const PrintInfo& printInfo);
    ~ReportEditorLog() override;

    qint64 reportType() const { return m_reportType; }
    QString reportTitle() const override;
    void drawRect(QPainter& painter, const QRectF& rect) override;

    const QList<std::shared_ptr<CompleteClip>>& editorLog() const { return m_editorLog; }
    const std::vector<RowLayout>& rowLayouts() const { return m_layouts; }
    bool showSceneNumbers() const { return m_showSceneNumbers; }
    bool showShootDay() const { return m_showShootDay; }
    qint64 notesStartOnPage() const { return m_notes.notesStartOnPage(); }
    const DailyLogNotes& notes() const { return m_notes; }
    // The room of a page for rows.
    float tableRoom() const;

    // The row's height, setting its descriptionForReport; the description cell shows the first-row
    // text, or the description unless it repeats previousDescription.
    float determineRowHeight(CompleteClip& row, const QString& previousDescription,
                             bool isFirstClipInShot) const;
    // The description cell of a shot's first row: the scene numbers, the day it was shot on, the
    // description.
    QString firstRowText(const CompleteClip& row) const;
    // The text the camera-roll cell is sized by: "A-12" for roll 12 of camera A, else the number.
    QString rollLabel(const CompleteClip& row) const;
    double commentsWidth() const { return m_reportType == 1 ? 150 : 166; }
    // The lens cell's width, between the lines of its column a point clear of each.
    static constexpr double lensWidth = 17;
    // The largest whole size from 10 down to 5 at which every word of the lens fits the lens cell.
    static int lensFontSize(const QString& lens);

    // The room the columns need from the left margin (what Letter paper leaves between the
    // creators' margins); on narrower paper the table's right border moves into the margin.
    static constexpr double columnsWidth = 532;
    double rightBorder() const { return tableRight(columnsWidth); }
    // The x of the row grid's vertical lines, left to right; the last is the table's right border.
    QList<double> columnLines() const;
    RowCells rowCells(const RowLayout& layout) const;
    QList<Heading> headings(int p) const;

private:
    void finishBuilding();
    void layOut();
    void addHeaderForPage(QPainter& painter, int p, const QRectF& r, bool includeColumnHeaders) const;
    void drawRowBoxes(QPainter& painter, double y, double h, bool startAtTake) const;
    void placeMarks(const CompleteClip& row, RowLayout& layout) const;
    void drawRow(QPainter& painter, const CompleteClip& row, const RowLayout& layout) const;

    qint64 m_reportType = 0;
    QList<std::shared_ptr<CompleteClip>> m_editorLog;
    bool m_showSceneNumbers = false;
    bool m_showShootDay = false;
    QString m_allEditorNotes;
    std::vector<RowLayout> m_layouts;
    // The rows of each page of rows: first index and count.
    std::vector<std::pair<qsizetype, qsizetype>> m_pageRows;
    DailyLogNotes m_notes;
};
