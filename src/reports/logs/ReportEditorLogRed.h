#pragma once

#include "reports/ReportView.h"
#include "reports/logs/DailyLogNotes.h"

#include <QList>
#include <QStringList>

#include <memory>
#include <vector>

class CompleteClip;
class ShootDay;

// The daily editor's log by clip number: every row starts with the clip's number and repeats
// slate, description and rolls; no lens column and no setup numbers.
class ReportEditorLogRed : public ReportView
{
public:
    // A row taller than a page's room is printed in pieces, one a page: the first with every cell,
    // the others (continued) with the clip, slate and take and what goes on of the description and
    // comments.
    struct RowLayout {
        qsizetype row = 0; // the row of editorLog
        bool continued = false;
        int page = 0;
        QRectF rect; // whole points
        QString description;
        QString comments;
        QString takeText;
        bool vfx = false;
        bool cameraRollOval = false;
        bool soundRollOval = false;
    };

    ReportEditorLogRed(Production* production, const std::shared_ptr<ShootDay>& shootDay, qint64 version,
                       qint64 sortOrder, const PrintInfo& printInfo);
    ~ReportEditorLogRed() override;

    QString reportTitle() const override;
    void drawRect(QPainter& painter, const QRectF& rect) override;

    const QList<std::shared_ptr<CompleteClip>>& editorLog() const { return m_editorLog; }
    const std::vector<RowLayout>& rowLayouts() const { return m_layouts; }
    qint64 notesStartOnPage() const { return m_notes.notesStartOnPage(); }
    const DailyLogNotes& notes() const { return m_notes; }

    float determineRowHeight(const CompleteClip& row) const;
    QString descriptionText(const CompleteClip& row) const;

private:
    void layOut();
    void addHeaderForPage(QPainter& painter, int p, const QRectF& r, bool includeColumnHeaders) const;
    void drawRow(QPainter& painter, const CompleteClip& row, const RowLayout& layout) const;

    QList<std::shared_ptr<CompleteClip>> m_editorLog;
    bool m_showSceneNumbers = false;
    QString m_allEditorNotes;
    std::vector<RowLayout> m_layouts;
    std::vector<std::pair<qsizetype, qsizetype>> m_pageRows;
    DailyLogNotes m_notes;
};
