/*
 * Appends facing and lined pages to a borrowed PDF file, one script page at a time. Printing by
 * scenes first asks the production for their script pages and then takes the same path as printing
 * by pages, which begins by refusing a target that is the production's own database file. One
 * record of the shots already included is handed to each facing page in turn, so the pages of a
 * run depend on those printed before them.
 */
#include "reports/scriptpages/ScriptPagesPrintRun.h"

#include "platform/print/ReportPrinting.h"
#include "reports/scriptpages/ReportScriptPage.h"
#include "store/Borrowing.h"
#include "store/Production.h"

#include <QFileInfo>

#include <sqlite3.h>

ScriptPagesPrintRun::ScriptPagesPrintRun(Production* production, std::shared_ptr<ShootDay> shootDay,
                                         qint64 sceneID, const Choice& choice,
                                         const PrintInfo& facingPrintInfo, const PrintInfo& linedPrintInfo,
                                         ReportPdfFile& output)
    : m_production(production), m_shootDay(std::move(shootDay)), m_sceneID(sceneID), m_choice(choice),
      m_facingPrintInfo(facingPrintInfo), m_linedPrintInfo(linedPrintInfo), m_output(output)
{
}

ScriptPagesPrintRun::~ScriptPagesPrintRun() = default;

bool ScriptPagesPrintRun::outputIsTheProduction()
{
    if (!m_production || !m_production->database())
        return false;
    const char* file = sqlite3_db_filename(m_production->database(), "main");
    // SQLite gives no name, or an empty one, for an in-memory or temporary database; no output
    // path can clash with that.
    if (!file || !*file)
        return false;
    const QFileInfo target(m_output.path());
    const QFileInfo own(QString::fromUtf8(file));
    // Canonical paths see through symbolic links, but Qt answers an empty one for a file that does
    // not exist, so a target still to be created is compared by its absolute path.
    const bool same = target.exists() ? target.canonicalFilePath() == own.canonicalFilePath()
                                      : target.absoluteFilePath() == own.absoluteFilePath();
    if (same)
        m_refusal = QStringLiteral("The pages cannot be written over the open production's own file.");
    return same;
}

qint64 ScriptPagesPrintRun::printScenes(const QList<std::shared_ptr<Scene>>& scenes)
{
    if (!m_production)
        return 0;
    QStringList pages;
    m_production->scriptPages(pages, scenes);
    return printPages(pages);
}

qint64 ScriptPagesPrintRun::printPages(const QStringList& scriptPages)
{
    if (!m_production || outputIsTheProduction())
        return 0;
    // The file may already hold pages; the difference counts those of this call alone.
    const qint64 before = m_output.pageCount();
    // Every lined page reads the script's order of the current scenes; held for the whole run,
    // they are read from the file once rather than built again for each page.
    Borrowing<Scene> current(m_production, &ProductionCache::releaseScenes);
    if (m_choice.linedPages != LinedPages::None)
        m_production->retainScenesCurrent(current.records());
    qsizetype done = 0;
    for (const QString& page : scriptPages) {
        if (m_choice.facingPages) {
            ReportFacingPage facing(m_production, m_shootDay, page, m_sceneID, m_shotsIncluded,
                                    m_choice.version, m_facingPrintInfo);
            // A facing page without items is dropped, while the lined page below is appended in
            // any case.
            if (facing.anyFacingPageItems())
                m_output.append(facing);
        }
        if (m_choice.linedPages != LinedPages::None) {
            ReportScriptPage lined(m_production, m_shootDay, page, m_sceneID,
                                   m_choice.linedPages == LinedPages::WithLinesAndNotes, m_choice.version,
                                   m_linedPrintInfo);
            m_output.append(lined);
        }
        // Counts script pages, not printed ones, so it reaches the total even when a page added
        // nothing.
        if (m_progress)
            m_progress(page, ++done, scriptPages.size());
    }
    return m_output.pageCount() - before;
}
