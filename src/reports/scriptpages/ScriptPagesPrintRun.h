#pragma once

#include "platform/print/PrintInfo.h"
#include "reports/scriptpages/ReportFacingPage.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class Production;
class ReportPdfFile;
class Scene;
class ShootDay;

// One print of facing and lined script pages into one PDF file the caller owns: for each script
// page, its facing page when it lists any clip, then its lined page. The shots and camera types a
// facing page lists are kept for the whole run, so no clip is listed twice in it. The caller
// commits the file, and does not when nothing was appended; a new run is made per output file.
class ScriptPagesPrintRun
{
public:
    enum class LinedPages { None, TextOnly, WithLinesAndNotes };
    struct Choice {
        bool facingPages = true;
        LinedPages linedPages = LinedPages::WithLinesAndNotes;
        // The issue of the pages: 1 or more titles the facing pages "(REVISED)".
        qint64 version = 0;
    };
    // Told after each script page is done: the page, how many are done, of how many.
    using Progress = std::function<void(const QString& scriptPage, qsizetype done, qsizetype total)>;

    // shootDay and sceneID (0 for none) are those the facing pages choose their scenes by.
    ScriptPagesPrintRun(Production* production, std::shared_ptr<ShootDay> shootDay, qint64 sceneID,
                        const Choice& choice, const PrintInfo& facingPrintInfo,
                        const PrintInfo& linedPrintInfo, ReportPdfFile& output);
    ~ScriptPagesPrintRun();
    ScriptPagesPrintRun(const ScriptPagesPrintRun&) = delete;
    ScriptPagesPrintRun& operator=(const ScriptPagesPrintRun&) = delete;

    void setProgress(Progress progress) { m_progress = std::move(progress); }

    // The script pages of the scenes, in their order; answers the pages appended.
    qint64 printScenes(const QList<std::shared_ptr<Scene>>& scenes);
    // The given script pages (a slice of the whole script); answers the pages appended.
    qint64 printPages(const QStringList& scriptPages);

    // Why nothing was printed: the output is the production's own file. Empty otherwise.
    const QString& refusal() const { return m_refusal; }
    const ReportFacingPage::ShotsIncluded& shotsIncluded() const { return m_shotsIncluded; }

private:
    bool outputIsTheProduction();

    Production* m_production;
    std::shared_ptr<ShootDay> m_shootDay;
    qint64 m_sceneID;
    Choice m_choice;
    PrintInfo m_facingPrintInfo;
    PrintInfo m_linedPrintInfo;
    ReportPdfFile& m_output;
    Progress m_progress;
    ReportFacingPage::ShotsIncluded m_shotsIncluded;
    QString m_refusal;
};
