#pragma once

#include "reports/ReportView.h"
#include "reports/scriptpages/PrintedMarks.h"
#include "reports/scriptpages/ScriptLinePainter.h"
#include "reports/scriptpages/ScriptPageContent.h"
#include "reports/scriptpages/ScriptPagePlan.h"

#include <QString>

#include <memory>

class ShootDay;

// The lined script as paper: one script page ("12", "12A") printed as one or more pages, its text
// in Courier 11 with the scene numbers in both margins and the act lines, and, with lines and notes,
// the camera lines of the shots covering its scenes (marks, take numbers, slate labels, spot
// letters, colour key) and the action notes and dialogue changes in boxes in the two margins.
// The constructor gathers what the page shows (ScriptPageContent) and lays its printed pages out
// once (ScriptPagePlan); a page is painted from that plan alone. The scene, the shoot day and the
// version are held and change nothing of the page.
class ReportScriptPage : public ReportView
{
public:
    ReportScriptPage(Production* production, const std::shared_ptr<ShootDay>& shootDay,
                     const QString& scriptPage, qint64 sceneID, bool includeLinesAndNotes, qint64 version,
                     const PrintInfo& printInfo);
    ~ReportScriptPage() override;

    QString reportTitle() const override;
    void drawRect(QPainter& painter, const QRectF& rect) override;

    const QString& scriptPage() const { return m_content->scriptPage(); }
    qint64 sceneID() const { return m_sceneID; }
    const ScriptPageContent& content() const { return *m_content; }
    const ScriptPagePlan& plan() const { return m_plan; }

    // The header's label box and the production title's box of printed page p.
    QRectF rectForHeaderLabel(int p) const;
    QRectF rectForProductionTitle(int p) const;
    // The glyphs of one call, in page coordinates.
    markglyphs::Glyphs glyphsOf(const scriptpage::GlyphCall& call) const;

private:
    void addHeaderForScriptPage(QPainter& painter, const ScriptPagePlan::Page& page) const;
    void addProductionTitleOnPage(QPainter& painter, int p) const;
    void drawCameraLines(QPainter& painter, const ScriptPagePlan::Page& page) const;
    void drawNoteBoxes(QPainter& painter, const QList<scriptpage::NoteBox>& boxes,
                       const QList<ScriptPageContent::Note>& notes) const;
    void redrawScriptParts(QPainter& painter, const ScriptPagePlan::Page& page) const;

    std::unique_ptr<ScriptPageContent> m_content;
    ScriptPagePlan m_plan;
    PrintedMarks m_marks;
    ScriptLinePainter m_linePainter{scriptpage::TextSize};
    qint64 m_sceneID = 0;
};
